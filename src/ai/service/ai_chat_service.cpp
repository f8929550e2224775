/*
 * Takes a question from the chat's messages to a checked reply. The newest user turns become a
 * search text, which is matched against the local index and, when that match is weak, searched
 * once more with terms from the transport. The caller then passes the chosen sources to the
 * request, and the reply's proposal and citations are checked against the same tools and sources
 * that were sent. The asynchronous callbacks hold copies of what they need, not the service, so a
 * call under way does not depend on the service object staying alive.
 */
#include "ai/service/ai_chat_service.h"

#include "ai/wire/ai_chat_exception.h"
#include "base/future_steps.h"
#include "base/result_promise.h"

#include <cmath>

namespace clinova {

namespace {

QString contextWords(const AiChatContext &context)
{
    if (const AiCalculationSnapshot *calculation = context.calculation())
        return calculation->title + QLatin1Char(' ') + calculation->calculatorId;
    if (const AiAssistantSnapshot *assistant = context.assistant())
        return assistant->title + QLatin1Char(' ') + assistant->assistantId;
    return {};
}

bool isFiniteNumber(const Value &value)
{
    // NaN has to be stopped here: it compares false with both bounds, so the range test in
    // matchesField would let it through.
    return value.isInt() || (value.isReal() && std::isfinite(value.asNumber()));
}

// Whether a proposed value fits the field of an offered tool.
bool matchesField(const AiCalculatorFieldSchema &schema, const Value &value)
{
    switch (schema.type) {
    case AiCalculatorFieldType::number:
        // A bound that is not set limits nothing, and both are inclusive: for 18 to 120, the
        // values 18 and 120 fit and 17.9 does not.
        return isFiniteNumber(value) && !(schema.min && value.asNumber() < *schema.min)
               && !(schema.max && value.asNumber() > *schema.max);
    case AiCalculatorFieldType::checkbox:
        return value.isBool();
    case AiCalculatorFieldType::date:
        // A text of 1 to 100 characters passes; whether it reads as a date is not decided here.
        return value.isText() && !value.asText().isEmpty() && value.asText().size() <= 100;
    case AiCalculatorFieldType::select:
    case AiCalculatorFieldType::select3:
        if (!(value.isText() || value.isBool() || isFiniteNumber(value)))
            return false;
        // Without listed options any value of these types fits; with them the value has to equal
        // one.
        return schema.options.isEmpty()
               || std::any_of(schema.options.begin(), schema.options.end(),
                              [&value](const AiCalculatorOptionSchema &option) { return option.value == value; });
    }
    // Reached only by a type without a case above; such a field accepts no value.
    return false;
}

bool carriesContext(const QList<AiChatMessage> &messages)
{
    // A context that is present but null does not count.
    return std::any_of(messages.begin(), messages.end(),
                       [](const AiChatMessage &m) { return m.context && !m.context->isNull(); });
}

// The newest three user turns that hold a text or a context, oldest first; each turn its trimmed
// text and its context's title and id.
QStringList searchTurns(const QList<AiChatMessage> &messages)
{
    QStringList turns;
    // The limit counts the turns kept, not the messages read, so replies and blank questions use
    // up none of it.
    for (auto m = messages.crbegin(); m != messages.crend() && turns.size() < AiChatService::kSearchTurns; ++m) {
        if (m->role != AiChatRole::user)
            continue;
        QStringList parts;
        const QString text = m->text.trimmed();
        if (!text.isEmpty())
            parts.append(text);
        if (m->context) {
            const QString words = contextWords(*m->context);
            if (!words.isEmpty())
                parts.append(words);
        }
        const QString turn = parts.join(QLatin1Char(' '));
        // Prepending while walking back restores the order: of the questions A, B, C, D the list
        // ends as B, C, D.
        if (!turn.isEmpty())
            turns.prepend(turn);
    }
    return turns;
}

} // namespace

QString AiChatService::searchText(const QList<AiChatMessage> &messages)
{
    return searchTurns(messages).join(QLatin1Char(' '));
}

QList<AiSource> AiChatService::sourcesFor(const AiSourceTypes &allowed, const AiSourceIndex &index,
                                          const QList<AiChatMessage> &messages) const
{
    const QStringList turns = searchTurns(messages);
    if (turns.isEmpty())
        return {};
    return m_retriever.retrieve(allowed, index, turns.join(QLatin1Char(' ')), turns);
}

QFuture<AiExpandedSources> AiChatService::sourcesForExpanded(const AiSourceTypes &allowed,
                                                             std::shared_ptr<const AiSourceIndex> index,
                                                             const QList<AiChatMessage> &messages,
                                                             const QString &lang,
                                                             std::shared_ptr<AiChatTransport> transport) const
{
    const QStringList turns = searchTurns(messages);
    if (turns.isEmpty())
        return QtFuture::makeReadyFuture(AiExpandedSources{});
    const QString text = turns.join(QLatin1Char(' '));
    // The index is dereferenced here, so it must not be null once there is a turn to search for.
    const AiRetrieval first = m_retriever.search(allowed, *index, text, turns);
    if (!first.isWeak())
        return QtFuture::makeReadyFuture(AiExpandedSources{first.sources, {}});

    ResultPromise<AiExpandedSources> promise;
    QFuture<AiExpandedSources> future = promise.future();
    // The callback may run after this method has returned, so it works on a copy of the retriever;
    // its shared pointer likewise keeps the index alive.
    const AiSourceRetriever retriever = m_retriever;
    auto expanded = [promise, first, allowed, index, text, turns, retriever](const QStringList &terms) mutable {
        // An empty list means the model had no terms or the expansion failed; both fall back to
        // the local sources.
        if (terms.isEmpty()) {
            promise.finish(AiExpandedSources{first.sources, {}});
            return;
        }
        const AiRetrieval second =
            retriever.search(allowed, *index, text + QLatin1Char(' ') + terms.join(QLatin1Char(' ')), turns);
        // Weak expanded results do not displace local sources that exist. Past this test the
        // second search was strong or the first found nothing. The terms are returned only
        // together with sources they found: with 2 local sources and a weak second search, those 2
        // come back with no terms.
        if (!second.strong && !first.sources.isEmpty())
            promise.finish(AiExpandedSources{first.sources, {}});
        else if (!second.sources.isEmpty())
            promise.finish(AiExpandedSources{second.sources, terms});
        else
            promise.finish(AiExpandedSources{first.sources, {}});
    };
    QFuture<QStringList> terms;
    try {
        // The transport may throw at once instead of returning a failed future; the catch turns
        // that into an empty list of terms, so both ways end in the same callback.
        terms = transport->expandQuery(lang, text);
    } catch (...) {
        terms = QtFuture::makeReadyFuture(QStringList());
    }
    whenDone(terms, expanded, [expanded](std::exception_ptr) mutable { expanded({}); });
    return future;
}

QFuture<AiChatTurn> AiChatService::ask(const QList<AiChatMessage> &messages, const QString &lang,
                                       const QList<AiSource> &sources, std::shared_ptr<AiChatTransport> transport,
                                       const QList<AiCalculatorTool> &calculatorTools) const
{
    // Trimmed before the test below, so a context carried only by a message that was cut off
    // neither counts nor is sent.
    const QList<AiChatMessage> kept = aiprotocol::trimForContext(messages);
    if (sources.isEmpty() && calculatorTools.isEmpty() && !carriesContext(kept)) {
        AiChatMessage outOfScope{.role = AiChatRole::assistant,
                                 .text = QString(),
                                 .createdAt = QDateTime::currentDateTime(),
                                 .outOfScope = true};
        return QtFuture::makeReadyFuture(AiChatTurn{outOfScope, {}, std::nullopt});
    }
    const AiChatRequest request{kept, sources, calculatorTools, lang};
    ResultPromise<AiChatTurn> promise;
    QFuture<AiChatTurn> future = promise.future();
    const AiCitationVerifier verifier = m_verifier;
    QFuture<AiChatResponse> sent;
    try {
        // An exception thrown at once is put into the future, so the caller has a single place to
        // handle failures.
        sent = transport->send(request);
    } catch (...) {
        promise.fail(std::current_exception());
        return future;
    }
    whenDone(
        sent,
        [promise, sources, calculatorTools, verifier](const AiChatResponse &response) mutable {
            // Checked before the message is built: a throw leaves the callback ahead of
            // promise.finish, so the text of a reply with a rejected proposal is not delivered.
            std::optional<AiCalculationProposal> proposal = acceptedProposal(response, calculatorTools);
            AiChatMessage message{.role = AiChatRole::assistant,
                                  .text = response.reply,
                                  .createdAt = QDateTime::currentDateTime(),
                                  .citations = verifier.verify(response.citations, sources),
                                  .outOfScope = response.outOfScope,
                                  .proposesCalculation = proposal.has_value(),
                                  .generalContext = response.generalContext};
            promise.finish(AiChatTurn{std::move(message), sources, std::move(proposal)});
        },
        [promise](std::exception_ptr failure) mutable { promise.fail(failure); });
    return future;
}

std::optional<AiCalculationProposal> AiChatService::acceptedProposal(const AiChatResponse &response,
                                                                     const QList<AiCalculatorTool> &tools)
{
    // The kind decides, so a proposal attached to a response of another kind is ignored.
    if (response.kind != AiChatResponseKind::calculationProposal)
        return std::nullopt;
    const auto reject = [] { return AiChatException(AiChatException::invalidCalculationProposal); };
    if (!response.proposal)
        throw reject();
    const AiCalculationProposal &proposal = *response.proposal;
    const auto tool = std::find_if(tools.begin(), tools.end(),
                                   [&proposal](const AiCalculatorTool &t) { return t.id == proposal.calculatorId; });
    // With an empty list of tools every proposal ends here, since no id can match.
    if (tool == tools.end())
        throw reject();
    // Only the inputs the proposal names are checked. A field it leaves out is no error here, but
    // one unknown or unfitting input rejects the whole proposal.
    for (const auto &[key, value] : proposal.inputs) {
        const auto schema = std::find_if(tool->fields.begin(), tool->fields.end(),
                                       [&id = key](const AiCalculatorFieldSchema &f) { return f.id == id; });
        if (schema == tool->fields.end() || !matchesField(*schema, value))
            throw reject();
    }
    return proposal;
}

} // namespace clinova
