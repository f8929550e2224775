#pragma once
#include "base/json_tree.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// The reading and writing rules that the AI chat's stored and sent JSON forms share. Readers never
// throw: a member of the wrong shape reads as none.
namespace clinova::aijson {

using Json = nlohmann::ordered_json;

inline Json text(const QString &value)
{
    return value.toStdString();
}
// The string's every character, a byte-order mark at its start too (as a JsonTree reads it).
QString toQString(const Json &string);

// The stored forms are read from a Json and, where a stored text of megabytes is read (the chat
// history), from a JsonTree::Node; every reader below takes either.
using TreeNode = JsonTree::Node;

inline QString toQString(const TreeNode &string)
{
    return string.text().toString();
}

// The member `key` of `object`, or nullptr (also when `object` is no object).
const Json *member(const Json &object, std::string_view key);
const TreeNode *member(const TreeNode &object, std::string_view key);

// A string member as it stands; none for a missing member or another type.
std::optional<QString> stringMember(const Json &object, std::string_view key);
std::optional<QString> stringMember(const TreeNode &object, std::string_view key);
// A string member to compare only: from a tree in place, without a copy.
inline std::optional<QString> stringToCompare(const Json &object, std::string_view key)
{
    return stringMember(object, key);
}
std::optional<QStringView> stringToCompare(const TreeNode &object, std::string_view key);
// A string member trimmed; none for a missing member or another type.
std::optional<QString> trimmedString(const Json &object, std::string_view key);
std::optional<QString> trimmedString(const TreeNode &object, std::string_view key);
// A string member trimmed and non-empty; none otherwise.
std::optional<QString> nonBlankString(const Json &object, std::string_view key);
std::optional<QString> nonBlankString(const TreeNode &object, std::string_view key);
// A string member unchanged, else "".
QString stringOrEmpty(const Json &object, std::string_view key);
QString stringOrEmpty(const TreeNode &object, std::string_view key);
// True only for the JSON true.
bool isTrue(const Json &object, std::string_view key);
bool isTrue(const TreeNode &object, std::string_view key);

// A string, a bool or a finite number.
bool isPrimitive(const Json &value);
bool isPrimitive(const TreeNode &value);

// The largest distance from the epoch, in milliseconds, that a stored time may have (100 million
// days either way); a number beyond it is no time.
inline constexpr double kMaxEpochMilliseconds = 8.64e15;

// A finite number (a fraction cut toward zero) within the range above; none for anything else or a
// missing member. Read times are instants kept in UTC (views show them in local time): a local
// time would look up the time zone for every one of the thousands of times in a history, and a
// time in UTC is held without an allocation.
std::optional<QDateTime> timeMember(const Json &object, std::string_view key);
std::optional<QDateTime> timeMember(const TreeNode &object, std::string_view key);
// The same, with the epoch (1970-01-01 00:00 UTC) in place of none.
QDateTime timeOrEpoch(const Json &object, std::string_view key);
QDateTime timeOrEpoch(const TreeNode &object, std::string_view key);
QDateTime epoch();
// Whole milliseconds since the epoch, as an integer.
inline Json milliseconds(const QDateTime &time)
{
    return Json(std::int64_t(time.toMSecsSinceEpoch()));
}

// One line of compact JSON in UTF-8; text that is not valid UTF-8 is replaced, never thrown on.
QByteArray dump(const Json &value);

// Decodes a UTF-8 JSON text with the nesting cap of every decoder of outside data; none when the
// text is no JSON.
std::optional<Json> decode(const QByteArray &utf8);

} // namespace clinova::aijson
