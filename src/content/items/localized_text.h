#pragma once
#include <QString>

namespace clinova {

// One text of a content item that the translation overlay carries per language, under
// "<section>.<id>.<name>": the overlay key and the item's own (Turkish) text. An item type's
// table of them is what the bundle parser requires in every language, what the link validator
// checks, and what the search index reads in each language.
template <class Item>
struct LocalizedText
{
    const char *name;
    QString Item::*text;
};

} // namespace clinova
