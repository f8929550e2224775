#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace clinova {

// One JSON document read straight from text held as a QString, for stored texts of megabytes that
// are read often: one pass, no conversion of the text to UTF-8, no tree of separately allocated
// values. It reads exactly what the depth-capped decoder (content/parsing/json_decode.h) reads of
// the same text in UTF-8, and fails where that decoder fails:
// - a leading byte order mark is skipped; white space is space, tab, line feed and carriage return;
// - numbers keep the decoder's kinds: a whole number without sign is unsigned, one with a minus
//   sign an integer, one with a fraction or an exponent (or out of range) a double; "-0" is the
//   integer 0;
// - escapes (\uXXXX pairs for characters beyond the first plane) are decoded, a lone escaped
//   surrogate fails, a control character written as it is fails;
// - a member name written twice keeps its first position and its last value;
// - containers nested deeper than `maxDepth` (the outermost is level 1) fail at the first level
//   too many.
// The tree refers to the text: it keeps a copy of the QString (shared, not duplicated).
class JsonTree
{
public:
    // One value of the tree. Its interface is the part of nlohmann::json's that the readers of the
    // stored forms use, so that one reader template serves both.
    class Node
    {
    public:
        bool is_null() const { return m_type == Type::null; }
        bool is_boolean() const { return m_type == Type::boolean; }
        bool is_number() const { return is_number_integer() || m_type == Type::real; }
        bool is_number_integer() const { return m_type == Type::integer || m_type == Type::whole; }
        bool is_number_unsigned() const { return m_type == Type::whole; }
        bool is_number_float() const { return m_type == Type::real; }
        bool is_string() const { return m_type == Type::string; }
        bool is_array() const { return m_type == Type::array; }
        bool is_object() const { return m_type == Type::object; }

        // Of a value of the kind asked for.
        bool boolean() const { return m_number.boolean; }
        std::int64_t integer() const { return m_number.integer; }
        std::uint64_t whole() const { return m_number.whole; }
        double real() const { return m_number.real; }
        QStringView text() const { return QStringView(m_text, m_size); }
        // A number or bool as nlohmann's get<>: a number of another kind converted.
        template <typename T>
        T get() const
        {
            if constexpr (std::is_same_v<T, bool>)
                return m_number.boolean;
            else if (m_type == Type::whole)
                return T(m_number.whole);
            else if (m_type == Type::integer)
                return T(m_number.integer);
            else
                return T(m_number.real);
        }

        // An array's elements, an object's member values (in order; `key` of each is its name).
        const Node *begin() const { return m_children; }
        const Node *end() const { return m_children + (is_array() || is_object() ? m_size : 0); }
        std::size_t size() const { return is_array() || is_object() ? std::size_t(m_size) : 0; }
        // The member's name, for the values of an object.
        QStringView key() const { return QStringView(m_key, m_keySize); }

        // The member `name` of an object, or nullptr (also when this is no object).
        const Node *member(std::string_view name) const;

    private:
        friend class JsonTreeReader;
        enum class Type : std::uint8_t {
            null,
            boolean,
            integer,
            whole,
            real,
            string,
            array,
            object
        };

        Type m_type = Type::null;
        qsizetype m_size = 0; // characters of a string, elements or members of a container
        qsizetype m_keySize = 0;
        const QChar *m_key = nullptr;
        union {
            const QChar *m_text;
            const Node *m_children;
            std::size_t m_firstChild; // while reading: the index of the first child
        };
        union {
            bool boolean;
            std::int64_t integer;
            std::uint64_t whole;
            double real;
        } m_number{};
    };

    JsonTree(JsonTree &&) = default;
    JsonTree &operator=(JsonTree &&) = default;
    JsonTree(const JsonTree &) = delete; // the nodes point at each other
    JsonTree &operator=(const JsonTree &) = delete;

    // The document of `text`; none when it is no JSON or nested deeper than `maxDepth`.
    static std::optional<JsonTree> read(const QString &text, int maxDepth);
    // A part of a document: `part` lies within `text` (kept alive by the tree).
    static std::optional<JsonTree> read(const QString &text, QStringView part, int maxDepth);

    const Node &root() const { return m_nodes.front(); }

private:
    friend class JsonTreeReader;
    JsonTree() = default;

    QString m_text;
    std::vector<Node> m_nodes; // the root first; each container's children next to each other
    std::deque<QString> m_decoded; // texts and names that held escapes
};

} // namespace clinova
