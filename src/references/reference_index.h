#pragma once
#include "references/reference_entry.h"

#include <QList>
#include <QString>

namespace clinova {

class ContentCatalog;

// Everything that can cite a source, as one sorted list in one language: the built-in calculators
// that have a reference text, a source address or are standard formulas, every drug, checklist and
// wizard of the catalogue, and the flowcharts that cite something. Sorted by kind (calculators,
// drugs, flowcharts, checklists, wizards), then by lower-cased title, code unit by code unit.
// Pure: reads the catalogue, the calculator registry and the translation tables.
QList<ReferenceEntry> buildReferenceEntries(const ContentCatalog &catalog, const QString &lang);

// The icon (Material name) and colour (ARGB) of a drug category in the reference index; exact,
// case-sensitive match, the medication icon on slate for any other category.
QString referenceDrugIcon(const QString &category);
quint32 referenceDrugColor(const QString &category);

} // namespace clinova
