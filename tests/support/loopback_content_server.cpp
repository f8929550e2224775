/*
 * Answers records requests over TLS on the loopback address, with faults that a test scripts
 * beforehand. Each accepted socket takes the next scripted reply, or a default one, and a
 * LoopbackConnection that reads a single request head. The connection has the server's answer()
 * decode and judge the request, logs it, then writes the head and body as the reply prescribes. A
 * reply is taken when the connection is accepted, not when its request arrives, so it must be
 * enqueued before the client connects. Records, script and log belong to the server; what has been
 * read and sent belongs to the connection.
 */
#include "support/loopback_content_server.h"

#include "content/server/remote_json.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace clinova::test {
namespace {

using Json = nlohmann::ordered_json;

const QString kCollection = QStringLiteral("content_bundles");
// Both the names a `fields` parameter may list and the set returned without one. A record can
// store other fields, but they are not served.
const QStringList kRecordFields = {
    QStringLiteral("id"),           QStringLiteral("collectionId"),   QStringLiteral("collectionName"),
    QStringLiteral("created"),      QStringLiteral("updated"),        QStringLiteral("key"),
    QStringLiteral("enabled"),      QStringLiteral("schemaVersion"),  QStringLiteral("contentVersion"),
    QStringLiteral("minAppVersion"), QStringLiteral("payload"),       QStringLiteral("checksum"),
};
// A closed list: answer() refuses a name outside it, and a listed name that occurs twice.
const QStringList kParameters = {QStringLiteral("page"), QStringLiteral("perPage"), QStringLiteral("filter"),
                                 QStringLiteral("sort"), QStringLiteral("fields"), QStringLiteral("skipTotal")};
// Also the page size for perPage=0.
constexpr int kDefaultPerPage = 30;
// Bounds what is buffered while the blank line that ends the head has not come.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;

QByteArray errorBody(int code, const char *message)
{
    return QByteArray::fromStdString(Json{{"code", code}, {"message", message}, {"data", Json::object()}}.dump());
}

// Clients go by the number, so a scripted status without a case here still works with the
// placeholder phrase.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// HTTP gives 1xx, 204 and 304 responses no body; respond() then sends the head alone, without type
// or length.
bool statusHasBody(int status)
{
    return status != 204 && status != 304 && !(status >= 100 && status < 200);
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Decodes a query as a form decoder does ("+" is a blank); nothing for a malformed escape.
std::optional<QList<std::pair<QString, QString>>> decodeQuery(const QByteArray &raw)
{
    QList<std::pair<QString, QString>> pairs;
    // Splitting an empty query would give one empty part, which would count as a parameter with an
    // empty name and be refused.
    if (raw.isEmpty())
        return pairs;
    for (const QByteArray &part : raw.split('&')) {
        for (qsizetype i = 0; i < part.size(); ++i) {
            // Checked by hand because the percent decoder reports no errors. Both digits must lie
            // inside the part: in "%41" i + 2 is 2 and the size 3, which passes; "%4" is
            // malformed.
            if (part[i] == '%' && (i + 2 >= part.size() || !isHex(part[i + 1]) || !isHex(part[i + 2])))
                return std::nullopt;
        }
        // Only the first "=" separates, so filter=key="K" gives the name filter and the value
        // key="K". A part without "=" is a name with an empty value.
        const qsizetype eq = part.indexOf('=');
        QByteArray name = eq < 0 ? part : part.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        // Blanks are restored before the escapes are decoded; the other way round, a plus sent as
        // %2B would become a blank too.
        name.replace('+', ' ');
        value.replace('+', ' ');
        pairs.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return pairs;
}

// An absent parameter and an empty one both give an empty string; use count() to tell them apart.
QString firstValue(const LoggedRequest &request, const QString &name)
{
    for (const auto &[key, value] : request.query) {
        if (key == name)
            return value;
    }
    return QString();
}

// One to nine digits, at most 999999999, so toInt() cannot overflow. A sign, a blank or an empty
// text gives nothing. "0" passes as 0, and the callers decide what it means.
std::optional<int> positiveNumber(const QString &text)
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,9}")));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// The size is hexadecimal: 26 bytes are announced as "1a". `data` must not be empty, since a chunk
// of size 0 ends the body.
QByteArray frameChunk(const QByteArray &data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

// Fixed width and UTC, so that comparing the texts compares the times, which the sort in answer()
// relies on. 1 gives "2025-01-01 00:00:01.000Z".
QString pocketBaseTime(int secondsAfterBase)
{
    return QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC)
        .addSecs(secondsAfterBase)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz'Z'"));
}

} // namespace

// ---- filter ----

bool RecordFilter::matches(const Json &record) const
{
    const auto key = record.find("key");
    if (key == record.end() || !key->is_string() || !keys.contains(QString::fromStdString(key->get<std::string>())))
        return false;
    const auto enabledField = record.find("enabled");
    const auto versionField = record.find("contentVersion");
    // A missing or non-string version counts as empty. A parsed filter's version has at least one
    // character, so such a record passes versionNotEquals and fails versionEquals.
    const QString recordVersion = versionField != record.end() && versionField->is_string()
        ? QString::fromStdString(versionField->get<std::string>())
        : QString();
    switch (condition) {
    case Condition::none:
        return true;
    case Condition::enabled:
        // Only the JSON value true counts, not 1 or "true".
        return enabledField != record.end() && enabledField->is_boolean() && enabledField->get<bool>();
    case Condition::versionEquals:
        return recordVersion == version;
    case Condition::versionNotEquals:
        return recordVersion != version;
    }
    return false;
}

// Splits the text into a key part and an optional condition, matches each against an anchored
// pattern, and last checks that the two may stand together.
std::optional<RecordFilter> parseRecordFilter(const QString &filter)
{
    // Brings its own capture group, so each %1 below adds one. It admits neither blanks nor
    // quotes, so a value cannot contain the " && " or " || " at which the text is split.
    static const QString value = QStringLiteral("([A-Za-z0-9._-]{1,64})");
    static const QRegularExpression keyTerm(
        QRegularExpression::anchoredPattern(QStringLiteral("key=\"%1\"").arg(value)));
    static const QRegularExpression keyGroup(
        QRegularExpression::anchoredPattern(QStringLiteral("\\((key=\"%1\"( \\|\\| key=\"%1\")*)\\)").arg(value)));
    static const QRegularExpression versionTerm(
        QRegularExpression::anchoredPattern(QStringLiteral("contentVersion(!?)=\"%1\"").arg(value)));

    // Even an empty filter gives one (empty) part, so parts[0] exists; it matches no key pattern
    // and is refused.
    const QStringList parts = filter.split(QStringLiteral(" && "));
    if (parts.size() > 2)
        return std::nullopt;

    RecordFilter parsed;
    if (const auto single = keyTerm.match(parts[0]); single.hasMatch()) {
        parsed.keys << single.captured(1);
    } else if (keyGroup.match(parts[0]).hasMatch()) {
        parsed.grouped = true;
        // A repeated capture group keeps only its last match, so the keys are read again term by
        // term: (key="a" || key="b") loses its parentheses, splits in two and gives a and b.
        const QString inner = parts[0].mid(1, parts[0].size() - 2);
        for (const QString &term : inner.split(QStringLiteral(" || ")))
            parsed.keys << keyTerm.match(term).captured(1);
    } else {
        return std::nullopt;
    }

    if (parts.size() == 2) {
        if (parts[1] == QLatin1String("enabled=true")) {
            parsed.condition = RecordFilter::Condition::enabled;
        } else if (const auto version = versionTerm.match(parts[1]); version.hasMatch()) {
            // The first group holds "!" or nothing, the second the version.
            parsed.condition = version.captured(1).isEmpty() ? RecordFilter::Condition::versionEquals
                                                             : RecordFilter::Condition::versionNotEquals;
            parsed.version = version.captured(2);
        } else {
            return std::nullopt;
        }
    }

    // Only the shapes the content platform sends.
    using C = RecordFilter::Condition;
    // Two valid halves can still make a refused pair: key="a" && contentVersion="1.0" needs the
    // parentheses, and (key="a") needs a condition.
    const bool accepted = parsed.grouped ? (parsed.condition == C::enabled || parsed.condition == C::versionEquals)
                                         : (parsed.condition != C::versionEquals);
    return accepted ? std::optional<RecordFilter>(parsed) : std::nullopt;
}

// ---- scripted replies ----

ScriptedReply ScriptedReply::withStatus(int status, QByteArray body)
{
    // answer() still runs and fills the log; this status and body then replace its result.
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

ScriptedReply ScriptedReply::redirect(int status, const QByteArray &location)
{
    ScriptedReply reply = withStatus(status, QByteArrayLiteral("{}"));
    reply.headers.append({"Location", location});
    return reply;
}

ScriptedReply ScriptedReply::withBody(QByteArray body, Framing framing)
{
    // The status stays 0, so the records API's own status goes out with this body, a 400 included
    // when it refuses the request.
    ScriptedReply reply;
    reply.body = std::move(body);
    reply.framing = framing;
    return reply;
}

// Sets nothing but the action, as the other settings shape a response that is then not sent. Also
// takes dropBeforeHead, which closes the connection instead of holding it.
ScriptedReply ScriptedReply::stall(Action action)
{
    ScriptedReply reply;
    reply.action = action;
    return reply;
}

int LoggedRequest::count(const QString &name) const
{
    return int(std::count_if(query.cbegin(), query.cend(), [&name](const auto &pair) { return pair.first == name; }));
}

// ---- one connection ----

class LoopbackConnection : public QObject
{
public:
    // Being a child of the socket, the connection is deleted with it, and its piece timer too. The
    // signals are connected before the handshake starts.
    LoopbackConnection(LoopbackContentServer *server, QSslSocket *socket, ScriptedReply reply)
        : QObject(socket), m_server(server), m_socket(socket), m_reply(std::move(reply))
    {
        // Deletion is deferred because these signals come from the socket itself. An error and a
        // disconnect may both arrive; asking twice does no harm.
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QSslSocket::errorOccurred, socket, [socket] { socket->deleteLater(); });
        connect(socket, &QSslSocket::readyRead, this, [this] { onReadyRead(); });
        connect(&m_pieceTimer, &QTimer::timeout, this, [this] { writeNextPiece(); });
        // Without this call the client's TLS greeting stays unanswered and its handshake hangs.
        if (m_reply.action != ScriptedReply::Action::stallHandshake)
            socket->startServerEncryption();
    }

private:
    void onReadyRead()
    {
        // Read even when it is then dropped, so input does not pile up in the socket. After the
        // first head the connection ignores what else arrives: one request per connection.
        const QByteArray incoming = m_socket->readAll();
        if (m_reply.action == ScriptedReply::Action::stallHandshake || m_answered)
            return;
        m_in += incoming;
        // A head may arrive in several reads, so the search runs over everything gathered so far.
        // Bytes behind the blank line are not used.
        const qsizetype headEnd = m_in.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (m_in.size() > kMaxHeadBytes) {
                // Set before replying, so that further input cannot bring a second answer. This
                // request does not reach handle() and is therefore not logged.
                m_answered = true;
                sendHead(431, {}, false);
                m_socket->disconnectFromHost();
            }
            return;
        }
        m_answered = true;
        handle(m_in.left(headEnd));
    }

