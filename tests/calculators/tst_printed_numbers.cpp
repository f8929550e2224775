// Every number a result prints agrees with the verdict beside it and with the other numbers it
// prints, swept over inputs typed just below, on and just above each line with 0, 1 and 2
// decimals: the value stands on the verdict's side of each line as the line is printed (a computed
// value as a line with its sign, "<25", just beside it), a line the text names is held as a line,
// an echo is the number typed, and in no language has a number three digits after its point, nor
// does a line mix the point of the printed numbers with a decimal comma. The paracetamol nomogram
// shows the level as measured: the typed level, or the converted one to two decimals, beside lines
// that are their true numbers rounded, at least as precisely as the level and more only where
// fewer would not tell a line from it, and a distance below the treatment line that is the
// difference of the two numbers printed.
// A number that keeps exactly three decimals (a level typed so, the lines beside it, an echo)
// prints with the decimal comma in German and Turkish, where "4.688" reads as 4688, and as ever in
// English: no result in those languages holds a point before exactly three digits.
#include "base/number_format.h"
#include "calculators/all_calculators.h"
#include "calculators/banded_number.h"
#include "support/calculator_test_helpers.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

using namespace clinova;
using namespace clinova::calc;
using clinova::test::computeById;
using clinova::test::vals;

namespace {

const QStringList kLanguages = {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("tr")};

// A number as a result prints it: a decimal, or a line with its sign that stands for a number
// just below ("<4.69") or just above (">295") the line.
struct Printed
{
    double at = 0;
    int side = 0; // -1 just below `at`, +1 just above, 0 at it
    int decimals = 0;
};

std::optional<Printed> readPrinted(const QString &text)
{
    static const QRegularExpression kNumber(QStringLiteral("^([<>]?)(-?\\d+)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch match = kNumber.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString sign = match.captured(1);
    return Printed{.at = *parseDecimal(text.mid(sign.size())),
                   .side = sign == u"<" ? -1
                       : sign == u">"   ? 1
                                        : 0,
                   .decimals = static_cast<int>(match.captured(3).size())};
}

// A number as a reader of `lang` reads it: as readPrinted, with the point as its mark, except that
// in German and Turkish, where a point before exactly three digits groups thousands, a number with
// exactly three decimals stands after a comma ("4,688"). Nothing for a number in the other mark.
std::optional<Printed> readShown(const QString &text, const QString &lang)
{
    static const QRegularExpression kComma(QStringLiteral("^[<>]?-?\\d+,(\\d+)$"));
    const bool groupsWithPoint = lang != u"en";
    const QRegularExpressionMatch comma = kComma.match(text);
    if (comma.hasMatch()) {
        if (!groupsWithPoint || comma.captured(1).size() != 3)
            return std::nullopt;
        return readPrinted(QString(text).replace(u',', u'.'));
    }
    const std::optional<Printed> printed = readPrinted(text);
    if (printed && groupsWithPoint && printed->decimals == 3)
        return std::nullopt;
    return printed;
}

// A number read in any language written with the point: "4,688" -> "4.688".
QString withPoint(QString shown)
{
    return shown.replace(u',', u'.');
}

// A text of a German or Turkish result with a point before exactly three digits, which its reader
// takes for a thousands group: any "d.ddd", as no result groups thousands.
std::optional<QString> pointBeforeThreeDigits(const CalculatorResult &result)
{
    static const QRegularExpression kGroup(QStringLiteral("\\d\\.\\d{3}(?!\\d)"));
    for (const QString &text : {result.value, result.unit, result.label, result.interpretation}) {
        if (text.contains(kGroup))
            return text;
    }
    return std::nullopt;
}

// Whether a printed number lies in the band above `line`; a line with its sign is just beside its
// line, so "<25" lies below a line at 25 and ">295" above one at 295.
bool printedAbove(const BandLine &line, const Printed &printed)
{
    if (printed.side < 0)
        return printed.at > line.at;
    if (printed.side > 0)
        return printed.at >= line.at;
    return line.isAbove(printed.at);
}

// The band a printed number stands in among ascending lines: how many of them it lies above.
int bandOf(const QList<BandLine> &lines, const Printed &printed)
{
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const BandLine &line) { return printedAbove(line, printed); }));
}

// Texts typed just below, on and just above `x` with 0 to `mostDecimals` decimals ("24", "25",
// "26", "24.9", "25.0", ...); none at or below 0.
QStringList typedAround(double x, int mostDecimals = 2)
{
    QStringList typed;
    for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
        const double unit = std::pow(10.0, -decimals);
        const double nearest = *parseDecimal(formatFixed(x, decimals));
        for (int step = -1; step <= 1; ++step) {
            const QString text = formatFixed(nearest + step * unit, decimals);
            if (*parseDecimal(text) > 0 && !typed.contains(text))
                typed << text;
        }
    }
    return typed;
}

double typedNumber(const QString &typed)
{
    return *parseDecimal(typed);
}

// A number as a person types it: its shortest decimals, none padded ("7", "7.25", "0.064").
QString typedText(double x)
{
    std::array<char, 64> buffer{};
    const std::to_chars_result written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
}

// A value with a comma for its mark, or one line (the headline of value, unit and label, or a line
// of the interpretation) that mixes the point of the printed numbers with a decimal comma. In
// German and Turkish a comma before exactly three decimals is how a printed number keeps them.
std::optional<QString> mixedMarks(const CalculatorResult &result, const QString &lang)
{
    // A date ("15.01.2024") is no decimal number.
    static const QRegularExpression kPointMark(QStringLiteral("(?<![\\d.])\\d+\\.\\d+(?![\\d.])"));
    static const QRegularExpression kAnyComma(QStringLiteral("\\d,\\d"));
    static const QRegularExpression kCommaNotBeforeThree(QStringLiteral("\\d,(?!\\d{3}(?!\\d))\\d"));
    const QRegularExpression &kCommaMark = lang == u"en" ? kAnyComma : kCommaNotBeforeThree;
    if (result.value.contains(kCommaMark))
        return result.value;
    QStringList lines = result.interpretation.split(u'\n');
    lines << result.value + u' ' + result.unit + u' ' + result.label;
    for (const QString &line : std::as_const(lines)) {
        if (line.contains(kPointMark) && line.contains(kCommaMark))
            return line;
    }
    return std::nullopt;
}

