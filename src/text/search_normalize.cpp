#include "text/search_normalize.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace clinova {

namespace {

// ---- normalizeSearchText -------------------------------------------------------------------

// What one code unit of the input does. Values from kFirstOutput up are the ASCII character to
// write (a-z or 0-9); the smaller values are actions.
enum FoldAction : std::uint8_t {
    kSeparator = 0,    // anything that is not a (folded) Latin letter or digit
    kIgnore = 1,       // "®" and "™": nothing at all, so the sign joins its neighbours
    kCombiningDot = 2, // U+0307: dropped after an i, otherwise a separator
    kSharpS = 3,       // "ß" (and the capital "ẞ" that lowers to it): "ss"
    kFirstOutput = '0',
};

// Turkish and German letters (after lower-casing) and their plain Latin replacements.
struct Folding
{
    char16_t codeUnit;
    std::uint8_t action;
};
constexpr std::array<Folding, 13> kFoldings{{
    {0x0131, 'i'},       // ı
    {0x011F, 'g'},       // ğ
    {0x00FC, 'u'},       // ü
    {0x015F, 's'},       // ş
    {0x00F6, 'o'},       // ö
    {0x00E7, 'c'},       // ç
    {0x00E2, 'a'},       // â
    {0x00EE, 'i'},       // î
    {0x00FB, 'u'},       // û
    {0x00E4, 'a'},       // ä
    {0x00DF, kSharpS},   // ß
    {0x00AE, kIgnore},   // ®
    {0x2122, kIgnore},   // ™
}};

std::uint8_t actionOfLowered(char16_t lowered)
{
    if ((lowered >= u'a' && lowered <= u'z') || (lowered >= u'0' && lowered <= u'9'))
        return std::uint8_t(lowered);
    if (lowered == 0x0307)
        return kCombiningDot;
    for (const Folding &f : kFoldings) {
        if (f.codeUnit == lowered)
            return f.action;
    }
    return kSeparator;
}

// One entry per UTF-16 code unit: the action for the code unit after language-independent
// lower-casing. The capital dotted I lowers to "i" plus U+0307; the dot then meets the i note and
// is dropped, so the table maps it to "i" directly. Surrogates are separators: no character
// outside the basic plane lowers into a-z, 0-9 or the folding table.
using FoldTable = std::array<std::uint8_t, 0x10000>;

FoldTable buildFoldTable()
{
    FoldTable table{};
    for (std::uint32_t u = 0; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        if (c.isSurrogate())
            table[u] = kSeparator;
        else if (u == 0x0130)
            table[u] = 'i';
        else
            table[u] = actionOfLowered(c.toLower().unicode());
    }
    return table;
}

const FoldTable &foldTable()
{
    static const FoldTable table = buildFoldTable();
    return table;
}

// ---- turkishStems --------------------------------------------------------------------------

// What the stem left by a suffix rule must end in.
enum class After { Any, Vowel, Consonant };

struct SuffixRule
{
    std::u16string_view suffix;
    After after;
};

constexpr std::array<SuffixRule, 82> kSuffixRules{{
    // Plural, case and plural-possessive endings, after anything.
    {u"lerindeki", After::Any}, {u"larindaki", After::Any}, {u"lerinde", After::Any},
    {u"larinda", After::Any},   {u"lerinin", After::Any},   {u"larinin", After::Any},
    {u"lerini", After::Any},    {u"larini", After::Any},    {u"lerden", After::Any},
    {u"lardan", After::Any},    {u"lerde", After::Any},     {u"larda", After::Any},
    {u"lere", After::Any},      {u"lara", After::Any},      {u"leri", After::Any},
    {u"lari", After::Any},      {u"lerin", After::Any},     {u"larin", After::Any},
    {u"ler", After::Any},       {u"lar", After::Any},       {u"den", After::Any},
    {u"dan", After::Any},       {u"ten", After::Any},       {u"tan", After::Any},
    {u"de", After::Any},        {u"da", After::Any},        {u"te", After::Any},
    {u"ta", After::Any},
    // Endings with a buffer consonant (s, n, y), after a vowel.
    {u"sindeki", After::Vowel}, {u"sindaki", After::Vowel}, {u"sinden", After::Vowel},
    {u"sindan", After::Vowel},  {u"sinde", After::Vowel},   {u"sinda", After::Vowel},
    {u"sinin", After::Vowel},   {u"sinun", After::Vowel},   {u"sine", After::Vowel},
    {u"sina", After::Vowel},    {u"sini", After::Vowel},    {u"sinu", After::Vowel},
    {u"nden", After::Vowel},    {u"ndan", After::Vowel},    {u"nde", After::Vowel},
    {u"nda", After::Vowel},     {u"nin", After::Vowel},     {u"nun", After::Vowel},
    {u"si", After::Vowel},      {u"su", After::Vowel},      {u"ye", After::Vowel},
    {u"ya", After::Vowel},      {u"yi", After::Vowel},      {u"yu", After::Vowel},
    {u"yla", After::Vowel},     {u"yle", After::Vowel},
    // Endings that begin with a vowel, after a consonant.
    {u"indeki", After::Consonant}, {u"indaki", After::Consonant}, {u"undeki", After::Consonant},
    {u"undaki", After::Consonant}, {u"inde", After::Consonant},   {u"inda", After::Consonant},
    {u"unde", After::Consonant},   {u"unda", After::Consonant},   {u"imiz", After::Consonant},
    {u"umuz", After::Consonant},   {u"iniz", After::Consonant},   {u"unuz", After::Consonant},
    {u"iyla", After::Consonant},   {u"iyle", After::Consonant},   {u"ine", After::Consonant},
    {u"ina", After::Consonant},    {u"une", After::Consonant},    {u"una", After::Consonant},
    {u"in", After::Consonant},     {u"un", After::Consonant},     {u"im", After::Consonant},
    {u"um", After::Consonant},     {u"la", After::Consonant},     {u"le", After::Consonant},
    {u"i", After::Consonant},      {u"u", After::Consonant},      {u"e", After::Consonant},
    {u"a", After::Consonant},
}};

constexpr qsizetype kMinStemLength = 3;

bool isVowel(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'a' || u == u'e' || u == u'i' || u == u'o' || u == u'u';
}

// ---- canonicalTurkishForm ------------------------------------------------------------------

struct InflectedEntry
{
    std::u16string_view inflected;
    std::u16string_view base;
};

// Inflected form, base form; grouped by base form.
constexpr std::array<InflectedEntry, 57> kInflectedForms{{
    {u"gogsu", u"gogus"}, {u"gogsun", u"gogus"}, {u"gogsunde", u"gogus"}, {u"gogsum", u"gogus"},
    {u"gogsune", u"gogus"},
    {u"karni", u"karin"}, {u"karnin", u"karin"}, {u"karninda", u"karin"}, {u"karnim", u"karin"},
    {u"karnina", u"karin"},
    {u"burnu", u"burun"}, {u"burnun", u"burun"}, {u"burnundan", u"burun"},
    {u"agzi", u"agiz"}, {u"agzin", u"agiz"}, {u"agzindan", u"agiz"},
    {u"boynu", u"boyun"}, {u"boynun", u"boyun"}, {u"boynunda", u"boyun"},
    {u"omzu", u"omuz"}, {u"omzunda", u"omuz"},
    {u"beyni", u"beyin"}, {u"beynin", u"beyin"},
    {u"gobegi", u"gobek"},
    {u"cocugun", u"cocuk"}, {u"cocugu", u"cocuk"}, {u"cocuga", u"cocuk"},
    {u"bebegin", u"bebek"}, {u"bebegi", u"bebek"}, {u"bebege", u"bebek"},
    {u"basi", u"bas"}, {u"basim", u"bas"}, {u"basinda", u"bas"},
    {u"bogazi", u"bogaz"}, {u"bogazim", u"bogaz"},
    {u"sirti", u"sirt"},
    {u"beli", u"bel"},
    {u"kolu", u"kol"},
    {u"bacagi", u"bacak"},
    {u"agriyan", u"agrisi"}, {u"agiran", u"agrisi"}, {u"agriyor", u"agrisi"},
    {u"agrili", u"agrisi"}, {u"agriyla", u"agrisi"}, {u"agrisiyla", u"agrisi"},
    {u"kanayan", u"kanama"}, {u"kaniyor", u"kanama"},
    {u"kusan", u"kusma"}, {u"kusuyor", u"kusma"},
    {u"sisen", u"sislik"}, {u"sismis", u"sislik"},
    {u"bayilan", u"bayilma"}, {u"bayildi", u"bayilma"},
    {u"oksuren", u"oksuruk"}, {u"oksuruyor", u"oksuruk"},
    {u"atesli", u"ates"}, {u"atesi", u"ates"},
}};

// The inflected forms sorted for binary search.
const std::array<InflectedEntry, 57> &inflectedIndex()
{
    static const std::array<InflectedEntry, 57> index = [] {
        auto entries = kInflectedForms;
        std::sort(entries.begin(), entries.end(),
                  [](const InflectedEntry &a, const InflectedEntry &b) { return a.inflected < b.inflected; });
        return entries;
    }();
    return index;
}

QStringView view(std::u16string_view s)
{
    return QStringView(s.data(), qsizetype(s.size()));
}

} // namespace

