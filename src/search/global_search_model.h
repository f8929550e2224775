#pragma once
#include "search/search_result.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace clinova {

class SearchNotifier;
class SearchResultsProvider;

// What the global search screen shows, for one open screen. The screen writes the typed text to
// `query` and taps into `selectFilter`; both are copied into the app's search state, whose grouped
// results this model turns into chips, groups and cards. A new model clears the search state, so
// that every visit starts with an empty query and no filter.
//
// While the platform gate is on, only the flowcharts are listed, only the "all" and flowchart
// chips are offered, and a filter of any other kind counts as none (and is reset).
//
// `view` is "empty" (blank query: only spaces or nothing), "noResults" or "results".
//
// `bestIndex` is the card that Enter opens and the screen highlights first: the best match of
// `bestMatchPosition` over the listed cards (-1 while none is listed).
//
// chips:  [{kind ("" for all), label, count (0: no count shown), countText, selected}]
// groups: [{kind, title, total, totalText, moreText ("" when every hit is listed), results}]
//   results: [{index (position among all listed cards), id, type, title, subtitle, route, icon,
//              iconColor, badgeLabel, badgeColor ("" for the theme's primary colour),
//              brandNames (at most four)}]
class GlobalSearchModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(QString effectiveFilter READ effectiveFilter NOTIFY resultsChanged)
    Q_PROPERTY(bool gateActive READ gateActive NOTIFY resultsChanged)
    Q_PROPERTY(QString view READ view NOTIFY resultsChanged)
    Q_PROPERTY(QString quotedQuery READ quotedQuery NOTIFY queryChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY resultsChanged)
    // The number of cards listed, over all groups.
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(int bestIndex READ bestIndex NOTIFY resultsChanged)
public:
    explicit GlobalSearchModel(QObject *parent = nullptr);
    // For tests: the state and results to use in place of the app's instances.
    GlobalSearchModel(SearchNotifier *search, SearchResultsProvider *results, QObject *parent = nullptr);

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString filter() const;
    QString effectiveFilter() const;
    bool gateActive() const;
    QString view() const;
    QString quotedQuery() const;
    QVariantList chips() const;
    QVariantList groups() const;
    int resultCount() const;
    int bestIndex() const;

    // By kind name ("flowchart", "calculator", "drug", "checklist", "wizard", "marketProduct");
    // "" selects all kinds. Selecting the selected kind keeps it; an unknown name changes nothing.
    Q_INVOKABLE void selectFilter(const QString &kind);
    // The route of the card at `index` (0 is the first card listed); "" when there is none.
    Q_INVOKABLE QString routeAt(int index) const;

    // The grouped results in effect (gate and filter applied), for tests.
    SearchResultGroups shownGroups() const;

signals:
    void langChanged();
    void queryChanged();
    void filterChanged();
    void resultsChanged();

private:
    struct ListedGroup;
    // The groups that list cards, in the order of the screen, each with its hits.
    QList<ListedGroup> listedGroups() const;
    void resultsMayHaveChanged();
    std::optional<SearchResultType> effectiveFilterType() const;

    QPointer<SearchNotifier> m_search;
    QPointer<SearchResultsProvider> m_results;
    QString m_lang = QStringLiteral("tr");
    QString m_query;
    std::optional<SearchResultType> m_filter;
    mutable std::optional<SearchResultGroups> m_groups; // the provider's results, read once per change
};

// The badge of a result kind: the label in the language and the colour ("" for the theme's
// primary colour, else "#AARRGGBB").
struct SearchBadge
{
    QString label;
    QString color;
};
SearchBadge searchBadge(SearchResultType type, const QString &lang);

} // namespace clinova
