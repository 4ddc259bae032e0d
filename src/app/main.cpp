// qelvo-report-demo: the demonstration program (main window and wizard).
#include "core/Errors.h"
#include "core/Language.h"
#include "ui/app/QelvoApplication.h"
#include "ui/app/ScreenshotTour.h"

#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

#include <cstring>

int main(int argc, char* argv[])
{
    // The screenshot tour needs no display: choose the offscreen platform
    // before the application object looks for one.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshots") == 0 && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Qelvo::Ui::QelvoApplication app(argc, argv);

    // The language is chosen before any window or help text exists.
    QStringList arguments = QCoreApplication::arguments();
    try {
        const auto choice = Qelvo::chooseLanguage(Qelvo::languageSources(
            Qelvo::takeLanguageOption(arguments), QStringLiteral("qelvo-report-demo")));
        if (!choice.warning.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(choice.warning));
        Qelvo::installLanguage(choice.language);
    } catch (const Qelvo::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Qelvo Report Wizard Demo"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption section(QStringLiteral("section"),
        QStringLiteral("Open on this server family (a section of qelvoreport_demo.ini)."),
        QStringLiteral("name"));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
        QStringLiteral("Save a picture of each window into <dir> and quit."), QStringLiteral("dir"));
    QCommandLineOption quitAfterStart(QStringLiteral("quit-after-start"),
        QStringLiteral("Quit as soon as the main window is shown (start-up check)."));
    quitAfterStart.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption lang(QStringLiteral("lang"),
        QStringLiteral("Interface language: pt_BR (the default) or en. Also QELVO_LANG or the "
                       "setting Language."),
        QStringLiteral("language"));
    parser.addOptions({ section, screenshots, lang, quitAfterStart });
    parser.process(QCoreApplication::arguments());

    if (parser.isSet(screenshots))
        return Qelvo::Ui::runScreenshotTour(parser.value(screenshots));

    app.start(parser.value(section));
    if (parser.isSet(quitAfterStart))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