// What no result computed from numbers typed with at most two decimals may hold in any language: a
// number with three or more decimals (after a point, or in German and Turkish either mark), or
// mixed marks.
std::optional<QString> unreadableNumber(const CalculatorResult &result, const QString &lang)
{
    // A date ("15.01.2024") is no decimal number; English quotes keep their thousands ("10,000").
    static const QRegularExpression kAfterPoint(QStringLiteral("(?<![\\d.])\\d+\\.\\d{3,}(?![\\d.])"));
    static const QRegularExpression kAfterEither(QStringLiteral("(?<![\\d.,])\\d+[.,]\\d{3,}(?![\\d.,])"));
    const QRegularExpression &kThreeDecimals = lang == u"en" ? kAfterPoint : kAfterEither;
    for (const QString &text : {result.value, result.unit, result.label, result.interpretation}) {
        if (text.contains(kThreeDecimals))
            return text;
    }
    return mixedMarks(result, lang);
}

// Whether `printed` is `exact` rounded to the decimals it is printed with.
bool roundsFrom(const Printed &printed, double exact)
{
    return printed.side == 0
        && std::fabs(printed.at - exact) <= 0.5 * std::pow(10.0, -printed.decimals) * (1 + 1e-9) + 1e-12;
}

// -1, 0 or 1 as `a` lies below, at or above `b`.
int order(double a, double b)
{
    return (a > b) - (a < b);
}

// The first capture of `pattern` in `text`, or nothing.
std::optional<QString> captured(const QString &text, const QString &pattern, int group = 1)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? std::optional<QString>(match.captured(group)) : std::nullopt;
}

QString describe(const QString &id, const ValuesMap &values, const QString &lang, const CalculatorResult &result)
{
    return id + u' ' + QString::fromStdString(values.toJson().dump()) + u' ' + lang + QStringLiteral(": ")
        + result.value + u' ' + result.unit + QStringLiteral(" | ") + result.label + QStringLiteral(" | ")
        + result.interpretation.left(300);
}

// ---- the paracetamol nomogram

// The sentences that carry the nomogram's numbers, per language: hours and both lines; the
// entered µmol/L and the level in mcg/mL; the distance below the treatment line.
struct NomogramSentences
{
    QString lines;
    QString conversion;
    QString distance;
};

const QHash<QString, NomogramSentences> &nomogramSentences()
{
    static const QHash<QString, NomogramSentences> kSentences = {
        {QStringLiteral("en"),
         {QStringLiteral(
              "At (\\S+) hours the \\*\\*treatment line is (\\S+) mcg/mL\\*\\* and the \\*\\*high-risk line is "
              "(\\S+) mcg/mL\\*\\*\\."),
          QStringLiteral("The (\\S+) µmol/L entered is \\*\\*(\\S+) mcg/mL\\*\\* \\(151\\.16 g/mol\\)\\."),
          QStringLiteral("The level is \\*\\*(\\S+) mcg/mL below\\*\\*")}},
        {QStringLiteral("de"),
         {QStringLiteral("Nach (\\S+) Stunden liegt die \\*\\*Behandlungslinie bei (\\S+) µg/ml\\*\\* und die "
                         "\\*\\*Hochrisikolinie bei (\\S+) µg/ml\\*\\*\\."),
          QStringLiteral("Die eingegebenen (\\S+) µmol/l entsprechen \\*\\*(\\S+) µg/ml\\*\\* \\(151\\.16 g/mol\\)\\."),
          QStringLiteral("Der Spiegel liegt \\*\\*(\\S+) µg/ml unter\\*\\*")}},
        {QStringLiteral("tr"),
         {QStringLiteral("(\\S+)\\. saatte \\*\\*tedavi çizgisi (\\S+) mcg/mL\\*\\*, \\*\\*yüksek risk çizgisi (\\S+) "
                         "mcg/mL\\*\\*\\."),
          QStringLiteral("Girilen (\\S+) µmol/L = \\*\\*(\\S+) mcg/mL\\*\\* \\(151\\.16 g/mol\\)\\."),
          QStringLiteral("Düzey tedavi çizgisinin \\*\\*(\\S+) mcg/mL altında\\*\\*")}},
    };
    return kSentences;
}

