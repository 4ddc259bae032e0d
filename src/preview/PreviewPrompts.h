#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;
class QWidget;

namespace Qelvo {

/** A file picked in a save dialog and the filter the user picked it under. */
struct ChosenFile
{
    QString path; ///< empty when cancelled
    QString filter;
};

/**
 * The preview's dialogs: error boxes, the PDF file to save, the print and
 * page setup dialogs. The default shows the real ones; tests install a
 * scripted set.
 */
class PreviewPrompts
{
public:
    virtual ~PreviewPrompts() = default;
    virtual void error(QWidget* parent, const QString& text) = 0;
    /** The PDF file to write; empty when cancelled. */
    virtual QString pdfFileName(QWidget* parent, const QString& suggested) = 0;
    /**
     * The file the report's data is exported to, offered in the given file
     * \a filters ("Planilha XLSX (*.xlsx)"); a name typed without a suffix
     * gets the chosen filter's. An empty path when cancelled.
     */
    virtual ChosenFile dataFileName(QWidget* parent, const QString& suggested, const QStringList& filters)
        = 0;
    /** The print dialog on \a printer; false when cancelled. */
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
    /** The page setup dialog on \a printer; false when cancelled. */
    virtual bool pageSetup(QWidget* parent, QPrinter& printer) = 0;
};

PreviewPrompts& previewPrompts();
/** Installs prompts; returns the previous ones (tests restore them). */
std::shared_ptr<PreviewPrompts> setPreviewPrompts(std::shared_ptr<PreviewPrompts> prompts);

} // namespace Qelvo
