#include "search/search_index_builder.h"

#include "calculators/all_calculators.h"
#include "search/search_text_builder.h"
#include "text/i18n.h"

#include <array>

namespace clinova {

namespace {

const QString kTr = QStringLiteral("tr");
const QString kEn = QStringLiteral("en");
const QString kDe = QStringLiteral("de");
const std::array<const QString *, 3> kLanguages = {&kTr, &kEn, &kDe};

// `t` of the key, or nothing where the tables have no text under it.
std::optional<QString> localizedOrNull(const QString &key, const QString &lang)
{
    return tSilent(key, lang);
}

SearchIndexEntryPtr calculatorEntry(const Calculator &calc)
{
    const QString prefix = QStringLiteral("calcs.") + calc.id + QLatin1Char('.');
    const QString titleKey = prefix + QStringLiteral("title");
    const QString shortKey = prefix + QStringLiteral("short");
    const QString descKey = prefix + QStringLiteral("desc");
    const QString extKey = prefix + QStringLiteral("ext_desc");
    const QString categoryKey = QStringLiteral("categories.") + calc.category;

    SearchIndexEntry::Fields f;
    f.id = calc.id;
    f.type = SearchResultType::calculator;
    f.route = QStringLiteral("/calc/") + calc.id;
    f.icon = calc.icon;
    f.iconColor = calc.iconColor;
    f.titles = {t(titleKey, kTr), t(titleKey, kEn), t(titleKey, kDe)};
    f.subtitles = {t(descKey, kTr), t(descKey, kEn), t(descKey, kDe)};

    SearchTextBuilder blob;
    for (const QString *lang : kLanguages) {
        blob.add(f.titles.in(*lang));
        blob.add(t(shortKey, *lang));
        blob.add(f.subtitles.in(*lang));
        blob.add(localizedOrNull(extKey, *lang));
    }
    for (const QString &keyword : calc.keywords)
        blob.add(keyword);
    blob.add(calc.category);
    for (const QString *lang : kLanguages)
        blob.add(localizedOrNull(categoryKey, *lang));
    f.blob = blob.build();
    return std::make_shared<const SearchIndexEntry>(std::move(f));
}

} // namespace

QList<SearchIndexEntryPtr> indexCalculators()
{
    QList<SearchIndexEntryPtr> entries;
    entries.reserve(qsizetype(allCalculators().size()));
    for (const Calculator &calc : allCalculators())
        entries.append(calculatorEntry(calc));
    return entries;
}

} // namespace clinova
