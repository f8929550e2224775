#include "ai/ai_content_builders.h"
#include "ai/ai_model_replies.h"
#include "ai/memory_secret_store.h"
#include "ai/provider/ai_key_store.h"
#include "ai/provider/ai_provider_config_notifier.h"
#include "ai/retrieval/ai_source_index_provider.h"
#include "ai/screen/ai_calculation_confirmation_model.h"
#include "ai/screen/ai_chat_message_list.h"
#include "ai/screen/ai_chat_screen_model.h"
#include "ai/state/ai_chat_notifier.h"
#include "ai/state/ai_conversations_notifier.h"
#include "ai/store/ai_conversation_store.h"
#include "ai/transport/ai_transport_resolver.h"
#include "content/provider/content_catalog_notifier.h"
#include "settings/market_products_enabled_notifier.h"
#include "settings/shared_preferences_provider.h"
#include "support/await_future.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <nlohmann/json.hpp>

using namespace clinova;
using namespace clinova::test;

namespace {

const QString kTr = QStringLiteral("tr");

ContentCatalog chatCatalog()
{
    return aiCatalog({.drugs = {aiDrug("parasetamol", "Parasetamol", "Analjezik", "Ağrı ve ateşte kullanılır.")},
                      .flowcharts = {aiFlowchart("pn", "Pnömoni", "Akciğer grafisi çekilir. Antibiyotik başlanır.",
                                                 {"zatürre"})},
                      .marketProducts = {aiProduct("mp_parol", "Parol 500 mg Tablet", "Parasetamol")}});
}

QStringList sourceIds(const QList<AiSource> &sources)
{
    QStringList ids;
    for (const AiSource &s : sources)
        ids << s.id;
    return ids;
}

// One row of the chat page's message list, by role name.
QVariantMap messageRow(const AiChatMessageList *list, int row)
{
    QVariantMap out;
    const QHash<int, QByteArray> names = list->roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        out.insert(QString::fromLatin1(it.value()), list->data(list->index(row), it.key()));
    return out;
}

const QByteArray kBmiProposal = R"({"calculatorId":"bmi","inputs":{"weight":70,"height":175}})";

const QString kApiKey = QStringLiteral("sk-test-0123456789");

// The provider configuration of each test's first run: the loopback provider at `origin`.
AiProviderConfig loopbackConfig(const QString &origin)
{
    return AiProviderConfig{AiProviderKind::openAiCompatible, origin + QStringLiteral("/v1/"), QString()};
}

// The conversations that the chat requests among `requests` sent, oldest first, each as its
// messages' "role: text" in the order sent (requests that send none, as the expansion of the
// search terms, left out).
QList<QStringList> conversationsSent(const QList<AiProviderRequest> &requests)
{
    QList<QStringList> sent;
    for (const AiProviderRequest &request : requests) {
        const nlohmann::json body = nlohmann::json::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object() || !body.contains("messages"))
            continue;
        for (const nlohmann::json &message : body["messages"]) {
            if (message.value("role", std::string()) != "user")
                continue;
            const nlohmann::json conversation =
                nlohmann::json::parse(message.value("content", std::string()), nullptr, false);
            if (!conversation.is_object() || !conversation.contains("messages"))
                continue;
            QStringList messages;
            for (const nlohmann::json &asked : conversation["messages"]) {
                messages << QString::fromStdString(asked.value("role", std::string()) + ": "
                                                   + asked.value("content", std::string()));
            }
            sent << messages;
        }
    }
    return sent;
}

// The questions (user texts) of the chat requests among `requests`, oldest first, each request's
// questions in one entry joined by "|".
QStringList questionsSent(const QList<AiProviderRequest> &requests)
{
    QStringList sent;
    for (const QStringList &conversation : conversationsSent(requests)) {
        QStringList questions;
        for (const QString &message : conversation) {
            if (message.startsWith(QLatin1String("user: ")))
                questions << message.mid(6);
        }
        sent << questions.join(QLatin1Char('|'));
    }
    return sent;
}

// The results of the calculations that the chat requests among `requests` sent, oldest first,
// each as "value unit".
QStringList calculationResultsSent(const QList<AiProviderRequest> &requests)
{
    QStringList results;
    for (const AiProviderRequest &request : requests) {
        const nlohmann::json body = nlohmann::json::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object() || !body.contains("messages"))
            continue;
        for (const nlohmann::json &message : body["messages"]) {
            const nlohmann::json conversation =
                nlohmann::json::parse(message.value("content", std::string()), nullptr, false);
            if (!conversation.is_object() || !conversation.contains("messages"))
                continue;
            for (const nlohmann::json &asked : conversation["messages"]) {
                if (!asked.contains("context") || !asked["context"].contains("outputs"))
                    continue;
                for (const nlohmann::json &output : asked["context"]["outputs"]) {
                    const nlohmann::json &value = output["value"];
                    results << QString::fromStdString((value.is_string() ? value.get<std::string>() : value.dump())
                                                      + " " + output.value("unit", std::string()));
                }
            }
        }
    }
    return results;
}

QStringList textsOf(const AiConversation &conversation)
{
    QStringList texts;
    for (const AiChatMessage &m : conversation.messages)
        texts << m.text;
    return texts;
}

// The notes under the rows of the chat page's message list, each as the key of its text when
// that is the key's text in all three languages (checked), else as shown; "" for none.
QStringList notesShown(AiChatScreenModel &screen)
{
    const QString lang = screen.lang();
    QStringList notes;
    for (int row = 0; row < screen.messageList()->rowCount(); ++row) {
        QString shown;
        for (const QString &key : {QStringLiteral("ai.chat.answerNotKept"), QStringLiteral("ai.chat.questionMoved")}) {
            bool everyLanguage = true;
            for (const QString &in : {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")}) {
                screen.setLang(in);
                const QString note = messageRow(screen.messageList(), row).value("note").toString();
                everyLanguage = everyLanguage && note == t(key, in) && !note.startsWith(QLatin1String("ai."));
            }
            if (everyLanguage)
                shown = key;
        }
        screen.setLang(lang);
        if (shown.isEmpty())
            shown = messageRow(screen.messageList(), row).value("note").toString();
        notes << shown;
    }
    return notes;
}

QString configText(const AiProviderConfig &config)
{
    return QString::fromUtf8(aijson::dump(config.toJson()));
}

} // namespace

// The chat's state against a loopback provider: one question at a time, late replies dropped,
// failures shown with the local sources, calculations confirmed, corrected and cancelled, and every
// change saved (or its failed save reported).
class TestAiChatNotifier : public QObject
{
    Q_OBJECT
    LoopbackAiProvider m_server;
    std::unique_ptr<TestScope> m_env;
    MemorySecretStore m_secrets;
    std::unique_ptr<AiKeyStore> m_keys;
    std::unique_ptr<AiConversationsNotifier> m_conversations;
    std::unique_ptr<AiChatNotifier> m_chat;

    AppScope *scope() const { return m_env->scope(); }

    // What a chat of these tests reads: the loopback provider's road, the saved chats of
    // `conversations`.
    AiChatEnvironment chatEnvironment(AiConversationsNotifier *conversations, bool withCatalog = true)
    {
        AiKeyStore *keys = m_keys.get();
        return AiChatEnvironment{
            .catalog = withCatalog ? scope()->contentCatalogNotifier() : nullptr,
            .sourceIndexes = scope()->aiSourceIndexProvider(),
            .gate = scope()->iosCalculatorGateProvider(),
            .marketProducts = scope()->marketProductsEnabledNotifier(),
            .conversations = conversations,
            .transport =
                [keys, road = AiConsentedRoad::provider(loopbackConfig(m_server.origin()))] {
                    return resolveAiTransport(keys, AiTransportSettings{loopbackHttp(), {}, {}}, road);
                },
            .appVersion = [] { return QtFuture::makeReadyFuture(QStringLiteral("1.0.0")); },
        };
    }
    void makeChat(bool withCatalog = true)
    {
        m_conversations = std::make_unique<AiConversationsNotifier>(scope()->aiConversationStore());
        m_chat = std::make_unique<AiChatNotifier>(chatEnvironment(m_conversations.get(), withCatalog));
    }