    void handle(const QByteArray &head)
    {
        // Trimming each line removes the carriage return that splitting at the line feed leaves.
        const QList<QByteArray> lines = head.split('\n');
        // value() gives an empty array where a part is missing, so a broken request line is still
        // passed to answer(), which refuses an empty method or path.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        LoggedRequest request;
        request.method = requestLine.value(0);
        const QByteArray target = requestLine.value(1);
        const qsizetype question = target.indexOf('?');
        // The path is compared and logged as sent, without percent decoding; only the query is
        // decoded.
        request.path = QString::fromUtf8(question < 0 ? target : target.left(question));
        request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Skips lines without a name. The first colon separates, so a port in a Host value
            // survives. Of repeated headers the last one is kept.
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }

        int status = 0;
        QByteArray body;
        if (m_reply.action == ScriptedReply::Action::answer) {
            std::tie(status, body) = m_server->answer(request);
            // Status and body are replaced independently: a reply may change one and keep the
            // API's other.
            if (m_reply.status != 0)
                status = m_reply.status;
            if (m_reply.body)
                body = *m_reply.body;
        } else {
            m_server->answer(request); // fills the decoded parameters for the log
        }
        request.status = status;
        // Taken once the head is complete, before any scripted delay. Logging precedes the first
        // byte of the response, so a client that has its answer finds the request in the log.
        request.receivedAtMs = m_server->m_clock.elapsed();
        m_server->logRequest(request);

