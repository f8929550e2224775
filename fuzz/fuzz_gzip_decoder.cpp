// libFuzzer target: any bytes as a gzip-encoded HTTP body, given to the decoder in pieces and
// under a limit that the input's leading bytes choose. The decoder ends as zlib ends when it
// decodes the same bytes at once, members read one after another as one body: the same outcome
// (whole, too large, broken, cut short) and the same decoded bytes, so a body it calls whole is
// zlib's decoding of it and a body it calls too large really decodes past the limit. It never
// holds more than the limit and one byte, and after a refusal it takes nothing more.
// Built and run by scripts/fuzz.sh.
#include "fuzz_check.h"
#include "network/gzip_decoder.h"

#include <QByteArray>

#include <zlib.h>

#include <algorithm>
#include <array>

using namespace clinova;

namespace {

enum class Outcome {
    whole,
    tooLarge,
    corrupt,
    cutShort
};

struct Decoded
{
    Outcome outcome = Outcome::whole;
    QByteArray body;
};

// zlib's decoding of the whole body given at once: member after member until the bytes end and
// zlib holds no more output, into room for the limit and the byte that shows a body past it.
Decoded zlibDecoding(QByteArrayView encoded, qint64 limit)
{
    Decoded decoded;
    z_stream z{};
    FUZZ_CHECK(inflateInit2(&z, 16 + MAX_WBITS) == Z_OK);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(encoded.data()));
    z.avail_in = uInt(encoded.size());
    // A call that fills its room may leave output inside zlib even when it took the last byte.
    bool roomFilled = false;
    while (z.avail_in > 0 || roomFilled) {
        // The output room grows as it fills, up to the limit and one byte.
        const qsizetype before = decoded.body.size();
        const qint64 room = std::min<qint64>(std::max<qsizetype>(before, 4096), limit + 1 - before);
        decoded.body.resize(before + qsizetype(room));
        z.next_out = reinterpret_cast<Bytef *>(decoded.body.data() + before);
        z.avail_out = uInt(room);
        const int status = inflate(&z, Z_NO_FLUSH);
        roomFilled = z.avail_out == 0 && status == Z_OK;
        decoded.body.resize(decoded.body.size() - qsizetype(z.avail_out));
        if (decoded.body.size() > limit) {
            decoded.outcome = Outcome::tooLarge;
            break;
        }
        if (status == Z_STREAM_END) {
            decoded.outcome = Outcome::whole;
            inflateReset(&z);
        } else if (status == Z_OK || status == Z_BUF_ERROR) {
            // Z_BUF_ERROR: a call after a filled room found nothing more without more bytes.
            decoded.outcome = Outcome::cutShort; // unless more room or more bytes finish it
        } else {
            decoded.outcome = Outcome::corrupt;
            break;
        }
    }
    inflateEnd(&z);
    return decoded;
}

} // namespace

// The input: a limit of (byte 0 | byte 1 << 8) shifted right by 0 to 15 or left by 0 to 7 bits
// (byte 2), then the sizes of the pieces in turn (bytes 3 to 7: 1 to 255 bytes, or 0 for all that
// is left), then the body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t kHeadBytes = 8;
    if (size < kHeadBytes)
        return 0;
    const qint64 mantissa = data[0] | data[1] << 8;
    const int shift = data[2] % 24;
    const qint64 limit = shift < 16 ? mantissa >> shift : mantissa << (shift - 16);
    const std::array<std::uint8_t, 5> pieces{data[3], data[4], data[5], data[6], data[7]};
    const QByteArrayView encoded(reinterpret_cast<const char *>(data + kHeadBytes), qsizetype(size - kHeadBytes));

    GzipDecoder decoder;
    QByteArray body;
    GzipDecoder::Result result = GzipDecoder::Result::ok;
    qsizetype at = 0;
    for (std::size_t i = 0; at < encoded.size() && result == GzipDecoder::Result::ok; ++i) {
        const std::uint8_t piece = pieces[i % pieces.size()];
        const qsizetype length = piece == 0 ? encoded.size() - at : std::min<qsizetype>(piece, encoded.size() - at);
        result = decoder.decode(encoded.sliced(at, length), body, limit);
        FUZZ_CHECK(body.size() <= limit + 1);
        at += length;
    }
    if (result != GzipDecoder::Result::ok) {
        // It takes nothing more.
        const QByteArray refused = body;
        FUZZ_CHECK(decoder.decode(encoded.first(std::min<qsizetype>(encoded.size(), 16)), body, limit)
                   != GzipDecoder::Result::ok);
        FUZZ_CHECK(body == refused);
        FUZZ_CHECK(!decoder.atMemberEnd());
    }

    const Decoded expected = zlibDecoding(encoded, limit);
    switch (result) {
    case GzipDecoder::Result::ok:
        FUZZ_CHECK(expected.outcome == (decoder.atMemberEnd() ? Outcome::whole : Outcome::cutShort));
        FUZZ_CHECK(body.size() <= limit);
        break;
    case GzipDecoder::Result::tooLarge:
        FUZZ_CHECK(expected.outcome == Outcome::tooLarge);
        FUZZ_CHECK(body.size() == limit + 1);
        break;
    case GzipDecoder::Result::corrupt:
        FUZZ_CHECK(expected.outcome == Outcome::corrupt);
        break;
    }
    FUZZ_CHECK(body == expected.body);
    return 0;
}
