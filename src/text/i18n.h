#pragma once
#include "text/translation_tables.h"
#include "base/value.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// Translation lookups over the three built-in tables (Turkish, English, German), each optionally
// overlaid by the translation overlay that downloaded content brings. Every lookup is
// synchronous and never fails: a missing text gives the key, the caller's Turkish text, the
// option value's text or nothing, as documented per function.
//
// A language code is "tr", "en" or "de"; "en" and "de" pick their tables, every other code the
// Turkish one (an overlay entry is still looked up under the code exactly as passed).

namespace clinova {

// ---- plain lookups -------------------------------------------------------------------------

// The text under the dotted key in the language's tree, with every backslash-"n" pair turned
// into a line feed; the key itself when the path does not lead to a text.
QString t(const QString &key, const QString &lang);

// As `t`, but nothing where `t` would return the key.
std::optional<QString> tSilent(const QString &key, const QString &lang);

// For "tr" the given Turkish text without any lookup; otherwise `t`, or the Turkish text when
// `t` gives the key back.
QString tFallback(const QString &key, const QString &trText, const QString &lang);

// For "tr" the Turkish text; otherwise `tSilent`, or the Turkish text when that gives nothing.
QString tFallbackQuiet(const QString &key, const QString &trText, const QString &lang);

// `plainText` of `tFallback`.
QString tFallbackPlain(const QString &key, const QString &trText, const QString &lang);

// Each internal link "[label](target)" replaced by its label, then bold and italic marks removed.
QString plainText(const QString &text);

// ---- calculator texts ----------------------------------------------------------------------

// `t` of "calcs.<id>.title", ".short" and ".desc".
QString calcTitle(const QString &calcId, const QString &lang);
QString calcShort(const QString &calcId, const QString &lang);
QString calcDesc(const QString &calcId, const QString &lang);
// "calcs.<id>.ext_desc" looked up silently, else that key; compare with the key to learn that a
// calculator has no extended description.
QString calcExtDesc(const QString &calcId, const QString &lang);

// The label of one calculator field: the calculator's own label, the shared "ui.<fieldId>"
// label, the same field id under the first calculator (table order) that labels it in the
// language's tree, then in the built-in Turkish table, else "calcs.<id>.fields.<fieldId>".
QString fieldLabel(const QString &calcId, const QString &fieldId, const QString &lang);

// The label of one option of a select field: the calculator's own label, the same option of the
// same field under the first calculator (table order) that has one in the language's tree, then
// in the built-in Turkish table, else the value's text. The value's text is `Value::toString`:
// "0.5" for the real 0.5, "1.0" for the real 1.0, "1" for the integer 1, "true"/"false", a text
// unchanged.
QString optLabel(const QString &calcId, const QString &fieldId, const Value &value, const QString &lang);

// ---- the overlay ---------------------------------------------------------------------------

// Replaces the translation overlay (a map from language code to overlay tree) and drops the
// merged trees computed from the previous one. An entry that is empty or not a map is ignored
// for its language. Listeners of `LocalizationOverlayEvents` hear of every call.
void setRemoteLocalizationOverlay(const nlohmann::ordered_json &overlayByLanguage);
// The same for an overlay that its holders share and never change (null reads as empty): kept
// without a copy.
void setRemoteLocalizationOverlay(std::shared_ptr<const nlohmann::ordered_json> overlayByLanguage);

// A new tree: the base's entries in the base's order, each overlay entry merged in the
// overlay's order (maps on both sides merge recursively, anything else is replaced by the
// overlay's value; a new key goes to the end). Neither input is changed.
TranslationTree deepMergeTrees(const TranslationTree &base, const TranslationTree &overlay);

} // namespace clinova
