#pragma once
#include <QString>

#include <optional>

namespace clinova {

// Why a market product has no monograph in the drug reference.
enum class MarketProductScope {
    monographPending, // a medicine inside the reference whose monograph is not written yet
    notADrug,         // dialysis and rinse solutions, nutrition, formula, allergens, blood products
    outsideReference, // a medicine of a drug class the reference does not cover
};

// "MarketProductScope." followed by the value's name.
QString marketProductScopeText(MarketProductScope scope);

// The scope of a product from its active ingredient and ATC code: not a drug when the folded
// ingredient holds one of the product-kind stems anywhere (this wins over the code); outside the
// reference when the trimmed, upper-cased code starts with a prefix of the outside-reference
// table; otherwise monograph pending. Pure; never fails.
MarketProductScope marketProductScope(const QString &activeIngredient, const QString &atcCode);

// The Turkish reason text of the first outside-reference row whose prefix starts the trimmed,
// upper-cased code; nothing for any other code (the empty one included).
std::optional<QString> outsideReferenceReason(const QString &atcCode);

// The product id without "mp_", then without one trailing "-" and 3 to 5 characters of 0-9 and
// a-f, then without one trailing "-" and digits: "mp_zentor-500-mg-3fa2" gives "zentor-500-mg".
QString productIdBody(const QString &productId);

// The brand name folded, each run of characters other than a-z and 0-9 turned into one "-", and
// dashes at both ends removed: "Şurup (Çocuk)" gives "surup-cocuk".
QString brandSlug(const QString &brandName);

// Whether the product's page on the outside drug-guide site may be linked: the id's body starts
// with the first word of the brand slug (always, when the slug is empty).
bool idMatchesBrand(const QString &productId, const QString &brandName);

} // namespace clinova
