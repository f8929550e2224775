#pragma once
#include "content/sync/content_sync_service.h"
#include "drugs/market_product_index.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace clinova {

class ContentCatalogNotifier;
class MarketProductIndexProvider;
class MarketProductsDownloadNotifier;

// The label of an ATC main group (Turkish in every language), or the letter itself when the
// table does not hold it.
QString atcGroupLabel(const QString &letter);
// The colour of an ATC main group (ARGB): a cycle of seven colours over the letters of the label
// table; grey for any other letter and for "".
quint32 atcGroupColor(const QString &letter);

// The market products screen: the catalogue's products in brand-name order under letter headers,
// narrowed by an optional drug or component filter (from the route), the ATC group chip and the
// search text; and the screen's own download of the market content, started by itself at most
// once while the screen lives when nothing is installed (or the installed content gave no
// products), then only by Retry.
//
// One row per letter header and per product. groupChips: [{value, label}] ("all" first).
class MarketProductsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY textsChanged)
    // The filters the route brings; read once, when the screen is built.
    Q_PROPERTY(QString drug READ drugFilter WRITE setInitialDrug NOTIFY filtersChanged)
    Q_PROPERTY(QString component READ componentFilter WRITE setInitialComponent NOTIFY filtersChanged)

    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedGroup READ selectedGroup NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList groupChips READ groupChips NOTIFY indexChanged)
    // The index holds products: the banner, the search bar and the chips are shown.
    Q_PROPERTY(bool hasProducts READ hasProducts NOTIFY indexChanged)
    Q_PROPERTY(bool filterBannerVisible READ filterBannerVisible NOTIFY filtersChanged)
    Q_PROPERTY(QString filterBannerText READ filterBannerText NOTIFY listChanged)
    Q_PROPERTY(int count READ productCount NOTIFY listChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY listChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY textsChanged)
    // The screen's fixed texts: title, subtitle, notDownloaded, downloadFailed, retry,
    // openSettings, hasMonograph.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)

    // The screen's download: running, its phase label, and whether the last one failed.
    Q_PROPERTY(bool downloadRunning READ downloadRunning NOTIFY downloadChanged)
    Q_PROPERTY(QString phaseLabel READ phaseLabel NOTIFY downloadChanged)
    Q_PROPERTY(bool downloadFailed READ downloadFailed NOTIFY downloadChanged)
    Q_PROPERTY(int downloadsStarted READ downloadsStarted NOTIFY downloadChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1, // "letter" or "product"
        LetterRole,
        ProductIdRole,
        BrandNameRole,
        ActiveIngredientRole,
        AtcCodeRole,
        BadgeRole,      // the ATC group, "?" without an ATC code
        GroupColorRole, // "#AARRGGBB"
        HasMonographRole,
    };
    Q_ENUM(Role)

    explicit MarketProductsModel(QObject *parent = nullptr);
    // For tests and benchmarks: the providers to read in place of the app's.
    MarketProductsModel(ContentCatalogNotifier *catalog, MarketProductIndexProvider *index,
                        MarketProductsDownloadNotifier *download, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    QString drugFilter() const { return m_drug; }
    QString componentFilter() const { return m_component; }
    void setInitialDrug(const QString &drug);
    void setInitialComponent(const QString &component);
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    QString selectedGroup() const { return m_group; }
    QVariantList groupChips() const;
    bool hasProducts() const;
    bool filterBannerVisible() const { return !m_drug.isEmpty() || !m_component.isEmpty(); }
    QString filterBannerText() const;
    int productCount() const { return int(m_shown.size()); }
    QString countText() const;
    QString emptyText() const;
    QVariantMap texts() const;
    bool downloadRunning() const { return m_running; }
    QString phaseLabel() const;
    bool downloadFailed() const { return m_error.has_value(); }
    int downloadsStarted() const { return m_started; }

    Q_INVOKABLE void selectGroup(const QString &group);
    // Clears the drug and the component filter; the search text and the group stay.
    Q_INVOKABLE void clearFilter();
    // Starts a download of the market content (the Retry button, and the screen itself once).
    Q_INVOKABLE void startDownload();
    Q_INVOKABLE QString routeAt(int row) const;

    // The listed products' ids in order (tests, benchmarks).
    Q_INVOKABLE QStringList productIds() const;

signals:
    void textsChanged();
    void filtersChanged();
    void indexChanged();
    void listChanged();
    void downloadChanged();

private:
    struct Row
    {
        QString letter;           // a letter header when `product` is null
        MarketProductPtr product; // a product row
    };

    void readIndex();
    void filterByDrug();
    void filterBySearch();
    void checkAutoDownload();

    QPointer<ContentCatalogNotifier> m_catalog;
    QPointer<MarketProductIndexProvider> m_index;
    QPointer<MarketProductsDownloadNotifier> m_download;
    QString m_lang = QStringLiteral("tr");
    QString m_drug;
    QString m_component;
    bool m_initialRead = false;
    QString m_search;
    QString m_group = QStringLiteral("all");

    QList<const MarketProductEntry *> m_byDrug; // list 1: by drug and component
    QList<const MarketProductEntry *> m_shown;  // list 2: by group and search
    QList<Row> m_rows;

    bool m_attempted = false;
    bool m_running = false;
    std::optional<OptionalContentPhase> m_phase;
    std::optional<QString> m_error;
    int m_started = 0;
    bool m_checkScheduled = false;
};

} // namespace clinova
