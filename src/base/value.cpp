/*
 * Stores form values as a tagged variant and converts them to and from text, JSON and QVariant.
 * Input from either JSON form runs through one template, which picks the kind by testing the node
 * and gives nothing for shapes no kind can hold. The keyed map keeps its entries in a vector
 * searched linearly, so order survives and keys stay unique because additions go through insert().
 * Its writers first call mutableEntries(), which detaches storage shared with copies. Label lists
 * are shared too but immutable, so they need no detaching.
 */
#include "base/value.h"

#include "base/number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace clinova {

// ---------------------------------------------------------------- LabelMap

LabelMap::LabelMap(std::initializer_list<Entry> entries)
    : LabelMap(std::vector<Entry>(entries))
{
}

LabelMap::LabelMap(std::vector<Entry> entries)
{
    // A repeated language code replaces the earlier text in place.
    std::vector<Entry> unique;
    unique.reserve(entries.size());
    // The first occurrence fixes the position and the last one the text: en "a", tr "b", en "c"
    // becomes en "c", tr "b".
    for (auto &entry : entries) {
        auto it = std::find_if(unique.begin(), unique.end(), [&](const Entry &e) { return e.first == entry.first; });
        if (it != unique.end())
            it->second = std::move(entry.second);
        else
            unique.push_back(std::move(entry));
    }
    m_entries = std::make_shared<const std::vector<Entry>>(std::move(unique));
}

// A default-constructed map has no list, so it answers with a static empty one. Callers can
// iterate without a null check, and equality treats it like a map built from zero entries.
const std::vector<LabelMap::Entry> &LabelMap::entries() const
{
    static const std::vector<Entry> kNone;
    return m_entries ? *m_entries : kNone;
}

// An empty result can also mean a stored label that is empty; contains() tells the two apart.
QString LabelMap::text(QAnyStringView lang) const
{
    for (const auto &[code, label] : entries()) {
        if (QAnyStringView(code) == lang)
            return label;
    }
    return {};
}

bool LabelMap::contains(QAnyStringView lang) const
{
    const auto &all = entries();
    return std::any_of(all.begin(), all.end(), [&](const Entry &e) { return QAnyStringView(e.first) == lang; });
}

// ---------------------------------------------------------------- Value

bool Value::asBool() const
{
    const bool *b = std::get_if<bool>(&m_data);
    return b && *b;
}

// A real is not converted: asInt() on 2.0 gives 0. Check the kind first where 0 is a meaningful
// value.
qint64 Value::asInt() const
{
    const qint64 *i = std::get_if<qint64>(&m_data);
    return i ? *i : 0;
}

double Value::asNumber() const
{
    // Integers beyond 2^53 in magnitude may be rounded here, which is why operator== does not
    // compare mixed numbers through this accessor.
    if (const qint64 *i = std::get_if<qint64>(&m_data))
        return static_cast<double>(*i);
    if (const double *d = std::get_if<double>(&m_data))
        return *d;
    return 0.0;
}

const QString &Value::asText() const
{
    static const QString kEmpty;
    const QString *s = std::get_if<QString>(&m_data);
    return s ? *s : kEmpty;
}

const LabelMap &Value::asLabels() const
{
    static const LabelMap kEmpty;
    const LabelMap *m = std::get_if<LabelMap>(&m_data);
    return m ? *m : kEmpty;
}

