/*
 * Drives the drug list screen: it holds the language, profile and filter selection, derives the
 * listed drugs from the catalogue, and builds rows, chips and texts on demand. A change of
 * catalogue, category or tags ends in recompute(), which resets the rows only when the result
 * differs. Tag edits all pass through setTags(), which also settles the renal quick filter, and
 * the profile affects the rows only by adding tags there. Labels are not cached, so views see a
 * new text only after the signal belonging to it is emitted.
 */
#include "drugs/drug_list_model.h"

#include "base/number_format.h"
#include "chrome/app_theme.h"
#include "content/provider/content_catalog_notifier.h"
#include "drugs/drug_tag_filter.h"
#include "profile/profile_labels.h"
#include "search/drug_search.h"
#include "search/drug_search_text_provider.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"

namespace clinova {

// Decides whether setProfile does anything, so a profile field that is not compared here can
// change without the model taking it over.
bool sameProfile(const PatientProfile &a, const PatientProfile &b)
{
    const auto &ra = a.renalFunction();
    const auto &rb = b.renalFunction();
    // Presence is compared first: once both sides agree, testing ra alone is enough before
    // dereferencing either. The same number in another measure counts as a different renal
    // function.
    const bool sameRenal = ra.has_value() == rb.has_value()
        && (!ra || (ra->value == rb->value && ra->measure == rb->measure));
    return a.conditions() == b.conditions() && sameRenal && a.childPugh() == b.childPugh();
}

QString drugTagLabel(const QString &tag, const QString &lang)
{
    return plainText(t(QStringLiteral("drugFilters.") + tag, lang));
}

DrugListModel::DrugListModel(QObject *parent) : DrugListModel(ContentCatalogNotifier::instance(), parent) {}

DrugListModel::DrugListModel(ContentCatalogNotifier *catalog, QObject *parent)
    : QAbstractListModel(parent), m_catalog(catalog)
{
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, &DrugListModel::readCatalog);
    // Translations are looked up when a row is read, so the rows stay and only need to be read
    // again. An empty list is skipped because it has no first or last index to report.
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this, [this] {
        if (!m_drugs.isEmpty())
            emit dataChanged(index(0), index(int(m_drugs.size()) - 1));
        emit textsChanged();
        emit labelsChanged();
    });
    // The signal reports only later changes; a catalogue that already has its value is picked up
    // here.
    readCatalog();
}

void DrugListModel::readCatalog()
{
    // A missing catalogue, or one without a value, counts as an empty one.
    const QList<DrugPtr> drugs = m_catalog && m_catalog->hasValue() ? m_catalog->catalog().drugs() : QList<DrugPtr>();
    if (drugs == m_allDrugs)
        return;
    m_allDrugs = drugs;
    // The category chips are derived from m_allDrugs, and recompute() does not emit labelsChanged,
    // so it is emitted here, after the new drugs are stored.
    emit labelsChanged();
    recompute();
}

int DrugListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(m_drugs.size());
}

QVariant DrugListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_drugs.size())
        return {};
    const Drug &drug = *m_drugs.at(index.row());
    const QString key = QStringLiteral("drugs.") + drug.id + QLatin1Char('.');
    switch (role) {
    case DrugIdRole: return drug.id;
    case GenericNameRole: return tFallbackPlain(key + QStringLiteral("genericName"), drug.genericName, m_lang);
    case FirstBrandRole: return drug.brandNames.isEmpty() ? QString() : drug.brandNames.first();
    case DetailsRole:
        return tFallbackPlain(key + QStringLiteral("subcategory"), drug.subcategory, m_lang) + QStringLiteral(" · ")
            + t(QStringLiteral("drugCategories.") + drug.category, m_lang);
    case IndicationsRole: return tFallbackPlain(key + QStringLiteral("indications"), drug.indications, m_lang);
    case AccentRole: return argbHex(drugCategoryColor(drug.category));
    case RouteRole: return QStringLiteral("/drugs/") + drug.id;
    default: return {};
    }
}

QHash<int, QByteArray> DrugListModel::roleNames() const
{
    return {
        {DrugIdRole, "drugId"},       {GenericNameRole, "genericName"}, {FirstBrandRole, "firstBrand"},
        {DetailsRole, "details"},     {IndicationsRole, "indications"}, {AccentRole, "accent"},
        {RouteRole, "route"},
    };
}

void DrugListModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // Filtering by category and tags takes no language, so the same rows stay and are only read
    // again.
    if (!m_drugs.isEmpty())
        emit dataChanged(index(0), index(int(m_drugs.size()) - 1));
    emit langChanged();
    emit textsChanged();
    emit labelsChanged();
}

void DrugListModel::setProfile(const PatientProfile &profile)
{
    if (sameProfile(profile, m_profile))
        return;
    m_profile = profile;
    emit profileChanged();
    // Needed here as well as in recompute(): the renal label and the notice depend on the profile,
    // and applyProfileFilter() may add no tag and so trigger no recompute.
    emit textsChanged();
    applyProfileFilter();
}

void DrugListModel::setProfileFiltersLists(bool on)
{
    if (on == m_filtersLists)
        return;
    m_filtersLists = on;
    emit profileChanged();
    // Switching off hides the notice but leaves the tags already added selected, since
    // applyProfileFilter() then returns at once.
    emit textsChanged();
    applyProfileFilter();
}

void DrugListModel::applyProfileFilter()
{
    if (!m_filtersLists || !m_profile.hasConditions())
        return;
    // Works on a copy so that setTags() can compare it with the current selection. With A selected
    // and profile tags A and B, the result is A, B; if both are already there, nothing is emitted.
    QStringList tags = m_tags;
    for (const QString &tag : m_profile.filterTags()) {
        if (!tags.contains(tag))
            tags.append(tag);
    }
    setTags(std::move(tags));
}

void DrugListModel::setTags(QStringList tags, bool renalQuickFilter)
{
    // Settled before the comparison, so that removing one of the quick filter's tags in the panel
    // also turns the quick filter off, and the filtering below gets a flag that fits the tags.
    renalQuickFilter = renalQuickFilter && renalQuickFilterSelected(tags);
    if (tags == m_tags && renalQuickFilter == m_renalQuickFilter)
        return;
    m_tags = std::move(tags);
    m_renalQuickFilter = renalQuickFilter;
    // A slot on this signal sees the new selection but still the old rows; listChanged follows
    // once the rows are up to date.
    emit filtersChanged();
    recompute();
}

void DrugListModel::selectCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    emit filtersChanged();
    recompute();
}

void DrugListModel::toggleTag(const QString &tag)
{
    QStringList tags = m_tags;
    // removeOne reports whether the tag was there. Toggling A in A, B gives B, and toggling it
    // again gives B, A, so a tag selected again moves to the end of the active chips.
    if (!tags.removeOne(tag))
        tags.append(tag);
    setTags(std::move(tags));
}

void DrugListModel::clearTags()
{
    setTags({});
}

void DrugListModel::toggleRenalQuickFilter()
{
    QStringList tags = m_tags;
    // The flag decides the direction, not the tags. If all the quick filter's tags were ticked in
    // the panel, the flag is still off: the loop adds nothing, and setTags() goes on because the
    // flag alone changes. Turning it off removes those tags even if they were ticked by hand
    // earlier.
    const bool on = m_renalQuickFilter;
    for (const QString &tag : renalQuickFilterTags()) {
        if (on)
            tags.removeOne(tag);
        else if (!tags.contains(tag))
            tags.append(tag);
    }
    setTags(std::move(tags), !on);
}

void DrugListModel::togglePanel()
{
    m_panelOpen = !m_panelOpen;
    emit panelOpenChanged();
}

void DrugListModel::recompute()
{
    QList<DrugPtr> drugs = filterDrugsByCategoryAndTags(m_allDrugs, m_category, m_tags, m_renalQuickFilter);
    if (!m_query.isEmpty()) {
        DrugSearchTextProvider *texts = DrugSearchTextProvider::instance();
        // The search runs on the drugs that passed the filters, so it can only narrow them
        // further. Without a text provider it gets empty search texts.
        drugs = searchDrugsDirectFirst(drugs, m_query, m_lang, texts ? texts->texts(m_lang) : DrugSearchTexts());
    }
    // A reset makes attached views rebuild their rows, so it is skipped when the result is the
    // same.
    if (drugs != m_drugs) {
        beginResetModel();
        m_drugs = std::move(drugs);
        endResetModel();
    }
    // Emitted even when the rows stay the same, because the catalogue count, the active chips and
    // the empty text can change without them.
    emit listChanged();
    emit textsChanged();
}

