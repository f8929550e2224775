#include "providers/calculator_identity_model.h"

#include "data/all_calculators.h"
#include "data/l10n/i18n.h"
#include "data/l10n/localization_overlay_events.h"
#include "providers/app_scope.h"
#include "providers/favorites_provider.h"
#include "theme/app_theme.h"

namespace clinova {

CalculatorIdentityModel::CalculatorIdentityModel(QObject *parent) : QObject(parent)
{
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &CalculatorIdentityModel::textsChanged);
    connect(AppScope::instance()->favoritesProvider(), &FavoritesNotifier::stateChanged, this,
            &CalculatorIdentityModel::favoriteChanged);
}

void CalculatorIdentityModel::setCalculatorId(const QString &id)
{
    if (id == m_calculatorId)
        return;
    m_calculatorId = id;
    m_calculator = findDefinedCalculatorById(id);
    calculatorReplaced();
    emit calculatorIdChanged();
    emit textsChanged();
    emit favoriteChanged();
}

void CalculatorIdentityModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit langChanged();
    emit textsChanged();
}

QString CalculatorIdentityModel::icon() const
{
    return m_calculator ? m_calculator->icon : QString();
}

QString CalculatorIdentityModel::iconColor() const
{
    return m_calculator ? argbHex(m_calculator->iconColor) : QString();
}

QString CalculatorIdentityModel::shortName() const
{
    return plainText(calcShort(m_calculatorId, m_lang));
}

bool CalculatorIdentityModel::favorite() const
{
    return AppScope::instance()->favoritesProvider()->isFavorite(m_calculatorId);
}

void CalculatorIdentityModel::toggleFavorite()
{
    AppScope::instance()->favoritesProvider()->toggle(m_calculatorId);
}

} // namespace clinova
