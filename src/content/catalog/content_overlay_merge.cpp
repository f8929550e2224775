#include "content/catalog/content_overlay_merge.h"

#include <map>
#include <optional>
#include <unordered_map>

namespace clinova {

namespace {

// Objects with more members than this are searched through an index of their keys.
constexpr std::size_t kIndexedSize = 16;

using Members = ContentLocalizations::object_t;

// The member positions of an object by key, kept as members are appended.
class MemberIndex
{
public:
    explicit MemberIndex(Members &members) : m_members(members)
    {
        if (members.size() > kIndexedSize)
            build();
    }

    // The position of `key`, or none.
    std::optional<std::size_t> find(const std::string &key)
    {
        if (!m_indexed) {
            for (std::size_t i = 0; i < m_members.size(); ++i) {
                if (at(i).first == key)
                    return i;
            }
            return std::nullopt;
        }
        const auto found = m_positions.find(key);
        return found == m_positions.end() ? std::nullopt : std::optional(found->second);
    }

    std::size_t append(const std::string &key, ContentLocalizations value)
    {
        m_members.emplace_back(key, std::move(value));
        const std::size_t position = m_members.size() - 1;
        if (m_indexed)
            m_positions.emplace(key, position);
        else if (m_members.size() > kIndexedSize)
            build();
        return position;
    }

    Members::value_type &at(std::size_t position) { return *(m_members.begin() + std::ptrdiff_t(position)); }

private:
    void build()
    {
        m_indexed = true;
        m_positions.reserve(m_members.size() * 2);
        for (std::size_t i = 0; i < m_members.size(); ++i)
            m_positions.emplace(at(i).first, i);
    }

    Members &m_members;
    bool m_indexed = false;
    std::unordered_map<std::string, std::size_t> m_positions;
};

} // namespace

void mergeOverlaysInto(ContentLocalizations &target, const std::vector<OverlaySource> &overlays)
{
    if (overlays.empty())
        return;
    // Room for every key of the overlays up front: a member is a pair with a constant key, which
    // a growing vector copies instead of moving, and with it the member's whole subtree.
    Members &members = target.get_ref<Members &>();
    std::size_t room = members.size();
    for (const OverlaySource &overlay : overlays)
        room += overlay.tree->size();
    members.reserve(room);
    MemberIndex index(members);
    // Object overlays met at an object member, merged into it once every overlay was walked;
    // a value that replaces the member drops what was waiting for the member it replaced.
    std::map<std::size_t, std::vector<OverlaySource>> waiting;
    for (const OverlaySource &overlay : overlays) {
        const Members &incoming = overlay.tree->get_ref<const Members &>();
        Members *own = overlay.movable ? &overlay.movable->get_ref<Members &>() : nullptr;
        for (std::size_t i = 0; i < incoming.size(); ++i) {
            const auto &[key, value] = *(incoming.begin() + std::ptrdiff_t(i));
            ContentLocalizations *ownValue = own ? &(own->begin() + std::ptrdiff_t(i))->second : nullptr;
            // Moved out of an overlay the caller gave up, else copied.
            auto taken = [ownValue, &incomingValue = value]() -> ContentLocalizations {
                if (ownValue)
                    return std::move(*ownValue);
                return incomingValue;
            };
            const std::optional<std::size_t> position = index.find(key);
            if (!position) {
                index.append(key, taken());
                continue;
            }
            ContentLocalizations &current = index.at(*position).second;
            if (current.is_object() && value.is_object()) {
                waiting[*position].push_back({&value, ownValue});
                continue;
            }
            waiting.erase(*position);
            current = taken();
        }
    }
    for (auto &[position, sources] : waiting)
        mergeOverlaysInto(index.at(position).second, sources);
}

} // namespace clinova
