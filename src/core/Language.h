#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Qelvo {

/**
 * The language of the interface. Every text is written in Brazilian
 * Portuguese; English comes from the compiled translations and only when the
 * user asks for it. Number and date formats follow the user's locale in both.
 */
enum class InterfaceLanguage { Portuguese, English };

/** "pt", "pt_BR", "pt-BR", "en", "en_US", ... (any case); nullopt for anything else. */
std::optional<InterfaceLanguage> languageFromText(const QString& text);

/**
 * Where the choice was read from, first match wins: the command line's
 * --lang, the environment's QELVO_LANG, the setting "Language" of the
 * program's settings. Never the system locale: an English system still shows
 * the texts the system is written in.
 */
struct LanguageSources
{
    QString commandLine;
    QString environment;
    QString setting;
};

struct LanguageChoice
{
    InterfaceLanguage language = InterfaceLanguage::Portuguese;
    /** Where an unknown value was skipped ("QELVO_LANG" or "Language") and the value; empty when none was. */
    QString skippedOrigin;
    QString skippedValue;

    /**
     * The warning about the skipped value, empty when none was skipped; made
     * when asked, so it reads in the language installed by then.
     */
    QString warning() const;
};

/**
 * Chooses the language from \a sources. An unknown --lang raises
 * ConversionError (the user typed it now); an unknown environment value or
 * setting is skipped with a warning, so a stale setting never stops the program.
 */
LanguageChoice chooseLanguage(const LanguageSources& sources);

/**
 * Takes "--lang X" or "--lang=X" out of \a arguments and returns X (empty
 * when absent). Raises ConversionError when "--lang" has no value.
 */
QString takeLanguageOption(QStringList& arguments);

/**
 * The sources of this process: \a commandLineValue, QELVO_LANG and the
 * setting "Language" of \a program's settings (QSettings of organisation
 * "Qelvo", ~/.config/Qelvo/<program>.conf on Linux; the organisation's own
 * file ~/.config/Qelvo.conf is read as a fallback, so one line there serves
 * every program).
 */
LanguageSources languageSources(const QString& commandLineValue, const QString& program);

/**
 * A program's start: takes "--lang" out of \a arguments, chooses from it,
 * QELVO_LANG and \a program's setting, and installs the language chosen.
 * Returns the choice, whose warning the program shows its own way. Raises
 * ConversionError for an unknown or missing "--lang" value.
 */
LanguageChoice installChosenLanguage(QStringList& arguments, const QString& program);

/**
 * Installs the translations of \a language in the application, replacing
 * what an earlier call installed: for English, every embedded
 * ":/i18n/<library>_en.qm"; for Portuguese (the language the texts are
 * written in) only Qt's own texts in Portuguese. Needs the application
 * object. Returns false when English was asked and none was found.
 */
bool installLanguage(InterfaceLanguage language);

/** The language installed by installLanguage() (Portuguese before any call). */
InterfaceLanguage installedLanguage();

} // namespace Qelvo
