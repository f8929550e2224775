// The calculator texts as numbers: Turkish and German write the decimal comma, no point between
// digits (a cell count is a power of ten in its unit, "10 × 10³/µL"), an en dash between the ends
// of a decimal range and no list comma straight after a decimal number; every number of an English
// text stands, in that form, in the Turkish and German text of the same key. Literature lines are
// left out of the numbers: they quote each publication as it was published. No text of a
// calculator links to that calculator itself.
#include "text/i18n.h"
#include "text/markdown_syntax.h"
#include "text/translation_tables.h"

#include <QtTest>

#include <functional>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kWrittenLanguages = {u"tr"_s, u"de"_s};
const QStringList kAllLanguages = {u"tr"_s, u"en"_s, u"de"_s};

// One text where the rule does not hold, named by calculator, language, key path below the
// calculator and the piece of the text that stays as it is.
struct Exception
{
    QString calculator, lang, key, piece;
};

// Pieces that the number-writing rules of Turkish and German excuse: names that carry a version
// number.
const Exception kWrittenNumberExceptions[] = {
    {u"meld_na"_s, u"tr"_s, u"ext_desc"_s, u"MELD 3.0"_s},
    {u"meld_na"_s, u"de"_s, u"ext_desc"_s, u"MELD 3.0"_s},
};

// English numbers that a language leaves out for a sound reason.
const Exception kNumberExceptions[] = {
    // Fahrenheit is given for English readers only.
    {u"duke"_s, u"tr"_s, u"fields.minor_fever"_s, u"100.4"_s},
    {u"duke"_s, u"de"_s, u"fields.minor_fever"_s, u"100.4"_s},
    // German anatomy counts the metatarsals in Roman numerals ("Os metatarsale V").
    {u"ottawa"_s, u"de"_s, u"fields.midfoot_tenderness"_s, u"5"_s},
    // English labels keep their quoted thousands ("16,000/mm³"); Turkish and German write the
    // same count as a power of ten ("16 × 10³/µL").
    {u"alvarado"_s, u"tr"_s, u"fields.leukocytosis"_s, u"10000"_s},
    {u"alvarado"_s, u"de"_s, u"fields.leukocytosis"_s, u"10000"_s},
    {u"ranson"_s, u"tr"_s, u"fields.wbc16"_s, u"16000"_s},
    {u"ranson"_s, u"de"_s, u"fields.wbc16"_s, u"16000"_s},
};

// Every text of one calculator in one language by key path, in table order, without the
// literature line unless asked for.
QList<std::pair<QString, QString>> calculatorTexts(const QString &id, const QString &lang, bool withReference = false)
{
    QList<std::pair<QString, QString>> texts;
    const std::function<void(const TranslationTree &, const QString &)> walk = [&](const TranslationTree &node,
                                                                                 const QString &prefix) {
        for (const auto &[key, value] : node.items()) {
            const QString path = prefix.isEmpty() ? QString::fromStdString(key) : prefix + u'.' + QString::fromStdString(key);
            if (value.is_object())
                walk(value, path);
            else if (value.is_string() && (withReference || path != u"reference"_s))
                texts.append({path, QString::fromStdString(value.get<std::string>())});
        }
    };
    walk(builtInTable(lang).at("calcs").at(id.toStdString()), {});
    return texts;
}

QString englishText(const QString &id, const QString &key)
{
    const TranslationTree *node = &builtInTable(u"en"_s).at("calcs").at(id.toStdString());
    for (const QString &part : key.split(u'.')) {
        const auto it = node->find(part.toStdString());
        if (it == node->end())
            return {};
        node = &*it;
    }
    return node->is_string() ? QString::fromStdString(node->get<std::string>()) : QString();
}

// A run of digits with the separators inside it, not glued to a number before it.
const QRegularExpression &numberToken()
{
    static const QRegularExpression pattern(u"(?<![0-9.,])[0-9]+(?:[.,][0-9]+)*"_s);
    return pattern;
}

