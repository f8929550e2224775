/*
 * Builds small content chunks with fitting digests, commits them to a cache store and reduces what
 * the store returns to one comparable line. A test makes chunks, passes them to commitSet and
 * compares committedContent with describe for the same list. Both sides read labels through
 * labelOf, so their wording agrees.
 */
#include "support/content_cache_fixture.h"

#include "content/manifest/content_checksum.h"

#include <nlohmann/json.hpp>

namespace clinova::test {

namespace {

// The label a chunk text carries, or "BROKEN" when it does not pass its digest.
QString labelOf(const QByteArray &json, const QString &checksum)
{
    // The digest is checked first because parse throws on malformed JSON, while a damaged text
    // should show up as BROKEN.
    if (!chunkJsonMatchesChecksum(json, checksum))
        return QStringLiteral("BROKEN");
    const auto doc = nlohmann::ordered_json::parse(json.constBegin(), json.constEnd());
    // This path fits the documents makeChunk builds; change the two together.
    return QString::fromStdString(doc["items"]["drugs"][0]["id"].get<std::string>());
}

// An absent text is told apart from one that is present but fails its digest.
QString describeChunks(const QList<CachedChunk> &chunks)
{
    QStringList parts;
    for (const CachedChunk &c : chunks)
        parts << c.chunk.key + QLatin1Char('=') + (c.json ? labelOf(*c.json, c.chunk.checksum) : QStringLiteral("MISSING"));
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The label goes into the drug's id, where labelOf finds it again, and into its name. ordered_json
// keeps the keys in the order written here.
ChunkFixture makeChunk(const QString &key, const QString &label)
{
    nlohmann::ordered_json doc = {
        {"schemaVersion", 1},
        {"contentVersion", "fixture"},
        {"items", {{"drugs", nlohmann::ordered_json::array({{{"id", label.toStdString()}, {"name", "İlaç " + label.toStdString()}, {"doseMg", 2.5}}})}}},
        {"localizations", {{"en", {{"drug", "Drug"}}}}},
    };
    ChunkFixture chunk{key, QByteArray::fromStdString(doc.dump()), {}};
    // The digest is taken from the document, whereas labelOf later checks the dumped text against
    // it.
    chunk.checksum = chunkContentChecksum(doc);
    return chunk;
}

QByteArray makeManifest(const QString &version, const QList<ChunkFixture> &chunks)
{
    // Starting from array() makes an empty chunk list come out as [] rather than null. Entries
    // keep the order of `chunks`, and "bytes" is the length of the JSON in bytes, not characters.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ChunkFixture &c : chunks)
        list.push_back({{"key", c.key.toStdString()}, {"checksum", c.checksum.toStdString()}, {"bytes", c.json.size()}});
    const nlohmann::ordered_json doc = {{"manifestSchemaVersion", 1},
                                        {"schemaVersion", 1},
                                        {"contentVersion", version.toStdString()},
                                        {"generatedAt", "2024-03-01T10:00:00Z"},
                                        {"chunks", list}};
    return QByteArray::fromStdString(doc.dump(2));
}

// A repeated key keeps its last checksum here, whereas textsOf passes on both entries.
QHash<QString, QString> checksumsOf(const QList<ChunkFixture> &chunks)
{
    QHash<QString, QString> out;
    for (const ChunkFixture &c : chunks)
        out.insert(c.key, c.checksum);
    return out;
}

QList<ChunkText> textsOf(const QList<ChunkFixture> &chunks)
{
    QList<ChunkText> out;
    for (const ChunkFixture &c : chunks)
        out.append({c.key, c.json});
    return out;
}

bool commitSet(const ContentCacheStore &store, const QString &version, const QList<ChunkFixture> &chunks,
               const QDateTime &now)
{
    // The last argument is the same instant as "generatedAt" in makeManifest, so change both
    // together.
    const QFuture<bool> done = store.commitChunkSet(now, checksumsOf(chunks), textsOf(chunks), version,
                                                    makeManifest(version, chunks),
                                                    QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
    // result() would block on an unfinished future, so it is reached only after waitFor succeeds;
    // a timeout counts as a failed commit.
    return waitFor(done) && done.result();
}

QString committedContent(const ContentCacheStore &store)
{
    const CachedChunkSet set = store.readChunkSet();
    if (!set.manifest)
        return QStringLiteral("none");
    return set.manifest->contentVersion() + QLatin1Char(' ') + describeChunks(set.chunks);
}

QString optionalContent(const ContentCacheStore &store)
{
    return describeChunks(store.readOptionalChunkSet());
}

// A chunk "a" labelled "A" under version "v1" gives "v1 a=A". An empty list leaves the space after
// the version, just as committedContent does.
QString describe(const QString &version, const QList<ChunkFixture> &chunks)
{
    QStringList parts;
    for (const ChunkFixture &c : chunks)
        parts << c.key + QLatin1Char('=') + labelOf(c.json, c.checksum);
    return version + QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

QString describeOptional(const QList<ChunkFixture> &chunks)
{
    QStringList parts;
    for (const ChunkFixture &c : chunks)
        parts << c.key + QLatin1Char('=') + labelOf(c.json, c.checksum);
    return parts.join(QLatin1Char(' '));
}

} // namespace clinova::test
