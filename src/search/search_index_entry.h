#pragma once
#include "search/search_result_type.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace clinova {

// A text in each of the three languages; absent where the item has none.
struct LanguageTexts
{
    std::optional<QString> tr;
    std::optional<QString> en;
    std::optional<QString> de;

    // The same text for all three languages.
    static LanguageTexts all(const QString &text) { return {text, text, text}; }
    // The text of "tr", "en" or "de"; absent for any other code.
    const std::optional<QString> &in(const QString &lang) const;
};

// One searchable item of the global search. Immutable; the normalised titles and subtitles of
// the three languages are computed once, when the entry is made.
class SearchIndexEntry
{
public:
    struct Fields
    {
        QString id;
        SearchResultType type = SearchResultType::calculator;
        QString route;        // opened when the result is tapped
        LanguageTexts titles;
        LanguageTexts subtitles;
        QString icon;         // Material icon name
        quint32 iconColor = 0; // ARGB
        QString blob;         // every searchable text of the item, `novaSearchNormalize`d
        QStringList brandNames;   // drugs only
        QString aliasBlob;        // normalised alias text; market products only
        QSet<QString> exactTerms; // normalised keywords that earn the exact-term bonus; flowcharts only
    };

    explicit SearchIndexEntry(Fields fields);

    const QString &id() const { return m_f.id; }
    SearchResultType type() const { return m_f.type; }
    const QString &route() const { return m_f.route; }
    const LanguageTexts &titles() const { return m_f.titles; }
    const LanguageTexts &subtitles() const { return m_f.subtitles; }
    const QString &icon() const { return m_f.icon; }
    quint32 iconColor() const { return m_f.iconColor; }
    const QString &blob() const { return m_f.blob; }
    const QStringList &brandNames() const { return m_f.brandNames; }
    const QString &aliasBlob() const { return m_f.aliasBlob; }
    const QSet<QString> &exactTerms() const { return m_f.exactTerms; }

    // The title in that language, else the Turkish title, else the id.
    QString title(const QString &lang) const;
    // The subtitle in that language, else the Turkish subtitle, else "".
    QString subtitle(const QString &lang) const;
    // `normalizeSearchText` of `title` / `subtitle` (without the variant rewriting).
    const QString &normalizedTitle(const QString &lang) const;
    const QString &normalizedSubtitle(const QString &lang) const;

    // 0 for "tr" and every code without texts of its own, 1 for "en", 2 for "de": the column of
    // the normalised texts that serves a language.
    static int languageSlot(const QString &lang);

private:
    Fields m_f;
    std::array<QString, 3> m_normalizedTitles;
    std::array<QString, 3> m_normalizedSubtitles;
};

} // namespace clinova
