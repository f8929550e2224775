#include "data/calculators/general.h"

#include "data/calculators/value_readers.h"
#include "utils/number_format.h"

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

} // namespace

const std::vector<Calculator> &generalCalculators()
{
    static const std::vector<Calculator> kCalculators = {};
    return kCalculators;
}

} // namespace clinova
