#pragma once
#include "content/items/assistant_checklist.h"
#include "content/items/assistant_wizard.h"
#include "content/items/clinical_flowchart.h"
#include "content/items/drug.h"
#include "content/items/market_product.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace clinova {

// The translation overlay of content: language code, then section ("calcs", "drugs",
// "flowcharts", "assistants" or any other), then item id, then texts; insertion-ordered.
using ContentLocalizations = nlohmann::ordered_json;
using ContentLocalizationsPtr = std::shared_ptr<const ContentLocalizations>;

// A built-in calculator whose title, short name and description a bundle translates. It changes
// nothing in the calculator; it makes the parser require those texts in every language.
struct CalculatorContentOverride
{
    QString id{};
};

// One item a bundle removes from the catalogue. `type` is "drug", "flowchart", "checklist",
// "wizard", "exam" (the same as "wizard") or "market_product"; other types have no effect.
struct ContentDeletion
{
    QString type{};
    QString id{};
};

// The item sections of one bundle, each in document order.
struct ContentBundleItems
{
    QList<CalculatorContentOverride> calculators{};
    QList<DrugPtr> drugs{};
    QList<ClinicalFlowchartPtr> flowcharts{};
    QList<AssistantChecklistPtr> checklists{};
    QList<AssistantWizardPtr> wizards{};
    QList<MarketProductPtr> marketProducts{};
};

// One parsed content chunk. Immutable; copies share their data.
class ContentBundle
{
public:
    struct Fields
    {
        QString contentVersion{};
        std::optional<QDateTime> generatedAt{};
        ContentBundleItems items{};
        // Null reads as empty. Never changed while a bundle shares it; held without const so that
        // the last holder may take it over (takeLocalizations).
        std::shared_ptr<ContentLocalizations> localizations{};
        QList<ContentDeletion> deletions{};
    };

    // An empty bundle of that version.
    explicit ContentBundle(QString contentVersion = {});
    explicit ContentBundle(Fields fields);

    // The version of the published content; the catalogue takes it over when it merges the
    // bundle, unless the bundle is an optional chunk.
    const QString &contentVersion() const { return d->contentVersion; }
    const std::optional<QDateTime> &generatedAt() const { return d->generatedAt; }
    const ContentBundleItems &items() const { return d->items; }
    // The bundle's translation overlay; an empty object when it has none.
    const ContentLocalizations &localizations() const;
    ContentLocalizationsPtr sharedLocalizations() const { return d->localizations; }
    // For the holder of a bundle about to be dropped: the overlay, taken out of the bundle (which
    // then has none) when no other copy of the bundle or of the overlay is left, so that a merge
    // can move it instead of copying it; null otherwise (the bundle keeps it).
    std::shared_ptr<ContentLocalizations> takeLocalizations();
    const QList<ContentDeletion> &deletions() const { return d->deletions; }

    // True for a chunk of the optional market catalogue (marked by `asOptionalChunk`): merging
    // it adds its items and translations but leaves the catalogue's content version alone, so
    // that the version always names the required content.
    bool isOptionalChunk() const { return m_optionalChunk; }
    // The same bundle, marked as an optional chunk.
    ContentBundle asOptionalChunk() const;

private:
    std::shared_ptr<const Fields> d;
    bool m_optionalChunk = false;
};

} // namespace clinova
