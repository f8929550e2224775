#pragma once
// How a colour looks, for tests of colours that must keep their hue and not wash out: the hue and
// the saturation of the HSL model, of the red, green and blue of a 32-bit ARGB colour.
#include <QtGlobal>

namespace clinova::test {

// The hue in degrees, 0 up to 360 (the same in the HSL and HSV models); 0 for a grey.
double hueDegrees(quint32 argb);
// The saturation of the HSL model, 0-1: 1 for every colour but a grey whose brightest channel is
// full or whose darkest is empty; 0 for a grey.
double hslSaturation(quint32 argb);

} // namespace clinova::test
