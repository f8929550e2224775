/*
 * Scores forms for the emergency category and hands them out as a table of Calculator records
 * built on first use. Constant item tables drive both sides of a calculator: the form fields are
 * generated from them, and the compute functions walk the same tables over the entered values.
 * Each compute function first decides whether enough has been answered to give a result, and
 * otherwise returns a prompt or a dash. Only then does it pick a band and fetch its texts by
 * calculator id and language. The compute functions keep no state between calls, so the same
 * values and language take the same path each time.
 */
#include "calculators/categories/emergency.h"

#include "calculators/value_readers.h"
#include "text/i18n.h"
#include "base/number_format.h"

#include <array>

namespace clinova {

namespace {
using namespace calc;

// t("calcs.<id>.results.<name>", lang)
QString resultText(const char *calcId, const char *name, const QString &lang)
{
    // Both names become part of a translation key, so renaming an id or a result name here must go
    // together with the matching text entry.
    return t(QStringLiteral("calcs.%1.results.%2").arg(QLatin1String(calcId), QLatin1String(name)), lang);
}

// The result of a form nobody has worked yet, and of one whose low result could still change
// because some item keys are missing.
CalculatorResult reviewResult(const char *calcId, bool untouched, const QString &lang)
{
    // An untouched form reads as low severity, while a partly answered one is raised to moderate
    // so that it cannot pass for a finished low result. The value stays empty in both cases, so no
    // provisional score appears.
    return {.value = {},
            .unit = {},
            .label = resultText(calcId, untouched ? "review_start" : "review_all", lang),
            .severity = untouched ? SevClass::low : SevClass::mod,
            .interpretation = resultText(calcId, untouched ? "interp_review_start" : "interp_review_all", lang)};
}

// Stops at the first ticked item. Items are looked up without a check for presence, so an absent
// key has to read as unticked.
template<std::size_t N>
bool anyTicked(const ValuesMap &values, const std::array<const char *, N> &items)
{
    for (const char *item : items) {
        if (_b(values[item]))
            return true;
    }
    return false;
}

// Fields come out in table order, so reordering an item table reorders the form but leaves the
// result unchanged.
template<std::size_t N>
QList<CalculatorField> plainCheckboxes(const std::array<const char *, N> &items)
{
    QList<CalculatorField> fields;
    for (const char *item : items)
        fields.append(checkbox(QString::fromLatin1(item)));
    return fields;
}

// ---- Alvarado ---------------------------------------------------------------------------------

struct WeightedItem
{
    const char *id;
    int points;
};

// The weights add up to 10. The declared size must match the number of rows: a larger one would
// leave a row with a null id, which the form and the scoring would both read.
constexpr std::array<WeightedItem, 8> kAlvaradoItems = {{{"migration", 1},
                                                          {"anorexia", 1},
                                                          {"nausea", 1},
                                                          {"rlq_tenderness", 2},
                                                          {"rebound", 1},
                                                          {"temperature", 1},
                                                          {"leukocytosis", 2},
                                                          {"left_shift", 1}}};

// Counts answered items separately from the points, because an item answered "no" adds nothing yet
// still counts as looked at. With all eight present and unticked the score is 0 and the low band
// is returned; with seven of them the review prompt is returned instead.
CalculatorResult computeAlvarado(const ValuesMap &values, const QString &lang)
{
    // Emptiness is tested on the whole map, so a single stored answer, even an unticked one, moves
    // the form on to the partial prompt.
    if (values.isEmpty())
        return reviewResult("alvarado", true, lang);

    int reviewed = 0;
    int score = 0;
    for (const WeightedItem &item : kAlvaradoItems) {
        // Presence of the key is what marks an item as reviewed, not its value.
        if (values.contains(item.id))
            ++reviewed;
        if (_b(values[item.id]))
            score += item.points;
    }
    // A score of 5 or more can no longer fall back to the low band, whatever the missing items.
    if (score < 5 && reviewed < static_cast<int>(kAlvaradoItems.size()))
        return reviewResult("alvarado", false, lang);

    // Reaching this point with a score below 5 means that every item was answered. A higher score
    // may still be partial: rlq_tenderness, leukocytosis and nausea alone give 2 + 2 + 1 = 5,
    // which is reported as moderate and can still rise to the high band from 7.
    CalculatorResult result{.value = formatInt(score), .unit = resultText("alvarado", "points", lang)};
    if (score <= 4) {
        result.label = resultText("alvarado", "risk_low", lang);
        result.severity = SevClass::low;
        result.interpretation = resultText("alvarado", "low", lang);
    } else if (score <= 6) {
        result.label = resultText("alvarado", "risk_mod", lang);
        result.severity = SevClass::mod;
        result.interpretation = resultText("alvarado", "mod", lang);
    } else {
        result.label = resultText("alvarado", "risk_high", lang);
        result.severity = SevClass::high;
        // The text name "critical" is only a translation key; the severity of this band is high.
        result.interpretation = resultText("alvarado", "critical", lang);
    }
    return result;
}

QList<CalculatorField> alvaradoFields()
{
    QList<CalculatorField> fields;
    // Passing the points from the scoring table keeps each checkbox in step with what its tick
    // adds.
    for (const WeightedItem &item : kAlvaradoItems)
        fields.append(checkbox(QString::fromLatin1(item.id), item.points));
    return fields;
}

// ---- NEXUS and the Ottawa ankle rules ---------------------------------------------------------

// The two rules share one shape: any ticked criterion makes the rule positive at once; a
// negative rule needs every criterion looked at.
struct RuleTexts
{
    const char *calcId;
    const char *positiveValue;
    const char *negativeValue;
    const char *positiveLabel;
    const char *negativeLabel;
    SevClass positiveSeverity;
};

// N is deduced from the item table, so the completeness test follows the table when a criterion is
// added or removed.
template<std::size_t N>
CalculatorResult computeRule(const ValuesMap &values, const QString &lang, const std::array<const char *, N> &items,
                             const RuleTexts &texts)
{
    if (values.isEmpty())
        return reviewResult(texts.calcId, true, lang);
    const bool positive = anyTicked(values, items);
    // The order of the two conditions carries the rule: one ticked NEXUS criterion gives a
    // positive result with the other four unanswered, whereas four unticked answers out of five
    // still return the review prompt.
    if (!positive && _reviewedCount(values, items) < static_cast<int>(N))
        return reviewResult(texts.calcId, false, lang);
    return {.value = resultText(texts.calcId, positive ? texts.positiveValue : texts.negativeValue, lang),
            .unit = {},
            .label = resultText(texts.calcId, positive ? texts.positiveLabel : texts.negativeLabel, lang),
            .severity = positive ? texts.positiveSeverity : SevClass::low,
            .interpretation = resultText(texts.calcId, positive ? "interp_yes" : "interp_no", lang)};
}

constexpr std::array<const char *, 5> kNexusItems = {"midline_tenderness", "intoxication", "altered_loc",
                                                     "focal_neuro", "distracting_injury"};
constexpr std::array<const char *, 3> kOttawaItems = {"malleolar_tenderness", "midfoot_tenderness",
                                                      "cannot_bear_weight"};

CalculatorResult computeNexus(const ValuesMap &values, const QString &lang)
{
    static const RuleTexts kTexts{"nexus", "positive", "negative", "imaging_yes", "imaging_no", SevClass::critical};
    return computeRule(values, lang, kNexusItems, kTexts);
}

CalculatorResult computeOttawa(const ValuesMap &values, const QString &lang)
{
    static const RuleTexts kTexts{"ottawa", "xray_yes", "xray_no", "action_yes", "action_no", SevClass::high};
    return computeRule(values, lang, kOttawaItems, kTexts);
}

// ---- LRINEC -----------------------------------------------------------------------------------

// One laboratory band: its option code and the points it adds.
struct Band
{
    const char *code;
    int points;
};

struct LrinecItem
{
    const char *id;
    std::array<Band, 3> bands; // a code of nullptr ends a shorter list
};

// The highest points of the six items are 4, 2, 2, 2, 2 and 1, so the score runs from 0 to 13. The
// codes are matched exactly against the stored choice, so changing one here makes values saved
// under the old code count as not chosen.
constexpr std::array<LrinecItem, 6> kLrinecItems = {{
    {"crp", {{{"lt150", 0}, {"gt150", 4}, {nullptr, 0}}}},
    {"wbc", {{{"lt15", 0}, {"15_to_25", 1}, {"gt25", 2}}}},
    {"hgb", {{{"gt13_5", 0}, {"11_to_13_5", 1}, {"lt11", 2}}}},
    {"sodium", {{{"ge135", 0}, {"lt135", 2}, {nullptr, 0}}}},
    {"creatinine", {{{"le1_41", 0}, {"gt1_41", 2}, {nullptr, 0}}}},
    {"glucose", {{{"le180", 0}, {"gt180", 1}, {nullptr, 0}}}},
}};

// The points of the chosen band, or nothing when no band of the field is chosen. A value that
// is not one of the field's codes (a measured number copied from another calculator's field of
// the same id) counts as not chosen: scoring it as 0 would understate the risk.
std::optional<int> bandPoints(const ValuesMap &values, const LrinecItem &item)
{
    const Value &value = values[item.id];
    if (!value.isText())
        return std::nullopt;
    for (const Band &band : item.bands) {
        // The null test must come first: a terminator would otherwise compare equal to an empty
        // text and score it as 0 points.
        if (band.code && value.asText() == QLatin1String(band.code))
            return band.points;
    }
    return std::nullopt;
}

// Needs a valid band for all six items, even when the points so far already reach the top band.
// For example, gt150, gt25 and lt11 give 4 + 2 + 2 = 8, yet the result stays a dash until sodium,
// creatinine and glucose are chosen.
CalculatorResult computeLrinec(const ValuesMap &values, const QString &lang)
{
    int score = 0;
    for (const LrinecItem &item : kLrinecItems) {
        const std::optional<int> points = bandPoints(values, item);
        // An empty optional means not chosen, while a contained 0 is a real answer that lets the
        // loop go on.
        if (!points)
            return {.value = kEmDash, .unit = {}, .label = {}, .severity = SevClass::info, .interpretation = {}};
        score += *points;
    }

    CalculatorResult result{.value = formatInt(score), .unit = resultText("lrinec", "points", lang)};
    if (score <= 5) {
        result.severity = SevClass::low;
        result.label = resultText("lrinec", "risk_low", lang);
        result.interpretation = resultText("lrinec", "interp_low", lang);
    } else if (score >= 8) {
        result.severity = SevClass::critical;
        result.label = resultText("lrinec", "risk_high", lang);
        result.interpretation = resultText("lrinec", "interp_high", lang);
    } else {
        // Only 6 and 7 arrive here, for example gt150 with lt135 and the other items at 0, which
        // is 4 + 2 = 6.
        result.severity = SevClass::mod;
        result.label = resultText("lrinec", "risk_mod", lang);
        result.interpretation = resultText("lrinec", "interp_mod", lang);
    }
    return result;
}

QList<CalculatorField> lrinecFields()
{
    QList<CalculatorField> fields;
    for (const LrinecItem &item : kLrinecItems) {
        QList<Value> options;
        for (const Band &band : item.bands) {
            // Terminators are skipped, so a two-band item offers two options and none that
            // bandPoints would refuse.
            if (band.code)
                options.append(Value(band.code));
        }
        fields.append(selectField(QString::fromLatin1(item.id), true, options));
    }
    return fields;
}

} // namespace

const std::vector<Calculator> &emergencyCalculators()
{
    // Initialised once, on the first call, and then shared by reference, so callers can keep
    // pointers to the entries. The item tables it reads are constexpr, so they are ready even if
    // that call happens during static initialisation.
    static const std::vector<Calculator> kCalculators = {
        {.id = QStringLiteral("alvarado"),
         .category = QStringLiteral("emergency"),
         .icon = QStringLiteral("personal_injury_outlined"),
         .iconColor = 0xFFE74C3C,
         .combinable = true,
         .fields = alvaradoFields(),
         .compute = computeAlvarado,
         .keywords = {"apandisit", "appendicitis", "sağ alt kadran ağrısı", "right lower quadrant", "karın ağrısı",
                      "apandisit skoru", "Appendizitis", "Blinddarmentzündung"}},
        {.id = QStringLiteral("nexus"),
         .category = QStringLiteral("emergency"),
         .icon = QStringLiteral("airline_seat_flat_angled"),
         .iconColor = 0xFFF39C12,
         .combinable = true,
         .fields = plainCheckboxes(kNexusItems),
         .compute = computeNexus,
         .keywords = {"servikal vertebra", "boyun travması", "c-spine", "cervical", "boyun kırığı", "boyun",
                      "boyun yaralanma", "Halswirbelsäule", "Zervikaltrauma"}},
        {.id = QStringLiteral("ottawa"),
         .category = QStringLiteral("emergency"),
         .icon = QStringLiteral("directions_walk"),
         .iconColor = 0xFF3498DB,
         .combinable = true,
         .fields = plainCheckboxes(kOttawaItems),
         .compute = computeOttawa,
         .keywords = {"ayak bileği travması", "ayak fraktürü", "ankle fracture", "Ottawa rules", "ayak",
                      "ayak bileği kuralları", "Knöchelfraktur", "Ottawa-Regeln"}},
        {.id = QStringLiteral("lrinec"),
         .category = QStringLiteral("emergency"),
         .icon = QStringLiteral("warning_amber_sharp"),
         .iconColor = 0xFFC0392B,
         .combinable = true,
         .fields = lrinecFields(),
         .compute = computeLrinec,
         .keywords = {"nekrotizan fasiit", "deri enfeksiyonu", "fasciitis", "necrotizing", "derin enfeksiyon",
                      "deri nekroz", "LRINEC skoru", "Nekrotisierende Fasziitis"}},
    };
    return kCalculators;
}

} // namespace clinova
