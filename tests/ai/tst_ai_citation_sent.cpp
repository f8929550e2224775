// What the chat really sends for a question, through the citation verifier: the retriever cuts a
// section to its matching sentences and the lead-ins of their lists, with the gap mark between
// ("Nicht kombinieren mit: … - Triptanen"); a quote of what was sent shows the whole sentences of
// the page around it, so that no cut takes a lead-in, a negation or a condition away.
#include "ai/ai_citation_page.h"
#include "ai/ai_content_builders.h"
#include "ai/service/ai_chat_service.h"
#include "support/content_fixture.h"
#include "text/search_normalize.h"
#include "text/sentence_split.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

namespace {

// Decodes UTF-8 up to the terminating zero, so that the umlauts, Turkish letters, dashes and gap
// marks of the literals arrive as the characters meant. An empty literal gives an empty string, on
// which the expectations rest: an empty `shown` stands for a refusal.
QString C(const char *text)
{
    return QString::fromUtf8(text);
}

// The texts of one drug of the small catalogue in one language: lists whose items the retriever
// sends apart from their lead-ins, "!" and "?" inside a sentence, blank lines after lists.
struct DrugTexts
{
    // The same in all three languages, "parasetamol" for the German and English texts too, because
    // the rows address a source by it ("drug:parasetamol") whatever the language of its name.
    const char *id;
    const char *name;
    const char *dosing;
    const char *contraindications;
    const char *interactions;
    const char *monitoring;
};

// The texts by language code, built on the first call and kept for the run. A code that is not
// among the keys gives an empty list from value(), and so a catalogue without drugs rather than an
// error.
const QHash<QString, QList<DrugTexts>> &drugTexts()
{
    // The rows repeat parts of these texts letter for letter, line breaks and list markers
    // included, so a change here needs the same change in `sent`, `quote` and `shown` there. The
    // blank lines matter as well: in "Nicht anwenden bei:\nSchwerer
    // Leberinsuffizienz.\n\nErwachsene mit …" the item has no marker, and only the blank line
    // tells that the sentence about adults is no longer led in by "Nicht anwenden bei:".
    static const QHash<QString, QList<DrugTexts>> texts = {
        {QStringLiteral("de"),
         {{"tramadol", "Tramadol",
           "Erwachsene: 50–100 mg alle 4–6 Stunden, höchstens 400 mg pro Tag.\nBei Kreatinin-Clearance < 30 ml/min "
           "höchstens 200 mg pro Tag.\nBei Niereninsuffizienz (!) nicht als Bolus geben.\nBei Dialyse (?) keine "
           "Aufsättigung.",
           "Kontraindiziert bei:\n1. Überempfindlichkeit gegen Tramadol\n2. Kindern unter 12 Jahren\n3. akuter "
           "Vergiftung mit Alkohol oder Schlafmitteln\n4. nicht ausreichend kontrollierter Epilepsie",
           "Nicht kombinieren mit:\n- MAO-Hemmern\n- Linezolid\n- Triptanen",
           "Absetzen bei:\na) Atemdepression\nb) Krampfanfällen\nc) Serotoninsyndrom"},
          {"parasetamol", "Paracetamol", "Erwachsene: 1 g alle 6 Stunden, höchstens 4 g pro Tag.",
           "Nicht anwenden bei:\nSchwerer Leberinsuffizienz.\n\nErwachsene mit chronischem Alkoholkonsum erhalten "
           "höchstens 2 g pro Tag.",
           "Nicht kombinieren mit:\n- anderen paracetamolhaltigen Arzneimitteln\n\nDosisanpassung\n- Bei "
           "Enzyminduktoren (Carbamazepin, Rifampicin) höchstens 2 g pro Tag",
           ""},
          {"ibuprofen", "Ibuprofen",
           "Erwachsene: 200–400 mg alle 6–8 Stunden, höchstens 1200 mg pro Tag.\nKinder unter 6 Jahren (!) "
           "keinesfalls mehr als 10 mg/kg.",
           "",
           "Nicht kombinieren mit:\n- anderen NSAR\n- hoch dosiertem Methotrexat\n\nVermindert die "
           "Thrombozytenhemmung von ASS; ASS mindestens 30 Minuten vorher einnehmen.",
           ""}}},
        {QStringLiteral("en"),
         {{"tramadol", "Tramadol",
           "Adults: 50–100 mg every 4–6 hours, at most 400 mg per day.\nWith creatinine clearance < 30 mL/min at "
           "most 200 mg per day.\nIn renal failure (!) do not give as a bolus.\nOn dialysis (?) no loading dose.",
           "Contraindicated in:\n1. hypersensitivity to tramadol\n2. children under 12 years\n3. acute intoxication "
           "with alcohol or hypnotics\n4. uncontrolled epilepsy",
           "Do not combine with:\n- MAO inhibitors\n- linezolid\n- triptans",
           "Stop the drug in:\na) respiratory depression\nb) seizures\nc) serotonin syndrome"},
          {"parasetamol", "Paracetamol", "Adults: 1 g every 6 hours, at most 4 g per day.",
           "Do not use in:\nSevere hepatic impairment.\n\nAdults with chronic alcohol use receive at most 2 g per "
           "day.",
           "Do not combine with:\n- other products that contain paracetamol\n\nDose adjustment\n- With enzyme "
           "inducers (carbamazepine, rifampicin) at most 2 g per day",
           ""},
          {"ibuprofen", "Ibuprofen",
           "Adults: 200–400 mg every 6–8 hours, at most 1200 mg per day.\nChildren under 6 years (!) never more "
           "than 10 mg/kg.",
           "",
           "Do not combine with:\n- other NSAIDs\n- high-dose methotrexate\n\nReduces the antiplatelet effect of "
           "aspirin; take aspirin at least 30 minutes before.",
           ""}}},
        {QStringLiteral("tr"),
         {{"tramadol", "Tramadol",
           "Erişkin: 4–6 saatte bir 50–100 mg, günde en fazla 400 mg.\nKreatinin klerensi < 30 mL/dk ise günde en "
           "fazla 200 mg.\nBöbrek yetmezliğinde (!) bolus olarak kullanmayın.\nDiyalizde (?) yükleme dozu yapılmaz.",
           "Şu durumlarda kontrendikedir:\n1. Tramadole aşırı duyarlılık\n2. 12 yaş altı çocuklar\n3. Alkol veya "
           "uyku ilacıyla akut zehirlenme\n4. Kontrol altında olmayan epilepsi",
           "Şunlarla birlikte kullanılmaz:\n- MAO inhibitörleri\n- Linezolid\n- Triptanlar",
           "Şu durumlarda ilaç kesilir:\na) Solunum depresyonu\nb) Nöbet\nc) Serotonin sendromu"},
          {"parasetamol", "Parasetamol", "Erişkin: 6 saatte bir 1 g, günde en fazla 4 g.",
           "Şu durumlarda kullanılmaz:\nAğır karaciğer yetmezliği.\n\nKronik alkol kullanan erişkinlere günde en "
           "fazla 2 g verilir.",
           "Şunlarla birlikte kullanılmaz:\n- Parasetamol içeren diğer ürünler\n\nDoz ayarı\n- Enzim "
           "indükleyicilerle (karbamazepin, rifampisin) günde en fazla 2 g",
           ""},
          {"ibuprofen", "İbuprofen",
           "Erişkin: 6–8 saatte bir 200–400 mg, günde en fazla 1200 mg.\n6 yaş altı çocuklarda (!) asla 10 mg/kg "
           "üzerine çıkılmaz.",
           "",
           "Şunlarla birlikte kullanılmaz:\n- Diğer NSAİİ'ler\n- Yüksek doz metotreksat\n\nAspirinin trombosit "
           "inhibisyonunu azaltır; aspirin en az 30 dakika önce alınmalıdır.",
           ""}}},
    };
    return texts;
}

// The small catalogue, its drugs written in `lang`, or the sample content; indexed in `lang`.
std::shared_ptr<const AiSourceIndex> indexOf(const QString &catalogue, const QString &lang)
{
    // Only "sample" is compared; any other name, a misspelt one too, gives the small catalogue
    // that the rows call "shapes".
    if (catalogue == QLatin1String("sample"))
        return aiIndexIn(contentFixtureCatalog(), lang);
    QList<DrugPtr> drugs;
    for (const DrugTexts &texts : drugTexts().value(lang)) {
        // aiDrug() is given the dosing text only, so the drug is copied into an object of its own
        // whose other three sections can still be set before it goes into the list. Ibuprofen's
        // contraindications are set to an empty string this way.
        auto drug = std::make_shared<Drug>(*aiDrug(C(texts.id), C(texts.name), {}, {}, C(texts.dosing)));
        drug->contraindications = C(texts.contraindications);
        drug->interactions = C(texts.interactions);
        drug->monitoring = C(texts.monitoring);
        drugs.append(drug);
    }
    return aiIndexIn(aiCatalog({.drugs = drugs}), lang);
}

// What the chat sends for one question.
QList<AiSource> sentFor(const QString &catalogue, const QString &lang, const QString &question)
{
    // The question is the whole conversation: one message of the user, with no earlier turn that
    // could add to what is looked up.
    const AiChatMessage message{.role = AiChatRole::user, .text = question, .createdAt = QDateTime::currentDateTime()};
    // The index is built anew for each call, and the temporary pointer keeps it alive just until
    // sourcesFor() has returned. The result therefore depends on the three arguments alone and not
    // on the tests that ran before.
    return AiChatService().sourcesFor({}, *indexOf(catalogue, lang), {message});
}

// The one citation of `quote` of the source "type:id".
AiCitation cited(const QList<AiSource> &sources, const QString &source, const QString &quote)
{
    // Needs exactly one colon in use: "drug:tramadol" gives the type "drug" and the id "tramadol".
    // Without a colon there is no second part to index, and of an id that holds a colon itself
    // only the piece before it would be taken.
    const QStringList typeAndId = source.split(u':');
    const Json citation{{"type", typeAndId[0].toStdString()}, {"id", typeAndId[1].toStdString()},
                        {"quote", quote.toStdString()}};
    const QList<AiCitation> citations = AiCitationVerifier().verify({citation}, sources);
    // value(0) gives a default citation if the verifier returns an empty list, where an index
    // would read past its end. The tests expect more of a refusal than that: an entry that is not
    // verified and still carries the quote as it was asked.
    return citations.value(0);
}

// "type:id" of each source, and "type:id.field: text" of each section sent.
QString report(const QList<AiSource> &sources)
{
    // Serves as the message of failed checks: a question whose wording no longer brings up the
    // expected sentences is seen from the sections listed here. A source without sections adds no
    // line.
    QStringList lines;
    for (const AiSource &source : sources) {
        for (const AiSourceSection &section : source.sections)
            lines << aiSourceTypeWire(source.type) + u':' + source.id + u'.' + section.field + QStringLiteral(": ")
                    + section.text;
    }
    return lines.join(u'\n');
}

// One quote of what a question sends, and what its citation shows (empty: it is refused).
struct Row
{
    // Becomes the tag of the data row, by which a single row can be run and is named when it
    // fails.
    const char *name;
    const char *catalogue; // "shapes": the small catalogue; "sample": the sample content
    const char *lang;
    const char *question;
    const char *source; // "type:id"
    const char *sent; // what the source's sections hold of it, as sent
    // May be any part of a sentence; its final full stop, list marker and lead-in can be left out,
    // as "Triptanen" does. The verifier has to add what belongs around it.
    const char *quote;
    // Compared as a whole, not searched for, so gap marks, line breaks and list markers must be
    // exactly those of the citation. After a refusal the citation has to give back `quote`
    // unchanged.
    const char *shown;
};

// Feeds two tests: quotesOfWhatIsSent() reads every column, everySentSentenceShowsItsPage() only
// the catalogue, language and question. A new row thus also has all sentences sent for its
// question checked.
const QList<Row> &rows()
{
    // Two forms of a shown list item occur. After a gap mark its marker is dropped: "… -
    // Triptanen" is sent, "… Triptanen" shown. Where lead-in and item are neighbours in the page
    // they stay one stretch with line break and marker, as in "Dosisanpassung\n- Bei
    // Enzyminduktoren …". In the refused rows `sent` holds the true wording, such as "höchstens
    // 400 mg pro Tag" against the quote "höchstens 300 mg pro Tag", which shows that the changed
    // digit is the reason and not a text that was never sent.
    static const QList<Row> rows = {
        // A list item sent after its lead-in, the gap mark between: shown with it.
        {"de bulleted", "shapes", "de", "Tramadol mit Triptanen", "drug:tramadol",
         "Nicht kombinieren mit: … - Triptanen", "Triptanen", "Nicht kombinieren mit: … Triptanen"},
        {"en bulleted", "shapes", "en", "tramadol with triptans", "drug:tramadol",
         "Do not combine with: … - triptans", "triptans", "Do not combine with: … triptans"},
        {"tr bulleted", "shapes", "tr", "tramadol ve triptanlar", "drug:tramadol",
         "Şunlarla birlikte kullanılmaz: … - Triptanlar", "Triptanlar", "Şunlarla birlikte kullanılmaz: … Triptanlar"},
        {"de numbered", "shapes", "de", "Kindern unter 12 Jahren?", "drug:tramadol",
         "Kontraindiziert bei: … 2. Kindern unter 12 Jahren", "Kindern unter 12 Jahren",
         "Kontraindiziert bei: … Kindern unter 12 Jahren"},
        {"en numbered", "shapes", "en", "children under 12 years?", "drug:tramadol",
         "Contraindicated in: … 2. children under 12 years", "children under 12 years",
         "Contraindicated in: … children under 12 years"},
        {"tr numbered", "shapes", "tr", "12 yaş altı çocuklar?", "drug:tramadol",
         "Şu durumlarda kontrendikedir: … 2. 12 yaş altı çocuklar", "12 yaş altı çocuklar",
         "Şu durumlarda kontrendikedir: … 12 yaş altı çocuklar"},
        {"de lettered", "shapes", "de", "Tramadol und Krampfanfällen", "drug:tramadol",
         "Absetzen bei: … b) Krampfanfällen", "Krampfanfällen", "Absetzen bei: … Krampfanfällen"},
        {"en lettered", "shapes", "en", "tramadol and seizures", "drug:tramadol", "Stop the drug in: … b) seizures",
         "seizures", "Stop the drug in: … seizures"},
        {"tr lettered", "shapes", "tr", "tramadol nöbet", "drug:tramadol", "Şu durumlarda ilaç kesilir: … b) Nöbet",
         "Nöbet", "Şu durumlarda ilaç kesilir: … Nöbet"},
        // "!" and "?" inside a sentence: the sentence whole.
        {"de (!) before a negation", "shapes", "de", "Tramadol Dosis", "drug:tramadol",
         "Bei Niereninsuffizienz (!) nicht als Bolus geben.", "nicht als Bolus geben",
         "Bei Niereninsuffizienz (!) nicht als Bolus geben."},
        {"de (?) before a negation", "shapes", "de", "Tramadol Dosis", "drug:tramadol",
         "Bei Dialyse (?) keine Aufsättigung.", "keine Aufsättigung", "Bei Dialyse (?) keine Aufsättigung."},
        {"de (!) before a ceiling", "shapes", "de", "Ibuprofen Dosis", "drug:ibuprofen",
         "Kinder unter 6 Jahren (!) keinesfalls mehr als 10 mg/kg.", "keinesfalls mehr als 10 mg/kg",
         "Kinder unter 6 Jahren (!) keinesfalls mehr als 10 mg/kg."},
        {"en (!) before a negation", "shapes", "en", "tramadol dose", "drug:tramadol",
         "In renal failure (!) do not give as a bolus.", "do not give as a bolus",
         "In renal failure (!) do not give as a bolus."},
        {"en (?) before a negation", "shapes", "en", "tramadol dose", "drug:tramadol",
         "On dialysis (?) no loading dose.", "no loading dose", "On dialysis (?) no loading dose."},
        {"en (!) before a ceiling", "shapes", "en", "ibuprofen dose", "drug:ibuprofen",
         "Children under 6 years (!) never more than 10 mg/kg.", "never more than 10 mg/kg",
         "Children under 6 years (!) never more than 10 mg/kg."},
        {"tr (!) before a negation", "shapes", "tr", "tramadol dozu", "drug:tramadol",
         "Böbrek yetmezliğinde (!) bolus olarak kullanmayın.", "bolus olarak kullanmayın",
         "Böbrek yetmezliğinde (!) bolus olarak kullanmayın."},
        {"tr (?) before a negation", "shapes", "tr", "tramadol dozu", "drug:tramadol",
         "Diyalizde (?) yükleme dozu yapılmaz.", "yükleme dozu yapılmaz", "Diyalizde (?) yükleme dozu yapılmaz."},
        {"tr (!) before a ceiling", "shapes", "tr", "ibuprofen dozu", "drug:ibuprofen",
         "6 yaş altı çocuklarda (!) asla 10 mg/kg üzerine çıkılmaz.", "asla 10 mg/kg üzerine çıkılmaz",
         "6 yaş altı çocuklarda (!) asla 10 mg/kg üzerine çıkılmaz."},
        // After a blank line: no lead-in of the list before it.
        {"de a paragraph after a list", "shapes", "de", "Ibuprofen und ASS", "drug:ibuprofen",
         "Vermindert die Thrombozytenhemmung von ASS;", "Thrombozytenhemmung von ASS",
         "Vermindert die Thrombozytenhemmung von ASS; ASS mindestens 30 Minuten vorher einnehmen."},
        {"en a paragraph after a list", "shapes", "en", "ibuprofen and aspirin", "drug:ibuprofen",
         "Reduces the antiplatelet effect of aspirin;", "antiplatelet effect of aspirin",
         "Reduces the antiplatelet effect of aspirin; take aspirin at least 30 minutes before."},
        {"tr a paragraph after a list", "shapes", "tr", "ibuprofen aspirin", "drug:ibuprofen",
         "Aspirinin trombosit inhibisyonunu azaltır;", "trombosit inhibisyonunu azaltır",
         "Aspirinin trombosit inhibisyonunu azaltır; aspirin en az 30 dakika önce alınmalıdır."},
        {"de a paragraph after an unmarked list", "shapes", "de", "Paracetamol Alkoholkonsum", "drug:parasetamol",
         "Erwachsene mit chronischem Alkoholkonsum", "chronischem Alkoholkonsum",
         "Erwachsene mit chronischem Alkoholkonsum erhalten höchstens 2 g pro Tag."},
        {"en a paragraph after an unmarked list", "shapes", "en", "paracetamol alcohol", "drug:parasetamol",
         "Adults with chronic alcohol use", "chronic alcohol use",
         "Adults with chronic alcohol use receive at most 2 g per day."},
        {"tr a paragraph after an unmarked list", "shapes", "tr", "parasetamol alkol", "drug:parasetamol",
         "Kronik alkol kullanan erişkinlere", "Kronik alkol kullanan",
         "Kronik alkol kullanan erişkinlere günde en fazla 2 g verilir."},
        {"de a heading between two lists", "shapes", "de", "Paracetamol mit Enzyminduktoren", "drug:parasetamol",
         "Dosisanpassung\n- Bei Enzyminduktoren", "Enzyminduktoren",
         "Dosisanpassung\n- Bei Enzyminduktoren (Carbamazepin, Rifampicin) höchstens 2 g pro Tag"},
        {"en a heading between two lists", "shapes", "en", "paracetamol with enzyme inducers", "drug:parasetamol",
         "Dose adjustment\n- With enzyme", "enzyme inducers",
         "Dose adjustment\n- With enzyme inducers (carbamazepine, rifampicin) at most 2 g per day"},
        {"tr a heading between two lists", "shapes", "tr", "parasetamol enzim indükleyicileri", "drug:parasetamol",
         "Doz ayarı\n- Enzim", "Enzim indükleyicilerle",
         "Doz ayarı\n- Enzim indükleyicilerle (karbamazepin, rifampisin) günde en fazla 2 g"},
        // A wizard's answers and the next node's question.
        {"en a wizard's answers", "sample", "en", "anaemia MCV above 100 fL", "wizard:anemia_workup",
         "Below 80 fL\n80–100 fL\nAbove 100 fL", "Above 100 fL", "Below 80 fL\n80–100 fL\nAbove 100 fL"},
        {"de a wizard's answers", "sample", "de", "Anämie MCV über 100 fl", "wizard:anemia_workup",
         "Unter 80 fl\n80–100 fl\nÜber 100 fl", "Über 100 fl", "Unter 80 fl\n80–100 fl\nÜber 100 fl"},
        {"tr a wizard's answers", "sample", "tr", "anemi MCV 100 fL üzerinde", "wizard:anemia_workup",
         "80 fL'nin altında\n80–100 fL\n100 fL'nin üzerinde", "100 fL'nin üzerinde",
         "80 fL'nin altında\n80–100 fL\n100 fL'nin üzerinde"},
        // Changed digits, signs and units and a dropped negation are refused.
        {"de another digit", "shapes", "de", "Tramadol Dosis", "drug:tramadol", "höchstens 400 mg pro Tag",
         "höchstens 300 mg pro Tag", ""},
        {"de another sign", "shapes", "de", "Tramadol Dosis", "drug:tramadol", "Kreatinin-Clearance < 30 ml/min",
         "Kreatinin-Clearance > 30 ml/min", ""},
        {"de another unit", "shapes", "de", "Tramadol Dosis", "drug:tramadol", "höchstens 200 mg pro Tag",
         "höchstens 200 g pro Tag", ""},
        {"de a negation dropped", "shapes", "de", "Tramadol Dosis", "drug:tramadol",
         "Bei Niereninsuffizienz (!) nicht als Bolus geben.", "Bei Niereninsuffizienz als Bolus geben", ""},
        {"de a negation dropped from an item's lead-in", "shapes", "de", "Tramadol mit Triptanen",
         "drug:tramadol", "Nicht kombinieren mit: … - Triptanen", "kombinieren mit Triptanen", ""},
        {"en another digit", "shapes", "en", "tramadol dose", "drug:tramadol", "at most 400 mg per day",
         "at most 4000 mg per day", ""},
        {"en another sign", "shapes", "en", "tramadol dose", "drug:tramadol", "creatinine clearance < 30 mL/min",
         "creatinine clearance <= 30 mL/min", ""},
        {"en another unit", "shapes", "en", "tramadol dose", "drug:tramadol", "< 30 mL/min",
         "clearance < 30 mL/h", ""},
        {"en a negation dropped", "shapes", "en", "tramadol dose", "drug:tramadol",
         "In renal failure (!) do not give as a bolus.", "In renal failure (!) do give as a bolus", ""},
        {"tr another digit", "shapes", "tr", "tramadol dozu", "drug:tramadol", "günde en fazla 400 mg",
         "günde en fazla 40 mg", ""},
        {"tr another sign", "shapes", "tr", "tramadol dozu", "drug:tramadol", "Kreatinin klerensi < 30 mL/dk",
         "Kreatinin klerensi −30 mL/dk", ""},
        {"tr another unit", "shapes", "tr", "tramadol dozu", "drug:tramadol", "günde en fazla 200 mg",
         "günde en fazla 200 µg", ""},
        {"tr a negation dropped", "shapes", "tr", "tramadol dozu", "drug:tramadol",
         "Böbrek yetmezliğinde (!) bolus olarak kullanmayın.", "Böbrek yetmezliğinde bolus olarak kullanın", ""},
    };
    return rows;
}

// Where the quotes of a sentence may begin and end: its words, as runs between white space.
QList<std::pair<qsizetype, qsizetype>> wordsOf(QStringView text, qsizetype from, qsizetype to)
{
    // The pairs are half-open offsets into the whole of `text`, not into the part between `from`
    // and `to`, so the caller can slice the page with them directly. Punctuation stays with its
    // word: "Bei Dialyse (?) keine" gives four words, "(?)" being one. An empty range gives none.
    QList<std::pair<qsizetype, qsizetype>> words;
    qsizetype at = from;
    while (at < to) {
        // Both inner loops test the bound before they read a character, since `to` may be the end
        // of the text.
        while (at < to && text[at].isSpace())
            ++at;
        const qsizetype begin = at;
        while (at < to && !text[at].isSpace())
            ++at;
        // White space at the end of the range leaves an empty run, which is dropped here. In "ab "
        // the word is {0, 2}; the next round skips to 3 and finds begin and end both at 3.
        if (at > begin)
            words.append({begin, at});
    }
    return words;
}

// How often the words of `quote` stand in the texts, normalised.
qsizetype placesIn(const QStringList &texts, const QString &quote)
{
    // The spaces at both ends make the match begin and end at a space, so that " 40 mg " is not
    // found in " 400 mg ". The texts get the same padding below, without which a quote at the very
    // start or end of a text would not be counted.
    const QString words = u' ' + normalizeSearchText(quote) + u' ';
    qsizetype places = 0;
    // count() also counts matches that overlap, which is needed here: in " a a " the two places of
    // " a " share the middle space and are still counted as 2.
    for (const QString &text : texts)
        places += (u' ' + normalizeSearchText(text) + u' ').count(words);
    return places;
}

// What is wrong with `shown`, the citation of a quote of `sentence` (a whole sentence of `page`,
// which stands nowhere else): empty when one of its stretches between gap marks holds the whole
// sentence from its words on, and stretches before it hold each sentence that leads in its list.
QString wrongShown(const QString &shown, const QString &page, const QList<TextSentence> &sentences,
                   const TextSentence &sentence)
{
    // A citation without a gap mark is one stretch, the whole of it.
    const QStringList stretches = shown.split(AiSourceSection::kGapMark.toString());
    // Gives the index of the first stretch that holds the sentence in full, or -1. The text is
    // taken from textBegin and not from begin, because a list item shown after a gap mark comes
    // without its marker. The cast on the last return keeps both returns of the lambda the same
    // type.
    const auto stretchOf = [&](const TextSentence &s) {
        const QString text = page.sliced(s.textBegin, s.end - s.textBegin);
        for (qsizetype k = 0; k < stretches.size(); ++k) {
            if (stretches[k].contains(text))
                return k;
        }
        return qsizetype(-1);
    };
    // The bound for the lead-ins: none of them may stand in a later stretch than what it leads in.
    qsizetype at = stretchOf(sentence);
    if (at < 0)
        return QStringLiteral("without its sentence");
    // `leadIn` is an index into `sentences`, negative for a sentence that nothing leads in.
    // Following it from one to the next covers lists within lists up to the outermost. The loop
    // ends because a lead-in stands before its items; indexes that formed a ring would keep it
    // running.
    for (qsizetype leadIn = sentence.leadIn; leadIn >= 0; leadIn = sentences[leadIn].leadIn) {
        const qsizetype before = stretchOf(sentences[leadIn]);
        // The same stretch is allowed, for a heading shown together with its item. For "Nicht
        // kombinieren mit: … Triptanen" the item is in stretch 1 and its lead-in in stretch 0,
        // which passes; the other way round 1 > 0 would be reported. Within one stretch the order
        // is not compared.
        if (before < 0 || before > at)
            return QStringLiteral("without its lead-in \"") + page.sliced(sentences[leadIn].begin,
                                                                          sentences[leadIn].end - sentences[leadIn].begin)
                + u'"';
        // Moves the bound up, so that an outer lead-in has to stand no later than the inner one
        // and not merely no later than the item.
        at = before;
    }
    return {};
}

} // namespace

