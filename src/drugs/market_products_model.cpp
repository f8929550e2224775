/*
 * Feeds the market-product list: a flat sequence of letter headings and product rows, together
 * with the texts, chips and download state around it. Filtering has two stages. The first narrows
 * the index by drug or component, the second narrows that result by group and search text and
 * builds the rows. A change of the index or of a drug filter runs both, while typing or picking a
 * group runs only the second. Beside this, the model watches the catalogue and the download
 * notifier and starts a download by itself when products are lacking.
 */
#include "drugs/market_products_model.h"

#include "base/number_format.h"
#include "chrome/app_theme.h"
#include "content/provider/content_catalog_notifier.h"
#include "drugs/market_product_index_provider.h"
#include "drugs/market_products_download_notifier.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"
#include "text/search_normalize.h"

#include <QCoreApplication>
#include <QTimer>

namespace clinova {

namespace {

// The ATC main groups in table order; their place picks the colour.
const std::pair<const char16_t *, const char16_t *> kAtcGroups[] = {
    {u"A", u"Sindirim ve metabolizma"},     {u"B", u"Kan ve kan yapıcı organlar"},
    {u"C", u"Kardiyovasküler sistem"},      {u"D", u"Dermatolojikler"},
    {u"G", u"Ürogenital sistem"},           {u"H", u"Sistemik hormonlar"},
    {u"J", u"Sistemik antienfektifler"},    {u"L", u"Antineoplastik ve immünomodülatör"},
    {u"M", u"Kas-iskelet sistemi"},         {u"N", u"Sinir sistemi"},
    {u"P", u"Antiparaziter"},               {u"R", u"Solunum sistemi"},
    {u"S", u"Duyu organları"},              {u"V", u"Çeşitli"},
};
// Fewer colours than groups, so the place in the table wraps around: "N" has place 9, and 9 % 7 =
// 2 gives it the same colour as "C".
constexpr quint32 kGroupColors[] = {0xFF3182CE, 0xFFD53F8C, 0xFFDD6B20, 0xFF38A169, 0xFF805AD5, 0xFF319795, 0xFFE53E3E};
constexpr quint32 kUnknownGroupColor = 0xFF718096;

int atcGroupIndex(const QString &letter)
{
    // Compares the whole string, so "a" or "A10" is not found, and neither is an empty one.
    for (int i = 0; i < int(std::size(kAtcGroups)); ++i) {
        if (letter == QStringView(kAtcGroups[i].first))
            return i;
    }
    return -1;
}

QString rowLetter(const MarketProductEntry &entry)
{
    // Products without a sort key share the "#" heading.
    return entry.sortKey.isEmpty() ? QStringLiteral("#") : entry.sortKey.left(1).toUpper();
}

} // namespace

QString atcGroupLabel(const QString &letter)
{
    const int i = atcGroupIndex(letter);
    // A letter missing from the table serves as its own label.
    return i < 0 ? letter : QString::fromUtf16(kAtcGroups[i].second);
}

quint32 atcGroupColor(const QString &letter)
{
    const int i = atcGroupIndex(letter);
    return i < 0 ? kUnknownGroupColor : kGroupColors[i % std::size(kGroupColors)];
}

MarketProductsModel::MarketProductsModel(QObject *parent)
    : MarketProductsModel(ContentCatalogNotifier::instance(), MarketProductIndexProvider::instance(),
                          MarketProductsDownloadNotifier::instance(), parent)
{
}

MarketProductsModel::MarketProductsModel(ContentCatalogNotifier *catalog, MarketProductIndexProvider *index,
                                         MarketProductsDownloadNotifier *download, QObject *parent)
    : QAbstractListModel(parent), m_catalog(catalog), m_index(index), m_download(download)
{
    // Any of the three sources may be null; the methods that use them test for it, and the model
    // then shows an empty list or starts no download.
    if (m_index)
        connect(m_index, &MarketProductIndexProvider::changed, this, &MarketProductsModel::readIndex);
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, &MarketProductsModel::checkAutoDownload);
    if (m_download)
        connect(m_download, &AsyncState::stateChanged, this, &MarketProductsModel::checkAutoDownload);
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &MarketProductsModel::textsChanged);
    // The provider signals only later builds, so an index that exists already is read now.
    readIndex();
    // After the screen's first build.
    QTimer::singleShot(0, this, &MarketProductsModel::checkAutoDownload);
}

int MarketProductsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MarketProductsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    // A row without a product is a letter heading. It answers the product roles with an empty
    // string, not with an invalid value.
    if (!row.product) {
        switch (role) {
        case KindRole: return QStringLiteral("letter");
        case LetterRole: return row.letter;
        default: return QString();
        }
    }
    const MarketProduct &product = *row.product;
    switch (role) {
    case KindRole: return QStringLiteral("product");
    case LetterRole: return QString();
    case ProductIdRole: return product.id;
    case BrandNameRole: return product.brandName;
    case ActiveIngredientRole: return product.activeIngredient;
    case AtcCodeRole: return product.atcCode;
    case BadgeRole: return product.atcCode.isEmpty() ? QStringLiteral("?") : product.atcGroup();
    case GroupColorRole: return argbHex(atcGroupColor(product.atcGroup()));
    case HasMonographRole: return product.linkedDrugId.has_value();
    default: return {};
    }
}

QHash<int, QByteArray> MarketProductsModel::roleNames() const
{
    return {{KindRole, "kind"},           {LetterRole, "letter"},   {ProductIdRole, "productId"},
            {BrandNameRole, "brandName"}, {ActiveIngredientRole, "activeIngredient"},
            {AtcCodeRole, "atcCode"},     {BadgeRole, "badge"},     {GroupColorRole, "groupColor"},
            {HasMonographRole, "hasMonograph"}};
}

void MarketProductsModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // The rows hold no translated text, so no filter runs again. The count text and the first
    // group chip are in the chosen language too, hence the further signals.
    emit textsChanged();
    emit listChanged();
    emit indexChanged();
}

void MarketProductsModel::setInitialDrug(const QString &drug)
{
    if (drug == m_drug)
        return;
    m_drug = drug;
    emit filtersChanged();
    // A new drug changes the first stage, so both stages run.
    filterByDrug();
}

void MarketProductsModel::setInitialComponent(const QString &component)
{
    if (component == m_component)
        return;
    m_component = component;
    emit filtersChanged();
    filterByDrug();
}

void MarketProductsModel::setSearchText(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    emit filtersChanged();
    // The products picked by drug or component stay the same; only the second stage runs.
    filterBySearch();
}

void MarketProductsModel::selectGroup(const QString &group)
{
    if (group == m_group)
        return;
    m_group = group;
    emit filtersChanged();
    filterBySearch();
}

void MarketProductsModel::clearFilter()
{
    if (m_drug.isEmpty() && m_component.isEmpty())
        return;
    // Clears both before filtering once. The search text and the group stay in force.
    m_drug.clear();
    m_component.clear();
    emit filtersChanged();
    filterByDrug();
}

bool MarketProductsModel::hasProducts() const
{
    return m_index && !m_index->index().isEmpty();
}

QVariantList MarketProductsModel::groupChips() const
{
    // "all" is the value `filterBySearch` recognises as no group filter; the two must stay the
    // same.
    QVariantList chips{QVariantMap{{QStringLiteral("value"), QStringLiteral("all")},
                                   {QStringLiteral("label"), t(QStringLiteral("ui.allCategories"), m_lang)}}};
    if (m_index) {
        for (const QString &letter : m_index->index().groups)
            chips.append(QVariantMap{{QStringLiteral("value"), letter}, {QStringLiteral("label"), letter}});
    }
    return chips;
}

void MarketProductsModel::readIndex()
{
    emit indexChanged();
    filterByDrug();
    checkAutoDownload();
}

void MarketProductsModel::filterByDrug()
{
    // Holds pointers into the index's entries, which become invalid when the index is built again.
    // `readIndex` therefore has to come through here after each change.
    m_byDrug.clear();
    if (m_index) {
        const QList<MarketProductEntry> &entries = m_index->index().entries;
        m_byDrug.reserve(entries.size());
        for (const MarketProductEntry &entry : entries) {
            const MarketProduct &product = *entry.product;
            // With both filters set, a product has to pass both. One without a linked drug counts
            // as "", which cannot equal a drug id that is set.
            if (!m_drug.isEmpty() && product.linkedDrugId.value_or(QString()) != m_drug)
                continue;
            if (!m_component.isEmpty() && !product.componentDrugIds.contains(m_component))
                continue;
            // Takes the address of the index's own entry; the loop variable has to remain a
            // reference for that.
            m_byDrug.append(&entry);
        }
    }
    filterBySearch();
}

