#include "text/typed_number_message.h"

#include "text/i18n.h"

namespace clinova {

QString typedNumberRefusalMessage(const TypedNumberRefusal &refusal, const QString &lang)
{
    if (refusal.key.isEmpty())
        return {};
    QString message = t(refusal.key, lang);
    if (refusal.key == QLatin1String("ui.thousandsOutOfRange") && !refusal.decimal.isEmpty())
        message += QStringLiteral("; ") + t(QStringLiteral("ui.writeDecimal"), lang);
    return message.replace(QLatin1String("{text}"), refusal.text)
        .replace(QLatin1String("{number}"), refusal.thousands)
        .replace(QLatin1String("{decimal}"), refusal.decimal);
}

} // namespace clinova
