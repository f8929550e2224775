#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace clinova {

// Decodes a gzip-encoded body (RFC 1952: one member or several in a row) piece by piece as it
// arrives, onto the end of a body that never grows past a limit. The limit counts decoded bytes:
// a small encoded body that decodes to a large one is refused as soon as it passes the limit, and
// no more than one byte past the limit is ever decoded.
class GzipDecoder
{
public:
    enum class Result {
        ok,       // every byte given was decoded
        tooLarge, // the decoded body went past the limit
        corrupt,  // not gzip, or bytes that are not a member after a member's end
    };

    GzipDecoder();
    ~GzipDecoder();
    GzipDecoder(const GzipDecoder &) = delete;
    GzipDecoder &operator=(const GzipDecoder &) = delete;

    // Decodes `encoded` and appends what it gives to `body` (at most limit + 1 bytes in all);
    // after a result other than ok the decoder takes nothing more.
    Result decode(QByteArrayView encoded, QByteArray &body, qint64 limit);
    // Whether the bytes given so far are whole members (also when none were given).
    bool atMemberEnd() const;

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
};

} // namespace clinova
