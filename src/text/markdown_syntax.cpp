/*
 * Splits marked-up text into blocks and styled runs, and strips emphasis marks, using regular
 * expressions that are compiled once and shared. parseMarkdownBlocks cuts a text into paragraphs
 * and bullets and leaves the inline marks in place; inlineMarkdownSpans splits a text at bold,
 * then italic, then links, each level matching only inside the piece it is handed. Matching runs
 * on the copy that SubjectHolder repairs when needed, while output is cut from the original at the
 * same positions, so both must keep the same length.
 */
#include "text/markdown_syntax.h"

#include "text/white_space.h"

#include <QStringView>

namespace clinova {

namespace {

// ECMAScript's \s.
#define CLINOVA_MD_SPACE CLINOVA_WHITE_SPACE_CLASS
// ECMAScript's \w without Unicode mode.
#define CLINOVA_MD_WORD u"A-Za-z0-9_"
// ECMAScript's dot: anything but a line terminator.
#define CLINOVA_MD_DOT u"[^\\n\\r\\x{2028}\\x{2029}]"

// The validity check exists only in builds with assertions. optimize() compiles the pattern right
// away instead of leaving that to the first matches.
QRegularExpression compile(const QString &pattern)
{
    QRegularExpression re(pattern);
    Q_ASSERT_X(re.isValid(), "markdown_syntax", qPrintable(re.errorString()));
    re.optimize();
    return re;
}

// Group 1 is the indent, group 2 the item's text, which may be empty. White space must follow the
// mark, so a line that opens with "**bold**" is no bullet.
const QRegularExpression &bulletLinePattern()
{
    static const QRegularExpression re = compile(QString::fromUtf16(
        u"\\A([" CLINOVA_MD_SPACE u"]*)[-*\\x{2022}][" CLINOVA_MD_SPACE u"]+(" CLINOVA_MD_DOT
        u"*)\\z"));
    return re;
}

// A text and the copy the patterns run on. PCRE refuses to match in broken UTF-16, so the copy has
// every unpaired surrogate replaced by U+FFFD: one code unit for one, so positions in the copy
// are positions in the text, and U+FFFD sits in the same classes (no word, space or marker).
struct Subject
{
    // Output is cut from `text`, patterns see only `matchable`. Each slice cuts both alike, which
    // keeps match positions valid for either.
    QStringView text;
    QStringView matchable;

