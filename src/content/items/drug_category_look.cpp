/*
 * Maps a drug category to an icon name and a colour through one constant table, scanned from the
 * top for a row with exactly that key. The matching row then passes two tests: whether the asking
 * reader may use it, and whether it names an icon of its own. A category without a row and a row
 * withheld from the reference index end at the same default pair.
 */
#include "content/items/drug_category_look.h"

#include <array>

namespace clinova {

namespace {

struct LookRow
{
    const char *category;
    const char *icon; // nullptr: the default icon
    quint32 color;
    // When false, the row is withheld from `DrugLookReader::references` only; a search still gets
    // it.
    bool inReferences;
};

constexpr const char *kDefaultIcon = "medication_outlined";
constexpr quint32 kDefaultColor = 0xFF37474F;

// The size is written out and must follow the rows. Too many rows do not compile; too few leave
// zeroed rows with a null key, which an empty category would match in a search, giving colour 0.
constexpr std::array<LookRow, 36> kLooks{{
    {"antibiotic", "bug_report_outlined", 0xFF2E7D32, true},
    {"anticoagulant", "water_drop_outlined", 0xFFC62828, true},
    {"antiplatelet", "water_drop_outlined", 0xFFC62828, true},
    {"thrombolytic", "water_drop_outlined", 0xFFC62828, true},
    {"emergency_resuscitation", "emergency_outlined", 0xFFE65100, true},
    {"antihypertensive", "favorite_border", 0xFF1565C0, true},
    {"diuretic", "opacity_outlined", 0xFF00695C, true},
    {"antidiabetic", "monitor_heart_outlined", 0xFF6A1B9A, true},
    {"lipid_lowering", "show_chart", 0xFF0277BD, true},
    {"analgesic", "healing_outlined", 0xFF558B2F, true},
    {"antihistamine", nullptr, 0xFF4527A0, true},
    {"antiemetic", nullptr, 0xFF00838F, true},
    {"muscle_relaxant", "fitness_center_outlined", 0xFF4E342E, true},
    {"hemostatic", nullptr, 0xFFAD1457, true},
    {"antiarrhythmic", "monitor_heart", 0xFF283593, true},
    {"antipsychotic", "psychology_outlined", 0xFF4A148C, true},
    {"antiepileptic", "bolt_outlined", 0xFF827717, true},
    {"antidepressant", "sentiment_satisfied_outlined", 0xFF00695C, true},
    {"corticosteroid", "local_fire_department_outlined", 0xFFBF360C, true},
    {"gi_drug", "set_meal_outlined", 0xFF4E342E, true},
    {"thyroid_drug", "thermostat_outlined", 0xFF006064, true},
    {"immunosuppressant", "shield_outlined", 0xFF1A237E, true},
    {"gout_drug", "grain_outlined", 0xFF558B2F, true},
    {"antimalarial", "public_outlined", 0xFF01579B, true},
    {"nootropic", "memory_outlined", 0xFF5C6BC0, true},
    {"toxicology_antidote", "science_outlined", 0xFF00695C, false},
    {"neuromuscular_blocker", "airline_seat_flat_outlined", 0xFF263238, false},
    {"iv_fluid", "water_drop_outlined", 0xFF0277BD, false},
    {"obstetric_emergency", "pregnant_woman_outlined", 0xFFAD1457, false},
    {"antiviral", "coronavirus_outlined", 0xFF4527A0, true},
    {"antifungal", "grass_outlined", 0xFF2E7D32, true},
    {"sedative_anesthetic", "bedtime_outlined", 0xFF37474F, true},
    {"vasopressor", "arrow_upward", 0xFFB71C1C, true},
    {"bronchodilator", "air_outlined", 0xFF0277BD, true},
    {"electrolyte", "water_outlined", 0xFF006064, true},
    {"antispasmodic", "waves_outlined", 0xFF4E342E, true},
}};

} // namespace

DrugCategoryLook drugCategoryLook(const QString &category, DrugLookReader reader)
{
    for (const LookRow &row : kLooks) {
        if (category != QLatin1String(row.category))
            continue;
        // Keys are unique in the table, so the scan can stop here. "iv_fluid" gives
        // water_drop_outlined to a search and medication_outlined to the reference index.
        if (reader == DrugLookReader::references && !row.inReferences)
            break;
        // A null icon falls back alone: "antihistamine" gets the default icon but keeps its own
        // colour.
        return {QLatin1String(row.icon ? row.icon : kDefaultIcon), row.color};
    }
    return {QLatin1String(kDefaultIcon), kDefaultColor};
}

} // namespace clinova
