#pragma once
#include "ai/retrieval/ai_source_index.h"
#include "content/catalog/content_catalog.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace clinova {

class ContentCatalogNotifier;

// The source retriever's index of the current catalogue, one per language: built on the first
// question in that language after the catalogue changed (a first load, a refresh that brought
// other content) or the translation overlay was replaced, and kept until then. Never built per
// question.
class AiSourceIndexProvider : public QObject
{
    Q_OBJECT
public:
    explicit AiSourceIndexProvider(ContentCatalogNotifier *catalog, QObject *parent = nullptr);

    // The index of the current catalogue in `lang`; none while the catalogue holds no value.
    std::shared_ptr<const AiSourceIndex> index(const QString &lang);
    // How many indexes were built so far (tests check that a question builds none).
    int buildCount() const { return m_buildCount; }

private:
    void catalogStateChanged();

    QPointer<ContentCatalogNotifier> m_catalog;
    std::optional<ContentCatalog> m_source;
    QHash<QString, std::shared_ptr<const AiSourceIndex>> m_indexes; // by language
    int m_buildCount = 0;
};

} // namespace clinova
