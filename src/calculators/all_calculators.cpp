/*
 * Assembles one vector of calculator definitions from the separate modules and answers id lookups
 * from a hash of pointers into it. Both live in function-local statics, so each is built on first
 * use and then kept unchanged. The index asks `allCalculators()` for the vector, which fixes the
 * order: catalogue first, index second. Code that runs while the catalogue is being built must
 * therefore not call the lookups, since that would re-enter a static still being initialised.
 */
#include "calculators/all_calculators.h"

#include "calculators/categories/algorithms.h"
#include "calculators/categories/cardiology.h"
#include "calculators/categories/emergency.h"
#include "calculators/categories/endocrine.h"
#include "calculators/categories/fluid.h"
#include "calculators/categories/general.h"
#include "calculators/categories/icu.h"
#include "calculators/categories/liver.h"
#include "calculators/categories/nephrology.h"
#include "calculators/categories/neurology.h"
#include "calculators/categories/obstetrics.h"
#include "calculators/categories/pharmacology.h"
#include "calculators/categories/psychiatry.h"
#include "calculators/categories/pulmonary.h"
#include "calculators/categories/reference.h"
#include "calculators/categories/unit_converter.h"

#include <QHash>

namespace clinova {

namespace {

std::vector<Calculator> buildCatalogue()
{
    std::vector<Calculator> catalogue;
    // A capacity hint, not a limit: with more entries the vector reallocates, harmless here
    // because no pointer into it has been taken yet.
    catalogue.reserve(84);
    // The single definitions first; a definition not written yet is nullptr and is skipped.
    for (const Calculator *single : {labValuesRef(), pedVitalsRef(), aclsAlgorithm(), hyperkalemiaAlgorithm(),
                                     anaphylaxisAlgorithm(), statusEpilepticusAlgorithm(), asthmaAlgorithm(),
                                     opioidToxicityAlgorithm(), cannabisToxicityAlgorithm()}) {
        if (single)
            catalogue.push_back(*single);
    }
    // Whole lists are appended as copies, so the order of this list and of each module's own
    // entries becomes the catalogue order.
    for (const std::vector<Calculator> *module :
         {&generalCalculators(), &cardiologyCalculators(), &pulmonaryCalculators(), &neurologyCalculators(),
          &nephrologyCalculators(), &fluidCalculators(), &liverCalculators(), &icuCalculators(),
          &endocrineCalculators(), &psychiatryCalculators(), &obstetricsCalculators(), &pharmacologyCalculators(),
          &emergencyCalculators(), &unitConverterCalculators()}) {
        catalogue.insert(catalogue.end(), module->begin(), module->end());
    }
    return catalogue;
}

const QHash<QString, const Calculator *> &calculatorsById()
{
    // The stored addresses stay good because the vector behind them is const and static; indexing
    // a temporary copy would leave them dangling.
    static const QHash<QString, const Calculator *> kIndex = [] {
        QHash<QString, const Calculator *> index;
        const auto &catalogue = allCalculators();
        index.reserve(static_cast<qsizetype>(catalogue.size()));
        // In list order, so that a repeated id would leave the later definition in the index.
        for (const Calculator &calculator : catalogue)
            index.insert(calculator.id, &calculator);
        return index;
    }();
    return kIndex;
}

} // namespace

const std::vector<Calculator> &allCalculators()
{
    static const std::vector<Calculator> kCatalogue = buildCatalogue();
    return kCatalogue;
}

bool isCalculatorDefined(const QString &id)
{
    return calculatorsById().contains(id);
}

const Calculator *findDefinedCalculatorById(const QString &id)
{
    return calculatorsById().value(id, nullptr);
}

} // namespace clinova
