/*
 * Builds the list query addresses of the content server and downloads them with retries, singly or
 * batch after batch. The addresses all go through recordsUri, which checks the origin and encodes
 * the query. RetryingFetch repeats one GET; BatchedFetch runs a list of such fetches and passes
 * each answer to a sink. The two chunk downloads share this path and differ in their sinks: one
 * joins the records into a single list, the other leaves each answer to the caller. Both helper
 * objects hold copies of the settings they use, so a download does not depend on the client that
 * started it.
 */
#include "content/server/content_server_client.h"

#include "base/future_steps.h"

#include "base/result_promise.h"
#include "content/server/content_server_errors.h"
#include "content/server/remote_json.h"

#include "clinova_config.h"

#include <QObject>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

namespace clinova {
namespace {

using Json = nlohmann::ordered_json;

const QString kFields = QStringLiteral("key,enabled,schemaVersion,contentVersion,minAppVersion,payload,checksum,updated");

bool matchesWhole(const QString &value, const QRegularExpression &pattern)
{
    // hasMatch is also true for a match inside the value, so the whole-value test rests on the
    // pattern being built with anchoredPattern.
    return pattern.match(value).hasMatch();
}

const QRegularExpression &slugPattern()
{
    // Anchored at the very end: "$" would also match before a final line break.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9_]+")));
    return pattern;
}

// One GET after another until an object comes or the attempts run out; deletes itself at the end.
class RetryingFetch : public QObject
{
public:
    RetryingFetch(ContentServerClient::FetchJson fetch, QUrl uri, std::chrono::milliseconds timeout, int maxAttempts,
                  std::chrono::milliseconds delay)
        : m_fetch(std::move(fetch)), m_uri(std::move(uri)), m_timeout(timeout), m_maxAttempts(maxAttempts), m_delay(delay)
    {
    }

    QFuture<std::optional<Json>> start()
    {
        // Taken before the first attempt because that attempt can already finish the promise, as
        // when m_fetch throws and m_maxAttempts is 1.
        QFuture<std::optional<Json>> future = m_promise.future();
        attempt();
        return future;
    }

private:
    void attempt()
    {
        ++m_attempts;
        QFuture<std::optional<Json>> fetched;
        try {
            fetched = m_fetch(m_uri, m_timeout);
        } catch (...) {
            attemptEnded(std::nullopt);
            return;
        }
        whileAlive(fetched, this, [this](QFuture<std::optional<Json>> done) {
            std::optional<Json> result;
            try {
                // A future that ended without a result, such as a cancelled one, has nothing to
                // take; result then stays empty and counts as a failed attempt.
                if (done.resultCount() > 0)
                    result = done.takeResult();
            } catch (...) {
                result.reset();
            }
            attemptEnded(std::move(result));
        });
    }

    void attemptEnded(std::optional<Json> result)
    {
        // The limit is tested after an attempt, so even a maxAttempts of 0 sends one GET. With the
        // defaults, a first failure gives 1 < 2 and waits 1.5 s; a second gives 2 >= 2 and
        // finishes with nothing.
        if (result || m_attempts >= m_maxAttempts) {
            m_promise.finish(std::move(result));
            deleteLater();
            return;
        }
        QTimer::singleShot(m_delay, Qt::PreciseTimer, this, [this] { attempt(); });
    }

    ContentServerClient::FetchJson m_fetch;
    QUrl m_uri;
    std::chrono::milliseconds m_timeout;
    int m_maxAttempts;
    std::chrono::milliseconds m_delay;
    int m_attempts = 0;
    ResultPromise<std::optional<Json>> m_promise;
};

// Fetches one address after another, handing each answer to the sink as it arrives; deletes itself
// at the end. `done` learns whether every batch arrived.
class BatchedFetch : public QObject
{
public:
    // Takes one batch answer and gives a future that finishes once the answer is taken apart.
    using Sink = std::function<QFuture<void>(Json batch, int keysDone)>;

    BatchedFetch(const ContentServerClient &client, QList<QUrl> uris, QList<int> keyCounts, Sink sink,
                 std::function<void(bool)> done)
        : m_client(client), m_uris(std::move(uris)), m_keyCounts(std::move(keyCounts)), m_sink(std::move(sink)),
          m_done(std::move(done))
    {
    }

