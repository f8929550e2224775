#include "dosing/dosing_view_model.h"

#include "text/i18n.h"
#include "text/localization_overlay_events.h"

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
    m_lang = lang;
    emit langChanged();
    emit textsChanged();
}

QString DosingViewModel::text(const QString &key) const
{
    return t(key, m_lang);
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
