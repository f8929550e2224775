#include "ai/store/ai_conversation_store.h"

#include "ai/models/ai_json.h"
#include "ai/store/ai_conversation_list_codec.h"
#include "base/result_promise.h"
#include "settings/preferences_store.h"
#include "settings/shared_preferences_provider.h"
#include "text/i18n.h"

#include <QLoggingCategory>

#include <algorithm>

namespace clinova {

namespace {
Q_LOGGING_CATEGORY(lcAiConversations, "clinova.ai.conversations", QtWarningMsg)

using aijson::Json;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// After a failed write: the keys hold the file's values again, and nothing of the change is
// written later (another window's change stays).
void discard(PreferencesStore &store, const QStringList &keys)
{
    for (const QString &name : keys)
        store.discardUnwritten(name);
}

using History = AiConversationStore::History;
using HistoryEdit = AiConversationStore::Edit;

// Every conversation that the deletions cover gone.
void dropDeleted(History &history)
{
    for (qsizetype i = history.conversations.size() - 1; i >= 0; --i) {
        if (history.deletions.covers(history.conversations.at(i))) {
            history.conversations.removeAt(i);
            history.forms.removeAt(i);
        }
    }
}

// `edit` made to `history`, then every conversation that the deletions cover dropped, and the
// first 50 kept.
void applyEdit(const HistoryEdit &edit, History &history)
{
    edit(history);
    dropDeleted(history);
    const qsizetype kept = std::min(history.conversations.size(), AiConversationStore::kMaxConversations);
    history.conversations.resize(kept);
    history.forms.resize(kept);
}

// The merge of a history change computed over `base` (the text this window held) into `result`:
// when the file still holds `base`, `result`; otherwise the same change made to the file's list
// (another window saved or deleted meanwhile), with what either window recorded as deleted
// honoured. When the file's list cannot be read, the write fails (unless `overUnreadable`: the
// change is then made to an empty list): this window then holds that list, and keeps it aside
// before it replaces it.
PreferencesStore::StringMerge historyMerge(QString base, QString result, HistoryEdit edit, bool overUnreadable)
{
    return [base = std::move(base), result = std::move(result), edit = std::move(edit), overUnreadable](
               const std::optional<QString> &inFile) -> std::optional<QString> {
        const QString text = inFile.value_or(QString());
        if (text == base)
            return result;
        History stored;
        if (!text.isEmpty()) {
            std::optional<QList<AiConversation>> read = aiconversationlist::decode(text, &stored.forms, &stored.deletions);
            if (read)
                stored.conversations = std::move(*read);
            else if (overUnreadable)
                stored = {};
            else
                throw std::runtime_error("the stored chat history cannot be read");
        }
        applyEdit(edit, stored);
        return aiconversationlist::joined(stored.forms, stored.deletions);
    };
}

// Every conversation with the id gone.
void drop(History &history, const QString &id)
{
    for (qsizetype i = history.conversations.size() - 1; i >= 0; --i) {
        if (history.conversations.at(i).id == id) {
            history.conversations.removeAt(i);
            history.forms.removeAt(i);
        }
    }
}

// Every conversation with the id gone, and recorded as deleted.
HistoryEdit removed(const QString &id)
{
    return [id](History &history) {
        drop(history, id);
        history.deletions.recordDeletion(id);
    };
}

// Every conversation gone, and recorded as deleted.
HistoryEdit cleared()
{
    return [](History &history) {
        history.deletions.recordClear(history.conversations);
        history.conversations.clear();
        history.forms.clear();
    };
}

bool containsId(const QList<AiConversation> &list, const QString &id)
{
    return std::any_of(list.cbegin(), list.cend(), [&id](const AiConversation &c) { return c.id == id; });
}

// The namesake of `conversation` in `list`, none when it holds none.
const AiConversation *namesakeIn(const QList<AiConversation> &list, const AiConversation &conversation)
{
    for (const AiConversation &stored : list) {
        if (stored.id == conversation.id)
            return &stored;
    }
    return nullptr;
}

// `conversation` first, with the messages that its namesake in the list holds and it lacks
// (another window's questions and answers), without that namesake further down; nothing when the
// conversation was deleted (in any window).
HistoryEdit saved(const AiConversation &conversation)
{
    return [conversation](History &history) {
        if (history.deletions.covers(conversation))
            return;
        const AiConversation *namesake = namesakeIn(history.conversations, conversation);
        AiConversation merged = namesake ? conversation.mergedWith(*namesake) : conversation;
        QByteArray form = aiconversationlist::encodeEach({merged}).constFirst();
        drop(history, conversation.id);
        history.conversations.prepend(std::move(merged));
        history.forms.prepend(std::move(form));
    };
}

// A migrated history: written unless another window stored a history meanwhile.
HistoryEdit migration()
{
    return [](History &) {};
}

// What this window knows to be deleted, recorded with `edit` (the file may hold a list written
// without it).
HistoryEdit honouring(const AiConversationDeletions &known, HistoryEdit edit)
{
    return [known, edit = std::move(edit)](History &history) {
        history.deletions.takeFrom(known);
        edit(history);
    };
}

// The failure of a write, in words that say what failed (`textKey`: the key of those words).
AiConversationStoreError writeFailure(const char *textKey)
{
    AiConversationStoreError failure(textKey);
    qCWarning(lcAiConversations) << failure.what();
    return failure;
}

// Keeps an unreadable stored list under the backup key; true once it is there on disk. (Rare: waits
// for the disk, since what may be written next depends on it.)
bool keepBackup(PreferencesStore &store, const QString &text)
{
    const QString backupKey = key(AiConversationStore::kBackupKey);
    if (store.getString(backupKey) == text)
        return true;
    store.setString(backupKey, text);
    if (!store.commit()) {
        store.discardUnwritten(backupKey);
        qCWarning(lcAiConversations) << "The copy of an unreadable chat history could not be written.";
        return false;
    }
    qCWarning(lcAiConversations).nospace() << "the stored chat history could not be read (" << text.size()
                                           << " characters); it is kept under " << backupKey;
    return true;
}
} // namespace

struct AiConversationStore::Loaded : AiConversationStore::History
{
    // The stored text could not be read and could not be kept elsewhere: it must not be replaced.
    bool mustKeepStoredText = false;
    // Taken over from the older history: not stored under the current key yet.
    bool migrated = false;
};

// What an operation leaves to do once it ran on the window's thread.
struct AiConversationStore::Outcome
{
    QList<AiConversation> conversations; // the future's result
    // The keys the operation changed in the store (none: nothing to write).
    QStringList changed{};
    const char *failureKey = nullptr; // the key of the failure's text when the write fails
    // The stored text and list after the write; none when nothing is stored then.
    QString text{};
    std::shared_ptr<const Loaded> stored{};
    // The id of the conversation that a save stores; the save stored nothing when the list
    // written lacks it (a deletion covers it).
    QString saved{};
};

struct AiConversationStore::Pending
{
    Operation operation;
    ResultPromise<QList<AiConversation>> promise;
    // First takes what other windows wrote to the preferences file since this one read it.
    bool readsOthers = false;
};

AiConversationStoreError::AiConversationStoreError(const char *textKey)
    : std::runtime_error(t(QString::fromLatin1(textKey), QStringLiteral("en")).toStdString()),
      m_textKey(QString::fromLatin1(textKey))
{}

AiConversationDeletedError::AiConversationDeletedError(QList<AiConversation> stored)
    : AiConversationStoreError("ai.history.deleted"),
      m_stored(std::move(stored))
{}

std::optional<QList<AiConversation>> listWrittenDespiteDeletion(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AiConversationDeletedError &deleted) {
        return deleted.stored();
    } catch (...) {
        return std::nullopt;
    }
}