QString Value::toString() const
{
    switch (kind()) {
    case Kind::absent:
        return {};
    case Kind::null:
        return QStringLiteral("null");
    case Kind::boolean:
        return asBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::integer:
        return formatInt(asInt());
    case Kind::real:
        return formatShortest(std::get<double>(m_data));
    case Kind::text:
        return asText();
    case Kind::labels: {
        QStringList parts;
        for (const auto &[code, label] : asLabels().entries())
            parts << code + QStringLiteral(": ") + label;
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    }
    return {};
}

bool operator==(const Value &a, const Value &b)
{
    if (a.isNumber() && b.isNumber() && a.kind() != b.kind()) {
        // Compare an integer with a real exactly, without rounding the integer to double first.
        const qint64 i = a.isInt() ? a.asInt() : b.asInt();
        const double d = a.isReal() ? a.asNumber() : b.asNumber();
        // The checks must precede the cast, because converting a double outside the qint64 range
        // is undefined. The upper bound is 2^63 itself, one past the largest qint64, hence >=;
        // -2^63 is representable, hence <. With the integer 9007199254740993 and the real
        // 9007199254740992.0 the cast keeps them unequal, while rounding the integer to double
        // would make them equal.
        if (!std::isfinite(d) || d != std::trunc(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
            return false;
        return static_cast<qint64>(d) == i;
    }
    // Two reals compare by the usual floating-point rules here: NaN differs from itself and 0.0
    // equals -0.0. identical() decides both cases the other way.
    return a.m_data == b.m_data;
}

bool Value::identical(const Value &other) const
{
    if (isReal() && other.isReal()) {
        // Bitwise kinds: NaN is identical to itself, 0.0 and -0.0 are apart.
        const double x = std::get<double>(m_data), y = std::get<double>(other.m_data);
        return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
    }
    // The variant compares the held alternative before the payload, so an integer 2 and a real 2.0
    // differ here.
    return m_data == other.m_data;
}

nlohmann::ordered_json Value::toJson() const
{
    switch (kind()) {
    // Both kinds write null, so an absent value written alone reads back as null, not as absent.
    case Kind::absent:
    case Kind::null:
        return nullptr;
    case Kind::boolean:
        return asBool();
    case Kind::integer:
        return static_cast<std::int64_t>(asInt());
    case Kind::real:
        return std::get<double>(m_data);
    case Kind::text:
        return asText().toStdString();
    case Kind::labels: {
        // Starting from an explicit object makes an empty label map write {} instead of null.
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto &[code, label] : asLabels().entries())
            object[code.toStdString()] = label.toStdString();
        return object;
    }
    }
    return nullptr;
}

namespace {

// The node must hold a string; get_ref throws for any other type. Callers test is_string() first.
QString textOf(const nlohmann::ordered_json &json)
{
    return QString::fromStdString(json.get_ref<const std::string &>());
}

QString textOf(const JsonTree::Node &node)
{
    return node.text().toString();
}

// A label map's entries (code -> label); none when a label is no string.
std::optional<std::vector<LabelMap::Entry>> labelsOf(const nlohmann::ordered_json &json)
{
    // An empty object passes the loop untouched and yields an empty list, so {} reads as an empty
    // label map, not as a failure.
    std::vector<LabelMap::Entry> entries;
    for (const auto &[code, label] : json.items()) {
        if (!label.is_string())
            return std::nullopt;
        entries.emplace_back(QString::fromStdString(code), textOf(label));
    }
    return entries;
}

std::optional<std::vector<LabelMap::Entry>> labelsOf(const JsonTree::Node &json)
{
    std::vector<LabelMap::Entry> entries;
    for (const JsonTree::Node &label : json) {
        if (!label.is_string())
            return std::nullopt;
        entries.emplace_back(label.key().toString(), textOf(label));
    }
    return entries;
}

// Serves both JSON representations; overload resolution on the node type picks the matching
// textOf() and labelsOf().
template <typename J>
std::optional<Value> valueOf(const J &json)
{
    if (json.is_null())
        return Value(nullptr);
    if (json.is_boolean())
        return Value(json.template get<bool>());
    // The unsigned test comes first because nlohmann's is_number_integer() is true for unsigned
    // numbers as well. Up to 9223372036854775807 the number stays an integer; 9223372036854775808
    // no longer fits qint64 and becomes a real, which may round larger values.
    if (json.is_number_unsigned()) {
        const auto u = json.template get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return Value(static_cast<qint64>(u));
        return Value(static_cast<double>(u));
    }
    if (json.is_number_integer())
        return Value(json.template get<std::int64_t>());
    if (json.is_number_float())
        return Value(json.template get<double>());
    if (json.is_string())
        return Value(textOf(json));
    // An object with a non-string label falls through to the nullopt below, as arrays do.
    if (json.is_object()) {
        if (auto entries = labelsOf(json))
            return Value(LabelMap(std::move(*entries)));
    }
    return std::nullopt;
}

} // namespace

std::optional<Value> Value::fromJson(const nlohmann::ordered_json &json)
{
    return valueOf(json);
}

std::optional<Value> Value::fromJson(const JsonTree::Node &json)
{
    return valueOf(json);
}

QVariant Value::toVariant() const
{
    switch (kind()) {
    case Kind::absent:
        return {};
    case Kind::null:
        return QVariant::fromValue(nullptr);
    case Kind::boolean:
        return asBool();
    case Kind::integer:
        return QVariant::fromValue(asInt());
    case Kind::real:
        return std::get<double>(m_data);
    case Kind::text:
        return asText();
    case Kind::labels: {
        // QVariantMap sorts by key, so insertion order is lost: tr, en comes back from
        // fromVariant() as en, tr, and LabelMap equality depends on order.
        QVariantMap map;
        for (const auto &[code, label] : asLabels().entries())
            map.insert(code, label);
        return map;
    }
    }
    return {};
}

std::optional<Value> Value::fromVariant(const QVariant &variant)
{
    // Without this test an invalid variant would reach the default branch and be refused instead
    // of read as absent.
    if (!variant.isValid())
        return Value();
    switch (variant.typeId()) {
    case QMetaType::Nullptr:
        return Value(nullptr);
    case QMetaType::Bool:
        return Value(variant.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Value(variant.toLongLong());
    // These types can exceed qint64, so they get the same range check as unsigned JSON numbers;
    // the types above always fit.
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = variant.toULongLong();
        if (u <= static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return Value(static_cast<qint64>(u));
        return Value(static_cast<double>(u));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(variant.toDouble());
    case QMetaType::QString:
        return Value(variant.toString());
    case QMetaType::QVariantMap: {
        std::vector<LabelMap::Entry> entries;
        const QVariantMap map = variant.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it.value().typeId() != QMetaType::QString)
                return std::nullopt;
            entries.emplace_back(it.key(), it.value().toString());
        }
        return Value(LabelMap(std::move(entries)));
    }
    default:
        return std::nullopt;
    }
}

// ---------------------------------------------------------------- ValuesMap

ValuesMap::ValuesMap(std::initializer_list<Entry> entries)
{
    for (const auto &[key, value] : entries)
        insert(key, value);
}

// The pointer refers into the shared vector and holds only until the map is next changed.
const ValuesMap::Entry *ValuesMap::find(QAnyStringView key) const
{
    if (!m_entries)
        return nullptr;
    for (const Entry &entry : *m_entries) {
        if (QAnyStringView(entry.first) == key)
            return &entry;
    }
    return nullptr;
}

// Copy on write: creates the list on first use and clones it while another map shares it. Every
// change must go through here, or it would show up in the copies. References taken from the map
// earlier may still point into the old list.
std::vector<ValuesMap::Entry> &ValuesMap::mutableEntries()
{
    if (!m_entries)
        m_entries = std::make_shared<std::vector<Entry>>();
    else if (m_entries.use_count() > 1)
        m_entries = std::make_shared<std::vector<Entry>>(*m_entries);
    return *m_entries;
}

const Value &ValuesMap::value(QAnyStringView key) const
{
    static const Value kAbsent;
    const Entry *entry = find(key);
    return entry ? entry->second : kAbsent;
}

bool ValuesMap::contains(QAnyStringView key) const
{
    return find(key) != nullptr;
}

void ValuesMap::insert(const QString &key, Value value)
{
    // Keeps the rule that no stored value is absent, so an absent result from value() always means
    // the key is missing.
    if (value.isAbsent()) {
        remove(key);
        return;
    }
    auto &entries = mutableEntries();
    for (Entry &entry : entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries.emplace_back(key, std::move(value));
}

// The copy shares storage with this map until insert() detaches it, so this map stays unchanged.
ValuesMap ValuesMap::with(const QString &key, Value value) const
{
    ValuesMap copy = *this;
    copy.insert(key, std::move(value));
    return copy;
}

bool ValuesMap::remove(QAnyStringView key)
{
    // Looking first avoids cloning shared storage for a missing key, and guarantees that the
    // search below finds an element, since erasing end() is undefined.
    if (!find(key))
        return false;
    auto &entries = mutableEntries();
    entries.erase(std::find_if(entries.begin(), entries.end(), [&](const Entry &e) { return QAnyStringView(e.first) == key; }));
    return true;
}

QStringList ValuesMap::keys() const
{
    QStringList result;
    result.reserve(size());
    for (const Entry &entry : *this)
        result << entry.first;
    return result;
}

namespace {
// begin() and end() must come from the same vector even when the map has no storage, so both use
// this one.
const std::vector<ValuesMap::Entry> &noEntries()
{
    static const std::vector<ValuesMap::Entry> kNone;
    return kNone;
}
} // namespace

ValuesMap::const_iterator ValuesMap::begin() const
{
    return m_entries ? m_entries->cbegin() : noEntries().cbegin();
}

ValuesMap::const_iterator ValuesMap::end() const
{
    return m_entries ? m_entries->cend() : noEntries().cend();
}

// Equal sizes and unique keys make the one-way lookup enough. Values are matched with identical(),
// so an entry of 1 differs from one of 1.0, although operator== on the values calls them equal.
bool operator==(const ValuesMap &a, const ValuesMap &b)
{
    if (a.size() != b.size())
        return false;
    for (const auto &[key, value] : a) {
        const auto *other = b.find(key);
        if (!other || !value.identical(other->second))
            return false;
    }
    return true;
}

nlohmann::ordered_json ValuesMap::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto &[key, value] : *this)
        object[key.toStdString()] = value.toJson();
    return object;
}

std::optional<ValuesMap> ValuesMap::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        return std::nullopt;
    ValuesMap map;
    for (const auto &[key, member] : json.items()) {
        // A null member becomes a null Value, not an absent one, so insert() keeps its key. One
        // unreadable member refuses the whole object, so no partial map is returned.
        auto value = Value::fromJson(member);
        if (!value)
            return std::nullopt;
        map.insert(QString::fromStdString(key), std::move(*value));
    }
    return map;
}

} // namespace clinova
