#pragma once
#include "calculators/calculator.h"
#include "chrome/nav_destinations.h"
#include "home/home_layout.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The home page as a list of rows for one lazily built vertical list: the section buttons, the
// headings, the rows of each grid (as many cells as fit the width), the category chips and the
// gaps between sections. Only the rows that scroll into view are built by the view; a change
// (a favourite, a category, a width) replaces only the rows that differ, so the rows above and
// below keep their views.
//
// Inputs are bound by the page: the language, the page width, the platform gate, the
// market-product switch and the stored favourites. The selected category lives here and is never
// stored: "all" when the model is created.
//
// Row kinds (role `kind`):
//   "sectionNav"   the row of section buttons (wide pages with at least one destination)
//   "heading"      a section heading; `section` names it, `title` and `icon` show it
//   "conditionRow" one row of the conditions grid; `cells` are condition ids
//   "calcRow"      one row of a calculator grid; `cells` are calculator ids, "" for an empty cell
//   "chips"        the category chips
//   "noResults"    the catalogue's empty-state text
//   "gap"          16 px of space after a section (or around the catalogue grid)
// Sections: "conditions", "featured", "favorites", "allTools".
class HomeModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(bool gateActive READ gateActive WRITE setGateActive NOTIFY sectionButtonsChanged)
    Q_PROPERTY(bool marketProductsEnabled READ marketProductsEnabled WRITE setMarketProductsEnabled NOTIFY sectionButtonsChanged)
    Q_PROPERTY(QStringList favoriteIds READ favoriteIds WRITE setFavoriteIds NOTIFY favoritesChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY selectedCategoryChanged)

    Q_PROPERTY(bool wide READ wide NOTIFY widthChanged)
    Q_PROPERTY(bool extraWide READ extraWide NOTIFY widthChanged)
    Q_PROPERTY(double calcCellMaxWidth READ calcCellMaxWidth NOTIFY widthChanged)
    Q_PROPERTY(double calcCellHeight READ calcCellHeight NOTIFY widthChanged)
    Q_PROPERTY(double conditionCellHeight READ conditionCellHeight NOTIFY widthChanged)
    // The content group's side inset: (width - 1200) / 2 above 1200 px, else 0.
    Q_PROPERTY(double sideInset READ sideInset NOTIFY widthChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY widthChanged)
    Q_PROPERTY(int calcColumns READ calcColumns NOTIFY widthChanged)
    Q_PROPERTY(double calcCellWidth READ calcCellWidth NOTIFY widthChanged)
    Q_PROPERTY(int conditionColumns READ conditionColumns NOTIFY widthChanged)
    Q_PROPERTY(double conditionCellWidth READ conditionCellWidth NOTIFY widthChanged)

    // [{id, label}] of the 17 chips.
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY langChanged)
    // [{path, label, icon, color}] of the section buttons, "/" left out; empty on narrow pages.
    Q_PROPERTY(QVariantList sectionButtons READ sectionButtons NOTIFY sectionButtonsChanged)
    // The calculators of the selected category, in registry order.
    Q_PROPERTY(QStringList catalogueIds READ catalogueIds NOTIFY selectedCategoryChanged)
    // The twelve featured cells: calculator ids, "" where an id names no calculator.
    Q_PROPERTY(QStringList featuredCells READ featuredCells CONSTANT)
    // The favourites that name a calculator, in stored order.
    Q_PROPERTY(QStringList favoriteCalculatorIds READ favoriteCalculatorIds NOTIFY favoritesChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        SectionRole,
        CellsRole,
        TitleRole,
        IconRole,
        AccentRole, // "#AARRGGBB"
        LastRowRole, // the last row of its grid (no spacing below)
        ShownRole, // false for the rows of a section that stands hidden while it is empty
    };
    Q_ENUM(Role)

    // One row of the page. Rows are equal when they show the same thing; titles follow the
    // language and are not part of a row.
    struct Row
    {
        QString kind;
        QString section;
        QStringList cells;
        bool lastRow = false;
        bool shown = true;
        bool operator==(const Row &) const = default;
    };

    explicit HomeModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    double width() const { return m_width; }
    void setWidth(double width);
    bool gateActive() const { return m_gateActive; }
    void setGateActive(bool active);
    bool marketProductsEnabled() const { return m_marketProductsEnabled; }
    void setMarketProductsEnabled(bool enabled);
    QStringList favoriteIds() const { return m_favoriteIds; }
    void setFavoriteIds(const QStringList &ids);
    QString selectedCategory() const { return m_selectedCategory; }
    // Unknown ids are ignored; selecting the selected chip again keeps it.
    void setSelectedCategory(const QString &categoryId);

    bool wide() const { return m_metrics.wide; }
    bool extraWide() const { return m_metrics.extraWide; }
    double calcCellMaxWidth() const { return m_metrics.calcCellMaxWidth; }
    double calcCellHeight() const { return m_metrics.calcCellHeight; }
    double conditionCellHeight() const { return m_metrics.conditionCellHeight; }
    double sideInset() const;
    double contentWidth() const;
    int calcColumns() const;
    double calcCellWidth() const;
    int conditionColumns() const;
    double conditionCellWidth() const;

    QVariantList categoryChips() const;
    QVariantList sectionButtons() const;
    QStringList catalogueIds() const;
    QStringList featuredCells() const;
    QStringList favoriteCalculatorIds() const;

    const QList<Row> &rows() const { return m_rows; }
    // The row index of a section's heading; -1 when the section is not shown.
    Q_INVOKABLE int headingRow(const QString &section) const;

signals:
    void langChanged();
    void widthChanged();
    void sectionButtonsChanged();
    void favoritesChanged();
    void selectedCategoryChanged();

private:
    double gridWidth() const; // the content width less the grids' side padding
    // The destinations the section buttons lead to: the visible ones but home, none on a narrow page.
    QList<NavDestination> sectionDestinations() const;
    QList<Row> buildRows() const;
    void appendGridRows(QList<Row> &rows, const QString &kind, const QString &section, const QStringList &ids,
                        int columns) const;
    // Replaces the rows with `next`, announcing only the rows that changed.
    void updateRows();

    QString m_lang = QStringLiteral("tr");
    double m_width = 0;
    HomeMetrics m_metrics = homeMetrics(0);
    bool m_gateActive = false;
    bool m_marketProductsEnabled = false;
    QStringList m_favoriteIds;
    QString m_selectedCategory = QStringLiteral("all");
    QList<const Calculator *> m_catalogue; // the selected category's calculators
    QList<Row> m_rows;
};

} // namespace clinova
