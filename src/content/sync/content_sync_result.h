#pragma once
#include "content/catalog/content_catalog.h"
#include "content/catalog/content_sync_status.h"

namespace clinova {

// What a sync or a cache read gives: the catalogue to publish and what to report about it.
struct ContentSyncResult
{
    ContentCatalog catalog;
    ContentSyncStatus status;
};

} // namespace clinova
