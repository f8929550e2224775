/*
 * Derives the rows of the references list in stages: the catalogue and language give the index,
 * the gate, query and filter narrow it to the matching entries, and those are laid out as heading
 * and entry rows. Each setter ignores an unchanged value and otherwise re-enters the chain at the
 * first stage it affects, so a new language rebuilds the index while a new query only matches
 * again. Entry rows refer to the matching entries by position, so both lists are always replaced
 * together.
 */
#include "references/references_screen_model.h"

#include "chrome/app_theme.h"
#include "references/reference_index.h"
#include "content/provider/content_catalog_notifier.h"
#include "text/i18n.h"

#include <QTimer>

namespace clinova {

namespace {

// Compares addresses, not contents, so the cost does not grow with the catalogue. The copy held in
// `m_indexed` keeps its data alive, so a later catalogue cannot turn up at the same address and
// pass for the old one.
bool sameCatalog(const ContentCatalog &a, const ContentCatalog &b)
{
    // Catalogues are immutable and share their data: the same data is the same catalogue.
    return &a.drugs() == &b.drugs();
}

} // namespace

ReferencesScreenModel::ReferencesScreenModel(QObject *parent)
    : ReferencesScreenModel(ContentCatalogNotifier::instance(), parent)
{
}

ReferencesScreenModel::ReferencesScreenModel(ContentCatalogNotifier *catalog, QObject *parent)
    : QAbstractListModel(parent), m_catalog(catalog)
{
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, &ReferencesScreenModel::readCatalog);
    // The signal reports later changes alone; a catalogue that is already loaded has to be read
    // here.
    readCatalog();
}

void ReferencesScreenModel::readCatalog()
{
    const bool has = m_catalog && m_catalog->hasValue();
    // With nothing loaded and nothing indexed the list is already empty, so no reset is sent to
    // the view.
    if (!has && !m_indexed)
        return;
    if (has && m_indexed && sameCatalog(*m_indexed, m_catalog->catalog()))
        return;
    // A notifier that loses its value clears the index, and the rebuild then empties the list.
    m_indexed = has ? std::optional<ContentCatalog>(m_catalog->catalog()) : std::nullopt;
    rebuildIndex();
}

void ReferencesScreenModel::rebuildIndex()
{
    m_entries = m_indexed ? buildReferenceEntries(*m_indexed, m_lang) : QList<ReferenceEntry>();
    rematch();
}

void ReferencesScreenModel::rematch()
{
    // Both lists change inside one reset because `data` follows a row's `entryIndex` into
    // `m_matching`; a view reading between the two assignments could index the wrong entry.
    // `matchesChanged` comes after it, so its handlers read the new count.
    beginResetModel();
    m_matching = matchingReferenceEntries(offeredReferenceEntries(m_entries, m_gateActive), m_query, m_filter);
    m_rows = buildReferenceListRows(m_matching);
    endResetModel();
    emit matchesChanged();
}

void ReferencesScreenModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit langChanged();
    emit filterChipsChanged();
    // The reset at the end of the rebuild also makes views fetch the headings and badges again,
    // which `data` labels in the current language on each read.
    rebuildIndex();
}

void ReferencesScreenModel::setGateActive(bool active)
{
    if (active == m_gateActive)
        return;
    m_gateActive = active;
    emit gateActiveChanged();
    emit filterChipsChanged();
    scheduleGateFilterReset();
    // Runs with the old filter still set: if that is `drug` and the gate has just come on, nothing
    // matches and the list stays empty until the scheduled fallback to `all`.
    rematch();
}

void ReferencesScreenModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    rematch();
}

void ReferencesScreenModel::setFilter(const QString &name)
{
    const std::optional<ReferenceFilter> filter = referenceFilterFromName(name);
    // An unknown name leaves the filter as it is.
    if (!filter || *filter == m_filter)
        return;
    m_filter = *filter;
    emit filterChanged();
    // A filter can also be set while the gate is on, so the check is needed here too. The fallback
    // calls this method again, but the check that follows finds `all` among the offered filters
    // and stops.
    scheduleGateFilterReset();
    rematch();
}

// The condition is tested when the timer fires, not when it is set, so a gate that goes off in
// between leaves the filter alone. Passing `this` as context drops the call if the model is
// destroyed first.
void ReferencesScreenModel::scheduleGateFilterReset()
{
    // After the frame under way, as the page's own post-frame step.
    QTimer::singleShot(0, this, [this] {
        if (m_gateActive && !offeredReferenceFilters(true).contains(m_filter))
            setFilter(referenceFilterName(ReferenceFilter::all));
    });
}

QVariantList ReferencesScreenModel::filterChips() const
{
    QVariantList chips;
    for (ReferenceFilter filter : offeredReferenceFilters(m_gateActive))
        chips.append(QVariantMap{{QStringLiteral("value"), referenceFilterName(filter)},
                                 {QStringLiteral("label"), referenceFilterLabel(filter, m_lang)}});
    return chips;
}

QString ReferencesScreenModel::countText() const
{
    return QString::number(m_matching.size()) + QLatin1Char(' ') + t(QStringLiteral("ui.referenceEntriesCount"), m_lang);
}

int ReferencesScreenModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ReferencesScreenModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ReferenceListRow &row = m_rows.at(index.row());
    if (role == KindRole) {
        switch (row.kind) {
        case ReferenceListRow::Kind::typeHeader: return QStringLiteral("type");
        case ReferenceListRow::Kind::categoryHeader: return QStringLiteral("category");
        case ReferenceListRow::Kind::entry: return QStringLiteral("entry");
        }
    }
    if (role == LabelRole) {
        if (row.kind == ReferenceListRow::Kind::typeHeader)
            return referenceFilterLabel(row.filter, m_lang).toUpper();
        return row.categoryLabel;
    }
    // Must stay ahead of the lookup below: a heading has `entryIndex` -1, which is no valid
    // position.
    if (row.kind != ReferenceListRow::Kind::entry)
        return QString();
    const ReferenceEntry &entry = m_matching.at(row.entryIndex);
    switch (role) {
    case EntryIdRole: return entry.id;
    case EntryTypeRole: return referenceEntryTypeName(entry.type);
    case TitleRole: return entry.title;
    case SubtitleRole:
        // Trimming serves the blank test alone; a subtitle with text is returned with its spaces
        // intact.
        return entry.subtitle && !entry.subtitle->trimmed().isEmpty() ? *entry.subtitle : QString();
    case CategoryLabelRole: return entry.categoryLabel;
    case BadgeLabelRole: return referenceEntryBadgeLabel(entry.type, m_lang);
    case ReferenceRole: return entry.reference.trimmed().isEmpty() ? QString() : entry.reference;
    case SourceUrlRole: return openableReferenceUrl(entry);
    case IconRole: return entry.icon;
    case IconColorRole: return argbHex(entry.iconColor);
    case StandardFormulaRole: return entry.isStandardFormula;
    default: return {};
    }
}

QHash<int, QByteArray> ReferencesScreenModel::roleNames() const
{
    return {
        {KindRole, "kind"},
        {LabelRole, "label"},
        {EntryIdRole, "entryId"},
        {EntryTypeRole, "entryType"},
        {TitleRole, "title"},
        {SubtitleRole, "subtitle"},
        {CategoryLabelRole, "categoryLabel"},
        {BadgeLabelRole, "badgeLabel"},
        {ReferenceRole, "reference"},
        {SourceUrlRole, "sourceUrl"},
        {IconRole, "icon"},
        {IconColorRole, "iconColor"},
        {StandardFormulaRole, "standardFormula"},
    };
}

} // namespace clinova
