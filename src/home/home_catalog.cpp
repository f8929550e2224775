/*
 * Maps the home page's fixed lists and the stored ids onto the calculator registry. The id lists
 * are built on first use and shared afterwards. Calculators are handed out as pointers, not
 * copies, and the registry keeps them. The two resolve functions differ on an id that names no
 * calculator: one holds its place with a null, the other leaves it out.
 */
#include "home/home_catalog.h"

#include "calculators/all_calculators.h"
#include "text/i18n.h"

namespace clinova {

const QStringList &homeCategoryIds()
{
    // HomeModel::setSelectedCategory() accepts only ids from this list, so a category that is
    // missing here can't be chosen.
    static const QStringList ids = {
        QStringLiteral("all"),        QStringLiteral("tools"),      QStringLiteral("general"),
        QStringLiteral("cardiology"), QStringLiteral("pulmonary"),  QStringLiteral("neurology"),
        QStringLiteral("nephrology"), QStringLiteral("fluid"),      QStringLiteral("liver"),
        QStringLiteral("icu"),        QStringLiteral("endocrine"),  QStringLiteral("psychiatry"),
        QStringLiteral("obstetrics"), QStringLiteral("pharmacology"), QStringLiteral("emergency"),
        QStringLiteral("algorithms"), QStringLiteral("reference")};
    return ids;
}

QString homeCategoryLabel(const QString &categoryId, const QString &lang)
{
    if (categoryId == QLatin1String("all"))
        return t(QStringLiteral("ui.allCategories"), lang);
    return t(QStringLiteral("categories.") + categoryId, lang);
}

const QStringList &featuredCalculatorIds()
{
    static const QStringList ids = {
        QStringLiteral("unit_converter"), QStringLiteral("bmi"),       QStringLiteral("egfr_ckdepi"),
        QStringLiteral("gcs"),            QStringLiteral("map"),       QStringLiteral("wells_pe"),
        QStringLiteral("curb65"),         QStringLiteral("heart"),     QStringLiteral("cha2ds2va"),
        QStringLiteral("sofa"),           QStringLiteral("qsofa"),     QStringLiteral("ped_dose")};
    return ids;
}

QList<const Calculator *> resolveFeaturedCalculators(const QStringList &ids)
{
    QList<const Calculator *> cells;
    cells.reserve(ids.size());
    // Nulls are appended too, so the result is as long as `ids` and callers must check each entry.
    for (const QString &id : ids)
        cells.append(findDefinedCalculatorById(id));
    return cells;
}

QList<const Calculator *> resolveFavoriteCalculators(const QStringList &ids)
{
    QList<const Calculator *> found;
    for (const QString &id : ids) {
        // A repeated id is not filtered out and gives its calculator twice.
        if (const Calculator *calculator = findDefinedCalculatorById(id))
            found.append(calculator);
    }
    return found;
}

QList<const Calculator *> calculatorsInCategory(const QString &categoryId)
{
    // "all" switches the filter off; an id that no calculator carries as its category gives an
    // empty list.
    const bool all = categoryId == QLatin1String("all");
    QList<const Calculator *> list;
    for (const Calculator &calculator : allCalculators()) {
        // The loop variable must stay a reference: the address of a copy would dangle after its
        // pass of the loop.
        if (all || calculator.category == categoryId)
            list.append(&calculator);
    }
    return list;
}

quint32 sectionAccentColor(const QString &path)
{
    if (path == QLatin1String("/market-products"))
        return 0xFF805AD5;
    if (path == QLatin1String("/flowcharts"))
        return 0xFF319795;
    if (path == QLatin1String("/assistants"))
        return 0xFFE67E22;
    return 0xFF3182CE; // "/drugs" and any other path
}

} // namespace clinova
