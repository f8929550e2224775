#include "search/search_variants.h"

#include "text/search_normalize.h"

#include <array>
#include <string_view>
#include <vector>

namespace clinova {

namespace {

struct Variant
{
    std::u16string_view variant;   // lower case, starts with an ASCII letter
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
    bool guardCanonical; // skip where the canonical form already stands
};

// Slot u holds, in table order, the pairs whose variant begins with the code unit u.
using VariantBuckets = std::array<std::vector<Slot>, 128>;

const VariantBuckets &variantsByFirstUnit()
{
    static const VariantBuckets buckets = [] {
        VariantBuckets s;
        for (const Variant &v : kVariants)
            s[v.variant.front()].push_back(Slot{&v, canonicalExtendsVariant(v)});
        return s;
    }();
    return buckets;
}

bool standsAt(QStringView text, qsizetype at, std::u16string_view word)
{
    return text.size() - at >= qsizetype(word.size()) && text.sliced(at, qsizetype(word.size())) == view(word);
}

} // namespace

QString novaNormalize(const QString &text)
{
    const VariantBuckets &buckets = variantsByFirstUnit();
    const QStringView in(text);
    const qsizetype n = in.size();
    QString out;
    bool replaced = false;
    qsizetype copiedUpTo = 0;
    qsizetype i = 0;
    while (i < n) {
        const char16_t u = in[i].unicode();
        const Slot *match = nullptr;
        if (u < 128) {
            for (const Slot &slot : buckets[u]) {
                if (!standsAt(in, i, slot.variant->variant))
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
    QString lowered = text.toString().toLower();
    // "İ" lowers to "i" and a combining dot; without the dot the variants meet the text.
    qsizetype dot = lowered.indexOf(QChar(0x0307));
    while (dot >= 0) {
        if (dot > 0 && lowered[dot - 1] == u'i') {
            lowered.remove(dot, 1);
        } else {
            ++dot;
        }
        dot = lowered.indexOf(QChar(0x0307), dot);
    }
    return normalizeSearchText(novaNormalize(lowered.simplified()));
}

} // namespace clinova
