// The gzip decoder on its own, fed in pieces as the exchange feeds it: what it holds never passes
// the limit and one byte, however the encoded bytes are cut, also when a body at the limit goes on
// with bytes that decode to nothing.
#include "network/gzip_decoder.h"
#include "support/loopback_bodies.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

Q_DECLARE_METATYPE(GzipDecoder::Result)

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
};

QTEST_GUILESS_MAIN(TestGzipDecoder)
#include "tst_gzip_decoder.moc"
