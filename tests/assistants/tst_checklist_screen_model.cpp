/*
 * Drives the model behind a checklist screen the way its page would: open a checklist, set
 * answers, sentences and header values, switch the language, then copy the report. ScreenEnv loads
 * a small catalogue with a translation overlay and installs a clipboard that records what it is
 * given, and role() reads a row by role name. Rows come grouped by section, so row 1 is the third
 * finding of the content, while the bulleted report keeps the content's order. The clipboard and
 * the overlay are process-wide, so each test has to leave them cleared. Copying is asynchronous:
 * the tests wait for the signal, or for a short while when none may come.
 */
#include "assistants/checklist_screen_model.h"
#include "assistants_test_content.h"
#include "chrome/clipboard.h"
#include "content/provider/content_catalog_notifier.h"
#include "search/search_test_content.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QPromise>
#include <QSignalSpy>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Keeps what was copied; with `hold`, the copy finishes only when `finish` is called.
class RecordingClipboard : public Clipboard
{
public:
    // The text is recorded before the copy finishes, so a test can see it while the copy is still
    // pending. Without `hold` the returned future is already finished, and the caller must cope
    // with that as well. Each call replaces the promise, so finish() acts on the latest copy only.
    QFuture<void> setText(const QString &text) override
    {
        texts.append(text);
        promise = std::make_unique<QPromise<void>>();
        promise->start();
        QFuture<void> future = promise->future();
        if (!hold)
            finish();
        return future;
    }
    // Does nothing before the first setText(), when there is no promise yet.
    void finish()
    {
        if (promise)
            promise->finish();
    }
    // Read inside setText(), so it must be set before the copy starts.
    bool hold = false;
    QStringList texts;
    std::unique_ptr<QPromise<void>> promise;
};

// "knee": sections A, B, A, with hints; "empty": no findings; the overlay holds English texts of
// "knee" except the title of its second finding and the section of its last, and the German
// pathological sentence of its first.
const QByteArray kOverlay = R"json({"en": {"assistants": {"knee": {
    "title": "Knee [exam](calc:x)",
    "reportHeader": {"side": {"label": "Side"}},
    "items": {
        "a1": {"title": "Skin", "pathologicalText": "Skin broken.", "section": "Look", "hints": "One\n\nTwo\nThree"},
        "b1": {"section": "Feel", "hints": ["First", " ", "Second"]},
        "a2": {"title": "Swelling", "defaultText": "No swelling."}}}}},
    "de": {"assistants": {"knee": {"items": {"a1": {"pathologicalText": "Haut verletzt."}}}}}})json";

// The loaded catalogue and the recording clipboard for one test. Declare it before the models it
// opens: they are given a raw pointer to its catalogue, and locals are destroyed in reverse order,
// so the models go first.
struct ScreenEnv
{
    // With `withChecklists` false the catalogue still loads, but holds no checklist, which is the
    // state where a screen has nothing to show.
    explicit ScreenEnv(bool withChecklists = true)
    {
        QList<AssistantChecklistPtr> checklists;
        if (withChecklists) {
            AssistantChecklist knee =
                checklist(QStringLiteral("knee"), QStringLiteral("Diz"),
                          {finding(QStringLiteral("a1"), QStringLiteral("Cilt"), QStringLiteral("Cilt sağlam."),
                                   QStringLiteral("Cilt bozuk."), QStringLiteral("Bak")),
                           finding(QStringLiteral("b1"), QStringLiteral("Isı"), QStringLiteral("Isı normal."),
                                   QStringLiteral("Sıcak."), QStringLiteral("Dokun")),
                           finding(QStringLiteral("a2"), QStringLiteral("Şişlik"), QStringLiteral("Şişlik yok."),
                                   QStringLiteral("Şişlik var."), QStringLiteral("Bak"))},
                          {{QStringLiteral("side"), QStringLiteral("Taraf")}});
            // Hints are set on the struct directly, before shared() wraps it for the catalogue.
            // These Turkish ones show only when the overlay's hints don't apply.
            knee.items[0].hints = QStringList{QStringLiteral("Bir"), QStringLiteral("İki")};
            // "empty" comes first on purpose: an unknown id falls back to the first checklist, and
            // its title tells it apart from "knee".
            checklists = {shared(checklist(QStringLiteral("empty"), QStringLiteral("Boş"), {})), shared(knee)};
        }
        const ContentCatalog content =
            catalogWith(itemsWith({}, {}, checklists), nlohmann::ordered_json::parse(kOverlay.toStdString()));
        catalog = scope.scope()->contentCatalogNotifier();
        // The loader must be in place before retry() starts a load. It captures the catalogue by
        // value because it is stored in the notifier and outlives this constructor's local
        // variable.
        catalog->setLoaderForTesting([content] { return content; });
        catalog->retry();
        // Keeps the event loop running until the value has arrived, so the tests can open a model
        // without waiting themselves.
        QTRY_VERIFY(catalog->hasValue());
        Clipboard::install(clipboard);
    }
    // The installed clipboard is global. Without this, a later test could copy into the recorder
    // of an earlier one.
    ~ScreenEnv() { Clipboard::install(nullptr); }

