#include "ai/store/ai_conversation_store.h"

#include "ai/models/ai_json.h"
#include "base/result_promise.h"
#include "settings/preferences_store.h"
#include "settings/shared_preferences_provider.h"

#include <QLoggingCategory>

namespace clinova {

namespace {
Q_LOGGING_CATEGORY(lcAiConversations, "clinova.ai.conversations", QtWarningMsg)

using aijson::Json;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// The string values of `keys` as they stand now (none for an absent key).
using Snapshot = QList<QPair<QString, std::optional<QString>>>;

Snapshot snapshotOf(const PreferencesStore &store, std::initializer_list<const char *> keys)
{
    Snapshot snapshot;
    for (const char *name : keys)
        snapshot.append({key(name), store.getString(key(name))});
    return snapshot;
}

// Writes the changes to disk; when that fails, puts the keys back as they were (so the in-memory
// copy matches the disk again) and throws.
void commitOrRestore(PreferencesStore &store, const Snapshot &before, const char *what)
{
    if (store.commit())
        return;
    for (const auto &[name, value] : before) {
        if (value)
            store.setString(name, *value);
        else
            store.remove(name);
    }
    qCWarning(lcAiConversations) << "could not write" << what;
    throw AiConversationStoreError(std::string("The chat history could not be written (") + what + ").");
}

// Keeps an unreadable stored list under the backup key; true once it is there on disk.
bool keepBackup(PreferencesStore &store, const QString &text)
{
    const QString backupKey = key(AiConversationStore::kBackupKey);
    if (store.getString(backupKey) == text)
        return true;
    const Snapshot before = snapshotOf(store, {AiConversationStore::kBackupKey});
    store.setString(backupKey, text);
    try {
        commitOrRestore(store, before, "the backup of an unreadable history");
    } catch (const AiConversationStoreError &) {
        return false;
    }
    qCWarning(lcAiConversations).nospace() << "the stored chat history could not be read (" << text.size()
                                           << " characters); it is kept under " << backupKey;
    return true;
}
} // namespace

struct AiConversationStore::Loaded
{
    QList<AiConversation> conversations;
    // The stored text could not be read and could not be kept elsewhere: it must not be replaced.
    bool mustKeepStoredText = false;
};

AiConversationStore::AiConversationStore(SharedPreferencesProvider *prefs, QObject *parent)
    : QObject(parent),
      m_prefs(prefs)
{}

QFuture<QList<AiConversation>> AiConversationStore::load()
{
    return run([](PreferencesStore &store) { return loadFrom(store).conversations; });
}

QFuture<QList<AiConversation>> AiConversationStore::save(const AiConversation &conversation)
{
    return run([conversation](PreferencesStore &store) {
        Loaded loaded = loadFrom(store);
        if (conversation.isEmpty())
            return loaded.conversations;
        QList<AiConversation> next{conversation};
        for (const AiConversation &stored : std::as_const(loaded.conversations)) {
            if (next.size() == kMaxConversations)
                break;
            if (stored.id != conversation.id)
                next.append(stored);
        }
        write(store, loaded, next);
        return next;
    });
}

QFuture<QList<AiConversation>> AiConversationStore::remove(const QString &id)
{
    return run([id](PreferencesStore &store) {
        Loaded loaded = loadFrom(store);
        QList<AiConversation> next = loaded.conversations;
        next.removeIf([&id](const AiConversation &stored) { return stored.id == id; });
        write(store, loaded, next);
        return next;
    });
}

QFuture<QList<AiConversation>> AiConversationStore::clear()
{
    return run([](PreferencesStore &store) {
        const Snapshot before = snapshotOf(store, {kConversationsKey, kLegacyHistoryKey, kBackupKey});
        store.remove(key(kConversationsKey));
        store.remove(key(kLegacyHistoryKey));
        store.remove(key(kBackupKey));
        commitOrRestore(store, before, "the cleared history");
        return QList<AiConversation>();
    });
}

QFuture<QList<AiConversation>> AiConversationStore::run(Operation operation)
{
    ResultPromise<QList<AiConversation>> promise;
    QFuture<QList<AiConversation>> future = promise.future();
    m_prefs->whenReady(this, [promise, operation = std::move(operation)](PreferencesStore *store) mutable {
        try {
            if (!store)
                throw AiConversationStoreError("The preferences could not be opened.");
            promise.finish(operation(*store));
        } catch (...) {
            promise.fail(std::current_exception());
        }
    });
    return future;
}

AiConversationStore::Loaded AiConversationStore::loadFrom(PreferencesStore &store)
{
    const std::optional<QString> text = store.getString(key(kConversationsKey));
    if (text && !text->isEmpty()) {
        if (std::optional<QList<AiConversation>> decoded = decode(*text))
            return {std::move(*decoded), false};
        return {{}, !keepBackup(store, *text)};
    }
    Loaded migrated{migrateLegacyHistory(store.getString(key(kLegacyHistoryKey)).value_or(QString())), false};
    if (!migrated.conversations.isEmpty())
        write(store, migrated, migrated.conversations);
    return migrated;
}

void AiConversationStore::write(PreferencesStore &store, const Loaded &loaded,
                                const QList<AiConversation> &conversations)
{
    if (loaded.mustKeepStoredText)
        throw AiConversationStoreError("The stored chat history cannot be read, and no copy of it could be kept.");
    const Snapshot before = snapshotOf(store, {kConversationsKey});
    store.setString(key(kConversationsKey), encode(conversations));
    commitOrRestore(store, before, "the history");
}

std::optional<QList<AiConversation>> AiConversationStore::decode(const QString &text)
{
    const std::optional<Json> json = aijson::decode(text.toUtf8());
    if (!json || !json->is_array())
        return std::nullopt;
    QList<AiConversation> conversations;
    for (const Json &element : *json) {
        if (auto conversation = AiConversation::fromJson(element))
            conversations.append(std::move(*conversation));
    }
    return conversations;
}

QList<AiConversation> AiConversationStore::migrateLegacyHistory(const QString &text)
{
    QList<AiConversation> conversations;
    if (text.isEmpty())
        return conversations;
    const std::optional<Json> json = aijson::decode(text.toUtf8());
    if (!json || !json->is_array())
        return conversations;
    for (const Json &element : *json) {
        if (conversations.size() == kMaxConversations)
            break;
        const std::optional<QString> question = aijson::nonBlankString(element, "q");
        if (!element.is_object() || !question)
            continue;
        const QDateTime time = aijson::timeOrEpoch(element, "t");
        const QString id = QStringLiteral("legacy-%1-%2").arg(time.toMSecsSinceEpoch()).arg(conversations.size());
        AiChatMessage message{.role = AiChatRole::user, .text = *question, .createdAt = time};
        conversations.append(AiConversation{id, time, time, {std::move(message)}});
    }
    return conversations;
}

QString AiConversationStore::encode(const QList<AiConversation> &conversations)
{
    Json list = Json::array();
    for (const AiConversation &conversation : conversations)
        list.push_back(conversation.toJson());
    return QString::fromUtf8(aijson::dump(list));
}

} // namespace clinova
