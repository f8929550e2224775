/*
 * Holds the state of one open checklist screen and serves its findings as rows. The checklist is
 * chosen once, after QML has set the properties, and the grouped row order and the empty answers
 * are derived from it at that moment. Edits pass through changeAnswers, which watches whether the
 * page holds work, and each caller then sends the row and count signals its edit requires. Texts
 * are looked up on each read, so a change of language or overlay needs signals but no rebuilding.
 * The report is built from the same answers when it is read or copied.
 */
#include "assistants/checklist_screen_model.h"

#include "assistants/checklist_report.h"
#include "assistants/checklist_texts.h"
#include "base/future_steps.h"
#include "base/number_format.h"
#include "chrome/app_theme.h"
#include "chrome/clipboard.h"
#include "content/provider/content_catalog_notifier.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"

#include <QUrl>

namespace clinova {

QString httpsImageUrl(const std::optional<QString> &url)
{
    if (!url)
        return QString();
    // Strict mode makes malformed text invalid instead of repairing it, so such an image address
    // ends as an empty string.
    const QUrl parsed(url->trimmed(), QUrl::StrictMode);
    // QUrl lower-cases the scheme, so "HTTPS" passes as well; an https text without a host does
    // not.
    if (!parsed.isValid() || parsed.scheme() != u"https" || parsed.host().isEmpty())
        return QString();
    return parsed.toString(QUrl::FullyEncoded);
}

ChecklistScreenModel::ChecklistScreenModel(QObject *parent)
    : QAbstractListModel(parent),
      m_catalog(ContentCatalogNotifier::instance())
{
    // No reset is needed: the rows and answers stay, and only their texts are read again.
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this, [this] {
        emit textsChanged();
        emitRowsChanged();
    });
}

ChecklistScreenModel::ChecklistScreenModel(ContentCatalogNotifier *catalog, const QString &checklistId, QObject *parent)
    : ChecklistScreenModel(parent)
{
    // The delegated constructor has set the app's catalogue, which is replaced before anything is
    // chosen. No QML engine calls componentComplete for an object made this way, so the choice is
    // made here.
    m_catalog = catalog;
    m_checklistId = checklistId;
    choose();
}

void ChecklistScreenModel::componentComplete()
{
    // The QML properties are assigned by now; in the constructor checklistId would still be empty
    // and the first checklist would be taken.
    choose();
}

void ChecklistScreenModel::setChecklistId(const QString &id)
{
    // The checklist is chosen once; a later id changes nothing.
    if (m_chosen || id == m_checklistId)
        return;
    m_checklistId = id;
    emit checklistChanged();
}

void ChecklistScreenModel::choose()
{
    if (m_chosen)
        return;
    // Set before the catalogue is read, so an empty catalogue uses up the single choice too and
    // the model stays without a checklist.
    m_chosen = true;
    const QList<AssistantChecklistPtr> checklists =
        m_catalog && m_catalog->hasValue() ? m_catalog->catalog().checklists() : QList<AssistantChecklistPtr>();
    if (checklists.isEmpty())
        return;
    const auto match = std::find_if(checklists.cbegin(), checklists.cend(),
                                    [this](const AssistantChecklistPtr &c) { return c->id == m_checklistId; });
    beginResetModel();
    // With an unknown id the first checklist is shown, while checklistId still returns the id that
    // was asked for.
    m_checklist = match != checklists.cend() ? *match : checklists.first();
    m_rowItems.clear();
    m_sectionStarts.clear();
    // Example: a labelled group with items 0 and 2, then one with item 1, gives m_rowItems 0, 2, 1
    // and m_sectionStarts 0, 2. The start is noted before the group's items are appended, when the
    // size equals the row of its first item.
    for (const ChecklistItemGroup &group : checklistItemGroups(*m_checklist)) {
        if (group.section)
            m_sectionStarts.append(m_rowItems.size());
        m_rowItems.append(group.items);
    }
    m_answers = ChecklistAnswers::initial(*m_checklist);
    endResetModel();
    emit checklistChanged();
    emit textsChanged();
    emit countsChanged();
}

// Needs a chosen checklist and a row within m_rowItems; callers check both. Rows follow the
// grouped order, so a row number must not be used directly on the checklist's items.
const ChecklistItem &ChecklistScreenModel::itemAtRow(int row) const
{
    return m_checklist->items.at(m_rowItems.at(row));
}

int ChecklistScreenModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_checklist ? 0 : int(m_rowItems.size());
}

QVariant ChecklistScreenModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_checklist || index.row() >= m_rowItems.size())
        return {};
    const ChecklistItem &item = itemAtRow(index.row());
    const ChecklistTexts texts(*m_checklist, m_lang);
    switch (role) {
    case ItemIdRole:
        return item.id;
    case TitleRole:
        return texts.itemTitle(item);
    case HintsRole: {
        // Hints also need the catalogue's localizations, which are read live; an empty object
        // stands in when the notifier is gone.
        const ContentLocalizations empty = ContentLocalizations::object();
        return texts.hints(m_catalog ? m_catalog->catalog().localizations() : empty, item);
    }
    case AnswerRole:
        return checklistAnswerName(m_answers.answerFor(item.id));
    case NormalSentenceRole:
        return texts.normalSentence(item);
    case PathologicalTextRole: {
        // Follows the rule of checklistSentence for a pathological finding but ignores the current
        // answer, so the row offers this text before the finding is marked.
        const auto custom = m_answers.customTexts.constFind(item.id);
        return custom != m_answers.customTexts.cend() ? *custom : texts.pathologicalSentence(item);
    }
    case SectionLabelRole:
        // Only the first row of a labelled section is listed, so its other rows return an empty
        // string.
        return m_sectionStarts.contains(index.row()) ? texts.sectionLabel(item) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> ChecklistScreenModel::roleNames() const
{
    return {
        {ItemIdRole, "itemId"},
        {TitleRole, "title"},
        {HintsRole, "hints"},
        {AnswerRole, "answer"},
        {NormalSentenceRole, "normalSentence"},
        {PathologicalTextRole, "pathologicalText"},
        {SectionLabelRole, "sectionLabel"},
    };
}

void ChecklistScreenModel::emitRowsChanged()
{
    // Without rows the last index would be row -1, which is not valid. Leaving out the roles tells
    // the view that any of them may have changed.
    if (!m_rowItems.isEmpty() && m_checklist)
        emit dataChanged(index(0), index(int(m_rowItems.size()) - 1));
}

void ChecklistScreenModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // Texts and rows are announced separately because title, subtitle and headerFields notify
    // through textsChanged, the findings through dataChanged.
    emit langChanged();
    emit textsChanged();
    emitRowsChanged();
}

QString ChecklistScreenModel::accent() const
{
    return m_checklist ? argbHex(m_checklist->color) : QString();
}

QString ChecklistScreenModel::imageUrl() const
{
    return m_checklist ? httpsImageUrl(m_checklist->imageUrl) : QString();
}

QString ChecklistScreenModel::reference() const
{
    return m_checklist ? m_checklist->reference : QString();
}

QString ChecklistScreenModel::referenceUrl() const
{
    return m_checklist ? m_checklist->referenceUrl.value_or(QString()) : QString();
}

QString ChecklistScreenModel::title() const
{
    return m_checklist ? ChecklistTexts(*m_checklist, m_lang).title() : QString();
}

QString ChecklistScreenModel::subtitle() const
{
    return m_checklist ? ChecklistTexts(*m_checklist, m_lang).subtitle() : QString();
}

QVariantList ChecklistScreenModel::headerFields() const
{
    QVariantList fields;
    if (!m_checklist)
        return fields;
    const ChecklistTexts texts(*m_checklist, m_lang);
    for (const ChecklistHeaderField &field : m_checklist->reportHeader) {
        fields.append(
            QVariantMap{{QStringLiteral("fieldId"), field.id}, {QStringLiteral("label"), texts.headerLabel(field)}});
    }
    return fields;
}

int ChecklistScreenModel::totalCount() const
{
    return m_checklist ? int(m_checklist->items.size()) : 0;
}

int ChecklistScreenModel::normalCount() const
{
    // The answers hold one entry per item id from the start and setAnswer adds no new ids, so the
    // unassessed count can be taken as the total less the two counted answers.
    return int(std::count(m_answers.answers.cbegin(), m_answers.answers.cend(), ChecklistAnswer::normal));
}

int ChecklistScreenModel::pathologicalCount() const
{
    return int(std::count(m_answers.answers.cbegin(), m_answers.answers.cend(), ChecklistAnswer::pathological));
}

