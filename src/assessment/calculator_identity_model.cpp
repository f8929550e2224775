/*
 * Resolves a calculator id to its definition and answers icon, colour, short name and favourite
 * flag from it. A setter ignores an unchanged value and otherwise stores the new state before it
 * signals, so a slot that reads back sees the new calculator or language. The favourite flag is
 * read live from the shared notifier; m_favorite only remembers what was last announced.
 */
#include "assessment/calculator_identity_model.h"

#include "calculators/all_calculators.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"
#include "settings/favorites_notifier.h"
#include "chrome/app_theme.h"

namespace clinova {

CalculatorIdentityModel::CalculatorIdentityModel(QObject *parent) : QObject(parent)
{
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &CalculatorIdentityModel::textsChanged);
    // Every tile follows the favourites: only the tile whose flag changes announces it.
    connect(FavoritesNotifier::instance(), &FavoritesNotifier::stateChanged, this,
            &CalculatorIdentityModel::followFavorites);
}

void CalculatorIdentityModel::followFavorites()
{
    const bool now = favorite();
    if (now == m_favorite)
        return;
    m_favorite = now;
    emit favoriteChanged();
}

void CalculatorIdentityModel::setCalculatorId(const QString &id)
{
    if (id == m_calculatorId)
        return;
    m_calculatorId = id;
    m_calculator = findDefinedCalculatorById(id);
    // Taken before the signals, so that the next stateChanged is compared with the new
    // calculator's flag and not with the previous one's.
    m_favorite = favorite();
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
    return FavoritesNotifier::instance()->isFavorite(m_calculatorId);
}

void CalculatorIdentityModel::toggleFavorite()
{
    // m_favorite is not touched here: followFavorites updates it and announces the change when the
    // notifier reports a new state.
    FavoritesNotifier::instance()->toggle(m_calculatorId);
}

} // namespace clinova
