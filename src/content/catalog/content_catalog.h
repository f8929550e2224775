#pragma once
#include "calculators/calculator.h"
#include "content/catalog/content_bundle.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace clinova {

// The ids of one kind of item that came from bundles and have not been deleted since.
struct ContentRemoteIds
{
    QString kind; // "drug", "flowchart", "checklist", "wizard" or "market_product"
    QSet<QString> ids;
};

// The one immutable catalogue of everything the application shows: the built-in calculators, the
// downloaded items of five kinds, their translation overlay and the content version. A catalogue
// never changes: `mergeBundle` returns a new one, and items are shared between a catalogue and
// those merged from it. Copies are cheap; reading from any thread is safe.
class ContentCatalog
{
public:
    // The built-in catalogue (as `bundled()`).
    ContentCatalog();
    // The built-in calculators alone: no items, an empty overlay, version "bundled", no remote ids.
    static ContentCatalog bundled();

    // A new catalogue: this one plus the bundle. Items whose id is already there take the old
    // item's place (a flowchart, checklist or wizard keeps the old colour), new ids follow in
    // bundle order; then the bundle's deletions remove items that came from bundles; the overlay
    // is deep-merged; the content version becomes the bundle's, except for an optional chunk.
    // Never fails on a bundle the parser accepted.
    ContentCatalog mergeBundle(const ContentBundle &bundle) const;
    // The same as merging the bundles one after another, with the overlay copied once for all of
    // them instead of once for each (and not at all for bundles handed over as their last copies).
    ContentCatalog mergeBundles(QList<ContentBundle> bundles) const;
    // The two halves of mergeBundles, which merges the items and then the overlays: the items,
    // deletions and content version of the bundles with the overlay left as it is; and the
    // overlays alone. The overlays of bundles handed over as their last copies are taken over
    // (ContentBundle::takeLocalizations) instead of copied.
    ContentCatalog mergeBundleItems(const QList<ContentBundle> &bundles) const;
    ContentCatalog mergeBundleOverlays(QList<ContentBundle> bundles) const;

    // The ids of one kind: "calc", "drug", "flowchart", "checklist", "wizard" or "exam" (both the
    // wizard ids), "market_product"; an empty set for any other kind.
    QSet<QString> idsForType(QStringView kind) const;

    const std::vector<Calculator> &calculators() const;
    const QList<DrugPtr> &drugs() const { return d->drugs; }
    const QList<ClinicalFlowchartPtr> &flowcharts() const { return d->flowcharts; }
    const QList<AssistantChecklistPtr> &checklists() const { return d->checklists; }
    const QList<AssistantWizardPtr> &wizards() const { return d->wizards; }
    const QList<MarketProductPtr> &marketProducts() const { return d->marketProducts; }
    // The translation overlay of the content (an empty object for the built-in catalogue).
    const ContentLocalizations &localizations() const;
    // The same as held (null for none), to share without a copy.
    const ContentLocalizationsPtr &sharedLocalizations() const { return d->localizations; }
    const QString &contentVersion() const { return d->contentVersion; }
    // Per kind, in the order the kinds first arrived; a kind is present once a bundle brought an
    // item of it.
    const QList<ContentRemoteIds> &remoteIds() const { return d->remoteIds; }

private:
    struct Data
    {
        QList<DrugPtr> drugs;
        QList<ClinicalFlowchartPtr> flowcharts;
        QList<AssistantChecklistPtr> checklists;
        QList<AssistantWizardPtr> wizards;
        QList<MarketProductPtr> marketProducts;
        ContentLocalizationsPtr localizations; // null reads as empty
        QString contentVersion;
        QList<ContentRemoteIds> remoteIds;
    };
    explicit ContentCatalog(std::shared_ptr<const Data> data) : d(std::move(data)) {}

    std::shared_ptr<const Data> d;
};

} // namespace clinova
