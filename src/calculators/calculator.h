#pragma once
#include "calculators/calculator_field.h"
#include "calculators/calculator_result.h"
#include "base/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace clinova {

// A compute function: pure (no state, reads only its arguments and the translation tables),
// returns a new result on every call. It throws only IntegerConversionError (from roundToInt /
// toInt of a non-finite number); every caller catches.
using ComputeFn = CalculatorResult (*)(const ValuesMap &values, const QString &lang);

// The sixteen category ids, in display order; "categories.<id>" names each one.
inline constexpr std::array<const char *, 16> kCalculatorCategories = {
    "general", "cardiology", "pulmonary", "neurology", "nephrology", "fluid", "liver", "icu",
    "endocrine", "psychiatry", "obstetrics", "pharmacology", "emergency", "algorithms", "reference", "tools"};

// One built-in calculator definition. Definitions are constants of their module's list; build
// them with designated initialisers in field order:
//   Calculator{.id = "bmi", .category = "general", .icon = "monitor_weight_outlined",
//              .iconColor = 0xFF3182CE, .combinable = true,
//              .fields = {numberField("weight", true, 1, 300, 0.1), ...},
//              .compute = computeBmi, .keywords = {"vki", "bmi", ...}}
// Titles and texts are translation keys "calcs.<id>.title", ".short", ".desc", ".ext_desc", ".reference".
struct Calculator
{
    QString id{};                     // lower-case letters, digits, underscores; route "/calc/<id>"
    QString category{};               // one of kCalculatorCategories
    QString icon{};                   // Material icon name
    quint32 iconColor = 0;          // ARGB
    bool combinable = true;         // offered by the combined assessment
    QList<CalculatorField> fields{};  // display order
    ComputeFn compute = nullptr;
    QStringList keywords{};           // search synonyms, three languages mixed

    // The field with that id, or nullptr.
    const CalculatorField *field(QAnyStringView fieldId) const;
};

} // namespace clinova
