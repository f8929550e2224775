#pragma once
#include <QString>
#include <QtGlobal>

#include <optional>

namespace clinova {

// The kinds of item that cite a source, in the order the reference index sorts them.
enum class ReferenceEntryType { calculator, drug, flowchart, checklist, wizard };

// The name of a kind ("calculator", "drug", "flowchart", "checklist", "wizard").
QString referenceEntryTypeName(ReferenceEntryType type);

// One row of the reference index: what the references screen shows and searches for a
// calculator or a content item, with its texts in one language. A value; built by the index.
struct ReferenceEntry
{
    QString id;
    ReferenceEntryType type = ReferenceEntryType::calculator;
    QString title;
    std::optional<QString> subtitle;
    // The screen groups by this text, exactly as it is.
    QString categoryLabel;
    // May be empty.
    QString reference;
    // As stored; may carry white space or be empty.
    std::optional<QString> referenceUrl;
    QString icon;        // Material icon name
    quint32 iconColor = 0; // ARGB
    bool isStandardFormula = false;
    // The entry's searchable words, in their original case.
    QString searchText;

    // A source address is given: `referenceUrl` is present and not blank.
    bool hasExternalUrl() const { return referenceUrl && !referenceUrl->trimmed().isEmpty(); }
};

// The address a tap on the entry opens: the trimmed `referenceUrl` when it parses as an http or
// https address with a host, else an empty text (the entry then opens nothing).
QString openableReferenceUrl(const ReferenceEntry &entry);

} // namespace clinova
