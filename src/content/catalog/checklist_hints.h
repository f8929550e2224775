#pragma once
#include "content/items/assistant_checklist.h"
#include "content/catalog/content_bundle.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace clinova {

// The one reader of translated checklist hints, shared by every screen and index that shows
// them. The overlay may give the hints of a finding ("assistants.<id>.items.<itemId>.hints") in
// either of two forms: a list of texts (the n-th hint under "...hints.<n>") or one text with one
// hint per line (line feeds, or the two characters backslash and "n" as in every translated
// text). Both read the same: each hint trimmed, blank ones left out. Nothing for any other value.
std::optional<QStringList> readTranslatedHints(const nlohmann::ordered_json &value);

// The hints of one finding in a language: for "tr" the stored hints; otherwise the overlay's
// hints of the finding in either form, or the stored hints when the overlay gives none. Empty
// when the finding has no hints.
QStringList checklistItemHints(const ContentLocalizations &overlay, const QString &checklistId,
                               const ChecklistItem &item, const QString &lang);

} // namespace clinova
