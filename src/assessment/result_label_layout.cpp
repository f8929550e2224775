#include "assessment/result_label_layout.h"

#include "text/i18n.h"

#include <QRegularExpression>

namespace clinova {

ResultLabelLayout resultLabelLayout(const QString &label)
{
    const QString shown = plainText(label);
    if (shown.size() < kProseLabelLength && !label.contains(QChar(u'\n')))
        return {false, label};
    // A step number after a sentence's end or a colon: "... review. 2. IV ...", "PRIORITIES: 1. ...".
    static const QRegularExpression stepStart(QStringLiteral("(?<=[.:;!?])[ \\t]+(?=\\d{1,2}\\. )"));
    QString text = label;
    text.replace(stepStart, QStringLiteral("\n"));
    return {true, text};
}

} // namespace clinova
