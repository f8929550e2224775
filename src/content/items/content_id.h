#pragma once
#include <QStringView>

namespace clinova {

// The content-id pattern: one or more of a-z, 0-9, "_" and "-" (nothing trimmed). Item ids,
// finding, header-field and node ids, and the ids of internal link targets follow it.
inline bool isContentId(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-'))
            return false;
    }
    return true;
}

} // namespace clinova
