#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

namespace clinova {

// The preferences file on the disk: reading it, setting a damaged one aside, and the locked
// read-merge-write of a change. Free of any store state, so that it runs on the writer thread.
namespace PreferencesFile {

using Value = std::variant<QString, QStringList, bool>;
using Entries = QList<QPair<QString, Value>>; // in the file's order

// The file as found on the disk.
struct Contents
{
    enum State {
        missing,
        read,
        damaged,
        unreadable
    };
    State state = missing;
    Entries entries; // for `read`: the values of the types the store reads
    QString why; // for `damaged` and `unreadable`
};

// Reads without the lock: writers replace the file whole, so a read sees it before or after a
// write, never in between.
Contents read(const QString &path);

// Reads the file at opening: a damaged file is read again under the lock and, still damaged, set
// aside as "<file>.damaged-<UTC time>" and logged. The result's state is then `damaged` and the
// store starts from the defaults.
Contents open(const QString &path);

// How a change meets the value that another window may have stored meanwhile: given the key's
// value in the file (none when absent), the value to write (none removes the key). Runs on the
// writer thread under the file's lock, so it holds copies only. It may meet a file that already
// holds its change (a write retried, two writes that carry it) and then gives that file's value.
// When it throws, the write fails and the file stays as it is.
using Merge = std::function<std::optional<Value>(const std::optional<Value> &inFile)>;

// One write: each change sets (value) or removes (nullopt) its key; with a merge, the merge's
// value replaces the key's value in the file instead (`value` is then what this process holds).
struct Change
{
    QString key;
    std::optional<Value> value;
    Merge merge{};
};

struct Written
{
    bool ok = false;
    QString error; // when not ok
    // When ok: whether the disk confirmed the new file (see writeFileDurably); a file not confirmed
    // is in place, but a power loss may still bring back the previous one.
    bool confirmed = false;
    // The file's values: when ok, the merged file as written; when the write failed after reading
    // the file under its lock, the file as found there. None when the file was not read, or was
    // missing or damaged.
    std::optional<Entries> entries;
    QStringList unmerged; // the keys whose merge threw (the write then failed)
};

// What a writer knows of the file from its last read or write: the file's bytes and each member's
// written form, so that a write encodes only the values that change (a value may run to megabytes,
// the chat history). Belongs to one writer thread.
struct Known
{
    struct Member
    {
        QString key;
        QByteArray text; // the member as the file holds it: `"key": value`
        std::optional<Value> value; // none for a type this version does not read
    };
    QByteArray bytes;
    QList<Member> members;
};

// Reads the file again without the lock (writers replace it whole): its values, or none when it
// is missing, damaged or cannot be read. The file is decoded only when it is not the one `known`
// describes; `known` then describes it.
std::optional<Entries> reread(const QString &path, Known &known);

// Takes the file's lock, reads the file again and replaces in it only the `changes` (merged with
// the file's values where they carry a merge), so that no window drops another window's keys
// (keys of types this version does not read stay as they are); a missing or damaged file (set
// aside) is replaced by `all`. Written durably; on failure (a merge that throws included) the file
// stays as it was. The file is decoded again only when it is not the one `known` describes
// (another window wrote it); `known` then describes the file as written.
Written write(const QString &path, const QList<Change> &changes, const Entries &all, Known &known);

} // namespace PreferencesFile

} // namespace clinova
