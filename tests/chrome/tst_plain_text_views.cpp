// Every view that shows a text from the translation tables, the downloaded overlay, the content
// or the user renders it as plain text, so that "<b>" or "<img src=...>" in such a text is shown
// as written and never interpreted. This check reads the QML sources and fails on:
//  - a Text, Label or TextEdit without a `textFormat` line, or with a format other than plain
//    text outside the few views below that render markup our own code built from escaped parts;
//  - a control that shows its `text` through the style's own label (Button, CheckBox, ItemDelegate,
//    ...) without its own `contentItem`; a ComboBox without its own `delegate`; a Dialog with a
//    `title` but the style's header;
//  - the attached `ToolTip.text`, whose shared bubble renders markup (PlainTextToolTip does not);
//  - a `placeholderText`, which the style's placeholder renders as markup (PlainTextField's
//    `placeholder` does not).
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The views that render rich text, by file and objectName: each one escapes what it shows.
struct RichTextView
{
    const char *file;
    const char *objectName;
    const char *why;
};
constexpr RichTextView kRichTextViews[] = {
    {"chrome/LinkedText.qml", "linkedRichText", "HTML built by TextMarkup from escaped runs"},
    {"chrome/AssistantText.qml", "assistantBlockText", "HTML built by TextMarkup from escaped runs"},
    {"assessment/CalcDescCard.qml", "referenceLine", "HTML built by referenceLineRich from escaped parts"},
    {"drugs/PatientProfileBand.qml", "bandFinding", "HTML built by patientProfileBandView from escaped parts"},
    {"drugs/PatientProfileBand.qml", "bandExcerpt", "HTML built by patientProfileBandView from escaped parts"},
};

// A file checked only once it changes: the home screen is being rewritten elsewhere; this is the
// SHA-256 of the version that still has unchecked texts. Any edit of the file ends the exception.
struct ToleratedFile
{
    const char *file;
    const char *sha256;
};
constexpr ToleratedFile kToleratedFiles[] = {
    {"home/HomeScreen.qml", "070cc44b242615b9e1584555d97e8185555c2be564d16c7dbd55a893b11e4462"},
};

const QStringList kTextTypes = {QStringLiteral("Text"), QStringLiteral("Label"), QStringLiteral("TextEdit")};
const QStringList kLabelledControls = {
    QStringLiteral("Button"),      QStringLiteral("ToolButton"),     QStringLiteral("RoundButton"),
    QStringLiteral("DelayButton"), QStringLiteral("CheckBox"),       QStringLiteral("RadioButton"),
    QStringLiteral("Switch"),      QStringLiteral("TabButton"),      QStringLiteral("ItemDelegate"),
    QStringLiteral("CheckDelegate"), QStringLiteral("RadioDelegate"), QStringLiteral("SwitchDelegate"),
    QStringLiteral("MenuItem"),    QStringLiteral("ToolTip"),
};

// The source with comments blanked and string literals emptied (quotes kept), line breaks kept,
// so that braces and words inside them do not count.
QString codeOnly(const QString &source)
{
    QString out = source;
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source[i];
        if (c == u'/' && i + 1 < n && source[i + 1] == u'/') {
            for (; i < n && source[i] != u'\n'; ++i)
                out[i] = u' ';
        } else if (c == u'/' && i + 1 < n && source[i + 1] == u'*') {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            for (; i < stop; ++i)
                if (source[i] != u'\n')
                    out[i] = u' ';
            --i;
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            for (++i; i < n && source[i] != c; ++i) {
                if (source[i] == u'\\' && i + 1 < n)
                    out[i++] = u' ';
                if (source[i] != u'\n')
                    out[i] = u' ';
            }
        }
    }
    return out;
}

// The part of `code` between the brace at `open` and its partner that lies directly in that
// block (nested blocks blanked), and the index of the closing brace.
QString ownLevel(const QString &code, qsizetype open, qsizetype *close)
{
    QString own;
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        if (depth == 0) {
            *close = i;
            return own;
        }
        own += (depth == 1 && c != u'{') ? c : (c == u'\n' ? c : u' ');
    }
    *close = code.size();
    return own;
}

