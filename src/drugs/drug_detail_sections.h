#pragma once
#include "content/items/drug.h"
#include "content/items/market_product.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace clinova {

// The colours of one section of the drug page (ARGB), for the light and the dark theme.
struct DrugSectionColors
{
    quint32 accentLight, accentDark;
    quint32 tintLight, tintDark;
};

// One monograph section of the drug page, in display order.
struct DrugSectionStyle
{
    QString field;    // the drug field, also "drugFields.<field>"; "spotNote" for the spot note
    QString icon;     // Material icon name
    DrugSectionColors colors;
};

// The monograph sections after the pregnancy card: indications, spot note, dosing, monitoring,
// contraindications, side effects, interactions, mechanism.
const QList<DrugSectionStyle> &drugMonographSections();

// The pregnancy card's colours by tag (pregnancy_safe, pregnancy_caution, pregnancy_contraind).
DrugSectionColors pregnancyCardColors(const QString &tag);
// The drug's first clinical tag that is a pregnancy tag, "" when it has none.
QString drugPregnancyTag(const Drug &drug);

// Brand names, market products, combinations and source.
extern const DrugSectionColors kBrandNamesColors;
extern const DrugSectionColors kMarketProductsColors;
extern const DrugSectionColors kCombinationsColors;
extern const DrugSectionColors kSourceColors;

// At most this many market-product rows and combination rows on the drug page.
constexpr int kDrugPageMarketRows = 5;
constexpr int kDrugPageCombinationRows = 4;

// A monograph text cut into pieces of about `chunkSize` UTF-16 code units or more, so that a long
// text is shown piece by piece: cuts fall only at a line break, or after a sentence end (".", ";",
// "!" or "?" followed by a blank) outside a link and outside a bold or italic run. Joined with the
// cut whitespace dropped, the pieces give the text again; a short text is one piece.
QStringList monographTextChunks(const QString &text, int chunkSize = 1500);

// The products whose brand matches one of the drug's brand names first (normalised brand equal to
// a normalised brand name, or starting with it and a blank), then the others, each part in the
// incoming order. Brand names that normalise to "" take no part; with none left, the order stays.
QList<MarketProductPtr> orderMarketProductsByBrand(const QList<MarketProductPtr> &products,
                                                   const QStringList &brandNames);

} // namespace clinova
