/*
 * Turns the grouped search results into the chips, groups and cards of one open search screen.
 * Typed text and filter taps are stored here first and then handed to the notifier; the provider's
 * change signal leads to resultsMayHaveChanged, which drops the cached groups and emits
 * resultsChanged, and the getters read the groups again on demand. Without a notifier the setters
 * take that step themselves. groups, resultCount, bestIndex and routeAt all go through
 * listedGroups, so a card index from one means the same card in the others as long as query,
 * filter and results stay the same.
 */
#include "search/global_search_model.h"

#include "base/number_format.h"
#include "chrome/app_theme.h"
#include "search/best_match.h"
#include "search/search_notifier.h"
#include "search/search_results_provider.h"
#include "text/i18n.h"

#include <QTimer>

#include <array>

namespace clinova {

namespace {

constexpr int kBrandChipLimit = 4;

// One display group, described by member pointers into SearchResultGroups, so that a single loop
// can read the list and the total of any group.
struct ResultGroupInfo
{
    SearchResultType kind;
    const char *titleKey;
    QList<SearchResult> SearchResultGroups::*list;
    int SearchResultGroups::*total;
};

// The groups in display order, with the kind a tap on their "+N" link selects.
const std::array<ResultGroupInfo, 5> &resultGroupInfos()
{
    // The order here also fixes the card numbers, because the cards are counted through the groups
    // in this order.
    static const std::array<ResultGroupInfo, 5> infos = {{
        {SearchResultType::flowchart, "ui.typeFlowcharts", &SearchResultGroups::flowcharts,
         &SearchResultGroups::flowchartTotal},
        {SearchResultType::calculator, "ui.typeCalcs", &SearchResultGroups::calculators,
         &SearchResultGroups::calculatorTotal},
        {SearchResultType::drug, "ui.typeDrugs", &SearchResultGroups::drugs, &SearchResultGroups::drugTotal},
        {SearchResultType::checklist, "ui.typeAssistants", &SearchResultGroups::assistants,
         &SearchResultGroups::assistantTotal},
        {SearchResultType::marketProduct, "ui.typeMarketProducts", &SearchResultGroups::marketProducts,
         &SearchResultGroups::marketProductTotal},
    }};
    return infos;
}

QString marketProductsLabel(const QString &lang)
{
    // The Turkish label is handed over as the fallback text for this key.
    return tFallback(QStringLiteral("ui.typeMarketProducts"), QStringLiteral("Piyasa İlacı"), lang);
}

} // namespace

SearchBadge searchBadge(SearchResultType type, const QString &lang)
{
    // Checklists and wizards share one badge. The empty result after the switch is for a value
    // that matches no case.
    switch (type) {
    case SearchResultType::calculator: return {t(QStringLiteral("ui.typeCalcs"), lang), QString()};
    case SearchResultType::drug: return {t(QStringLiteral("ui.typeDrugs"), lang), argbHex(0xFF2E7D32)};
    case SearchResultType::flowchart: return {t(QStringLiteral("ui.typeFlowcharts"), lang), argbHex(0xFF00695C)};
    case SearchResultType::checklist:
    case SearchResultType::wizard: return {t(QStringLiteral("ui.typeAssistants"), lang), argbHex(0xFF6A1B9A)};
    case SearchResultType::marketProduct: return {marketProductsLabel(lang), argbHex(0xFF4527A0)};
    }
    return {};
}

GlobalSearchModel::GlobalSearchModel(QObject *parent)
    : GlobalSearchModel(SearchNotifier::instance(), SearchResultsProvider::instance(), parent)
{
}

GlobalSearchModel::GlobalSearchModel(SearchNotifier *search, SearchResultsProvider *results, QObject *parent)
    : QObject(parent), m_search(search), m_results(results)
{
    // A search left from an earlier visit is forgotten.
    if (m_search)
        m_search->clear();
    // Connected after the clear, so a change that the clear announces at once does not reach this
    // model.
    if (m_results)
        connect(m_results, &SearchResultsProvider::changed, this, &GlobalSearchModel::resultsMayHaveChanged);
}

void GlobalSearchModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // The cached groups were read for the old language. They must go before the signals, because a
    // listener may call the getters right inside them.
    m_groups.reset();
    emit langChanged();
    emit resultsChanged();
}

