/*
 * Holds the fixed table of main sections and derives from it the entries that QML shows.
 * NavDestinations::items filters the table, resolves each remaining row's texts through
 * navItemLabels and packs them into maps. The table is built once and its order is kept
 * throughout, while visibility and texts are worked out anew on each call.
 */
#include "chrome/nav_destinations.h"

#include "text/i18n.h"

#include <algorithm>

namespace clinova {

const QList<NavDestination> &navDestinations()
{
    static const QList<NavDestination> table{
        {QStringLiteral("/"), QStringLiteral("ui.navCalculators"), QStringLiteral("ui.calculators"),
         QStringLiteral("Hesaplayıcılar"), QStringLiteral("calculate_outlined"), QStringLiteral("calculate_rounded"),
         false, false},
        {QStringLiteral("/drugs"), QStringLiteral("ui.navDrugs"), QStringLiteral("ui.drugs"), QStringLiteral("İlaçlar"),
         QStringLiteral("medication_outlined"), QStringLiteral("medication_rounded"), true, false},
        {QStringLiteral("/market-products"), QStringLiteral("ui.navMarketProducts"), QStringLiteral("ui.marketProducts"),
         QStringLiteral("Piyasa İlaçları"), QStringLiteral("local_pharmacy_outlined"),
         QStringLiteral("local_pharmacy_rounded"), true, true},
        {QStringLiteral("/flowcharts"), QStringLiteral("ui.navFlowcharts"), QStringLiteral("ui.flowcharts"),
         QStringLiteral("Akış Şemaları"), QStringLiteral("account_tree_outlined"), QStringLiteral("account_tree_rounded"),
         false, false},
        {QStringLiteral("/assistants"), QStringLiteral("ui.navAssistants"), QStringLiteral("ui.assistants"),
         QStringLiteral("Asistanlar"), QStringLiteral("medical_services_outlined"),
         QStringLiteral("medical_services_rounded"), true, false},
    };
    return table;
}

QList<NavDestination> visibleNavDestinations(bool gateActive, bool marketProductsEnabled)
{
    QList<NavDestination> visible;
    for (const NavDestination &destination : navDestinations()) {
        // With the gate on, only "/" and "/flowcharts" remain. The market-product row carries both
        // flags, so it needs the gate off and the catalogue enabled.
        if (gateActive && destination.iosGated)
            continue;
        if (!marketProductsEnabled && destination.needsMarketProducts)
            continue;
        visible.append(destination);
    }
    return visible;
}

// All short keys in the table begin with "ui.nav", so the prefix alone reveals a failed lookup. A
// new row needs a short key with the same prefix, or its raw key would be shown.
QString NavItemLabels::resolvedLabel() const
{
    // A short key without text comes back as the key itself.
    return shortLabel.startsWith(QLatin1String("ui.nav")) ? label : shortLabel;
}

QString NavItemLabels::tooltip() const
{
    // Works on a copy, so the label itself keeps its line breaks.
    QString text = resolvedLabel();
    text.replace(u'\n', u' ');
    return text;
}

NavItemLabels navItemLabels(const NavDestination &destination, const QString &lang)
{
    NavItemLabels labels;
    labels.shortLabel = t(destination.shortKey, lang);
    // Turkish takes the long label straight from the table without a lookup; the short label above
    // is still looked up.
    if (lang == QLatin1String("tr")) {
        labels.label = destination.trLabel;
    } else {
        const QString looked = t(destination.labelKey, lang);
        // Getting the key back means there is no text: if "ui.drugs" returns "ui.drugs", the label
        // becomes "İlaçlar".
        labels.label = looked != destination.labelKey ? looked : destination.trLabel;
    }
    return labels;
}

QVariantList NavDestinations::items(bool gateActive, bool marketProductsEnabled, const QString &lang) const
{
    QVariantList list;
    for (const NavDestination &destination : visibleNavDestinations(gateActive, marketProductsEnabled)) {
        const NavItemLabels labels = navItemLabels(destination, lang);
        // QML reads these entries by key, so a renamed key must change in its readers too.
        list.append(QVariantMap{
            {QStringLiteral("path"), destination.path},
            {QStringLiteral("label"), labels.resolvedLabel()},
            {QStringLiteral("longLabel"), labels.label},
            {QStringLiteral("tooltip"), labels.tooltip()},
            {QStringLiteral("icon"), destination.icon},
            {QStringLiteral("selectedIcon"), destination.selectedIcon},
        });
    }
    return list;
}

bool NavDestinations::isSectionPath(const QString &path) const
{
    // Searches the full table, so a section hidden by the gate still counts. The match is exact:
    // "/drugs" is a section path, "/drugs/x" is not.
    return std::any_of(navDestinations().cbegin(), navDestinations().cend(),
                       [&path](const NavDestination &destination) { return destination.path == path; });
}

} // namespace clinova
