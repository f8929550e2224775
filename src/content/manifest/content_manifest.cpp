/*
 * Turns a content manifest from JSON into a checked, unchangeable list of chunks, and tells
 * whether two manifests stand for the same content. parseJson decodes the text and hands its root
 * to parseMap, which tests one rule after another and leaves through reject at the first broken
 * one. A ContentManifest is therefore built only once the whole document has passed.
 * describesSameContentAs depends on that, because its comparison needs the unique keys parseMap
 * enforces.
 */
#include "content/manifest/content_manifest.h"

#include "base/iso_date_time.h"
#include "content/manifest/canonical_json.h"

#include <QSet>

namespace clinova {

namespace {

using Json = nlohmann::ordered_json;

// The length is passed along with the data, so a text with a NUL character inside is converted
// whole instead of ending at that character.
QString fromStd(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The text a value shows inside a message: a text as itself, other values in the usual
// collection notation ("[1, 2]", "{a: 1}"), reals as "1.0".
QString textForm(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return fromStd(value.get_ref<const std::string &>());
    case Json::value_t::array: {
        QStringList parts;
        for (const auto &item : value)
            parts << textForm(item);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Json::value_t::object: {
        QStringList parts;
        for (auto it = value.begin(); it != value.end(); ++it)
            parts << fromStd(it.key()) + QStringLiteral(": ") + textForm(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    default:
        // Strings, arrays and objects are handled above, so the text made here is used just for
        // messages. An encoder failure becomes "?" because a second exception would hide the rule
        // that was broken.
        try {
            return fromStd(canonicalJsonEncode(value));
        } catch (const CanonicalJsonError &) {
            return QStringLiteral("?");
        }
    }
}

const Json *member(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &*it;
}

[[noreturn]] void reject(const QString &message)
{
    throw ContentManifestParseException(message);
}

} // namespace

// m_message is declared before m_what, so it is already filled when toString() reads it. Swapping
// the two fields would build m_what from an unset message. Keeping the bytes in a field lets
// what() return a pointer that lives as long as the exception.
ContentManifestParseException::ContentManifestParseException(QString message)
    : m_message(std::move(message)), m_what(toString().toUtf8())
{
}

QString ContentManifestParseException::toString() const
{
    return QStringLiteral("ContentManifestParseException: ") + m_message;
}

// A prefix test, so a key such as "medical_content_market_products_2" is optional as well.
bool isOptionalChunkKey(QStringView key)
{
    return key.startsWith(u"medical_content_market_products");
}

bool isChunkKey(QStringView key)
{
    if (key.isEmpty())
        return false;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_'))
            return false;
    }
    return true;
}

// Uppercase digits are refused, not folded: describesSameContentAs compares checksums as plain
// text, and "AB" and "ab" would count as different content.
bool isChunkChecksum(QStringView checksum)
{
    if (checksum.size() != 64)
        return false;
    for (const QChar c : checksum) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'f') || (u >= u'0' && u <= u'9')))
            return false;
    }
    return true;
}

ContentManifest::ContentManifest(QString contentVersion, std::optional<QDateTime> generatedAt,
                                 QList<ContentManifestChunk> chunks)
    : m_contentVersion(std::move(contentVersion)), m_generatedAt(std::move(generatedAt)), m_chunks(std::move(chunks))
{
}

ContentManifest ContentManifest::parseJson(QByteArrayView json)
{
    const Json root = Json::parse(json.begin(), json.end());
    if (!root.is_object())
        reject(QStringLiteral("Manifest root must be an object."));
    return parseMap(root);
}

