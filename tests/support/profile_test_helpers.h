#pragma once
#include "profile/patient_profile.h"

#include <initializer_list>

namespace clinova::test {

// A profile with these conditions set, in this order, and nothing else.
inline PatientProfile profileOf(std::initializer_list<PatientCondition> conditions)
{
    PatientProfile profile;
    for (PatientCondition condition : conditions)
        profile = profile.toggle(condition);
    return profile;
}

} // namespace clinova::test
