#include "content/parsing/json_decode.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace clinova {

namespace {

using Json = nlohmann::ordered_json;
using Members = std::vector<std::pair<const std::string, Json>>; // the storage of an ordered object
using Member = std::pair<std::string, Json>;

// Objects with more members than this find a repeated member name through a hash index instead
// of a scan, so that a large object (a translation section of thousands of items) decodes in
// linear time.
constexpr std::size_t kScanLimit = 24;

// One open container while the document is read. An object's members are collected in `members`
// (movable names, so that growing the list never copies a name) and moved into the object when
// it closes. Frames are reused level by level, keeping their capacity.
struct Frame
{
    Json *node = nullptr;
    std::vector<Member> members;
    // Member name hash -> position; built once an object outgrows kScanLimit.
    std::unordered_multimap<std::size_t, std::size_t> index;
    bool indexed = false;
};

// Builds the tree from the reader's events, as nlohmann's own DOM reader does, and counts the
// nesting depth on the way.
class DepthCappedBuilder
{
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    DepthCappedBuilder(Json &root, int maxDepth) : m_root(root), m_maxDepth(std::size_t(std::max(maxDepth, 0)))
    {
        m_frames.resize(std::min<std::size_t>(m_maxDepth, 64));
    }

    bool null() { return place(nullptr), true; }
    bool boolean(bool value) { return place(value), true; }
    bool number_integer(number_integer_t value) { return place(value), true; }
    bool number_unsigned(number_unsigned_t value) { return place(value), true; }
    bool number_float(number_float_t value, const string_t &) { return place(value), true; }
    bool string(string_t &value) { return place(value), true; }
    bool binary(binary_t &value) { return place(std::move(value)), true; }

    bool start_object(std::size_t) { return open(Json::value_t::object), true; }
    bool start_array(std::size_t) { return open(Json::value_t::array), true; }

    bool end_object()
    {
        Frame &frame = m_frames[--m_depth];
        auto &object = static_cast<Members &>(frame.node->get_ref<Json::object_t &>());
        object.reserve(frame.members.size());
        for (Member &member : frame.members)
            object.emplace_back(std::move(member.first), std::move(member.second));
        frame.members.clear();
        if (frame.indexed) {
            frame.index.clear();
            frame.indexed = false;
        }
        return true;
    }

    bool end_array()
    {
        --m_depth;
        return true;
    }

    bool key(string_t &name)
    {
        Frame &frame = m_frames[m_depth - 1];
        std::vector<Member> &members = frame.members;
        if (frame.indexed) {
            const std::size_t hash = std::hash<std::string_view>{}(name);
            const auto [first, last] = frame.index.equal_range(hash);
            for (auto it = first; it != last; ++it) {
                if (members[it->second].first == name) {
                    m_element = &members[it->second].second;
                    return true;
                }
            }
            frame.index.emplace(hash, members.size());
        } else {
            for (Member &member : members) {
                if (member.first == name) {
                    m_element = &member.second;
                    return true;
                }
            }
            if (members.size() == kScanLimit) {
                frame.index.reserve(kScanLimit * 4);
                for (std::size_t i = 0; i < members.size(); ++i)
                    frame.index.emplace(std::hash<std::string_view>{}(members[i].first), i);
                frame.index.emplace(std::hash<std::string_view>{}(name), members.size());
                frame.indexed = true;
            }
        }
        members.emplace_back(name, nullptr);
        m_element = &members.back().second;
        return true;
    }

    template<class Exception>
    bool parse_error(std::size_t, const std::string &, const Exception &error)
    {
        throw JsonDecodeError(error.what());
    }

private:
    template<typename Value>
    Json *place(Value &&value)
    {
        if (m_depth == 0) {
            m_root = Json(std::forward<Value>(value));
            return &m_root;
        }
        Json &top = *m_frames[m_depth - 1].node;
        if (top.is_array()) {
            auto &array = top.get_ref<Json::array_t &>();
            array.emplace_back(std::forward<Value>(value));
            return &array.back();
        }
        *m_element = Json(std::forward<Value>(value));
        return m_element;
    }

    void open(Json::value_t type)
    {
        if (m_depth >= m_maxDepth)
            throw JsonDecodeError("nesting deeper than " + std::to_string(m_maxDepth) + " levels");
        Json *node = place(type);
        if (m_depth == m_frames.size())
            m_frames.resize(std::min(m_maxDepth, m_frames.size() * 2));
        m_frames[m_depth++].node = node;
    }

    Json &m_root;
    std::size_t m_maxDepth;
    std::vector<Frame> m_frames;
    std::size_t m_depth = 0;
    Json *m_element = nullptr;
};

} // namespace

JsonDecodeError::JsonDecodeError(const std::string &reason) : std::runtime_error("JsonDecodeError: " + reason) {}

Json decodeJson(std::string_view utf8, int maxDepth)
{
    // The library's reader takes a NUL byte for the end of the input and would accept a document
    // followed by one and anything at all. JSON has no place for a raw NUL (not as white space,
    // not inside a string), so a text holding one is no JSON.
    if (const std::size_t nul = utf8.find('\0'); nul != std::string_view::npos)
        throw JsonDecodeError("a raw NUL byte at byte " + std::to_string(nul));
    Json root;
    DepthCappedBuilder builder(root, maxDepth);
    try {
        Json::sax_parse(utf8, &builder);
    } catch (const JsonDecodeError &) {
        throw;
    } catch (const nlohmann::json::exception &error) {
        throw JsonDecodeError(error.what());
    }
    return root;
}

} // namespace clinova
