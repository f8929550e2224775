#pragma once
#include "content/items/localized_text.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>

namespace clinova {

// One clinical flowchart of the downloaded content. Texts are stored in Turkish; translations are
// in the overlay under "flowcharts.<id>.<field>". Built by the bundle parser only, then shared
// read-only (`ClinicalFlowchartPtr`).
struct ClinicalFlowchart
{
    QString id{};       // unique among flowcharts; a content id
    QString category{}; // decides the colour when the flowchart is first read
    quint32 color = 0; // ARGB, `flowchartCategoryColor` of the first category this id had
    QStringList keywords{};
    QString title{};    // link markup removed
    QString subtitle{}; // link markup removed
    QString overview{}; // the sections hold inline markup and links
    QString initialAssessment{};
    QString decisionPoints{};
    QString management{};
    QString disposition{};
    QString keyPearls{};
    QString reference{};
    std::optional<QString> referenceUrl{}; // https only

    // Every flowchart shows the account-tree icon (Material name).
    static QString icon() { return QStringLiteral("account_tree_rounded"); }

    // The bundle form, fields in order without icon and colour; "referenceUrl" only when set.
    nlohmann::ordered_json toJson() const;
};

using ClinicalFlowchartPtr = std::shared_ptr<const ClinicalFlowchart>;

// The texts of a flowchart in the overlay section "flowcharts"; title and subtitle first.
inline constexpr std::array<LocalizedText<ClinicalFlowchart>, 8> kFlowchartLocalizedTexts = {{
    {"title", &ClinicalFlowchart::title},
    {"subtitle", &ClinicalFlowchart::subtitle},
    {"overview", &ClinicalFlowchart::overview},
    {"initialAssessment", &ClinicalFlowchart::initialAssessment},
    {"decisionPoints", &ClinicalFlowchart::decisionPoints},
    {"management", &ClinicalFlowchart::management},
    {"keyPearls", &ClinicalFlowchart::keyPearls},
    {"disposition", &ClinicalFlowchart::disposition},
}};

} // namespace clinova
