#include "ai/state/ai_chat_notifier.h"

#include "ai/retrieval/ai_source_index_provider.h"
#include "ai/state/ai_conversations_notifier.h"
#include "ai/store/ai_conversation_store.h"
#include "ai/tools/ai_calculation_exception.h"
#include "ai/tools/ai_calculator_registry.h"
#include "ai/tools/ai_calculator_runner.h"
#include "ai/wire/ai_chat_exception.h"
#include "base/future_steps.h"
#include "calculators/all_calculators.h"
#include "content/provider/content_catalog_notifier.h"
#include "settings/ios_calculator_gate_provider.h"
#include "settings/stored_switch_notifier.h"

#include <QFutureInterface>

#include <algorithm>

namespace clinova {

namespace {

const QString kContentUnavailable = QStringLiteral("content_unavailable");
const QString kUnknown = QStringLiteral("unknown");

// A future that completes when the operation is over, whichever way it ends.
class Completion
{
public:
    Completion() { m_done.reportStarted(); }
    ~Completion() { finish(); }
    QFuture<void> future() { return m_done.future(); }
    void finish()
    {
        if (!m_done.isFinished())
            m_done.reportFinished();
    }

private:
    QFutureInterface<void> m_done;
};

// The words of a failure: the conversation store's by the key of their text, any other
// failure's as it gives them.
AiErrorDetail detailOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AiConversationStoreError &e) {
        return AiErrorDetail{.key = e.textKey()};
    } catch (...) {
        return AiErrorDetail{.text = failureText(failure)};
    }
}

// The error code and detail of a failure: an AiChatException's own, "unknown" with the words of
// anything else.
std::pair<QString, std::optional<AiErrorDetail>> describe(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AiChatException &e) {
        if (e.detail())
            return {e.code(), AiErrorDetail{.text = *e.detail()}};
        return {e.code(), std::nullopt};
    } catch (...) {
        return {kUnknown, detailOf(failure)};
    }
}

// Under the platform gate the model sees only the user's own words.
QList<AiChatMessage> restrictedMessages(const QList<AiChatMessage> &messages)
{
    QList<AiChatMessage> kept;
    for (const AiChatMessage &m : messages) {
        if (m.role == AiChatRole::user)
            kept.append(AiChatMessage{.role = m.role, .text = m.text, .createdAt = m.createdAt});
    }
    return kept;
}

bool carriesCalculation(const QList<AiChatMessage> &messages)
{
    return !messages.isEmpty() && messages.last().context && messages.last().context->calculation();
}

// `conversation` as the list written by its save holds it: with the questions and answers that
// another window stored in it (itself when the list lacks it).
AiConversation storedFormOf(const AiConversation &conversation, const QList<AiConversation> &stored)
{
    for (const AiConversation &c : stored) {
        if (c.id == conversation.id)
            return c;
    }
    return conversation;
}

// Where `question` stands in `messages`: the last message that is it as stored; the last message
// when none matches.
qsizetype positionOf(const AiChatMessage &question, const QList<AiChatMessage> &messages)
{
    for (qsizetype i = messages.size() - 1; i >= 0; --i) {
        if (isSameStoredMessage(messages.at(i), question))
            return i;
    }
    return messages.size() - 1;
}

// The note of `question` when it went on in `stored`, a new conversation, because another window
// deleted `asked`, its own; none when it stayed there.
QList<AiChatNote> movedNote(const AiConversation &asked, const AiConversation &stored, const AiChatMessage &question)
{
    if (stored.id == asked.id)
        return {};
    return {AiChatNote{question, AiChatNote::Kind::questionMoved}};
}

// The calculation that the last message of `conversation`, a reply, proposed and the user neither
// confirmed (a snapshot message follows it then) nor cancelled, its tool in `lang`; none when
// there is none, or its calculator is no longer offered.
std::optional<AiPendingCalculation> awaitedCalculation(const AiConversation &conversation, const QString &lang)
{
    if (conversation.messages.isEmpty() || !conversation.messages.last().proposal)
        return std::nullopt;
    const AiCalculationProposal &proposal = *conversation.messages.last().proposal;
    // The calculators are built in: known also while the catalogue loads.
    const std::optional<AiCalculatorTool> tool =
        AiCalculatorRegistry(allCalculators()).toolFor(proposal.calculatorId, lang);
    if (!tool)
        return std::nullopt;
    return AiPendingCalculation{.proposal = proposal, .tool = *tool, .sources = {}, .restored = true};
}