void GlobalSearchModel::setQuery(const QString &query)
{
    // Writing the same text again emits nothing and starts no new search.
    if (query == m_query)
        return;
    // Stored before the notifier is told: the results may be announced within that call, and view,
    // chips and bestIndex then read this value.
    m_query = query;
    emit queryChanged();
    if (m_search)
        m_search->setQuery(query); // announces new results through the provider
    else
        resultsMayHaveChanged();
}

QString GlobalSearchModel::filter() const
{
    return m_filter ? searchResultTypeName(*m_filter) : QString();
}

std::optional<SearchResultType> GlobalSearchModel::effectiveFilterType() const
{
    // With the gate on, a drug filter counts as none, so the "all" chip shows as selected even
    // before m_filter itself is reset.
    if (m_filter && gateActive() && *m_filter != SearchResultType::flowchart)
        return std::nullopt;
    return m_filter;
}

QString GlobalSearchModel::effectiveFilter() const
{
    const auto type = effectiveFilterType();
    return type ? searchResultTypeName(*type) : QString();
}

bool GlobalSearchModel::gateActive() const
{
    return m_results && m_results->gateActive();
}

void GlobalSearchModel::selectFilter(const QString &kind)
{
    // Stays without a value for the empty name, which means all kinds.
    std::optional<SearchResultType> next;
    if (!kind.isEmpty()) {
        next = searchResultTypeFromName(kind);
        if (!next)
            return;
    }
    // Two optionals without a value are equal, so choosing "all" twice does nothing either.
    if (next == m_filter)
        return;
    m_filter = next;
    emit filterChanged();
    if (m_search)
        m_search->setFilter(next);
    else
        resultsMayHaveChanged();
}

void GlobalSearchModel::resultsMayHaveChanged()
{
    // Dropped before the signal, so that getters called by its listeners read the new results.
    m_groups.reset();
    emit resultsChanged();
    // With the gate on, a filter of a kind the gate hides is dropped once the change is through.
    if (gateActive() && m_filter && *m_filter != SearchResultType::flowchart) {
        // The zero timer fires from the event loop, after the current signal has been delivered,
        // so the filter does not change in the middle of it. The condition is tested again because
        // the gate or the filter may have changed meanwhile; with several timers pending, the
        // first reset leaves nothing for the others. With this object as context, the call is
        // dropped when the model is destroyed.
        QTimer::singleShot(0, this, [this] {
            if (gateActive() && m_filter && *m_filter != SearchResultType::flowchart)
                selectFilter(QString());
        });
    }
}

SearchResultGroups GlobalSearchModel::shownGroups() const
{
    // Read on first use after a change and then kept, since one refresh of the screen asks for the
    // groups several times. Without a provider the groups are empty.
    if (!m_groups)
        m_groups = m_results ? m_results->visibleResults(m_lang) : SearchResultGroups::empty();
    return *m_groups;
}

QString GlobalSearchModel::view() const
{
    if (m_query.trimmed().isEmpty())
        return QStringLiteral("empty");
    return shownGroups().isEmpty() ? QStringLiteral("noResults") : QStringLiteral("results");
}

QString GlobalSearchModel::quotedQuery() const
{
    return QLatin1Char('"') + m_query + QLatin1Char('"');
}

QVariantList GlobalSearchModel::chips() const
{
    const bool blank = m_query.trimmed().isEmpty();
    // A blank query shows no counts, so the provider is not asked.
    const SearchResultGroups groups = blank ? SearchResultGroups::empty() : shownGroups();
    const auto selected = effectiveFilterType();
    auto chip = [&](std::optional<SearchResultType> kind, const QString &label, int count) {
        // A chip without a kind is the "all" chip, selected while no filter is in effect. For the
        // others the kinds must pass each other's filter in both directions; a one-sided match
        // does not select the chip.
        const bool isSelected = kind ? (selected && filterPasses(*kind, *selected) && filterPasses(*selected, *kind))
                                     : !selected;
        return QVariantMap{{QStringLiteral("kind"), kind ? searchResultTypeName(*kind) : QString()},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("count"), blank ? 0 : count},
                           {QStringLiteral("countText"), formatInt(blank ? 0 : count)},
                           {QStringLiteral("selected"), isSelected}};
    };
    QVariantList list;
    list.append(chip(std::nullopt, t(QStringLiteral("ui.searchAll"), m_lang), 0));
    list.append(chip(SearchResultType::flowchart, t(QStringLiteral("ui.typeFlowcharts"), m_lang), groups.flowchartTotal));
    if (gateActive())
        return list;
    list.append(chip(SearchResultType::calculator, t(QStringLiteral("ui.typeCalcs"), m_lang), groups.calculatorTotal));
    list.append(chip(SearchResultType::drug, t(QStringLiteral("ui.typeDrugs"), m_lang), groups.drugTotal));
    list.append(chip(SearchResultType::checklist, t(QStringLiteral("ui.typeAssistants"), m_lang), groups.assistantTotal));
    list.append(chip(SearchResultType::marketProduct, marketProductsLabel(m_lang), groups.marketProductTotal));
    return list;
}

