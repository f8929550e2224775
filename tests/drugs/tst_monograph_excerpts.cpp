// The sentences of a monograph that concern a patient condition: sentence split, the word tests
// of the keywords in Turkish, English and German, the length limit, the exclusions, repeats across
// fields and the count.
#include "drugs/monograph_excerpts.h"

#include <QtTest>

using namespace clinova;

// addColumn and QFETCH pass the values through the meta-type system, so the condition type is
// registered there before a table column holds it.
Q_DECLARE_METATYPE(clinova::PatientCondition)

namespace {

// "field|sentence" per excerpt.
QStringList described(const QList<MonographExcerpt> &excerpts)
{
    QStringList out;
    for (const MonographExcerpt &excerpt : excerpts)
        out << excerpt.field + QLatin1Char('|') + excerpt.sentence;
    return out;
}

// A sentence of exactly `length` characters that mentions the kidney.
QString renalSentence(int length)
{
    // The head has 18 characters and the full stop is one more, so 261 gives 242 letters "a" and
    // 260 gives 241. A length below 19 cannot shorten the head, and the result would then be
    // longer than asked for.
    const QString head = QStringLiteral("Renal impairment: ");
    return head + QString(length - head.size() - 1, QLatin1Char('a')) + QLatin1Char('.');
}

} // namespace

