#pragma once
#include <QByteArray>
#include <QString>

#include <exception>

namespace clinova {

// A content-server query that cannot be built (an unusable server origin, an unsafe filter value)
// or a server answer that cannot be read (a duplicate record). `what()` gives the text form
// "ContentFormatError: " followed by the message, which developer texts of the sync embed.
class ContentFormatError : public std::exception
{
public:
    explicit ContentFormatError(QString message)
        : m_message(std::move(message)), m_text("ContentFormatError: " + m_message.toUtf8())
    {
    }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_text.constData(); }

private:
    QString m_message;
    QByteArray m_text;
};

// A value that a query must not carry: `name` says which argument, `value` what it was. A
// programming error of the caller, thrown before anything is sent. `what()` gives the text form
// "ContentArgumentError (<name>): <message>: <value>".
class ContentArgumentError : public std::exception
{
public:
    ContentArgumentError(QString name, QString message, QString value)
        : m_name(std::move(name)), m_message(std::move(message)), m_value(std::move(value)),
          m_text(QStringLiteral("ContentArgumentError (%1): %2: %3").arg(m_name, m_message, m_value).toUtf8())
    {
    }
    const QString &name() const { return m_name; }
    const QString &message() const { return m_message; }
    const QString &value() const { return m_value; }
    const char *what() const noexcept override { return m_text.constData(); }

private:
    QString m_name;
    QString m_message;
    QString m_value;
    QByteArray m_text;
};

} // namespace clinova
