#pragma once
#include "content/items/drug.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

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

// The forms of one normalised query word by which it names a drug: the word names the drug when
// one of them is one of the drug's naming words. The word itself, and the word without an ending
// of the three languages: each of its Turkish stems (search_normalize.h `turkishStems`:
// "varfarinin", "ibuprofenle"), a stem also with the final consonant that Turkish softens before
// a vowel ("asidin", "asid": "asit"), the word or a stem also without "-li"/"-lu" ("varfarinli":
// with warfarin); the word without an English or German "-s" or "-es" ("Warfarins"). An
// apostrophe's ending is a word of its own already ("Kumadin'in"). A word that only begins like a
// name, or a name's beginning ("trombo", "trombolizi" against "Trombogrel"), has no form among the
// names.
QStringList aiNameForms(QStringView word);

} // namespace clinova
