#pragma once
#include "content/items/drug.h"
#include "content/items/market_product.h"
#include "drugs/drug_page_model.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The page of one market product: its header and fields, one profile band per drug it contains,
// the way to the monographs (or the components, or a notice of why there is none), the safety
// texts of its drugs, its equivalents and related products, the disclaimer and the outside source
// link (only when the id fits the brand, and only as an https address). Everything is worked out
// again when the product id, the language, the theme, the profile, the catalogue or the index
// changes.
//
// header: {brandName, activeIngredient}; bands: [band view, see patientProfileBandView];
// fields: [{label, value, tabular}]; monograph: {visible, label, route}; components: {visible,
// title, note, cards: [{label, route}]}; scope: {visible, key, icon, text}; safety: {visible,
// title, note, drugs: [{name, contraindications, sideEffects, contraindicationsLabel,
// sideEffectsLabel}]}; groups: [{key, icon, color, title, products: [{id, brandName}]}], each
// title with its count; disclaimer: text; source: {linked, url, title, body, unavailable}.
class MarketProductDetailModel : public clinova::DrugPageModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString productId READ productId WRITE setProductId NOTIFY inputsChanged)

    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString notFoundText READ notFoundText NOTIFY changed)
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    Q_PROPERTY(QVariantList bands READ bands NOTIFY changed)
    Q_PROPERTY(QVariantList fields READ fields NOTIFY changed)
    Q_PROPERTY(QVariantMap monograph READ monograph NOTIFY changed)
    Q_PROPERTY(QVariantMap components READ components NOTIFY changed)
    Q_PROPERTY(QVariantMap scope READ scope NOTIFY changed)
    Q_PROPERTY(QVariantMap safety READ safety NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(QString disclaimer READ disclaimer NOTIFY changed)
    Q_PROPERTY(QVariantMap source READ source NOTIFY changed)
    // The texts of a product group's button: "<n> more" and "Show less".
    Q_PROPERTY(QString moreWord READ moreWord NOTIFY changed)
    Q_PROPERTY(QString showLessText READ showLessText NOTIFY changed)

public:
    // A product group shows this many products until it is expanded.
    static constexpr int kGroupRows = 8;

    explicit MarketProductDetailModel(QObject *parent = nullptr);
    MarketProductDetailModel(ContentCatalogNotifier *catalog, MarketProductIndexProvider *index,
                             QObject *parent = nullptr);

    QString productId() const { return m_productId; }
    void setProductId(const QString &id) { setInput(m_productId, id); }

    bool found() const { return m_product != nullptr; }
    QString title() const;
    QString notFoundText() const;
    QVariantMap header() const { return m_header; }
    QVariantList bands() const { return m_bands; }
    QVariantList fields() const { return m_fields; }
    QVariantMap monograph() const { return m_monograph; }
    QVariantMap components() const { return m_components; }
    QVariantMap scope() const { return m_scope; }
    QVariantMap safety() const { return m_safety; }
    QVariantList groups() const { return m_groups; }
    QString disclaimer() const;
    QVariantMap source() const { return m_source; }
    QString moreWord() const;
    QString showLessText() const;

private:
    void recompute() override;
    void buildDrugs(const QList<DrugPtr> &drugs);
    void buildGroups();
    void buildSource();

    QString m_productId;

    MarketProductPtr m_product;
    QVariantMap m_header;
    QVariantList m_bands;
    QVariantList m_fields;
    QVariantMap m_monograph;
    QVariantMap m_components;
    QVariantMap m_scope;
    QVariantMap m_safety;
    QVariantList m_groups;
    QVariantMap m_source;
};

// The display name of a drug: `plainText` of its generic name in the language.
QString drugDisplayName(const Drug &drug, const QString &lang);

// The address of the product's page on the outside drug-guide site, when it is an https address
// with a host; "" otherwise.
QString marketProductSourceAddress(const MarketProduct &product);

} // namespace clinova
