/*
 * Keeps the title and web address of each guideline source in one constant array and hands it out
 * whole or one record at a time. A record is found by using the enumeration value as an array
 * index, without a search, so the array has to follow the order of PediatricEmergencySource. A
 * compile-time check ties the two orders together.
 */
#include "dosing/pediatric_emergency_evidence_sources.h"

#include <array>
#include <cstddef>

namespace clinova {

namespace {

using Source = PediatricEmergencySource;

// With a row dropped but the size left at 9, the last element would be zero-initialised; its
// source would read as rchPain, value 0, at position 8, and the order check below would fail.
constexpr std::array<PediatricEmergencyEvidenceSource, 9> kEvidenceSources{{
    {Source::rchPain, QLatin1StringView("RCH Analgesia and sedation, updated 2024-10"),
     QLatin1StringView("https://www.rch.org.au/clinicalguide/guideline_index/Analgesia_and_sedation/")},
    {Source::nhsIbuprofen, QLatin1StringView("NHS: ibuprofen for children, reviewed 2022-06"),
     QLatin1StringView(
         "https://www.nhs.uk/medicines/ibuprofen-for-children/how-and-when-to-give-ibuprofen-for-children/")},
    {Source::rchPneumonia, QLatin1StringView("RCH Pneumonia, updated 2023-10"),
     QLatin1StringView("https://www.rch.org.au/clinicalguide/guideline_index/Pneumonia_Guideline/")},
    {Source::rchPertussis, QLatin1StringView("RCH Whooping cough (pertussis), updated 2025-05"),
     QLatin1StringView("https://www.rch.org.au/clinicalguide/guideline_index/whooping_cough_pertussis/")},
    {Source::cpsOndansetron, QLatin1StringView("Canadian Paediatric Society: oral ondansetron, 2018-12"),
     QLatin1StringView("https://cps.ca/en/documents/position/oral-ondansetron")},
    {Source::rchCroup, QLatin1StringView("RCH Croup, updated 2024-09"),
     QLatin1StringView("https://www.rch.org.au/clinicalguide/guideline_index/croup_laryngotracheobronchitis/")},
    {Source::rchAsthma, QLatin1StringView("RCH Acute asthma, updated 2023-07"),
     QLatin1StringView("https://www.rch.org.au/clinicalguide/guideline_index/Asthma_acute/")},
    {Source::rchAnaphylaxis, QLatin1StringView("RCH Anaphylaxis, updated 2025-10"),
     QLatin1StringView("https://www.rch.org.au/clinicalguide/guideline_index/Anaphylaxis/")},
    {Source::ahaPals2025, QLatin1StringView("American Heart Association 2025 PALS algorithms"),
     QLatin1StringView("https://cpr.heart.org/en/resuscitation-science/cpr-and-ecc-guidelines/algorithms")},
}};

// Row i holds source i, so a record is found by its source's position.
constexpr bool _inSourceOrder()
{
    for (std::size_t i = 0; i < kEvidenceSources.size(); ++i) {
        if (static_cast<std::size_t>(kEvidenceSources[i].source) != i)
            return false;
    }
    return true;
}
// If nhsIbuprofen and rchPneumonia changed places, row 1 would hold value 2 and the build would
// stop here.
static_assert(_inSourceOrder());

} // namespace

std::span<const PediatricEmergencyEvidenceSource> pediatricEmergencyEvidenceSources()
{
    return kEvidenceSources;
}

const PediatricEmergencyEvidenceSource &pediatricEmergencyEvidenceSource(PediatricEmergencySource source)
{
    // at() checks the bound: rchCroup has value 5 and reads row 5, while a value past the last row
    // throws std::out_of_range. The reference stays valid for the life of the program.
    return kEvidenceSources.at(static_cast<std::size_t>(source));
}

} // namespace clinova
