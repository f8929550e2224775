// Measures loading and saving the chat history: a store of 200 conversations of 50 messages each,
// written through the preferences store's durable write. Target: p95 under 20 ms for each. A store
// of the size the history keeps (50 conversations) is measured after it for comparison, and then
// the same with its record of deleted conversations at its bound (AiConversationDeletions::kMaxIds
// ids, what years of use reach), with what the record adds to the stored text and to the
// preferences file, and a deletion timed as well.
//
// A load is timed from the call until the list is there (a new store object each time, so that
// nothing read before helps). A save runs on the window's thread until the text is handed to the
// preferences writer, then waits for the disk off that thread: it is timed both as the longest
// time the window's thread was kept busy (what the user feels) and until the result is on disk.
// The first save after a load writes every kept conversation; later saves only the changed one.
// Beside the saves, the disk's own part: taking the preferences file's lock and a durable write
// (temporary file, fsync, rename, fsync of the folder) of a file of the size the saves wrote, with
// its bytes ready, over a file of the size each save replaced. A save cannot reach the disk faster.
#include "ai/store/ai_conversation_list_codec.h"
#include "ai/store/ai_conversation_store.h"
#include "base/durable_file.h"
#include "settings/preferences_store.h"
#include "settings/shared_preferences_provider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace clinova;

namespace {

constexpr int kConversations = 200;
constexpr int kMessages = 50;
constexpr int kRounds = 40;
constexpr double kTargetMs = 20.0;

AiChatMessage messageAt(int conversation, int index)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000000 + qint64(conversation) * 100000 + index * 1000);
    if (index % 2 == 0) {
        AiChatMessage question{.role = AiChatRole::user,
                               .text = QStringLiteral("Bei einem 67-jährigen Patienten mit Kreatinin 1,4 mg/dL: welche "
                                                      "Dosis Amoxicillin ist angemessen? Frage %1")
                                           .arg(index),
                               .createdAt = at};
        if (index % 10 == 0) {
            question.context = AiChatContext(AiCalculationSnapshot{
                .calculatorId = QStringLiteral("egfr_ckdepi"),
                .title = QStringLiteral("eGFR — CKD-EPI 2021"),
                .route = QStringLiteral("/calc/egfr_ckdepi"),
                .inputs = {{QStringLiteral("age"), QStringLiteral("Alter"), 67.0, std::nullopt},
                           {QStringLiteral("sex"), QStringLiteral("Geschlecht"), QStringLiteral("female"),
                            std::nullopt},
                           {QStringLiteral("creatinine"), QStringLiteral("Serumkreatinin (mg/dL)"), 1.4,
                            QStringLiteral("mg/dL")}},
                .outputs = {{QStringLiteral("result"), QStringLiteral("Ergebnis"), QStringLiteral("40"),
                             QStringLiteral("mL/min/1.73 m²")}},
                .interpretation = QStringLiteral("G3b"),
                .language = QStringLiteral("de"),
                .appVersion = QStringLiteral("1.0.0"),
                .catalogVersion = QStringLiteral("2024.11"),
                .createdAt = at});
        }
        return question;
    }
    return AiChatMessage{
        .role = AiChatRole::assistant,
        .text = QStringLiteral("Laut Fachinformation beträgt die übliche Dosis 500 mg alle 8 Stunden; bei einer eGFR "
                               "unter 30 mL/min wird das Intervall verlängert. Antwort %1")
                    .arg(index),
        .createdAt = at,
        .citations = {{QStringLiteral("amoxicillin"), AiSourceType::drug, QStringLiteral("Amoxicillin"),
                       QStringLiteral("500 mg alle 8 Stunden"), true},
                      {QStringLiteral("egfr_ckdepi"), AiSourceType::calculator, QStringLiteral("eGFR"),
                       QStringLiteral("G3b 30–44"), false}},
        .generalContext =
            index % 4 == 1 ? std::optional<QString>(QStringLiteral("Renal dosing in general.")) : std::nullopt};
}

// A conversation id as the chat makes them: "c" and the microseconds since the epoch.
QString conversationId(qint64 index)
{
    return QStringLiteral("c%1").arg(1700000000000000 + index);
}

