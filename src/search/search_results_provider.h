#pragma once
#include "search/search_result.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace clinova {

class IosCalculatorGateProvider;
class SearchIndexProvider;
class SearchNotifier;

// The grouped results of the global search per language: `runSearch` of the current index with
// the search state's query and filter. Computed on the first read of a language after the index
// or the state changed, never stored beyond that.
class SearchResultsProvider : public QObject
{
    Q_OBJECT
public:
    SearchResultsProvider(SearchIndexProvider *index, SearchNotifier *search, IosCalculatorGateProvider *gate,
                          QObject *parent = nullptr);
    // The application's one instance, owned by the app scope.
    static SearchResultsProvider *instance();

    SearchResultGroups results(const QString &lang);
    // What the search screen shows: the results, with only the flowcharts while the platform gate
    // is on.
    SearchResultGroups visibleResults(const QString &lang);
    bool gateActive() const;

signals:
    // The results (or what the gate lets through) may have changed; read them again.
    void changed();

private:
    void invalidate();

    QPointer<SearchIndexProvider> m_index;
    QPointer<SearchNotifier> m_search;
    QPointer<IosCalculatorGateProvider> m_gate;
    QHash<QString, SearchResultGroups> m_byLanguage;
};

} // namespace clinova