    Subject sliced(qsizetype pos, qsizetype len) const
    {
        return {text.sliced(pos, len), matchable.sliced(pos, len)};
    }
    Subject sliced(qsizetype pos) const { return {text.sliced(pos), matchable.sliced(pos)}; }
    // The group must have taken part in the match, as an unmatched one has start -1. The groups of
    // the patterns used here take part in every match.
    QString capturedText(const QRegularExpressionMatch &m, int group) const
    {
        return text.sliced(m.capturedStart(group), m.capturedLength(group)).toString();
    }
    Subject captured(const QRegularExpressionMatch &m, int group) const
    {
        return sliced(m.capturedStart(group), m.capturedLength(group));
    }
};

// Holds the repaired copy when the text needs one.
class SubjectHolder
{
public:
    // Keeps only a view of the text, so the text must outlive the holder, and the holder every
    // Subject taken from it.
    explicit SubjectHolder(QStringView text) : m_text(text)
    {
        if (text.isValidUtf16())
            return;
        m_repaired = text.toString();
        const qsizetype n = m_repaired.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = m_repaired[i];
            // A proper pair is stepped over as a whole. In high, high, low only the first unit is
            // replaced, because the second forms a pair with the third.
            if (c.isHighSurrogate() && i + 1 < n && m_repaired[i + 1].isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                m_repaired[i] = QChar::ReplacementCharacter;
        }
    }
    Subject subject() const { return {m_text, m_repaired.isNull() ? m_text : QStringView(m_repaired)}; }

private:
    QStringView m_text;
    QString m_repaired;
};

// Replaces every match of `re` in `text`, left to right without overlap, by its group 1.
QString replaceByGroup1(const QString &text, const QRegularExpression &re)
{
    const SubjectHolder holder(text);
    const Subject subject = holder.subject();
    auto it = re.globalMatch(subject.matchable);
    // Without a match the text is returned as it is, sharing its data.
    if (!it.hasNext())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        out += subject.text.sliced(last, m.capturedStart() - last);
        out += subject.text.sliced(m.capturedStart(1), m.capturedLength(1));
        last = m.capturedEnd();
    }
    out += subject.text.sliced(last);
    return out;
}

InlineStyle styleOf(bool bold, bool italic)
{
    if (bold)
        return italic ? InlineStyle::BoldItalic : InlineStyle::Bold;
    return italic ? InlineStyle::Italic : InlineStyle::Plain;
}

// The innermost level: a piece in one style, split at its links when there is a link builder.
void appendLinkLevel(QList<InlineRun> &runs, Subject piece, InlineStyle style,
                     const InlineLinkBuilder &onLink)
{
    // Skips empty pieces, so two adjacent links, or a link at either end, leave no empty run
    // between or beside them.
    const auto appendText = [&](QStringView text) {
        if (!text.isEmpty())
            runs.append(InlineRun::textRun(text.toString(), style));
    };
    if (!onLink) {
        appendText(piece.text);
        return;
    }
    qsizetype last = 0;
    auto it = markdownLink().globalMatch(piece.matchable);
    while (it.hasNext()) {
        const auto m = it.next();
        appendText(piece.text.sliced(last, m.capturedStart() - last));
        // The builder gets only label and target, not the surrounding style: in "**see [a](b:c)**"
        // the text "see " is bold, while the link's run is whatever the builder returns.
        runs.append(onLink(piece.capturedText(m, 1), piece.capturedText(m, 2)));
        last = m.capturedEnd();
    }
    appendText(piece.text.sliced(last));
}

// The middle level: italic runs of one piece. The piece is matched on its own, so the italic
// boundaries see nothing outside it.
void appendItalicLevel(QList<InlineRun> &runs, Subject piece, bool bold,
                       const InlineLinkBuilder &onLink)
{
    qsizetype last = 0;
    // Cutting the piece out first matters: in "**a***b*" the rest after the bold run is "*b*",
    // which is italic on its own, though in the whole text its first star follows another star.
    auto it = italicRun().globalMatch(piece.matchable);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() > last)
            appendLinkLevel(runs, piece.sliced(last, m.capturedStart() - last), styleOf(bold, false),
                            onLink);
        appendLinkLevel(runs, piece.captured(m, 1), styleOf(bold, true), onLink);
        last = m.capturedEnd();
    }
    if (last < piece.text.size())
        appendLinkLevel(runs, piece.sliced(last), styleOf(bold, false), onLink);
}

} // namespace

const QRegularExpression &markdownLink()
{
    // Label and target need at least one character each, so "[](x)" and "[a]()" stay plain text.
    // The target ends at the first ")".
    static const QRegularExpression re = compile(QStringLiteral("\\[([^\\]]+)\\]\\(([^)]+)\\)"));
    return re;
}

const QRegularExpression &boldRun()
{
    // The lazy "+?" ends a run at the nearest closing marks, so "**a** b **c**" holds two runs and
    // not one long one.
    static const QRegularExpression re =
        compile(QString::fromUtf16(u"\\*\\*(" CLINOVA_MD_DOT u"+?)\\*\\*"));
    return re;
}

const QRegularExpression &italicRun()
{
    // The lookarounds refuse a star next to another star, so the marks of "**a**" never read as
    // italic. Word characters are ASCII only: "ü*x*" holds an italic run, "u*x*" does not.
    static const QRegularExpression re = compile(QString::fromUtf16(
        u"(?<![*" CLINOVA_MD_WORD u"])\\*(?![" CLINOVA_MD_SPACE u"*])([^*\\n]+?)(?<![" CLINOVA_MD_SPACE
        u"])\\*(?![*" CLINOVA_MD_WORD u"])"));
    return re;
}

QString stripInlineMarkdown(const QString &text)
{
    // Bold must go first: "***x***" becomes "*x*" and then "x". Italic first would find nothing
    // there, as each star touches another, and one pair of stars would remain.
    return replaceByGroup1(replaceByGroup1(text, boldRun()), italicRun());
}

