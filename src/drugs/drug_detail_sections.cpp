#include "drugs/drug_detail_sections.h"

#include "text/search_normalize.h"

#include <QSet>

namespace clinova {

namespace {
// The tint of an accent at a given opacity (ARGB).
constexpr quint32 withAlpha(quint32 argb, double alpha)
{
    return (quint32(alpha * 255.0 + 0.5) << 24) | (argb & 0x00FFFFFF);
}
} // namespace

const DrugSectionColors kBrandNamesColors{0xFF00796B, 0xFF4DB6AC, 0xFFE0F2F1, 0xFF002925};
const DrugSectionColors kMarketProductsColors{0xFF805AD5, 0xFFB794F4, withAlpha(0xFF805AD5, 0.12),
                                              withAlpha(0xFF805AD5, 0.22)};
const DrugSectionColors kCombinationsColors{0xFF00838F, 0xFF4DD0E1, withAlpha(0xFF00838F, 0.12),
                                            withAlpha(0xFF00838F, 0.22)};
const DrugSectionColors kSourceColors{0xFF1565C0, 0xFF90CAF9, 0xFFE3F2FD, 0xFF1A2D3A};

const QList<DrugSectionStyle> &drugMonographSections()
{
    static const QList<DrugSectionStyle> sections = {
        {QStringLiteral("indications"), QStringLiteral("assignment"), {0xFF2E7D32, 0xFF81C784, 0xFFE8F5E9, 0xFF1B3A1C}},
        {QStringLiteral("spotNote"), QStringLiteral("lightbulb"), {0xFFE65100, 0xFFE65100, 0xFFFFE0B2, 0xFF4A2800}},
        {QStringLiteral("dosing"), QStringLiteral("medication"), {0xFF1565C0, 0xFF90CAF9, 0xFFE3F2FD, 0xFF0D2A4A}},
        {QStringLiteral("monitoring"), QStringLiteral("science"), {0xFF6A1B9A, 0xFFCE93D8, 0xFFF3E5F5, 0xFF2D0D40}},
        {QStringLiteral("contraindications"), QStringLiteral("block"), {0xFFC62828, 0xFFEF9A9A, 0xFFFFEBEE, 0xFF4A0E0E}},
        {QStringLiteral("sideEffects"), QStringLiteral("warning"), {0xFFE65100, 0xFFFFB74D, 0xFFFFF3E0, 0xFF4A1F00}},
        {QStringLiteral("interactions"), QStringLiteral("compare_arrows"), {0xFF00695C, 0xFF80CBC4, 0xFFE0F2F1, 0xFF003330}},
        {QStringLiteral("mechanism"), QStringLiteral("settings"), {0xFF37474F, 0xFF90A4AE, 0xFFECEFF1, 0xFF1A2427}},
    };
    return sections;
}

DrugSectionColors pregnancyCardColors(const QString &tag)
{
    if (tag == QLatin1String("pregnancy_safe"))
        return {0xFF00796B, 0xFF80CBC4, 0xFFE0F2F1, 0xFF003330};
    if (tag == QLatin1String("pregnancy_caution"))
        return {0xFFE65100, 0xFFFFB74D, 0xFFFFF3E0, 0xFF4A1F00};
    return {0xFFC62828, 0xFFEF9A9A, 0xFFFFEBEE, 0xFF4A0E0E};
}

QString drugPregnancyTag(const Drug &drug)
{
    for (const QString &tag : drug.clinicalTags) {
        if (tag == QLatin1String("pregnancy_safe") || tag == QLatin1String("pregnancy_caution")
            || tag == QLatin1String("pregnancy_contraind"))
            return tag;
    }
    return QString();
}

QList<MarketProductPtr> orderMarketProductsByBrand(const QList<MarketProductPtr> &products,
                                                   const QStringList &brandNames)
{
    QSet<QString> brands;
    for (const QString &name : brandNames) {
        const QString normalised = normalizeSearchText(name);
        if (!normalised.isEmpty())
            brands.insert(normalised);
    }
    if (brands.isEmpty())
        return products;
    auto matches = [&brands](const MarketProduct &product) {
        if (brands.contains(product.sortKey))
            return true;
        const qsizetype blank = product.sortKey.indexOf(QLatin1Char(' '));
        // The key starts with a brand followed by a blank: some prefix ending before a blank.
        for (qsizetype at = blank; at >= 0; at = product.sortKey.indexOf(QLatin1Char(' '), at + 1)) {
            if (brands.contains(product.sortKey.left(at)))
                return true;
        }
        return false;
    };
    QList<MarketProductPtr> first, rest;
    for (const MarketProductPtr &product : products)
        (matches(*product) ? first : rest).append(product);
    return first + rest;
}

} // namespace clinova
