/*
 * Hands out one empty list by reference, built on the first call and shared by later ones.
 */
#include "data/calculators/emergency.h"

#include "data/calculators/value_readers.h"
#include "utils/number_format.h"

namespace clinova {

namespace {
using namespace calc;

} // namespace

const std::vector<Calculator> &emergencyCalculators()
{
    static const std::vector<Calculator> kCalculators = {};
    return kCalculators;
}

} // namespace clinova
