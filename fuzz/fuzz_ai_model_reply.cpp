// libFuzzer target: any text as the language model's reply to a chat turn and to a query
// expansion.
// - The reply parser gives a reply of the strict shape or fails with "unparsable_reply", nothing
//   else. A proposed calculation is checked against the tool of the calculator it names, as the
//   chat service checks it (failing with "invalid_calculation_proposal" at most), and an accepted
//   proposal runs as the user's confirmation runs it: the calculator's own compute function on
//   the device, failing with a calculation code at most.
// - The reply's citations, checked against one drug source whose sections hold passages with the
//   gap mark between them and numbers, units and signs that differ only in a decimal, a "µ" or a
//   sign, give at most twelve citations of that source, and every verified quote's words stand in
//   order and next to each other in one passage of that source, by a tokenizer of this target's
//   own that keeps numbers (with their decimal mark), "µ" and the signs < > ≤ ≥ % whole.
// - The expansion parser never fails and gives at most six distinct, trimmed terms of 1 to 60
//   code units.
// Built and run by scripts/fuzz.sh.
#include "ai/service/ai_chat_service.h"
#include "ai/tools/ai_calculation_exception.h"
#include "ai/tools/ai_calculator_registry.h"
#include "ai/tools/ai_calculator_runner.h"
#include "ai/wire/ai_chat_exception.h"
#include "ai/wire/ai_chat_protocol.h"
#include "calculators/all_calculators.h"
#include "fuzz_check.h"
#include "text/white_space.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

using namespace clinova;

