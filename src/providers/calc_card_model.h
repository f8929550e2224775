#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The state of one calculator tile: the calculator it shows (icon, colour, short name in the
// language) and its pointer flags, with the look that follows from them.
//
// Pointer events, in the order a view reports them:
//   pointerEntered  -> hovered
//   pointerLeft     -> neither hovered nor pressed
//   pressBegan      -> pressed
//   pressEnded      -> not pressed; true when the press was a tap on the tile (call the tap callback)
//   pressCancelled  -> not pressed (released outside, or taken by another handler)
class CalcCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString calculatorId READ calculatorId WRITE setCalculatorId NOTIFY calculatorChanged)
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(bool found READ found NOTIFY calculatorChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY calculatorChanged)
    // "#AARRGGBB"
    Q_PROPERTY(QString iconColor READ iconColor NOTIFY calculatorChanged)
    // calcShort of the id in the language, inline markup removed.
    Q_PROPERTY(QString shortName READ shortName NOTIFY textsChanged)
    // Among the favourites (false while they are not loaded).
    Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged)

    Q_PROPERTY(bool hovered READ hovered NOTIFY flagsChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY flagsChanged)
    // Lifted 2 px while hovered and not pressed.
    Q_PROPERTY(bool lifted READ lifted NOTIFY flagsChanged)
    // 0.96 while pressed, else 1.
    Q_PROPERTY(double scale READ scale NOTIFY flagsChanged)
    // The hovered look: primary border and name, deeper shadow (unless pressed).
    Q_PROPERTY(bool highlighted READ hovered NOTIFY flagsChanged)

public:
    explicit CalcCardModel(QObject *parent = nullptr);

    QString calculatorId() const { return m_calculatorId; }
    void setCalculatorId(const QString &id);
    QString lang() const { return m_lang; }
    void setLang(const QString &lang);

    bool found() const;
    QString icon() const;
    QString iconColor() const;
    QString shortName() const;
    bool favorite() const;
    // Adds the calculator to the favourites or removes it.
    Q_INVOKABLE void toggleFavorite();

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
    void calculatorChanged();
    void langChanged();
    void textsChanged();
    void flagsChanged();
    void favoriteChanged();

private:
    void setFlags(bool hovered, bool pressed);

    QString m_calculatorId;
    QString m_lang = QStringLiteral("tr");
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace clinova
