#pragma once
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <nlohmann/json.hpp>

struct evp_md_ctx_st;

namespace clinova {

// The SHA-256 digest of `bytes` as 64 lowercase hexadecimal digits (OpenSSL EVP).
QString sha256Hex(QByteArrayView bytes);

// SHA-256 over bytes given piece by piece (OpenSSL EVP).
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void add(const char *data, std::size_t size);
    // The digest of everything added, as 64 lowercase hexadecimal digits. Call once.
    QString hexDigest();

private:
    ::evp_md_ctx_st *m_context;
};

// The digest of one content chunk: SHA-256 over the canonical JSON (canonical_json.h) of an object
// of exactly "items" (an empty object when absent or null), "localizations" (likewise) and
// "deletedIds" (an empty array when absent or null), each taken whatever its type. Nothing else
// of the chunk is covered, so version labels and key order do not change it. An empty chunk
// gives 7aead78e4c27ca0e68ce53987560ccf544c3dc026d2d55f6dc9d0006dd0616b2. The canonical text is
// digested as it is written, never held whole.
// Throws CanonicalJsonError only for a value no JSON decoder produces.
QString chunkContentChecksum(const nlohmann::ordered_json &chunk);
// The same for a chunk decoded without member order (the digest does not depend on it, and such a
// decode takes time in proportion to the size where the ordered one grows with the square of the
// members of an object).
QString chunkContentChecksum(const nlohmann::json &chunk);

// Whether `json` decodes to an object whose chunk digest is `checksum`. Never throws: text that
// is not JSON, a root that is not an object or a value without canonical text is no match.
bool chunkJsonMatchesChecksum(QByteArrayView json, const QString &checksum);

// Names a set of chunks independently of its order: the texts "key:checksum" sorted by UTF-16
// code units, joined with "|", digested with SHA-256. The empty set gives the digest of the
// empty text.
QString linkCheckFingerprint(const QHash<QString, QString> &checksumByKey);

} // namespace clinova