// `conversation` with the last proposal its messages hold dropped.
AiConversation withoutProposal(const AiConversation &conversation)
{
    QList<AiChatMessage> messages = conversation.messages;
    for (qsizetype i = messages.size() - 1; i >= 0; --i) {
        if (messages.at(i).proposal) {
            messages[i].proposal.reset();
            break;
        }
    }
    return conversation.copyWith(messages, conversation.updatedAt);
}

bool showsReplyNotKept(const AiChatState &state)
{
    return std::any_of(state.notes.cbegin(), state.notes.cend(),
                       [](const AiChatNote &note) { return note.kind == AiChatNote::Kind::answerNotKept; });
}

} // namespace

struct AiChatNotifier::Turn
{
    int generation = 0;
    QString lang;
    ContentCatalog catalog;
    std::optional<AiConversation> asked; // the open conversation before the question, if any
    AiConversation conversation;
    // Where the question stands in `conversation`: last, unless another window stored a question
    // asked after it before this one was stored.
    qsizetype question = 0;
    bool gate = false;
    QList<AiChatMessage> history;
    AiSourceTypes allowed;
    std::shared_ptr<const AiSourceIndex> index;
    std::shared_ptr<AiChatTransport> transport;
    QList<AiSource> sources;
    QStringList terms;
    QList<AiCalculatorTool> tools;
    Completion done;
};

struct AiChatNotifier::Calculation
{
    int generation = 0;
    QString lang;
    AiConversation conversation;
    QList<AiSource> sources;
    bool findSources = false; // restored: the sources of its turn are not known
    QStringList terms;
    Completion done;
};

AiChatNotifier::AiChatNotifier(AiChatEnvironment environment, QObject *parent)
    : QObject(parent), m_env(std::move(environment))
{
    if (m_env.conversations)
        connect(m_env.conversations, &AiConversationsNotifier::conversationsChanged, this,
                &AiChatNotifier::takeStoredMessages);
}

void AiChatNotifier::takeStoredMessages()
{
    // While busy, the running operation sets the conversation when it ends; its save brings the
    // stored messages back.
    if (!m_state.conversation || m_state.busy)
        return;
    // Deleted in another window (or the history cleared there): this window leaves it too, unless
    // it shows a reply of it that was not kept, or is being saved (the save tells).
    if (m_env.conversations->isDeleted(*m_state.conversation)) {
        if (!m_replySaves.contains(m_state.conversation->id) && !showsReplyNotKept(m_state))
            startNew();
        return;
    }
    for (const AiConversation &stored : m_env.conversations->conversations()) {
        if (stored.id != m_state.conversation->id)
            continue;
        AiConversation merged = m_state.conversation->mergedWith(stored);
        if (merged.messages.size() != m_state.conversation->messages.size()) {
            AiChatState state = m_state;
            state.conversation = std::move(merged);
            setState(std::move(state));
        }
        return;
    }
}

void AiChatNotifier::storeQuestion(const AiConversation &conversation, std::function<void(AiConversation)> next,
                                   std::function<void(std::exception_ptr)> failed)
{
    AiConversationsNotifier *conversations = m_env.conversations;
    whenDone(
        conversations->save(conversation), this,
        [next, conversation](const QList<AiConversation> &stored) { next(storedFormOf(conversation, stored)); },
        [this, conversations, conversation, next, failed](std::exception_ptr failure) {
            if (!listWrittenDespiteDeletion(failure)) {
                failed(failure);
                return;
            }
            // Deleted in another window meanwhile: none of its turns goes out again, and the
            // question starts a new conversation of its own (should that store nothing too, the
            // question is not kept: `failed`).
            const QDateTime now = QDateTime::currentDateTime();
            const AiConversation alone{AiConversation::newId(), now, now, {conversation.messages.last()}};
            whenDone(
                conversations->save(alone), this,
                [next, alone](const QList<AiConversation> &stored) { next(storedFormOf(alone, stored)); }, failed);
        });
}

