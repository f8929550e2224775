#include "ai/models/ai_json.h"
#include "ai/store/ai_conversation_list_codec.h"
#include "ai/store/ai_conversation_store.h"
#include "base/durable_file.h"
#include "settings/preferences_store.h"
#include "settings/shared_preferences_provider.h"
#include "support/await_future.h"
#include "text/i18n.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <iostream>
#include <string>

using namespace clinova;

Q_DECLARE_METATYPE(clinova::DurableSync)
using clinova::test::awaitResult;

namespace {

const QString kConversations = QString::fromLatin1(AiConversationStore::kConversationsKey);
const QString kLegacy = QString::fromLatin1(AiConversationStore::kLegacyHistoryKey);
const QString kBackup = QString::fromLatin1(AiConversationStore::kBackupKey);

AiConversation conversation(const QString &id, const QString &question = QStringLiteral("Question"))
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000000);
    return AiConversation{id, at, at, {AiChatMessage{.role = AiChatRole::user, .text = question, .createdAt = at}}};
}

QStringList idsOf(const QList<AiConversation> &conversations)
{
    QStringList ids;
    for (const AiConversation &c : conversations)
        ids << c.id;
    return ids;
}

QString legacyHistory(int count)
{
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries << QStringLiteral(R"({"q":"Question %1","t":%2})").arg(i).arg(1700000000000 + i);
    return QLatin1Char('[') + entries.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A stored list of `count` conversations, each element written as `element` with %1 its number.
QString storedList(int count, const QString &element)
{
    QStringList elements;
    for (int i = 0; i < count; ++i)
        elements << element.arg(i);
    return QLatin1Char('[') + elements.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A text read at once as one JSON document: the conversations of its list, none when it is no list.
std::optional<QList<AiConversation>> readAtOnce(const QString &text)
{
    const std::optional<aijson::Json> json = aijson::decode(text.toUtf8());
    if (!json || !json->is_array())
        return std::nullopt;
    QList<AiConversation> conversations;
    for (const aijson::Json &element : *json) {
        if (auto conversation = AiConversation::fromJson(element))
            conversations.append(*conversation);
    }
    return conversations;
}

// A preferences file in a temporary folder, the provider over it and the store under test.
// `reopen` reads the file again, as the next start would.
struct Fixture
{
    QTemporaryDir dir;
    JsonFilePreferencesStore *prefs = nullptr;
    std::unique_ptr<SharedPreferencesProvider> provider;
    std::unique_ptr<AiConversationStore> store;

    explicit Fixture(const std::function<void(PreferencesStore &)> &seed = {})
    {
        if (seed) {
            JsonFilePreferencesStore initial(path());
            seed(initial);
            initial.commit();
        }
        reopen();
    }
    QString path() const { return dir.filePath(QStringLiteral("preferences.json")); }
    void reopen()
    {
        store.reset();
        provider = std::make_unique<SharedPreferencesProvider>([this] {
            auto opened = std::make_unique<JsonFilePreferencesStore>(path());
            prefs = opened.get();
            return opened;
        });
        store = std::make_unique<AiConversationStore>(provider.get());
    }
    // The text stored under `key` as the file holds it.
    std::optional<QString> onDisk(const QString &key) const { return JsonFilePreferencesStore(path()).getString(key); }
};

// --- Another window: a child process on the same preferences file ---

// Reads commands from standard input, one a line ("load", "save <id>", "remove <id>"), runs each
// on its own store and prints "ids " and the resulting ids, comma-separated ("failed" on failure).
int runWindow(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SharedPreferencesProvider provider(
        [path = QString::fromLocal8Bit(argv[2])] { return std::make_unique<JsonFilePreferencesStore>(path); });
    AiConversationStore store(&provider);
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList command = QString::fromStdString(line).split(QLatin1Char(' '));
        QFuture<QList<AiConversation>> done = command.first() == QLatin1String("save")
                                                  ? store.save(conversation(command.value(1)))
                                              : command.first() == QLatin1String("remove") ? store.remove(command.value(1))
                                                                                            : store.load();
        while (!done.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        try {
            std::cout << "ids " << idsOf(done.result()).join(QLatin1Char(',')).toStdString() << std::endl;
        } catch (const std::exception &) {
            std::cout << "failed" << std::endl;
        }
    }
    return 0;
}

// The parent's side of such a window.
class Window
{
public:
    explicit Window(const QString &path)
    {
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--window"), path});
    }
    ~Window()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    // The ids the command gave, or "failed"/"no answer".
    QString ask(const QString &command)
    {
        m_process.write(command.toUtf8() + '\n');
        QDeadlineTimer deadline(30000);
        while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(100);
        if (!m_process.canReadLine())
            return QStringLiteral("no answer");
        const QString answer = QString::fromUtf8(m_process.readLine()).trimmed();
        return answer.startsWith(QLatin1String("ids")) ? answer.mid(4) : answer;
    }

private:
    QProcess m_process;
};

QString joinedIds(const QList<AiConversation> &conversations)
{
    return idsOf(conversations).join(QLatin1Char(','));
}

// The ids of the list the file holds, as the next start reads it.
QString idsOnDisk(const Fixture &f)
{
    return joinedIds(AiConversationStore::decode(f.onDisk(kConversations).value_or(QStringLiteral("[]"))).value());
}

} // namespace

class TestAiConversationStore : public QObject
{
    Q_OBJECT
private slots:
    void nothingStored()
    {
        Fixture f;
        QVERIFY(awaitResult(f.store->load()).isEmpty());
        QVERIFY(!f.prefs->contains(kConversations));
        QVERIFY(!f.onDisk(kConversations));
    }

    void everyStoredFormRoundTrips()
    {
        Fixture f;
        const AiCalculationSnapshot snapshot{
            .calculatorId = QStringLiteral("bmi"),
            .title = QStringLiteral("BMI"),
            .route = QStringLiteral("/calc/bmi"),
            .inputs = {{QStringLiteral("weight"), QStringLiteral("Weight (kg)"), 72.5, QStringLiteral("kg")},
                       {QStringLiteral("height"), QStringLiteral("Height (cm)"), 180, std::nullopt}},
            .outputs = {{QStringLiteral("result"), QStringLiteral("Result"), QStringLiteral("22.2"),
                         QStringLiteral("kg/m²")}},
            .interpretation = QStringLiteral("Normal"),
            .language = QStringLiteral("en"),
            .appVersion = QStringLiteral("1.0.0"),
            .catalogVersion = QStringLiteral("7"),
            .createdAt = QDateTime::fromMSecsSinceEpoch(1700000000001)};
        AiConversation full = conversation(QStringLiteral("c1700000000000001"), QStringLiteral("Çocukta doz? 😀"));
        full.messages.append(AiChatMessage{.role = AiChatRole::user,
                                           .text = QString(),
                                           .createdAt = QDateTime::fromMSecsSinceEpoch(1700000000002),
                                           .context = AiChatContext(snapshot)});
        full.messages.append(AiChatMessage{.role = AiChatRole::assistant,
                                           .text = QStringLiteral("BMI is 22.2."),
                                           .createdAt = QDateTime::fromMSecsSinceEpoch(1700000000003),
                                           .citations = {{QStringLiteral("bmi"), AiSourceType::calculator,
                                                          QStringLiteral("BMI"), QStringLiteral("quote"), true}},
                                           .outOfScope = false,
                                           .generalContext = QStringLiteral("A note.")});
        full.messages.append(AiChatMessage{
            .role = AiChatRole::assistant,
            .text = QStringLiteral("Shall I run BMI?"),
            .createdAt = QDateTime::fromMSecsSinceEpoch(1700000000004),
            .proposesCalculation = true,
            .proposal = AiCalculationProposal{QStringLiteral("bmi"),
                                              {{"weight", 72}, {"height", 180.0}, {"note", QStringLiteral("ğ")}}}});
        full.updatedAt = QDateTime::fromMSecsSinceEpoch(1700000000004);
        QCOMPARE(awaitResult(f.store->save(full)), QList<AiConversation>{full});
        f.reopen();
        QCOMPARE(awaitResult(f.store->load()), QList<AiConversation>{full});
    }

    // A citation is stored with the rule its shown text was made by. One that an earlier version
    // found (stored without a rule, or under a lower one: a clause fragment that rule showed)
    // reopens as its stored text, neither verified nor refused but checked earlier, and stays so
    // when its conversation is saved again; one an earlier version did not find stays not found;
    // one stored by this version reopens as it was stored. Nothing else of the conversation changes.
    void citationsReopenVouchedForOnlyByTheirRule_data()
    {
        QTest::addColumn<QString>("citation"); // as stored
        QTest::addColumn<QString>("state");    // as reopened
        const QString fragment = QStringLiteral("Linezolid oder Triptanen einnehmen.");
        const auto stored = [&fragment](bool verified) {
            const AiCitation citation{QStringLiteral("sertralin"), AiSourceType::drug, QStringLiteral("Sertralin"),
                                      fragment, verified};
            return QString::fromUtf8(aijson::dump(citation.toJson()));
        };
        const QString earlier = QStringLiteral(R"({"i":"sertralin","ty":"drug","ti":"Sertralin","q":"%1",%2})");
        QTest::newRow("found before rules were marked") << earlier.arg(fragment, R"("v":true)") << "checked earlier";
        QTest::newRow("found under the rule before") << earlier.arg(fragment, R"("v":true,"sr":1)")
                                                     << "checked earlier";
        QTest::newRow("not found before rules were marked") << earlier.arg(fragment, R"("v":false)") << "not found";
        QTest::newRow("not found under the rule before") << earlier.arg(fragment, R"("v":false,"sr":1)")
                                                         << "not found";
        QTest::newRow("verified by this version") << stored(true) << "verified";
        QTest::newRow("not found by this version") << stored(false) << "not found";
    }
    void citationsReopenVouchedForOnlyByTheirRule()
    {
        QFETCH(QString, citation);
        QFETCH(QString, state);
        const QString stored = QStringLiteral(
            R"([{"id":"c1","c":1700000000000,"u":1700000000002,"m":[{"r":"user","x":"Sertralin und Linezolid?","t":1700000000000},)"
            R"({"r":"assistant","x":"Nicht zusammen einnehmen.","t":1700000000001,"c":[%1]}]}])").arg(citation);
        Fixture f([&](PreferencesStore &s) { s.setString(kConversations, stored); });
        const auto check = [&](const QList<AiConversation> &loaded, qsizetype messages) {
            QCOMPARE(loaded.size(), 1);
            QCOMPARE(loaded.first().messages.size(), messages);
            const QList<AiCitation> &citations = loaded.first().messages.at(1).citations;
            QCOMPARE(citations.size(), 1);
            const AiCitation &c = citations.first();
            QCOMPARE(QString::fromLatin1(c.verified ? "verified" : c.checkedEarlier ? "checked earlier" : "not found"),
                     state);
            QVERIFY(!c.verified || !c.checkedEarlier);
            QCOMPARE(citations.first().quote, QStringLiteral("Linezolid oder Triptanen einnehmen."));
            QCOMPARE(citations.first().id, QStringLiteral("sertralin"));
            QCOMPARE(citations.first().title, QStringLiteral("Sertralin"));
        };
        const QList<AiConversation> loaded = awaitResult(f.store->load());
        check(loaded, 2);
        if (QTest::currentTestFailed())
            return;

        // Asked in again: saved with the next question, it reopens the same after a restart.
        AiConversation asked = loaded.first();
        asked.messages.append(AiChatMessage{.role = AiChatRole::user,
                                            .text = QStringLiteral("Und Tramadol?"),
                                            .createdAt = QDateTime::fromMSecsSinceEpoch(1700000000003)});
        awaitResult(f.store->save(asked));
        f.reopen();
        check(awaitResult(f.store->load()), 3);
    }

    void legacyHistoryMigrates_data()
    {
        QTest::addColumn<QString>("history");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("unusable entries skipped") << R"([{"q":"  ","t":5},"text",{"q":" Sepsis? ","t":1700000000000}])"
                                                  << QStringList{"legacy-1700000000000-0"};
        QTest::newRow("time missing is the epoch")
            << R"([{"q":"a"},{"q":"b","t":"x"}])" << QStringList{"legacy-0-0", "legacy-0-1"};
        QTest::newRow("fraction cut") << R"([{"q":"a","t":12.9}])" << QStringList{"legacy-12-0"};
        QTest::newRow("not a list") << R"({"q":"a"})" << QStringList{};
        QTest::newRow("not JSON") << "[{" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void legacyHistoryMigrates()
    {
        QFETCH(QString, history);
        QFETCH(QStringList, ids);
        Fixture f([&](PreferencesStore &s) { s.setString(kLegacy, history); });
        const QList<AiConversation> loaded = awaitResult(f.store->load());
        QTEST(idsOf(loaded), "ids");
        for (const AiConversation &c : loaded) {
            QCOMPARE(c.messages.size(), 1);
            QCOMPARE(c.createdAt, c.messages.first().createdAt);
            QCOMPARE(c.updatedAt, c.createdAt);
            QVERIFY(c.messages.first().text == c.messages.first().text.trimmed());
        }
        // Written under the new key only when it gave any; the older key stays until `clear`.
        QCOMPARE(f.onDisk(kConversations).has_value(), !ids.isEmpty());
        QCOMPARE(f.onDisk(kLegacy), std::optional<QString>(history));
        if (!ids.isEmpty()) {
            QCOMPARE(loaded.first().messages.first().text, loaded.first().messages.first().text.trimmed());
            f.reopen();
            QCOMPARE(idsOf(awaitResult(f.store->load())), ids);
        }
    }

    void legacyHistoryKeepsFifty()
    {
        Fixture f([](PreferencesStore &s) { s.setString(kLegacy, legacyHistory(60)); });
        const QList<AiConversation> loaded = awaitResult(f.store->load());
        QCOMPARE(loaded.size(), 50);
        QCOMPARE(loaded.last().id, QStringLiteral("legacy-1700000000049-49"));
        QCOMPARE(loaded.last().title(), QStringLiteral("Question 49"));
    }

    void savingOrdersAndCaps()
    {
        Fixture f;
        for (int i = 0; i < 50; ++i)
            awaitResult(f.store->save(conversation(QStringLiteral("c%1").arg(i))));
        QList<AiConversation> list = awaitResult(f.store->load());
        QCOMPARE(list.size(), 50);
        QCOMPARE(list.first().id, QStringLiteral("c49"));

        // An id already stored moves to the front without a duplicate.
        list = awaitResult(f.store->save(conversation(QStringLiteral("c10"), QStringLiteral("Changed"))));
        QCOMPARE(list.size(), 50);
        QCOMPARE(idsOf(list).count(QStringLiteral("c10")), 1);
        QCOMPARE(list.first().title(), QStringLiteral("Changed"));
        QCOMPARE(list.at(1).id, QStringLiteral("c49"));

        // A 51st drops the oldest-saved one.
        list = awaitResult(f.store->save(conversation(QStringLiteral("c50"))));
        QCOMPARE(list.size(), 50);
        QCOMPARE(list.first().id, QStringLiteral("c50"));
        QVERIFY(!idsOf(list).contains(QStringLiteral("c0")));
        f.reopen();
        QCOMPARE(idsOf(awaitResult(f.store->load())), idsOf(list));

        // A conversation without messages changes nothing.
        const QString before = *f.onDisk(kConversations);
        const AiConversation empty{QStringLiteral("c99"), {}, {}, {}};
        QCOMPARE(idsOf(awaitResult(f.store->save(empty))), idsOf(list));
        QCOMPARE(*f.onDisk(kConversations), before);
    }

    void deletingAndClearing()
    {
        Fixture f([](PreferencesStore &s) { s.setString(kLegacy, legacyHistory(2)); });
        QCOMPARE(awaitResult(f.store->load()).size(), 2);
        awaitResult(f.store->save(conversation(QStringLiteral("c1"))));
        const QString before = *f.onDisk(kConversations);
        QCOMPARE(awaitResult(f.store->remove(QStringLiteral("nope"))).size(), 3);
        QCOMPARE(idsOnDisk(f), joinedIds(AiConversationStore::decode(before).value()));

        QCOMPARE(idsOf(awaitResult(f.store->remove(QStringLiteral("c1")))),
                 (QStringList{"legacy-1700000000000-0", "legacy-1700000000001-1"}));
        awaitResult(f.store->remove(QStringLiteral("legacy-1700000000000-0")));
        awaitResult(f.store->remove(QStringLiteral("legacy-1700000000001-1")));
        // After the last one is gone the key holds a list of no conversation (only what was
        // deleted): the older history stays behind.
        QCOMPARE(readAtOnce(*f.onDisk(kConversations)), QList<AiConversation>());
        QVERIFY(awaitResult(f.store->load()).isEmpty());

        // A clear removes the older history too; the key keeps only what was deleted, the
        // conversations it removed among them, as ids (which a reader that knows only deleted
        // ids honours), and no time.
        awaitResult(f.store->save(conversation(QStringLiteral("c3"))));
        QVERIFY(awaitResult(f.store->clear()).isEmpty());
        QVERIFY(!f.onDisk(kLegacy));
        QCOMPARE(readAtOnce(*f.onDisk(kConversations)), QList<AiConversation>());
        const aijson::Json record = aijson::decode(f.onDisk(kConversations)->toUtf8())->at(0);
        QVERIFY(!record.contains("cleared"));
        QCOMPARE(record.at("deleted").back(), aijson::Json("c3"));
        f.reopen();
        QVERIFY(awaitResult(f.store->load()).isEmpty());
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(f.store->save(conversation(QStringLiteral("c3")))));
        // A conversation begun after the clear is stored, whatever its time.
        QCOMPARE(idsOf(awaitResult(f.store->save(conversation(QStringLiteral("c4"))))), QStringList{"c4"});
    }

    void unreadableListIsKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("malformed JSON") << R"([{"id":"c1","m":[{"r":"user","x":"Hi","t":1}]})";
        QTest::newRow("not a list") << R"({"id":"c1"})";
        QTest::newRow("cut short") << "[{\"id\":\"c1\",\"c\":1,\"u\":1,\"m\":[{\"r\":\"user\",\"x\":\"Sep";
    }
    void unreadableListIsKept()
    {
        QFETCH(QString, stored);
        Fixture f([&](PreferencesStore &s) {
            s.setString(kConversations, stored);
            s.setString(kLegacy, legacyHistory(3));
        });
        // Loads as empty (the older history is not looked at), the text kept under the backup key.
        QVERIFY(awaitResult(f.store->load()).isEmpty());
        QCOMPARE(f.onDisk(kBackup), std::optional<QString>(stored));
        QCOMPARE(f.onDisk(kConversations), std::optional<QString>(stored));
        // The next write replaces the list; the backup survives it.
        QCOMPARE(idsOf(awaitResult(f.store->save(conversation(QStringLiteral("c2"))))), QStringList{"c2"});
        QCOMPARE(f.onDisk(kBackup), std::optional<QString>(stored));
        // Clearing the history removes its backup too.
        awaitResult(f.store->clear());
        QVERIFY(!f.onDisk(kBackup));
    }

    void unreadableListIsNeverOverwrittenWithoutItsBackup()
    {
        const QString stored = QStringLiteral("[{");
        Fixture f([&](PreferencesStore &s) { s.setString(kConversations, stored); });
        f.provider->openNow();
        f.prefs->setFailWritesForTesting(true);
        QVERIFY(awaitResult(f.store->load()).isEmpty());
        QVERIFY(!f.prefs->contains(kBackup));
        try {
            awaitResult(f.store->save(conversation(QStringLiteral("c1"))));
            QFAIL("saved over an unreadable list without its backup");
        } catch (const AiConversationStoreError &e) {
            QVERIFY(QByteArray(e.what()).contains("no copy"));
        }
        QVERIFY_THROWS_EXCEPTION(AiConversationStoreError, awaitResult(f.store->remove(QStringLiteral("c1"))));
        QCOMPARE(f.prefs->getString(kConversations), std::optional<QString>(stored));
        f.prefs->setFailWritesForTesting(false);
        f.reopen();
        QCOMPARE(f.onDisk(kConversations), std::optional<QString>(stored));
    }

    void oneUnreadableElementSkipped()
    {
        const QString stored = R"([{"id":"c1","c":1,"u":1,"m":[{"r":"user","x":"A","t":1}]},{"id":"c2","m":"x"},7,)"
                               R"({"id":"c3","c":1,"u":1,"m":[{"r":"user","x":"B","t":1}]}])";
        Fixture f([&](PreferencesStore &s) { s.setString(kConversations, stored); });
        QCOMPARE(idsOf(awaitResult(f.store->load())), (QStringList{"c1", "c3"}));
        QVERIFY(!f.onDisk(kBackup));
    }

    // A save writes the conversations it did not change as they were stored (here with spaces the
    // store would not write), and the conversations that did not read as one are dropped.
    void unchangedConversationsKeepTheirStoredForm()
    {
        const QString kept = R"({ "id":"c1", "c":1, "u":1, "m":[ {"r":"user","x":"A","t":1} ] })";
        const QString stored = QStringLiteral("[ ") + kept + QStringLiteral(R"( , {"id":"c2","m":"x"} ])");
        Fixture f([&](PreferencesStore &s) { s.setString(kConversations, stored); });
        QCOMPARE(idsOf(awaitResult(f.store->load())), (QStringList{"c1"}));
        const AiConversation added = conversation(QStringLiteral("c3"));
        awaitResult(f.store->save(added));
        const QString written = *f.onDisk(kConversations);
        QCOMPARE(written, QStringLiteral("[") + AiConversationStore::encode({added}).mid(1).chopped(1)
                              + QLatin1Char(',') + kept + QLatin1Char(']'));
        f.reopen();
        QCOMPARE(idsOf(awaitResult(f.store->load())), (QStringList{"c3", "c1"}));
    }

    // A write that fails reaches the caller, saying once what failed: in English, and by the key
    // of its text in the user's language (German and Turkish written, not left in English).
    void failedWritesReachTheCaller()
    {
        const auto failureOf = [](QFuture<QList<AiConversation>> done) {
            try {
                awaitResult(done);
            } catch (const AiConversationStoreError &e) {
                for (const QString &lang : {QStringLiteral("de"), QStringLiteral("tr")}) {
                    const QString text = t(e.textKey(), lang);
                    if (text == e.textKey() || text == QString::fromUtf8(e.what()))
                        return QStringLiteral("not written in ") + lang;
                }
                return QString::fromUtf8(e.what());
            }
            return QString();
        };
        Fixture f;
        awaitResult(f.store->save(conversation(QStringLiteral("c1"))));
        f.prefs->setFailWritesForTesting(true);
        QCOMPARE(failureOf(f.store->save(conversation(QStringLiteral("c2")))),
                 QStringLiteral("The chat history could not be written."));
        QCOMPARE(failureOf(f.store->remove(QStringLiteral("c1"))), QStringLiteral("The chat history could not be written."));
        QCOMPARE(failureOf(f.store->clear()), QStringLiteral("The chat history could not be cleared."));
        // Nothing changed, in memory or on disk.
        QCOMPARE(idsOf(awaitResult(f.store->load())), QStringList{"c1"});
        f.prefs->setFailWritesForTesting(false);
        f.reopen();
        QCOMPARE(idsOf(awaitResult(f.store->load())), QStringList{"c1"});
    }

    // A flush that fails before the file is replaced fails the change, which then holds neither in
    // memory nor on the disk; one that fails after (the folder's) leaves the change done, as the
    // disk holds it: a clear-all that cleared is never reported as failed.
    void aFailedFlushFailsOnlyAChangeNotInPlace_data()
    {
        QTest::addColumn<DurableSync>("failing");
        QTest::addColumn<bool>("done");
        QTest::newRow("temporary file") << DurableSync::file << false;
        QTest::newRow("folder after the rename") << DurableSync::folder << true;
    }
    void aFailedFlushFailsOnlyAChangeNotInPlace()
    {
        QFETCH(DurableSync, failing);
        QFETCH(bool, done);
        Fixture f;
        awaitResult(f.store->save(conversation(QStringLiteral("c1"))));
        QFile file(f.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        setSyncFailureForTesting([failing](DurableSync sync, const QString &) { return sync == failing; });
        bool cleared = false;
        try {
            awaitResult(f.store->clear());
            cleared = true;
        } catch (const AiConversationStoreError &) {
        }
        setSyncFailureForTesting({});
        QCOMPARE(cleared, done);
        QCOMPARE(idsOf(awaitResult(f.store->load())), done ? QStringList() : QStringList{"c1"});
        if (!done) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
        f.reopen();
        QCOMPARE(idsOf(awaitResult(f.store->load())), done ? QStringList() : QStringList{"c1"});
    }

    // The stored list is read and written conversation by conversation (in parallel from eight on):
    // it must read and write exactly as the whole document does.
    void listReadAsOneDocument_data()
    {
        QTest::addColumn<QString>("text");
        const QString element =
            QStringLiteral("{\"id\":\"c%1\",\"c\":1,\"u\":2,\"m\":[{\"r\":\"user\",\"x\":\"a,]}\\\"[{\",\"t\":1}]}");
        const QString deep = QString(255, QLatin1Char('[')) + QString(255, QLatin1Char(']'));
        QTest::newRow("empty") << "[]";
        QTest::newRow("blank") << " \n[ \t\r\n] ";
        QTest::newRow("brackets and quotes inside texts") << storedList(3, element);
        QTest::newRow("many") << storedList(12, element);
        QTest::newRow("many, one element no conversation") << storedList(12, element).replace("\"c5\"", "5");
        QTest::newRow("many, one element broken") << storedList(12, element).replace("\"c5\",", "\"c5\"");
        QTest::newRow("empty element") << "[,]";
        QTest::newRow("empty last element") << storedList(9, element).chopped(1) + ",]";
        QTest::newRow("two commas") << storedList(9, element).replace("},{", "},,{");
        QTest::newRow("brackets crossed") << "[{]}";
        QTest::newRow("unterminated string") << "[\"a\\\"]";
        QTest::newRow("text after the list") << "[] x";
        QTest::newRow("list closed twice") << "[[]]]";
        QTest::newRow("not closed") << "[[]";
        QTest::newRow("object") << "{}";
        QTest::newRow("byte order mark first") << QString(QChar(0xFEFF)) + storedList(2, element);
        QTest::newRow("byte order mark in the list") << QStringLiteral("[") + QChar(0xFEFF) + QStringLiteral("1]");
        QTest::newRow("nested as deep as allowed") << storedList(9, element).chopped(1) + "," + deep + "]";
        QTest::newRow("nested too deep") << storedList(9, element).chopped(1) + ",[" + deep + "]]";
        // What the list's reader decodes itself: escapes, numbers of every kind, repeated names.
        const QString message =
            QStringLiteral("{\"id\":\"c%1\",\"c\":%2,\"u\":%3,\"m\":[{\"r\":\"user\",\"x\":%4,\"t\":%2}]}");
        QTest::newRow("escapes in texts") << storedList(
            9, message.arg("%1", "1", "2", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t \\u00e9\\u20AC \\uD83D\\uDE00 a\\u0000b\""));
        QTest::newRow("escaped lone surrogate") << storedList(9, message.arg("%1", "1", "2", "\"\\uD83D\""));
        QTest::newRow("characters as they are") << storedList(9, message.arg("%1", "1", "2", "\"ğüşİ 😀\""));
        // A byte-order mark is text inside a string, at its start too (where UTF-8 readers drop it).
        QTest::newRow("a role written with a byte-order mark") << "[{\"id\":\"1\",\"m\":[{\"r\":\"\\uFEFFuser\",\"x\":\"n\"}]}]";
        QTest::newRow("roles written with byte-order marks")
            << storedList(9, message.arg("%1", "1", "2", "\"x\"").replace("\"user\"", QStringLiteral("\"\uFEFFuser\"")));
        QTest::newRow("texts that begin with byte-order marks")
            << storedList(9, message.arg("%1", "1", "2", "\"\\uFEFF\\uFEFFx\""))
                   .replace("\"c3\"", QStringLiteral("\"\uFEFFc3\""));
        QTest::newRow("times of every kind")
            << storedList(9, message.arg("%1", "1e3", "-0", "\"x\"").replace("\"t\":1e3", "\"t\":1.0"));
        QTest::newRow("times out of range") << storedList(9, message.arg("%1", "1e300", "-1700000000000.9", "\"x\""));
        QTest::newRow("number too large") << storedList(9, message.arg("%1", "1e400", "2", "\"x\""));
        QTest::newRow("name repeated") << storedList(9, message.arg("%1", "1", "2", "\"x\",\"x\":\"y\""));
        QTest::newRow("text after an element") << storedList(9, message.arg("%1", "1", "2", "\"x\"") + "}");
        const QString snapshot = QStringLiteral(
            "{\"id\":\"c%1\",\"m\":[{\"r\":\"user\",\"x\":\"\",\"t\":1,\"a\":{\"kind\":\"calculation\","
            "\"calculatorId\":\"bmi\",\"title\":\"BMI\",\"route\":\"/calc/bmi\",\"inputs\":[%2],\"outputs\":[],"
            "\"interpretation\":\"\",\"language\":\"en\",\"createdAt\":1}}]}");
        const QString input = QStringLiteral("{\"id\":\"w%1\",\"label\":\"W\",\"value\":%2}");
        QTest::newRow("values of every kind")
            << storedList(9,
                          snapshot.arg("%1",
                                       QStringList{input.arg("1", "1"), input.arg("2", "1.0"), input.arg("3", "-0"),
                                                   input.arg("4", "1e3"), input.arg("5", "18446744073709551615"),
                                                   input.arg("6", "true"), input.arg("7", "\"7\"")}
                                           .join(",")));
        QTest::newRow("value no primitive") << storedList(9, snapshot.arg("%1", input.arg("1", "null")));
        // The calculation a reply proposed, and the rule of a citation, as the tree reads them.
        const QString reply = QStringLiteral(
            "{\"id\":\"c%1\",\"m\":[{\"r\":\"assistant\",\"x\":\"a\",\"t\":1,\"p\":true,\"pc\":"
            "{\"calculatorId\":\"bmi\",\"inputs\":{%2}},\"c\":[{\"i\":\"d\",\"ty\":\"drug\",\"v\":true,\"sr\":%3}]}]}");
        QTest::newRow("proposed values of every kind")
            << storedList(9, reply.arg("%1", "\"a\":1,\"b\":1.0,\"c\":-0,\"d\":1e3,\"e\":18446744073709551615,"
                                             "\"f\":true,\"g\":\"7\"", "1"));
        QTest::newRow("a proposed input named twice") << storedList(9, reply.arg("%1", "\"a\":null,\"a\":1", "1"));
        QTest::newRow("a proposed input named with a byte-order mark")
            << storedList(9, reply.arg("%1", "\"\\uFEFFa\":1", "1"));
        QTest::newRow("a proposed input no primitive") << storedList(9, reply.arg("%1", "\"a\":[1]", "1"));
        for (const char *rule : {"0", "1", "2", "3", "1.0", "2.0", "1e0", "\"1\"", "\"2\"", "18446744073709551615",
                                 "18446744073709551617", "-1"})
            QTest::newRow(qPrintable(QStringLiteral("a citation's rule written ") + QLatin1String(rule)))
                << storedList(9, reply.arg("%1", "", QLatin1String(rule)));
    }
    void listReadAsOneDocument()
    {
        QFETCH(QString, text);
        const std::optional<QList<AiConversation>> read = AiConversationStore::decode(text);
        const std::optional<QList<AiConversation>> expected = readAtOnce(text);
        QCOMPARE(read.has_value(), expected.has_value());
        if (!read)
            return;
        QCOMPARE(idsOf(*read), idsOf(*expected));
        QVERIFY(*read == *expected);
        aijson::Json list = aijson::Json::array();
        for (const AiConversation &conversation : *read)
            list.push_back(conversation.toJson());
        QCOMPARE(AiConversationStore::encode(*read), QString::fromUtf8(aijson::dump(list)));
    }

    void operationsRunOneAfterAnother()
    {
        Fixture f;
        awaitResult(f.store->save(conversation(QStringLiteral("c1"))));
        auto second = f.store->save(conversation(QStringLiteral("c2")));
        auto third = f.store->save(conversation(QStringLiteral("c3")));
        auto removed = f.store->remove(QStringLiteral("c2"));
        QCOMPARE(idsOf(awaitResult(removed)), (QStringList{"c3", "c1"}));
        QCOMPARE(idsOf(awaitResult(second)), (QStringList{"c2", "c1"}));
        QCOMPARE(idsOf(awaitResult(third)), (QStringList{"c3", "c2", "c1"}));
        f.reopen();
        QCOMPARE(idsOf(awaitResult(f.store->load())), (QStringList{"c3", "c1"}));

        // An operation that starts while a write fails sees the list put back.
        f.provider->openNow();
        f.prefs->setFailWritesForTesting(true);
        auto failed = f.store->save(conversation(QStringLiteral("c4")));
        auto loaded = f.store->load();
        QCOMPARE(idsOf(awaitResult(loaded)), (QStringList{"c3", "c1"}));
        QVERIFY_THROWS_EXCEPTION(AiConversationStoreError, awaitResult(failed));
        f.prefs->setFailWritesForTesting(false);
        QCOMPARE(idsOf(awaitResult(f.store->save(conversation(QStringLiteral("c5"))))),
                 (QStringList{"c5", "c3", "c1"}));
    }

    void listChangedElsewhereIsReadAgain()
    {
        Fixture f;
        awaitResult(f.store->save(conversation(QStringLiteral("c1"))));
        const QString text = *f.prefs->getString(kConversations);
        f.prefs->setString(kConversations, QString(text).replace(QStringLiteral("c1"), QStringLiteral("c9")));
        QCOMPARE(idsOf(awaitResult(f.store->load())), QStringList{"c9"});
        QCOMPARE(idsOf(awaitResult(f.store->save(conversation(QStringLiteral("c2"))))), (QStringList{"c2", "c9"}));
        f.reopen();
        QCOMPARE(idsOf(awaitResult(f.store->load())), (QStringList{"c2", "c9"}));
    }

    // Two windows (processes) on one preferences file, each holding the list it read: every save
    // and deletion is made to the list on the disk, so neither window drops the other's
    // conversations and a deletion in one is not undone by the other's next save.
    void twoWindowsKeepEachOthersConversations()
    {
        Fixture a;
        QCOMPARE(joinedIds(awaitResult(a.store->load())), QString());
        Window b(a.path());
        QCOMPARE(b.ask(QStringLiteral("load")), QString());

        QCOMPARE(joinedIds(awaitResult(a.store->save(conversation(QStringLiteral("a1"))))), QStringLiteral("a1"));
        QCOMPARE(b.ask(QStringLiteral("save b1")), QStringLiteral("b1,a1"));
        // A still holds only its own list, and saves over it.
        QCOMPARE(joinedIds(awaitResult(a.store->save(conversation(QStringLiteral("a2"))))), QStringLiteral("a2,b1,a1"));
        QCOMPARE(b.ask(QStringLiteral("save b2")), QStringLiteral("b2,a2,b1,a1"));

        // A deletes B's conversation; B, which still holds it, saves another one.
        QCOMPARE(joinedIds(awaitResult(a.store->remove(QStringLiteral("b1")))), QStringLiteral("b2,a2,a1"));
        QCOMPARE(b.ask(QStringLiteral("save b3")), QStringLiteral("b3,b2,a2,a1"));
        // B deletes one of A's; A saves it no more, and saves an older one of its own again.
        QCOMPARE(b.ask(QStringLiteral("remove a1")), QStringLiteral("b3,b2,a2"));
        QCOMPARE(joinedIds(awaitResult(a.store->save(conversation(QStringLiteral("a2"), QStringLiteral("Again"))))),
                 QStringLiteral("a2,b3,b2"));

        a.reopen();
        QCOMPARE(joinedIds(awaitResult(a.store->load())), QStringLiteral("a2,b3,b2"));
        QCOMPARE(awaitResult(a.store->load()).first().messages.first().text, QStringLiteral("Again"));
    }

    // One conversation open in two windows (two stores over one file, each holding what it read):
    // both ask in it and save, each its own copy. Every save keeps the questions and answers the
    // other window added (in time order, none twice, also when a window saves its copy again),
    // a load shows what the other window saved without waiting for a write of its own, and the
    // next start reads both windows' turns.
    void twoWindowsKeepEachOthersTurnsInOneConversation()
    {
        const auto at = [](qint64 ms) { return QDateTime::fromMSecsSinceEpoch(1700000000000 + ms); };
        const auto turn = [&](const QString &question, qint64 ms) {
            return QList<AiChatMessage>{{.role = AiChatRole::user, .text = question, .createdAt = at(ms)},
                                        {.role = AiChatRole::assistant,
                                         .text = question + QStringLiteral(" answered"),
                                         .createdAt = at(ms + 2)}};
        };
        const auto texts = [](const QList<AiConversation> &list) {
            QStringList out;
            for (const AiChatMessage &m : list.value(0).messages)
                out << m.text;
            return out;
        };
        Fixture a;
        SharedPreferencesProvider otherPrefs(
            [path = a.path()] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore b(&otherPrefs);
        QVERIFY(awaitResult(b.load()).isEmpty());

        const AiConversation started{QStringLiteral("c1"), at(0), at(2), turn(QStringLiteral("Q0"), 0)};
        awaitResult(a.store->save(started));
        // B has written nothing since it read the file: its load reads the file again.
        const QList<AiConversation> seenInB = awaitResult(b.load());
        QCOMPARE(texts(seenInB), (QStringList{"Q0", "Q0 answered"}));

        // Both ask in the same conversation, A first; B saves its copy, without A's turn.
        AiConversation inA = started.copyWith(started.messages + turn(QStringLiteral("A1"), 10), at(12));
        AiConversation inB =
            seenInB.first().copyWith(seenInB.first().messages + turn(QStringLiteral("B1"), 11), at(13));
        awaitResult(a.store->save(inA));
        // Each answer right after its own question, the turns in the order of their questions.
        const QStringList both{"Q0", "Q0 answered", "A1", "A1 answered", "B1", "B1 answered"};
        QCOMPARE(texts(awaitResult(b.save(inB))), both);
        // A saves its copy again, then asks once more: B's turn stays, nothing is doubled.
        QCOMPARE(texts(awaitResult(a.store->save(inA))), both);
        inA = inA.copyWith(inA.messages + turn(QStringLiteral("A2"), 20), at(22));
        const QStringList all = both + QStringList{"A2", "A2 answered"};
        QCOMPARE(texts(awaitResult(a.store->save(inA))), all);
        // B, having read A's turns, saves its copy once more.
        QCOMPARE(texts(awaitResult(b.load())), all);
        QCOMPARE(texts(awaitResult(b.save(inB))), all);

        // Each window stores its question when it asks, and the answer when it comes: B's
        // question, asked after A's, stays after A's answer.
        const auto asked = [&](const AiConversation &c, const QString &question, qint64 ms) {
            return c.copyWith(c.messages + turn(question, ms).mid(0, 1), at(ms));
        };
        const auto answered = [&](const AiConversation &c, qint64 ms) {
            const AiChatMessage &question = c.messages.last();
            return c.copyWith(c.messages + turn(question.text, ms - 2).mid(1), at(ms));
        };
        const AiConversation askedInA = asked(inA, QStringLiteral("A3"), 30);
        const AiConversation askedInB = asked(inB, QStringLiteral("B3"), 31);
        awaitResult(a.store->save(askedInA));
        awaitResult(b.save(askedInB));
        awaitResult(a.store->save(answered(askedInA, 32)));
        const QStringList interleaved = all + QStringList{"A3", "A3 answered", "B3", "B3 answered"};
        QCOMPARE(texts(awaitResult(b.save(answered(askedInB, 33)))), interleaved);

        a.reopen();
        const QList<AiConversation> restarted = awaitResult(a.store->load());
        QCOMPARE(idsOf(restarted), QStringList{"c1"});
        QCOMPARE(texts(restarted), interleaved);
        QCOMPARE(restarted.first().updatedAt, at(33));
    }

    // A conversation deleted in one window, or the whole history cleared there, while another
    // window still holds it: that window's next save of it (at once, or a while later) stores
    // nothing of it, a conversation begun after the clear is stored, and after a restart nothing
    // deleted is on the disk. A reader that knows no deletions (the older version) reads the list.
    void deletedInOneWindowStaysDeletedInTheOther_data()
    {
        QTest::addColumn<QString>("deletion");
        QTest::addColumn<bool>("atOnce"); // the other window saves while the deletion is written
        QTest::newRow("a deletion, then a save") << "remove" << false;
        QTest::newRow("a clear, then a save") << "clear" << false;
        QTest::newRow("a deletion while the other saves") << "remove" << true;
        QTest::newRow("a clear while the other saves") << "clear" << true;
    }
    void deletedInOneWindowStaysDeletedInTheOther()
    {
        QFETCH(QString, deletion);
        QFETCH(bool, atOnce);
        Fixture a;
        SharedPreferencesProvider otherPrefs(
            [path = a.path()] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore b(&otherPrefs);
        awaitResult(a.store->save(conversation(QStringLiteral("c1"))));
        awaitResult(a.store->save(conversation(QStringLiteral("c2"))));
        QCOMPARE(joinedIds(awaitResult(b.load())), QStringLiteral("c2,c1"));

        // B asks once more in c1, which A deletes meanwhile.
        AiConversation inB = conversation(QStringLiteral("c1"));
        inB.messages.append(AiChatMessage{.role = AiChatRole::user,
                                          .text = QStringLiteral("Again"),
                                          .createdAt = QDateTime::currentDateTime()});
        const bool clearing = deletion == QLatin1String("clear");
        const QString left = clearing ? QString() : QStringLiteral("c2");
        QFuture<QList<AiConversation>> deleted = clearing ? a.store->clear() : a.store->remove(QStringLiteral("c1"));
        std::optional<QList<AiConversation>> afterDeletion;
        if (!atOnce)
            afterDeletion = awaitResult(deleted);
        // B's save stores nothing and says so; at once, either write may take the file first
        // (B's save then stores its copy, which the deletion removes).
        QFuture<QList<AiConversation>> savedInB = b.save(inB);
        if (!atOnce)
            QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(savedInB));
        QCOMPARE(joinedIds(afterDeletion ? *afterDeletion : awaitResult(deleted)), left);
        // And again later, after B read the file anew.
        QCOMPARE(joinedIds(awaitResult(b.load())), left);
        try {
            awaitResult(b.save(inB));
            QFAIL("a deleted conversation was stored");
        } catch (const AiConversationDeletedError &e) {
            QCOMPARE(joinedIds(e.stored()), left);
        }
        QVERIFY(otherPrefs.storeIfOpen()->getString(kConversations)->indexOf(QStringLiteral("Again")) < 0);

        AiConversation begunLater = conversation(QStringLiteral("c3"));
        begunLater.createdAt = QDateTime::currentDateTime().addSecs(1);
        QCOMPARE(joinedIds(awaitResult(b.save(begunLater))), clearing ? QStringLiteral("c3") : QStringLiteral("c3,c2"));
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(a.store->save(conversation(QStringLiteral("c1")))));

        a.reopen();
        QCOMPARE(joinedIds(awaitResult(a.store->load())), clearing ? QStringLiteral("c3") : QStringLiteral("c3,c2"));
        QCOMPARE(idsOnDisk(a), clearing ? QStringLiteral("c3") : QStringLiteral("c3,c2"));
        QCOMPARE(idsOf(readAtOnce(*a.onDisk(kConversations)).value()), idsOf(awaitResult(a.store->load())));
    }

    // Once the history was cleared, a conversation begun later in two windows (two stores over
    // one file) and deleted in one stays deleted: the other window's save of its copy stores
    // nothing and says so, a load there finds it gone, and so does the next start. Each window's
    // own record of the clear merged with the file's keeps every id deleted after it.
    void aDeletionHoldsAfterAnEarlierClear()
    {
        Fixture a;
        SharedPreferencesProvider otherPrefs([path = a.path()] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore b(&otherPrefs);
        awaitResult(a.store->save(conversation(QStringLiteral("c0"))));
        QCOMPARE(joinedIds(awaitResult(b.load())), QStringLiteral("c0"));
        QVERIFY(awaitResult(a.store->clear()).isEmpty());
        QVERIFY(awaitResult(b.load()).isEmpty());

        awaitResult(a.store->save(conversation(QStringLiteral("c1"))));
        QCOMPARE(joinedIds(awaitResult(b.load())), QStringLiteral("c1"));
        QVERIFY(awaitResult(b.remove(QStringLiteral("c1"))).isEmpty());
        AiConversation inA = conversation(QStringLiteral("c1"));
        inA.messages.append(AiChatMessage{.role = AiChatRole::user,
                                          .text = QStringLiteral("Again"),
                                          .createdAt = inA.createdAt.addSecs(60)});
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(a.store->save(inA)));
        QVERIFY(awaitResult(a.store->load()).isEmpty());
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(a.store->save(inA)));
        QVERIFY(a.store->deletions().ids().contains(QStringLiteral("c1")));

        a.reopen();
        QVERIFY(awaitResult(a.store->load()).isEmpty());
        QVERIFY(a.onDisk(kConversations)->indexOf(QStringLiteral("Again")) < 0);
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(a.store->save(inA)));
        QCOMPARE(joinedIds(awaitResult(b.save(conversation(QStringLiteral("c2"))))), QStringLiteral("c2"));
    }

    // A clear made by a window whose clock ran three hours ahead (its conversations were created
    // on that clock), then the clock set right: the conversations begun afterwards in both
    // windows, on the right clock and so created before the cleared ones, are stored and read
    // after a restart; only the cleared ones stay deleted (the other window's save of one stores
    // nothing and says so).
    void aClearCoversWhatItRemovedWhateverTheClock()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const auto begun = [](const QString &id, const QDateTime &at) {
            return AiConversation{id, at, at, {AiChatMessage{.role = AiChatRole::user, .text = id, .createdAt = at}}};
        };
        Fixture a;
        SharedPreferencesProvider otherPrefs([path = a.path()] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore b(&otherPrefs);
        const AiConversation ahead = begun(QStringLiteral("c-ahead"), now.addSecs(3 * 3600));
        awaitResult(a.store->save(ahead));
        QCOMPARE(joinedIds(awaitResult(b.load())), QStringLiteral("c-ahead"));
        QVERIFY(awaitResult(a.store->clear()).isEmpty());

        QCOMPARE(joinedIds(awaitResult(a.store->save(begun(QStringLiteral("c-a"), now.addSecs(1))))), QStringLiteral("c-a"));
        QCOMPARE(joinedIds(awaitResult(b.save(begun(QStringLiteral("c-b"), now.addSecs(2))))), QStringLiteral("c-b,c-a"));
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(b.save(ahead)));
        QCOMPARE(joinedIds(awaitResult(a.store->save(begun(QStringLiteral("c-a2"), now.addSecs(3))))),
                 QStringLiteral("c-a2,c-b,c-a"));

        a.reopen();
        QCOMPARE(joinedIds(awaitResult(a.store->load())), QStringLiteral("c-a2,c-b,c-a"));
        QCOMPARE(idsOnDisk(a), QStringLiteral("c-a2,c-b,c-a"));
    }

    // A record that an older version wrote with its clear time (made while the clock ran ahead,
    // or a damaged file), read by two windows: the time covers the conversation stored with it and
    // nothing begun later. A conversation saved now is stored in either window, also after a
    // clear here, and loads after a restart; the file keeps no time.
    void anOlderClearTimeRefusesNothingBegunLater_data()
    {
        QTest::addColumn<qint64>("clearedAt");
        QTest::newRow("three hours ahead") << QDateTime::currentMSecsSinceEpoch() + 3 * 3600 * 1000;
        QTest::newRow("in the year 3000")
            << QDateTime(QDate(3000, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    }
    void anOlderClearTimeRefusesNothingBegunLater()
    {
        QFETCH(qint64, clearedAt);
        const QDateTime now = QDateTime::currentDateTime();
        const auto begun = [](const QString &id, const QDateTime &at) {
            return AiConversation{id, at, at, {AiChatMessage{.role = AiChatRole::user, .text = id, .createdAt = at}}};
        };
        const AiConversation before = begun(QStringLiteral("c-before"), now.addSecs(-3600));
        Fixture a([&](PreferencesStore &s) {
            s.setString(kConversations,
                        QStringLiteral(R"([%1,{"deleted":[],"cleared":%2}])")
                            .arg(AiConversationStore::encode({before}).mid(1).chopped(1))
                            .arg(clearedAt));
        });
        SharedPreferencesProvider otherPrefs(
            [path = a.path()] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore b(&otherPrefs);
        QVERIFY(awaitResult(b.load()).isEmpty());

        QCOMPARE(joinedIds(awaitResult(a.store->save(begun(QStringLiteral("c-a"), now)))), QStringLiteral("c-a"));
        QCOMPARE(joinedIds(awaitResult(b.save(begun(QStringLiteral("c-b"), now.addSecs(1))))),
                 QStringLiteral("c-b,c-a"));
        QVERIFY(awaitResult(a.store->clear()).isEmpty());
        QCOMPARE(joinedIds(awaitResult(a.store->save(begun(QStringLiteral("c-a2"), now.addSecs(2))))),
                 QStringLiteral("c-a2"));
        QCOMPARE(joinedIds(awaitResult(b.save(begun(QStringLiteral("c-b2"), now.addSecs(3))))),
                 QStringLiteral("c-b2,c-a2"));
        // What was cleared stays so: the conversation stored with the time, and those of the clear.
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(b.save(before)));
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(b.save(begun(QStringLiteral("c-a"), now))));
        QVERIFY(!a.onDisk(kConversations)->contains(QStringLiteral("\"cleared\"")));

        a.reopen();
        QCOMPARE(joinedIds(awaitResult(a.store->load())), QStringLiteral("c-b2,c-a2"));
        QCOMPARE(idsOnDisk(a), QStringLiteral("c-b2,c-a2"));
    }

    // A conversation deleted in one window stays deleted however many deletions follow there
    // (300: more than four clears of a full history): the other window's save of its copy stores
    // nothing and says so, and nothing of it is read after a restart.
    void aDeletionHoldsAfterManyLaterDeletions()
    {
        Fixture a;
        SharedPreferencesProvider otherPrefs(
            [path = a.path()] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore b(&otherPrefs);
        awaitResult(a.store->save(conversation(QStringLiteral("x"))));
        QCOMPARE(joinedIds(awaitResult(b.load())), QStringLiteral("x"));

        awaitResult(a.store->remove(QStringLiteral("x")));
        for (int i = 0; i < 300; ++i)
            awaitResult(a.store->remove(QStringLiteral("d%1").arg(i)));
        AiConversation inB = conversation(QStringLiteral("x"));
        inB.messages.append(AiChatMessage{
            .role = AiChatRole::user, .text = QStringLiteral("Again"), .createdAt = inB.createdAt.addSecs(60)});
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(b.save(inB)));
        QVERIFY(awaitResult(b.load()).isEmpty());

        a.reopen();
        QVERIFY(awaitResult(a.store->load()).isEmpty());
        QVERIFY(a.onDisk(kConversations)->indexOf(QStringLiteral("Again")) < 0);
        QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(a.store->save(inB)));
    }

    // Two windows delete alternately over a record of deletions at its bound (years of use): each
    // deletion is recorded as the newest, in the order they were made in either window, the oldest
    // make room and none of those comes back as newer. Every conversation deleted in either
    // window stays deleted for both, also when a window saves its copy, and after a restart.
    void alternateDeletionsKeepTheirOrder()
    {
        const qsizetype bound = AiConversationDeletions::kMaxIds;
        QList<AiConversation> held;
        for (int i = 0; i < 10; ++i)
            held << conversation(QStringLiteral("a%1").arg(i)) << conversation(QStringLiteral("b%1").arg(i));
        AiConversationDeletions years;
        for (qsizetype i = 0; i < bound; ++i)
            years.recordDeletion(QStringLiteral("old%1").arg(i));
        Fixture a([&](PreferencesStore &s) { s.setString(kConversations, aiconversationlist::encode(held, years)); });
        SharedPreferencesProvider otherPrefs(
            [path = a.path()] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore b(&otherPrefs);
        QCOMPARE(awaitResult(a.store->load()).size(), held.size());
        QCOMPARE(awaitResult(b.load()).size(), held.size());

        QStringList order;
        for (int i = 0; i < 10; ++i) {
            order << QStringLiteral("a%1").arg(i) << QStringLiteral("b%1").arg(i);
            awaitResult(a.store->remove(order.at(order.size() - 2)));
            awaitResult(b.remove(order.last()));
        }
        const auto recorded = [&a] {
            AiConversationDeletions deletions;
            aiconversationlist::decode(*a.onDisk(kConversations), nullptr, &deletions);
            return deletions.ids();
        };
        QCOMPARE(recorded().size(), bound);
        QCOMPARE(recorded().mid(bound - order.size()), order);
        QCOMPARE(recorded().first(), QStringLiteral("old%1").arg(order.size()));

        for (const AiConversation &copy : std::as_const(held)) {
            QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(a.store->save(copy)));
            QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(b.save(copy)));
        }
        QCOMPARE(recorded().mid(bound - order.size()), order);
        a.reopen();
        QVERIFY(awaitResult(a.store->load()).isEmpty());
        for (const AiConversation &copy : std::as_const(held))
            QVERIFY_THROWS_EXCEPTION(AiConversationDeletedError, awaitResult(a.store->save(copy)));
    }

    // Two records of what was deleted merged (two in one list, the later one holding the later
    // deletions; a window's record and the file's), and an older version's clear time: it covers
    // only the conversations listed with it, which are recorded by id, and no time is kept. A
    // clear by this version drops no id.
    void deletionRecordsMerge_data()
    {
        QTest::addColumn<QString>("stored"); // the list
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("ids alone") << R"([{"deleted":["a","b"]},{"deleted":["b","c"]}])" << QStringList{"a", "b", "c"};
        QTest::newRow("older clears, nothing listed with them")
            << R"([{"deleted":["a"],"cleared":1000},{"deleted":["b"],"cleared":2000}])" << QStringList{"a", "b"};
        QTest::newRow("an older clear on one side")
            << R"([{"deleted":["a"]},{"deleted":[],"cleared":500}])" << QStringList{"a"};
        QTest::newRow("an older clear with conversations listed before and after it")
            << R"([{"id":"x","c":1000,"u":1000,"m":[{"r":"user","x":"Q","t":1000}]},)"
               R"({"id":"y","c":3000,"u":3000,"m":[{"r":"user","x":"Q","t":3000}]},{"deleted":["a"],"cleared":2000}])"
            << QStringList{"a", "x"};
        QTest::newRow("a clear time in the year 3000")
            << R"([{"id":"x","c":1000,"u":1000,"m":[{"r":"user","x":"Q","t":1000}]},{"deleted":[],"cleared":32503680000000}])"
            << QStringList{"x"};
        QTest::newRow("blank and repeated ids") << R"([{"deleted":[" a ","",7,"b","a"]}])" << QStringList{"b", "a"};
        QTest::newRow("ids written with escapes")
            << "[{\"deleted\":[\"a\\\"b\",\"c\\\\d\",\"e\\u0001\",\"Çığ\",\"😀\",\"\\u007f\"]}]"
            << QStringList{"a\"b", "c\\d", "e\x01", "Çığ", "😀", "\x7f"};
    }
    void deletionRecordsMerge()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, ids);
        AiConversationDeletions deletions;
        QVERIFY(aiconversationlist::decode(stored, nullptr, &deletions));
        QCOMPARE(deletions.ids(), ids);
        // Written back as ids alone.
        aijson::Json written = aijson::Json::object();
        written["deleted"] = aijson::Json::array();
        for (const QString &id : ids)
            written["deleted"].push_back(id.toStdString());
        QCOMPARE(deletions.storedForm(), aijson::dump(written));

        // No time covers anything: a conversation begun at the epoch is not deleted unless its
        // id is recorded.
        const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0);
        for (const QString &id : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")})
            QCOMPARE(deletions.covers(AiConversation{id, epoch, epoch, {}}), ids.contains(id));

        // A window's record holding ids that the file's lacks: they are older than the file's.
        AiConversationDeletions window;
        window.recordDeletion(QStringLiteral("w"));
        window.recordDeletion(QStringLiteral("a"));
        AiConversationDeletions file = deletions;
        file.takeFrom(window);
        const QStringList older = ids.contains(QStringLiteral("a")) ? QStringList{"w"} : QStringList{"w", "a"};
        QCOMPARE(file.ids(), older + ids);

        const AiConversation before{QStringLiteral("p"), epoch, epoch, {}};
        const AiConversation after{QStringLiteral("q"), epoch, epoch, {}};
        deletions.recordClear({before, after});
        QCOMPARE(deletions.ids(), (ids + QStringList{"p", "q"}));
    }

    // A record of any size (a hand edit, a damaged file) is read up to the kept number of ids,
    // the newest (the last of its list).
    void aHugeDeletionRecordReadsTheNewestIds()
    {
        const int count = 1000000;
        QString text = QStringLiteral(R"([{"id":"c1","m":[{"r":"user","x":"Q","t":1}]},{"deleted":[)");
        text.reserve(count * 12);
        for (int i = 0; i < count; ++i)
            text += (i ? QStringLiteral(",\"d%1\"") : QStringLiteral("\"d%1\"")).arg(i);
        text += QStringLiteral("]}]");
        AiConversationDeletions deletions;
        const std::optional<QList<AiConversation>> read = aiconversationlist::decode(text, nullptr, &deletions);
        QCOMPARE(idsOf(read.value()), QStringList{"c1"});
        QCOMPARE(deletions.ids().size(), AiConversationDeletions::kMaxIds);
        QCOMPARE(deletions.ids().first(), QStringLiteral("d%1").arg(count - AiConversationDeletions::kMaxIds));
        QCOMPARE(deletions.ids().last(), QStringLiteral("d%1").arg(count - 1));
    }

    // A clear that fails in one window while the other goes on saving leaves nothing to be
    // written later: whatever the first window writes next, the other's conversations stay.
    void aFailedClearLeavesNothingToWriteLater_data()
    {
        QTest::addColumn<QString>("next"); // what the first window does next
        QTest::addColumn<QString>("stored"); // the ids in the file then
        QTest::newRow("a save") << "save a2" << "a2,b1,a1";
        QTest::newRow("a deletion") << "remove a1" << "b1";
        QTest::newRow("another setting written") << "theme" << "b1,a1";
        QTest::newRow("the end of the session") << "quit" << "b1,a1";
        QTest::newRow("a clear that succeeds") << "clear" << "";
    }
    void aFailedClearLeavesNothingToWriteLater()
    {
        QFETCH(QString, next);
        Fixture a;
        awaitResult(a.store->save(conversation(QStringLiteral("a1"))));
        SharedPreferencesProvider otherPrefs(
            [path = a.path()] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore b(&otherPrefs);
        QCOMPARE(joinedIds(awaitResult(b.load())), QStringLiteral("a1"));

        a.prefs->setFailWritesForTesting(true);
        QVERIFY_THROWS_EXCEPTION(AiConversationStoreError, awaitResult(a.store->clear()));
        a.prefs->setFailWritesForTesting(false);
        QCOMPARE(joinedIds(awaitResult(a.store->load())), QStringLiteral("a1"));
        QCOMPARE(joinedIds(awaitResult(b.save(conversation(QStringLiteral("b1"))))), QStringLiteral("b1,a1"));

        const QStringList command = next.split(QLatin1Char(' '));
        if (command.first() == QLatin1String("save")) {
            awaitResult(a.store->save(conversation(command.at(1))));
        } else if (command.first() == QLatin1String("remove")) {
            awaitResult(a.store->remove(command.at(1)));
        } else if (command.first() == QLatin1String("clear")) {
            awaitResult(a.store->clear());
        } else if (command.first() == QLatin1String("theme")) {
            a.prefs->setString(QStringLiteral("theme"), QStringLiteral("dark"));
            QVERIFY(a.prefs->commit());
            QCOMPARE(a.onDisk(QStringLiteral("theme")), QStringLiteral("dark"));
        } else {
            a.reopen(); // the store writes what it still holds, and the next start reads the file
        }
        QTEST(idsOnDisk(a), "stored");
        QTEST(joinedIds(awaitResult(a.store->load())), "stored");
    }

    // Another window left a list in the file that cannot be read: a save or deletion here fails
    // and writes nothing over it. This window then holds that list, and keeps it aside before its
    // next write replaces it.
    void aListLeftUnreadableElsewhereIsNotWrittenOver_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("operation");
        QTest::newRow("malformed JSON, a save") << R"([{"id":"b1","m":[)" << "save";
        QTest::newRow("not a list, a deletion") << R"({"id":"b1"})" << "remove";
    }
    void aListLeftUnreadableElsewhereIsNotWrittenOver()
    {
        QFETCH(QString, left);
        QFETCH(QString, operation);
        Fixture a;
        awaitResult(a.store->save(conversation(QStringLiteral("a1"))));
        {
            JsonFilePreferencesStore other(a.path());
            other.setString(kConversations, left);
            QVERIFY(other.commit());
        }
        QVERIFY_THROWS_EXCEPTION(AiConversationStoreError,
                                 awaitResult(operation == QLatin1String("save")
                                                 ? a.store->save(conversation(QStringLiteral("a2")))
                                                 : a.store->remove(QStringLiteral("a1"))));
        QCOMPARE(a.onDisk(kConversations), std::optional<QString>(left));

        QVERIFY(awaitResult(a.store->load()).isEmpty());
        QCOMPARE(a.onDisk(kBackup), std::optional<QString>(left));
        QCOMPARE(joinedIds(awaitResult(a.store->save(conversation(QStringLiteral("a3"))))), QStringLiteral("a3"));
        QCOMPARE(a.onDisk(kBackup), std::optional<QString>(left));
        a.reopen();
        QCOMPARE(joinedIds(awaitResult(a.store->load())), QStringLiteral("a3"));
    }

    // The merged list keeps the first fifty, the newest save first.
    void mergedListKeepsFifty()
    {
        Fixture a;
        SharedPreferencesProvider otherPrefs([path = a.path()] { return std::make_unique<JsonFilePreferencesStore>(path); });
        AiConversationStore other(&otherPrefs);
        QVERIFY(awaitResult(other.load()).isEmpty());
        for (int i = 0; i < 30; ++i)
            awaitResult(a.store->save(conversation(QStringLiteral("a%1").arg(i))));
        QList<AiConversation> merged;
        for (int i = 0; i < 30; ++i)
            merged = awaitResult(other.save(conversation(QStringLiteral("b%1").arg(i))));
        QCOMPARE(merged.size(), 50);
        QCOMPARE(merged.first().id, QStringLiteral("b29"));
        QCOMPARE(merged.at(29).id, QStringLiteral("b0"));
        QCOMPARE(merged.at(30).id, QStringLiteral("a29"));
        QCOMPARE(merged.last().id, QStringLiteral("a10"));
        a.reopen();
        QCOMPARE(idsOf(awaitResult(a.store->load())), idsOf(merged));
    }

    void storeThatCannotOpen()
    {
        SharedPreferencesProvider provider([] { return std::unique_ptr<PreferencesStore>(); });
        AiConversationStore store(&provider);
        QVERIFY_THROWS_EXCEPTION(AiConversationStoreError, awaitResult(store.load()));
    }
};

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--window") == 0)
        return runWindow(argc, argv);
    QCoreApplication app(argc, argv);
    TestAiConversationStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ai_conversation_store.moc"
