// The patient-profile band of a drug: which conditions concern it and in which order, the colour by
// the first finding, the excerpt budget across conditions, translated monograph texts and the
// title suffix.
#include "drugs/patient_profile_band.h"
#include "support/profile_test_helpers.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using PC = PatientCondition;

namespace {

// The fixed id is relied on elsewhere: the overlay in translatedTextsWhereTheOverlayHasThem names
// "testdrug", and the view key is expected to end in it.
Drug drugWith(const QStringList &tags, const QString &dosing = {}, const QString &contraindications = {},
              const QString &monitoring = {})
{
    Drug drug;
    drug.id = QStringLiteral("testdrug");
    drug.genericName = QStringLiteral("Testdrug");
    drug.clinicalTags = tags;
    drug.dosing = dosing;
    drug.contraindications = contraindications;
    drug.monitoring = monitoring;
    return drug;
}

// "condition:tag,tag|excerpt count" per concerned condition.
QStringList described(const PatientProfileBand &band)
{
    // The strings keep the order of the conditions and of the findings in each, so comparing them
    // checks both orders. Of the excerpts only the number goes in; their wording is checked by the
    // tests below.
    QStringList out;
    for (const ProfileBandCondition &condition : band.conditions) {
        QStringList tags;
        for (const ProfileFinding &finding : condition.findings)
            tags << finding.tag;
        out << patientConditionName(condition.condition) + QLatin1Char(':') + tags.join(QLatin1Char(','))
                + QLatin1Char('|') + QString::number(condition.excerpts.size());
    }
    return out;
}

} // namespace