// Every number of one nomogram result held against its verdict and its true value; nothing when
// all agree.
std::optional<QString> checkNomogram(double hours, const QString &typedLevel, const QString &unit, const QString &lang)
{
    const ValuesMap values = vals({{"hours", hours}, {"level", typedNumber(typedLevel)}, {"unit", unit}});
    const CalculatorResult result = computeById(QStringLiteral("rumack_matthew"), values, lang);
    const auto fail = [&](const QString &why) {
        return why + QStringLiteral(" - ") + describe("rumack_matthew", values, lang, result);
    };
    const NomogramSentences &sentences = nomogramSentences()[lang];

    const QRegularExpressionMatch linesMatch = QRegularExpression(sentences.lines).match(result.interpretation);
    if (!linesMatch.hasMatch())
        return fail(QStringLiteral("no sentence with the lines"));
    if (lang != u"en") {
        if (const std::optional<QString> text = pointBeforeThreeDigits(result))
            return fail(QStringLiteral("a point before three digits: ") + *text);
        // The same numbers as in English, in the language's mark.
        if (withPoint(result.value) != computeById(QStringLiteral("rumack_matthew"), values, "en").value)
            return fail(QStringLiteral("another level than in English"));
    }
    const std::optional<Printed> level = readShown(result.value, lang);
    const std::optional<Printed> treatment = readShown(linesMatch.captured(2), lang);
    const std::optional<Printed> highRisk = readShown(linesMatch.captured(3), lang);
    if (!level || !treatment || !highRisk || level->side != 0 || treatment->side != 0 || highRisk->side != 0)
        return fail(QStringLiteral("a number that does not read in the language, or one with a sign"));
    if (!readShown(linesMatch.captured(1), lang) || withPoint(linesMatch.captured(1)) != typedText(hours))
        return fail(QStringLiteral("the hours are not those typed"));

    // The headline: the level typed, or the converted level to two decimals, more only where two
    // would put it on the other side of a line.
    const double factor = std::pow(2.0, -(hours - 4) / 4);
    const std::array<double, 2> lineAt = {bandValue(150 * factor), bandValue(300 * factor)};
    const bool molar = unit == u"umol_l";
    const double measured = bandValue(molar ? typedNumber(typedLevel) * 0.151163 : typedNumber(typedLevel));
    const auto sameSides = [&](double printed) {
        return std::all_of(lineAt.begin(), lineAt.end(), [&](double at) { return (printed >= at) == (measured >= at); });
    };
    if (!molar && withPoint(result.value) != typedText(typedNumber(typedLevel)))
        return fail(QStringLiteral("the headline is not the level as typed"));
    if (molar) {
        if (!roundsFrom(*level, measured))
            return fail(QStringLiteral("the converted level is not its true value rounded"));
        const double twoDecimals = std::round(measured * 100) / 100;
        if (level->decimals > 2 && sameSides(twoDecimals))
            return fail(QStringLiteral("the converted level with more than two decimals it does not need"));
    }

    // The lines: their true values rounded, at least as precise as the level (to at least its
    // decimals, one at least; trailing zeros dropped), each standing against the printed level as
    // the line itself does (equal only where they are equal); the printed level is on the
    // measured level's side of each line.
    if (!sameSides(level->at))
        return fail(QStringLiteral("the printed level on the other side of a line"));
    const std::array<Printed, 2> printedLines = {*treatment, *highRisk};
    const int levelDecimals = std::max(level->decimals, 1);
    for (std::size_t i = 0; i < printedLines.size(); ++i) {
        if (!roundsFrom(printedLines[i], lineAt[i]))
            return fail(QStringLiteral("a line that is not its true value rounded"));
        if (!roundsFrom(Printed{.at = printedLines[i].at, .side = 0, .decimals = levelDecimals}, lineAt[i]))
            return fail(QStringLiteral("a line with fewer decimals than the level"));
        if (order(printedLines[i].at, level->at) != order(lineAt[i], level->at))
            return fail(QStringLiteral("a line not told from the level as printed"));
        if (printedLines[i].decimals > levelDecimals) {
            const double fewer = std::pow(10.0, printedLines[i].decimals - 1);
            const double lessPrecise = std::round(lineAt[i] * fewer) / fewer;
            const bool eitherNeedsThem = order(lessPrecise, level->at) != order(lineAt[i], level->at)
                || order(std::round(lineAt[1 - i] * fewer) / fewer, level->at) != order(lineAt[1 - i], level->at);
            if (!eitherNeedsThem)
                return fail(QStringLiteral("a line with more decimals than tell the lines from the level"));
        }
    }
    const int verdict = result.severity == SevClass::low ? 0 : result.severity == SevClass::high ? 1 : 2;
    const QList<BandLine> linesAsPrinted = {{.at = treatment->at}, {.at = highRisk->at}};
    if (bandOf(linesAsPrinted, *level) != verdict)
        return fail(QStringLiteral("the level stands on the other side of a printed line"));

    // Below the treatment line: the difference of the line and the level as printed, never 0.
    const std::optional<QString> distanceText = captured(result.interpretation, sentences.distance);
    if (verdict == 0) {
        const std::optional<Printed> distance = distanceText ? readShown(*distanceText, lang) : std::nullopt;
        if (!distance)
            return fail(QStringLiteral("no distance below the treatment line"));
        const double printedDifference = treatment->at - level->at;
        if (distance->side != 0 || std::fabs(distance->at - printedDifference) > 1e-9 || !(distance->at > 0))
            return fail(QStringLiteral("a distance that is not the difference of the printed numbers, or 0"));
        if (distance->decimals > std::max(treatment->decimals, level->decimals))
            return fail(QStringLiteral("a distance with more decimals than the numbers it is the difference of"));
    } else if (distanceText) {
        return fail(QStringLiteral("a distance below the line on or above it"));
    }

    if (molar) {
        const QRegularExpressionMatch conversion =
            QRegularExpression(sentences.conversion).match(result.interpretation);
        if (!conversion.hasMatch())
            return fail(QStringLiteral("no conversion sentence"));
        if (!readShown(conversion.captured(1), lang)
            || withPoint(conversion.captured(1)) != typedText(typedNumber(typedLevel)))
            return fail(QStringLiteral("the µmol/L are not those typed"));
        if (conversion.captured(2) != result.value)
            return fail(QStringLiteral("the converted level is not the value"));
    }
    if (mixedMarks(result, lang))
        return fail(QStringLiteral("a line mixing marks"));
    return std::nullopt;
}

// ---- echoes of typed numbers

// A number a result echoes: the form around it, the field typed, numbers to type there, and the
// sentence that holds the echo in each language (the first capture, in the label or the text).
struct Echo
{
    QString id;
    ValuesMap form;
    QString field;
    QList<double> around;
    QHash<QString, QString> pattern;
};

