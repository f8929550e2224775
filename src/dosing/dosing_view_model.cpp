#include "dosing/dosing_view_model.h"

#include "base/typed_number.h"
#include "dosing/dosing_number_text.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"

#include <algorithm>

namespace clinova {

DosingViewModel::DosingViewModel(QObject *parent) : QObject(parent)
{
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &DosingViewModel::textsChanged);
}

void DosingViewModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    const QStringList texts = typedTexts();
    const bool readAnew = std::any_of(texts.begin(), texts.end(), [&](const QString &text) {
        return readTypedNumber(text, m_lang) != readTypedNumber(text, lang);
    });
    m_lang = lang;
    if (readAnew)
        typedTextsReadAnew();
    emit langChanged();
    emit textsChanged();
}

QString DosingViewModel::text(const QString &key) const
{
    return t(key, m_lang);
}

bool DosingViewModel::refuseThousandsGrouped()
{
    m_refusedField = firstThousandsGrouped(typedTexts(), m_lang);
    return m_refusedField.has_value();
}

QString DosingViewModel::refusedFieldError() const
{
    if (!m_refusedField)
        return {};
    return typedLabels().value(*m_refusedField) + QStringLiteral(": ") + text(QStringLiteral("ui.noThousandsSeparator"));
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
