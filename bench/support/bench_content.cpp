/*
 * Builds a synthetic JSON content bundle by string concatenation and reads or resets the process
 * memory figures that Linux keeps under /proc. Sizes come first, usually from a target in
 * megabytes; generateBundle then writes the items and their translations, drawing sentences from
 * fixed pools through one Generator. That generator starts from a fixed seed and is local to the
 * call, so repeated calls with equal sizes repeat the text. The memory functions share no state
 * with the generator: resetPeak goes before the measured work and statusKb after it.
 */
#include "support/bench_content.h"

#include <QFile>

#include <cstdlib>
#include <cstring>

namespace clinova::bench {

namespace {

// ---- the generated bundle ------------------------------------------------------------------

const char *const kTurkish[] = {
    "Böbrek fonksiyonu bozuk hastalarda doz aralığı uzatılmalı ve serum düzeyi izlenmelidir.",
    "Tedaviye başlamadan önce **potasyum** ve kreatinin bakılmalıdır.",
    "Yaşlı hastalarda düşük dozla başlanır; *ortostatik hipotansiyon* açısından dikkatli olunmalıdır.",
    "Gebelikte yalnızca beklenen yarar olası riskten büyükse kullanılmalıdır.",
    "Karaciğer yetmezliğinde klirens azalır, günlük doz yarıya indirilmelidir.",
    "- Bulantı, kusma ve ishal sık görülür.\n- Nadiren anafilaksi gelişebilir.",
    "Yükleme dozunu takiben idame infüzyonu saatlik olarak ayarlanır.",
    "QT aralığını uzatan diğer ilaçlarla birlikte kullanımından kaçınılmalıdır.",
};
// Each pool needs at least eight entries, because paragraph() picks with `next() % 8`.
const char *const kEnglish[] = {
    "In renal impairment, extend the dosing interval and monitor serum levels.",
    "Check **potassium** and creatinine before starting treatment.",
    "Start low in older adults and watch for *orthostatic hypotension*.",
    "Use in pregnancy only when the expected benefit outweighs the possible risk.",
    "Clearance falls in hepatic failure; halve the daily dose.",
    "- Nausea, vomiting and diarrhoea are common.\n- Anaphylaxis is rare.",
    "After the loading dose, adjust the maintenance infusion every hour.",
    "Avoid combining it with other drugs that prolong the QT interval.",
};
const char *const kGerman[] = {
    "Bei eingeschränkter Nierenfunktion das Dosierungsintervall verlängern und Spiegel kontrollieren.",
    "Vor Therapiebeginn **Kalium** und Kreatinin bestimmen.",
    "Bei älteren Patienten niedrig beginnen und auf *orthostatische Hypotonie* achten.",
    "In der Schwangerschaft nur bei strenger Nutzen-Risiko-Abwägung anwenden.",
    "Bei Leberinsuffizienz sinkt die Clearance; die Tagesdosis halbieren.",
    "- Übelkeit, Erbrechen und Durchfall sind häufig.\n- Selten tritt eine Anaphylaxie auf.",
    "Nach der Aufsättigungsdosis die Erhaltungsinfusion stündlich anpassen.",
    "Die Kombination mit anderen QT-verlängernden Arzneimitteln vermeiden.",
};
// Targets of the "calc:" links; the count must stay in step with the `% 8` that picks one.
const char *const kCalculators[] = {"crcl", "egfr_ckdepi", "qsofa", "hasbled", "wells_pe", "curb65", "gcs", "qtc"};

// Turns text into a quoted JSON string. Only quotes, backslashes and newlines are escaped, which
// covers the pools; UTF-8 bytes pass through unchanged, and any other control character would too.
std::string escaped(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + '"';
}

// Source of the pseudo-random choices. Every draw advances `state`, so adding, removing or
// reordering a draw changes all the text generated after it.
struct Generator
{
    unsigned state = 12345;
    // A linear congruential step that relies on unsigned wrap-around. The lowest eight bits are
    // dropped because they repeat with short periods in such a generator; the result lies in 0 to
    // 65535.
    unsigned next() { return state = state * 1103515245u + 12345u, (state >> 8) & 0xFFFF; }

