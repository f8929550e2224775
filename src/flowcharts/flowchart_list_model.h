#pragma once
#include "content/items/clinical_flowchart.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class ContentCatalogNotifier;

// The categories of a flowchart list: "all", then every distinct category in order of first
// appearance.
QStringList flowchartCategories(const QList<ClinicalFlowchartPtr> &flowcharts);

// The flowcharts of `category` in catalogue order (all of them for "all"); the category compares
// exactly, case included.
QList<ClinicalFlowchartPtr> flowchartsOfCategory(const QList<ClinicalFlowchartPtr> &flowcharts,
                                                 const QString &category);

// How long the card at `position` of the list waits before it fades in: 35 ms per position for
// the first 15 cards, none from the 16th on.
int flowchartCardDelay(int position);

// The flowchart list of one open list screen: the catalogue's flowcharts narrowed by the selected
// category (the selection lives while the screen is open), following the catalogue and the
// language. One row per listed flowchart. categoryChips: [{value, label}].
class FlowchartListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY chipsChanged)
    // The flowcharts of the whole catalogue, and those listed.
    Q_PROPERTY(int catalogueCount READ catalogueCount NOTIFY listChanged)
    Q_PROPERTY(int count READ count NOTIFY listChanged)

public:
    enum Role {
        FlowchartIdRole = Qt::UserRole + 1,
        TitleRole, // in the language, markup removed
        SubtitleRole, // in the language, markup removed
        CategoryLabelRole, // t("flowchartCategories.<category>")
        AccentRole, // the category colour, "#AARRGGBB"
        FadeDelayRole, // ms, see flowchartCardDelay
    };
    Q_ENUM(Role)

    explicit FlowchartListModel(QObject *parent = nullptr);
    // For tests: the catalogue to read in place of the app's.
    explicit FlowchartListModel(ContentCatalogNotifier *catalog, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    QString selectedCategory() const { return m_category; }
    QVariantList categoryChips() const;
    int catalogueCount() const { return int(m_all.size()); }
    int count() const { return int(m_visible.size()); }
    // The listed flowcharts' ids, in order (tests).
    QStringList flowchartIds() const;

    // Selects a chip's category; choosing the selected one again keeps it.
    Q_INVOKABLE void selectCategory(const QString &category);

signals:
    void langChanged();
    void selectedCategoryChanged();
    void chipsChanged();
    void listChanged();

private:
    void readCatalog();
    void recompute();
    void refreshTexts();

    QPointer<ContentCatalogNotifier> m_catalog;
    QString m_lang = QStringLiteral("tr");
    QString m_category = QStringLiteral("all");
    QList<ClinicalFlowchartPtr> m_all;
    QList<ClinicalFlowchartPtr> m_visible;
};

} // namespace clinova
