/*
 * Reads a JSON document from UTF-16 text into one flat array of nodes, in which the children of a
 * container lie next to each other. A recursive descent parser pushes each value it has read onto
 * a per-thread stack; when a container closes, its values move from there into the array and one
 * node for the container takes their place. Strings without escapes or surrogates point into the
 * source text, the others into decoded copies that the tree keeps. Child positions are indexes
 * while the array grows and become pointers at the end. The first error ends the whole read
 * without a tree.
 */
#include "base/json_tree.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

namespace clinova {

// Scans the children in order, which needs no index. The reader leaves each name once in an
// object, so the first match is the only one.
const JsonTree::Node *JsonTree::Node::member(std::string_view name) const
{
    if (!is_object())
        return nullptr;
    // Compared here, character by character: the names of stored forms are short and many.
    const auto named = [name](const Node &value) {
        // Bytes are compared with UTF-16 units one to one, so `name` has to be ASCII: a UTF-8 name
        // such as "é" has two bytes against one unit and is not found.
        if (value.m_keySize != qsizetype(name.size()))
            return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (value.m_key[i].unicode() != char16_t(static_cast<unsigned char>(name[i])))
                return false;
        }
        return true;
    };
    for (const Node &value : *this) {
        if (named(value))
            return &value;
    }
    return nullptr;
}

namespace {

// Objects with more members than this find a repeated member name through a hash instead of a
// scan, so that a large object reads in linear time.
constexpr qsizetype kScanLimit = 24;
// The escapes of one letter and the characters they stand for.
constexpr std::pair<char16_t, char16_t> kShortEscapes[] = {{u'"', u'"'},  {u'\\', u'\\'}, {u'/', u'/'},  {u'b', u'\b'},
                                                           {u'f', u'\f'}, {u'n', u'\n'},  {u'r', u'\r'}, {u't', u'\t'}};
// The room for waiting values that a thread keeps between documents.
constexpr std::size_t kKeptPending = 1 << 14;

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Whether a number's text that std::from_chars found out of range is too large for a double (the
// decoder fails on it) rather than too small (it reads as zero).
bool tooLarge(std::string_view number)
{
    const bool negative = number.starts_with('-');
    std::size_t at = negative ? 1 : 0;
    // Without a point or exponent, find_first_of gives npos and the minimum turns that into the
    // end of the text.
    const std::size_t point = std::min(number.find_first_of(".eE", at), number.size());
    const long long digitsBeforePoint = (long long)(point - at);
    long long power = 0; // of the first digit other than 0
    for (long long digit = 0; at < number.size() && number[at] != 'e' && number[at] != 'E'; ++at) {
        if (number[at] == '.')
            continue;
        if (number[at] != '0') {
            power = digitsBeforePoint - 1 - digit;
            break;
        }
        ++digit;
    }
    at = number.find_first_of("eE");
    long long exponent = 0;
    if (at != std::string_view::npos) {
        // Reading one character past the "e" stays in range, because the number's grammar was
        // checked before and demands a digit there.
        const bool below = number[at + 1] == '-';
        for (at += (number[at + 1] == '+' || below) ? 2 : 1; at < number.size(); ++at)
            exponent = std::min(exponent * 10 + (number[at] - '0'), 1000000000LL);
        if (below)
            exponent = -exponent;
    }
    return power + exponent > 0;
}

} // namespace

// Reads one document into the tree. Containers are read depth first; the values of one container
// wait in `m_pending` until it closes and are then moved next to each other into the tree.
class JsonTreeReader
{
public:
    using Node = JsonTree::Node;
    using Type = Node::Type;

    JsonTreeReader(JsonTree &tree, QStringView part, int maxDepth)
        : m_tree(tree),
          m_at(part.data()),
          m_end(part.data() + part.size()),
          m_maxDepth(std::max(maxDepth, 0)),
          m_pending(pendingOfThisThread())
    {
        // A read that failed leaves its values behind, and they must not be taken for values of
        // this document. Clearing keeps the room. As the stack belongs to the thread, two readers
        // must not be in use on one thread at the same time.
        m_pending.clear();
    }

    ~JsonTreeReader()
    {
        // clear() would keep the memory; swapping with an empty vector gives it back.
        if (m_pending.capacity() > kKeptPending) // a document of a rare size: its room is not kept
            std::vector<Node>().swap(m_pending);
    }

