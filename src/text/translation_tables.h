#pragma once
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace clinova {

// A translation tree: String-keyed maps in insertion order whose leaves are texts (other values,
// such as lists or numbers, are never returned by a lookup).
using TranslationTree = nlohmann::ordered_json;

// The built-in tree of a language code: English for "en", German for "de", Turkish for every
// other code. Assembled once, on the first use of that language, from the compiled-in table of
// the language and the per-calculator text files; never changed afterwards.
const TranslationTree &builtInTable(const QString &lang);

// The calculator ids in the order of the tables' "calcs" family, which the label searches of
// `fieldLabel` and `optLabel` follow (it differs from the catalogue order).
const QStringList &calcTableOrder();

} // namespace clinova
