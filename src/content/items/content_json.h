#pragma once
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

// Small writers shared by the `toJson` forms of the content items.
namespace clinova::contentjson {

inline nlohmann::ordered_json text(const QString &value)
{
    return value.toStdString();
}

inline nlohmann::ordered_json list(const QStringList &values)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const QString &value : values)
        array.push_back(value.toStdString());
    return array;
}

// Sets `key` only when the value is there.
inline void putIfSet(nlohmann::ordered_json &object, const char *key, const std::optional<QString> &value)
{
    if (value)
        object[key] = value->toStdString();
}

} // namespace clinova::contentjson