    bool read()
    {
        if (m_at != m_end && *m_at == QChar(0xFEFF)) // as the decoder skips a UTF-8 byte order mark
            ++m_at;
        // A guess of one node for 16 characters, to save regrowth; a wrong guess changes only the
        // cost.
        m_tree.m_nodes.reserve(std::size_t(m_end - m_at) / 16 + 1);
        // Taken before any container closes, so that the root is at index 0 although it is
        // finished last.
        m_tree.m_nodes.emplace_back(); // the root's place
        skipSpace();
        if (!value(0))
            return false;
        skipSpace();
        if (m_at != m_end)
            return false; // a second value or other text after the document
        // After a successful value() the stack holds just the root. It is copied before the loop
        // below, so that a root container gets its child pointer too.
        m_tree.m_nodes.front() = m_pending.back();
        // Only now is the array complete. A pointer set earlier would dangle as soon as an
        // insertion moved the array to a larger buffer; for the same reason no node may be added
        // after this loop.
        for (Node &node : m_tree.m_nodes) {
            if (node.m_type == Type::array || node.m_type == Type::object)
                node.m_children = m_tree.m_nodes.data() + node.m_firstChild;
        }
        return true;
    }

private:
    // The values waiting for their container keep their room from one document to the next.
    static std::vector<Node> &pendingOfThisThread()
    {
        static thread_local std::vector<Node> pending;
        return pending;
    }

    void skipSpace()
    {
        while (m_at != m_end && isSpace(m_at->unicode()))
            ++m_at;
    }

    // Moves on only when the whole word matches. What follows is left to the caller, which fails
    // on the rest of "nullx".
    bool literal(std::u16string_view word)
    {
        if (std::size_t(m_end - m_at) < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (m_at[i].unicode() != word[i])
                return false;
        }
        m_at += word.size();
        return true;
    }

    // Reads one value and leaves it last in `m_pending`.
    bool value(int depth)
    {
        // Also guards the branches below, which look at the current character without asking
        // again.
        if (m_at == m_end)
            return false;
        Node node;
        switch (m_at->unicode()) {
        case u'{':
            // A container pushes its own node, so these two branches return without reaching the
            // push below.
            return container(depth, Type::object);
        case u'[':
            return container(depth, Type::array);
        case u'"':
            if (!string(node.m_text, node.m_size))
                return false;
            node.m_type = Type::string;
            break;
        case u't':
        case u'f':
            node.m_number.boolean = m_at->unicode() == u't';
            if (!literal(node.m_number.boolean ? u"true" : u"false"))
                return false;
            node.m_type = Type::boolean;
            break;
        case u'n':
            if (!literal(u"null"))
                return false;
            node.m_type = Type::null;
            break;
        // Any other character lands here, and number() fails unless it is a digit or a minus sign.
        default:
            if (!number(node))
                return false;
        }
        m_pending.push_back(node);
        return true;
    }

    bool container(int depth, Type type)
    {
        // The root has depth 0, so a limit of 1 admits [1] but not [[1]], and a limit of 0 only
        // plain values. The limit also bounds the recursion between value() and container(), and
        // with it the use of the call stack.
        if (depth >= m_maxDepth)
            return false;
        const char16_t close = type == Type::object ? u'}' : u']';
        // Everything from this index on belongs to this container; the values below it wait for
        // the containers around it.
        const std::size_t first = m_pending.size();
        ++m_at;
        skipSpace();
        if (m_at != m_end && m_at->unicode() == close) {
            ++m_at;
        } else {
            for (;;) {
                const QChar *key = nullptr;
                qsizetype keySize = 0;
                if (type == Type::object) {
                    if (m_at == m_end || m_at->unicode() != u'"' || !string(key, keySize))
                        return false;
                    skipSpace();
                    if (m_at == m_end || m_at->unicode() != u':')
                        return false;
                    ++m_at;
                    skipSpace();
                }
                if (!value(depth + 1))
                    return false;
                // value() leaves exactly one node more on the stack, even for a nested container,
                // so the last one is the member just read. In an array the key stays null with
                // size 0.
                m_pending.back().m_key = key;
                m_pending.back().m_keySize = keySize;
                skipSpace();
                if (m_at == m_end)
                    return false;
                const char16_t c = m_at->unicode();
                ++m_at;
                if (c == close)
                    break;
                if (c != u',')
                    return false;
                // After a comma the loop demands another value, so [1,] fails at the bracket.
                skipSpace();
            }
        }
        // Must run before the size is taken and the nodes are copied, as it may shorten the range.
        if (type == Type::object)
            keepLastOfEachName(first);
        Node node;
        node.m_type = type;
        node.m_size = qsizetype(m_pending.size() - first);
        // Inner containers close first, so their children come earlier in the array. For [1,[2,3]]
        // the values 2 and 3 go to indexes 1 and 2, then 1 and the inner array to 3 and 4; the
        // inner node stores 1 and the root stores 3.
        node.m_firstChild = m_tree.m_nodes.size();
        m_tree.m_nodes.insert(m_tree.m_nodes.end(), m_pending.begin() + qsizetype(first), m_pending.end());
        m_pending.resize(first);
        m_pending.push_back(node);
        return true;
    }

