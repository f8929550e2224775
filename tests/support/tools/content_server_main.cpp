// The loopback content server run by hand: serves the sample content (sample_content.h), or
// instead the records of JSON files (each an array of records as the server stores them), over TLS
// with the test certificate, and prints each request.
//   clinova_content_server [--port N] [--base-path /cms] [RECORDS.json...]
#include "support/loopback_content_server.h"
#include "support/sample_content.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Options come first, then the records, then listening, so the server has its content before the
// first request can arrive. A failure on the way returns 1; otherwise the event loop's result is
// the exit code.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback content server over TLS with the test certificate."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (default 8443)."),
                                        QStringLiteral("port"), QStringLiteral("8443"));
    const QCommandLineOption basePathOption(QStringLiteral("base-path"), QStringLiteral("Base path before /api."),
                                            QStringLiteral("path"));
    parser.addOption(portOption);
    parser.addOption(basePathOption);
    parser.addPositionalArgument(QStringLiteral("records"),
                                 QStringLiteral("JSON files, each an array of records (default: the sample content)."));
    // process() ends the program itself on --help or an unknown option, so nothing below runs
    // then.
    parser.process(app);

    clinova::test::LoopbackContentServer server;
    server.setBasePath(parser.value(basePathOption));
    server.setEchoRequests(true);
    if (parser.positionalArguments().isEmpty())
        clinova::test::publishSampleContent(server);
    // Without paths this loop does nothing; with them the files are published in command-line
    // order.
    for (const QString &path : parser.positionalArguments()) {
        // Only a negative result stops the run; 0 passes.
        if (server.publishRecordsFile(path) < 0) {
            std::fprintf(stderr, "%s cannot be read as a JSON array of records\n", qPrintable(path));
            return 1;
        }
    }

    bool portOk = false;
    // toUInt clears portOk for text that is no unsigned number, such as "abc" or "-1".
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The range test must precede the cast: 70000 would wrap to 4464 in a quint16, and the server
    // would listen on a port nobody asked for.
    if (!portOk || port > 65535 || !server.start(quint16(port))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s: %s\n", qPrintable(parser.value(portOption)),
                     qPrintable(server.errorString()));
        return 1;
    }
    std::printf("Serving %lld records at %s%s\nCA certificate: %s\n", static_cast<long long>(server.records().size()),
                qPrintable(server.origin()), qPrintable(parser.value(basePathOption)),
                qPrintable(clinova::test::LoopbackContentServer::certificatePath()));
    // Piped output is usually block-buffered, so without the flush these lines could stay unseen
    // while exec() runs.
    std::fflush(stdout);
    return app.exec();
}