QList<Echo> echoes()
{
    const auto same = [](const QString &pattern) {
        return QHash<QString, QString>{{"en", pattern}, {"de", pattern}, {"tr", pattern}};
    };
    return {
        {"hba1c", vals({{"mode", "hba1c_to_glucose"}}), "value", {7, 6.5, 12},
         {{"en", "for HbA1c (\\S+)%:"}, {"de", "für HbA1c (\\S+)%:"}, {"tr", "HbA1c (\\S+)% için"}}},
        {"hba1c", vals({{"mode", "glucose_to_hba1c"}}), "value", {154, 99.5},
         {{"en", "mean glucose is (\\S+) mg/dL"}, {"de", "Glukose von (\\S+) mg/dL"}, {"tr", "glukoz (\\S+) mg/dL"}}},
        {"steroid", vals({{"steroid", "methylprednisolone"}, {"target", "prednisone"}}), "dose", {1000, 40, 62.5},
         same("(\\S+) mg methylprednisolone →")},
        {"ped_resuscitation", {}, "weight", {10, 25, 5},
         {{"en", "Entered weight: (\\S+) kg"}, {"de", "Eingegebenes Gewicht: (\\S+) kg"}, {"tr", "Girilen kilo: (\\S+) kg"}}},
        {"aminoglycoside",
         vals({{"age", 50}, {"sex", "male"}, {"height", 175.0}, {"creatinine", 1.0}, {"drug", "gentamicin"}}), "weight",
         {70, 60},
         {{"en", "(?:Actual|Total) body weight: (\\S+) kg"},
          {"de", "(?:Tatsächliches Körpergewicht|Gesamtkörpergewicht): (\\S+) kg"},
          {"tr", "(?:Gerçek|Toplam) kilo: (\\S+) kg"}}},
        {"vasoactive", vals({{"weight", 70.0}, {"concentration", 4.0}}), "dose", {5, 0.1},
         {{"en", "Dose: (\\S+) mcg/kg/min"}, {"de", "Dosis: (\\S+) mcg/kg/min"}, {"tr", "Doz: (\\S+) mcg/kg/dk"}}},
        {"vasoactive", vals({{"weight", 70.0}, {"dose", 0.1}}), "concentration", {4, 0.064},
         {{"en", "Concentration: (\\S+) mg/mL"}, {"de", "Konzentration: (\\S+) mg/mL"},
          {"tr", "Konsantrasyon: (\\S+) mg/mL"}}},
        {"local_anesthetic_max", vals({{"agent", "lidocaine"}, {"vasoconstrictor", "plain"}, {"weight", 70.0}}),
         "concentration", {1, 0.5, 2},
         {{"en", "of a (\\S+)% solution"}, {"de", "einer (\\S+)%igen Lösung"}, {"tr", "\\(%(\\S+) çözeltiden"}}},
    };
}

// ---- the calculators that band a value against lines of their own

// One calculator's bands: its lines in ascending order, how a result states its verdict (the
// band, counted from below), where it prints the banded number, and the forms that put the
// number just below, on and just above each line.
struct BandedCalculator
{
    QString id;
    QList<BandLine> lines;
    std::function<int(const CalculatorResult &)> verdict;
    std::function<QString(const CalculatorResult &)> printed;
    std::function<QList<ValuesMap>(double line)> formsNear;
    // Further numbers of the result that must agree: nothing when they do.
    std::function<std::optional<QString>(const ValuesMap &, const CalculatorResult &)> agrees = nullptr;
    // Lines the result's texts name beside its bands ("≥460 ms in women"), held as lines too: the
    // printed number stands on the side of each where the true value, `exact`, lies.
    QList<BandLine> namedLines = {};
    std::function<double(const ValuesMap &)> exact = nullptr;
};

// The band named by an English label: its position in `labels`, from the lowest band up.
std::function<int(const CalculatorResult &)> labelBand(QStringList labels)
{
    return [labels](const CalculatorResult &result) { return static_cast<int>(labels.indexOf(result.label)); };
}

QString valueOf(const CalculatorResult &result)
{
    return result.value;
}

// The forms `base` with `field` typed around `x`.
QList<ValuesMap> typedForms(const ValuesMap &base, const QString &field, double x)
{
    QList<ValuesMap> forms;
    for (const QString &typed : typedAround(x))
        forms << base.with(field, typedNumber(typed));
    return forms;
}

// An echo in `text` (first capture of `pattern`) that is not the number entered under `field` as
// it was typed: neither rounded nor padded.
std::optional<QString> echoDiffers(const ValuesMap &values, const QString &field, const QString &text,
                                   const QString &pattern)
{
    const std::optional<QString> echo = captured(text, pattern);
    if (echo != typedText(values[field].asNumber()))
        return QStringLiteral("the echo of ") + field + QStringLiteral(" is not the number as typed");
    return std::nullopt;
}

// The sentence number captured by `pattern` is the value as printed.
std::optional<QString> sentenceDiffers(const CalculatorResult &result, const QString &pattern)
{
    if (captured(result.interpretation, pattern) != result.value)
        return QStringLiteral("the number in the sentence is not the value");
    return std::nullopt;
}

// The interval a renal dosing result gives, counted from "no fixed interval" up.
std::function<int(const CalculatorResult &)> intervalBand(QStringList units)
{
    return [units](const CalculatorResult &result) { return static_cast<int>(units.indexOf(result.unit)); };
}

QString crclOf(const CalculatorResult &result)
{
    return captured(result.label, QStringLiteral("^CrCl: (\\S+) mL/min")).value_or(QString());
}

