/*
 * Lays the home page out as one flat list of rows: headings, chips, gaps and grid rows that each
 * hold several cell ids. A setter that can change the rows stores its value, emits its signals and
 * calls updateRows(). That has buildRows() make the whole wanted list and applies just the
 * difference to m_rows, so that views of unchanged rows stay. A change of language alters texts
 * alone and builds no rows. Column counts and cell widths are derived on each read from m_width
 * and m_metrics, so both must be current before rows are built.
 */
#include "home/home_model.h"

#include "assessment/clinical_conditions.h"
#include "chrome/app_theme.h"
#include "chrome/chrome_layout.h"
#include "chrome/nav_destinations.h"
#include "home/home_catalog.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"

#include <algorithm>

namespace clinova {

namespace {

// Views get a row's kind and section as strings through KindRole and SectionRole. Together the two
// also decide in updateRows() whether a row can change in place.
const QString kSectionNav = QStringLiteral("sectionNav");
const QString kHeading = QStringLiteral("heading");
const QString kConditionRow = QStringLiteral("conditionRow");
const QString kCalcRow = QStringLiteral("calcRow");
const QString kChips = QStringLiteral("chips");
const QString kNoResults = QStringLiteral("noResults");
const QString kGap = QStringLiteral("gap");

const QString kConditions = QStringLiteral("conditions");
const QString kFeatured = QStringLiteral("featured");
const QString kFavorites = QStringLiteral("favorites");
const QString kAllTools = QStringLiteral("allTools");

// The pointers refer to string literals, so a look can be returned by value and owns nothing.
struct HeadingLook
{
    const char *titleKey;
    const char *icon;
    quint32 accent;
};

HeadingLook headingLook(const QString &section)
{
    if (section == kConditions)
        return {"ui.conditions", "medical_information_outlined", 0xFFE53E3E};
    if (section == kFeatured)
        return {"ui.featured", "local_fire_department_outlined", 0xFFDD6B20};
    if (section == kFavorites)
        return {"ui.favorites", "star_rounded", 0xFFD69E2E};
    // Any section not matched before ends here, so a new section needs its own branch to get its
    // own look.
    return {"ui.allTools", "grid_view_rounded", 0xFF2B6CB0};
}

QStringList idsOf(const QList<const Calculator *> &calculators)
{
    QStringList ids;
    ids.reserve(calculators.size());
    // A null becomes an empty id, which keeps an empty featured cell in its place.
    for (const Calculator *calculator : calculators)
        ids.append(calculator ? calculator->id : QString());
    return ids;
}

} // namespace

HomeModel::HomeModel(QObject *parent) : QAbstractListModel(parent)
{
    // buildRows() reads m_catalogue, so the catalogue has to be filled first.
    m_catalogue = calculatorsInCategory(m_selectedCategory);
    m_rows = buildRows();
    // A new translation overlay changes the texts, as a new language does.
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this, [this] {
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), {TitleRole});
        emit langChanged();
        emit sectionButtonsChanged();
    });
}

int HomeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> HomeModel::roleNames() const
{
    return {{KindRole, "kind"}, {SectionRole, "section"}, {CellsRole, "cells"},      {TitleRole, "title"},
            {IconRole, "icon"}, {AccentRole, "accent"},   {LastRowRole, "lastRow"},  {ShownRole, "shown"}};
}

QVariant HomeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return row.kind;
    case SectionRole:
        return row.section;
    case CellsRole:
        return row.cells;
    case TitleRole:
        // headingLook() answers for any section, so the kind must be checked or grid rows and gaps
        // would get a heading's text.
        return row.kind == kHeading ? t(QString::fromLatin1(headingLook(row.section).titleKey), m_lang) : QString();
    case IconRole:
        return row.kind == kHeading ? QString::fromLatin1(headingLook(row.section).icon) : QString();
    case AccentRole:
        return row.kind == kHeading ? argbHex(headingLook(row.section).accent) : QString();
    case LastRowRole:
        return row.lastRow;
    case ShownRole:
        return row.shown;
    default:
        return {};
    }
}

void HomeModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // The title is the one role that depends on the language; chips and section buttons are
    // translated when their properties are read.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {TitleRole});
    emit langChanged();
    emit sectionButtonsChanged();
}

void HomeModel::setWidth(double width)
{
    // The negated comparison turns away negative widths and NaN, which is unequal even to itself
    // and so would pass the first test.
    if (width == m_width || !(width >= 0))
        return;
    m_width = width;
    // The metrics change before the signal, so that handlers reading cell sizes get those of the
    // new width.
    m_metrics = homeMetrics(width);
    emit widthChanged();
    updateRows();
}

void HomeModel::setGateActive(bool active)
{
    if (active == m_gateActive)
        return;
    m_gateActive = active;
    emit sectionButtonsChanged();
    // The row of section buttons exists only while there are destinations, so the gate can add or
    // remove a row.
    updateRows();
}