struct GlobalSearchModel::ListedGroup
{
    // Points into the static table of resultGroupInfos, so it stays valid in the returned list.
    const ResultGroupInfo *info;
    QList<SearchResult> results;
    int total;
};

QList<GlobalSearchModel::ListedGroup> GlobalSearchModel::listedGroups() const
{
    QList<ListedGroup> listed;
    // Results still held for an earlier text list no cards while the query is blank.
    if (view() != QLatin1String("results"))
        return listed;
    const SearchResultGroups groups = shownGroups();
    const auto selected = effectiveFilterType();
    for (const ResultGroupInfo &info : resultGroupInfos()) {
        const QList<SearchResult> &results = groups.*(info.list);
        // A group without hits gets no heading, and neither does one that the filter in effect
        // leaves out.
        if (results.isEmpty() || (selected && !filterPasses(*selected, info.kind)))
            continue;
        listed.append(ListedGroup{&info, results, groups.*(info.total)});
    }
    return listed;
}

QVariantList GlobalSearchModel::groups() const
{
    QVariantList list;
    // Runs on across the groups: after three flowcharts the first drug card gets index 3. routeAt
    // and bestIndex count the same way.
    int index = 0;
    for (const ListedGroup &group : listedGroups()) {
        QVariantList cards;
        for (const SearchResult &result : group.results) {
            const SearchIndexEntry &entry = *result.entry;
            // Taken from the entry's own type, not from the kind of the group it is listed in.
            const SearchBadge badge = searchBadge(entry.type(), m_lang);
            cards.append(QVariantMap{
                {QStringLiteral("index"), index++},
                {QStringLiteral("id"), entry.id()},
                {QStringLiteral("type"), searchResultTypeName(entry.type())},
                {QStringLiteral("title"), entry.title(m_lang)},
                {QStringLiteral("subtitle"), entry.subtitle(m_lang)},
                {QStringLiteral("route"), entry.route()},
                {QStringLiteral("icon"), entry.icon()},
                {QStringLiteral("iconColor"), argbHex(entry.iconColor())},
                {QStringLiteral("badgeLabel"), badge.label},
                {QStringLiteral("badgeColor"), badge.color},
                {QStringLiteral("brandNames"), QStringList(entry.brandNames().mid(0, kBrandChipLimit))},
            });
        }
        // The total may exceed the hits handed over: 12 hits with 5 cards leave 7 for the "+"
        // text.
        const int hidden = group.total - int(group.results.size());
        list.append(QVariantMap{
            {QStringLiteral("kind"), searchResultTypeName(group.info->kind)},
            {QStringLiteral("title"), t(QString::fromLatin1(group.info->titleKey), m_lang)},
            {QStringLiteral("total"), group.total},
            {QStringLiteral("totalText"), formatInt(group.total)},
            {QStringLiteral("moreText"),
             hidden > 0 ? QStringLiteral("+") + formatInt(hidden) + QLatin1Char(' ') + t(QStringLiteral("ui.searchResultsInfo"), m_lang)
                        : QString()},
            {QStringLiteral("results"), cards},
        });
    }
    return list;
}

int GlobalSearchModel::resultCount() const
{
    int count = 0;
    for (const ListedGroup &group : listedGroups())
        count += int(group.results.size());
    return count;
}

int GlobalSearchModel::bestIndex() const
{
    // Joined in display order, so the position found in this list is the card index.
    QList<SearchResult> listed;
    for (const ListedGroup &group : listedGroups())
        listed.append(group.results);
    return int(bestMatchPosition(listed, m_query, m_lang));
}

QString GlobalSearchModel::routeAt(int index) const
{
    if (index < 0)
        return QString();
    // Counts down through the groups: with groups of 3 and 2 cards, index 4 leaves 1 after the
    // first group and so means the second card of the second.
    qsizetype position = index;
    for (const ListedGroup &group : listedGroups()) {
        if (position < group.results.size())
            return group.results.at(position).entry->route();
        position -= group.results.size();
    }
    return QString();
}

} // namespace clinova
