/*
 * Turns typed texts, taps and picked dates into the values map of a calculator form, and turns
 * that map back into the texts, errors, labels and icons of its controls. Typed numbers go through
 * readNumberText and typed dates through typedDate; what cannot be read is stored as null. When a
 * control is refreshed, its present text is first compared with the stored value and replaced only
 * if the two disagree. Limits apply when values leave the form: refusedNumberFields names the
 * offending fields and enteredValues blanks out-of-range numbers. The functions hold no form
 * state: edits return a changed copy, and typed texts come from a FormEntryMemory passed in.
 */
#include "assessment/calc_form_rules.h"

#include "text/i18n.h"
#include "base/number_format.h"
#include "base/typed_number.h"
#include "text/date_text.h"
#include "text/typed_number_message.h"
#include "calculators/value_readers.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace clinova::calc_form {

namespace {

// A piece of a field id and the icon it selects. Both are plain ASCII, because numberPrefixIcon
// reads them as Latin-1.
struct IconByIdPart
{
    const char *part;
    const char *icon;
};

// The first row whose part occurs in the field id wins.
constexpr std::array<IconByIdPart, 7> kPrefixIcons = {{
    {"weight", "monitor_weight_outlined"},
    {"height", "height_rounded"},
    {"age", "cake_outlined"},
    {"hr", "favorite_border"},
    {"heart", "favorite_border"},
    {"bp", "speed_outlined"},
    {"temp", "thermostat_outlined"},
}};

// Options that carry their own labels in every language.
struct BuiltInOption
{
    // Compared whole and case-sensitively with a text option, so "Male" misses the table and goes
    // on to optLabel.
    const char *code;
    const char *en;
    const char *de;
    const char *other; // Turkish, and every language but "en" and "de"
};

constexpr std::array<BuiltInOption, 4> kBuiltInOptions = {{
    {"male", "Male", "Männlich", "Erkek"},
    {"female", "Female", "Weiblich", "Kadın"},
    {"yes", "Yes", "Ja", "Evet"},
    {"no", "No", "Nein", "Hayır"},
}};

// Due dates lie ahead: their picker reaches this many days past today.
constexpr qint64 kDueDateDaysAhead = 300;

// The id has to match in full. For a field not named here lastSelectableDate stops at today, so
// typedDate refuses its later dates too.
bool isDueDateField(const QString &fieldId)
{
    return fieldId == QLatin1String("usg_edd");
}

} // namespace

// The range taken from the field takes part in the reading. numberTextError passes the same one,
// so the stored number and the message shown rest on the same reading of the text.
std::optional<double> readNumberText(const CalculatorField &field, const TypedText &typed, const QString &lang)
{
    return typed.read(lang, typedNumberRange(field)).number();
}

Value numberTextValue(const CalculatorField &field, const TypedText &typed, const QString &lang)
{
    const std::optional<double> number = readNumberText(field, typed, lang);
    return number ? Value(*number) : Value::null();
}

ValuesMap withValue(const ValuesMap &values, const QString &fieldId, const Value &value)
{
    // An absent value is stored as null, so the key exists after the edit. The two states differ
    // for the controls: dateTextForValue empties the text for absent but keeps a half-typed one
    // for null.
    return values.with(fieldId, value.isAbsent() ? Value::null() : value);
}

ValuesMap withAllCheckboxKeys(const QList<CalculatorField> &fields, const ValuesMap &values)
{
    ValuesMap next = values;
    for (const CalculatorField &field : fields) {
        // The contains test protects boxes that are already ticked; without it every call would
        // reset them to false.
        if (field.type == FieldType::checkbox && !next.contains(field.id))
            next.insert(field.id, false);
    }
    return next;
}

ValuesMap withCheckbox(const QList<CalculatorField> &fields, const ValuesMap &values, const CalculatorField &field,
                       bool checked)
{
    ValuesMap next = withAllCheckboxKeys(fields, values);
    if (checked && field.exclusiveGroup) {
        // The loop clears the whole group, the ticked field included, so the field's own key has
        // to be written after it. With A ticked in a group of A and B, ticking B sets both to
        // false and then B to true. Unticking skips the loop and leaves the other members alone.
        for (const CalculatorField &member : fields) {
            if (member.type == FieldType::checkbox && member.exclusiveGroup == field.exclusiveGroup)
                next.insert(member.id, false);
        }
    }
    next.insert(field.id, checked);
    return next;
}