    // Returns the model by unique_ptr so that a test can destroy it early, as the one that closes
    // the screen during a copy does.
    std::unique_ptr<ChecklistScreenModel> open(const QString &id, const QString &lang = QStringLiteral("en"))
    {
        auto model = std::make_unique<ChecklistScreenModel>(catalog, id);
        model->setLang(lang);
        return model;
    }

    TestScope scope;
    ContentCatalogNotifier *catalog = nullptr;
    // Shared, so the test can still read the texts, or install the same recorder again, after
    // another clipboard has taken its place.
    std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
};

// Finds the role number from its name, as a QML delegate does. A misspelt name isn't reported:
// key() then returns 0, which is Qt::DisplayRole.
QVariant role(const ChecklistScreenModel &model, int row, const QByteArray &name)
{
    return model.data(model.index(row), model.roleNames().key(name));
}

} // namespace

class TestChecklistScreenModel : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, so that translations can't carry over.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    void choosesTheChecklistOnce();
    void rowsGroupedWithTranslatedTexts();
    void countsAndProgress();
    void editedSentenceLastsUntilReset();
    void pathologicalSentenceAfterALanguageSwitch_data();
    void pathologicalSentenceAfterALanguageSwitch();
    void holdsWorkWhileAnythingIsEntered_data();
    void holdsWorkWhileAnythingIsEntered();
    void copyAsksNothingOfTheModelButCountsUnassessed();
    void copyWithoutFindings();
    void noMessageWhenTheCopyFailsOrTheScreenIsGone();
    void imageAddress_data();
    void imageAddress();
};

void TestChecklistScreenModel::choosesTheChecklistOnce()
{
    ScreenEnv env;
    auto knee = env.open(QStringLiteral("knee"));
    QVERIFY(knee->ready());
    // The overlay title is "Knee [exam](calc:x)"; the link is reduced to its label for display.
    QCOMPARE(knee->title(), QStringLiteral("Knee exam"));
    QCOMPARE(knee->totalCount(), 3);
    // "empty" has no findings, so accepting the new id would bring the count down to 0. Staying at
    // 3 shows that the first choice holds.
    knee->setChecklistId(QStringLiteral("empty"));
    QCOMPARE(knee->totalCount(), 3);

    // An unknown id shows the first checklist of the catalogue.
    auto unknown = env.open(QStringLiteral("nope"));
    QCOMPARE(unknown->title(), QStringLiteral("Boş"));

    // Without any checklist the model must remain usable: no rows, and copyReport() returns
    // without touching the clipboard or announcing a copy.
    ScreenEnv none(false);
    auto waiting = none.open(QStringLiteral("knee"));
    QVERIFY(!waiting->ready());
    QCOMPARE(waiting->rowCount(), 0);
    QSignalSpy copied(waiting.get(), &ChecklistScreenModel::copied);
    waiting->copyReport(QStringLiteral("en"));
    QVERIFY(none.clipboard->texts.isEmpty());
    QCOMPARE(copied.count(), 0);
}

