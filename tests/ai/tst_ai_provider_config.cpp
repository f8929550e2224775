#include "ai/memory_secret_store.h"
#include "ai/models/ai_json.h"
#include "ai/provider/ai_key_store.h"
#include "ai/provider/ai_provider_config_notifier.h"
#include "ai/provider/keychain_secret_store.h"
#include "settings/preferences_store.h"
#include "settings/shared_preferences_provider.h"
#include "support/await_future.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace clinova;
using clinova::test::awaitResult;
using clinova::test::MemorySecretStore;

// The provider configuration with its defaults and checks, the key store and the proxy's client
// credential.
class TestAiProviderConfig : public QObject
{
    Q_OBJECT
private slots:
    void storedConfigurations_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("read"); // the configuration written again, or "none"
        QTest::newRow("kind only") << R"({"kind":"gemini"})" << QByteArray(R"({"kind":"gemini"})");
        QTest::newRow("every member")
            << "{\"model\":\" gpt-4o \",\"baseUrl\":\" http://127.0.0.1:8080/v1 \",\"kind\":\"openAiCompatible\"}"
            << QByteArray(
                   "{\"kind\":\"openAiCompatible\",\"baseUrl\":\"http://127.0.0.1:8080/v1\",\"model\":\"gpt-4o\"}");
        QTest::newRow("blank texts left out")
            << R"({"kind":"anthropic","baseUrl":"  ","model":""})" << QByteArray(R"({"kind":"anthropic"})");
        QTest::newRow("unknown kind") << R"({"kind":"claude"})" << QByteArray("none");
        QTest::newRow("kind compared exactly") << R"({"kind":"OpenAI"})" << QByteArray("none");
        QTest::newRow("kind missing") << R"({"model":"x"})" << QByteArray("none");
        QTest::newRow("model a number") << R"({"kind":"openRouter","model":5})" << QByteArray("none");
        QTest::newRow("base URL null") << R"({"kind":"openRouter","baseUrl":null})" << QByteArray("none");
        QTest::newRow("not an object") << R"(["gemini"])" << QByteArray("none");
        QTest::newRow("malformed") << R"({"kind":)" << QByteArray("none");
        QTest::newRow("empty") << "" << QByteArray("none");
    }
    void storedConfigurations()
    {
        QFETCH(QString, stored);
        const auto config = AiKeyStore::configFromText(stored);
        QTEST(config ? aijson::dump(config->toJson()) : QByteArray("none"), "read");
    }

    void effectiveValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("effectiveBaseUrl");
        QTest::addColumn<QString>("effectiveModel");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("destination");
        const int openAi = int(AiProviderKind::openAiCompatible);
        const int gemini = int(AiProviderKind::gemini);
        QTest::newRow("Gemini defaults") << gemini << ""
                                         << ""
                                         << "https://generativelanguage.googleapis.com/v1beta"
                                         << "gemini-3.7-flash" << true << "Google Gemini";
        QTest::newRow("blank base URL") << openAi << "   "
                                        << " gpt-4o "
                                        << "https://api.openai.com/v1"
                                        << "gpt-4o" << true << "OpenAI";
        QTest::newRow("trailing slashes") << openAi << "https://api.openai.com/v1//"
                                          << ""
                                          << "https://api.openai.com/v1"
                                          << "gpt-4o-mini" << true << "OpenAI";
        QTest::newRow("default authority, other path") << openAi << "https://api.openai.com/"
                                                       << ""
                                                       << "https://api.openai.com"
                                                       << "gpt-4o-mini" << true << "OpenAI";
        QTest::newRow("explicit port") << openAi << "https://api.openai.com:443/v1"
                                       << ""
                                       << "https://api.openai.com:443/v1"
                                       << "gpt-4o-mini" << true << "api.openai.com:443";
        QTest::newRow("other host") << int(AiProviderKind::anthropic) << "https://llm.example.org/v1"
                                    << ""
                                    << "https://llm.example.org/v1"
                                    << "claude-3-5-haiku-latest" << true << "llm.example.org";
        QTest::newRow("http on localhost") << openAi << "http://localhost:11434/v1"
                                           << ""
                                           << "http://localhost:11434/v1"
                                           << "gpt-4o-mini" << true << "localhost:11434";
        QTest::newRow("http on 127.0.0.1") << openAi << "http://127.0.0.1:8080/v1"
                                           << ""
                                           << "http://127.0.0.1:8080/v1"
                                           << "gpt-4o-mini" << true << "127.0.0.1:8080";
        QTest::newRow("http on ::1") << openAi << "http://[::1]:8080/v1"
                                     << ""
                                     << "http://[::1]:8080/v1"
                                     << "gpt-4o-mini" << true << "[::1]:8080";
        QTest::newRow("http elsewhere") << openAi << "http://llm.example.org/v1"
                                        << ""
                                        << "http://llm.example.org/v1"
                                        << "gpt-4o-mini" << false << "llm.example.org";
        QTest::newRow("user information never shown") << openAi << "https://user:pa55word@llm.example.org/v1"
                                                      << ""
                                                      << "https://user:pa55word@llm.example.org/v1"
                                                      << "gpt-4o-mini" << false << "llm.example.org";
        QTest::newRow("query") << openAi << "https://llm.example.org/v1?key=1"
                               << ""
                               << "https://llm.example.org/v1?key=1"
                               << "gpt-4o-mini" << false << "llm.example.org";
        QTest::newRow("fragment") << openAi << "https://llm.example.org/v1#x"
                                  << ""
                                  << "https://llm.example.org/v1#x"
                                  << "gpt-4o-mini" << false << "llm.example.org";
        QTest::newRow("no host") << openAi << "https:///v1"
                                 << ""
                                 << "https:///v1"
                                 << "gpt-4o-mini" << false << "OpenAI";
        QTest::newRow("other scheme") << openAi << "ftp://llm.example.org"
                                      << ""
                                      << "ftp://llm.example.org"
                                      << "gpt-4o-mini" << false << "llm.example.org";
    }
    void effectiveValues()
    {
        QFETCH(int, kind);
        QFETCH(QString, baseUrl);
        QFETCH(QString, model);
        const AiProviderConfig config{AiProviderKind(kind), baseUrl, model};
        QTEST(config.effectiveBaseUrl(), "effectiveBaseUrl");
        QTEST(config.effectiveModel(), "effectiveModel");
        QTEST(config.hasUsableBaseUrl(), "usable");
        QTEST(config.destinationName(), "destination");
    }

    void defaultRootsAreUsable()
    {
        for (auto kind : {AiProviderKind::openAiCompatible, AiProviderKind::gemini, AiProviderKind::anthropic,
                          AiProviderKind::openRouter}) {
            QVERIFY((AiProviderConfig{kind, {}, {}}.hasUsableBaseUrl()));
            QCOMPARE(aiProviderKindFromName(aiProviderKindName(kind)), std::optional<AiProviderKind>(kind));
            QVERIFY(aiProviderDefaultBaseUrl(kind).startsWith(QLatin1String("https://")));
        }
    }

    void credentials_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("valid");
        const QString id = QStringLiteral("abc123def456ghi");
        const QString secret = QString(24, QLatin1Char('A')) + QString(24, QLatin1Char('7'));
        QTest::newRow("valid, blanks trimmed") << " " + id + " "
                                               << "\t" + secret << true;
        QTest::newRow("id with upper case") << "Abc123def456ghi" << secret << false;
        QTest::newRow("id of 14") << id.left(14) << secret << false;
        QTest::newRow("id of 16") << id + "x" << secret << false;
        QTest::newRow("secret with a hyphen") << id << secret.left(47) + "-" << false;
        QTest::newRow("secret of 47") << id << secret.left(47) << false;
        QTest::newRow("secret missing") << id << QString() << false;
    }
    void credentials()
    {
        QFETCH(QString, id);
        QFETCH(QString, secret);
        const auto credential =
            AiClientCredential::tryParse(id.isNull() ? std::nullopt : std::optional<QString>(id),
                                         secret.isNull() ? std::nullopt : std::optional<QString>(secret));
        QTEST(credential.has_value(), "valid");
        if (credential) {
            QCOMPARE(credential->id, id.trimmed());
            QCOMPARE(credential->secret, secret.trimmed());
        }
    }

    void keyStoreReads()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        SharedPreferencesProvider prefs([path] { return std::make_unique<JsonFilePreferencesStore>(path); });
        MemorySecretStore secrets;
        AiKeyStore store(&prefs, &secrets);
        QCOMPARE(awaitResult(store.readConfig()), std::optional<AiProviderConfig>());
        QCOMPARE(awaitResult(store.readKey()), std::optional<QString>());

        prefs.storeIfOpen()->setString(QString::fromLatin1(AiKeyStore::kConfigKey),
                                       QStringLiteral(R"({"kind":"gemini"})"));
        QCOMPARE(awaitResult(store.readConfig()),
                 std::optional<AiProviderConfig>(AiProviderConfig{AiProviderKind::gemini, {}, {}}));
        secrets.secrets.insert(QString::fromLatin1(AiKeyStore::kApiKeyName), QStringLiteral("   "));
        QCOMPARE(awaitResult(store.readKey()), std::optional<QString>());
        secrets.secrets.insert(QString::fromLatin1(AiKeyStore::kApiKeyName), QStringLiteral(" sk-test-123 "));
        QCOMPARE(awaitResult(store.readKey()), std::optional<QString>(QStringLiteral("sk-test-123")));
        secrets.failing = true;
        QCOMPARE(awaitResult(store.readKey()), std::optional<QString>());
    }

    // The notifier reads the configuration once and keeps it.
    void configNotifier()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        SharedPreferencesProvider prefs([path] { return std::make_unique<JsonFilePreferencesStore>(path); });
        prefs.openNow();
        prefs.storeIfOpen()->setString(QString::fromLatin1(AiKeyStore::kConfigKey),
                                       QStringLiteral("{\"kind\":\"openRouter\",\"baseUrl\":\"https://me:pw@llm.example.org:8443/api/v1\"}"));
        MemorySecretStore secrets;
        AiKeyStore store(&prefs, &secrets);
        AiProviderConfigNotifier notifier(&store);
        QVERIFY(!notifier.hasValue());
        QTRY_VERIFY(notifier.hasValue());
        QVERIFY(notifier.configured());
        QCOMPARE(notifier.destinationName(), QStringLiteral("llm.example.org:8443"));
        prefs.storeIfOpen()->remove(QString::fromLatin1(AiKeyStore::kConfigKey));
        QVERIFY(notifier.configured());

        AiProviderConfigNotifier none(&store);
        QTRY_VERIFY(none.hasValue());
        QVERIFY(!none.configured());
        QCOMPARE(none.destinationName(), QString());
    }

    // A reload while a read is under way starts no other read (the chat page asks for one on every
    // change of the chat while a refused turn is shown), misses no change stored before it, and
    // keeps the value read before readable meanwhile.
    void oneReadAtATime()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        SharedPreferencesProvider prefs([path] { return std::make_unique<JsonFilePreferencesStore>(path); });
        prefs.openNow();
        const QString key = QString::fromLatin1(AiKeyStore::kConfigKey);
        prefs.storeIfOpen()->setString(key, QStringLiteral(R"({"kind":"gemini"})"));
        MemorySecretStore secrets;
        AiKeyStore store(&prefs, &secrets);
        AiProviderConfigNotifier notifier(&store);
        QTRY_VERIFY(notifier.hasValue());
        int reads = 0;
        connect(&notifier, &AsyncState::stateChanged, this, [&reads, &notifier] {
            if (!notifier.isLoading())
                ++reads;
        });

        notifier.reload();
        QVERIFY(notifier.isLoading());
        QCOMPARE(notifier.destinationName(), QStringLiteral("Google Gemini"));
        prefs.storeIfOpen()->setString(key, QStringLiteral(R"({"kind":"anthropic"})"));
        notifier.reload();
        notifier.reload();
        QTRY_VERIFY(!notifier.isLoading());
        QTest::qWait(50); // a second read would land now
        QCOMPARE(reads, 1);
        QCOMPARE(notifier.destinationName(), QStringLiteral("Anthropic Claude"));

        notifier.reload(); // once a read is over, the next one starts
        QVERIFY(notifier.isLoading());
        QTRY_COMPARE(reads, 2);
    }

    // Without a desktop keyring (as here, with no session bus) a read is no key, never a failure
    // and never a plain file.
    void keyringWithoutService()
    {
        KeychainSecretStore keyring;
        QCOMPARE(awaitResult(keyring.read(QStringLiteral("ai.provider_api_key")), 60000), std::optional<QString>());
    }
};

QTEST_GUILESS_MAIN(TestAiProviderConfig)
#include "tst_ai_provider_config.moc"
