#include "settings/preferences_file.h"

#include "base/durable_file.h"
#include "settings/settings_log.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>
#include <nlohmann/json.hpp>

namespace clinova::PreferencesFile {

namespace {
using ordered_json = nlohmann::ordered_json;

// How long a write waits for another process's write to finish. Writes hold the lock for a read
// and a durable write of a small file, so a longer wait means something is stuck.
constexpr int kLockWaitMs = 2000;

std::optional<Value> valueFromJson(const ordered_json &j)
{
    if (j.is_string())
        return Value(QString::fromStdString(j.get<std::string>()));
    if (j.is_boolean())
        return Value(j.get<bool>());
    if (j.is_array()) {
        QStringList list;
        for (const auto &e : j) {
            if (!e.is_string())
                return std::nullopt;
            list << QString::fromStdString(e.get<std::string>());
        }
        return Value(list);
    }
    return std::nullopt;
}

ordered_json valueToJson(const Value &value)
{
    if (const auto *s = std::get_if<QString>(&value))
        return s->toStdString();
    if (const auto *b = std::get_if<bool>(&value))
        return *b;
    ordered_json list = ordered_json::array();
    for (const QString &e : std::get<QStringList>(value))
        list.push_back(e.toStdString());
    return list;
}

Entries entriesOf(const ordered_json &doc)
{
    Entries entries;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (auto v = valueFromJson(it.value()))
            entries.append({QString::fromStdString(it.key()), *v});
    }
    return entries;
}

QString lockPath(const QString &path)
{
    return path + QStringLiteral(".lock");
}

// Waits for the lock with short, jittered polls: a writer that finishes and writes again at once
// must not keep another process out for long.
bool acquire(QLockFile &lock)
{
    QDeadlineTimer deadline(kLockWaitMs);
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(1 + QRandomGenerator::global()->bounded(4));
    }
}

QString lockFailure(const QLockFile &lock)
{
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another process held the lock for more than %1 ms").arg(kLockWaitMs);
    case QLockFile::PermissionError:
        return QStringLiteral("the lock file cannot be created");
    default:
        return QStringLiteral("the lock file cannot be used");
    }
}

struct Document
{
    Contents::State state = Contents::missing;
    ordered_json doc;
    QString why;
};

// The file's bytes: state `read` when they could be read, whatever they hold.
struct Found
{
    Contents::State state = Contents::missing;
    QByteArray bytes;
    QString why;
};

Found readFile(const QString &path)
{
    Found found;
    QFile file(path);
    if (!file.exists())
        return found;
    if (!file.open(QIODevice::ReadOnly)) {
        found.state = Contents::unreadable;
        found.why = file.errorString();
        return found;
    }
    found.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        found.state = Contents::unreadable;
        found.why = file.errorString();
        return found;
    }
    found.state = Contents::read;
    return found;
}

// The document in a file's bytes: `read`, or `damaged` when they hold no JSON object.
Document parsed(const QByteArray &bytes)
{
    Document found;
    found.state = Contents::damaged;
    if (bytes.trimmed().isEmpty()) {
        found.why = QStringLiteral("empty");
        return found;
    }
    try {
        found.doc = ordered_json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const ordered_json::exception &e) {
        found.why = QStringLiteral("not JSON: %1").arg(QString::fromUtf8(e.what()));
        return found;
    }
    if (!found.doc.is_object()) {
        found.why = QStringLiteral("not a JSON object");
        return found;
    }
    found.state = Contents::read;
    return found;
}

Document readDocument(const QString &path)
{
    const Found found = readFile(path);
    if (found.state != Contents::read)
        return {found.state, {}, found.why};
    return parsed(found.bytes);
}

// The file is the document written with an indent of two spaces. Each member is written on its
// own, as it appears in the file (its lines after the first indented by one level), so that the
// file is put together from members written before and the few that change.
QByteArray dumped(const ordered_json &value)
{
    return QByteArray::fromStdString(value.dump(2, ' ', false, ordered_json::error_handler_t::replace));
}

QByteArray memberText(const QString &key, const ordered_json &value)
{
    QByteArray text = dumped(value);
    if (value.is_structured()) // a string's text holds no line break (it is escaped)
        text.replace("\n", "\n  ");
    return dumped(ordered_json(key.toStdString())) + ": " + text;
}