class TestMonographExcerpts : public QObject
{
    Q_OBJECT

private slots:
    // A QString() cell is a null string and makes excerpts() leave that field out of the map.
    // maxCount bounds the excerpts of all fields together, and expected is compared in order, with
    // dosing before the other fields.
    void excerpts_data()
    {
        QTest::addColumn<PatientCondition>("condition");
        QTest::addColumn<QString>("dosing");
        QTest::addColumn<QString>("contraindications");
        QTest::addColumn<QString>("monitoring");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QStringList>("expected");

        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        QTest::newRow("de qtc ends at the hyphen")
            << PatientCondition::qtRisk << C("QTc-Verlängerung möglich.") << QString() << QString() << 2
            << QStringList{C("dosing|QTc-Verlängerung möglich.")};
        // keywordStartsWord refuses "gebe" before a letter, as keywordPlaces shows, so this row
        // guards that the inflected noun is found all the same.
        QTest::newRow("tr gebelik starts the word")
            << PatientCondition::pregnancy << QString() << C("Gebelikte kontrendikedir.") << QString() << 2
            << QStringList{C("contraindications|Gebelikte kontrendikedir.")};
        // The hit follows the letter "h" inside the word. This stem must therefore stay free of
        // the word-start rule that keeps "renal" from matching in "Adrenal" below.
        QTest::newRow("de schwanger inside a compound")
            << PatientCondition::pregnancy << C("In der Frühschwangerschaft meiden.") << QString() << QString() << 2
            << QStringList{C("dosing|In der Frühschwangerschaft meiden.")};
        QTest::newRow("de antiarrhythmika inside a compound")
            << PatientCondition::qtRisk << QString() << QString() << C("Andere Antiarrhythmika meiden.") << 2
            << QStringList{C("monitoring|Andere Antiarrhythmika meiden.")};
        // An excerpt never starts or ends inside its sentence, where a full stop may close an
        // ordinal or an abbreviation.
        QTest::newRow("de an ordinal's full stop")
            << PatientCondition::pregnancy << QString() << C("Nicht ab 28. Schwangerschaftswoche anwenden.")
            << QString() << 2 << QStringList{C("contraindications|Nicht ab 28. Schwangerschaftswoche anwenden.")};
        // Both full stops stand before a capital letter, yet only the one after "anwenden" ends
        // the sentence. The next letter alone cannot decide; the word before the full stop counts
        // too.
        QTest::newRow("de a word cut short")
            << PatientCondition::renal << QString() << C("Nicht bei Niereninsuff. Stadium 4 anwenden. Kontrolle.")
            << QString() << 2 << QStringList{C("contraindications|Nicht bei Niereninsuff. Stadium 4 anwenden.")};
        QTest::newRow("tr renal inside adrenal does not match")
            << PatientCondition::renal << C("Adrenal yetmezlikte dikkat.") << QString() << QString() << 2
            << QStringList{};
        // The exclusion drops the one sentence about children and not the whole field, so the
        // second sentence of the same text is still taken.
        QTest::newRow("de older children are no elderly excerpt")
            << PatientCondition::elderly << C("Bei älteren Kindern 10 mg/kg. Ältere Patienten: 5 mg.") << QString()
            << QString() << 2 << QStringList{C("dosing|Ältere Patienten: 5 mg.")};
        // monographExcerpts gets no language, so keywords of different languages have to match
        // side by side in one text.
        QTest::newRow("en and tr elderly")
            << PatientCondition::elderly << C("Use with caution in elderly patients. Yaşlılarda doz azaltılır.")
            << QString() << QString() << 2
            << QStringList{C("dosing|Use with caution in elderly patients."), C("dosing|Yaşlılarda doz azaltılır.")};
        // One character over the limit leaves the sentence out whole instead of cutting it. With
        // maxCount 1 the row also shows that a skipped sentence does not use up the count.
        QTest::newRow("261 characters skipped, the next taken")
            << PatientCondition::renal << renalSentence(261) + QStringLiteral(" Avoid if CrCl is below 30.")
            << QString() << QString() << 1 << QStringList{C("dosing|Avoid if CrCl is below 30.")};
        QTest::newRow("260 characters kept")
            << PatientCondition::renal << renalSentence(260) << QString() << QString() << 1
            << QStringList{QStringLiteral("dosing|") + renalSentence(260)};
        // A sentence joined to others over ends that may not be ones, the whole stretch over the
        // limit: never lost with it, shown with the neighbours that fit and the gap mark where the
        // stretch goes on.
        const QString cutShort261 = QStringLiteral("Renal ") + QString(254, u'x') + u'.';
        // With 253 characters this sentence fits the limit of 260 alone but not beside a
        // neighbour: "Nicht bei Niereninsuff." has 23, and 23 + 1 + 253 = 277. It names no kidney
        // word, so it serves only to push the stretch over the limit.
        const QString cutShort253 = QStringLiteral("Gabe ") + QString(245, u'a') + QStringLiteral("xx.");
        // The first sentence also says "Renal" but has 261 characters by itself, so it cannot be
        // shown. The gap mark in front of the second one stands for it.
        QTest::newRow("a matching sentence after one of 261 cut short")
            << PatientCondition::renal << cutShort261 + C(" Renal dozu azalt.") << QString() << QString() << 2
            << QStringList{C("dosing|… Renal dozu azalt.")};
        QTest::newRow("a matching sentence before a stretch over the limit")
            << PatientCondition::renal << QString() << C("Nicht bei Niereninsuff. ") + cutShort253 << QString() << 2
            << QStringList{C("contraindications|Nicht bei Niereninsuff. …")};
        // The match sits in the part after "28.", and the part before it is put back because both
        // together have 55 characters. Adding the next sentence would make 55 + 1 + 253 = 309, so
        // the mark stands at the end; there is none in front, as the excerpt begins where the
        // stretch does.
        QTest::newRow("the sentences before a match shown with it where they fit")
            << PatientCondition::pregnancy << C("Nicht ab 28. Schwangerschaftswoche geben; Niereninsuff. ") + cutShort253
            << QString() << QString() << 2
            << QStringList{C("dosing|Nicht ab 28. Schwangerschaftswoche geben; Niereninsuff. …")};
        // The middle sentence fits beside neither match, since 17 + 1 + 253 = 271, so one stretch
        // gives two excerpts. Both count towards maxCount 2, which leaves no room for the matching
        // sentence in monitoring.
        QTest::newRow("two matches of a stretch over the limit, in order, within the count")
            << PatientCondition::renal << C("Bei Niereninsuff. ") + cutShort253 + C(" Renal dozu azalt.") << QString()
            << C("Kreatinin kontrollieren.") << 2
            << QStringList{C("dosing|Bei Niereninsuff. …"), C("dosing|… Renal dozu azalt.")};
        // The limit has to be checked between the matches of one stretch as well, not just between
        // sentences or fields.
        QTest::newRow("a stretch over the limit, the count reached with its first match")
            << PatientCondition::renal << C("Bei Niereninsuff. ") + cutShort253 + C(" Renal dozu azalt.") << QString()
            << QString() << 1 << QStringList{C("dosing|Bei Niereninsuff. …")};
        // The two sentences differ in the case of their first letter, so repeats are compared
        // without regard to case. maxCount 4 is not reached, which shows that the sentence is
        // missing as a repeat and not because of the count.
        QTest::newRow("repeat in monitoring keeps the dosing one")
            << PatientCondition::renal << C("Böbrek yetmezliğinde doz azaltılır.") << QString()
            << C("böbrek yetmezliğinde doz azaltılır. Kreatinin izlenir.") << 4
            << QStringList{C("dosing|Böbrek yetmezliğinde doz azaltılır."), C("monitoring|Kreatinin izlenir.")};
        // The asterisks stand between the full stop and the blank. They must neither hide the
        // sentence end nor become the start of the next excerpt.
        QTest::newRow("split after two asterisks")
            << PatientCondition::renal << C("Dosis 5 mg.** Bei Niereninsuffizienz halbieren.") << QString()
            << QString() << 2 << QStringList{C("dosing|Bei Niereninsuffizienz halbieren.")};
        QTest::newRow("de p.o. and i.v. end no sentence")
            << PatientCondition::hepatic
            << C("Erwachsene: 1 g p.o. oder i.v. alle 6 Stunden, bei Leberzirrhose höchstens 2 g pro Tag.") << QString()
            << QString() << 2
            << QStringList{C("dosing|Erwachsene: 1 g p.o. oder i.v. alle 6 Stunden, bei Leberzirrhose höchstens 2 g pro Tag.")};
        // The last "s.c." stands before a capital letter and still ends nothing, while "Stunden."
        // does. The first sentence has no kidney word and is left out.
        QTest::newRow("de s.c. ends no sentence")
            << PatientCondition::renal << C("Therapie: 1 mg/kg s.c. alle 12 Stunden. Bei Kreatinin-Clearance unter 30 ml/min "
                                            "1 mg/kg s.c. Einmal täglich.")
            << QString() << QString() << 2
            << QStringList{C("dosing|Bei Kreatinin-Clearance unter 30 ml/min 1 mg/kg s.c. Einmal täglich.")};
        QTest::newRow("de a semicolon list and an ordinal stay one excerpt")
            << PatientCondition::pregnancy << QString()
            << C("Aktives Ulkus; ab dem 6. Monat der Schwangerschaft; NSAR-Asthma. Ab dem 3. Trimenon kontraindiziert.")
            << QString() << 4
            << QStringList{C("contraindications|Aktives Ulkus; ab dem 6. Monat der Schwangerschaft; NSAR-Asthma."),
                           C("contraindications|Ab dem 3. Trimenon kontraindiziert.")};
        QTest::newRow("a line break alone does not end a sentence")
            << PatientCondition::hepatic << C("Start low\nin cirrhosis; titrate.") << QString() << QString() << 2
            << QStringList{C("dosing|Start low\nin cirrhosis; titrate.")};
        // The escape takes exactly four hex digits, so the "D" after it belongs to the word
        // although it is a hex digit too. The no-break space itself must not show up in the
        // excerpt.
        QTest::newRow("a no-break space after a full stop ends a sentence")
            << PatientCondition::renal << C("Erişkin 1 g.\u00a0Diyalizde ek doz.") << QString() << QString() << 2
            << QStringList{C("dosing|Diyalizde ek doz.")};
        QTest::newRow("a byte order mark before the text is no part of its first sentence")
            << PatientCondition::renal << C("\uFEFFBöbrek yetmezliğinde doz azaltılır.\u3000\uFEFF") << QString()
            << QString() << 2 << QStringList{C("dosing|Böbrek yetmezliğinde doz azaltılır.")};
        // "Gebeler" and "Gebe" both count, though "gebe" alone is refused before a letter; the
        // plural needs a match of its own.
        QTest::newRow("gebe needs a word end")
            << PatientCondition::pregnancy << C("Gebeler için veri yok. Gebe hastada kaçının.") << QString() << QString()
            << 4 << QStringList{C("dosing|Gebeler için veri yok."), C("dosing|Gebe hastada kaçının.")};
        // Zero means no excerpts, not an unlimited number, even where a sentence matches.
        QTest::newRow("maxCount 0")
            << PatientCondition::bleedingRisk << C("Bleeding risk rises.") << QString() << QString() << 0
            << QStringList{};
        // Dosing has two matching sentences and fills the count, so the three in the later fields
        // are not reached.
        QTest::newRow("maxCount 2 of five, field order first")
            << PatientCondition::bleedingRisk << C("Kanama riski. Blutungen möglich.")
            << C("Active bleeding. Peptic ulcer.") << C("Watch for haemorrhage.") << 2
            << QStringList{C("dosing|Kanama riski."), C("dosing|Blutungen möglich.")};
    }

