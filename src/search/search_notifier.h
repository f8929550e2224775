#pragma once
#include "search/search_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

// The state of the global search: the query as typed and the type filter. It lives once per run
// from its first use on, is never stored, and is cleared by the search screen when it opens.
class SearchNotifier : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SearchNotifier)
    QML_SINGLETON
    Q_PROPERTY(QString query READ query NOTIFY stateChanged)
    // The filter's kind name ("calculator", "drug", ...), "" while all kinds are shown.
    Q_PROPERTY(QString filter READ filterName NOTIFY stateChanged)
public:
    // Takes a parent so that it is not default-constructible: QML then asks `create` for the app
    // scope's instance instead of making one of its own.
    explicit SearchNotifier(QObject *parent);
    static SearchNotifier *create(QQmlEngine *, QJSEngine *);
    // The application's one instance, owned by the app scope.
    static SearchNotifier *instance();

    const SearchState &state() const { return m_state; }
    QString query() const { return m_state.query; }
    QString filterName() const;

    // The query changes; the filter stays.
    Q_INVOKABLE void setQuery(const QString &query);
    // The filter changes (absent clears it); the query stays.
    void setFilter(std::optional<SearchResultType> filter);
    // By kind name; "" clears the filter, an unknown name changes nothing.
    Q_INVOKABLE void setFilterName(const QString &name);
    // Back to the initial state: no query, no filter.
    Q_INVOKABLE void clear();

signals:
    void stateChanged();

private:
    void replace(const SearchState &next);

    SearchState m_state;
};

} // namespace clinova
