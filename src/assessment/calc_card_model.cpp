/*
 * Turns pointer events into the hovered and pressed flags, all through setFlags, which emits
 * flagsChanged only on a real change.
 */
#include "assessment/calc_card_model.h"

namespace clinova {

void CalcCardModel::pointerEntered()
{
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
    // Read before setFlags clears m_pressed; a release after pointerLeft or pressCancelled
    // therefore returns false.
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
    if (hovered == m_hovered && pressed == m_pressed)
        return;
    m_hovered = hovered;
    m_pressed = pressed;
    emit flagsChanged();
}

} // namespace clinova
