/*
 * Supplies role names and cell values for list rows that each offer one calculator, reading texts
 * by calculator id and language; the tick state is passed in by the caller, not kept here.
 */
#include "assessment/calculator_choice_rows.h"

#include "chrome/app_theme.h"
#include "text/i18n.h"

namespace clinova {

QHash<int, QByteArray> calculatorChoiceRoleNames()
{
    return {{CalculatorChoiceIdRole, "calcId"},      {CalculatorChoiceTitleRole, "title"},
            {CalculatorChoiceDescriptionRole, "description"}, {CalculatorChoiceIconRole, "iconName"},
            {CalculatorChoiceIconColorRole, "iconColor"}, {CalculatorChoiceSelectedRole, "selected"}};
}

// A role added to calculatorChoiceRoleNames needs its own case here, otherwise it ends in the
// default branch and yields an invalid QVariant.
QVariant calculatorChoiceData(const Calculator &calculator, int role, const QString &lang, bool selected)
{
    switch (role) {
    case CalculatorChoiceIdRole:
        return calculator.id;
    case CalculatorChoiceTitleRole:
        return plainText(calcShort(calculator.id, lang));
    case CalculatorChoiceDescriptionRole:
        return plainText(calcDesc(calculator.id, lang));
    case CalculatorChoiceIconRole:
        return calculator.icon;
    case CalculatorChoiceIconColorRole:
        return argbHex(calculator.iconColor);
    case CalculatorChoiceSelectedRole:
        return selected;
    default:
        return {};
    }
}

} // namespace clinova
