#pragma once
// The passages of the hand-marked citation page (ai_citation_page.h): their texts with the marks of
// their quantities, sentences and lists, and of what the retriever left out of a page it sent cut;
// and the sentences those marks make.
#include "ai/models/ai_source.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>

namespace clinova::test {

// One character of a passage, the marked quantity that holds it (-1: none), its sentence, the
// lead-in sentence of the list that holds that sentence (-1: none), whether the end before its
// sentence may not be one, whether its sentence is a list mark alone, and the piece of the passage
// that was sent which holds it (-1: left out of what was sent).
struct PageChar
{
    char32_t c;
    int quantity = -1;
    int sentence = 0;
    int leadIn = -1;
    bool joinsBefore = false;
    bool listMark = false;
    int piece = 0;
};
using PageText = QList<PageChar>;

// The passages, each a piece of text that stands whole in the page. A quantity is in brackets:
// its sign, its number with digit groups, exponent, range, ratio or list, and its unit symbol with
// every part after "/" (the case of a unit symbol counts; a word after a number that is no unit
// symbol, "Stunden" or "an", is a word as any). A "|" ends a sentence: at ".", "!" or "?" before
// white space (never after an abbreviation, an ordinal or before a word all in small letters; ",",
// ";" and ":" end none inside a line), at a line that ends with ":", before a list item and at a
// blank line; a line that ends otherwise ends none. A "~" ends a sentence at an end that may not
// be one (a full stop after a number, a word of at most three letters or one cut short, but not a
// unit symbol after a number or in a rate, which takes no full stop of its own, "4 g.", "15
// mg/kg.", "pro Tag.", nor a word that ends as many whole words do, "kontraindiziert.", "for
// most."; a "!" or "?" in brackets alone, "(!)", or before a word in small letters; a bracket left
// open, a line without punctuation before a list item, an item of another kind than the one
// before; never at a blank line): the sentences on both sides are shown together; after a "&" it
// makes that end one that may not be one. A "^" ends a list mark ("•", "-", "1.", "a)"), a
// sentence of its own, shown with the item it marks. A "&" ends a sentence that leads in the list
// after it, and "{" … "}" hold a list: every sentence inside is shown with the lead-in ended by a
// "&" right before the "{" (and a lead-in inside a list with that list's); a blank line ends a list
// that has items, unless the next item of a marked list follows it. Every shape of a quantity, a
// sentence and a list that a clinician reads as one is here, in German, Turkish and English.
inline const QStringList &citationPagePassages()
{
    static const QStringList passages = {
        QString::fromUtf8(
            "Adrenalin [1:10 000] ([0,1 mg/ml]) bei Anaphylaxie; Kinder: [10-15 mg/kg] alle [6] Stunden."),
        QString::fromUtf8("Tagesdosis höchstens [1 500 mg], Heparin [25 000 IE] als Bolus, dann [18\u2009000 IE] "
                          "über [24] Stunden oder [12\u202F000 IE] über [12] Stunden."),
        QString::fromUtf8("Paracetamol [15 mg/kg] alle [8] Stunden; Amoxicillin [50 mg/kg/Tag] in [3] Dosen."),
        QString::fromUtf8(
            "Noradrenalin [0,1 µg/kg/min] i.v.; bei Kreatinin-Clearance < [30 ml/min] maximal [4 g/Tag]."),
        QString::fromUtf8("Erwachsene: [500–1000 mg] p.o., Säuglinge [0.5 mg/kg], Aufsättigung [2,5 mg/kg]; "
                          "Spiegel [10µg/L]; höchstens [4g] pro Tag."),
        QString::fromUtf8("Metformin [500 mg/Tag], bei eGFR [30–45 mL/min/1.73 m²] höchstens [1000 mg/Tag]."),
        QString::fromUtf8("Metformin: eGFR [30 mL/dk/1,73 m²] altında kontrendikedir; günde [2 × 1000 mg]."),
        QString::fromUtf8("BE[\u22125 mmol/l] oder BE[\uFE633 mmol/l] oder BE[\uFF0D4 mmol/l]; Größe SDS[\u22122,0], "
                          "BE-[6 mmol/l] bei COVID-19, Typ-2-Diabetes."),
        QString::fromUtf8("Penicillin G [5 MU] i.v.; TSH über [10 mIU/l]; Leukozyten [12 × 10³/µL]; Anteil [7 %]."),
        QString::fromUtf8("Score ≥ [3] Punkte, Dosis < [5 mg] bei eGFR ≤ [20 ml/min]; Alter ≥ [65] Jahre; BE < "
                          "[-2 mmol/L]."),
        QString::fromUtf8("Adrenalin ([1:10 000]) çocukta [0,01 mg/kg] IM, adults [0.5 mg] IM."),
        QString::fromUtf8("KONTRAINDIZIERT bei schwerer Niereninsuffizienz; İLAÇ Straße; Überempfindlichkeit."),
        QString::fromUtf8("Erwachsene: [3] x [1] Tablette täglich, [2] x [500 mg] nach dem Essen; morgens ½ "
                          "Tablette; Sirup [250 mg] / [5 ml]."),
        QString::fromUtf8("Kinder: [10] bis [15 mg/kg] alle [6] Stunden; Kreatinin-Clearance < [30 ml/min]: "
                          "kontraindiziert.| Not recommended in the third trimester."),
        QString::fromUtf8("Bei eGFR [30–45] höchstens [1000 mg] pro Tag, max. [4 g] pro Tag; Dosis: [5, 10] oder "
                          "[15 mg] pro Tag.| Ab dem 4. Lebensjahr [5 mg/kg]."),
        QString::fromUtf8("With CHA₂DS₂-VA ≥ [2] an oral anticoagulant; CURB-65 ≥ [3]: admit; INR target "
                          "([2.0–3.0]) for most.| eGFR [30–45] arasında doz yarıya indirilir."),
        QString::fromUtf8("Günlük en fazla [4 g].| [50 kg] altında IV [15 mg/kg].| Enzyminduktoren (Carbamazepin, "
                          "Rifampicin) steigern die Bildung."),
        QString::fromUtf8("Kontraindikationen:&{\n•^ schwere Leberinsuffizienz|\n•^ Schwangerschaft~\n-^ Stillzeit}"),
        QString::fromUtf8("Nicht zusammen mit MAO-Hemmern, Linezolid oder Triptanen einnehmen.| Do not combine with "
                          "alcohol, benzodiazepines or other opioids.| Kein Einsatz bei Kindern unter [12] Jahren, "
                          "Schwangeren oder Stillenden."),
        QString::fromUtf8("Cardiac arrest: [1 mg] IV/IO every [3–5] minutes (ACLS).| Kardiyak arrest: [1 mg] IV/IO, "
                          "[3–5] dakikada bir (ACLS).| With eGFR [30–45], maximum [1000 mg] per day (eGFR).| DVT/PE: "
                          "[15 mg] twice daily for [21] days, then [20 mg] once daily."),
        QString::fromUtf8("{-^ Potassium < [3.3 mmol/L]: give potassium first and hold insulin|\n-^ Glucose < "
                          "[14 mmol/L] ([250 mg/dL]): add dextrose}"),
        QString::fromUtf8("Nicht anwenden bei:&{\n-^ Kindern unter [12] Jahren|\n-^ Schwangeren\nErwachsene: "
                          "[500 mg] alle [8] Stunden.}"),
        QString::fromUtf8("Kinder: [500 mg] alle [8] Stunden.| Nach dem Essen einnehmen.| Höchstens [500 mg] bei "
                          "Leberschaden."),
        QString::fromUtf8("Erw. [500 mg] alle [8] Stunden, ab dem 12. Lj. [1 g], insb. Ältere mit [250 mg].| Not for "
                          "children under [12].~ Kontrolle von Na und K.~ Kontraindiziert bei AV-Block II. oder III. "
                          "Grades.| Doz aşımında 4. saat düzeyine bakılır.| C. difficile: [125 mg] alle [6] Stunden."),
        QString::fromUtf8("Kontraindikationen:&{ •^ schwere Leberinsuffizienz| •^ Schwangerschaft}"),
        // Full stops that may close an ordinal or an abbreviation, and lines without punctuation.
        QString::fromUtf8("Nicht ab [28].~ Schwangerschaftswoche anwenden.| Nicht vor [12].~ Lebensjahr geben.| "
                          "Nicht bei Kindern u.~ Jugendlichen anwenden.| Nicht mit Alkohol od.~ Sedativa einnehmen."),
        QString::fromUtf8("Nicht bei Kindern (bes.~ Säuglingen) geben.| Nicht bei Niereninsuff.~ Stadium [4] "
                          "anwenden.| Kontraind.~ Schwangerschaft und Stillzeit."),
        QString::fromUtf8("Nicht zusammen mit MAO-Hemmern,\nLinezolid oder Triptanen einnehmen.| Bei eGFR unter "
                          "[30 ml/min]\nkontraindiziert.| Start low\nin cirrhosis."),
        QString::fromUtf8("Çocuklarda (özl.~ [12] yaş altı) kullanılmaz.| Ağır böbrek yetm.~ (KrKl < [30 mL/dk]) "
                          "durumunda kullanılmamalıdır.| MAO inhibitörleri,\nlinezolid veya triptanlarla birlikte "
                          "kullanılmamalıdır."),
        QString::fromUtf8("Do not use in renal insuff.~ Stage [4] or [5].~ Do not give to children (in partic.~ "
                          "Infants) or the elderly.| With eGFR below [30 mL/min]\ncontraindicated."),
        // Lists: unmarked, numbered, lettered, wrapped, after the list, nested, without a colon.
        QString::fromUtf8("Nicht anwenden bei:&{\nKindern unter [12] Jahren\nSchwangeren}"),
        QString::fromUtf8("Nicht anwenden bei:&{\n[1].^ Kindern unter [12] Jahren|\n[2].^ Schwangeren}"),
        QString::fromUtf8("Nicht anwenden bei:&{\na)^ Kindern unter [12] Jahren|\nb)^ Schwangeren}"),
        QString::fromUtf8("Nicht anwenden bei:&{\n-^ Kindern unter\n[12] Jahren|\n-^ Schwangeren.}|\nErwachsene: "
                          "[500 mg] alle [8] Stunden."),
        QString::fromUtf8("Nicht anwenden bei:&{\n-^ Kindern unter~\n[12].^ Lebensjahr~\n-^ Schwangeren}"),
        QString::fromUtf8("Nicht anwenden bei:&{\nAbsolut:&{\n-^ Schwangerschaft|\n-^ Stillzeit}}"),
        QString::fromUtf8("Nicht anwenden bei&~{\n-^ Kindern unter [12] Jahren|\n-^ Schwangeren.}|\nNicht vor dem&~{\n"
                          "[12].^ Lebensjahr geben.}"),
        QString::fromUtf8("Şu durumlarda kullanılmaz:&{\nGebelik\nEmzirme}"),
        QString::fromUtf8("Şu durumlarda kullanılmaz:&{\n[1].^ Gebelik|\n[2].^ Emzirme~\na)^ [12] yaş altı\nçocuklar|\n"
                          "b)^ Böbrek yetmezliği}"),
        QString::fromUtf8("Do not use in:&{\nChildren under [12]\nPregnancy}"),
        QString::fromUtf8("Do not use in:&{\n[1].^ Children under [12]|\n[2].^ Pregnancy~\na)^ children under\n[12] "
                          "years|\nb)^ pregnancy}"),
        // "!" and "?" inside a sentence.
        QString::fromUtf8("Bei Niereninsuffizienz (!)~ nicht als Bolus geben.| Kinder unter [6] Jahren (!)~ keinesfalls "
                          "mehr als [10 mg/kg]."),
        QString::fromUtf8("Bei Dialyse (?)~ keine Aufsättigung.| Bei Sepsis (!)~\nAntibiotika sofort.| Stop!| Ja?| "
                          "Nein."),
        QString::fromUtf8("In renal failure (!)~ do not give as a bolus.| Böbrek yetmezliğinde (!)~ kullanmayın.| Max. "
                          "[4 g]!~ then stop?~ never."),
        // Blank lines: after a marked or an unmarked list, a heading between two lists, items with
        // blank lines between them, a wizard's answers before the next node's question.
        QString::fromUtf8("Nicht kombinieren mit:&{\n-^ MAO-Hemmern|\n-^ Triptanen}|\n\nVermindert die "
                          "Thrombozytenhemmung von ASS."),
        QString::fromUtf8("Nicht anwenden bei:&{\nSchwangerschaft.}|\n\nErwachsene erhalten [1 g] alle [6] Stunden."),
        QString::fromUtf8("Nicht kombinieren mit:&{\n-^ Triptanen}|\n\nDosis&~{\n-^ [500 mg] alle [6] Stunden|\n-^ "
                          "max. [4 g]}"),
        QString::fromUtf8("Nicht anwenden bei:&{\n\n-^ Kindern|\n\n-^ Schwangeren}|\n\n[1].^ Gabe morgens"),
        QString::fromUtf8("Şu durumlarda kullanılmaz:&{\n-^ Gebelik|\n-^ Emzirme}|\n\nErişkinlerde günde en fazla "
                          "[4 g] verilir."),
        QString::fromUtf8("Is haemoglobin below [13 g/dL]?|\nBelow [10 g/dL]\n[10–13 g/dL]\nAbove [13 g/dL]|\n\nIs "
                          "ferritin below [30 ng/mL]?|\nYes\nNo"),
        QString::fromUtf8("Liegt das Ferritin unter [30 ng/ml]?|\nJa\nNein|\n\nIst die korrigierte "
                          "Retikulozytenzahl erhöht?|\nJa\nNein"),
    };
    return passages;
}

// Pages that the retriever sent cut, marked as the passages above and with "⟦" … "⟧" around what
// it left out: a sent section text holds the rest, each piece between two left-out stretches a
// passage of its own, with the gap mark between them (and before the first and after the last
// where the page goes on). A quote stands only in one piece, and shows the sentences of the whole
// page: an item with a lead-in that was sent apart from it, a sentence whose end was cut off.
inline const QStringList &citationCutPagePassages()
{
    static const QStringList passages = {
        QString::fromUtf8("Nicht kombinieren mit:&{⟦\n-^ MAO-Hemmern|\n-^ Linezolid|⟧\n-^ Triptanen}"),
        QString::fromUtf8("Kontraindiziert bei:&{⟦\n[1].^ Überempfindlichkeit|⟧\n[2].^ Kindern unter [12] Jahren|⟦\n"
                          "[3].^ Epilepsie⟧}"),
        QString::fromUtf8("⟦Adults: [1 g] every [6] hours.| ⟧Do not combine with:&{⟦\n-^ alcohol|⟧\n-^ triptans}"),
        QString::fromUtf8("Şu durumlarda ilaç kesilir:&{⟦\na)^ Solunum depresyonu|⟧\nb)^ Nöbet|⟦\nc)^ Serotonin "
                          "sendromu⟧}"),
        QString::fromUtf8("Erwachsene: [500 mg] alle [6] Stunden, höchstens⟦ [4 g] pro Tag; bei Leberschaden [2 g] pro "
                          "Tag.⟧"),
        // A piece that stands twice in its page: read where it was sent from.
        QString::fromUtf8("⟦Triptanen meiden.| ⟧Nicht kombinieren mit:&{⟦\nMAO-Hemmern.|⟧\nTriptanen meiden.}"),
    };
    return passages;
}

// "Heparin [25 000 IE], i.v.| Dann …" as the passage without its marks: each bracketed run one
// quantity, each "|", "~", "^" or "&" the end of a sentence (the white space after it belongs to
// the next), each "{" … "}" a list whose sentences take the lead-in ended by a "&" right before the
// "{", each "⟦" … "⟧" left out of what was sent.
inline PageText markedPassage(QStringView marked)
{
    PageText text;
    int quantities = 0;
    int open = -1;
    int piece = 0;
    bool leftOut = false;
    int sentence = 0;
    bool joinsBefore = false; // the end before the sentence may not be one
    bool ended = false; // a mark ended a sentence, and nothing has followed it
    int leadIn = -1; // the sentence that "&" ended last, while nothing else followed it
    QList<int> lists; // the lead-in of each list that holds the character, innermost last
    for (const char32_t c : marked.toUcs4()) {
        if (c == U'[') {
            open = quantities++;
        } else if (c == U']') {
            open = -1;
        } else if (c == U'⟦' || c == U'⟧') {
            leftOut = c == U'⟦';
            piece += leftOut ? 0 : 1;
        } else if (c == U'~' && ended) {
            joinsBefore = true;
        } else if (c == U'|' || c == U'&' || c == U'~' || c == U'^') {
            if (c == U'^') {
                for (PageChar &pc : text)
                    pc.listMark = pc.listMark || pc.sentence == sentence;
            }
            leadIn = c == U'&' ? sentence : -1;
            joinsBefore = c == U'~';
            ended = true;
            ++sentence;
        } else if (c == U'{') {
            lists.append(leadIn);
        } else if (c == U'}') {
            lists.removeLast();
        } else {
            text.append(PageChar{c, open, sentence, lists.isEmpty() ? -1 : lists.last(), joinsBefore, false,
                                 leftOut ? -1 : piece});
            if (!QChar::isSpace(c)) {
                leadIn = -1;
                ended = false;
            }
        }
    }
    return text;
}

// A text as characters of no quantity, sentence or list: a quote as the model wrote it.
inline PageText unmarked(QStringView text)
{
    PageText chars;
    for (const char32_t c : text.toUcs4())
        chars.append(PageChar{c});
    return chars;
}

inline QList<PageText> markedPassages(const QStringList &passages)
{
    QList<PageText> page;
    for (const QString &passage : passages)
        page.append(markedPassage(passage));
    return page;
}

inline QList<PageText> citationPage()
{
    return markedPassages(citationPagePassages());
}

inline QString plainText(const PageText &text)
{
    QString plain;
    for (const PageChar &pc : text)
        plain.append(QString::fromUcs4(&pc.c, 1));
    return plain;
}

// ---- The sentences the marks make ------------------------------------------------------------

// The first character of a sentence of the passage; none when it has none.
inline const PageChar *firstOfSentence(const PageText &passage, int sentence)
{
    const auto found = std::find_if(passage.begin(), passage.end(),
                                    [sentence](const PageChar &pc) { return pc.sentence == sentence; });
    return found == passage.end() ? nullptr : &*found;
}

// Whether the sentence is a list mark alone (ended by "^").
inline bool isListMarkSentence(const PageText &passage, int sentence)
{
    const PageChar *first = firstOfSentence(passage, sentence);
    return first && first->listMark;
}

// Whether the sentence is shown with the one before it, list marks aside: the end before it, or
// before the list marks right before it, may not be one ("~").
inline bool joinsBack(const PageText &passage, int sentence)
{
    const PageChar *first = firstOfSentence(passage, sentence);
    if (first && first->joinsBefore)
        return true;
    return sentence > 0 && isListMarkSentence(passage, sentence - 1) && joinsBack(passage, sentence - 1);
}

// The first sentence of the whole one that holds sentence s, where a place begins: the sentences
// across an end that may not be one are one, and a list mark is its item's.
inline int wholeSentenceOf(const PageText &passage, int s)
{
    if (isListMarkSentence(passage, s))
        ++s;
    while (joinsBack(passage, s)) {
        int before = s - 1;
        while (before >= 0 && isListMarkSentence(passage, before))
            --before;
        if (before < 0)
            break;
        s = before;
    }
    return s;
}

// What was sent of a page: its pieces, trimmed, joined by the gap mark, which also stands before
// the first and after the last where the page goes on.
inline QString sentText(const PageText &page)
{
    QStringList pieces;
    bool leftOutBefore = false; // the page holds words before the first piece
    bool leftOutAfter = false; // and after the last
    int last = -1;
    for (const PageChar &pc : page) {
        const QString c = QString::fromUcs4(&pc.c, 1);
        if (pc.piece < 0) {
            leftOutBefore = leftOutBefore || (pieces.isEmpty() && !QChar::isSpace(pc.c));
            leftOutAfter = leftOutAfter || !QChar::isSpace(pc.c);
            continue;
        }
        if (pc.piece != last)
            pieces.append(QString());
        pieces.last() += c;
        last = pc.piece;
        leftOutAfter = false;
    }
    QStringList sent;
    for (const QString &piece : pieces) {
        if (!piece.trimmed().isEmpty())
            sent << piece.trimmed();
    }
    const QString gap = AiSourceSection::kGapMark.toString();
    return (leftOutBefore ? gap : QString()) + sent.join(gap) + (leftOutAfter ? gap : QString());
}

} // namespace clinova::test
