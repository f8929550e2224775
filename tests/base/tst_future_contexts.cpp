// No continuation of the application is bound to a context that may die before its future
// finishes: on Qt 6.4 `future.then(context, ...)` asserts when the context is destroyed first, and
// a build without assertions drops the continuation silently. A continuation runs on the
// application (QCoreApplication::instance()), inline (QtFuture::Launch) or through whileAlive(),
// which guards its owner. The check reads every source file, so a new `.then(this, ...)` fails
// here in any build.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The first argument of each `.then(` in `source` (comments left out) that binds the continuation
// to a context other than the application, with its line number.
QStringList boundToOtherContexts(QString source)
{
    static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
    static const QRegularExpression call(QStringLiteral(R"(\.then\(\s*([^,()\[]*(?:\(\))?))"));
    source.remove(comment);
    QStringList found;
    QRegularExpressionMatchIterator it = call.globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString first = match.captured(1).trimmed();
        const bool allowed = first.isEmpty() || first == QLatin1String("QCoreApplication::instance()")
                             || first.startsWith(QLatin1String("QtFuture::Launch"));
        if (!allowed) {
            const int line = int(source.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
            found << QStringLiteral("%1 (line %2)").arg(first).arg(line);
        }
    }
    return found;
}

} // namespace

class TestFutureContexts : public QObject
{
    Q_OBJECT

private slots:
    void recognisesTheContext_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("offending");
        QTest::newRow("lambda only") << "f.then([](int) {});" << 0;
        QTest::newRow("application") << "f.then(QCoreApplication::instance(), [] {});" << 0;
        QTest::newRow("inline") << "f.then(QtFuture::Launch::Sync, [] {});" << 0;
        QTest::newRow("this") << "f.then(this, [this] {});" << 1;
        QTest::newRow("this, spread over lines") << "f\n    .then(\n  this, [] {});" << 1;
        QTest::newRow("another object") << "f.then(m_owner, [] {}).then(self.get(), [] {});" << 2;
        QTest::newRow("in a comment") << "// not f.then(this, ...)\nf.then([] {});" << 0;
    }
    void recognisesTheContext()
    {
        QFETCH(QString, source);
        QTEST(int(boundToOtherContexts(source).size()), "offending");
    }

    void noContinuationIsBoundToAnotherContext()
    {
        QStringList offenders;
        int files = 0;
        QDirIterator it(QStringLiteral(CLINOVA_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            for (const QString &where : boundToOtherContexts(QString::fromUtf8(file.readAll())))
                offenders << path.mid(qsizetype(sizeof(CLINOVA_SOURCE_DIR))) + QStringLiteral(": ") + where;
        }
        QVERIFY(files > 100);
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestFutureContexts)
#include "tst_future_contexts.moc"
