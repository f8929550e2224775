#include "content/catalog/content_bundle.h"

namespace clinova {

ContentBundle::ContentBundle(QString contentVersion)
    : ContentBundle(Fields{.contentVersion = std::move(contentVersion)})
{
}

// The fields are made non-const so that the last holder may take the overlay over.
ContentBundle::ContentBundle(Fields fields) : d(std::make_shared<Fields>(std::move(fields))) {}

const ContentLocalizations &ContentBundle::localizations() const
{
    static const ContentLocalizations empty = ContentLocalizations::object();
    return d->localizations ? *d->localizations : empty;
}

std::shared_ptr<ContentLocalizations> ContentBundle::takeLocalizations()
{
    if (d.use_count() != 1 || !d->localizations || d->localizations.use_count() != 1)
        return nullptr;
    // This is the only copy of the fields, which were made without const.
    return std::move(const_cast<Fields &>(*d).localizations);
}

ContentBundle ContentBundle::asOptionalChunk() const
{
    ContentBundle marked = *this;
    marked.m_optionalChunk = true;
    return marked;
}

} // namespace clinova
