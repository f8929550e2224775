// libFuzzer target: any text as the language model's reply to a chat turn and to a query
// expansion.
// - The reply parser gives a reply of the strict shape or fails with "unparsable_reply", nothing
//   else. A proposed calculation is checked against the tool of the calculator it names, as the
//   chat service checks it (failing with "invalid_calculation_proposal" at most), and an accepted
//   proposal runs as the user's confirmation runs it: the calculator's own compute function on
//   the device, failing with a calculation code at most.
// - The reply's citations of a page of clinical passages (tests/ai/ai_citation_page.h) give at
//   most twelve citations of that page; a verified one holds a letter and shows the page's own
//   text, each stretch between gap marks inside one passage's whole text.
// - The same bytes also choose quotes of that page, with an oracle of this target's own that knows
//   no folding: a run of words of one passage, written again with a short list of rewrites that
//   keep its meaning (case outside units, white space, separating punctuation, ">=" for "≥", a
//   dash for a hyphen in a range, a unit against its number), verifies when it holds a letter and
//   was sent, in one piece of a page sent cut, and shows the whole sentences of the page it
//   touches, as marked by hand, with the sentences across an end that may not be one and a list
//   item's lead-in (sent or not), and those of every other place of the page that holds it, joined
//   by the gap mark; it is refused where it begins in more than three whole sentences. The same run
//   changed once in its meaning (a digit, a decimal mark, a sign, a unit's letter or case) does not
//   verify, unless the page holds it anyway.
// - The expansion parser never fails and gives at most six distinct, trimmed terms of 1 to 60
//   code units.
// Built and run by scripts/fuzz.sh.
#include "ai/ai_citation_page.h"
#include "ai/service/ai_chat_service.h"
#include "ai/tools/ai_calculation_exception.h"
#include "ai/tools/ai_calculator_registry.h"
#include "ai/tools/ai_calculator_runner.h"
#include "ai/wire/ai_chat_exception.h"
#include "ai/wire/ai_chat_protocol.h"
#include "calculators/all_calculators.h"
#include "fuzz_check.h"

#include <QCoreApplication>
#include <QSet>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>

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
            FUZZ_CHECK(!response.generalContext->isEmpty()
                       && *response.generalContext == response.generalContext->trimmed());
    } else {
        FUZZ_CHECK(response.proposal && !response.outOfScope && !response.generalContext);
        FUZZ_CHECK(!response.proposal->calculatorId.isEmpty());
    }
}

// The marked passages of tests/ai/ai_citation_page.h, and after them the pages that the
// retriever sent cut.
const QList<test::PageText> &markedPage()
{
    static const QList<test::PageText> page =
        test::citationPage() + test::markedPassages(test::citationCutPagePassages());
    return page;
}

// The page that every citation of the reply, and every quote made below, cites: the marked
// passages, three sections with the gap mark between passages, each its own page; then each page
// sent cut, a section of its own whose page is the whole passage.
const AiSource &pageSource()
{
    static const AiSource source = [] {
        QStringList plain;
        for (const QString &p : test::citationPagePassages())
            plain << test::plainText(test::markedPassage(p));
        const QString gap = AiSourceSection::kGapMark.toString();
        AiSource page{QStringLiteral("parasetamol"),
                      AiSourceType::drug,
                      QStringLiteral("Paracetamol"),
                      {AiSourceSection{QStringLiteral("dosing"), plain.mid(0, 7).join(gap)},
                       AiSourceSection{QStringLiteral("monitoring"), plain.mid(7, 3).join(gap)},
                       AiSourceSection{QStringLiteral("contraindications"), plain.mid(10).join(gap)}}};
        for (const QString &p : test::citationCutPagePassages()) {
            const test::PageText cut = test::markedPassage(p);
            page.sections.append(
                AiSourceSection{QStringLiteral("interactions"), test::sentText(cut), test::plainText(cut)});
        }
        return page;
    }();
    return source;
}

// The whole texts of the page's passages.
const QStringList &pageTexts()
{
    static const QStringList texts = [] {
        QStringList all;
        for (const test::PageText &passage : markedPage())
            all << test::plainText(passage);
        return all;
    }();
    return texts;
}

