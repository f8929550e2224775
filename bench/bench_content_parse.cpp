// Parsing of one large content bundle: a generated bundle of about 30 MB (drugs, flowcharts,
// checklists, wizards and market products, Turkish texts with English, German and Turkish
// translations, links between the items) read completely into the content models, link check
// included, against the plain nlohmann JSON parse of the same text. Prints both times (each the
// best of alternating runs; each side's result is freed outside its timing), their ratio (target:
// at most 1.5), the parts of the full parse, and the peak memory (VmHWM) of the full parse
// relative to the text size (target: at most 3, text included).
//
// Usage: bench_content_parse [megabytes]   (default 30)
#include "content/parsing/content_bundle_parser.h"
#include "content/parsing/content_link_validator.h"
#include "content/parsing/json_decode.h"
#include "support/bench_content.h"

#include <nlohmann/json.hpp>

#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace clinova;
using namespace clinova::bench;

int main(int argc, char **argv)
{
    const double targetMb = argc > 1 ? std::atof(argv[1]) : 30.0;
    const Sizes sizes = sizesForMegabytes(targetMb);

    std::string text = generateBundle(sizes);
    text.shrink_to_fit();
    malloc_trim(0);
    const long withTextKb = statusKb("VmRSS");
    const double textBytes = double(text.size());
    // The process as it would be without the text: the text's pages are resident.
    const long baselineKb = withTextKb - long(textBytes / 1024.0);
    std::printf("bundle: %.1f MiB of JSON: %d drugs, %d flowcharts, %d checklists, %d wizards, %d market products\n",
                mib(double(text.size())), sizes.drugs, sizes.flowcharts, sizes.checklists, sizes.wizards, sizes.products);

    // Peak memory of one full parse, measured first on a fresh heap.
    resetPeak();
    std::size_t itemCount = 0;
    {
        const ContentBundle bundle = ContentBundleParser().parseJson(text);
        itemCount = std::size_t(bundle.items().drugs.size() + bundle.items().flowcharts.size()
                                + bundle.items().checklists.size() + bundle.items().wizards.size()
                                + bundle.items().marketProducts.size());
    }
    const long peakKb = statusKb("VmHWM");

    malloc_trim(0);
    resetPeak();
    {
        const nlohmann::json plain = nlohmann::json::parse(text);
    }
    const long plainPeakKb = statusKb("VmHWM");

    // The plain and the full parse take turns, so that both see the same machine; the best of
    // each is kept.
    constexpr int kRounds = 7;
    double plainSeconds = 1e9;
    double plainWithFreeSeconds = 1e9;
    double fullSeconds = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        nlohmann::json plainDocument;
        plainSeconds = std::min(plainSeconds, bestSeconds(1, [&] { plainDocument = nlohmann::json::parse(text); }));
        plainDocument = nlohmann::json();
        plainWithFreeSeconds = std::min(plainWithFreeSeconds, bestSeconds(1, [&] {
            const nlohmann::json dropped = nlohmann::json::parse(text);
        }));
        // Each side's result is kept past its timing and freed outside it; the full parse frees
        // its intermediate document inside.
        ContentBundle bundle;
        fullSeconds = std::min(fullSeconds, bestSeconds(1, [&] { bundle = ContentBundleParser().parseJson(text); }));
    }

    // The parts of the full parse.
    const double decodeSeconds = bestSeconds(kRounds, [&] { (void)decodeJson(text); });
    ContentBundle unchecked;
    const double modelSeconds = bestSeconds(kRounds, [&] {
        nlohmann::ordered_json root = decodeJson(text);
        unchecked = ContentBundleParser().parseMap(std::move(root), ContentBundleParser::LinkCheck::skip);
    }) - decodeSeconds;
    const double linkSeconds = bestSeconds(kRounds, [&] {
        ContentLinkValidator::validateBundle(unchecked, ContentCatalog::bundled());
    });

    std::printf("items read: %zu\n", itemCount);
    std::printf("plain nlohmann::json::parse:        %8.1f ms  (%.0f MiB/s; with freeing the tree %.1f ms)\n",
                plainSeconds * 1e3, mib(textBytes) / plainSeconds, plainWithFreeSeconds * 1e3);
    std::printf("full parse into models, links too:  %8.1f ms\n", fullSeconds * 1e3);
    std::printf("  decode (depth-capped, ordered):   %8.1f ms\n", decodeSeconds * 1e3);
    std::printf("  models and translation checks:   ~%8.1f ms\n", modelSeconds * 1e3);
    std::printf("  link validation:                  %8.1f ms\n", linkSeconds * 1e3);
    std::printf("ratio full / plain parse:           %8.2f  (target <= 1.50)\n", fullSeconds / plainSeconds);
    std::printf("memory: process %.1f MiB with the text, %.1f MiB without it\n", withTextKb / 1024.0, baselineKb / 1024.0);
    std::printf("peak memory of the full parse:      %8.1f MiB above the process without the text = %.2f x text size"
                "  (target <= 3.00)\n",
                (peakKb - baselineKb) / 1024.0, (peakKb - baselineKb) * 1024.0 / textBytes);
    std::printf("  of which the parse itself:        %8.1f MiB = %.2f x text size\n", (peakKb - withTextKb) / 1024.0,
                (peakKb - withTextKb) * 1024.0 / textBytes);
    std::printf("peak memory of the plain parse:     %8.1f MiB above the process without the text = %.2f x text size\n",
                (plainPeakKb - baselineKb) / 1024.0, (plainPeakKb - baselineKb) * 1024.0 / textBytes);
    return 0;
}
