#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class AiChatNotifier;
class AiConversationsNotifier;
class AiProviderConfigNotifier;
struct AiChatMessage;

// What the chat page shows of the chat state, in the page's language, and the operations it
// calls. Messages, citations, consulted sources and the saved conversations come as lists of maps
// for the page's delegates; every text is computed here.
//   messages: [{user, text, notice, generalContext, citations: [{title, quote, verified, route,
//               type}], hasSnapshot}]
//   consultedSources: [{title, route, type}]
//   conversations: [{id, title, subtitle, open}]
// The page opens a route (a citation's, a source's, a snapshot's) only when the router knows it
// (AppRouter.isKnownRoute): stored conversations and model replies are outside input.
class AiChatScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY changed)
    Q_PROPERTY(QVariantList messages READ messages NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY changed)
    Q_PROPERTY(QString errorDetail READ errorDetail NOTIFY changed)
    Q_PROPERTY(QVariantList consultedSources READ consultedSources NOTIFY changed)
    Q_PROPERTY(QString expandedLine READ expandedLine NOTIFY changed)
    Q_PROPERTY(QVariantList conversations READ conversations NOTIFY changed)
    Q_PROPERTY(QString consentText READ consentText NOTIFY changed)
public:
    explicit AiChatScreenModel(QObject *parent = nullptr);
    // For tests: the notifiers to use in place of the app's instances.
    AiChatScreenModel(AiChatNotifier *chat, AiConversationsNotifier *conversations, AiProviderConfigNotifier *config,
                      QObject *parent = nullptr);

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    QVariantList messages() const;
    bool busy() const;
    bool empty() const;
    QString errorLine() const;
    QString errorDetail() const;
    QVariantList consultedSources() const;
    // "Also searched for: a, b" when the last question was expanded and no error or reply is
    // awaited; "" otherwise.
    QString expandedLine() const;
    QVariantList conversations() const;
    QString consentText() const;

    // Sends the trimmed text (nothing for a blank text or while busy).
    Q_INVOKABLE void send(const QString &text);
    Q_INVOKABLE void startNew();
    Q_INVOKABLE void openConversation(const QString &id);
    // Deletes a saved conversation; true when it was the open one (which is then replaced by a new
    // one, and the page clears its composer).
    Q_INVOKABLE bool deleteConversation(const QString &id);
    Q_INVOKABLE void clearAll();

signals:
    void changed();

private:
    QVariantMap messageMap(const AiChatMessage &message) const;

    QPointer<AiChatNotifier> m_chat;
    QPointer<AiConversationsNotifier> m_conversations;
    QPointer<AiProviderConfigNotifier> m_config;
    QString m_lang = QStringLiteral("tr");
};

} // namespace clinova
