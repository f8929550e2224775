#include "ai/models/ai_json.h"

#include "base/json_member_lookup.h"
#include "content/parsing/json_decode.h"

#include <QTimeZone>

#include <cmath>

namespace clinova::aijson {

const Json *member(const Json &object, std::string_view key)
{
    return findMember(object, key);
}

std::optional<QString> stringMember(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return toQString(*value);
}

std::optional<QString> trimmedString(const Json &object, std::string_view key)
{
    if (auto value = stringMember(object, key))
        return value->trimmed();
    return std::nullopt;
}

std::optional<QString> nonBlankString(const Json &object, std::string_view key)
{
    auto value = trimmedString(object, key);
    if (!value || value->isEmpty())
        return std::nullopt;
    return value;
}

QString stringOrEmpty(const Json &object, std::string_view key)
{
    return stringMember(object, key).value_or(QString(QLatin1String("")));
}

bool isTrue(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    return value && value->is_boolean() && value->get<bool>();
}

bool isPrimitive(const Json &value)
{
    if (value.is_string() || value.is_boolean() || value.is_number_integer())
        return true;
    return value.is_number_float() && std::isfinite(value.get<double>());
}

std::optional<QDateTime> timeMember(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_number())
        return std::nullopt;
    double ms = 0;
    if (value->is_number_unsigned())
        ms = double(value->get<std::uint64_t>());
    else if (value->is_number_integer())
        ms = double(value->get<std::int64_t>());
    else
        ms = std::trunc(value->get<double>());
    if (!std::isfinite(ms) || std::fabs(ms) > kMaxEpochMilliseconds)
        return std::nullopt;
    // Within the range every value is a whole number that a double and a qint64 hold exactly.
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), QTimeZone::utc());
}

QDateTime timeOrEpoch(const Json &object, std::string_view key)
{
    return timeMember(object, key).value_or(epoch());
}

QDateTime epoch()
{
    return QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc());
}

QByteArray dump(const Json &value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<Json> decode(const QByteArray &utf8)
{
    try {
        return decodeJson(utf8);
    } catch (const JsonDecodeError &) {
        return std::nullopt;
    }
}

} // namespace clinova::aijson
