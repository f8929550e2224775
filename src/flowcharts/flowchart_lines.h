#pragma once
#include <QList>
#include <QString>

namespace clinova {

// One line of a flowchart section text, as the section shows it.
struct FlowchartLine
{
    enum class Kind {
        Gap, // a blank line: an 8 px gap
        Numbered, // "1. text": the number in a circle, then the text
        Bullet, // "• text", "- text", "* text": a dot, then the text
        Plain, // anything else, shown whole (leading white space included)
    };
    Kind kind = Kind::Plain;
    QString number{}; // Numbered: the digits as written
    QString text{}; // the text after the number or bullet sign; Plain: the whole line
    bool indented = false; // Numbered or Bullet with leading white space: one level of 16 px

    bool operator==(const FlowchartLine &) const = default;
};

// The lines of a section text, split at every line feed. A numbered line is white space, digits,
// a full stop, white space and at least one character; a bullet line white space, a bullet sign,
// white space and at least one character. The patterns see the line as split: a carriage return
// at its end keeps both from matching, so the line shows as plain text.
QList<FlowchartLine> flowchartLines(const QString &text);

// "gap", "numbered", "bullet" or "plain".
QString flowchartLineKindName(FlowchartLine::Kind kind);

} // namespace clinova
