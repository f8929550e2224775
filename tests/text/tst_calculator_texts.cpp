// The calculator texts as numbers: Turkish and German write the decimal comma (a point between
// digits is a thousands separator there) and an en dash between the ends of a decimal range, and
// every number of an English text stands, in that form, in the Turkish and German text of the same
// key. Literature lines are left out: they quote each publication as it was published.
#include "text/i18n.h"
#include "text/translation_tables.h"

#include <QtTest>

#include <functional>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kWrittenLanguages = {u"tr"_s, u"de"_s};

// One text where the rule does not hold, named by calculator, language, key path below the
// calculator and the piece of the text that stays as it is.
struct Exception
{
    QString calculator, lang, key, piece;
};

// Decimal points that stay: names that carry a version number.
const Exception kDecimalPointExceptions[] = {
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
};

// Every text of one calculator in one language by key path, in table order, without the
// literature line.
QList<std::pair<QString, QString>> calculatorTexts(const QString &id, const QString &lang)
{
    QList<std::pair<QString, QString>> texts;
    const std::function<void(const TranslationTree &, const QString &)> walk = [&](const TranslationTree &node,
                                                                                 const QString &prefix) {
        for (const auto &[key, value] : node.items()) {
            const QString path = prefix.isEmpty() ? QString::fromStdString(key) : prefix + u'.' + QString::fromStdString(key);
            if (value.is_object())
                walk(value, path);
            else if (value.is_string() && path != u"reference"_s)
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
// thousands with commas ("10,000") and writes the decimal point; Turkish and German group with
// points ("10.000") and write the decimal comma. A point in a Turkish or German number that is
// not a thousands group is read as a decimal point: the decimal rule reports it on its own.
QStringList numbersIn(const QString &text, const QString &lang)
{
    static const QRegularExpression englishGrouped(u"^[1-9][0-9]{0,2}(?:,[0-9]{3})+(?:\\.[0-9]+)?$"_s);
    static const QRegularExpression writtenGrouped(u"^[1-9][0-9]{0,2}(?:\\.[0-9]{3})+(?:,[0-9]+)?$"_s);
    QStringList numbers;
    auto it = numberToken().globalMatch(text);
    while (it.hasNext()) {
        const QString token = it.next().captured();
        if (lang == u"en"_s) {
            if (englishGrouped.match(token).hasMatch())
                numbers << QString(token).remove(u',');
            else
                numbers << token.split(u','); // "1,2" in English is a list
        } else if (writtenGrouped.match(token).hasMatch()) {
            numbers << QString(token).remove(u'.').replace(u',', u'.');
        } else {
            numbers << QString(token).replace(u',', u'.');
        }
    }
    return numbers;
}

// A text with the pieces that the decimal rule excuses blanked out.
QString withoutExcusedPieces(QString text, const QString &id, const QString &lang, const QString &key)
{
    for (const Exception &e : kDecimalPointExceptions)
        if (e.calculator == id && e.lang == lang && e.key == key)
            text.replace(e.piece, u" "_s);
    return text;
}

void addCalculatorLanguageRows()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("lang");
    for (const QString &id : calcTableOrder())
        for (const QString &lang : kWrittenLanguages)
            QTest::addRow("%s %s", qPrintable(id), qPrintable(lang)) << id << lang;
}

struct CorrectedText
{
    QString key, lang, says, saysNot;
};

// Texts that once contradicted their score's derivation: the LRINEC creatinine cut-off is
// 141 µmol/L (1.6 mg/dL), its low band a probability below 50 %, and the ADD-RS examination item
// counts five findings.
const CorrectedText kCorrectedTexts[] = {
    {u"calcs.lrinec.options.creatinine.le1_41"_s, u"en"_s, u"≤ 1.6 mg/dL (141 µmol/L)"_s, {}},
    {u"calcs.lrinec.options.creatinine.le1_41"_s, u"tr"_s, u"≤ 1,6 mg/dL (141 µmol/L)"_s, {}},
    {u"calcs.lrinec.options.creatinine.le1_41"_s, u"de"_s, u"≤ 1,6 mg/dL (141 µmol/L)"_s, {}},
    {u"calcs.lrinec.options.creatinine.gt1_41"_s, u"en"_s, u"> 1.6 mg/dL (141 µmol/L)"_s, {}},
    {u"calcs.lrinec.options.creatinine.gt1_41"_s, u"tr"_s, u"> 1,6 mg/dL (141 µmol/L)"_s, {}},
    {u"calcs.lrinec.options.creatinine.gt1_41"_s, u"de"_s, u"> 1,6 mg/dL (141 µmol/L)"_s, {}},
    {u"calcs.lrinec.ext_desc"_s, u"en"_s, u"creatinine >1.6 mg/dL (141 µmol/L) (2)"_s, u"1.41"_s},
    {u"calcs.lrinec.ext_desc"_s, u"tr"_s, u"kreatinin >1,6 mg/dL (141 µmol/L) (2)"_s, u"1.41"_s},
    {u"calcs.lrinec.ext_desc"_s, u"de"_s, u"Kreatinin >1,6 mg/dL (141 µmol/L) (2)"_s, u"1.41"_s},
    {u"calcs.lrinec.ext_desc"_s, u"en"_s, u"≤5: low risk (below 50%)"_s, {}},
    {u"calcs.lrinec.ext_desc"_s, u"tr"_s, u"≤5: düşük risk (%50'nin altında)"_s, {}},
    {u"calcs.lrinec.ext_desc"_s, u"de"_s, u"≤5: niedriges Risiko (unter 50 %)"_s, {}},
    {u"calcs.lrinec.results.interp_low"_s, u"en"_s, u"Lower probability of Necrotizing Fasciitis (<50%)."_s, u"<5%"_s},
    {u"calcs.lrinec.results.interp_low"_s, u"tr"_s, u"Nekrotizan fasiit olasılığı daha düşük (<%50)."_s, u"<%5)"_s},
    {u"calcs.lrinec.results.interp_low"_s, u"de"_s, u"Wahrscheinlichkeit einer nekrotisierenden Fasziitis (<50 %)."_s, u"<5 %"_s},
    {u"calcs.addrs.fields.perfusion_deficit"_s, u"en"_s,
     u"Perfusion Deficit (pulse deficit, systolic BP differential, hypotension/shock; with pain: focal neuro deficit or new aortic regurgitation murmur)"_s, {}},
    {u"calcs.addrs.fields.perfusion_deficit"_s, u"tr"_s,
     u"Perfüzyon Defisiti (nabız defisiti, sistolik KB farkı, hipotansiyon/şok; ağrıyla birlikte: fokal nörolojik defisit veya yeni aort yetersizliği üfürümü)"_s, {}},
    {u"calcs.addrs.fields.perfusion_deficit"_s, u"de"_s,
     u"Perfusionsdefizit (Pulsdefizit, systolische Blutdruckdifferenz, Hypotonie/Schock; mit Schmerz: fokal-neurologisches Defizit oder neues Aorteninsuffizienzgeräusch)"_s, {}},
    // The high-risk pain is ripping or tearing; stabbing or cutting pain is not the item.
    {u"calcs.addrs.ext_desc"_s, u"tr"_s, u"(ani başlangıçlı, şiddetli, yırtılır tarzda)"_s, u"bıçak"_s},
    {u"calcs.addrs.ext_desc"_s, u"de"_s, u"(abrupter Beginn, stark, reißend)"_s, u"schneidend"_s},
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
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("saysNot");
        for (const CorrectedText &row : kCorrectedTexts)
            QTest::addRow("%s %s", qPrintable(row.key), qPrintable(row.lang)) << row.key << row.lang << row.says
                                                                             << row.saysNot;
    }
    void correctedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, lang);
        QFETCH(QString, says);
        QFETCH(QString, saysNot);
        const QString text = t(key, lang);
        QVERIFY2(text.contains(says), qPrintable(text));
        if (!saysNot.isEmpty())
            QVERIFY2(!text.contains(saysNot), qPrintable(text));
    }

    void decimalsUseTheComma_data() { addCalculatorLanguageRows(); }
    void decimalsUseTheComma()
    {
        QFETCH(QString, id);
        QFETCH(QString, lang);
        static const QRegularExpression pointBetweenDigits(u"[0-9]\\.[0-9]"_s);
        static const QRegularExpression writtenGrouped(u"^[1-9][0-9]{0,2}(?:\\.[0-9]{3})+(?:,[0-9]+)?$"_s);
        // A hyphen between the ends of a range with a decimal number ("1,2-1,9", "0,5 - 1", "1-1,5");
        // "2 - 2,5" is an option's points before its text.
        static const QRegularExpression hyphenRange(u"[0-9],[0-9]+ ?- ?[0-9]|[0-9]-[0-9]+,[0-9]"_s);
        QStringList faults;
        for (const auto &[key, original] : calculatorTexts(id, lang)) {
            const QString text = withoutExcusedPieces(original, id, lang, key);
            const QStringList english = numbersIn(englishText(id, key), u"en"_s);
            auto it = numberToken().globalMatch(text);
            while (it.hasNext()) {
                const QString token = it.next().captured();
                if (!pointBetweenDigits.match(token).hasMatch())
                    continue;
                // A thousands group stands for a number the English text groups with a comma.
                const bool thousands = writtenGrouped.match(token).hasMatch()
                    && english.contains(QString(token).remove(u'.').replace(u',', u'.'));
                if (!thousands)
                    faults << u"%1: \"%2\""_s.arg(key, token);
            }
            auto range = hyphenRange.globalMatch(text);
            while (range.hasNext())
                faults << u"%1: hyphen in range \"%2\""_s.arg(key, range.next().captured());
        }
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
        for (const Exception &e : kDecimalPointExceptions)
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
        QTest::newRow("tr decimal comma and thousands point")
            << u"%13,5 ve >10.000/mm³"_s << u"tr"_s << QStringList{u"13.5"_s, u"10000"_s};
        QTest::newRow("de three decimals after a point read as thousands")
            << u"5.003 × H"_s << u"de"_s << QStringList{u"5003"_s};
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
