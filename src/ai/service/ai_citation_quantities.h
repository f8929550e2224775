#pragma once
#include "ai/service/ai_citation_folding.h"

#include <QChar>
#include <QStringView>

namespace clinova {

// Marks the quantities among the words of a text (ai_citation_folding.h): what a clinician reads as
// one. A quantity is a number, its sign included; with every digit group that follows it (exactly
// three digits after a space, a thin space or a narrow or plain no-break space: "10 000",
// "1 500"); with another number of a range, ratio, product or list ("10-15", "10 – 15",
// "1:10 000", "875/125", "12 × 10³", "5, 10"); and with the unit that follows: a unit symbol right
// after the last number (after white space on the same line, against it, or after "/": "15 mg",
// "4g", "7 %", "10⁹/L"), and every part joined to it by "/" or "·", a number with its own unit
// among them ("mg/kg/Tag", "mL/min/1.73 m²"). A word that ends in a number after a hyphen ("BE-5",
// "COVID-19") takes a unit the same way. Sets each word's `inQuantity` (it and the word before
// belong to one quantity) and `unit` (a part of a unit, whose case counts).
void markQuantities(CitationText &words);

// What joins a word of a quantity to the one before, as a quote must join them too: "/" (a unit's
// part, "120/80"), ":" (a ratio), or a space of any kind or nothing (' ').
QChar quantityJoint(QStringView gapBefore);

} // namespace clinova
