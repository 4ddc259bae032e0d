#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace Qelvo {

/** What ValidaTipoBanda tells the user, in the language installed. */
QString notADataSourceText();

/** Message boxes, questions, the SQL log and small list helpers of the wizard. */
class IQelvoComponents
{
public:
    virtual ~IQelvoComponents() = default;
    IQelvoComponents() = default;
    IQelvoComponents(const IQelvoComponents&) = delete;
    IQelvoComponents& operator=(const IQelvoComponents&) = delete;

    /** Replaces \a AList with the user's views and tables (names holding "qelvo_" left out). */
    virtual IQelvoComponents& ListaTablesView(QStringList& AList) = 0;
    /** Replaces \a ACombo with the filter operators' keys (FilterOperators.h), the empty item first. */
    virtual IQelvoComponents& PopulaComboFiltro(QStringList& ACombo) = 0;
    /** Accepts only the three data-source kinds; otherwise tells the user and aborts silently. */
    virtual IQelvoComponents& ValidaTipoBanda(const QString& ATipo) = 0;
    virtual IQelvoComponents& Mensagem(const QString& AMensagem) = 0;
    virtual bool Pergunta(const QString& ATitulo, const QString& AMensagem, bool ASetButtonNo) = 0;
    virtual IQelvoComponents& MostraErro(const QString& AMensagem) = 0;
    /**
     * Writes \a AComando to temp/ under sqlLogName() (time of day first);
     * raises FileError on failure.
     */
    virtual void SaveSQL(const QString& AComando) = 0;
};

/** Folder of the SQL text files, relative to the working directory. */
QString tempDir();
/**
 * Makes tempDir() ready for the program's files: creates it when missing,
 * readable by its owner only, and narrows an existing one that others may
 * read or write. Raises FileError saying why it cannot be: a read-only working
 * directory, a file of that name, a symbolic link there (the program never
 * writes through one), a folder of someone else's it cannot narrow.
 */
void ensureTempDir();
/**
 * A new name for a logged SQL text: hhmmsszzz-<process id>-<count>.sql. Two
 * texts never get the same name, also within a millisecond or from runs
 * sharing the working directory.
 */
QString sqlLogName();

/** How many SQL files temp/ keeps when no setting says otherwise. */
constexpr int kDefaultKeptTempFiles = 200;
/**
 * The number of SQL files temp/ keeps: the setting TempFilesKept of the
 * program's settings (~/.config/Qelvo/<program>.conf or ~/.config/Qelvo.conf),
 * kDefaultKeptTempFiles when unset or not a positive number.
 */
int keptTempFiles();
/**
 * Removes the oldest .sql files of temp/ beyond the newest \a kept; the file
 * \a justWritten counts as the newest.
 */
void pruneTempFiles(int kept, const QString& justWritten = {});

/**
 * Writes a text file under temp/ (ensureTempDir()) as UTF-8 without
 * byte-order mark, replacing it (never through a link: see SafeFile),
 * readable by its owner only (the texts hold the user's filter values);
 * then temp/ keeps only its newest keptTempFiles() SQL files. Raises FileError.
 */
void writeTextFile(const QString& path, const QString& text);

} // namespace Qelvo
