#pragma once
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <functional>

namespace clinova {

// The inline markup dialect of every shown text: internal links "[label](kind:id)", bold
// "**text**", italic "*text*", bullet lines ("-", "*" or "•" and white space; an indent of two
// or more characters makes a sub-bullet) and paragraphs separated by blank lines.
//
// The patterns follow ECMAScript rules, spelled out so that PCRE gives the same matches:
// \w is the ASCII word class, \s is any Unicode white space (line terminators and the no-break
// space included), the dot stops at LF, CR, U+2028 and U+2029, "^"/"$" match only at the ends of
// the subject. Each pattern is compiled once, on first use, and shared (matching is thread-safe).

// "[label](target)": group 1 is the label (line feeds allowed), group 2 the target.
const QRegularExpression &markdownLink();
// "**text**", the shortest run on one line: group 1 is the bold text.
const QRegularExpression &boldRun();
// "*text*" with word and space boundaries ("2*3*4", "a * b" and "snake_*case*" are not italic):
// group 1 is the italic text.
const QRegularExpression &italicRun();

// The text without bold and italic marks (bold first, then italic in the result); links stay.
QString stripInlineMarkdown(const QString &text);
// True when the text holds a bold run or an italic run.
bool hasEmphasisMarkup(const QString &text);

// One block of a parsed text. The blank block (a spacer for one blank line) is `blank()`.
class MarkdownBlock
{
public:
    MarkdownBlock(QString text, int level, bool isBlank = false)
        : m_text(std::move(text)), m_level(level), m_isBlank(isBlank)
    {
    }
    static const MarkdownBlock &blank();

    // Trimmed; still holds its inline markup (links, bold, italic).
    const QString &text() const { return m_text; }
    // 0 paragraph, 1 bullet, 2 sub-bullet.
    int level() const { return m_level; }
    bool isBlank() const { return m_isBlank; }

    bool operator==(const MarkdownBlock &other) const = default;

private:
    QString m_text;
    int m_level;
    bool m_isBlank;
};

// Splits a text into paragraphs and bullet blocks. With `mergeWrappedLines`, consecutive text
// lines join into one paragraph and blank lines only separate; without, every text line is a
// paragraph of its own and every inner blank line becomes one blank block.
QList<MarkdownBlock> parseMarkdownBlocks(const QString &text, bool mergeWrappedLines = true);

enum class InlineStyle { Plain, Bold, Italic, BoldItalic };

// One inline run: a piece of text in one style, or a link element built by the caller.
struct InlineRun
{
    enum class Kind { Text, Link };

    Kind kind = Kind::Text;
    InlineStyle style = InlineStyle::Plain;
    QString text;   // the text of a text run; the label of a link
    QString target; // the target of a link, as written

    static InlineRun textRun(QString text, InlineStyle style = InlineStyle::Plain)
    {
        return {Kind::Text, style, std::move(text), {}};
    }
    static InlineRun link(QString label, QString target)
    {
        return {Kind::Link, InlineStyle::Plain, std::move(label), std::move(target)};
    }
    bool isLink() const { return kind == Kind::Link; }
    bool isBold() const { return style == InlineStyle::Bold || style == InlineStyle::BoldItalic; }
    bool isItalic() const { return style == InlineStyle::Italic || style == InlineStyle::BoldItalic; }

    bool operator==(const InlineRun &other) const = default;
};

// Given the label and the target of one link (both untrimmed), returns the run to show for it.
using InlineLinkBuilder = std::function<InlineRun(const QString &label, const QString &target)>;

// The runs of one text: bold runs first, italic runs inside and between them, links inside both.
// Without `onLink`, link syntax is not recognised and stays in the text as written. An empty text
// gives one empty plain run.
QList<InlineRun> inlineMarkdownSpans(const QString &text, const InlineLinkBuilder &onLink = {});

// The parts of a link target "kind:id": the kind is what stands before the first colon (the whole
// target when there is none), the id everything after it (further colons stay in the id).
struct LinkTarget
{
    QString kind;
    QString id;
    bool hasId = false; // false when the target holds no colon

    static LinkTarget parse(const QString &target);
};

// True when `id` is one or more of a-z, 0-9, "_" and "-".
bool isValidLinkId(const QString &id);

} // namespace clinova