void AiChatNotifier::setState(AiChatState state)
{
    if (state.conversation && m_state.conversation && state.conversation->id == m_state.conversation->id) {
        QList<AiChatNote> notes;
        for (const AiChatNote &note : std::as_const(m_state.notes)) {
            if (!state.notes.contains(note))
                notes.append(note);
        }
        state.notes = notes + state.notes;
    }
    m_state = std::move(state);
    emit stateChanged();
}

QFuture<AiSourceTypes> AiChatNotifier::allowedTypes() const
{
    const AiSourceTypes gated = QSet<AiSourceType>{AiSourceType::flowchart};
    if (isIosCalculatorGateActive(m_env.gate))
        return QtFuture::makeReadyFuture(gated);
    const AiSourceTypes withoutProducts = QSet<AiSourceType>{AiSourceType::flowchart, AiSourceType::wizard,
                                                             AiSourceType::checklist, AiSourceType::drug,
                                                             AiSourceType::calculator};
    StoredSwitchNotifier *products = m_env.marketProducts;
    const auto typesOf = [withoutProducts](StoredSwitchNotifier *s) {
        return s && s->hasValue() && s->isEnabled() ? AiSourceTypes() : withoutProducts;
    };
    if (!products || !products->isLoading())
        return QtFuture::makeReadyFuture(typesOf(products));
    // The switch is still being read: wait for its value once (a failed read counts as off).
    auto promise = std::make_shared<QPromise<AiSourceTypes>>();
    QFuture<AiSourceTypes> future = promise->future();
    promise->start();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(products, &AsyncState::stateChanged, this, [products, promise, connection, typesOf] {
        if (products->isLoading())
            return;
        QObject::disconnect(*connection);
        promise->addResult(typesOf(products));
        promise->finish();
    });
    return future;
}

QFuture<void> AiChatNotifier::send(const QString &text, const QString &lang, const std::optional<AiChatContext> &context)
{
    const QString trimmed = text.trimmed();
    const bool hasContext = context && !context->isNull();
    if ((trimmed.isEmpty() && !hasContext) || m_state.busy)
        return QtFuture::makeReadyFuture();

    auto turn = std::make_shared<Turn>();
    turn->generation = m_generation;
    turn->lang = lang;
    const bool hasCatalog = m_env.catalog && m_env.catalog->hasValue();
    if (hasCatalog)
        turn->catalog = m_env.catalog->catalog();
    const QDateTime now = QDateTime::currentDateTime();
    turn->asked = m_state.conversation;
    AiConversation conversation = m_state.conversation.value_or(
        AiConversation{.id = AiConversation::newId(), .createdAt = now, .updatedAt = now});
    QList<AiChatMessage> messages = conversation.messages;
    messages.append(AiChatMessage{.role = AiChatRole::user,
                                  .text = trimmed,
                                  .createdAt = now,
                                  .context = hasContext ? context : std::nullopt});
    turn->conversation = conversation.copyWith(messages, now);
    turn->question = messages.size() - 1;
    QFuture<void> done = turn->done.future();

    if (!hasCatalog) {
        setState(AiChatState{.conversation = turn->conversation, .error = kContentUnavailable});
        return done;
    }
    setState(AiChatState{.conversation = turn->conversation, .busy = true});

    // From here the turn runs to its end in its own conversation, also when the chat moved to
    // another one meanwhile: only what the chat shows depends on that.
    turn->gate = isIosCalculatorGateActive(m_env.gate);
    whenDone(
        allowedTypes(), this,
        [this, turn](AiSourceTypes allowed) {
            turn->allowed = std::move(allowed);
            turn->history = historyOf(*turn);
            turn->index = m_env.sourceIndexes ? m_env.sourceIndexes->index(turn->lang) : nullptr;
            whenDone(
                m_env.transport(), this,
                [this, turn](std::shared_ptr<AiChatTransport> transport) {
                    turn->transport = std::move(transport);
                    // The question is stored before anything goes out, and what goes out is the
                    // conversation as stored: with the questions and answers that another window
                    // stored in it, every one in its place.
                    storeQuestion(
                        turn->conversation,
                        [this, turn](AiConversation stored) {
                            const AiChatMessage question = turn->conversation.messages.at(turn->question);
                            if (stored != turn->conversation) {
                                QList<AiChatNote> notes = movedNote(turn->conversation, stored, question);
                                turn->conversation = std::move(stored);
                                turn->question = positionOf(question, turn->conversation.messages);
                                turn->history = historyOf(*turn);
                                show(turn->generation,
                                     AiChatState{
                                         .conversation = turn->conversation, .busy = true, .notes = std::move(notes)});
                            }
                            findSources(turn);
                        },
                        // Not stored: the question is not sent, and the chat says it is not kept.
                        [this, turn](std::exception_ptr failure) {
                            failTurn(turn, QString::fromLatin1(kQuestionNotSaved), detailOf(failure));
                        });
                },
                [this, turn](std::exception_ptr failure) {
                    // Without a transport the local sources are still shown with the failure.
                    if (turn->index)
                        turn->sources = m_service.sourcesFor(turn->allowed, *turn->index, turn->history);
                    failTurn(turn, failure);
                });
        },
        [this, turn](std::exception_ptr failure) { failTurn(turn, failure); });
    return done;
}

