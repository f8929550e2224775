#pragma once
#include "base/json_tree.h"

#include <QAnyStringView>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <concepts>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace clinova {

// An option label given per language (language code -> text), in insertion order.
// Copies share one immutable list.
class LabelMap
{
public:
    using Entry = std::pair<QString, QString>;

    LabelMap() = default;
    LabelMap(std::initializer_list<Entry> entries);
    explicit LabelMap(std::vector<Entry> entries);

    // The text for that language code; empty when there is none.
    QString text(QAnyStringView lang) const;
    bool contains(QAnyStringView lang) const;
    qsizetype size() const { return m_entries ? static_cast<qsizetype>(m_entries->size()) : 0; }
    const std::vector<Entry> &entries() const;

    friend bool operator==(const LabelMap &a, const LabelMap &b) { return a.entries() == b.entries(); }

private:
    std::shared_ptr<const std::vector<Entry>> m_entries;
};

// One entered value of a calculator form, or one option value of a field. Keeps apart what the
// compute functions tell apart: absent (no key) vs null (key present, nothing entered), an
// integer vs a real (1 vs 1.0), a bool, a text and an option label map. Cheap to copy.
class Value
{
public:
    enum class Kind { absent, null, boolean, integer, real, text, labels };

    Value() = default; // absent
    Value(std::nullptr_t) : m_data(Null{}) {}
    Value(bool b) : m_data(b) {}
    template<std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Value(T i) : m_data(static_cast<qint64>(i)) {}
    Value(double d) : m_data(d) {}
    Value(const char *utf8) : m_data(QString::fromUtf8(utf8)) {}
    Value(const QString &text) : m_data(text) {}
    Value(QString &&text) : m_data(std::move(text)) {}
    Value(LabelMap labels) : m_data(std::move(labels)) {}

    static Value absent() { return {}; }
    static Value null() { return Value(nullptr); }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isAbsent() const { return kind() == Kind::absent; }
    bool isNull() const { return kind() == Kind::null; }
    bool isBool() const { return kind() == Kind::boolean; }
    bool isInt() const { return kind() == Kind::integer; }
    bool isReal() const { return kind() == Kind::real; }
    bool isNumber() const { return isInt() || isReal(); }
    bool isText() const { return kind() == Kind::text; }
    bool isLabels() const { return kind() == Kind::labels; }

    // Strict accessors: the stored payload of that kind, or a neutral value for another kind
    // (false, 0, 0.0, an empty text, an empty map). Compute functions read through the
    // value readers (_b, _n, ...) instead.
    bool asBool() const;
    qint64 asInt() const;
    double asNumber() const; // an integer or a real as double
    const QString &asText() const;
    const LabelMap &asLabels() const;

    // The value's text form: a real in its shortest form ("5.0", "0.25"), an integer's digits,
    // "true"/"false", the text itself, "null", "" when absent; a label map as "{tr: a, en: b}".
    // Option values in translation keys ("calcs.<id>.options.<field>.<value>") use this form.
    QString toString() const;

    // Equality as the compute functions compare: the same kind and payload, except that an
    // integer and a real are equal when they are the same number (2 == 2.0).
    friend bool operator==(const Value &a, const Value &b);
    // Same kind and payload, integers and reals kept apart (2 != 2.0).
    bool identical(const Value &other) const;

    // JSON: null, bool, integer, float, string, and an object of strings (a label map).
    // Absent writes as null. fromJson gives nullopt for arrays and other objects.
    nlohmann::ordered_json toJson() const;
    static std::optional<Value> fromJson(const nlohmann::ordered_json &json);
    static std::optional<Value> fromJson(const JsonTree::Node &json);

    // QVariant: absent <-> invalid QVariant, null <-> std::nullptr_t, bool, qint64/int, double,
    // QString, and a label map -> QVariantMap. fromVariant gives nullopt for other types.
    // Select options cross into QML as indices (CalculatorField::optionAt), never as values.
    QVariant toVariant() const;
    static std::optional<Value> fromVariant(const QVariant &variant);

private:
    struct Null
    {
        friend bool operator==(Null, Null) { return true; }
    };
    // The order follows Kind.
    std::variant<std::monostate, Null, bool, qint64, double, QString, LabelMap> m_data;
};

// The map of field id -> entered value that compute functions receive. Keeps insertion order;
// replacing a key keeps its position. Copies share storage until one of them changes.
class ValuesMap
{
public:
    using Entry = std::pair<QString, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;

    ValuesMap() = default;
    // {{"age", 70}, {"sex", "male"}, {"chf", true}, {"weight", 72.5}, {"height", nullptr}}
    // A later duplicate key replaces the earlier value; absent values are left out.
    ValuesMap(std::initializer_list<Entry> entries);

    // The value under `key`; an absent Value when the key is not there.
    const Value &value(QAnyStringView key) const;
    const Value &operator[](QAnyStringView key) const { return value(key); }
    bool contains(QAnyStringView key) const;

    // Sets `key` (appended when new, in place when present). Inserting an absent Value removes it.
    void insert(const QString &key, Value value);
    // A copy with `key` set (see insert).
    ValuesMap with(const QString &key, Value value) const;
    bool remove(QAnyStringView key);

    qsizetype size() const { return m_entries ? static_cast<qsizetype>(m_entries->size()) : 0; }
    bool isEmpty() const { return size() == 0; }
    QStringList keys() const;
    const_iterator begin() const;
    const_iterator end() const;

    // Same keys with identical values, in any order.
    friend bool operator==(const ValuesMap &a, const ValuesMap &b);

    nlohmann::ordered_json toJson() const;
    // nullopt unless `json` is an object whose every member is a valid Value.
    static std::optional<ValuesMap> fromJson(const nlohmann::ordered_json &json);

private:
    const Entry *find(QAnyStringView key) const;
    std::vector<Entry> &mutableEntries();

    std::shared_ptr<std::vector<Entry>> m_entries;
};

} // namespace clinova

Q_DECLARE_METATYPE(clinova::Value)
Q_DECLARE_METATYPE(clinova::ValuesMap)
