/*
 * Holds the light and dark palettes, mixes them for a transition and exports a palette as a map of
 * hex strings. Colours stay packed 0xAARRGGBB integers until toMap or the text helpers turn them
 * into strings. A new colour field has to be added in four places: both palettes, the mix list in
 * blend and the map in toMap.
 */
#include "chrome/app_theme.h"

#include "chrome/argb.h"
#include "chrome/text_contrast.h"

namespace clinova {

const ThemeColors &AppTheme::light()
{
    // Built once on first call and never changed, so callers may keep the reference. Designated
    // initialisers must follow the declaration order of ThemeColors.
    static const ThemeColors colors{
        .dark = false,
        .primary = 0xFF2B6CB0, .onPrimary = 0xFFFFFFFF,
        .secondary = 0xFF03DAC6, .onSecondary = 0xFF000000,
        .error = 0xFFB00020, .onError = 0xFFFFFFFF,
        .surface = 0xFFFFFFFF, .onSurface = 0xFF1A202C,
        .surfaceContainerHighest = 0xFFF0F4F8,
        .background = 0xFFFFFFFF, .onBackground = 0xFF000000,
        .page = 0xFFF0F4F8,
        .divider = 0xFFCBD5E0,
        .card = 0xFFFFFFFF, .cardBorder = 0xFFCBD5E0,
        .inputFill = 0xFFF0F4F8, .inputBorder = 0xFFCBD5E0, .inputBorderFocused = 0xFF2B6CB0,
        .appBarBackground = 0xFFFFFFFF, .appBarForeground = 0xFF1A202C,
        .titleLarge = 0xFF1A202C, .titleMedium = 0xFF1A202C, .bodyMedium = 0xFF1A202C, .bodySmall = 0xFF718096,
        .modalDim = 0x99303030,
    };
    return colors;
}

const ThemeColors &AppTheme::dark()
{
    // As in the light palette, page equals surfaceContainerHighest and inputBorderFocused equals
    // primary; change each pair together to keep them matched. Input fields differ here: their
    // fill is not the page colour.
    static const ThemeColors colors{
        .dark = true,
        // White on this blue reads only 3.05:1: filled buttons and selected chips take the dark ink.
        .primary = 0xFF4299E1, .onPrimary = kFilledDarkInk,
        .secondary = 0xFF03DAC6, .onSecondary = 0xFF000000,
        .error = 0xFFCF6679, .onError = 0xFF000000,
        .surface = 0xFF1E2130, .onSurface = 0xFFE2E8F0,
        .surfaceContainerHighest = 0xFF0F1117,
        .background = 0xFF121212, .onBackground = 0xFFFFFFFF,
        .page = 0xFF0F1117,
        .divider = 0xFF2D3748,
        .card = 0xFF1E2130, .cardBorder = 0xFF2D3748,
        .inputFill = 0xFF252840, .inputBorder = 0xFF2D3748, .inputBorderFocused = 0xFF4299E1,
        .appBarBackground = 0xFF1E2130, .appBarForeground = 0xFFE2E8F0,
        .titleLarge = 0xFFE2E8F0, .titleMedium = 0xFFE2E8F0, .bodyMedium = 0xFFE2E8F0, .bodySmall = 0xFF8899AA,
        // Black, so that the page under a dialog goes darker, never lighter.
        .modalDim = 0x99000000,
    };
    return colors;
}

namespace {
// Mixes two packed colours one byte at a time, alpha included, so that no channel carries into its
// neighbour. t must lie in 0..1: this keeps each result between the two inputs and within a byte.
quint32 mixArgb(quint32 a, quint32 b, double t)
{
    quint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = (a >> shift) & 0xFF;
        const double cb = (b >> shift) & 0xFF;
        // Adding 0.5 before the truncating cast rounds to the nearest integer. For the red of
        // primary at t = 0.5: 0x2B is 43 and 0x42 is 66, so 43 + 11.5 + 0.5 = 55, or 0x37.
        const auto c = static_cast<quint32>(ca + (cb - ca) * t + 0.5);
        out |= (c & 0xFF) << shift;
    }
    return out;
}
} // namespace

