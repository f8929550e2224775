// libFuzzer target: any text as the language model's reply to a chat turn and to a query
// expansion.
// - The reply parser gives a reply of the strict shape or fails with "unparsable_reply", nothing
//   else. A proposed calculation is checked against the tool of the calculator it names, as the
//   chat service checks it (failing with "invalid_calculation_proposal" at most), and an accepted
//   proposal runs as the user's confirmation runs it: the calculator's own compute function on
//   the device, failing with a calculation code at most.
// - The reply's citations, checked against one drug source whose dosing holds two passages with
//   the gap mark between them, give at most twelve citations of that source, and a quote verified
//   never runs across the gap or across the two sections.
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
#include "text/search_normalize.h"

#include <QCoreApplication>
#include <QSet>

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

void checkCitations(const AiChatResponse &response)
{
    static const QList<AiSource> sources = {AiSource{
        QStringLiteral("parasetamol"), AiSourceType::drug, QStringLiteral("Paracetamol"),
        {AiSourceSection{QStringLiteral("dosing"),
                         QString::fromUtf8("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; … Bei "
                                           "Lebererkrankung höchstens 2 g pro Tag.")},
         AiSourceSection{QStringLiteral("contraindications"), QStringLiteral("Schwere Leberinsuffizienz.")}}}};
    const QList<AiCitation> citations = AiCitationVerifier().verify(response.citations, sources);
    FUZZ_CHECK(citations.size() <= AiCitationVerifier::kMaxCitations && citations.size() <= response.citations.size());
    for (const AiCitation &citation : citations) {
        FUZZ_CHECK(citation.id == sources.first().id && citation.type == AiSourceType::drug);
        FUZZ_CHECK(!citation.quote.isEmpty() && citation.quote == citation.quote.trimmed());
        if (citation.verified) {
            const QString quote = normalizeSearchText(citation.quote);
            FUZZ_CHECK(!quote.isEmpty() && !quote.contains(QLatin1String("stunden bei"))
                       && !quote.contains(QLatin1String("tag schwere")));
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
