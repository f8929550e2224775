#pragma once
#include "content/items/drug.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace clinova {

// The texts by which a question names a drug, as opposed to the words of its search texts that
// only name its class or what it is given for: "opioid" names no opioid, "parasetamol" names no
// antidote of paracetamol. A drug is named by its generic name (stored and translated), its brand
// names and those of its search aliases that are names. An alias is no name when each of its words
// is a word of some drug's subcategory or the initials of one ("opioid", "beta bloker", "NSAID" for
// "non-steroidal anti-inflammatory drug", "DMAH") or a class abbreviation that no subcategory
// spells out ("NSAİİ", "DOAK"), or when it holds a word of another drug's generic or brand name
// that is none of its own ("parasetamol zehirlenmesi"). Subcategories and generic names are read in
// Turkish, English and German, so that an alias in one language is told apart in the others.
// A word that stands in the generic or brand names of two or more drugs ("asit", "acid") names
// none of them by itself. Built once per catalogue, with the translation overlay in place.
class AiDrugNames
{
public:
    explicit AiDrugNames(const QList<DrugPtr> &drugs);

    // The normalised words of the drug's names in `lang` by which a question names it: every word
    // of each name but those shared with another drug's names, unless the name has no other word.
    QStringList namingWords(const Drug &drug, const QString &lang) const;

private:
    // The drug's names in `lang`: its stored and translated generic name, its brand names and its
    // name aliases, as written.
    QStringList of(const Drug &drug, const QString &lang) const;

    QSet<QString> m_classWords; // the words of every subcategory, the initials of each, the class abbreviations
    QSet<QString> m_nameWords; // the words of every drug's generic and brand names
    QSet<QString> m_sharedNameWords; // those that stand in the names of two or more drugs
    QHash<QString, QSet<QString>> m_ownNameWords; // those of each drug, by its id
};

} // namespace clinova
