#pragma once
#include "assistants/checklist_answers.h"
#include "content/items/assistant_checklist.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace clinova {

class ContentCatalogNotifier;

// The address of a content image when it is an https address with a host; "" for any other text
// or scheme (file:, qrc:, http: and the like show no image).
QString httpsImageUrl(const std::optional<QString> &url);

// One open checklist screen: the checklist chosen once when the screen opens (the one with the
// route's id, else the first of the catalogue; none while the catalogue holds no checklist), the
// answers, edited sentences and header values typed on it (page memory only, never stored), the
// counts, and the report copied to the clipboard.
//
// Rows: the findings grouped by section (`checklistItemGroups`). Roles: itemId, title, hints
// (list of texts), answer ("unassessed", "normal", "pathological"), normalSentence,
// pathologicalText (the edited sentence when there is one, else the translated one; markup kept),
// sectionLabel ("" unless the row starts a section). headerFields: [{fieldId, label}].
class ChecklistScreenModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString checklistId READ checklistId WRITE setChecklistId NOTIFY checklistChanged)
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY checklistChanged)
    Q_PROPERTY(QString accent READ accent NOTIFY checklistChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY checklistChanged)
    Q_PROPERTY(QString reference READ reference NOTIFY checklistChanged)
    Q_PROPERTY(QString referenceUrl READ referenceUrl NOTIFY checklistChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY textsChanged)
    Q_PROPERTY(QVariantList headerFields READ headerFields NOTIFY textsChanged)

    Q_PROPERTY(int totalCount READ totalCount NOTIFY countsChanged)
    Q_PROPERTY(int normalCount READ normalCount NOTIFY countsChanged)
    Q_PROPERTY(int pathologicalCount READ pathologicalCount NOTIFY countsChanged)
    Q_PROPERTY(int unassessedCount READ unassessedCount NOTIFY countsChanged)
    Q_PROPERTY(int assessedCount READ assessedCount NOTIFY countsChanged)
    // assessed ÷ total; 0 without findings.
    Q_PROPERTY(double progress READ progress NOTIFY countsChanged)
    // "<assessed> / <total>".
    Q_PROPERTY(QString counterText READ counterText NOTIFY countsChanged)
    // True as soon as one finding is pathological (the progress bar turns orange).
    Q_PROPERTY(bool progressWarning READ progressWarning NOTIFY countsChanged)
    // True while the page holds something the user entered (an answer, an edited sentence, a
    // header value): leaving would discard it.
    Q_PROPERTY(bool holdsWork READ holdsWork NOTIFY holdsWorkChanged)

public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        TitleRole,
        HintsRole,
        AnswerRole,
        NormalSentenceRole,
        PathologicalTextRole,
        SectionLabelRole,
    };
    Q_ENUM(Role)

    explicit ChecklistScreenModel(QObject *parent = nullptr);
    // For tests: chooses `checklistId` at once from `catalog`.
    ChecklistScreenModel(ContentCatalogNotifier *catalog, const QString &checklistId, QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString checklistId() const { return m_checklistId; }
    void setChecklistId(const QString &id);
    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    bool ready() const { return m_checklist != nullptr; }
    QString accent() const;
    QString imageUrl() const;
    QString reference() const;
    QString referenceUrl() const;
    QString title() const;
    QString subtitle() const;
    QVariantList headerFields() const;

    int totalCount() const;
    int normalCount() const;
    int pathologicalCount() const;
    int unassessedCount() const { return totalCount() - normalCount() - pathologicalCount(); }
    int assessedCount() const { return normalCount() + pathologicalCount(); }
    double progress() const;
    QString counterText() const;
    bool progressWarning() const { return pathologicalCount() > 0; }
    bool holdsWork() const { return !m_answers.isEmpty(); }

    const ChecklistAnswers &answers() const { return m_answers; }

    // Sets a finding's answer by name; the same answer again changes nothing.
    Q_INVOKABLE void setAnswer(const QString &itemId, const QString &answer);
    // Keeps the edited pathological sentence of a finding (the rows stay as they are).
    Q_INVOKABLE void setCustomText(const QString &itemId, const QString &text);
    Q_INVOKABLE void setHeaderValue(const QString &fieldId, const QString &value);
    Q_INVOKABLE QString headerValue(const QString &fieldId) const;
    // Every finding unassessed, no edited sentence, every header field empty.
    Q_INVOKABLE void reset();

    // The report in `lang` as it would be copied now.
    Q_INVOKABLE QString reportText(const QString &lang) const;
    // The unassessed-items dialog's body for `count` findings.
    Q_INVOKABLE QString unassessedDialogBody(int count, const QString &lang) const;
    // Writes the report in `lang` to the clipboard; once it is there, `copied` brings the message
    // to show (the count of unassessed findings, or the plain confirmation). Nothing while no
    // checklist is chosen; no message when the write fails.
    Q_INVOKABLE void copyReport(const QString &lang);

signals:
    void checklistChanged();
    void langChanged();
    void textsChanged();
    void countsChanged();
    // After `reset`: the header fields on screen empty themselves.
    void answersReset();
    void holdsWorkChanged();
    void copied(const QString &message);

private:
    void choose();
    void emitRowsChanged();
    // Runs `change` on the answers and tells when the page starts or stops holding work.
    template<typename Change>
    void changeAnswers(Change change);
    const ChecklistItem &itemAtRow(int row) const;

    QPointer<ContentCatalogNotifier> m_catalog;
    QString m_checklistId;
    QString m_lang = QStringLiteral("tr");
    bool m_chosen = false;
    AssistantChecklistPtr m_checklist;
    QList<qsizetype> m_rowItems; // row → index into the checklist's items (grouped order)
    QList<qsizetype> m_sectionStarts; // rows that start a section with a label
    ChecklistAnswers m_answers;
};

} // namespace clinova
