#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// One main section of the application, as the bottom navigation (and the home page's section
// row) shows it.
struct NavDestination
{
    QString path;          // route path of the section
    QString shortKey;      // translation key of the short label shown in the bar
    QString labelKey;      // translation key of the long label
    QString trLabel;       // the Turkish long label
    QString icon;          // shown while not selected
    QString selectedIcon;  // shown while selected
    bool iosGated;         // hidden while the platform gate is on
    bool needsMarketProducts; // hidden while the market-product catalogue is switched off
};

// The five sections in their fixed order: "/", "/drugs", "/market-products", "/flowcharts",
// "/assistants".
const QList<NavDestination> &navDestinations();

// The table's rows in order, without the gated ones while `gateActive`, and without the
// market-product section while `marketProductsEnabled` is false.
QList<NavDestination> visibleNavDestinations(bool gateActive, bool marketProductsEnabled);

// The texts of one destination in a language.
struct NavItemLabels
{
    QString shortLabel; // t(shortKey)
    QString label;      // the long label: trLabel for "tr", else t(labelKey), else trLabel
    // What the bar shows: the short label, or the long one when the short key has no text.
    QString resolvedLabel() const;
    // The tooltip and accessibility label: the shown label on one line.
    QString tooltip() const;
};

NavItemLabels navItemLabels(const NavDestination &destination, const QString &lang);

// For QML.
class NavDestinations : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The visible destinations with their texts:
    // [{path, label, longLabel, tooltip, icon, selectedIcon}]
    Q_INVOKABLE QVariantList items(bool gateActive, bool marketProductsEnabled, const QString &lang) const;
    // True for the path of one of the five sections.
    Q_INVOKABLE bool isSectionPath(const QString &path) const;
};

} // namespace clinova
