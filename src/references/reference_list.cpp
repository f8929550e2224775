/*
 * Turns the reference entries into what a filtered, grouped list shows. Entries can first be cut
 * to those the gate allows, then to those matching filter and query, and the result is laid out as
 * type headers, category headers and entry rows. One acceptance rule ties filters to entry kinds
 * and is used in all three steps, so a change to it affects each of them. The functions keep no
 * state and leave their input lists unchanged.
 */
#include "references/reference_list.h"

#include "text/i18n.h"

#include <algorithm>

namespace clinova {

namespace {

// The order here is the order of the sections. `all` is left out because it would repeat every
// entry, and the four others together cover each entry kind exactly once.
constexpr ReferenceFilter kKindFilters[] = {ReferenceFilter::calculator, ReferenceFilter::drug,
                                            ReferenceFilter::flowchart, ReferenceFilter::assistant};

// Ignores case but uses no collation, so letters outside ASCII sort by code unit.
bool lowerLess(const QString &a, const QString &b) { return a.toLower() < b.toLower(); }

} // namespace

QString referenceFilterName(ReferenceFilter filter)
{
    switch (filter) {
    case ReferenceFilter::all: return QStringLiteral("all");
    case ReferenceFilter::calculator: return QStringLiteral("calculator");
    case ReferenceFilter::drug: return QStringLiteral("drug");
    case ReferenceFilter::flowchart: return QStringLiteral("flowchart");
    case ReferenceFilter::assistant: return QStringLiteral("assistant");
    }
    return {};
}

std::optional<ReferenceFilter> referenceFilterFromName(const QString &name)
{
    for (ReferenceFilter filter : {ReferenceFilter::all, ReferenceFilter::calculator, ReferenceFilter::drug,
                                   ReferenceFilter::flowchart, ReferenceFilter::assistant}) {
        // Compares with the names from referenceFilterName, so both directions agree. The match is
        // exact and case-sensitive: "Drug" gives no filter.
        if (referenceFilterName(filter) == name)
            return filter;
    }
    return std::nullopt;
}

QString referenceFilterLabel(ReferenceFilter filter, const QString &lang)
{
    switch (filter) {
    case ReferenceFilter::all: return t(QStringLiteral("ui.searchAll"), lang);
    case ReferenceFilter::calculator: return t(QStringLiteral("ui.typeCalcs"), lang);
    case ReferenceFilter::drug: return t(QStringLiteral("ui.typeDrugs"), lang);
    case ReferenceFilter::flowchart: return t(QStringLiteral("ui.typeFlowcharts"), lang);
    case ReferenceFilter::assistant: return t(QStringLiteral("ui.typeAssistants"), lang);
    }
    return {};
}

QString referenceEntryBadgeLabel(ReferenceEntryType type, const QString &lang)
{
    switch (type) {
    case ReferenceEntryType::calculator: return t(QStringLiteral("ui.typeCalcs"), lang);
    case ReferenceEntryType::drug: return t(QStringLiteral("ui.typeDrugs"), lang);
    case ReferenceEntryType::flowchart: return t(QStringLiteral("ui.typeFlowcharts"), lang);
    // Checklists and wizards share one filter but have separate badges, so the badge text cannot
    // be taken from the filter label.
    case ReferenceEntryType::checklist: return t(QStringLiteral("assistantUi.checklistBadge"), lang);
    case ReferenceEntryType::wizard: return t(QStringLiteral("assistantUi.wizardBadge"), lang);
    }
    return {};
}

bool referenceFilterAccepts(ReferenceFilter filter, ReferenceEntryType type)
{
    switch (filter) {
    case ReferenceFilter::all: return true;
    case ReferenceFilter::calculator: return type == ReferenceEntryType::calculator;
    case ReferenceFilter::drug: return type == ReferenceEntryType::drug;
    case ReferenceFilter::flowchart: return type == ReferenceEntryType::flowchart;
    case ReferenceFilter::assistant:
        // The only filter besides `all` that accepts more than one kind.
        return type == ReferenceEntryType::checklist || type == ReferenceEntryType::wizard;
    }
    return false;
}

QList<ReferenceFilter> offeredReferenceFilters(bool gateActive)
{
    // While the gate is active only assistants remain. offeredReferenceEntries must follow the
    // same rule, or `all` would show entries whose own filter is not offered.
    if (gateActive)
        return {ReferenceFilter::all, ReferenceFilter::assistant};
    return {ReferenceFilter::all, ReferenceFilter::calculator, ReferenceFilter::drug, ReferenceFilter::flowchart,
            ReferenceFilter::assistant};
}

QList<ReferenceEntry> offeredReferenceEntries(const QList<ReferenceEntry> &entries, bool gateActive)
{
    if (!gateActive)
        return entries;
    QList<ReferenceEntry> offered;
    for (const ReferenceEntry &entry : entries) {
        if (referenceFilterAccepts(ReferenceFilter::assistant, entry.type))
            offered.append(entry);
    }
    return offered;
}

QList<ReferenceEntry> matchingReferenceEntries(const QList<ReferenceEntry> &entries, const QString &query,
                                               ReferenceFilter filter)
{
    // Trimmed only at the ends: the query is looked up as one piece, so "renal dose" does not
    // match a text with "dose renal". A blank query becomes empty and filters nothing.
    const QString q = query.trimmed().toLower();
    QList<ReferenceEntry> matching;
    for (const ReferenceEntry &entry : entries) {
        if (!referenceFilterAccepts(filter, entry.type))
            continue;
        if (!q.isEmpty() && !entry.searchText.toLower().contains(q))
            continue;
        matching.append(entry);
    }
    return matching;
}

QList<ReferenceListRow> buildReferenceListRows(const QList<ReferenceEntry> &matching)
{
    // Rows refer to entries by position, so they are valid only together with this exact
    // `matching` list. A calculator in "General" at 0 and a drug in "Pain" at 1 give: calculator
    // header, "General", entry 0, drug header, "Pain", entry 1.
    QList<ReferenceListRow> rows;
    for (ReferenceFilter kind : kKindFilters) {
        // Groups in order of first appearance, then sorted by label (stable for equal labels).
        QList<QPair<QString, QList<qsizetype>>> groups;
        for (qsizetype i = 0; i < matching.size(); ++i) {
            if (!referenceFilterAccepts(kind, matching[i].type))
                continue;
            // Groups form on the exact label, so "Labs" and "labs" stay separate, although the
            // sort below treats them as equal.
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const auto &g) { return g.first == matching[i].categoryLabel; });
            if (group == groups.end())
                groups.append({matching[i].categoryLabel, {i}});
            else
                group->second.append(i);
        }
        // A kind without matches gets no header at all.
        if (groups.isEmpty())
            continue;
        // Header rows carry -1 because they point to no entry.
        rows.append({ReferenceListRow::Kind::typeHeader, kind, {}, -1});
        std::stable_sort(groups.begin(), groups.end(),
                         [](const auto &a, const auto &b) { return lowerLess(a.first, b.first); });
        for (auto &[label, indexes] : groups) {
            rows.append({ReferenceListRow::Kind::categoryHeader, kind, label, -1});
            // Needed even for input already in index order: there all checklists come before the
            // wizards, while a shared category mixes them by title.
            std::stable_sort(indexes.begin(), indexes.end(), [&matching](qsizetype a, qsizetype b) {
                return lowerLess(matching[a].title, matching[b].title);
            });
            // The row's kind is the filter, so a wizard is marked `assistant`; its exact type has
            // to be read from the entry at this index.
            for (qsizetype index : indexes)
                rows.append({ReferenceListRow::Kind::entry, kind, {}, index});
        }
    }
    return rows;
}

} // namespace clinova
