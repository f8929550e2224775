#pragma once
#include "base/async_state.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class SharedPreferencesProvider;

// The theme mode, stored under "theme" as "dark" or "light"; anything but "dark" reads as light.
class ThemeNotifier : public clinova::AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ThemeNotifier)
    QML_SINGLETON
    // Dark only when the state holds the value dark; light while it holds none.
    Q_PROPERTY(bool dark READ isDark NOTIFY stateChanged)
public:
    static constexpr const char *kKey = "theme";

    explicit ThemeNotifier(SharedPreferencesProvider *prefs, QObject *parent = nullptr);
    static ThemeNotifier *create(QQmlEngine *, QJSEngine *);

    bool isDark() const { return hasValue() && m_dark; }

    // The new mode is computed from the value at the call (dark when none is known yet),
    // then stored, then published.
    Q_INVOKABLE void toggle();

    // Reads the stored mode at once (opening the preferences store now if needed), so that the
    // first frame already has the stored theme. Does nothing once a value is known.
    void readStoredModeNow();

private:
    SharedPreferencesProvider *m_prefs;
    bool m_dark = false;
};

} // namespace clinova
