/*
 * Prepares everything a drug's page shows as variant maps and lists for the view. recompute looks
 * the drug up by m_drugId in the catalog and rebuilds the profile band, monograph sections, brand
 * names, market products, combinations and source from the current language, theme and profile.
 * The title and subtitle are instead worked out on reading, from the drug recompute found.
 * Sections carry the colours of both themes and have their own signal, while the other blocks
 * coloured here hold those of the current theme and follow `changed`.
 */
#include "drugs/drug_detail_model.h"

#include "base/number_format.h"
#include "chrome/app_theme.h"
#include "content/provider/content_catalog_notifier.h"
#include "drugs/drug_detail_sections.h"
#include "drugs/drug_list_model.h"
#include "drugs/market_product_index_provider.h"
#include "drugs/patient_profile_band.h"
#include "text/i18n.h"

namespace clinova {

namespace {

// Both themes' colours: the sections stay the same views when the theme changes.
QVariantMap themeColorsOf(const DrugSectionColors &colors)
{
    return {{QStringLiteral("accentLight"), argbHex(colors.accentLight)},
            {QStringLiteral("accentDark"), argbHex(colors.accentDark)},
            {QStringLiteral("tintLight"), argbHex(colors.tintLight)},
            {QStringLiteral("tintDark"), argbHex(colors.tintDark)}};
}

// Picks the colours of one theme, so a map built with it has to be rebuilt when the theme changes.
// recompute does that for the brand names, market and source blocks.
QVariantMap colorsOf(const DrugSectionColors &colors, bool dark)
{
    return {{QStringLiteral("accent"), argbHex(dark ? colors.accentDark : colors.accentLight)},
            {QStringLiteral("tint"), argbHex(dark ? colors.tintDark : colors.tintLight)}};
}

QVariantList productRows(const QList<MarketProductPtr> &products, qsizetype count)
{
    QVariantList rows;
    // `count` is an upper limit; the smaller of the two keeps at() inside a shorter list.
    for (qsizetype i = 0; i < std::min(count, products.size()); ++i) {
        const MarketProduct &product = *products.at(i);
        rows.append(QVariantMap{{QStringLiteral("id"), product.id},
                                {QStringLiteral("brandName"), product.brandName},
                                {QStringLiteral("atcCode"), product.atcCode}});
    }
    return rows;
}

QString seeAllText(qsizetype count, const QString &lang)
{
    return tFallback(QStringLiteral("ui.marketProductsSeeAll"), QStringLiteral("Tümünü gör"), lang)
        + QStringLiteral(" (") + formatInt(count) + QLatin1Char(')');
}

} // namespace

// Uses the shared catalog and market index; the other constructor takes them as arguments.
DrugDetailModel::DrugDetailModel(QObject *parent)
    : DrugDetailModel(ContentCatalogNotifier::instance(), MarketProductIndexProvider::instance(), parent)
{
}

DrugDetailModel::DrugDetailModel(ContentCatalogNotifier *catalog, MarketProductIndexProvider *index, QObject *parent)
    : DrugPageModel(catalog, index, parent)
{
    // Fills the properties before the first reader. As long as m_drugId matches no drug, or the
    // catalog has no value yet, the blocks are empty.
    recompute();
}

// The generic name in the page's language, followed by the brand names in brackets when there are
// some: "Generic (BrandA, BrandB)".
QString DrugDetailModel::title() const
{
    if (!m_drug)
        return QString();
    QString title = tFallbackPlain(QStringLiteral("drugs.") + m_drug->id + QStringLiteral(".genericName"),
                                   m_drug->genericName, m_lang);
    if (!m_drug->brandNames.isEmpty())
        title += QStringLiteral(" (") + m_drug->brandNames.join(QStringLiteral(", ")) + QLatin1Char(')');
    return title;
}

QString DrugDetailModel::subtitle() const
{
    if (!m_drug)
        return QString();
    return tFallbackPlain(QStringLiteral("drugs.") + m_drug->id + QStringLiteral(".subcategory"), m_drug->subcategory,
                          m_lang);
}

void DrugDetailModel::recompute()
{
    // Reset before the search, so a drug that is gone from the catalog, or a catalog without a
    // value, empties the page and does not leave the previous drug on it.
    m_drug = nullptr;
    if (m_catalog && m_catalog->hasValue()) {
        for (const DrugPtr &drug : m_catalog->catalog().drugs()) {
            if (drug->id == m_drugId) {
                m_drug = drug;
                break;
            }
        }
    }
    // The blocks are emptied first because they are filled only when a drug is found, and because
    // buildMarket adds to its maps by key: entries of the previous drug would otherwise survive in
    // a hidden block.
    m_band.clear();
    // Built in a local list, so that the new sections can be compared with those still shown.
    QVariantList sections;
    m_brandNames.clear();
    m_market.clear();
    m_combinations.clear();
    m_source.clear();
    if (m_drug) {
        const Drug &drug = *m_drug;
        m_band = patientProfileBandView(drug, m_profile, m_lang, m_dark);
        sections = buildSections(drug);
        buildMarket(drug);
        // The assignment replaces the whole map, so the colours come first and the other keys are
        // added after it.
        m_brandNames = colorsOf(kBrandNamesColors, m_dark);
        m_brandNames.insert(QStringLiteral("visible"), !drug.brandNames.isEmpty());
        m_brandNames.insert(QStringLiteral("title"), t(QStringLiteral("drugFields.brandNames"), m_lang));
        m_brandNames.insert(QStringLiteral("names"), drug.brandNames);
        m_source = colorsOf(kSourceColors, m_dark);
        m_source.insert(QStringLiteral("title"), t(QStringLiteral("drugFields.source"), m_lang));
        m_source.insert(QStringLiteral("reference"), drug.reference);
        m_source.insert(QStringLiteral("url"), drug.referenceUrl);
    }
    // Compared before the move below, which gives the new list away. Section maps do not depend on
    // m_dark, so a change of theme alone leaves them equal and sectionsChanged is not sent.
    const bool sectionsDiffer = sections != m_sections;
    m_sections = std::move(sections);
    // Sent on every run, and only after all members hold their new values, so a listener reading
    // several properties sees one consistent drug.
    emit changed();
    if (sectionsDiffer)
        emit sectionsChanged();
}

// Each section map has the same keys, whatever its source, so one delegate can show them all. The
// pregnancy card comes first when the drug has a tag; the rest follow the order of
// drugMonographSections().
QVariantList DrugDetailModel::buildSections(const Drug &drug) const
{
    QVariantList sections;
    const QString pregnancyTag = drugPregnancyTag(drug);
    if (!pregnancyTag.isEmpty()) {
        QVariantMap section = themeColorsOf(pregnancyCardColors(pregnancyTag));
        section.insert(QStringLiteral("key"), QStringLiteral("pregnancy"));
        section.insert(QStringLiteral("title"), t(QStringLiteral("drugFields.pregnancyUse"), m_lang));
        // The label is wrapped in a list of one, since the sections below deliver their text as a
        // list of chunks.
        section.insert(QStringLiteral("chunks"), QStringList{drugTagLabel(pregnancyTag, m_lang)});
        section.insert(QStringLiteral("icon"), QStringLiteral("pregnant_woman"));
        section.insert(QStringLiteral("spotNote"), false);
        sections.append(section);
    }
    for (const DrugSectionStyle &style : drugMonographSections()) {
        // The spot note is an entry of the style list like the other fields and takes its place
        // from there, but it has its own title key, text source and condition.
        const bool spotNote = style.field == QLatin1String("spotNote");
        // This check also protects the dereference of drug.spotNote further down.
        if (spotNote && !drug.spotNote)
            continue;
        QVariantMap section = themeColorsOf(style.colors);
        section.insert(QStringLiteral("key"), style.field);
        section.insert(QStringLiteral("title"), spotNote ? t(QStringLiteral("ui.spotNote"), m_lang)
                                                         : t(QStringLiteral("drugFields.") + style.field, m_lang));
        // drug.spotNote holds the last part of a translation key, not the note itself. The other
        // fields are looked up under "drugs.", the drug's id and the field name, with the drug's
        // own value as the fallback.
        const QString text = spotNote ? t(QStringLiteral("drugSpotNotes.") + *drug.spotNote, m_lang)
                                      : tFallback(QStringLiteral("drugs.") + drug.id + QLatin1Char('.') + style.field,
                                                  drugFieldValue(drug, style.field), m_lang);
        section.insert(QStringLiteral("chunks"), monographTextChunks(text));
        section.insert(QStringLiteral("icon"), style.icon);
        section.insert(QStringLiteral("spotNote"), spotNote);
        sections.append(section);
    }
    return sections;
}

void DrugDetailModel::buildMarket(const Drug &drug)
{
    // Both blocks start hidden, so the early return and an empty product list need no further
    // step; a block that is shown replaces its map and sets `visible` again.
    m_market.insert(QStringLiteral("visible"), false);
    m_combinations.insert(QStringLiteral("visible"), false);
    if (!m_marketEnabled || !m_index)
        return;
    const MarketProductIndex &index = m_index->index();

    const QList<MarketProductPtr> &products = index.byDrug.value(drug.id);
    if (!products.isEmpty()) {
        // Ordered before the rows are cut to the limit, so the order decides which products appear
        // on the page and which only behind the link.
        const QList<MarketProductPtr> ordered = orderMarketProductsByBrand(products, drug.brandNames);
        m_market = colorsOf(kMarketProductsColors, m_dark);
        m_market.insert(QStringLiteral("visible"), true);
        m_market.insert(QStringLiteral("title"), tFallback(QStringLiteral("ui.marketProductsForDrug"),
                                                           QStringLiteral("Piyasadaki Ürünler"), m_lang));
        m_market.insert(QStringLiteral("rows"), productRows(ordered, kDrugPageMarketRows));
        // Zero or negative when all products fit, which leaves moreText empty; one product above
        // the limit gives 1. The link's text below counts all products, not only the hidden ones.
        const qsizetype hidden = ordered.size() - kDrugPageMarketRows;
        m_market.insert(QStringLiteral("moreText"),
                        hidden > 0 ? formatInt(hidden) + QLatin1Char(' ')
                                + tFallback(QStringLiteral("ui.marketProductsMore"), QStringLiteral("tane daha"), m_lang)
                                   : QString());
        m_market.insert(QStringLiteral("seeAllText"), seeAllText(ordered.size(), m_lang));
        // The link filters by `drug` here and by `component` for the combinations, matching the
        // two separate lists of the index.
        m_market.insert(QStringLiteral("seeAllRoute"), QStringLiteral("/market-products?drug=") + drug.id);
    }

    const QList<MarketProductPtr> &combinations = index.combinationsByComponent.value(drug.id);
    if (!combinations.isEmpty()) {
        // Combinations keep the order of the index and have their own row limit. They carry a note
        // and a seeAllVisible flag in place of moreText, so the link is offered only when rows
        // were cut off.
        m_combinations = colorsOf(kCombinationsColors, m_dark);
        m_combinations.insert(QStringLiteral("visible"), true);
        m_combinations.insert(QStringLiteral("title"),
                              tFallback(QStringLiteral("ui.marketCombinationsForDrug"),
                                        QStringLiteral("Bu Maddeyi İçeren Kombinasyonlar"), m_lang));
        m_combinations.insert(
            QStringLiteral("note"),
            tFallback(QStringLiteral("ui.marketCombinationsNote"),
                      QStringLiteral("Bu ürünler başka etkin maddeler de içerir; bu monografinin dozunu taşımazlar."),
                      m_lang));
        m_combinations.insert(QStringLiteral("rows"), productRows(combinations, kDrugPageCombinationRows));
        m_combinations.insert(QStringLiteral("seeAllVisible"), combinations.size() > kDrugPageCombinationRows);
        m_combinations.insert(QStringLiteral("seeAllText"), seeAllText(combinations.size(), m_lang));
        m_combinations.insert(QStringLiteral("seeAllRoute"), QStringLiteral("/market-products?component=") + drug.id);
    }
}

} // namespace clinova