bool hasEmphasisMarkup(const QString &text)
{
    const SubjectHolder holder(text);
    const QStringView subject = holder.subject().matchable;
    return boldRun().match(subject).hasMatch() || italicRun().match(subject).hasMatch();
}

const MarkdownBlock &MarkdownBlock::blank()
{
    // The flag sets the spacer apart from a block with empty text, such as a bullet without
    // content, also in comparisons.
    static const MarkdownBlock block(QString(), 0, true);
    return block;
}

QList<MarkdownBlock> parseMarkdownBlocks(const QString &text, bool mergeWrappedLines)
{
    QList<MarkdownBlock> blocks;
    QString buffer;
    // Ends the paragraph gathered so far. Without mergeWrappedLines the buffer stays empty and
    // this adds nothing.
    const auto flush = [&] {
        const QStringView content = trimmedWhiteSpace(buffer);
        if (!content.isEmpty())
            blocks.append(MarkdownBlock(content.toString(), 0));
        buffer.clear();
    };

    const SubjectHolder holder(text);
    const Subject whole = holder.subject();
    qsizetype lineStart = 0;
    // "<=" lets the loop see the empty line after a final line feed, and gives an empty text one
    // pass; lineStart then passes the size and ends the loop.
    while (lineStart <= whole.text.size()) {
        qsizetype lineEnd = whole.text.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = whole.text.size();
        const Subject lineSubject = whole.sliced(lineStart, lineEnd - lineStart);
        const QStringView line = lineSubject.text;
        lineStart = lineEnd + 1;

        const auto bullet = bulletLinePattern().match(lineSubject.matchable);
        if (bullet.hasMatch()) {
            // The open paragraph must be stored before the bullet to keep the order of the text. A
            // text line after a bullet starts a new paragraph and does not continue the item.
            flush();
            blocks.append(MarkdownBlock(trimmedWhiteSpace(lineSubject.captured(bullet, 2).text).toString(),
                                        bullet.capturedLength(1) < 2 ? 1 : 2));
            continue;
        }
        const QStringView content = trimmedWhiteSpace(line);
        if (content.isEmpty()) {
            flush();
            if (!mergeWrappedLines)
                blocks.append(MarkdownBlock::blank());
        } else if (mergeWrappedLines) {
            if (!buffer.isEmpty())
                buffer += u' ';
            buffer += content;
        } else {
            blocks.append(MarkdownBlock(content.toString(), 0));
        }
    }
    flush();

    // Blank blocks are kept only between other blocks, so a text of nothing but blank lines gives
    // an empty list.
    while (!blocks.isEmpty() && blocks.last().isBlank())
        blocks.removeLast();
    qsizetype leading = 0;
    while (leading < blocks.size() && blocks[leading].isBlank())
        ++leading;
    blocks.remove(0, leading);
    return blocks;
}

// With "a **b *c* d**" the runs are plain "a ", bold "b ", bold italic "c" and bold " d".
QList<InlineRun> inlineMarkdownSpans(const QString &text, const InlineLinkBuilder &onLink)
{
    QList<InlineRun> runs;
    const SubjectHolder holder(text);
    const Subject whole = holder.subject();
    qsizetype last = 0;
    auto it = boldRun().globalMatch(whole.matchable);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() > last)
            appendItalicLevel(runs, whole.sliced(last, m.capturedStart() - last), false, onLink);
        appendItalicLevel(runs, whole.captured(m, 1), true, onLink);
        last = m.capturedEnd();
    }
    if (last < whole.text.size())
        appendItalicLevel(runs, whole.sliced(last), false, onLink);

    // Reached only for an empty text, as any other adds at least one run above. Callers can thus
    // rely on a first run.
    if (runs.isEmpty())
        runs.append(InlineRun::textRun(text));
    return runs;
}

LinkTarget LinkTarget::parse(const QString &target)
{
    const qsizetype colon = target.indexOf(u':');
    if (colon < 0)
        return {target, QString(), false};
    // "a:b:c" gives kind "a" and id "b:c". "a:" gives an empty id with hasId true, which
    // isValidLinkId then refuses.
    return {target.left(colon), target.mid(colon + 1), true};
}

bool isValidLinkId(const QString &id)
{
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        // Compares code units instead of asking for letters in general, so capitals, "ü", dots and
        // colons are all refused.
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace clinova