QString normalizeSearchText(QStringView text)
{
    const FoldTable &table = foldTable();
    const qsizetype n = text.size();
    if (n == 0)
        return QString();

    // Every written character but the second "s" of a folded "ß" stands for at least one input
    // code unit, so n plus one per "ß" is enough; the buffer grows only on a rare run of "ß".
    qsizetype sharpBudget = 8 + n / 16;
    QString out(n + sharpBudget, Qt::Uninitialized);
    QChar *begin = out.data();
    QChar *dst = begin;

    bool pendingSeparator = false;
    bool afterI = false;
    const char16_t *src = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const std::uint8_t action = table[src[i]];
        if (action >= kFirstOutput) {
            if (pendingSeparator && dst != begin)
                *dst++ = u' ';
            *dst++ = char16_t(action);
            afterI = action == 'i';
            pendingSeparator = false;
            continue;
        }
        switch (action) {
        case kSeparator:
            pendingSeparator = true;
            afterI = false;
            break;
        case kIgnore:
            break;
        case kCombiningDot:
            if (!afterI)
                pendingSeparator = true;
            break;
        case kSharpS:
            if (sharpBudget == 0) {
                const qsizetype written = dst - begin;
                sharpBudget = 8 + n / 16;
                out.resize(out.size() + sharpBudget);
                begin = out.data();
                dst = begin + written;
            }
            --sharpBudget;
            if (pendingSeparator && dst != begin)
                *dst++ = u' ';
            *dst++ = u's';
            *dst++ = u's';
            afterI = false;
            pendingSeparator = false;
            break;
        }
    }
    out.truncate(dst - begin);
    return out;
}