void AiChatNotifier::findSources(const std::shared_ptr<Turn> &turn)
{
    if (!turn->index) {
        afterSources(turn);
        return;
    }
    whenDone(
        m_service.sourcesForExpanded(turn->allowed, turn->index, turn->history, turn->lang, turn->transport), this,
        [this, turn](AiExpandedSources found) {
            turn->sources = found.sources;
            turn->terms = found.terms;
            afterSources(turn);
        },
        [this, turn](std::exception_ptr failure) { failTurn(turn, failure); });
}

QList<AiChatMessage> AiChatNotifier::historyOf(const Turn &turn)
{
    // Up to the question: a later turn of another window is no part of what it asks.
    const QList<AiChatMessage> asked = turn.conversation.messages.mid(0, turn.question + 1);
    return turn.gate ? restrictedMessages(asked) : asked;
}

void AiChatNotifier::show(int generation, AiChatState state)
{
    if (current(generation))
        setState(std::move(state));
}

void AiChatNotifier::afterSources(const std::shared_ptr<Turn> &turn)
{
    const AiCalculatorRegistry registry(turn->catalog.calculators());
    if (!carriesCalculation(turn->history)) {
        QStringList ids;
        for (const AiSource &source : std::as_const(turn->sources)) {
            if (source.type == AiSourceType::calculator)
                ids.append(source.id);
        }
        turn->tools = registry.toolsFor(ids, turn->lang);
    }
    whenDone(
        m_service.ask(turn->history, turn->lang, turn->sources, turn->transport, turn->tools), this,
        [this, turn](AiChatTurn reply) {
            std::optional<AiPendingCalculation> pending;
            if (reply.proposal) {
                for (const AiCalculatorTool &tool : std::as_const(turn->tools)) {
                    if (tool.id == reply.proposal->calculatorId) {
                        pending = AiPendingCalculation{*reply.proposal, tool, reply.sources};
                        // Stored with the reply, so that it outlives a restart.
                        reply.message.proposal = reply.proposal;
                        break;
                    }
                }
            }
            QList<AiChatMessage> messages = turn->conversation.messages;
            messages.insert(turn->question + 1, reply.message); // under its own question
            const AiConversation answered = turn->conversation.copyWith(messages, QDateTime::currentDateTime());
            show(turn->generation, AiChatState{.conversation = answered,
                                               .sources = reply.sources,
                                               .expandedTerms = turn->terms,
                                               .pending = pending});
            // Saved in its own conversation, also when the chat shows another one by now.
            saveReply(turn->generation, answered, reply.message, [turn] { turn->done.finish(); });
        },
        [this, turn](std::exception_ptr failure) { failTurn(turn, failure); });
}

void AiChatNotifier::failTurn(const std::shared_ptr<Turn> &turn, std::exception_ptr failure)
{
    const auto [code, detail] = describe(failure);
    failTurn(turn, code, detail);
}

void AiChatNotifier::failTurn(const std::shared_ptr<Turn> &turn, const QString &code,
                              const std::optional<AiErrorDetail> &detail)
{
    // Refused before anything went out: the question is not asked, as when the consent is
    // declined (the page gives its text back), and no content was consulted for it.
    const bool notAsked = isRefusedBeforeSending(code);
    show(turn->generation, AiChatState{.conversation = notAsked ? turn->asked : turn->conversation,
                                       .error = code,
                                       .errorDetail = detail,
                                       .sources = notAsked ? QList<AiSource>() : turn->sources,
                                       .expandedTerms = notAsked ? QStringList() : turn->terms});
    turn->done.finish();
}

