/*
 * Presents a calculator's fields as list rows and turns user input into new values maps. An edit
 * looks up its row's field, builds a changed copy of m_values and emits it; m_values itself
 * changes only when the owner hands a map back through setValuesMap, which then signals the rows
 * that differ. Typed texts take a second path through the entry memory, so that an input can show
 * what was typed rather than the value's own text. Reading, checking and formatting are left to
 * the calc_form functions, which get the language, and where needed the current limits and today's
 * date, from here.
 */
#include "assessment/calc_form_model.h"

#include "calculators/all_calculators.h"
#include "text/localization_overlay_events.h"
#include "assessment/calc_form_rules.h"
#include "text/i18n.h"

#include <QDate>
#include <QVariantList>
#include <QVariantMap>

#include <utility>

namespace clinova {

using namespace calc_form;

namespace {

// Roles that follow the language (and the translation overlay).
const QList<int> kTextRoles = {CalcFormModel::LabelRole,      CalcFormModel::HintRole,
                               CalcFormModel::SuffixRole,     CalcFormModel::OptionsRole,
                               CalcFormModel::PointsTextRole, CalcFormModel::RangeErrorRole,
                               CalcFormModel::ValueTextRole};
// Roles that follow the limits of a number field (withLimitsFor).
const QList<int> kLimitRoles = {CalcFormModel::HintRole, CalcFormModel::RangeErrorRole};
// Roles that follow the values map.
const QList<int> kStateRoles = {CalcFormModel::ValueTextRole, CalcFormModel::SelectedIndexRole,
                                CalcFormModel::CheckedRole};

} // namespace

// Tests for the exact type and converts nothing: a QVariantMap made from a JavaScript object also
// gives the empty map.
ValuesMap valuesMapFromVariant(const QVariant &variant)
{
    if (variant.metaType() == QMetaType::fromType<ValuesMap>())
        return variant.value<ValuesMap>();
    return {};
}

CalcFormModel::CalcFormModel(QObject *parent) : QAbstractListModel(parent)
{
    // The overlay can change texts while the language stays the same, so setLang alone would not
    // refresh them. With `this` as context the connection ends with the model.
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &CalcFormModel::refreshTexts);
}

int CalcFormModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent gives 0. The default argument also lets this
    // function serve as the reader of `count`.
    return parent.isValid() ? 0 : int(m_fields.size());
}

QHash<int, QByteArray> CalcFormModel::roleNames() const
{
    return {{FieldIdRole, "fieldId"},
            {FieldTypeRole, "fieldType"},
            {LabelRole, "label"},
            {HintRole, "hint"},
            {PrefixIconRole, "prefixIcon"},
            {SuffixRole, "suffix"},
            {OptionsRole, "options"},
            {PointsTextRole, "pointsText"},
            {ExclusiveGroupRole, "exclusiveGroup"},
            {ValueTextRole, "valueText"},
            {SelectedIndexRole, "selectedIndex"},
            {CheckedRole, "checked"},
            {DateFirstRole, "dateFirst"},
            {DateLastRole, "dateLast"},
            {DateInitialRole, "dateInitial"},
            {RangeErrorRole, "rangeError"}};
}

