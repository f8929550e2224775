/*
 * Checks four emergency scoring tools, Alvarado, NEXUS, Ottawa ankle and LRINEC, from their
 * registered definitions through to the results they compute. Metadata and field lists are
 * compared first; then a table of keyed rows drives one shared result check, with rows placed on
 * both sides of the score cut-offs and for untouched, partial and invalid input. Two further tests
 * pin a few exact English texts and run sample forms through every language. The tests share only
 * constant inputs, so none depends on another having run.
 */
#include "calculators/all_calculators.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {
// Expected value of a LRINEC result that cannot be scored; such rows also expect no unit, label or
// interpretation.
const QString kDash = QStringLiteral("\u2014");

// A LRINEC form: crp, wbc, hgb, sodium, creatinine, glucose in that order.
ValuesMap lrinec(const char *crp, const char *wbc, const char *hgb, const char *sodium, const char *creatinine,
                 const char *glucose)
{
    // All six parameters have the same type, so swapped arguments still compile; the order has to
    // follow the comment above.
    return vals({{"crp", crp}, {"wbc", wbc}, {"hgb", hgb}, {"sodium", sodium}, {"creatinine", creatinine},
                 {"glucose", glucose}});
}
// Baseline that scores 0. Rows replace single bands with with(), so the expected score is just the
// sum of the points for the replaced bands.
const ValuesMap kLrinecLowest = lrinec("lt150", "lt15", "gt13_5", "ge135", "le1_41", "le180");
} // namespace

// Qt Test runs each private slot as a test, except that results_data() supplies the rows for
// results() and is paired with it by name. Renaming one without the other breaks that link.
class TestEmergency : public QObject
{
    Q_OBJECT

private slots:
    void definitions()
    {
        struct Expected
        {
            // A plain C string lets the id serve both as the lookup key and as the QVERIFY2
            // failure message.
            const char *id, *icon;
            quint32 color;
        };
        // Each element spells out Expected because a range-for over a braced list can only deduce
        // its type when all elements share one.
        for (const Expected &e : {Expected{"alvarado", "personal_injury_outlined", 0xFFE74C3C},
                                  Expected{"nexus", "airline_seat_flat_angled", 0xFFF39C12},
                                  Expected{"ottawa", "directions_walk", 0xFF3498DB},
                                  Expected{"lrinec", "warning_amber_sharp", 0xFFC0392B}}) {
            const Calculator *calculator = findDefinedCalculatorById(e.id);
            // A failed QVERIFY2 returns from the test, so the pointer is not dereferenced below
            // when the lookup finds nothing.
            QVERIFY2(calculator, e.id);
            QCOMPARE(calculator->category, QStringLiteral("emergency"));
            QCOMPARE(calculator->icon, QString::fromLatin1(e.icon));
            QCOMPARE(calculator->iconColor, e.color);
            QVERIFY(calculator->combinable);
        }
        // The whole list is compared, so order, keys and weights all count. The weights add up to
        // 10, the top score expected in the results table.
        QCOMPARE(calculatorById("alvarado").fields,
                 (QList<CalculatorField>{checkbox("migration", 1), checkbox("anorexia", 1), checkbox("nausea", 1),
                                         checkbox("rlq_tenderness", 2), checkbox("rebound", 1),
                                         checkbox("temperature", 1), checkbox("leukocytosis", 2),
                                         checkbox("left_shift", 1)}));
        // No weights are given here: one ticked box decides the result, so there is no sum to
        // form.
        QCOMPARE(calculatorById("nexus").fields,
                 (QList<CalculatorField>{checkbox("midline_tenderness"), checkbox("intoxication"),
                                         checkbox("altered_loc"), checkbox("focal_neuro"),
                                         checkbox("distracting_injury")}));
        QCOMPARE(calculatorById("ottawa").fields,
                 (QList<CalculatorField>{checkbox("malleolar_tenderness"), checkbox("midfoot_tenderness"),
                                         checkbox("cannot_bear_weight")}));
        // These codes are the exact strings the result rows pass in. Renaming a band means
        // changing kLrinecLowest and the rows too, or they turn into unknown codes that yield a
        // dash.
        QCOMPARE(calculatorById("lrinec").fields,
                 (QList<CalculatorField>{selectField("crp", true, {"lt150", "gt150"}),
                                         selectField("wbc", true, {"lt15", "15_to_25", "gt25"}),
                                         selectField("hgb", true, {"gt13_5", "11_to_13_5", "lt11"}),
                                         selectField("sodium", true, {"ge135", "lt135"}),
                                         selectField("creatinine", true, {"le1_41", "gt1_41"}),
                                         selectField("glucose", true, {"le180", "gt180"})}));
        // Keywords are only spot-checked at one end of the list or by count, so adding one at the
        // end for Alvarado or LRINEC, or anywhere for NEXUS, fails here.
        QCOMPARE(calculatorById("alvarado").keywords.last(), QStringLiteral("Blinddarmentzündung"));
        QCOMPARE(calculatorById("nexus").keywords.size(), 9);
        QCOMPARE(calculatorById("ottawa").keywords.first(), QStringLiteral("ayak bileği travması"));
        QCOMPARE(calculatorById("lrinec").keywords.last(), QStringLiteral("Nekrotisierende Fasziitis"));
    }

