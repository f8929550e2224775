/*
 * Holds the fixed colours and icons of the drug page's sections, and the helpers that prepare its
 * content: finding a drug's pregnancy tag and the card colours for it, cutting long monograph text
 * into pieces, and moving products of the drug's own brands to the front. The functions keep no
 * changing state between calls, so they can be called in any order. The text cutter follows the
 * content markup as it scans, and the product ordering compares normalised names only.
 */
#include "drugs/drug_detail_sections.h"

#include "text/search_normalize.h"

#include <QSet>

namespace clinova {

namespace {
// The tint of an accent at a given opacity (ARGB).
constexpr quint32 withAlpha(quint32 argb, double alpha)
{
    // Adding 0.5 before the cast rounds to the nearest step: 0.12 * 255 = 30.6 becomes 31 (0x1F),
    // and 0.22 * 255 = 56.1 becomes 56 (0x38). The mask clears the accent's own alpha, which would
    // otherwise be OR-ed in and keep the tint opaque.
    return (quint32(alpha * 255.0 + 0.5) << 24) | (argb & 0x00FFFFFF);
}
} // namespace

const DrugSectionColors kBrandNamesColors{0xFF00796B, 0xFF4DB6AC, 0xFFE0F2F1, 0xFF002925};
const DrugSectionColors kMarketProductsColors{0xFF805AD5, 0xFFB794F4, withAlpha(0xFF805AD5, 0.12),
                                              withAlpha(0xFF805AD5, 0.22)};
const DrugSectionColors kCombinationsColors{0xFF00838F, 0xFF4DD0E1, withAlpha(0xFF00838F, 0.12),
                                            withAlpha(0xFF00838F, 0.22)};
const DrugSectionColors kSourceColors{0xFF1565C0, 0xFF90CAF9, 0xFFE3F2FD, 0xFF1A2D3A};

const QList<DrugSectionStyle> &drugMonographSections()
{
    // Built on the first call and shared by later ones, so callers may keep the returned
    // reference.
    static const QList<DrugSectionStyle> sections = {
        {QStringLiteral("indications"), QStringLiteral("assignment"), {0xFF2E7D32, 0xFF81C784, 0xFFE8F5E9, 0xFF1B3A1C}},
        {QStringLiteral("spotNote"), QStringLiteral("lightbulb"), {0xFFE65100, 0xFFE65100, 0xFFFFE0B2, 0xFF4A2800}},
        {QStringLiteral("dosing"), QStringLiteral("medication"), {0xFF1565C0, 0xFF90CAF9, 0xFFE3F2FD, 0xFF0D2A4A}},
        {QStringLiteral("monitoring"), QStringLiteral("science"), {0xFF6A1B9A, 0xFFCE93D8, 0xFFF3E5F5, 0xFF2D0D40}},
        {QStringLiteral("contraindications"), QStringLiteral("block"), {0xFFC62828, 0xFFEF9A9A, 0xFFFFEBEE, 0xFF4A0E0E}},
        {QStringLiteral("sideEffects"), QStringLiteral("warning"), {0xFFE65100, 0xFFFFB74D, 0xFFFFF3E0, 0xFF4A1F00}},
        {QStringLiteral("interactions"), QStringLiteral("compare_arrows"), {0xFF00695C, 0xFF80CBC4, 0xFFE0F2F1, 0xFF003330}},
        {QStringLiteral("mechanism"), QStringLiteral("settings"), {0xFF37474F, 0xFF90A4AE, 0xFFECEFF1, 0xFF1A2427}},
    };
    return sections;
}

DrugSectionColors pregnancyCardColors(const QString &tag)
{
    if (tag == QLatin1String("pregnancy_safe"))
        return {0xFF00796B, 0xFF80CBC4, 0xFFE0F2F1, 0xFF003330};
    if (tag == QLatin1String("pregnancy_caution"))
        return {0xFFE65100, 0xFFFFB74D, 0xFFFFF3E0, 0xFF4A1F00};
    // Every other tag ends here, also the empty string that drugPregnancyTag returns for a drug
    // without a pregnancy tag, so a caller that wants no card has to test for that itself.
    return {0xFFC62828, 0xFFEF9A9A, 0xFFFFEBEE, 0xFF4A0E0E};
}

QString drugPregnancyTag(const Drug &drug)
{
    // With several pregnancy tags on one drug, the order of clinicalTags decides, not their
    // severity.
    for (const QString &tag : drug.clinicalTags) {
        if (tag == QLatin1String("pregnancy_safe") || tag == QLatin1String("pregnancy_caution")
            || tag == QLatin1String("pregnancy_contraind"))
            return tag;
    }
    return QString();
}

QStringList monographTextChunks(const QString &text, int chunkSize)
{
    // Empty text also leaves here, as a list holding one empty string rather than an empty list.
    if (text.size() <= chunkSize)
        return {text};
    const auto endsSentence = [](QChar c) { return c == u'.' || c == u';' || c == u'!' || c == u'?'; };
    QStringList chunks;
    qsizetype start = 0;
    int bracketDepth = 0; // inside "[label]"
    int parenDepth = 0;   // inside the "(target)" of a link
    bool bold = false;
    bool italic = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The last character of a possible piece: a sentence end (also one closed by "**" or "*").
        qsizetype last = -1;
        if (c == u'\n') {
            italic = false; // an italic run never spans lines
        } else if (c == u'[') {
            ++bracketDepth;
        } else if (c == u']' && bracketDepth > 0) {
            // A stray "]" fails the depth test, so the depth never drops below zero, where it
            // would cancel out a later "[".
            --bracketDepth;
        } else if (c == u'(' && i > 0 && text.at(i - 1) == u']') {
            // Only a "(" directly after "]" opens a link target; ordinary parentheses in the text
            // do not hold back a cut.
            ++parenDepth;
        } else if (c == u')' && parenDepth > 0) {
            --parenDepth;
        } else if (c == u'*' && i + 1 < text.size() && text.at(i + 1) == u'*') {
            bold = !bold;
            // Steps onto the second asterisk so that the pair is not read again as an italic mark.
            // The character before the pair is then at i - 2.
            ++i;
            if (i >= 2 && endsSentence(text.at(i - 2)))
                last = i;
        } else if (c == u'*') {
            italic = !italic;
            if (i >= 1 && endsSentence(text.at(i - 1)))
                last = i;
        } else if (endsSentence(c)) {
            last = i;
        }
        // The length includes the current character: with start 0 and chunkSize 1500, the first
        // possible cut is at i = 1499. A piece cut at a line break there has 1499 units, since the
        // break is dropped.
        if (bracketDepth > 0 || parenDepth > 0 || bold || italic || i + 1 - start < chunkSize)
            continue;
        qsizetype end = -1; // the piece ends before `end`; the character at `end` is dropped
        if (c == u'\n')
            end = i;
        else if (last >= 0 && last + 1 < text.size() && text.at(last + 1) == u' ')
            end = last + 1;
        if (end < 0)
            continue;
        chunks.append(text.mid(start, end - start));
        start = end + 1;
        // The loop's own ++i then lands on the new start. With chunkSize 3, "Ab. Cd" is cut at the
        // blank (end 3), start becomes 4, and the pieces are "Ab." and "Cd".
        i = end;
    }
    // Nothing remains when the last cut dropped the text's final character, and no empty piece is
    // added.
    if (start < text.size())
        chunks.append(text.mid(start));
    return chunks;
}

QList<MarketProductPtr> orderMarketProductsByBrand(const QList<MarketProductPtr> &products,
                                                   const QStringList &brandNames)
{
    QSet<QString> brands;
    for (const QString &name : brandNames) {
        const QString normalised = normalizeSearchText(name);
        if (!normalised.isEmpty())
            brands.insert(normalised);
    }
    if (brands.isEmpty())
        return products;
    auto matches = [&brands](const MarketProduct &product) {
        if (brands.contains(product.sortKey))
            return true;
        const qsizetype blank = product.sortKey.indexOf(QLatin1Char(' '));
        // The key starts with a brand followed by a blank: some prefix ending before a blank.
        for (qsizetype at = blank; at >= 0; at = product.sortKey.indexOf(QLatin1Char(' '), at + 1)) {
            if (brands.contains(product.sortKey.left(at)))
                return true;
        }
        return false;
    };
    // A single pass that appends to one of two lists keeps the incoming order within each part.
    // Each pointer is dereferenced, so the products must not be null.
    QList<MarketProductPtr> first, rest;
    for (const MarketProductPtr &product : products)
        (matches(*product) ? first : rest).append(product);
    return first + rest;
}

} // namespace clinova
