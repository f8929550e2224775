#include "ai/retrieval/ai_drug_names.h"

#include "text/i18n.h"
#include "text/search_normalize.h"

#include <algorithm>
#include <array>

namespace clinova {

namespace {

const QStringList &languages()
{
    static const QStringList codes = {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")};
    return codes;
}

// Shorter words are no query words (the retriever ignores them), so they tell nothing apart.
constexpr qsizetype kMinWordLength = 3;

// Abbreviations of drug classes that no subcategory spells out word by word, normalised: the
// non-steroidal anti-inflammatory drugs (Turkish, English, German) and the direct or new oral
// anticoagulants (Turkish and German, English). A Turkish ending after an apostrophe is a word of
// its own ("NSAİİ'ler"), one written on is matched through the word's stems.
constexpr std::array<const char *, 7> kClassAbbreviations = {"nsaii", "nsaid", "nsar", "doak",
                                                             "noak",  "doac",  "noac"};

// The consonant that a Turkish word ends in where an ending that begins with a vowel softened it
// ("asit", "asidi"; "kalp", "kalbi"; "renk", "rengi", folded from "ğ"); none for any other letter.
QChar unsoftened(QChar last)
{
    switch (last.unicode()) {
    case u'b':
        return u'p';
    case u'd':
        return u't';
    case u'g':
        return u'k';
    default:
        return {};
    }
}

QString translated(const Drug &drug, const char *field, const QString &stored, const QString &lang)
{
    return tFallbackPlain(QStringLiteral("drugs.") + drug.id + QLatin1Char('.') + QLatin1String(field), stored, lang);
}

QStringList wordsOf(const QString &text)
{
    return normalizeSearchText(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The words of the drug's generic name in every language and of its brand names.
QSet<QString> ownNameWords(const Drug &drug)
{
    QStringList names = drug.brandNames;
    for (const QString &lang : languages())
        names.append(translated(drug, "genericName", drug.genericName, lang));
    QSet<QString> words;
    for (const QString &name : names) {
        for (const QString &word : wordsOf(name))
            words.insert(word);
    }
    return words;
}

} // namespace

AiDrugNames::AiDrugNames(const QList<DrugPtr> &drugs)
{
    for (const char *abbreviation : kClassAbbreviations)
        m_classWords.insert(QString::fromLatin1(abbreviation));
    for (const DrugPtr &drug : drugs) {
        for (const QString &lang : languages()) {
            const QStringList words = wordsOf(translated(*drug, "subcategory", drug->subcategory, lang));
            QString initials;
            for (const QString &word : words) {
                m_classWords.insert(word);
                initials += word.front();
            }
            if (words.size() > 1)
                m_classWords.insert(initials);
        }
        const QSet<QString> &own = *m_ownNameWords.insert(drug->id, ownNameWords(*drug));
        for (const QString &word : own) {
            if (m_nameWords.contains(word))
                m_sharedNameWords.insert(word);
        }
        m_nameWords.unite(own);
    }
}

QStringList AiDrugNames::of(const Drug &drug, const QString &lang) const
{
    QStringList names{drug.genericName, translated(drug, "genericName", drug.genericName, lang)};
    names += drug.brandNames;
    const auto known = m_ownNameWords.constFind(drug.id);
    const QSet<QString> own = known != m_ownNameWords.cend() ? *known : ownNameWords(drug);
    for (const QString &alias : drug.searchAliases) {
        const QStringList words = wordsOf(alias);
        const bool classWords =
            std::all_of(words.begin(), words.end(), [this](const QString &w) { return m_classWords.contains(w); });
        const bool namesAnother = std::any_of(words.begin(), words.end(), [this, &own](const QString &w) {
            return w.size() >= kMinWordLength && m_nameWords.contains(w) && !own.contains(w);
        });
        if (!classWords && !namesAnother)
            names.append(alias);
    }
    return names;
}

QStringList aiNameForms(QStringView word)
{
    QStringList forms{word.toString()};
    const auto add = [&forms](QString form) {
        if (form.size() >= kMinWordLength && !forms.contains(form))
            forms.append(std::move(form));
    };
    for (QString stem : turkishStems(word)) {
        if (const QChar hard = unsoftened(stem.back()); !hard.isNull()) {
            QString unsoftenedStem = stem;
            unsoftenedStem.back() = hard;
            add(std::move(unsoftenedStem));
        }
        add(std::move(stem));
    }
    for (qsizetype n = 0, count = forms.size(); n < count; ++n) {
        if (forms[n].endsWith(QLatin1String("li")) || forms[n].endsWith(QLatin1String("lu")))
            add(forms[n].chopped(2));
    }
    if (word.endsWith(u's'))
        add(word.chopped(1).toString());
    if (word.endsWith(QLatin1String("es")))
        add(word.chopped(2).toString());
    return forms;
}

QStringList AiDrugNames::namingWords(const Drug &drug, const QString &lang) const
{
    QStringList naming;
    for (const QString &name : of(drug, lang)) {
        const QStringList words = wordsOf(name);
        QStringList own;
        for (const QString &word : words) {
            if (!m_sharedNameWords.contains(word))
                own.append(word);
        }
        naming += own.isEmpty() ? words : own;
    }
    return naming;
}

} // namespace clinova
