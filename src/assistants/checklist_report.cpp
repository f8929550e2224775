/*
 * Builds the plain text report of a checklist from the answers and the translated texts.
 * buildChecklistReport writes the title and the header fields, then hands the same string to the
 * bulleted or the prose writer, which append to it. Both get the wording of a finding from
 * checklistSentence, where no value means unassessed, and turn links into labels only afterwards.
 */
#include "assistants/checklist_report.h"

#include "assistants/checklist_texts.h"
#include "text/i18n.h"
#include "text/markdown_syntax.h"

namespace clinova {

namespace {

// Each link "[label](target)" written as its label.
QString linkLabels(QString text)
{
    // Keeps the first capture group of the link pattern: "see [guide](target)" becomes "see
    // guide".
    return text.replace(markdownLink(), QStringLiteral("\\1"));
}

void appendLine(QString &report, const QString &line = QString())
{
    report += line;
    report += QLatin1Char('\n');
}

void appendBulleted(QString &report, const AssistantChecklist &checklist, const ChecklistAnswers &answers,
                    const QString &lang)
{
    const ChecklistTexts texts(checklist, lang);
    const QString unassessed = QStringLiteral("[") + t(QStringLiteral("assistantUi.unassessed"), lang) + u']';
    for (const ChecklistItem &item : checklist.items) {
        // The optional, not the text, marks an unassessed finding: an edited sentence that was
        // emptied still has a value and leaves nothing after the colon.
        const std::optional<QString> sentence = checklistSentence(checklist, item, answers, lang);
        appendLine(report,
                   QStringLiteral("- ") + texts.itemTitle(item) + QStringLiteral(": ")
                       + (sentence ? linkLabels(*sentence) : unassessed));
    }
}

void appendProse(QString &report, const AssistantChecklist &checklist, const ChecklistAnswers &answers,
                 const QString &lang)
{
    const ChecklistTexts texts(checklist, lang);
    for (const ChecklistItemGroup &group : checklistItemGroups(checklist)) {
        QStringList sentences;
        // The group holds positions in checklist.items, not the items themselves.
        for (qsizetype index : group.items) {
            // Trimmed because the sentences of a group are joined with a single space below.
            if (const auto sentence = checklistSentence(checklist, checklist.items.at(index), answers, lang))
                sentences.append(linkLabels(sentence->trimmed()));
        }
        // A section without an assessed finding prints neither its label nor a blank line; its
        // titles appear in the closing list instead.
        if (sentences.isEmpty())
            continue;
        // The items of a group share their section, so the first one supplies the label. It
        // exists, since a sentence was found in this group.
        if (group.section)
            appendLine(report, texts.sectionLabel(checklist.items.at(group.items.first())));
        appendLine(report, sentences.join(u' '));
        appendLine(report);
    }
    // Prose leaves unassessed findings out of the running text, so their titles are gathered in
    // one last line, in the order of the checklist and not of the groups.
    QStringList unassessedTitles;
    for (const ChecklistItem &item : checklist.items) {
        if (answers.answerFor(item.id) == ChecklistAnswer::unassessed)
            unassessedTitles.append(texts.itemTitle(item));
    }
    if (!unassessedTitles.isEmpty()) {
        appendLine(report,
                   t(QStringLiteral("assistantUi.unassessed"), lang) + QStringLiteral(": ")
                       + unassessedTitles.join(QStringLiteral(", ")));
    }
}

} // namespace

std::optional<QString> checklistSentence(const AssistantChecklist &checklist, const ChecklistItem &item,
                                         const ChecklistAnswers &answers, const QString &lang)
{
    const ChecklistTexts texts(checklist, lang);
    switch (answers.answerFor(item.id)) {
    case ChecklistAnswer::unassessed:
        return std::nullopt;
    case ChecklistAnswer::pathological: {
        // Looking for the entry rather than its text keeps "edited to empty" apart from "never
        // edited". The entry is read only for a pathological answer, so it survives a switch to
        // normal and applies again after switching back.
        const auto custom = answers.customTexts.constFind(item.id);
        return custom != answers.customTexts.cend() ? *custom : texts.pathologicalSentence(item);
    }
    case ChecklistAnswer::normal:
        return texts.normalSentence(item);
    }
    // Reached only by a value outside the enumerators.
    return std::nullopt;
}

QString buildChecklistReport(const AssistantChecklist &checklist, const ChecklistAnswers &answers, const QString &lang)
{
    const ChecklistTexts texts(checklist, lang);
    QString report;
    appendLine(report, texts.title() + u' ' + t(QStringLiteral("assistantUi.findings"), lang) + u':');
    appendLine(report);
    for (const ChecklistHeaderField &field : checklist.reportHeader) {
        // A value of spaces alone counts as empty and is printed as a dash.
        const QString value = answers.headerValues.value(field.id).trimmed();
        appendLine(report,
                   texts.headerLabel(field) + QStringLiteral(": ")
                       + (value.isEmpty() ? QStringLiteral("\u2014") : value));
    }
    // Without header fields the blank line after the title already separates the findings.
    if (!checklist.reportHeader.isEmpty())
        appendLine(report);
    // Any style other than prose is written as bullets.
    if (checklist.outputStyle == ChecklistOutputStyle::prose)
        appendProse(report, checklist, answers, lang);
    else
        appendBulleted(report, checklist, answers, lang);
    return report;
}

} // namespace clinova
