/*
 * Groups the findings of a checklist by section and resolves its texts for one language. The text
 * methods other than hints() build a content key from the checklist id and, where needed, an item
 * or field id, then look it up with the stored text as fallback. Titles go through
 * tFallbackPlain(), sentences through tFallback(), and section and header labels through
 * translatedOr().
 */
#include "assistants/checklist_texts.h"

#include "content/catalog/checklist_hints.h"
#include "text/i18n.h"

namespace clinova {

QList<ChecklistItemGroup> checklistItemGroups(const AssistantChecklist &checklist)
{
    QList<ChecklistItemGroup> groups;
    for (qsizetype i = 0; i < checklist.items.size(); ++i) {
        // Findings without a section compare equal as empty optionals and share a group, while a
        // present but empty string would form another. Sections A, none, A, B give A with 0 and 2,
        // none with 1, and B with 3.
        const std::optional<QString> &section = checklist.items.at(i).section;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&section](const ChecklistItemGroup &g) { return g.section == section; });
        if (group == groups.end()) {
            groups.append({section, {}});
            // append() may reallocate the list, so the iterator found before it must not be used.
            group = groups.end() - 1;
        }
        group->items.append(i);
    }
    return groups;
}

// Only a reference to the checklist is kept, so it must outlive this object.
ChecklistTexts::ChecklistTexts(const AssistantChecklist &checklist, QString lang)
    : m_checklist(checklist),
      m_lang(std::move(lang))
{}

QString ChecklistTexts::key(const QString &suffix) const
{
    return QStringLiteral("assistants.") + m_checklist.id + QLatin1Char('.') + suffix;
}

QString ChecklistTexts::itemKey(const ChecklistItem &item, const QString &suffix) const
{
    return key(QStringLiteral("items.") + item.id + QLatin1Char('.') + suffix);
}

QString ChecklistTexts::translatedOr(const QString &lookupKey, const QString &contentText) const
{
    if (m_lang == u"tr")
        return contentText;
    const QString text = t(lookupKey, m_lang);
    // A lookup that returns the key itself counts as a missing translation.
    return text == lookupKey ? contentText : text;
}

QString ChecklistTexts::title() const
{
    return tFallbackPlain(key(QStringLiteral("title")), m_checklist.title, m_lang);
}

QString ChecklistTexts::subtitle() const
{
    return tFallbackPlain(key(QStringLiteral("subtitle")), m_checklist.subtitle, m_lang);
}

QString ChecklistTexts::itemTitle(const ChecklistItem &item) const
{
    return tFallbackPlain(itemKey(item, QStringLiteral("title")), item.title, m_lang);
}

QString ChecklistTexts::normalSentence(const ChecklistItem &item) const
{
    return tFallback(itemKey(item, QStringLiteral("defaultText")), item.defaultText, m_lang);
}

QString ChecklistTexts::pathologicalSentence(const ChecklistItem &item) const
{
    return tFallback(itemKey(item, QStringLiteral("pathologicalText")), item.pathologicalText, m_lang);
}

QString ChecklistTexts::sectionLabel(const ChecklistItem &firstItem) const
{
    return translatedOr(itemKey(firstItem, QStringLiteral("section")), firstItem.section.value_or(QString()));
}

QString ChecklistTexts::headerLabel(const ChecklistHeaderField &field) const
{
    return translatedOr(key(QStringLiteral("reportHeader.") + field.id + QStringLiteral(".label")), field.label);
}

QStringList ChecklistTexts::hints(const ContentLocalizations &overlay, const ChecklistItem &item) const
{
    return checklistItemHints(overlay, m_checklist.id, item, m_lang);
}

} // namespace clinova
