#pragma once
#include "calculators/calculator.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>

namespace clinova {

// The rows of a list that offers calculators to tick (the combined-score dialog, a condition's
// sheet): each row one calculator, with its texts in the list's language.
enum CalculatorChoiceRole {
    CalculatorChoiceIdRole = Qt::UserRole + 1,
    CalculatorChoiceTitleRole,       // short name, inline markup removed
    CalculatorChoiceDescriptionRole, // description, inline markup removed
    CalculatorChoiceIconRole,
    CalculatorChoiceIconColorRole,   // "#AARRGGBB"
    CalculatorChoiceSelectedRole,
};

// "calcId", "title", "description", "iconName", "iconColor", "selected".
QHash<int, QByteArray> calculatorChoiceRoleNames();

// The value of `role` for one calculator row; nothing for any other role.
QVariant calculatorChoiceData(const Calculator &calculator, int role, const QString &lang, bool selected);

} // namespace clinova