    // The chat as the application builds it (AppScope::aiChatNotifier), with the API key in a
    // secret store of its own and both roads leading to the loopback provider.
    AiChatNotifier *appChat()
    {
        auto secrets = std::make_unique<MemorySecretStore>();
        secrets->secrets = m_secrets.secrets;
        scope()->setAiSecretStoreForTesting(std::move(secrets));
        scope()->setAiTransportSettingsForTesting(AiTransportSettings{loopbackHttp(), m_server.origin(), [] {
            return QtFuture::makeReadyFuture(QPair<std::optional<QString>, std::optional<QString>>(
                QStringLiteral("abc123def456ghi"), QString(48, QLatin1Char('S'))));
        }});
        return scope()->aiChatNotifier();
    }
    void storeConfig(const std::optional<AiProviderConfig> &config)
    {
        PreferencesStore *store = scope()->sharedPreferencesProvider()->storeIfOpen();
        if (config)
            store->setString(QString::fromLatin1(AiKeyStore::kConfigKey), configText(*config));
        else
            store->remove(QString::fromLatin1(AiKeyStore::kConfigKey));
    }

    void sendAndWait(const QString &text)
    {
        QFuture<void> done = m_chat->send(text, kTr);
        QVERIFY(QTest::qWaitFor([&done] { return done.isFinished(); }, 30000));
    }
    void confirmAndWait(const ValuesMap &values)
    {
        QFuture<void> done = m_chat->confirmCalculation(values, kTr);
        QVERIFY(QTest::qWaitFor([&done] { return done.isFinished(); }, 30000));
    }
    // The card of a BMI proposal (weight 70, height 175) on an English chat screen.
    QPointer<AiCalculationConfirmationModel> proposedBmiCard(AiChatScreenModel &screen)
    {
        screen.setLang(QStringLiteral("en"));
        m_server.enqueue(modelReply(proposalReply(kBmiProposal)));
        sendAndWait(QStringLiteral("bmi hesapla weight=70 height=175"));
        return screen.calculation();
    }
    QList<AiConversation> saved() { return awaitResult(scope()->aiConversationStore()->load()); }

    // The key store, the catalogue and the chat of the scope, as each start makes them.
    void startScope()
    {
        m_keys = std::make_unique<AiKeyStore>(scope()->sharedPreferencesProvider(), &m_secrets);
        const ContentCatalog catalog = chatCatalog();
        scope()->contentCatalogNotifier()->setLoaderForTesting([catalog] { return catalog; });
        QTRY_VERIFY(scope()->contentCatalogNotifier()->hasValue());
        QTRY_VERIFY(scope()->marketProductsEnabledNotifier()->hasValue());
        makeChat();
    }
    // A restart over the same preferences file, once what this run stored is written: a fresh
    // chat whose saved conversations are read from the file.
    void restart()
    {
        QTRY_VERIFY(!saved().isEmpty()); // after the writes under way
        m_chat.reset();
        m_conversations.reset();
        m_keys.reset();
        m_env->restart();
        startScope();
        QTRY_VERIFY(!m_conversations->conversations().isEmpty());
    }

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    void init()
    {
        m_server.clearRequests();
        m_server.setHandler({});
        const QString origin = m_server.origin();
        m_env = std::make_unique<TestScope>([origin](PreferencesStore &store) {
            store.setString(QString::fromLatin1(AiKeyStore::kConfigKey), configText(loopbackConfig(origin)));
        });
        m_secrets.secrets = {{QString::fromLatin1(AiKeyStore::kApiKeyName), kApiKey}};
        startScope();
    }

    void cleanup()
    {
        m_chat.reset();
        m_conversations.reset();
        m_keys.reset();
        m_env.reset();
    }

    void answersWithVerifiedCitationsAndSaves()
    {
        m_server.enqueue(modelReply(citedAnswer("Grafi çekilir.", "flowchart", "pn", "akciğer grafisi çekilir")));
        QFuture<void> done = m_chat->send(QStringLiteral("  zatürre tanısı  "), kTr);
        QVERIFY(m_chat->state().busy);
        QCOMPARE(m_chat->state().conversation->messages.last().text, QStringLiteral("zatürre tanısı"));
        QTRY_VERIFY(done.isFinished());

        const AiChatState &state = m_chat->state();
        QVERIFY(!state.busy);
        QVERIFY(!state.error);
        QVERIFY(QRegularExpression(QStringLiteral("^c\\d{16}$")).match(state.conversation->id).hasMatch());
        QCOMPARE(state.conversation->messages.size(), 2);
        const AiChatMessage &reply = state.conversation->messages.last();
        QCOMPARE(reply.text, QStringLiteral("Grafi çekilir."));
        QCOMPARE(reply.citations.size(), 1);
        QVERIFY(reply.citations.first().verified);
        QVERIFY(sourceIds(state.sources).contains("pn"));
        QCOMPARE(saved().value(0).messages.size(), 2);
        // The second question reuses the one index of the catalogue.
        m_server.enqueue(modelReply(citedAnswer("Antibiyotik.", "flowchart", "pn", "Antibiyotik başlanır.")));
        sendAndWait(QStringLiteral("zatürre antibiyotik"));
        QCOMPARE(m_chat->state().conversation->messages.size(), 4);
        QCOMPARE(scope()->aiSourceIndexProvider()->buildCount(), 1);
    }

    void oneQuestionAtATime()
    {
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi"), 400));
        QFuture<void> first = m_chat->send(QStringLiteral("zatürre"), kTr);
        QVERIFY(m_chat->send(QStringLiteral("parasetamol"), kTr).isFinished());
        QCOMPARE(m_chat->state().conversation->messages.size(), 1);
        QTRY_VERIFY(first.isFinished());
        QCOMPARE(m_chat->state().conversation->messages.size(), 2);
        QCOMPARE(m_server.requests().size(), 1);
    }

