/*
 * Sorts the fixture chunks by their optional flag into two lists and publishes each as a set under
 * its own list key, the required one first.
 */
#include "support/sample_content.h"

#include "support/content_fixture.h"
#include "support/content_sync_env.h"
#include "support/loopback_content_server.h"

#include <nlohmann/json.hpp>

namespace clinova::test {
namespace {

void publishSet(LoopbackContentServer &server, const QString &listKey, const QList<SyncChunk> &chunks)
{
    // chunks.first() below needs a non-empty list, so an empty set ends the run here.
    if (chunks.isEmpty())
        qFatal("the content fixture has no chunk for %s", qPrintable(listKey));
    const nlohmann::ordered_json first = nlohmann::ordered_json::parse(chunks.first().json.toStdString());
    const QString version = QString::fromStdString(first.at("contentVersion").get<std::string>());
    const QString generatedAt = QString::fromStdString(first.at("generatedAt").get<std::string>());
    publishChunkSet(server, listKey, version, chunks, true, generatedAt);
}

} // namespace

void publishSampleContent(LoopbackContentServer &server)
{
    QList<SyncChunk> required;
    QList<SyncChunk> market;
    // The conditional picks the list itself, not a copy, and append keeps fixture order, which
    // decides whose version and time the set takes.
    for (const ContentFixtureChunk &chunk : contentFixtureChunks())
        (chunk.optional ? market : required).append(syncChunk(chunk.key, chunk.json));
    publishSet(server, QStringLiteral("medical_content_manifest"), required);
    publishSet(server, QStringLiteral("medical_content_market_index"), market);
}

} // namespace clinova::test
