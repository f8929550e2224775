#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace clinova {

// The forms of one query word that the source retriever looks for: the word itself first, then
// its base form (an inflected Turkish body-part or symptom word), its Turkish stems of at least
// 4 characters and its prefixes of length n - 1 down to n - 4 (at least 5 characters).
struct AiTokenGroup
{
    QStringList forms{};
    bool weak = false;    // some form is a weak word (child, newborn, approach, ...)
    bool generic = false; // some form is a generic calculator word (dose, score, ...)

    const QString &token() const { return forms.first(); }
};

// The groups of a query, in query order: its normalised words of 3 or more characters that are
// no stop word (nor have a stem that is one), each word once.
QList<AiTokenGroup> aiQueryTokens(QStringView query);

// " " + text + " ".
QString aiPadded(const QString &normalized);

// Whether one form occurs in a padded normalised text: a form of 6 or more characters where a
// word starts with it, a shorter one only as a whole word.
bool aiMatchesForm(QStringView padded, QStringView form);
// Some form of the group matches.
bool aiMatchesWord(QStringView padded, const AiTokenGroup &group);
// Some form a of `first` stands as a whole word directly before a word starting with some form b
// of `second`.
bool aiMatchesPair(QStringView padded, const AiTokenGroup &first, const AiTokenGroup &second);

} // namespace clinova
