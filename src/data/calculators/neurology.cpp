#include "data/calculators/neurology.h"

#include "data/calculators/value_readers.h"
#include "utils/number_format.h"

namespace clinova {

namespace {
using namespace calc; // texts: _sEnTr(lang, en, tr, de)

} // namespace

const std::vector<Calculator> &neurologyCalculators()
{
    static const std::vector<Calculator> kCalculators = {};
    return kCalculators;
}

} // namespace clinova