    void newChatWhileAReplyIsPending_data()
    {
        QTest::addColumn<bool>("openAnother"); // else a new chat
        QTest::addColumn<bool>("fails");       // the reply is a failure
        QTest::newRow("new chat") << false << false;
        QTest::newRow("another conversation opened") << true << false;
        QTest::newRow("new chat, then the failure") << false << true;
    }
    // A new chat, or another conversation chosen, while a reply is pending: the question stays in
    // the conversation it was asked in (stored before anything went out, as when the window
    // closes then), and the reply, arriving afterwards, lands there; the chat shows neither it nor
    // a failure, and the chat it moved to stays as it was.
    void newChatWhileAReplyIsPending()
    {
        QFETCH(bool, openAnother);
        QFETCH(bool, fails);
        std::optional<AiConversation> other;
        if (openAnother) {
            m_server.enqueue(modelReply(citedAnswer("Ateşte.", "drug", "parasetamol", "ateşte kullanılır")));
            sendAndWait(QStringLiteral("parasetamol"));
            other = m_chat->state().conversation;
            m_chat->startNew();
            m_server.clearRequests();
        }
        m_server.enqueue(fails ? AiProviderReply::json(429, "{}")
                               : modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi"), 400));
        QFuture<void> first = m_chat->send(QStringLiteral("zatürre"), kTr);
        const QString asked = m_chat->state().conversation->id;
        QTRY_VERIFY(!m_server.requests().isEmpty());
        QCOMPARE(textsOf(saved().value(0)), QStringList{"zatürre"});
        if (openAnother)
            m_chat->open(*other, kTr);
        else
            m_chat->startNew();
        QTRY_VERIFY(first.isFinished());
        QTest::qWait(100);

        QCOMPARE(m_chat->state().conversation, other);
        QVERIFY(!m_chat->state().busy);
        QVERIFY(!m_chat->state().error);
        const QList<AiConversation> stored = saved();
        QCOMPARE(stored.value(0).id, asked);
        QCOMPARE(textsOf(stored.value(0)), fails ? QStringList{"zatürre"} : (QStringList{"zatürre", "Grafi."}));
        if (other)
            QCOMPARE(stored.value(1), *other);
    }

    void destroyedWhileATurnWaits_data()
    {
        QTest::addColumn<int>("stage"); // 0 at once, 1 while the model answers, 2 while it saves
        QTest::newRow("before the sources") << 0;
        QTest::newRow("while the model answers") << 1;
        QTest::newRow("while the reply is saved") << 2;
    }
    // The chat may go while a turn waits (the window closes): the turn's late steps find it gone and
    // do nothing (no use of the destroyed notifier), and the turn's future still completes.
    void destroyedWhileATurnWaits()
    {
        QFETCH(int, stage);
        m_server.setHandler([stage](const AiProviderRequest &) {
            return modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi"), stage == 1 ? 300 : 0);
        });
        QFuture<void> done = m_chat->send(QStringLiteral("zatürre"), kTr);
        if (stage == 1)
            QTRY_COMPARE(m_server.requests().size(), 1);
        if (stage == 2)
            QTRY_VERIFY(!m_chat->state().busy); // the reply is shown, its save is under way
        m_chat.reset();
        QTRY_VERIFY(done.isFinished());
        QTest::qWait(stage == 1 ? 500 : 100); // the reply arrives to nobody
        QVERIFY(m_server.requests().size() <= 1);
        // Once the question went out, it is stored.
        if (stage >= 1)
            QCOMPARE(saved().value(0).messages.value(0).text, QStringLiteral("zatürre"));
    }

    // A step whose future is cancelled (its producer gave up) fails the turn instead of leaving the
    // chat busy for ever.
    void cancelledStepFailsTheTurn()
    {
        m_chat = std::make_unique<AiChatNotifier>(AiChatEnvironment{
            .catalog = scope()->contentCatalogNotifier(),
            .sourceIndexes = scope()->aiSourceIndexProvider(),
            .gate = scope()->iosCalculatorGateProvider(),
            .marketProducts = scope()->marketProductsEnabledNotifier(),
            .conversations = m_conversations.get(),
            .transport =
                [] {
                    QPromise<std::shared_ptr<AiChatTransport>> dropped;
                    dropped.start();
                    return dropped.future(); // the promise goes unfinished: the future is cancelled
                },
            .appVersion = [] { return QtFuture::makeReadyFuture(QStringLiteral("1.0.0")); },
        });
        sendAndWait(QStringLiteral("zatürre"));
        QVERIFY(!m_chat->state().busy);
        QCOMPARE(m_chat->state().error.value_or(QString()), QStringLiteral("unknown"));
        QVERIFY(sourceIds(m_chat->state().sources).contains("pn"));
        QVERIFY(m_server.requests().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::newRow("provider stored without a key") << false << 200 << "missing_key";
        QTest::newRow("key rejected") << true << 401 << "unauthorized";
        QTest::newRow("rate limited") << true << 429 << "rate_limited";
    }
    void failures()
    {
        QFETCH(bool, withKey);
        QFETCH(int, status);
        QFETCH(QString, code);
        if (!withKey)
            m_secrets.secrets.clear();
        m_server.setHandler([status](const AiProviderRequest &) { return AiProviderReply::json(status, "{}"); });
        sendAndWait(QStringLiteral("zatürre"));
        const AiChatState &state = m_chat->state();
        QCOMPARE(state.error.value_or(QString()), code);
        QVERIFY(!state.busy);
        QCOMPARE(state.conversation->messages.size(), 1); // the question stays, without a reply
        QVERIFY(sourceIds(state.sources).contains("pn")); // the local sources are still listed
        // Stored once it went out; a question that could not go is not.
        QCOMPARE(saved().size(), withKey ? 1 : 0);
        if (!withKey)
            QVERIFY(m_server.requests().isEmpty());
    }

    void withoutCatalogueTheQuestionWaits()
    {
        makeChat(false);
        sendAndWait(QStringLiteral("zatürre"));
        QCOMPARE(m_chat->state().error.value_or(QString()), QStringLiteral("content_unavailable"));
        QCOMPARE(m_chat->state().conversation->messages.size(), 1);
        QVERIFY(m_server.requests().isEmpty());
    }

    void marketProductsFollowTheirSwitch()
    {
        m_server.setHandler([](const AiProviderRequest &) {
            return modelReply(R"({"kind":"answer","reply":"x","outOfScope":false,"citations":[]})");
        });
        sendAndWait(QStringLiteral("parol parasetamol"));
        QVERIFY(sourceIds(m_chat->state().sources).contains("mp_parol"));
        scope()->marketProductsEnabledNotifier()->setEnabled(false);
        QTRY_VERIFY(!scope()->marketProductsEnabledNotifier()->isEnabled());
        m_chat->startNew();
        sendAndWait(QStringLiteral("parol parasetamol"));
        QVERIFY(!sourceIds(m_chat->state().sources).contains("mp_parol"));
        QVERIFY(sourceIds(m_chat->state().sources).contains("parasetamol"));
    }

    void confirmCorrectAndCancel()
    {
        m_server.enqueue(modelReply(proposalReply(kBmiProposal)));
        sendAndWait(QStringLiteral("bmi hesapla weight=70 height=175"));
        QVERIFY(m_chat->state().pending);
        QCOMPARE(m_chat->state().pending->tool.id, QStringLiteral("bmi"));
        const AiConversation proposed = *m_chat->state().conversation;
        QCOMPARE(proposed.messages.last().proposal, std::optional(m_chat->state().pending->proposal));
        QCOMPARE(saved().first(), proposed);

        // Cancelling adds no message; the reply no longer holds the proposal, and is saved so.
        m_chat->cancelCalculation();
        QVERIFY(!m_chat->state().pending);
        AiConversation cancelled = proposed;
        cancelled.messages.last().proposal.reset();
        QCOMPARE(*m_chat->state().conversation, cancelled);
        QTRY_COMPARE(saved().first(), cancelled);

        m_server.enqueue(modelReply(proposalReply(kBmiProposal)));
        sendAndWait(QStringLiteral("bmi hesapla"));
        QVERIFY(m_chat->state().pending);
        // An edited value out of range leaves the calculation pending, naming the field.
        confirmAndWait(ValuesMap{{"weight", 600}, {"height", 175}});
        QCOMPARE(m_chat->state().error.value_or(QString()), QStringLiteral("out_of_range"));
        QCOMPARE(m_chat->state().errorField.value_or(QString()), QStringLiteral("weight"));
        QVERIFY(m_chat->state().pending);

        const qsizetype before = m_chat->state().conversation->messages.size();
        m_server.clearRequests();
        m_server.enqueue(modelReply(R"({"kind":"answer","reply":"BMI is 24.7, normal.","outOfScope":false,"citations":[]})"));
        confirmAndWait(ValuesMap{{"weight", 80}, {"height", 180}});
        const AiChatState &state = m_chat->state();
        QVERIFY(!state.busy && !state.error && !state.pending);
        QCOMPARE(state.conversation->messages.size(), before + 2);
        const AiChatMessage &snapshotMessage = state.conversation->messages[before];
        QVERIFY(snapshotMessage.text.isEmpty());
        QCOMPARE(snapshotMessage.context->calculation()->inputs.first().value, Value(80.0)); // the edited value
        QCOMPARE(state.conversation->messages.last().text, QStringLiteral("BMI is 24.7, normal."));
        // The explaining call offers no tools.
        QCOMPARE(m_server.requests().size(), 1);
        QVERIFY(!m_server.requests().first().body.contains("calculatorTools"));
        QCOMPARE(saved().first().messages.size(), before + 2);
    }

    // A proposal left unanswered when the application closed is pending again when its
    // conversation is opened after the restart (on a page opened before or after), with its
    // proposed values, and is confirmed (the explanation with the local sources of the
    // conversation, since those of its turn are not stored) or cancelled (then not offered again).
    // One confirmed, cancelled or followed by another question before the restart, and one stored
    // by a version that kept no proposal, open without it.
    void aProposalLeftUnansweredIsPendingAfterARestart_data()
    {
        QTest::addColumn<QString>("before"); // what the user did before the restart
        QTest::addColumn<QString>("after");  // and after it, when the card is back
        QTest::newRow("left, then confirmed") << "nothing" << "confirm";
        QTest::newRow("left, then cancelled") << "nothing" << "cancel";
        QTest::newRow("confirmed") << "confirm" << "";
        QTest::newRow("cancelled") << "cancel" << "";
        QTest::newRow("another question asked") << "ask" << "";
        QTest::newRow("stored by an earlier version") << "older" << "";
    }
    void aProposalLeftUnansweredIsPendingAfterARestart()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        m_server.enqueue(modelReply(proposalReply(kBmiProposal)));
        sendAndWait(QStringLiteral("bmi hesapla weight=70 height=175"));
        QVERIFY(m_chat->state().pending);
        const QString id = m_chat->state().conversation->id;
        const QString explanation = QStringLiteral(R"({"kind":"answer","reply":"BMI 22.9.","outOfScope":false,"citations":[]})");
        if (before == QLatin1String("confirm")) {
            m_server.enqueue(modelReply(explanation.toUtf8()));
            confirmAndWait(ValuesMap{{"weight", 70}, {"height", 175}});
        } else if (before == QLatin1String("cancel")) {
            m_chat->cancelCalculation();
            QTRY_VERIFY(!saved().first().messages.last().proposal);
        } else if (before == QLatin1String("ask")) {
            m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
            sendAndWait(QStringLiteral("zatürre"));
        } else if (before == QLatin1String("older")) {
            AiConversation older = saved().first();
            older.messages.last().proposal.reset(); // written as before: "p" alone
            awaitResult(m_conversations->save(older));
        }
        const qsizetype messages = saved().first().messages.size();
        restart();

        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel opening(m_chat.get(), m_conversations.get(), &config);
        opening.setLang(QStringLiteral("en"));
        opening.openConversation(id);
        QCOMPARE(m_chat->state().conversation->messages.size(), messages);
        AiChatScreenModel later(m_chat.get(), m_conversations.get(), &config); // the page opened again
        if (after.isEmpty()) {
            QVERIFY(!m_chat->state().pending);
            QVERIFY(!opening.calculation() && !later.calculation());
            return;
        }
        QVERIFY(m_chat->state().pending);
        QCOMPARE(m_chat->state().pending->proposal, *AiCalculationProposal::fromJson(*aijson::decode(kBmiProposal)));
        for (AiChatScreenModel *screen : {&opening, &later}) {
            QVERIFY(screen->calculation());
            QCOMPARE(screen->calculation()->title(), QStringLiteral("BMI — Body Mass Index"));
            QCOMPARE(screen->calculation()->valueText(QStringLiteral("weight")), QStringLiteral("70"));
            QCOMPARE(screen->calculation()->valueText(QStringLiteral("height")), QStringLiteral("175"));
        }
        QCOMPARE(messageRow(opening.messageList(), 1).value("notice").toBool(), false);

        if (after == QLatin1String("cancel")) {
            // The list keeps its rows (and its place): the reply that no longer holds the proposal
            // shows as before.
            QSignalSpy rebuilt(opening.messageList(), &QAbstractItemModel::modelReset);
            QSignalSpy changed(opening.messageList(), &QAbstractItemModel::dataChanged);
            opening.calculation()->cancel();
            QVERIFY(!opening.calculation() && !m_chat->state().pending);
            QCOMPARE(m_chat->state().conversation->messages.size(), messages);
            QCOMPARE(rebuilt.size(), 0);
            QCOMPARE(changed.size(), 0);
            QTRY_VERIFY(!saved().first().messages.last().proposal);
            restart();
            m_chat->open(m_conversations->conversations().first(), kTr);
            QVERIFY(!m_chat->state().pending);
            return;
        }
        m_server.clearRequests();
        m_server.enqueue(modelReply(explanation.toUtf8()));
        opening.calculation()->setNumberText(QStringLiteral("weight"), QStringLiteral("80"));
        opening.calculation()->confirm();
        QTRY_VERIFY(!m_chat->state().busy);
        QVERIFY(!m_chat->state().error);
        QVERIFY(!opening.calculation());
        const AiConversation &explained = *m_chat->state().conversation;
        QCOMPARE(explained.messages.size(), messages + 2);
        QCOMPARE(explained.messages.at(messages).context->calculation()->inputs.first().value, Value(80.0));
        QCOMPARE(explained.messages.last().text, QStringLiteral("BMI 22.9."));
        QCOMPARE(m_server.requests().size(), 1);
        QVERIFY(sourceIds(m_chat->state().sources).contains(QStringLiteral("bmi")));
        QCOMPARE(saved().first().messages.size(), messages + 2);
    }

    // A citation that an earlier version found shows, once its conversation is loaded and opened,
    // as its stored text, checked earlier: neither verified nor not found (the line that the answer
    // has no verified quote stays under it); one an earlier version did not find stays not found;
    // one stored by this version shows as it was stored.
    void aCitationShowsVouchedForOnlyByItsRule_data()
    {
        QTest::addColumn<QString>("citation");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("notice");
        const auto written = [](bool verified) {
            return QString::fromUtf8(aijson::dump(AiCitation{QStringLiteral("pn"), AiSourceType::flowchart,
                                                             QStringLiteral("Pnömoni"),
                                                             QStringLiteral("Akciğer grafisi çekilir."), verified}
                                                      .toJson()));
        };
        const QString earlier = QStringLiteral(R"({"i":"pn","ty":"flowchart","ti":"Pnömoni","q":"Akciğer grafisi çekilir.",%1})");
        QTest::newRow("found by an earlier version") << earlier.arg(R"("v":true)") << "checkedEarlier" << true;
        QTest::newRow("not found by an earlier version") << earlier.arg(R"("v":false,"sr":1)") << "notFound" << true;
        QTest::newRow("verified by this version") << written(true) << "verified" << false;
        QTest::newRow("not found by this version") << written(false) << "notFound" << true;
    }
    void aCitationShowsVouchedForOnlyByItsRule()
    {
        QFETCH(QString, citation);
        QFETCH(QString, state);
        QFETCH(bool, notice);
        scope()->sharedPreferencesProvider()->storeIfOpen()->setString(
            QString::fromLatin1(AiConversationStore::kConversationsKey),
            QStringLiteral(R"([{"id":"c1","c":1,"u":2,"m":[{"r":"user","x":"zatürre","t":1},)"
                           R"({"r":"assistant","x":"Grafi çekilir.","t":2,"c":[%1]}]}])")
                .arg(citation));
        makeChat();
        QTRY_COMPARE(m_conversations->conversations().size(), 1);
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        screen.openConversation(QStringLiteral("c1"));
        const QVariantMap reply = messageRow(screen.messageList(), 1);
        const QVariantMap shown = reply.value("citations").toList().value(0).toMap();
        QStringList states;
        for (const char *name : {"verified", "checkedEarlier", "notFound"}) {
            if (shown.value(QLatin1String(name)).toBool())
                states << QLatin1String(name);
        }
        QCOMPARE(states, QStringList{state});
        QCOMPARE(shown.value("quote").toString(), QStringLiteral("Akciğer grafisi çekilir."));
        QCOMPARE(reply.value("notice").toBool(), notice);
    }

    // A BMI of 24.999 is printed "<25" by its calculator: the chat's card shows that and the
    // explaining request sends that, never the number behind the line ("24.999", which German
    // and Turkish read as a thousands group); the proposal's own message carries no notice of a
    // missing quote.
    void aCalculationIsShownAndSentAsItsCalculatorPrintsIt()
    {
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        QVERIFY(proposedBmiCard(screen));
        screen.setLang(QStringLiteral("de"));
        QCOMPARE(messageRow(screen.messageList(), 1).value("notice").toBool(), false);
        m_server.clearRequests();
        m_server.enqueue(modelReply(citedAnswer("BMI <25.", "flowchart", "pn", "grafisi")));
        confirmAndWait(ValuesMap{{"weight", 76.56}, {"height", 175}});
        QVERIFY(!m_chat->state().error);
        const QVariantMap card = messageRow(screen.messageList(), 2).value("snapshot").toMap();
        QCOMPARE(card.value("results").toStringList(), QStringList{QStringLiteral("<25 kg/m²")});
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(calculationResultsSent(m_server.requests()), QStringList{QStringLiteral("<25 kg/m²")});
        QVERIFY(!m_server.requests().first().body.contains("24.99"));
        QCOMPARE(saved().first().messages.at(2).context->calculation()->outputs.first().value,
                 Value(QStringLiteral("<25")));
    }

    void failedExplanationKeepsTheSavedSnapshot()
    {
        m_server.enqueue(modelReply(proposalReply(kBmiProposal)));
        sendAndWait(QStringLiteral("bmi hesapla"));
        m_server.enqueue(AiProviderReply::json(400, "{}"));
        confirmAndWait(ValuesMap{{"weight", 70}, {"height", 175}});
        QCOMPARE(m_chat->state().error.value_or(QString()), QStringLiteral("provider_error"));
        QVERIFY(!m_chat->state().busy);
        QVERIFY(saved().first().messages.last().context->calculation());
    }

    void failedSavesEndTheBusyStateAndKeepTheReply()
    {
        m_server.enqueue(modelReply(proposalReply(kBmiProposal)));
        sendAndWait(QStringLiteral("bmi hesapla"));
        QVERIFY(m_chat->state().pending);
        m_env->store()->setFailWritesForTesting(true);

        // The snapshot cannot be saved: the chat is not left busy and the snapshot stays shown.
        const qsizetype before = m_chat->state().conversation->messages.size();
        confirmAndWait(ValuesMap{{"weight", 70}, {"height", 175}});
        QVERIFY(!m_chat->state().busy);
        QCOMPARE(m_chat->state().error.value_or(QString()), QString::fromLatin1(AiChatNotifier::kSaveFailed));
        QCOMPARE(m_chat->state().errorDetail,
                 std::optional(AiErrorDetail{.key = QStringLiteral("ai.history.writeFailed")}));
        QCOMPARE(m_chat->state().conversation->messages.size(), before + 1);

        // A reply whose save fails (the disk takes no write from the time the question went
        // out) stays shown, with the save error.
        m_env->store()->setFailWritesForTesting(false);
        m_server.setHandler([this](const AiProviderRequest &) {
            m_env->store()->setFailWritesForTesting(true);
            return modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi"));
        });
        sendAndWait(QStringLiteral("zatürre"));
        QCOMPARE(m_chat->state().conversation->messages.last().text, QStringLiteral("Grafi."));
        QCOMPARE(m_chat->state().error.value_or(QString()), QString::fromLatin1(AiChatNotifier::kSaveFailed));
        QCOMPARE(m_chat->state().errorDetail,
                 std::optional(AiErrorDetail{.key = QStringLiteral("ai.history.writeFailed")}));
    }

    // The question cannot be stored (the disk takes no write), and the provider would fail too:
    // the question is not sent, the chat says it is not kept (the store's error under it), lists
    // no consulted content and gives the text back; nothing is stored. Once the disk takes
    // writes again, the same question goes out and is kept.
    void aQuestionNotStoredIsNotSent()
    {
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        screen.setLang(QStringLiteral("en"));
        QSignalSpy returned(&screen, &AiChatScreenModel::questionReturned);
        m_server.setHandler([](const AiProviderRequest &) { return AiProviderReply::json(500, "{}"); });
        m_env->store()->setFailWritesForTesting(true);

        screen.send(QStringLiteral("zatürre"));
        QTRY_VERIFY(!screen.busy());
        QCOMPARE(m_chat->state().error.value_or(QString()), QString::fromLatin1(AiChatNotifier::kQuestionNotSaved));
        // The store's words under the line, in the page's language as the line is.
        for (const QString &lang : {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")}) {
            screen.setLang(lang);
            QCOMPARE(screen.errorLine(), t(QStringLiteral("ai.chatError.question_not_saved"), lang));
            QVERIFY(!screen.errorLine().startsWith(QStringLiteral("ai.")));
            QCOMPARE(screen.errorDetail(), t(QStringLiteral("ai.history.writeFailed"), lang));
            QVERIFY(!screen.errorDetail().startsWith(QStringLiteral("ai.")));
        }
        QCOMPARE(screen.errorDetail(), QStringLiteral("Der Chatverlauf konnte nicht gespeichert werden."));
        screen.setLang(QStringLiteral("en"));
        QCOMPARE(screen.errorDetail(), QStringLiteral("The chat history could not be written."));
        QVERIFY(screen.consultedSources().isEmpty());
        QCOMPARE(screen.messageList()->rowCount(), 0);
        QCOMPARE(returned.size(), 1);
        QCOMPARE(returned.first().first().toString(), QStringLiteral("zatürre"));
        QVERIFY(m_server.requests().isEmpty());
        m_env->store()->setFailWritesForTesting(false);
        QVERIFY(saved().isEmpty());

        m_server.setHandler({});
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        screen.send(QStringLiteral("zatürre"));
        QTRY_VERIFY(!screen.busy());
        QVERIFY(!m_chat->state().error);
        QCOMPARE(questionsSent(m_server.requests()), QStringList{"zatürre"});
        QCOMPARE(textsOf(saved().value(0)), (QStringList{"zatürre", "Grafi."}));
    }

    void screenModelShowsTheState()
    {
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        screen.setLang(QStringLiteral("en"));
        QVERIFY(screen.empty());
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "Uydurma alıntı.")));
        screen.send(QStringLiteral("   "));
        QVERIFY(!screen.busy());
        screen.send(QStringLiteral("zatürre"));
        QVERIFY(screen.busy());
        QTRY_VERIFY(!screen.busy());
        QCOMPARE(screen.messageList()->rowCount(), 2);
        const QVariantMap reply = messageRow(screen.messageList(), 1);
        QCOMPARE(reply.value("user").toBool(), false);
        QCOMPARE(reply.value("notice").toBool(), true); // its one citation was not found
        const QVariantMap citation = reply.value("citations").toList().first().toMap();
        QCOMPARE(citation.value("route").toString(), QStringLiteral("/flowcharts/pn"));
        QCOMPARE(citation.value("verified").toBool(), false);
        QTRY_COMPARE(screen.conversations().size(), 1);
        const QVariantMap row = screen.conversations().first().toMap();
        QCOMPARE(row.value("title").toString(), QStringLiteral("zatürre"));
        QCOMPARE(row.value("subtitle").toString(), QStringLiteral("Today · 1 question"));
        QVERIFY(row.value("open").toBool());
        QTRY_VERIFY(config.hasValue());
        QVERIFY(screen.consentText().endsWith(QStringLiteral("(") + QUrl(m_server.origin()).authority() + QStringLiteral(")")));

