#include "ai/store/ai_conversation_store.h"

#include "ai/models/ai_json.h"
#include "ai/store/ai_conversation_list_codec.h"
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

// After a failed write: the keys hold the file's values again, and nothing of the change is
// written later (another window's change stays).
void discard(PreferencesStore &store, const QStringList &keys)
{
    for (const QString &name : keys)
        store.discardUnwritten(name);
}

// One change of the history as it meets the file: the list stored there (with each element's
// stored form) changed in place.
using HistoryEdit = AiConversationStore::Edit;

// The merge of a history change computed over `base` (the text this window held) into `result`:
// when the file still holds `base`, `result`; otherwise the same change made to the file's list
// (another window saved or deleted meanwhile), cut to the first 50. When the file's list cannot be
// read, the write fails: this window then holds that list, and keeps it aside before it replaces
// it.
PreferencesStore::StringMerge historyMerge(QString base, QString result, HistoryEdit edit)
{
    return [base = std::move(base), result = std::move(result), edit = std::move(edit)](
               const std::optional<QString> &inFile) -> std::optional<QString> {
        const QString text = inFile.value_or(QString());
        if (text == base)
            return result;
        QList<QByteArray> storedForms;
        std::optional<QList<AiConversation>> stored =
            text.isEmpty() ? QList<AiConversation>() : aiconversationlist::decode(text, &storedForms);
        if (!stored)
            throw AiConversationStoreError("the stored chat history cannot be read");
        edit(*stored, storedForms);
        const qsizetype kept = std::min(stored->size(), AiConversationStore::kMaxConversations);
        return aiconversationlist::joined(storedForms.mid(0, kept));
    };
}

