/*
 * Turns already parsed content-server answers into keyed payloads, an ordered record list, a
 * checksum or one bundle object. The keyed and the ordered reader walk the "items" array and share
 * recordKey and decodeRecordPayload; the two single-bundle readers look at the response's own
 * members first and then fall back on singleLegacyRecord. Missing or wrongly typed fields give
 * empty results, while a payload text that is not JSON throws, except in the ordered reader, which
 * drops that record. Nothing is kept between calls.
 */
#include "content/server/content_server_records.h"

#include "content/server/content_server_errors.h"
#include "content/parsing/json_decode.h"

namespace clinova {
namespace {

using Json = nlohmann::ordered_json;

bool isAsciiSpace(char c)
{
    // Plain comparisons do not depend on the locale and, unlike std::isspace, are defined for
    // negative char values.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Whether the text is white space only (Unicode white space included).
bool isBlank(const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isAsciiSpace(text[i]))
            continue;
        if (static_cast<unsigned char>(text[i]) < 0x80)
            return false;
        // Only ASCII came before, so i is the start of a UTF-8 character. The rest is decoded once
        // and trimmed: two blanks followed by U+00A0 skip the blanks, trim the rest to nothing and
        // give true.
        return QString::fromUtf8(text.data() + i, qsizetype(text.size() - i)).trimmed().isEmpty();
    }
    return true;
}

// The result points into `response` and is valid only as long as that tree is. An empty array
// gives a pointer, not nullptr.
const Json *recordItems(const Json &response)
{
    if (!response.is_object())
        return nullptr;
    const auto items = response.find("items");
    return items != response.end() && items->is_array() ? &*items : nullptr;
}

// The record's key when it is an object with a non-empty text "key".
std::optional<QString> recordKey(const Json &record)
{
    if (!record.is_object())
        return std::nullopt;
    const auto key = record.find("key");
    // The type test has to come before get_ref, which throws when the value is not a string.
    if (key == record.end() || !key->is_string() || key->get_ref<const std::string &>().empty())
        return std::nullopt;
    return QString::fromStdString(key->get<std::string>());
}

std::optional<QString> nonEmptyText(const Json &object, const char *name)
{
    const auto value = object.find(name);
    if (value == object.end() || !value->is_string() || value->get_ref<const std::string &>().empty())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

std::string_view view(const std::string &text)
{
    return std::string_view(text.data(), text.size());
}

} // namespace

const RecordPayloads::Json *RecordPayloads::payload(const QString &key) const
{
    // constFind does not detach the hash. The pointer handed out refers to the stored value, so a
    // later insert can invalidate it.
    const auto found = m_payloads.constFind(key);
    return found == m_payloads.cend() ? nullptr : &*found;
}

void RecordPayloads::insert(const QString &key, Json payload)
{
    // Must run before the hash insert, or the key would never look new. Inserting a key again
    // replaces its payload and keeps its first position.
    if (!m_payloads.contains(key))
        m_keys << key;
    m_payloads.insert(key, std::move(payload));
}

std::optional<Json> decodeRecordPayload(const Json &record)
{
    const auto payload = record.find("payload");
    if (payload == record.end())
        return std::nullopt;
    if (payload->is_object())
        return *payload;
    if (!payload->is_string())
        return std::nullopt;
    const std::string &text = payload->get_ref<const std::string &>();
    // Without this test a blank text would reach decodeJson and throw instead of counting as no
    // payload.
    if (isBlank(text))
        return std::nullopt;
    Json decoded = decodeJson(view(text));
    // A text such as [1] is valid JSON but no object, so it gives nothing and does not throw.
    if (!decoded.is_object())
        return std::nullopt;
    return decoded;
}

namespace {

// Chosen when payloadsByKey works on a const response, whose payloads can only be copied.
std::optional<Json> takeRecordPayload(const Json &record)
{
    return decodeRecordPayload(record);
}

// The same, moving an object payload out of the record instead of copying it.
std::optional<Json> takeRecordPayload(Json &record)
{
    const auto payload = record.find("payload");
    // The record keeps a moved-from payload afterwards, so each record can be taken only once.
    if (payload != record.end() && payload->is_object())
        return std::move(*payload);
    return decodeRecordPayload(record);
}

template <typename Response>
RecordPayloads payloadsByKey(Response &response)
{
    RecordPayloads result;
    // Guards the operator[] below, which must not be used on a const object that lacks the member.
    if (!recordItems(response))
        return result;
    for (auto &record : response["items"]) {
        const std::optional<QString> key = recordKey(record);
        if (!key)
            continue;
        // Tested before the payload is decoded: an object and then a blank text for one key
        // throws, while a blank text and then an object is accepted.
        if (result.contains(*key))
            throw ContentFormatError(QStringLiteral("Duplicate enabled content record for \"%1\".").arg(*key));
        if (std::optional<Json> payload = takeRecordPayload(record))
            result.insert(*key, std::move(*payload));
    }
    return result;
}

} // namespace

RecordPayloads extractRecordPayloadsByKey(const Json &response)
{
    return payloadsByKey(response);
}

RecordPayloads extractRecordPayloadsByKey(Json &&response)
{
    // A named rvalue reference is an lvalue, so Response becomes the non-const Json and the moving
    // takeRecordPayload is picked.
    return payloadsByKey(response);
}

QList<PublishedRecord> extractRecordsInOrder(const Json &response, const std::optional<QString> &onlyKey)
{
    QList<PublishedRecord> records;
    const Json *items = recordItems(response);
    if (!items)
        return records;
    for (const Json &record : *items) {
        const std::optional<QString> key = recordKey(record);
        // Repeated keys are not rejected here, so several versions of one key all stay in the
        // list.
        if (!key || (onlyKey && *key != *onlyKey))
            continue;
        std::optional<Json> payload;
        try {
            // A blank or non-object payload does not come this way: that record stays in the list
            // with an empty payload.
            payload = decodeRecordPayload(record);
        } catch (const JsonDecodeError &) {
            continue;
        }
        const auto enabled = record.find("enabled");
        records.append(PublishedRecord{*key, nonEmptyText(record, "contentVersion"), std::move(payload),
                                       enabled != record.end() && enabled->is_boolean() && enabled->get<bool>()});
    }
    return records;
}

std::optional<Json> singleLegacyRecord(const Json &response)
{
    const Json *items = recordItems(response);
    if (!items || items->empty())
        return std::nullopt;
    // The count is tested before the type, so two elements throw even when neither is an object.
    if (items->size() > 1)
        throw ContentFormatError(QStringLiteral("Duplicate enabled legacy content records for \"medical_content\"."));
    const Json &record = items->front();
    if (!record.is_object())
        return std::nullopt;
    return record;
}

std::optional<QString> extractChecksum(const Json &response)
{
    // An own "checksum" that is a number or empty text still ends the search; the record is not
    // consulted.
    if (response.is_object() && response.contains("checksum"))
        return nonEmptyText(response, "checksum");
    const std::optional<Json> record = singleLegacyRecord(response);
    return record ? nonEmptyText(*record, "checksum") : std::nullopt;
}

std::optional<Json> extractBundlePayload(const Json &response)
{
    if (response.is_object() && response.contains("schemaVersion"))
        return response;
    const std::optional<Json> record = singleLegacyRecord(response);
    if (!record)
        return std::nullopt;

    std::optional<Json> bundle;
    const auto payload = record->find("payload");
    // A text or object payload settles the source: the text [] gives nothing even if the record
    // has "schemaVersion". A null or numeric payload lets the record itself serve as the bundle.
    if (payload != record->end() && payload->is_string()) {
        Json decoded = decodeJson(view(payload->get_ref<const std::string &>()));
        if (decoded.is_object())
            bundle = std::move(decoded);
    } else if (payload != record->end() && payload->is_object()) {
        bundle = *payload;
    } else if (record->contains("schemaVersion")) {
        bundle = *record;
    }
    if (!bundle)
        return std::nullopt;

    const auto recordValue = [&record](const char *name) {
        const auto value = record->find(name);
        return value == record->end() ? Json(nullptr) : *value;
    };
    for (const char *name : {"schemaVersion", "contentVersion", "minAppVersion", "checksum"}) {
        // A member that is present with the value null counts as present and stays null.
        if (!bundle->contains(name))
            (*bundle)[name] = recordValue(name);
    }
    if (!bundle->contains("generatedAt"))
        (*bundle)["generatedAt"] = recordValue("updated");
    return bundle;
}

} // namespace clinova