void HomeModel::setMarketProductsEnabled(bool enabled)
{
    if (enabled == m_marketProductsEnabled)
        return;
    m_marketProductsEnabled = enabled;
    emit sectionButtonsChanged();
    updateRows();
}

void HomeModel::setFavoriteIds(const QStringList &ids)
{
    // The comparison includes the order, so the same favourites in a new order rebuild the rows
    // too.
    if (ids == m_favoriteIds)
        return;
    m_favoriteIds = ids;
    emit favoritesChanged();
    updateRows();
}

void HomeModel::setSelectedCategory(const QString &categoryId)
{
    // An id that is not among the chips is ignored, so the selection stays on a chip that can be
    // shown.
    if (categoryId == m_selectedCategory || !homeCategoryIds().contains(categoryId))
        return;
    m_selectedCategory = categoryId;
    // The category and its catalogue change together before the signal, so handlers never see one
    // without the other.
    m_catalogue = calculatorsInCategory(categoryId);
    emit selectedCategoryChanged();
    updateRows();
}

double HomeModel::sideInset() const
{
    return pageSideInset(m_width);
}

double HomeModel::contentWidth() const
{
    return std::max(0.0, m_width - 2 * sideInset());
}

double HomeModel::gridWidth() const
{
    // The padding counts at both sides: a content width of 640 leaves 608 for the cells and their
    // gaps.
    return std::max(0.0, contentWidth() - 2 * kHomeGridPadding);
}

int HomeModel::calcColumns() const
{
    return gridColumnCount(gridWidth(), m_metrics.calcCellMaxWidth);
}

double HomeModel::calcCellWidth() const
{
    return gridCellWidth(gridWidth(), calcColumns());
}

int HomeModel::conditionColumns() const
{
    // Condition cells have the same maximum in all width classes: a grid width of 608 gives 616 /
    // 228 = 2.7, so 3 columns.
    return gridColumnCount(gridWidth(), kConditionCellMaxWidth);
}

double HomeModel::conditionCellWidth() const
{
    return gridCellWidth(gridWidth(), conditionColumns());
}

QVariantList HomeModel::categoryChips() const
{
    QVariantList chips;
    for (const QString &id : homeCategoryIds())
        chips.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("label"), homeCategoryLabel(id, m_lang)}});
    return chips;
}

QList<NavDestination> HomeModel::sectionDestinations() const
{
    QList<NavDestination> destinations;
    // On a page that is not wide the list is empty, and buildRows() then leaves the section row
    // out.
    if (!m_metrics.wide)
        return destinations;
    for (const NavDestination &destination : visibleNavDestinations(m_gateActive, m_marketProductsEnabled)) {
        // The home page is the page being shown, so it gets no button to itself.
        if (destination.path != QLatin1String("/"))
            destinations.append(destination);
    }
    return destinations;
}

QVariantList HomeModel::sectionButtons() const
{
    QVariantList buttons;
    for (const NavDestination &destination : sectionDestinations()) {
        // A lookup that gives the key itself back counts as a missing translation, and the
        // destination's trLabel is used instead.
        const QString looked = t(destination.labelKey, m_lang);
        buttons.append(QVariantMap{
            {QStringLiteral("path"), destination.path},
            {QStringLiteral("label"), looked == destination.labelKey ? destination.trLabel : looked},
            {QStringLiteral("icon"), destination.icon},
            {QStringLiteral("color"), argbHex(sectionAccentColor(destination.path))},
        });
    }
    return buttons;
}

QStringList HomeModel::catalogueIds() const
{
    return idsOf(m_catalogue);
}

QStringList HomeModel::featuredCells() const
{
    return idsOf(resolveFeaturedCalculators(featuredCalculatorIds()));
}

QStringList HomeModel::favoriteCalculatorIds() const
{
    return idsOf(resolveFavoriteCalculators(m_favoriteIds));
}

int HomeModel::headingRow(const QString &section) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // A hidden heading still takes a row but is reported as -1, like an absent one, so callers
        // don't scroll to something that isn't visible.
        if (m_rows.at(i).kind == kHeading && m_rows.at(i).section == section)
            return m_rows.at(i).shown ? int(i) : -1;
    }
    return -1;
}

void HomeModel::appendGridRows(QList<Row> &rows, const QString &kind, const QString &section, const QStringList &ids,
                               int columns) const
{
    // At least one cell per row is needed for the loop to move on; a step of 0 would never end.
    const int perRow = std::max(1, columns);
    // Twelve ids at five per row start at 0, 5 and 10, giving rows of 5, 5 and 2 cells. Only the
    // third is marked as last, since 10 + 5 reaches 12. No ids give no rows.
    for (qsizetype start = 0; start < ids.size(); start += perRow) {
        const QStringList cells = ids.mid(start, perRow);
        rows.append(Row{kind, section, cells, start + perRow >= ids.size()});
    }
}