QVariant CalcFormModel::data(const QModelIndex &index, int role) const
{
    const CalculatorField *field = index.isValid() ? fieldAt(index.row()) : nullptr;
    if (!field)
        return {};
    const bool isNumber = field->type == FieldType::number;
    const bool isDate = field->type == FieldType::date;
    const Value &value = m_values.value(field->id);
    switch (role) {
    case FieldIdRole:
        return field->id;
    case FieldTypeRole:
        return fieldTypeName(field->type);
    case LabelRole:
        if (field->type == FieldType::checkbox)
            return checkboxLabelText(fieldLabelText(m_calculatorId, *field, m_lang), field->points);
        return fieldLabelText(m_calculatorId, *field, m_lang);
    case HintRole:
        if (isDate)
            return t(QStringLiteral("ui.dateHint"), m_lang);
        if (field->type == FieldType::select)
            return t(QStringLiteral("ui.chooseOption"), m_lang);
        // The limits are worked out from the current values at each query, which is why
        // setValuesMap has to signal this role when another field's choice moves them.
        return isNumber ? numberHint(withLimitsFor(*field, m_values), m_lang) : QString();
    case PrefixIconRole:
        return isNumber ? numberPrefixIcon(field->id) : QString();
    case SuffixRole:
        return isNumber ? numberSuffix(field->id, m_lang) : QString();
    case OptionsRole: {
        QVariantList options;
        for (qsizetype i = 0; i < field->optionCount(); ++i) {
            options.append(QVariantMap{{QStringLiteral("index"), int(i)},
                                       {QStringLiteral("label"),
                                        optionLabel(m_calculatorId, *field, field->optionAt(i), m_lang)}});
        }
        return options;
    }
    case PointsTextRole:
        return field->type == FieldType::checkbox ? pointsText(field->points, m_lang) : QString();
    case ExclusiveGroupRole:
        return field->exclusiveGroup.value_or(QString());
    case ValueTextRole:
        return isDate ? dateDisplayText(value, m_lang) : numberValueText(value, m_lang);
    case SelectedIndexRole:
        return int(selectedOption(*field, value));
    case CheckedRole:
        return isChecked(value);
    case DateFirstRole:
        return dateKey(firstSelectableDate());
    case DateLastRole:
        // The end of the range depends on the field and on today, read at each query. pickDate
        // applies the same two bounds, so keep them in step.
        return dateKey(lastSelectableDate(field->id, QDate::currentDate()));
    case DateInitialRole:
        return dateKey(QDate::currentDate());
    case RangeErrorRole:
        if (isDate)
            return t(QStringLiteral("ui.dateInvalid"), m_lang);
        return isNumber ? numberErrorText(withLimitsFor(*field, m_values), m_lang) : QString();
    default:
        return {};
    }
}

// An unknown id is still stored as the calculator id, with an empty field list.
void CalcFormModel::setCalculatorId(const QString &id)
{
    const Calculator *calculator = findDefinedCalculatorById(id);
    setCalculator(id, calculator ? calculator->fields : QList<CalculatorField>());
}

void CalcFormModel::setCalculator(const QString &id, const QList<CalculatorField> &fields)
{
    if (id == m_calculatorId && fields == m_fields)
        return;
    const bool idChanged = id != m_calculatorId;
    // Both comparisons must be made before the members are overwritten below.
    const bool countChanges = fields.size() != m_fields.size();
    beginResetModel();
    m_calculatorId = id;
    m_fields = fields;
    // Field ids may recur in another calculator, so texts typed for the old one must not show up
    // there. New fields under the same id keep their texts, and a page's entry memory is left
    // alone.
    if (idChanged)
        m_ownMemory.clearTexts();
    endResetModel();
    // Signals wait until the reset has ended, so a listener that reads the model finds the new
    // rows.
    if (idChanged)
        emit calculatorIdChanged();
    if (countChanges)
        emit countChanged();
}

void CalcFormModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // Only texts are refreshed. The stored values stay as they are until a row's text is passed to
    // rereadNumber.
    refreshTexts();
    emit langChanged();
}

QVariant CalcFormModel::values() const
{
    return QVariant::fromValue(m_values);
}

void CalcFormModel::setValues(const QVariant &values)
{
    setValuesMap(valuesMapFromVariant(values));
}

