#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The three facts of an asynchronous state that views read: it is loading, it holds a value,
// it holds an error. Loading may keep the previous value (a refresh), and an error may too.
class AsyncState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
public:
    using QObject::QObject;

    bool isLoading() const { return m_loading; }
    bool hasValue() const { return m_hasValue; }
    bool hasError() const { return !m_error.isNull(); }
    QString errorText() const { return m_error; }

signals:
    void stateChanged();

protected:
    // Loading; the previous value (if any) stays readable.
    void markLoading()
    {
        m_loading = true;
        m_error = QString();
        emit stateChanged();
    }
    // Call after the subclass stored its new value.
    void markValue()
    {
        m_loading = false;
        m_hasValue = true;
        m_error = QString();
        emit stateChanged();
    }
    void markError(const QString &error, bool keepValue)
    {
        m_loading = false;
        m_hasValue = keepValue && m_hasValue;
        m_error = error.isNull() ? QStringLiteral("") : error;
        emit stateChanged();
    }
    // Back to "loading without a value" (a discarded state that loads again).
    void markReset()
    {
        m_loading = true;
        m_hasValue = false;
        m_error = QString();
        emit stateChanged();
    }

private:
    bool m_loading = true;
    bool m_hasValue = false;
    QString m_error;
};

} // namespace clinova