QList<HomeModel::Row> HomeModel::buildRows() const
{
    QList<Row> rows;
    // Asked without the buttons' texts: the rows are built again at every favourite toggled.
    if (!sectionDestinations().isEmpty())
        rows.append(Row{kSectionNav, QString(), {}, false});

    rows.append(Row{kHeading, kConditions, {}, false});
    QStringList conditionIds;
    for (const ClinicalCondition &condition : clinicalConditions())
        conditionIds.append(condition.conditionId);
    appendGridRows(rows, kConditionRow, kConditions, conditionIds, conditionColumns());
    rows.append(Row{kGap, kConditions, {}, false});

    rows.append(Row{kHeading, kFeatured, {}, false});
    appendGridRows(rows, kCalcRow, kFeatured, featuredCells(), calcColumns());
    rows.append(Row{kGap, kFeatured, {}, false});

    // The favourites' rows stand even while there is none, hidden (one empty grid row): the
    // first favourite only shows them and the last one hides them, so that a star never waits
    // for a section to be built or dropped.
    const QStringList favorites = favoriteCalculatorIds();
    // The hidden placeholder has the kind and section of a real favourites row, so updateRows()
    // turns one into the other in place. Ids that name no calculator are already dropped here, so
    // a list of nothing but such ids counts as empty.
    const bool anyFavorite = !favorites.isEmpty();
    rows.append(Row{kHeading, kFavorites, {}, false, anyFavorite});
    if (anyFavorite)
        appendGridRows(rows, kCalcRow, kFavorites, favorites, calcColumns());
    else
        rows.append(Row{kCalcRow, kFavorites, {}, true, false});
    rows.append(Row{kGap, kFavorites, {}, false, anyFavorite});

    rows.append(Row{kHeading, kAllTools, {}, false});
    rows.append(Row{kChips, kAllTools, {}, false});
    // An empty category swaps the grid and both its gaps for a single row, while the heading and
    // the chips stay.
    if (m_catalogue.isEmpty()) {
        rows.append(Row{kNoResults, kAllTools, {}, false});
    } else {
        rows.append(Row{kGap, kAllTools, {}, false});
        appendGridRows(rows, kCalcRow, kAllTools, catalogueIds(), calcColumns());
        rows.append(Row{kGap, kAllTools, {}, false});
    }
    return rows;
}

void HomeModel::updateRows()
{
    // The new list is complete before m_rows is touched, because the comparisons below need both
    // states.
    const QList<Row> next = buildRows();
    const qsizetype oldCount = m_rows.size();
    const qsizetype newCount = next.size();

    // The unchanged rows at both ends keep their views.
    qsizetype head = 0;
    while (head < oldCount && head < newCount && m_rows.at(head) == next.at(head))
        ++head;
    qsizetype tail = 0;
    // Leaving the head out of both limits keeps a row from being counted at both ends. From A, A
    // to A the head takes one row and the tail none, so exactly one row is removed.
    while (tail < oldCount - head && tail < newCount - head
           && m_rows.at(oldCount - 1 - tail) == next.at(newCount - 1 - tail))
        ++tail;

    // Rows of the same kind in the same section change in place.
    qsizetype same = 0;
    const qsizetype oldMiddle = oldCount - head - tail;
    const qsizetype newMiddle = newCount - head - tail;
    // If a category shrinks from three differing grid rows to one, the first is overwritten and
    // two are removed. If it becomes empty, a gap meets a no-results row, nothing matches, and the
    // middle is removed and inserted anew.
    while (same < oldMiddle && same < newMiddle && m_rows.at(head + same).kind == next.at(head + same).kind
           && m_rows.at(head + same).section == next.at(head + same).section) {
        m_rows[head + same] = next.at(head + same);
        ++same;
    }
    // Without a list of roles the signal covers all of them, which is needed since cells, lastRow
    // and shown may each differ.
    if (same > 0)
        emit dataChanged(index(int(head)), index(int(head + same - 1)));

    const qsizetype from = head + same;
    if (oldMiddle > same) {
        // Both ends are inclusive: with head 10, three old middle rows and one reused, rows 11 to
        // 12 go. The list may change only between the begin and end calls.
        beginRemoveRows({}, int(from), int(from + oldMiddle - same - 1));
        m_rows.remove(from, oldMiddle - same);
        endRemoveRows();
    }
    if (newMiddle > same) {
        // The removal began at `from`, so that position is still right for the insertion.
        beginInsertRows({}, int(from), int(from + newMiddle - same - 1));
        // Going upwards, each row lands directly at its final index, because the rows before it
        // are already in place.
        for (qsizetype i = same; i < newMiddle; ++i)
            m_rows.insert(head + i, next.at(head + i));
        endInsertRows();
    }
    // Head, reused, inserted and tail rows must now add up to the wanted list; debug builds check
    // this.
    Q_ASSERT(m_rows == next);
}

} // namespace clinova
