/*
 * Holds the reading and writing rules shared by the chat's JSON forms. Each reader exists for a
 * Json and for a tree node; both overloads go to one template, which works through the matching
 * overloads of member() and toQString(), so a rule is changed in one place for both. The string
 * readers build on each other, from unchanged to trimmed to non-blank, and a missing member or
 * wrong type comes out as none at each step. dump() and decode() convert whole texts.
 */
#include "ai/models/ai_json.h"

#include "base/json_member_lookup.h"
#include "content/parsing/json_decode.h"

#include <QStringDecoder>

#include <cmath>

namespace clinova::aijson {

// The value must be a string, since get_ref throws for another type; stringOf() checks this before
// it calls.
QString toQString(const Json &string)
{
    // QString::fromUtf8 drops a byte-order mark at the start, which in a JSON string is text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(string.get_ref<const std::string &>()));
}

namespace {

template <typename J>
std::optional<QString> stringOf(const J &object, std::string_view key)
{
    const J *value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return toQString(*value);
}

template <typename J>
std::optional<QString> trimmedOf(const J &object, std::string_view key)
{
    if (auto value = stringOf(object, key))
        return value->trimmed();
    return std::nullopt;
}

template <typename J>
std::optional<QString> nonBlankOf(const J &object, std::string_view key)
{
    auto value = trimmedOf(object, key);
    // Tested after trimming: "  a " reads as "a", while a text of spaces alone reads as none.
    if (!value || value->isEmpty())
        return std::nullopt;
    return value;
}

template <typename J>
bool isTrueOf(const J &object, std::string_view key)
{
    const J *value = member(object, key);
    return value && value->is_boolean() && value->template get<bool>();
}

template <typename J>
bool isPrimitiveOf(const J &value)
{
    if (value.is_string() || value.is_boolean() || value.is_number_integer())
        return true;
    // A Json built in memory can hold NaN or infinity, for which JSON has no number.
    return value.is_number_float() && std::isfinite(value.template get<double>());
}

template <typename J>
std::optional<QDateTime> timeOf(const J &object, std::string_view key)
{
    const J *value = member(object, key);
    if (!value || !value->is_number())
        return std::nullopt;
    double ms = 0;
    // Must come before the signed test, as nlohmann's is_number_integer() is true for unsigned
    // numbers too. Read as signed, 18446744073709551615 would become -1 and pass for a time just
    // before the epoch; read as unsigned, it is far out of range and refused.
    if (value->is_number_unsigned())
        ms = double(value->template get<std::uint64_t>());
    else if (value->is_number_integer())
        ms = double(value->template get<std::int64_t>());
    else
        ms = std::trunc(value->template get<double>());
    // NaN needs its own test because every comparison with it is false, so the range test would
    // let it through. Both tests must stand before the cast below, which is undefined for a double
    // that a qint64 cannot hold.
    if (!std::isfinite(ms) || std::fabs(ms) > kMaxEpochMilliseconds)
        return std::nullopt;
    // Within the range every value is a whole number that a double and a qint64 hold exactly.
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
}

} // namespace

const Json *member(const Json &object, std::string_view key)
{
    return findMember(object, key);
}

const TreeNode *member(const TreeNode &object, std::string_view key)
{
    return object.member(key);
}

std::optional<QString> stringMember(const Json &object, std::string_view key)
{
    return stringOf(object, key);
}

std::optional<QString> stringMember(const TreeNode &object, std::string_view key)
{
    return stringOf(object, key);
}

// The view points into the tree's own text, so it must not be kept longer than the tree.
std::optional<QStringView> stringToCompare(const TreeNode &object, std::string_view key)
{
    const TreeNode *value = object.member(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return value->text();
}

std::optional<QString> trimmedString(const Json &object, std::string_view key)
{
    return trimmedOf(object, key);
}

std::optional<QString> trimmedString(const TreeNode &object, std::string_view key)
{
    return trimmedOf(object, key);
}

std::optional<QString> nonBlankString(const Json &object, std::string_view key)
{
    return nonBlankOf(object, key);
}

std::optional<QString> nonBlankString(const TreeNode &object, std::string_view key)
{
    return nonBlankOf(object, key);
}

QString stringOrEmpty(const Json &object, std::string_view key)
{
    return stringOf(object, key).value_or(QString(QLatin1String("")));
}

QString stringOrEmpty(const TreeNode &object, std::string_view key)
{
    return stringOf(object, key).value_or(QString(QLatin1String("")));
}

bool isTrue(const Json &object, std::string_view key)
{
    return isTrueOf(object, key);
}

bool isTrue(const TreeNode &object, std::string_view key)
{
    return isTrueOf(object, key);
}

bool isPrimitive(const Json &value)
{
    return isPrimitiveOf(value);
}

bool isPrimitive(const TreeNode &value)
{
    return isPrimitiveOf(value);
}

std::optional<QDateTime> timeMember(const Json &object, std::string_view key)
{
    return timeOf(object, key);
}

std::optional<QDateTime> timeMember(const TreeNode &object, std::string_view key)
{
    return timeOf(object, key);
}

QDateTime timeOrEpoch(const Json &object, std::string_view key)
{
    return timeMember(object, key).value_or(epoch());
}

QDateTime timeOrEpoch(const TreeNode &object, std::string_view key)
{
    return timeMember(object, key).value_or(epoch());
}

QDateTime epoch()
{
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

QByteArray dump(const Json &value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<Json> decode(const QByteArray &utf8)
{
    // Only a decode error becomes none; another exception, such as one for lack of memory, goes on
    // to the caller.
    try {
        return decodeJson(utf8);
    } catch (const JsonDecodeError &) {
        return std::nullopt;
    }
}

} // namespace clinova::aijson