// Checks the verifier from two sides. quotesOfWhatIsSent() and everySentSentenceShowsItsPage() go
// the whole way from a question through the chat service; the other two build a source by hand, so
// that they fix exactly which parts of a page were sent. All of them end in cited(). Qt Test runs
// a slot ending in "_data" before the test of the same name, once for its table, and then the test
// once for each row.
class TestAiCitationSent : public QObject
{
    Q_OBJECT

private slots:
    // A quote of what a question sends: list items with their lead-ins, sentences with "!" and "?"
    // inside whole, no lead-in across a blank line, a wizard's answers without the next question;
    // a changed digit, sign or unit and a dropped negation refused.
    void quotesOfWhatIsSent_data()
    {
        // The names are those that QFETCH asks for, and the values of a row are streamed in the
        // order in which the columns are added here. The seven columns being of one type, two
        // swapped values would not be noticed as such.
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("shown"); // empty: refused
        for (const Row &row : rows())
            QTest::newRow(row.name) << C(row.catalogue) << C(row.lang) << C(row.question) << C(row.source)
                                    << C(row.sent) << C(row.quote) << C(row.shown);
    }
    void quotesOfWhatIsSent()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, lang);
        QFETCH(QString, question);
        QFETCH(QString, source);
        QFETCH(QString, sent);
        QFETCH(QString, quote);
        QFETCH(QString, shown);
        const QList<AiSource> sources = sentFor(catalogue, lang, question);
        // Made before the check, because the message has to show all sources sent and not just the
        // one that the row names.
        const QString what = report(sources);
        // The source is sent, and holds the shape the row is about.
        const bool holds = std::any_of(sources.begin(), sources.end(), [&](const AiSource &s) {
            return aiSourceTypeWire(s.type) + u':' + s.id == source
                && std::any_of(s.sections.begin(), s.sections.end(),
                               [&](const AiSourceSection &section) { return section.text.contains(sent); });
        });
        // Has to come before the citation is looked at: a row that expects a refusal would
        // otherwise pass for the wrong reason when the retriever did not send the sentence at all.
        QVERIFY2(holds, qPrintable(what));
        const AiCitation citation = cited(sources, source, quote);
        // Verified exactly when the row names a text to show, so a quote accepted by mistake fails
        // as well as one refused by mistake.
        QCOMPARE(citation.verified, !shown.isEmpty());
        QCOMPARE(citation.quote, shown.isEmpty() ? quote : shown);
    }

    // Every run of words of a page that the retriever sent cut (ai_citation_page_passages.h),
    // marked by hand: a run that stands in one piece of what was sent verifies when it holds a
    // letter and shows the sentences of the whole page, a lead-in that was sent apart from its item
    // and the part of a sentence that was cut off among them; a run over what was left out is
    // refused.
    void quotesOfCutPagesShowTheWholePage()
    {
        // Failures are gathered rather than stopping at the first, since one cause usually touches
        // many runs of a page and their pattern says more than a single one.
        QStringList wrong;
        for (const PageText &page : markedPassages(citationCutPagePassages())) {
            // The section gets both forms of the page, the text as sent with its cuts and the
            // plain text of the whole. The verifier has to find the quote in the first and take
            // the sentences to show from the second.
            const AiSource source{QStringLiteral("d"),
                                  AiSourceType::drug,
                                  QStringLiteral("D"),
                                  {AiSourceSection{QStringLiteral("interactions"), sentText(page), plainText(page)}}};
            // Works out the expected citation from the marks of the page, apart from the verifier
            // under test; no value means that the quote has to be refused.
            const LoosePage loosely({page});
            const QList<PageSpan> words = pageWords(page);
            // Takes all runs, n(n+1)/2 for a page of n words: 55 for 10 words. The time grows with
            // the square of a page's length, which is bearable as long as these pages are short.
            for (qsizetype first = 0; first < words.size(); ++first) {
                for (qsizetype last = first; last < words.size(); ++last) {
                    // Cut from the marked page and not from its plain text, because the marks that
                    // come along tell whether the run lies in one piece of what was sent.
                    const PageText run = page.mid(words[first].begin, words[last].end - words[first].begin);
                    const QString quote = plainText(run);
                    // A run without a letter, a bare number or a dash for instance, is expected to
                    // be refused even if it was sent as it stands.
                    const std::optional<QString> expected = holdsLetter(run) ? loosely.shown(run) : std::nullopt;
                    const AiCitation got = cited({source}, QStringLiteral("drug:d"), quote);
                    // Two ways to fail: accepted where a refusal is expected or the reverse, and
                    // accepted with another text. When both sides refuse, the quote is not
                    // compared.
                    if (got.verified != expected.has_value() || (expected && got.quote != *expected))
                        wrong << QStringLiteral("\"%1\" shown as \"%2\", not \"%3\" (sent: %4)")
                                     .arg(quote, got.verified ? got.quote : QStringLiteral("refused"),
                                          expected.value_or(QStringLiteral("refused")), sentText(page));
                }
            }
        }
        // Gives the full number of failures but prints just the first 12; mid() returns what there
        // is when they are fewer.
        QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + u'\n' + wrong.mid(0, 12).join(u'\n')));
    }

    // Each passage of a sent section is read where it was taken from: a passage that stands twice
    // in its page where the gap marks around it place it; a passage that its page does not hold so
    // verifies nothing.
    void passagesAreReadWhereTheyWereSentFrom_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("shown"); // empty: refused
        // "Triptanen meiden." stands here twice with opposite surroundings: first as a paragraph
        // of its own, then as the last item of an unmarked list led in by "Nicht kombinieren
        // mit:". Which of the two a quote means can be told only from the passages and gap marks
        // around it.
        const QString page = C("Triptanen meiden.\n\nNicht kombinieren mit:\nMAO-Hemmern.\nTriptanen meiden.");
        // The gap mark at the front says that the start of the page was left out, and the one
        // before the item that something stands between it and the lead-in, here "MAO-Hemmern.".
        // Only the second place fits, so the lead-in is shown.
        QTest::newRow("the second place, after a gap mark")
            << page << C(" … Nicht kombinieren mit: … Triptanen meiden.") << C("Triptanen meiden")
            << C("Nicht kombinieren mit: … Triptanen meiden.");
        // Without a gap mark at the front the first passage has to begin the page, and
        // "MAO-Hemmern." follows it later, which the second place could not offer. The paragraph
        // is shown without any lead-in.
        QTest::newRow("the first place, at the page's start")
            << page << C("Triptanen meiden. … MAO-Hemmern. … ") << C("Triptanen meiden") << C("Triptanen meiden.");
        // The first passage runs from the paragraph across the blank line to the lead-in, the
        // second is the item. The quote stands in both, and both places are shown, in page order.
        QTest::newRow("both places")
            << page << C("Triptanen meiden.\n\nNicht kombinieren mit: … Triptanen meiden.") << C("Triptanen meiden")
            << C("Triptanen meiden.\n\nNicht kombinieren mit: … Triptanen meiden.");
        QTest::newRow("a passage that the page does not hold")
            << page << C(" … Kombinieren mit Triptanen.") << C("Kombinieren mit Triptanen") << QString();
        // Text without a gap mark claims to be the entire page. The words do stand in the page,
        // but more follows them, so the claim does not hold and the quote is refused.
        QTest::newRow("a passage sent as the whole page, which goes on")
            << page << C("Triptanen meiden.") << C("Triptanen meiden") << QString();
        // A gap mark has to stand for something left out. Between the lead-in and "MAO-Hemmern."
        // the page has only a line break, so the passages cannot be laid onto it and even a quote
        // that the page holds is refused.
        QTest::newRow("two neighbours of the page sent apart")
            << page << C(" … Nicht kombinieren mit: … MAO-Hemmern. … ") << C("MAO-Hemmern") << QString();
    }
    void passagesAreReadWhereTheyWereSentFrom()
    {
        QFETCH(QString, page);
        QFETCH(QString, sent);
        QFETCH(QString, quote);
        QFETCH(QString, shown);
        // `sent` and `page` go in side by side, in this order: the verifier gets the passages and
        // the page that they must fit.
        const AiSource source{QStringLiteral("d"),
                              AiSourceType::drug,
                              QStringLiteral("D"),
                              {AiSourceSection{QStringLiteral("interactions"), sent, page}}};
        const AiCitation citation = cited({source}, QStringLiteral("drug:d"), quote);
        // A refused quote must come back as it was, as in quotesOfWhatIsSent().
        QCOMPARE(citation.verified, !shown.isEmpty());
        QCOMPARE(citation.quote, shown.isEmpty() ? quote : shown);
    }

    // For every sentence that a question sends of a section, whole or cut, each run of its words
    // that stands nowhere else in its source verifies and shows the page's whole sentence with the
    // sentences that lead in its list, however far from it they stand and whether they were sent or
    // not.
    void everySentSentenceShowsItsPage_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("question");
        // Several rows ask the same question, six of them "Tramadol Dosis" in German, and this
        // test reads nothing else of a row. The set keeps one data row of each, which saves
        // repeating the work and keeps the tags distinct.
        QSet<QString> seen;
        const auto add = [&](const QString &catalogue, const QString &lang, const QString &question) {
            const QString name = lang + u' ' + catalogue + QStringLiteral(": ") + question;
            if (!seen.contains(name))
                QTest::newRow(qPrintable(name)) << catalogue << lang << question;
            seen.insert(name);
        };
        for (const Row &row : rows())
            add(C(row.catalogue), C(row.lang), C(row.question));
        // These questions need no row with an expected text, because the test derives what has to
        // be shown from the page itself.
        add("sample", "tr", C("Varfarin etkileşimleri"));
        add("sample", "en", C("warfarin interactions and the dose in renal failure"));
        add("sample", "de", C("Wechselwirkungen von Warfarin"));
    }
    void everySentSentenceShowsItsPage()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, lang);
        QFETCH(QString, question);
        const QList<AiSource> sources = sentFor(catalogue, lang, question);
        QStringList wrong;
        // Counts the quotes really tried, for the check at the end.
        qsizetype runs = 0;
        for (const AiSource &source : sources) {
            // The full text of every section of the source, since the verifier is asked for a
            // source and not for a section. A section with an empty `page` counts with its sent
            // text, so that a quote repeated there is still recognised as standing twice.
            QStringList pages;
            for (const AiSourceSection &section : source.sections)
                pages << (section.page.isEmpty() ? section.text : section.page);
            const QString key = aiSourceTypeWire(source.type) + u':' + source.id;
            for (const AiSourceSection &section : source.sections) {
                // Sentences are taken from `page` alone. Where it is empty there are no words and
                // so no quotes, and the section matters only through `pages`.
                const QString &page = section.page;
                // Split at the gap marks so that words from both sides of a cut are never counted
                // as one run.
                const QStringList passages = section.text.split(AiSourceSection::kGapMark.toString());
                const QList<TextSentence> sentences = wholeTextSentences(page);
                for (const TextSentence &sentence : sentences) {
                    // Starts at the sentence's begin, so a list marker is a word of its own and
                    // quotes such as "- Triptanen" are tried too.
                    const QList<std::pair<qsizetype, qsizetype>> words = wordsOf(page, sentence.begin, sentence.end);
                    // Runs of one and two words, and from each word to the sentence's end and start.
                    QSet<std::pair<qsizetype, qsizetype>> spans;
                    // A selection in place of all runs: 74 instead of 210 for a sentence of 20
                    // words. It keeps the short runs and those that touch either end of the
                    // sentence, where a cut is most likely to take something away. The set drops
                    // runs reached twice, such as the last word alone.
                    for (qsizetype first = 0; first < words.size(); ++first) {
                        for (qsizetype last : {first, first + 1, words.size() - 1}) {
                            // For the last word, `first + 1` lies past the end and is left out.
                            if (last < words.size())
                                spans.insert({words[first].first, words[last].second});
                        }
                        spans.insert({words.first().first, words[first].second});
                    }
                    for (const auto &[begin, end] : spans) {
                        const QString quote = page.sliced(begin, end - begin);
                        // A quote is tried only if it stands in exactly one place, both in what
                        // was sent of this section and in the pages of the source. With none among
                        // the passages it was cut and need not verify; with two, the citation may
                        // rightly show another sentence than this one, and wrongShown() would
                        // report it without cause. Quotes without a letter are skipped, as they
                        // are not expected to verify.
                        if (placesIn(passages, quote) != 1 || placesIn(pages, quote) != 1
                            || std::none_of(quote.begin(), quote.end(), [](QChar c) { return c.isLetter(); }))
                            continue;
                        ++runs;
                        const AiCitation citation = cited(sources, key, quote);
                        // A refusal is a failure here too, since the words were sent and are
                        // unambiguous.
                        const QString why = citation.verified
                            ? wrongShown(citation.quote, page, sentences, sentence)
                            : QStringLiteral("refused");
                        if (!why.isEmpty())
                            wrong << why + QStringLiteral(" (") + key + u'.' + section.field + QStringLiteral("): \"")
                                    + quote + QStringLiteral("\" shown as \"") + citation.quote + u'"';
                    }
                }
            }
        }
        // Keeps the test from passing with nothing tested, as it would if the question brought up
        // no sources or each quote had been skipped above.
        QVERIFY2(runs > 0, qPrintable(report(sources)));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 12).join(u'\n') + u'\n' + report(sources)));
    }
};

// Runs the tests with a core application and no GUI, so no display is needed. The include after it
// brings in the meta-object code that moc makes for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestAiCitationSent)
#include "tst_ai_citation_sent.moc"
