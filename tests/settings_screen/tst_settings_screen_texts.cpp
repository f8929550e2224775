/*
 * Checks how version strings are put together, how the package information provider moves from
 * loading to a value or an error, and the page's fixed texts and lists. Most tests call a function
 * and compare its result at once; only the provider test waits on the event loop.
 */
#include "settings_screen/package_info_provider.h"
#include "settings_screen/settings_screen_texts.h"

#include "clinova_config.h"

#include <QtTest>
#include <stdexcept>

using namespace clinova;

// The settings page's fixed texts and the package information behind its version card.
class TestSettingsScreenTexts : public QObject
{
    Q_OBJECT
private slots:
    void versionText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("buildNumber");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withBuild");
        // The two forms differ only in how the build number is attached; when it is empty, the
        // brackets and the plus sign must go too.
        QTest::newRow("with build number") << "1.4.2" << "57" << "1.4.2 (57)" << "1.4.2+57";
        QTest::newRow("empty build number") << "1.4.2" << "" << "1.4.2" << "1.4.2";
    }
    void versionText()
    {
        QFETCH(QString, version);
        QFETCH(QString, buildNumber);
        QFETCH(QString, text);
        QFETCH(QString, withBuild);
        QCOMPARE(packageVersionText({version, buildNumber}), text);
        QCOMPARE(packageVersionWithBuild({version, buildNumber}), withBuild);
    }

    void buildVersionComesFromTheProject()
    {
        QCOMPARE(PackageInfo::fromBuild().version, QStringLiteral(CLINOVA_VERSION));
        // The pattern is anchored at both ends, so a version with two parts or a suffix such as
        // "1.4.2-rc" fails.
        QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(PackageInfo::fromBuild().version).hasMatch());
    }

    // Read once on a later turn of the event loop; a failed read holds an error and no value.
    void providerReadsOnceLater()
    {
        // Declared before the provider because the reader holds a reference to it.
        int reads = 0;
        PackageInfoProvider provider([&reads] {
            ++reads;
            return PackageInfo{QStringLiteral("2.0.0"), QStringLiteral("7")};
        });
        QVERIFY(provider.isLoading());
        QCOMPARE(provider.versionText(), QString());
        QTRY_VERIFY(provider.hasValue());
        QCOMPARE(provider.versionText(), "2.0.0 (7)");
        // Counted after versionText has been called twice, so asking for the text must not start
        // another read.
        QCOMPARE(reads, 1);

        // The return type is written out because a body that only throws would deduce void. The
        // earlier "2.0.0 (7)" must not survive the failure.
        provider.reloadForTesting([]() -> PackageInfo { throw std::runtime_error("unreadable"); });
        QTRY_VERIFY(provider.hasError());
        QVERIFY(!provider.hasValue());
        QVERIFY(!provider.isLoading());
        QCOMPARE(provider.versionText(), QString());
    }

    void referencesSubtitle_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::newRow("tr") << "tr" << "Kaynak ve referanslar";
        QTest::newRow("de") << "de" << "Quellen und Referenzen";
        QTest::newRow("en") << "en" << "Sources and references";
        // A code without its own text falls back to English.
        QTest::newRow("other code") << "fr" << "Sources and references";
    }
    void referencesSubtitle()
    {
        QFETCH(QString, lang);
        QFETCH(QString, text);
        QCOMPARE(referencesCardSubtitle(lang), text);
    }

    void languageOptionsInOrder()
    {
        // Three separate lists, so a failure shows whether codes, labels or flags differ; the
        // order is checked too.
        QStringList codes, labels, flags;
        for (const LanguageOption &option : languageOptions()) {
            codes << option.code;
            labels << option.label;
            flags << option.flag;
        }
        QCOMPARE(codes, (QStringList{"tr", "en", "de"}));
        QCOMPARE(labels, (QStringList{"Türkçe", "English", "Deutsch"}));
        // Each flag is a pair of regional indicator characters; English uses the pair for GB.
        QCOMPARE(flags, (QStringList{"\U0001F1F9\U0001F1F7", "\U0001F1EC\U0001F1E7", "\U0001F1E9\U0001F1EA"}));
        SettingsScreenTexts texts;
        QCOMPARE(texts.conditionNames(),
                 (QStringList{"pregnancy", "renal", "hepatic", "elderly", "qtRisk", "bleedingRisk"}));
        QStringList classes;
        // The value is the lower-case key and the label its capital, joined as in "a=A".
        for (const QVariant &cls : texts.childPughClasses())
            classes << cls.toMap().value("value").toString() + "=" + cls.toMap().value("label").toString();
        QCOMPARE(classes, (QStringList{"a=A", "b=B", "c=C"}));
    }
};

QTEST_GUILESS_MAIN(TestSettingsScreenTexts)
#include "tst_settings_screen_texts.moc"