    void start() { next(); }

private:
    // The next request goes out as soon as the previous answer is handed over, so that one answer
    // downloads while the one before it is taken apart; an answer is handed over only once the
    // one before it is taken, so that at most two are held at a time.
    void next()
    {
        // The last answer may still be in the sink's hands when no address is left, so completion
        // is reported only after its future has finished.
        if (m_next == m_uris.size()) {
            afterTaken([this] { finish(true); });
            return;
        }
        // The index is fixed when the request goes out, so the answer is later paired with its own
        // key count although m_next has moved on.
        const qsizetype index = m_next++;
        whileAlive(m_client.fetchWithRetry(m_uris.at(index), true), this, [this, index](QFuture<std::optional<Json>> done) {
            std::optional<Json> response = done.takeResult();
            if (!response) {
                // next is not called on this path, which is what stops the download. The wait
                // keeps m_done from running while the sink still works on the previous answer.
                afterTaken([this] { finish(false); });
                return;
            }
            // std::function may copy its callable with all captures; the shared pointer makes such
            // a copy cheap where a captured Json would be duplicated whole.
            afterTaken([this, index, answer = std::make_shared<Json>(std::move(*response))] {
                m_keysDone += m_keyCounts.value(index);
                // m_taken must be replaced before next runs: after the last batch, next looks at
                // it to decide when to report the end, and an older future would report too early.
                // Batches of 2 and 3 keys give the sink 2 and then 5.
                m_taken = m_sink(std::move(*answer), m_keysDone);
                next();
            });
        });
    }

    // Runs `then` once the answer handed over last is taken apart (whether or not that failed).
    void afterTaken(std::function<void()> then)
    {
        if (m_taken.isFinished())
            then();
        else
            whileAlive(m_taken, this, [then = std::move(then)](QFuture<void>) { then(); });
    }

    void finish(bool complete)
    {
        m_done(complete);
        deleteLater();
    }

