#include "network/gzip_decoder.h"

#include <zlib.h>

#include <algorithm>

namespace clinova {
namespace {

// The most decoded bytes one inflate call writes.
constexpr qint64 kStepBytes = 64 * 1024;

} // namespace

struct GzipDecoder::Stream
{
    z_stream zlib{};
    bool open = false;
    bool inMember = false; // bytes of a member were given and its end has not come yet
    bool failed = false;
};

GzipDecoder::GzipDecoder() : m_stream(std::make_unique<Stream>())
{
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data, nothing else.
    m_stream->open = inflateInit2(&m_stream->zlib, 16 + MAX_WBITS) == Z_OK;
}

GzipDecoder::~GzipDecoder()
{
    if (m_stream->open)
        inflateEnd(&m_stream->zlib);
}

GzipDecoder::Result GzipDecoder::decode(QByteArrayView encoded, QByteArray &body, qint64 limit)
{
    Stream &s = *m_stream;
    if (!s.open || s.failed)
        return Result::corrupt;
    z_stream &z = s.zlib;
    // One piece at a time, so the size fits zlib's unsigned int.
    while (!encoded.isEmpty()) {
        const qsizetype piece = std::min<qsizetype>(encoded.size(), kStepBytes);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(encoded.data()));
        z.avail_in = uInt(piece);
        // A call that fills its room may leave output inside zlib even when it took the last byte;
        // so that every byte given is decoded, zlib is called again until it has room to spare.
        bool roomFilled = false;
        while (z.avail_in > 0 || roomFilled) {
            s.inMember = true;
            // Room for one byte past the limit, so that passing it shows.
            const qsizetype before = body.size();
            const qint64 room = std::min<qint64>(kStepBytes, limit + 1 - before);
            body.resize(before + qsizetype(room));
            z.next_out = reinterpret_cast<Bytef *>(body.data() + before);
            z.avail_out = uInt(room);
            const int status = inflate(&z, Z_NO_FLUSH);
            roomFilled = z.avail_out == 0 && status == Z_OK;
            body.resize(body.size() - qsizetype(z.avail_out));
            if (body.size() > limit) {
                s.failed = true;
                return Result::tooLarge;
            }
            if (status == Z_STREAM_END) {
                // What follows a member must be another member.
                s.inMember = false;
                inflateReset(&z);
            } else if (status != Z_OK && status != Z_BUF_ERROR) {
                // (Z_BUF_ERROR only ends a call after a filled room that found nothing more held.)
                s.failed = true;
                return Result::corrupt;
            }
        }
        encoded = encoded.sliced(piece);
    }
    return Result::ok;
}

bool GzipDecoder::atMemberEnd() const
{
    return !m_stream->failed && !m_stream->inMember;
}

} // namespace clinova
