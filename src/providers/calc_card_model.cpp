/*
 * Serves one calculator tile from two inputs, the id and the language, plus two pointer flags.
 * Icon, colour, name and favourite state are not cached: each read looks them up again, and the
 * signals only tell bindings when to read. Favourites live in the notifier shared through
 * AppScope, so a toggle goes out to it and comes back as its state change.
 */
#include "providers/calc_card_model.h"

#include "data/all_calculators.h"
#include "data/l10n/i18n.h"
#include "data/l10n/localization_overlay_events.h"
#include "providers/app_scope.h"
#include "providers/favorites_provider.h"
#include "theme/app_theme.h"

namespace clinova {

CalcCardModel::CalcCardModel(QObject *parent) : QObject(parent)
{
    // The short name can change while id and language stay the same, so a change of the text
    // overlay is forwarded as a text change.
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &CalcCardModel::textsChanged);
    connect(AppScope::instance()->favoritesProvider(), &FavoritesNotifier::stateChanged, this,
            &CalcCardModel::favoriteChanged);
}

void CalcCardModel::setCalculatorId(const QString &id)
{
    if (id == m_calculatorId)
        return;
    // The new id is stored before any signal, since bindings call the getters during the emit.
    // Short name and favourite have their own notify signals, so calculatorChanged alone would
    // leave them showing the previous calculator.
    m_calculatorId = id;
    emit calculatorChanged();
    emit textsChanged();
    emit favoriteChanged();
}

void CalcCardModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit langChanged();
    emit textsChanged();
}

bool CalcCardModel::found() const
{
    return findDefinedCalculatorById(m_calculatorId) != nullptr;
}

QString CalcCardModel::icon() const
{
    const Calculator *calculator = findDefinedCalculatorById(m_calculatorId);
    return calculator ? calculator->icon : QString();
}

QString CalcCardModel::iconColor() const
{
    const Calculator *calculator = findDefinedCalculatorById(m_calculatorId);
    return calculator ? argbHex(calculator->iconColor) : QString();
}

QString CalcCardModel::shortName() const
{
    return plainText(calcShort(m_calculatorId, m_lang));
}

bool CalcCardModel::favorite() const
{
    return AppScope::instance()->favoritesProvider()->isFavorite(m_calculatorId);
}

void CalcCardModel::toggleFavorite()
{
    AppScope::instance()->favoritesProvider()->toggle(m_calculatorId);
}

void CalcCardModel::pointerEntered()
{
    // Entering keeps a running press as it is.
    setFlags(true, m_pressed);
}

void CalcCardModel::pointerLeft()
{
    setFlags(false, false);
}

void CalcCardModel::pressBegan()
{
    setFlags(m_hovered, true);
}

bool CalcCardModel::pressEnded(bool insideTile)
{
    // Read before setFlags clears the flag. After pointerLeft or pressCancelled the press is
    // already gone, so even pressEnded(true) returns false.
    const bool tapped = m_pressed && insideTile;
    setFlags(m_hovered, false);
    return tapped;
}

void CalcCardModel::pressCancelled()
{
    setFlags(m_hovered, false);
}

void CalcCardModel::setFlags(bool hovered, bool pressed)
{
    // Both flags change before the one signal, so the lift and scale derived from them are not
    // read half updated.
    if (hovered == m_hovered && pressed == m_pressed)
        return;
    m_hovered = hovered;
    m_pressed = pressed;
    emit flagsChanged();
}

} // namespace clinova
