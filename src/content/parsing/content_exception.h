#pragma once
#include <QByteArray>
#include <QString>

#include <exception>

namespace clinova {

// The shape of every typed failure of the content road (a bundle that cannot be read, a broken
// internal link, a manifest that cannot be read): one message, and a text form made of the type
// name, ": " and the message, which developer texts of the sync status embed. `what()` gives the
// text form in UTF-8.
class ContentException : public std::exception
{
public:
    const QString &message() const { return m_message; }
    QString toString() const { return QString::fromUtf8(m_text); }
    const char *what() const noexcept override { return m_text.constData(); }

protected:
    ContentException(const char *typeName, QString message)
        : m_message(std::move(message)), m_text(QByteArray(typeName) + ": " + m_message.toUtf8())
    {
    }

private:
    QString m_message;
    QByteArray m_text;
};

} // namespace clinova