void CalcFormModel::setValuesMap(const ValuesMap &values)
{
    // The owner's map is kept as given (its key order is what the next edit extends), even when
    // it holds the same entries as before.
    const ValuesMap previous = std::exchange(m_values, values);
    // The new map is already stored at this point; only the signals are skipped.
    if (previous == m_values)
        return;
    // Only keys that belong to a row are compared here. A change to another key still emits
    // valuesChanged below, but no state roles for a row.
    for (int row = 0; row < m_fields.size(); ++row) {
        const CalculatorField &field = m_fields.at(row);
        if (!previous.value(field.id).identical(m_values.value(field.id)))
            emit dataChanged(index(row), index(row), kStateRoles);
        // Limits that follow another field's choice: the hint and the range shown change with it.
        if (!(withLimitsFor(field, previous) == withLimitsFor(field, m_values)))
            emit dataChanged(index(row), index(row), kLimitRoles);
    }
    emit valuesChanged();
}

void CalcFormModel::setEntryMemory(FormEntryMemory *memory)
{
    if (memory == m_entryMemory)
        return;
    m_entryMemory = memory;
    emit entryMemoryChanged();
}

void CalcFormModel::editNumber(int row, const QString &text)
{
    const std::optional<CalculatorField> field = numberFieldAt(row);
    if (!field)
        return;
    const TypedText typed{text, m_lang};
    // The text is remembered before `edited` goes out, because the owner may hand the new map back
    // within that signal, and numberTextForValue then looks the text up in the memory.
    memory().rememberText(field->id, typed);
    // The edit extends the last map handed in. Two edits without a hand-back between them both
    // start from the same map, so the second result lacks the first change.
    emitEdited(withValue(m_values, field->id, numberTextValue(*field, typed, m_lang)));
}

void CalcFormModel::rereadNumber(int row, const QString &text)
{
    const std::optional<CalculatorField> field = numberFieldAt(row);
    if (!field || text.isEmpty())
        return;
    // The text is read with the language it was typed in, and is not remembered anew, since that
    // would stamp it with the current language.
    const Value read = numberTextValue(*field, shownText(*field, text), m_lang);
    // Emitting only on a difference keeps a reread after the hand-back from starting another
    // round.
    if (read != m_values.value(field->id))
        emitEdited(withValue(m_values, field->id, read));
}

void CalcFormModel::chooseOption(int row, int optionIndex)
{
    const CalculatorField *field = fieldAt(row, FieldType::select);
    if (!field)
        return;
    // An absent option means the index names none, and the edit is dropped.
    const Value option = field->optionAt(optionIndex);
    if (!option.isAbsent())
        emitEdited(withValue(m_values, field->id, option));
}

void CalcFormModel::tapChip(int row, int optionIndex)
{
    const CalculatorField *field = fieldAt(row, FieldType::select3);
    if (field && !field->optionAt(optionIndex).isAbsent())
        emitEdited(withChipTapped(m_values, *field, optionIndex));
}

void CalcFormModel::setChecked(int row, bool checked)
{
    // The helper gets the whole field list and not just this field, so it can take the other rows
    // into account.
    if (const CalculatorField *field = fieldAt(row, FieldType::checkbox))
        emitEdited(withCheckbox(m_fields, m_values, *field, checked));
}

void CalcFormModel::pickDate(int row, int year, int month, int day)
{
    const CalculatorField *field = fieldAt(row, FieldType::date);
    const QDate date(year, month, day);
    // The field test must come first, as the last condition uses field->id. An impossible date
    // such as 30 February is invalid and ignored; both ends of the range are allowed.
    if (!field || !date.isValid() || date < firstSelectableDate()
        || date > lastSelectableDate(field->id, QDate::currentDate()))
        return;
    emitEdited(withValue(m_values, field->id, dateValueText(date)));
}

void CalcFormModel::editDate(int row, const QString &text)
{
    const CalculatorField *field = fieldAt(row, FieldType::date);
    if (!field)
        return;
    memory().rememberText(field->id, {text, m_lang});
    // The map is emitted even when the text names no usable date, so an earlier date does not stay
    // behind a refused text.
    emitEdited(withValue(m_values, field->id, dateTextValue(*field, text, m_lang, QDate::currentDate())));
}

