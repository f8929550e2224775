#pragma once
#include "content/catalog/content_bundle.h"
#include "content/items/assistant_checklist.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace clinova {

// The findings of a checklist grouped by section: the distinct sections in order of first
// appearance, the findings without a section forming one group of their own in that order; each
// group holds its findings (indexes into `items`) in content order.
struct ChecklistItemGroup
{
    std::optional<QString> section;
    QList<qsizetype> items;
};
QList<ChecklistItemGroup> checklistItemGroups(const AssistantChecklist &checklist);

// The texts of one checklist in one language, as the checklist screen and its report show them.
// Turkish is the language of the content; the other languages read the translation overlay under
// "assistants.<checklistId>..." and fall back to the Turkish text.
class ChecklistTexts
{
public:
    ChecklistTexts(const AssistantChecklist &checklist, QString lang);

    // Markup removed.
    QString title() const;
    QString subtitle() const;
    QString itemTitle(const ChecklistItem &item) const;
    // The report sentences of a normal and an abnormal finding, markup kept.
    QString normalSentence(const ChecklistItem &item) const;
    QString pathologicalSentence(const ChecklistItem &item) const;
    // The label of the section of `firstItem`, the first finding of its group; markup kept.
    QString sectionLabel(const ChecklistItem &firstItem) const;
    // The label of a report header field; markup kept.
    QString headerLabel(const ChecklistHeaderField &field) const;
    // The hints of a finding, read from `overlay` in either of its two forms.
    QStringList hints(const ContentLocalizations &overlay, const ChecklistItem &item) const;

private:
    QString key(const QString &suffix) const;
    QString itemKey(const ChecklistItem &item, const QString &suffix) const;
    // For "tr" the content's text; otherwise the translation under `key`, or the content's text.
    QString translatedOr(const QString &key, const QString &contentText) const;

    const AssistantChecklist &m_checklist;
    QString m_lang;
};

} // namespace clinova
