// A loopback OpenAI-compatible provider run by hand (scripts/ai-provider.sh), for trying the AI
// assistant without a real model. It answers POST <base>/chat/completions over plain HTTP on
// 127.0.0.1 with the replies of answerFromSources (support/loopback_ai_answers.h).
//   clinova_ai_provider [--port N]
#include "support/loopback_ai_answers.h"
#include "support/loopback_ai_provider.h"

#include <QCommandLineParser>
#include <QCoreApplication>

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
    parser.addOption(portOption);
    parser.process(app);

    clinova::test::LoopbackAiProvider server(false);
    server.setHandler(clinova::test::answerFromSources);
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
