/*
 * Reads a finding's hints for one language: checklistItemHints walks the overlay down to the hints
 * node, hands it to readTranslatedHints and falls back to the stored hints when that yields
 * nothing.
 */
#include "content/catalog/checklist_hints.h"

#include "base/json_member_lookup.h"

#include <QRegularExpression>

namespace clinova {

namespace {

void appendHint(QStringList &hints, const QString &text)
{
    const QString hint = text.trimmed();
    if (!hint.isEmpty())
        hints.append(hint);
}

} // namespace

std::optional<QStringList> readTranslatedHints(const nlohmann::ordered_json &value)
{
    QStringList hints;
    if (value.is_array()) {
        for (const auto &element : value) {
            if (element.is_string())
                appendHint(hints, QString::fromStdString(element.get_ref<const std::string &>()));
        }
        // An array without any usable text gives an empty list, not nullopt; checklistItemHints
        // treats both as no translation.
        return hints;
    }
    if (!value.is_string())
        return std::nullopt;
    // The last alternative matches a literal backslash followed by "n", so "a\\nb" in the JSON
    // source splits into "a" and "b" just as a real line feed does.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r|\\\\n"));
    const QString text = QString::fromStdString(value.get_ref<const std::string &>());
    for (const QString &line : text.split(lineBreak))
        appendHint(hints, line);
    return hints;
}

QStringList checklistItemHints(const ContentLocalizations &overlay, const QString &checklistId,
                               const ChecklistItem &item, const QString &lang)
{
    const QStringList stored = item.hints.value_or(QStringList());
    if (lang == u"tr")
        return stored;
    // Goes one level down per key; the first missing key ends the walk with the stored hints.
    const nlohmann::ordered_json *node = &overlay;
    for (const QString &key : {lang, QStringLiteral("assistants"), checklistId, QStringLiteral("items"), item.id,
                               QStringLiteral("hints")}) {
        node = findMember(*node, key.toStdString());
        if (!node)
            return stored;
    }
    const std::optional<QStringList> translated = readTranslatedHints(*node);
    return translated && !translated->isEmpty() ? *translated : stored;
}

} // namespace clinova