    // A member name written twice keeps its first position and takes the last value.
    void keepLastOfEachName(std::size_t first)
    {
        const qsizetype count = qsizetype(m_pending.size() - first);
        Node *members = m_pending.data() + first;
        qsizetype kept = 0;
        // The views point at the characters of the keys, not at the nodes, so moving nodes about
        // leaves them valid.
        QHash<QStringView, qsizetype> positions;
        for (qsizetype i = 0; i < count; ++i) {
            qsizetype earlier = -1;
            if (count > kScanLimit) {
                earlier = positions.value(members[i].key(), -1);
                if (earlier < 0)
                    positions.insert(members[i].key(), kept);
            } else {
                for (qsizetype j = 0; j < kept; ++j) {
                    if (members[j].key() == members[i].key()) {
                        earlier = j;
                        break;
                    }
                }
            }
            if (earlier >= 0) {
                const QChar *key = members[earlier].m_key;
                members[earlier] = members[i];
                members[earlier].m_key = key;
            } else {
                members[kept++] = members[i];
            }
        }
        m_pending.resize(first + std::size_t(kept));
    }

    // Reads a string at its opening quote: its text in place when it holds no escape, else decoded.
    bool string(const QChar *&text, qsizetype &size)
    {
        const QChar *start = ++m_at;
        const QChar *at = start; // kept in a register: the loop runs over megabytes
        for (; at != m_end; ++at) {
            const char16_t c = at->unicode();
            if (c == u'"') {
                text = start;
                size = at - start;
                m_at = at + 1;
                return true;
            }
            // A surrogate leaves the fast path as well, because one without its partner is
            // replaced below and the source text cannot be changed.
            if (c == u'\\' || c < 0x20 || QChar::isSurrogate(c))
                break;
        }
        // The slow path goes on at the character that stopped the scan; what lies before it is
        // clean and copied in one piece. At the end of the text the loop does not run and the
        // unclosed string fails.
        m_at = at;
        QString decoded(start, m_at - start);
        while (m_at != m_end) {
            const char16_t c = m_at->unicode();
            ++m_at;
            if (c == u'"') {
                m_tree.m_decoded.push_back(std::move(decoded));
                // Taken after the move into the tree, which owns the characters from here on.
                text = m_tree.m_decoded.back().constData();
                size = m_tree.m_decoded.back().size();
                return true;
            }
            if (c < 0x20)
                return false;
            // A complete pair is copied as two units. A lone half becomes "?" when it stands raw
            // in the text, while one written as an escape makes escape() fail.
            if (QChar::isHighSurrogate(c) && m_at != m_end && QChar::isLowSurrogate(m_at->unicode())) {
                decoded.append(QChar(c));
                decoded.append(*m_at++);
            } else if (QChar::isSurrogate(c)) {
                decoded.append(QLatin1Char('?')); // as QString::toUtf8 writes it
            } else if (c != u'\\') {
                decoded.append(QChar(c));
            } else if (!escape(decoded)) {
                return false;
            }
        }
        return false;
    }

