/*
 * Takes packed 32-bit colours apart byte by byte, does the arithmetic in double, then rounds and
 * packs the result again. No state is kept between calls. Alpha sits in bits 24 to 31, so the
 * loops that stop at shift 16 leave it out and set it separately.
 */
#include "chrome/argb.h"

#include <algorithm>
#include <cmath>

namespace clinova {

namespace {

double channel(quint32 argb, int shift)
{
    return double((argb >> shift) & 0xFFu);
}

} // namespace

quint32 withAlpha(quint32 argb, double opacity)
{
    // The clamp keeps the rounded value within 0-255, so the shift loses no bits; 0.5 gives 127.5,
    // which rounds to 128.
    const auto alpha = static_cast<quint32>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
    return (alpha << 24) | (argb & 0x00FFFFFFu);
}

quint32 blendArgb(quint32 from, quint32 to, double amount)
{
    quint32 out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const double a = channel(from, shift);
        const double b = channel(to, shift);
        const auto mixed = static_cast<quint32>(std::lround(a + (b - a) * amount));
        out |= (mixed & 0xFFu) << shift;
    }
    return out;
}

quint32 brightestShade(quint32 argb)
{
    const double brightest = std::max({channel(argb, 0), channel(argb, 8), channel(argb, 16)});
    // Black would otherwise divide by zero below. For 0xFF804020 the brightest channel is 128, and
    // scaling by 255/128 gives 0xFFFF8040.
    if (brightest == 0.0)
        return argb;
    quint32 out = argb & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= quint32(std::lround(channel(argb, shift) * 255.0 / brightest)) << shift;
    return out;
}

quint32 overArgb(quint32 top, quint32 below)
{
    const double alpha = channel(top, 24) / 255.0;
    quint32 out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double mixed = channel(top, shift) * alpha + channel(below, shift) * (1.0 - alpha);
        out |= quint32(std::lround(mixed)) << shift;
    }
    return out;
}

std::optional<quint32> parseArgb(const QString &text)
{
    if (!text.startsWith(u'#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    bool ok = false;
    const quint32 value = text.mid(1).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Six digits carry no alpha, so the colour is made opaque.
    return text.size() == 7 ? (0xFF000000u | value) : value;
}

} // namespace clinova
