#pragma once
#include "content/server/content_server_client.h"
#include "support/loopback_bodies.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <utility>

namespace clinova::test {

// A records filter the server understands. Exactly these shapes (blanks included) are accepted,
// anything else is answered with 400:
//   key="K" && enabled=true                      (one key, enabled records)
//   (key="K1" || key="K2" ...) && enabled=true   (keys, enabled records)
//   key="K"                                      (one key, enabled or not)
//   key="K" && contentVersion!="V"               (one key, other versions, enabled or not)
//   (key="K1" || ...) && contentVersion="V"      (keys, one version, enabled or not)
// Values are 1 to 64 of A-Z a-z 0-9 . _ -.
struct RecordFilter
{
    enum class Condition { none, enabled, versionEquals, versionNotEquals };

    QStringList keys;
    bool grouped = false; // the keys stand in parentheses
    Condition condition = Condition::none;
    QString version;

    bool matches(const nlohmann::ordered_json &record) const;
    friend bool operator==(const RecordFilter &, const RecordFilter &) = default;
};

// The filter of that text, or nothing when it has any other shape.
std::optional<RecordFilter> parseRecordFilter(const QString &filter);

// How the server answers one connection; by default the records API answers it.
struct ScriptedReply
{
    enum class Action {
        answer,          // send a response (below)
        stallHandshake,  // accept the connection, never start TLS
        stallBeforeHead, // read the request, send nothing
        dropBeforeHead,  // read the request, close the connection
    };
    enum class Framing {
        contentLength, // Content-Length (declaredLength, else the body's size)
        chunked,       // Transfer-Encoding: chunked, one chunk per piece
        untilClose,    // no length: the body ends when the connection closes
    };

    Action action = Action::answer;
    int status = 0;                       // 0: the records API's status
    std::optional<QByteArray> body;       // replaces the records API's body
    Framing framing = Framing::contentLength;
    std::optional<qint64> declaredLength; // a Content-Length other than the body's size
    int headDelayMs = 0;                  // wait this long before sending the head
    qint64 stallAfterBodyBytes = -1;      // send this much of the body, then nothing more
    qint64 dropAfterBodyBytes = -1;       // send this much of the body, then close
    qint64 pieceBytes = 0;                // write the body in pieces of this size (0: at once)
    int pieceIntervalMs = 0;              // pause between pieces
    QList<std::pair<QByteArray, QByteArray>> headers; // further response headers
    std::shared_ptr<EndlessBody> endless; // instead of the body: this one, chunked

    static ScriptedReply withStatus(int status, QByteArray body = QByteArrayLiteral("{}"));
    static ScriptedReply redirect(int status, const QByteArray &location);
    static ScriptedReply withBody(QByteArray body, Framing framing = Framing::contentLength);
    static ScriptedReply stall(Action action);
};

// One request as the server read it.
struct LoggedRequest
{
    QByteArray method;
    QString path;
    QByteArray rawQuery;
    QList<std::pair<QString, QString>> query; // decoded, in order
    QHash<QByteArray, QByteArray> headers;    // names in lower case
    // The decoded records-API parameters (empty / nothing when absent).
    QString filter;
    QString sort;
    QString fields;
    std::optional<int> perPage;
    std::optional<RecordFilter> parsedFilter;
    int status = 0;        // what the server answered (0: nothing)
    qint64 receivedAtMs = 0; // since the server started

    // The number of decoded parameters of that name.
    int count(const QString &name) const;
};

// How a record is published by publish().
struct RecordOptions
{
    bool enabled = true;
    QString contentVersion;
    int schemaVersion = 1;
    QString minAppVersion;
    QString checksum;
    bool payloadAsText = false; // keep the payload as JSON text instead of a JSON object
    QString updated;            // the modification time; empty: one second after the last record

    // Enabled or not, under that content version.
    static RecordOptions of(const QString &contentVersion, bool enabled = true)
    {
        RecordOptions options;
        options.contentVersion = contentVersion;
        options.enabled = enabled;
        return options;
    }
};

// A content server on 127.0.0.1 speaking the records API of the content platform over TLS with
// the test certificate, like a real one: GET <basePath>/api/collections/content_bundles/records
// with the parameters page, perPage (1..maxPerPage; larger pages are cut to maxPerPage), filter
// (the shapes of RecordFilter), sort ("-updated": newest first) and fields (a comma list), answered
// with {"page", "perPage", "totalItems", "totalPages", "items"}. Any other parameter, shape or
// value is answered with 400; another path with 404. Every connection can be scripted with a
// fault, and every request is logged. Runs on the thread that creates it.
class LoopbackContentServer : public QTcpServer
{
public:
    using Json = nlohmann::ordered_json;

    explicit LoopbackContentServer(QObject *parent = nullptr);
    ~LoopbackContentServer() override;

    // Listens on 127.0.0.1 (port 0: any free port).
    bool start(quint16 port = 0);
    // https://127.0.0.1:<port>, without a trailing slash.
    QString origin() const;

    // The PEM file of the test certificate, and a client configuration that trusts it alone.
    static QString certificatePath();
    static QSslConfiguration clientTlsConfiguration();
    // The content client's GET (getRemoteJson) with that configuration.
    static ContentServerClient::FetchJson clientFetchJson();

    void setBasePath(const QString &basePath) { m_basePath = basePath; }
    void setMaxPerPage(int maxPerPage) { m_maxPerPage = maxPerPage; }

    // Publishes one record as stored on the server. Missing fields get the server's empty values
    // ("" for texts, false, 0, null payload); id, collection and times are added. Returns the id.
    QString publishRecord(Json record);
    // Publishes the record of `key` whose payload is the JSON text `payloadJson` (kept as a JSON
    // object unless options.payloadAsText, or when the text is not an object).
    QString publish(const QString &key, const QByteArray &payloadJson, const RecordOptions &options = {});
    // Publishes every record of a JSON file holding an array of records; the number published,
    // or -1 when the file cannot be read or is not such an array.
    qsizetype publishRecordsFile(const QString &path);
    void clearRecords() { m_records.clear(); }
    // Drops every record of `key` (a newer version is then published alone).
    void removeRecords(const QString &key)
    {
        m_records.removeIf([k = key.toStdString()](const Json &record) { return record.value("key", std::string()) == k; });
    }
    const QList<Json> &records() const { return m_records; }

    // The next connections take these replies in order; later ones get the records API.
    void enqueue(ScriptedReply reply) { m_script.push_back(std::move(reply)); }
    qsizetype pendingScript() const { return qsizetype(m_script.size()); }

    const QList<LoggedRequest> &requests() const { return m_requests; }
    int connectionCount() const { return m_connections; }
    void clearLog()
    {
        m_requests.clear();
        m_connections = 0;
    }
    // When set, every request is written to standard output as it arrives (the hand-run server).
    void setEchoRequests(bool echo) { m_echo = echo; }

    // The records API's answer to a logged request (status and body); fills the request's
    // decoded parameters and filter.
    std::pair<int, QByteArray> answer(LoggedRequest &request) const;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    friend class LoopbackConnection;
    void logRequest(const LoggedRequest &request);

    QSslConfiguration m_serverTls;
    QString m_basePath;
    int m_maxPerPage = 500;
    QList<Json> m_records;
    int m_nextRecord = 0;
    std::deque<ScriptedReply> m_script;
    QList<LoggedRequest> m_requests;
    int m_connections = 0;
    bool m_echo = false;
    QElapsedTimer m_clock;
};

} // namespace clinova::test
