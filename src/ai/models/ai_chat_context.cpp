/*
 * Writes chat snapshots as JSON and reads them back, giving no snapshot at all when a required
 * member is missing or malformed. Writing starts at the context, which visits the snapshot it
 * holds, and that snapshot writes its lists item by item. Reading runs the other way: the
 * context's reader picks a snapshot reader by "kind", and that one reads its own members and then
 * its lists through allOf. Each reader is one template behind two fromJson overloads, so an
 * ordered_json and a JsonTree::Node pass the same checks.
 */
#include "ai/models/ai_chat_context.h"

#include "ai/models/ai_json.h"

namespace clinova {

using aijson::Json;

namespace {

// A list member whose every element is an object that T::fromJson reads; none when it is no list or
// one element does not read. An empty list reads.
template <typename T, typename J>
std::optional<QList<T>> allOf(const J &object, std::string_view key)
{
    // The pointer borrows from `object`; a missing member and a member of another type are refused
    // alike.
    const J *list = aijson::member(object, key);
    if (!list || !list->is_array())
        return std::nullopt;
    QList<T> items;
    items.reserve(qsizetype(list->size()));
    for (const J &element : *list) {
        if (!element.is_object())
            return std::nullopt;
        // The element's type selects the fromJson overload, so one template serves both JSON
        // representations.
        std::optional<T> item = T::fromJson(element);
        // Returning here drops the items already read, so a caller never gets a shortened list:
        // with three elements and a bad second one, the result is none, not two items.
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

template <typename T>
Json listJson(const QList<T> &items)
{
    // A default-constructed Json is null, and push_back would turn it into an array only once
    // there is an item. Starting from an array keeps an empty list as [], which allOf reads; null
    // it would refuse.
    Json list = Json::array();
    for (const T &item : items)
        list.push_back(item.toJson());
    return list;
}

// An absent value and "" both leave the key out, so the written text cannot tell them apart. A
// unit of "" comes back as no unit, and the two display values then compare unequal.
void putIfNonEmpty(Json &object, const char *key, const std::optional<QString> &value)
{
    if (value && !value->isEmpty())
        object[key] = aijson::text(*value);
}

// The members every snapshot ends with.
void putTail(Json &json, const QString &language, const QString &appVersion, const QString &catalogVersion,
             const QDateTime &createdAt)
{
    // ordered_json keeps the order of insertion, so a toJson has to call this after its own
    // members for these to come last.
    json["language"] = aijson::text(language);
    json["appVersion"] = aijson::text(appVersion);
    json["catalogVersion"] = aijson::text(catalogVersion);
    json["createdAt"] = aijson::milliseconds(createdAt);
}

} // namespace

// ---- display value and entry ----------------------------------------------------------------

Json AiDisplayValue::toJson() const
{
    Json json = Json::object();
    json["id"] = aijson::text(id);
    json["label"] = aijson::text(label);
    json["value"] = value.toJson();
    putIfNonEmpty(json, "unit", unit);
    return json;
}

namespace {
template <typename J>
std::optional<AiDisplayValue> readDisplayValue(const J &json)
{
    auto id = aijson::nonBlankString(json, "id");
    auto label = aijson::nonBlankString(json, "label");
    const J *value = aijson::member(json, "value");
    // The test of the pointer stands before its dereference, since || stops at the first true
    // operand.
    if (!id || !label || !value || !aijson::isPrimitive(*value))
        return std::nullopt;
    std::optional<Value> read = Value::fromJson(*value);
    if (!read)
        return std::nullopt;
    // A bad "unit" does not refuse the value. It is read with trimmedString, so a blank unit stays
    // as "", while a blank "detail" of an assistant entry becomes none.
    return AiDisplayValue{*id, *label, std::move(*read), aijson::trimmedString(json, "unit")};
}
} // namespace

std::optional<AiDisplayValue> AiDisplayValue::fromJson(const Json &json)
{
    return readDisplayValue(json);
}

std::optional<AiDisplayValue> AiDisplayValue::fromJson(const JsonTree::Node &json)
{
    return readDisplayValue(json);
}

bool operator==(const AiDisplayValue &a, const AiDisplayValue &b)
{
    // The lists of a calculation snapshot compare through this operator, so two contexts that
    // differ only in 2 against 2.0 are different.
    return a.id == b.id && a.label == b.label && a.value.identical(b.value) && a.unit == b.unit;
}

Json AiAssistantEntry::toJson() const
{
    Json json = Json::object();
    json["id"] = aijson::text(id);
    json["label"] = aijson::text(label);
    json["selection"] = aijson::text(selection);
    putIfNonEmpty(json, "detail", detail);
    return json;
}

namespace {
template <typename J>
std::optional<AiAssistantEntry> readAssistantEntry(const J &json)
{
    auto id = aijson::nonBlankString(json, "id");
    auto label = aijson::nonBlankString(json, "label");
    auto selection = aijson::nonBlankString(json, "selection");
    if (!id || !label || !selection)
        return std::nullopt;
    return AiAssistantEntry{*id, *label, *selection, aijson::nonBlankString(json, "detail")};
}
} // namespace

std::optional<AiAssistantEntry> AiAssistantEntry::fromJson(const Json &json)
{
    return readAssistantEntry(json);
}

std::optional<AiAssistantEntry> AiAssistantEntry::fromJson(const JsonTree::Node &json)
{
    return readAssistantEntry(json);
}

QString aiAssistantTypeWireName(AiAssistantType type)
{
    // Whatever is not `wizard` is written as "checklist", so a new enumerator needs its own case
    // here as well as a place in the list that assistantTypeOf searches.
    return type == AiAssistantType::wizard ? QStringLiteral("wizard") : QStringLiteral("checklist");
}

namespace {
template <typename J>
std::optional<AiAssistantType> assistantTypeOf(const J &value)
{
    if (!value.is_string())
        return std::nullopt;
    const QString name = aijson::toQString(value);
    // Comparing with the names the writer uses keeps reading and writing in step. The match is
    // exact: "Wizard" gives none.
    for (AiAssistantType type : {AiAssistantType::checklist, AiAssistantType::wizard}) {
        if (aiAssistantTypeWireName(type) == name)
            return type;
    }
    return std::nullopt;
}
} // namespace

std::optional<AiAssistantType> aiAssistantTypeFromWireName(const Json &value)
{
    return assistantTypeOf(value);
}

std::optional<AiAssistantType> aiAssistantTypeFromWireName(const JsonTree::Node &value)
{
    return assistantTypeOf(value);
}

// ---- snapshots ------------------------------------------------------------------------------

Json AiCalculationSnapshot::toJson() const
{
    Json json = Json::object();
    // Only the context's reader looks at "kind"; the snapshot's own fromJson does not check it.
    json["kind"] = "calculation";
    json["calculatorId"] = aijson::text(calculatorId);
    json["title"] = aijson::text(title);
    json["route"] = aijson::text(route);
    json["inputs"] = listJson(inputs);
    json["outputs"] = listJson(outputs);
    json["interpretation"] = aijson::text(interpretation);
    putTail(json, language, appVersion, catalogVersion, createdAt);
    return json;
}

namespace {
template <typename J>
std::optional<AiCalculationSnapshot> readCalculationSnapshot(const J &json)
{
    auto calculatorId = aijson::nonBlankString(json, "calculatorId");
    auto title = aijson::nonBlankString(json, "title");
    auto route = aijson::nonBlankString(json, "route");
    auto language = aijson::nonBlankString(json, "language");
    auto inputs = allOf<AiDisplayValue>(json, "inputs");
    auto outputs = allOf<AiDisplayValue>(json, "outputs");
    // Only these members decide whether the snapshot reads. Without "inputs" there is none, with
    // "inputs": [] there is one, and a missing "appVersion" merely becomes "".
    if (!calculatorId || !title || !route || !language || !inputs || !outputs)
        return std::nullopt;
    // Designated initializers must follow the order in which the struct declares its fields.
    return AiCalculationSnapshot{.calculatorId = *calculatorId,
                                 .title = *title,
                                 .route = *route,
                                 .inputs = std::move(*inputs),
                                 .outputs = std::move(*outputs),
                                 .interpretation = aijson::stringOrEmpty(json, "interpretation"),
                                 .language = *language,
                                 .appVersion = aijson::stringOrEmpty(json, "appVersion"),
                                 .catalogVersion = aijson::stringOrEmpty(json, "catalogVersion"),
                                 .createdAt = aijson::timeOrEpoch(json, "createdAt")};
}
} // namespace

std::optional<AiCalculationSnapshot> AiCalculationSnapshot::fromJson(const Json &json)
{
    return readCalculationSnapshot(json);
}

std::optional<AiCalculationSnapshot> AiCalculationSnapshot::fromJson(const JsonTree::Node &json)
{
    return readCalculationSnapshot(json);
}

Json AiAssistantSnapshot::toJson() const
{
    Json json = Json::object();
    json["kind"] = "assistant";
    json["assistantId"] = aijson::text(assistantId);
    json["assistantType"] = aijson::text(aiAssistantTypeWireName(assistantType));
    json["title"] = aijson::text(title);
    json["route"] = aijson::text(route);
    json["entries"] = listJson(entries);
    json["outcome"] = aijson::text(outcome);
    putTail(json, language, appVersion, catalogVersion, createdAt);
    return json;
}

namespace {
template <typename J>
std::optional<AiAssistantSnapshot> readAssistantSnapshot(const J &json)
{
    auto assistantId = aijson::nonBlankString(json, "assistantId");
    auto title = aijson::nonBlankString(json, "title");
    auto route = aijson::nonBlankString(json, "route");
    auto language = aijson::nonBlankString(json, "language");
    const J *typeJson = aijson::member(json, "assistantType");
    // A missing type and an unknown one both end as none, and the check below refuses the snapshot
    // for either.
    auto type = typeJson ? aiAssistantTypeFromWireName(*typeJson) : std::nullopt;
    auto entries = allOf<AiAssistantEntry>(json, "entries");
    if (!assistantId || !title || !route || !language || !type || !entries)
        return std::nullopt;
    return AiAssistantSnapshot{.assistantId = *assistantId,
                               .assistantType = *type,
                               .title = *title,
                               .route = *route,
                               .entries = std::move(*entries),
                               .outcome = aijson::stringOrEmpty(json, "outcome"),
                               .language = *language,
                               .appVersion = aijson::stringOrEmpty(json, "appVersion"),
                               .catalogVersion = aijson::stringOrEmpty(json, "catalogVersion"),
                               .createdAt = aijson::timeOrEpoch(json, "createdAt")};
}
} // namespace

std::optional<AiAssistantSnapshot> AiAssistantSnapshot::fromJson(const Json &json)
{
    return readAssistantSnapshot(json);
}

std::optional<AiAssistantSnapshot> AiAssistantSnapshot::fromJson(const JsonTree::Node &json)
{
    return readAssistantSnapshot(json);
}

// ---- the context ----------------------------------------------------------------------------

AiChatContext::AiChatContext(AiCalculationSnapshot snapshot)
    : m_snapshot(std::make_shared<const Snapshot>(std::move(snapshot)))
{}

AiChatContext::AiChatContext(AiAssistantSnapshot snapshot)
    : m_snapshot(std::make_shared<const Snapshot>(std::move(snapshot)))
{}

// The pointer is valid only while some context still shares this snapshot. get_if gives nullptr
// when the other kind is held, and a null context gives nullptr for both kinds.
const AiCalculationSnapshot *AiChatContext::calculation() const
{
    return m_snapshot ? std::get_if<AiCalculationSnapshot>(m_snapshot.get()) : nullptr;
}

const AiAssistantSnapshot *AiChatContext::assistant() const
{
    return m_snapshot ? std::get_if<AiAssistantSnapshot>(m_snapshot.get()) : nullptr;
}

Json AiChatContext::toJson() const
{
    // The nullptr converts to a JSON null; without this return the visit would dereference an
    // empty pointer.
    if (!m_snapshot)
        return nullptr;
    return std::visit([](const auto &snapshot) { return snapshot.toJson(); }, *m_snapshot);
}

namespace {
template <typename J>
std::optional<AiChatContext> readChatContext(const J &json)
{
    const std::optional<QString> kind = aijson::stringMember(json, "kind");
    // An empty optional equals no string, so a missing "kind" matches neither branch and falls
    // through to none.
    if (kind == QLatin1String("calculation")) {
        // A calculation that does not read is not tried as an assistant; it too ends at the final
        // return.
        if (auto snapshot = AiCalculationSnapshot::fromJson(json))
            return AiChatContext(std::move(*snapshot));
    } else if (kind == QLatin1String("assistant")) {
        if (auto snapshot = AiAssistantSnapshot::fromJson(json))
            return AiChatContext(std::move(*snapshot));
    }
    return std::nullopt;
}
} // namespace

std::optional<AiChatContext> AiChatContext::fromJson(const Json &json)
{
    return readChatContext(json);
}

std::optional<AiChatContext> AiChatContext::fromJson(const JsonTree::Node &json)
{
    return readChatContext(json);
}

bool operator==(const AiChatContext &a, const AiChatContext &b)
{
    // Two null contexts are equal, and a null one differs from one with a snapshot. Past this
    // point both pointers can be dereferenced.
    if (!a.m_snapshot || !b.m_snapshot)
        return !a.m_snapshot && !b.m_snapshot;
    // Compares contents, not pointers, so contexts read separately from the same JSON are equal.
    // The variant compares the held kind first, then every field, "createdAt" included.
    return *a.m_snapshot == *b.m_snapshot;
}

} // namespace clinova
