#include "ui/filters/TViewConfigFiltro.h"

#include "ui/app/ErrorHandling.h"
#include "ui/common/WindowLook.h"
#include "ui/filters/TFrameFiltroPadrao.h"
#include "ui/filters/TFrameViewConfigFiltro.h"
#include "ui/frames/TFrameButton.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace Qelvo::Ui {

namespace {
TFrameButton* runButton(QWidget* parent, const QString& caption, int top)
{
    auto* button = new TFrameButton(parent);
    button->setCaption(caption);
    resizeFrameButton(button, 200, 50);
    button->move(648, top);
    return button;
}
} // namespace

TViewConfigFiltro::TViewConfigFiltro(QWidget* parent)
    : QDialog(parent)
    , Image1(new QLabel(this))
    , PageControl1(new QTabWidget(this))
    , FrameButton1(runButton(this, tr("Preview"), 88))
    , FrameButton3(runButton(this, tr("Exportar PDF"), 144))
    , FrameButton2(runButton(this, tr("Limpar Filtro"), 201))
{
    setObjectName(QStringLiteral("TViewConfigFiltro"));
    setWindowTitle(tr("Filtros do Relatório"));
    setUpWizardWindow(*this, 903, 675, pixelFont(QStringLiteral("Segoe UI"), 12));

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, width(), 66);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 88, 637, 569);
    FrameButton1->setObjectName(QStringLiteral("FrameButton1"));
    FrameButton3->setObjectName(QStringLiteral("FrameButton3"));
    FrameButton2->setObjectName(QStringLiteral("FrameButton2"));
    FrameButton2->setOutlineColor(QColor(255, 193, 132));

    connect(FrameButton1, &TFrameButton::clicked, this, guarded([this] { btnPreviewClick(FrameButton1); }));
    connect(FrameButton3, &TFrameButton::clicked, this, guarded([this] { btnPreviewClick(FrameButton3); }));
    connect(FrameButton2, &TFrameButton::clicked, this, guarded([this] { btnLimparFiltroClick(); }));
}

TViewConfigFiltro::~TViewConfigFiltro() = default;

void TViewConfigFiltro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TViewConfigFiltro::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TViewConfigFiltro::FormShow()
{
    ReportWizard().LoadLogo(Image1);
    MontaAbas();
    PopulaCombosFiltro();
}

void TViewConfigFiltro::FormClose()
{
    wizardState().FilterTexts.clear();
}

void TViewConfigFiltro::MontaAbas()
{
    // One page per master, in ascending id, with a row per field of it:
    // hidden and filter-only fields too.
    for (const FilterPage& page : filterPagesOf(wizardState().ReportIdList)) {
        auto* frame = new TFrameViewConfigFiltro;
        frame->setObjectName(QStringLiteral("ScrollFrame%1").arg(page.idReport));
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(page.idReport));
        frame->setParent(sheet);
        frame->resize(PageControl1->contentsRect().size());
        PageControl1->addTab(sheet, page.caption);
        frame->setUpdatesEnabled(false);
        for (const FilterRow& field : page.rows) {
            TFrameFiltroBase* row = filterValueKind(field.fieldType) == FilterValueKind::Date
                ? static_cast<TFrameFiltroBase*>(new TFrameFiltroData)
                : new TFrameFiltroPadrao;
            row->lblTitulo->setText(field.title);
            row->Field = field.field;
            row->FieldName = field.fieldName;
            row->FieldType = field.fieldType;
            frame->addRow(row);
        }
        frame->setUpdatesEnabled(true);
        m_pageIds << page.idReport;
    }
}

void TViewConfigFiltro::PopulaCombosFiltro()
{
    for (int i = 0; i < PageControl1->count(); ++i) {
        QComboBox* combo = pageFrame(m_pageIds.at(i))->ComboFiltro;
        combo->clear();
        combo->addItem(QStringLiteral("-"));
        for (int j = 0; j < PageControl1->count(); ++j) {
            if (j != i)
                combo->addItem(PageControl1->tabText(j));
        }
        combo->setCurrentIndex(0);
    }
}

TFrameViewConfigFiltro* TViewConfigFiltro::pageFrame(qint32 idReport) const
{
    return PageControl1->findChild<TFrameViewConfigFiltro*>(QStringLiteral("ScrollFrame%1").arg(idReport));
}

QList<FilterPage> TViewConfigFiltro::filterPages() const
{
    QList<FilterPage> pages;
    for (int i = 0; i < m_pageIds.size(); ++i) {
        const TFrameViewConfigFiltro* frame = pageFrame(m_pageIds.at(i));
        FilterPage page;
        page.idReport = m_pageIds.at(i);
        page.caption = PageControl1->tabText(i);
        page.useFilterOf = frame->ComboFiltro->currentText();
        for (const TFrameFiltroBase* row : frame->rows()) {
            page.rows.append({ row->lblTitulo->text(), row->Field, row->FieldName, row->operatorName(),
                row->value1(), row->value2(), row->FieldType });
        }
        pages << page;
    }
    return pages;
}

void TViewConfigFiltro::btnPreviewClick(TFrameButton* sender)
{
    const bool exportPdf = sender == FrameButton3;
    runFilteredReport(filterPages(), exportPdf);
}

void TViewConfigFiltro::btnLimparFiltroClick()
{
    LimpaFiltro();
}

void TViewConfigFiltro::LimpaFiltro()
{
    const int current = PageControl1->currentIndex();
    if (current < 0)
        return;
    for (TFrameFiltroBase* row : pageFrame(m_pageIds.at(current))->rows())
        row->clearOperator();
}

void TViewConfigFiltro::ConfigFiltros()
{
    TViewConfigFiltro window(wizardWindowOwner());
    window.exec();
}

void installFilterWindow()
{
    windowHooks().showConfigFiltros = [] { TViewConfigFiltro::ConfigFiltros(); };
}

} // namespace Qelvo::Ui