    void results_data()
    {
        // Columns must exist before the first row is added, since Qt Test fills each row by
        // column.
        addResultColumns();

        // Alvarado: RLQ tenderness and leukocytosis 2, the others 1; <=4 low, 5-6 mod, >=7 high
        addKeyedResultRow("alvarado untouched", "alvarado", ValuesMap(), "en", "", "", SevClass::low, "review_start",
            "interp_review_start");
        // Two points would be in the low band, but the seven open boxes could still raise the
        // score, so a review prompt is expected and no number. An untouched form differs in being
        // low severity with its own prompt.
        addKeyedResultRow("alvarado partial low", "alvarado", vals({{"rlq_tenderness", true}}), "en", "", "",
            SevClass::mod, "review_all", "interp_review_all");
        addKeyedResultRow("alvarado partial 4", "alvarado",
            vals({{"rlq_tenderness", true}, {"leukocytosis", true}, {"anorexia", false}}), "de", "", "", SevClass::mod,
            "review_all", "interp_review_all");
        // 2 + 2 + 1 = 5 gives a score although five boxes are unanswered; at 4, the row above, the
        // form still asks for the rest.
        addKeyedResultRow("alvarado partial 5 is final", "alvarado",
            vals({{"rlq_tenderness", true}, {"leukocytosis", true}, {"migration", true}}), "en", "5", "[points]",
            SevClass::mod, "risk_mod", "mod");
        // A box answered false counts as reviewed, unlike an absent one, so this form scores 0
        // where the empty map only prompts.
        addKeyedResultRow("alvarado reviewed 0", "alvarado", reviewedCheckboxes("alvarado"), "en", "0", "[points]",
            SevClass::low, "risk_low", "low");
        addKeyedResultRow("alvarado 4", "alvarado",
            reviewedCheckboxes("alvarado", {"rlq_tenderness", "nausea", "rebound"}), "en", "4", "[points]",
            SevClass::low, "risk_low", "low");
        addKeyedResultRow("alvarado 5 tr", "alvarado",
            reviewedCheckboxes("alvarado", {"rlq_tenderness", "leukocytosis", "nausea"}), "tr", "5", "[points]",
            SevClass::mod, "risk_mod", "mod");
        addKeyedResultRow("alvarado 6", "alvarado",
            reviewedCheckboxes("alvarado", {"rlq_tenderness", "leukocytosis", "nausea", "temperature"}), "en", "6",
            "[points]", SevClass::mod, "risk_mod", "mod");
        // 2 + 2 + 1 + 1 + 1 = 7, the first score in the high band. The severity is high while the
        // interpretation key is critical.
        addKeyedResultRow("alvarado 7 is high", "alvarado",
            reviewedCheckboxes("alvarado", {"rlq_tenderness", "leukocytosis", "nausea", "temperature", "left_shift"}),
            "en", "7", "[points]", SevClass::high, "risk_high", "critical");
        addKeyedResultRow("alvarado 10 de", "alvarado",
            reviewedCheckboxes("alvarado", {"migration", "anorexia", "nausea", "rlq_tenderness", "rebound",
                                            "temperature", "leukocytosis", "left_shift"}),
            "de", "10", "[points]", SevClass::high, "risk_high", "critical");

        // NEXUS: any criterion positive at once; negative only when all five were looked at
        addKeyedResultRow("nexus untouched", "nexus", ValuesMap(), "en", "", "", SevClass::low, "review_start",
            "interp_review_start");
        addKeyedResultRow("nexus one ticked, rest absent", "nexus", vals({{"focal_neuro", true}}), "en", "[positive]",
            "", SevClass::critical, "imaging_yes", "interp_yes");
        addKeyedResultRow("nexus all negative", "nexus", reviewedCheckboxes("nexus"), "en", "[negative]", "",
            SevClass::low, "imaging_no", "interp_no");
        // Only distracting_injury is unanswered, and that alone is enough to withhold a negative
        // result.
        addKeyedResultRow("nexus four negative tr", "nexus",
            vals({{"midline_tenderness", false}, {"intoxication", false}, {"altered_loc", false},
                  {"focal_neuro", false}}),
            "tr", "", "", SevClass::mod, "review_all", "interp_review_all");

        // Ottawa ankle rules
        addKeyedResultRow("ottawa untouched de", "ottawa", ValuesMap(), "de", "", "", SevClass::low, "review_start",
            "interp_review_start");
        addKeyedResultRow("ottawa two negative", "ottawa",
            vals({{"malleolar_tenderness", false}, {"midfoot_tenderness", false}}), "en", "", "", SevClass::mod,
            "review_all", "interp_review_all");
        // A positive Ottawa result is expected as high severity, whereas a positive NEXUS is
        // critical.
        addKeyedResultRow("ottawa one positive", "ottawa", vals({{"cannot_bear_weight", true}}), "en", "[xray_yes]", "",
            SevClass::high, "action_yes", "interp_yes");
        addKeyedResultRow("ottawa all negative tr", "ottawa", reviewedCheckboxes("ottawa"), "tr", "[xray_no]", "",
            SevClass::low, "action_no", "interp_no");

        // LRINEC: <=5 low, 6-7 mod, >=8 critical
        addKeyedResultRow("lrinec 0", "lrinec", kLrinecLowest, "en", "0", "[points]", SevClass::low, "risk_low",
            "interp_low");
        // The rows from here to 8 fix the points: CRP 4 and the middle WBC band 1 give 5; low
        // sodium adds 2 for 6 or 7; raised creatinine adds 2 for 8.
        addKeyedResultRow("lrinec 5", "lrinec", kLrinecLowest.with("crp", "gt150").with("wbc", "15_to_25"), "en", "5",
            "[points]", SevClass::low, "risk_low", "interp_low");
        addKeyedResultRow("lrinec 6", "lrinec", kLrinecLowest.with("crp", "gt150").with("sodium", "lt135"), "en", "6",
            "[points]", SevClass::mod, "risk_mod", "interp_mod");
        addKeyedResultRow("lrinec 7 de", "lrinec",
            kLrinecLowest.with("crp", "gt150").with("wbc", "15_to_25").with("sodium", "lt135"), "de", "7", "[points]",
            SevClass::mod, "risk_mod", "interp_mod");
        addKeyedResultRow("lrinec 8", "lrinec",
            kLrinecLowest.with("crp", "gt150").with("sodium", "lt135").with("creatinine", "gt1_41"), "en", "8",
            "[points]", SevClass::critical, "risk_high", "interp_high");
        addKeyedResultRow("lrinec 13 tr", "lrinec", lrinec("gt150", "gt25", "lt11", "lt135", "gt1_41", "gt180"), "tr",
            "13", "[points]", SevClass::critical, "risk_high", "interp_high");
        // WBC above 25, the middle haemoglobin band and raised glucose make 4. In the row above,
        // the same WBC and glucose with the lowest haemoglobin band contribute 13 - 4 - 2 - 2 = 5,
        // so that band is worth one point more than the middle one.
        addKeyedResultRow("lrinec middle bands", "lrinec",
            lrinec("lt150", "gt25", "11_to_13_5", "ge135", "le1_41", "gt180"), "en", "4", "[points]", SevClass::low,
            "risk_low", "interp_low");
        // CRP, sodium and creatinine alone already reach 8, the critical band, yet without glucose
        // no score is expected. LRINEC has no early result as Alvarado does.
        addKeyedResultRow("lrinec one missing", "lrinec",
            vals({{"crp", "gt150"}, {"wbc", "gt25"}, {"hgb", "lt11"}, {"sodium", "lt135"}, {"creatinine", "gt1_41"}}),
            "en", kDash, "", SevClass::info, "", "");
        // A key that is present but holds null is treated like a missing one.
        addKeyedResultRow("lrinec null", "lrinec", kLrinecLowest.with("glucose", nullptr), "de", kDash, "",
            SevClass::info, "", "");
        // A measured sodium copied from another calculator is not a LRINEC band: not scored as 0.
        addKeyedResultRow("lrinec measured sodium", "lrinec", kLrinecLowest.with("sodium", 128), "en", kDash, "",
            SevClass::info, "", "");
        // Text that looks like a number is not converted to a band; only the listed codes score.
        addKeyedResultRow("lrinec unknown code", "lrinec", kLrinecLowest.with("hgb", "9"), "en", kDash, "",
            SevClass::info, "", "");
    }
    void results()
    {
        // Runs once per table row and yields a message only on failure. value_or supplies an empty
        // string otherwise, as the message may be evaluated even when the check passes.
        const auto failure = checkResultRow(InterpretationMatch::exact);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }

