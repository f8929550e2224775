#pragma once
#include <QString>

#include <optional>
#include <stdexcept>

namespace clinova {

// The shape of the chat's two failure types: a snake_case code and an optional addition (a
// detail or a field id). The screen shows "ai.chatError.<code>". The text form is
// "<Type>(<code>)", or "<Type>(<code><separator><addition>)" with the addition.
class AiCodedException : public std::runtime_error
{
public:
    const QString &code() const { return m_code; }
    QString text() const { return QString::fromUtf8(what()); }

protected:
    AiCodedException(const char *type, QString code, const std::optional<QString> &addition, const char *separator)
        : std::runtime_error(textOf(type, code, addition, separator).toStdString()),
          m_code(std::move(code))
    {}

private:
    static QString textOf(const char *type, const QString &code, const std::optional<QString> &addition,
                          const char *separator)
    {
        return QString::fromLatin1(type) + QLatin1Char('(') + code
            + (addition ? QString::fromLatin1(separator) + *addition : QString()) + QLatin1Char(')');
    }

    QString m_code;
};

} // namespace clinova
