#pragma once
#include "ai/retrieval/ai_query_tokens.h"

#include <QList>
#include <QStringList>

namespace clinova {

// The drug sections that the words of a question name, in Turkish, English and German: "dose",
// "kontrendikasyonları", "Nebenwirkungen", "side effects", "etki mekanizması" and the like. A word
// names a section when one of its forms (the word, its stems and prefixes) is one of the
// section's names; a name of two words ("side effect", "yan etki") is named by two neighbouring
// words and counts for the second. For each group, in query order, the names of the drug sections
// it names ("dosing",
// "contraindications", "sideEffects", "interactions", "indications", "monitoring", "mechanism");
// empty lists for a question that names none.
QList<QStringList> aiNamedDrugSections(const QList<AiTokenGroup> &groups);

} // namespace clinova
