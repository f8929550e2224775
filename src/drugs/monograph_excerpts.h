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
    QString sentence; // as written in the text, trimmed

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
QList<MonographExcerpt> monographExcerpts(PatientCondition condition, const QHash<QString, QString> &texts,
                                          int maxCount);

} // namespace clinova