void MarketProductsModel::filterBySearch()
{
    // Normalised once here for comparison with the prepared texts of the index. A query that
    // normalises to nothing filters nothing out.
    const QString query = normalizeSearchText(m_search);
    const bool allGroups = m_group == QLatin1String("all");
    QList<const MarketProductEntry *> shown;
    shown.reserve(m_byDrug.size());
    for (const MarketProductEntry *entry : std::as_const(m_byDrug)) {
        if (!allGroups && !entry->product->atcCode.startsWith(m_group))
            continue;
        // One of the two texts is enough, so a product is also found by the name of a drug it is
        // linked to or made of.
        if (!query.isEmpty() && !entry->searchText.contains(query) && !entry->aliasText.contains(query))
            continue;
        shown.append(entry);
    }
    QList<Row> rows;
    // Spare room for the letter headings. It affects only the allocation, as the list grows when
    // there are more.
    rows.reserve(shown.size() + 30);
    QString letter;
    for (const MarketProductEntry *entry : std::as_const(shown)) {
        const QString current = rowLetter(*entry);
        // A heading is added whenever the letter changes, which relies on the entries being
        // sorted. The keys "abc", "ace", "bel" give five rows: A, two products, B, one product.
        if (rows.isEmpty() || current != letter) {
            letter = current;
            rows.append(Row{letter, nullptr});
        }
        rows.append(Row{QString(), entry->product});
    }
    // The new lists are complete before the reset begins, and both are swapped inside it, so a
    // view never sees rows that disagree with the shown products.
    beginResetModel();
    m_shown = std::move(shown);
    m_rows = std::move(rows);
    endResetModel();
    emit listChanged();
}

QString MarketProductsModel::filterBannerText() const
{
    if (!filterBannerVisible())
        return QString();
    // The drug wins when both filters are set, and the "containing" words below are then left out.
    const QString id = m_drug.isEmpty() ? m_component : m_drug;
    QString name;
    if (m_catalog && m_catalog->hasValue()) {
        for (const DrugPtr &drug : m_catalog->catalog().drugs()) {
            if (drug->id == id) {
                name = drug->genericName;
                break;
            }
        }
    }
    // The id stands in while the catalogue is not loaded, or when it has no drug with that id.
    QString label = name.isEmpty() ? id : name;
    if (m_drug.isEmpty())
        label += QLatin1Char(' ')
            + tFallback(QStringLiteral("ui.marketProductsContaining"), QStringLiteral("içeren ürünler"), m_lang);
    // Counts the result of the first stage, so the number stays the same while the user types or
    // picks a group; `countText` follows those.
    return label + QStringLiteral(" · ") + formatInt(m_byDrug.size());
}

QString MarketProductsModel::countText() const
{
    // Counts products; the letter headings in `m_rows` are not included.
    return formatInt(m_shown.size()) + QLatin1Char(' ')
        + tFallback(QStringLiteral("ui.marketProductCount"), QStringLiteral("ürün"), m_lang);
}

QString MarketProductsModel::emptyText() const
{
    return tFallback(QStringLiteral("ui.marketProductsEmpty"), QStringLiteral("Eşleşen ürün bulunamadı."), m_lang);
}

QVariantMap MarketProductsModel::texts() const
{
    // Adds the "ui." prefix and passes the Turkish text as the fallback. That text has to be
    // decoded as UTF-8, since a Latin-1 reading would garble its letters.
    const auto tf = [this](const char *key, const char *tr) {
        return tFallback(QStringLiteral("ui.") + QLatin1String(key), QString::fromUtf8(tr), m_lang);
    };
    return {
        {QStringLiteral("title"), tf("marketProducts", "Piyasa İlaçları")},
        {QStringLiteral("subtitle"), tf("marketProductsSubtitle", "Türkiye piyasasındaki ticari isimler")},
        {QStringLiteral("notDownloaded"), tf("marketProductsNotDownloaded", "Piyasa ilaçları henüz indirilmedi.")},
        {QStringLiteral("downloadFailed"),
         tf("marketProductsDownloadFailed", "Piyasa ilaçları indirilemedi. Bağlantını kontrol edip tekrar dene.")},
        {QStringLiteral("retry"), tf("retry", "Tekrar dene")},
        {QStringLiteral("openSettings"), tf("marketProductsOpenSettings", "Ayarlar’dan indir")},
        {QStringLiteral("hasMonograph"), tf("marketProductHasMonograph", "Monografi var")},
    };
}

