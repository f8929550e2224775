/*
 * Gives entry kinds their fixed names and decides which source addresses may be opened. An address
 * has to pass each check in turn, and the first failure gives an empty text.
 */
#include "references/reference_entry.h"

#include <QUrl>

namespace clinova {

QString referenceEntryTypeName(ReferenceEntryType type)
{
    switch (type) {
    case ReferenceEntryType::calculator: return QStringLiteral("calculator");
    case ReferenceEntryType::drug: return QStringLiteral("drug");
    case ReferenceEntryType::flowchart: return QStringLiteral("flowchart");
    case ReferenceEntryType::checklist: return QStringLiteral("checklist");
    case ReferenceEntryType::wizard: return QStringLiteral("wizard");
    }
    return {};
}

QString openableReferenceUrl(const ReferenceEntry &entry)
{
    if (!entry.hasExternalUrl())
        return {};
    // Dereferencing is allowed here because hasExternalUrl has already ruled out a missing
    // address.
    const QString address = entry.referenceUrl->trimmed();
    const QUrl url(address, QUrl::StrictMode);
    // The host check is needed besides isValid: text without a scheme can parse as a valid
    // relative path, which has no host.
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    return address;
}

} // namespace clinova