    bool hex4(char16_t &unit)
    {
        if (m_end - m_at < 4)
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(m_at[i].unicode());
            if (digit < 0)
                return false;
            // Each digit shifts the earlier ones by four bits: "00e9" runs through 0, 0, 14 and 14
            // * 16 + 9 = 233.
            unit = char16_t(unit * 16 + digit);
        }
        m_at += 4;
        return true;
    }

    // One escape after its backslash.
    bool escape(QString &decoded)
    {
        if (m_at == m_end)
            return false;
        const char16_t c = m_at->unicode();
        ++m_at;
        for (const auto &[letter, character] : kShortEscapes) {
            if (c == letter) {
                decoded.append(QChar(character));
                return true;
            }
        }
        if (c != u'u')
            return false;
        char16_t unit = 0;
        // A low half may only follow a high one, so it cannot start an escape.
        if (!hex4(unit) || QChar::isLowSurrogate(unit))
            return false;
        if (QChar::isHighSurrogate(unit)) {
            char16_t low = 0;
            if (m_end - m_at < 2 || m_at[0].unicode() != u'\\' || m_at[1].unicode() != u'u')
                return false;
            m_at += 2;
            if (!hex4(low) || !QChar::isLowSurrogate(low))
                return false;
            decoded.append(QChar(unit));
            decoded.append(QChar(low));
            return true;
        }
        decoded.append(QChar(unit));
        return true;
    }

    bool digits()
    {
        if (m_at == m_end || !isDigit(m_at->unicode()))
            return false;
        while (m_at != m_end && isDigit(m_at->unicode()))
            ++m_at;
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number(Node &node)
    {
        const QChar *start = m_at;
        const bool negative = m_at->unicode() == u'-';
        if (negative)
            ++m_at;
        if (m_at == m_end || !isDigit(m_at->unicode()))
            return false;
        // A leading zero stands alone: in "01" the number ends after the 0, and the caller then
        // fails on the 1.
        if (m_at->unicode() == u'0')
            ++m_at;
        else
            digits();
        bool whole = true;
        if (m_at != m_end && m_at->unicode() == u'.') {
            ++m_at;
            if (!digits())
                return false;
            whole = false;
        }
        if (m_at != m_end && (m_at->unicode() == u'e' || m_at->unicode() == u'E')) {
            ++m_at;
            if (m_at != m_end && (m_at->unicode() == u'+' || m_at->unicode() == u'-'))
                ++m_at;
            if (!digits())
                return false;
            whole = false;
        }
        m_number.clear();
        // The scan let through only digits, signs, a point and "e" or "E", so narrowing to char
        // loses nothing. std::from_chars reads char text and pays no heed to the locale.
        for (const QChar *c = start; c != m_at; ++c)
            m_number.push_back(char(c->unicode()));
        const char *first = m_number.data();
        const char *last = first + m_number.size();
        // 5 becomes `whole` and -5 `integer`, so that each keeps its full 64-bit range. One that
        // does not fit falls through to a double: 18446744073709551616 is read as about 1.8e19.
        if (whole && !negative) {
            if (std::from_chars(first, last, node.m_number.whole).ec == std::errc()) {
                node.m_type = Type::whole;
                return true;
            }
        } else if (whole) {
            if (std::from_chars(first, last, node.m_number.integer).ec == std::errc()) {
                node.m_type = Type::integer;
                return true;
            }
        }
        // A fraction, an exponent or a whole number beyond 64 bits.
        node.m_type = Type::real;
        if (std::from_chars(first, last, node.m_number.real).ec != std::errc()) {
            // 1e400 fails the whole document, while -1e-400 is kept as -0.0.
            if (tooLarge(m_number))
                return false;
            node.m_number.real = negative ? -0.0 : 0.0;
        }
        return true;
    }

    JsonTree &m_tree;
    const QChar *m_at;
    const QChar *m_end;
    int m_maxDepth;
    std::vector<Node> &m_pending;
    std::string m_number;
};

std::optional<JsonTree> JsonTree::read(const QString &text, int maxDepth)
{
    return read(text, QStringView(text), maxDepth);
}

std::optional<JsonTree> JsonTree::read(const QString &text, QStringView part, int maxDepth)
{
    JsonTree tree;
    // The tree shares the text's characters, since nodes of plain strings point into them. `part`
    // must therefore be a view into `text`, or those nodes would outlive what they point to.
    tree.m_text = text;
    if (!JsonTreeReader(tree, part, maxDepth).read())
        return std::nullopt;
    return tree;
}

} // namespace clinova
