#pragma once
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

// The fixed values of one theme. Colours are 32-bit ARGB.
struct ThemeColors
{
    bool dark;
    quint32 primary, onPrimary;
    quint32 secondary, onSecondary;
    quint32 error, onError;
    quint32 surface, onSurface;
    quint32 surfaceContainerHighest;
    quint32 background, onBackground;
    quint32 page;
    quint32 divider;
    quint32 card, cardBorder;
    quint32 inputFill, inputBorder, inputBorderFocused;
    quint32 appBarBackground, appBarForeground;
    quint32 titleLarge, titleMedium, bodyMedium, bodySmall;
    // The veil a modal dialog lays over the page (with its alpha): it darkens in both themes.
    quint32 modalDim;
};

// The two themes of the application. QML reads them as maps of "#AARRGGBB" colours plus the
// shape and text metrics shared by both.
class AppTheme : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppTheme)
    QML_SINGLETON
    Q_PROPERTY(QVariantMap light READ lightMap CONSTANT)
    Q_PROPERTY(QVariantMap dark READ darkMap CONSTANT)
public:
    using QObject::QObject;
    static AppTheme *create(QQmlEngine *, QJSEngine *) { return new AppTheme; }

    static const ThemeColors &light();
    static const ThemeColors &dark();
    static QVariantMap toMap(const ThemeColors &colors);

    // The colours `t` of the way from light (0) to dark (1), for the animated theme change.
    static ThemeColors blend(double t);
    Q_INVOKABLE QVariantMap blendMap(double t) const { return toMap(blend(t)); }

    // The text colour of an accent colour ("#AARRGGBB" or "#RRGGBB") in one theme: readable on the
    // page, a card and the accent's tint (accentTextColor); the text itself back when unreadable.
    Q_INVOKABLE QString accentText(const QString &accent, bool dark) const;
    // The text colour of a control filled with `fill` ("#AARRGGBB" or "#RRGGBB"): white where it
    // reads 4.5:1, else the dark ink; the text itself back when unreadable.
    Q_INVOKABLE QString filledText(const QString &fill) const;

    QVariantMap lightMap() const { return toMap(light()); }
    QVariantMap darkMap() const { return toMap(dark()); }

    static constexpr double cardRadius = 10.0;
    static constexpr double cardBorderWidth = 1.5;
    static constexpr double inputRadius = 6.0;
    static constexpr double inputBorderWidth = 1.5;
    static constexpr int themeAnimationMs = 200;
};

QString argbHex(quint32 argb);

} // namespace clinova
