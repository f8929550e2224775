#pragma once
#include "assessment/calculator_identity_model.h"

#include <QtQml/qqmlregistration.h>

namespace clinova {

// The state of one calculator tile: the calculator it shows (icon, colour, short name in the
// language, favourite) and its pointer flags, with the look that follows from them.
//
// Pointer events, in the order a view reports them:
//   pointerEntered  -> hovered
//   pointerLeft     -> neither hovered nor pressed
//   pressBegan      -> pressed
//   pressEnded      -> not pressed; true when the press was a tap on the tile (call the tap callback)
//   pressCancelled  -> not pressed (released outside, or taken by another handler)
class CalcCardModel : public clinova::CalculatorIdentityModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hovered READ hovered NOTIFY flagsChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY flagsChanged)
    // Lifted 2 px while hovered and not pressed.
    Q_PROPERTY(bool lifted READ lifted NOTIFY flagsChanged)
    // 0.96 while pressed, else 1.
    Q_PROPERTY(double scale READ scale NOTIFY flagsChanged)
    // The hovered look: primary border and name, deeper shadow (unless pressed).
    Q_PROPERTY(bool highlighted READ hovered NOTIFY flagsChanged)

public:
    explicit CalcCardModel(QObject *parent = nullptr) : CalculatorIdentityModel(parent) {}

    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_pressed; }
    bool lifted() const { return m_hovered && !m_pressed; }
    double scale() const { return m_pressed ? 0.96 : 1.0; }

    Q_INVOKABLE void pointerEntered();
    Q_INVOKABLE void pointerLeft();
    Q_INVOKABLE void pressBegan();
    Q_INVOKABLE bool pressEnded(bool insideTile);
    Q_INVOKABLE void pressCancelled();

signals:
    void flagsChanged();

private:
    void setFlags(bool hovered, bool pressed);

    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace clinova
