/*
 * Cuts at most one style suffix, so "link_outlined" becomes "link" and a name without one comes
 * back unchanged.
 */
#include "chrome/icon_names.h"

namespace clinova {

QString materialGlyphName(const QString &name)
{
    for (const QLatin1String suffix : {QLatin1String("_outlined"), QLatin1String("_rounded"), QLatin1String("_sharp")}) {
        if (name.endsWith(suffix))
            return name.left(name.size() - suffix.size());
    }
    return name;
}

} // namespace clinova