ThemeColors AppTheme::blend(double t)
{
    // Values beyond either end give the plain light or dark palette; mixArgb relies on this limit.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const ThemeColors &a = light();
    const ThemeColors &b = dark();
    // The dark flag cannot be mixed, so it comes from the nearer palette and switches at t = 0.5,
    // where dark already wins.
    ThemeColors s = t < 0.5 ? a : b;
// Overwrites one colour of the copy with its mix. A colour left out of this list would keep the
// copied value and jump at the halfway point instead of fading.
#define CLINOVA_MIX(field) s.field = mixArgb(a.field, b.field, t)
    CLINOVA_MIX(primary); CLINOVA_MIX(onPrimary); CLINOVA_MIX(secondary); CLINOVA_MIX(onSecondary);
    CLINOVA_MIX(error); CLINOVA_MIX(onError); CLINOVA_MIX(surface); CLINOVA_MIX(onSurface);
    CLINOVA_MIX(surfaceContainerHighest); CLINOVA_MIX(background); CLINOVA_MIX(onBackground);
    CLINOVA_MIX(page); CLINOVA_MIX(divider); CLINOVA_MIX(card); CLINOVA_MIX(cardBorder);
    CLINOVA_MIX(inputFill); CLINOVA_MIX(inputBorder); CLINOVA_MIX(inputBorderFocused);
    CLINOVA_MIX(appBarBackground); CLINOVA_MIX(appBarForeground);
    CLINOVA_MIX(titleLarge); CLINOVA_MIX(titleMedium); CLINOVA_MIX(bodyMedium); CLINOVA_MIX(bodySmall);
    CLINOVA_MIX(modalDim);
#undef CLINOVA_MIX
    return s;
}

QString argbHex(quint32 argb)
{
    // Pads to eight digits so that the alpha byte is always written and leading zeros survive:
    // 0x000000FF becomes "#000000FF". Qt reads eight digits as #AARRGGBB.
    return QLatin1Char('#') + QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper();
}

// The keys repeat the field names as plain strings, so the compiler will not notice when a renamed
// field and its key drift apart. dark stays a bool; the colours become strings.
QVariantMap AppTheme::toMap(const ThemeColors &s)
{
    return {
        {QStringLiteral("dark"), s.dark},
        {QStringLiteral("primary"), argbHex(s.primary)},
        {QStringLiteral("onPrimary"), argbHex(s.onPrimary)},
        {QStringLiteral("secondary"), argbHex(s.secondary)},
        {QStringLiteral("onSecondary"), argbHex(s.onSecondary)},
        {QStringLiteral("error"), argbHex(s.error)},
        {QStringLiteral("onError"), argbHex(s.onError)},
        {QStringLiteral("surface"), argbHex(s.surface)},
        {QStringLiteral("onSurface"), argbHex(s.onSurface)},
        {QStringLiteral("surfaceContainerHighest"), argbHex(s.surfaceContainerHighest)},
        {QStringLiteral("background"), argbHex(s.background)},
        {QStringLiteral("onBackground"), argbHex(s.onBackground)},
        {QStringLiteral("page"), argbHex(s.page)},
        {QStringLiteral("divider"), argbHex(s.divider)},
        {QStringLiteral("card"), argbHex(s.card)},
        {QStringLiteral("cardBorder"), argbHex(s.cardBorder)},
        {QStringLiteral("inputFill"), argbHex(s.inputFill)},
        {QStringLiteral("inputBorder"), argbHex(s.inputBorder)},
        {QStringLiteral("inputBorderFocused"), argbHex(s.inputBorderFocused)},
        {QStringLiteral("appBarBackground"), argbHex(s.appBarBackground)},
        {QStringLiteral("appBarForeground"), argbHex(s.appBarForeground)},
        {QStringLiteral("titleLarge"), argbHex(s.titleLarge)},
        {QStringLiteral("titleMedium"), argbHex(s.titleMedium)},
        {QStringLiteral("bodyMedium"), argbHex(s.bodyMedium)},
        {QStringLiteral("bodySmall"), argbHex(s.bodySmall)},
        {QStringLiteral("modalDim"), argbHex(s.modalDim)},
    };
}

QString AppTheme::accentText(const QString &accent, bool dark) const
{
    const std::optional<quint32> color = parseArgb(accent);
    // A text that does not parse as a colour is returned unchanged. A parsed one comes back in the
    // eight-digit upper-case form, whatever way it was written.
    return color ? argbHex(accentTextColor(*color, dark)) : accent;
}

// Takes no dark flag, since the ink is chosen from the fill colour alone; unparsable input is
// returned as in accentText.
QString AppTheme::filledText(const QString &fill) const
{
    const std::optional<quint32> color = parseArgb(fill);
    return color ? argbHex(filledTextColor(*color)) : fill;
}

} // namespace clinova