QList<BandedCalculator> bandedCalculators()
{
    QList<BandedCalculator> calculators;

    calculators << BandedCalculator{
        .id = "bmi",
        .lines = {{.at = 18.5}, {.at = 25}, {.at = 30}},
        .verdict = labelBand({"Underweight", "Normal", "Overweight", "Obese"}),
        .printed = valueOf,
        .formsNear =
            [](double line) {
                QList<ValuesMap> forms;
                for (double height : {150.0, 162.5, 170.0, 175.0, 188.0})
                    forms << typedForms(vals({{"height", height}}), "weight", line * height * height / 10000);
                return forms;
            },
        .agrees =
            [](const ValuesMap &values, const CalculatorResult &result) {
                const auto weight = echoDiffers(values, "weight", result.interpretation, "Weight: (\\S+) kg");
                return weight ? weight : echoDiffers(values, "height", result.interpretation, "Height: (\\S+) cm");
            }};

    calculators << BandedCalculator{
        .id = "bfp",
        .lines = {{.at = 6}, {.at = 14}, {.at = 18}, {.at = 25}},
        .verdict = labelBand({"Essential fat", "Athlete", "Fit Range", "Average", "Higher BFP"}),
        .printed = valueOf,
        .formsNear = [](double line) {
            // Men: 495 / (1.0324 - 0.19077 log10(waist - neck) + 0.15456 log10(height)) - 450.
            QList<ValuesMap> forms;
            for (double height : {165.0, 180.0}) {
                const double exponent = (1.0324 + 0.15456 * std::log10(height) - 495 / (line + 450)) / 0.19077;
                forms << typedForms(vals({{"sex", "male"}, {"height", height}, {"neck", 38.0}}), "waist",
                                    38 + std::pow(10.0, exponent));
            }
            return forms;
        }};

    calculators << BandedCalculator{
        .id = "egfr_ckdepi",
        .lines = {{.at = 15}, {.at = 30}, {.at = 45}, {.at = 60}, {.at = 90}},
        .verdict =
            [](const CalculatorResult &result) {
                static const QStringList kStages = {"G5", "G4", "G3b", "G3a", "G2", "G1"};
                return static_cast<int>(kStages.indexOf(result.label.section(u' ', 0, 0)));
            },
        .printed = valueOf,
        .formsNear =
            [](double line) {
                // Men, creatinine above 0.9: 142 (creatinine / 0.9)^-1.2 0.9938^age.
                QList<ValuesMap> forms;
                for (int age = 30; age <= 90; age += 3) {
                    const double creatinine = 0.9 * std::pow(line / (142 * std::pow(0.9938, age)), -1 / 1.2);
                    forms << typedForms(vals({{"age", age}, {"sex", "male"}}), "creatinine", creatinine);
                }
                return forms;
            }};

    calculators << BandedCalculator{
        .id = "egfr_mdrd",
        .lines = {{.at = 30}, {.at = 60}},
        .verdict = labelBand({"Severely Decreased", "Mod. Decreased", "Normal / Mild"}),
        .printed = valueOf,
        .formsNear = [](double line) {
            QList<ValuesMap> forms;
            for (int age = 30; age <= 90; age += 3) {
                const double creatinine = std::pow(line / (175 * std::pow(age, -0.203)), -1 / 1.154);
                forms << typedForms(vals({{"age", age}, {"sex", "male"}}), "creatinine", creatinine);
            }
            return forms;
        }};

    calculators << BandedCalculator{.id = "crcl",
                                    .lines = {{.at = 60}},
                                    .verdict = labelBand({"Decreased", "Normal"}),
                                    .printed = valueOf,
                                    .formsNear = [](double line) {
                                        QList<ValuesMap> forms;
                                        for (double creatinine : {0.7, 1.0, 1.3})
                                            for (int age = 40; age <= 90; age += 5)
                                                forms << typedForms(
                                                    vals({{"age", age}, {"sex", "male"}, {"creatinine", creatinine}}),
                                                    "weight", line * 72 * creatinine / (140 - age));
                                        return forms;
                                    }};

    calculators << BandedCalculator{
        .id = "corr_ca",
        .lines = {{.at = 8.5}, {.at = 10.5, .aboveHoldsLine = false}},
        .verdict = labelBand({"Hypocalcemia", "Normal", "Hypercalcemia"}),
        .printed = valueOf,
        .formsNear = [](double line) {
            QList<ValuesMap> forms;
            for (double albumin : {2.3, 3.0, 3.7, 4.0})
                forms << typedForms(vals({{"albumin", albumin}}), "calcium", line - 0.8 * (4 - albumin));
            return forms;
        }};

    calculators << BandedCalculator{.id = "corr_na",
                                    .lines = {{.at = 135}, {.at = 145, .aboveHoldsLine = false}},
                                    .verdict = labelBand({"Hyponatremia", "Normal", "Hypernatremia"}),
                                    .printed = valueOf,
                                    .formsNear = [](double line) {
                                        QList<ValuesMap> forms;
                                        for (double glucose : {90.0, 250.0, 437.0, 612.0})
                                            forms << typedForms(vals({{"glucose", glucose}}), "sodium",
                                                                glucose > 100 ? line - 0.024 * (glucose - 100) : line);
                                        return forms;
                                    }};

    calculators << BandedCalculator{.id = "osmolarity",
                                    .lines = {{.at = 280}, {.at = 295, .aboveHoldsLine = false}},
                                    .verdict = labelBand({"Low", "Normal", "High"}),
                                    .printed = valueOf,
                                    .formsNear = [](double line) {
                                        QList<ValuesMap> forms;
                                        for (double glucose : {90.0, 100.0, 126.0})
                                            for (double bun : {7.0, 14.0, 28.0})
                                                forms << typedForms(vals({{"glucose", glucose}, {"bun", bun}}),
                                                                    "sodium", (line - glucose / 18 - bun / 2.8) / 2);
                                        return forms;
                                    }};

    calculators << BandedCalculator{
        .id = "anion_gap",
        .lines = {{.at = 12, .aboveHoldsLine = false}},
        .verdict = labelBand({"Normal", "Elevated"}),
        .printed = valueOf,
        .formsNear =
            [](double line) {
                // Chloride 104 and bicarbonate 24 take 128 off the sodium; the corrected gap adds
                // 2.5 per g/dL of albumin below 4.
                QList<ValuesMap> forms =
                    typedForms(vals({{"chloride", 104.0}, {"bicarbonate", 24.0}}), "sodium", line + 128);
                for (double albumin : {1.9, 2.0, 3.5, 3.9, 4.1}) {
                    forms << typedForms(vals({{"chloride", 104.0}, {"bicarbonate", 24.0}, {"albumin", albumin}}),
                                        "sodium", line + 128 - 2.5 * (4 - albumin));
                }
                return forms;
            },
        .agrees = [](const ValuesMap &values, const CalculatorResult &result) -> std::optional<QString> {
            if (!values.contains("albumin"))
                return std::nullopt;
            return sentenceDiffers(result, "Albumin-corrected AG: (\\S+) mEq/L");
        }};

    calculators << BandedCalculator{
        .id = "tbsa",
        .lines = {{.at = 10}, {.at = 20}},
        .verdict = labelBand({"Small Burn", "Moderate Burn", "Major Burn"}),
        .printed = valueOf,
        .formsNear = [](double line) {
            QList<ValuesMap> forms;
            for (double arm : {4.95, 5.0, 5.05})
                forms << typedForms(vals({{"age_band", "adult"}, {"arm_r", arm}}), "trunk_front", line - arm);
            return forms;
        }};

    calculators << BandedCalculator{
        .id = "opioid",
        .lines = {{.at = 50}, {.at = 90}},
        .verdict = labelBand({"Low Dose", "Moderate Dose", "High Risk"}),
        .printed = valueOf,
        .formsNear = [](double line) {
            QList<ValuesMap> forms;
            for (const auto &[opioid, factor] : {std::pair{"morphine", 1.0}, {"oxycodone", 1.5}, {"codeine", 0.15}})
                for (double frequency : {1.0, 2.0, 3.0, 4.0})
                    forms << typedForms(vals({{"opioid", opioid}, {"frequency", frequency}}), "dose",
                                        line / (factor * frequency));
            return forms;
        }};

    calculators << BandedCalculator{
        .id = "map",
        .lines = {{.at = 60}, {.at = 70}, {.at = 100, .aboveHoldsLine = false}},
        .verdict = labelBand({"Critically Low", "Low", "Normal", "High"}),
        .printed = valueOf,
        .formsNear =
            [](double line) {
                QList<ValuesMap> forms;
                for (double sbp : {80.0, 94.0, 100.0, 121.0, 140.0})
                    forms << typedForms(vals({{"sbp", sbp}}), "dbp", (3 * line - sbp) / 2);
                return forms;
            },
        .namedLines = {{.at = 65}}, // "Target MAP ≥65 mmHg"
        .exact = [](const ValuesMap &values) { return (values["sbp"].asNumber() + 2 * values["dbp"].asNumber()) / 3; }};

    calculators << BandedCalculator{
        .id = "qtc",
        .lines = {{.at = 450}, {.at = 500}},
        .verdict = labelBand({"No Clear Prolongation", "Above Sex-Specific Limit", "Marked Prolongation (≥500 ms)"}),
        .printed = valueOf,
        .formsNear =
            [](double line) {
                // Framingham: QT + 154 (1 - RR); Bazett: QT / sqrt(RR).
                QList<ValuesMap> forms;
                for (double hr : {50.0, 60.0, 75.0, 110.0}) {
                    forms << typedForms(vals({{"hr", hr}, {"formula", "framingham"}}), "qt", line - 154 * (1 - 60 / hr));
                    forms << typedForms(vals({{"hr", hr}, {"formula", "bazett"}}), "qt", line * std::sqrt(60 / hr));
                }
                return forms;
            },
        .namedLines = {{.at = 460}}, // "≥460 ms in women is generally prolonged"
        .exact = [](const ValuesMap &values) {
            const double qt = values["qt"].asNumber();
            const double rr = 60 / values["hr"].asNumber();
            return values["formula"] == "bazett" ? qt / std::sqrt(rr) : qt + 154 * (1 - rr);
        }};

    calculators << BandedCalculator{
        .id = "ascvd",
        .lines = {{.at = 5}, {.at = 7.5}, {.at = 20}},
        .verdict = labelBand({"Low Risk", "Borderline Risk", "Intermediate Risk", "High Risk"}),
        .printed = valueOf,
        .formsNear = [](double) {
            // No closed inverse: a fine grid of pressures for a few ages, once (the first line).
            static bool swept = false;
            QList<ValuesMap> forms;
            if (std::exchange(swept, true))
                return forms;
            for (int age : {45, 52, 57, 62, 70})
                for (int i = 0; i <= 800; ++i)
                    forms << vals(
                        {{"age", age}, {"sex", "male"}, {"totalChol", 200.0}, {"hdl", 50.0}, {"sbp", 100 + i * 0.1}});
            return forms;
        }};

    calculators << BandedCalculator{
        .id = "homa_ir",
        .lines = {{.at = 1}, {.at = 2}},
        .verdict = labelBand({"Lower HOMA-IR", "Intermediate HOMA-IR", "Higher HOMA-IR"}),
        .printed = valueOf,
        .formsNear =
            [](double line) {
                QList<ValuesMap> forms;
                for (double glucose : {81.0, 90.0, 100.0, 126.0})
                    forms << typedForms(vals({{"glucose", glucose}}), "insulin", line * 405 / glucose);
                return forms;
            },
        .agrees = [](const ValuesMap &,
                     const CalculatorResult &result) { return sentenceDiffers(result, "^HOMA-IR (\\S+)\\. "); }};

    const auto renalForms = [](double line) {
        // Man, 70 kg, 175 cm: CrCl = (140 - age) 70 / (72 creatinine).
        QList<ValuesMap> forms;
        for (int age : {30, 50, 70, 90})
            forms << typedForms(
                vals({{"age", age}, {"sex", "male"}, {"weight", 70.0}, {"height", 175.0}, {"drug", "gentamicin"}}),
                "creatinine", (140.0 - age) * 70 / (72 * line));
        return forms;
    };
    calculators << BandedCalculator{
        .id = "vanco",
        .lines = {{.at = 20}, {.at = 50, .aboveHoldsLine = false}, {.at = 80, .aboveHoldsLine = false}},
        .verdict = intervalBand({"", "q24h", "q12h", "q8h"}),
        .printed = crclOf,
        .formsNear = renalForms};
    calculators << BandedCalculator{.id = "aminoglycoside",
                                    .lines = {{.at = 20}, {.at = 40}, {.at = 60}},
                                    .verdict = intervalBand({"", "q48h", "q36h", "q24h"}),
                                    .printed = crclOf,
                                    .formsNear = renalForms,
                                    .agrees = [](const ValuesMap &values, const CalculatorResult &result) {
                                        return echoDiffers(values, "weight", result.label,
                                                           "Actual body weight: (\\S+) kg");
                                    }};

    calculators << BandedCalculator{
        .id = "bicarb_deficit",
        .lines = {{.at = 0, .aboveHoldsLine = false}},
        .verdict = labelBand({"No calculated bicarbonate deficit", "Approximate HCO₃⁻ deficit"}),
        .printed = valueOf,
        .formsNear =
            [](double) {
                QList<ValuesMap> forms;
                for (double weight : {1.0, 3.0, 70.0}) {
                    forms << vals({{"weight", weight}, {"current_hco3", 14.0}, {"target_hco3", 14.0}});
                    for (const QString &gap : typedAround(0.01))
                        forms << vals(
                            {{"weight", weight}, {"current_hco3", 14.0}, {"target_hco3", 14 + typedNumber(gap)}});
                }
                return forms;
            },
        .agrees = [](const ValuesMap &, const CalculatorResult &result) -> std::optional<QString> {
            if (result.label == u"No calculated bicarbonate deficit")
                return std::nullopt;
            return sentenceDiffers(result, "deficit (\\S+) mEq\\.");
        }};

    calculators << BandedCalculator{
        .id = "curreri",
        .lines = {{.at = 20}, {.at = 40}},
        .verdict = labelBand(
            {"Smaller Burn — Legacy Estimate", "Major Burn — Legacy Estimate", "Extensive Burn — Legacy Estimate"}),
        .printed =
            [](const CalculatorResult &result) {
                return captured(result.interpretation, "%TBSA: (\\S+)\\. ").value_or(QString());
            },
        .formsNear =
            [](double line) {
                return typedForms(vals({{"weight", 70.5}}), "tbsa", line);
            },
        .agrees =
            [](const ValuesMap &values, const CalculatorResult &result) {
                return echoDiffers(values, "weight", result.interpretation, "Weight: (\\S+) kg");
            }};

    calculators << BandedCalculator{
        .id = "ped_resuscitation",
        .lines = {{.at = 5, .aboveHoldsLine = false},
                  {.at = 10, .aboveHoldsLine = false},
                  {.at = 14, .aboveHoldsLine = false},
                  {.at = 18, .aboveHoldsLine = false},
                  {.at = 22, .aboveHoldsLine = false},
                  {.at = 30, .aboveHoldsLine = false}},
        .verdict =
            [](const CalculatorResult &result) {
                static const QStringList kTubes = {"3.5", "4.0", "4.5", "5.0", "5.5", "6.0", "6.5"};
                return static_cast<int>(
                    kTubes.indexOf(captured(result.interpretation, "(\\S+) \\(Uncuffed\\)").value_or(QString())));
            },
        .printed =
            [](const CalculatorResult &result) {
                return captured(result.label, "^Entered weight: (\\S+) kg$").value_or(QString());
            },
        .formsNear = [](double line) { return typedForms({}, "weight", line); },
        .agrees =
            [](const ValuesMap &values, const CalculatorResult &result) {
                return echoDiffers(values, "weight", result.label, "^Entered weight: (\\S+) kg$");
            }};
    return calculators;
}

