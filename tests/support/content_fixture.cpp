/*
 * Turns the JSON files of the test content into a catalog in three steps: read the chunks, parse
 * each into a bundle, validate the links. Each function calls the one before it, so every call
 * reads the files again and edits never carry over.
 */
#include "support/content_fixture.h"

#include "content/parsing/content_bundle_parser.h"
#include "content/parsing/content_link_validator.h"
#include "content/parsing/json_decode.h"

#include <QFile>
#include <QtTest>

namespace clinova::test {

QString contentFixtureDir()
{
    return QStringLiteral(CLINOVA_TEST_FIXTURES_DIR "/content");
}

QList<ContentFixtureChunk> contentFixtureChunks()
{
    QList<ContentFixtureChunk> chunks;
    for (const char *key : {"medical_content_drugs", "medical_content_clinical", "medical_content_market_products"}) {
        const QString name = QString::fromLatin1(key);
        QFile file(contentFixtureDir() + u'/' + name + QStringLiteral(".json"));
        // qFatal ends the whole test program, so an unreadable file cannot pass as an empty chunk.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("content fixture %s is missing", key);
        chunks.append({name, file.readAll(), name.startsWith(u"medical_content_market_products")});
    }
    return chunks;
}

QList<ContentBundle> contentFixtureBundles(const ContentFixtureEdit &edit)
{
    QList<ContentBundle> bundles;
    for (const ContentFixtureChunk &chunk : contentFixtureChunks()) {
        nlohmann::ordered_json json = decodeJson(chunk.json);
        // Runs once per chunk, before the JSON is moved into the parser.
        if (edit)
            edit(chunk.key, json);
        const ContentBundle bundle =
            ContentBundleParser().parseMap(std::move(json), ContentBundleParser::LinkCheck::skip);
        bundles.append(chunk.optional ? bundle.asOptionalChunk() : bundle);
    }
    return bundles;
}

ContentCatalog contentFixtureCatalog(const ContentFixtureEdit &edit)
{
    // Links are checked here, with all bundles at hand, after parsing skipped them.
    return ContentLinkValidator::validateBundles(contentFixtureBundles(edit), ContentCatalog::bundled());
}

} // namespace clinova::test
