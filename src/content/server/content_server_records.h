#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace clinova {

// The payloads of a list response by record key, in response order.
class RecordPayloads
{
public:
    using Json = nlohmann::ordered_json;

    // The keys that have a payload, in response order.
    const QStringList &keys() const { return m_keys; }
    qsizetype size() const { return m_keys.size(); }
    bool contains(const QString &key) const { return m_payloads.contains(key); }
    // The payload object of that key, or nullptr.
    const Json *payload(const QString &key) const;

    void insert(const QString &key, Json payload);

private:
    QStringList m_keys;
    QHash<QString, Json> m_payloads;
};

// One record of a history query.
struct PublishedRecord
{
    QString key;
    std::optional<QString> contentVersion;      // its "contentVersion" when a non-empty text
    std::optional<nlohmann::ordered_json> payload; // the decoded payload object
    bool enabled = false;                          // its "enabled" is true: the record is published
};

// A record's payload as an object: a text that is more than white space is decoded as JSON (the
// untrimmed text; a text that is not JSON throws JsonDecodeError) and kept when it is an
// object; an object is copied; anything else (blank text, array, number, null, no field) gives
// nothing.
std::optional<nlohmann::ordered_json> decodeRecordPayload(const nlohmann::ordered_json &record);

// Payload by key of every record whose "key" is a non-empty text. A second record of a key that
// already has a payload throws ContentFormatError("Duplicate enabled content record for
// \"<key>\"."); a record without a usable payload is left out (and does not count as the first).
// A payload text that is not JSON throws JsonDecodeError. No "items" array: empty.
RecordPayloads extractRecordPayloadsByKey(const nlohmann::ordered_json &response);
// The same, taking the payload objects over from the response instead of copying them (large
// chunk answers are not held twice).
RecordPayloads extractRecordPayloadsByKey(nlohmann::ordered_json &&response);

// The records in response order (only those of `key` when given), each with its content version
// and payload; a payload text that is not JSON leaves the record out. No "items" array: empty.
QList<PublishedRecord> extractRecordsInOrder(const nlohmann::ordered_json &response,
                                             const std::optional<QString> &key = std::nullopt);

// The one record of the older single-bundle query: a copy of the single element when it is an
// object; nothing for no items or a non-object; more than one element throws
// ContentFormatError("Duplicate enabled legacy content records for \"medical_content\".").
std::optional<nlohmann::ordered_json> singleLegacyRecord(const nlohmann::ordered_json &response);

// The checksum of the single-bundle answer: the response's own "checksum" member when it has one
// (a non-empty text, else nothing), otherwise the single record's non-empty "checksum".
std::optional<QString> extractChecksum(const nlohmann::ordered_json &response);

// The bundle object of the single-bundle answer: the response itself when it has
// "schemaVersion"; otherwise the single record's payload (a text is decoded without a blank
// check: a text that is not JSON throws JsonDecodeError), or the record itself when it has
// "schemaVersion". A bundle from a record gets the record's "schemaVersion", "contentVersion",
// "minAppVersion" and "checksum" (null where the record lacks them) and "generatedAt" from
// "updated", each only where it lacks that member, appended in that order.
std::optional<nlohmann::ordered_json> extractBundlePayload(const nlohmann::ordered_json &response);

} // namespace clinova
