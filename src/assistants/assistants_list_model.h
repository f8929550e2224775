#pragma once
#include "assistants/assistant_entry.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class ContentCatalogNotifier;

// The assistants list of one open list screen: the checklists and wizards of the catalogue,
// narrowed by the selected category and the search text. The filter state lives here while the
// screen is open and is never stored; the list follows every new catalogue.
//
// Without a filter the rows are the checklists under their heading, then the wizards under
// theirs; with a filter, the filtered checklists followed by the filtered wizards, each card with
// its type badge. A filter is active when the category is not "all" or the search text is not
// empty (spaces count).
//
// Rows: kind ("heading" or "card"), text (of a heading), spaceBefore (px above a heading), and of
// a card type ("checklist"/"wizard"), itemId, title, subtitle, icon, accent ("#AARRGGBB"),
// showBadge, badgeText and route. categoryChips: [{value, label}].
class AssistantsListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE selectCategory NOTIFY filtersChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY filtersChanged)
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY chipsChanged)
    // True when a filter is active and nothing is left: the page shows `noContentText` alone.
    Q_PROPERTY(bool showsNoContent READ showsNoContent NOTIFY rowsChanged)
    Q_PROPERTY(QString noContentText READ noContentText NOTIFY langChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        TextRole,
        SpaceBeforeRole,
        TypeRole,
        ItemIdRole,
        TitleRole,
        SubtitleRole,
        IconRole,
        AccentRole,
        ShowBadgeRole,
        BadgeTextRole,
        RouteRole,
    };
    Q_ENUM(Role)

    explicit AssistantsListModel(QObject *parent = nullptr);
    // For tests: the catalogue to follow in place of the app's.
    explicit AssistantsListModel(ContentCatalogNotifier *catalog, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    QString selectedCategory() const { return m_category; }
    // Selecting the selected category again keeps it.
    void selectCategory(const QString &category);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool filterActive() const;
    QVariantList categoryChips() const;
    bool showsNoContent() const;
    QString noContentText() const;

    // The ids of the listed cards, in order (tests).
    QStringList cardIds() const;

signals:
    void langChanged();
    void filtersChanged();
    void chipsChanged();
    void rowsChanged();

private:
    struct Row
    {
        bool heading = false;
        QString text; // of a heading
        qreal spaceBefore = 0;
        AssistantEntry entry;
    };

    void readCatalog();
    // Recomputes the filtered lists and the rows; called only when an input changed.
    void recompute();

    QPointer<ContentCatalogNotifier> m_catalog;
    QString m_lang = QStringLiteral("tr");
    QString m_category = QStringLiteral("all");
    QString m_query;
    QList<AssistantEntry> m_checklists;
    QList<AssistantEntry> m_wizards;
    QList<Row> m_rows;
};

} // namespace clinova
