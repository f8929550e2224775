#pragma once
#include "content/items/drug.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace clinova {

// The normalised texts by which the drug search finds one drug in one language.
struct DrugSearchText
{
    // Generic name, subcategory, brand names, search aliases, then the generic name and the
    // subcategory in the language ("drugs.<id>.genericName", ".subcategory"; the stored text
    // where the tables have none), each `normalizeSearchText`.
    QStringList identity;
    // The indications, then the indications in the language, each `normalizeSearchText`.
    QStringList clinical;
};

// Drug id to its search texts.
using DrugSearchTexts = QHash<QString, DrugSearchText>;

// The identity and clinical texts of a drug in a language, not normalised.
QStringList drugIdentityFields(const Drug &drug, const QString &lang);
QStringList drugClinicalFields(const Drug &drug, const QString &lang);

// The search texts of every drug in a language, prepared once so that a search only compares.
DrugSearchTexts buildDrugSearchText(const QList<DrugPtr> &drugs, const QString &lang);

} // namespace clinova