double ChecklistScreenModel::progress() const
{
    const int total = totalCount();
    // Three assessed findings of twelve give 0.25; the check avoids dividing zero by zero.
    return total == 0 ? 0.0 : double(assessedCount()) / double(total);
}

QString ChecklistScreenModel::counterText() const
{
    return formatInt(assessedCount()) + QStringLiteral(" / ") + formatInt(totalCount());
}

template<typename Change>
void ChecklistScreenModel::changeAnswers(Change change)
{
    // Compares the state around the change, so the signal marks only a switch: the first answer on
    // an untouched page sends it, the second does not. Each edit of m_answers after the choice
    // must run through here, or holdsWork goes stale in QML.
    const bool held = holdsWork();
    change();
    if (held != holdsWork())
        emit holdsWorkChanged();
}

void ChecklistScreenModel::setAnswer(const QString &itemId, const QString &answer)
{
    // An unknown id would otherwise be inserted and counted although no row shows it.
    if (!m_checklist || !m_answers.answers.contains(itemId))
        return;
    // A name that is not known reads as unassessed and so clears the answer.
    const ChecklistAnswer value = checklistAnswerFromName(answer);
    if (m_answers.answerFor(itemId) == value)
        return;
    changeAnswers([&] { m_answers.answers.insert(itemId, value); });
    // The rows are searched because their order differs from that of the items. The pathological
    // text is announced too, since setCustomText stores an edit without telling the view.
    for (int row = 0; row < m_rowItems.size(); ++row) {
        if (itemAtRow(row).id == itemId)
            emit dataChanged(index(row), index(row), {AnswerRole, PathologicalTextRole});
    }
    emit countsChanged();
}

void ChecklistScreenModel::setCustomText(const QString &itemId, const QString &text)
{
    // An empty text is stored as well: it counts as work and replaces the translated sentence in
    // the report. No dataChanged is sent, so the row is not refreshed during typing.
    if (m_checklist && m_answers.answers.contains(itemId))
        changeAnswers([&] { m_answers.customTexts.insert(itemId, text); });
}

void ChecklistScreenModel::setHeaderValue(const QString &fieldId, const QString &value)
{
    // Only fields of the report header have a key. Clearing the last typed value can end the held
    // work, which changeAnswers then reports.
    if (m_checklist && m_answers.headerValues.contains(fieldId))
        changeAnswers([&] { m_answers.headerValues.insert(fieldId, value); });
}

QString ChecklistScreenModel::headerValue(const QString &fieldId) const
{
    return m_answers.headerValues.value(fieldId);
}

void ChecklistScreenModel::reset()
{
    if (!m_checklist)
        return;
    // Starting from initial instead of clearing the hashes keeps the keys that the setters check;
    // with empty hashes they would refuse each later edit.
    changeAnswers([this] { m_answers = ChecklistAnswers::initial(*m_checklist); });
    emitRowsChanged();
    emit countsChanged();
    // Sent last, so a handler that reads headerValue already gets the empty values.
    emit answersReset();
}

QString ChecklistScreenModel::reportText(const QString &lang) const
{
    return m_checklist ? buildChecklistReport(*m_checklist, m_answers, lang) : QString();
}

QString ChecklistScreenModel::unassessedDialogBody(int count, const QString &lang) const
{
    // Reads as the count and the warning, a blank line, then the body text.
    return formatInt(count) + u' ' + t(QStringLiteral("assistantUi.unassessedWarning"), lang) + QStringLiteral("\n\n")
        + t(QStringLiteral("assistantUi.unassessedDialogBody"), lang);
}

void ChecklistScreenModel::copyReport(const QString &lang)
{
    if (!m_checklist)
        return;
    // Counted before the copy starts, so the message matches the copied report even if an answer
    // changes before the write finishes.
    const int unassessed = unassessedCount();
    const QString message = unassessed == 0
        ? t(QStringLiteral("assistantUi.epicrisisCopied"), lang)
        : formatInt(unassessed) + u' ' + t(QStringLiteral("assistantUi.unassessedWarning"), lang);
    // The message is captured by value because the handler may run after this method has returned.
    whileAlive(Clipboard::copy(reportText(lang)), this, [this, message](QFuture<void>) { emit copied(message); });
}

} // namespace clinova
