#pragma once
#include "content/catalog/content_catalog.h"
#include "references/reference_list.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace clinova {

class ContentCatalogNotifier;

// The state of one open references screen: the reference index of the current catalogue and
// language (rebuilt only when one of them changes), the query and the kind filter (kept while the
// page is open, never stored) and the list rows of the matching entries.
//
// The page binds the language and the platform gate. While the gate is on, only checklists and
// wizards are offered, and a calculator, drug or flowchart filter falls back to "all" on the next
// event-loop turn.
//
// filterChips: [{value, label}] in chip order. One list row per heading or entry (see `Role`).
class ReferencesScreenModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(bool gateActive READ gateActive WRITE setGateActive NOTIFY gateActiveChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // A `referenceFilterName`.
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY filterChipsChanged)
    // The matching entries (not the rows), and the header's line about them.
    Q_PROPERTY(int matchCount READ matchCount NOTIFY matchesChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY matchesChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1, // "type", "category" or "entry"
        LabelRole,                   // headings: the kind (upper case) or the category label
        EntryIdRole,
        EntryTypeRole,               // `referenceEntryTypeName`
        TitleRole,
        SubtitleRole,                // "" when absent or blank
        CategoryLabelRole,
        BadgeLabelRole,
        ReferenceRole,               // "" when blank
        SourceUrlRole,               // the address a tap opens, "" when none (see openableReferenceUrl)
        IconRole,
        IconColorRole,               // "#AARRGGBB"
        StandardFormulaRole,
    };
    Q_ENUM(Role)

    explicit ReferencesScreenModel(QObject *parent = nullptr);
    // For tests: the catalogue to read in place of the app's.
    explicit ReferencesScreenModel(ContentCatalogNotifier *catalog, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    bool gateActive() const { return m_gateActive; }
    void setGateActive(bool active);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString filter() const { return referenceFilterName(m_filter); }
    void setFilter(const QString &name);
    QVariantList filterChips() const;
    int matchCount() const { return int(m_matching.size()); }
    QString countText() const;

    // Tests: the whole index, the matching entries and the rows.
    const QList<ReferenceEntry> &entries() const { return m_entries; }
    const QList<ReferenceEntry> &matching() const { return m_matching; }
    const QList<ReferenceListRow> &rows() const { return m_rows; }

signals:
    void langChanged();
    void gateActiveChanged();
    void queryChanged();
    void filterChanged();
    void filterChipsChanged();
    void matchesChanged();

private:
    void readCatalog();
    void rebuildIndex();
    void rematch();
    void scheduleGateFilterReset();

    QPointer<ContentCatalogNotifier> m_catalog;
    // The catalogue the index was built from; none while the notifier holds no value.
    std::optional<ContentCatalog> m_indexed;
    QString m_lang = QStringLiteral("tr");
    bool m_gateActive = false;
    QString m_query;
    ReferenceFilter m_filter = ReferenceFilter::all;
    QList<ReferenceEntry> m_entries;
    QList<ReferenceEntry> m_matching;
    QList<ReferenceListRow> m_rows;
};

} // namespace clinova
