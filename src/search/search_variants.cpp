#include "search/search_variants.h"

#include "text/search_normalize.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace clinova {

namespace {

struct Variant
{
    std::u16string_view variant;   // lower case, at least three code units, starting with an ASCII letter
    std::u16string_view canonical; // the Turkish form
};

// Table order decides which pair wins at a position.
constexpr std::array<Variant, 55> kVariants{{
    {u"fasiyit", u"fasiit"},
    {u"fasciit", u"fasiit"},
    {u"fasciitis", u"fasiit"},
    {u"miyokart", u"miyokard"},
    {u"myocardium", u"miyokard"},
    {u"myocardial", u"miyokard"},
    {u"appendisit", u"apandisit"},
    {u"appendicitis", u"apandisit"},
    {u"pancreatitis", u"pankreatit"},
    {u"pancreatit", u"pankreatit"},
    {u"peritonitis", u"peritonit"},
    {u"hepatitis", u"hepatit"},
    {u"cellulitis", u"selülit"},
    {u"selulitis", u"selülit"},
    {u"endocarditis", u"endokardit"},
    {u"endokarditis", u"endokardit"},
    {u"myocarditis", u"miyokardit"},
    {u"miyokarditis", u"miyokardit"},
    {u"necrotizing", u"nekrotizan"},
    {u"nekrotize", u"nekrotizan"},
    {u"embolism", u"emboli"},
    {u"embolizm", u"emboli"},
    {u"ischemia", u"iskemi"},
    {u"iskemia", u"iskemi"},
    {u"thrombosis", u"tromboz"},
    {u"trombozis", u"tromboz"},
    {u"hypertension", u"hipertansiyon"},
    {u"hypertensiyon", u"hipertansiyon"},
    {u"hemorrhage", u"hemoraji"},
    {u"hemoraj", u"hemoraji"},
    {u"bluthochdruck", u"hipertansiyon"},
    {u"herzinsuffizienz", u"kalp yetmezligi"},
    {u"herzversagen", u"kalp yetmezligi"},
    {u"vorhofflimmern", u"atriyal fibrilasyon"},
    {u"herzrhythmusstörung", u"aritmi"},
    {u"herzrhythmusstorung", u"aritmi"},
    {u"diabetes mellitus", u"diyabet"},
    {u"niereninsuffizienz", u"bobrek yetmezligi"},
    {u"leberinsuffizienz", u"karaciger yetmezligi"},
    {u"schwangerschaft", u"gebelik"},
    {u"lungenembolie", u"pulmoner emboli"},
    {u"tiefe venenthrombose", u"derin ven trombozu"},
    {u"schlaganfall", u"inme"},
    {u"herzinfarkt", u"miyokard enfarktusu"},
    {u"blutgerinnung", u"koagulasyon"},
    {u"gerinnungshemmend", u"antikoagulan"},
    {u"heart failure", u"kalp yetmezligi"},
    {u"atrial fibrillation", u"atriyal fibrilasyon"},
    {u"renal failure", u"bobrek yetmezligi"},
    {u"kidney failure", u"bobrek yetmezligi"},
    {u"liver failure", u"karaciger yetmezligi"},
    {u"anticoagulation", u"antikoagulasyon"},
    {u"anticoagulant", u"antikoagulan"},
    {u"stroke", u"inme"},
    {u"seizure", u"nobet"},
}};

QStringView view(std::u16string_view s)
{
    return QStringView(s.data(), qsizetype(s.size()));
}

// A variant whose canonical form begins with the variant itself ("hemoraj" to "hemoraji") would
// grow a text that already holds the canonical form ("hemoraji" to "hemorajii").
bool canonicalExtendsVariant(const Variant &v)
{
    return v.canonical.size() > v.variant.size() && v.canonical.substr(0, v.variant.size()) == v.variant;
}

struct Slot
{
    const Variant *variant;
    char16_t third;      // the variant's third code unit: most candidates fail on it at once
    bool guardCanonical; // skip where the canonical form already stands
};

// The pairs grouped by their first two code units, each group in table order (a pair can only
// stand where its first two code units do, so within the group of a position the first match is
// the first match of the whole table). `groupOf` gives, for the two code units u and v (both
// below 128) at u * 128 + v, the group's number plus one, or 0 when no variant begins so: almost
// every position of a text is passed over after one look-up.
struct VariantBuckets
{
    std::vector<std::vector<Slot>> groups;
    std::array<std::uint8_t, 128 * 128> groupOf{};
};

const VariantBuckets &variantsByFirstUnit()
{
    static const VariantBuckets buckets = [] {
        VariantBuckets b;
        for (const Variant &v : kVariants) {
            std::uint8_t &group = b.groupOf[std::size_t(v.variant[0]) * 128 + v.variant[1]];
            if (group == 0) {
                b.groups.emplace_back();
                group = std::uint8_t(b.groups.size());
            }
            b.groups[group - 1].push_back(Slot{&v, v.variant[2], canonicalExtendsVariant(v)});
        }
        return b;
    }();
    return buckets;
}

bool standsAt(QStringView text, qsizetype at, std::u16string_view word)
{
    return text.size() - at >= qsizetype(word.size()) && text.sliced(at, qsizetype(word.size())) == view(word);
}

// Texts lower-cased, trimmed and with every run of white space made one blank, in one pass over
// each (appended texts read as if joined by one blank). Lower case is the language-independent
// mapping; "İ", whose lower case is an "i" and a combining dot, gives a plain "i", as a combining
// dot after an "i" is dropped anyway. The halves of a character outside the basic plane are kept
// as they are: no such character lowers into the letters that variants and search texts are
// made of.
class LowerCollapsed
{
public:
    explicit LowerCollapsed(qsizetype capacity) : m_out(capacity, Qt::Uninitialized), m_dst(m_out.data()) {}

