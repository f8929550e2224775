/*
 * Serves one set of texts in two forms, so that a test can look for a sentence in a catalogue and
 * know its exact wording and end. A table keyed by language and section holds each section as a
 * list of sentences. The catalogue builder joins a list with single spaces and writes the result
 * over the fixture's warfarin entry, while a test asks for the list itself. Both read the same
 * table, so an edit to a sentence reaches the stored text and the expectation together.
 */
#pragma once
// Warfarin's monograph of the content fixture grown to the length of a real one, in Turkish,
// English and German: 1,200 characters and more of interactions, a dosing of three sentences and
// contraindications of one long sentence. Its sentences are listed one by one, so that a test
// knows where each ends without the sentence split: the decimal marks, "e.g.", "z. B.", "örn.",
// "max." and "maks." inside them end none.
#include "support/content_fixture.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace clinova::test {

// The sentences of one section of the long warfarin monograph, by language ("tr", "en", "de")
// and section ("contraindications", "dosing", "interactions").
inline QStringList longWarfarinSentences(const QString &lang, const QString &section)
{
    // Turns a UTF-8 literal into a QString. Adjacent literals inside one call are joined by the
    // language into one sentence, while a comma between two calls starts the next list entry.
    // Moving a comma or a closing parenthesis therefore changes where a sentence ends for every
    // test that uses the list.
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    // Built once, on the first call, and constant afterwards; later calls only look up. The keys
    // are language, slash, section, nine in all. Each language has the same shape: one sentence of
    // contraindications, three of dosing and seven of interactions, in the same order of content,
    // so the same index names the same statement in each language. For example, index 2 of the
    // interactions is the paracetamol sentence in Turkish, English and German. Keep the lists
    // parallel when adding or removing a sentence.
    static const QHash<QString, QStringList> sentences = {
        {QStringLiteral("tr/contraindications"),
         {C("Aktif kanama veya yüksek kanama riski (örn. yakın zamanda geçirilmiş intrakraniyal kanama, aktif peptik "
            "ülser, özofagus varisleri); gebelik (ilk trimesterde teratojen, doğumda kanama); ciddi karaciğer "
            "yetmezliği; kontrol altına alınamayan ağır hipertansiyon; büyük cerrahiden sonraki ilk 72 saat.")}},
        {QStringLiteral("tr/dosing"),
         {C("Genellikle günde bir kez 5 mg ile başlanır (yaşlılarda ve karaciğer hastalığı, kalp yetmezliği veya "
            "yüksek kanama riskinde 2,5 mg), ardından 2–3 günde bir ölçülen INR'ye göre ayarlanır."),
          C("İdame dozu genellikle günde 2–10 mg'dır ve her gün aynı saatte alınır."),
          C("Çoğu endikasyonda hedef INR 2,0–3,0; bazı mekanik kalp kapaklarında 2,5–3,5'tir.")}},
        {QStringLiteral("tr/interactions"),
         {C("Varfarinin çok sayıda etkileşimi vardır; bir ilaç başlandığında, kesildiğinde ya da dozu değiştiğinde INR "
            "3–5 gün içinde kontrol edilmelidir."),
          C("INR'yi ve kanama riskini artıranlar: amiodaron (varfarin dozu %30–50 azaltılır, INR en az 4 hafta boyunca "
            "haftada bir izlenir), azol antifungaller, örn. flukonazol veya oral mikonazol jel, metronidazol, "
            "ko-trimoksazol, siprofloksasin, klaritromisin ve eritromisin."),
          C("Birkaç gün boyunca günde 2 g'ın üzerinde (maks. 4 g) düzenli parasetamol INR'yi yükseltebilir; ara sıra "
            "alınan dozlar yükseltmez."),
          C("INR'yi düşürüp tromboz korumasını azaltanlar: rifampisin, karbamazepin, fenitoin, fenobarbital ve sarı "
            "kantaron; etki 1–2 haftada gelişir ve ilaç kesildikten sonra haftalarca sürer."),
          C("Aspirin, klopidogrel, NSAİİ'ler, SSRI'lar ve heparinler INR'yi değiştirmeden kanama riskini artırır; "
            "yalnızca açık bir endikasyon varsa birlikte verilmeli ve bu durumda proton pompası inhibitörü "
            "eklenmelidir."),
          C("Diyetteki K vitamini miktarının büyük değişiklikleri (yeşil yapraklı sebzeler, enteral beslenme, besin "
            "takviyeleri) ve aşırı alkol alımı INR'yi değiştirir; K vitamininden kaçınmak yerine düzenli beslenme "
            "önerilir."),
          C("Etkileşen ilaç kesildiğinde INR genellikle 1–2 haftada eski aralığına döner; varfarin dozu haftalık dozun "
            "%10–15'i kadar adımlarla ayarlanır.")}},
        {QStringLiteral("en/contraindications"),
         {C("Active bleeding or a high bleeding risk (e.g. recent intracranial haemorrhage, active peptic ulcer, "
            "oesophageal varices); pregnancy (teratogenic in the first trimester, bleeding at delivery); severe liver "
            "failure; uncontrolled severe hypertension; within 72 hours of major surgery.")}},
        {QStringLiteral("en/dosing"),
         {C("Usually started at 5 mg once daily (2.5 mg in the elderly and in liver disease, heart failure or a high "
            "bleeding risk), then adjusted to the INR measured every 2–3 days."),
          C("Maintenance dose usually 2–10 mg per day, taken at the same time each day."),
          C("INR target 2.0–3.0 for most indications; 2.5–3.5 for some mechanical heart valves.")}},
        {QStringLiteral("en/interactions"),
         {C("Warfarin has many interactions; check the INR within 3–5 days whenever a medicine is started, stopped or "
            "changed in dose."),
          C("Raise the INR and the bleeding risk: amiodarone (reduce the warfarin dose by 30–50% and check the INR "
            "weekly for at least 4 weeks), azole antifungals, e.g. fluconazole or miconazole oral gel, metronidazole, "
            "co-trimoxazole, ciprofloxacin, clarithromycin and erythromycin."),
          C("Regular paracetamol above 2 g per day (max. 4 g) for several days can raise the INR; occasional doses do "
            "not."),
          C("Lower the INR and the protection against thrombosis: rifampicin, carbamazepine, phenytoin, phenobarbital "
            "and St John's wort; the effect builds up over 1–2 weeks and lasts for weeks after stopping."),
          C("Aspirin, clopidogrel, NSAIDs, SSRIs and heparins add to the bleeding risk without changing the INR; "
            "combine them only when clearly indicated, and then give a proton pump inhibitor."),
          C("Large changes in dietary vitamin K (green leafy vegetables, enteral feeds, supplements) and binge "
            "drinking change the INR; advise a steady diet rather than avoidance."),
          C("When an interacting drug is stopped, the INR usually returns to its former range within 1–2 weeks; adjust "
            "the warfarin dose in steps of 10–15% of the weekly dose.")}},
        {QStringLiteral("de/contraindications"),
         {C("Aktive Blutung oder hohes Blutungsrisiko (z. B. kürzlich aufgetretene intrakranielle Blutung, aktives "
            "peptisches Ulkus, Ösophagusvarizen); Schwangerschaft (im ersten Trimenon teratogen, Blutung bei der "
            "Geburt); schwere Leberinsuffizienz; unkontrollierte schwere Hypertonie; innerhalb von 72 Stunden nach "
            "großen Operationen.")}},
        {QStringLiteral("de/dosing"),
         {C("Meist Beginn mit 5 mg einmal täglich (2,5 mg bei älteren Patienten und bei Lebererkrankung, "
            "Herzinsuffizienz oder hohem Blutungsrisiko), danach Anpassung nach der alle 2–3 Tage gemessenen INR."),
          C("Erhaltungsdosis meist 2–10 mg pro Tag, jeden Tag zur gleichen Uhrzeit."),
          C("Ziel-INR bei den meisten Indikationen 2,0–3,0; bei manchen mechanischen Herzklappen 2,5–3,5.")}},
        {QStringLiteral("de/interactions"),
         {C("Warfarin hat zahlreiche Wechselwirkungen; bei Beginn, Absetzen oder Dosisänderung eines Arzneimittels die "
            "INR innerhalb von 3–5 Tagen kontrollieren."),
          C("Die INR und das Blutungsrisiko erhöhen: Amiodaron (Warfarindosis um 30–50 % senken, INR mindestens 4 "
            "Wochen lang wöchentlich kontrollieren), Azol-Antimykotika, z. B. Fluconazol oder Miconazol-Mundgel, "
            "Metronidazol, Cotrimoxazol, Ciprofloxacin, Clarithromycin und Erythromycin."),
          C("Regelmäßig mehr als 2 g Paracetamol pro Tag (max. 4 g) über mehrere Tage kann die INR erhöhen; "
            "gelegentliche Einzeldosen nicht."),
          C("Die INR und den Thromboseschutz senken: Rifampicin, Carbamazepin, Phenytoin, Phenobarbital und "
            "Johanniskraut; die Wirkung setzt über 1–2 Wochen ein und hält nach dem Absetzen wochenlang an."),
          C("Acetylsalicylsäure, Clopidogrel, NSAR, SSRI und Heparine erhöhen das Blutungsrisiko, ohne die INR zu "
            "verändern; nur bei klarer Indikation kombinieren, dann mit einem Protonenpumpenhemmer."),
          C("Große Änderungen der Vitamin-K-Zufuhr (grünes Blattgemüse, Sondennahrung, Nahrungsergänzungsmittel) und "
            "Alkoholexzesse verändern die INR; zu gleichmäßiger Ernährung raten statt zum Verzicht."),
          C("Nach dem Absetzen eines interagierenden Arzneimittels kehrt die INR meist binnen 1–2 Wochen in den "
            "früheren Bereich zurück; die Warfarindosis in Schritten von 10–15 % der Wochendosis anpassen.")}},
    };
    // For "en" and "dosing" the key is "en/dosing". An unknown language or section is no error:
    // value() gives an empty list for a key the table does not hold, and joining that list gives
    // an empty text, so a misspelt name shows up only as absent sentences.
    return sentences.value(lang + QLatin1Char('/') + section);
}

