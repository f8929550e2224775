/*
 * Turns sync error codes into text, either the bare enumerator name or the name behind its type.
 */
#include "content/catalog/content_sync_status.h"

namespace clinova {

QString contentSyncErrorCodeName(ContentSyncErrorCode code)
{
    switch (code) {
    case ContentSyncErrorCode::fetchFailed: return QStringLiteral("fetchFailed");
    case ContentSyncErrorCode::noBundle: return QStringLiteral("noBundle");
    case ContentSyncErrorCode::checksumMismatch: return QStringLiteral("checksumMismatch");
    case ContentSyncErrorCode::manifestError: return QStringLiteral("manifestError");
    case ContentSyncErrorCode::parseError: return QStringLiteral("parseError");
    case ContentSyncErrorCode::cacheError: return QStringLiteral("cacheError");
    case ContentSyncErrorCode::servedOlderVersion: return QStringLiteral("servedOlderVersion");
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer; the
    // name is then a null string.
    return {};
}

QString contentSyncErrorCodeString(ContentSyncErrorCode code)
{
    // For example, cacheError gives "ContentSyncErrorCode.cacheError".
    return QStringLiteral("ContentSyncErrorCode.") + contentSyncErrorCodeName(code);
}

} // namespace clinova
