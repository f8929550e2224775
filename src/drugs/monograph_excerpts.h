#pragma once
#include "profile/patient_profile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace clinova {

// One sentence of a drug monograph that speaks about a patient condition.
struct MonographExcerpt
{
    QString field;    // "dosing", "contraindications" or "monitoring"
    QString sentence; // as written in the text, trimmed; "…" where its sentence goes on beyond it

    bool operator==(const MonographExcerpt &) const = default;
};

// The monograph fields read for excerpts, in the order they are read.
const QStringList &monographExcerptFields();

// The keywords of a condition (lower case, Turkish, English and German); a keyword matches where
// it begins a word of the lower-cased sentence.
const QStringList &monographKeywords(PatientCondition condition);

// The sentences of a text as text/sentence_split.h splits them, where a sentence may also end
// after "*" or "**" that follow its punctuation (the end of a bold or italic run), joined over
// every end that may not be one, so that an excerpt never begins or ends inside its sentence
// ("Nicht ab 28. Schwangerschaftswoche anwenden." is one excerpt).
QStringList monographSentences(const QString &text);

// Whether `keyword` occurs in the lower-cased `sentence` at the start of a word (anywhere for a few
// German compound stems), and for "gebe", "qt" and "qtc" also at the end of one.
bool keywordStartsWord(const QString &sentence, const QString &keyword);

// Up to `maxCount` sentences of the texts (field name to text; missing or empty fields skipped)
// that mention one of the condition's keywords: fields in the order of `monographExcerptFields`,
// sentences in text order. Sentences longer than 260 UTF-16 code units, sentences that hold an
// exclusion phrase of the condition, and repeats of a sentence already taken (compared lower-cased,
// across fields) are left out. Pure.
//
// A sentence is shown with those that an end that may not be one joins it to (monographSentences).
// Where that stretch is longer than 260, a sentence of it that mentions a keyword (260 or shorter
// itself) is never lost with it: it is shown with as many of its neighbours in the stretch as fit
// within 260, those before it first, and with the gap mark "…" where the stretch goes on beyond
// it ("… Renal dozu azalt." after a sentence of 261 that ends on a word cut short). Its neighbours
// that it shows are not taken again.
QList<MonographExcerpt> monographExcerpts(PatientCondition condition, const QHash<QString, QString> &texts,
                                          int maxCount);

} // namespace clinova