void TestChecklistScreenModel::rowsGroupedWithTranslatedTexts()
{
    ScreenEnv env;
    auto model = env.open(QStringLiteral("knee"));
    QCOMPARE(model->rowCount(), 3);
    QStringList ids, sections, titles;
    for (int row = 0; row < 3; ++row) {
        ids.append(role(*model, row, "itemId").toString());
        sections.append(role(*model, row, "sectionLabel").toString());
        titles.append(role(*model, row, "title").toString());
    }
    // a2 has no English section, so its translated label would differ from the "Look" of a1. That
    // it still follows a1 shows that grouping goes by the content's section, "Bak", and not by the
    // label on screen.
    QCOMPARE(ids, (QStringList{"a1", "a2", "b1"}));
    // Only the first row of a group carries the label, so the view can draw a heading wherever the
    // text isn't empty.
    QCOMPARE(sections, (QStringList{"Look", "", "Feel"}));
    // The second finding has no English title: its Turkish one shows.
    QCOMPARE(titles, (QStringList{"Skin", "Swelling", "Isı"}));
    // Hints in either form of the overlay; blank ones left out.
    QCOMPARE(role(*model, 0, "hints").toStringList(), (QStringList{"One", "Two", "Three"}));
    // b1 gives its hints as a list, where " " is dropped; a1 gives one string that is split at
    // line breaks, and its empty line is dropped. a2 has hints neither in the overlay nor in the
    // content, so its list is empty.
    QCOMPARE(role(*model, 2, "hints").toStringList(), (QStringList{"First", "Second"}));
    QCOMPARE(role(*model, 1, "hints").toStringList(), QStringList());
    QCOMPARE(role(*model, 1, "normalSentence").toString(), QStringLiteral("No swelling."));
    // The overlay has no "defaultText" for b1, so the content's sentence stands in. The fallback
    // works text by text, not for a whole finding.
    QCOMPARE(role(*model, 2, "normalSentence").toString(), QStringLiteral("Isı normal."));
    QCOMPARE(model->headerFields().first().toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Side"));

    // The same model switches in place: the texts change to the content's own, while the rows keep
    // their order.
    model->setLang(QStringLiteral("tr"));
    QCOMPARE(role(*model, 0, "hints").toStringList(), (QStringList{"Bir", "İki"}));
    QCOMPARE(role(*model, 0, "sectionLabel").toString(), QStringLiteral("Bak"));
    QCOMPARE(model->headerFields().first().toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Taraf"));
}

void TestChecklistScreenModel::countsAndProgress()
{
    ScreenEnv env;
    auto model = env.open(QStringLiteral("knee"));
    QCOMPARE(model->counterText(), QStringLiteral("0 / 3"));
    QCOMPARE(model->progress(), 0.0);
    QSignalSpy counts(model.get(), &ChecklistScreenModel::countsChanged);
    model->setAnswer(QStringLiteral("a1"), QStringLiteral("normal"));
    model->setAnswer(QStringLiteral("b1"), QStringLiteral("pathological"));
    QCOMPARE(model->normalCount(), 1);
    QCOMPARE(model->pathologicalCount(), 1);
    QCOMPARE(model->unassessedCount(), 1);
    QCOMPARE(model->counterText(), QStringLiteral("2 / 3"));
    // Both kinds of answer count as progress: one normal and one pathological out of three gives
    // 2/3.
    QCOMPARE(model->progress(), 2.0 / 3.0);
    // The warning depends on a pathological answer and not on unfinished work: it goes below once
    // b1 turns normal, although a2 is still unassessed.
    QVERIFY(model->progressWarning());
    // b1 is the second finding of the content but sits in row 2, behind both findings of the first
    // section.
    QCOMPARE(role(*model, 2, "answer").toString(), QStringLiteral("pathological"));

    model->setAnswer(QStringLiteral("b1"), QStringLiteral("normal"));
    QVERIFY(!model->progressWarning());
    // The answer it already has changes nothing; an unknown finding is ignored.
    const int before = counts.count();
    model->setAnswer(QStringLiteral("b1"), QStringLiteral("normal"));
    model->setAnswer(QStringLiteral("zz"), QStringLiteral("normal"));
    QCOMPARE(counts.count(), before);
    // Going back to unassessed takes the finding out of the count again, from 2 / 3 to 1 / 3.
    model->setAnswer(QStringLiteral("a1"), QStringLiteral("unassessed"));
    QCOMPARE(model->counterText(), QStringLiteral("1 / 3"));

    // With no findings the fraction would be 0 / 0; progress must be 0.0 here, since a NaN would
    // fail the comparison.
    auto empty = env.open(QStringLiteral("empty"));
    QCOMPARE(empty->counterText(), QStringLiteral("0 / 0"));
    QCOMPARE(empty->progress(), 0.0);
}

// The answer and the typed sentence are kept separately. Changing the answer leaves the sentence
// alone, and only a reset brings back the translated wording.
void TestChecklistScreenModel::editedSentenceLastsUntilReset()
{
    ScreenEnv env;
    auto model = env.open(QStringLiteral("knee"));
    model->setAnswer(QStringLiteral("a1"), QStringLiteral("pathological"));
    QCOMPARE(role(*model, 0, "pathologicalText").toString(), QStringLiteral("Skin broken."));
    model->setCustomText(QStringLiteral("a1"), QStringLiteral("Skin torn at the knee."));
    model->setHeaderValue(QStringLiteral("side"), QStringLiteral("left"));
    // The sentence isn't in use while the finding is normal, but it must survive so that an
    // accidental tap doesn't cost the user what they typed.
    model->setAnswer(QStringLiteral("a1"), QStringLiteral("normal"));
    model->setAnswer(QStringLiteral("a1"), QStringLiteral("pathological"));
    QCOMPARE(role(*model, 0, "pathologicalText").toString(), QStringLiteral("Skin torn at the knee."));
    QCOMPARE(model->headerValue(QStringLiteral("side")), QStringLiteral("left"));

    QSignalSpy resetSpy(model.get(), &ChecklistScreenModel::answersReset);
    model->reset();
    // One signal for the whole reset, however many answers, sentences and header values it clears.
    QCOMPARE(resetSpy.count(), 1);
    QCOMPARE(model->unassessedCount(), 3);
    QCOMPARE(model->headerValue(QStringLiteral("side")), QString());
    QVERIFY(model->answers().customTexts.isEmpty());
    QCOMPARE(role(*model, 0, "answer").toString(), QStringLiteral("unassessed"));
    QCOMPARE(role(*model, 0, "pathologicalText").toString(), QStringLiteral("Skin broken."));
}

// The pathological sentence a finding shows is the one its report line writes: a sentence the
// user never edited follows the language, an edited one (even emptied, or typed back to the
// translated wording) stays as typed.
void TestChecklistScreenModel::pathologicalSentenceAfterALanguageSwitch_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("edits"); // the texts typed into the field, in order
    QTest::addColumn<QString>("shown");

    QTest::newRow("unedited, English to German") << "en" << "de" << QStringList{} << "Haut verletzt.";
    QTest::newRow("unedited, German to English") << "de" << "en" << QStringList{} << "Skin broken.";
    QTest::newRow("unedited, English to Turkish") << "en" << "tr" << QStringList{} << "Cilt bozuk.";
    // Each keystroke reaches the model as a complete text, so the last of the edits is the one
    // that stays.
    QTest::newRow("edited") << "en" << "de" << QStringList{"Skin torn", "Skin torn."} << "Skin torn.";
    // An empty string counts as an edit, so the German sentence must not fill the gap.
    QTest::newRow("emptied") << "en" << "de" << QStringList{""} << "";
    // The final text equals the English wording, yet it must not become "Haut verletzt.". Whether
    // a sentence was edited therefore can't be decided by comparing it with the translation.
    QTest::newRow("typed back to the translated wording") << "en" << "de" << QStringList{"Skin", "Skin broken."}
                                                          << "Skin broken.";
}

void TestChecklistScreenModel::pathologicalSentenceAfterALanguageSwitch()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, edits);
    QFETCH(QString, shown);
    ScreenEnv env;
    auto model = env.open(QStringLiteral("knee"), from);
    model->setAnswer(QStringLiteral("a1"), QStringLiteral("pathological"));
    for (const QString &text : edits)
        model->setCustomText(QStringLiteral("a1"), text);
    // Created after the answer and the edits, so that only signals caused by the language switch
    // are counted.
    QSignalSpy rows(model.get(), &QAbstractItemModel::dataChanged);
    model->setLang(to);
    // The rows are told, so that a field on screen can follow.
    QVERIFY(!rows.isEmpty());
    QCOMPARE(role(*model, 0, "pathologicalText").toString(), shown);
    // The title is read from the model because it changes with the language: "de" has no title for
    // a1, so the line reads "- Cilt: Haut verletzt.". The closing newline matters for the emptied
    // sentence, where "- Cilt: " alone would also match a line with text after it.
    const QString line = QStringLiteral("- ") + role(*model, 0, "title").toString() + QStringLiteral(": ") + shown
        + u'\n';
    QVERIFY2(model->reportText(to).contains(line), qPrintable(model->reportText(to)));
}

