#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

namespace clinova {

// A manifest that breaks the manifest rules. Its text form (`toString`, `what`) is
// "ContentManifestParseException: " followed by the message.
class ContentManifestParseException : public std::exception
{
public:
    explicit ContentManifestParseException(QString message);
    const QString &message() const { return m_message; }
    QString toString() const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// One chunk of a content version: its key (^[a-z0-9_]+$, also its record key on the content
// server) and the lowercase SHA-256 hex digest of its content (chunkContentChecksum).
struct ContentManifestChunk
{
    QString key;
    QString checksum;

    bool operator==(const ContentManifestChunk &) const = default;
};

// Whether a chunk belongs to the optional market-product catalogue: its key begins with
// "medical_content_market_products". Every other chunk is required.
bool isOptionalChunkKey(QStringView key);

// Whether a text is a chunk key (^[a-z0-9_]+$) or a checksum (^[a-f0-9]{64}$).
bool isChunkKey(QStringView key);
bool isChunkChecksum(QStringView checksum);

// The chunks that make up one content version. Immutable; built only by the readers below, so
// the content version is non-empty after trimming and the chunk list is non-empty with unique
// keys.
class ContentManifest
{
public:
    // Decodes `json` (UTF-8) and reads its root object. A text that is not JSON fails with the
    // decoder's nlohmann::json::exception; a root that is not an object, and every broken rule,
    // with ContentManifestParseException.
    static ContentManifest parseJson(QByteArrayView json);
    // Reads a decoded manifest object; throws ContentManifestParseException with the message of
    // the first rule it breaks.
    static ContentManifest parseMap(const nlohmann::ordered_json &map);

    // The version label, exactly as read (not trimmed).
    const QString &contentVersion() const { return m_contentVersion; }
    const std::optional<QDateTime> &generatedAt() const { return m_generatedAt; }
    // In manifest order.
    const QList<ContentManifestChunk> &chunks() const { return m_chunks; }

    // The chunks that are not optional, in manifest order (possibly none).
    QList<ContentManifestChunk> requiredChunks() const;

    // Same content version, same number of chunks, and every chunk here found by key in `other`
    // with the same checksum. Chunk order and generation time do not matter.
    bool describesSameContentAs(const ContentManifest &other) const;

private:
    ContentManifest(QString contentVersion, std::optional<QDateTime> generatedAt, QList<ContentManifestChunk> chunks);

    QString m_contentVersion;
    std::optional<QDateTime> m_generatedAt;
    QList<ContentManifestChunk> m_chunks;
};

} // namespace clinova
