// libFuzzer target: any text as the stored provider configuration (the preferences entry
// "ai.provider_config"). Reading it never fails: it gives a configuration or none. A configuration
// read has a base URL without trailing slashes and a model, and written back and read again it
// is the same choice: the same kind, base URL, model, usability and destination name.
// Built and run by scripts/fuzz.sh.
#include "ai/models/ai_json.h"
#include "ai/provider/ai_key_store.h"
#include "ai/provider/ai_provider_config.h"
#include "fuzz_check.h"

using namespace clinova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<AiProviderConfig> config = AiKeyStore::configFromText(fuzz::utf8Text(data, size));
    if (!config)
        return 0;
    const QString baseUrl = config->effectiveBaseUrl();
    FUZZ_CHECK(!baseUrl.isEmpty() && !baseUrl.endsWith(QLatin1Char('/')));
    FUZZ_CHECK(!config->effectiveModel().isEmpty());
    const bool usable = config->hasUsableBaseUrl();
    const QString destination = config->destinationName();
    FUZZ_CHECK(!destination.isEmpty());

    const std::optional<AiProviderConfig> again =
        AiKeyStore::configFromText(QString::fromUtf8(aijson::dump(config->toJson())));
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->kind == config->kind);
    FUZZ_CHECK(again->effectiveBaseUrl() == baseUrl);
    FUZZ_CHECK(again->effectiveModel() == config->effectiveModel());
    FUZZ_CHECK(again->hasUsableBaseUrl() == usable);
    FUZZ_CHECK(again->destinationName() == destination);
    return 0;
}
