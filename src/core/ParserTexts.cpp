/*
 * Answers Qt's command-line parser with fixed Portuguese texts, looked up by exact English source
 * text; every other context and text gets an empty answer, so Qt moves on to the next translator
 * or keeps the source.
 */
#include "core/ParserTexts.h"

#include <cstring>

namespace Qelvo {

QString ParserTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (std::strcmp(context, "QCommandLineParser") != 0)
        return {};
    // The disambiguation and count are not used, so the same English text always gives the same
    // Portuguese.
    static const struct
    {
        const char* english;
        const char* portuguese;
    } texts[] = {
        { "Unknown option '%1'.", "Opção desconhecida: '%1'." },
        { "Unknown options: %1.", "Opções desconhecidas: %1." },
        { "Missing value after '%1'.", "Falta o valor depois de '%1'." },
        { "Unexpected value after '%1'.", "Valor inesperado depois de '%1'." },
        { "[options]", "[opções]" },
        { "Usage: %1", "Uso: %1" },
        { "Options:", "Opções:" },
        { "Arguments:", "Argumentos:" },
        { "Displays help on commandline options.", "Mostra esta ajuda." },
        { "Displays help including Qt specific options.", "Mostra a ajuda com as opções do Qt." },
        { "Displays version information.", "Mostra a versão." },
    };
    for (const auto& t : texts) {
        if (std::strcmp(sourceText, t.english) == 0)
            return QString::fromUtf8(t.portuguese);
    }
    return {};
}

} // namespace Qelvo
