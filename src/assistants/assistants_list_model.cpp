/*
 * Flattens the checklists and wizards of the current catalogue into one list of heading and card
 * rows for QML. Catalogue changes enter through readCatalog, the language and the filters through
 * their setters, and a real change on any of these paths ends in recompute, which rebuilds m_rows
 * inside a model reset. Heading texts are translated while the rows are built, whereas card texts
 * are looked up in data() on each read, so a language change needs both new rows and a fresh read
 * by the view.
 */
#include "assistants/assistants_list_model.h"

#include "chrome/app_theme.h"
#include "content/provider/content_catalog_notifier.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"

namespace clinova {

AssistantsListModel::AssistantsListModel(QObject *parent)
    : AssistantsListModel(ContentCatalogNotifier::instance(), parent)
{}

AssistantsListModel::AssistantsListModel(ContentCatalogNotifier *catalog, QObject *parent)
    : QAbstractListModel(parent),
      m_catalog(catalog)
{
    // A null catalogue is accepted: nothing is connected and readCatalog treats it as having no
    // entries.
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, &AssistantsListModel::readCatalog);
    // New overlay texts leave the entries equal, so readCatalog would return early; the labels and
    // headings are therefore refreshed directly.
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this, [this] {
        emit chipsChanged();
        recompute();
    });
    // The signal reports only later changes, so a catalogue that already has its value must be
    // read here once.
    readCatalog();
}

void AssistantsListModel::readCatalog()
{
    // m_catalog is a QPointer and turns null when the notifier is destroyed; that case and a state
    // without a value both give empty lists.
    const bool has = m_catalog && m_catalog->hasValue();
    QList<AssistantEntry> checklists =
        has ? assistantEntries(m_catalog->catalog().checklists()) : QList<AssistantEntry>();
    QList<AssistantEntry> wizards = has ? assistantEntries(m_catalog->catalog().wizards()) : QList<AssistantEntry>();
    // A state change that leaves both lists equal stops here, which spares the view a reset.
    if (checklists == m_checklists && wizards == m_wizards)
        return;
    m_checklists = std::move(checklists);
    m_wizards = std::move(wizards);
    emit chipsChanged();
    recompute();
}

void AssistantsListModel::recompute()
{
    QList<Row> rows;
    if (!filterActive()) {
        if (!m_checklists.isEmpty())
            rows.append({true, t(QStringLiteral("assistantUi.checklistsSection"), m_lang), 0, {}});
        for (const AssistantEntry &entry : m_checklists)
            rows.append({false, {}, 0, entry});
        // The gap separates the two sections, so it is 24 only when checklists come first; without
        // checklists this heading is the top row and gets 0.
        if (!m_wizards.isEmpty())
            rows.append({true,
                         t(QStringLiteral("assistantUi.wizardsSection"), m_lang),
                         m_checklists.isEmpty() ? 0.0 : 24.0,
                         {}});
        for (const AssistantEntry &entry : m_wizards)
            rows.append({false, {}, 0, entry});
    } else {
        // Each list is filtered on its own, which keeps the checklists ahead of the wizards
        // without a heading between them.
        for (const QList<AssistantEntry> *list : {&m_checklists, &m_wizards}) {
            for (const AssistantEntry &entry : filterAssistants(*list, m_category, m_query, m_lang))
                rows.append({false, {}, 0, entry});
        }
    }
    // The new rows are complete before the reset begins, so only the swap happens inside it.
    // rowsChanged follows the reset because count and showsNoContent are read from m_rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    emit rowsChanged();
}

int AssistantsListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AssistantsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const bool heading = row.heading;
    // A heading row carries an empty entry, so type, title, subtitle, icon, badge text and route
    // return an empty string for it instead of asking the entry.
    const AssistantEntry &entry = row.entry;
    switch (role) {
    case KindRole:
        return heading ? QStringLiteral("heading") : QStringLiteral("card");
    case TextRole:
        return row.text;
    case SpaceBeforeRole:
        return row.spaceBefore;
    case TypeRole:
        return heading ? QString() : entry.typeName();
    case ItemIdRole:
        return entry.id;
    case TitleRole:
        return heading ? QString() : entry.shownTitle(m_lang);
    case SubtitleRole:
        return heading ? QString() : entry.shownSubtitle(m_lang);
    case IconRole:
        return heading ? QString() : entry.icon();
    case AccentRole:
        return argbHex(entry.color);
    case ShowBadgeRole:
        // With a filter the section headings are gone, and the badge is what tells a checklist
        // from a wizard.
        return !heading && filterActive();
    case BadgeTextRole:
        return heading ? QString()
                       : t(entry.kind == AssistantEntry::Kind::wizard ? QStringLiteral("assistantUi.wizardBadge")
                                                                      : QStringLiteral("assistantUi.checklistBadge"),
                           m_lang);
    case RouteRole:
        return heading ? QString() : entry.route();
    default:
        return {};
    }
}

QHash<int, QByteArray> AssistantsListModel::roleNames() const
{
    return {
        {KindRole, "kind"},     {TextRole, "text"},           {SpaceBeforeRole, "spaceBefore"}, {TypeRole, "type"},
        {ItemIdRole, "itemId"}, {TitleRole, "title"},         {SubtitleRole, "subtitle"},       {IconRole, "icon"},
        {AccentRole, "accent"}, {ShowBadgeRole, "showBadge"}, {BadgeTextRole, "badgeText"},     {RouteRole, "route"},
    };
}

void AssistantsListModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // langChanged also refreshes noContentText; the chip labels have their own signal, and the
    // reset in recompute makes the view read the card texts again.
    emit langChanged();
    emit chipsChanged();
    recompute();
}

void AssistantsListModel::selectCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    // Sent before the rows are rebuilt: a handler sees the new filter but still the old rows, and
    // can rely on the rows only from rowsChanged on.
    emit filtersChanged();
    recompute();
}

void AssistantsListModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit filtersChanged();
    recompute();
}

bool AssistantsListModel::filterActive() const
{
    return m_category != u"all" || !m_query.isEmpty();
}

QVariantList AssistantsListModel::categoryChips() const
{
    QVariantList chips;
    for (const QString &category : assistantCategories(m_checklists, m_wizards)) {
        // The label key is built from the category value: "all" would be looked up as
        // "assistantUi.cat_all", so each category needs a text under such a key.
        chips.append(QVariantMap{{QStringLiteral("value"), category},
                                 {QStringLiteral("label"), t(QStringLiteral("assistantUi.cat_") + category, m_lang)}});
    }
    return chips;
}

bool AssistantsListModel::showsNoContent() const
{
    // An empty catalogue without a filter gives false here, although it has no rows either.
    return filterActive() && m_rows.isEmpty();
}

QString AssistantsListModel::noContentText() const
{
    return t(QStringLiteral("assistantUi.noContent"), m_lang);
}

QStringList AssistantsListModel::cardIds() const
{
    QStringList ids;
    for (const Row &row : m_rows) {
        if (!row.heading)
            ids.append(row.entry.id);
    }
    return ids;
}

} // namespace clinova
