/*
 * Groups clinical tags and keeps the drugs that satisfy a selection of them, and holds the fixed
 * tables for the filter panel and the category colours. A selection is split into groups, by
 * `drugTagGroup` or by the renal quick filter's own rule, and a drug passes when it carries at
 * least one tag of every group. The functions keep no state beyond constant tables built on first
 * use.
 */
#include "drugs/drug_tag_filter.h"

#include <QHash>
#include <QSet>

namespace clinova {

// The result serves as a grouping key, compared for equality. These groups are finer than the
// panel's: hf_use gives "hf_" and af_use gives "af_", so ticking both demands both, though the
// panel lists them in one group.
QString drugTagGroup(const QString &tag)
{
    static const QStringList prefixes = {QStringLiteral("pregnancy_"), QStringLiteral("renal_"),
                                         QStringLiteral("hepatic_"), QStringLiteral("hf_"), QStringLiteral("af_")};
    for (const QString &prefix : prefixes) {
        if (tag.startsWith(prefix))
            return prefix;
    }
    if (tag == QLatin1String("bradycardia_risk"))
        return QStringLiteral("cardiac_");
    if (tag == QLatin1String("elderly_caution"))
        return QStringLiteral("elderly_");
    return tag;
}

QList<DrugPtr> filterDrugsByCategoryAndTags(const QList<DrugPtr> &drugs, const QString &category,
                                           const QStringList &selectedTags, bool renalQuickFilter)
{
    // The selected tags by group, groups in the order of their first tag. With the renal quick
    // filter on, nephrotoxic_risk joins the renal group, so that its three tags are alternatives.
    QList<QStringList> groups;
    QHash<QString, qsizetype> groupIndex;
    for (const QString &tag : selectedTags) {
        // The override applies only with the quick filter on: nephrotoxic_risk then goes to
        // "renal_" next to renal_contraind. With it off, nephrotoxic_risk is a group of its own
        // and so a further condition.
        const QString group = renalQuickFilter && renalQuickFilterTags().contains(tag) ? QStringLiteral("renal_")
                                                                                       : drugTagGroup(tag);
        auto it = groupIndex.find(group);
        if (it == groupIndex.end()) {
            // `groups.size()` is read before the append, so it is the position the new list gets.
            // Selecting renal_contraind, hf_use, renal_dose_adj gives [[renal_contraind,
            // renal_dose_adj], [hf_use]].
            it = groupIndex.insert(group, groups.size());
            groups.append(QStringList());
        }
        groups[*it].append(tag);
    }

    const bool allCategories = category == QLatin1String("all");
    QList<DrugPtr> kept;
    for (const DrugPtr &drug : drugs) {
        // Null entries are dropped, and the category test comes first to spare the tag search.
        if (!drug || (!allCategories && drug->category != category))
            continue;
        // Stays true when there are no groups, so an empty selection keeps every drug of the
        // category.
        bool meetsAll = true;
        for (const QStringList &group : groups) {
            bool meetsGroup = false;
            for (const QString &tag : group) {
                if (drug->clinicalTags.contains(tag)) {
                    meetsGroup = true;
                    break;
                }
            }
            if (!meetsGroup) {
                meetsAll = false;
                break;
            }
        }
        if (meetsAll)
            kept.append(drug);
    }
    return kept;
}

quint32 drugCategoryColor(const QString &category)
{
    static const QHash<QString, quint32> colors = {
        {QStringLiteral("antihypertensive"), 0xFF2B6CB0},
        {QStringLiteral("diuretic"), 0xFF319795},
        {QStringLiteral("antibiotic"), 0xFFE53E3E},
        {QStringLiteral("antihistamine"), 0xFF805AD5},
        {QStringLiteral("anticoagulant"), 0xFFE67E22},
        {QStringLiteral("antidiabetic"), 0xFF38A169},
        {QStringLiteral("lipid_lowering"), 0xFF744210},
        {QStringLiteral("antiplatelet"), 0xFFC05621},
        {QStringLiteral("thrombolytic"), 0xFF9B2C2C},
        {QStringLiteral("analgesic"), 0xFFD69E2E},
        {QStringLiteral("antiemetic"), 0xFF2C7A7B},
        {QStringLiteral("antispasmodic"), 0xFF553C9A},
        {QStringLiteral("muscle_relaxant"), 0xFF2D3748},
        {QStringLiteral("emergency_resuscitation"), 0xFFC53030},
        {QStringLiteral("hemostatic"), 0xFF702459},
        {QStringLiteral("toxicology_antidote"), 0xFF00695C},
        {QStringLiteral("neuromuscular_blocker"), 0xFF263238},
        {QStringLiteral("iv_fluid"), 0xFF0277BD},
        {QStringLiteral("obstetric_emergency"), 0xFFAD1457},
    };
    return colors.value(category, 0xFF3182CE);
}

QStringList drugCategoryChipValues(const QList<DrugPtr> &drugs)
{
    QStringList values{QStringLiteral("all")};
    // The set finds repeats while `values` keeps the order; with no drugs the result is just
    // "all".
    QSet<QString> seen;
    for (const DrugPtr &drug : drugs) {
        if (drug && !seen.contains(drug->category)) {
            seen.insert(drug->category);
            values.append(drug->category);
        }
    }
    return values;
}

const QList<std::pair<QString, QStringList>> &drugFilterGroups()
{
    static const QList<std::pair<QString, QStringList>> groups = {
        {QStringLiteral("groupPregnancy"), {"pregnancy_safe", "pregnancy_caution", "pregnancy_contraind"}},
        {QStringLiteral("groupRenal"), {"renal_dose_adj", "renal_contraind"}},
        {QStringLiteral("groupHepatic"), {"hepatic_caution", "hepatic_contraind"}},
        {QStringLiteral("groupCardiac"), {"hf_use", "hf_contraind", "af_use", "bradycardia_risk"}},
        {QStringLiteral("groupElderly"), {"elderly_caution"}},
        {QStringLiteral("groupSpecialRisk"),
         {"qt_prolongation", "hyperkalemia_risk", "hypokalemia_risk", "bronchospasm_risk", "hypoglycemia_risk",
          "bleeding_risk", "nephrotoxic_risk", "hepatotoxic_risk", "ototoxic_risk"}},
    };
    return groups;
}

QString drugTagGroupToName(const QString &tag)
{
    static const QStringList groupsWithStateLabels = {QStringLiteral("groupPregnancy"), QStringLiteral("groupRenal"),
                                                      QStringLiteral("groupHepatic")};
    for (const auto &[key, tags] : drugFilterGroups()) {
        // The first group holding the tag decides and ends the search: renal_contraind gives
        // "groupRenal", while hf_contraind is found in "groupCardiac" and gives an empty string.
        if (tags.contains(tag))
            return groupsWithStateLabels.contains(key) ? key : QString();
    }
    return {};
}

const QStringList &renalQuickFilterTags()
{
    static const QStringList tags = {QStringLiteral("renal_dose_adj"), QStringLiteral("renal_contraind"),
                                     QStringLiteral("nephrotoxic_risk")};
    return tags;
}

bool renalQuickFilterSelected(const QStringList &selectedTags)
{
    // Further selected tags do not matter. One missing renal tag is enough for false, so an empty
    // selection gives false.
    for (const QString &tag : renalQuickFilterTags()) {
        if (!selectedTags.contains(tag))
            return false;
    }
    return true;
}

} // namespace clinova