void TestChecklistScreenModel::holdsWorkWhileAnythingIsEntered_data()
{
    // Entries as "answer <item> <answer>", "text <item> <sentence>" or "header <field> <value>".
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("holds");
    QTest::newRow("nothing entered") << QStringList{} << false;
    QTest::newRow("a normal finding") << QStringList{"answer b1 normal"} << true;
    QTest::newRow("a pathological finding") << QStringList{"answer a2 pathological"} << true;
    QTest::newRow("answers taken back") << QStringList{"answer a1 normal", "answer a1 unassessed"} << false;
    // Taking the answer back doesn't discard the typed sentence, and that sentence alone is enough
    // to count as work.
    QTest::newRow("an edited sentence kept after its answer went")
        << QStringList{"answer a1 pathological", "text a1 Torn.", "answer a1 unassessed"} << true;
    // The trailing space leaves an empty third part, so the sentence is set to an empty text. For
    // a sentence that still counts as work.
    QTest::newRow("an emptied sentence") << QStringList{"answer a1 pathological", "text a1 "} << true;
    QTest::newRow("a header value") << QStringList{"header side left"} << true;
    // Unlike a sentence, an empty header value is the same as none, so erasing it leaves nothing
    // to hold.
    QTest::newRow("a header value typed and erased") << QStringList{"header side l", "header side "} << false;
    QTest::newRow("an unknown item or field") << QStringList{"answer zz normal", "header zz left"} << false;
}

