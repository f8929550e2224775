/*
 * Maps category keys to fixed colours by comparing in turn, with a fallback that also covers an
 * empty key.
 */
#include "content/items/content_colors.h"

namespace clinova {

quint32 flowchartCategoryColor(const QString &category)
{
    // The leading FF is full opacity: 0xFFE53E3E is red E5, green 3E, blue 3E.
    if (category == u"cardiovascular" || category == u"cardiac_arrest")
        return 0xFFE53E3E;
    if (category == u"respiratory")
        return 0xFF3182CE;
    if (category == u"infectious")
        return 0xFF38A169;
    if (category == u"trauma")
        return 0xFFD69E2E;
    return 0xFF2C7A7B;
}

quint32 assistantCategoryColor(const QString &category)
{
    if (category == u"labs")
        return 0xFF7B1FA2;
    if (category == u"ekg")
        return 0xFFE53E3E;
    if (category == u"imaging")
        return 0xFF3182CE;
    return 0xFF38A169;
}

} // namespace clinova
