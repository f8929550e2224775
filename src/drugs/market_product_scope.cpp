/*
 * Classifies products that have no monograph and checks whether a product id fits its brand name.
 * Both tasks rest on `fold`, which brings Turkish text to plain lower-case letters so that it can
 * be compared with fixed stems or with ids. The classification tries the ingredient text first and
 * falls back to a table of ATC prefixes. The link check reduces the id and the brand to comparable
 * slugs and tests the start of one against the other.
 */
#include "drugs/market_product_scope.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace clinova {

namespace {

// Lower case by the language-independent mapping of each character, then the Turkish letters and
// the circumflex vowels folded to plain Latin letters. Every other character passes unchanged.
QString fold(const QString &text)
{
    // Applied after the lower-casing, so small letters suffice, except for "İ", which the loop
    // below leaves as it is. "I", "ı", "İ" and "i" therefore all end as "i".
    static const std::pair<QString, QString> table[] = {
        {QStringLiteral("ı"), QStringLiteral("i")}, {QStringLiteral("İ"), QStringLiteral("i")},
        {QStringLiteral("ğ"), QStringLiteral("g")}, {QStringLiteral("ü"), QStringLiteral("u")},
        {QStringLiteral("ş"), QStringLiteral("s")}, {QStringLiteral("ö"), QStringLiteral("o")},
        {QStringLiteral("ç"), QStringLiteral("c")}, {QStringLiteral("â"), QStringLiteral("a")},
        {QStringLiteral("î"), QStringLiteral("i")}, {QStringLiteral("û"), QStringLiteral("u")},
    };
    QString folded;
    folded.reserve(text.size());
    // One character at a time, so that "İ" stays one character (a whole-text lower-casing
    // would add a combining dot after it).
    for (const QChar c : text)
        folded.append(c == QChar(0x0130) ? c : c.toLower());
    for (const auto &[from, to] : table)
        folded.replace(from, to);
    return folded;
}

// Product kinds the reference writes no monograph for, in folded form.
const QStringList &notADrugStems()
{
    // Compared with folded text, so a stem written with a capital or a Turkish letter would not
    // match.
    static const QStringList stems = {
        QStringLiteral("diyaliz"),       QStringLiteral("beslenme"),          QStringLiteral("mama"),
        QStringLiteral("allerjen"),      QStringLiteral("aminoasit"),         QStringLiteral("amino asit"),
        QStringLiteral("human albumin"), QStringLiteral("fibrin yapistirici"), QStringLiteral("pnomoni polisakkarit"),
        QStringLiteral("hemofiltrasyon"), QStringLiteral("anti hemofilik"),   QStringLiteral("faktor"),
        QStringLiteral("immunglobulin"), QStringLiteral("karbonhidrat"),
    };
    return stems;
}

// ATC prefix and the Turkish reason text, in table order.
const std::pair<QString, QString> kOutsideReference[] = {
    {QStringLiteral("J07"), QStringLiteral("aşı")},
    {QStringLiteral("J06"), QStringLiteral("immün serum / immünglobulin")},
    {QStringLiteral("B05"), QStringLiteral("IV solüsyon ve parenteral beslenme")},
    {QStringLiteral("B02B"), QStringLiteral("K vitamini ve hemostatik ajan")},
    {QStringLiteral("A11"), QStringLiteral("vitamin")},
    {QStringLiteral("A12"), QStringLiteral("mineral takviyesi")},
    {QStringLiteral("A16"), QStringLiteral("metabolik enzim ve özel diyet ürünü")},
    {QStringLiteral("C05C"), QStringLiteral("venotonik / bitkisel flavonoid")},
    {QStringLiteral("A10X"), QStringLiteral("tatlandırıcı")},
};

QString normalisedCode(const QString &atcCode)
{
    // The table's prefixes are upper case and matched from the first character, so " j07bb02" has
    // to become "J07BB02" to be found.
    return atcCode.trimmed().toUpper();
}

} // namespace

QString marketProductScopeText(MarketProductScope scope)
{
    switch (scope) {
    case MarketProductScope::monographPending: return QStringLiteral("MarketProductScope.monographPending");
    case MarketProductScope::notADrug: return QStringLiteral("MarketProductScope.notADrug");
    case MarketProductScope::outsideReference: return QStringLiteral("MarketProductScope.outsideReference");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

MarketProductScope marketProductScope(const QString &activeIngredient, const QString &atcCode)
{
    const QString ingredient = fold(activeIngredient);
    for (const QString &stem : notADrugStems()) {
        // "Faktör VIII" folds to "faktor viii", which contains "faktor", so the code is not
        // consulted at all.
        if (ingredient.contains(stem))
            return MarketProductScope::notADrug;
    }
    return outsideReferenceReason(atcCode) ? MarketProductScope::outsideReference
                                           : MarketProductScope::monographPending;
}

std::optional<QString> outsideReferenceReason(const QString &atcCode)
{
    const QString code = normalisedCode(atcCode);
    // No prefix in the table is the start of another, so at most one row can match. "B02BA01"
    // matches "B02B", while "B02AA02" matches nothing.
    for (const auto &[prefix, reason] : kOutsideReference) {
        if (code.startsWith(prefix))
            return reason;
    }
    return std::nullopt;
}

QString productIdBody(const QString &productId)
{
    // `\z` ties the match to the very end of the text; `$` would also accept a place before a
    // final line break.
    static const QRegularExpression hexSuffix(QStringLiteral("-[0-9a-f]{3,5}\\z"));
    static const QRegularExpression numberSuffix(QStringLiteral("-[0-9]+\\z"));
    QString body = productId.startsWith(QLatin1String("mp_")) ? productId.mid(3) : productId;
    // The order matters, because the number pattern looks at the end left by this step:
    // "mp_zentor-500-3fa2" becomes "zentor-500" and then "zentor". A number of 3 to 5 digits also
    // fits the first pattern.
    body.remove(hexSuffix);
    body.remove(numberSuffix);
    return body;
}

QString brandSlug(const QString &brandName)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edges(QStringLiteral("^-+|-+\\z"));
    // Folding comes first, since the pattern below would turn capitals and Turkish letters into
    // dashes. "Zentor® 500 mg (Film)" becomes "zentor-500-mg-film-" and, without the edge dash,
    // "zentor-500-mg-film".
    QString slug = fold(brandName);
    slug.replace(others, QStringLiteral("-"));
    slug.remove(edges);
    return slug;
}

bool idMatchesBrand(const QString &productId, const QString &brandName)
{
    // The whole slug when it has no dash. Only this word is compared, because strength and form
    // may be written differently in the id.
    const QString firstWord = brandSlug(brandName).section(QLatin1Char('-'), 0, 0);
    if (firstWord.isEmpty())
        return true;
    // A prefix test, not a comparison of words: "zentor" accepts the body "zentor-500-mg" and also
    // "zentorplus".
    return productIdBody(productId).startsWith(firstWord);
}

} // namespace clinova
