#pragma once
// The Glasgow-Blatchford score for upper gastrointestinal bleeding: its item points and the
// banding of a finished score. The `gbs` calculator (liver module) calls both.
#include "calculators/calculator_result.h"

#include <QString>
#include <optional>

namespace clinova {

// The items of one Glasgow-Blatchford scoring, passed by name:
//   computeGlasgowBlatchfordScore({.bunMgDl = 30, .hemoglobinGdl = 11.5, .sex = "male", ...})
struct GlasgowBlatchfordInputs
{
    double bunMgDl = 0;            // blood urea nitrogen, mg/dL
    double hemoglobinGdl = 0;      // g/dL
    std::optional<QString> sex;    // "male" uses the male haemoglobin bands; anything else the female ones
    double systolicMmHg = 0;
    bool pulseAtLeast100 = false;
    bool melena = false;
    bool syncope = false;
    bool hepaticDisease = false;
    bool cardiacFailure = false;
};

// The integer Glasgow-Blatchford score (0-23).
int computeGlasgowBlatchfordScore(const GlasgowBlatchfordInputs &inputs);

// The final `gbs` result for a score: value, unit, band label and advice from the translation
// keys "calcs.gbs.results.*" in the given language.
CalculatorResult buildGlasgowBlatchfordResult(const QString &lang, int score);

} // namespace clinova
