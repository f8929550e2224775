#pragma once
#include "references/reference_entry.h"

#include <QList>
#include <QString>

namespace clinova {

// The kind filter of the references screen, in chip order.
enum class ReferenceFilter { all, calculator, drug, flowchart, assistant };

// "all", "calculator", "drug", "flowchart", "assistant"; and back (nullopt for any other name).
QString referenceFilterName(ReferenceFilter filter);
std::optional<ReferenceFilter> referenceFilterFromName(const QString &name);

// The chip label of a filter and the badge label of an entry kind, through `t`.
QString referenceFilterLabel(ReferenceFilter filter, const QString &lang);
QString referenceEntryBadgeLabel(ReferenceEntryType type, const QString &lang);

// Whether the filter lets an entry of that kind through; `assistant` takes checklists and wizards.
bool referenceFilterAccepts(ReferenceFilter filter, ReferenceEntryType type);

// The filters offered as chips: all five, or only `all` and `assistant` while the platform gate
// is on.
QList<ReferenceFilter> offeredReferenceFilters(bool gateActive);

// The entries offered: all of them, or only checklists and wizards while the platform gate is on.
QList<ReferenceEntry> offeredReferenceEntries(const QList<ReferenceEntry> &entries, bool gateActive);

// The entries the filter accepts whose search text contains the trimmed query, both lower-cased
// (no accent folding: "c" does not find "ç"); in the given order.
QList<ReferenceEntry> matchingReferenceEntries(const QList<ReferenceEntry> &entries, const QString &query,
                                               ReferenceFilter filter);

// One row of the screen's list under its header.
struct ReferenceListRow
{
    enum class Kind { typeHeader, categoryHeader, entry };
    Kind kind = Kind::entry;
    ReferenceFilter filter = ReferenceFilter::all; // typeHeader: the kind it heads
    QString categoryLabel;                         // categoryHeader: the label, unchanged
    qsizetype entryIndex = -1;                     // entry: its index in the matching entries
};

// The rows of the matching entries: per kind (calculators, drugs, flowcharts, assistants) that has
// any, a kind heading, then its category groups sorted by lower-cased label, each heading followed
// by its entries sorted by lower-cased title (code unit order; labels that differ in case alone
// form two groups).
QList<ReferenceListRow> buildReferenceListRows(const QList<ReferenceEntry> &matching);

} // namespace clinova
