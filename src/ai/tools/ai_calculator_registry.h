#pragma once
#include "ai/tools/ai_calculator_tool.h"
#include "calculators/calculator.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace clinova {

// Which calculators the model may be offered as tools, and their descriptions. Built from the
// catalogue's calculators for each question; cheap. Calculators without fields are never tools.
class AiCalculatorRegistry
{
public:
    explicit AiCalculatorRegistry(std::vector<Calculator> calculators);

    const std::vector<Calculator> &calculators() const { return m_calculators; }

    // One tool per calculator whose id is in `ids` and which has fields, in catalogue order (not
    // in the order of `ids`); other ids are ignored.
    QList<AiCalculatorTool> toolsFor(const QStringList &ids, const QString &lang) const;
    // The tool of `calculatorFor(id)`, or none.
    std::optional<AiCalculatorTool> toolFor(const QString &id, const QString &lang) const;
    // The calculator with that id that has fields, or nullptr.
    const Calculator *calculatorFor(const QString &id) const;

    // The unit at the end of a plain label: the inner text of a final "(...)", trimmed, when it is
    // 1 to 24 code units long and holds a unit marker (kg, mg, ml, mmHg, %, °C, year, ...);
    // "Weight (kg)" gives "kg", "Age (years)" "years", "Note (optional)" none.
    static std::optional<QString> unitFromLabel(const QString &label);

private:
    AiCalculatorTool tool(const Calculator &calculator, const QString &lang) const;

    std::vector<Calculator> m_calculators;
    QHash<QString, std::size_t> m_byId; // index into m_calculators, so that copies stay valid
};

} // namespace clinova
