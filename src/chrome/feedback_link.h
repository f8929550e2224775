#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The footer's feedback mail link: scheme "mailto", the feedback address as path and the subject
// "Clinova App Feedback". An address that is not a plain "local@domain" (empty, white space, or
// characters that would change the link: "?", "&", "#", "/", ",", ":", "%", quotes or angle
// brackets) gives no link.
QUrl feedbackMailUri(const QString &address);

// t("ui.feedback_fallback") (a "{email}" left in it, as a downloaded text may hold, replaced by the
// address); empty without a valid address, as the hint would have nowhere to point.
QString feedbackFallbackText(const QString &address, const QString &lang);

// For QML, over the build setting's address.
class FeedbackLink : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The mail link as text; empty when no valid address is set.
    Q_PROPERTY(QString mailUri READ mailUri CONSTANT)
public:
    using QObject::QObject;

    QString mailUri() const;
    Q_INVOKABLE QString fallbackText(const QString &lang) const;
};

} // namespace clinova
