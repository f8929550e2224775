/*
 * Turns checklists and wizards into one common entry type and derives from it what the list shows:
 * route, icon, translated texts, categories and filtered rows. The entries are built first by
 * assistantEntries; assistantCategories and filterAssistants then work on them alone, without the
 * content objects.
 */
#include "assistants/assistant_entry.h"

#include "text/i18n.h"

namespace clinova {

namespace {

// One template serves both content types because they name these members alike. The values are set
// by position, so their order must follow the member order of AssistantEntry; swapping title and
// subtitle there would still compile.
template <typename Item>
AssistantEntry entryOf(AssistantEntry::Kind kind, const Item &item)
{
    return {kind, item.id, item.category, item.title, item.subtitle, item.color};
}

} // namespace

QString AssistantEntry::typeName() const
{
    return kind == Kind::wizard ? QStringLiteral("wizard") : QStringLiteral("checklist");
}

QString AssistantEntry::route() const
{
    return QStringLiteral("/assistants/") + typeName() + QLatin1Char('/') + id;
}

QString AssistantEntry::icon() const
{
    return kind == Kind::wizard ? AssistantWizard::icon() : AssistantChecklist::icon();
}

QString AssistantEntry::shownTitle(const QString &lang) const
{
    // The id is part of the translation key, so an entry with the id "x" looks up
    // "assistants.x.title".
    return tFallbackPlain(QStringLiteral("assistants.") + id + QStringLiteral(".title"), title, lang);
}

QString AssistantEntry::shownSubtitle(const QString &lang) const
{
    return tFallbackPlain(QStringLiteral("assistants.") + id + QStringLiteral(".subtitle"), subtitle, lang);
}

QList<AssistantEntry> assistantEntries(const QList<AssistantChecklistPtr> &checklists)
{
    QList<AssistantEntry> entries;
    for (const AssistantChecklistPtr &checklist : checklists)
        entries.append(entryOf(AssistantEntry::Kind::checklist, *checklist));
    return entries;
}

QList<AssistantEntry> assistantEntries(const QList<AssistantWizardPtr> &wizards)
{
    QList<AssistantEntry> entries;
    for (const AssistantWizardPtr &wizard : wizards)
        entries.append(entryOf(AssistantEntry::Kind::wizard, *wizard));
    return entries;
}

QStringList assistantCategories(const QList<AssistantEntry> &checklists, const QList<AssistantEntry> &wizards)
{
    QStringList categories{QStringLiteral("all")};
    // Going through pointers avoids copying the two lists into the initializer list.
    for (const QList<AssistantEntry> *list : {&checklists, &wizards}) {
        for (const AssistantEntry &entry : *list) {
            if (!categories.contains(entry.category))
                categories.append(entry.category);
        }
    }
    return categories;
}

QList<AssistantEntry> filterAssistants(const QList<AssistantEntry> &entries, const QString &category,
                                       const QString &query, const QString &lang)
{
    // Trimming comes before the empty test below, so a query of blanks alone filters nothing.
    const QString needle = query.toLower().trimmed();
    QList<AssistantEntry> kept;
    for (const AssistantEntry &entry : entries) {
        if (category != u"all" && entry.category != category)
            continue;
        // The search runs on the texts shown in the given language, so the same query can keep
        // different entries after a language change.
        if (!needle.isEmpty() && !entry.shownTitle(lang).toLower().contains(needle)
            && !entry.shownSubtitle(lang).toLower().contains(needle))
            continue;
        kept.append(entry);
    }
    return kept;
}

} // namespace clinova
