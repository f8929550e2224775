/*
 * Splits a section text into lines and sorts each into gap, numbered, bullet or plain with two
 * anchored patterns. flowchartLines is the entry point and keeps one result per line, in order;
 * flowchartLineKindName gives the kind as a string for views.
 */
#include "flowcharts/flowchart_lines.h"

#include "text/white_space.h"

#include <QRegularExpression>

namespace clinova {

namespace {

// White space as the line patterns mean it, and every character but a line terminator (line
// feed, carriage return, line and paragraph separator). Spelled out so that the patterns do not
// depend on the regular-expression library's own notion of either.
#define CLINOVA_WS u"[" CLINOVA_WHITE_SPACE_CLASS u"]"
#define CLINOVA_NOT_EOL u"[^\\n\\r\\x{2028}\\x{2029}]"

// Groups: 1 leading white space, 2 digits, 3 text. "  12. Give oxygen" yields two spaces, "12" and
// "Give oxygen". White space after the stop is required, so "1.5 mg" does not match.
const QRegularExpression &numberedPattern()
{
    static const QRegularExpression pattern(
        QString::fromUtf16(u"\\A(" CLINOVA_WS u"*)([0-9]+)\\." CLINOVA_WS u"+(" CLINOVA_NOT_EOL u"+)\\z"));
    return pattern;
}

// Groups: 1 leading white space, 2 text. The hyphen is escaped because "•-*" inside brackets would
// be read as a range running backwards, which is invalid. A line starting with "**" does not
// match, as white space must follow the sign.
const QRegularExpression &bulletPattern()
{
    static const QRegularExpression pattern(
        QString::fromUtf16(u"\\A(" CLINOVA_WS u"*)[•\\-*]" CLINOVA_WS u"+(" CLINOVA_NOT_EOL u"+)\\z"));
    return pattern;
}

#undef CLINOVA_WS
#undef CLINOVA_NOT_EOL

} // namespace

QList<FlowchartLine> flowchartLines(const QString &text)
{
    QList<FlowchartLine> lines;
    // Empty parts are kept, so "a\n\nb" gives plain, gap, plain, and an empty text gives a single
    // gap.
    const QStringList parts = text.split(QLatin1Char('\n'));
    lines.reserve(parts.size());
    for (const QString &part : parts) {
        FlowchartLine line;
        if (isBlank(part)) {
            line.kind = FlowchartLine::Kind::Gap;
        } else if (const QRegularExpressionMatch numbered = numberedPattern().match(part); numbered.hasMatch()) {
            line.kind = FlowchartLine::Kind::Numbered;
            // The group takes part in each match and is merely empty without leading white space,
            // so emptiness is the test. Any amount of white space counts as the same single level.
            line.indented = !numbered.capturedView(1).isEmpty();
            line.number = numbered.captured(2);
            line.text = numbered.captured(3);
        } else if (const QRegularExpressionMatch bullet = bulletPattern().match(part); bullet.hasMatch()) {
            line.kind = FlowchartLine::Kind::Bullet;
            line.indented = !bullet.capturedView(1).isEmpty();
            line.text = bullet.captured(2);
        } else {
            // The kind keeps its default, Plain.
            line.text = part;
        }
        lines.append(line);
    }
    return lines;
}

QString flowchartLineKindName(FlowchartLine::Kind kind)
{
    switch (kind) {
    case FlowchartLine::Kind::Gap:
        return QStringLiteral("gap");
    case FlowchartLine::Kind::Numbered:
        return QStringLiteral("numbered");
    case FlowchartLine::Kind::Bullet:
        return QStringLiteral("bullet");
    case FlowchartLine::Kind::Plain:
        return QStringLiteral("plain");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind lacks its name.
    return QStringLiteral("plain");
}

} // namespace clinova
