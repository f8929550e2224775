/*
 * Accessors that hand out single calculator definitions by pointer. Each of them returns null
 * here, so a caller must test the result before dereferencing it and receives no object to own or
 * free.
 */
#include "data/calculators/algorithms.h"

#include "data/calculators/value_readers.h"
#include "utils/number_format.h"

namespace clinova {

namespace {
using namespace calc;

} // namespace

const Calculator *aclsAlgorithm()
{
    return nullptr;
}

const Calculator *hyperkalemiaAlgorithm()
{
    return nullptr;
}

const Calculator *anaphylaxisAlgorithm()
{
    return nullptr;
}

const Calculator *statusEpilepticusAlgorithm()
{
    return nullptr;
}

const Calculator *asthmaAlgorithm()
{
    return nullptr;
}

const Calculator *opioidToxicityAlgorithm()
{
    return nullptr;
}

const Calculator *cannabisToxicityAlgorithm()
{
    return nullptr;
}

} // namespace clinova
