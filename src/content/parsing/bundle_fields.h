#pragma once
#include "base/json_member_lookup.h"
#include "content/items/content_id.h"
#include "content/parsing/content_bundle_parser.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// The field readers of the bundle parser: each reads one value of a decoded bundle and throws
// ContentBundleParseException, naming the value's path, when it breaks the format. Inline: the
// parser calls them for every field of every item.
namespace clinova::bundle_fields {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

[[noreturn]] inline void fail(const QString &message)
{
    throw ContentBundleParseException(message);
}

inline QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// True when the text holds nothing but white space (Unicode white space included).
inline bool isBlank(const std::string &text)
{
    bool onlyAsciiSpace = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            onlyAsciiSpace = false;
            break;
        }
        if (byte != ' ' && (byte < '\t' || byte > '\r'))
            return false;
    }
    return onlyAsciiSpace || fromUtf8(text).trimmed().isEmpty();
}

inline const Json *member(const Json &object, std::string_view key)
{
    return findMember(object, key);
}

inline bool isNull(const Json *value)
{
    return !value || value->is_null();
}

// A string whose trimmed form is not empty, unchanged.
inline QString requiredString(const Json &object, std::string_view key, const QString &path)
{
    const Json *value = member(object, key);
    if (!value || !value->is_string() || isBlank(value->get_ref<const std::string &>()))
        fail(u"Missing string "_s + quoted(path) + u'.');
    return fromUtf8(value->get_ref<const std::string &>());
}

inline std::optional<QString> optionalString(const Json *value)
{
    if (isNull(value))
        return std::nullopt;
    if (!value->is_string())
        fail(QStringLiteral("Expected string value."));
    return fromUtf8(value->get_ref<const std::string &>());
}

// The trimmed string; nothing when absent, null or blank.
inline std::optional<QString> optionalTrimmed(const Json *value)
{
    std::optional<QString> text = optionalString(value);
    if (text) {
        *text = text->trimmed();
        if (text->isEmpty())
            return std::nullopt;
    }
    return text;
}

inline const Json *optionalMap(const Json *value, const QString &path)
{
    if (isNull(value))
        return nullptr;
    if (!value->is_object())
        fail(u"Expected object "_s + quoted(path) + u'.');
    return value;
}

inline const Json &asMap(const Json *value, const QString &path)
{
    if (isNull(value))
        fail(u"Missing object "_s + quoted(path) + u'.');
    return *optionalMap(value, path);
}

// The array, or nullptr for an absent or null value (an empty list).
inline Json *listFrom(Json *value, const QString &path)
{
    if (isNull(value))
        return nullptr;
    if (!value->is_array())
        fail(u"Expected list "_s + quoted(path) + u'.');
    return value;
}

inline const Json *listFrom(const Json *value, const QString &path)
{
    return listFrom(const_cast<Json *>(value), path);
}

inline QStringList stringList(const Json *value, const QString &path)
{
    if (isNull(value))
        return {};
    if (value->is_string())
        return {fromUtf8(value->get_ref<const std::string &>())};
    if (!value->is_array())
        fail(u"Expected string list "_s + quoted(path) + u'.');
    QStringList list;
    list.reserve(qsizetype(value->size()));
    for (const Json &element : *value) {
        if (!element.is_string())
            fail(u"Expected string list "_s + quoted(path) + u'.');
        list.append(fromUtf8(element.get_ref<const std::string &>()));
    }
    return list;
}

inline QString requiredId(const Json &object, const QString &path)
{
    QString id = requiredString(object, "id", path);
    if (!isContentId(id))
        fail(u"Invalid id "_s + quoted(id) + u" at "_s + quoted(path) + u'.');
    return id;
}

inline bool isHttpsUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

inline std::optional<QString> optionalHttpsUrl(const Json *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    QString text = fromUtf8(value->get_ref<const std::string &>());
    if (!isHttpsUrl(text))
        return std::nullopt;
    return text;
}

// Link markup "[label](target)" (an empty target too) is replaced by its label; then trimmed.
inline QString plainText(const QString &text)
{
    if (!text.contains(u'['))
        return text.trimmed();
    static const QRegularExpression linkMarkup(QStringLiteral("\\[([^\\]]+)\\]\\([^)]*\\)"));
    QString plain = text;
    plain.replace(linkMarkup, QStringLiteral("\\1"));
    return plain.trimmed();
}

inline QString requiredPlainText(const Json &object, std::string_view key, const QString &path)
{
    return plainText(requiredString(object, key, path));
}

// One entry of a section written as a list of objects (no name) or as an object keyed by id.
struct NamedEntry
{
    std::optional<QString> name;
    const Json *object;
};

inline QList<NamedEntry> entriesFromListOrMap(const Json *value, const QString &path)
{
    QList<NamedEntry> entries;
    if (value && value->is_array()) {
        entries.reserve(qsizetype(value->size()));
        for (const Json &element : *value)
            entries.append({std::nullopt, &asMap(&element, path + u"[]"_s)});
    } else if (value && value->is_object()) {
        entries.reserve(qsizetype(value->size()));
        for (const auto &[key, element] : value->get_ref<const Json::object_t &>()) {
            const QString name = fromUtf8(key);
            entries.append({name, &asMap(&element, path + u'.' + name)});
        }
    } else {
        fail(u"Expected list or object "_s + quoted(path) + u'.');
    }
    return entries;
}

// The id of a checklist finding, header field or wizard node: the entry's own "id", else its key.
inline QString entryId(const NamedEntry &entry, const QString &invalidMessage)
{
    const std::optional<QString> id = optionalString(member(*entry.object, "id"));
    const std::optional<QString> chosen = id ? id : entry.name;
    if (!chosen || !isContentId(*chosen))
        fail(invalidMessage.arg(chosen.value_or(QStringLiteral("null"))));
    return *chosen;
}

} // namespace clinova::bundle_fields