class TestPatientProfileBand : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and data row, also after a failed one. The
    // overlay outlives a single test, so without the reset its English dosing text would reach the
    // tests that follow.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    // The plain "" cells work because Qt Test turns a char literal into a QString, which matches
    // the declared column type.
    void band_data()
    {
        QTest::addColumn<QList<PatientCondition>>("conditions");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("dosing");
        QTest::addColumn<QString>("contraindications");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("no conditions") << QList<PC>{} << QStringList{"renal_dose_adj"} << "" << "" << false
                                       << QStringList{};
        QTest::newRow("no tag of a held condition")
            << QList<PC>{PC::hepatic} << QStringList{"renal_dose_adj", "indic_pain"} << "" << "" << false
            << QStringList{};
        // Neither the conditions nor the tags are given in the expected order, so the band has to
        // sort by an order of its own.
        QTest::newRow("renal before qt, orange")
            << QList<PC>{PC::qtRisk, PC::renal} << QStringList{"qt_prolongation", "renal_dose_adj"} << "" << "" << false
            << QStringList{"renal:renal_dose_adj|0", "qtRisk:qt_prolongation|0"};
        // The contraindication is the last tag given but becomes the first finding of its
        // condition. One such finding is enough to set the flag for the whole band.
        QTest::newRow("a contraindication turns it red and comes first")
            << QList<PC>{PC::qtRisk, PC::renal} << QStringList{"renal_dose_adj", "qt_prolongation", "renal_contraind"}
            << "" << "" << true << QStringList{"renal:renal_contraind,renal_dose_adj|0", "qtRisk:qt_prolongation|0"};
        // Each condition has three matching sentences. Two are taken for renal and two for
        // hepatic, which uses up the four of the band; bleedingRisk still appears, with its
        // finding but no excerpt.
        QTest::newRow("budget 2+2+0")
            << QList<PC>{PC::renal, PC::hepatic, PC::bleedingRisk}
            << QStringList{"renal_dose_adj", "hepatic_caution", "bleeding_risk"}
            << "Renal dose. Renal care. Renal note. Liver dose. Liver care. Liver note."
            << "Bleeding dose. Bleeding care. Bleeding note." << false
            << QStringList{"renal:renal_dose_adj|2", "hepatic:hepatic_caution|2", "bleedingRisk:bleeding_risk|0"};
        // Renal has one matching sentence and uses one of four. Hepatic stops at two although it
        // has three, and the one left over goes to bleedingRisk: 1 + 2 + 1 = 4.
        QTest::newRow("budget 1+2+1")
            << QList<PC>{PC::renal, PC::hepatic, PC::bleedingRisk}
            << QStringList{"renal_dose_adj", "hepatic_caution", "bleeding_risk"}
            << "Renal dose. Liver dose. Liver care. Liver note." << "Bleeding dose. Bleeding care. Bleeding note." << false
            << QStringList{"renal:renal_dose_adj|1", "hepatic:hepatic_caution|2", "bleedingRisk:bleeding_risk|1"};
        QTest::newRow("markup removed before the excerpts")
            << QList<PC>{PC::renal} << QStringList{"renal_dose_adj"}
            << "Dose 5 mg.** See [renal dosing](calc:egfr_ckd_epi) when **reduced**." << "" << false
            << QStringList{"renal:renal_dose_adj|1"};
    }

    void band()
    {
        QFETCH(QList<PatientCondition>, conditions);
        QFETCH(QStringList, tags);
        QFETCH(QString, dosing);
        QFETCH(QString, contraindications);
        QFETCH(bool, red);
        QFETCH(QStringList, expected);
        // toggle returns the changed profile, so the result has to be assigned back on each pass.
        PatientProfile profile;
        for (PatientCondition condition : conditions)
            profile = profile.toggle(condition);
        // No overlay is set here, so the excerpts come from the texts given to drugWith.
        const PatientProfileBand band = patientProfileBand(drugWith(tags, dosing, contraindications), profile,
                                                           QStringLiteral("tr"));
        QCOMPARE(described(band), expected);
        QCOMPARE(band.contraindicated, red);
    }

    void excerptsAreUnmarkedSentences()
    {
        const PatientProfileBand band =
            patientProfileBand(drugWith({"renal_dose_adj"}, "Dose 5 mg. See [renal dosing](calc:x) when **reduced**."),
                               profileOf({PC::renal}), QStringLiteral("tr"));
        // "Dose 5 mg." has no kidney word, so the first excerpt is the second sentence. The link
        // keeps its label and loses its target, and the asterisks are gone.
        QCOMPARE(band.conditions.first().excerpts.first().sentence, QStringLiteral("See renal dosing when reduced."));
    }

    void translatedTextsWhereTheOverlayHasThem()
    {
        // The overlay holds only the English dosing text. Monitoring has no translation, which
        // makes the fallback visible field by field.
        setRemoteLocalizationOverlay(nlohmann::ordered_json::parse(
            R"({"en": {"drugs": {"testdrug": {"dosing": "Halve the dose in renal failure."}}}})"));
        const Drug drug = drugWith({"renal_dose_adj"}, "Böbrek yetmezliğinde doz yarıya.", "", "Kreatinin izlenir.");
        const PatientProfile profile = profileOf({PC::renal});
        const auto sentences = [&](const QString &lang) {
            QStringList out;
            const PatientProfileBand band = patientProfileBand(drug, profile, lang);
            for (const MonographExcerpt &e : band.conditions.first().excerpts)
                out << e.sentence;
            return out;
        };
        // One band may mix languages: the dosing sentence comes from the overlay and the
        // monitoring sentence from the drug itself. The brackets around the list keep its comma
        // from splitting the macro's arguments.
        QCOMPARE(sentences("en"), (QStringList{"Halve the dose in renal failure.", "Kreatinin izlenir."}));
        // The overlay has no German entry, so both fields fall back to the drug's own text;
        // English is not used in its place.
        QCOMPARE(sentences("de"), (QStringList{"Böbrek yetmezliğinde doz yarıya.", "Kreatinin izlenir."}));
        QCOMPARE(sentences("tr"), (QStringList{"Böbrek yetmezliğinde doz yarıya.", "Kreatinin izlenir."}));
    }

    void viewTitleColoursAndEscaping()
    {
        // The tag in the dosing text is there to show that monograph text reaches the html value
        // escaped.
        const Drug drug = drugWith({"renal_contraind"}, "Renal <b>failure</b>: avoid.");
        const QVariantMap plain = patientProfileBandView(drug, profileOf({PC::renal}), "en", false);
        QCOMPARE(plain.value("visible").toBool(), true);
        QCOMPARE(plain.value("key").toString(), QStringLiteral("profileBand_testdrug"));
        // The colour is written with its alpha first, so FF is opaque and C53030 the red itself.
        // The dark theme expects a lighter red for the same finding.
        QCOMPARE(plain.value("textColor").toString(), QStringLiteral("#FFC53030"));
        const QString title = plain.value("title").toString();
        QVERIFY(!title.contains(QStringLiteral(" — ")));
        // The last argument is optional: left out above, it adds no dash to the title; given here,
        // it is appended to the otherwise unchanged title.
        const QVariantMap dark = patientProfileBandView(drug, profileOf({PC::renal}), "en", true, "Testdrug");
        QCOMPARE(dark.value("title").toString(), title + QStringLiteral(" — Testdrug"));
        QCOMPARE(dark.value("textColor").toString(), QStringLiteral("#FFFEB2B2"));
        const QVariantMap condition = dark.value("conditions").toList().first().toMap();
        const QString excerpt = condition.value("excerpts").toList().first().toMap().value("html").toString();
        QVERIFY2(excerpt.contains(QStringLiteral("&lt;b&gt;failure&lt;/b&gt;")), qPrintable(excerpt));
        // The drug still carries its contraindication tag, so it is the empty profile alone that
        // hides the band.
        QCOMPARE(patientProfileBandView(drug, PatientProfile(), "en", false).value("visible").toBool(), false);
    }
};

QTEST_APPLESS_MAIN(TestPatientProfileBand)
#include "tst_patient_profile_band.moc"
