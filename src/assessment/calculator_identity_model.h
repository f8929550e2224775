#pragma once
#include "calculators/calculator.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// What every view of one calculator shows about it: the calculator of an id, its icon and colour,
// its short name in the language (following the translation overlay) and whether it is among the
// favourites. The calculator page and the calculator tile build on it.
class CalculatorIdentityModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString calculatorId READ calculatorId WRITE setCalculatorId NOTIFY calculatorIdChanged)
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    // The id names a defined calculator.
    Q_PROPERTY(bool found READ found NOTIFY calculatorIdChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY calculatorIdChanged)
    // "#AARRGGBB"
    Q_PROPERTY(QString iconColor READ iconColor NOTIFY calculatorIdChanged)
    // calcShort of the id in the language, inline markup removed.
    Q_PROPERTY(QString shortName READ shortName NOTIFY textsChanged)
    // Among the favourites (false while they are not loaded).
    Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged)

public:
    explicit CalculatorIdentityModel(QObject *parent = nullptr);

    QString calculatorId() const { return m_calculatorId; }
    void setCalculatorId(const QString &id);
    QString lang() const { return m_lang; }
    void setLang(const QString &lang);

    const Calculator *calculator() const { return m_calculator; }
    bool found() const { return m_calculator != nullptr; }
    QString icon() const;
    QString iconColor() const;
    QString shortName() const;

    bool favorite() const;
    // Adds the calculator to the favourites or removes it.
    Q_INVOKABLE void toggleFavorite();

signals:
    void calculatorIdChanged();
    void langChanged();
    // The texts in the language changed: a new id, a new language or a new translation overlay.
    void textsChanged();
    void favoriteChanged();

protected:
    // Called when the id changes, after the calculator is looked up and before anything is
    // announced: a subclass drops the state that belonged to the previous calculator here.
    virtual void calculatorReplaced() {}

private:
    void followFavorites();

    QString m_calculatorId;
    const Calculator *m_calculator = nullptr;
    QString m_lang = QStringLiteral("tr");
    bool m_favorite = false; // the flag last announced
};

} // namespace clinova