bool AiChatNotifier::isRefusedBeforeSending(const std::optional<QString> &code)
{
    return code == QLatin1String(AiChatException::consentChanged) || code == QLatin1String(kQuestionNotSaved);
}

QFuture<void> AiChatNotifier::confirmCalculation(const ValuesMap &values, const QString &lang)
{
    if (!m_state.pending || !m_state.conversation || m_state.busy)
        return QtFuture::makeReadyFuture();
    const int generation = m_generation;
    const AiChatState before = m_state;
    if (!m_env.catalog || !m_env.catalog->hasValue()) {
        AiChatState state = before;
        state.error = kContentUnavailable;
        state.errorDetail.reset();
        state.errorField.reset();
        setState(std::move(state));
        return QtFuture::makeReadyFuture();
    }
    const ContentCatalog catalog = m_env.catalog->catalog();
    AiChatState running = before;
    running.busy = true;
    running.error.reset();
    running.errorDetail.reset();
    running.errorField.reset();
    setState(running);

    auto calculation = std::make_shared<Calculation>();
    calculation->generation = generation;
    calculation->lang = lang;
    calculation->sources = before.pending->sources;
    calculation->findSources = before.pending->restored;
    calculation->terms = before.expandedTerms;
    QFuture<void> done = calculation->done.future();
    const AiPendingCalculation pending = *before.pending;

    // A failure before the calculation result keeps the calculation pending for correction.
    const auto failRun = [this, before, calculation](const QString &code, std::optional<AiErrorDetail> detail,
                                                     std::optional<QString> field) {
        if (!current(calculation->generation))
            return;
        AiChatState state = before;
        state.busy = false;
        state.error = code;
        state.errorDetail = std::move(detail);
        state.errorField = std::move(field);
        setState(std::move(state));
        calculation->done.finish();
    };
    whenDone(
        m_env.appVersion(), this,
        [this, catalog, pending, values, lang, before, calculation, failRun](const QString &version) {
            if (!current(calculation->generation))
                return;
            AiCalculationSnapshot snapshot;
            try {
                const AiCalculatorRunner runner{AiCalculatorRegistry(catalog.calculators())};
                snapshot = runner.run(AiCalculationProposal{pending.proposal.calculatorId, values}, version,
                                      catalog.contentVersion(), lang);
            } catch (const AiCalculationException &e) {
                failRun(e.code(), std::nullopt, e.field());
                return;
            } catch (...) {
                failRun(kUnknown, detailOf(std::current_exception()), std::nullopt);
                return;
            }
            QList<AiChatMessage> messages = before.conversation->messages;
            messages.append(AiChatMessage{.role = AiChatRole::user,
                                          .text = QString(),
                                          .createdAt = snapshot.createdAt,
                                          .context = AiChatContext(snapshot)});
            calculation->conversation = before.conversation->copyWith(messages, snapshot.createdAt);
            show(calculation->generation, AiChatState{.conversation = calculation->conversation,
                                 .busy = true,
                                 .sources = calculation->sources,
                                 .expandedTerms = calculation->terms});
            // From here the calculation runs to its end in its own conversation.
            storeQuestion(
                calculation->conversation,
                [this, calculation](AiConversation conversation) {
                    if (conversation.id != calculation->conversation.id) {
                        QList<AiChatNote> notes = movedNote(calculation->conversation, conversation,
                                                            calculation->conversation.messages.last());
                        calculation->conversation = std::move(conversation);
                        show(calculation->generation,
                             AiChatState{.conversation = calculation->conversation,
                                         .busy = true,
                                         .sources = calculation->sources,
                                         .expandedTerms = calculation->terms,
                                         .notes = std::move(notes)});
                    }
                    explain(calculation);
                },
                [this, calculation](std::exception_ptr failure) {
                    // The snapshot stays shown; the chat is not left busy.
                    show(calculation->generation, AiChatState{.conversation = calculation->conversation,
                                                              .error = QString::fromLatin1(kSaveFailed),
                                                              .errorDetail = detailOf(failure),
                                                              .sources = calculation->sources,
                                                              .expandedTerms = calculation->terms});
                    calculation->done.finish();
                });
        },
        [failRun](std::exception_ptr failure) { failRun(kUnknown, detailOf(failure), std::nullopt); });
    return done;
}

