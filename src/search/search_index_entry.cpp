/*
 * Turns the stored fields of a searchable item into display texts with a fallback per language,
 * and into normalised titles and subtitles ready for matching. The constructor runs the fallbacks
 * once for each language and stores the results by slot; later reads only map a language code to
 * its slot.
 */
#include "search/search_index_entry.h"

#include "text/search_normalize.h"

namespace clinova {

namespace {
// The order must match `languageSlot`: what the constructor stores in column 1 is read back for
// "en".
const std::array<QString, 3> kSlotLanguages = {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")};
} // namespace

const std::optional<QString> &LanguageTexts::in(const QString &lang) const
{
    // Static, so that the returned reference outlives the call.
    static const std::optional<QString> none;
    if (lang == QLatin1String("tr"))
        return tr;
    if (lang == QLatin1String("en"))
        return en;
    if (lang == QLatin1String("de"))
        return de;
    return none;
}

SearchIndexEntry::SearchIndexEntry(Fields fields) : m_f(std::move(fields))
{
    for (std::size_t slot = 0; slot < kSlotLanguages.size(); ++slot) {
        m_normalizedTitles[slot] = normalizeSearchText(title(kSlotLanguages[slot]));
        m_normalizedSubtitles[slot] = normalizeSearchText(subtitle(kSlotLanguages[slot]));
    }
}

int SearchIndexEntry::languageSlot(const QString &lang)
{
    // A code other than "en" and "de" has no texts of its own in an entry, so its title and
    // subtitle are the Turkish ones.
    if (lang == QLatin1String("en"))
        return 1;
    if (lang == QLatin1String("de"))
        return 2;
    return 0;
}

QString SearchIndexEntry::title(const QString &lang) const
{
    // Only an absent text falls back; one that is present but empty is returned as it is.
    if (const auto &own = m_f.titles.in(lang))
        return *own;
    if (m_f.titles.tr)
        return *m_f.titles.tr;
    return m_f.id;
}

QString SearchIndexEntry::subtitle(const QString &lang) const
{
    if (const auto &own = m_f.subtitles.in(lang))
        return *own;
    return m_f.subtitles.tr.value_or(QString());
}

const QString &SearchIndexEntry::normalizedTitle(const QString &lang) const
{
    return m_normalizedTitles[std::size_t(languageSlot(lang))];
}

const QString &SearchIndexEntry::normalizedSubtitle(const QString &lang) const
{
    return m_normalizedSubtitles[std::size_t(languageSlot(lang))];
}

} // namespace clinova