QString CalcFormModel::dateTextForValue(int row, const QString &currentText) const
{
    const CalculatorField *field = fieldAt(row, FieldType::date);
    return field ? calc_form::dateTextForValue(*field, currentText, m_values.value(field->id), m_lang,
                                               QDate::currentDate())
                 : currentText;
}

bool CalcFormModel::dateTextAccepted(int row, const QString &text) const
{
    const CalculatorField *field = fieldAt(row, FieldType::date);
    return !field || calc_form::dateTextAccepted(*field, text, m_lang, QDate::currentDate());
}

QString CalcFormModel::numberTextForValue(int row, const QString &currentText) const
{
    const CalculatorField *ownField = fieldAt(row);
    if (!ownField)
        return currentText;
    const CalculatorField field = withLimitsFor(*ownField, m_values);
    const Value &value = m_values.value(field.id);
    // The text kept for the field (the last typed here, or carried from a form that shares the
    // entry) while it stands for the value; else the current text while it does, else the value's.
    const TypedText kept = shownText(field, memory().typedText(field.id, currentText));
    // The kept text wins only if formatting gives it back unchanged, meaning it still stands for
    // the value. With "1.50" kept, an empty new input and the value 1.5, the input shows "1.50".
    // If the kept text equals the current one, the last line makes the same check.
    if (kept.text != currentText && calc_form::numberTextForValue(field, kept, value, m_lang) == kept.text)
        return kept.text;
    return calc_form::numberTextForValue(field, shownText(field, currentText), value, m_lang);
}

bool CalcFormModel::numberTextAccepted(int row, const QString &text) const
{
    const std::optional<CalculatorField> field = numberFieldAt(row);
    // A row that is not a number has nothing to refuse and counts as accepted.
    return !field || calc_form::numberTextAccepted(*field, shownText(*field, text), m_lang);
}

QString CalcFormModel::numberTextError(int row, const QString &text) const
{
    const std::optional<CalculatorField> field = numberFieldAt(row);
    return field ? calc_form::numberTextError(*field, shownText(*field, text), m_lang) : QString();
}

QString CalcFormModel::valuesJson(const QVariant &values) const
{
    // Works on the map passed in, not on the form's own values.
    return QString::fromStdString(valuesMapFromVariant(values).toJson().dump());
}

const CalculatorField *CalcFormModel::fieldAt(int row) const
{
    // The pointer leads into m_fields and holds only until setCalculator replaces the list, so the
    // edits finish with it before they emit.
    return row >= 0 && row < m_fields.size() ? &m_fields.at(row) : nullptr;
}

const CalculatorField *CalcFormModel::fieldAt(int row, FieldType type) const
{
    const CalculatorField *field = fieldAt(row);
    return field && field->type == type ? field : nullptr;
}

std::optional<CalculatorField> CalcFormModel::numberFieldAt(int row) const
{
    const CalculatorField *field = fieldAt(row, FieldType::number);
    // Returns a copy, because the limits are adjusted to the current values while m_fields keeps
    // the calculator's own.
    return field ? std::optional<CalculatorField>(withLimitsFor(*field, m_values)) : std::nullopt;
}

void CalcFormModel::emitEdited(const ValuesMap &values)
{
    emit edited(QVariant::fromValue(values));
}

FormEntryMemory &CalcFormModel::memory()
{
    // The QPointer turns null when the page's memory is destroyed, and the form then falls back to
    // its own.
    return m_entryMemory ? *m_entryMemory : m_ownMemory;
}

const FormEntryMemory &CalcFormModel::memory() const
{
    return m_entryMemory ? *m_entryMemory : m_ownMemory;
}

TypedText CalcFormModel::shownText(const CalculatorField &field, const QString &text) const
{
    return memory().shownText(field.id, text);
}

void CalcFormModel::refreshTexts()
{
    // Without rows the range would end at index -1. Otherwise one signal covers the whole list.
    if (!m_fields.isEmpty())
        emit dataChanged(index(0), index(int(m_fields.size()) - 1), kTextRoles);
}

} // namespace clinova
