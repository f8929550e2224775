#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace clinova {

// One lay search word or phrase and the clinical tags it stands for (one or two).
struct DrugSearchKeyword
{
    QString key;
    QStringList tags;
};

// The lay-keyword map, in its fixed order: Turkish and English lay terms and abbreviations (many
// twice, with and without Turkish letters) to the clinical tags of the drugs they point to. The
// drug search's last tier reads it; the search index reads it inverted.
const QList<DrugSearchKeyword> &drugSearchKeywordTags();

// The map inverted: a clinical tag to every key that names it, in map order, as stored there.
// Built once, on first use.
const QHash<QString, QStringList> &tagSearchKeywords();

} // namespace clinova
