/*
 * Looks up one market product in the catalogue and turns it into the maps and lists its page
 * shows. `recompute` resets all outputs, finds the product by id and, only if it is found, fills
 * the header and fields and runs the three build steps, which read `m_product` without checking
 * it. `buildDrugs` resolves the product's drugs, `buildGroups` takes related products from the
 * index and `buildSource` decides on the outside link. A single `changed` at the end tells the
 * page to read everything anew.
 */
#include "drugs/market_product_detail_model.h"

#include "base/number_format.h"
#include "chrome/app_theme.h"
#include "content/provider/content_catalog_notifier.h"
#include "drugs/market_product_index_provider.h"
#include "drugs/market_product_scope.h"
#include "drugs/market_products_model.h"
#include "drugs/patient_profile_band.h"
#include "text/i18n.h"

#include <QSet>
#include <QUrl>

namespace clinova {

namespace {

// The Turkish text is the fallback for the translation key: "marketProducts" is looked up as
// "ui.marketProducts". It is decoded as UTF-8 because it holds non-ASCII letters, whereas the key
// must stay plain ASCII.
QString tf(const char *key, const char *tr, const QString &lang)
{
    return tFallback(QStringLiteral("ui.") + QLatin1String(key), QString::fromUtf8(tr), lang);
}

// Null means that the id has no drug in this catalogue; callers treat that like a missing link.
DrugPtr findDrug(const QList<DrugPtr> &drugs, const QString &id)
{
    for (const DrugPtr &drug : drugs) {
        if (drug->id == id)
            return drug;
    }
    return nullptr;
}

// The products of a group less the product itself and those already shown.
QList<MarketProductPtr> without(const QList<MarketProductPtr> &products, const QString &productId,
                                const QSet<QString> &shown)
{
    QList<MarketProductPtr> kept;
    for (const MarketProductPtr &product : products) {
        // An index group can contain the product whose page this is, so it is filtered out by id.
        // `shown` keeps a product from appearing in two groups of the page.
        if (product->id != productId && !shown.contains(product->id))
            kept.append(product);
    }
    return kept;
}

} // namespace

QString drugDisplayName(const Drug &drug, const QString &lang)
{
    // The translation is looked up under "drugs.<id>.genericName", with the drug's own generic
    // name as the fallback.
    return tFallbackPlain(QStringLiteral("drugs.") + drug.id + QStringLiteral(".genericName"), drug.genericName, lang);
}

QString marketProductSourceAddress(const MarketProduct &product)
{
    const QString address = product.sourceUrl();
    // Strict parsing rejects malformed addresses instead of repairing them. An "http" address or
    // one without a host also gives "", which `buildSource` takes as having no link. On success
    // the address is returned as it was stored, not as QUrl would rewrite it.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return QString();
    return address;
}

MarketProductDetailModel::MarketProductDetailModel(QObject *parent)
    : MarketProductDetailModel(ContentCatalogNotifier::instance(), MarketProductIndexProvider::instance(), parent)
{
}

MarketProductDetailModel::MarketProductDetailModel(ContentCatalogNotifier *catalog, MarketProductIndexProvider *index,
                                                   QObject *parent)
    : DrugPageModel(catalog, index, parent)
{
    // The base constructor cannot reach this override, so the first calculation happens here, once
    // the members exist. It gives the hidden sections their `visible` key before the page reads
    // them.
    recompute();
}

QString MarketProductDetailModel::title() const
{
    // Without a product the page falls back to the general heading for market products, so the
    // title is never taken from a null pointer.
    return m_product ? m_product->brandName : tf("marketProducts", "Piyasa İlaçları", m_lang);
}

QString MarketProductDetailModel::notFoundText() const
{
    return tf("marketProductsEmpty", "Eşleşen ürün bulunamadı.", m_lang);
}

QString MarketProductDetailModel::disclaimer() const
{
    return tf("marketProductDisclaimer", "Bu bölüm bir ürün kataloğudur, klinik bilgi içermez.", m_lang);
}

QString MarketProductDetailModel::moreWord() const
{
    // Only the words come from here; the number in front of them is not part of the text. Like the
    // other text getters it reads `m_lang` when called, and the `changed` from `recompute` makes
    // the page ask again after a language change.
    return tf("marketProductsMore", "tane daha", m_lang);
}

QString MarketProductDetailModel::showLessText() const
{
    return tf("marketProductsShowLess", "Daha az göster", m_lang);
}

void MarketProductDetailModel::recompute()
{
    // Cleared first, so that a product that has left the catalogue, or a catalogue without a
    // value, leaves the page in its not-found state rather than showing the previous product.
    m_product = nullptr;
    QList<DrugPtr> drugs;
    // The provider is held by a QPointer, which turns null when the provider is destroyed, so it
    // is checked on every run.
    if (m_catalog && m_catalog->hasValue()) {
        drugs = m_catalog->catalog().drugs();
        for (const MarketProductPtr &product : m_catalog->catalog().marketProducts()) {
            if (product->id == m_productId) {
                m_product = product;
                break;
            }
        }
    }
    // The lists are appended to further down, so without this reset each recalculation would
    // repeat their rows. The sections that can be hidden get `visible` set to false instead of an
    // empty map; the build steps overwrite only those that apply.
    m_header.clear();
    m_bands.clear();
    m_fields.clear();
    m_monograph = {{QStringLiteral("visible"), false}};
    m_components = {{QStringLiteral("visible"), false}};
    m_scope = {{QStringLiteral("visible"), false}};
    m_safety = {{QStringLiteral("visible"), false}};
    m_groups.clear();
    m_source.clear();
    if (m_product) {
        const MarketProduct &product = *m_product;
        m_header = {{QStringLiteral("brandName"), product.brandName},
                    {QStringLiteral("activeIngredient"), product.activeIngredient}};
        // `tabular` is true for the barcode alone. The order of the calls below is the order of
        // the rows on the page, and a value that is absent gets no row.
        const auto field = [this](const QString &label, const QString &value, bool tabular) {
            m_fields.append(QVariantMap{{QStringLiteral("label"), label},
                                        {QStringLiteral("value"), value},
                                        {QStringLiteral("tabular"), tabular}});
        };
        if (!product.atcCode.isEmpty())
            field(tf("marketProductAtcCode", "ATC kodu", m_lang), product.atcCode, false);
        if (!product.atcGroup().isEmpty()) {
            field(tf("marketProductAtcGroup", "ATC grubu", m_lang),
                  product.atcGroup() + QStringLiteral(" — ") + atcGroupLabel(product.atcGroup()), false);
        }
        if (product.barcode)
            field(tf("marketProductBarcode", "Barkod", m_lang), *product.barcode, true);
        buildDrugs(drugs);
        buildGroups();
        buildSource();
    }
    // Emitted even when no product was found, because `found`, the title and the cleared sections
    // may have changed too.
    emit changed();
}

void MarketProductDetailModel::buildDrugs(const QList<DrugPtr> &drugs)
{
    const MarketProduct &product = *m_product;
    // A link whose drug is not in the catalogue counts as no link here, so the page falls through
    // to the components or to the scope notice.
    const DrugPtr linked = product.linkedDrugId ? findDrug(drugs, *product.linkedDrugId) : nullptr;
    QList<DrugPtr> components;
    for (const QString &id : product.componentDrugIds) {
        // Component ids without a drug in the catalogue are skipped. A product with three
        // component ids of which two resolve gets two cards, which is why the note below speaks
        // only of the substances that have a monograph.
        if (const DrugPtr drug = findDrug(drugs, id))
            components.append(drug);
    }
    // The linked drug goes first, then the components in the product's order. This list feeds both
    // the profile bands and the safety texts, so the two follow the same order.
    QList<DrugPtr> profileDrugs = components;
    if (linked)
        profileDrugs.prepend(linked);

    for (const DrugPtr &drug : std::as_const(profileDrugs)) {
        m_bands.append(patientProfileBandView(*drug, m_profile, m_lang, m_dark, drugDisplayName(*drug, m_lang)));
    }

    // Exactly one of three sections becomes visible: the link to the monograph, the component
    // cards, or the notice of why there is no monograph. A resolved link wins over components, but
    // the components still get their bands and safety texts.
    if (linked) {
        m_monograph = {{QStringLiteral("visible"), true},
                       {QStringLiteral("label"),
                        tf("marketProductOpenMonograph", "Etkin madde monografisini aç", m_lang)},
                       {QStringLiteral("route"), QStringLiteral("/drugs/") + linked->id}};
    } else if (!components.isEmpty()) {
        QVariantList cards;
        for (const DrugPtr &drug : std::as_const(components)) {
            cards.append(QVariantMap{{QStringLiteral("label"), drugDisplayName(*drug, m_lang)},
                                     {QStringLiteral("route"), QStringLiteral("/drugs/") + drug->id}});
        }
        m_components = {
            {QStringLiteral("visible"), true},
            {QStringLiteral("title"), tf("marketProductComponents", "Bileşenler", m_lang)},
            {QStringLiteral("note"),
             tf("marketProductComponentsNote",
                "Bu bir kombinasyon ürünüdür. Aşağıda, içindeki etkin maddelerden monografisi olanlar listelenir; "
                "ürünün tam bileşimi yukarıda yazar. Kombinasyon ürününün dozu, tek bir bileşenin dozu değildir.",
                m_lang)},
            {QStringLiteral("cards"), cards}};
    } else {
        // Reached only when neither the link nor any component resolved. The scope is then judged
        // from the active ingredient text and the ATC code.
        const MarketProductScope scope = marketProductScope(product.activeIngredient, product.atcCode);
        QString text;
        QString key;
        switch (scope) {
        case MarketProductScope::outsideReference:
            key = QStringLiteral("marketScopeOutsideReference");
            text = tf("marketProductOutsideReference",
                      "Bu ürün ilaç referansının kapsamadığı bir sınıfa aittir ({class}). Ürünün KÜB/KT belgesine bakın.",
                      m_lang);
            // The placeholder is filled after translation, so each language can put the class
            // where its sentence needs it. If no reason is known for the code, it is replaced by
            // an empty string.
            text.replace(QStringLiteral("{class}"), outsideReferenceReason(product.atcCode).value_or(QString()));
            break;
        case MarketProductScope::notADrug:
            key = QStringLiteral("marketScopeNotADrug");
            text = tf("marketProductNotADrug",
                      "Bu ürün ilaç referansının kapsamı dışındadır — diyaliz ve yıkama solüsyonları, enteral/parenteral "
                      "beslenme, tıbbi mama, alerjen özütü ve kan ürünleri için monografi yazılmaz. Ürünün KÜB/KT "
                      "belgesine bakın.",
                      m_lang);
            break;
        case MarketProductScope::monographPending:
            key = QStringLiteral("marketScopeMonographPending");
            text = tf("marketProductNoMonograph",
                      "Bu ürün için klinik monografi henüz yok. Doz, endikasyon ve kontrendikasyon bilgisi için ürünün "
                      "KÜB/KT belgesine bakın.",
                      m_lang);
            break;
        }
        m_scope = {{QStringLiteral("visible"), true},
                   {QStringLiteral("key"), key},
                   {QStringLiteral("icon"), scope == MarketProductScope::monographPending ? QStringLiteral("info")
                                                                                         : QStringLiteral("block")},
                   {QStringLiteral("text"), text}};
    }

    // Empty exactly when the scope notice was chosen above, so the notice and the safety section
    // never show together.
    if (profileDrugs.isEmpty())
        return;
    QVariantList safetyDrugs;
    for (const DrugPtr &drug : std::as_const(profileDrugs)) {
        safetyDrugs.append(QVariantMap{
            {QStringLiteral("name"), drugDisplayName(*drug, m_lang)},
            {QStringLiteral("contraindicationsLabel"), t(QStringLiteral("drugFields.contraindications"), m_lang)},
            {QStringLiteral("contraindications"), drugFieldText(*drug, QStringLiteral("contraindications"), m_lang)},
            {QStringLiteral("sideEffectsLabel"), t(QStringLiteral("drugFields.sideEffects"), m_lang)},
            {QStringLiteral("sideEffects"), drugFieldText(*drug, QStringLiteral("sideEffects"), m_lang)}});
    }
    // The wording depends on the number of resolved drugs, not of component ids: with one drug the
    // text is said to come from its monograph, with two or more the note warns that a combination
    // is not the sum of its parts.
    m_safety = {
        {QStringLiteral("visible"), true},
        {QStringLiteral("title"), tf("marketSafetyTitle", "Kontrendikasyonlar ve yan etkiler", m_lang)},
        {QStringLiteral("note"),
         profileDrugs.size() == 1
             ? tf("marketSafetyNote",
                  "Bu bölüm etkin maddenin monografisinden birebir alınmıştır; ürünün kendi kısa ürün bilgisi (KÜB) "
                  "değildir. Kesin bilgi için ürünün KÜB'üne bakın.",
                  m_lang)
             : tf("marketSafetyNoteCombination",
                  "Bu bölüm her etkin maddenin monografisinden ayrı ayrı alınmıştır. Kombinasyon ürününün profili "
                  "bileşenlerinin toplamı değildir; ürünün kendi KÜB'üne bakın.",
                  m_lang)},
        {QStringLiteral("color"), argbHex(m_dark ? 0xFFFEB2B2 : 0xFFC53030)},
        {QStringLiteral("drugs"), safetyDrugs}};
}

void MarketProductDetailModel::buildGroups()
{
    // Without an index the related products are left out, while the rest of the page is still
    // built.
    if (!m_index)
        return;
    const MarketProduct &product = *m_product;
    const MarketProductIndex &index = m_index->index();
    const QSet<QString> none;
    // A missing or empty key yields no equivalents; looking up an empty key could otherwise bring
    // together unrelated products.
    const QList<MarketProductPtr> equivalents =
        product.equivalenceKey && !product.equivalenceKey->isEmpty()
        ? without(index.equivalents.value(*product.equivalenceKey), product.id, none)
        : QList<MarketProductPtr>();
    // Equivalents are the closest match, so they are collected first and withheld from the wider
    // groups. If A, B and C share a drug and B is equivalent to A, the page of A lists B as an
    // equivalent and only C under the same ingredient.
    QSet<QString> shown;
    for (const MarketProductPtr &p : equivalents)
        shown.insert(p->id);
    // This asks only whether the link is set, not whether its drug is in the catalogue, so related
    // products can appear even when no monograph does.
    const QList<MarketProductPtr> sameIngredient = product.linkedDrugId
        ? without(index.byDrug.value(*product.linkedDrugId), product.id, shown)
        : QList<MarketProductPtr>();
    // Used only without a linked drug, so this group and the same-ingredient group exclude each
    // other and a page has at most two groups. One component id is not enough to call the product
    // a combination.
    const QList<MarketProductPtr> sameComposition = !product.linkedDrugId && product.componentDrugIds.size() >= 2
        ? without(index.sameComposition.value(marketCompositionKey(product.componentDrugIds)), product.id, shown)
        : QList<MarketProductPtr>();

    const auto group = [this](const QString &key, const QString &icon, quint32 color, const QString &title,
                              const QString &note, const QList<MarketProductPtr> &products) {
        // An empty group is left out altogether, so no heading with a count of zero appears.
        if (products.isEmpty())
            return;
        QVariantList rows;
        for (const MarketProductPtr &p : products)
            rows.append(QVariantMap{{QStringLiteral("id"), p->id}, {QStringLiteral("brandName"), p->brandName}});
        // The count is that of all the rows, and every row is handed over; `kGroupRows` is not
        // applied here. Twelve equivalents give twelve rows and a title ending in "(12)".
        m_groups.append(QVariantMap{{QStringLiteral("key"), key},
                                    {QStringLiteral("icon"), icon},
                                    {QStringLiteral("color"), argbHex(color)},
                                    {QStringLiteral("title"), title + QStringLiteral(" (") + formatInt(products.size())
                                         + QLatin1Char(')')},
                                    {QStringLiteral("note"), note},
                                    {QStringLiteral("products"), rows}});
    };
    group(QStringLiteral("marketEquivalents"), QStringLiteral("swap_horiz"), 0xFF2C7A7B,
          tf("marketEquivalents", "Muadiller", m_lang),
          tf("marketEquivalentsNote", "Aynı etkin madde, aynı doz gücü ve aynı form.", m_lang), equivalents);
    group(QStringLiteral("marketSameComposition"), QStringLiteral("science"), 0xFF805AD5,
          tf("marketSameComposition", "Aynı bileşimli diğer ürünler", m_lang),
          tf("marketSameCompositionNote",
             "Aynı etkin madde bileşimi. Doz gücü veya formu farklı olabilir — birebir muadil olduğu anlamına gelmez.",
             m_lang),
          sameComposition);
    group(QStringLiteral("marketSameIngredient"), QStringLiteral("category"), 0xFF805AD5,
          tf("marketSameIngredient", "Aynı etkin maddeli diğer ürünler", m_lang),
          tf("marketSameIngredientNote", "Doz gücü veya formu farklı — birebir muadil değildir.", m_lang),
          sameIngredient);
}

void MarketProductDetailModel::buildSource()
{
    const MarketProduct &product = *m_product;
    const QString address = marketProductSourceAddress(product);
    // Both conditions must hold: the id has to fit the brand name, and the address has to pass the
    // https check. A well-formed address on a record whose id does not fit its brand is therefore
    // withheld.
    const bool linked = idMatchesBrand(product.id, product.brandName) && !address.isEmpty();
    // `url` is blank whenever `linked` is false, so the page cannot open a rejected address by
    // mistake. Both the normal and the unavailable text are always supplied, and `linked` tells
    // which one applies.
    m_source = {
        {QStringLiteral("linked"), linked},
        {QStringLiteral("url"), linked ? address : QString()},
        {QStringLiteral("title"), tf("marketProductSourceTitle", "Geri ödeme, fiyat ve reçete durumu", m_lang)},
        {QStringLiteral("body"),
         tf("marketProductSourceBody",
            "Bu uygulama geri ödeme bilgisi taşımaz — SUT sık değişir ve bayat bir kayıt yanıltır. Güncel SGK geri "
            "ödeme kodu, SUT referansı, satış fiyatı ve reçete durumu için İlaç Rehberi ürün sayfasını açın.",
            m_lang)},
        {QStringLiteral("unavailable"),
         tf("marketProductSourceUnavailable",
            "Bu kaydın kaynak bağlantısı doğrulanamadı, bu yüzden gösterilmiyor. Geri ödeme ve fiyat için ürünü İlaç "
            "Rehberi ya da SGK SUT Ek-4/A listesinden marka adıyla arayın.",
            m_lang)}};
}

} // namespace clinova
