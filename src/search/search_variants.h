#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

namespace clinova {

// Medical terms written in English, German or in a variant Turkish spelling brought to one Turkish
// form, so that a query in any of the three languages meets the Turkish texts of the search index.
//
// `novaNormalize` replaces every variant of a fixed table of 55 (variant, canonical form) pairs by
// its canonical form: a plain, case-sensitive scan without word boundaries ("hypertensions" becomes
// "hipertansiyons"); at each position the first pair of the table that stands there wins, also
// over a longer one ("fasciitis" becomes "fasiitis"), and scanning resumes after the replaced
// variant. A variant whose canonical form merely extends it ("hemoraj" to "hemoraji") is not
// applied where its canonical form already stands, so "hemoraji" stays "hemoraji". Returns the
// very same text when nothing was replaced.
QString novaNormalize(const QString &text);

// The one normalisation of global-search queries, index search texts and flowchart keywords: the
// text lower-cased (language-independent; the combining dot that lower-casing leaves after an "i"
// from "İ" is dropped), trimmed, every run of white space made one blank (so multi-word variants
// match across any white space), then `novaNormalize`, then `normalizeSearchText`.
QString novaSearchNormalize(QStringView text);

// `novaSearchNormalize` of the texts joined by one blank, without building the joined text.
QString novaSearchNormalizeJoined(const QStringList &texts);

} // namespace clinova