namespace {

void checkExpansion(const QString &text)
{
    const QStringList terms = aiprotocol::parseExpansionJson(text);
    FUZZ_CHECK(terms.size() <= 6);
    FUZZ_CHECK(QSet<QString>(terms.begin(), terms.end()).size() == terms.size());
    for (const QString &term : terms) {
        FUZZ_CHECK(!term.isEmpty() && term.size() <= 60);
        FUZZ_CHECK(term == term.trimmed());
    }
}

void checkShape(const AiChatResponse &response)
{
    FUZZ_CHECK(response.reply == response.reply.trimmed());
    FUZZ_CHECK(!response.reply.isEmpty() || response.outOfScope);
    for (const nlohmann::ordered_json &citation : response.citations)
        FUZZ_CHECK(citation.is_object());
    if (response.kind == AiChatResponseKind::answer) {
        FUZZ_CHECK(!response.proposal);
        if (response.generalContext)
            FUZZ_CHECK(!response.generalContext->isEmpty() && *response.generalContext == response.generalContext->trimmed());
    } else {
        FUZZ_CHECK(response.proposal && !response.outOfScope && !response.generalContext);
        FUZZ_CHECK(!response.proposal->calculatorId.isEmpty());
    }
}

// The words of a text as a citation must keep them, read one code unit at a time: letters and
// digits lower-cased, the Turkish and German letters folded to plain Latin ones ("ß" to "ss", the
// dot of a lowered "İ" dropped, "®" and "™" joining their neighbours); a decimal mark between two
// digits and "µ" (micro sign or Greek mu) inside the word; "<", ">", "≤", "≥", "%" and a dash
// before a number (unless a letter stands before the dash) each a word of its own; anything else
// ends the word.
QStringList citationWords(const QString &text)
{
    static const QHash<char16_t, QString> folded = {
        {u'ı', QStringLiteral("i")}, {u'ğ', QStringLiteral("g")}, {u'ü', QStringLiteral("u")},
        {u'ş', QStringLiteral("s")}, {u'ö', QStringLiteral("o")}, {u'ç', QStringLiteral("c")},
        {u'â', QStringLiteral("a")}, {u'î', QStringLiteral("i")}, {u'û', QStringLiteral("u")},
        {u'ä', QStringLiteral("a")}, {u'ß', QStringLiteral("ss")}};
    const auto digit = [&text](qsizetype i) { return i >= 0 && i < text.size() && text[i] >= u'0' && text[i] <= u'9'; };
    QStringList words;
    QString word;
    const auto endWord = [&] {
        if (!word.isEmpty())
            words << word;
        word.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t raw = text[i].unicode();
        if (raw == u'<' || raw == u'>' || raw == u'≤' || raw == u'≥' || raw == u'%') {
            endWord();
            words << QString(QChar(raw));
            continue;
        }
        if (raw == u'-' || raw == u'‐' || raw == u'‑' || raw == u'‒' || raw == u'–' || raw == u'−') {
            qsizetype next = i + 1;
            while (next < text.size() && isWhiteSpace(text[next]))
                ++next;
            if (digit(next) && (i == 0 || !text[i - 1].isLetter())) {
                endWord();
                words << QStringLiteral("-");
                continue;
            }
        }
        if (raw == u'µ' || raw == u'μ' || raw == u'Μ') {
            word += u'µ';
            continue;
        }
        if ((raw == u'.' || raw == u',') && digit(i - 1) && digit(i + 1)) {
            word += QChar(raw);
            continue;
        }
        // The capital dotted I lowers to an i with a combining dot, which QChar cannot return.
        const char16_t lower = raw == u'İ' ? u'i' : QChar(raw).toLower().unicode();
        if ((lower >= u'a' && lower <= u'z') || (lower >= u'0' && lower <= u'9'))
            word += QChar(lower);
        else if (folded.contains(lower))
            word += folded.value(lower);
        else if (lower == u'®' || lower == u'™' || (lower == 0x0307 && word.endsWith(u'i')))
            continue;
        else
            endWord();
    }
    endWord();
    return words;
}

// Whether `part` stands in order and next to each other in `whole`.
bool standsIn(const QStringList &part, const QStringList &whole)
{
    for (qsizetype at = 0; at + part.size() <= whole.size(); ++at) {
        if (whole.mid(at, part.size()) == part)
            return true;
    }
    return false;
}

void checkCitations(const AiChatResponse &response)
{
    static const QList<AiSource> sources = {AiSource{
        QStringLiteral("parasetamol"), AiSourceType::drug, QStringLiteral("Paracetamol"),
        {AiSourceSection{QStringLiteral("dosing"),
                         QString::fromUtf8("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g pro "
                                           "Tag. … Bei Lebererkrankung höchstens 2 g pro Tag. Kinder 2.5 mg/kg, "
                                           "Säuglinge 0.5 mg/kg; Aufsättigung 2,5 mg/kg. Unter 50 kg 15 mg/kg. …")},
         AiSourceSection{QStringLiteral("monitoring"),
                         QString::fromUtf8("… Zielspiegel 10 µg/L; Dosis < 5 mg bei eGFR ≤ 30. Reduce by 50 mg. "
                                           "BE < -2 mmol/L; İLAÇ Straße.")},
         AiSourceSection{QStringLiteral("contraindications"), QStringLiteral("Schwere Leberinsuffizienz.")}}}};
    static const QList<QStringList> passages = [] {
        QList<QStringList> all;
        for (const AiSourceSection &section : sources.first().sections) {
            for (const QString &passage : section.text.split(AiSourceSection::kGapMark.toString()))
                all << citationWords(passage);
        }
        return all;
    }();
    const QList<AiCitation> citations = AiCitationVerifier().verify(response.citations, sources);
    FUZZ_CHECK(citations.size() <= AiCitationVerifier::kMaxCitations && citations.size() <= response.citations.size());
    for (const AiCitation &citation : citations) {
        FUZZ_CHECK(citation.id == sources.first().id && citation.type == AiSourceType::drug);
        FUZZ_CHECK(!citation.quote.isEmpty() && citation.quote == citation.quote.trimmed());
        if (citation.verified) {
            const QStringList quote = citationWords(citation.quote);
            FUZZ_CHECK(!quote.isEmpty());
            FUZZ_CHECK(std::any_of(passages.begin(), passages.end(),
                                   [&quote](const QStringList &passage) { return standsIn(quote, passage); }));
        }
    }
}

// Offers the named calculator as the only tool, as a question whose sources held it would.
void confirmProposal(const AiChatResponse &response)
{
    static const AiCalculatorRunner runner{AiCalculatorRegistry(allCalculators())};
    static const AiCalculatorRegistry registry(allCalculators());
    const QList<AiCalculatorTool> tools = registry.toolsFor({response.proposal->calculatorId}, QStringLiteral("en"));
    std::optional<AiCalculationProposal> accepted;
    try {
        accepted = AiChatService::acceptedProposal(response, tools);
    } catch (const AiChatException &error) {
        FUZZ_CHECK(error.code() == QLatin1String(AiChatException::invalidCalculationProposal));
        return;
    }
    FUZZ_CHECK(accepted && *accepted == *response.proposal);
    try {
        const AiCalculationSnapshot snapshot =
            runner.run(*accepted, QStringLiteral("1.0.0"), QStringLiteral("fuzz"), QStringLiteral("en"));
        (void)snapshot.toJson();
    } catch (const AiCalculationException &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::utf8Text(data, size);
    checkExpansion(text);
    try {
        const AiChatResponse response = aiprotocol::parseModelJson(text);
        checkShape(response);
        checkCitations(response);
        if (response.proposal)
            confirmProposal(response);
    } catch (const AiChatException &error) {
        FUZZ_CHECK(error.code() == QLatin1String(AiChatException::unparsableReply));
    }
    return 0;
}