ContentManifest ContentManifest::parseMap(const Json &map)
{
    if (!map.is_object())
        reject(QStringLiteral("Manifest root must be an object."));

    const Json *manifestSchema = member(map, "manifestSchemaVersion");
    if (!manifestSchema || !manifestSchema->is_number_integer())
        reject(QStringLiteral("manifestSchemaVersion must be an integer."));
    // The number is compared in the type it is stored in. Reading a large unsigned value as signed
    // could change it: 18446744073709551615 would turn into -1. A real such as 1.0 has already
    // failed the integer test.
    if (!(manifestSchema->is_number_unsigned() ? manifestSchema->get<std::uint64_t>() == 1
                                               : manifestSchema->get<std::int64_t>() == 1))
        reject(QStringLiteral("Unsupported manifestSchemaVersion %1.").arg(textForm(*manifestSchema)));

    const Json *schema = member(map, "schemaVersion");
    if (!schema || !schema->is_number_integer())
        reject(QStringLiteral("schemaVersion must be an integer."));

    const Json *version = member(map, "contentVersion");
    if (!version || !version->is_string() || fromStd(version->get_ref<const std::string &>()).trimmed().isEmpty())
        reject(QStringLiteral("contentVersion must be a non-empty string."));
    QString contentVersion = fromStd(version->get_ref<const std::string &>());

    const Json *chunkList = member(map, "chunks");
    if (!chunkList || !chunkList->is_array() || chunkList->empty())
        reject(QStringLiteral("chunks must be a non-empty list."));

    QList<ContentManifestChunk> chunks;
    chunks.reserve(qsizetype(chunkList->size()));
    QSet<QString> seen;
    for (const Json &entry : *chunkList) {
        if (!entry.is_object())
            reject(QStringLiteral("chunks entries must be objects."));
        const Json *keyValue = member(entry, "key");
        // For a string this is the key itself, later stored in the chunk; for other values it is
        // just the text shown in the message, so a key of 12 is reported as "12".
        const QString keyText = keyValue ? textForm(*keyValue) : QStringLiteral("null");
        if (!keyValue || !keyValue->is_string() || !isChunkKey(keyText))
            reject(QStringLiteral("Chunk key \"%1\" must match [a-z0-9_]+.").arg(keyText));
        // Uniqueness is tested after the key's form and before its checksum, so a repeated key is
        // reported as a duplicate even if its checksum is malformed too.
        if (seen.contains(keyText))
            reject(QStringLiteral("Duplicate chunk key \"%1\".").arg(keyText));
        seen.insert(keyText);
        const Json *checksumValue = member(entry, "checksum");
        if (!checksumValue || !checksumValue->is_string()
            || !isChunkChecksum(fromStd(checksumValue->get_ref<const std::string &>())))
            reject(QStringLiteral("Chunk \"%1\" checksum must be a lowercase sha256 hex string.").arg(keyText));
        chunks.append({keyText, fromStd(checksumValue->get_ref<const std::string &>())});
    }

    std::optional<QDateTime> generatedAt;
    const Json *generated = member(map, "generatedAt");
    // The time is optional: absent, of another type or blank, it is left unset without an error.
    // Only a non-blank text that cannot be read as a date rejects the manifest.
    if (generated && generated->is_string()) {
        const QString text = fromStd(generated->get_ref<const std::string &>());
        if (!text.trimmed().isEmpty()) {
            generatedAt = parseIsoDateTime(text);
            if (!generatedAt)
                reject(QStringLiteral("generatedAt must be an ISO-8601 date."));
        }
    }
    // "minAppVersion" is read and not used.

    return ContentManifest(std::move(contentVersion), std::move(generatedAt), std::move(chunks));
}

QList<ContentManifestChunk> ContentManifest::requiredChunks() const
{
    QList<ContentManifestChunk> out;
    for (const auto &chunk : m_chunks) {
        if (!isOptionalChunkKey(chunk.key))
            out.append(chunk);
    }
    return out;
}

bool ContentManifest::describesSameContentAs(const ContentManifest &other) const
{
    // With equal counts and unique keys on both sides, finding each chunk of this manifest in the
    // other one also proves that the other has no extra chunk, so no search in the opposite
    // direction is needed.
    if (m_contentVersion != other.m_contentVersion || m_chunks.size() != other.m_chunks.size())
        return false;
    for (const auto &chunk : m_chunks) {
        const auto it = std::find_if(other.m_chunks.begin(), other.m_chunks.end(),
                                     [&](const ContentManifestChunk &c) { return c.key == chunk.key; });
        if (it == other.m_chunks.end() || it->checksum != chunk.checksum)
            return false;
    }
    return true;
}

} // namespace clinova