    void append(QStringView text)
    {
        if (m_started) {
            m_pendingBlank = true;
            m_previous = u' ';
        }
        m_started = true;
        QChar *const begin = m_out.data();
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            char16_t lower;
            if (u < 128)
                lower = (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
            else if (u == 0x0130)
                lower = u'i';
            else if (c.isSurrogate())
                lower = u;
            else
                lower = c.toLower().unicode();
            if (lower == 0x0307 && m_previous == u'i')
                continue;
            m_previous = lower;
            if (QChar::isSpace(lower)) {
                m_pendingBlank = true;
                continue;
            }
            if (m_pendingBlank && m_dst != begin)
                *m_dst++ = u' ';
            m_pendingBlank = false;
            *m_dst++ = lower;
        }
    }

    QString take()
    {
        m_out.truncate(m_dst - m_out.data());
        return std::move(m_out);
    }

private:
    QString m_out;
    QChar *m_dst;
    bool m_started = false;
    bool m_pendingBlank = false;
    char16_t m_previous = 0; // the last lower-cased code unit, blanks included
};

} // namespace

QString novaNormalize(const QString &text)
{
    const VariantBuckets &buckets = variantsByFirstUnit();
    const QStringView in(text);
    const char16_t *const data = in.utf16();
    const qsizetype n = in.size();
    QString out;
    bool replaced = false;
    qsizetype copiedUpTo = 0;
    qsizetype i = 0;
    while (i < n) {
        const char16_t u = data[i];
        const char16_t next = i + 1 < n ? data[i + 1] : 0;
        const Slot *match = nullptr;
        const std::uint8_t group = (u | next) < 128 ? buckets.groupOf[std::size_t(u) * 128 + next] : 0;
        if (group != 0) {
            const char16_t third = i + 2 < n ? data[i + 2] : 0;
            for (const Slot &slot : buckets.groups[group - 1]) {
                if (slot.third != third || !standsAt(in, i, slot.variant->variant))
                    continue;
                if (slot.guardCanonical && standsAt(in, i, slot.variant->canonical))
                    continue;
                match = &slot;
                break;
            }
        }
        if (!match) {
            ++i;
            continue;
        }
        if (!replaced) {
            out.reserve(n + 16);
            replaced = true;
        }
        out += in.sliced(copiedUpTo, i - copiedUpTo);
        out += view(match->variant->canonical);
        i += qsizetype(match->variant->variant.size());
        copiedUpTo = i;
    }
    if (!replaced)
        return text;
    out += in.sliced(copiedUpTo);
    return out;
}

QString novaSearchNormalize(QStringView text)
{
    LowerCollapsed lowered(text.size());
    lowered.append(text);
    return normalizeSearchText(novaNormalize(lowered.take()));
}

QString novaSearchNormalizeJoined(const QStringList &texts)
{
    qsizetype capacity = 0;
    for (const QString &text : texts)
        capacity += text.size() + 1;
    LowerCollapsed lowered(capacity);
    for (const QString &text : texts)
        lowered.append(text);
    return normalizeSearchText(novaNormalize(lowered.take()));
}

} // namespace clinova