QString DrugListModel::selectedCountText() const
{
    return formatInt(m_tags.size());
}

QString DrugListModel::catalogueCountText() const
{
    return formatInt(catalogueCount());
}

QString DrugListModel::emptyText() const
{
    // Only selected tags bring up the filtered wording; a category on its own keeps the plain one.
    return t(m_tags.isEmpty() ? QStringLiteral("ui.noResults") : QStringLiteral("ui.noResultsFiltered"), m_lang);
}

QVariantList DrugListModel::categoryChips() const
{
    QVariantList chips;
    // Taken from the whole catalogue, not the listed drugs, so that the other categories stay on
    // offer after one is selected.
    for (const QString &value : drugCategoryChipValues(m_allDrugs)) {
        const QString label = value == QLatin1String("all") ? t(QStringLiteral("ui.allDrugCategories"), m_lang)
                                                            : t(QStringLiteral("drugCategories.") + value, m_lang);
        chips.append(QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), label}});
    }
    return chips;
}

QVariantList DrugListModel::activeTagChips() const
{
    QVariantList chips;
    for (const QString &tag : m_tags) {
        // Out of its group a chip says which one it belongs to: "Pregnancy: Contraindicated".
        const QString group = drugTagGroupToName(tag);
        const QString label = group.isEmpty()
            ? drugTagLabel(tag, m_lang)
            : t(QStringLiteral("drugFilters.") + group, m_lang) + QStringLiteral(": ") + drugTagLabel(tag, m_lang);
        chips.append(QVariantMap{{QStringLiteral("tag"), tag}, {QStringLiteral("label"), label}});
    }
    return chips;
}

QVariantList DrugListModel::filterGroups() const
{
    QVariantList groups;
    for (const auto &[key, tags] : drugFilterGroups()) {
        QVariantList chips;
        for (const QString &tag : tags) {
            chips.append(QVariantMap{{QStringLiteral("tag"), tag}, {QStringLiteral("label"), drugTagLabel(tag, m_lang)}});
        }
        groups.append(QVariantMap{{QStringLiteral("key"), key},
                                  {QStringLiteral("title"), t(QStringLiteral("drugFilters.") + key, m_lang)},
                                  {QStringLiteral("tags"), chips}});
    }
    return groups;
}

QString DrugListModel::renalQuickFilterLabel() const
{
    const auto &renal = m_profile.renalFunction();
    // Without a renal function there is nothing to dereference below, and the label is empty.
    if (!renal)
        return QString();
    return renalFunctionLabel(*renal, m_lang) + QStringLiteral(" · ")
        + tFallback(QStringLiteral("profile.renalQuickFilter"), QStringLiteral("doz ayarı gerekenler"), m_lang);
}

bool DrugListModel::noticeVisible() const
{
    // hiddenCount() is the catalogue minus the listed rows, whatever filter removed them: 200
    // drugs with 180 listed gives 20. A change in either count has to be followed by textsChanged,
    // as recompute() does.
    return m_filtersLists && m_profile.hasConditions() && hiddenCount() >= 1;
}

QString DrugListModel::noticeText() const
{
    if (!noticeVisible())
        return QString();
    return formatInt(hiddenCount()) + QLatin1Char(' ')
        + tFallback(QStringLiteral("profile.hiddenCount"), QStringLiteral("ilaç profil süzgeciyle gizlendi"), m_lang);
}

QString DrugListModel::noticeButtonText() const
{
    return tFallback(QStringLiteral("ui.searchAll"), QStringLiteral("Tümü"), m_lang);
}

QStringList DrugListModel::drugIds() const
{
    QStringList ids;
    for (const DrugPtr &drug : m_drugs)
        ids.append(drug->id);
    return ids;
}

QString DrugListModel::routeAt(int row) const
{
    // A row outside the list, such as -1 for no current item, gives an empty route.
    if (row < 0 || row >= m_drugs.size())
        return QString();
    // Must stay the same path as RouteRole in data().
    return QStringLiteral("/drugs/") + m_drugs.at(row)->id;
}

} // namespace clinova