        switch (m_reply.action) {
        case ScriptedReply::Action::stallBeforeHead:
        case ScriptedReply::Action::stallHandshake:
            return;
        case ScriptedReply::Action::dropBeforeHead:
            m_socket->disconnectFromHost();
            return;
        case ScriptedReply::Action::answer:
            break;
        }
        // The timer is bound to this object, so nothing is sent if the socket goes away during the
        // delay.
        if (m_reply.headDelayMs > 0)
            QTimer::singleShot(m_reply.headDelayMs, this, [this, status, body] { respond(status, body); });
        else
            respond(status, body);
    }

    void respond(int status, const QByteArray &body)
    {
        if (!statusHasBody(status)) {
            sendHead(status, {}, false);
            m_socket->disconnectFromHost();
            return;
        }
        if (m_reply.endless) {
            // EndlessBody frames its own chunks, so the head must announce chunked whatever the
            // reply asked for.
            m_reply.framing = ScriptedReply::Framing::chunked;
            sendHead(status, {}, true);
            EndlessBody::stream(m_reply.endless, m_socket);
            return;
        }
        sendHead(status, body, true);
        m_body = body;
        // The head already promised the whole body; the limit only decides how much follows. For
        // 100 bytes with a stall at 40 and a drop at 60, the length says 100, 40 are sent, and
        // endBody() closes because a drop is set.
        m_bodyLimit = body.size();
        if (m_reply.stallAfterBodyBytes >= 0)
            m_bodyLimit = std::min(m_bodyLimit, m_reply.stallAfterBodyBytes);
        if (m_reply.dropAfterBodyBytes >= 0)
            m_bodyLimit = std::min(m_bodyLimit, m_reply.dropAfterBodyBytes);
        if (m_reply.pieceIntervalMs > 0) {
            // The first piece goes out at once, the others one per tick, and the tick after the
            // last one ends the body. 10 bytes in pieces of 4 go as 4, 4 and 2, and the fourth
            // call ends it. Starting the timer first lets an empty body stop it in this same call.
            m_pieceTimer.start(m_reply.pieceIntervalMs);
            writeNextPiece();
        } else {
            // Without a pause the pieces still matter under chunked framing, where each becomes a
            // chunk of its own.
            while (m_bodySent < m_bodyLimit)
                writeNextPiece();
            endBody();
        }
    }

    // `body` serves only for its size, and only when the framing is contentLength without a
    // declared length.
    void sendHead(int status, const QByteArray &body, bool withBody)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
        if (withBody) {
            head += "Content-Type: application/json; charset=utf-8\r\n";
            switch (m_reply.framing) {
            case ScriptedReply::Framing::contentLength:
                head += "Content-Length: " + QByteArray::number(m_reply.declaredLength.value_or(body.size())) + "\r\n";
                break;
            case ScriptedReply::Framing::chunked:
                head += "Transfer-Encoding: chunked\r\n";
                break;
            case ScriptedReply::Framing::untilClose:
                break;
            }
        }
        for (const auto &[name, value] : m_reply.headers)
            head += name + ": " + value + "\r\n";
        // Matches the one request per connection; with untilClose framing, the close is also what
        // ends the body.
        head += "Connection: close\r\n\r\n";
        m_socket->write(head);
    }

    void writeNextPiece()
    {
        if (m_bodySent >= m_bodyLimit) {
            m_pieceTimer.stop();
            endBody();
            return;
        }
        const qsizetype size = m_reply.pieceBytes > 0 ? qsizetype(std::min(m_reply.pieceBytes, m_bodyLimit - m_bodySent))
                                                      : qsizetype(m_bodyLimit - m_bodySent);
        const QByteArray piece = m_body.mid(m_bodySent, size);
        m_bodySent += size;
        m_socket->write(m_reply.framing == ScriptedReply::Framing::chunked ? frameChunk(piece) : piece);
    }

    void endBody()
    {
        if (m_ended)
            return;
        m_ended = true;
        // Measured against the full body, not the limit: a stall or drop point at or past the end
        // changes nothing, and the body ends normally.
        const bool whole = m_bodySent >= m_body.size();
        if (!whole && m_reply.dropAfterBodyBytes < 0)
            return; // stalled: the connection stays open, nothing more comes
        // A body cut short gets no final chunk, so a chunked client can tell that it is
        // incomplete.
        if (whole && m_reply.framing == ScriptedReply::Framing::chunked)
            m_socket->write("0\r\n\r\n");
        // Data still waiting to be written is sent before the socket closes.
        m_socket->disconnectFromHost();
    }

    LoopbackContentServer *m_server;
    QSslSocket *m_socket;
    ScriptedReply m_reply;
    QByteArray m_in;
    bool m_answered = false;
    QByteArray m_body;
    qint64 m_bodyLimit = 0;
    // Counts body bytes without chunk framing, so it is also the offset of the next piece in
    // m_body.
    qint64 m_bodySent = 0;
    bool m_ended = false;
    QTimer m_pieceTimer;
};

