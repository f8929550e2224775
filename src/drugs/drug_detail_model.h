#pragma once
#include "content/items/drug.h"
#include "drugs/drug_page_model.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The drug page of one drug: its title, the patient-profile band, the pregnancy card, the
// monograph sections, the brand names, the market products and combinations (only while the
// market-product switch is on), and the source. The page binds the drug id, the language, the
// theme, the profile and the switch; everything it shows is worked out here again whenever one of
// them, the catalogue, the translations or the market-product index changes.
//
// sections: [{key, title, chunks, icon, accentLight, accentDark, tintLight, tintDark, spotNote}] in
// display order; `chunks` is
// the section's text in the content markup, cut into pieces (`monographTextChunks`) so that a long
// text is laid out piece by piece. market: {visible, title, accent, tint, rows: [{id,
// brandName, atcCode}], moreText, seeAllText, seeAllRoute}; combinations: the same with `note` and
// `seeAllVisible`. source: {title, reference, url, accent, tint}. Colours are "#AARRGGBB".
class DrugDetailModel : public clinova::DrugPageModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString drugId READ drugId WRITE setDrugId NOTIFY inputsChanged)
    Q_PROPERTY(bool marketEnabled READ marketEnabled WRITE setMarketEnabled NOTIFY inputsChanged)

    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QVariantMap band READ band NOTIFY changed)
    // Changes only with the drug, the language and the content, so that the views built from it
    // stay while the theme, the profile or the market products change.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(QVariantMap brandNames READ brandNames NOTIFY changed)
    Q_PROPERTY(QVariantMap market READ market NOTIFY changed)
    Q_PROPERTY(QVariantMap combinations READ combinations NOTIFY changed)
    Q_PROPERTY(QVariantMap source READ source NOTIFY changed)

public:
    explicit DrugDetailModel(QObject *parent = nullptr);
    // For tests: the catalogue and index to read in place of the app's.
    DrugDetailModel(ContentCatalogNotifier *catalog, MarketProductIndexProvider *index, QObject *parent = nullptr);

    QString drugId() const { return m_drugId; }
    void setDrugId(const QString &id) { setInput(m_drugId, id); }
    bool marketEnabled() const { return m_marketEnabled; }
    void setMarketEnabled(bool on) { setInput(m_marketEnabled, on); }

    bool found() const { return m_drug != nullptr; }
    QString title() const;
    QString subtitle() const;
    QVariantMap band() const { return m_band; }
    QVariantList sections() const { return m_sections; }
    QVariantMap brandNames() const { return m_brandNames; }
    QVariantMap market() const { return m_market; }
    QVariantMap combinations() const { return m_combinations; }
    QVariantMap source() const { return m_source; }

signals:
    void sectionsChanged();

private:
    void recompute() override;
    QVariantList buildSections(const Drug &drug) const;
    void buildMarket(const Drug &drug);

    QString m_drugId;
    bool m_marketEnabled = false;

    DrugPtr m_drug;
    QVariantMap m_band;
    QVariantList m_sections;
    QVariantMap m_brandNames;
    QVariantMap m_market;
    QVariantMap m_combinations;
    QVariantMap m_source;
};

} // namespace clinova
