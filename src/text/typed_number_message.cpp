/*
 * Words the refusal of a typed number: text that is no number gets a fixed message, and for
 * anything else typedNumberRefusal supplies the key and the readings that fill the translated
 * text's placeholders.
 */
#include "text/typed_number_message.h"

#include "text/i18n.h"

namespace clinova {

QString typedNumberRefusalMessage(const TypedNumberRefusal &refusal, const QString &lang)
{
    if (refusal.key.isEmpty())
        return {};
    QString message = t(refusal.key, lang);
    // Appended before the replacements below, so that placeholders in the added hint are filled
    // too.
    if (refusal.key == QLatin1String("ui.thousandsOutOfRange") && !refusal.decimal.isEmpty())
        message += QStringLiteral("; ") + t(QStringLiteral("ui.writeDecimal"), lang);
    // The one reading a field takes of an unclear text: the decimal where it is offered.
    const QString &reading = refusal.decimal.isEmpty() ? refusal.thousands : refusal.decimal;
    return message.replace(QLatin1String("{text}"), refusal.text)
        .replace(QLatin1String("{number}"), refusal.thousands)
        .replace(QLatin1String("{decimal}"), refusal.decimal)
        .replace(QLatin1String("{reading}"), reading);
}

QString typedNumberError(const TypedNumber &read, QStringView text, const QString &lang, FieldRange range,
                         std::optional<double> min, std::optional<double> max, bool wholeOnly)
{
    // Tested first, so typedNumberRefusal is asked only about text with some reading as a number,
    // or about empty text.
    if (read.kind == TypedNumber::Kind::notANumber)
        return t(QStringLiteral("ui.enterNumber"), lang);
    return typedNumberRefusalMessage(typedNumberRefusal(read, text, lang, range, min, max, wholeOnly), lang);
}

} // namespace clinova