// ---- server ----

LoopbackContentServer::LoopbackContentServer(QObject *parent) : QTcpServer(parent)
{
    m_clock.start();
    QFile certFile(QStringLiteral(CLINOVA_TEST_TLS_CERT));
    QFile keyFile(QStringLiteral(CLINOVA_TEST_TLS_KEY));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        qFatal("test TLS certificate missing: %s", CLINOVA_TEST_TLS_CERT);
    m_serverTls = QSslConfiguration::defaultConfiguration();
    m_serverTls.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
    // The key must be an elliptic curve key: one of another kind loads as null and stops the run
    // below.
    m_serverTls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
    // Clients are not asked for a certificate.
    m_serverTls.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (m_serverTls.privateKey().isNull() || m_serverTls.localCertificate().isNull())
        qFatal("test TLS certificate or key unreadable");
}

LoopbackContentServer::~LoopbackContentServer() = default;

bool LoopbackContentServer::start(quint16 port)
{
    return listen(QHostAddress::LocalHost, port);
}

// Valid only while listening; before start() the port is 0.
QString LoopbackContentServer::origin() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(serverPort());
}

QString LoopbackContentServer::certificatePath()
{
    return QStringLiteral(CLINOVA_TEST_TLS_CERT);
}

QSslConfiguration LoopbackContentServer::clientTlsConfiguration()
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // Replaces the system's authorities instead of adding to them, so a handshake with a server
    // using an ordinary public certificate fails.
    config.setCaCertificates(QSslCertificate::fromPath(certificatePath(), QSsl::Pem));
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return config;
}

