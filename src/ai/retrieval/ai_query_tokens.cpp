/*
 * Breaks a question into groups of spellings to look for, and tests those spellings against other
 * text. aiQueryTokens normalises the question, drops words that are short or carry no meaning, and
 * gives each remaining word its derived forms and two flags. The matching functions compare forms
 * exactly, so the text they search needs the same normalisation and then the outer spaces of
 * aiPadded, which let a word boundary be tested as a plain space.
 */
#include "ai/retrieval/ai_query_tokens.h"

#include "text/search_normalize.h"

#include <algorithm>
#include <array>

namespace clinova {

namespace {

// Words that carry no meaning for the search, in Turkish, English and German: the small words of
// a question that name no subject.
constexpr std::array<const char *, 50> kStopWords = {
    // Turkish
    "bir", "ile", "icin", "olan", "hasta", "geldi", "var", "bu", "ne", "nedir", "nasil", "yapmaliyim",
    // English
    "the", "and", "with", "for", "patient", "has", "what", "how", "are", "can", "does", "should", "which", "when",
    "from", "into",
    // German
    "der", "die", "das", "und", "mit", "ein", "eine", "was", "wie", "von", "bei", "ist", "sind", "fur", "den", "dem",
    "des", "werden", "kann", "darf", "soll", "wird"};

// Words that describe a whole population or a way of working rather than the clinical problem.
constexpr std::array<const char *, 14> kWeakWords = {
    "cocuk", "cocukta", "cocugun", "cocuklarda", "bebek", "bebekte", "bebegin", "yenidogan", "yenidoganda",
    "erkek", "kadin", "yasinda", "gebede", "gebe"};
constexpr std::array<const char *, 9> kWeakPrefixes = {"yaklasim", "yonetim", "algoritma", "degerlendir", "sema",
                                                       "tani",     "analiz",  "test",      "yorum"};

// Words that name calculating in general and so point at no calculator in particular: Turkish,
// then English and German.
constexpr std::array<const char *, 57> kGenericCalculatorWords = {
    "agirlik", "agirligi", "basina", "bolus", "calculate", "calculator", "deger", "doz", "dozu", "dozaj", "formula",
    "formul", "hesap", "hesapla", "hesaplama", "ilac", "index", "indeks", "kilo", "olcum", "oran", "risk", "score",
    "skor", "vucut", "weight", "gunluk", "maksimum",
    // English
    "dose", "doses", "dosage", "dosing", "calculation", "value", "values", "drug", "medication", "measurement", "ratio",
    "body", "daily", "maximum",
    // German
    "dosis", "dosierung", "berechnung", "berechnen", "rechner", "gewicht", "formel", "wert", "medikament", "messung",
    "verhaltnis", "risiko", "korper", "taglich", "maximal"};

template <std::size_t N>
bool isOneOf(QStringView word, const std::array<const char *, N> &words)
{
    // The comparison is exact, so an entry has to be spelled as normalizeSearchText leaves a word
    // ("icin", "fur"); any other spelling would never match.
    return std::any_of(words.begin(), words.end(), [word](const char *w) { return word == QLatin1String(w); });
}

bool isStopWord(QStringView word)
{
    return isOneOf(word, kStopWords);
}

bool isWeakForm(QStringView form)
{
    return isOneOf(form, kWeakWords) || std::any_of(kWeakPrefixes.begin(), kWeakPrefixes.end(), [form](const char *p) {
               return form.startsWith(QLatin1String(p));
           });
}

void addForm(AiTokenGroup &group, const QString &form)
{
    if (!group.forms.contains(form))
        group.forms.append(form);
}

} // namespace

QList<AiTokenGroup> aiQueryTokens(QStringView query)
{
    QList<AiTokenGroup> groups;
    const QString normalized = normalizeSearchText(query);
    for (const QStringView word : QStringView(normalized).tokenize(u' ', Qt::SkipEmptyParts)) {
        if (word.size() < 3 || isStopWord(word))
            continue;
        const QStringList stems = turkishStems(word);
        // One stop word among the stems drops the whole word, so an inflected stop word does not
        // come back as a search term.
        if (std::any_of(stems.begin(), stems.end(), [](const QString &stem) { return isStopWord(stem); }))
            continue;
        // Only the words themselves are compared: two inflections of one word each keep a group.
        if (std::any_of(groups.begin(), groups.end(), [word](const AiTokenGroup &g) { return g.token() == word; }))
            continue;
        AiTokenGroup group;
        // The word goes in first because token() returns the first form, and the duplicate check
        // above relies on that.
        group.forms.append(word.toString());
        if (const std::optional<QString> alias = canonicalTurkishForm(word))
            addForm(group, *alias);
        for (const QString &stem : stems) {
            if (stem.size() >= 4 && stem != word)
                addForm(group, stem);
        }
        // An 8-letter word gives prefixes of 7, 6 and 5 letters; a 5-letter word gives none.
        for (qsizetype cut = 1; cut <= 4 && word.size() - cut >= 5; ++cut)
            addForm(group, word.left(word.size() - cut).toString());
        // The flags look at the derived forms too: "yasindaki" is weak through its prefix
        // "yasinda", and "dosierungen" is generic through "dosierung".
        group.weak = std::any_of(group.forms.begin(), group.forms.end(), [](const QString &f) { return isWeakForm(f); });
        group.generic = std::any_of(group.forms.begin(), group.forms.end(),
                                    [](const QString &f) { return isOneOf(QStringView(f), kGenericCalculatorWords); });
        groups.append(std::move(group));
    }
    return groups;
}

QString aiPadded(const QString &normalized)
{
    return QLatin1Char(' ') + normalized + QLatin1Char(' ');
}

bool aiMatchesForm(QStringView padded, QStringView form)
{
    // Short forms must fill a whole word, since as prefixes they would hit many unrelated words.
    const bool prefix = form.size() >= 6;
    // A hit inside a word does not end the search: in " koran oran " the form "oran" is passed
    // over at 2 and accepted at 7.
    for (qsizetype at = padded.indexOf(form); at >= 0; at = padded.indexOf(form, at + 1)) {
        if (at == 0 || padded[at - 1] != u' ')
            continue;
        const qsizetype end = at + form.size();
        if (prefix || (end < padded.size() && padded[end] == u' '))
            return true;
    }
    return false;
}

bool aiMatchesWord(QStringView padded, const AiTokenGroup &group)
{
    return std::any_of(group.forms.begin(), group.forms.end(),
                       [padded](const QString &form) { return aiMatchesForm(padded, form); });
}

bool aiMatchesPair(QStringView padded, const AiTokenGroup &first, const AiTokenGroup &second)
{
    for (const QString &a : first.forms) {
        for (const QString &b : second.forms) {
            // The spaces fix both ends of the first form, while the second may begin a longer word
            // whatever its length: "yan" and "etki" match " yan etkiler ".
            const QString pair = QLatin1Char(' ') + a + QLatin1Char(' ') + b;
            if (padded.contains(pair))
                return true;
        }
    }
    return false;
}

} // namespace clinova