// Every number of one banded result held against its verdict; nothing when all agree.
std::optional<QString> checkBanded(const BandedCalculator &calculator, const ValuesMap &values)
{
    const CalculatorResult english = computeById(calculator.id, values, QStringLiteral("en"));
    const auto fail = [&](const QString &why, const CalculatorResult &result, const QString &lang) {
        return why + QStringLiteral(" - ") + describe(calculator.id, values, lang, result);
    };
    const int verdict = calculator.verdict(english);
    if (verdict < 0)
        return fail(QStringLiteral("no verdict"), english, QStringLiteral("en"));
    const QString text = calculator.printed(english);
    const std::optional<Printed> printed = readPrinted(text);
    if (!printed)
        return fail(QStringLiteral("a banded number that does not read: ") + text, english, QStringLiteral("en"));
    if (bandOf(calculator.lines, *printed) != verdict)
        return fail(QStringLiteral("the number stands on the other side of a line"), english, QStringLiteral("en"));
    if (printed->side != 0) {
        const QList<BandLine> lines = calculator.lines + calculator.namedLines;
        const bool isLine =
            std::any_of(lines.begin(), lines.end(), [&](const BandLine &line) { return line.at == printed->at; });
        if (!isLine && printed->at != 0.01)
            return fail(QStringLiteral("a sign before a number that is no line"), english, QStringLiteral("en"));
        // Where the value is the line with its sign, what other screens read is the number
        // itself, on the verdict's side.
        const std::optional<Printed> plain = readPrinted(english.plainValue());
        if (text == english.value && (!plain || plain->side != 0 || bandOf(calculator.lines, *plain) != verdict))
            return fail(QStringLiteral("no plain number on the verdict's side behind the line"), english,
                        QStringLiteral("en"));
    }
    if (calculator.agrees) {
        if (const std::optional<QString> why = calculator.agrees(values, english))
            return fail(*why, english, QStringLiteral("en"));
    }
    if (calculator.exact) {
        const double exact = bandValue(calculator.exact(values));
        if (printed->side == 0 && !roundsFrom(*printed, exact))
            return fail(QStringLiteral("a number that is not its true value rounded"), english, QStringLiteral("en"));
        for (const BandLine &line : calculator.lines + calculator.namedLines) {
            if (printedAbove(line, *printed) != line.isAbove(exact))
                return fail(QStringLiteral("the number stands on the other side of a line the result names"), english,
                            QStringLiteral("en"));
        }
    }
    for (const QString &lang : kLanguages) {
        const CalculatorResult result = lang == u"en" ? english : computeById(calculator.id, values, lang);
        // A value that is a number is the same number in every language.
        if (result.severity != english.severity || (readPrinted(english.value) && result.value != english.value))
            return fail(QStringLiteral("another value or verdict than in English"), result, lang);
        if (unreadableNumber(result, lang))
            return fail(QStringLiteral("a number with three decimals, or a line mixing marks"), result, lang);
    }
    return std::nullopt;
}

