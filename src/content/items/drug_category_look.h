#pragma once
#include <QString>
#include <QtGlobal>

namespace clinova {

// The icon (Material name) and colour (ARGB) a drug shows by its category.
struct DrugCategoryLook
{
    QString icon;
    quint32 color = 0;
};

// Who asks: the search results know a look for every category of the table; the reference index
// leaves four of them (antidotes, neuromuscular blockers, IV fluids, obstetric emergencies) to the
// default.
enum class DrugLookReader { search, references };

// The look of a category, matched exactly (case-sensitive); the medication icon on slate for any
// category the reader has no row for.
DrugCategoryLook drugCategoryLook(const QString &category, DrugLookReader reader);

} // namespace clinova
