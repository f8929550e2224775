// libFuzzer target: any byte string given to the bundle parser and the link validator ends in a
// bundle or in one of the content road's expected failures (a decode error, a parse exception,
// a link exception), never in a crash, a hang, another exception or a sanitizer report.
// Built and run by scripts/fuzz.sh.
#include "content/parsing/content_bundle_parser.h"
#include "content/parsing/content_link_validator.h"
#include "content/parsing/json_decode.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace clinova;

namespace {

template<class Fn>
void expectingContentFailures(Fn &&fn)
{
    try {
        fn();
    } catch (const JsonDecodeError &) {
    } catch (const ContentBundleParseException &) {
    } catch (const ContentLinkValidationException &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    // The whole-text path: decode, parse, check the bundle's links against the built-in catalogue.
    expectingContentFailures([&] { (void)ContentBundleParser().parseJson(text); });

    // The sync's path: parse without links, then validate a set (the bundle twice, the second
    // time as an optional chunk) and read the merged catalogue.
    expectingContentFailures([&] {
        const ContentBundle bundle =
            ContentBundleParser().parseMap(decodeJson(text), ContentBundleParser::LinkCheck::skip);
        const ContentCatalog catalog =
            ContentLinkValidator::validateBundles({bundle, bundle.asOptionalChunk()}, ContentCatalog::bundled());
        (void)catalog.idsForType(u"exam");
        for (const AssistantWizardPtr &wizard : catalog.wizards())
            (void)wizard->toJson();
        for (const AssistantChecklistPtr &checklist : catalog.checklists())
            (void)checklist->toJson();
    });
    return 0;
}
