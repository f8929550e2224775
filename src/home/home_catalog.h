#pragma once
// What the home page lists: its category chips, the featured calculators, the favourites and the
// catalogue of one category, all from the built-in registry in registry order; and the accent
// colours and labels of its section buttons.
#include "calculators/calculator.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace clinova {

// The 17 chip ids in chip order: "all", then "tools", "general", ... "reference".
const QStringList &homeCategoryIds();

// The chip label: t("ui.allCategories") for "all", else t("categories.<id>").
QString homeCategoryLabel(const QString &categoryId, const QString &lang);

// The twelve featured calculator ids in display order.
const QStringList &featuredCalculatorIds();

// One entry per id, in order: the registry's calculator with exactly that id, or nullptr (an
// empty cell that keeps its place).
QList<const Calculator *> resolveFeaturedCalculators(const QStringList &ids);

// The stored favourites as calculators: each id in stored order mapped to its calculator; ids
// that name none are dropped.
QList<const Calculator *> resolveFavoriteCalculators(const QStringList &ids);

// The registry's calculators whose category is exactly `categoryId`, in registry order; the
// whole registry for "all".
QList<const Calculator *> calculatorsInCategory(const QString &categoryId);

// The accent colour (ARGB) of a section button by its route path: "/drugs" #3182CE,
// "/market-products" #805AD5, "/flowcharts" #319795, "/assistants" #E67E22, else #3182CE.
quint32 sectionAccentColor(const QString &path);

} // namespace clinova