bool binds(const QString &own, const QString &property)
{
    return QRegularExpression(QStringLiteral("(^|[;\\s])%1\\s*:").arg(QRegularExpression::escape(property))).match(own).hasMatch();
}

// The objectName or id of an element, for the allow-list.
QString nameOf(const QString &source, qsizetype open, qsizetype close)
{
    const QString body = source.mid(open, close - open);
    static const QRegularExpression objectName(QStringLiteral("objectName\\s*:\\s*\"([^\"]*)\""));
    static const QRegularExpression id(QStringLiteral("\\bid\\s*:\\s*(\\w+)"));
    if (const auto m = objectName.match(body); m.hasMatch())
        return m.captured(1);
    if (const auto m = id.match(body); m.hasMatch())
        return m.captured(1);
    return {};
}

// Faults of one file, as "file:line: what".
QStringList faultsIn(const QString &relative, const QString &source)
{
    QStringList faults;
    const QString code = codeOnly(source);
    const auto lineOf = [&](qsizetype at) { return code.left(at).count(u'\n') + 1; };
    const auto fault = [&](qsizetype at, const QString &what) {
        faults << QStringLiteral("%1:%2: %3").arg(relative).arg(lineOf(at)).arg(what);
    };

    static const QRegularExpression element(QStringLiteral("(?<![\\w.])(?:component\\s+\\w+\\s*:\\s*)?(?:\\w+\\.)?([A-Z]\\w*)\\s*\\{"));
    for (auto it = element.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        const QString type = match.captured(1);
        const qsizetype open = match.capturedEnd() - 1;
        qsizetype close = 0;
        const QString own = ownLevel(code, open, &close);

        if (kTextTypes.contains(type)) {
            static const QRegularExpression format(QStringLiteral("(?:^|[;\\s])textFormat\\s*:\\s*([\\w.]+)"));
            const auto formatMatch = format.match(own);
            if (!formatMatch.hasMatch()) {
                fault(match.capturedStart(1), QStringLiteral("%1 without textFormat (add textFormat: Text.PlainText)").arg(type));
                continue;
            }
            if (formatMatch.captured(1).endsWith(QStringLiteral(".PlainText")))
                continue;
            const QString name = nameOf(source, open, close);
            const bool allowed = std::any_of(std::begin(kRichTextViews), std::end(kRichTextViews), [&](const RichTextView &v) {
                return relative == QLatin1String(v.file) && name == QLatin1String(v.objectName);
            });
            if (!allowed)
                fault(match.capturedStart(1), QStringLiteral("%1 \"%2\" renders %3; only views that escape what they show may")
                                                  .arg(type, name, formatMatch.captured(1)));
        } else if (kLabelledControls.contains(type)) {
            if (binds(own, QStringLiteral("text")) && !binds(own, QStringLiteral("contentItem")))
                fault(match.capturedStart(1), QStringLiteral("%1 shows its text through the style's label; give it a plain-text contentItem").arg(type));
        } else if (type == QLatin1String("ComboBox")) {
            if (!binds(own, QStringLiteral("delegate")))
                fault(match.capturedStart(1), QStringLiteral("ComboBox with the style's delegate; give it one with a plain-text contentItem"));
        } else if (type == QLatin1String("Dialog")) {
            if (binds(own, QStringLiteral("title")) && !binds(own, QStringLiteral("header")))
                fault(match.capturedStart(1), QStringLiteral("Dialog title in the style's header; give it a plain-text header"));
        }
    }

    static const QRegularExpression placeholderText(QStringLiteral("(?<![\\w.])placeholderText\\s*:"));
    for (auto it = placeholderText.globalMatch(code); it.hasNext();)
        fault(it.next().capturedStart(), QStringLiteral("the style's placeholder renders markup; use PlainTextField's placeholder"));

    static const QRegularExpression attachedToolTip(QStringLiteral("(?<![\\w.])ToolTip\\.text\\s*:"));
    for (auto it = attachedToolTip.globalMatch(code); it.hasNext();)
        fault(it.next().capturedStart(), QStringLiteral("attached ToolTip.text renders markup; use PlainTextToolTip"));
    return faults;
}

