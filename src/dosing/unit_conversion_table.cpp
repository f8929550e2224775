/*
 * Holds the converter's analytes as compile-time rows and turns them, on first use, into one
 * shared list of SubstanceDef objects that owns its strings. A linear conversion goes through the
 * default unit: the value times the source factor gives default units, and dividing by the target
 * factor gives the target. HbA1c has an offset as well as a slope, so it takes its own path and
 * carries no factors. Table order is kept throughout, from the rows to the lists by category and
 * the results.
 */
#include "dosing/unit_conversion_table.h"

#include <array>
#include <span>

namespace clinova {

namespace {

// The views point at string literals, which live as long as the program. As an example of the
// factor, 18.016 for glucose in mmol/L means that 1 mmol/L is 18.016 mg/dL.
struct _UnitRow
{
    QStringView id;
    QStringView label;
    double factor; // default units per unit; unused by HbA1c
};

// `units` only views one of the arrays below, so that array needs static storage and several rows
// may share it. `defaultUnit` has to be the id of one of those units, the one with factor 1 under
// the linear rule; nothing checks this.
struct _SubstanceRow
{
    QStringView id;
    QStringView category;
    QStringView nameTr;
    QStringView nameEn;
    QStringView nameDe;
    std::span<const _UnitRow> units;
    QStringView defaultUnit;
    ConversionRule rule;
};

// Analytes of one unit system share one table.
constexpr std::array<_UnitRow, 2> kGlucoseUnits{{{u"mgdl", u"mg/dL", 1}, {u"mmoll", u"mmol/L", 18.016}}};
// The zeros are never divided by, because _buildSubstances leaves the factors of this rule out.
// convertHba1c looks both ids up by literal, so renaming one here alone would make it return
// nothing.
constexpr std::array<_UnitRow, 2> kHba1cUnits{{{u"pct", u"% (NGSP/DCCT)", 0}, {u"mmolmol", u"mmol/mol (IFCC)", 0}}};
// Urea and BUN are both given in mg/dL, hence the prefixed ids and labels that keep them apart. 20
// mg/dL BUN is 20 x 2.145 = 42.9 mg/dL urea, and 42.9 / 6.006 = 7.14 mmol/L.
constexpr std::array<_UnitRow, 3> kUreaUnits{{
    {u"ure_mgdl", u"mg/dL (Üre)", 1},
    {u"ure_mmoll", u"mmol/L (Üre)", 6.006},
    {u"bun_mgdl", u"mg/dL (BUN)", 2.145},
}};
constexpr std::array<_UnitRow, 2> kCreatinineUnits{{{u"mgdl", u"mg/dL", 1}, {u"umoll", u"μmol/L", 0.011312}}};
// The μmol/L factor is a thousandth of the mmol/L factor; change the two together.
constexpr std::array<_UnitRow, 3> kUricAcidUnits{{
    {u"mgdl", u"mg/dL", 1},
    {u"umoll", u"μmol/L", 0.016811},
    {u"mmoll", u"mmol/L", 16.811},
}};
constexpr std::array<_UnitRow, 2> kProteinUnits{{{u"gdl", u"g/dL", 1}, {u"gl", u"g/L", 0.1}}};
constexpr std::array<_UnitRow, 2> kBilirubinUnits{{{u"mgdl", u"mg/dL", 1}, {u"umoll", u"μmol/L", 0.058466}}};
// The base here is mg/L, not mg/dL as in most tables above, so mg/dL has the factor 10: 0.5 mg/dL
// is 5 mg/L.
constexpr std::array<_UnitRow, 2> kCrpUnits{{{u"mgl", u"mg/L", 1}, {u"mgdl", u"mg/dL", 10}}};
constexpr std::array<_UnitRow, 2> kCholesterolUnits{{{u"mgdl", u"mg/dL", 1}, {u"mmoll", u"mmol/L", 38.665}}};
constexpr std::array<_UnitRow, 2> kTriglycerideUnits{{{u"mgdl", u"mg/dL", 1}, {u"mmoll", u"mmol/L", 88.574}}};
// Calcium ions carry two charges, so 1 mmol is 2 mEq and the mEq/L factor is half the mmol/L one:
// 4.008 / 2 = 2.004. Magnesium below follows the same rule, rounded.
constexpr std::array<_UnitRow, 3> kCalciumUnits{{
    {u"mgdl", u"mg/dL", 1},
    {u"mmoll", u"mmol/L", 4.008},
    {u"meql", u"mEq/L", 2.004},
}};
constexpr std::array<_UnitRow, 3> kMagnesiumUnits{{
    {u"mgdl", u"mg/dL", 1},
    {u"mmoll", u"mmol/L", 2.4305},
    {u"meql", u"mEq/L", 1.2153},
}};
constexpr std::array<_UnitRow, 2> kPhosphorusUnits{{{u"mgdl", u"mg/dL", 1}, {u"mmoll", u"mmol/L", 3.0974}}};
// With a single charge, mEq/L and mmol/L are the same number. The table serves sodium, potassium
// and bicarbonate and must not be used for an ion with more charges.
constexpr std::array<_UnitRow, 2> kMonovalentIonUnits{{{u"meql", u"mEq/L", 1}, {u"mmoll", u"mmol/L", 1}}};
// 40 mmHg / 7.5006 = 5.33 kPa.
constexpr std::array<_UnitRow, 2> kBloodGasUnits{{{u"mmhg", u"mmHg", 1}, {u"kpa", u"kPa", 7.5006}}};
constexpr std::array<_UnitRow, 3> kHemoglobinUnits{{
    {u"gdl", u"g/dL", 1},
    {u"mmoll", u"mmol/L", 1.6113},
    {u"gl", u"g/L", 0.1},
}};
// The default is percent, so a fraction is scaled up: 0.45 L/L x 100 = 45 %.
constexpr std::array<_UnitRow, 2> kHematocritUnits{{{u"pct", u"%", 1}, {u"ll", u"L/L", 100}}};
constexpr std::array<_UnitRow, 2> kIronUnits{{{u"ugdl", u"μg/dL", 1}, {u"umoll", u"μmol/L", 5.5845}}};
constexpr std::array<_UnitRow, 2> kFerritinUnits{{{u"ugl", u"μg/L", 1}, {u"ngml", u"ng/mL", 1}}};
constexpr std::array<_UnitRow, 2> kB12Units{{{u"pgml", u"pg/mL", 1}, {u"pmoll", u"pmol/L", 1.3553}}};

constexpr ConversionRule kLinear = ConversionRule::linear;

// The order matters: the first row is the analyte the converter screen starts with, and the first
// row of a category is the one selected with it. The category texts must match the chip ids of
// UnitConverterScreenModel. The array size has to follow the number of rows, since too large a
// size would compile and add blank analytes.
constexpr std::array<_SubstanceRow, 25> kSubstances{{
    {u"glukoz", u"biochem", u"Glukoz", u"Glucose", u"Glukose", kGlucoseUnits, u"mgdl", kLinear},
    {u"hba1c", u"biochem", u"HbA1c", u"HbA1c", u"HbA1c", kHba1cUnits, u"pct", ConversionRule::hba1cMasterEquation},
    {u"ure_bun", u"biochem", u"Üre / BUN", u"Urea / BUN", u"Harnstoff / BUN", kUreaUnits, u"ure_mgdl", kLinear},
    {u"kreatinin", u"biochem", u"Kreatinin", u"Creatinine", u"Kreatinin", kCreatinineUnits, u"mgdl", kLinear},
    {u"urik_asit", u"biochem", u"Ürik Asit", u"Uric Acid", u"Harnsäure", kUricAcidUnits, u"mgdl", kLinear},
    {u"albumin", u"biochem", u"Albumin", u"Albumin", u"Albumin", kProteinUnits, u"gdl", kLinear},
    {u"total_protein", u"biochem", u"Total Protein", u"Total Protein", u"Gesamtprotein", kProteinUnits, u"gdl",
     kLinear},
    {u"bilirubin", u"biochem", u"Bilirubin", u"Bilirubin", u"Bilirubin", kBilirubinUnits, u"mgdl", kLinear},
    {u"crp", u"biochem", u"CRP", u"CRP", u"CRP", kCrpUnits, u"mgl", kLinear},
    {u"total_kol", u"lipids", u"Total Kolesterol", u"Total Cholesterol", u"Gesamtcholesterin", kCholesterolUnits,
     u"mgdl", kLinear},
    {u"ldl", u"lipids", u"LDL Kolesterol", u"LDL Cholesterol", u"LDL-Cholesterin", kCholesterolUnits, u"mgdl",
     kLinear},
    {u"hdl", u"lipids", u"HDL Kolesterol", u"HDL Cholesterol", u"HDL-Cholesterin", kCholesterolUnits, u"mgdl",
     kLinear},
    {u"trigliserit", u"lipids", u"Trigliserit", u"Triglycerides", u"Triglyzeride", kTriglycerideUnits, u"mgdl",
     kLinear},
    {u"kalsiyum", u"electrolyte", u"Kalsiyum", u"Calcium", u"Kalzium", kCalciumUnits, u"mgdl", kLinear},
    {u"magnezyum", u"electrolyte", u"Magnezyum", u"Magnesium", u"Magnesium", kMagnesiumUnits, u"mgdl", kLinear},
    {u"fosfor", u"electrolyte", u"Fosfor", u"Phosphorus", u"Phosphor", kPhosphorusUnits, u"mgdl", kLinear},
    {u"sodyum", u"electrolyte", u"Sodyum", u"Sodium", u"Natrium", kMonovalentIonUnits, u"meql", kLinear},
    {u"potasyum", u"electrolyte", u"Potasyum", u"Potassium", u"Kalium", kMonovalentIonUnits, u"meql", kLinear},
    {u"bikarbonat", u"electrolyte", u"Bikarbonat", u"Bicarbonate", u"Bikarbonat", kMonovalentIonUnits, u"meql",
     kLinear},
    {u"kan_gazi", u"electrolyte", u"Kan Gazı Basıncı (PaO₂/PaCO₂)", u"Blood Gas Pressure (PaO₂/PaCO₂)",
     u"Blutgasdruck (PaO₂/PaCO₂)", kBloodGasUnits, u"mmhg", kLinear},
    {u"hemoglobin", u"hematology", u"Hemoglobin", u"Hemoglobin", u"Hämoglobin", kHemoglobinUnits, u"gdl", kLinear},
    {u"hematokrit", u"hematology", u"Hematokrit", u"Hematocrit", u"Hämatokrit", kHematocritUnits, u"pct", kLinear},
    {u"demir", u"hematology", u"Demir (Serum)", u"Serum Iron", u"Serumeisen", kIronUnits, u"ugdl", kLinear},
    {u"ferritin", u"hematology", u"Ferritin", u"Ferritin", u"Ferritin", kFerritinUnits, u"ugl", kLinear},
    {u"b12", u"hematology", u"Vitamin B12 (Kobalamin)", u"Vitamin B12 (Cobalamin)", u"Vitamin B12 (Cobalamin)",
     kB12Units, u"pgml", kLinear},
}};

// The NGSP/IFCC master equation.
constexpr double kHba1cSlope = 0.0915;
// Both directions use this same pair of constants, so converting there and back returns the value
// up to floating-point rounding.
constexpr double kHba1cIntercept = 2.15;

// Copies each row's views into owned strings. Units and factors are filled in the same pass, which
// keeps them parallel by index, as convertLinear requires.
QList<SubstanceDef> _buildSubstances()
{
    QList<SubstanceDef> substances;
    substances.reserve(static_cast<qsizetype>(kSubstances.size()));
    for (const _SubstanceRow &row : kSubstances) {
        QList<UnitDef> units;
        QList<double> factors;
        for (const _UnitRow &unit : row.units) {
            units.append({unit.id.toString(), unit.label.toString()});
            if (row.rule == ConversionRule::linear)
                factors.append(unit.factor);
        }
        substances.append(SubstanceDef(row.id.toString(), row.category.toString(), row.nameTr.toString(),
                                       row.nameEn.toString(), row.nameDe.toString(), std::move(units),
                                       row.defaultUnit.toString(), row.rule, std::move(factors)));
    }
    return substances;
}

} // namespace

// Takes its arguments by value and moves them in. It does not compare the lengths of `units` and
// `factors`; a unit without a factor is left out by convertLinear.
SubstanceDef::SubstanceDef(QString id, QString category, QString nameTr, QString nameEn, QString nameDe,
                           QList<UnitDef> units, QString defaultUnit, ConversionRule rule, QList<double> factors)
    : m_id(std::move(id)),
      m_category(std::move(category)),
      m_nameTr(std::move(nameTr)),
      m_nameEn(std::move(nameEn)),
      m_nameDe(std::move(nameDe)),
      m_units(std::move(units)),
      m_defaultUnit(std::move(defaultUnit)),
      m_rule(rule),
      m_factors(std::move(factors))
{
}

// The match is exact, so "EN" or "de-DE" gives the Turkish name.
QString SubstanceDef::name(QStringView lang) const
{
    if (lang == u"en")
        return m_nameEn;
    if (lang == u"de")
        return m_nameDe;
    return m_nameTr;
}

std::optional<QList<ConversionResult>> SubstanceDef::convert(double value, QStringView fromUnitId) const
{
    switch (m_rule) {
    case ConversionRule::linear:
        return convertLinear(value, fromUnitId);
    case ConversionRule::hba1cMasterEquation:
        return convertHba1c(value, fromUnitId);
    }
    // Reached only if the rule holds no known enumerator. Without a default case, compilers can
    // warn when a new rule is not handled above.
    return std::nullopt;
}

// 5 mmol/L urea gives 5 x 6.006 / 1 = 30.03 mg/dL urea and 5 x 6.006 / 2.145 = 14 mg/dL BUN.
std::optional<QList<ConversionResult>> SubstanceDef::convertLinear(double value, QStringView fromUnitId) const
{
    qsizetype from = -1;
    for (qsizetype i = 0; i < m_units.size() && i < m_factors.size(); ++i) {
        if (m_units[i].id == fromUnitId)
            from = i;
    }
    // An unknown unit is reported as nullopt, distinct from an empty list, which would mean a
    // known unit with no other to convert to.
    if (from < 0)
        return std::nullopt;
    QList<ConversionResult> results;
    for (qsizetype i = 0; i < m_units.size() && i < m_factors.size(); ++i) {
        if (i != from)
            results.append({m_units[i].id, m_units[i].label, value * m_factors[from] / m_factors[i]});
    }
    return results;
}

// 7 % gives (7 - 2.15) / 0.0915 = 53.0 mmol/mol. Nothing is clamped, so a value below 2.15 % comes
// out negative.
std::optional<QList<ConversionResult>> SubstanceDef::convertHba1c(double value, QStringView fromUnitId) const
{
    const UnitDef *ngsp = unit(u"pct");
    const UnitDef *ifcc = unit(u"mmolmol");
    if (!ngsp || !ifcc)
        return std::nullopt;
    if (fromUnitId == u"pct")
        return QList<ConversionResult>{{ifcc->id, ifcc->label, (value - kHba1cIntercept) / kHba1cSlope}};
    if (fromUnitId == u"mmolmol")
        return QList<ConversionResult>{{ngsp->id, ngsp->label, value * kHba1cSlope + kHba1cIntercept}};
    return std::nullopt;
}

// The pointer leads into m_units and is valid only while this object and its list stay unchanged;
// null when no unit has the id.
const UnitDef *SubstanceDef::unit(QStringView unitId) const
{
    for (const UnitDef &candidate : m_units) {
        if (candidate.id == unitId)
            return &candidate;
    }
    return nullptr;
}

const QList<SubstanceDef> &allSubstances()
{
    // A function-local static is built on the first call, and C++ guarantees a single
    // initialisation even when threads race for it.
    static const QList<SubstanceDef> kAll = _buildSubstances();
    return kAll;
}

QList<SubstanceDef> substancesForCategory(QStringView category)
{
    if (category == u"all")
        return allSubstances();
    QList<SubstanceDef> matching;
    for (const SubstanceDef &substance : allSubstances()) {
        if (substance.category() == category)
            matching.append(substance);
    }
    return matching;
}

} // namespace clinova