// A form of every calculator with each number typed as `number` gives it, with at most two
// decimals or, with `threeDecimals`, with exactly three, each choice at its first or last option
// and each checkbox `ticked`.
ValuesMap sampleForm(const Calculator &calculator, const std::function<double(const CalculatorField &)> &number,
                     bool threeDecimals, bool lastOption, bool ticked)
{
    ValuesMap values;
    for (const CalculatorField &field : calculator.fields) {
        switch (field.type) {
        case FieldType::number: {
            const CalculatorField limited = withLimitsFor(field, values);
            // Typed with at most two decimals, above 0; or with a third decimal of 5 within the limits.
            double typed = std::max(typedNumber(formatFixed(number(limited), 2)), 0.01);
            if (threeDecimals)
                typed = typedNumber(formatFixed(typed + (limited.max && typed + 0.005 > *limited.max ? -0.005 : 0.005), 3));
            values.insert(field.id, typed);
            break;
        }
        case FieldType::select:
        case FieldType::select3:
            values.insert(field.id, field.optionAt(lastOption ? field.optionCount() - 1 : 0));
            break;
        case FieldType::checkbox:
            values.insert(field.id, ticked);
            break;
        case FieldType::date:
            values.insert(field.id, QStringLiteral("2024-01-15"));
            break;
        }
    }
    return values;
}

