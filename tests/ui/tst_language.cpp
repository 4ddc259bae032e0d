// The interface language: what decides it (never the system's locale), the
// "--lang" option, and the compiled English of every layer, switched on and
// off, while numbers and dates keep the user's locale.
#include "core/Errors.h"
#include "core/Language.h"
#include "support/WizardTesting.h"
#include "wizard/filters/FilterValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTranslator>

#include <optional>

using namespace Qelvo;

// Each test function gets a fresh wizard scope, and cleanup wipes both settings stores and
// QELVO_LANG. No row's setting or environment value then carries over into the next row or test.
class tst_Language : public QObject
{
    Q_OBJECT

    std::optional<Test::WizardScope> m_scope;

private Q_SLOTS:
    // Test mode is turned on before any QSettings is made, so the clears in cleanup and the writes
    // in settingsNotTheSystemDecide touch only test storage. QELVO_LANG is unset so a value
    // exported by the shell cannot decide the first test.
    void initTestCase()
    {
        // The settings of this test live in a throwaway place, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        qunsetenv("QELVO_LANG");
    }
    // The scope is rebuilt before every test function and every data row, and reset again in
    // cleanup.
    void init() { m_scope.emplace(); }
    void cleanup()
    {
        m_scope.reset();
        // Both levels are cleared: the organisation-wide store read by every program, and the one
        // named after this test's program, which settingsNotTheSystemDecide writes.
        QSettings(QStringLiteral("Qelvo")).clear();
        QSettings(QStringLiteral("Qelvo"), QStringLiteral("tst-language")).clear();
        qunsetenv("QELVO_LANG");
    }

