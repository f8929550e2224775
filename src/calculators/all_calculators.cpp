#include "data/all_calculators.h"

#include "data/calculators/algorithms.h"
#include "data/calculators/cardiology.h"
#include "data/calculators/emergency.h"
#include "data/calculators/endocrine.h"
#include "data/calculators/fluid.h"
#include "data/calculators/general.h"
#include "data/calculators/icu.h"
#include "data/calculators/liver.h"
#include "data/calculators/nephrology.h"
#include "data/calculators/neurology.h"
#include "data/calculators/obstetrics.h"
#include "data/calculators/pharmacology.h"
#include "data/calculators/psychiatry.h"
#include "data/calculators/pulmonary.h"
#include "data/calculators/reference.h"
#include "data/calculators/unit_converter.h"

#include <QHash>

namespace clinova {

namespace {

std::vector<Calculator> buildCatalogue()
{
    std::vector<Calculator> catalogue;
    catalogue.reserve(84);
    // The single definitions first; a definition not written yet is nullptr and is skipped.
    for (const Calculator *single : {labValuesRef(), pedVitalsRef(), aclsAlgorithm(), hyperkalemiaAlgorithm(),
                                     anaphylaxisAlgorithm(), statusEpilepticusAlgorithm(), asthmaAlgorithm(),
                                     opioidToxicityAlgorithm(), cannabisToxicityAlgorithm()}) {
        if (single)
            catalogue.push_back(*single);
    }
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