ContentServerClient::FetchJson LoopbackContentServer::clientFetchJson()
{
    // Captures nothing, so the function may outlive the server; the certificate file is read again
    // on each call.
    return [](const QUrl &uri, std::chrono::milliseconds timeout) {
        return getRemoteJson(uri, timeout, clientTlsConfiguration());
    };
}

QString LoopbackContentServer::publishRecord(Json record)
{
    // Clearing or removing records does not reset the counter, so ids do not repeat and later
    // records get later default times.
    const int n = ++m_nextRecord;
    // "r" and 14 digits: the first record is r00000000000001.
    const QString id = QStringLiteral("r%1").arg(n, 14, 10, QLatin1Char('0'));
    const Json defaults = {
        {"id", id.toStdString()},
        {"collectionId", "pbc_1234567890"},
        {"collectionName", kCollection.toStdString()},
        {"created", pocketBaseTime(n).toStdString()},
        {"updated", pocketBaseTime(n).toStdString()},
        {"key", ""},
        {"enabled", false},
        {"schemaVersion", 0},
        {"contentVersion", ""},
        {"minAppVersion", ""},
        {"payload", nullptr},
        {"checksum", ""},
    };
    Json stored = Json::object();
    for (const auto &[name, value] : defaults.items()) {
        const auto given = record.find(name);
        // Walking the defaults gives stored records one field order. A given id is ignored, while
        // a given null is kept as null.
        stored[name] = given != record.end() && name != "id" ? *given : value;
    }
    // Fields without a default are kept behind the others, where records() shows them.
    for (const auto &[name, value] : record.items()) {
        if (!stored.contains(name))
            stored[name] = value;
    }
    m_records.append(std::move(stored));
    return id;
}