// The numbers of a text, each as plain digits with "." as the decimal mark. English groups
// thousands with commas ("10,000") and writes the decimal point; Turkish and German write the
// decimal comma. A point in a Turkish or German number is read as a decimal point: the writing
// rules report it on their own. A superscript ends a number ("10³" is 10).
QStringList numbersIn(const QString &text, const QString &lang)
{
    static const QRegularExpression englishGrouped(u"^[1-9][0-9]{0,2}(?:,[0-9]{3})+(?:\\.[0-9]+)?$"_s);
    QStringList numbers;
    auto it = numberToken().globalMatch(text);
    while (it.hasNext()) {
        const QString token = it.next().captured();
        if (lang == u"en"_s) {
            if (englishGrouped.match(token).hasMatch())
                numbers << QString(token).remove(u',');
            else
                numbers << token.split(u','); // "1,2" in English is a list
        } else {
            numbers << QString(token).replace(u',', u'.');
        }
    }
    return numbers;
}

// A text with the pieces that the writing rules excuse blanked out.
QString withoutExcusedPieces(QString text, const QString &id, const QString &lang, const QString &key)
{
    for (const Exception &e : kWrittenNumberExceptions)
        if (e.calculator == id && e.lang == lang && e.key == key)
            text.replace(e.piece, u" "_s);
    return text;
}

void addCalculatorLanguageRows(const QStringList &languages = kWrittenLanguages)
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("lang");
    for (const QString &id : calcTableOrder())
        for (const QString &lang : languages)
            QTest::addRow("%s %s", qPrintable(id), qPrintable(lang)) << id << lang;
}

// The faults of a Turkish or German text against the number-writing rules: a point between
// digits (a decimal point, or thousands grouped with points), a hyphen between the ends of a range
// with a decimal number, and a list comma straight after a decimal number ("≤0,1, 4=").
QStringList writtenNumberFaults(const QString &text)
{
    static const QRegularExpression pointGrouped(u"^[1-9][0-9]{0,2}(?:\\.[0-9]{3})+(?:,[0-9]+)?$"_s);
    // "1,2-1,9", "0,5 - 1", "1-1,5"; "2 - 2,5" is an option's points before its text.
    static const QRegularExpression hyphenRange(u"[0-9],[0-9]+ ?- ?[0-9]|[0-9]-[0-9]+,[0-9]"_s);
    static const QRegularExpression decimalBeforeListComma(u"(?<![0-9.,])[0-9]+,[0-9]+,"_s);
    QStringList faults;
    auto it = numberToken().globalMatch(text);
    while (it.hasNext()) {
        const QString token = it.next().captured();
        if (token.contains(u'.'))
            faults << (pointGrouped.match(token).hasMatch() ? u"thousands grouped with a point \"%1\""_s
                                                            : u"decimal point \"%1\""_s)
                          .arg(token);
    }
    for (auto range = hyphenRange.globalMatch(text); range.hasNext();)
        faults << u"hyphen in range \"%1\""_s.arg(range.next().captured());
    for (auto list = decimalBeforeListComma.globalMatch(text); list.hasNext();)
        faults << u"list comma after a decimal \"%1\""_s.arg(list.next().captured());
    return faults;
}

// Figures that once contradicted their score's derivation, in every language: the LRINEC
// creatinine item is >1.6 mg/dL (141 µmol/L) for 2 points, never 1.41, and its bands are below
// 50 %, 50–75 % and above 75 %. `run` stands in the text's numbers as one unbroken run; no number
// of `absent` stands anywhere.
struct CorrectedFigures
{
    QString name, key;
    QStringList run, absent;
};

const CorrectedFigures kCorrectedFigures[] = {
    {u"LRINEC low creatinine option"_s, u"calcs.lrinec.options.creatinine.le1_41"_s, {u"1.6"_s, u"141"_s},
     {u"1.41"_s}},
    {u"LRINEC high creatinine option"_s, u"calcs.lrinec.options.creatinine.gt1_41"_s, {u"1.6"_s, u"141"_s},
     {u"1.41"_s}},
    {u"LRINEC creatinine item"_s, u"calcs.lrinec.ext_desc"_s, {u"1.6"_s, u"141"_s, u"2"_s}, {u"1.41"_s}},
    {u"LRINEC bands"_s, u"calcs.lrinec.ext_desc"_s,
     {u"5"_s, u"50"_s, u"6"_s, u"7"_s, u"50"_s, u"75"_s, u"8"_s, u"75"_s}, {}},
    {u"LRINEC low band result"_s, u"calcs.lrinec.results.interp_low"_s, {u"50"_s}, {u"5"_s}},
};

// Wording that once left out or misnamed a finding: the ADD-RS perfusion item names five
// findings, and its high-risk pain is ripping or tearing, not stabbing or cutting.
struct CorrectedWording
{
    QString key, lang;
    QStringList holds, holdsNot;
};

