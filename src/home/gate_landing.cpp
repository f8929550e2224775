/*
 * Supplies the gate landing page with its navigation cards and its web link. Both are built on
 * first use and kept for the life of the program. navItems() translates the labels on each call,
 * so a view must ask again after a change of language.
 */
#include "home/gate_landing.h"

#include "chrome/app_theme.h"
#include "clinova_config.h"
#include "text/i18n.h"

namespace clinova {

const QList<GateNavItem> &gateNavItems()
{
    static const QList<GateNavItem> items = {
        {QStringLiteral("account_tree_rounded"), QStringLiteral("ui.flowcharts"), QStringLiteral("/flowcharts"), 0xFF0F766E},
        {QStringLiteral("settings_rounded"), QStringLiteral("ui.settings"), QStringLiteral("/settings"), 0xFF6B7280},
    };
    return items;
}

const QUrl &productSiteUri()
{
    static const QUrl url = [] {
        // Strict mode refuses malformed text instead of repairing it, so blanks around the setting
        // are trimmed first.
        const QUrl parsed(QStringLiteral(CLINOVA_SITE_URL).trimmed(), QUrl::StrictMode);
        // QUrl lower-cases the scheme while parsing, so an address written with "HTTPS" passes as
        // well.
        if (!parsed.isValid() || parsed.scheme() != QLatin1String("https") || parsed.host().isEmpty())
            return QUrl();
        return parsed;
    }();
    return url;
}

QVariantList GateLanding::navItems(const QString &lang) const
{
    QVariantList list;
    for (const GateNavItem &item : gateNavItems()) {
        list.append(QVariantMap{{QStringLiteral("icon"), item.icon},
                                {QStringLiteral("label"), t(item.labelKey, lang)},
                                {QStringLiteral("route"), item.route},
                                {QStringLiteral("color"), argbHex(item.color)}});
    }
    return list;
}

} // namespace clinova