    // Each row gives the three sources in precedence order (command line, environment, setting)
    // and the expected outcome. The first source naming a known language wins, and case and region
    // are ignored: "EN", "en_GB.UTF-8" and "pt-BR" all count. Blank values count as absent, and an
    // unknown environment or setting value is skipped with a warning instead of being refused.
    void choice_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("warns");
        QTest::newRow("nothing asked") << ""
                                       << ""
                                       << "" << false << false;
        QTest::newRow("--lang en") << "en"
                                   << ""
                                   << "" << true << false;
        QTest::newRow("--lang pt_BR beats the rest") << "pt_BR"
                                                     << "en"
                                                     << "en" << false << false;
        QTest::newRow("environment") << ""
                                     << "en_GB.UTF-8"
                                     << "" << true << false;
        QTest::newRow("environment beats setting") << ""
                                                   << "pt-BR"
                                                   << "en" << false << false;
        QTest::newRow("setting") << ""
                                 << ""
                                 << "EN" << true << false;
        // "xx" in the environment falls through to the setting "en", so English is chosen and a
        // warning is still reported.
        QTest::newRow("unknown environment skipped") << ""
                                                     << "xx"
                                                     << "en" << true << true;
        // An unknown setting with nothing after it leaves the default, Portuguese, together with a
        // warning.
        QTest::newRow("unknown setting") << ""
                                         << ""
                                         << "fr_FR" << false << true;
        // Whitespace-only values count as nothing asked: Portuguese and no warning.
        QTest::newRow("blank values") << ""
                                      << "  "
                                      << " " << false << false;
    }
    void choice()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, environment);
        QFETCH(QString, setting);
        QFETCH(bool, english);
        QFETCH(bool, warns);
        // The sources are passed as one braced aggregate in the order command line, environment,
        // setting. Only English versus not is compared, so Portuguese is what every other outcome
        // must be.
        const LanguageChoice choice = chooseLanguage({ commandLine, environment, setting });
        QCOMPARE(choice.language == InterfaceLanguage::English, english);
        // A skipped source is reported through a non-empty warning text, which stays empty on the
        // plain rows.
        QCOMPARE(!choice.warning().isEmpty(), warns);
    }

    void unknownCommandLineValueIsRefused()
    {
        // Unlike the environment and the setting, an unknown command-line value throws
        // ConversionError instead of being skipped with a warning.
        QVERIFY_THROWS_EXCEPTION(ConversionError, chooseLanguage({ QStringLiteral("klingon"), {}, {} }));
    }

    // takeLanguageOption returns the value of --lang and removes the option, and its separate
    // value, from the list in place. Every other argument keeps its position. Both the separate
    // form and the "--lang=value" form are accepted, before or after the command.
    void option_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rest");
        // This list is both the untouched input of the "absent" row and the expected remainder of
        // every row that held --lang.
        const QStringList run { "prog", "run", "--report", "X" };
        QTest::newRow("absent") << run << "" << run;
        QTest::newRow("separate") << QStringList { "prog", "--lang", "en", "run", "--report", "X" } << "en"
                                  << run;
        QTest::newRow("joined, after the command")
            << QStringList { "prog", "run", "--report", "X", "--lang=pt_BR" } << "pt_BR" << run;
        // The program's name is never an option, whatever it is called.
        QTest::newRow("program named --lang")
            << QStringList { "--lang", "run" } << "" << QStringList { "--lang", "run" };
    }
    void option()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, value);
        QFETCH(QStringList, rest);
        // The call edits arguments through its reference, so the second comparison sees the list
        // after the removal.
        QCOMPARE(takeLanguageOption(arguments), value);
        QCOMPARE(arguments, rest);
    }

    void optionWithoutValueIsRefused()
    {
        // --lang as the last argument has no value to take.
        QStringList last { "prog", "--lang" };
        QVERIFY_THROWS_EXCEPTION(ConversionError, takeLanguageOption(last));
        // Followed directly by another option, --lang also counts as having no value: the next
        // option is not taken as the language.
        QStringList beforeOption { "prog", "--lang", "--section", "x" };
        QVERIFY_THROWS_EXCEPTION(ConversionError, takeLanguageOption(beforeOption));
    }

    // An English system with nothing asked stays Portuguese; the program's
    // setting, or the organisation's one line for every program, asks.
    void settingsNotTheSystemDecide()
    {
        // The default locale and LANG both say English, yet with no source set the choice below
        // stays Portuguese.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("LANG", "en_US.UTF-8");
        const QString program = QStringLiteral("tst-language");
        // languageSources gathers the sources for the named program: the command-line value passed
        // in, QELVO_LANG, and the Language setting.
        QCOMPARE(chooseLanguage(languageSources({}, program)).language, InterfaceLanguage::Portuguese);

        // The organisation-wide setting alone turns the interface English.
        QSettings(QStringLiteral("Qelvo")).setValue(QStringLiteral("Language"), QStringLiteral("en"));
        QCOMPARE(chooseLanguage(languageSources({}, program)).language, InterfaceLanguage::English);
        // The per-program setting then overrides the organisation-wide one.
        QSettings(QStringLiteral("Qelvo"), program)
            .setValue(QStringLiteral("Language"), QStringLiteral("pt_BR"));
        QCOMPARE(chooseLanguage(languageSources({}, program)).language, InterfaceLanguage::Portuguese);
        // The environment variable beats both settings, and a command-line "pt" beats the
        // environment, matching the order in choice_data.
        qputenv("QELVO_LANG", "en");
        QCOMPARE(chooseLanguage(languageSources({}, program)).language, InterfaceLanguage::English);
        QCOMPARE(chooseLanguage(languageSources(QStringLiteral("pt"), program)).language,
            InterfaceLanguage::Portuguese);
    }

    // Every library's English is compiled in and holds its texts; switching
    // back to Portuguese takes it away again.
    void everyLayerHasItsEnglish()
    {
        // Each layer ships its own compiled catalogue at :/i18n/<layer>_en.qm. A load failure or
        // an empty catalogue reports the layer's name.
        const QStringList layers { "core", "db", "export", "layout", "report", "preview", "designer", "ui",
            "wizard" };
        for (const QString& layer : layers) {
            QTranslator translator;
            QVERIFY2(translator.load(QStringLiteral(":/i18n/%1_en.qm").arg(layer)), qPrintable(layer));
            QVERIFY2(!translator.isEmpty(), qPrintable(layer));
        }
        // The Portuguese source text is the lookup key. The context must match the one the
        // language code translates in, or translate returns the source unchanged.
        const char* context = "Qelvo::Language";
        const char* source = "Falta o idioma depois de \"--lang\" (pt_BR ou en).";
        // installLanguage reports whether it succeeded, and installedLanguage reads back what is
        // installed.
        QVERIFY(installLanguage(InterfaceLanguage::English));
        QCOMPARE(installedLanguage(), InterfaceLanguage::English);
        QCOMPARE(QCoreApplication::translate(context, source),
            QStringLiteral("Missing language after \"--lang\" (pt_BR or en)."));
        // Switching back must remove the English translator, so translate returns the source text
        // as given.
        QVERIFY(installLanguage(InterfaceLanguage::Portuguese));
        QCOMPARE(QCoreApplication::translate(context, source), QString::fromUtf8(source));
    }

    // English words, the user's numbers and dates: the language changes no format.
    void englishKeepsTheLocalesFormats()
    {
        // English is installed first and the locale set afterwards, so the parses below show that
        // number and date reading follow QLocale's default alone.
        installLanguage(InterfaceLanguage::English);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Under the Brazilian locale the dot groups thousands and the comma marks decimals, so
        // "1.234,56" becomes the SQL text "1234.56".
        const FilterValue number
            = readFilterValue(QStringLiteral("1.234,56"), FilterValueKind::Number, QStringLiteral("VALOR"));
        QCOMPARE(number.sql, QStringLiteral("1234.56"));
        // The date is read day first, as the locale orders it.
        const FilterValue date
            = readFilterValue(QStringLiteral("31/01/2024"), FilterValueKind::Date, QStringLiteral("DATA"));
        QCOMPARE(date.date, QDate(2024, 1, 31));
    }
};

QTEST_MAIN(tst_Language)
#include "tst_language.moc"
