/*
 * Keeps the typed texts of a dosing form, reads them as numbers in the current language and tracks
 * which fields are refused. Each text is stored with the language it was typed in, and every
 * reading uses both that and the current language. Refusals are held by field index as message
 * keys, not finished messages, so they are worded in the current language when asked for. A
 * calculation first calls refuseTypedNumbers, which starts the refusals afresh, and only then adds
 * its own through refuseValue.
 */
#include "dosing/dosing_view_model.h"

#include "dosing/dosing_number_text.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"
#include "text/typed_number_message.h"

#include <cmath>

namespace clinova {

DosingViewModel::DosingViewModel(QList<DosingField> fields, QObject *parent) : QObject(parent)
{
    for (const DosingField &field : fields)
        m_fields.append({field, {}});
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &DosingViewModel::textsChanged);
}

void DosingViewModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    // Must be read before m_lang changes, because readTyped interprets the texts under the current
    // language.
    const QList<TypedNumber> before = typedReadings();
    m_lang = lang;
    keepReadNumbers(before);
    // Texts that were numbers have just been rewritten to keep their value; a difference that
    // remains means some text now reads otherwise, for instance one that was refused before.
    if (typedReadings() != before) {
        // Taken before typedTextsReadAnew, so that nothing this call does to the refusals decides
        // whether they are rebuilt. A form that showed no refusal does not gain one from a
        // language switch.
        const bool refused = hasRefusedField();
        typedTextsReadAnew();
        if (refused)
            refuseTypedNumbers();
    }
    emit langChanged();
    emit textsChanged();
}

QString DosingViewModel::text(const QString &key) const
{
    return t(key, m_lang);
}

QStringList DosingViewModel::typedTexts() const
{
    QStringList texts;
    for (const TypedField &field : m_fields)
        texts.append(field.typed.text);
    return texts;
}

// Only stores the text: it emits no signal and leaves existing refusals in place. An index out of
// range changes nothing and returns false.
bool DosingViewModel::setTypedText(int field, const QString &text)
{
    if (field < 0 || field >= m_fields.size())
        return false;
    m_fields[field].typed = {text, m_lang};
    return true;
}

void DosingViewModel::clearTypedTexts()
{
    for (int field = 0; field < m_fields.size(); ++field)
        setTypedText(field, {});
}

TypedNumberField DosingViewModel::readingOf(int field) const
{
    return {m_fields.at(field).field.range(), m_fields.at(field).typed.typedIn};
}

// Expects one reading per field in field order, as typedReadings returns them. Fields whose
// reading was no number keep their text as typed.
void DosingViewModel::keepReadNumbers(const QList<TypedNumber> &readings)
{
    for (int field = 0; field < m_fields.size(); ++field) {
        if (!readings.at(field).isNumber())
            continue;
        TypedField &typedField = m_fields[field];
        const QString shown =
            typedNumberTextFor(typedField.typed, readings.at(field).value, m_lang, typedField.field.range());
        // An unchanged text keeps the language it was typed in; only a rewritten one is marked as
        // typed in the current language.
        if (shown != typedField.typed.text)
            typedField.typed = {shown, m_lang};
    }
}

TypedNumber DosingViewModel::readTyped(int field) const
{
    return readTypedNumber(typedText(field), m_lang, readingOf(field));
}

// True only for a text that does read as a number, such as "2.5" in a whole-number field;
// unreadable texts are left to typedNumberError in textRefusal.
bool DosingViewModel::isNoWholeNumber(int field) const
{
    if (!m_fields.at(field).field.wholeOnly() || !readTyped(field).isNumber())
        return false;
    return !wholeNumber(field).has_value();
}

bool DosingViewModel::isNegativeWholeNumber(int field) const
{
    if (!m_fields.at(field).field.wholeOnly())
        return false;
    const TypedNumber read = readTyped(field);
    // signbit rather than a comparison with 0, so that a negative zero counts as negative too.
    return read.isNumber() && std::signbit(read.value) && read.value == std::floor(read.value);
}

QString DosingViewModel::textRefusal(int field) const
{
    const DosingField &limits = m_fields.at(field).field;
    // "-5" is whole: what is wrong with it is the sign, which puts it outside the range.
    if (isNegativeWholeNumber(field))
        return text(QLatin1String(limits.rangeKey ? limits.rangeKey : limits.notWholeKey));
    // Has to follow the sign test: wholeNumber refuses a leading sign, so "-5" would otherwise be
    // reported as not whole.
    if (isNoWholeNumber(field))
        return text(QLatin1String(limits.notWholeKey));
    return typedNumberError(readTyped(field), typedText(field), m_lang, limits.range(), limits.min, limits.max,
                            limits.wholeOnly());
}

double DosingViewModel::requiredNumber(int field) const
{
    return parseDoseNumber(typedText(field), m_lang, readingOf(field));
}

std::optional<double> DosingViewModel::optionalNumber(int field) const
{
    return parseOptionalDoseNumber(typedText(field), m_lang, readingOf(field));
}

std::optional<qint64> DosingViewModel::wholeNumber(int field) const
{
    return parseWholeNumber(typedText(field), m_lang, readingOf(field));
}

QList<TypedNumber> DosingViewModel::typedReadings() const
{
    QList<TypedNumber> readings;
    for (int field = 0; field < m_fields.size(); ++field)
        readings.append(readTyped(field));
    return readings;
}

bool DosingViewModel::refuseTypedNumbers()
{
    // Also drops refusals added by refuseValue, so those must be added after this call.
    m_refusals.clear();
    for (int field = 0; field < m_fields.size(); ++field) {
        // An empty key marks a refusal of the text itself, whose message textRefusal works out on
        // demand; a refused value stores its message key. refuseValue therefore needs a non-empty
        // key, or isTextRefused would take it for a text refusal.
        if (!textRefusal(field).isEmpty())
            m_refusals.emplace(field, QString());
    }
    return hasRefusedField();
}

void DosingViewModel::refuseValue(int field, const QString &messageKey)
{
    if (field >= 0 && field < m_fields.size())
        m_refusals.emplace(field, messageKey); // keeps a refusal of the text
}

bool DosingViewModel::isTextRefused(int field) const
{
    const auto refusal = m_refusals.find(field);
    return refusal != m_refusals.end() && refusal->second.isEmpty();
}

QString DosingViewModel::refusalMessage(int field) const
{
    // The field must have an entry in m_refusals; callers take the index from there.
    const QString &key = m_refusals.at(field);
    return key.isEmpty() ? textRefusal(field) : text(key);
}

QStringList DosingViewModel::fieldErrors() const
{
    // One slot per field, so positions match field indexes and an empty string means the field is
    // not refused.
    QStringList errors(m_fields.size());
    for (const auto &refusal : m_refusals)
        errors[refusal.first] = refusalMessage(refusal.first);
    return errors;
}

QString DosingViewModel::refusedFieldError() const
{
    if (m_refusals.empty())
        return {};
    const int field = m_refusals.begin()->first;
    // Only a refused text gets the field's label in front; the message for a refused value is
    // shown as it stands.
    if (!isTextRefused(field))
        return refusalMessage(field);
    return typedLabels().value(field) + QStringLiteral(": ") + refusalMessage(field);
}

QVariantMap DosingViewModel::notice(const QString &key, const QString &text, const QString &tone, const QString &icon)
{
    return {{QStringLiteral("key"), key},
            {QStringLiteral("text"), text},
            {QStringLiteral("tone"), tone},
            {QStringLiteral("icon"), icon}};
}

QVariantMap DosingViewModel::metric(const QString &label, const QString &value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

} // namespace clinova
