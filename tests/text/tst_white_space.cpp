// The content texts' white space is written twice, once as a regular-expression class for the
// patterns and once as isWhiteSpace() for trimming and blank tests: both name the same UTF-16 code
// units, ECMAScript's \s, so that a pattern and a trim never disagree about a character.
#include "text/white_space.h"

#include <QRegularExpression>
#include <QTest>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;

class TestWhiteSpace : public QObject
{
    Q_OBJECT
private slots:
    void classAndFunctionNameTheSameCodeUnits()
    {
        const QRegularExpression oneSpace(QString::fromUtf16(u"^[" CLINOVA_WHITE_SPACE_CLASS u"]$"));
        QVERIFY2(oneSpace.isValid(), qPrintable(oneSpace.errorString()));
        QStringList differing;
        for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
            const QChar c(static_cast<char16_t>(unit));
            const bool inClass = oneSpace.match(QString(c)).hasMatch();
            // ECMAScript's \s from Unicode itself: the space separators (Zs), tab to carriage
            // return, the line and paragraph separators and the byte order mark.
            const bool ecmaScript = c.category() == QChar::Separator_Space || (unit >= 0x09 && unit <= 0x0D)
                || unit == 0x2028 || unit == 0x2029 || unit == 0xFEFF;
            if (inClass != isWhiteSpace(c) || ecmaScript != isWhiteSpace(c))
                differing << u"U+%1 (class %2, function %3, ECMAScript %4)"_s.arg(quint32(unit), 4, 16, QChar(u'0'))
                                 .arg(inClass)
                                 .arg(isWhiteSpace(c))
                                 .arg(ecmaScript);
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", "_s)));
    }
};

QTEST_GUILESS_MAIN(TestWhiteSpace)
#include "tst_white_space.moc"
