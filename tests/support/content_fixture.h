#pragma once
#include "content/catalog/content_bundle.h"
#include "content/catalog/content_catalog.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>

namespace clinova::test {

// The realistic content fixture under tests/support/fixtures/content: one content version in
// three chunks, as a content server publishes it.
//   medical_content_drugs            20 drugs and the qSOFA calculator's texts (required)
//   medical_content_clinical         5 flowcharts, 3 checklists, 2 wizards (required)
//   medical_content_market_products  10 market products (optional, the market catalogue)
// Texts are Turkish with English and German translations (and the Turkish ones again); the
// items link to each other across chunks, so the chunks validate only together.
struct ContentFixtureChunk
{
    QString key;     // the chunk key: the file name without ".json"
    QByteArray json; // the chunk's text as stored
    bool optional;   // a chunk of the optional market catalogue
};

// The folder of the fixture files.
QString contentFixtureDir();

// The chunks in manifest order (the required ones first). Fails the test run when a file is missing.
QList<ContentFixtureChunk> contentFixtureChunks();

// A change to the fixture for one test: called with each chunk's key and JSON before it is parsed.
using ContentFixtureEdit = std::function<void(const QString &key, nlohmann::ordered_json &chunk)>;

// The chunks parsed without the link check, in manifest order; the market chunk is marked as an
// optional chunk. `edit`, when given, changes each chunk first.
QList<ContentBundle> contentFixtureBundles(const ContentFixtureEdit &edit = {});

// The fixture's catalogue: every chunk validated together and merged over the built-in catalogue.
ContentCatalog contentFixtureCatalog(const ContentFixtureEdit &edit = {});

} // namespace clinova::test