const CorrectedWording kCorrectedWording[] = {
    {u"calcs.addrs.fields.perfusion_deficit"_s, u"en"_s,
     {u"pulse deficit"_s, u"systolic BP differential"_s, u"hypotension/shock"_s, u"focal neuro deficit"_s,
      u"aortic regurgitation murmur"_s}, {}},
    {u"calcs.addrs.fields.perfusion_deficit"_s, u"tr"_s,
     {u"nabız defisiti"_s, u"sistolik KB farkı"_s, u"hipotansiyon/şok"_s, u"fokal nörolojik defisit"_s,
      u"aort yetersizliği üfürümü"_s}, {}},
    {u"calcs.addrs.fields.perfusion_deficit"_s, u"de"_s,
     {u"Pulsdefizit"_s, u"systolische Blutdruckdifferenz"_s, u"Hypotonie/Schock"_s, u"fokal-neurologisches Defizit"_s,
      u"Aorteninsuffizienzgeräusch"_s}, {}},
    {u"calcs.addrs.ext_desc"_s, u"en"_s, {u"ripping or tearing"_s}, {u"stabbing"_s, u"cutting"_s}},
    {u"calcs.addrs.ext_desc"_s, u"tr"_s, {u"yırtılır"_s}, {u"bıçak"_s}},
    {u"calcs.addrs.ext_desc"_s, u"de"_s, {u"reißend"_s}, {u"schneidend"_s}},
};

} // namespace

