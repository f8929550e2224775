#pragma once
#include "content/catalog/content_bundle.h"
#include "content/catalog/content_catalog.h"
#include "content/parsing/content_exception.h"

#include <QList>
#include <QStringView>

namespace clinova {

// Internal links of a bundle set that lead nowhere: every problem found, one per line. Text form:
// "ContentLinkValidationException: " followed by the message.
class ContentLinkValidationException : public ContentException
{
public:
    explicit ContentLinkValidationException(QString message)
        : ContentException("ContentLinkValidationException", std::move(message))
    {
    }
};

// Makes sure that no content carries an internal link ("[label](drug:id)", and likewise "calc:",
// "wizard:", "exam:", "checklist:", "flowchart:") that leads nowhere. It merges a set of bundles
// into a base catalogue, walks every linkable text of those bundles (item texts and the whole
// translation overlay) and checks each internal link against the ids of the merged catalogue.
// Stateless; safe on any thread.
class ContentLinkValidator
{
public:
    // Merges the bundles, in list order, into `base` and returns the result. Throws one
    // `ContentLinkValidationException` listing every broken link of the whole set, in the order
    // found: per bundle its drugs, flowcharts, checklists and wizards, then its overlay. Messages:
    //   "<path> contains an empty internal link label."
    //   "<path> contains invalid internal link target \"<target>\"."
    //   "<path> points to missing internal target \"<target>\"."
    // where <path> is the text's translation key ("drugs.<id>.dosing"), or
    // "localizations.<lang>." and the key for a text of the overlay. Bundles handed over as their
    // last copies give their overlays to the result instead of having them copied.
    static ContentCatalog validateBundles(QList<ContentBundle> bundles, const ContentCatalog &base);

    // `validateBundles` of one bundle, for its verdict alone.
    static void validateBundle(const ContentBundle &bundle, const ContentCatalog &base);

    // True when the target starts with one of the six internal prefixes.
    static bool isInternalTarget(QStringView target);
};

} // namespace clinova
