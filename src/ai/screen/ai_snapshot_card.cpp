#include "ai/screen/ai_snapshot_card.h"

namespace clinova {

namespace {

QString valueWithUnit(const AiDisplayValue &value)
{
    const QString unit = value.unit.value_or(QString());
    return unit.isEmpty() ? value.value.toString() : value.value.toString() + QLatin1Char(' ') + unit;
}

QVariantMap line(const QString &text, const QString &detail = {})
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("detail"), detail}};
}

QVariantMap card(const QString &kind, const QString &title, const QString &route, const QVariantList &lines,
                 const QStringList &results, const QString &note)
{
    return {{QStringLiteral("kind"), kind},   {QStringLiteral("title"), title},     {QStringLiteral("route"), route},
            {QStringLiteral("lines"), lines}, {QStringLiteral("results"), results}, {QStringLiteral("note"), note}};
}

} // namespace

QVariantMap aiSnapshotCard(const AiChatContext &context)
{
    if (const AiCalculationSnapshot *calculation = context.calculation()) {
        QVariantList lines;
        for (const AiDisplayValue &input : calculation->inputs)
            lines << line(input.label + QStringLiteral(": ") + valueWithUnit(input));
        QStringList results;
        for (const AiDisplayValue &output : calculation->outputs)
            results << valueWithUnit(output);
        return card(QStringLiteral("calculation"), calculation->title, calculation->route, lines, results,
                    calculation->interpretation.trimmed());
    }
    if (const AiAssistantSnapshot *assistant = context.assistant()) {
        QVariantList lines;
        for (const AiAssistantEntry &entry : assistant->entries)
            lines << line(entry.label + QStringLiteral(": ") + entry.selection, entry.detail.value_or(QString()));
        const QString outcome = assistant->outcome.trimmed();
        return card(aiAssistantTypeWireName(assistant->assistantType), assistant->title, assistant->route, lines,
                    outcome.isEmpty() ? QStringList() : QStringList{outcome}, QString());
    }
    return {};
}

} // namespace clinova
