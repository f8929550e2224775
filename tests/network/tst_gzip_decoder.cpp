// The gzip decoder on its own, fed in pieces as the exchange feeds it: what it holds never passes
// the limit and one byte, however the encoded bytes are cut, also when a body at the limit goes on
// with bytes that decode to nothing; a body cut short gives every byte its bytes decode to.
#include "network/gzip_decoder.h"
#include "support/loopback_bodies.h"

#include <QtTest>

#include <zlib.h>

using namespace clinova;
using namespace clinova::test;

Q_DECLARE_METATYPE(GzipDecoder::Result)

namespace {

// zlib's decoding of one gzip member, perhaps cut short, that decodes to at most `mostBytes`: in a
// single call with room to spare, so that nothing stays inside zlib.
QByteArray inflatedAtOnce(QByteArrayView encoded, qsizetype mostBytes)
{
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        qFatal("inflateInit2 failed");
    QByteArray decoded(mostBytes + 1, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(encoded.data()));
    z.avail_in = uInt(encoded.size());
    z.next_out = reinterpret_cast<Bytef *>(decoded.data());
    z.avail_out = uInt(decoded.size());
    inflate(&z, Z_NO_FLUSH);
    if (z.avail_out == 0)
        qFatal("inflate had no room to spare");
    decoded.resize(decoded.size() - qsizetype(z.avail_out));
    inflateEnd(&z);
    return decoded;
}

} // namespace

class TestGzipDecoder : public QObject
{
    Q_OBJECT

private slots:
    void holdsNoMoreThanTheLimitAndOneByte_data()
    {
        QTest::addColumn<qint64>("pastTheLimit"); // decoded bytes beyond the limit
        QTest::addColumn<qint64>("emptyBlocks"); // empty stored blocks before the last block
        QTest::addColumn<qsizetype>("pieceBytes"); // how the encoded bytes are cut
        QTest::addColumn<GzipDecoder::Result>("result");
        using R = GzipDecoder::Result;
        QTest::newRow("the limit exactly, empty blocks after it, in the exchange's pieces")
            << qint64(0) << qint64(80000) << qsizetype(16 * 1024) << R::ok;
        QTest::newRow("the limit exactly, empty blocks after it, byte by byte")
            << qint64(0) << qint64(2000) << qsizetype(1) << R::ok;
        QTest::newRow("the limit exactly, empty blocks after it, at once")
            << qint64(0) << qint64(80000) << qsizetype(1 << 20) << R::ok;
        QTest::newRow("a byte past the limit, empty blocks after it, byte by byte")
            << qint64(1) << qint64(2000) << qsizetype(1) << R::tooLarge;
        QTest::newRow("a byte past the limit, at once") << qint64(1) << qint64(0) << qsizetype(1 << 20) << R::tooLarge;
        QTest::newRow("far past the limit, in the exchange's pieces")
            << qint64(8 << 20) << qint64(0) << qsizetype(16 * 1024) << R::tooLarge;
    }
    void holdsNoMoreThanTheLimitAndOneByte()
    {
        QFETCH(qint64, pastTheLimit);
        QFETCH(qint64, emptyBlocks);
        QFETCH(qsizetype, pieceBytes);
        QFETCH(GzipDecoder::Result, result);
        constexpr qint64 kLimit = 1 << 20;
        const QByteArray decoded = jsonObjectOfSize(kLimit + pastTheLimit);
        const QByteArray encoded = gzippedWithEmptyBlocks(decoded, emptyBlocks);

        GzipDecoder decoder;
        QByteArray body;
        GzipDecoder::Result last = GzipDecoder::Result::ok;
        for (qsizetype at = 0; at < encoded.size() && last == GzipDecoder::Result::ok; at += pieceBytes) {
            last = decoder.decode(QByteArrayView(encoded).sliced(at, std::min(pieceBytes, encoded.size() - at)), body,
                                  kLimit);
            QVERIFY2(body.size() <= kLimit + 1, qPrintable(QStringLiteral("holds %1 bytes").arg(body.size())));
        }
        QCOMPARE(last, result);
        if (result == GzipDecoder::Result::ok) {
            QVERIFY(decoder.atMemberEnd());
            QVERIFY(body == decoded);
        } else {
            QCOMPARE(body.size(), kLimit + 1);
            QVERIFY(!decoder.atMemberEnd());
        }
    }

    // A long run of one letter packs hundreds of decoded bytes into the last bits of a cut, so that
    // some cuts end where the decoder's room fills: the bytes zlib still holds count as well.
    void aBodyCutShortGivesEveryByteItHolds_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::newRow("room for all of it") << qint64(1 << 20);
        QTest::newRow("a limit a little past the decoder's step of 64 KiB") << qint64(64 * 1024 + 100);
    }
    void aBodyCutShortGivesEveryByteItHolds()
    {
        QFETCH(qint64, limit);
        const QByteArray decoded(300 * 1000, 'a');
        const QByteArray encoded = gzipped(decoded, 9);
        for (qsizetype cut = 1; cut < encoded.size(); ++cut) {
            const QByteArrayView given = QByteArrayView(encoded).first(cut);
            const QByteArray expected = inflatedAtOnce(given, decoded.size());
            GzipDecoder decoder;
            QByteArray body;
            const GzipDecoder::Result result = decoder.decode(given, body, limit);
            const QString at =
                QStringLiteral("cut after %1 bytes: %2 decoded of %3").arg(cut).arg(body.size()).arg(expected.size());
            if (expected.size() > limit) {
                QVERIFY2(result == GzipDecoder::Result::tooLarge, qPrintable(at));
                QVERIFY2(body == expected.first(limit + 1), qPrintable(at));
            } else {
                QVERIFY2(result == GzipDecoder::Result::ok && !decoder.atMemberEnd(), qPrintable(at));
                QVERIFY2(body == expected, qPrintable(at));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestGzipDecoder)
#include "tst_gzip_decoder.moc"
