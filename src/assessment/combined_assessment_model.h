#pragma once
#include "calculators/calculator.h"
#include "assessment/form_entry_memory.h"
#include "assessment/clinical_condition.h"
#include "calculators/calculator_result.h"
#include "assessment/combined_assessment_sync.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace clinova {

// The page state of one combined assessment: one row per calculator of `calcIds` that exists (in
// that order, repeats kept), the values map shared between the rows' forms, the results of the
// last "calculate all" and the score rules they fire.
//
//     CombinedAssessmentModel { id: assessment; calcIds: page.calcIds; conditionId: page.conditionId; lang: TranslationNotifier.lang }
//     CalcForm { values: model.values; onEdited: (values) => assessment.updateCalculatorValues(model.calcId, values) }
//
// Edits only change the values; results and recommendations change only in computeAll. A row
// whose values differ from those its result was computed from is outdated until the next
// computeAll, and so are the recommendations while any row is.
class CombinedAssessmentModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList calcIds READ calcIds WRITE setCalcIds NOTIFY calcIdsChanged)
    // "" for none.
    Q_PROPERTY(QString conditionId READ conditionId WRITE setConditionId NOTIFY conditionChanged)
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    // The badge colours are those of the dark theme.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

    // The condition named by conditionId: its icon and accent colour ("#AARRGGBB"); "" when none matches.
    Q_PROPERTY(bool hasCondition READ hasCondition NOTIFY conditionChanged)
    Q_PROPERTY(QString conditionIcon READ conditionIcon NOTIFY conditionChanged)
    Q_PROPERTY(QString conditionAccentColor READ conditionAccentColor NOTIFY conditionChanged)
    // The condition's name, or the generic page title without a condition.
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    // The banner's count: the number of calculators found, a blank and the word for scores.
    Q_PROPERTY(QString scoreCountText READ scoreCountText NOTIFY textsChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY calcIdsChanged)

    Q_PROPERTY(bool computed READ computed NOTIFY resultsChanged)
    // The score rules that match the results, in table order (maps as ScoreRules gives them).
    Q_PROPERTY(QVariantList recommendations READ recommendations NOTIFY resultsChanged)
    // Some row is outdated: the recommendations rest on results whose inputs have changed.
    Q_PROPERTY(bool outdated READ outdated NOTIFY outdatedChanged)

public:
    enum Role {
        CalcIdRole = Qt::UserRole + 1,
        IconRole,
        IconColorRole,       // "#AARRGGBB"
        TitleRole,           // short name, inline markup removed
        DescriptionRole,     // description, inline markup removed
        ValuesRole,          // the calculator's ValuesMap in a QVariant
        HasResultRole,
        ShowsMissingDataRole, // computed, and no result
        ShowsBadgeRole,      // a result whose value text is not empty
        ResultValueRole,
        ResultUnitRole,
        ResultLabelRole,     // inline markup removed
        ResultInterpretationRole, // inline markup removed
        SeverityRole,        // SevClass name; "" without a result
        SeverityColorRole,   // the badge's text colour in the theme (`dark`), "#AARRGGBB"
        SeverityBackgroundRole, // the badge's background in the theme
        SeverityBorderRole,  // the badge's border
        OutdatedRole,        // computed, and the values changed since
        EntryMemoryRole,     // the FormEntryMemory of the texts typed into the calculator's form
    };
    Q_ENUM(Role)

    explicit CombinedAssessmentModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QStringList calcIds() const { return m_calcIds; }
    // A new list starts the page afresh: empty values, no results, not computed.
    void setCalcIds(const QStringList &ids);
    QString conditionId() const { return m_conditionId; }
    void setConditionId(const QString &id);
    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    bool dark() const { return m_dark; }
    void setDark(bool dark);

    bool hasCondition() const { return m_condition != nullptr; }
    const ClinicalCondition *condition() const { return m_condition; }
    QString conditionIcon() const;
    QString conditionAccentColor() const;
    QString title() const;
    QString scoreCountText() const;

    const QList<const Calculator *> &calculators() const { return m_calculators; }
    const CombinedValues &values() const { return m_values; }
    bool computed() const { return m_computed; }
    // The result of calculator `id` from the last computeAll; nullopt when it has none.
    std::optional<CalculatorResult> resultFor(const QString &calculatorId) const;
    QVariantList recommendations() const;
    // Whether the row of calculator `id` shows a result of other values than the current ones.
    bool isOutdated(const QString &calculatorId) const;
    bool outdated() const;

    // Replaces the values map by its synchronisation with the new values of that calculator.
    // Forms that share an entry show one text: each number field that crossed carries the text
    // the source's form shows into the others' entry memories, so that a text refused there
    // (stored as null) stands refused, with its message, in every form that shares it, and a
    // typo never leaves another form with a value the user did not give it.
    void updateCalculatorValues(const QString &calculatorId, const ValuesMap &values);
    Q_INVOKABLE void updateCalculatorValues(const QString &calculatorId, const QVariant &values);
    // Computes every calculator with its values; a compute function that throws leaves its
    // calculator without a result, and one with a refused number field names it instead
    // (calc_form::refusedFieldsResult).
    Q_INVOKABLE void computeAll();

signals:
    void calcIdsChanged();
    void conditionChanged();
    void langChanged();
    void darkChanged();
    void textsChanged();
    void resultsChanged();
    void outdatedChanged();

private:
    void carryShownTexts(const QString &sourceId, const ValuesMap &values);
    void emitRowsChanged(const QList<int> &roles, const std::function<bool(const Calculator &)> &which);
    void updateOutdated();

    QStringList m_calcIds;
    QString m_conditionId;
    QString m_lang = QStringLiteral("tr");
    bool m_dark = false;
    QList<const Calculator *> m_calculators;
    const ClinicalCondition *m_condition = nullptr;
    CombinedValues m_values;
    // Per calculator of the list, the texts typed into its form (EntryMemoryRole), kept while the
    // list stands, so that a refused text, stored as null, is known when computing; children of
    // the model.
    QHash<QString, FormEntryMemory *> m_entryMemories;
    QHash<QString, std::optional<CalculatorResult>> m_results;
    // The values of each calculator when the results were computed.
    CombinedValues m_computedValues;
    bool m_computed = false;
    bool m_outdated = false;
};

} // namespace clinova