    // A monograph text of a few sentences in one language, with a link now and then.
    std::string paragraph(const char *const *pool, int drugCount, bool withLinks)
    {
        std::string text;
        // Three to six sentences; the same sentence may be drawn more than once.
        const int sentences = 3 + int(next() % 4);
        for (int i = 0; i < sentences; ++i) {
            if (!text.empty())
                text += ' ';
            text += pool[next() % 8];
        }
        // About one linked paragraph in three gets a calculator link, such as
        // "[Hesapla](calc:qsofa)". Without `withLinks` the && stops early and no number is drawn.
        if (withLinks && next() % 3 == 0)
            text += " [Hesapla](calc:" + std::string(kCalculators[next() % 8]) + ")";
        // About one in four refers to a drug. The remainder keeps the id within those generated,
        // drug_0 to drug_(drugCount - 1), so drugCount must be above zero here.
        if (withLinks && next() % 4 == 0)
            text += " Bkz. [ilgili ilaç](drug:drug_" + std::to_string(next() % unsigned(drugCount)) + ").";
        return text;
    }
};

// These names serve as JSON keys both in the items and in the translations, so a change here
// reaches both sides.
const char *const kDrugTexts[] = {"indications", "dosing", "monitoring", "contraindications",
                                  "sideEffects", "interactions", "mechanism"};
const char *const kFlowchartTexts[] = {"overview", "initialAssessment", "decisionPoints", "management",
                                       "disposition", "keyPearls"};

} // namespace

// Writes all items first, then the translations, with the same Generator running on through both.
// A translated paragraph is therefore drawn afresh and does not match the item's paragraph
// sentence by sentence. `n.drugs` must be above zero, since links and products take remainders by
// it.
std::string generateBundle(const Sizes &n)
{
    Generator g;
    const char *const *pools[] = {kTurkish, kTurkish, kEnglish, kGerman}; // items, then tr, en, de
    std::string items = "{\"drugs\":[";
    for (int i = 0; i < n.drugs; ++i) {
        const std::string id = "drug_" + std::to_string(i);
        // The separator goes before every element but the first, so a count of zero still leaves a
        // valid empty array.
        items += i ? "," : "";
        items += "{\"id\":\"" + id + "\",\"category\":\"analgesic\",\"subcategory\":\"Non-opioid analjezik\","
                 "\"genericName\":\"Etken madde " + std::to_string(i) + "\",\"brandNames\":[\"Marka A\",\"Marka B\"],"
                 "\"searchAliases\":\"takma ad\",";
        // Each field ends with a comma, which is valid only because "reference" follows the loop.
        for (const char *field : kDrugTexts)
            items += std::string("\"") + field + "\":" + escaped(g.paragraph(kTurkish, n.drugs, true)) + ",";
        items += "\"reference\":\"Ulusal ilaç rehberi, 2024.\",\"referenceUrl\":\"https://example.org/ref\","
                 "\"clinicalTags\":[\"renal_dose_adj\",\"elderly_caution\"]}";
    }
    items += "],\"flowcharts\":[";
    for (int i = 0; i < n.flowcharts; ++i) {
        items += i ? "," : "";
        items += "{\"id\":\"flow_" + std::to_string(i) + "\",\"category\":\"cardiovascular\",\"keywords\":[\"göğüs ağrısı\"],"
                 "\"title\":\"Akış " + std::to_string(i) + "\",\"subtitle\":\"Acil yaklaşım\",";
        for (const char *field : kFlowchartTexts)
            items += std::string("\"") + field + "\":" + escaped(g.paragraph(kTurkish, n.drugs, true)) + ",";
        items += "\"reference\":\"Kılavuz 2023\",\"referenceUrl\":\"https://example.org/guide\"}";
    }
    items += "],\"checklists\":[";
    for (int i = 0; i < n.checklists; ++i) {
        items += i ? "," : "";
        items += "{\"id\":\"check_" + std::to_string(i) + "\",\"category\":\"ekg\",\"title\":\"EKG değerlendirme\","
                 "\"subtitle\":\"Sistematik okuma\",\"reference\":\"Kaynak\",\"items\":[";
        // Twelve findings per checklist, f0 to f11; the translations below use the same count and
        // ids.
        for (int f = 0; f < 12; ++f) {
            items += f ? "," : "";
            items += "{\"id\":\"f" + std::to_string(f) + "\",\"title\":\"Bulgu\",\"defaultText\":"
                     + escaped(g.paragraph(kTurkish, n.drugs, false)) + ",\"pathologicalText\":"
                     + escaped(g.paragraph(kTurkish, n.drugs, true)) + ",\"hints\":[\"İpucu bir\",\"İpucu iki\"]}";
        }
        items += "]}";
    }
    items += "],\"wizards\":[";
    for (int i = 0; i < n.wizards; ++i) {
        items += i ? "," : "";
        items += "{\"id\":\"wiz_" + std::to_string(i) + "\",\"category\":\"labs\",\"title\":\"Sihirbaz\","
                 "\"subtitle\":\"Adım adım\",\"reference\":\"Kaynak\",\"startNodeId\":\"n0\",\"nodes\":[";
        for (int k = 0; k < 8; ++k) {
            items += k ? "," : "";
            // "Evet" leads to the following node, so k = 6 points to n7, and the last node, k = 7,
            // ends in a conclusion instead. The chain from n0 thus visits all eight nodes.
            const std::string next = k < 7 ? "\"nextNodeId\":\"n" + std::to_string(k + 1) + "\"" : "\"conclusion\":\"Sonuç\"";
            items += "{\"id\":\"n" + std::to_string(k) + "\",\"question\":" + escaped(g.paragraph(kTurkish, n.drugs, false))
                     + ",\"options\":[{\"label\":\"Evet\"," + next + "},{\"label\":\"Hayır\",\"conclusion\":"
                     + escaped(g.paragraph(kTurkish, n.drugs, true)) + ",\"isPathological\":true}]}";
        }
        items += "]}";
    }
    items += "],\"marketProducts\":[";
    for (int i = 0; i < n.products; ++i) {
        items += i ? "," : "";
        // The barcode is "869" and a ten-digit number, 13 digits in all. The drug link wraps
        // around: with 10 drugs, products 3 and 13 both link to drug_3.
        items += "{\"id\":\"mp_urun-" + std::to_string(i) + "\",\"brandName\":\"Ürün " + std::to_string(i)
                 + " 500 mg tablet\",\"activeIngredient\":\"Parasetamol\",\"atcCode\":\"N02BE01\",\"barcode\":\"869"
                 + std::to_string(1000000000 + i) + "\",\"linkedDrugId\":\"drug_" + std::to_string(i % n.drugs)
                 + "\",\"equivalenceKey\":\"parasetamol-500\"}";
    }
    items += "]}";

    std::string localizations = "{";
    const char *const languages[] = {"tr", "en", "de"};
    for (int l = 0; l < 3; ++l) {
        // Entry 0 of `pools` stands for the items, hence the shift by one: l = 1 is "en" and takes
        // pools[2], the English pool.
        const char *const *pool = pools[l + 1];
        localizations += l ? "," : "";
        localizations += std::string("\"") + languages[l] + "\":{\"drugs\":{";
        for (int i = 0; i < n.drugs; ++i) {
            localizations += i ? "," : "";
            // The key repeats the item's id, which is what ties a translation to its item.
            localizations += "\"drug_" + std::to_string(i) + "\":{\"genericName\":\"Substance " + std::to_string(i)
                             + "\",\"subcategory\":\"Non-opioid\"";
            for (const char *field : kDrugTexts)
                localizations += std::string(",\"") + field + "\":" + escaped(g.paragraph(pool, n.drugs, true));
            localizations += "}";
        }
        localizations += "},\"flowcharts\":{";
        for (int i = 0; i < n.flowcharts; ++i) {
            localizations += i ? "," : "";
            localizations += "\"flow_" + std::to_string(i) + "\":{\"title\":\"Flow\",\"subtitle\":\"Approach\"";
            for (const char *field : kFlowchartTexts)
                localizations += std::string(",\"") + field + "\":" + escaped(g.paragraph(pool, n.drugs, true));
            localizations += "}";
        }
        localizations += "},\"assistants\":{";
        for (int i = 0; i < n.checklists; ++i) {
            localizations += i ? "," : "";
            localizations += "\"check_" + std::to_string(i) + "\":{\"title\":\"ECG\",\"subtitle\":\"Systematic\",\"items\":{";
            for (int f = 0; f < 12; ++f) {
                localizations += f ? "," : "";
                localizations += "\"f" + std::to_string(f) + "\":{\"title\":\"Finding\",\"defaultText\":"
                                 + escaped(g.paragraph(pool, n.drugs, false)) + ",\"pathologicalText\":"
                                 + escaped(g.paragraph(pool, n.drugs, true)) + ",\"hints\":[\"Hint one\",\"Hint two\"]}";
            }
            localizations += "}}";
        }
        for (int i = 0; i < n.wizards; ++i) {
            // Wizards share the "assistants" object with the checklists, so the first wizard needs
            // a comma too when any checklist came before it.
            localizations += (n.checklists || i) ? "," : "";
            localizations += "\"wiz_" + std::to_string(i) + "\":{\"title\":\"Wizard\",\"subtitle\":\"Step by step\",\"nodes\":{";
            for (int k = 0; k < 8; ++k) {
                localizations += k ? "," : "";
                // Options are keyed by their position in the item's array, "0" for yes and "1" for
                // no. The yes option has a conclusion only on the last node, as in the item.
                localizations += "\"n" + std::to_string(k) + "\":{\"question\":" + escaped(g.paragraph(pool, n.drugs, false))
                                 + ",\"options\":{\"0\":{\"label\":\"Yes\"" + (k < 7 ? "" : ",\"conclusion\":\"Result\"")
                                 + "},\"1\":{\"label\":\"No\",\"conclusion\":" + escaped(g.paragraph(pool, n.drugs, true))
                                 + "}}}";
            }
            localizations += "}}";
        }
        localizations += "}}";
    }
    localizations += "}";

    // The deleted ids come in two forms, a "type:id" string and an object, and neither names an
    // item generated above.
    return "{\"schemaVersion\":1,\"contentVersion\":\"2025.06-bench\",\"generatedAt\":\"2025-06-01T08:00:00Z\","
           "\"items\":" + items + ",\"localizations\":" + localizations
           + ",\"deletedIds\":[\"drug:retired_drug\",{\"type\":\"flowchart\",\"id\":\"old_flow\"}]}";
}


Sizes sizesForMegabytes(double megabytes)
{
    // For 10 megabytes, 10485760 / 14370 gives 729 drugs, 72 flowcharts, 18 checklists, 18 wizards
    // and 1458 products. The minimum of 10 keeps the remainders by the drug count valid; at that
    // size integer division leaves one flowchart and no checklists or wizards.
    const int drugs = std::max(10, int(megabytes * 1024 * 1024 / 14370.0));
    return Sizes{drugs, drugs / 10, drugs / 40, drugs / 40, drugs * 2};
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
long statusKb(const char *field)
{
    // Returns -1 both when the file cannot be opened and when no line has the field, so callers
    // can tell failure from a real figure.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The colon must follow the name directly, so a mere prefix such as "Vm" matches nothing;
        // the size test has to precede the index. From "VmRSS:  1234 kB", atol reads 1234 and
        // stops at the space.
        if (line.startsWith(field) && line.size() > qsizetype(std::strlen(field)) && line[qsizetype(std::strlen(field))] == ':')
            return std::atol(line.mid(qsizetype(std::strlen(field)) + 1).trimmed().constData());
    }
    return -1;
}

// Makes VmHWM start again from the current resident size.
void resetPeak()
{
    // When the file cannot be opened nothing happens and nothing is reported, so VmHWM keeps its
    // earlier peak.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Takes bytes, whereas statusKb gives kB, so its result needs a factor of 1024 first; 1572864
// bytes give 1.5.
double mib(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

} // namespace clinova::bench