ValuesMap withChipTapped(const ValuesMap &values, const CalculatorField &field, qsizetype optionIndex)
{
    const Value option = field.optionAt(optionIndex);
    // An index for which optionAt gives no option leaves the map untouched instead of clearing the
    // field.
    if (option.isAbsent())
        return values;
    const Value &current = values.value(field.id);
    return withValue(values, field.id, current == option ? Value::null() : option);
}

QString dateValueText(QDate date)
{
    // The ISO form does not depend on the locale, and dateDisplayText parses with the same
    // constant, so the two must change together. An invalid date gives an empty string.
    return date.toString(Qt::ISODate);
}

bool numberWithinLimits(const CalculatorField &field, double number)
{
    // Finiteness is tested first because both comparisons are false for NaN, which would otherwise
    // pass. The bounds themselves are allowed: with limits 1 and 300, 300 passes and 300.5 does
    // not.
    return std::isfinite(number) && !(field.min && number < *field.min) && !(field.max && number > *field.max);
}

bool numberTextAccepted(const CalculatorField &field, const TypedText &typed, const QString &lang)
{
    return numberTextError(field, typed, lang).isEmpty();
}

QString numberTextError(const CalculatorField &field, const TypedText &typed, const QString &lang)
{
    const FieldRange range = typedNumberRange(field);
    const TypedNumber read = typed.read(lang, range);
    if (read.isEmpty() || (read.isNumber() && numberWithinLimits(field, read.value)))
        return {};
    // The reader's own message has precedence; numberErrorText steps in when it has none. An empty
    // return means accepted to numberTextAccepted and refusedNumberFields, so a refused text must
    // not leave here with an empty message.
    if (QString error = typedNumberError(read, typed.text, lang, range, field.min, field.max); !error.isEmpty())
        return error;
    return numberErrorText(field, lang);
}

TypedText shownNumberText(const CalculatorField &field, const Value &value, const FormEntryMemory *memory,
                          const QString &lang)
{
    const QString valueShown = numberValueText(value, lang);
    // Without a memory there is no typed text to prefer, so the value's own text is shown.
    if (!memory)
        return {valueShown, {}};
    const QString kept = memory->typedText(field.id, valueShown);
    // The inner shownText gives the kept text the TypedText form that numberTextForValue needs to
    // read it again; the outer one does the same for the text finally chosen, since callers pass
    // the result on to numberTextError.
    return memory->shownText(field.id, numberTextForValue(field, memory->shownText(field.id, kept), value, lang));
}

QList<RefusedField> refusedNumberFields(const QString &calculatorId, const QList<CalculatorField> &fields,
                                        const ValuesMap &values, const FormEntryMemory *memory, const QString &lang)
{
    QList<RefusedField> refused;
    for (const CalculatorField &ownField : fields) {
        if (ownField.type != FieldType::number)
            continue;
        // The limits can depend on the other entries, so they are worked out from the map for each
        // field. enteredValues does the same; if the two differed, a number could be blanked for
        // the calculator with no error on show.
        const CalculatorField field = withLimitsFor(ownField, values);
        // What the form stores there: nothing, null or a number (a text it never stores is left
        // to the calculator).
        const Value &value = values.value(field.id);
        if (!value.isAbsent() && !value.isNull() && !value.isNumber())
            continue;
        const TypedText shown = shownNumberText(field, value, memory, lang);
        if (QString error = numberTextError(field, shown, lang); !error.isEmpty())
            refused.append({fieldLabelText(calculatorId, field, lang), std::move(error)});
    }
    return refused;
}

CalculatorResult refusedFieldsResult(const QList<RefusedField> &refused, const QString &lang)
{
    QStringList labels;
    QStringList lines;
    for (const RefusedField &field : refused) {
        labels.append(field.label);
        lines.append(field.label + QStringLiteral(": ") + field.error);
    }
    // The singular wording is used for exactly one field. An empty list would still produce a
    // result, with the plural wording and no names, so test the list before calling.
    return {.value = calc::kEmDash,
            .unit = {},
            .label = t(labels.size() == 1 ? QStringLiteral("ui.fieldRefused") : QStringLiteral("ui.fieldsRefused"), lang)
                         .replace(QLatin1String("{fields}"), labels.join(QStringLiteral(", "))),
            .severity = SevClass::mod,
            .interpretation = lines.join(u'\n')};
}

ValuesMap enteredValues(const QList<CalculatorField> &fields, const ValuesMap &values)
{
    ValuesMap entered = values;
    for (const CalculatorField &field : fields) {
        const Value &value = values.value(field.id);
        // Limits come from the untouched values, not from the copy, so blanking one field does not
        // shift the limits of a later one. In a field of 1 to 300, 600 becomes null and 300 stays.
        if (field.type == FieldType::number && value.isNumber()
            && !numberWithinLimits(withLimitsFor(field, values), value.asNumber()))
            entered.insert(field.id, Value::null());
    }
    return entered;
}

