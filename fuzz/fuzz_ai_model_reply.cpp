// libFuzzer target: any text as the language model's reply to a chat turn and to a query
// expansion.
// - The reply parser gives a reply of the strict shape or fails with "unparsable_reply", nothing
//   else. A proposed calculation is checked against the tool of the calculator it names, as the
//   chat service checks it (failing with "invalid_calculation_proposal" at most), and an accepted
//   proposal runs as the user's confirmation runs it: the calculator's own compute function on
//   the device, failing with a calculation code at most.
// - The reply's citations, checked against one drug source whose sections hold passages with the
//   gap mark between them and numbers, units and signs that differ only in a decimal, a "µ", a
//   sign, a superscript or a compatibility form, give at most twelve citations of that source, and
//   every verified quote holds a letter and stands, character by character, in one passage of that
//   source (an oracle of this target's own that knows no words: see OracleText).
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
#include <string_view>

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

// The citation oracle reads characters, not words. A text is read after the compatibility fold
// (full-width and other compatibility forms as their plain forms, superscript and subscript
// characters as they are), the case fold (lower case, Turkish and German letters as plain Latin
// ones) and a few readings of signs (every dash and minus as "-", "<=" and ">=" as "≤" and "≥");
// "®", "™", the soft hyphen and the zero-width characters are left out.
struct OracleText
{
    QList<char32_t> chars;
    QList<bool> significant; // whether the character must stand in the page as it is
};

bool isAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool isLetterOrNumber(char32_t c)
{
    return QChar::isLetterOrNumber(c);
}

// White space and the punctuation that only separates words.
bool isSeparating(char32_t c)
{
    static const std::u32string_view punctuation = U".,;:()[]/'\"“”‘’„«»!?";
    return (c <= 0xFFFF && isWhiteSpace(QChar(char16_t(c)))) || punctuation.find(c) != std::u32string_view::npos;
}

void appendFolded(QList<char32_t> &out, char32_t c)
{
    static const QHash<char32_t, QString> letters = {
        {U'ı', QStringLiteral("i")}, {U'ğ', QStringLiteral("g")}, {U'ü', QStringLiteral("u")},
        {U'ş', QStringLiteral("s")}, {U'ö', QStringLiteral("o")}, {U'ç', QStringLiteral("c")},
        {U'â', QStringLiteral("a")}, {U'î', QStringLiteral("i")}, {U'û', QStringLiteral("u")},
        {U'ä', QStringLiteral("a")}, {U'ß', QStringLiteral("ss")}};
    static const std::u32string_view dashes = U"-‐‑‒–—―−";
    if (c == U'İ') {
        out << U'i';
        return;
    }
    const char32_t lower = QChar::toLower(c);
    if (letters.contains(lower)) {
        for (const char32_t l : letters.value(lower).toUcs4())
            out << l;
    } else if (dashes.find(lower) != std::u32string_view::npos) {
        out << U'-';
    } else if (lower == U'=' && !out.isEmpty() && (out.last() == U'<' || out.last() == U'>')) {
        out.last() = out.last() == U'<' ? U'≤' : U'≥';
    } else if (!(lower == 0x0307 && !out.isEmpty() && out.last() == U'i')) {
        out << lower;
    }
}

OracleText oracleText(const QString &text)
{
    static const std::u32string_view leftOut = U"®™\u00AD\u200B\u200C\u200D\u2060";
    OracleText read;
    for (const char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (leftOut.find(c) != std::u32string_view::npos)
            continue;
        const QChar::Decomposition tag = QChar::decompositionTag(c);
        if (tag == QChar::Super || tag == QChar::Sub) {
            read.chars << c;
            continue;
        }
        for (const char32_t plain : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC).toUcs4())
            appendFolded(read.chars, plain);
    }
    const qsizetype n = read.chars.size();
    const auto at = [&read, n](qsizetype i) { return i >= 0 && i < n ? read.chars[i] : char32_t(0); };
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = read.chars[i];
        bool significant = !isSeparating(c);
        if (c == U'.' || c == U',') // a decimal mark
            significant = isAsciiDigit(at(i + 1)) && !QChar::isLetter(at(i - 1));
        else if (c == U'-') // a dash that joins two words is a hyphen; any other is a sign or a range
            significant = !(isLetterOrNumber(at(i - 1)) && isLetterOrNumber(at(i + 1))
                            && !(isAsciiDigit(at(i - 1)) && isAsciiDigit(at(i + 1))));
        read.significant << significant;
    }
    return read;
}