QByteArray fileText(const QList<Known::Member> &members)
{
    if (members.isEmpty())
        return QByteArrayLiteral("{}");
    QByteArrayList texts;
    texts.reserve(members.size());
    for (const Known::Member &member : members)
        texts.append(member.text);
    return "{\n  " + texts.join(",\n  ") + "\n}";
}

// A text as a JSON string, exactly as the document writer writes it (UTF-8 as it is, the short
// escapes, other control characters as \u00xx, a lone surrogate as '?' like QString::toUtf8), in
// one pass: a value may run to megabytes.
QByteArray jsonString(const QString &text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    QByteArray out(text.size() * 3 + 2, Qt::Uninitialized);
    char *at = out.data();
    *at++ = '"';
    const char16_t *c = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = c + text.size();
    for (; c != end; ++c) {
        const char16_t unit = *c;
        if (unit >= 0x20 && unit < 0x80 && unit != u'"' && unit != u'\\') {
            *at++ = char(unit);
        } else if (unit < 0x80) {
            *at++ = '\\';
            switch (unit) {
            case u'"':
                *at++ = '"';
                break;
            case u'\\':
                *at++ = '\\';
                break;
            case u'\b':
                *at++ = 'b';
                break;
            case u'\f':
                *at++ = 'f';
                break;
            case u'\n':
                *at++ = 'n';
                break;
            case u'\r':
                *at++ = 'r';
                break;
            case u'\t':
                *at++ = 't';
                break;
            default:
                // Six bytes where the room counted three: an escape is rare, so grow then.
                const qsizetype used = at - out.data();
                out.resize(out.size() + 4);
                at = out.data() + used;
                *at++ = 'u';
                *at++ = '0';
                *at++ = '0';
                *at++ = kHex[unit >> 4];
                *at++ = kHex[unit & 0xf];
            }
        } else if (unit < 0x800) {
            *at++ = char(0xc0 | (unit >> 6));
            *at++ = char(0x80 | (unit & 0x3f));
        } else if (QChar::isHighSurrogate(unit) && c + 1 != end && QChar::isLowSurrogate(c[1])) {
            const char32_t point = QChar::surrogateToUcs4(unit, c[1]);
            ++c;
            *at++ = char(0xf0 | (point >> 18));
            *at++ = char(0x80 | ((point >> 12) & 0x3f));
            *at++ = char(0x80 | ((point >> 6) & 0x3f));
            *at++ = char(0x80 | (point & 0x3f));
        } else if (QChar::isSurrogate(unit)) {
            *at++ = '?';
        } else {
            *at++ = char(0xe0 | (unit >> 12));
            *at++ = char(0x80 | ((unit >> 6) & 0x3f));
            *at++ = char(0x80 | (unit & 0x3f));
        }
    }
    *at++ = '"';
    out.truncate(at - out.data());
    return out;
}

QByteArray memberText(const QString &key, const Value &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return jsonString(key) + ": " + jsonString(*text);
    return memberText(key, valueToJson(value));
}

Known knownOf(const ordered_json &doc)
{
    Known known;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        known.members.append({key, memberText(key, it.value()), valueFromJson(it.value())});
    }
    return known;
}

// Sets (a value) or removes (none) `key`; a new key goes last.
void apply(QList<Known::Member> &members, const QString &key, const std::optional<Value> &value)
{
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (members.at(i).key != key)
            continue;
        if (value)
            members[i] = {key, memberText(key, *value), value};
        else
            members.removeAt(i);
        return;
    }
    if (value)
        members.append({key, memberText(key, *value), value});
}

// The value of `key` among the file's `members` (none when absent or of a type not read).
std::optional<Value> valueIn(const QList<Known::Member> &members, const QString &key)
{
    for (const Known::Member &member : members) {
        if (member.key == key)
            return member.value;
    }
    return std::nullopt;
}

// The values of the members this version reads.
Entries entriesOf(const QList<Known::Member> &members)
{
    Entries entries;
    for (const Known::Member &member : members) {
        if (member.value)
            entries.append({member.key, *member.value});
    }
    return entries;
}