// The content fixture's catalogue with warfarin's contraindications, dosing and interactions
// replaced by the long ones, in the stored Turkish texts and in each translation.
inline ContentCatalog longWarfarinCatalog()
{
    // The callback edits the fixture's JSON in place through the reference, before the catalogue
    // is made from it. It returns at once for a chunk with another key, so whatever else the
    // fixture holds stays as it was.
    return contentFixtureCatalog([](const QString &key, nlohmann::ordered_json &chunk) {
        if (key != QStringLiteral("medical_content_drugs"))
            return;
        // Each name does double duty: it is the JSON key of the section in the chunk and the
        // second half of the key in the sentence table. Renaming it on one side only would write
        // an empty text into the catalogue.
        for (const char *section : {"contraindications", "dosing", "interactions"}) {
            // Gives the section as running text in one language. The single space is the only
            // thing added between sentences, so a listed sentence is found unchanged inside the
            // stored text, and its end is followed by either one space or the end of the section.
            // The result is a std::string because that is the form in which the JSON library holds
            // its UTF-8 texts.
            const auto text = [section](const char *lang) {
                return longWarfarinSentences(QString::fromLatin1(lang), QString::fromLatin1(section))
                    .join(QLatin1Char(' '))
                    .toStdString();
            };
            // The items hold the Turkish text directly, and the entry is found by its id
            // "varfarin", the Turkish spelling, not the English one. An item with another id is
            // left alone. The loop runs over references, as a copy would lose the change.
            for (nlohmann::ordered_json &drug : chunk["items"]["drugs"]) {
                if (drug["id"] == "varfarin")
                    drug[section] = text("tr");
            }
            // Turkish is written here a second time, next to the text in the item itself, so both
            // places give the same wording whichever one is read. operator[] on a mutable JSON
            // object adds a level that is not there yet, so a translation need not have the
            // section beforehand.
            for (const char *lang : {"tr", "en", "de"})
                chunk["localizations"][lang]["drugs"]["varfarin"][section] = text(lang);
        }
    });
}

} // namespace clinova::test
