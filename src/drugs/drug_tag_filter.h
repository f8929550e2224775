#pragma once
#include "content/items/drug.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace clinova {

// The group a selected clinical tag falls in when the drug list combines tags: tags of one group
// are alternatives, tags of different groups must all be met. "pregnancy_", "renal_", "hepatic_",
// "hf_" and "af_" by prefix; "cardiac_" for bradycardia_risk; "elderly_" for elderly_caution; any
// other tag is a group of its own (the tag itself).
QString drugTagGroup(const QString &tag);

// The drugs, in the given order, whose category is `category` ("all": every category) and that
// meet every group of `selectedTags` (no tag selected: no tag condition). While the renal quick
// filter is on (`renalQuickFilter`, a state of the list of its own: the same three tags ticked in
// the filter panel keep the panel's rule), its three tags are one group: a drug that carries any
// of them is kept, as the filter's label promises; the other selected groups still narrow the list.
QList<DrugPtr> filterDrugsByCategoryAndTags(const QList<DrugPtr> &drugs, const QString &category,
                                           const QStringList &selectedTags, bool renalQuickFilter);

// The colour of a drug category (ARGB): nineteen known categories, 0xFF3182CE for any other.
quint32 drugCategoryColor(const QString &category);

// "all", then the distinct categories of the drugs in the order of their first appearance.
QStringList drugCategoryChipValues(const QList<DrugPtr> &drugs);

// The filter panel's groups in display order: the group key ("groupPregnancy", ...) and its tags.
const QList<std::pair<QString, QStringList>> &drugFilterGroups();

// The group key of a tag whose label names a state only ("Contraindicated", "Use with caution")
// and reads alike in several groups: pregnancy, renal and hepatic tags. Empty for every other tag,
// whose label names its condition itself.
QString drugTagGroupToName(const QString &tag);

// The three tags of the renal quick filter: renal_dose_adj, renal_contraind, nephrotoxic_risk.
const QStringList &renalQuickFilterTags();

// Whether `selectedTags` holds all three tags of the renal quick filter, which it needs to be on.
bool renalQuickFilterSelected(const QStringList &selectedTags);

} // namespace clinova
