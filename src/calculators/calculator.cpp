/*
 * Looks an input up by id; the returned pointer refers into `fields`, first match winning.
 */
#include "calculators/calculator.h"

namespace clinova {

const CalculatorField *Calculator::field(QAnyStringView fieldId) const
{
    for (const CalculatorField &f : fields) {
        if (QAnyStringView(f.id) == fieldId)
            return &f;
    }
    return nullptr;
}

} // namespace clinova
