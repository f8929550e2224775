#pragma once
#include "base/json_tree.h"
#include "base/value.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <variant>

namespace clinova {

// One labelled value of a calculation snapshot. `value` is a text, a bool or a finite number and
// keeps its JSON kind (an integer stays an integer, 2.0 stays a real).
struct AiDisplayValue
{
    QString id{};
    QString label{};
    Value value{};
    std::optional<QString> unit{}; // an empty unit is read as "" and not written again

    // "id", "label", "value", and "unit" only when it is present and non-empty.
    nlohmann::ordered_json toJson() const;
    // None unless "id" and "label" are non-blank strings (kept trimmed) and "value" is a text, a
    // bool or a finite number.
    static std::optional<AiDisplayValue> fromJson(const nlohmann::ordered_json &json);
    static std::optional<AiDisplayValue> fromJson(const JsonTree::Node &json);

    // Equal fields, the value of the same kind (2 and 2.0 differ).
    friend bool operator==(const AiDisplayValue &a, const AiDisplayValue &b);
};

// One answered item of an assistant snapshot.
struct AiAssistantEntry
{
    QString id{};
    QString label{};
    QString selection{}; // the chosen answer
    std::optional<QString> detail{}; // none when absent or blank

    // "id", "label", "selection", and "detail" only when it is present and non-empty.
    nlohmann::ordered_json toJson() const;
    static std::optional<AiAssistantEntry> fromJson(const nlohmann::ordered_json &json);
    static std::optional<AiAssistantEntry> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiAssistantEntry &, const AiAssistantEntry &) = default;
};

enum class AiAssistantType {
    checklist,
    wizard
};

// The names written under "assistantType": "checklist" and "wizard".
QString aiAssistantTypeWireName(AiAssistantType type);
// The type whose wire name equals `value` exactly (a JSON string); none otherwise.
std::optional<AiAssistantType> aiAssistantTypeFromWireName(const nlohmann::ordered_json &value);
std::optional<AiAssistantType> aiAssistantTypeFromWireName(const JsonTree::Node &value);

// The inputs, result and interpretation of a calculator run on the device.
struct AiCalculationSnapshot
{
    QString calculatorId{};
    QString title{}; // the calculator's plain title
    QString route{}; // "/calc/<id>"
    QList<AiDisplayValue> inputs{};
    QList<AiDisplayValue> outputs{};
    QString interpretation{}; // the result's label and interpretation
    QString language{}; // the language of the texts above
    QString appVersion{};
    QString catalogVersion{};
    QDateTime createdAt{};

    // "kind": "calculation", then the fields in order; "createdAt" in whole milliseconds.
    nlohmann::ordered_json toJson() const;
    // None unless "calculatorId", "title", "route" and "language" are non-blank strings (kept
    // trimmed) and "inputs" and "outputs" are lists of readable display values (possibly empty).
    static std::optional<AiCalculationSnapshot> fromJson(const nlohmann::ordered_json &json);
    static std::optional<AiCalculationSnapshot> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiCalculationSnapshot &, const AiCalculationSnapshot &) = default;
};

// The state of a checklist or diagnostic wizard.
struct AiAssistantSnapshot
{
    QString assistantId{};
    AiAssistantType assistantType = AiAssistantType::checklist;
    QString title{};
    QString route{};
    QList<AiAssistantEntry> entries{};
    QString outcome{}; // the conclusion reached, or ""
    QString language{};
    QString appVersion{};
    QString catalogVersion{};
    QDateTime createdAt{};

    // "kind": "assistant", then the fields in order.
    nlohmann::ordered_json toJson() const;
    // None unless the ids and texts are non-blank strings, the type is known and every entry reads.
    static std::optional<AiAssistantSnapshot> fromJson(const nlohmann::ordered_json &json);
    static std::optional<AiAssistantSnapshot> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiAssistantSnapshot &, const AiAssistantSnapshot &) = default;
};

// The exact local state that a user message of the chat carries: a calculation snapshot or an
// assistant snapshot. Immutable; copies share one snapshot. It is also the navigation extra of the
// chat route "/ai". A default-constructed context holds no snapshot (the empty QVariant form);
// every context the readers and the calculator runner make holds one.
class AiChatContext
{
public:
    AiChatContext() = default;
    AiChatContext(AiCalculationSnapshot snapshot);
    AiChatContext(AiAssistantSnapshot snapshot);

    bool isNull() const { return !m_snapshot; }
    // The snapshot of that kind, or nullptr.
    const AiCalculationSnapshot *calculation() const;
    const AiAssistantSnapshot *assistant() const;

    // The snapshot's JSON; null for a context without one.
    nlohmann::ordered_json toJson() const;
    // Reads the snapshot named by "kind" ("calculation" or "assistant", exactly); none for any
    // other kind and for a snapshot that does not read.
    static std::optional<AiChatContext> fromJson(const nlohmann::ordered_json &json);
    static std::optional<AiChatContext> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiChatContext &a, const AiChatContext &b);

private:
    using Snapshot = std::variant<AiCalculationSnapshot, AiAssistantSnapshot>;
    std::shared_ptr<const Snapshot> m_snapshot;
};

} // namespace clinova

Q_DECLARE_METATYPE(clinova::AiChatContext)
