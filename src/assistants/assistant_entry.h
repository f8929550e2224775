#pragma once
#include "content/items/assistant_checklist.h"
#include "content/items/assistant_wizard.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace clinova {

// One checklist or wizard as the assistants list shows it.
struct AssistantEntry
{
    enum class Kind {
        checklist,
        wizard
    };

    Kind kind = Kind::checklist;
    QString id;
    QString category;
    QString title; // the content's (Turkish) title
    QString subtitle; // the content's (Turkish) subtitle
    quint32 color = 0; // ARGB, the colour of its category

    // "checklist" or "wizard".
    QString typeName() const;
    // "/assistants/<type>/<id>".
    QString route() const;
    // The Material icon name: the fact-check outline for checklists, the route outline for wizards.
    QString icon() const;
    // `tFallbackPlain` of "assistants.<id>.title" and ".subtitle", falling back to the content's.
    QString shownTitle(const QString &lang) const;
    QString shownSubtitle(const QString &lang) const;

    bool operator==(const AssistantEntry &other) const = default;
};

QList<AssistantEntry> assistantEntries(const QList<AssistantChecklistPtr> &checklists);
QList<AssistantEntry> assistantEntries(const QList<AssistantWizardPtr> &wizards);

// "all", then the distinct categories of the checklists and then of the wizards, each at its
// first appearance.
QStringList assistantCategories(const QList<AssistantEntry> &checklists, const QList<AssistantEntry> &wizards);

// The entries of `category` ("all": every one) whose shown title or subtitle, lower-cased, holds
// `query` lower-cased and trimmed (an empty query holds everywhere); in their order.
QList<AssistantEntry> filterAssistants(const QList<AssistantEntry> &entries, const QString &category,
                                       const QString &query, const QString &lang);

} // namespace clinova