QString numberRangeText(const CalculatorField &field, const QString &lang)
{
    if (field.min && field.max)
        return numberHint(field, lang);
    // One-sided ranges are written here because numberHint gives nothing unless both bounds are
    // set.
    if (field.min)
        return QStringLiteral("\u2265 ") + formatBound(*field.min, lang);
    if (field.max)
        return QStringLiteral("\u2264 ") + formatBound(*field.max, lang);
    return {};
}

QString numberErrorText(const CalculatorField &field, const QString &lang)
{
    const QString range = numberRangeText(field, lang);
    if (range.isEmpty())
        return t(QStringLiteral("ui.enterNumber"), lang);
    return t(QStringLiteral("ui.allowedRange"), lang).replace(QLatin1String("{range}"), range);
}

QString valueText(const Value &value)
{
    if (value.isAbsent() || value.isNull())
        return {};
    return value.toString();
}

QString numberValueText(const Value &value, const QString &lang)
{
    return value.isReal() ? typedNumberText(value.asNumber(), lang) : valueText(value);
}

QString numberTextForValue(const CalculatorField &field, const TypedText &current, const Value &newValue,
                           const QString &lang)
{
    if (newValue.isReal())
        return typedNumberTextFor(current, newValue.asNumber(), lang, typedNumberRange(field));
    const std::optional<double> number = readNumberText(field, current, lang);
    const bool newIsEmpty = newValue.isAbsent() || newValue.isNull();
    // For an empty value the text stays only while it reads as no number: "1.2.3" is kept, whereas
    // a leftover "12" gives way to an empty text. For any other value it stays when its number
    // equals that value.
    if (newIsEmpty ? !number : (number && Value(*number) == newValue))
        return current.text;
    return numberValueText(newValue, lang);
}

bool isChecked(const Value &value)
{
    // The type is tested before asBool, so a number or a text in the map does not count as ticked.
    return value.isBool() && value.asBool();
}

qsizetype selectedOption(const CalculatorField &field, const Value &value)
{
    // Null is what withChipTapped stores for a withdrawn choice, so it must not select an option.
    if (value.isNull())
        return -1;
    return field.optionIndexOf(value);
}

QString fieldLabelText(const QString &calculatorId, const CalculatorField &field, const QString &lang)
{
    return plainText(fieldLabel(calculatorId, field.id, lang));
}

QString optionLabel(const QString &calculatorId, const CalculatorField &field, const Value &option,
                    const QString &lang)
{
    if (option.isLabels()) {
        const LabelMap &labels = option.asLabels();
        // The first code present wins, so a map with "tr" and "en" asked for "fr" gives the
        // Turkish text.
        for (const QString &code : {lang, QStringLiteral("tr"), QStringLiteral("en")}) {
            if (labels.contains(code))
                return labels.text(code);
        }
        return option.toString();
    }
    if (option.isText()) {
        for (const BuiltInOption &builtIn : kBuiltInOptions) {
            if (option.asText() == QLatin1String(builtIn.code)) {
                const char *text = lang == QLatin1String("en")   ? builtIn.en
                                   : lang == QLatin1String("de") ? builtIn.de
                                                                 : builtIn.other;
                // The labels hold characters outside ASCII, such as "ä" and "ı", and must be
                // decoded as UTF-8; only the codes can be compared as Latin-1.
                return QString::fromUtf8(text);
            }
        }
    }
    return optLabel(calculatorId, field.id, option, lang);
}

QString numberHint(const CalculatorField &field, const QString &lang)
{
    if (!field.min || !field.max)
        return {};
    return formatBound(*field.min, lang) + QStringLiteral(" \u2013 ") + formatBound(*field.max, lang);
}

QString numberPrefixIcon(const QString &fieldId)
{
    for (const IconByIdPart &row : kPrefixIcons) {
        if (fieldId.contains(QLatin1String(row.part)))
            return QString::fromLatin1(row.icon);
    }
    return {};
}

// The tests run in order and the first hit decides, so an id with both "weight" and "age" gets
// "kg". Only the age unit changes with the language, Turkish serving all but English and German.
QString numberSuffix(const QString &fieldId, const QString &lang)
{
    if (fieldId.contains(QLatin1String("weight")))
        return QStringLiteral("kg");
    if (fieldId.contains(QLatin1String("height")))
        return QStringLiteral("cm");
    if (fieldId.contains(QLatin1String("age"))) {
        if (lang == QLatin1String("en"))
            return QStringLiteral("years");
        if (lang == QLatin1String("de"))
            return QStringLiteral("Jahre");
        return QStringLiteral("yıl");
    }
    if (fieldId.contains(QLatin1String("creatinine")) || fieldId.contains(QLatin1String("cr")))
        return QStringLiteral("mg/dL");
    return {};
}

