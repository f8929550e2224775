// The one sentence split of the content texts (the chat's relevant sentences, the drug page's
// monograph excerpts, what a verified citation shows): where a sentence ends, and the semicolons of
// lists and the full stops of abbreviations, ordinals and initials in Turkish, German and English
// dosing texts that end none; the lines and lists of a text, and the ends that may not be ones.
#include "text/sentence_split.h"

#include <QtTest>

using namespace clinova;

// Qt Test keeps the cells of a table as variants, so the enumeration has to be known as a metatype
// before addColumn() and QFETCH can use it. The macro stands outside any namespace and needs the
// full name.
Q_DECLARE_METATYPE(clinova::SentenceEnds)

class TestSentenceSplit : public QObject
{
    Q_OBJECT

private slots:
    // Each expected list is complete and exact. White space around a sentence belongs to no
    // sentence, while white space inside it is kept.
    void sentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<SentenceEnds>("ends");
        QTest::addColumn<QStringList>("expected");
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        const SentenceEnds plain = SentenceEnds::punctuation;

        // The two spaces after the semicolon must survive, as a sentence is a slice of the text
        // and not a cleaned copy.
        QTest::newRow("each kind of punctuation ends a sentence, a semicolon none")
            << C("Potasyum bakılır! Sodyum da bakılır. Potasyum düşükse;  replasman yapılır? Yine potasyum.") << plain
            << QStringList{C("Potasyum bakılır!"), C("Sodyum da bakılır."), C("Potasyum düşükse;  replasman yapılır?"),
                           C("Yine potasyum.")};
        // The full stop of "i.v." ends nothing even before the number 15, where no small letter
        // shows that the sentence goes on. "Tag." before a capital does end one.
        QTest::newRow("de p.o. and i.v. stay inside, the maximum after the semicolon too")
            << C("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g pro Tag. Unter 50 kg i.v. "
                 "15 mg/kg.")
            << plain
            << QStringList{C("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g pro Tag."),
                           C("Unter 50 kg i.v. 15 mg/kg.")};
        QTest::newRow("a list of items separated by semicolons is one sentence")
            << C("eGFR unter 30; Laktatazidose-Risiko; vor jodhaltigem Kontrastmittel pausieren. "
                 "Schwere Leberinsuffizienz; aktive Lebererkrankung; Überempfindlichkeit gegen Paracetamol.")
            << plain
            << QStringList{C("eGFR unter 30; Laktatazidose-Risiko; vor jodhaltigem Kontrastmittel pausieren."),
                           C("Schwere Leberinsuffizienz; aktive Lebererkrankung; Überempfindlichkeit gegen Paracetamol.")};
        // German nouns have capitals, so the capital after "12." proves nothing. The word before
        // the number decides: "dem", "am" and "zum" announce an ordinal.
        QTest::newRow("de ordinals of one or two digits before a word end nothing")
            << C("Ab dem 12. Lebensjahr 500 mg. Ab dem 3. Trimenon meiden. Kontrolle am 2. Tag und bis zum 28. "
                 "Lebenstag. Ende.")
            << plain
            << QStringList{C("Ab dem 12. Lebensjahr 500 mg."), C("Ab dem 3. Trimenon meiden."),
                           C("Kontrolle am 2. Tag und bis zum 28. Lebenstag."), C("Ende.")};
        QTest::newRow("de ordinals after a contracted preposition or an article, also capitalised")
            << C("Ab dem 12. Lebensjahr 1 g. Am 2. Tag kontrollieren. Bis zum 28. Lebenstag meiden. Die 2. Dosis "
                 "nach 4 Wochen; vom 1. bis zum 3. Tag beim 1. Zeichen.")
            << plain
            << QStringList{C("Ab dem 12. Lebensjahr 1 g."), C("Am 2. Tag kontrollieren."),
                           C("Bis zum 28. Lebenstag meiden."),
                           C("Die 2. Dosis nach 4 Wochen; vom 1. bis zum 3. Tag beim 1. Zeichen.")};
        // The counterpart of the two rows above: "under 12." and "< 30." have a number before a
        // capital too, but no article or contracted preposition leads them, so the sentence ends.
        QTest::newRow("a sentence that ends with a number ends there")
            << C("Not for children under 12. Adults: 1 g every 6 h. Kontraindiziert bei eGFR < 30. Dosis sonst "
                 "nicht anpassen. Renal 1. Renal 2.")
            << plain
            << QStringList{C("Not for children under 12."), C("Adults: 1 g every 6 h."),
                           C("Kontraindiziert bei eGFR < 30."), C("Dosis sonst nicht anpassen."), C("Renal 1."),
                           C("Renal 2.")};
        // "Demenz" begins with "dem" and still leads no ordinal, because whole words are compared.
        // "Jeder" does lead one, so "20." stays inside.
        QTest::newRow("only a whole article or preposition leads an ordinal")
            << C("Mindestens 2. Danach Pause. Demenz 3. Ende. Jeder 20. Gesunde hat es.") << plain
            << QStringList{C("Mindestens 2."), C("Danach Pause."), C("Demenz 3."), C("Ende."),
                           C("Jeder 20. Gesunde hat es.")};
        // An ordinal has one or two digits standing alone. "100" is too long, "2,5" and "1.5" are
        // decimals and "B12" is part of a word, so each full stop here ends its sentence.
        QTest::newRow("a full stop after a longer number, a decimal or a word with digits still ends")
            << C("Gabe über 100. Danach Pause. Dosis 2,5. Dann 1.5. Danach Vitamin B12. Kontrolle.") << plain
            << QStringList{C("Gabe über 100."), C("Danach Pause."), C("Dosis 2,5."), C("Dann 1.5."),
                           C("Danach Vitamin B12."), C("Kontrolle.")};
        // The full stop of a known abbreviation never ends a sentence in these rows, not even
        // before "Einmal". A sentence that really ended with "s.c." would therefore be joined to
        // the next one.
        QTest::newRow("de s.c. before a number")
            << C("Therapie: 1 mg/kg s.c. 12-stündlich. Prophylaxe 40 mg s.c. Einmal täglich.") << plain
            << QStringList{C("Therapie: 1 mg/kg s.c. 12-stündlich."), C("Prophylaxe 40 mg s.c. Einmal täglich.")};
        // Two abbreviations joined by a slash count as well, and "I.v." is known with a capital
        // because it can open a sentence.
        QTest::newRow("i.m., i.v./i.o. and a capital I.v. at the start")
            << C("1 mg i.v./i.o. Alle 3–5 Minuten. I.v. Gabe bevorzugt; sonst 0,5 mg i.m. In den Oberschenkel.")
            << plain
            << QStringList{C("1 mg i.v./i.o. Alle 3–5 Minuten."),
                           C("I.v. Gabe bevorzugt; sonst 0,5 mg i.m. In den Oberschenkel.")};
        // "z. B." has a space inside, so its first full stop stands before a capital. The
        // abbreviation has to be recognised across that gap.
        QTest::newRow("de z.B., z. B., bzw., ca.")
            << C("Antibiotikum, z. B. Ceftriaxon 2 g. Ca. 30 % sprechen an, bzw. Ca. 40 % bei z.B. Kindern. Ende.")
            << plain
            << QStringList{C("Antibiotikum, z. B. Ceftriaxon 2 g."),
                           C("Ca. 30 % sprechen an, bzw. Ca. 40 % bei z.B. Kindern."), C("Ende.")};
        QTest::newRow("de u. a., o. ä., inkl., insb. and en incl. before a capital")
            << C("Verstärkt u. a. Antikoagulanzien. Meiden bei NSAR o. ä. Präparaten. Inkl. Kinder ab 6 Jahren. "
                 "Insb. Ältere sind gefährdet. Check all drugs, incl. OTC products. Done.")
            << plain << QStringList{C("Verstärkt u. a. Antikoagulanzien."),
                                    C("Meiden bei NSAR o. ä. Präparaten."),
                                    C("Inkl. Kinder ab 6 Jahren."),
                                    C("Insb. Ältere sind gefährdet."),
                                    C("Check all drugs, incl. OTC products."),
                                    C("Done.")};
        // In "zum 6. Lj. Tropfen" two rules follow each other: "zum" keeps the ordinal together
        // and "Lj." is an abbreviation. "mg" is none, so "500 mg." ends. "etc." runs on into
        // "Added." in the same way as "s.c." above.
        QTest::newRow("de Erw., Lj., tägl., Amp., Nr. and tr yak., en etc. before a capital or a digit")
            << C("Erw. 500 mg. Bis zum 6. Lj. Tropfen geben. 1 x tägl. Morgens. 1 Amp. Adrenalin. Nr. 5 meiden. "
                 "Yak. 10 mg. Fluids, salts etc. Added. Ende.")
            << plain
            << QStringList{C("Erw. 500 mg."), C("Bis zum 6. Lj. Tropfen geben."), C("1 x tägl. Morgens."),
                           C("1 Amp. Adrenalin."), C("Nr. 5 meiden."), C("Yak. 10 mg."),
                           C("Fluids, salts etc. Added."), C("Ende.")};
        // For a Roman number the next word decides. "Grades" or a small letter keeps the sentence
        // going, while "I." before "Eşdeğeri" and "IV." before "Ödem" end it, which matters
        // because "IV" is also written for a way of giving a drug.
        QTest::newRow("Roman ordinals of a grade end nothing; I. and IV. end as any word")
            << C("AV-Block II. oder III. Grades meiden. Typ I. Eşdeğeri IV. Ödem: 20 mg PO.") << plain
            << QStringList{C("AV-Block II. oder III. Grades meiden."), C("Typ I."), C("Eşdeğeri IV."),
                           C("Ödem: 20 mg PO.")};
        // A closing bracket or quotation mark after the full stop still belongs to the sentence it
        // closes; otherwise the next one would begin with it.
        QTest::newRow("a closing bracket or quotation mark after the punctuation")
            << C("Alle 3–5 Minuten (ACLS). Danach „Nicht erneut geben.“ \"Stop.\" Ende (siehe oben.) Gut.") << plain
            << QStringList{C("Alle 3–5 Minuten (ACLS)."), C("Danach „Nicht erneut geben.“"), C("\"Stop.\""),
                           C("Ende (siehe oben.)"), C("Gut.")};
        QTest::newRow("en e.g., i.e., vs.")
            << C("Add a macrolide, e.g. Azithromycin. Dose as above, i.e. 500 mg. Oral vs. IV is equal. Done.")
            << plain
            << QStringList{C("Add a macrolide, e.g. Azithromycin."), C("Dose as above, i.e. 500 mg."),
                           C("Oral vs. IV is equal."), C("Done.")};
        // "Orca." ends in the letters of "ca." and still ends its sentence, since the abbreviation
        // has to be the whole word.
        QTest::newRow("only the abbreviation as a whole word, case as written")
            << C("Kontrolle von Na und K. Orca. Eşdeğeri IV. Ödem: 20 mg PO.") << plain
            << QStringList{C("Kontrolle von Na und K."), C("Orca."), C("Eşdeğeri IV."), C("Ödem: 20 mg PO.")};
        // A word in small letters after a full stop means that the sentence goes on, whatever
        // stands before: a number, a Roman number or an initial. "K." in the row above ends
        // because a capital follows.
        QTest::newRow("a small letter after the full stop: ordinal, initial")
            << C("Doz aşımında 4. saat düzeyine bakılır. AV-Block II. oder höher. C. difficile: 125 mg.") << plain
            << QStringList{C("Doz aşımında 4. saat düzeyine bakılır."), C("AV-Block II. oder höher."),
                           C("C. difficile: 125 mg.")};
        // "eGFR" and "mL/min" start with a small letter but have a capital further on, so they
        // begin a sentence, unlike "saat" above. The full stops in "2.0–3.0" have no white space
        // after them and are never considered.
        QTest::newRow("a word with a capital after the full stop begins a sentence")
            << C("INR target 2.0–3.0 for most. eGFR 30–45: half the dose. Sonst 5 mg. mL/min beachten.") << plain
            << QStringList{C("INR target 2.0–3.0 for most."), C("eGFR 30–45: half the dose."), C("Sonst 5 mg."),
                           C("mL/min beachten.")};
        // The small letter rule holds for full stops only. "max." before 4 is an abbreviation, so
        // the first sentence runs up to "4 g!".
        QTest::newRow("a small letter after a question or exclamation mark still ends")
            << C("Alle 6 h; max. 4 g! danach? nein.") << plain
            << QStringList{C("Alle 6 h; max. 4 g!"), C("danach?"), C("nein.")};
        // The no-break space and the ideographic space count as white space after a full stop, and
        // the one at the end of the text is trimmed away.
        QTest::newRow("a line break alone ends nothing; any white space after a full stop does")
            << C("Start low\nin cirrhosis. Erişkin 1 g.\u00a0Diyalizde ek doz.\u3000") << plain
            << QStringList{C("Start low\nin cirrhosis."), C("Erişkin 1 g."), C("Diyalizde ek doz.")};
        // The blank line may hold a space and have carriage returns, as in "\r\n \r\n". It ends
        // "Dosis" and "nach Gewicht", which have no punctuation at all.
        QTest::newRow("a line without punctuation goes on in the next, a blank line ends")
            << C("Nicht zusammen mit MAO-Hemmern,\nLinezolid oder Triptanen einnehmen. Bei eGFR unter 30 ml/min\n"
                 "kontraindiziert.\nDosis\n\nnach Gewicht\r\n \r\nund Alter")
            << plain
            << QStringList{C("Nicht zusammen mit MAO-Hemmern,\nLinezolid oder Triptanen einnehmen."),
                           C("Bei eGFR unter 30 ml/min\nkontraindiziert."), C("Dosis"), C("nach Gewicht"),
                           C("und Alter")};
        // "\r\n" has to count as one line end; counted as two, it would look like a blank line and
        // cut the sentence.
        QTest::newRow("one line end of each kind is no blank line")
            << C("Start low\r\nin cirrhosis\u2028and renal failure.") << plain
            << QStringList{C("Start low\r\nin cirrhosis\u2028and renal failure.")};
        // Only the line that ends with a colon is cut off. The lines below it start with capitals
        // but have no punctuation, so they stay together, and the colon in "Dosis: 5 mg" stands
        // inside a line.
        QTest::newRow("a colon at the end of a line ends, inside a line none")
            << C("Nicht anwenden bei:\nKindern unter 12 Jahren\nSchwangeren\nDosis: 5 mg.") << plain
            << QStringList{C("Nicht anwenden bei:"), C("Kindern unter 12 Jahren\nSchwangeren\nDosis: 5 mg.")};
        // A list mark needs white space after it. "12.5 mg" and "-5 mmol/L" only look like one, so
        // both lines go on in the last item. The full stop in "1. Kindern" is part of the mark and
        // does not cut it off.
        QTest::newRow("every list mark at the start of a line begins an item, its full stop ends nothing")
            << C("Nicht anwenden bei:\n1. Kindern\n2. Schwangeren\na) Stillenden\n- Älteren\n* Kranken\n– "
                 "Gesunden\n· Allen\n• Keinem\n12.5 mg\n-5 mmol/L")
            << plain
            << QStringList{C("Nicht anwenden bei:"), C("1. Kindern"), C("2. Schwangeren"), C("a) Stillenden"),
                           C("- Älteren"), C("* Kranken"), C("– Gesunden"), C("· Allen"),
                           C("• Keinem\n12.5 mg\n-5 mmol/L")};
        // This bullet begins an item without a line break before it. It ends the text before it,
        // also without punctuation, and the space between the two is dropped.
        QTest::newRow("a bullet in a line begins an item")
            << C("Nicht anwenden bei: • Kindern unter 12 Jahren • Schwangeren. • Stillenden") << plain
            << QStringList{C("Nicht anwenden bei:"), C("• Kindern unter 12 Jahren"), C("• Schwangeren."),
                           C("• Stillenden")};
        // U+FEFF is no white space to QChar::isSpace(), so trimming alone would leave a sentence
        // of one invisible character.
        QTest::newRow("blank and empty texts") << C(" \n\uFEFF ") << plain << QStringList{};
        // In this mode the asterisks stand between the full stop and the white space, so the full
        // stop ends nothing.
        QTest::newRow("asterisks after the punctuation end only with emphasis")
            << C("Dosis 5 mg.** Bei Niereninsuffizienz halbieren.* Ende.") << plain
            << QStringList{C("Dosis 5 mg.** Bei Niereninsuffizienz halbieren.* Ende.")};
        // The asterisks go with the sentence they close. Three of them end nothing, and the
        // abbreviation rule reaches through them: "p.o.**" stays inside its sentence.
        QTest::newRow("with emphasis, one or two asterisks, never three")
            << C("Dosis 5 mg.** Bei Niereninsuffizienz halbieren.* Ende.*** Nicht hier. 1 g p.o.** Alle 6 h.")
            << SentenceEnds::punctuationOrEmphasis
            << QStringList{C("Dosis 5 mg.**"), C("Bei Niereninsuffizienz halbieren.*"), C("Ende.*** Nicht hier."),
                           C("1 g p.o.** Alle 6 h.")};
    }

    // Checks two functions against one list: splitSentences() by its texts, sentenceSpans() by the
    // slices at its positions.
    void sentences()
    {
        QFETCH(QString, text);
        QFETCH(SentenceEnds, ends);
        QFETCH(QStringList, expected);
        QCOMPARE(splitSentences(text, ends), expected);
        // The spans stand in order, each where its sentence stands in the text.
        qsizetype from = 0;
        QStringList atSpans;
        for (const SentenceSpan &span : sentenceSpans(text, ends)) {
            // A gap between two spans is allowed, since white space belongs to neither, but an
            // overlap or an empty span is not. The check has to come before the slice, which needs
            // a valid range.
            QVERIFY(span.begin >= from && span.end > span.begin);
            atSpans << text.sliced(span.begin, span.end - span.begin);
            from = span.end;
        }
        QCOMPARE(atSpans, expected);
    }

    // The lists of a text, and the ends that may not be ones. Each sentence as "~" (when the end
    // before it may not be one), "<lead-in>" (when it has one), then its text with "|" where its words
    // begin after its list mark.
    void sentencesAndLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const auto C = [](const char *s) { return QString::fromUtf8(s); };

        // Where the rules can't decide, the text is cut all the same and the later sentence is
        // marked. "ab 28." has no article before the number, so it ends, but
        // "Schwangerschaftswoche" gets the "~" because the number may have been an ordinal.
        QTest::newRow("de the full stops of fault kinds: a number, a short word, a word cut short, a bracket")
            << C("Nicht ab 28. Schwangerschaftswoche anwenden. Nicht vor 12. Lebensjahr geben. Nicht bei Kindern u. "
                 "Jugendlichen anwenden. Nicht mit Alkohol od. Sedativa einnehmen. Nicht bei Kindern (bes. "
                 "Säuglingen) geben. Nicht bei Niereninsuff. Stadium 4 anwenden. Nicht in der Schwangersch. "
                 "Anwenden. Bei Kontraind. Gegen NSAR meiden.")
            << QStringList{C("Nicht ab 28."), C("~Schwangerschaftswoche anwenden."), C("Nicht vor 12."),
                           C("~Lebensjahr geben."), C("Nicht bei Kindern u."), C("~Jugendlichen anwenden."),
                           C("Nicht mit Alkohol od."), C("~Sedativa einnehmen."), C("Nicht bei Kindern (bes."),
                           C("~Säuglingen) geben."), C("Nicht bei Niereninsuff."), C("~Stadium 4 anwenden."),
                           C("Nicht in der Schwangersch."), C("~Anwenden."), C("Bei Kontraind."),
                           C("~Gegen NSAR meiden.")};
        // "esp." is a known abbreviation and is not cut at all, while "özl.", "insuff." and "pts."
        // are cut with a doubt. Adding an abbreviation to the known ones would move a case from
        // the second group to the first.
        QTest::newRow("tr and en: a word cut short, a bracket left open, a short word")
            << C("Çocuklarda (özl. 12 yaş altı) kullanılmaz. Ağır böbrek yetm. (KrKl < 30 mL/dk) durumunda "
                 "kullanılmamalıdır. Do not use in renal insuff. Stage 4 disease. Avoid in children (esp. Infants) "
                 "and pts. With asthma. Done.")
            << QStringList{C("Çocuklarda (özl."), C("~12 yaş altı) kullanılmaz."), C("Ağır böbrek yetm."),
                           C("~(KrKl < 30 mL/dk) durumunda kullanılmamalıdır."), C("Do not use in renal insuff."),
                           C("~Stage 4 disease."), C("Avoid in children (esp. Infants) and pts."), C("~With asthma."),
                           C("Done.")};
        // The counterpart to the two rows above, which guards against too many doubts. "PO." and
        // "INR." are short but written in capitals, and "(ACLS)." has its bracket closed before
        // the full stop.
        QTest::newRow("ends that are sure: words that end as words do, acronyms, closed brackets, ! and ?")
            << C("Alle 6 Stunden. Every two hours. Give PO. Dann INR. Alle 3–5 Minuten (ACLS). Stop! Ja? Nein. "
                 "Zur Anwendung. Dosis täglich. Ende.")
            << QStringList{C("Alle 6 Stunden."), C("Every two hours."), C("Give PO."), C("Dann INR."),
                           C("Alle 3–5 Minuten (ACLS)."), C("Stop!"), C("Ja?"), C("Nein."), C("Zur Anwendung."),
                           C("Dosis täglich."), C("Ende.")};
        // A single letter is sure after a number, as the unit in "4 g.", and doubtful otherwise,
        // as in "Vitamin K.". The question mark in "(wann?" ends with a doubt because its bracket
        // is still open.
        QTest::newRow("a unit after a number ends; ends that may not be ones: a Roman number, a letter, a digit, "
                      "a bracket after ?")
            << C("Gabe 4 g. Danach Stadium IV. Grades. Vitamin K. Kontrolle. Vitamin B12. Gabe (wann? Morgens) "
                 "früh. Ende.")
            << QStringList{C("Gabe 4 g."), C("Danach Stadium IV."), C("~Grades."), C("Vitamin K."), C("~Kontrolle."),
                           C("Vitamin B12."), C("~Gabe (wann?"), C("~Morgens) früh."), C("Ende.")};
        // After a line that ends with a colon, the sentences below count as items even without
        // marks. Nothing here shows where such a list stops, so "Erwachsene: 5 mg." still points
        // to sentence 0.
        QTest::newRow("an unmarked list after a colon to the end; a line without punctuation goes on")
            << C("Nicht anwenden bei:\nKindern unter\n12 Jahren\nSchwangeren.\nStillenden.\nErwachsene: 5 mg.")
            << QStringList{C("Nicht anwenden bei:"), C("<0>Kindern unter\n12 Jahren\nSchwangeren."),
                           C("<0>Stillenden."), C("<0>Erwachsene: 5 mg.")};
        // The mark appears in the middle of a list without marks, so the end before it is doubtful
        // although a full stop stands there. The list goes on after it, and "Kindern." keeps the
        // lead-in.
        QTest::newRow("a marked line in an unmarked list is an item of it")
            << C("Nicht anwenden bei:\nSchwangeren.\n- Stillenden.\nKindern.")
            << QStringList{C("Nicht anwenden bei:"), C("<0>Schwangeren."), C("~<0>- |Stillenden."), C("<0>Kindern.")};
        // A second sentence in the line of an item keeps the lead-in. A new line without a mark,
        // after a line that ended, closes a marked list, so "Erwachsene" and the later "- Kinder"
        // have none.
        QTest::newRow("marked items with a wrapped line; a line without a mark after one that ended")
            << C("Nicht anwenden bei:\n- Kindern unter\n12 Jahren\n- Schwangeren. Auch Stillenden.\nErwachsene: "
                 "5 mg.\n- Kinder: 1 mg.")
            << QStringList{C("Nicht anwenden bei:"), C("<0>- |Kindern unter\n12 Jahren"), C("<0>- |Schwangeren."),
                           C("<0>Auch Stillenden."), C("Erwachsene: 5 mg."), C("- |Kinder: 1 mg.")};
        // An item is sure when it counts on from the one before: 1 to 2, a to b. The step from 2
        // to 4, the change to letters and the second "b)" are doubtful, since such a line may be
        // wrapped text, but each keeps its lead-in.
        QTest::newRow("numbers and letters that count, and one that does not")
            << C("Nicht anwenden bei:\n1. Kindern\n2. Schwangeren\n4. Stillenden\na) Älteren\nb) Kranken\nb) Allen")
            << QStringList{C("Nicht anwenden bei:"), C("<0>1. |Kindern"), C("<0>2. |Schwangeren"),
                           C("~<0>4. |Stillenden"), C("~<0>a) |Älteren"), C("<0>b) |Kranken"), C("~<0>b) |Allen")};
        // "Kindern unter" and "12. Lebensjahr" may be one wrapped phrase, so the end between them
        // is doubtful. The first bullet after the number changes the kind of mark again; the
        // second bullet follows its own kind and is sure.
        QTest::newRow("an item of another kind may be a line of the item before")
            << C("Nicht anwenden bei:\n- Kindern unter\n12. Lebensjahr\n• Schwangeren\n• Stillenden")
            << QStringList{C("Nicht anwenden bei:"), C("<0>- |Kindern unter"), C("~<0>12. |Lebensjahr"),
                           C("~<0>• |Schwangeren"), C("<0>• |Stillenden")};
        // "Dosis" becomes a lead-in without a colon because a marked line follows. Such a lead-in
        // is doubtful at its first item only: "Nicht vor dem" really goes on in "12. Lebensjahr",
        // and the text alone can't tell the two cases apart.
        QTest::newRow("a line without punctuation before a first item leads it in, and may go on in it")
            << C("Nicht vor dem\n12. Lebensjahr geben.\nDosis\n- 500 mg alle 6 Stunden\n- max. 4 g\nEnde.\n- Neu")
            << QStringList{C("Nicht vor dem"), C("~<0>12. |Lebensjahr geben."), C("Dosis"),
                           C("~<2>- |500 mg alle 6 Stunden"), C("<2>- |max. 4 g\nEnde."), C("<2>- |Neu")};
        QTest::newRow("bullets in a line, after a colon")
            << C("Nicht anwenden bei: • Kindern unter 12 Jahren • Schwangeren")
            << QStringList{C("Nicht anwenden bei:"), C("<0>• |Kindern unter 12 Jahren"), C("<0>• |Schwangeren")};
        // "Absolut:" is an item of sentence 0 and leads in its own items as sentence 1. "Relativ:"
        // follows a line without punctuation and so is joined to the item before; the joined
        // sentence 3 is then the lead-in of "Alter".
        QTest::newRow("a lead-in in a list leads in a list of its own")
            << C("Nicht anwenden bei:\nAbsolut:\n- Schwangerschaft\n- Stillzeit\nRelativ:\n- Alter")
            << QStringList{C("Nicht anwenden bei:"), C("<0>Absolut:"), C("<1>- |Schwangerschaft"),
                           C("<1>- |Stillzeit\nRelativ:"), C("<3>- |Alter")};
        // With no lead-in the index is negative and no angle brackets are printed. "Dolaşım." is a
        // second sentence of its item, so it has no "|" either.
        QTest::newRow("a list without a lead-in")
            << C("- Hava yolu, solunum. Dolaşım.\n- Tarama: qSOFA\n- Laktat")
            << QStringList{C("- |Hava yolu, solunum."), C("Dolaşım."), C("- |Tarama: qSOFA"), C("- |Laktat")};
        // "u." and the open "(bes." are doubtful before a plain word, as in the first row. Here
        // the next line starts with the next mark of the same list, which settles the doubt.
        QTest::newRow("a doubtful full stop before the next item ends it surely")
            << C("Kontraindikationen:\n- Kinder u.\n- Schwangere (bes.\n- Stillende")
            << QStringList{C("Kontraindikationen:"), C("<0>- |Kinder u."), C("<0>- |Schwangere (bes."),
                           C("<0>- |Stillende")};
        // "!" and "?" end a sentence as the full stop does, but in brackets alone or before a word in
        // small letters the end may not be one.
        QTest::newRow("de ! and ? in brackets alone, before a small letter, before a capital")
            << C("Bei Niereninsuffizienz (!) nicht als Bolus geben. Kinder unter 6 Jahren (!) keinesfalls mehr als "
                 "10 mg/kg. Bei Dialyse (?) keine Aufsättigung. Bei Sepsis [!]\nAntibiotika sofort. Wann (?!) Niemals. "
                 "Stop! Ja? Nein.")
            << QStringList{C("Bei Niereninsuffizienz (!)"), C("~nicht als Bolus geben."), C("Kinder unter 6 Jahren (!)"),
                           C("~keinesfalls mehr als 10 mg/kg."), C("Bei Dialyse (?)"), C("~keine Aufsättigung."),
                           C("Bei Sepsis [!]"), C("~Antibiotika sofort."), C("Wann (?!)"), C("~Niemals."), C("Stop!"),
                           C("Ja?"), C("Nein.")};
        // "a)" starts with a small letter, but as a list mark it begins an item, so the end at "6
        // h!" stays sure. The "then" after "4 g!" is an ordinary word and gets the doubt.
        QTest::newRow("en and tr ! and ? before a small letter; a list item after one ends surely")
            << C("In renal failure (!) do not give as a bolus. Böbrek yetmezliğinde (!) kullanmayın. Max. 4 g! then "
                 "stop? never.\nAlle 6 h!\na) nüchtern\nb) mit Essen")
            << QStringList{C("In renal failure (!)"), C("~do not give as a bolus."), C("Böbrek yetmezliğinde (!)"),
                           C("~kullanmayın."), C("Max. 4 g!"), C("~then stop?"), C("~never."), C("Alle 6 h!"),
                           C("a) |nüchtern"), C("b) |mit Essen")};
        // A blank line ends a sentence, a list item and a list that has items; only the next item of
        // a marked list goes on in it.
        QTest::newRow("a paragraph after a marked list has none of its lead-in")
            << C("Nicht kombinieren mit:\n- MAO-Hemmern\n- Triptanen\n\nVermindert die Thrombozytenhemmung von ASS.")
            << QStringList{C("Nicht kombinieren mit:"), C("<0>- |MAO-Hemmern"), C("<0>- |Triptanen"),
                           C("Vermindert die Thrombozytenhemmung von ASS.")};
        // Unlike the unmarked list further up, which ran to the end of the text, this one is
        // closed by the blank line, so the dosing sentences don't count as items of "Nicht
        // anwenden bei:".
        QTest::newRow("a blank line ends an unmarked list")
            << C("Nicht anwenden bei:\r\nSchwangerschaft.\r\n\r\nErwachsene erhalten 1 g alle 6 Stunden.\nKinder 15 "
                 "mg/kg.")
            << QStringList{C("Nicht anwenden bei:"), C("<0>Schwangerschaft."),
                           C("Erwachsene erhalten 1 g alle 6 Stunden."), C("Kinder 15 mg/kg.")};
        // The blank line takes "Dosis" out of the first list. Only a line break stands between it
        // and its first item, so that item keeps the doubt of a lead-in without a colon.
        QTest::newRow("a heading between two lists leads in the second")
            << C("Nicht kombinieren mit:\n- Triptanen\n\nDosis\n- 500 mg alle 6 Stunden\n- max. 4 g")
            << QStringList{C("Nicht kombinieren mit:"), C("<0>- |Triptanen"), C("Dosis"),
                           C("~<2>- |500 mg alle 6 Stunden"), C("<2>- |max. 4 g")};
        // With a blank line between "Dosis" and "- 500 mg" the doubt is gone, but sentence 3 still
        // leads the list in. The dashes go on over blank lines; "1." is another kind of mark and
        // leaves the list.
        QTest::newRow("a blank line after a lead-in or a heading, an item after a list")
            << C("Nicht anwenden bei:\n\n- Kindern\n- Schwangeren\n\nDosis\n\n- 500 mg\n\n- 1 g\n\n- Kinder\n\n1. "
                 "Gabe morgens")
            << QStringList{C("Nicht anwenden bei:"), C("<0>- |Kindern"), C("<0>- |Schwangeren"), C("Dosis"),
                           C("<3>- |500 mg"), C("<3>- |1 g"), C("<3>- |Kinder"), C("1. |Gabe morgens")};
        // Across a blank line, 2 counts on from 1 and stays in the list. The 4 does not, so it has
        // no lead-in and no doubt, whereas without blank lines above it kept the lead-in and was
        // doubtful.
        QTest::newRow("items with blank lines between them, numbers that count")
            << C("Nicht anwenden bei:\n1. Kindern.\n\n2. Schwangeren.\n\n4. Stillenden.\n\nStillzeit:\n- meiden")
            << QStringList{C("Nicht anwenden bei:"), C("<0>1. |Kindern."), C("<0>2. |Schwangeren."),
                           C("4. |Stillenden."), C("Stillzeit:"), C("<4>- |meiden")};
        // The number, the open bracket and the "(!)" would each be doubtful in running text. A
        // blank line overrules all three, even before the small letter of "nie.".
        QTest::newRow("a blank line is an end that is sure")
            << C("Nicht ab 28.\n\nSchwangerschaftswoche beachten (bes.\n\nKinder. Wann (!)\n\nnie.")
            << QStringList{C("Nicht ab 28."), C("Schwangerschaftswoche beachten (bes."), C("Kinder."), C("Wann (!)"),
                           C("nie.")};
        // A question mark at the end of a line leads in nothing, so the answers have no number.
        // Without punctuation they form one sentence, and the blank line keeps the next question
        // out of it.
        QTest::newRow("en a wizard's answers and the next node's question")
            << C("Is MCV below 80 fL?\nBelow 80 fL\n80–100 fL\nAbove 100 fL\n\nIs ferritin below 30 ng/mL?\nYes\nNo")
            << QStringList{C("Is MCV below 80 fL?"), C("Below 80 fL\n80–100 fL\nAbove 100 fL"),
                           C("Is ferritin below 30 ng/mL?"), C("Yes\nNo")};
        // The asterisks stand between the colon and the line end and must not hide the lead-in.
        // This row is split in the emphasis mode because its text starts with an asterisk.
        QTest::newRow("monograph emphasis after a colon")
            << C("**Kontraindikationen:**\n- Kinder")
            << QStringList{C("**Kontraindikationen:**"), C("<0>- |Kinder")};
    }

    void sentencesAndLists()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // The mode is picked by the first character of the row's text, not by a column. A row that
        // starts with a "* " list mark would be split with emphasis as well.
        const SentenceEnds ends =
            text.startsWith(u'*') ? SentenceEnds::punctuationOrEmphasis : SentenceEnds::punctuation;
        QStringList got;
        for (const TextSentence &s : textSentences(text, ends)) {
            QString shown = text.sliced(s.begin, s.end - s.begin);
            // The words begin later than the sentence only when a list mark stands before them.
            // Both positions count from the start of the text, so the bar goes in at their
            // difference: a "- " at 20 has its words at 22 and the bar at 2.
            if (s.textBegin > s.begin)
                shown.insert(s.textBegin - s.begin, u'|');
            // The doubt is stored with the sentence after the uncertain end, so "~" stands before
            // that later one. A lead-in index of 0 is valid, which is why the test is for 0 or
            // more.
            got << (s.afterDoubtfulEnd ? QStringLiteral("~") : QString())
                    + (s.leadIn >= 0 ? u'<' + QString::number(s.leadIn) + u'>' : QString()) + shown;
        }
        QCOMPARE(got, expected);
    }
};

QTEST_GUILESS_MAIN(TestSentenceSplit)
#include "tst_sentence_split.moc"