// Whether the passage holds the quote's significant characters from `start` on, in order, with
// nothing significant between two neighbours, and the quote cuts no number from its digits, its
// decimal mark or its minus sign.
bool holdsFrom(const OracleText &passage, qsizetype start, const QList<char32_t> &quote)
{
    const auto at = [&passage](qsizetype i) {
        return i >= 0 && i < passage.chars.size() ? passage.chars[i] : char32_t(0);
    };
    qsizetype i = start;
    for (qsizetype k = 0; k < quote.size(); ++k, ++i) {
        while (k > 0 && i < passage.chars.size() && !passage.significant[i])
            ++i;
        if (i >= passage.chars.size() || passage.chars[i] != quote[k] || !passage.significant[i])
            return false;
    }
    const qsizetype end = i - 1; // the last character matched
    if (isAsciiDigit(quote.first())) {
        const char32_t before = at(start - 1);
        const bool minusSign = before == U'-' && !isLetterOrNumber(at(start - 2));
        if (QChar::isNumber(before) || ((before == U'.' || before == U',') && passage.significant[start - 1])
            || minusSign)
            return false;
    }
    if (isAsciiDigit(quote.last())) {
        const char32_t after = at(end + 1);
        if (QChar::isNumber(after) || ((after == U'.' || after == U',') && passage.significant[end + 1]))
            return false;
    }
    return true;
}

// Whether a verified quote may stand as verified: it holds a letter, and one passage holds it.
bool quoteStandsIn(const QString &text, const QList<OracleText> &passages)
{
    const OracleText read = oracleText(text);
    QList<char32_t> quote;
    for (qsizetype i = 0; i < read.chars.size(); ++i) {
        if (read.significant[i])
            quote << read.chars[i];
    }
    if (std::none_of(quote.begin(), quote.end(), [](char32_t c) { return QChar::isLetter(c); }))
        return false;
    return std::any_of(passages.begin(), passages.end(), [&quote](const OracleText &passage) {
        for (qsizetype start = 0; start < passage.chars.size(); ++start) {
            if (holdsFrom(passage, start, quote))
                return true;
        }
        return false;
    });
}

void checkCitations(const AiChatResponse &response)
{
    static const QList<AiSource> sources = {AiSource{
        QStringLiteral("parasetamol"),
        AiSourceType::drug,
        QStringLiteral("Paracetamol"),
        {AiSourceSection{QStringLiteral("dosing"),
                         QString::fromUtf8("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g pro "
                                           "Tag. … Bei Lebererkrankung höchstens 2 g pro Tag. Kinder 2.5 mg/kg, "
                                           "Säuglinge 0.5 mg/kg; Aufsättigung 2,5 mg/kg. Unter 50 kg 15 mg/kg. …")},
         AiSourceSection{QStringLiteral("monitoring"),
                         QString::fromUtf8("… Zielspiegel 10 µg/L; Dosis < 5 mg bei eGFR ≤ 30. Reduce by 50 mg. "
                                           "BE < -2 mmol/L; İLAÇ Straße.")},
         AiSourceSection{QStringLiteral("contraindications"), QStringLiteral("Schwere Leberinsuffizienz.")},
         AiSourceSection{
             QStringLiteral("warnings"),
             QString::fromUtf8("Score > 3; Dosis < 3 mg. Wert > 5 U/L. Leukozyten 12 × 10³/µL. Gabe 5 mg, "
                               "sonst 15 mg; Anteil 5 %. BE −4 mmol/L, —6 mmol/L, ﹣7 mmol/L, －8 mmol/L. "
                               "Typ-2-Diabetes; Spiegel 10µg/L; höchstens 4 g pro Tag; Alter ≥ 65 Jahre.")}}}};
    static const QList<OracleText> passages = [] {
        QList<OracleText> all;
        for (const AiSourceSection &section : sources.first().sections) {
            for (const QString &passage : section.text.split(AiSourceSection::kGapMark.toString()))
                all << oracleText(passage);
        }
        return all;
    }();
    const QList<AiCitation> citations = AiCitationVerifier().verify(response.citations, sources);
    FUZZ_CHECK(citations.size() <= AiCitationVerifier::kMaxCitations && citations.size() <= response.citations.size());
    for (const AiCitation &citation : citations) {
        FUZZ_CHECK(citation.id == sources.first().id && citation.type == AiSourceType::drug);
        FUZZ_CHECK(!citation.quote.isEmpty() && citation.quote == citation.quote.trimmed());
        if (citation.verified)
            FUZZ_CHECK(quoteStandsIn(citation.quote, passages));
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