void TestChecklistScreenModel::holdsWorkWhileAnythingIsEntered()
{
    QFETCH(QStringList, entries);
    ScreenEnv env;
    auto model = env.open(QStringLiteral("knee"));
    QVERIFY(!model->holdsWork());
    QSignalSpy changed(model.get(), &ChecklistScreenModel::holdsWorkChanged);
    bool expected = false;
    // Counts the changes a caller could observe, to be compared with the number of signals. Typing
    // and erasing a header value goes false, true, false: two flips, so exactly two signals.
    int flips = 0;
    for (const QString &entry : entries) {
        const QString kind = entry.section(u' ', 0, 0);
        const QString id = entry.section(u' ', 1, 1);
        // Takes everything from the third part on, so a sentence with spaces in it stays whole.
        const QString value = entry.section(u' ', 2);
        if (kind == u"answer")
            model->setAnswer(id, value);
        else if (kind == u"text")
            model->setCustomText(id, value);
        else
            model->setHeaderValue(id, value);
        flips += model->holdsWork() != expected;
        expected = model->holdsWork();
    }
    // Compares with the "holds" column of the current row, which is why that column has no QFETCH.
    QTEST(model->holdsWork(), "holds");
    // Told once at every change of the value, and a reset empties the page.
    QCOMPARE(changed.size(), flips);
    model->reset();
    QVERIFY(!model->holdsWork());
    // `expected` still has the value from before the reset. The reset may signal once more if the
    // page held work, and must stay silent if it was already empty.
    QCOMPARE(changed.size(), flips + (expected ? 1 : 0));
}

void TestChecklistScreenModel::copyAsksNothingOfTheModelButCountsUnassessed()
{
    ScreenEnv env;
    auto model = env.open(QStringLiteral("knee"));
    model->setAnswer(QStringLiteral("a1"), QStringLiteral("normal"));
    // The count is passed in by the caller; the model only puts it into the sentence.
    QCOMPARE(model->unassessedDialogBody(2, QStringLiteral("en")),
             QStringLiteral("2 items not assessed.\n\nThey will appear in the copied text as \"not assessed\". "
                            "Copy anyway?"));
    QSignalSpy copied(model.get(), &ChecklistScreenModel::copied);
    // Two findings are still unassessed, and the copy goes ahead regardless. Asking the user first
    // is left to the caller of copyReport().
    model->copyReport(QStringLiteral("en"));
    QTRY_COMPARE(copied.count(), 1);
    // The message of the signal takes its count from the answers: three findings less the one that
    // was set.
    QCOMPARE(copied.first().first().toString(), QStringLiteral("2 items not assessed."));
    QCOMPARE(env.clipboard->texts, QStringList{model->reportText(QStringLiteral("en"))});
    // The bulleted report follows the content's order, so b1 comes before a2 here, while the rows
    // show them the other way round. The Skin line has an English title and a Turkish sentence
    // because the overlay lacks the normal sentence of a1.
    QCOMPARE(env.clipboard->texts.first(),
             QStringLiteral("Knee exam Findings:\n\nSide: —\n\n- Skin: Cilt sağlam.\n- Isı: [Not Assessed]\n"
                            "- Swelling: [Not Assessed]\n"));
}

