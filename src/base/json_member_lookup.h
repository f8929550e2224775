#pragma once
#include <nlohmann/json.hpp>

#include <string_view>
#include <unordered_map>

namespace clinova {

// The value of an object's member, or nullptr (also when `object` is not an object). A scan:
// meant for the small objects of items and entries.
inline const nlohmann::ordered_json *findMember(const nlohmann::ordered_json &object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    for (const auto &[name, value] : object.get_ref<const nlohmann::ordered_json::object_t &>()) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

inline nlohmann::ordered_json *findMember(nlohmann::ordered_json &object, std::string_view key)
{
    return const_cast<nlohmann::ordered_json *>(findMember(std::as_const(object), key));
}

// Member lookups in one object that may be large (a translation section keyed by thousands of
// item ids): a hash index is built once for objects above a few members. The object must outlive
// the lookup and stay unchanged.
class JsonMemberLookup
{
public:
    explicit JsonMemberLookup(const nlohmann::ordered_json &object) : m_object(object)
    {
        if (!object.is_object() || object.size() <= kScanLimit)
            return;
        const auto &members = object.get_ref<const nlohmann::ordered_json::object_t &>();
        m_index.reserve(members.size());
        for (const auto &[name, value] : members)
            m_index.emplace(std::string_view(name), &value); // the first of a repeated name wins, as in a scan
    }

    const nlohmann::ordered_json *find(std::string_view key) const
    {
        if (m_index.empty())
            return findMember(m_object, key);
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : it->second;
    }

private:
    static constexpr std::size_t kScanLimit = 16;
    const nlohmann::ordered_json &m_object;
    std::unordered_map<std::string_view, const nlohmann::ordered_json *> m_index;
};

} // namespace clinova
