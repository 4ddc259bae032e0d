/*
 * Routes the preview's questions to the user (errors, save file names, print and page setup)
 * through one replaceable PreviewPrompts object. The default DialogPrompts opens standard Qt
 * dialogs. setPreviewPrompts installs another implementation and returns the previous one so it
 * can be put back.
 */
#include "preview/PreviewPrompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace Qelvo {

namespace {

struct PreviewPromptsTexts
{
    // Gives tr in the PreviewPrompts translation context without making this struct a QObject.
    Q_DECLARE_TR_FUNCTIONS(Qelvo::PreviewPrompts)
};

class DialogPrompts final : public PreviewPrompts
{
public:
    void error(QWidget* parent, const QString& text) override
    {
        QMessageBox::critical(parent, PreviewPromptsTexts::tr("Visualização do relatório"), text);
    }
    QString pdfFileName(QWidget* parent, const QString& suggested) override
    {
        QString name = QFileDialog::getSaveFileName(parent, PreviewPromptsTexts::tr("Exportar PDF"),
            suggested, PreviewPromptsTexts::tr("Arquivos PDF (*.pdf)"));
        // .pdf is added only when the name has no suffix at all; "report.txt" stays as it is.
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".pdf");
        return name;
    }
    ChosenFile dataFileName(QWidget* parent, const QString& suggested, const QStringList& filters) override
    {
        QString chosen;
        QString name = QFileDialog::getSaveFileName(parent, PreviewPromptsTexts::tr("Exportar dados"),
            suggested, filters.join(QLatin1String(";;")), &chosen);
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty()) {
            // "Planilha XLSX (*.xlsx)": the pattern's suffix.
            const QString pattern = chosen.section(QLatin1String("(*."), 1).section(u')', 0, 0);
            if (!pattern.isEmpty())
                name += u'.' + pattern;
        }
        return { name, chosen };
    }
    bool print(QWidget* parent, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(PreviewPromptsTexts::tr("Imprimir"));
        // Offers a page range choice in the print dialog.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        return dialog.exec() == QDialog::Accepted;
    }
    bool pageSetup(QWidget* parent, QPrinter& printer) override
    {
        QPageSetupDialog dialog(&printer, parent);
        dialog.setWindowTitle(PreviewPromptsTexts::tr("Configurar página"));
        return dialog.exec() == QDialog::Accepted;
    }
};

std::shared_ptr<PreviewPrompts>& current()
{
    // A function-local static is created on first use and shared by every caller.
    static std::shared_ptr<PreviewPrompts> prompts = std::make_shared<DialogPrompts>();
    return prompts;
}

} // namespace

PreviewPrompts& previewPrompts()
{
    return *current();
}

std::shared_ptr<PreviewPrompts> setPreviewPrompts(std::shared_ptr<PreviewPrompts> prompts)
{
    // previewPrompts returns a reference into the current object, so a reference kept across a
    // swap still points to the old object. That object lives only while something holds the
    // returned pointer.
    return std::exchange(current(), std::move(prompts));
}

} // namespace Qelvo
