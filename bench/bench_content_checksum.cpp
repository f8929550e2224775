// Measures the content digest on a 30 MiB chunk: the SHA-256 step of the checksum function (its
// incremental digest fed in the pieces the encoder hands over) next to OpenSSL's own one-shot
// digest of the same bytes, with their ratio; the canonical JSON encoding; the whole chunk
// checksum; and the check of a stored chunk text (decode and digest).
#include "content/manifest/canonical_json.h"
#include "content/manifest/content_checksum.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

using Json = nlohmann::ordered_json;
using clinova::canonicalJsonEncode;

namespace {

constexpr std::size_t kTargetBytes = 30u * 1024u * 1024u;
constexpr int kRounds = 7;

// A drug bundle of realistic shape (Turkish texts, numbers, nested lists) whose canonical text
// is at least 30 MiB.
Json makeChunk()
{
    Json drugs = Json::array();
    Json en = Json::object();
    std::size_t approx = 0;
    for (int i = 0; approx < kTargetBytes; ++i) {
        const std::string id = "drug_" + std::to_string(i);
        Json drug = {
            {"id", id},
            {"name", "Parasetamol " + std::to_string(i)},
            {"category", i % 2 ? "analjezik" : "antipiretik"},
            {"clinicalTags", {"renal_dose_adj", "hepatic_caution", "pregnancy_caution", "indic_ates"}},
            {"doses", Json::array({{{"route", "oral"}, {"mgPerKg", 15.0}, {"maxMg", 1000}, {"intervalH", 6}},
                                   {{"route", "iv"}, {"mgPerKg", 12.5}, {"maxMg", 4000}, {"intervalH", 4.5}}})},
            {"monograph",
             "Ağrı ve ateşte kullanılır. Karaciğer yetmezliğinde doz azaltılmalıdır; günlük en yüksek doz aşılmamalıdır.\n"
             "Böbrek yetmezliğinde (KrKl < 30 mL/dk) doz aralığı en az 6 saat olmalıdır. Gebelikte güvenli kabul edilir."},
            {"references", {"https://example.org/ref/" + id}},
        };
        approx += drug.dump().size();
        drugs.push_back(std::move(drug));
        en[id] = {{"name", "Paracetamol " + std::to_string(i)},
                  {"monograph", "Used for pain and fever. Reduce the dose in hepatic impairment.\tSee \"dosing\"."}};
        approx += 120;
    }
    return {{"schemaVersion", 1},
            {"contentVersion", "2024.06"},
            {"items", {{"drugs", std::move(drugs)}}},
            {"localizations", {{"en", std::move(en)}}},
            {"deletedIds", Json::array()}};
}

// The best of `kRounds` runs, in seconds.
double best(const std::function<void()> &run)
{
    double bestSeconds = 1e9;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        bestSeconds = std::min(bestSeconds, double(timer.nsecsElapsed()) / 1e9);
    }
    return bestSeconds;
}

double mibPerSecond(std::size_t bytes, double seconds)
{
    return double(bytes) / (1024.0 * 1024.0) / seconds;
}

// Keeps results alive so the work is not optimised away.
std::size_t sink = 0;
void keep(std::size_t value)
{
    sink = sink + value;
    asm volatile("" : : "g"(sink) : "memory");
}

} // namespace

int main()
{
    const Json chunk = makeChunk();
    const std::string canonical = canonicalJsonEncode(chunk);
    const QByteArray bytes = QByteArray::fromStdString(canonical);
    const QByteArray text = QByteArray::fromStdString(chunk.dump());
    std::printf("chunk: %.1f MiB canonical text, %.1f MiB as sent\n", bytes.size() / 1048576.0, text.size() / 1048576.0);

    // The digest step of the checksum function (the canonical text fed in pieces of 64 KiB, as it
    // is written) and OpenSSL's own one-shot digest of the same bytes, interleaved.
    double ours = 1e9;
    double openssl = 1e9;
    for (int i = 0; i < kRounds; ++i) {
        ours = std::min(ours, best([&] {
                            clinova::Sha256 digest;
                            for (qsizetype at = 0; at < bytes.size(); at += qsizetype(clinova::kCanonicalJsonDrainBytes))
                                digest.add(bytes.constData() + at,
                                           std::size_t(std::min<qsizetype>(qsizetype(clinova::kCanonicalJsonDrainBytes),
                                                                           bytes.size() - at)));
                            keep(std::size_t(digest.hexDigest().size()));
                        }));
        openssl = std::min(openssl, best([&] {
                               unsigned char digest[EVP_MAX_MD_SIZE];
                               unsigned int length = 0;
                               EVP_Digest(bytes.constData(), std::size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr);
                               keep(length);
                           }));
    }
    std::printf("sha256, checksum function: %8.1f MiB/s (%.2f ms)\n", mibPerSecond(canonical.size(), ours), ours * 1e3);
    std::printf("sha256, OpenSSL EVP_Digest: %7.1f MiB/s (%.2f ms)\n", mibPerSecond(canonical.size(), openssl), openssl * 1e3);
    std::printf("ratio checksum function / OpenSSL: %.3fx (limit 1.1x)\n", ours / openssl);

    const double encode = best([&] { keep(canonicalJsonEncode(chunk).size()); });
    std::printf("canonical JSON encoding: %8.1f MiB/s of canonical text (%.1f ms)\n", mibPerSecond(canonical.size(), encode),
                encode * 1e3);
    const double checksum = best([&] { keep(std::size_t(clinova::chunkContentChecksum(chunk).size())); });
    std::printf("chunk checksum (encode + sha256): %8.1f MiB/s (%.1f ms)\n", mibPerSecond(canonical.size(), checksum),
                checksum * 1e3);
    const QString expected = clinova::chunkContentChecksum(chunk);
    const double verify = best([&] { keep(clinova::chunkJsonMatchesChecksum(text, expected) ? 1 : 0); });
    std::printf("stored chunk check (decode + checksum): %8.1f MiB/s of text (%.1f ms)\n", mibPerSecond(text.size(), verify),
                verify * 1e3);
    return 0;
}
