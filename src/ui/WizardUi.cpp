#include "ui/WizardUi.h"

#include "ui/catalogue/TViewConfigRelatorios.h"
#include "ui/fields/TViewConfigFields.h"
#include "ui/reposql/TViewRepoSQL.h"
#include "ui/tree/QelvoTreeView.h"
#include "wizard/state/WindowHooks.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace Qelvo::Ui {

namespace {
QPixmap builtInLogo()
{
    QPixmap pixmap(220, 48);
    pixmap.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Qelvo Report Wizard"));
    return pixmap;
}
} // namespace

void loadLogo(QLabel* image)
{
    if (!image)
        return;
    QPixmap pixmap(QStringLiteral("qelvorptwzrd.png"));
    image->setPixmap(pixmap.isNull() ? builtInLogo() : pixmap);
}

void installWizardUi()
{
    WindowHooks& hooks = windowHooks();
    hooks.newTreeView = [] { return TQelvoTreeView::New(); };
    hooks.loadLogo = [](QLabel* image) { loadLogo(image); };
    hooks.showConfigRelatorios = [] { TViewConfigRelatorios::showModal(); };
    hooks.showRepoSQL = [](std::shared_ptr<IQelvoRepoSQL> repoSQL) { TViewRepoSQL::showModal(std::move(repoSQL)); };
    hooks.showConfigFields = [] { TViewConfigFields::showModal(); };
}

} // namespace Qelvo::Ui
