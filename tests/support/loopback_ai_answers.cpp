/*
 * Plays the language model for the loopback provider, with a reply computed from the request
 * alone, so the same request gets the same answer. answerFromSources takes the last user message
 * out of the chat body and decodes it as a conversation, which is JSON carried inside a JSON
 * string. replyFor then chooses between a calculation proposal, a quote and an out-of-scope
 * answer. The result is again written as text into the completion's message.
 */
#include "support/loopback_ai_answers.h"

#include "ai/models/ai_json.h"
#include "ai/models/ai_source.h"
#include "text/sentence_split.h"

#include <QRegularExpression>

namespace clinova::test {

using Json = nlohmann::ordered_json;

namespace {

// The first sentence of the text's first passage (the first between gap marks that holds text: a
// section cut at its start begins with a mark), as the application splits sentences.
QString firstSentence(const QString &text)
{
    for (const QStringView passage : QStringView(text).split(AiSourceSection::kGapMark)) {
        const QStringList sentences = splitSentences(passage);
        if (!sentences.isEmpty())
            return sentences.first();
    }
    return QString();
}

// Reads the inputs out of the question's wording without checking them against the tool's fields.
// "gcs=7, temp = 38.5 alert=true" gives the integer 7, the double 38.5 and the bool true. A value
// ends at whitespace, a comma or a semicolon, and a name given twice keeps its last value.
Json proposalFor(const Json &tool, const QString &question)
{
    Json inputs = Json::object();
    static const QRegularExpression pair(QStringLiteral("([A-Za-z0-9_]+)\\s*=\\s*([^\\s,;]+)"));
    for (auto it = pair.globalMatch(question); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString value = match.captured(2);
        bool isInteger = false, isNumber = false;
        const qint64 integer = value.toLongLong(&isInteger);
        const double number = value.toDouble(&isNumber);
        if (isInteger)
            inputs[match.captured(1).toStdString()] = integer;
        else if (isNumber)
            inputs[match.captured(1).toStdString()] = number;
        else if (value == QLatin1String("true") || value == QLatin1String("false"))
            inputs[match.captured(1).toStdString()] = value == QLatin1String("true");
        else
            inputs[match.captured(1).toStdString()] = value.toStdString();
    }
    Json proposal = Json::object();
    proposal["calculatorId"] = tool.value("id", "");
    proposal["inputs"] = std::move(inputs);
    return proposal;
}

// The reply object for one encoded conversation.
Json replyFor(const Json &conversation)
{
    Json reply = Json::object();
    QString question;
    // The loop runs to the end, so the last user message is the question and earlier turns do not
    // count.
    for (const Json &message : conversation.value("messages", Json::array())) {
        if (message.value("role", "") == "user")
            question = QString::fromStdString(message.value("content", ""));
    }
    const Json tools = conversation.value("calculatorTools", Json::array());
    static const QRegularExpression asksForCalculation(QStringLiteral("calculate|hesapla|berechne"),
                                                       QRegularExpression::CaseInsensitiveOption);
    // Both conditions are needed: a question with the word but no tool goes on to the sources. The
    // pattern matches inside words and in either case, so "Recalculate" counts too.
    if (!tools.empty() && asksForCalculation.match(question).hasMatch()) {
        reply["kind"] = "calculation_proposal";
        reply["reply"] =
            "Shall I run " + tools.front().value("title", std::string("this calculator")) + " with these values?";
        reply["proposal"] = proposalFor(tools.front(), question);
        return reply;
    }
    const Json sources = conversation.value("sources", Json::array());
    reply["kind"] = "answer";
    // Only the first source decides: when it has no sections, the answer is out of scope even if
    // later sources hold text.
    if (sources.empty() || sources.front().value("sections", Json::array()).empty()) {
        reply["reply"] = "The app's content has nothing on this question.";
        reply["outOfScope"] = true;
        reply["citations"] = Json::array();
        return reply;
    }
    const Json &source = sources.front();
    // The same quote goes into the reply and the citation, so the two cannot differ.
    const QString quote = firstSentence(QString::fromStdString(source["sections"].front().value("text", "")));
    reply["reply"] = "According to " + source.value("title", std::string("the source")) + ": " + quote.toStdString();
    reply["outOfScope"] = false;
    Json citation = Json::object();
    citation["id"] = source.value("id", "");
    citation["type"] = source.value("type", "");
    citation["quote"] = quote.toStdString();
    // Json::array keeps the single citation inside a list; plain braces around one value may yield
    // the value itself.
    reply["citations"] = Json::array({citation});
    return reply;
}

} // namespace

AiProviderReply answerFromSources(const AiProviderRequest &request)
{
    // The target includes the query, so "/v1/chat/completions" is served while the same path
    // followed by "?x=1" gets the 404.
    if (request.method != "POST" || !request.target.endsWith("/chat/completions"))
        return AiProviderReply::json(404, R"({"error":{"message":"only POST .../chat/completions is served"}})");
    const std::optional<Json> body = aijson::decode(request.body);
    if (!body || !body->is_object())
        return AiProviderReply::json(400, R"({"error":{"message":"the body is no JSON object"}})");
    QString user;
    for (const Json &message : body->value("messages", Json::array())) {
        if (message.value("role", "") == "user")
            user = QString::fromStdString(message.value("content", ""));
    }
    const std::optional<Json> conversation = aijson::decode(user.toUtf8());
    Json content;
    // The "messages" member tells a conversation from a query expansion; plain text, or JSON
    // without that member, becomes a single term.
    if (conversation && conversation->is_object() && conversation->contains("messages"))
        content = replyFor(*conversation);
    else // a query expansion: the question's words as terms
        content = Json{{"terms", Json::array({user.trimmed().toStdString()})}};
    Json message = Json::object();
    message["role"] = "assistant";
    // The content must be a string holding JSON, not a nested object, as chat completions carry
    // it.
    message["content"] = content.dump();
    Json choice = Json::object();
    choice["index"] = 0;
    choice["message"] = std::move(message);
    Json completion = Json::object();
    completion["choices"] = Json::array({std::move(choice)});
    return AiProviderReply::json(200, aijson::dump(completion));
}


} // namespace clinova::test
