/*
 * Picks and installs the interface language. takeLanguageOption() pulls --lang out of the
 * arguments, and languageSources() adds QELVO_LANG and the program's setting. chooseLanguage()
 * then takes the first known value, and installLanguage() swaps the installed translators. This
 * file owns those translators in a global list, together with the language last installed.
 * installChosenLanguage() runs these steps in that order, and installLanguage() needs the
 * application object.
 */
#include "core/Language.h"

#include "core/Errors.h"
#include "core/ParserTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <memory>
#include <vector>

namespace Qelvo {

namespace {
// What installedLanguage() reports until installLanguage() runs.
InterfaceLanguage g_installed = InterfaceLanguage::Portuguese;
// Owned here, so that switching and the program's end free them.
std::vector<std::unique_ptr<QTranslator>> g_translators;

struct LanguageTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Language)
};
} // namespace

QString LanguageChoice::warning() const
{
    if (skippedOrigin.isEmpty())
        return {};
    return LanguageTexts::tr("Idioma desconhecido em %1: \"%2\"; valor ignorado.")
        .arg(skippedOrigin, skippedValue);
}

std::optional<InterfaceLanguage> languageFromText(const QString& text)
{
    // The language part of a locale name decides: "en_GB" is English, "pt_PT" Portuguese.
    const QString code = text.trimmed().toLower().section(u'_', 0, 0).section(u'-', 0, 0).section(u'.', 0, 0);
    if (code == QLatin1String("pt"))
        return InterfaceLanguage::Portuguese;
    if (code == QLatin1String("en"))
        return InterfaceLanguage::English;
    return std::nullopt;
}

LanguageChoice chooseLanguage(const LanguageSources& sources)
{
    LanguageChoice choice;
    // A --lang value settles the choice at once, even when the environment or the setting holds
    // something else.
    if (!sources.commandLine.isEmpty()) {
        const auto language = languageFromText(sources.commandLine);
        if (!language)
            throw ConversionError(
                LanguageTexts::tr("Idioma desconhecido: \"%1\" (use pt_BR ou en).").arg(sources.commandLine));
        choice.language = *language;
        return choice;
    }
    const struct
    {
        const QString& value;
        const char* origin;
    } others[] = {
        { sources.environment, "QELVO_LANG" },
        { sources.setting, "Language" },
    };
    // A blank value is passed over silently; an unknown one is recorded and the next source is
    // tried, so when both are unknown the setting's value is the one warned about and the language
    // stays Portuguese.
    for (const auto& other : others) {
        if (other.value.trimmed().isEmpty())
            continue;
        if (const auto language = languageFromText(other.value)) {
            choice.language = *language;
            return choice;
        }
        choice.skippedOrigin = QLatin1String(other.origin);
        choice.skippedValue = other.value;
    }
    return choice;
}

QString takeLanguageOption(QStringList& arguments)
{
    static const QLatin1String option("--lang");
    QString value;
    // Index 0 is the program's name and is never examined.
    for (qsizetype i = 1; i < arguments.size();) {
        const QString& argument = arguments.at(i);
        if (argument == option) {
            // A following argument that starts with '-' is taken for another option, so "--lang
            // --help" counts as a missing value.
            if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(u'-'))
                throw ConversionError(
                    LanguageTexts::tr("Falta o idioma depois de \"--lang\" (pt_BR ou en)."));
            value = arguments.at(i + 1);
            // i is not advanced after a removal, so the argument now at i is checked next; with
            // several --lang options the last one wins.
            arguments.remove(i, 2);
        } else if (argument.startsWith(option + u'=')) {
            value = argument.mid(option.size() + 1);
            arguments.remove(i);
        } else {
            ++i;
        }
    }
    return value;
}

LanguageSources languageSources(const QString& commandLineValue, const QString& program)
{
    const QSettings settings(QStringLiteral("Qelvo"), program);
    return { commandLineValue, qEnvironmentVariable("QELVO_LANG"),
        settings.value(QStringLiteral("Language")).toString() };
}

bool installLanguage(InterfaceLanguage language)
{
    // Switching replaces what an earlier call installed (tests switch back and forth).
    for (const auto& translator : g_translators)
        QCoreApplication::removeTranslator(translator.get());
    g_translators.clear();
    g_installed = language;
    const auto install = [](std::unique_ptr<QTranslator> translator) {
        if (QCoreApplication::installTranslator(translator.get()))
            g_translators.push_back(std::move(translator));
    };
    if (language == InterfaceLanguage::Portuguese) {
        // Our texts are Portuguese already; Qt's own (its dialogs, the
        // command-line parser) come from Qt's translation when the system has
        // it, with the parser's texts of ours asked first, so the tools read
        // the same on every machine. Translators installed later are asked first.
        auto qt = std::make_unique<QTranslator>();
        // A missing system translation is not an error: only the parser texts are installed then,
        // and the call still returns true.
        if (qt->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            install(std::move(qt));
        install(std::make_unique<ParserTexts>());
        return true;
    }
    const QDir folder(QStringLiteral(":/i18n"));
    for (const QString& name : folder.entryList({ QStringLiteral("*_en.qm") }, QDir::Files, QDir::Name)) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(folder.filePath(name)))
            install(std::move(translator));
    }
    // Only files that loaded and installed count; false leaves the texts in Portuguese.
    return !g_translators.empty();
}

LanguageChoice installChosenLanguage(QStringList& arguments, const QString& program)
{
    const LanguageChoice choice = chooseLanguage(languageSources(takeLanguageOption(arguments), program));
    installLanguage(choice.language);
    return choice;
}

InterfaceLanguage installedLanguage()
{
    return g_installed;
}

} // namespace Qelvo
