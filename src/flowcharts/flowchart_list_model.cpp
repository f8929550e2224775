/*
 * Feeds the flowchart list screen: it keeps the whole catalogue list in m_all and the rows of the
 * selected category in m_visible. A catalogue change or a chip choice goes through recompute,
 * which resets the model, while a change of language or overlay goes through refreshTexts, which
 * keeps the rows and has their texts read again. Labels and titles are translated at each read, so
 * nothing needs rebuilding when the language changes.
 */
#include "flowcharts/flowchart_list_model.h"

#include "chrome/app_theme.h"
#include "content/provider/content_catalog_notifier.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"

namespace clinova {

// Flowcharts of categories a, b, a give "all", a, b. Because "all" is in the list from the start,
// it is never added a second time.
QStringList flowchartCategories(const QList<ClinicalFlowchartPtr> &flowcharts)
{
    QStringList categories{QStringLiteral("all")};
    for (const ClinicalFlowchartPtr &flowchart : flowcharts) {
        if (flowchart && !categories.contains(flowchart->category))
            categories.append(flowchart->category);
    }
    return categories;
}

QList<ClinicalFlowchartPtr> flowchartsOfCategory(const QList<ClinicalFlowchartPtr> &flowcharts, const QString &category)
{
    if (category == QLatin1String("all"))
        return flowcharts;
    QList<ClinicalFlowchartPtr> kept;
    for (const ClinicalFlowchartPtr &flowchart : flowcharts) {
        if (flowchart && flowchart->category == category)
            kept.append(flowchart);
    }
    return kept;
}

// Position 14 waits 35 * 14 = 490 ms; position 15 and negative positions get 0.
int flowchartCardDelay(int position)
{
    return position >= 0 && position < 15 ? 35 * position : 0;
}

FlowchartListModel::FlowchartListModel(QObject *parent) : FlowchartListModel(ContentCatalogNotifier::instance(), parent)
{}

FlowchartListModel::FlowchartListModel(ContentCatalogNotifier *catalog, QObject *parent)
    : QAbstractListModel(parent),
      m_catalog(catalog)
{
    // A null catalogue is accepted and leaves the list empty.
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, &FlowchartListModel::readCatalog);
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &FlowchartListModel::refreshTexts);
    readCatalog();
}

// Without a catalogue value the list becomes empty. The selected category is kept across catalogue
// changes, so the new flowcharts are narrowed by it at once.
void FlowchartListModel::readCatalog()
{
    const QList<ClinicalFlowchartPtr> flowcharts =
        m_catalog && m_catalog->hasValue() ? m_catalog->catalog().flowcharts() : QList<ClinicalFlowchartPtr>();
    // Loading states can signal without new content; returning here spares the view a model reset,
    // which would rebuild its rows.
    if (flowcharts == m_all)
        return;
    m_all = flowcharts;
    // The chips depend on m_all alone, so they can be announced before the rows are filtered.
    // catalogueCount is announced by the listChanged at the end of recompute.
    emit chipsChanged();
    recompute();
}

void FlowchartListModel::recompute()
{
    // Rows may change only between the begin and end calls, as views hold on to the old ones until
    // then. listChanged comes after the reset, so count and rowCount agree for whoever reads them.
    beginResetModel();
    m_visible = flowchartsOfCategory(m_all, m_category);
    endResetModel();
    emit listChanged();
}

void FlowchartListModel::refreshTexts()
{
    // With no rows the last index would be row -1, which is invalid. No roles are named, so views
    // treat all of them as changed.
    if (!m_visible.isEmpty())
        emit dataChanged(index(0), index(int(m_visible.size()) - 1));
    emit chipsChanged();
}

int FlowchartListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: Qt expects 0 for a valid parent, as rows have no children.
    return parent.isValid() ? 0 : int(m_visible.size());
}

QVariant FlowchartListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_visible.size())
        return {};
    const ClinicalFlowchart &flowchart = *m_visible.at(index.row());
    // Common start of the content keys, "flowcharts.<id>."; the title and subtitle roles add their
    // field name.
    const QString key = QStringLiteral("flowcharts.") + flowchart.id + QLatin1Char('.');
    switch (role) {
    case FlowchartIdRole:
        return flowchart.id;
    case TitleRole:
        return tFallbackPlain(key + QStringLiteral("title"), flowchart.title, m_lang);
    case SubtitleRole:
        return tFallbackPlain(key + QStringLiteral("subtitle"), flowchart.subtitle, m_lang);
    case CategoryLabelRole:
        return t(QStringLiteral("flowchartCategories.") + flowchart.category, m_lang);
    case AccentRole:
        return argbHex(flowchart.color);
    case FadeDelayRole:
        return flowchartCardDelay(index.row());
    default:
        return {};
    }
}

// QML delegates bind to these names, so renaming one here breaks them without a compile error.
QHash<int, QByteArray> FlowchartListModel::roleNames() const
{
    return {
        {FlowchartIdRole, "flowchartId"},     {TitleRole, "title"},   {SubtitleRole, "subtitle"},
        {CategoryLabelRole, "categoryLabel"}, {AccentRole, "accent"}, {FadeDelayRole, "fadeDelay"},
    };
}

void FlowchartListModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit langChanged();
    refreshTexts();
}

QVariantList FlowchartListModel::categoryChips() const
{
    QVariantList chips;
    for (const QString &category : flowchartCategories(m_all)) {
        // "all" is no category of the content, so its label has a key of its own under "ui.".
        const QString label = category == QLatin1String("all")
            ? t(QStringLiteral("ui.allFlowchartCategories"), m_lang)
            : t(QStringLiteral("flowchartCategories.") + category, m_lang);
        chips.append(QVariantMap{{QStringLiteral("value"), category}, {QStringLiteral("label"), label}});
    }
    return chips;
}

QStringList FlowchartListModel::flowchartIds() const
{
    QStringList ids;
    for (const ClinicalFlowchartPtr &flowchart : m_visible)
        ids.append(flowchart->id);
    return ids;
}

// The category is not checked against the chips: an unknown one simply leaves the list empty.
void FlowchartListModel::selectCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    emit selectedCategoryChanged();
    recompute();
}

} // namespace clinova