// Makes the `changes` to `members` (the file as read); the keys whose merge throws stay as they
// are and are listed in `written`.
void makeChanges(QList<Known::Member> &members, const QList<Change> &changes, Written &written)
{
    QStringList why;
    for (const Change &change : changes) {
        if (!change.merge) {
            apply(members, change.key, change.value);
            continue;
        }
        try {
            apply(members, change.key, change.merge(valueIn(members, change.key)));
            continue;
        } catch (const std::exception &e) {
            why << QStringLiteral("%1: %2").arg(change.key, QString::fromUtf8(e.what()));
        } catch (...) {
            why << QStringLiteral("%1: an unknown error").arg(change.key);
        }
        written.unmerged << change.key;
    }
    if (!why.isEmpty())
        written.error = QStringLiteral("merging with the file failed (%1); the file is left as it is")
                            .arg(why.join(QStringLiteral("; ")));
}

Contents contentsOf(const Document &found)
{
    Contents contents;
    contents.state = found.state;
    contents.why = found.why;
    if (found.state == Contents::read)
        contents.entries = entriesOf(found.doc);
    return contents;
}

void setAside(const QString &path, const QString &why)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString base = path + QStringLiteral(".damaged-") + stamp;
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, aside)) {
        qCWarning(lcSettings).noquote() << "Preferences file" << path
                                        << "is damaged (" + why + ") and cannot be moved aside;"
                                        << "starting from the defaults; the next save replaces it";
        return;
    }
    syncFolder(QFileInfo(path).absolutePath());
    qCWarning(lcSettings).noquote() << "Preferences file" << path << "is damaged (" + why + "); kept as" << aside
                                    << "and starting from the defaults";
}
} // namespace

Contents read(const QString &path)
{
    return contentsOf(readDocument(path));
}

Contents open(const QString &path)
{
    // Only a damaged file is read again under the lock before it is set aside. (Taking the lock
    // costs a synced write of the lock file, which would delay every start.)
    Document found = readDocument(path);
    if (found.state == Contents::damaged) {
        QLockFile lock(lockPath(path));
        if (acquire(lock)) {
            found = readDocument(path);
            if (found.state == Contents::damaged)
                setAside(path, found.why);
        } else {
            // Another window may be replacing the file right now: leave it to the first write,
            // which sets it aside under the lock.
            qCWarning(lcSettings).noquote()
                << "Preferences file" << path << "is damaged (" + found.why + "); starting from the defaults";
        }
    }
    return contentsOf(found);
}

std::optional<Entries> reread(const QString &path, Known &known)
{
    Found found = readFile(path);
    if (found.state != Contents::read)
        return std::nullopt;
    if (known.bytes.isEmpty() || found.bytes != known.bytes) {
        const Document document = parsed(found.bytes);
        if (document.state != Contents::read)
            return std::nullopt;
        known = knownOf(document.doc);
        known.bytes = std::move(found.bytes);
    }
    return entriesOf(known.members);
}

Written write(const QString &path, const QList<Change> &changes, const Entries &all, Known &known)
{
    Written written;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        written.error = QStringLiteral("cannot create the folder %1").arg(folder);
        return written;
    }
    QLockFile lock(lockPath(path));
    if (!acquire(lock)) {
        written.error = lockFailure(lock);
        return written;
    }
    Found found = readFile(path);
    if (found.state == Contents::read && (known.bytes.isEmpty() || found.bytes != known.bytes)) {
        // Another window wrote the file (or this is the first write): learn it anew.
        Document document = parsed(std::move(found.bytes));
        found.state = document.state;
        found.why = document.why;
        if (document.state == Contents::read)
            known = knownOf(document.doc);
    }
    QList<Known::Member> members;
    switch (found.state) {
    case Contents::read:
        // Only what this process changed replaces what is on the disk.
        written.entries = entriesOf(known.members);
        members = known.members;
        makeChanges(members, changes, written);
        if (!written.unmerged.isEmpty())
            return written;
        break;
    case Contents::damaged:
        setAside(path, found.why);
        [[fallthrough]];
    case Contents::missing:
        // Nothing to merge with: the in-memory copy is the best knowledge there is.
        for (const auto &[key, value] : all)
            apply(members, key, value);
        break;
    case Contents::unreadable:
        written.error = QStringLiteral("cannot read %1 to merge with it: %2").arg(path, found.why);
        return written;
    }
    const QByteArray bytes = fileText(members);
    known = {};
    if (!writeFileDurably(path, bytes, &written.error, &written.confirmed))
        return written;
    written.ok = true;
    written.entries = entriesOf(members);
    known = Known{bytes, std::move(members)};
    return written;
}

} // namespace clinova::PreferencesFile
