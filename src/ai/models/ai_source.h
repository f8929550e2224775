#pragma once
#include <QList>
#include <QString>
#include <QStringView>

#include <nlohmann/json.hpp>

#include <optional>

namespace clinova {

// The kinds of local content that the chat sends to the model, in this order.
enum class AiSourceType {
    flowchart,
    wizard,
    checklist,
    drug,
    calculator,
    marketProduct
};

// The name used in every JSON form: "flowchart", "wizard", "checklist", "drug", "calculator",
// "market_product".
QString aiSourceTypeWire(AiSourceType type);
// The first type whose wire name equals `wire` exactly; none otherwise (also for "marketProduct").
std::optional<AiSourceType> aiSourceTypeFromWire(QStringView wire);
// The application route of a source of that type: the type's route prefix and the id unchanged
// ("/flowcharts/", "/assistants/wizard/", "/assistants/checklist/", "/drugs/", "/calc/",
// "/market-products/").
QString aiSourceRouteFor(AiSourceType type, const QString &id);

// One text section of a source. Its text is one or more passages of the content section, each of
// which stands whole in the page; two passages that do not stand next to each other there are
// joined by the gap mark. A section left out for the retriever's budget is the gap mark alone.
struct AiSourceSection
{
    // Space, horizontal ellipsis, space.
    static constexpr QStringView kGapMark = u" \u2026 ";

    QString field{}; // the name of the content section the text was taken from
    QString text{};
    // The whole text of that content section as its page shows it, which `text` was taken from;
    // never sent. Empty: `text` is the whole section.
    QString page{};

    // {"field", "text"}.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const AiSourceSection &, const AiSourceSection &) = default;
};

// One local content item handed to the model. Sources are written, never read back.
struct AiSource
{
    QString id{};
    AiSourceType type = AiSourceType::flowchart;
    QString title{};
    QList<AiSourceSection> sections{}; // in the order the retriever chose them

    // {"id", "type" (wire name), "title", "sections"}.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const AiSource &, const AiSource &) = default;
};

} // namespace clinova