QString LoopbackContentServer::publish(const QString &key, const QByteArray &payloadJson, const RecordOptions &options)
{
    // Starts as text and becomes an object only if the text parses as one. Parsing without
    // exceptions turns bad JSON into a value that is no object, so broken text or [1] is published
    // as a string.
    Json payload = payloadJson.toStdString();
    if (!options.payloadAsText) {
        Json parsed = Json::parse(payloadJson.toStdString(), nullptr, false);
        if (parsed.is_object())
            payload = std::move(parsed);
    }
    Json record = {
        {"key", key.toStdString()},
        {"enabled", options.enabled},
        {"schemaVersion", options.schemaVersion},
        {"contentVersion", options.contentVersion.toStdString()},
        {"minAppVersion", options.minAppVersion.toStdString()},
        {"payload", std::move(payload)},
        {"checksum", options.checksum.toStdString()},
    };
    // Left out when empty, because a given empty text would displace the default time.
    if (!options.updated.isEmpty())
        record["updated"] = options.updated.toStdString();
    return publishRecord(std::move(record));
}

qsizetype LoopbackContentServer::publishRecordsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const Json records = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!records.is_array())
        return -1;
    for (const Json &record : records)
        publishRecord(record);
    return qsizetype(records.size());
}

void LoopbackContentServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QSslSocket(this);
    // A socket that cannot be set up neither counts as a connection nor uses up a scripted reply.
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    ++m_connections;
    // Must precede the LoopbackConnection, whose constructor may start the handshake with this
    // certificate.
    socket->setSslConfiguration(m_serverTls);
    ScriptedReply reply;
    if (!m_script.empty()) {
        reply = std::move(m_script.front());
        m_script.pop_front();
    }
    // Not leaked: the constructor makes it a child of the socket, which is itself a child of this
    // server.
    new LoopbackConnection(this, socket, std::move(reply));
}

void LoopbackContentServer::logRequest(const LoggedRequest &request)
{
    m_requests.append(request);
    if (m_echo) {
        std::printf("%s %s  filter: %s  perPage: %s  -> %d\n", request.method.constData(), qPrintable(request.path),
                    qPrintable(request.filter), request.perPage ? qPrintable(QString::number(*request.perPage)) : "-",
                    request.status);
        // Shows each line at once even when the output goes to a pipe or file.
        std::fflush(stdout);
    }
}

