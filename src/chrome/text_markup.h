#pragma once
#include "text/markdown_syntax.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <utility>

namespace clinova {

// Content texts in the inline markup, turned into the rich text that the text views show.
// Every piece of the content text is HTML-escaped: downloaded text can never add markup of its
// own. Link pills carry the index of their target in `targets` as their anchor, never the
// target itself.

// One entry of a text shown as a column (a text with bullet lines).
struct LinkedTextEntry
{
    enum class Kind { Blank, Paragraph, Bullet };
    Kind kind = Kind::Paragraph;
    int level = 0;   // 1 bullet, 2 sub-bullet; 0 otherwise
    QString html;    // empty for a blank entry
};

// What a linked text view shows.
struct LinkedTextContent
{
    enum class Form {
        Plain,  // no link, no bullet, no emphasis: `plainText` as it is
        Rich,   // one rich text, `html`
        Column, // one entry per block, `entries`
    };
    Form form = Form::Plain;
    QString plainText;
    QString html;
    QList<LinkedTextEntry> entries;
    QStringList targets; // anchor "i" of a pill opens targets[i]
    QStringList labels;  // the label of each pill, in the order of `targets`
    // Where each pill stands in the text of the view that shows it (the rich text, or its entry):
    // the position of its first character and of the one after it, as the rich text counts them.
    QList<std::pair<int, int>> ranges;
};

// The view of a marked-up content text with link pills. `primaryColor` is "#RRGGBB" (the pill
// colour of link kinds outside the table); `gateOn` is the platform gate of this build.
LinkedTextContent buildLinkedText(const QString &text, bool gateOn, const QString &primaryColor);

// One block of an assistant answer: its level (0 paragraph, 1 bullet, 2 sub-bullet) and the rich
// text of its runs, with link syntax kept as written.
struct AssistantBlock
{
    int level = 0;
    QString html;
};
QList<AssistantBlock> buildAssistantBlocks(const QString &text);

// The rich text of inline runs: text escaped, line feeds as line breaks, bold and italic runs
// marked, link runs as pills (or, without `targets`, as their escaped labels). With `ranges`, the
// character range of each pill in that rich text is appended to it.
QString richTextOfRuns(const QList<InlineRun> &runs, QStringList *targets, const QString &primaryColor,
                       QList<std::pair<int, int>> *ranges = nullptr);

// The bullet mark of a level: "•" for 1, "–" for 2 (and deeper).
QString bulletMark(int level);

// For QML: the two text views' content as maps and lists.
class TextMarkup : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // {form: "plain"|"rich"|"column", plainText, html, targets, labels, gateOn,
    //  ranges: [{start, end}] (in the order of targets),
    //  entries: [{kind: "blank"|"paragraph"|"bullet", level, mark, html}]}
    Q_INVOKABLE QVariantMap linkedText(const QString &text, bool gateOn, const QString &primaryColor) const;
    // {navigates, location, extra}
    Q_INVOKABLE QVariantMap linkNavigation(const QString &target, bool gateOn, bool fromFlowchart) const;
    // [{level, mark, html}]
    Q_INVOKABLE QVariantList assistantBlocks(const QString &text) const;
};

} // namespace clinova
