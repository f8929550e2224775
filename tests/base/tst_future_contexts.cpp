// No continuation of the application is bound to a context that may die before its future
// finishes: on Qt 6.4 `future.then(context, ...)` asserts when the context is destroyed first, and
// a build without assertions drops the continuation silently. A continuation runs on the
// application (QCoreApplication::instance()), inline (QtFuture::Launch) or through whileAlive() or
// whenDone() with an owner, which guard it. The check reads every source file, so a new
// `.then(this, ...)` fails here in any build, and so does a whenDone() whose continuation captures
// a raw `this` while it is guarded by another owner or by none (it would run on a destroyed object).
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

// The top-level arguments of the call whose argument list opens at `open` in `source`.
QStringList callArguments(const QString &source, qsizetype open)
{
    QStringList arguments;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (--depth == 0) {
                arguments << source.mid(start, i - start).trimmed();
                break;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            arguments << source.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    return arguments;
}

// Whether a lambda's capture list (the text from its "[") takes `this` or everything by default.
bool capturesThis(const QString &lambda)
{
    static const QRegularExpression thisOrDefault(QStringLiteral(R"(^\[\s*(?:[&=]\s*(?:,|\])|.*\bthis\b))"));
    const qsizetype end = lambda.indexOf(QLatin1Char(']'));
    return end > 0 && thisOrDefault.match(lambda.left(end + 1)).hasMatch();
}

// The whenDone() calls in `source` (comments left out) whose continuation or failure path
// captures `this` without being guarded by it: without an owner (their second argument is already
// the continuation), or with an owner other than `this`. With their line.
QStringList unguardedWhenDone(QString source)
{
    static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
    static const QRegularExpression call(QStringLiteral(R"(\bwhenDone\s*\()"));
    source.remove(comment);
    QStringList found;
    QRegularExpressionMatchIterator it = call.globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QStringList arguments = callArguments(source, match.capturedEnd() - 1);
        if (arguments.size() < 3)
            continue;
        const bool ownerless = arguments.at(1).startsWith(QLatin1Char('['));
        const int steps = ownerless ? 1 : 2; // where the continuation is
        if (arguments.size() < steps + 2 || (!ownerless && arguments.at(1) == QLatin1String("this")))
            continue; // guarded by `this`, or a declaration
        if (capturesThis(arguments.at(steps)) || capturesThis(arguments.at(steps + 1))) {
            const int line = int(source.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
            found << QStringLiteral("whenDone %1 (line %2)")
                         .arg(ownerless ? QStringLiteral("without an owner")
                                        : QStringLiteral("guarded by ") + arguments.at(1))
                         .arg(line);
        }
    }
    return found;
}

// Every offending continuation of `source`.
QStringList offendingContinuations(const QString &source)
{
    return boundToOtherContexts(source) + unguardedWhenDone(source);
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
        QTest::newRow("whenDone with an owner") << "whenDone(f(a, b), this, [this](int) {}, [this](auto) {});" << 0;
        QTest::newRow("whenDone owning its state")
            << "whenDone(f, [self](int) { g([this] {}); }, [promise](auto) mutable {}, true);" << 0;
        QTest::newRow("whenDone capturing this") << "whenDone(\n  f(x), [this, turn](int) {}, fail);" << 1;
        QTest::newRow("whenDone failing on this") << "whenDone(f, [turn](int) {}, [turn, this](auto) {});" << 1;
        QTest::newRow("whenDone capturing all by reference") << "whenDone(f, [&](int) { m_x = 1; }, fail);" << 1;
        QTest::newRow("whenDone capturing all by copy") << "whenDone(f, [=, x](int) {}, fail);" << 1;
        QTest::newRow("whenDone capturing a reference") << "whenDone(f, [&x](int) {}, fail);" << 0;
        QTest::newRow("the declaration") << "void whenDone(QFuture<T> future, Next next, Fail fail);" << 0;
        QTest::newRow("the owner's declaration")
            << "void whenDone(QFuture<T> future, const QObject *owner, Next next, Fail fail);" << 0;
        QTest::newRow("whenDone guarded by another object, capturing this")
            << "whenDone(f, m_store, [this](int) {}, [](auto) {});" << 1;
        QTest::newRow("whenDone guarded by another object, failing on this")
            << "whenDone(f, store.get(), [store](int) {}, [=](auto) { m_x = 1; });" << 1;
        QTest::newRow("whenDone guarded by another object, owning its state")
            << "whenDone(f, m_store, [store = m_store](int) {}, [promise](auto) mutable {});" << 0;
        QTest::newRow("whenDone guarded by this, capturing all") << "whenDone(f, this, [&](int) {}, [=](auto) {});" << 0;
    }
    void recognisesTheContext()
    {
        QFETCH(QString, source);
        QTEST(int(offendingContinuations(source).size()), "offending");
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
            for (const QString &where : offendingContinuations(QString::fromUtf8(file.readAll())))
                offenders << path.mid(qsizetype(sizeof(CLINOVA_SOURCE_DIR))) + QStringLiteral(": ") + where;
        }
        QVERIFY(files > 100);
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestFutureContexts)
#include "tst_future_contexts.moc"