// Decodes the parameters before judging them, so the log has them for refused requests too; only a
// malformed query leaves them empty. The first failed check decides the status: query, method,
// path, then parameters.
std::pair<int, QByteArray> LoopbackContentServer::answer(LoggedRequest &request) const
{
    const std::optional<QList<std::pair<QString, QString>>> query = decodeQuery(request.rawQuery);
    if (!query)
        return {400, errorBody(400, "Malformed query.")};
    request.query = *query;
    request.filter = firstValue(request, QStringLiteral("filter"));
    request.sort = firstValue(request, QStringLiteral("sort"));
    request.fields = firstValue(request, QStringLiteral("fields"));
    // Stays empty for an absent and for a malformed number; the count tells the two apart further
    // down.
    if (request.count(QStringLiteral("perPage")) > 0)
        request.perPage = positiveNumber(firstValue(request, QStringLiteral("perPage")));
    if (request.count(QStringLiteral("filter")) > 0)
        request.parsedFilter = parseRecordFilter(request.filter);

    if (request.method != "GET")
        return {405, errorBody(405, "Method not allowed.")};
    if (request.path != m_basePath + QStringLiteral("/api/collections/") + kCollection + QStringLiteral("/records"))
        return {404, errorBody(404, "The requested resource wasn't found.")};
    for (const auto &[name, value] : request.query) {
        if (!kParameters.contains(name) || request.count(name) != 1)
            return {400, errorBody(400, "Unexpected query parameter.")};
    }
    // An empty filter is present but does not parse, so it is refused rather than taken as no
    // filter.
    if (request.count(QStringLiteral("filter")) > 0 && !request.parsedFilter)
        return {400, errorBody(400, "Invalid filter.")};
    if (request.count(QStringLiteral("sort")) > 0 && request.sort != QLatin1String("-updated"))
        return {400, errorBody(400, "Invalid sort.")};
    QStringList fields = kRecordFields;
    if (request.count(QStringLiteral("fields")) > 0) {
        // The reply lists the fields in the order asked for. An empty name, as in "key,,id", is
        // refused.
        fields = request.fields.split(QLatin1Char(','));
        for (const QString &field : fields) {
            if (!kRecordFields.contains(field))
                return {400, errorBody(400, "Invalid fields.")};
        }
    }
    int perPage = kDefaultPerPage;
    if (request.count(QStringLiteral("perPage")) > 0) {
        if (!request.perPage)
            return {400, errorBody(400, "Invalid perPage.")};
        // The reduced size is also what the response reports: perPage=1000 under a maximum of 500
        // gives 500.
        perPage = *request.perPage > 0 ? std::min(*request.perPage, m_maxPerPage) : kDefaultPerPage;
    }
    int page = 1;
    if (request.count(QStringLiteral("page")) > 0) {
        const std::optional<int> given = positiveNumber(firstValue(request, QStringLiteral("page")));
        if (!given || *given < 1)
            return {400, errorBody(400, "Invalid page.")};
        page = *given;
    }

    // Pointers spare copying the payloads; they hold because m_records does not change during the
    // call.
    QList<const Json *> matching;
    for (const Json &record : m_records) {
        if (!request.parsedFilter || request.parsedFilter->matches(record))
            matching.append(&record);
    }
    if (request.sort == QLatin1String("-updated")) {
        // Stable, so records with equal times stay in the order of publishing.
        std::stable_sort(matching.begin(), matching.end(), [](const Json *a, const Json *b) {
            return a->value("updated", std::string()) > b->value("updated", std::string());
        });
    }

    Json items = Json::array();
    // Widened before multiplying, since a large page number times the page size can exceed an int.
    // Page 3 with 2 per page starts at index 4; a page past the end gives an empty list.
    const qsizetype first = qsizetype(page - 1) * perPage;
    for (qsizetype i = first; i < matching.size() && i < first + perPage; ++i) {
        Json item = Json::object();
        for (const QString &field : fields) {
            const std::string name = field.toStdString();
            const auto value = matching[i]->find(name);
            item[name] = value != matching[i]->end() ? *value : Json(nullptr);
        }
        items.push_back(std::move(item));
    }
    // The totals count the matches on all pages, and are sent even when skipTotal is given. The
    // page count rounds up: 5 matches with 2 per page give (5 + 1) / 2 = 3, and no matches give 0.
    const Json response = {
        {"page", page},
        {"perPage", perPage},
        {"totalItems", matching.size()},
        {"totalPages", (matching.size() + perPage - 1) / perPage},
        {"items", std::move(items)},
    };
    return {200, QByteArray::fromStdString(response.dump())};
}

} // namespace clinova::test