class TestCalculatorTexts : public QObject
{
    Q_OBJECT
private slots:
    void correctedTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("run");
        QTest::addColumn<QStringList>("absent");
        for (const CorrectedFigures &row : kCorrectedFigures)
            for (const QString &lang : kAllLanguages)
                QTest::addRow("%s %s", qPrintable(row.name), qPrintable(lang))
                    << row.key << lang << row.run << row.absent;
    }
    void correctedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, lang);
        QFETCH(QStringList, run);
        QFETCH(QStringList, absent);
        const QString text = t(key, lang);
        const QStringList numbers = numbersIn(text, lang);
        bool found = false;
        for (qsizetype at = 0; !found && at + run.size() <= numbers.size(); ++at)
            found = numbers.mid(at, run.size()) == run;
        QVERIFY2(found, qPrintable(text));
        for (const QString &number : std::as_const(absent))
            QVERIFY2(!numbers.contains(number), qPrintable(number + u": "_s + text));
    }

    void correctedWording_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("holds");
        QTest::addColumn<QStringList>("holdsNot");
        for (const CorrectedWording &row : kCorrectedWording)
            QTest::addRow("%s %s", qPrintable(row.key), qPrintable(row.lang)) << row.key << row.lang << row.holds
                                                                             << row.holdsNot;
    }
    void correctedWording()
    {
        QFETCH(QString, key);
        QFETCH(QString, lang);
        QFETCH(QStringList, holds);
        QFETCH(QStringList, holdsNot);
        const QString text = t(key, lang);
        for (const QString &words : std::as_const(holds))
            QVERIFY2(text.contains(words), qPrintable(words + u": "_s + text));
        for (const QString &words : std::as_const(holdsNot))
            QVERIFY2(!text.contains(words), qPrintable(words + u": "_s + text));
    }

    void numbersFollowTheWritingRules_data() { addCalculatorLanguageRows(); }
    void numbersFollowTheWritingRules()
    {
        QFETCH(QString, id);
        QFETCH(QString, lang);
        QStringList faults;
        for (const auto &[key, text] : calculatorTexts(id, lang))
            for (const QString &fault : writtenNumberFaults(withoutExcusedPieces(text, id, lang, key)))
                faults << key + u": "_s + fault;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }

    void writingRulesFindTheirFaults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("faults");
        QTest::newRow("decimal comma, semicolons") << u"(0=<1,2; 1=1,2–1,9; 3=Dop>5/NA≤0,1; 4=≥12)"_s << 0;
        QTest::newRow("list comma after a decimal") << u"(3=Dop>5/NA≤0,1, 4=Dop>15)"_s << 1;
        QTest::newRow("list comma after a percentage") << u"%0,7, %3,2 ve %13,0"_s << 1;
        QTest::newRow("decimals without a space") << u"0,1,4"_s << 1;
        QTest::newRow("whole numbers listed") << u"1, 2, 3 und 4,5 %"_s << 0;
        QTest::newRow("thousands with a point") << u"Lökosit >16.000/mm³"_s << 1;
        QTest::newRow("power of ten") << u"Lökosit >16 × 10³/µL"_s << 0;
        QTest::newRow("decimal point") << u"1.5 mg"_s << 1;
        QTest::newRow("hyphen in a decimal range") << u"1,2-1,9"_s << 1;
        QTest::newRow("points before an option text") << u"2 - 2,5 mg"_s << 0;
    }
    void writingRulesFindTheirFaults()
    {
        QFETCH(QString, text);
        QTEST(int(writtenNumberFaults(text).size()), "faults");
    }

    // A calculator's texts link to other calculators only: a link to the page it stands on leads
    // nowhere new.
    void noTextLinksToItsOwnCalculator_data() { addCalculatorLanguageRows(kAllLanguages); }
    void noTextLinksToItsOwnCalculator()
    {
        QFETCH(QString, id);
        QFETCH(QString, lang);
        const QString self = u"calc:"_s + id;
        QStringList faults;
        for (const auto &[key, text] : calculatorTexts(id, lang, true))
            for (auto link = markdownLink().globalMatch(text); link.hasNext();)
                if (const auto match = link.next(); match.captured(2) == self)
                    faults << key + u": "_s + match.captured();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }

    void numbersAgreeWithEnglish_data() { addCalculatorLanguageRows(); }
    void numbersAgreeWithEnglish()
    {
        QFETCH(QString, id);
        QFETCH(QString, lang);
        QStringList faults;
        for (const auto &[key, text] : calculatorTexts(id, lang)) {
            const QStringList own = numbersIn(text, lang);
            QStringList expected = numbersIn(englishText(id, key), u"en"_s);
            for (const Exception &e : kNumberExceptions)
                if (e.calculator == id && e.lang == lang && e.key == key)
                    expected.removeAll(e.piece);
            expected.removeDuplicates();
            for (const QString &number : std::as_const(expected))
                if (!own.contains(number))
                    faults << u"%1: %2"_s.arg(key, number);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(u"English numbers missing: "_s + faults.join(u"; "_s)));
    }

    // Every listed exception still names a text that holds its piece, so that none outlives
    // the text it excused.
    void exceptionsNameExistingTexts()
    {
        const auto own = [](const Exception &e) { return t(u"calcs.%1.%2"_s.arg(e.calculator, e.key), e.lang); };
        for (const Exception &e : kWrittenNumberExceptions)
            QVERIFY2(own(e).contains(e.piece), qPrintable(e.calculator + u' ' + e.lang + u' ' + e.key));
        for (const Exception &e : kNumberExceptions) {
            QVERIFY2(numbersIn(englishText(e.calculator, e.key), u"en"_s).contains(e.piece),
                     qPrintable(e.calculator + u' ' + e.lang + u' ' + e.key));
            QVERIFY2(!numbersIn(own(e), e.lang).contains(e.piece), qPrintable(e.calculator + u' ' + e.lang + u' ' + e.key));
        }
    }

    void numbersAreReadInEachLanguagesForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("en decimal and thousands") << u"1.5 mg, >10,000/mm³"_s << u"en"_s << QStringList{u"1.5"_s, u"10000"_s};
        QTest::newRow("en list") << u"scores 1,2"_s << u"en"_s << QStringList{u"1"_s, u"2"_s};
        QTest::newRow("tr decimal comma and a power of ten")
            << u"%13,5 ve >10 × 10³/µL"_s << u"tr"_s << QStringList{u"13.5"_s, u"10"_s, u"10"_s};
        QTest::newRow("de three decimals after a point read as decimals")
            << u"5.003 × H"_s << u"de"_s << QStringList{u"5.003"_s};
        QTest::newRow("tr point with other decimals") << u"0.742"_s << u"tr"_s << QStringList{u"0.742"_s};
        QTest::newRow("digits beside letters") << u"PaO₂/FiO₂ <100, V1–V3"_s << u"de"_s
                                               << QStringList{u"100"_s, u"1"_s, u"3"_s};
    }
    void numbersAreReadInEachLanguagesForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        QFETCH(QStringList, numbers);
        QCOMPARE(numbersIn(text, lang), numbers);
    }
};

QTEST_GUILESS_MAIN(TestCalculatorTexts)
#include "tst_calculator_texts.moc"