        // A failure: the error line, the consulted sources, no searched-terms line.
        m_server.enqueue(AiProviderReply::json(429, "{}"));
        screen.send(QStringLiteral("zatürre tedavi"));
        QTRY_VERIFY(!screen.busy());
        QCOMPARE(screen.errorLine(), QStringLiteral("Too many requests. Please wait a moment and try again."));
        QVERIFY(!screen.consultedSources().isEmpty());
        QVERIFY(screen.expandedLine().isEmpty());

        // Deleting the open conversation starts a new one.
        QVERIFY(screen.deleteConversation(row.value("id").toString()));
        QVERIFY(screen.empty());
        QTRY_COMPARE(screen.conversations().size(), 0);
    }

    void screenAsksConsentOncePerVisitUntilTheConfigurationChanges()
    {
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        QSignalSpy asked(&screen, &AiChatScreenModel::consentRequested);
        QSignalSpy submitted(&screen, &AiChatScreenModel::submitted);
        QSignalSpy ended(&screen, &AiChatScreenModel::turnEnded);

        // Blank text asks nothing; a question asks once the configuration is known.
        screen.submit(QStringLiteral("  \n "));
        QVERIFY(!screen.canSend(QStringLiteral("  \n ")));
        screen.submit(QStringLiteral("zatürre"));
        QTRY_COMPARE(asked.size(), 1);
        // Declined: nothing sent, asked again next time.
        screen.answerConsent(false);
        QVERIFY(!screen.busy() && screen.empty() && submitted.isEmpty());
        screen.submit(QStringLiteral("zatürre"));
        QCOMPARE(asked.size(), 2);
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        screen.answerConsent(true);
        QVERIFY(screen.consentGiven() && screen.busy());
        QCOMPARE(submitted.size(), 1);
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(screen.messageList()->rowCount(), 2);

        // Later questions of the visit go at once; the list only grows.
        QSignalSpy reset(screen.messageList(), &QAbstractItemModel::modelReset);
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        screen.submit(QStringLiteral("zatürre grafi"));
        QCOMPARE(asked.size(), 2);
        QTRY_COMPARE(ended.size(), 2);
        QCOMPARE(screen.messageList()->rowCount(), 4);
        QCOMPARE(reset.size(), 0);

        // The same configuration read again keeps the consent; another one clears it.
        config.reload();
        QTRY_VERIFY(!config.isLoading());
        QVERIFY(screen.consentGiven());
        const AiProviderConfig other{AiProviderKind::openRouter, QString(), QString()};
        scope()->sharedPreferencesProvider()->storeIfOpen()->setString(
            QString::fromLatin1(AiKeyStore::kConfigKey), QString::fromUtf8(aijson::dump(other.toJson())));
        config.reload();
        QTRY_VERIFY(!screen.consentGiven());
        QVERIFY(screen.consentText().endsWith(QStringLiteral("\n\n(OpenRouter)")));
    }

    void appRefusesATurnOffTheConsentedRoad_data()
    {
        QTest::addColumn<QString>("consented"); // where the configuration read for consent leads
        QTest::addColumn<QString>("storedLater"); // what is stored when the question goes
        QTest::addColumn<QByteArray>("target"); // the request that went out, "" for none
        const QByteArray provider = "/v1/chat/completions";
        QTest::newRow("provider, unchanged") << "provider" << "provider" << provider;
        QTest::newRow("proxy, unchanged") << "proxy" << "proxy" << QByteArray("/api/ai/chat");
        QTest::newRow("provider, another one stored since") << "provider" << "other" << QByteArray();
        QTest::newRow("provider, removed since") << "provider" << "proxy" << QByteArray();
        QTest::newRow("proxy, a provider stored since") << "proxy" << "provider" << QByteArray();
        // The chat's first turn before anything read the configuration: no consent can have named
        // a road.
        QTest::newRow("not read yet") << "unknown" << "provider" << QByteArray();
    }
    // The application's chat sends a question only on the road that the configuration read for the
    // consent dialog names; any other turn is refused with "consent_changed" before anything is sent.
    void appRefusesATurnOffTheConsentedRoad()
    {
        QFETCH(QString, consented);
        QFETCH(QString, storedLater);
        QFETCH(QByteArray, target);
        const AiProviderConfig provider = loopbackConfig(m_server.origin());
        const AiProviderConfig other{AiProviderKind::openRouter, QStringLiteral("https://elsewhere.example"), QString()};
        const auto stored = [&](const QString &road) {
            return road == QLatin1String("proxy")   ? std::optional<AiProviderConfig>()
                   : road == QLatin1String("other") ? std::optional(other)
                                                    : std::optional(provider);
        };
        AiChatNotifier *chat = appChat();
        if (consented != QLatin1String("unknown")) {
            storeConfig(stored(consented));
            QTRY_VERIFY(scope()->aiProviderConfigNotifier()->hasValue());
        }
        storeConfig(stored(storedLater));
        m_server.setHandler([](const AiProviderRequest &request) {
            const QByteArray answer = citedAnswer("Grafi.", "flowchart", "pn", "grafisi");
            return request.target == "/api/ai/chat" ? AiProviderReply::json(200, answer) : modelReply(answer);
        });

        QFuture<void> done = chat->send(QStringLiteral("zatürre"), kTr);
        QVERIFY(QTest::qWaitFor([&done] { return done.isFinished(); }, 30000));
        QCOMPARE(chat->state().error.value_or(QString()), target.isEmpty() ? QStringLiteral("consent_changed") : QString());
        QCOMPARE(m_server.requests().size(), target.isEmpty() ? 0 : 1);
        if (!target.isEmpty())
            QCOMPARE(m_server.requests().first().target, target);
        // A refused question is not asked: it is not in the chat (the page gives its text back),
        // and no content is listed as consulted for it.
        QCOMPARE(chat->state().conversation ? chat->state().conversation->messages.size() : 0, target.isEmpty() ? 0 : 2);
        QCOMPARE(chat->state().sources.isEmpty(), target.isEmpty());
    }

    // The refused turn leads the chat page (over the application's own notifiers) to ask for
    // consent again, naming the new destination; once given, the question goes there.
    void changedConfigurationAsksConsentAgain()
    {
        appChat();
        AiChatScreenModel screen;
        QSignalSpy asked(&screen, &AiChatScreenModel::consentRequested);
        screen.submit(QStringLiteral("zatürre"));
        QTRY_COMPARE(asked.size(), 1);
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        screen.answerConsent(true);
        QTRY_VERIFY(!screen.busy());
        QCOMPARE(m_server.requests().size(), 1);

        // Another window's write removes the provider configuration: questions would now go
        // through the proxy.
        storeConfig(std::nullopt);
        screen.submit(QStringLiteral("zatürre grafi"));
        QTRY_VERIFY(!screen.busy());
        QCOMPARE(AiChatNotifier::instance()->state().error.value_or(QString()), QStringLiteral("consent_changed"));
        QCOMPARE(m_server.requests().size(), 1); // nothing went anywhere
        QTRY_VERIFY(!screen.consentGiven());
        screen.submit(QStringLiteral("zatürre grafi"));
        QTRY_COMPARE(asked.size(), 2);
        QVERIFY(screen.consentText().endsWith(QStringLiteral("\n\n(Google Gemini / OpenRouter)")));
        m_server.enqueue(AiProviderReply::json(200, citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        screen.answerConsent(true);
        QTRY_VERIFY(!screen.busy());
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(m_server.requests().last().target, QByteArray("/api/ai/chat"));
        QVERIFY(!AiChatNotifier::instance()->state().error);
    }

    // A hand edit of the provider configuration in the preferences file while the application
    // runs counts from the next question on: that one is refused before anything is sent
    // ("consent_changed"), and the one after asks for consent naming the new destination and goes
    // there once given.
    void handEditedConfigurationCountsForTheNextQuestion()
    {
        appChat();
        AiChatScreenModel screen;
        QSignalSpy asked(&screen, &AiChatScreenModel::consentRequested);
        QSignalSpy ended(&screen, &AiChatScreenModel::turnEnded);
        screen.submit(QStringLiteral("zatürre"));
        QTRY_COMPARE(asked.size(), 1);
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        screen.answerConsent(true);
        QTRY_COMPARE(ended.size(), 1); // answered and saved
        QCOMPARE(m_server.requests().size(), 1);
        QVERIFY(m_env->store()->commit()); // nothing of the application's is written meanwhile

        // The user edits the file as the README says: the base URL now names another provider.
        LoopbackAiProvider other;
        QVERIFY(other.start());
        {
            QFile file(m_env->preferencesPath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            nlohmann::ordered_json preferences = nlohmann::ordered_json::parse(file.readAll().toStdString());
            file.close();
            preferences[AiKeyStore::kConfigKey] = configText(loopbackConfig(other.origin())).toStdString();
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray::fromStdString(preferences.dump(2)));
        }

        QSignalSpy returned(&screen, &AiChatScreenModel::questionReturned);
        screen.submit(QStringLiteral("zatürre grafi"));
        QTRY_COMPARE(ended.size(), 2);
        QCOMPARE(AiChatNotifier::instance()->state().error.value_or(QString()), QStringLiteral("consent_changed"));
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(other.requests().size(), 0);
        QTRY_VERIFY(!screen.consentGiven());
        // The composer gets the question back; the chat holds it no more, nor lists any content
        // as consulted.
        QVERIFY(screen.consultedSources().isEmpty());
        QCOMPARE(returned.size(), 1);
        QCOMPARE(returned.first().first().toString(), QStringLiteral("zatürre grafi"));
        QCOMPARE(screen.messageList()->rowCount(), 2);

        screen.submit(QStringLiteral("zatürre grafi"));
        QTRY_COMPARE(asked.size(), 2);
        QVERIFY2(screen.consentText().endsWith(QStringLiteral("\n\n(") + QUrl(other.origin()).authority()
                                               + QLatin1Char(')')),
                 qPrintable(screen.consentText()));
        other.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        screen.answerConsent(true);
        QTRY_COMPARE(ended.size(), 3);
        QVERIFY(!AiChatNotifier::instance()->state().error);
        QCOMPARE(other.requests().size(), 1);
        QCOMPARE(other.requests().first().target, QByteArray("/v1/chat/completions"));
        QCOMPARE(m_server.requests().size(), 1);
        // Sent again, the question goes once.
        QCOMPARE(questionsSent(other.requests()), QStringList{"zatürre|zatürre grafi"});
        QCOMPARE(screen.messageList()->rowCount(), 4);
    }

    // One conversation open in two windows (a second chat with its own preferences store over the
    // same file): both ask in it. Neither loses the other's question and answer: the later save
    // keeps the earlier one's, the window that saved first shows them once it reads the saved chats
    // again (its page shows, its sheet opens) as rows added to its list, and the next start reads
    // all of them in time order.
    void oneConversationInTwoWindowsLosesNoTurn()
    {
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        m_server.enqueue(modelReply(citedAnswer("Grafi çekilir.", "flowchart", "pn", "akciğer grafisi çekilir")));
        sendAndWait(QStringLiteral("zatürre tanısı"));
        const QString id = m_chat->state().conversation->id;

        const QString path = m_env->preferencesPath();
        SharedPreferencesProvider otherPrefs([path] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore otherStore(&otherPrefs);
        AiConversationsNotifier otherConversations(&otherStore);
        AiChatNotifier other(chatEnvironment(&otherConversations));
        QTRY_VERIFY(otherConversations.hasValue());
        QCOMPARE(otherConversations.conversations().value(0).id, id);
        other.open(otherConversations.conversations().first(), kTr);

        m_server.enqueue(modelReply(citedAnswer("Antibiyotik başlanır.", "flowchart", "pn", "Antibiyotik başlanır.")));
        sendAndWait(QStringLiteral("zatürre tedavi"));
        m_server.enqueue(modelReply(citedAnswer("Ateşte kullanılır.", "drug", "parasetamol", "ateşte kullanılır")));
        QFuture<void> done = other.send(QStringLiteral("parasetamol ateş"), kTr);
        QVERIFY(QTest::qWaitFor([&done] { return done.isFinished(); }, 30000));
        const QStringList all{"zatürre tanısı",        "Grafi çekilir.",   "zatürre tedavi",
                              "Antibiyotik başlanır.", "parasetamol ateş", "Ateşte kullanılır."};
        const auto texts = [](const AiConversation &conversation) {
            QStringList out;
            for (const AiChatMessage &m : conversation.messages)
                out << m.text;
            return out;
        };
        // The window that was behind sent the conversation as its question's write stored it:
        // every stored turn, in order. And it shows both at once.
        QCOMPARE(conversationsSent(m_server.requests()).last(),
                 (QStringList{"user: zatürre tanısı", "assistant: Grafi çekilir.", "user: zatürre tedavi",
                              "assistant: Antibiyotik başlanır.", "user: parasetamol ateş"}));
        QCOMPARE(texts(*other.state().conversation), all);

        // The first one, on showing its page (or its sheet) again.
        QCOMPARE(screen.messageList()->rowCount(), 4);
        QSignalSpy reset(screen.messageList(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(screen.messageList(), &QAbstractItemModel::rowsInserted);
        screen.reloadConversations();
        QTRY_COMPARE(screen.messageList()->rowCount(), 6);
        QCOMPARE(texts(*m_chat->state().conversation), all);
        QCOMPARE(messageRow(screen.messageList(), 4).value("text").toString(), QStringLiteral("parasetamol ateş"));
        QCOMPARE(reset.size(), 0);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(screen.conversations().size(), 1);

        // Its next question keeps them, and so does the next start.
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        sendAndWait(QStringLiteral("zatürre grafi"));
        QCOMPARE(m_chat->state().conversation->messages.size(), 8);
        SharedPreferencesProvider restarted([path] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore restartedStore(&restarted);
        const QList<AiConversation> stored = awaitResult(restartedStore.load());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(texts(stored.first()), (all + QStringList{"zatürre grafi", "Grafi."}));
    }

    void conversationDeletedInAnotherWindow_data()
    {
        QTest::addColumn<bool>("clear");  // the other window clears the history, else deletes the chat
        QTest::addColumn<QString>("when"); // "asking": before the next question; "pending": while a
                                           // reply is awaited; "reloaded": the chat read the list since
        QTest::newRow("deleted, then asked in") << false << "asking";
        QTest::newRow("cleared, then asked in") << true << "asking";
        QTest::newRow("deleted while the reply is pending") << false << "pending";
        QTest::newRow("cleared while the reply is pending") << true << "pending";
        QTest::newRow("cleared, then read again") << true << "reloaded";
    }
    // Another window (its own store over the same file) deletes the open conversation, or clears
    // the history. A reply that arrives for it is not stored, and stays in view with a note that
    // its chat was deleted in another window and the reply not kept, also once the chat reads the
    // saved chats again. A question asked in it goes out alone in a new conversation (none of the
    // deleted turns is sent or stored again), with a note that its chat was deleted in another
    // window. A chat that read the saved chats while idle leaves the conversation, and its next
    // question needs no note. Notes in three languages.
    void conversationDeletedInAnotherWindow()
    {
        QFETCH(bool, clear);
        QFETCH(QString, when);
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        m_server.enqueue(modelReply(citedAnswer("Grafi çekilir.", "flowchart", "pn", "akciğer grafisi çekilir")));
        sendAndWait(QStringLiteral("zatürre tanısı"));
        const QString id = m_chat->state().conversation->id;

        SharedPreferencesProvider otherPrefs([path = m_env->preferencesPath()] {
            return std::make_unique<JsonFilePreferencesStore>(path);
        });
        AiConversationStore otherStore(&otherPrefs);
        QCOMPARE(awaitResult(otherStore.load()).value(0).id, id);
        const auto deleteThere = [&] {
            if (clear)
                awaitResult(otherStore.clear());
            else
                awaitResult(otherStore.remove(id));
        };
        m_server.clearRequests();

        if (when == QLatin1String("pending")) {
            m_server.enqueue(modelReply(citedAnswer("Antibiyotik.", "flowchart", "pn", "Antibiyotik başlanır."), 300));
            QFuture<void> done = m_chat->send(QStringLiteral("zatürre tedavi"), kTr);
            QTRY_COMPARE(m_server.requests().size(), 1);
            deleteThere();
            QVERIFY(QTest::qWaitFor([&done] { return done.isFinished(); }, 30000));
            QVERIFY(saved().isEmpty());
            m_conversations->reload();
            QVERIFY(saved().isEmpty()); // after the reload's read
            QTest::qWait(50);
            QCOMPARE(m_chat->state().conversation.value_or(AiConversation()).id, id);
            QCOMPARE(textsOf(*m_chat->state().conversation),
                     (QStringList{"zatürre tanısı", "Grafi çekilir.", "zatürre tedavi", "Antibiyotik."}));
            QVERIFY(!m_chat->state().error);
            QCOMPARE(notesShown(screen),
                     (QStringList{QString(), QString(), QString(), QStringLiteral("ai.chat.answerNotKept")}));
            m_server.clearRequests();
        } else {
            deleteThere();
        }
        if (when == QLatin1String("reloaded")) {
            m_conversations->reload();
            QTRY_VERIFY(!m_chat->state().conversation);
        }
        m_server.enqueue(modelReply(citedAnswer("Ateşte.", "drug", "parasetamol", "ateşte kullanılır")));
        sendAndWait(QStringLiteral("parasetamol ateş"));
        QCOMPARE(questionsSent(m_server.requests()), QStringList{"parasetamol ateş"});
        for (const AiProviderRequest &request : m_server.requests()) {
            QVERIFY(!request.body.contains(QStringLiteral("tanısı").toUtf8()));
            QVERIFY(!request.body.contains(QStringLiteral("Antibiyotik").toUtf8()));
        }
        QVERIFY(m_chat->state().conversation->id != id);
        QCOMPARE(textsOf(*m_chat->state().conversation), (QStringList{"parasetamol ateş", "Ateşte."}));
        const QList<AiConversation> stored = saved();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first(), *m_chat->state().conversation);
        const bool moved = when != QLatin1String("reloaded");
        QCOMPARE(notesShown(screen),
                 (QStringList{moved ? QStringLiteral("ai.chat.questionMoved") : QString(), QString()}));
        // Nothing of a note is stored.
        QVERIFY(!m_env->store()
                     ->getString(QString::fromLatin1(AiConversationStore::kConversationsKey))
                     ->contains(t(QStringLiteral("ai.chat.questionMoved"), kTr)));
    }

    // A calculation confirmed in a chat that another window deleted meanwhile goes on alone in a
    // new chat (none of the deleted turns sent or stored again), with a note under it; the new
    // chat is titled by its calculator, as the sheet lists it, never blank.
    void aCalculationMovedOutOfADeletedChatIsTitledByItsCalculator()
    {
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        QVERIFY(proposedBmiCard(screen));
        const QString id = m_chat->state().conversation->id;
        SharedPreferencesProvider otherPrefs(
            [path = m_env->preferencesPath()] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore otherStore(&otherPrefs);
        awaitResult(otherStore.remove(id)); // another window deletes it
        m_server.clearRequests();

        m_server.enqueue(modelReply(citedAnswer("Normal.", "flowchart", "pn", "grafisi")));
        confirmAndWait(ValuesMap{{"weight", 70}, {"height", 175}});
        QVERIFY(!m_chat->state().error);
        const AiConversation moved = *m_chat->state().conversation;
        QVERIFY(moved.id != id);
        QCOMPARE(textsOf(moved), (QStringList{QString(), "Normal."}));
        for (const AiProviderRequest &request : m_server.requests())
            QVERIFY(!request.body.contains("bmi hesapla"));
        const QString calculator = moved.messages.first().context->calculation()->title;
        QCOMPARE(calculator, plainText(calcTitle(QStringLiteral("bmi"), kTr)));
        QVERIFY(!calculator.isEmpty());
        QCOMPARE(notesShown(screen), (QStringList{QStringLiteral("ai.chat.questionMoved"), QString()}));
        QTRY_COMPARE(screen.conversations().size(), 1);
        QCOMPARE(screen.conversations().first().toMap().value("title").toString(), calculator);
        QCOMPARE(saved().first().title(), calculator);
    }

    // Deleting one chat or all of them on a disk that takes no write says that the chat (or the
    // chats) could not be deleted and are still stored, in every language, never that it could not
    // be saved; the chats stay (and the sheet: no `cleared`). Once the disk takes writes again the
    // same deletion goes through and the line goes away.
    void failedDeletionsAreShown_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one chat") << false << QStringLiteral("ai.chat.deleteFailed");
        QTest::newRow("all chats") << true << QStringLiteral("ai.chat.clearAllFailed");
    }
    void failedDeletionsAreShown()
    {
        QFETCH(bool, all);
        QFETCH(QString, shown);
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        sendAndWait(QStringLiteral("zatürre"));
        QTRY_COMPARE(screen.conversations().size(), 1);
        const QString id = m_chat->state().conversation->id;
        QSignalSpy cleared(&screen, &AiChatScreenModel::cleared);
        const auto remove = [&] {
            if (all)
                screen.clearAll();
            else
                screen.deleteConversation(id);
        };
        QCOMPARE(screen.sheetError(), QString());

        m_env->store()->setFailWritesForTesting(true);
        remove();
        QTRY_VERIFY(!screen.sheetError().isEmpty());
        for (const QString &lang : {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")}) {
            screen.setLang(lang);
            QCOMPARE(screen.sheetError(), t(shown, lang));
            QVERIFY(!screen.sheetError().startsWith(QStringLiteral("ai."))); // a text, not its key
            QVERIFY(screen.sheetError() != t(QStringLiteral("ai.chatError.save_failed"), lang));
            // The texts of one chat and of all of them differ.
            QVERIFY(t(QStringLiteral("ai.chat.deleteFailed"), lang) != t(QStringLiteral("ai.chat.clearAllFailed"), lang));
        }
        QVERIFY(cleared.isEmpty());
        QCOMPARE(screen.conversations().size(), 1);
        QCOMPARE(saved().size(), 1);
        screen.dismissSheetError();
        QCOMPARE(screen.sheetError(), QString());

        m_env->store()->setFailWritesForTesting(false);
        remove();
        QTRY_COMPARE(screen.conversations().size(), 0);
        QCOMPARE(cleared.size(), all ? 1 : 0);
        QCOMPARE(screen.sheetError(), QString());
        QVERIFY(saved().isEmpty());
    }

    void screenOpenedWithAContextStartsAnEmptyChatWithIt()
    {
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        screen.setLang(QStringLiteral("en"));
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        sendAndWait(QStringLiteral("zatürre"));
        QVERIFY(!screen.empty());

        AiCalculationSnapshot snapshot{.calculatorId = QStringLiteral("bmi"), .title = QStringLiteral("BMI"),
                                       .route = QStringLiteral("/calc/bmi"),
                                       .inputs = {AiDisplayValue{QStringLiteral("w"), QStringLiteral("Weight"), 72.0,
                                                                 QStringLiteral("kg")}},
                                       .outputs = {AiDisplayValue{QStringLiteral("bmi"), QStringLiteral("BMI"), 23.5,
                                                                  QString()}},
                                       .interpretation = QStringLiteral("  Normal  "),
                                       .language = QStringLiteral("de")};
        screen.setContext(QVariant::fromValue(AiChatContext(snapshot)));
        QVERIFY(screen.empty());
        QVERIFY(!m_chat->state().conversation);
        // The suggested text is in the snapshot's language, not the page's.
        QCOMPARE(screen.draftText(), t(QStringLiteral("ai.chat.explainResultDraft"), QStringLiteral("de")));
        const QVariantMap card = screen.attachedSnapshot();
        QCOMPARE(card.value("kind").toString(), QStringLiteral("calculation"));
        // Numbers as typed, in the snapshot's decimal mark.
        QCOMPARE(card.value("lines").toList().first().toMap().value("text").toString(), QStringLiteral("Weight: 72 kg"));
        QCOMPARE(card.value("results").toStringList(), QStringList{QStringLiteral("23,5")});
        QCOMPARE(card.value("note").toString(), QStringLiteral("Normal"));

        // The context goes with the first question, then is detached.
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        screen.send(QStringLiteral("explain"));
        QVERIFY(screen.attachedSnapshot().isEmpty());
        QTRY_VERIFY(!screen.busy());
        QCOMPARE(m_chat->state().conversation->messages.first().context, std::optional(AiChatContext(snapshot)));
        QCOMPARE(messageRow(screen.messageList(), 0).value("snapshot").toMap().value("route").toString(),
                 QStringLiteral("/calc/bmi"));
    }

    void screenConfirmationCardKeepsEditsAndShowsTheFieldError()
    {
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        QPointer<AiCalculationConfirmationModel> card = proposedBmiCard(screen);
        QVERIFY(card);
        const QVariantMap weight = card->fields().first().toMap();
        QCOMPARE(weight.value("id").toString(), QStringLiteral("weight"));
        QVERIFY(weight.value("label").toString().endsWith(QStringLiteral(" *")));
        QCOMPARE(weight.value("type").toString(), QStringLiteral("number"));
        QCOMPARE(card->valueText(QStringLiteral("weight")), QStringLiteral("70"));

        // An out-of-range edit: the error under that field only; the card and its edits stay.
        card->setNumberText(QStringLiteral("weight"), QStringLiteral("600"));
        card->confirm();
        QTRY_VERIFY(m_chat->state().error);
        QCOMPARE(screen.calculation(), card.data());
        QCOMPARE(card->errorFor(QStringLiteral("weight")), QStringLiteral("The value is outside the allowed range."));
        QCOMPARE(card->errorFor(QStringLiteral("height")), QString());
        QCOMPARE(card->valueText(QStringLiteral("weight")), QStringLiteral("600.0"));

        // Corrected and confirmed: the card goes, the snapshot and the explanation follow.
        m_server.enqueue(modelReply(R"({"kind":"answer","reply":"BMI is 24.7.","outOfScope":false,"citations":[]})"));
        card->setNumberText(QStringLiteral("weight"), QStringLiteral("80,5"));
        card->confirm();
        QVERIFY(card->busy());
        card->cancel(); // nothing while busy
        QTRY_VERIFY(!screen.busy());
        QVERIFY(!screen.calculation());
        QTRY_VERIFY(!card);
        QCOMPARE(m_chat->state().conversation->messages.last().text, QStringLiteral("BMI is 24.7."));

        // A new proposal gets a new card with its own values.
        m_server.enqueue(modelReply(proposalReply(kBmiProposal)));
        sendAndWait(QStringLiteral("bmi hesapla weight=70 height=175"));
        QVERIFY(screen.calculation());
        QCOMPARE(screen.calculation()->valueText(QStringLiteral("weight")), QStringLiteral("70"));
        screen.calculation()->cancel();
        QVERIFY(!screen.calculation());
    }

    // A weight typed as "1,500" in English is refused on the card itself: the request to write it
    // without the separator under the field, and neither a calculation nor a request to the model.
    // It stays refused in Turkish, where the comma is the decimal mark (never 1.5), until it is
    // typed there.
    void screenConfirmationCardRefusesAThousandsGroupedNumber()
    {
        AiProviderConfigNotifier config(m_keys.get());
        AiChatScreenModel screen(m_chat.get(), m_conversations.get(), &config);
        QPointer<AiCalculationConfirmationModel> card = proposedBmiCard(screen);
        QVERIFY(card);
        const qsizetype requests = m_server.requests().size();

        card->setNumberText(QStringLiteral("weight"), QStringLiteral("1,500"));
        QCOMPARE(card->errorFor(QStringLiteral("weight")),
                 QStringLiteral("“1,500” reads as 1500 with a thousands separator, outside this field's range; "
                                "for a decimal, write 1.5"));
        QCOMPARE(card->errorFor(QStringLiteral("height")), QString());
        card->confirm();
        QVERIFY(!card->busy());
        QCOMPARE(screen.calculation(), card.data());
        QVERIFY(!m_chat->state().error);
        QCOMPARE(m_server.requests().size(), requests);

        screen.setLang(QStringLiteral("tr"));
        QCOMPARE(card->errorFor(QStringLiteral("weight")),
                 QStringLiteral("“1,500” binlik ayırıcıyla 1500 olarak okunur ve bu alanın aralığı dışında kalır; "
                                "ondalık sayı için 1,5 yazın"));
        card->confirm();
        QVERIFY(!card->busy());
        QCOMPARE(m_server.requests().size(), requests);
        card->setNumberText(QStringLiteral("weight"), QStringLiteral("1,500"));
        QCOMPARE(card->errorFor(QStringLiteral("weight")), QString());
        QCOMPARE(card->valueText(QStringLiteral("weight")), QStringLiteral("1,5"));
        card->cancel();
        QVERIFY(!screen.calculation());
    }

    void openAndDeleteThroughTheList()
    {
        m_server.enqueue(modelReply(citedAnswer("Grafi.", "flowchart", "pn", "grafisi")));
        sendAndWait(QStringLiteral("zatürre"));
        const AiConversation first = *m_chat->state().conversation;
        m_chat->startNew();
        m_server.enqueue(modelReply(citedAnswer("Ateş.", "drug", "parasetamol", "ateşte kullanılır")));
        sendAndWait(QStringLiteral("parasetamol ateş"));
        QTRY_COMPARE(m_conversations->conversations().size(), 2);
        m_chat->open(first, kTr);
        QCOMPARE(*m_chat->state().conversation, first);
        QVERIFY(m_chat->state().sources.isEmpty());
        // Writes run in call order: the save after the delete sees it, stores nothing of the
        // deleted conversation and says so.
        m_conversations->remove(first.id);
        QFuture<QList<AiConversation>> last = m_conversations->save(first);
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(last));
        QCOMPARE(m_conversations->conversations().size(), 1);
        QVERIFY(m_conversations->isDeleted(first));
        QCOMPARE(awaitResult(m_conversations->clear()).size(), 0);
        QVERIFY(saved().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAiChatNotifier)
#include "tst_ai_chat_notifier.moc"