void TestChecklistScreenModel::copyWithoutFindings()
{
    ScreenEnv env;
    auto model = env.open(QStringLiteral("empty"));
    QSignalSpy copied(model.get(), &ChecklistScreenModel::copied);
    // The model was opened in English. The language passed here decides both the report and the
    // message, so both come out German. With nothing unassessed the message is the plain
    // confirmation.
    model->copyReport(QStringLiteral("de"));
    QTRY_COMPARE(copied.count(), 1);
    QCOMPARE(copied.first().first().toString(), QStringLiteral("Befunde in Zwischenablage kopiert!"));
    QCOMPARE(env.clipboard->texts.first(), QStringLiteral("Boş Befunde:\n\n"));
}

void TestChecklistScreenModel::noMessageWhenTheCopyFailsOrTheScreenIsGone()
{
    ScreenEnv env;
    Clipboard::install(nullptr); // nothing can be copied
    auto model = env.open(QStringLiteral("knee"));
    QSignalSpy copied(model.get(), &ChecklistScreenModel::copied);
    model->copyReport(QStringLiteral("en"));
    // There is no signal to wait for, so the event loop runs for a short while to give an unwanted
    // one the chance to arrive.
    QTest::qWait(50);
    QCOMPARE(copied.count(), 0);

    // The screen closes while the copy is under way: the copy lands, nobody is told.
    Clipboard::install(env.clipboard);
    // Must be set before copyReport(), otherwise the copy would be finished before the model is
    // destroyed.
    env.clipboard->hold = true;
    model->copyReport(QStringLiteral("en"));
    // This is the reset of the unique_ptr, which destroys the model, not the model's own reset().
    // Finishing the promise afterwards checks that the pending copy no longer reaches into the
    // destroyed object.
    model.reset();
    env.clipboard->finish();
    QTest::qWait(50);
    // Exactly one text: the first attempt had no clipboard to record it, and the second was
    // recorded as soon as it began.
    QCOMPARE(env.clipboard->texts.size(), 1);
}

// An empty `shown` means the address is refused and no image is loaded. Only an absolute https
// address with a host gets through.
void TestChecklistScreenModel::imageAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown");
    QTest::newRow("https") << "https://example.org/knee.png"
                           << "https://example.org/knee.png";
    // The scheme is matched without regard to case and comes back in lower case.
    QTest::newRow("upper-case scheme") << "HTTPS://example.org/a.png"
                                       << "https://example.org/a.png";
    QTest::newRow("http") << "http://example.org/a.png"
                          << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("qrc") << "qrc:/qt/qml/Clinova/icon.png"
                         << "";
    QTest::newRow("data") << "data:image/png;base64,AAAA"
                          << "";
    // The scheme is right, but three slashes leave the host empty, so this must be refused as
    // well.
    QTest::newRow("no host") << "https:///a.png"
                             << "";
    // An address without a scheme is refused and not completed with https.
    QTest::newRow("relative") << "//example.org/a.png"
                              << "";
    // The space makes the host name invalid, so the address is refused as a whole and not
    // repaired.
    QTest::newRow("not a url") << "https://exa mple.org/a.png"
                               << "";
}

void TestChecklistScreenModel::imageAddress()
{
    QFETCH(QString, url);
    QFETCH(QString, shown);
    QCOMPARE(httpsImageUrl(url), shown);
    // A finding without an image passes no value at all, and gets the same empty result as a
    // refused address.
    QCOMPARE(httpsImageUrl(std::nullopt), QString());
}

// The model is tested without any view, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestChecklistScreenModel)
#include "tst_checklist_screen_model.moc"
