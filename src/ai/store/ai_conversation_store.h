#pragma once
#include "ai/models/ai_conversation.h"
#include "ai/store/ai_conversation_deletions.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace clinova {

class PreferencesStore;
class SharedPreferencesProvider;

// The preferences store could not be opened, or a change could not be written to disk. A failed
// write leaves the stored history as it was. Its text is the one under `textKey`
// ("ai.history.writeFailed"): `what` gives it in English (for the log), the chat shows it in the
// user's language.
class AiConversationStoreError : public std::runtime_error
{
public:
    explicit AiConversationStoreError(const char *textKey);
    const QString &textKey() const { return m_textKey; }

private:
    QString m_textKey;
};

// A save stored nothing: the conversation was deleted or cleared (in this window or another).
// The stored list stays as it was written, with what other windows stored since.
class AiConversationDeletedError : public AiConversationStoreError
{
public:
    explicit AiConversationDeletedError(QList<AiConversation> stored);
    const QList<AiConversation> &stored() const { return m_stored; }

private:
    QList<AiConversation> m_stored;
};

// The list a save wrote when `failure` is an AiConversationDeletedError (it stored nothing, the
// conversation being deleted); none for any other failure.
std::optional<QList<AiConversation>> listWrittenDespiteDeletion(std::exception_ptr failure);

// The chat history on the device: at most 50 conversations, the most recently saved first, as one
// JSON text under "ai_chat.conversations.v1". Takes over the older history of questions under
// "ai_history.entries.v1" once (that key is only read, and removed by `clear`).
//
// Operations run one after another, each once the one before has its result. Each waits for the
// preferences store, reads the whole list and hands a changed list to the store's durable write;
// its future gives the new list once the write reached the disk, and fails when it did not (the
// change is then dropped: this window holds the file's values again, and no later write, of the
// history or of another setting, stores the change). The window's thread never waits for the disk.
//
// Two windows share the preferences file. A save or a deletion is made, under the file's lock,
// to the list that the file holds then, by conversation id: the saved conversation replaces its
// namesake and comes first, a deleted one is gone, the other window's conversations stay, and
// the first 50 are kept. A saved conversation keeps the messages that its namesake gained in the
// other window (AiConversation::mergedWith), so that a question and its answer asked there in the
// same conversation are not lost, each reply under its own question. Each future gives the list
// as written, the other window's part included, and a load first reads what the other window
// wrote since. Clearing removes the whole history, the other window's part too.
//
// What is deleted stays deleted: the list records the ids of deleted conversations, those a clear
// removed included (AiConversationDeletions, one more element of the stored list, which readers
// without it skip), every write takes the records of both the file and this window, and a save
// of a conversation they cover stores nothing and fails with AiConversationDeletedError (a
// window's copy of a conversation that another window deleted or cleared never comes back, nor
// do its messages). What a clear covers is what it removed, whatever the clocks of the windows
// say: a conversation begun after it is stored (an older version's clear time too covers only
// the conversations stored with it). A deletion holds however many follow it, up to the record's
// bound (AiConversationDeletions::kMaxIds). A list in the file that
// cannot be read fails the save or deletion and stays as it is: this window never writes its own
// list whole over it (a clear replaces it).
// The list last read or written is kept with its text, so that an unchanged stored text is not
// read again, and each conversation's stored form is kept, so that a save writes anew only the
// conversation it changes.
//
// A stored list that cannot be read at all (no JSON, or no list) loads as empty; its text is first
// kept under "ai_chat.conversations.v1.backup" and logged (category "clinova.ai.conversations"),
// so that no later save overwrites the only copy (also when a write found it in the file, at the
// next operation). When the backup cannot be written, saving and deleting fail rather than
// overwrite the unreadable list.
//
// Each future fails with AiConversationStoreError when the store cannot be opened or written.
class AiConversationStore : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kConversationsKey = "ai_chat.conversations.v1";
    static constexpr const char *kLegacyHistoryKey = "ai_history.entries.v1";
    static constexpr const char *kBackupKey = "ai_chat.conversations.v1.backup";
    static constexpr qsizetype kMaxConversations = 50;

    explicit AiConversationStore(SharedPreferencesProvider *prefs, QObject *parent = nullptr);

    // The stored conversations, with what other windows stored since this one last read the
    // file; with nothing stored under the current key, the older history migrated (and written
    // under the current key when it gave any).
    QFuture<QList<AiConversation>> load();
    // Stores `conversation` first (moved there when its id is already stored, with the messages
    // the stored one holds and it lacks), keeps the first 50 and gives the new list. A
    // conversation without messages is not stored: gives the list. One that was deleted is not
    // stored either: fails with AiConversationDeletedError.
    QFuture<QList<AiConversation>> save(const AiConversation &conversation);
    // Drops every conversation with that id and records the id as deleted, writes the rest (also
    // when nothing was dropped) and gives it.
    QFuture<QList<AiConversation>> remove(const QString &id);
    // Removes the history under both keys, and its backup, and records the ids of the
    // conversations it removed as deleted (the current key then holds that record alone); gives
    // the empty list.
    QFuture<QList<AiConversation>> clear();

    // The list of a stored text, in stored order, skipping what does not read; none when the text
    // is no JSON list. Pure; for the store and its tests.
    static std::optional<QList<AiConversation>> decode(const QString &text);
    // The older history's text migrated: one conversation per usable question, at most 50.
    static QList<AiConversation> migrateLegacyHistory(const QString &text);
    // The stored text of a list.
    static QString encode(const QList<AiConversation> &conversations);

    // What a load or write last found deleted (in any window): the open conversation of a chat
    // that it covers is gone.
    const AiConversationDeletions &deletions() const;

    // The stored list as a change meets it: the conversations, each one's stored form (empty
    // where not written yet) and the deletions recorded with them.
    struct History
    {
        QList<AiConversation> conversations;
        QList<QByteArray> forms;
        AiConversationDeletions deletions;
    };
    // A change of the stored list, made again to the list on the disk when another window changed
    // that meanwhile, changed in place.
    using Edit = std::function<void(History &)>;

private:
    struct Loaded;
    struct Outcome;
    struct Pending;
    using Operation = std::function<Outcome(AiConversationStore &, PreferencesStore &)>;

    QFuture<QList<AiConversation>> run(Operation operation, bool readsOthers = false);
    void runNext();
    void start(const std::shared_ptr<Pending> &pending, PreferencesStore *store);
    void finish(Pending &pending, PreferencesStore &store, Outcome outcome);
    Loaded loadFrom(PreferencesStore &store);
    // `edit` made to `loaded` and handed to the durable write; with `overUnreadable`, also over a
    // stored list that cannot be read.
    Outcome write(PreferencesStore &store, const Loaded &loaded, Edit edit, bool overUnreadable = false);

    SharedPreferencesProvider *m_prefs;
    QList<std::shared_ptr<Pending>> m_pending; // the first one is running
    // The list that the stored text `m_cachedText` reads as, with each conversation's stored form
    // (empty until it is written).
    QString m_cachedText;
    std::shared_ptr<const Loaded> m_cached;
    AiConversationDeletions m_deletions;
};

} // namespace clinova