void AiChatNotifier::explainWithLocalSources(const std::shared_ptr<Calculation> &calculation)
{
    const bool gate = isIosCalculatorGateActive(m_env.gate);
    whenDone(
        allowedTypes(), this,
        [this, calculation, gate](const AiSourceTypes &allowed) {
            const QList<AiChatMessage> &messages = calculation->conversation.messages;
            if (const auto index = m_env.sourceIndexes ? m_env.sourceIndexes->index(calculation->lang) : nullptr)
                calculation->sources =
                    m_service.sourcesFor(allowed, *index, gate ? restrictedMessages(messages) : messages);
            calculation->findSources = false;
            explain(calculation);
        },
        [this, calculation](std::exception_ptr) {
            calculation->findSources = false;
            explain(calculation);
        });
}

void AiChatNotifier::explain(const std::shared_ptr<Calculation> &calculation)
{
    if (calculation->findSources) {
        explainWithLocalSources(calculation);
        return;
    }
    const auto fail = [this, calculation](std::exception_ptr failure) {
        const auto [code, detail] = describe(failure);
        show(calculation->generation, AiChatState{.conversation = calculation->conversation,
                                                  .error = code,
                                                  .errorDetail = detail,
                                                  .sources = calculation->sources,
                                                  .expandedTerms = calculation->terms});
        calculation->done.finish();
    };
    whenDone(
        m_env.transport(), this,
        [this, calculation, fail](std::shared_ptr<AiChatTransport> transport) {
            whenDone(
                m_service.ask(calculation->conversation.messages, calculation->lang, calculation->sources, transport), this,
                [this, calculation](AiChatTurn reply) {
                    QList<AiChatMessage> messages = calculation->conversation.messages;
                    messages.append(reply.message);
                    const AiConversation explained =
                        calculation->conversation.copyWith(messages, QDateTime::currentDateTime());
                    show(calculation->generation, AiChatState{.conversation = explained,
                                                              .sources = reply.sources,
                                                              .expandedTerms = calculation->terms});
                    saveReply(calculation->generation, explained, reply.message,
                              [calculation] { calculation->done.finish(); });
                },
                fail);
        },
        fail);
}

void AiChatNotifier::saveReply(int generation, const AiConversation &conversation, const AiChatMessage &reply,
                               std::function<void()> finish)
{
    m_replySaves.append(conversation.id);
    whenDone(
        m_env.conversations->save(conversation), this,
        [this, id = conversation.id, finish](const QList<AiConversation> &) {
            m_replySaves.removeOne(id);
            finish();
        },
        [this, generation, conversation, reply, finish](std::exception_ptr failure) {
            m_replySaves.removeOne(conversation.id);
            const bool shown =
                current(generation) && m_state.conversation && m_state.conversation->id == conversation.id;
            if (shown && listWrittenDespiteDeletion(failure)) {
                AiChatState state = m_state;
                state.notes.append(AiChatNote{reply, AiChatNote::Kind::answerNotKept});
                setState(std::move(state));
            } else if (shown && m_state.conversation == conversation && !m_state.busy) {
                AiChatState state = m_state;
                state.error = QString::fromLatin1(kSaveFailed);
                state.errorDetail = detailOf(failure);
                setState(std::move(state));
            }
            finish();
        });
}

void AiChatNotifier::cancelCalculation()
{
    if (!m_state.pending || m_state.busy)
        return;
    const std::optional<AiConversation> asked = m_state.conversation;
    const std::optional<AiConversation> conversation = asked ? std::optional(withoutProposal(*asked)) : std::nullopt;
    setState(AiChatState{.conversation = conversation,
                         .sources = m_state.sources,
                         .expandedTerms = m_state.expandedTerms});
    // Not offered again after a restart (a failed save leaves it stored, and offered then).
    if (conversation != asked && m_env.conversations)
        whenDone(
            m_env.conversations->save(*conversation), this, [](const QList<AiConversation> &) {},
            [](std::exception_ptr) {});
}

void AiChatNotifier::startNew()
{
    ++m_generation;
    setState(AiChatState{});
}

void AiChatNotifier::open(const AiConversation &conversation, const QString &lang)
{
    ++m_generation;
    setState(AiChatState{.conversation = conversation, .pending = awaitedCalculation(conversation, lang)});
}

} // namespace clinova
