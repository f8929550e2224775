/*
 * Holds the fixed table of built-in conditions and finds one of them by id. The lookup walks the
 * same vector that the list accessor hands out, so both give access to the same objects.
 * Calculators and flowcharts are named by id strings only, which the readers of the table resolve.
 */
#include "assessment/clinical_conditions.h"

namespace clinova {

const std::vector<ClinicalCondition> &clinicalConditions()
{
    // A function-local static is initialised on the first call, and only once even when several
    // threads arrive together. The vector is const and never grows, so references and pointers
    // into it hold until the program shuts down. C++ requires the designated initialisers to
    // follow the order of the struct's members. The id also forms the translation key: "sepsis" is
    // titled by "conditions.sepsis", so renaming an id means renaming its text too.
    static const std::vector<ClinicalCondition> kConditions = {
        {.conditionId = "pancreatitis", .accentColor = 0xFFE67E22, .backgroundColor = 0xFFFEF3E2,
         .icon = "local_fire_department_outlined",
         .calculatorIds = {"ranson", "apache2", "sofa", "anion_gap", "osmolarity", "fluid_holliday"},
         .flowchartIds = {"abd_pancreatitis"}},
        {.conditionId = "sepsis", .accentColor = 0xFFE74C3C, .backgroundColor = 0xFFFDEDEC, .icon = "access_time",
         .calculatorIds = {"qsofa", "sofa", "apache2", "saps2", "map", "anion_gap"},
         .flowchartIds = {"inf_sepsis", "inf_fever_approach"}},
        {.conditionId = "pulmonary_embolism", .accentColor = 0xFF2980B9, .backgroundColor = 0xFFEAF4FB, .icon = "air",
         .calculatorIds = {"wells_pe", "perc", "geneva", "map"},
         .flowchartIds = {"cv_pe"}},
        {.conditionId = "chest_pain_acs", .accentColor = 0xFFC0392B, .backgroundColor = 0xFFFDF2F2,
         .icon = "favorite_border",
         .calculatorIds = {"heart", "timi", "addrs", "map", "qtc"},
         .flowchartIds = {"cv_chest_pain_approach", "cv_chest_pain_acs"}},
        {.conditionId = "atrial_fibrillation", .accentColor = 0xFF8E44AD, .backgroundColor = 0xFFF5EEF8,
         .icon = "show_chart",
         .calculatorIds = {"cha2ds2va", "hasbled", "qtc"},
         .flowchartIds = {"cv_afib"}},
        {.conditionId = "pneumonia", .accentColor = 0xFF16A085, .backgroundColor = 0xFFE8F8F5, .icon = "cloud_outlined",
         .calculatorIds = {"curb65", "psi", "qsofa", "sofa"},
         .flowchartIds = {"resp_pneumonia", "inf_fever_approach"}},
        {.conditionId = "stroke_tia", .accentColor = 0xFF3F51B5, .backgroundColor = 0xFFE8EAF6,
         .icon = "psychology_outlined",
         .calculatorIds = {"gcs", "nihss", "abcd2", "map"},
         .flowchartIds = {"neuro_stroke", "neuro_ich", "neuro_sah", "neuro_altered_consciousness"}},
        {.conditionId = "dvt", .accentColor = 0xFF1ABC9C, .backgroundColor = 0xFFE8F8F5, .icon = "arrow_downward",
         .calculatorIds = {"wells_dvt", "wells_pe", "perc"},
         .flowchartIds = {"cv_dvt_approach", "cv_pe"}},
        {.conditionId = "metabolic_acidosis", .accentColor = 0xFFF39C12, .backgroundColor = 0xFFFEF9E7,
         .icon = "description_outlined",
         .calculatorIds = {"anion_gap", "corr_na", "osmolarity", "bicarb_deficit"},
         .flowchartIds = {"met_dka", "met_hyponatremia"}},
        {.conditionId = "burns", .accentColor = 0xFFD35400, .backgroundColor = 0xFFFDEBD0,
         .icon = "local_fire_department",
         .calculatorIds = {"parkland", "bsa", "fluid_holliday"},
         .flowchartIds = {"trauma_burns"}},
        {.conditionId = "icu_monitoring", .accentColor = 0xFF7F8C8D, .backgroundColor = 0xFFF2F3F4,
         .icon = "monitor_outlined",
         .calculatorIds = {"sofa", "apache2", "saps2", "qsofa", "map"},
         .flowchartIds = {"inf_sepsis", "resp_ards"}},
        {.conditionId = "cardiovascular_risk", .accentColor = 0xFFE74C3C, .backgroundColor = 0xFFFDEDEC,
         .icon = "monitor_heart_outlined",
         .calculatorIds = {"ascvd", "cha2ds2va", "bmi", "map"},
         .flowchartIds = {"cv_chest_pain_approach", "cv_hypertension_approach"}},
    };
    return kConditions;
}

// A linear scan with exact, case-sensitive comparison: "Sepsis" and the empty id both give
// nullptr. The pointer leads into the static table, so callers may keep it but do not own it and
// must not delete it.
const ClinicalCondition *findClinicalCondition(const QString &conditionId)
{
    for (const ClinicalCondition &condition : clinicalConditions()) {
        if (condition.conditionId == conditionId)
            return &condition;
    }
    return nullptr;
}

} // namespace clinova
