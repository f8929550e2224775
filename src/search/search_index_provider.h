#pragma once
#include "content/catalog/content_catalog.h"
#include "search/search_index.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace clinova {

class ContentCatalogNotifier;

// The search index of the current catalogue: built on the first read after the catalogue changed
// (a first load, a refresh that brought other content) or the translation overlay was replaced,
// and kept until then; the empty index while the catalogue holds no value. Never built per query.
// The index holds all three languages, so a change of language needs no new index.
class SearchIndexProvider : public QObject
{
    Q_OBJECT
public:
    explicit SearchIndexProvider(ContentCatalogNotifier *catalog, QObject *parent = nullptr);
    // The application's one instance, owned by the app scope.
    static SearchIndexProvider *instance();

    SearchIndex index();
    // How many indexes were built so far (tests check that a query builds none).
    int buildCount() const { return m_buildCount; }

signals:
    // The index is out of date; the next read builds the new one.
    void changed();

private:
    void catalogStateChanged();
    void invalidate();

    QPointer<ContentCatalogNotifier> m_catalog;
    std::optional<ContentCatalog> m_source; // the catalogue value indexed, absent while none
    std::optional<SearchIndex> m_index;
    int m_buildCount = 0;
};

// Whether two catalogue values hold the same items and the same translation overlay.
bool sameCatalogContent(const ContentCatalog &a, const ContentCatalog &b);

// For readers that build something from the catalogue: after a change of the notifier's state,
// takes its value (none while it holds none) into `indexed` and gives true when the content
// differs from what `indexed` held; loading and failed checks keep the catalogue and give false.
bool takeChangedCatalogContent(const ContentCatalogNotifier *catalog, std::optional<ContentCatalog> &indexed);

} // namespace clinova
