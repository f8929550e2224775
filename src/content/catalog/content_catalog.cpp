/*
 * Builds new catalogues out of an existing one and a list of content bundles. A merge copies the
 * current data, which is cheap because lists, items and overlay are shared, changes the copy and
 * wraps it in a new catalogue, so holders of the old one see no change. Items, deletions and
 * version go first, bundle by bundle; the translation overlays follow in a second pass that may
 * take them out of the bundles. The record of remote ids, updated along with the items, decides
 * what a deletion may remove.
 */
#include "content/catalog/content_catalog.h"

#include "calculators/all_calculators.h"
#include "content/catalog/content_overlay_merge.h"
#include "text/i18n.h"

#include <QHash>

namespace clinova {

namespace {

const QString kDrug = QStringLiteral("drug");
const QString kFlowchart = QStringLiteral("flowchart");
const QString kChecklist = QStringLiteral("checklist");
const QString kWizard = QStringLiteral("wizard");
const QString kMarketProduct = QStringLiteral("market_product");

bool isEmpty(const ContentLocalizationsPtr &tree)
{
    return !tree || tree->empty();
}

// The pointer leads into the list and is good only until the list next grows. Iterating by
// non-const reference also detaches the list from the catalogue it was copied from, so writing
// through the pointer leaves that one alone.
QSet<QString> *idsOfKind(QList<ContentRemoteIds> &remoteIds, QStringView kind)
{
    for (ContentRemoteIds &entry : remoteIds) {
        if (entry.kind == kind)
            return &entry.ids;
    }
    return nullptr;
}

template<class Ptr>
void recordIds(QList<ContentRemoteIds> &remoteIds, const QString &kind, const QList<Ptr> &items)
{
    if (items.isEmpty())
        return;
    // An empty section has returned by now, so a kind gets an entry only with its first item. The
    // pointer is taken again after the append because appending may move the entries.
    QSet<QString> *ids = idsOfKind(remoteIds, kind);
    if (!ids) {
        remoteIds.append(ContentRemoteIds{kind, {}});
        ids = &remoteIds.last().ids;
    }
    for (const Ptr &item : items)
        ids->insert(item->id);
}

// Existing items keep their places (a replacing item takes the place of the one it replaces,
// the later one when an id occurs twice), new ids follow in incoming order.
template<class Ptr, class Merge>
QList<Ptr> mergeItems(const QList<Ptr> &existing, const QList<Ptr> &incoming, Merge merge)
{
    if (incoming.isEmpty())
        return existing;
    QList<Ptr> result = existing;
    result.reserve(existing.size() + incoming.size());
    QHash<QString, qsizetype> position;
    position.reserve(existing.size() + incoming.size());
    for (qsizetype i = 0; i < result.size(); ++i)
        position.insert(result[i]->id, i);
    for (const Ptr &item : incoming) {
        const auto at = position.constFind(item->id);
        if (at == position.cend()) {
            // The size before the append is the new item's index. Existing [a, b] with incoming
            // [b2, c, c2], where b2 and c2 repeat the ids of b and c, gives [a, b2, c2]: b2 lands
            // at 1, c is appended at 2, and c2 then finds 2.
            position.insert(item->id, result.size());
            result.append(item);
        } else {
            result[*at] = merge(result[*at], item);
        }
    }
    return result;
}

template<class Ptr>
Ptr takeIncoming(const Ptr &, const Ptr &incoming)
{
    return incoming;
}

// The incoming item with the colour of the item it replaces.
template<class Item>
std::shared_ptr<const Item> withColourOf(const std::shared_ptr<const Item> &existing,
                                         const std::shared_ptr<const Item> &incoming)
{
    if (incoming->color == existing->color)
        return incoming;
    // Items are const and may be shared with other catalogues or the bundle, so the colour is
    // changed on a copy; with equal colours the incoming item itself is shared.
    auto copy = std::make_shared<Item>(*incoming);
    copy->color = existing->color;
    return copy;
}

template<class Ptr>
void removeIds(QList<Ptr> &items, const QSet<QString> &ids)
{
    if (!ids.isEmpty())
        items.removeIf([&ids](const Ptr &item) { return ids.contains(item->id); });
}

} // namespace

ContentCatalog::ContentCatalog() : ContentCatalog(bundled()) {}

ContentCatalog ContentCatalog::bundled()
{
    // Built once and shared by every built-in catalogue; merges work on their own copy of Data, so
    // it stays as it is.
    static const std::shared_ptr<const Data> builtIn = [] {
        auto data = std::make_shared<Data>();
        data->contentVersion = QStringLiteral("bundled");
        return data;
    }();
    return ContentCatalog(builtIn);
}

const std::vector<Calculator> &ContentCatalog::calculators() const
{
    return allCalculators();
}

const ContentLocalizations &ContentCatalog::localizations() const
{
    static const ContentLocalizations empty = ContentLocalizations::object();
    return d->localizations ? *d->localizations : empty;
}

ContentCatalog ContentCatalog::mergeBundle(const ContentBundle &bundle) const
{
    // The caller's bundle still shares its fields with the copy in this list, so its overlay can't
    // be taken over and is shared or copied instead.
    return mergeBundles({bundle});
}

ContentCatalog ContentCatalog::mergeBundles(QList<ContentBundle> bundles) const
{
    // The items must be merged while the bundles are still whole. Moving the list on afterwards
    // adds no further holder, which lets takeLocalizations succeed for bundles nobody else keeps.
    const ContentCatalog withItems = mergeBundleItems(bundles);
    return withItems.mergeBundleOverlays(std::move(bundles));
}

ContentCatalog ContentCatalog::mergeBundleItems(const QList<ContentBundle> &bundles) const
{
    auto next = std::make_shared<Data>(*d);
    for (const ContentBundle &bundle : bundles) {
        const ContentBundleItems &items = bundle.items();
        // Ids are recorded before the deletions below are read, so an item that a bundle both
        // brings and deletes ends up removed.
        recordIds(next->remoteIds, kDrug, items.drugs);
        recordIds(next->remoteIds, kFlowchart, items.flowcharts);
        recordIds(next->remoteIds, kChecklist, items.checklists);
        recordIds(next->remoteIds, kWizard, items.wizards);
        recordIds(next->remoteIds, kMarketProduct, items.marketProducts);

        next->drugs = mergeItems(next->drugs, items.drugs, takeIncoming<DrugPtr>);
        next->flowcharts = mergeItems(next->flowcharts, items.flowcharts, withColourOf<ClinicalFlowchart>);
        next->checklists = mergeItems(next->checklists, items.checklists, withColourOf<AssistantChecklist>);
        next->wizards = mergeItems(next->wizards, items.wizards, withColourOf<AssistantWizard>);
        next->marketProducts = mergeItems(next->marketProducts, items.marketProducts, takeIncoming<MarketProductPtr>);

        // Deletions, in bundle order: only ids that came from bundles (and are still there) count.
        QHash<QString, QSet<QString>> deleted;
        for (const ContentDeletion &deletion : bundle.deletions()) {
            const QString kind = deletion.type == u"exam" ? kWizard : deletion.type;
            QSet<QString> *ids = idsOfKind(next->remoteIds, kind);
            // Forgetting the id here makes a repeated deletion a no-op. A later bundle that brings
            // the item again records it anew, and the item then goes to the end of its list. An
            // unknown type has no id set and is skipped.
            if (ids && ids->remove(deletion.id))
                deleted[kind].insert(deletion.id);
        }
        removeIds(next->drugs, deleted.value(kDrug));
        removeIds(next->flowcharts, deleted.value(kFlowchart));
        removeIds(next->checklists, deleted.value(kChecklist));
        removeIds(next->wizards, deleted.value(kWizard));
        removeIds(next->marketProducts, deleted.value(kMarketProduct));

        // The last required bundle decides: required "5" followed by optional "9" leaves "5".
        if (!bundle.isOptionalChunk())
            next->contentVersion = bundle.contentVersion();
    }
    return ContentCatalog(std::move(next));
}

ContentCatalog ContentCatalog::mergeBundleOverlays(QList<ContentBundle> bundles) const
{
    auto next = std::make_shared<Data>(*d);
    // An overlay that this merge alone holds and writes into; until there is one, the overlay in
    // force is shared and left as it is.
    std::shared_ptr<ContentLocalizations> own;
    // The object overlays still to merge, all in one walk, and what keeps them alive until then.
    std::vector<OverlaySource> pending;
    // The sources in `pending` are raw pointers, and a taken overlay has no other owner once its
    // loop round ends, so this list must be cleared only after the merge.
    std::vector<ContentLocalizationsPtr> held;
    const auto mergePending = [&] {
        if (pending.empty())
            return;
        // Without an overlay of its own, the merge would write into a tree that another catalogue
        // or bundle may be reading, so the one in force is copied first, once for the whole run.
        if (!own) {
            own = std::make_shared<ContentLocalizations>(*next->localizations);
            next->localizations = own;
        }
        mergeOverlaysInto(*own, pending);
        pending.clear();
        held.clear();
    };
    for (ContentBundle &bundle : bundles) {
        const std::shared_ptr<ContentLocalizations> taken = bundle.takeLocalizations(); // nobody else holds it
        const ContentLocalizationsPtr overlay = taken ? taken : bundle.sharedLocalizations();
        if (isEmpty(overlay))
            continue;
        // The first non-empty overlay is adopted without a copy. If it was taken, later overlays
        // are written straight into it; if it is only shared, `own` stays null and mergePending
        // copies it before writing.
        if (isEmpty(next->localizations)) {
            next->localizations = overlay;
            own = taken;
        } else if (!next->localizations->is_object() || !overlay->is_object()) {
            // mergeOverlaysInto handles only objects, so any other pairing goes through
            // deepMergeTrees. What is waiting must be merged first, or an earlier overlay would be
            // applied after this one and win over it.
            mergePending();
            own = std::make_shared<ContentLocalizations>(deepMergeTrees(*next->localizations, *overlay));
            next->localizations = own;
        } else {
            // For an overlay that is not taken the second pointer is null, which makes the merge
            // copy its values instead of moving them.
            pending.push_back({overlay.get(), taken.get()});
            held.push_back(overlay);
        }
    }
    // Merges the overlays gathered since the last flush, normally all of them; without this they
    // would be lost.
    mergePending();
    return ContentCatalog(std::move(next));
}

// Builds a fresh set by walking the items on every call, so keep the result when checking many
// ids.
QSet<QString> ContentCatalog::idsForType(QStringView kind) const
{
    QSet<QString> ids;
    const auto collect = [&ids](const auto &items) {
        ids.reserve(items.size());
        for (const auto &item : items)
            ids.insert(item->id);
    };
    if (kind == u"calc") {
        for (const Calculator &calculator : calculators())
            ids.insert(calculator.id);
    } else if (kind == kDrug) {
        collect(d->drugs);
    } else if (kind == kFlowchart) {
        collect(d->flowcharts);
    } else if (kind == kChecklist) {
        collect(d->checklists);
    } else if (kind == kWizard || kind == u"exam") {
        collect(d->wizards);
    } else if (kind == kMarketProduct) {
        collect(d->marketProducts);
    }
    return ids;
}

} // namespace clinova