QString MarketProductsModel::phaseLabel() const
{
    // No phase at all, as before a download starts or after it ends, falls through to the
    // downloading text.
    if (m_phase == OptionalContentPhase::verifying)
        return tFallback(QStringLiteral("ui.marketProductsVerifying"), QStringLiteral("Doğrulanıyor…"), m_lang);
    if (m_phase == OptionalContentPhase::storing)
        return tFallback(QStringLiteral("ui.marketProductsStoring"), QStringLiteral("Kaydediliyor…"), m_lang);
    return tFallback(QStringLiteral("ui.marketProductsDownloading"), QStringLiteral("Piyasa ilaçları indiriliyor…"),
                     m_lang);
}

void MarketProductsModel::checkAutoDownload()
{
    // `startDownload` sets `m_attempted`, so a failed download is not repeated from here with
    // every state change that follows.
    if (!m_download || m_attempted)
        return;
    const bool installed = m_download->installed();
    // A catalogue that is loading again (after a download) is not known yet.
    const bool catalogueKnown = m_catalog && m_catalog->hasValue() && !m_catalog->isLoading();
    // Two cases call for a download: nothing is installed, or the content counts as installed but
    // a fully loaded catalogue has no products.
    const bool needsDownload = !installed || (catalogueKnown && !hasProducts());
    // Several signals can arrive before the timer fires; `m_checkScheduled` lets only one start be
    // queued.
    if (!needsDownload || m_download->isLoading() || m_checkScheduled)
        return;
    // Right after the current build.
    m_checkScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so that a later change can queue a new check. The conditions are tested
        // again because a download may have begun elsewhere since the timer was set.
        m_checkScheduled = false;
        if (!m_attempted && m_download && !m_download->isLoading())
            startDownload();
    });
}

void MarketProductsModel::startDownload()
{
    if (!m_download)
        return;
    // Set before `download` is called: that call marks the notifier as loading, and the resulting
    // state change can lead straight back into `checkAutoDownload`.
    m_attempted = true;
    m_running = true;
    m_phase = OptionalContentPhase::downloading;
    m_error.reset();
    ++m_started;
    emit downloadChanged();
    QPointer<MarketProductsModel> self(this);
    m_download
        ->download([self](OptionalContentPhase phase) {
            // The download goes on when the screen is closed, so phases may arrive after the model
            // is gone.
            if (!self)
                return;
            self->m_phase = phase;
            emit self->downloadChanged();
        })
        .then(QCoreApplication::instance(), [self](QFuture<OptionalContentResult> done) {
            if (!self)
                return;
            // A download that threw ends as a failed one: Retry stays possible.
            OptionalContentResult result{false, QStringLiteral("download failed")};
            // The continuation takes the future instead of its result, so it runs after a failure
            // too; `result()` then throws the stored exception here.
            try {
                result = done.result();
            } catch (const std::exception &e) {
                result.message = QString::fromUtf8(e.what());
            }
            self->m_running = false;
            self->m_phase.reset();
            // A failure without a message leaves an empty string in `m_error`, which still differs
            // from the reset state that stands for no error.
            if (result.ok)
                self->m_error.reset();
            else
                self->m_error = result.message.value_or(QString());
            emit self->downloadChanged();
        });
}

QString MarketProductsModel::routeAt(int row) const
{
    // Letter headings have no page and give an empty route; in a list that is not empty, row 0 is
    // such a heading.
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).product)
        return QString();
    return QStringLiteral("/market-products/") + m_rows.at(row).product->id;
}

QStringList MarketProductsModel::productIds() const
{
    QStringList ids;
    // Goes through the shown products, not the rows, so the ids come in display order without gaps
    // for headings.
    for (const MarketProductEntry *entry : m_shown)
        ids.append(entry->product->id);
    return ids;
}

} // namespace clinova