    void excerpts()
    {
        QFETCH(PatientCondition, condition);
        QFETCH(QString, dosing);
        QFETCH(QString, contraindications);
        QFETCH(QString, monitoring);
        QFETCH(int, maxCount);
        QFETCH(QStringList, expected);
        // QHash keeps no order of its own, so the field order that the rows expect has to come
        // from monographExcerpts.
        QHash<QString, QString> texts;
        // isNull and not isEmpty: an empty but non-null cell would still be passed on as a field.
        if (!dosing.isNull())
            texts.insert(QStringLiteral("dosing"), dosing);
        if (!contraindications.isNull())
            texts.insert(QStringLiteral("contraindications"), contraindications);
        if (!monitoring.isNull())
            texts.insert(QStringLiteral("monitoring"), monitoring);
        QCOMPARE(described(monographExcerpts(condition, texts, maxCount)), expected);
    }

    // These rows are in lower case on both sides, so they test just the places of a hit;
    // differences in case are covered by the rows of excerpts().
    void keywordPlaces_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("matches");

        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        QTest::newRow("qt before a letter") << C("qtc-verlängerung möglich.") << C("qt") << false;
        QTest::newRow("qtc before a hyphen") << C("qtc-verlängerung möglich.") << C("qtc") << true;
        QTest::newRow("gebe before a letter") << C("gebelikte kontrendikedir.") << C("gebe") << false;
        // The first hit, in "adrenal", follows a "d" and is refused. The search has to go on to
        // the hit at index 12 instead of giving up.
        QTest::newRow("second hit accepted") << C("adrenal and renal failure") << C("renal") << true;
        QTest::newRow("after a digit") << C("1renal") << C("renal") << false;
        // The letter test has to cover letters outside ASCII; otherwise "α" would pass as a word
        // boundary.
        QTest::newRow("after a greek letter") << C("αrenal") << C("renal") << false;
        QTest::newRow("after punctuation") << C("(niere)") << C("niere") << true;
        // The end of the text counts as a word end, also for a keyword such as "qt" that may not
        // run on into a letter.
        QTest::newRow("at the end") << C("verlängertes qt") << C("qt") << true;
    }

    void keywordPlaces()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, keyword);
        QFETCH(bool, matches);
        QCOMPARE(keywordStartsWord(sentence, keyword), matches);
    }
};

QTEST_APPLESS_MAIN(TestMonographExcerpts)
#include "tst_monograph_excerpts.moc"