// The reply's own citations: at most twelve, each of the page, trimmed; a verified quote holds a
// letter and is the page's own text, each stretch between gap marks inside one passage's whole
// text. Whether it should verify is the business of the quotes below.
void checkCitations(const AiChatResponse &response)
{
    const QList<AiCitation> citations = AiCitationVerifier().verify(response.citations, {pageSource()});
    FUZZ_CHECK(citations.size() <= AiCitationVerifier::kMaxCitations && citations.size() <= response.citations.size());
    for (const AiCitation &citation : citations) {
        FUZZ_CHECK(citation.id == pageSource().id && citation.type == AiSourceType::drug);
        FUZZ_CHECK(!citation.quote.isEmpty() && citation.quote == citation.quote.trimmed());
        if (!citation.verified)
            continue;
        FUZZ_CHECK(std::any_of(citation.quote.begin(), citation.quote.end(), [](QChar c) { return c.isLetter(); }));
        for (const QStringView stretch : QStringView(citation.quote).split(AiSourceSection::kGapMark)) {
            FUZZ_CHECK(std::any_of(pageTexts().begin(), pageTexts().end(),
                                   [stretch](const QString &text) { return text.contains(stretch); }));
        }
    }
}

// What one quote of the page must come to.
struct Expected
{
    QString quote;
    bool faithful;
    std::optional<QString> shown; // what it shows; none: it is refused
    QString from; // the words of the passage that were quoted, for the report
};

// Quotes of the page that the input's bytes choose: a run of words of one passage, written again
// with some of the rewrites that keep its meaning, and perhaps changed once in its meaning. A
// faithful quote that holds a letter verifies and shows the sentences of its places, unless it
// begins in more than three; a changed one does not verify, unless the page holds it anyway. Each
// quote is verified alone, as the one citation of a reply, so that no two share what they show.
void checkPageQuotes(const std::uint8_t *data, std::size_t size)
{
    const QList<test::PageText> &page = markedPage();
    static const test::LoosePage loosely(page);
    QList<Expected> quotes;
    FuzzedDataProvider bytes(data, size);
    for (int n = 0; n < 6 && bytes.remaining_bytes() >= 8; ++n) {
        const test::PageText &passage = page[bytes.ConsumeIntegralInRange<qsizetype>(0, page.size() - 1)];
        const QList<test::PageSpan> words = test::pageWords(passage);
        const qsizetype first = bytes.ConsumeIntegralInRange<qsizetype>(0, words.size() - 1);
        const qsizetype last = bytes.ConsumeIntegralInRange<qsizetype>(first, words.size() - 1);
        const test::PageSpan span{words[first].begin, words[last].end};
        const auto flags = bytes.ConsumeIntegral<std::uint8_t>();
        const test::PageRewrites rewrites{.otherCase = (flags & 1) != 0,
                                          .otherSpaces = (flags & 2) != 0,
                                          .punctuation = (flags & 4) != 0,
                                          .spelledSigns = (flags & 8) != 0,
                                          .rangeDash = (flags & 16) != 0,
                                          .unitAgainstNumber = (flags & 32) != 0,
                                          .seed = bytes.ConsumeIntegral<std::uint32_t>()};
        const int change = bytes.ConsumeIntegralInRange<int>(0, test::kPageChanges); // the last: none
        const auto pick = bytes.ConsumeIntegral<std::uint32_t>();
        const test::PageText quote = passage.mid(span.begin, span.end - span.begin);
        if (change == test::kPageChanges) {
            const QString written = test::rewritten(quote, rewrites).trimmed();
            quotes.append(Expected{written, true,
                                   test::holdsLetter(quote) ? loosely.shown(test::unmarked(written)) : std::nullopt,
                                   test::plainText(quote)});
            continue;
        }
        const std::optional<test::PageText> other =
            test::changed(passage, span, static_cast<test::PageChange>(change), pick);
        if (other && !loosely.holds(*other))
            quotes.append(Expected{test::rewritten(*other, rewrites).trimmed(), false, {}, test::plainText(quote)});
    }
    for (const Expected &expected : quotes) {
        if (expected.quote.isEmpty())
            continue;
        const nlohmann::ordered_json citation{
            {"type", "drug"}, {"id", "parasetamol"}, {"quote", expected.quote.toStdString()}};
        const QList<AiCitation> got = AiCitationVerifier().verify({citation}, {pageSource()});
        FUZZ_CHECK(got.size() == 1);
        const AiCitation &c = got.first();
        const bool right = c.verified ? expected.shown == c.quote : !expected.shown && c.quote == expected.quote;
        if (!right) {
            std::fprintf(stderr, "%s quote %s: \"%s\" from \"%s\", shown \"%s\"\n",
                         expected.faithful ? "faithful" : "changed", c.verified ? "verified" : "refused",
                         qPrintable(expected.quote), qPrintable(expected.from), qPrintable(c.quote));
            FUZZ_CHECK(false);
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
    } catch (const AiCalculationException &) {}
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkPageQuotes(data, size);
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