    // The table names texts by bracketed key, so a changed wording would pass there; here the
    // English strings themselves are fixed.
    void englishTextsAsWritten()
    {
        const CalculatorResult nexus = computeById("nexus", vals({{"intoxication", true}}), "en");
        QCOMPARE(nexus.value, QStringLiteral("POSITIVE SCREEN"));
        QCOMPARE(nexus.label, QStringLiteral("Imaging Indicated"));
        const CalculatorResult ottawa = computeById("ottawa", reviewedCheckboxes("ottawa"), "en");
        QCOMPARE(ottawa.value, QStringLiteral("NEGATIVE RULE"));
        QCOMPARE(ottawa.label, QStringLiteral("No Ottawa X-Ray Trigger"));
        const CalculatorResult alvarado = computeById("alvarado", reviewedCheckboxes("alvarado"), "en");
        QCOMPARE(alvarado.unit, QStringLiteral("points"));
        QCOMPARE(alvarado.label, QStringLiteral("Lower Probability"));
        QCOMPARE(computeById("lrinec", kLrinecLowest, "en").label, QStringLiteral("Low Risk"));
    }

    void textsResolveInEveryLanguage()
    {
        // An untouched or half-reviewed checklist asks for the rest and shows no value yet; an incomplete
        // LRINEC shows a dash alone.
        const Allowances dashAlone = Allow::emptyFormWithoutLabel | Allow::emptyFormWithoutInterpretation;
        // emptyValue is allowed just for the forms that end in a review prompt: the untouched
        // Alvarado, and NEXUS with one negative answer and four open. The LRINEC sample is
        // complete, at 4 + 2 = 6.
        const QList<LanguageSample> samples = {
            {"alvarado", reviewedCheckboxes("alvarado", {"nausea"})},
            {"alvarado", ValuesMap(), {}, Allow::emptyValue},
            {"nexus", reviewedCheckboxes("nexus")},
            {"nexus", vals({{"intoxication", false}}), {}, Allow::emptyValue},
            {"ottawa", reviewedCheckboxes("ottawa", {"midfoot_tenderness"})},
            {"lrinec", kLrinecLowest.with("crp", "gt150").with("sodium", "lt135"), {}, dashAlone},
        };
        const auto failure = checkSpeaksEveryLanguage(samples);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }
};

// Generates a main() that creates no application object. The moc output is included below because
// the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_APPLESS_MAIN(TestEmergency)
#include "tst_emergency.moc"
