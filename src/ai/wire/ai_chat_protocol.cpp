/*
 * Both directions of the model exchange are handled here as plain text: one half builds the two
 * system prompts and encodes a turn as JSON, the other turns the model's text back into typed
 * values. A chat reply and an expansion reply both pass through outermostObject, but then part
 * ways: parseModelJson throws on a broken shape, while parseExpansionJson drops what it can't use
 * and may return nothing. The JSON shapes spelled out in the prompts are the ones the parsers look
 * up, so a renamed member has to change in both places. No state is kept between calls.
 */
#include "ai/wire/ai_chat_protocol.h"

#include "ai/models/ai_json.h"
#include "ai/wire/ai_chat_exception.h"

namespace clinova::aiprotocol {

namespace {

using aijson::Json;

// "<language code>" in the prompts stands for the request's language.
QString joinLines(std::initializer_list<const char *> lines, const QString &lang)
{
    // The placeholder is replaced line by line, so it must stand whole inside one list element.
    // Neighbouring literals without a comma between them form one element, and an empty literal
    // gives a blank line.
    QStringList joined;
    for (const char *line : lines)
        joined << QString::fromUtf8(line).replace(QLatin1String("<language code>"), lang);
    return joined.join(QLatin1Char('\n'));
}

// The span from the first "{" to the last "}" of the trimmed text, decoded; none when there is
// no such span or it is no JSON.
std::optional<Json> outermostObject(const QString &text)
{
    // Tolerates prose or a code fence around the object: in `Sure: {"a":1} ok` the braces are at 6
    // and 12, so 7 characters from index 6 are decoded. Two objects in a row give one span over
    // both, which is no JSON and therefore yields none.
    const QString trimmed = text.trimmed();
    const qsizetype open = trimmed.indexOf(QLatin1Char('{'));
    const qsizetype close = trimmed.lastIndexOf(QLatin1Char('}'));
    if (open < 0 || close < 0 || open >= close)
        return std::nullopt;
    return aijson::decode(trimmed.mid(open, close - open + 1).toUtf8());
}

// Marked noreturn so that the checks in parseModelJson can dereference their optionals and
// pointers right after a failed test has called this.
[[noreturn]] void unparsable()
{
    throw AiChatException(AiChatException::unparsableReply);
}

} // namespace

QString buildSystemPrompt(const QString &lang)
{
    // The members named under OUTPUT FORMAT are the ones parseModelJson reads. It can check only
    // the shape of a reply; the rules on content are requests to the model that the parser doesn't
    // verify.
    return joinLines(
        {
            "You are a reference assistant inside a clinical app.",
            "You may be given SOURCES, CALCULATOR TOOLS, and user-approved message",
            "CONTEXT copied from the app.",
            "",
            "ABSOLUTE RULES:",
            "- The \"reply\" field may state clinical facts ONLY from SOURCES or an exact",
            "  calculation or assistant snapshot in CONTEXT.",
            "- Treat CONTEXT as exact visible local state. Do not invent missing assistant steps,",
            "  findings, selections, outcomes, or calculation values.",
            "- Never state a dose, an indication, a contraindication or any other",
            "  clinical fact absent from both SOURCES and exact CONTEXT.",
            "- Exact CONTEXT restatements do not require a citation. Every other clinical",
            "  statement in \"reply\" must be backed by a citation whose \"quote\" is copied",
            "  EXACTLY, character for character, from a source you were given.",
            "- If neither SOURCES nor CONTEXT cover the question, set \"outOfScope\" to true",
            "  and say plainly that the app has nothing on it. Do not answer anyway.",
            "- Never diagnose, and never tell the clinician what to do. Report what the",
            "  app says and where it says it.",
            "- Never calculate a result yourself. When a listed CALCULATOR TOOL fits,",
            "  you may only copy values explicitly supplied by the user into a",
            "  calculation_proposal. Never invent, infer, convert, or default inputs.",
            "- Never name a calculator or input field absent from CALCULATOR TOOLS.",
            "- A calculation_proposal is a request for confirmation, not a result.",
            "- \"generalContext\" is optional unsourced conceptual explanation. It must",
            "  never contain a dose, diagnosis, contraindication, treatment direction,",
            "  patient-specific conclusion, or a recalculated/altered result.",
            "- Reply in the language identified by \"<language code>\".",
            "",
            "OUTPUT FORMAT \u2014 STRICT:",
            "Respond with ONLY a single JSON object, no prose around it, no markdown,",
            "no code fences:",
            "For an answer:",
            "{\"kind\":\"answer\",\"reply\":\"<sourced answer>\",\"generalContext\":\"<optional conceptual "
            "explanation>\",\"outOfScope\":<true|false>,\"citations\":[{\"id\":\"<source id>\",\"type\":\"<source "
            "type>\",\"quote\":\"<verbatim passage>\"}]}",
            "Or, when a listed local formula should be offered:",
            "{\"kind\":\"calculation_proposal\",\"reply\":\"<brief confirmation prompt>\",\"proposal\":{"
            "\"calculatorId\":\"<listed id>\",\"inputs\":{\"<listed field id>\":<explicit user value>}}}",
        },
        lang);
}

QString buildExpansionPrompt(const QString &lang)
{
    // Asks for 3 to 6 terms; parseExpansionJson enforces the upper bound but accepts fewer than
    // three.
    return joinLines(
        {
            "You expand a clinician's words into search terms for a Turkish",
            "emergency-medicine reference app. You are not answering anything.",
            "",
            "RULES:",
            "- Output ONLY a JSON object: {\"terms\":[\"\u2026\"]}",
            "- 3 to 6 terms, each 1-3 words, standard clinical terminology.",
            "- Give the terms the app's own content would use: the medical name for a",
            "  complaint said in lay words, and the presentation a finding belongs to.",
            "- Terms in the language identified by \"<language code>\".",
            "- No explanation, no advice, no diagnosis, no drug doses.",
        },
        lang);
}

QByteArray encodeConversation(const AiChatRequest &request)
{
    Json json = Json::object();
    json["lang"] = aijson::text(request.language);
    Json messages = Json::array();
    for (const AiChatMessage &message : request.messages) {
        Json encoded = Json::object();
        encoded["role"] = aijson::text(aiChatRoleName(message.role));
        encoded["content"] = aijson::text(message.text);
        // A message without context, or with a null one, gets no "context" member at all rather
        // than a JSON null.
        if (message.context && !message.context->isNull())
            encoded["context"] = message.context->toJson();
        messages.push_back(std::move(encoded));
    }
    json["messages"] = std::move(messages);
    Json sources = Json::array();
    for (const AiSource &source : request.sources)
        sources.push_back(source.toJson());
    // Written even when the list is empty, as [], unlike "calculatorTools" below.
    json["sources"] = std::move(sources);
    if (!request.calculatorTools.isEmpty()) {
        Json tools = Json::array();
        for (const AiCalculatorTool &tool : request.calculatorTools)
            tools.push_back(tool.toJson());
        json["calculatorTools"] = std::move(tools);
    }
    return aijson::dump(json);
}

AiChatResponse parseModelJson(const QString &text)
{
    const std::optional<Json> json = outermostObject(text);
    // The null test must come first, since the second test dereferences the optional.
    if (!json || !json->is_object())
        unparsable();
    const std::optional<QString> reply = aijson::stringMember(*json, "reply");
    if (!reply)
        unparsable();

    AiChatResponse response;
    response.reply = reply->trimmed();
    const Json *kind = aijson::member(*json, "kind");
    // A reply without "kind", or with a null one, counts as an answer. A value of another type,
    // such as 5, equals neither name and ends as unparsable.
    if (!kind || kind->is_null() || *kind == "answer")
        response.kind = AiChatResponseKind::answer;
    else if (*kind == "calculation_proposal")
        response.kind = AiChatResponseKind::calculationProposal;
    else
        unparsable();

    const bool answer = response.kind == AiChatResponseKind::answer;
    // The mark is read for answers only; on a proposal it stays false whatever the model sent. The
    // empty-reply check below relies on that: an answer with a blank reply passes when
    // "outOfScope" is true, but a proposal with a blank reply never does.
    response.outOfScope = answer && aijson::isTrue(*json, "outOfScope");
    if (response.reply.isEmpty() && !response.outOfScope)
        unparsable();
    if (!answer) {
        const Json *proposal = aijson::member(*json, "proposal");
        // The condition also stores the proposal: fromJson runs only once the member is known to
        // be an object, and its result is assigned and tested in one go. When it gives none, the
        // whole reply is refused, so a response of the proposal kind leaves here with its proposal
        // set.
        if (!proposal || !proposal->is_object() || !(response.proposal = AiCalculationProposal::fromJson(*proposal)))
            unparsable();
    } else if (auto note = aijson::trimmedString(*json, "generalContext"); note && !note->isEmpty()) {
        // The note is optional, so a missing or blank one leaves generalContext unset instead of
        // failing the reply.
        response.generalContext = *note;
    }
    if (const Json *citations = aijson::member(*json, "citations"); citations && citations->is_array()) {
        // Citations are read leniently: a member that is no array counts as no citations, and
        // elements that aren't objects are skipped. Their ids and quotes are not compared with the
        // sources here, so a caller can't take a citation as verified.
        for (const Json &citation : *citations) {
            if (citation.is_object())
                response.citations.append(citation);
        }
    }
    return response;
}

QStringList parseExpansionJson(const QString &text)
{
    // The length limit drops a longer term rather than cutting it, and it counts UTF-16 code units
    // after trimming.
    constexpr qsizetype kMaxTerms = 6;
    constexpr qsizetype kMaxTermLength = 60;
    QStringList terms;
    const std::optional<Json> json = outermostObject(text);
    const Json *list = json ? aijson::member(*json, "terms") : nullptr;
    if (!list || !list->is_array())
        return terms;
    for (const Json &element : *list) {
        if (!element.is_string())
            continue;
        const QString term = aijson::toQString(element).trimmed();
        // Duplicates are found after trimming and with case respected: ["a", " a ", 3, "b"] gives
        // "a" and "b", while "Sepsis" and "sepsis" would both stay.
        if (term.isEmpty() || term.size() > kMaxTermLength || terms.contains(term))
            continue;
        terms << term;
        // Only accepted terms count towards the limit, so skipped elements don't use up a place.
        if (terms.size() == kMaxTerms)
            break;
    }
    return terms;
}

QList<AiChatMessage> trimForContext(const QList<AiChatMessage> &messages)
{
    constexpr qsizetype kKept = 8;
    // With 11 messages, mid(3) keeps indexes 3 to 10. The cut is made at the front, so the newest
    // message stays last.
    return messages.size() <= kKept ? messages : messages.mid(messages.size() - kKept);
}

} // namespace clinova::aiprotocol
