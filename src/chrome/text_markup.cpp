/*
 * Turns marked-up content text into escaped rich text with link pills and packs the result as maps
 * and lists for QML. buildLinkedText picks the plain, rich or column form; for the last two,
 * richText parses the text into runs and richTextOfRuns renders them. The pieces of one text fill
 * the same LinkedTextContent, so pill indexes run on across the entries of a column. Assistant
 * answers go through buildAssistantBlocks, which passes no target list and so gets no pills.
 */
#include "chrome/text_markup.h"

#include "chrome/icon_names.h"
#include "chrome/link_decision.h"

#include <algorithm>

namespace clinova {

namespace {

// Opacity of a pill's tinted background (0x1F of 0xFF, about 12 %).
constexpr quint32 kPillTintAlpha = 0x1F;
constexpr quint32 kFallbackPrimary = 0xFF2B6CB0;

// "#RRGGBB" or "#AARRGGBB" to an opaque 0xFFRRGGBB; anything else gives the fallback.
quint32 opaqueColorFrom(const QString &name)
{
    // The sizes include the hash sign. The alpha of the longer form is dropped at the end:
    // "#802B6CB0" gives 0xFF2B6CB0.
    if (!name.startsWith(u'#') || (name.size() != 7 && name.size() != 9))
        return kFallbackPrimary;
    bool ok = false;
    const quint32 value = name.mid(1).toUInt(&ok, 16);
    if (!ok)
        return kFallbackPrimary;
    return 0xFF000000u | (value & 0x00FFFFFFu);
}

QString hexRgb(quint32 argb)
{
    return QStringLiteral("#%1").arg(argb & 0x00FFFFFFu, 6, 16, QLatin1Char('0'));
}

QString hexArgb(quint32 alpha, quint32 argb)
{
    // Alpha goes first, the order in which Qt reads eight-digit colours: 0x1F with 0xFF2B6CB0
    // gives "#1f2b6cb0".
    return QStringLiteral("#%1%2").arg(alpha, 2, 16, QLatin1Char('0')).arg(argb & 0x00FFFFFFu, 6, 16, QLatin1Char('0'));
}

// Escaped text whose line feeds become line breaks.
QString escapedText(const QString &text)
{
    // Escaping has to come first; done after the replacement, it would turn the break tags into
    // visible text.
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QLatin1String("<br/>"));
    return html;
}

// A pill: a no-break space, the kind's icon (its glyph name, drawn as one glyph by the icon
// font), a no-break space, the label on one line and a no-break space. `length` is set to the
// number of characters it shows.
QString pillHtml(const QString &label, const QString &target, qsizetype index, quint32 primary, int *length)
{
    const LinkKindStyle &style = linkKindStyle(LinkTarget::parse(target).kind);
    // A style colour of 0 means that the kind has none of its own, so the caller's primary colour
    // is used.
    const quint32 color = style.color != 0 ? style.color : primary;
    QString shownLabel = label;
    shownLabel.replace(u'\n', u' ');
    // The glyph name counts with all its letters, although the font draws one glyph, because the
    // rich text holds them as characters. With the three no-break spaces, a four-letter name and
    // the label "Dose" make a length of 3 + 4 + 4 = 11.
    const QString glyph = materialGlyphName(style.icon);
    *length = int(3 + glyph.size() + shownLabel.size());
    // The texts go into a single arg() call, which fills all places in one pass; with chained
    // calls, a "%5" inside a label could be taken for a place marker.
    return QStringLiteral("<a href=\"%1\" style=\"text-decoration:none;\">"
                          "<span style=\"color:%2;background-color:%3;font-size:13px;font-weight:700;\">"
                          "&nbsp;<span style=\"font-family:'Material Icons';font-size:14px;font-weight:400;vertical-align:bottom;\">%4</span>"
                          "&nbsp;%5&nbsp;</span></a>")
        .arg(QString::number(index), hexRgb(color), hexArgb(kPillTintAlpha, color), glyph,
             shownLabel.toHtmlEscaped());
}

QString runHtml(const InlineRun &run)
{
    QString html = escapedText(run.text);
    if (run.isItalic())
        html = QLatin1String("<i>") + html + QLatin1String("</i>");
    if (run.isBold())
        html = QLatin1String("<b>") + html + QLatin1String("</b>");
    return html;
}

// Spaces in content texts are kept as written (no HTML white-space folding).
QString wrapped(const QString &html)
{
    return QLatin1String("<span style=\"white-space:pre-wrap;\">") + html + QLatin1String("</span>");
}

QString richText(const QString &text, bool gateOn, LinkedTextContent &content, const QString &primaryColor)
{
    // The gate is applied during parsing: a link that may not show a pill becomes a text run of
    // its label, and its target goes no further.
    const auto onLink = [gateOn](const QString &label, const QString &target) {
        if (linkShowsPill(target, gateOn))
            return InlineRun::link(label, target);
        return InlineRun::textRun(label);
    };
    const QList<InlineRun> runs = inlineMarkdownSpans(text, onLink);
    for (const InlineRun &run : runs) {
        // Only runs that are still links become pills below, so labels and targets grow in step
        // and share their indexes.
        if (run.isLink())
            content.labels.append(run.text);
    }
    return wrapped(richTextOfRuns(runs, &content.targets, primaryColor, &content.ranges));
}

QVariantMap entryMap(const LinkedTextEntry &entry)
{
    // Indexed by LinkedTextEntry::Kind, so the names must stay in the order of that enum.
    static const char *const kinds[] = {"blank", "paragraph", "bullet"};
    return {{QStringLiteral("kind"), QString::fromLatin1(kinds[int(entry.kind)])},
            {QStringLiteral("level"), entry.level},
            {QStringLiteral("mark"), entry.kind == LinkedTextEntry::Kind::Bullet ? bulletMark(entry.level) : QString()},
            {QStringLiteral("html"), entry.html}};
}

} // namespace

