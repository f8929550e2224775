#pragma once
// The built-in table of the unit converter: 25 laboratory analytes, each with its units and the
// rule that converts a value in one of its units into all its other units. Results are exact
// doubles; the converter formats them (formatConversionValue).
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace clinova {

struct UnitDef
{
    QString id;    // the unit's key within its analyte ("mgdl")
    QString label; // as shown ("mg/dL")
};

struct ConversionResult
{
    QString unitId;
    QString unitLabel;
    double value = 0; // in the target unit, unrounded
};

// How an analyte converts between its units.
enum class ConversionRule {
    linear, // value x source factor / target factor; a factor is how many default units one unit is
    hba1cMasterEquation, // NGSP % = IFCC mmol/mol x 0.0915 + 2.15
};

class SubstanceDef
{
public:
    // `factors` run parallel to `units` for the linear rule and are empty for HbA1c.
    SubstanceDef(QString id, QString category, QString nameTr, QString nameEn, QString nameDe, QList<UnitDef> units,
                 QString defaultUnit, ConversionRule rule, QList<double> factors);

    const QString &id() const { return m_id; }
    const QString &category() const { return m_category; } // "biochem", "lipids", "electrolyte", "hematology"
    const QString &nameTr() const { return m_nameTr; }
    const QString &nameEn() const { return m_nameEn; }
    const QString &nameDe() const { return m_nameDe; }
    const QList<UnitDef> &units() const { return m_units; } // in display order
    const QString &defaultUnit() const { return m_defaultUnit; }

    // The name in a language: English for "en", German for "de", Turkish otherwise.
    QString name(QStringView lang) const;

    // The value in every other unit of the analyte, in display order; nothing when fromUnitId is
    // not one of its units. No range or sign check: every input is converted arithmetically.
    std::optional<QList<ConversionResult>> convert(double value, QStringView fromUnitId) const;

private:
    std::optional<QList<ConversionResult>> convertLinear(double value, QStringView fromUnitId) const;
    std::optional<QList<ConversionResult>> convertHba1c(double value, QStringView fromUnitId) const;
    const UnitDef *unit(QStringView unitId) const;

    QString m_id;
    QString m_category;
    QString m_nameTr;
    QString m_nameEn;
    QString m_nameDe;
    QList<UnitDef> m_units;
    QString m_defaultUnit;
    ConversionRule m_rule;
    QList<double> m_factors;
};

// The 25 analytes in table order, built once; every call hands out the same list.
const QList<SubstanceDef> &allSubstances();

// "all": allSubstances() itself (the same shared list); any other text: the analytes of that
// category in table order (empty for a text that is no category).
QList<SubstanceDef> substancesForCategory(QStringView category);

} // namespace clinova
