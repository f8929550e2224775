// The chat's source retriever over a generated catalogue of 5,000 content items (drugs, flowcharts,
// checklists, wizards and market products, Turkish texts with English and German translations)
// plus the built-in calculators: the index build per language, and each question of a list of
// realistic questions (Turkish with and without its letters, English, German, names and codes) in
// each of the three languages.
//   bench_ai_retrieval
#include "ai/retrieval/ai_source_index.h"
#include "ai/retrieval/ai_source_retriever.h"
#include "content/catalog/content_catalog.h"
#include "content/parsing/content_bundle_parser.h"
#include "support/bench_content.h"
#include "text/i18n.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace clinova;
using clinova::bench::percentile;

namespace {

const char16_t *const kQuestions[] = {
    u"Böbrek fonksiyonu bozuk hastada doz aralığı nasıl ayarlanır?",
    u"bobrek yetmezliginde doz",
    u"Gebelikte kullanılabilir mi?",
    u"karaciğer yetmezliğinde günlük doz",
    u"QT aralığını uzatan ilaçlarla birlikte verilir mi",
    u"potasyum ve kreatinin ne zaman bakılmalı",
    u"yaşlı hastada ortostatik hipotansiyon",
    u"yükleme dozu sonrası idame infüzyonu",
    u"göğüs ağrısı ile gelen hastaya yaklaşım",
    u"Etken madde 42 dozu",
    u"Ürün 1234 500 mg tablet",
    u"N02BE01",
    u"qsofa sepsis",
    u"EKG değerlendirme sistematik okuma",
    u"How do I adjust the dose in renal impairment?",
    u"use in pregnancy benefit risk",
    u"orthostatic hypotension in older adults",
    u"drugs that prolong the QT interval",
    u"Dosierungsintervall bei eingeschränkter Nierenfunktion",
    u"Schwangerschaft Nutzen-Risiko-Abwägung",
    u"Leberinsuffizienz Tagesdosis halbieren",
    u"Kalium und Kreatinin vor Therapiebeginn",
};


} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Sizes sizes{1500, 150, 50, 50, 3250}; // 5,000 content items
    QElapsedTimer timer;
    timer.start();
    const ContentBundle bundle = ContentBundleParser().parseJson(bench::generateBundle(sizes));
    const ContentCatalog catalog = ContentCatalog::bundled().mergeBundle(bundle);
    setRemoteLocalizationOverlay(catalog.localizations());
    const QString languages[] = {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")};
    for (const QString &lang : languages)
        tSilent(QStringLiteral("ai.chat.title"), lang); // merges the overlay, once per language
    const double prepareMs = double(timer.nsecsElapsed()) / 1e6;

    // Each language's index, built several times; the application builds it once per catalogue,
    // overlay and language.
    std::vector<double> builds;
    std::shared_ptr<const AiSourceIndex> indexes[3];
    for (int round = 0; round < 5; ++round) {
        for (int l = 0; l < 3; ++l) {
            timer.restart();
            indexes[l] = AiSourceIndex::build(catalog, languages[l]);
            builds.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }

    const AiSourceRetriever retriever;
    std::vector<double> questionMs;
    std::size_t found = 0;
    for (int round = 0; round < 20; ++round) {
        for (int l = 0; l < 3; ++l) {
            for (const char16_t *question : kQuestions) {
                const QString text = QString::fromUtf16(question);
                timer.restart();
                const AiRetrieval retrieval = retriever.search(std::nullopt, *indexes[l], text);
                questionMs.push_back(double(timer.nsecsElapsed()) / 1e6);
                found += std::size_t(retrieval.sources.size());
            }
        }
    }

    std::printf("catalogue: %zu items (%d drugs, %d flowcharts, %d checklists, %d wizards, %d market products) "
                "and %zu calculators; generated, parsed and merged in %.0f ms\n",
                indexes[0]->items().size() - catalog.calculators().size(), sizes.drugs, sizes.flowcharts,
                sizes.checklists, sizes.wizards, sizes.products, catalog.calculators().size(), prepareMs);
    std::printf("index build, one language: min %.1f ms, median %.1f ms, max %.1f ms (target under 300 ms)\n",
                *std::min_element(builds.begin(), builds.end()), percentile(builds, 0.5),
                *std::max_element(builds.begin(), builds.end()));
    std::printf("retrieval: %zu runs of %zu questions in 3 languages: p50 %.3f ms, p95 %.3f ms, max %.3f ms "
                "(target p95 under 10 ms); %zu sources in all\n",
                questionMs.size(), std::size(kQuestions), percentile(questionMs, 0.5), percentile(questionMs, 0.95),
                *std::max_element(questionMs.begin(), questionMs.end()), found);
    return 0;
}