QString bulletMark(int level)
{
    return level <= 1 ? QStringLiteral("\u2022") : QStringLiteral("\u2013");
}

// Positions start at 0 on each call, whereas pill indexes continue from what `targets` already
// holds. In a column, a range therefore counts within its own entry, but an anchor counts over the
// whole text.
QString richTextOfRuns(const QList<InlineRun> &runs, QStringList *targets, const QString &primaryColor,
                       QList<std::pair<int, int>> *ranges)
{
    const quint32 primary = opaqueColorFrom(primaryColor);
    QString html;
    int position = 0; // characters shown so far: a line feed shows as one line break
    for (const InlineRun &run : runs) {
        if (run.isLink() && targets) {
            int length = 0;
            // The size is read before the target is appended, so the anchor is the very index the
            // target is about to get.
            html += pillHtml(run.text, run.target, targets->size(), primary, &length);
            targets->append(run.target);
            // The end is exclusive: after the text "See ", a pill of 11 characters gets the range
            // 4 to 15.
            if (ranges)
                ranges->append({position, position + length});
            position += length;
        } else {
            // Link runs come here too when there is no target list, and then show just their
            // label.
            html += runHtml(run);
            // Counted on the unescaped text, because an entity such as "&amp;" shows as one
            // character.
            position += int(run.text.size());
        }
    }
    return html;
}

LinkedTextContent buildLinkedText(const QString &text, bool gateOn, const QString &primaryColor)
{
    LinkedTextContent content;
    // Tested without regard to the gate: even a link that gets no pill needs parsing, so that its
    // label replaces the link syntax.
    const bool hasLink = markdownLink().match(text).hasMatch();
    const QList<MarkdownBlock> blocks = parseMarkdownBlocks(text, false);
    const bool hasBullets = std::any_of(blocks.cbegin(), blocks.cend(),
                                        [](const MarkdownBlock &block) { return block.level() > 0; });

    if (!hasLink && !hasBullets && !hasEmphasisMarkup(text)) {
        content.form = LinkedTextContent::Form::Plain;
        content.plainText = text;
        return content;
    }
    if (!hasBullets) {
        content.form = LinkedTextContent::Form::Rich;
        // Without bullets the text is rendered whole instead of block by block; its line feeds
        // become breaks in escapedText.
        content.html = richText(text, gateOn, content, primaryColor);
        return content;
    }

    content.form = LinkedTextContent::Form::Column;
    for (const MarkdownBlock &block : blocks) {
        LinkedTextEntry entry;
        if (block.isBlank()) {
            entry.kind = LinkedTextEntry::Kind::Blank;
        } else {
            entry.kind = block.level() > 0 ? LinkedTextEntry::Kind::Bullet : LinkedTextEntry::Kind::Paragraph;
            entry.level = block.level();
            // Passing the same content each time collects the pills of all entries in one list:
            // after an entry with two pills, the next pill has the anchor 2.
            entry.html = richText(block.text(), gateOn, content, primaryColor);
        }
        content.entries.append(entry);
    }
    return content;
}

QList<AssistantBlock> buildAssistantBlocks(const QString &text)
{
    QList<AssistantBlock> blocks;
    // The empty colour is never used, since no pill is drawn without a target list.
    for (const MarkdownBlock &block : parseMarkdownBlocks(text, true))
        blocks.append({block.level(), wrapped(richTextOfRuns(inlineMarkdownSpans(block.text()), nullptr, {}))});
    return blocks;
}

QVariantMap TextMarkup::linkedText(const QString &text, bool gateOn, const QString &primaryColor) const
{
    // Indexed by LinkedTextContent::Form, so the names must stay in the order of that enum.
    static const char *const forms[] = {"plain", "rich", "column"};
    const LinkedTextContent content = buildLinkedText(text, gateOn, primaryColor);
    QVariantList entries;
    for (const LinkedTextEntry &entry : content.entries)
        entries.append(entryMap(entry));
    QVariantList ranges;
    for (const auto &[start, end] : content.ranges)
        ranges.append(QVariantMap{{QStringLiteral("start"), start}, {QStringLiteral("end"), end}});
    return {{QStringLiteral("form"), QString::fromLatin1(forms[int(content.form)])},
            {QStringLiteral("plainText"), content.plainText},
            {QStringLiteral("html"), content.html},
            {QStringLiteral("entries"), entries},
            {QStringLiteral("targets"), content.targets},
            {QStringLiteral("labels"), content.labels},
            {QStringLiteral("ranges"), ranges},
            {QStringLiteral("gateOn"), gateOn}};
}

QVariantMap TextMarkup::linkNavigation(const QString &target, bool gateOn, bool fromFlowchart) const
{
    // The qualifier is needed: inside this method the bare name would find the method itself and
    // hide the free function.
    const LinkNavigation navigation = clinova::linkNavigation(target, gateOn, fromFlowchart);
    return {{QStringLiteral("navigates"), navigation.navigates},
            {QStringLiteral("location"), navigation.location},
            {QStringLiteral("extra"), navigation.extra}};
}

QVariantList TextMarkup::assistantBlocks(const QString &text) const
{
    QVariantList list;
    for (const AssistantBlock &block : buildAssistantBlocks(text)) {
        list.append(QVariantMap{{QStringLiteral("level"), block.level},
                                {QStringLiteral("mark"), block.level > 0 ? bulletMark(block.level) : QString()},
                                {QStringLiteral("html"), block.html}});
    }
    return list;
}

} // namespace clinova
