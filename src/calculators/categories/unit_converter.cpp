/*
 * Defines one catalogue entry that has no input fields, so its compute function ignores the values
 * and language it is given. The entry and the list around it are built on first use and then
 * shared by reference.
 */
#include "calculators/categories/unit_converter.h"

namespace clinova {

namespace {

CalculatorResult computeUnitConverter(const ValuesMap &, const QString &)
{
    return CalculatorResult::empty();
}

} // namespace

const Calculator &unitConverterCalculator()
{
    static const Calculator kCalculator{
        .id = QStringLiteral("unit_converter"),
        .category = QStringLiteral("tools"),
        .icon = QStringLiteral("swap_horiz_rounded"),
        .iconColor = 0xFF3182CE,
        .combinable = false,
        .fields = {},
        .compute = computeUnitConverter,
        .keywords = {"birim dönüştürücü", "birim çevirici", "unit converter", "glukoz", "glucose", "kreatinin",
                     "creatinine", "kolesterol", "cholesterol", "hemoglobin", "mg/dL", "mmol/L", "HbA1c", "üre",
                     "urea", "BUN", "Einheitenrechner"},
    };
    return kCalculator;
}

const std::vector<Calculator> &unitConverterCalculators()
{
    // The braces copy the entry into the vector, so its address differs from the one
    // unitConverterCalculator() returns.
    static const std::vector<Calculator> kCalculators = {unitConverterCalculator()};
    return kCalculators;
}

} // namespace clinova
