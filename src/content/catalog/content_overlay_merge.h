#pragma once
#include "content/catalog/content_bundle.h"

#include <vector>

namespace clinova {

// One translation overlay to merge: read from `tree`; when `movable` is set (the same tree, whose
// only copy the merge's caller holds) the merge moves values out of it instead of copying them.
struct OverlaySource
{
    const ContentLocalizations *tree = nullptr;
    ContentLocalizations *movable = nullptr;
};

// Merges the object overlays into the object `target` in order, with the rules of deepMergeTrees
// (an object merges into an object key by key; any other value replaces the one it meets, which
// keeps its place; a new key goes to the end), as if merged one after the other. Each object is
// walked once for all the overlays, through an index of its keys when it is large: an ordered
// object finds a key by walking its members, which made merging the texts of many chunks one by
// one quadratic.
void mergeOverlaysInto(ContentLocalizations &target, const std::vector<OverlaySource> &overlays);

} // namespace clinova
