#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

// The publisher's privacy-policy page, from the build setting CLINOVA_PRIVACY_URL, parsed once on
// first read. Only an "https" address with a host is taken; anything else gives an empty link,
// which the link opener refuses.
const QUrl &privacyPolicyUri();

// The address the feedback mail link writes to, from the build setting CLINOVA_FEEDBACK_EMAIL
// (trimmed; empty when not set).
const QString &feedbackEmailAddress();

// The fixed links for QML.
class LegalUrls : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl privacyPolicyUri READ privacyPolicyUri CONSTANT)
    // A privacy page is configured: views that link to it show the link only then.
    Q_PROPERTY(bool hasPrivacyPolicy READ hasPrivacyPolicy CONSTANT)
    Q_PROPERTY(QString feedbackEmailAddress READ feedbackEmailAddress CONSTANT)
public:
    static LegalUrls *create(QQmlEngine *, QJSEngine *);

    QUrl privacyPolicyUri() const { return clinova::privacyPolicyUri(); }
    bool hasPrivacyPolicy() const { return !clinova::privacyPolicyUri().isEmpty(); }
    QString feedbackEmailAddress() const { return clinova::feedbackEmailAddress(); }

private:
    using QObject::QObject;
};

} // namespace clinova
