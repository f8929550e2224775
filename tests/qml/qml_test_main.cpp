#include "platform/app_fonts.h"
#include "platform/external_opener.h"
#include "platform/system_clipboard.h"
#include "support/test_scope.h"

#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(ClinovaPlugin)
Q_IMPORT_QML_PLUGIN(Clinova_CorePlugin)

// Each QML test file runs against the real module and a fresh state container whose
// preferences live in a temporary directory.
class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QQuickStyle::setStyle(QStringLiteral("Material"));
        clinova::loadApplicationFonts();
        clinova::installDesktopExternalOpener();
        clinova::installSystemClipboard();
        m_scope = std::make_unique<clinova::test::TestScope>();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    void cleanupTestCase() { m_scope.reset(); }

private:
    std::unique_ptr<clinova::test::TestScope> m_scope;
};

QUICK_TEST_MAIN_WITH_SETUP(clinova_qml, Setup)

#include "qml_test_main.moc"
