#pragma once
#include <QString>
#include <QtGlobal>

namespace clinova {

// The colour of a flowchart category (ARGB): cardiovascular and cardiac_arrest red, respiratory
// blue, infectious green, trauma amber, any other teal. Exact match on the category key.
quint32 flowchartCategoryColor(const QString &category);

// The colour of a checklist or wizard category (ARGB): labs purple, ekg red, imaging blue, any
// other green. Exact match on the category key.
quint32 assistantCategoryColor(const QString &category);

} // namespace clinova
