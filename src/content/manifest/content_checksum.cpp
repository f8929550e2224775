/*
 * Computes SHA-256 digests for content chunks and for sets of them. `checksumOf` feeds the
 * canonical JSON of three chunk members through a drain into `Sha256`, so that the text is hashed
 * in pieces. `chunkJsonMatchesChecksum` decodes raw bytes first and turns failures to decode or
 * encode into a plain mismatch. `linkCheckFingerprint` hashes the sorted pairs of key and checksum
 * in one call.
 */
#include "content/manifest/content_checksum.h"

#include "content/manifest/canonical_json.h"

#include <QStringList>
#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace clinova {

namespace {

QString toHex(const unsigned char *digest, unsigned int length)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // The loop writes two digits for each byte and so fills the whole string, which is why it can
    // start uninitialized.
    QString out(int(length) * 2, Qt::Uninitialized);
    QChar *p = out.data();
    for (unsigned int i = 0; i < length; ++i) {
        *p++ = QLatin1Char(kHex[digest[i] >> 4]);
        *p++ = QLatin1Char(kHex[digest[i] & 0xF]);
    }
    return out;
}

} // namespace

QString sha256Hex(QByteArrayView bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), std::size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 digest failed");
    return toHex(digest, length);
}

Sha256::Sha256() : m_context(EVP_MD_CTX_new())
{
    // A constructor that throws gets no destructor call, so the context is freed here; freeing
    // null does nothing.
    if (!m_context || EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(m_context);
        throw std::runtime_error("SHA-256 digest failed");
    }
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_context);
}

void Sha256::add(const char *data, std::size_t size)
{
    if (EVP_DigestUpdate(m_context, data, size) != 1)
        throw std::runtime_error("SHA-256 digest failed");
}

// Finalizing ends the context's digest, so no bytes may be added afterwards.
QString Sha256::hexDigest()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context, digest, &length) != 1)
        throw std::runtime_error("SHA-256 digest failed");
    return toHex(digest, length);
}

namespace {

// The digest of the canonical text of {"deletedIds":…,"items":…,"localizations":…} (keys already
// in order), composed without copying the parts and digested piece by piece as it is written.
template <typename Json>
QString checksumOf(const Json &chunk)
{
    // Static because `part` returns references to them; there is one pair for each JSON type.
    static const Json emptyArray = Json::array();
    static const Json emptyObject = Json::object();
    auto part = [&chunk](const char *key, const Json &empty) -> const Json & {
        if (chunk.is_object()) {
            const auto it = chunk.find(key);
            if (it != chunk.end() && !it->is_null())
                return *it;
        }
        return empty;
    };
    Sha256 digest;
    const CanonicalJsonDrain drain = [&digest](std::string &text) {
        digest.add(text.data(), text.size());
        // Leaves `text` empty, as the writer expects of a drain, for the next piece.
        text.clear();
    };
    std::string text;
    text.reserve(2 * kCanonicalJsonDrainBytes);
    text = "{\"deletedIds\":";
    appendCanonicalJson(text, part("deletedIds", emptyArray), drain);
    text += ",\"items\":";
    appendCanonicalJson(text, part("items", emptyObject), drain);
    text += ",\"localizations\":";
    appendCanonicalJson(text, part("localizations", emptyObject), drain);
    text += '}';
    // Hands over the tail written since the last automatic drain; without this the digest would
    // miss the end of the text, and for a small chunk all of it.
    drain(text);
    return digest.hexDigest();
}

} // namespace

QString chunkContentChecksum(const nlohmann::ordered_json &chunk)
{
    return checksumOf(chunk);
}

QString chunkContentChecksum(const nlohmann::json &chunk)
{
    return checksumOf(chunk);
}

bool chunkJsonMatchesChecksum(QByteArrayView json, const QString &checksum)
{
    // With exceptions turned off, a parse error gives a discarded value.
    const auto decoded = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object())
        return false;
    // Text can decode and still have no canonical form, for instance when it is nested beyond
    // `kCanonicalJsonMaxDepth`.
    try {
        return chunkContentChecksum(decoded) == checksum;
    } catch (const std::exception &) {
        return false;
    }
}

QString linkCheckFingerprint(const QHash<QString, QString> &checksumByKey)
{
    // `QHash` iterates in no defined order, so the entries are collected and sorted before
    // hashing; otherwise equal sets could give different fingerprints.
    QStringList entries;
    entries.reserve(checksumByKey.size());
    for (auto it = checksumByKey.cbegin(); it != checksumByKey.cend(); ++it)
        entries << it.key() + QLatin1Char(':') + it.value();
    // QString's operator< compares UTF-16 code units.
    std::sort(entries.begin(), entries.end());
    return sha256Hex(entries.join(QLatin1Char('|')).toUtf8());
}

} // namespace clinova
