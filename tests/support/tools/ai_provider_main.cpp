// A loopback OpenAI-compatible provider run by hand (scripts/ai-provider.sh), for trying the AI
// assistant without a real model. It answers POST <base>/chat/completions over plain HTTP on
// 127.0.0.1 with the replies of answerFromSources (support/loopback_ai_answers.h), and prints each
// request's line; with --log, writes each request's line and body (never its headers, which carry
// the key) to FILE, to read what the application sent.
//   clinova_ai_provider [--port N] [--log FILE]
#include "support/loopback_ai_answers.h"
#include "support/loopback_ai_provider.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Loopback OpenAI-compatible provider for trying the AI assistant."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (default 8765)."),
                                        QStringLiteral("port"), QStringLiteral("8765"));
    const QCommandLineOption logOption(QStringLiteral("log"),
                                       QStringLiteral("Write each request's line and body to this file."),
                                       QStringLiteral("file"));
    parser.addOption(portOption);
    parser.addOption(logOption);
    parser.process(app);

    QFile log(parser.value(logOption));
    if (parser.isSet(logOption) && !log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(log.fileName()), qPrintable(log.errorString()));
        return 1;
    }
    clinova::test::LoopbackAiProvider server(false);
    server.setHandler([&log](const clinova::test::AiProviderRequest &request) {
        if (log.isOpen()) {
            log.write(request.method + ' ' + request.target + '\n' + request.body + "\n\n");
            log.flush();
        }
        return clinova::test::answerFromSources(request);
    });
    server.setEchoRequests(true);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535 || !server.start(quint16(port))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s: %s\n", qPrintable(parser.value(portOption)),
                     qPrintable(server.errorString()));
        return 1;
    }
    std::printf("OpenAI-compatible provider at %s/v1\n", qPrintable(server.origin()));
    std::fflush(stdout);
    return app.exec();
}