AiConversationStore::AiConversationStore(SharedPreferencesProvider *prefs, QObject *parent)
    : QObject(parent),
      m_prefs(prefs)
{}

QFuture<QList<AiConversation>> AiConversationStore::load()
{
    return run(
        [](AiConversationStore &self, PreferencesStore &store) {
            const Loaded loaded = self.loadFrom(store);
            if (loaded.migrated)
                return self.write(store, loaded, migration());
            return Outcome{loaded.conversations};
        },
        true);
}

QFuture<QList<AiConversation>> AiConversationStore::save(const AiConversation &conversation)
{
    return run([conversation](AiConversationStore &self, PreferencesStore &store) {
        const Loaded loaded = self.loadFrom(store);
        if (conversation.isEmpty())
            return loaded.migrated ? self.write(store, loaded, migration()) : Outcome{loaded.conversations};
        Outcome outcome = self.write(store, loaded, saved(conversation));
        outcome.saved = conversation.id;
        return outcome;
    });
}

QFuture<QList<AiConversation>> AiConversationStore::remove(const QString &id)
{
    return run([id](AiConversationStore &self, PreferencesStore &store) {
        return self.write(store, self.loadFrom(store), removed(id));
    });
}

QFuture<QList<AiConversation>> AiConversationStore::clear()
{
    return run([](AiConversationStore &self, PreferencesStore &store) {
        // Every conversation that the file holds as the clear is written goes and is recorded as
        // deleted, what another window stored meanwhile too. The whole history goes, an
        // unreadable one too.
        Outcome outcome = self.write(store, self.loadFrom(store), cleared(), true);
        store.remove(key(kLegacyHistoryKey));
        store.remove(key(kBackupKey));
        outcome.changed << key(kLegacyHistoryKey) << key(kBackupKey);
        outcome.failureKey = "ai.history.clearFailed";
        return outcome;
    });
}

