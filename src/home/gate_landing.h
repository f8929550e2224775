#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// One way out of the gate landing page: the pages that stay open under the platform gate.
struct GateNavItem
{
    QString icon;
    QString labelKey; // translation key of the label
    QString route;
    quint32 color;    // ARGB
};

// The flowcharts (#0F766E) and the settings (#6B7280), in this order.
const QList<GateNavItem> &gateNavItems();

// The product's web site, from the build setting CLINOVA_SITE_URL, parsed once on first read.
// Only an "https" address with a host is taken; anything else gives an empty link, which the link
// opener refuses (and reports).
const QUrl &productSiteUri();

// The landing page's data for views.
class GateLanding : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl siteUri READ siteUri CONSTANT)
public:
    using QObject::QObject;

    QUrl siteUri() const { return productSiteUri(); }
    // [{icon, label, route, color}] with the labels in `lang`.
    Q_INVOKABLE QVariantList navItems(const QString &lang) const;
};

} // namespace clinova