QString pointsText(const std::optional<double> &points, const QString &lang)
{
    // The negated comparison also turns away NaN, which a test for <= 0 would let through.
    if (!points || !(*points > 0))
        return {};
    const QString number = formatBound(*points, lang);
    // Only exactly 1 takes the singular: 1 gives "+1 point" and 1.5 takes "points". The Turkish
    // word has one form for both.
    const bool one = *points == 1.0;
    const QString word = lang == QLatin1String("en")   ? (one ? QStringLiteral("point") : QStringLiteral("points"))
                         : lang == QLatin1String("de") ? (one ? QStringLiteral("Punkt") : QStringLiteral("Punkte"))
                                                       : QStringLiteral("puan");
    return QLatin1Char('+') + number + QLatin1Char(' ') + word;
}

QString checkboxLabelText(const QString &label, const std::optional<double> &points)
{
    if (!points || !(*points > 0))
        return label;
    // The points as our labels write them: whole, or with one decimal mark of either kind.
    static const QRegularExpression trailingPoints(
        QStringLiteral("\\s*[(\\[]\\s*\\+\\s*(\\d+)(?:[.,](\\d+))?\\s*(?:points?|puan|punkte?|pkt\\.?|pts?\\.?)?\\s*[)\\]]\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = trailingPoints.match(label);
    if (!match.hasMatch())
        return label;
    // A whole number leaves the second capture empty, so "(+3)" arrives as "3." and "[+1,5]" as
    // "1.5"; parseDecimal has to read both forms. When the label states another number than the
    // row's points, it is kept whole.
    const std::optional<double> stated = parseDecimal(match.captured(1) + u'.' + match.captured(2));
    if (!stated || *stated != *points)
        return label;
    // The match begins at the blanks before the bracket, so "Diabetes (+2 points)" with 2 points
    // becomes "Diabetes" without a trailing space.
    return label.left(match.capturedStart(0));
}

QDate firstSelectableDate()
{
    return QDate(1900, 1, 1);
}

QDate lastSelectableDate(const QString &fieldId, QDate today)
{
    return isDueDateField(fieldId) ? today.addDays(kDueDateDaysAhead) : today;
}

int dateKey(QDate date)
{
    // Month and day each get two decimal places, so keys sort like the dates: 2024, 3 and 9 give
    // 20240000 + 300 + 9 = 20240309. An invalid date has zero for each part and gives 0.
    return date.year() * 10000 + date.month() * 100 + date.day();
}

QDate typedDate(const CalculatorField &field, QStringView text, const QString &lang, QDate today)
{
    const QDate date = parseLocalDate(text, lang);
    // Both ends of the range are allowed. A real date outside it is returned just like an
    // unreadable text, so dateTextValue stores null for either.
    if (!date.isValid() || date < firstSelectableDate() || date > lastSelectableDate(field.id, today))
        return {};
    return date;
}

Value dateTextValue(const CalculatorField &field, QStringView text, const QString &lang, QDate today)
{
    const QDate date = typedDate(field, text, lang, today);
    return date.isValid() ? Value(dateValueText(date)) : Value::null();
}

bool dateTextAccepted(const CalculatorField &field, QStringView text, const QString &lang, QDate today)
{
    // dateTextValue gives null for an empty text and for a bad one alike; this check tells them
    // apart. Blanks alone count as empty.
    return text.trimmed().isEmpty() || typedDate(field, text, lang, today).isValid();
}

QString dateDisplayText(const Value &value, const QString &lang)
{
    const QString stored = valueText(value);
    const QDate date = QDate::fromString(stored, Qt::ISODate);
    return date.isValid() ? localDateText(date, lang) : stored;
}

// Texts are compared by what they would store, not by their characters. A half-typed date would
// store null, so it stays while the value is null; a complete date in range would not, so a null
// value replaces it with an empty text.
QString dateTextForValue(const CalculatorField &field, const QString &currentText, const Value &newValue,
                         const QString &lang, QDate today)
{
    // Nothing entered (a new form, a reset): the field is empty.
    if (newValue.isAbsent())
        return {};
    // The text names the value, or, while the value is null, is still being typed.
    if (dateTextValue(field, currentText, lang, today).identical(newValue))
        return currentText;
    return dateDisplayText(newValue, lang);
}

} // namespace clinova::calc_form
