/*
 * Computes SHA-256 digests over normalised text, so that incidental ordering does not change them.
 * A chunk is hashed through the canonical JSON of three of its parts, not through the bytes
 * received, and a map of checksums through its sorted entries. Checking a chunk therefore means
 * parsing it, rebuilding that text and comparing digests. The digests are lower-case hex and the
 * comparison is exact, so an upper-case checksum does not match.
 */
#include "content/content_checksum.h"

#include "content/canonical_json.h"

#include <QStringList>
#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace clinova {

QString sha256Hex(QByteArrayView bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), std::size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 digest failed");
    static constexpr char kHex[] = "0123456789abcdef";
    // Two digits per byte, high half first: 0x3A becomes "3a", and the 32 bytes of SHA-256 become
    // 64 characters.
    QString out(int(length) * 2, Qt::Uninitialized);
    QChar *p = out.data();
    for (unsigned int i = 0; i < length; ++i) {
        *p++ = QLatin1Char(kHex[digest[i] >> 4]);
        *p++ = QLatin1Char(kHex[digest[i] & 0xF]);
    }
    return out;
}

QString chunkContentChecksum(const nlohmann::ordered_json &chunk)
{
    // The canonical text of {"deletedIds":…,"items":…,"localizations":…} (keys already in order),
    // composed without copying the parts.
    static const nlohmann::ordered_json emptyArray = nlohmann::ordered_json::array();
    static const nlohmann::ordered_json emptyObject = nlohmann::ordered_json::object();
    // A missing key, a null and a chunk that is not an object all count as an empty part, so {}
    // and {"items":null} share a checksum. The fallbacks are static because the result is a
    // reference.
    auto part = [&chunk](const char *key, const nlohmann::ordered_json &empty) -> const nlohmann::ordered_json & {
        if (chunk.is_object()) {
            const auto it = chunk.find(key);
            if (it != chunk.end() && !it->is_null())
                return *it;
        }
        return empty;
    };
    std::string text = "{\"deletedIds\":";
    appendCanonicalJson(text, part("deletedIds", emptyArray));
    text += ",\"items\":";
    appendCanonicalJson(text, part("items", emptyObject));
    text += ",\"localizations\":";
    appendCanonicalJson(text, part("localizations", emptyObject));
    text += '}';
    return sha256Hex(QByteArrayView(text.data(), qsizetype(text.size())));
}

bool chunkJsonMatchesChecksum(QByteArrayView json, const QString &checksum)
{
    // The final false turns parse exceptions off; malformed text comes back as a discarded value.
    const auto decoded = nlohmann::ordered_json::parse(json.begin(), json.end(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object())
        return false;
    // Building the text or the digest can throw; to the caller that is simply a mismatch.
    try {
        return chunkContentChecksum(decoded) == checksum;
    } catch (const std::exception &) {
        return false;
    }
}

QString linkCheckFingerprint(const QHash<QString, QString> &checksumByKey)
{
    QStringList entries;
    entries.reserve(checksumByKey.size());
    for (auto it = checksumByKey.cbegin(); it != checksumByKey.cend(); ++it)
        entries << it.key() + QLatin1Char(':') + it.value();
    // QString's operator< compares UTF-16 code units.
    std::sort(entries.begin(), entries.end());
    return sha256Hex(entries.join(QLatin1Char('|')).toUtf8());
}

} // namespace clinova