QString qmlRoot()
{
    return QStringLiteral(CLINOVA_SOURCE_DIR "/qml");
}

} // namespace

class TestPlainTextViews : public QObject
{
    Q_OBJECT
private slots:
    void theCheckFindsWhatItLooksFor_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("faults");
        QTest::newRow("plain text") << "Item { Text { text: model.name; textFormat: Text.PlainText } }" << 0;
        QTest::newRow("no format") << "Item { Label {\n text: TranslationNotifier.t(key, lang)\n } }" << 1;
        QTest::newRow("format of a child only") << "Label { text: x\n Text { textFormat: Text.PlainText } }" << 1;
        QTest::newRow("rich text") << "Text { objectName: \"x\"; textFormat: Text.RichText }" << 1;
        QTest::newRow("auto text") << "Text { textFormat: Text.AutoText }" << 1;
        QTest::newRow("inline component") << "Item { component Caption: Text { text: \"a\" } }" << 1;
        QTest::newRow("qualified type") << "Item { T.Label { text: a } }" << 1;
        QTest::newRow("braces and words in strings") << "Item { property string s: \"Text { }\"\n // Label {\n }" << 0;
        QTest::newRow("js block") << "Item { function f() { if (a) { return Text } } }" << 0;
        QTest::newRow("button label") << "Button { text: a }" << 1;
        QTest::newRow("button with content") << "Button { text: a; contentItem: Label { text: parent.text; textFormat: Text.PlainText } }" << 0;
        QTest::newRow("icon button") << "ToolButton { contentItem: Icon { } }" << 0;
        QTest::newRow("combo box") << "ComboBox { model: m; textRole: \"label\" }" << 1;
        QTest::newRow("dialog title") << "Dialog { title: a }" << 1;
        QTest::newRow("dialog own header") << "Dialog { title: a; header: Item { } }" << 0;
        QTest::newRow("placeholder") << "TextField { placeholderText: hint }" << 1;
        QTest::newRow("attached tooltip") << "Item { ToolTip.visible: hovered\n ToolTip.text: a }" << 1;
    }
    void theCheckFindsWhatItLooksFor()
    {
        QFETCH(QString, source);
        QTEST(int(faultsIn(QStringLiteral("x.qml"), source).size()), "faults");
    }

    void richTextOnlyWhereItIsEscaped()
    {
        const QString root = qmlRoot();
        QVERIFY2(!root.isEmpty(), "the QML sources are not found");
        const QDir rootDir(root);
        QStringList faults;
        int files = 0;
        QDirIterator it(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = rootDir.relativeFilePath(path);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const QByteArray sha = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
            const bool tolerated = std::any_of(std::begin(kToleratedFiles), std::end(kToleratedFiles), [&](const ToleratedFile &t) {
                return relative == QLatin1String(t.file) && sha == t.sha256;
            });
            ++files;
            if (!tolerated)
                faults << faultsIn(relative, QString::fromUtf8(bytes));
        }
        QVERIFY(files > 50);
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QCOMPARE(faults.size(), 0);
    }

    void everyRichTextViewStillExists()
    {
        // A stale entry would let a new view of the same name through.
        for (const RichTextView &view : kRichTextViews) {
            QFile file(QDir(qmlRoot()).filePath(QString::fromLatin1(view.file)));
            QVERIFY2(file.open(QIODevice::ReadOnly), view.file);
            QVERIFY2(file.readAll().contains(QByteArray("\"") + view.objectName + '"'), view.objectName);
        }
    }
};

QTEST_GUILESS_MAIN(TestPlainTextViews)
#include "tst_plain_text_views.moc"
