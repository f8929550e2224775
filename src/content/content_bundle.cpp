/*
 * Keeps a bundle's content in one shared, immutable field set, so copying a bundle copies a
 * pointer and not the content.
 */
#include "content/content_bundle.h"

namespace clinova {

ContentBundle::ContentBundle(QString contentVersion)
    : ContentBundle(Fields{.contentVersion = std::move(contentVersion)})
{
}

ContentBundle::ContentBundle(Fields fields) : d(std::make_shared<const Fields>(std::move(fields))) {}

const ContentLocalizations &ContentBundle::localizations() const
{
    static const ContentLocalizations empty = ContentLocalizations::object();
    return d->localizations ? *d->localizations : empty;
}

ContentBundle ContentBundle::asOptionalChunk() const
{
    // The copy shares the same fields; only the mark is set on it, and this bundle stays
    // unchanged.
    ContentBundle marked = *this;
    marked.m_optionalChunk = true;
    return marked;
}

} // namespace clinova