    ContentServerClient m_client;
    QList<QUrl> m_uris;
    QList<int> m_keyCounts;
    Sink m_sink;
    std::function<void(bool)> m_done;
    // Starts out finished so that the first answer goes to the sink without waiting.
    QFuture<void> m_taken = QtFuture::makeReadyFuture();
    int m_keysDone = 0;
    qsizetype m_next = 0;
};

} // namespace

bool isSafeFilterValue(const QString &value)
{
    // Quotes, backslashes and spaces do not match, so an accepted value cannot end the quoted text
    // it is placed in.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._-]{1,64}")));
    return matchesWhole(value, pattern);
}

QString keyFilterTerm(const QString &key)
{
    // The key goes in unescaped, so it has to pass assertSlug first, as the address builders below
    // ensure.
    return QStringLiteral("key=\"%1\"").arg(key);
}

void assertSlug(const QString &value, const QString &name)
{
    if (!matchesWhole(value, slugPattern()))
        throw ContentArgumentError(name, QStringLiteral("Must match [a-z0-9_]+"), value);
}

ContentServerClient::ContentServerClient(Settings settings) : m_settings(std::move(settings))
{
    // Filled in once here, so fetchWithRetry can hand the function on without testing whether it
    // is empty.
    if (!m_settings.fetchJson) {
        m_settings.fetchJson = [](const QUrl &uri, std::chrono::milliseconds timeout) {
            return getRemoteJson(uri, timeout);
        };
    }
}

ContentServerClient ContentServerClient::fromBuildSettings(std::chrono::milliseconds requestTimeout)
{
    Settings settings;
    settings.baseUrl = QStringLiteral(CLINOVA_CONTENT_ORIGIN);
    settings.requestTimeout = requestTimeout;
    return ContentServerClient(std::move(settings));
}

QUrl ContentServerClient::recordsUri(const QString &filter, int perPage) const
{
    assertSlug(m_settings.collection, QStringLiteral("collection"));

    QString base = m_settings.baseUrl.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl origin(base, QUrl::StrictMode);
    // The request address starts as a copy of origin, so a user name or fragment would be carried
    // into it, while a query would be silently replaced. A blank setting fails here too, because
    // an empty QUrl is not valid.
    if (!origin.isValid() || origin.scheme() != QLatin1String("https") || origin.host().isEmpty()
        || !origin.userInfo().isEmpty() || origin.hasQuery() || origin.hasFragment()) {
        throw ContentFormatError(QStringLiteral("PocketBase content URL must be an HTTPS origin or base path."));
    }

    // Skipping empty parts removes doubled slashes: a base path of /a//b with the default
    // collection becomes /a/b/api/collections/content_bundles/records.
    QStringList segments = origin.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    segments << QStringLiteral("api") << QStringLiteral("collections") << m_settings.collection << QStringLiteral("records");

    // Every value is percent-encoded here (all but A-Z a-z 0-9 - . _ ~), so the server reads the
    // filter exactly as written.
    const QByteArray query = "perPage=" + QByteArray::number(perPage) + "&filter=" + QUrl::toPercentEncoding(filter)
        + "&sort=" + QUrl::toPercentEncoding(QStringLiteral("-updated")) + "&fields=" + QUrl::toPercentEncoding(kFields);

    QUrl uri = origin;
    // The segments are already encoded. The default DecodedMode of setPath would turn each of
    // their percent signs into %25.
    uri.setPath(QLatin1Char('/') + segments.join(QLatin1Char('/')), QUrl::TolerantMode);
    uri.setQuery(QString::fromLatin1(query), QUrl::TolerantMode);
    return uri;
}

QUrl ContentServerClient::manifestUri() const
{
    assertSlug(m_settings.manifestKey, QStringLiteral("manifestKey"));
    return recordsUri(keyFilterTerm(m_settings.manifestKey) + QStringLiteral(" && enabled=true"), 2);
}

QUrl ContentServerClient::legacyContentUri() const
{
    assertSlug(m_settings.contentKey, QStringLiteral("contentKey"));
    return recordsUri(keyFilterTerm(m_settings.contentKey) + QStringLiteral(" && enabled=true"), 2);
}

QUrl ContentServerClient::keysQueryUri(const QStringList &keys, const QString &condition) const
{
    QStringList terms;
    terms.reserve(keys.size());
    for (const QString &key : keys)
        terms << keyFilterTerm(key);
    // The parentheses make the condition apply to the whole key list and not just to the term
    // beside it. Keys a and b give (key="a" || key="b") && enabled=true with perPage 4.
    return recordsUri(QStringLiteral("(%1) && %2").arg(terms.join(kKeyFilterTermSeparator), condition),
                      int(2 * keys.size()));
}

namespace {
void assertChunkKeys(const QStringList &keys)
{
    // Without this check an empty list would produce the filter group () and a page size of 0.
    if (keys.isEmpty())
        throw ContentArgumentError(QStringLiteral("chunkKeys"), QStringLiteral("Must not be empty"), QString());
    for (const QString &key : keys)
        assertSlug(key, QStringLiteral("chunkKey"));
}
} // namespace

QUrl ContentServerClient::chunksUri(const QStringList &keys) const
{
    assertChunkKeys(keys);
    return keysQueryUri(keys, QStringLiteral("enabled=true"));
}

QUrl ContentServerClient::chunksUriForVersion(const QStringList &keys, const QString &contentVersion) const
{
    assertChunkKeys(keys);
    // An unusable version is an error here, since leaving the condition out would ask for records
    // of other versions.
    if (!isSafeFilterValue(contentVersion))
        throw ContentFormatError(QStringLiteral("Unsafe contentVersion for a filter."));
    return keysQueryUri(keys, QStringLiteral("contentVersion=\"%1\"").arg(contentVersion));
}

QUrl ContentServerClient::manifestHistoryUri(const QString &rejectedVersion) const
{
    assertSlug(m_settings.manifestKey, QStringLiteral("manifestKey"));
    QString filter = keyFilterTerm(m_settings.manifestKey);
    // The version only excludes records here, so an empty or unusable one drops the exclusion; the
    // answer may then include the rejected version.
    if (isSafeFilterValue(rejectedVersion))
        filter += QStringLiteral(" && contentVersion!=\"%1\"").arg(rejectedVersion);
    return recordsUri(filter, 6);
}

QFuture<std::optional<Json>> ContentServerClient::fetchWithRetry(const QUrl &uri, bool carriesPayload) const
{
    const auto timeout = carriesPayload ? m_settings.payloadTimeout : m_settings.requestTimeout;
    // The object belongs to the calling thread, whose event loop must run for the retry timer and
    // for deleteLater.
    return (new RetryingFetch(m_settings.fetchJson, uri, timeout, m_settings.maxAttempts, m_settings.retryDelay))->start();
}

namespace {

// The chunk batch requests in order: each address with the number of keys it asks for. Every key
// is checked and every address built before the first request goes out.
struct ChunkBatchRequests
{
    QList<QUrl> uris;
    QList<int> keyCounts;
};

ChunkBatchRequests planChunkBatchRequests(const ContentServerClient &client, const QStringList &keys,
                                          const QHash<QString, qint64> &bytesHints,
                                          const std::optional<QString> &contentVersion)
{
    // Checked before planning, so that the batches are measured and the filters built from valid
    // keys only.
    assertChunkKeys(keys);
    ChunkBatchRequests requests;
    for (const QStringList &batch : planChunkBatches(keys, bytesHints, client.settings().batchLimits)) {
        requests.uris << (contentVersion ? client.chunksUriForVersion(batch, *contentVersion) : client.chunksUri(batch));
        requests.keyCounts << int(batch.size());
    }
    return requests;
}

void startChunkBatches(const ContentServerClient &client, ChunkBatchRequests requests, BatchedFetch::Sink sink,
                       std::function<void(bool)> done)
{
    (new BatchedFetch(client, std::move(requests.uris), std::move(requests.keyCounts), std::move(sink),
                      std::move(done)))
        ->start();
}

} // namespace

QFuture<std::optional<Json>> ContentServerClient::fetchChunkRecords(const QStringList &keys,
                                                                    const QHash<QString, qint64> &bytesHints,
                                                                    const std::optional<QString> &contentVersion,
                                                                    std::function<void(int keysDone)> onBatch) const
{
    // Planning can throw, so it comes before the promise is made and the first request is sent.
    ChunkBatchRequests requests = planChunkBatchRequests(*this, keys, bytesHints, contentVersion);
    // Shared by join, which appends to it, and done, which moves it out. It starts as an array so
    // that a download without records gives an empty list and not null.
    auto items = std::make_shared<Json>(Json::array());
    ResultPromise<std::optional<Json>> promise;
    QFuture<std::optional<Json>> future = promise.future();
    auto join = [items, onBatch = std::move(onBatch)](Json batch, int keysDone) {
        // An answer without an items array adds no records but still counts as arrived, so onBatch
        // is called and the download goes on.
        auto found = batch.find("items");
        if (found != batch.end() && found->is_array()) {
            for (Json &item : *found)
                items->push_back(std::move(item));
        }
        if (onBatch)
            onBatch(keysDone);
        // The records have already been moved out, so the next answer need not wait.
        return QtFuture::makeReadyFuture();
    };
    // BatchedFetch calls this after the last join, so nothing appends to items once it is moved.
    // When a batch fails, the records joined so far are dropped.
    auto done = [items, promise](bool complete) mutable {
        if (complete)
            promise.finish(Json{{"items", std::move(*items)}});
        else
            promise.finish(std::nullopt);
    };
    startChunkBatches(*this, std::move(requests), std::move(join), std::move(done));
    return future;
}

QFuture<bool> ContentServerClient::fetchChunkRecordsEach(const QStringList &keys,
                                                         const QHash<QString, qint64> &bytesHints,
                                                         const std::optional<QString> &contentVersion,
                                                         std::function<QFuture<void>(Json batch, int keysDone)> onBatch) const
{
    ChunkBatchRequests requests = planChunkBatchRequests(*this, keys, bytesHints, contentVersion);
    ResultPromise<bool> promise;
    QFuture<bool> future = promise.future();
    // The caller's onBatch is the sink itself and is called without a test, so unlike in
    // fetchChunkRecords it must not be empty.
    startChunkBatches(*this, std::move(requests), std::move(onBatch),
                      [promise](bool complete) mutable { promise.finish(complete); });
    return future;
}

} // namespace clinova
