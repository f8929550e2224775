#pragma once
#include <QString>

namespace clinova {

// How the result panel sets a result's label. A short label (a band name) stands as one
// semi-bold line; a passage of advice (a decision algorithm's steps) reads as paragraphs in body
// weight, each numbered step ("1. ", "2. " after the end of a sentence or a colon) beginning a
// new line. The inline markup of the label is kept.
struct ResultLabelLayout
{
    bool prose = false;
    QString text;
};

// Prose from this many characters of shown text on, or when the label has lines of its own.
inline constexpr int kProseLabelLength = 90;

ResultLabelLayout resultLabelLayout(const QString &label);

} // namespace clinova