const AiConversationDeletions &AiConversationStore::deletions() const
{
    return m_deletions;
}

QFuture<QList<AiConversation>> AiConversationStore::run(Operation operation, bool readsOthers)
{
    auto pending = std::make_shared<Pending>(Pending{std::move(operation), {}, readsOthers});
    QFuture<QList<AiConversation>> future = pending->promise.future();
    m_pending.append(pending);
    if (m_pending.size() == 1)
        runNext();
    return future;
}

void AiConversationStore::runNext()
{
    if (m_pending.isEmpty())
        return;
    const std::shared_ptr<Pending> pending = m_pending.first();
    m_prefs->whenReady(this, [this, pending](PreferencesStore *store) {
        if (store && pending->readsOthers)
            store->refreshAsync(this, [this, pending, store] { start(pending, store); });
        else
            start(pending, store);
    });
}

void AiConversationStore::start(const std::shared_ptr<Pending> &pending, PreferencesStore *store)
{
    try {
        if (!store)
            throw AiConversationStoreError("ai.history.openFailed");
        finish(*pending, *store, pending->operation(*this, *store));
    } catch (...) {
        pending->promise.fail(std::current_exception());
        m_pending.removeFirst();
        runNext();
    }
}

// Gives the outcome once its write reached the disk (at once when nothing was written); a failed
// write drops the change, so that the in-memory copy holds the file's values again.
void AiConversationStore::finish(Pending &pending, PreferencesStore &store, Outcome outcome)
{
    auto done = [this, &pending, saved = outcome.saved](std::exception_ptr failure,
                                                       const QList<AiConversation> &conversations) {
        if (!failure && !saved.isEmpty() && !containsId(conversations, saved))
            failure = std::make_exception_ptr(AiConversationDeletedError(conversations));
        if (failure)
            pending.promise.fail(failure);
        else
            pending.promise.finish(conversations);
        m_pending.removeFirst(); // `pending` ends here
        runNext();
    };
    if (outcome.changed.isEmpty()) {
        done(nullptr, outcome.conversations);
        return;
    }
    m_cached.reset(); // known again once written
    store.commitAsync(this, [this, &store, outcome = std::move(outcome), done](bool ok) {
        if (!ok) {
            discard(store, outcome.changed);
            done(std::make_exception_ptr(writeFailure(outcome.failureKey)), {});
            return;
        }
        // The history as written, with what other windows stored merged in.
        if (store.getString(key(kConversationsKey)).value_or(QString()) == outcome.text) {
            m_cachedText = outcome.text;
            m_cached = outcome.stored;
            m_deletions = outcome.stored->deletions;
            done(nullptr, outcome.conversations);
        } else {
            done(nullptr, loadFrom(store).conversations);
        }
    });
}