// The first result of every calculator's sample forms, in each language, that `unreadable` finds
// fault with, described; nothing when none is.
std::optional<QString> firstUnreadableResult(
    bool threeDecimals, const std::function<std::optional<QString>(const CalculatorResult &, const QString &)> &unreadable)
{
    const std::array<std::function<double(const CalculatorField &)>, 5> numbers = {
        [](const CalculatorField &field) { return field.min.value_or(1); },
        [](const CalculatorField &field) { return field.max.value_or(100); },
        [](const CalculatorField &field) { return (field.min.value_or(0) + field.max.value_or(100)) / 2; },
        [](const CalculatorField &field) { return (field.min.value_or(0) + field.max.value_or(100)) / 3 + 0.37; },
        [](const CalculatorField &field) { return field.min.value_or(0) + 0.05; },
    };
    for (const Calculator &calculator : allCalculators()) {
        for (const auto &number : numbers) {
            for (bool lastOption : {false, true}) {
                for (bool ticked : {false, true}) {
                    const ValuesMap values = sampleForm(calculator, number, threeDecimals, lastOption, ticked);
                    for (const QString &lang : kLanguages) {
                        CalculatorResult result;
                        try {
                            result = calculator.compute(values, lang);
                        } catch (const IntegerConversionError &) {
                            continue;
                        }
                        if (unreadable(result, lang))
                            return describe(calculator.id, values, lang, result);
                    }
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

class TestPrintedNumbers : public QObject
{
    Q_OBJECT

private slots:
    // The nomogram at every half hour from 4 to 24 h, levels typed just below, on and just above
    // each line in mcg/mL and µmol/L with 0 to 3 decimals, in three languages.
    void nomogramNumbersAgreeWithTheVerdict()
    {
        int checked = 0;
        for (int halfHours = 8; halfHours <= 48; ++halfHours) {
            const double hours = halfHours / 2.0;
            const double factor = std::pow(2.0, -(hours - 4) / 4);
            for (double line : {150 * factor, 300 * factor}) {
                for (const auto &[unit, perMcg] : {std::pair{"mcg_ml", 1.0}, {"umol_l", 1 / 0.151163}}) {
                    for (const QString &typed : typedAround(line * perMcg, 3)) {
                        for (const QString &lang : kLanguages) {
                            const std::optional<QString> failure = checkNomogram(hours, typed, unit, lang);
                            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
                            ++checked;
                        }
                    }
                }
            }
        }
        QVERIFY(checked > 5000);
    }

    // Every echo of a typed number is the number as typed, in every language: typed with 0 to 3
    // decimals around a few values, never rounded and never padded ("7", not "7.0"), three decimals
    // after a comma in German and Turkish ("7,125").
    void echoesAreTheNumbersTyped_data()
    {
        QTest::addColumn<int>("index");
        const QList<Echo> all = echoes();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].id + u' ' + all[i].field)) << i;
    }
    void echoesAreTheNumbersTyped()
    {
        QFETCH(int, index);
        const Echo echo = echoes().at(index);
        for (double x : echo.around) {
            const QStringList typed = typedAround(x) << formatFixed(x + 0.125, 3);
            for (const QString &text : typed) {
                const ValuesMap values = echo.form.with(echo.field, typedNumber(text));
                for (const QString &lang : kLanguages) {
                    const CalculatorResult result = computeById(echo.id, values, lang);
                    const QString printed = result.label + u'\n' + result.interpretation;
                    const QString echoed = captured(printed, echo.pattern[lang]).value_or(QString());
                    QVERIFY2(readShown(echoed, lang) && withPoint(echoed) == typedText(typedNumber(text)),
                             qPrintable(text + QStringLiteral(" - ") + describe(echo.id, values, lang, result)));
                }
            }
        }
    }

    void bandedNumbersAgreeWithTheVerdict_data()
    {
        QTest::addColumn<int>("index");
        const QList<BandedCalculator> calculators = bandedCalculators();
        for (int i = 0; i < calculators.size(); ++i)
            QTest::newRow(qPrintable(calculators[i].id)) << i;
    }
    void bandedNumbersAgreeWithTheVerdict()
    {
        QFETCH(int, index);
        const BandedCalculator calculator = bandedCalculators().at(index);
        QSet<int> verdicts;
        for (const BandLine &line : calculator.lines + calculator.namedLines) {
            for (const ValuesMap &values : calculator.formsNear(line.at)) {
                const std::optional<QString> failure = checkBanded(calculator, values);
                QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
                verdicts.insert(calculator.verdict(computeById(calculator.id, values)));
            }
        }
        // The forms reach both sides of every line.
        QCOMPARE(verdicts.size(), calculator.lines.size() + 1);
    }

    // No result of any calculator, in any language, prints a number with three digits after its
    // point, or a line that mixes the printed numbers' point with a decimal comma.
    void everyResultReadsAsDecimals()
    {
        const std::optional<QString> failure = firstUnreadableResult(false, unreadableNumber);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }

    // Numbers typed with three decimals: no result of any calculator, in German or Turkish,
    // prints a point before three digits (an echo "70,005", never "70.005"), and in no language
    // does a line mix the marks otherwise.
    void everyResultOfThreeDecimalsReadsInItsLanguage()
    {
        const std::optional<QString> failure =
            firstUnreadableResult(true, [](const CalculatorResult &result, const QString &lang) {
                const std::optional<QString> grouped = lang == u"en" ? std::nullopt : pointBeforeThreeDigits(result);
                return grouped ? grouped : mixedMarks(result, lang);
            });
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }
};

QTEST_GUILESS_MAIN(TestPrintedNumbers)
#include "tst_printed_numbers.moc"