// Every conversation with the id gone.
HistoryEdit removed(const QString &id)
{
    return [id](QList<AiConversation> &list, QList<QByteArray> &forms) {
        for (qsizetype i = list.size() - 1; i >= 0; --i) {
            if (list.at(i).id == id) {
                list.removeAt(i);
                forms.removeAt(i);
            }
        }
    };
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

// `conversation` (written as `storedForm`) first, with the messages that its namesake in the list
// holds and it lacks (another window's questions and answers), without that namesake further down.
HistoryEdit saved(const AiConversation &conversation, const QByteArray &storedForm)
{
    return [drop = removed(conversation.id), conversation, storedForm](QList<AiConversation> &list,
                                                                       QList<QByteArray> &forms) {
        AiConversation merged = conversation;
        if (const AiConversation *namesake = namesakeIn(list, conversation))
            merged = conversation.mergedWith(*namesake);
        const QByteArray form =
            merged == conversation ? storedForm : aiconversationlist::encodeEach({merged}).constFirst();
        drop(list, forms);
        list.prepend(std::move(merged));
        forms.prepend(form);
    };
}

// A migrated history: written unless another window stored a history meanwhile.
HistoryEdit migration()
{
    return [](QList<AiConversation> &, QList<QByteArray> &) {};
}

AiConversationStoreError writeFailure(const char *what)
{
    qCWarning(lcAiConversations) << "could not write" << what;
    return AiConversationStoreError(std::string("The chat history could not be written (") + what + ").");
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
        writeFailure("the backup of an unreadable history");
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
    QList<QByteArray> written; // each conversation's stored form; empty where not known yet
    // The stored text could not be read and could not be kept elsewhere: it must not be replaced.
    bool mustKeepStoredText = false;
    // Taken over from the older history: not stored under the current key yet.
    bool migrated = false;

    void append(const AiConversation &conversation, const QByteArray &stored = {})
    {
        conversations.append(conversation);
        written.append(stored);
    }
};

// What an operation leaves to do once it ran on the window's thread.
struct AiConversationStore::Outcome
{
    QList<AiConversation> conversations; // the future's result
    // The keys the operation changed in the store (none: nothing to write).
    QStringList changed{};
    const char *what = nullptr;
    // The stored text and list after the write; none when nothing is stored then.
    QString text{};
    std::shared_ptr<const Loaded> stored{};
};

struct AiConversationStore::Pending
{
    Operation operation;
    ResultPromise<QList<AiConversation>> promise;
    // First takes what other windows wrote to the preferences file since this one read it.
    bool readsOthers = false;
};

AiConversationStore::AiConversationStore(SharedPreferencesProvider *prefs, QObject *parent)
    : QObject(parent),
      m_prefs(prefs)
{}

QFuture<QList<AiConversation>> AiConversationStore::load()
{
    return run(
        [](AiConversationStore &self, PreferencesStore &store) {
            Loaded loaded = self.loadFrom(store);
            if (loaded.migrated)
                return self.write(store, loaded, loaded, migration());
            return Outcome{loaded.conversations};
        },
        true);
}

QFuture<QList<AiConversation>> AiConversationStore::save(const AiConversation &conversation)
{
    return run([conversation](AiConversationStore &self, PreferencesStore &store) {
        const Loaded loaded = self.loadFrom(store);
        if (conversation.isEmpty())
            return loaded.migrated ? self.write(store, loaded, loaded, migration()) : Outcome{loaded.conversations};
        // Another window may have added to the conversation since this one read it.
        const AiConversation *namesake = namesakeIn(loaded.conversations, conversation);
        const AiConversation merged = namesake ? conversation.mergedWith(*namesake) : conversation;
        const QByteArray storedForm = aiconversationlist::encodeEach({merged}).constFirst();
        Loaded next;
        next.append(merged, storedForm);
        for (qsizetype i = 0; i < loaded.conversations.size() && next.conversations.size() < kMaxConversations; ++i) {
            if (loaded.conversations.at(i).id != conversation.id)
                next.append(loaded.conversations.at(i), loaded.written.at(i));
        }
        return self.write(store, loaded, std::move(next), saved(merged, storedForm));
    });
}

QFuture<QList<AiConversation>> AiConversationStore::remove(const QString &id)
{
    return run([id](AiConversationStore &self, PreferencesStore &store) {
        const Loaded loaded = self.loadFrom(store);
        Loaded next;
        for (qsizetype i = 0; i < loaded.conversations.size(); ++i) {
            if (loaded.conversations.at(i).id != id)
                next.append(loaded.conversations.at(i), loaded.written.at(i));
        }
        return self.write(store, loaded, std::move(next), removed(id));
    });
}

QFuture<QList<AiConversation>> AiConversationStore::clear()
{
    return run([](AiConversationStore &, PreferencesStore &store) {
        // Gone from the file whatever another window stored there meanwhile.
        store.setStringMerged(key(kConversationsKey), std::nullopt,
                              [](const std::optional<QString> &) { return std::optional<QString>(); });
        store.remove(key(kLegacyHistoryKey));
        store.remove(key(kBackupKey));
        return Outcome{{}, {key(kConversationsKey), key(kLegacyHistoryKey), key(kBackupKey)}, "the cleared history"};
    });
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
            throw AiConversationStoreError("The preferences could not be opened.");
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
    auto done = [this, &pending](std::exception_ptr failure, const QList<AiConversation> &conversations) {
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
            done(std::make_exception_ptr(writeFailure(outcome.what)), {});
            return;
        }
        // The history as written, with what other windows stored merged in.
        if (store.getString(key(kConversationsKey)).value_or(QString()) == outcome.text) {
            m_cachedText = outcome.text;
            m_cached = outcome.stored;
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
        if (m_cached && *text == m_cachedText)
            return *m_cached;
        QList<QByteArray> storedForms;
        if (std::optional<QList<AiConversation>> decoded = aiconversationlist::decode(*text, &storedForms)) {
            Loaded loaded{std::move(*decoded), std::move(storedForms), false, false};
            m_cachedText = *text;
            m_cached = std::make_shared<const Loaded>(loaded);
            return loaded;
        }
        return {{}, {}, !keepBackup(store, *text), false};
    }
    Loaded migrated{migrateLegacyHistory(store.getString(key(kLegacyHistoryKey)).value_or(QString())), {}, false, false};
    migrated.written.resize(migrated.conversations.size());
    migrated.migrated = !migrated.conversations.isEmpty();
    return migrated;
}

AiConversationStore::Outcome AiConversationStore::write(PreferencesStore &store, const Loaded &loaded, Loaded next,
                                                        Edit edit)
{
    if (loaded.mustKeepStoredText)
        throw AiConversationStoreError("The stored chat history cannot be read, and no copy of it could be kept.");
    // Only the conversations not written before are written now.
    QList<AiConversation> unwritten;
    for (qsizetype i = 0; i < next.conversations.size(); ++i) {
        if (next.written.at(i).isEmpty())
            unwritten.append(next.conversations.at(i));
    }
    const QList<QByteArray> fresh = aiconversationlist::encodeEach(unwritten);
    for (qsizetype i = 0, f = 0; i < next.written.size(); ++i) {
        if (next.written.at(i).isEmpty())
            next.written[i] = fresh.at(f++);
    }
    next.migrated = false;
    Outcome outcome{next.conversations,
                    {key(kConversationsKey)},
                    "the history",
                    aiconversationlist::joined(next.written),
                    std::make_shared<const Loaded>(std::move(next))};
    // Another window may have changed the history since this one read it: the write makes this
    // change to the list on the disk, under the preferences file's lock.
    const QString base = store.getString(key(kConversationsKey)).value_or(QString());
    store.setStringMerged(key(kConversationsKey), outcome.text, historyMerge(base, outcome.text, std::move(edit)));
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
