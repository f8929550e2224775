/*
 * Forwards QML's text lookups to the free functions of the same names and merges two triggers, the
 * provider's state change and the overlay's replacement, into the one signal that bindings watch.
 * The lookups hold no state and use the language the caller passes, not the one held here.
 */
#include "text/translation_notifier.h"

#include "text/i18n.h"
#include "text/localization_overlay_events.h"
#include "settings/language_notifier.h"

namespace clinova {

TranslationNotifier::TranslationNotifier(LanguageNotifier *language, QObject *parent)
    : QObject(parent), m_language(language)
{
    if (language)
        connect(language, &LanguageNotifier::stateChanged, this, &TranslationNotifier::changed);
    // Connected with or without a provider, so overlay changes still reach the bindings while the
    // language stays at its fallback.
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &TranslationNotifier::changed);
}

QString TranslationNotifier::lang() const
{
    // The QPointer turns null when the provider is destroyed, so this test also covers a provider
    // that goes before this object.
    return m_language ? m_language->lang() : QStringLiteral("tr");
}

// The clinova:: qualifier is needed here and below: the bare name would find this member first and
// recurse without end.
QString TranslationNotifier::t(const QString &key, const QString &lang) const { return clinova::t(key, lang); }

QString TranslationNotifier::tFallback(const QString &key, const QString &trText, const QString &lang) const
{
    return clinova::tFallback(key, trText, lang);
}

QString TranslationNotifier::tFallbackQuiet(const QString &key, const QString &trText, const QString &lang) const
{
    return clinova::tFallbackQuiet(key, trText, lang);
}

QString TranslationNotifier::tFallbackPlain(const QString &key, const QString &trText, const QString &lang) const
{
    return clinova::tFallbackPlain(key, trText, lang);
}

QString TranslationNotifier::plainText(const QString &text) const { return clinova::plainText(text); }

QString TranslationNotifier::calcTitle(const QString &calcId, const QString &lang) const
{
    return clinova::calcTitle(calcId, lang);
}

QString TranslationNotifier::calcShort(const QString &calcId, const QString &lang) const
{
    return clinova::calcShort(calcId, lang);
}

QString TranslationNotifier::calcDesc(const QString &calcId, const QString &lang) const
{
    return clinova::calcDesc(calcId, lang);
}

QString TranslationNotifier::calcExtDesc(const QString &calcId, const QString &lang) const
{
    return clinova::calcExtDesc(calcId, lang);
}

QString TranslationNotifier::fieldLabel(const QString &calcId, const QString &fieldId, const QString &lang) const
{
    return clinova::fieldLabel(calcId, fieldId, lang);
}

} // namespace clinova
