/*
 * Runs one calculator page: an edit replaces the values map, compute turns it into a result, a
 * refusal or a failure, and setResult publishes what came out. The result getters derive from the
 * stored result when they are read, and the text getters look their keys up in the current
 * language, so nothing derived is cached. A new id passes through calculatorReplaced, which
 * empties the page before the base class announces the id.
 */
#include "assessment/calculator_screen_model.h"

#include <QUrl>

#include "calculators/calculator_reference_urls.h"
#include "text/i18n.h"
#include "assessment/score_rules.h"
#include "assessment/score_rules_qml.h"
#include "assessment/calc_form_model.h"
#include "assessment/calc_form_rules.h"
#include "assessment/result_label_layout.h"
#include "settings/language_notifier.h"
#include "chrome/app_theme.h"
#include "profile/profile_labels.h"

namespace clinova {

namespace {

// A lookup that finds no text hands its key back, so "calcs.bmi.reference" returned unchanged
// counts as missing.
bool isMissingKey(const QString &text)
{
    return text.startsWith(QLatin1String("calcs."));
}

} // namespace

QString invalidInputMessage(const QString &lang)
{
    static const QString kKey = QStringLiteral("ui.invalidInputError");
    const QString text = t(kKey, lang);
    if (text != kKey)
        return text;
    // Every language but "tr" gets the English sentence, so "de" without a text of its own reads
    // English.
    return lang == QLatin1String("tr") ? QStringLiteral("Lütfen girdiğiniz değerleri kontrol edin.")
                                       : QStringLiteral("Please check your input values.");
}

// The ids are compared exactly, with case; the empty id also gives none.
ProfileHandoff profileHandoffFor(const QString &calculatorId)
{
    if (calculatorId == QLatin1String("egfr_ckdepi") || calculatorId == QLatin1String("egfr_mdrd")
        || calculatorId == QLatin1String("crcl"))
        return ProfileHandoff::renal;
    if (calculatorId == QLatin1String("child_pugh"))
        return ProfileHandoff::childPugh;
    return ProfileHandoff::none;
}

CalculatorScreenModel::CalculatorScreenModel(QObject *parent) : CalculatorIdentityModel(parent)
{
    connect(LanguageNotifier::instance(), &LanguageNotifier::stateChanged, this,
            &CalculatorScreenModel::languageStateChanged);
}

void CalculatorScreenModel::calculatorReplaced()
{
    // All three are cleared before the first signal, so a slot on valuesChanged cannot meet the
    // previous calculator's result. calculatorId() already names the new calculator here.
    m_values = ValuesMap();
    m_result.reset();
    m_summaryShown = false;
    emit valuesChanged();
    emit resultChanged();
}

QString CalculatorScreenModel::profileHandoffName() const
{
    switch (profileHandoff()) {
    case ProfileHandoff::renal: return QStringLiteral("renal");
    case ProfileHandoff::childPugh: return QStringLiteral("childPugh");
    case ProfileHandoff::none: break;
    }
    return QStringLiteral("none");
}

QString CalculatorScreenModel::renalMeasure() const
{
    return calculatorId() == QLatin1String("crcl") ? QStringLiteral("creatinineClearance") : QStringLiteral("egfr");
}

QString CalculatorScreenModel::referenceKey() const
{
    return QStringLiteral("calcs.") + calculatorId() + QStringLiteral(".reference");
}

bool CalculatorScreenModel::showsDescription() const
{
    return !isMissingKey(description());
}

QString CalculatorScreenModel::description() const
{
    return calcDesc(calculatorId(), lang());
}

bool CalculatorScreenModel::showsReferenceLine() const
{
    return !isMissingKey(t(referenceKey(), lang()));
}

QString CalculatorScreenModel::referenceLine() const
{
    const QString reference = t(referenceKey(), lang());
    return isMissingKey(reference) ? QString() : plainText(reference);
}

QString CalculatorScreenModel::referenceUrl() const
{
    return calculatorReferenceUrl(calculatorId());
}

bool CalculatorScreenModel::showsStandardFormulaMark() const
{
    return showsReferenceLine() && standardFormulaCalculatorIds().contains(calculatorId());
}

// The result panel's source: in Turkish never the reference text (only an address), in the
// other languages the text when the tables have one.
bool CalculatorScreenModel::showsSourceCard() const
{
    return !tFallbackQuiet(referenceKey(), QString(), lang()).isEmpty() || !referenceUrl().isEmpty();
}

QString CalculatorScreenModel::sourceText() const
{
    const QString reference = tFallbackQuiet(referenceKey(), QString(), lang());
    if (!reference.isEmpty())
        return plainText(reference);
    // An address is shown as a reader reads it: "%C3%BC" as "ü", "%20" as a space.
    return QUrl::fromPercentEncoding(referenceUrl().toUtf8());
}

bool CalculatorScreenModel::sourceIsAddress() const
{
    return tFallbackQuiet(referenceKey(), QString(), lang()).isEmpty() && !referenceUrl().isEmpty();
}

bool CalculatorScreenModel::showsExtendedInfo() const
{
    const QString text = extendedInfo();
    // Hidden in two cases: the lookup handed back the whole key, such as "calcs.bmi.ext_desc", or
    // the text is blank after trimming.
    return text != QStringLiteral("calcs.") + calculatorId() + QStringLiteral(".ext_desc") && !text.trimmed().isEmpty();
}

QString CalculatorScreenModel::extendedInfo() const
{
    return calcExtDesc(calculatorId(), lang());
}

QString CalculatorScreenModel::emptyResultHint() const
{
    return t(QStringLiteral("ui.emptyResultHint"), lang());
}

QString CalculatorScreenModel::referenceLineRich(const QString &label, const QString &reference,
                                                 const QString &labelColor, const QString &textColor, bool underline)
{
    const QString decoration = underline ? QStringLiteral("; text-decoration: underline") : QString();
    // One arg() call takes all five texts and substitutes them in a single pass, so a "%1" inside
    // the reference stays as written; chained calls would take it for a placeholder. %4 is empty
    // or continues the style attribute with the underline.
    return QStringLiteral("<span style=\"font-weight: 600; color: %1\">%2</span>"
                          "<span style=\"font-style: italic; color: %3%4\">%5</span>")
        .arg(labelColor.toHtmlEscaped(), (label + QStringLiteral(": ")).toHtmlEscaped(), textColor.toHtmlEscaped(),
             decoration, reference.toHtmlEscaped());
}

QVariant CalculatorScreenModel::values() const
{
    return QVariant::fromValue(m_values);
}

QVariantMap CalculatorScreenModel::result() const
{
    if (!m_result)
        return {};
    const ResultLabelLayout labelLayout = resultLabelLayout(m_result->label);
    return {
        {QStringLiteral("value"), m_result->value},
        {QStringLiteral("unit"), m_result->unit},
        {QStringLiteral("label"), m_result->label},
        {QStringLiteral("labelProse"), labelLayout.prose},
        {QStringLiteral("labelText"), labelLayout.text},
        {QStringLiteral("severity"), sevClassName(m_result->severity)},
        {QStringLiteral("interpretation"), m_result->interpretation},
    };
}

QString CalculatorScreenModel::resultKey() const
{
    // The newline keeps the two parts apart: without it, value "1" with label "2x" and value "12"
    // with label "x" would give the same key, and the change would go unnoticed.
    return m_result ? m_result->value + QChar(u'\n') + m_result->label : QString();
}

QVariantList CalculatorScreenModel::ruleBanners() const
{
    if (!m_result)
        return {};
    return scoreRuleMaps(matchingRules(calculatorId(), *m_result));
}

QVariant CalculatorScreenModel::suggestedRenalValue() const
{
    if (!m_result)
        return {};
    // The clinova:: qualifier is needed: inside the class the plain name finds this member, which
    // takes no argument and hides the free function.
    const std::optional<double> value = clinova::suggestedRenalValue(m_result->plainValue());
    return value ? QVariant(*value) : QVariant();
}

QString CalculatorScreenModel::suggestedChildPugh() const
{
    if (!m_result)
        return {};
    const std::optional<ChildPughClass> cls = clinova::suggestedChildPugh(m_result->value);
    return cls ? childPughClassName(*cls) : QString();
}

void CalculatorScreenModel::edit(const QVariant &values)
{
    edit(valuesMapFromVariant(values));
}

void CalculatorScreenModel::edit(const ValuesMap &values)
{
    m_values = values;
    // Announced before compute(), so a slot here still reads the result of the previous values.
    emit valuesChanged();
    compute();
}

void CalculatorScreenModel::compute()
{
    // Without a compute function the stored result stays as it is and no signal is sent.
    if (!calculator() || !calculator()->compute)
        return;
    // A refused field is named as refused, not taken as one left empty.
    const QList<calc_form::RefusedField> refused =
        calc_form::refusedNumberFields(calculatorId(), calculator()->fields, m_values, &m_entryMemory, lang());
    // One refused field is enough to skip the calculator; the page then gets the result built from
    // the refused fields.
    if (!refused.isEmpty()) {
        setResult(calc_form::refusedFieldsResult(refused, lang()));
        return;
    }
    try {
        // A number outside its field's limits reaches the calculator as not entered.
        setResult(calculator()->compute(calc_form::enteredValues(calculator()->fields, m_values), lang()));
    } catch (...) {
        // Cleared before the message goes out, so a slot on computeFailed finds no result left
        // from earlier values.
        setResult(std::nullopt);
        emit computeFailed(invalidInputMessage(lang()));
    }
}

void CalculatorScreenModel::reset()
{
    // The typed texts are kept apart from the map and go first, so a form that reads them again on
    // valuesChanged finds none beside the empty map.
    m_entryMemory.clearTexts();
    m_values = ValuesMap();
    emit valuesChanged();
    setResult(std::nullopt);
}

// Signals on each call, even when the new result equals the old one; resultKey is what stays the
// same then.
void CalculatorScreenModel::setResult(std::optional<CalculatorResult> result)
{
    m_result = std::move(result);
    emit resultChanged();
}

QVariantMap CalculatorScreenModel::panelColors(const QString &severity, bool dark) const
{
    const ResultPanelColors colors = resultPanelColors(sevClassFromName(severity).value_or(SevClass::info), dark);
    return {
        {QStringLiteral("foreground"), argbHex(colors.foreground)},
        {QStringLiteral("unit"), argbHex(colors.unit)},
        {QStringLiteral("tagBackground"), argbHex(colors.tagBackground)},
        {QStringLiteral("background"), argbHex(colors.background)},
        {QStringLiteral("border"), argbHex(colors.border)},
    };
}

bool CalculatorScreenModel::takeLinkedSummary(bool requested)
{
    return takeLinkedSummary(requested, LanguageNotifier::instance()->hasValue());
}

bool CalculatorScreenModel::takeLinkedSummary(bool requested, bool languageKnown)
{
    // A refusal leaves m_summaryShown alone, so asking too early does not use up the one showing.
    // For example, (true, false) answers false, a later (true, true) answers true, and another
    // (true, true) answers false until the calculator id changes.
    if (!requested || m_summaryShown || !languageKnown)
        return false;
    m_summaryShown = true;
    return true;
}

} // namespace clinova
