#include "settings/preferences_store.h"

#include "base/durable_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <nlohmann/json.hpp>

namespace clinova {

namespace {
using ordered_json = nlohmann::ordered_json;

std::optional<PreferencesStore::Value> valueFromJson(const ordered_json &j)
{
    if (j.is_string())
        return PreferencesStore::Value(QString::fromStdString(j.get<std::string>()));
    if (j.is_boolean())
        return PreferencesStore::Value(j.get<bool>());
    if (j.is_array()) {
        QStringList list;
        for (const auto &e : j) {
            if (!e.is_string())
                return std::nullopt;
            list << QString::fromStdString(e.get<std::string>());
        }
        return PreferencesStore::Value(list);
    }
    return std::nullopt;
}
} // namespace

JsonFilePreferencesStore::JsonFilePreferencesStore(QString path, QObject *parent)
    : PreferencesStore(parent), m_path(std::move(path))
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_ok = false;
        return;
    }
    const QByteArray bytes = file.readAll();
    const auto doc = ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        m_ok = false;
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (auto v = valueFromJson(it.value()))
            m_entries.append({QString::fromStdString(it.key()), *v});
    }
}

QString JsonFilePreferencesStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("preferences.json"));
}

template <typename T>
static std::optional<T> lookup(const QList<QPair<QString, PreferencesStore::Value>> &entries, const QString &key)
{
    for (const auto &[k, v] : entries) {
        if (k == key) {
            if (const T *p = std::get_if<T>(&v))
                return *p;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QString> JsonFilePreferencesStore::getString(const QString &key) const
{
    return lookup<QString>(m_entries, key);
}

std::optional<QStringList> JsonFilePreferencesStore::getStringList(const QString &key) const
{
    return lookup<QStringList>(m_entries, key);
}

std::optional<bool> JsonFilePreferencesStore::getBool(const QString &key) const
{
    return lookup<bool>(m_entries, key);
}

bool JsonFilePreferencesStore::contains(const QString &key) const
{
    for (const auto &entry : m_entries)
        if (entry.first == key)
            return true;
    return false;
}

QStringList JsonFilePreferencesStore::keys() const
{
    QStringList out;
    for (const auto &entry : m_entries)
        out << entry.first;
    return out;
}

void JsonFilePreferencesStore::put(const QString &key, Value value)
{
    for (auto &entry : m_entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            scheduleWrite();
            return;
        }
    }
    m_entries.append({key, std::move(value)});
    scheduleWrite();
}

void JsonFilePreferencesStore::setString(const QString &key, const QString &value) { put(key, value); }
void JsonFilePreferencesStore::setStringList(const QString &key, const QStringList &value) { put(key, value); }
void JsonFilePreferencesStore::setBool(const QString &key, bool value) { put(key, value); }

void JsonFilePreferencesStore::remove(const QString &key)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first == key) {
            m_entries.removeAt(i);
            scheduleWrite();
            return;
        }
    }
}

void JsonFilePreferencesStore::scheduleWrite()
{
    if (m_writeScheduled)
        return;
    m_writeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_writeScheduled)
            commit();
    });
}

QByteArray JsonFilePreferencesStore::serialize() const
{
    ordered_json doc = ordered_json::object();
    for (const auto &[key, value] : m_entries) {
        const std::string k = key.toStdString();
        if (const auto *s = std::get_if<QString>(&value)) {
            doc[k] = s->toStdString();
        } else if (const auto *b = std::get_if<bool>(&value)) {
            doc[k] = *b;
        } else {
            ordered_json list = ordered_json::array();
            for (const QString &e : std::get<QStringList>(value))
                list.push_back(e.toStdString());
            doc[k] = std::move(list);
        }
    }
    return QByteArray::fromStdString(doc.dump(2));
}

bool JsonFilePreferencesStore::commit()
{
    m_writeScheduled = false;
    const bool written = !m_failWrites && writeFileDurably(m_path, serialize());
    if (!written)
        emit writeFailed();
    return written;
}

} // namespace clinova
