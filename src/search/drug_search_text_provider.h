#pragma once
#include "content/items/drug.h"
#include "search/drug_search_text.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace clinova {

class ContentCatalogNotifier;

// The search texts of the current catalogue's drugs per language (`buildDrugSearchText`), an
// empty map while there is no catalogue or it holds no drugs. It follows only the catalogue's drug
// list: a new catalogue value with the same drugs keeps the texts already built.
class DrugSearchTextProvider : public QObject
{
    Q_OBJECT
public:
    explicit DrugSearchTextProvider(ContentCatalogNotifier *catalog, QObject *parent = nullptr);
    // The application's one instance, owned by the app scope.
    static DrugSearchTextProvider *instance();

    DrugSearchTexts texts(const QString &lang);
    // How many language maps were built so far (tests check that the same drugs build none).
    int buildCount() const { return m_buildCount; }

signals:
    // The drug list changed; the next read builds new texts.
    void changed();

private:
    void catalogStateChanged();

    QPointer<ContentCatalogNotifier> m_catalog;
    QList<DrugPtr> m_drugs;
    QHash<QString, DrugSearchTexts> m_byLanguage;
    int m_buildCount = 0;
};

} // namespace clinova
