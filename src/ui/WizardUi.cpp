#include "ui/WizardUi.h"

#include "core/Language.h"
#include "designer/DesignReport.h"
#include "preview/PreviewDialog.h"
#include "report/TfrxReport.h"
#include "ui/catalogue/TViewConfigRelatorios.h"
#include "ui/fields/TViewConfigFields.h"
#include "ui/filters/TViewConfigFiltro.h"
#include "ui/preview/ReportDataExport.h"
#include "ui/reposql/TViewRepoSQL.h"
#include "ui/tree/QelvoTreeView.h"
#include "wizard/state/WindowHooks.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>

namespace Qelvo::Ui {

namespace {
// The built-in logo carries a tagline, so English has a twin of it.
QPixmap builtInLogo()
{
    return QPixmap(installedLanguage() == InterfaceLanguage::English
            ? QStringLiteral(":/qelvo/qelvorptwzrd_en.png")
            : QStringLiteral(":/qelvo/qelvorptwzrd.png"));
}
} // namespace

void loadLogo(QLabel* image)
{
    if (!image)
        return;
    QPixmap pixmap(QStringLiteral("qelvorptwzrd.png"));
    if (pixmap.isNull())
        pixmap = builtInLogo();
    // Proportional: a picture larger than the image shrinks to fit, keeping its shape.
    const QSize room = image->size();
    if (!room.isEmpty() && (pixmap.width() > room.width() || pixmap.height() > room.height()))
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image->setPixmap(pixmap);
}

void installWizardUi()
{
    WindowHooks& hooks = windowHooks();
    hooks.newTreeView = [] { return TQelvoTreeView::New(); };
    hooks.loadLogo = [](QLabel* image) { loadLogo(image); };
    hooks.showConfigRelatorios = [] { TViewConfigRelatorios::showModal(); };
    hooks.showRepoSQL
        = [](std::shared_ptr<IQelvoRepoSQL> repoSQL) { TViewRepoSQL::showModal(std::move(repoSQL)); };
    hooks.showConfigFields = [] { TViewConfigFields::showModal(); };
    installFilterWindow();
    // The run opens the designer once the preview closes: the preview offers the way there.
    hooks.showReport = [](TfrxReport& report) {
        ShowReport(report, QApplication::activeWindow(), reportDataExport(), true);
    };
    hooks.exportReport = [](TfrxReport& report, TfrxPDFExport& pdf) {
        ExportReport(report, pdf, QApplication::activeWindow());
    };
    hooks.designReport = [](TfrxReport& report, const DesignSession& session) {
        DesignReport(report, QApplication::activeWindow(), session);
    };
    hooks.waitForData = &WaitForReportData;
}

} // namespace Qelvo::Ui
