// qelvo-report-demo: the demonstration program (main window and wizard).
#include "core/Errors.h"
#include "core/Language.h"
#include "ui/app/QelvoApplication.h"
#include "ui/app/ScreenshotTour.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {
struct DemoTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::DemoProgram)
};
} // namespace

int main(int argc, char* argv[])
{
    // The screenshot tour and the help need no display: choose the offscreen
    // platform before the application object looks for one.
    for (int i = 1; i < argc; ++i) {
        const bool noDisplay = std::strcmp(argv[i], "--screenshots") == 0
            || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0
            || std::strcmp(argv[i], "--help-all") == 0 || std::strcmp(argv[i], "--version") == 0
            || std::strcmp(argv[i], "-v") == 0;
        if (noDisplay && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Qelvo::Ui::QelvoApplication app(argc, argv);

    // The language is chosen before any window or help text exists.
    QStringList arguments = QCoreApplication::arguments();
    try {
        const auto choice = Qelvo::installChosenLanguage(arguments, QStringLiteral("qelvo-report-demo"));
        if (!choice.warning().isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(choice.warning()));
    } catch (const Qelvo::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Qelvo Report Wizard Demo"));
    parser.addHelpOption();
    // Qt's own version option prints the program's version only; ours adds Qt's, as qelvo-report does.
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
        DemoTexts::tr("Mostra a versão do programa e a do Qt."));
    // The option names stay as they are in every language; the descriptions
    // and value names are the user's to read.
    const QCommandLineOption section(QStringLiteral("section"),
        DemoTexts::tr("Abre na família de servidor indicada (uma seção do qelvoreport_demo.ini)."),
        DemoTexts::tr("nome"));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
        DemoTexts::tr("Grava uma imagem de cada janela em <pasta> e sai."), DemoTexts::tr("pasta"));
    QCommandLineOption quitAfterStart(QStringLiteral("quit-after-start"),
        DemoTexts::tr("Sai assim que a janela principal aparece (verificação de inicialização)."));
    quitAfterStart.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption lang(QStringLiteral("lang"),
        DemoTexts::tr("Idioma da interface: pt_BR (o padrão) ou en. Também pela variável QELVO_LANG ou pela "
                      "configuração Language."),
        DemoTexts::tr("idioma"));
    parser.addOptions({ version, section, screenshots, lang, quitAfterStart });
    parser.process(QCoreApplication::arguments());

    if (parser.isSet(version)) {
        std::printf(
            "qelvo-report-demo %s (Qt %s)\n", qPrintable(QCoreApplication::applicationVersion()), qVersion());
        return 0;
    }

    if (parser.isSet(screenshots))
        return Qelvo::Ui::runScreenshotTour(parser.value(screenshots));

    app.start(parser.value(section));
    if (parser.isSet(quitAfterStart))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