QString storedHistory(int conversationCount, int messageCount, qsizetype deletedCount = 0)
{
    QList<AiConversation> conversations;
    for (int c = 0; c < conversationCount; ++c) {
        AiConversation conversation{conversationId(c), {}, {}, {}};
        for (int m = 0; m < messageCount; ++m)
            conversation.messages.append(messageAt(c, m));
        conversation.createdAt = conversation.messages.first().createdAt;
        conversation.updatedAt = conversation.messages.last().createdAt;
        conversations.append(conversation);
    }
    AiConversationDeletions deletions;
    for (qsizetype i = 0; i < deletedCount; ++i)
        deletions.recordDeletion(conversationId(1000000 + i));
    return aiconversationlist::encode(conversations, deletions);
}

// How long one operation took: until its result, and the longest stretch in which the event loop
// of the calling thread did not turn.
struct Timing
{
    double totalMs = 0;
    double longestBusyMs = 0;
};

template <typename T>
T await(QFuture<T> future, Timing &timing)
{
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QElapsedTimer total, sinceTurn;
    QTimer turn;
    turn.setInterval(0);
    timing = {};
    QObject::connect(&turn, &QTimer::timeout, [&] {
        timing.longestBusyMs = std::max(timing.longestBusyMs, double(sinceTurn.nsecsElapsed()) / 1e6);
        sinceTurn.start();
    });
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    total.start();
    sinceTurn.start();
    watcher.setFuture(future);
    turn.start();
    if (!future.isFinished())
        loop.exec();
    timing.totalMs = double(total.nsecsElapsed()) / 1e6;
    timing.longestBusyMs = std::max(timing.longestBusyMs, double(sinceTurn.nsecsElapsed()) / 1e6);
    return future.result();
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

void report(const char *what, const std::vector<double> &ms)
{
    const double p95 = percentile(ms, 0.95);
    std::printf("%-44s p50 %7.2f ms, p95 %7.2f ms (target: p95 under %.0f ms) %s\n", what, percentile(ms, 0.5), p95,
                kTargetMs, p95 < kTargetMs ? "ok" : "MISSED");
}

// The disk's part of a save: the lock and a durable write of `size` bytes ready to go, over a file
// of `replaced` bytes (written before, untimed): the first save after a load replaces the whole
// stored history, which costs the disk more than replacing a file of the same size.
std::vector<double> diskFloor(const QString &preferencesPath, qint64 size, qint64 replaced)
{
    const QByteArray bytes(size, 'x');
    const QByteArray before(replaced, 'y');
    const QString path = preferencesPath + QStringLiteral(".floor");
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int round = 0; round < kRounds; ++round) {
        if (!writeFileDurably(path, before))
            return {};
        timer.start();
        QLockFile lock(preferencesPath + QStringLiteral(".lock"));
        if (!lock.tryLock(1000) || !writeFileDurably(path, bytes))
            return {};
        lock.unlock();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    QFile::remove(path);
    return ms;
}

// Loads and saves a store of `conversationCount` conversations of `messageCount` messages, with
// `deletedCount` ids recorded as deleted, `kRounds` times and prints the figures; false when a
// result is wrong.
bool measure(JsonFilePreferencesStore &prefs, SharedPreferencesProvider &provider, int conversationCount,
             int messageCount, qsizetype deletedCount = 0)
{
    const QString history = storedHistory(conversationCount, messageCount, deletedCount);
    const QString key = QString::fromLatin1(AiConversationStore::kConversationsKey);
    std::printf("stored history: %d conversations of %d messages, %lld deleted, %.2f MiB of JSON\n", conversationCount,
                messageCount, static_cast<long long>(deletedCount),
                double(history.toUtf8().size()) / (1024.0 * 1024.0));
    if (deletedCount > 0) {
        const qsizetype withoutRecord = storedHistory(conversationCount, messageCount).toUtf8().size();
        prefs.setString(key, storedHistory(conversationCount, messageCount));
        prefs.commit();
        const qint64 fileWithout = QFileInfo(prefs.path()).size();
        prefs.setString(key, history);
        prefs.commit();
        std::printf("the record of %lld deleted ids: %.2f MiB of the stored text, %.2f MiB of the preferences file\n",
                    static_cast<long long>(deletedCount),
                    double(history.toUtf8().size() - withoutRecord) / (1024.0 * 1024.0),
                    double(QFileInfo(prefs.path()).size() - fileWithout) / (1024.0 * 1024.0));
    }

    std::vector<double> loads, firstBusy, firstTotal, laterBusy, laterTotal, deletionBusy, deletionTotal;
    Timing timing;
    for (int round = 0; round < kRounds; ++round) {
        prefs.setString(key, history); // every round starts from the full store
        prefs.commit();
        AiConversationStore store(&provider);
        const QList<AiConversation> loaded = await(store.load(), timing);
        loads.push_back(timing.totalMs);
        if (loaded.size() != conversationCount)
            return false;

        for (int save = 0; save < 2; ++save) {
            AiConversation changed = loaded.at((round + save) % conversationCount);
            changed.messages.append(messageAt(round, messageCount));
            const QList<AiConversation> saved = await(store.save(changed), timing);
            (save == 0 ? firstBusy : laterBusy).push_back(timing.longestBusyMs);
            (save == 0 ? firstTotal : laterTotal).push_back(timing.totalMs);
            if (saved.first() != changed)
                return false;
        }
        const QString deleted = loaded.at(round % conversationCount).id;
        const QList<AiConversation> remaining = await(store.remove(deleted), timing);
        deletionBusy.push_back(timing.longestBusyMs);
        deletionTotal.push_back(timing.totalMs);
        const auto isDeleted = [&deleted](const AiConversation &c) { return c.id == deleted; };
        if (std::any_of(remaining.cbegin(), remaining.cend(), isDeleted) || !store.deletions().ids().contains(deleted))
            return false;
    }
    report("load", loads);
    report("first save after a load, window's thread", firstBusy);
    report("first save after a load, until on disk", firstTotal);
    report("later save, window's thread", laterBusy);
    report("later save, until on disk", laterTotal);
    report("deletion, window's thread", deletionBusy);
    report("deletion, until on disk", deletionTotal);
    const qint64 written = QFileInfo(prefs.path()).size();
    prefs.setString(key, history);
    prefs.commit();
    const qint64 whole = QFileInfo(prefs.path()).size();
    for (const auto &[what, replaced] : {std::pair{"disk alone, first save", whole}, std::pair{"disk alone, later save", written}}) {
        const std::vector<double> floor = diskFloor(prefs.path(), written, replaced);
        if (floor.empty())
            return false;
        std::printf("%-44s p50 %7.2f ms, p95 %7.2f ms (lock, durable write of %.1f MiB over %.1f MiB)\n", what,
                    percentile(floor, 0.5), percentile(floor, 0.95), double(written) / (1024.0 * 1024.0),
                    double(replaced) / (1024.0 * 1024.0));
    }

    // Where the time goes: the decoding and encoding of the whole list alone, and the preferences
    // store's durable write of the text.
    std::vector<double> decodes, encodes, commits;
    QElapsedTimer timer;
    for (int round = 0; round < kRounds; ++round) {
        timer.start();
        const auto list = AiConversationStore::decode(history);
        decodes.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.start();
        const QString text = AiConversationStore::encode(*list);
        encodes.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (text != history)
            return false;
        prefs.setString(key, round % 2 ? text : QString(text).append(QLatin1Char(' ')));
        timer.start();
        prefs.commit();
        commits.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("parts: decode p50 %.2f ms, encode p50 %.2f ms, preferences commit p50 %.2f ms\n\n",
                percentile(decodes, 0.5), percentile(encodes, 0.5), percentile(commits, 0.5));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    JsonFilePreferencesStore *prefs = nullptr;
    SharedPreferencesProvider provider([&] {
        auto store = std::make_unique<JsonFilePreferencesStore>(dir.filePath(QStringLiteral("preferences.json")));
        prefs = store.get();
        return store;
    });
    provider.openNow();
    if (argc == 3) // a store of that size only (for profiling)
        return measure(*prefs, provider, std::atoi(argv[1]), std::atoi(argv[2])) ? 0 : 1;
    // The measured store, then the largest that the store keeps itself (50) with shorter chats,
    // then that with its record of deletions at its bound.
    if (!measure(*prefs, provider, kConversations, kMessages) || !measure(*prefs, provider, 50, 20)
        || !measure(*prefs, provider, 50, 20, AiConversationDeletions::kMaxIds))
        return 1;
    return 0;
}