AiConversationStore::Loaded AiConversationStore::loadFrom(PreferencesStore &store)
{
    const std::optional<QString> text = store.getString(key(kConversationsKey));
    if (text && !text->isEmpty()) {
        if (m_cached && *text == m_cachedText) {
            m_deletions = m_cached->deletions;
            return *m_cached;
        }
        Loaded loaded;
        if (std::optional<QList<AiConversation>> decoded =
                aiconversationlist::decode(*text, &loaded.forms, &loaded.deletions)) {
            loaded.conversations = std::move(*decoded);
            // A writer that knows no deletions may have stored a deleted conversation again, and
            // dropped the record: what this window knows to be deleted stays so.
            loaded.deletions.takeFrom(m_deletions);
            dropDeleted(loaded);
            m_cachedText = *text;
            m_cached = std::make_shared<const Loaded>(loaded);
            m_deletions = loaded.deletions;
            return loaded;
        }
        loaded.mustKeepStoredText = !keepBackup(store, *text);
        return loaded;
    }
    Loaded migrated;
    migrated.conversations = migrateLegacyHistory(store.getString(key(kLegacyHistoryKey)).value_or(QString()));
    migrated.forms.resize(migrated.conversations.size());
    migrated.migrated = !migrated.conversations.isEmpty();
    migrated.deletions = m_deletions;
    dropDeleted(migrated);
    return migrated;
}

AiConversationStore::Outcome AiConversationStore::write(PreferencesStore &store, const Loaded &loaded, Edit edit,
                                                        bool overUnreadable)
{
    if (loaded.mustKeepStoredText && !overUnreadable)
        throw AiConversationStoreError("ai.history.unreadable");
    // The file may hold a list written by a version that records no deletions.
    edit = honouring(loaded.deletions, std::move(edit));
    Loaded next = loaded;
    applyEdit(edit, next);
    // Only the conversations not written before are written now.
    QList<AiConversation> unwritten;
    for (qsizetype i = 0; i < next.conversations.size(); ++i) {
        if (next.forms.at(i).isEmpty())
            unwritten.append(next.conversations.at(i));
    }
    const QList<QByteArray> fresh = aiconversationlist::encodeEach(unwritten);
    for (qsizetype i = 0, f = 0; i < next.forms.size(); ++i) {
        if (next.forms.at(i).isEmpty())
            next.forms[i] = fresh.at(f++);
    }
    next.migrated = false;
    const QString text = aiconversationlist::joined(next.forms, next.deletions);
    Outcome outcome{next.conversations,
                    {key(kConversationsKey)},
                    "ai.history.writeFailed",
                    text,
                    std::make_shared<const Loaded>(std::move(next))};
    // Another window may have changed the history since this one read it: the write makes this
    // change to the list on the disk, under the preferences file's lock.
    const QString base = store.getString(key(kConversationsKey)).value_or(QString());
    store.setStringMerged(key(kConversationsKey), text, historyMerge(base, text, std::move(edit), overUnreadable));
    return outcome;
}

std::optional<QList<AiConversation>> AiConversationStore::decode(const QString &text)
{
    return aiconversationlist::decode(text);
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
    return aiconversationlist::encode(conversations);
}

} // namespace clinova
