// The sample content that the hand-run content server serves (scripts/content-server.sh,
// scripts/run.sh --sample-content), synced from a loopback server through the sync service as the
// application does: the required chunks verify and arrive with progress, the market catalogue
// downloads, and every item of the content fixture files reaches the catalogue.
#include "content/sync/content_sync_service.h"
#include "support/await_future.h"
#include "support/content_fixture.h"
#include "support/content_sync_env.h"
#include "support/sample_content.h"

#include <QtTest>

#include <memory>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

namespace {

// The fixture's item kinds (as in the chunk files) and the catalogue's names for them.
struct ItemKind
{
    const char *fixture;
    const char *catalogue;
    bool market;
};
constexpr ItemKind kItemKinds[] = {
    {"drugs", "drug", false},     {"flowcharts", "flowchart", false}, {"checklists", "checklist", false},
    {"wizards", "wizard", false}, {"calculators", "calc", false},     {"marketProducts", "market_product", true},
};

// Every id of that kind in the fixture files.
QStringList fixtureIds(const QString &kind)
{
    QStringList ids;
    for (const ContentFixtureChunk &chunk : contentFixtureChunks()) {
        const Json doc = Json::parse(chunk.json.toStdString());
        const auto items = doc.at("items").find(kind.toStdString());
        if (items == doc.at("items").end())
            continue;
        for (const Json &item : *items)
            ids << QString::fromStdString(item.at("id").get<std::string>());
    }
    return ids;
}

} // namespace

class TestSampleContent : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContentSyncEnv> m_env;
    QList<ContentSyncProgress> m_progress;
    ContentSyncResult m_first; // the first sync: the required chunks
    OptionalContentResult m_market; // then the market catalogue's download
    ContentSyncResult m_withMarket; // and the next sync, which merges it

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ContentSyncEnv>();
        publishSampleContent(m_env->server());
        m_first = m_env->sync(true, &m_progress);
        m_market = awaitResult(m_env->service().downloadOptionalContent(m_env->prefs(), {}));
        m_withMarket = m_env->sync(true);
    }

    void cleanupTestCase() { m_env.reset(); }

    void everyChunkVerifies()
    {
        QCOMPARE(m_first.status.errorCode, std::nullopt);
        QVERIFY(m_first.status.hasRemoteContent);
        const Json drugs = Json::parse(contentFixtureChunks().first().json.toStdString());
        QCOMPARE(m_first.catalog.contentVersion(), QString::fromStdString(drugs.at("contentVersion")));
        // The loading screen's progress: the two required chunks, none and then both received.
        QVERIFY(m_progress.size() >= 2);
        QCOMPARE(m_progress.first().chunksReceived, 0);
        QCOMPARE(m_progress.first().chunksTotal, 2);
        QCOMPARE(m_progress.last().chunksReceived, 2);
        QVERIFY2(m_market.ok, qPrintable(m_market.message.value_or(QString())));
        QCOMPARE(m_withMarket.status.errorCode, std::nullopt);
        QVERIFY(m_withMarket.status.hasRemoteContent);
    }

    void catalogueHoldsEveryFixtureItem_data()
    {
        QTest::addColumn<QString>("fixtureKind");
        QTest::addColumn<QString>("catalogueKind");
        QTest::addColumn<bool>("market");
        for (const ItemKind &kind : kItemKinds)
            QTest::newRow(kind.fixture) << QString::fromLatin1(kind.fixture) << QString::fromLatin1(kind.catalogue)
                                        << kind.market;
    }

    void catalogueHoldsEveryFixtureItem()
    {
        QFETCH(QString, fixtureKind);
        QFETCH(QString, catalogueKind);
        QFETCH(bool, market);
        const QStringList ids = fixtureIds(fixtureKind);
        QVERIFY(!ids.isEmpty());
        const QSet<QString> afterFirst = m_first.catalog.idsForType(catalogueKind);
        const QSet<QString> afterMarket = m_withMarket.catalog.idsForType(catalogueKind);
        for (const QString &id : ids) {
            QVERIFY2(afterMarket.contains(id), qPrintable(id));
            // Market products come only with the market download.
            QVERIFY2(afterFirst.contains(id) != market, qPrintable(id));
        }
    }

    // A kind added to the fixture files is added to the table above too.
    void everyFixtureKindIsChecked()
    {
        QStringList kinds;
        for (const ItemKind &kind : kItemKinds)
            kinds << QString::fromLatin1(kind.fixture);
        for (const ContentFixtureChunk &chunk : contentFixtureChunks()) {
            const Json doc = Json::parse(chunk.json.toStdString());
            for (const auto &[kind, items] : doc.at("items").items())
                QVERIFY2(kinds.contains(QString::fromStdString(kind)), kind.c_str());
        }
    }

    void overlayHoldsEveryLanguage()
    {
        const ContentLocalizations &overlay = m_withMarket.catalog.localizations();
        int languages = 0;
        for (const ContentFixtureChunk &chunk : contentFixtureChunks()) {
            const Json doc = Json::parse(chunk.json.toStdString());
            if (!doc.contains("localizations"))
                continue;
            for (const auto &[language, texts] : doc.at("localizations").items()) {
                ++languages;
                QVERIFY2(overlay.contains(language), language.c_str());
            }
        }
        QVERIFY(languages >= 3);
    }
};

QTEST_GUILESS_MAIN(TestSampleContent)
#include "tst_sample_content.moc"
