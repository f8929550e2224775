#pragma once
#include "content/items/localized_text.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>

namespace clinova {

// One drug monograph of the downloaded content. Texts are stored in Turkish; the English and
// German ones are in the catalogue's translation overlay under "drugs.<id>.<field>". Built by
// the bundle parser only, then shared read-only (`DrugPtr`) by every catalogue that holds it.
struct Drug
{
    QString id{};                // unique among drugs; a content id (a-z, 0-9, "_", "-")
    QString category{};          // key of "drugCategories.<category>"
    QString subcategory{};       // link markup removed
    QString genericName{};       // link markup removed
    QStringList brandNames{};    // in content order
    QStringList searchAliases{}; // further names that search finds
    QString indications{};       // the monograph sections hold inline markup and links
    QString dosing{};
    QString monitoring{};
    QString contraindications{};
    QString sideEffects{};
    QString interactions{};
    QString mechanism{};
    QString reference{};      // literature reference text
    QString referenceUrl{};   // https address of the reference
    QStringList clinicalTags{}; // e.g. "renal_dose_adj"; profile filters and search read them
    std::optional<QString> spotNote{}; // names the text "drugSpotNotes.<spotNote>"

    // The bundle form: every field in order, "spotNote" only when set.
    nlohmann::ordered_json toJson() const;
};

using DrugPtr = std::shared_ptr<const Drug>;

// The texts of a drug in the overlay section "drugs".
inline constexpr std::array<LocalizedText<Drug>, 9> kDrugLocalizedTexts = {{
    {"genericName", &Drug::genericName},
    {"subcategory", &Drug::subcategory},
    {"indications", &Drug::indications},
    {"dosing", &Drug::dosing},
    {"monitoring", &Drug::monitoring},
    {"contraindications", &Drug::contraindications},
    {"sideEffects", &Drug::sideEffects},
    {"interactions", &Drug::interactions},
    {"mechanism", &Drug::mechanism},
}};

} // namespace clinova