QStringList turkishStems(QStringView word)
{
    // Every stem is a prefix of the word, so two different stems differ in length: collecting
    // prefix lengths removes duplicates, and sorting them gives the longest-first order.
    std::array<qsizetype, kSuffixRules.size()> lengths{};
    std::size_t count = 0;
    if (word.size() <= kMinStemLength)
        return {};
    const char16_t last = word.back().unicode();
    for (const SuffixRule &rule : kSuffixRules) {
        const QStringView suffix = view(rule.suffix);
        if (rule.suffix.back() != last || !word.endsWith(suffix))
            continue;
        const qsizetype stemLength = word.size() - suffix.size();
        if (stemLength < kMinStemLength)
            continue;
        const bool endsInVowel = isVowel(word[stemLength - 1]);
        if ((rule.after == After::Vowel && !endsInVowel) || (rule.after == After::Consonant && endsInVowel))
            continue;
        if (std::find(lengths.begin(), lengths.begin() + count, stemLength) == lengths.begin() + count)
            lengths[count++] = stemLength;
    }
    std::sort(lengths.begin(), lengths.begin() + count, std::greater<>());

    QStringList stems;
    stems.reserve(qsizetype(count));
    for (std::size_t i = 0; i < count; ++i)
        stems.append(word.first(lengths[i]).toString());
    return stems;
}

std::optional<QString> canonicalTurkishForm(QStringView token)
{
    const auto &index = inflectedIndex();
    const std::u16string_view key(token.utf16(), std::size_t(token.size()));
    const auto it = std::lower_bound(index.begin(), index.end(), key,
                                     [](const InflectedEntry &e, std::u16string_view k) { return e.inflected < k; });
    if (it == index.end() || it->inflected != key)
        return std::nullopt;
    return view(it->base).toString();
}

} // namespace clinova
