#include "data/calculators/pharmacology.h"

#include "data/calculators/value_readers.h"
#include "utils/number_format.h"

namespace clinova {

namespace {
using namespace calc; // texts: _sPharm(lang, de, en, tr); numbers: formatTenthOrWhole (_fmt)

} // namespace

const std::vector<Calculator> &pharmacologyCalculators()
{
    static const std::vector<Calculator> kCalculators = {};
    return kCalculators;
}

} // namespace clinova
