#pragma once
// A JSON value written out with every kind named (unsigned, integer and double apart, a double by
// its bits), from either reader: two values compare equal only when they hold the same kinds and
// values. Shared by the reader's tests and the fuzz target that compares the two readers (header
// only, so that the fuzz build needs nothing else of the test support).
#include "base/json_tree.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <string>

namespace clinova::test {

namespace jsondescribed {

inline std::string tagged(char kind, const std::string &text)
{
    std::string out(1, kind);
    out += text;
    return out;
}

template <typename Number>
std::string tagged(char kind, Number number)
{
    return tagged(kind, std::to_string(number));
}

} // namespace jsondescribed

inline std::string described(const nlohmann::ordered_json &json)
{
    switch (json.type()) {
    case nlohmann::ordered_json::value_t::null:
        return "null";
    case nlohmann::ordered_json::value_t::boolean:
        return json.get<bool>() ? "true" : "false";
    case nlohmann::ordered_json::value_t::number_unsigned:
        return jsondescribed::tagged('u', json.get<std::uint64_t>());
    case nlohmann::ordered_json::value_t::number_integer:
        return jsondescribed::tagged('i', json.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_float:
        return jsondescribed::tagged('d', std::bit_cast<std::uint64_t>(json.get<double>()));
    case nlohmann::ordered_json::value_t::string:
        return jsondescribed::tagged('s', json.dump());
    case nlohmann::ordered_json::value_t::array: {
        std::string out = "[";
        for (const nlohmann::ordered_json &element : json)
            out += described(element) + ",";
        return out + "]";
    }
    case nlohmann::ordered_json::value_t::object: {
        std::string out = "{";
        for (const auto &[name, value] : json.items())
            out += nlohmann::ordered_json(name).dump() + ":" + described(value) + ",";
        return out + "}";
    }
    default:
        return "?";
    }
}

inline std::string described(const JsonTree::Node &node)
{
    if (node.is_null())
        return "null";
    if (node.is_boolean())
        return node.boolean() ? "true" : "false";
    if (node.is_number_unsigned())
        return jsondescribed::tagged('u', node.whole());
    if (node.is_number_integer())
        return jsondescribed::tagged('i', node.integer());
    if (node.is_number_float())
        return jsondescribed::tagged('d', std::bit_cast<std::uint64_t>(node.real()));
    if (node.is_string())
        return jsondescribed::tagged('s', nlohmann::ordered_json(node.text().toString().toStdString()).dump());
    std::string out = node.is_array() ? "[" : "{";
    for (const JsonTree::Node &child : node) {
        if (node.is_object())
            out += nlohmann::ordered_json(child.key().toString().toStdString()).dump() + ":";
        out += described(child) + ",";
    }
    return out + (node.is_array() ? "]" : "}");
}

} // namespace clinova::test
