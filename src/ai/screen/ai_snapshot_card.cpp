/*
 * Flattens a context snapshot into the one map shape the page draws as a card. The kind of
 * snapshot the context holds picks the branch; each branch builds its lines and results as
 * finished strings and hands them to the same helper. Numbers take the language stored in the
 * calculation snapshot, so the card does not change with the page's language.
 */
#include "ai/screen/ai_snapshot_card.h"

#include "base/number_format.h"
#include "base/typed_number.h"

namespace clinova {

namespace {

// A value as the card shows it: a number as typed, never padded, in the language's decimal mark
// (57 -> "57", 57.5 -> "57,5" in German); a text or a bool as it is.
QString valueText(const Value &value, const QString &lang)
{
    // Only numbers go through the change of decimal mark; a text such as "1.5" keeps its point in
    // German too.
    return value.isNumber() ? withLanguageMark(formatEntered(value.asNumber(), 0), lang) : value.toString();
}

QString valueWithUnit(const AiDisplayValue &value, const QString &lang)
{
    // A unit that is not set and an empty one are treated alike, which avoids a trailing space.
    const QString unit = value.unit.value_or(QString());
    const QString text = valueText(value.value, lang);
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

QVariantMap line(const QString &text, const QString &detail = {})
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("detail"), detail}};
}

QVariantMap card(const QString &kind, const QString &title, const QString &route, const QVariantList &lines,
                 const QStringList &results, const QString &note)
{
    // Both kinds set the same keys, with an empty string or list where a kind has nothing to show,
    // so a reader of the map need not test for a missing key.
    return {{QStringLiteral("kind"), kind},   {QStringLiteral("title"), title},     {QStringLiteral("route"), route},
            {QStringLiteral("lines"), lines}, {QStringLiteral("results"), results}, {QStringLiteral("note"), note}};
}

} // namespace

QVariantMap aiSnapshotCard(const AiChatContext &context)
{
    if (const AiCalculationSnapshot *calculation = context.calculation()) {
        QVariantList lines;
        for (const AiDisplayValue &input : calculation->inputs)
            lines << line(input.label + QStringLiteral(": ") + valueWithUnit(input, calculation->language));
        QStringList results;
        for (const AiDisplayValue &output : calculation->outputs)
            results << valueWithUnit(output, calculation->language);
        return card(QStringLiteral("calculation"), calculation->title, calculation->route, lines, results,
                    calculation->interpretation.trimmed());
    }
    if (const AiAssistantSnapshot *assistant = context.assistant()) {
        QVariantList lines;
        for (const AiAssistantEntry &entry : assistant->entries)
            lines << line(entry.label + QStringLiteral(": ") + entry.selection, entry.detail.value_or(QString()));
        const QString outcome = assistant->outcome.trimmed();
        // A blank outcome gives an empty list, not a list with one empty string, which would count
        // as a result.
        return card(aiAssistantTypeWireName(assistant->assistantType), assistant->title, assistant->route, lines,
                    outcome.isEmpty() ? QStringList() : QStringList{outcome}, QString());
    }
    return {};
}

} // namespace clinova
