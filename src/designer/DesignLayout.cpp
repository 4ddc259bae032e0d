/*
 * Lays out one report page for the designer: the printable area comes from the margins, then the
 * bands are stacked downward in the order of their Top, each with a title strip above its area and
 * a gap below. The resulting slots answer which band is at a point, where an object sits on the
 * page and which slot holds a band. preparedPage turns the same slots into a one-page
 * PreparedPages with band frames, text objects and sample charts, for the page painter to draw.
 * The page grows past the paper when the bands need more room.
 */
#include "designer/DesignLayout.h"

#include "report/ChartDrawing.h"
#include "report/ChartLayout.h"
#include "report/HtmlText.h"
#include "report/TextMeasurer.h"
#include "report/TfrxChartView.h"
#include "report/TfrxDBDataset.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReportPage.h"

#include <QCoreApplication>

#include <algorithm>

namespace Qelvo {

namespace {
/** What a chart shows in the design, before any data: its look, not its values. */
const ChartSeries& designSample()
{
    // Built once, with four fixed values labelled A to D, so every chart shows the same shape in
    // the design.
    static const ChartSeries sample = [] {
        ChartSeries series;
        const double values[] = { 40, 30, 22, 12 };
        for (int i = 0; i < 4; ++i)
            series.add(QStringLiteral("%1").arg(QChar(u'A' + i)), values[i]);
        return series;
    }();
    return sample;
}
} // namespace

DesignLayout::DesignLayout(const TfrxReportPage& page)
    : m_page(page)
    , m_paper(page.paperSize())
{
    // Margins are in millimetres, scaled by fr1mm; the height is the paper's height less the top
    // and bottom margins.
    m_printable = QRectF(page.LeftMargin * fr1mm, page.TopMargin * fr1mm, page.printableWidth(),
        m_paper.height() - (page.TopMargin + page.BottomMargin) * fr1mm);
    std::vector<TfrxBand*> bands = page.bands();
    // A stable sort, so bands with equal Top keep the page's order.
    std::stable_sort(
        bands.begin(), bands.end(), [](const TfrxBand* a, const TfrxBand* b) { return a->Top < b->Top; });
    double y = m_printable.top();
    for (TfrxBand* band : bands) {
        BandSlot slot;
        slot.band = band;
        slot.label = QRectF(m_printable.left(), y, m_printable.width(), labelHeight);
        // A negative Height counts as 0. A band of Height 100 placed at y starts the next band at
        // y + labelHeight + 100 + bandGap.
        slot.area
            = QRectF(m_printable.left(), y + labelHeight, m_printable.width(), std::max(0.0, band->Height));
        y = slot.area.bottom() + bandGap;
        m_bands.push_back(slot);
    }
    // The layout is at least as large as the paper. When the stacked bands run past the paper, it
    // grows to the last gap plus the bottom margin.
    m_size = QSizeF(m_paper.width(), std::max(m_paper.height(), y + page.BottomMargin * fr1mm));
}

const BandSlot* DesignLayout::slotOf(const TfrxComponent* band) const
{
    for (const BandSlot& slot : m_bands)
        if (slot.band == band)
            return &slot;
    return nullptr;
}

// A band maps to its area. A direct child of a band maps to its Left and Top offset from that
// area. Anything else, such as an object nested deeper, maps to an empty rectangle.
QRectF DesignLayout::rectOnPage(const TfrxComponent& object) const
{
    if (const BandSlot* slot = slotOf(&object))
        return slot->area;
    if (const BandSlot* slot = slotOf(object.parent()))
        return QRectF(
            slot->area.left() + object.Left, slot->area.top() + object.Top, object.Width, object.Height);
    return {};
}

const BandSlot* DesignLayout::bandAt(const QPointF& point) const
{
    // The label and the area count together, so a point on the title strip also finds the band.
    // Points in the gaps between bands find none.
    for (const BandSlot& slot : m_bands)
        if (slot.label.united(slot.area).contains(point))
            return &slot;
    return nullptr;
}

QString DesignLayout::kindTitle(BandKind kind)
{
    // In BandKind's order; translated where shown, once the language is installed.
    static const char* const titles[] = { QT_TRANSLATE_NOOP("Qelvo::DesignLayout", "Título do relatório"),
        QT_TRANSLATE_NOOP("Qelvo::DesignLayout", "Cabeçalho da página"),
        QT_TRANSLATE_NOOP("Qelvo::DesignLayout", "Cabeçalho"),
        QT_TRANSLATE_NOOP("Qelvo::DesignLayout", "Cabeçalho de grupo"),
        QT_TRANSLATE_NOOP("Qelvo::DesignLayout", "Dados mestre"),
        QT_TRANSLATE_NOOP("Qelvo::DesignLayout", "Dados detalhe"),
        QT_TRANSLATE_NOOP("Qelvo::DesignLayout", "Dados subdetalhe"),
        QT_TRANSLATE_NOOP("Qelvo::DesignLayout", "Rodapé de grupo"),
        QT_TRANSLATE_NOOP("Qelvo::DesignLayout", "Rodapé da página"),
        QT_TRANSLATE_NOOP("Qelvo::DesignLayout", "Resumo do relatório") };
    // QT_TRANSLATE_NOOP only marks the strings, so the translation is looked up here on each call,
    // in the same context.
    return QCoreApplication::translate("Qelvo::DesignLayout", titles[int(kind)]);
}

QString DesignLayout::bandTitle(const TfrxBand& band)
{
    QString title = QStringLiteral("%1: %2").arg(kindTitle(band.kind()), band.name());
    if (const auto* data = dynamic_cast<const TfrxDataBand*>(&band)) {
        // A data band shows the linked dataset's UserName, or the stored DataSetName when none is
        // linked. A group header shows its condition instead.
        const QString dataSet = data->DataSet ? data->DataSet->UserName : data->DataSetName;
        if (!dataSet.isEmpty())
            title += QStringLiteral(" (%1)").arg(dataSet);
    } else if (const auto* group = dynamic_cast<const TfrxGroupHeader*>(&band);
               group && !group->Condition.isEmpty()) {
        title += QStringLiteral(" - %1").arg(group->Condition);
    }
    return title;
}

std::unique_ptr<PreparedPages> DesignLayout::preparedPage() const
{
    // One page of the layout's size, which can be taller than the paper.
    auto pages = std::make_unique<PreparedPages>();
    PreparedPage& out = pages->addPage(m_size);
    TextMeasurer measurer(*pages);
    for (const BandSlot& slot : m_bands) {
        const TfrxBand& band = *slot.band;
        // A band gets a drawn rectangle only when it has a frame type or a valid colour.
        if (band.Frame.Typ || band.Color.isValid()) {
            PreparedStyle style;
            style.font = pages->fontIndex(band.Font);
            style.frame = band.Frame;
            style.fill = band.Color;
            PreparedObject frame;
            frame.name = band.name();
            frame.rect = slot.area;
            frame.style = pages->styleIndex(style);
            out.objects.push_back(std::move(frame));
        }
        for (const auto& child : band.children()) {
            if (const auto* chart = dynamic_cast<const TfrxChartView*>(child.get())) {
                std::vector<PreparedObject> drawn;
                // Charts are drawn with the design sample at their page position, and every piece
                // they produce is added.
                drawChart(*chart, designSample(), rectOnPage(*chart).topLeft(), *pages, measurer, drawn);
                for (PreparedObject& object : drawn)
                    out.objects.push_back(std::move(object));
                continue;
            }
            const auto* memo = dynamic_cast<const TfrxMemoView*>(child.get());
            // Children other than charts and text objects are not drawn.
            if (!memo)
                continue;
            PreparedStyle style;
            style.font = pages->fontIndex(memo->Font);
            style.fill = memo->Color;
            style.frame = memo->Frame;
            style.hAlign = memo->HAlign;
            style.vAlign = memo->VAlign;
            style.wordWrap = memo->WordWrap;
            PreparedObject object;
            object.name = memo->name();
            object.style = pages->styleIndex(style);
            object.rect = rectOnPage(*memo);
            // The design shows the text as typed, expressions included; tags take effect as in print.
            QString text = memo->Text;
            // CRLF is replaced before a lone CR; otherwise each CRLF would become two line breaks.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text.replace(u'\r', u'\n');
            // Tags are parsed only when they are allowed and a < is present. The plain text and
            // its runs then replace the raw text.
            if (memo->AllowHTMLTags && text.contains(u'<')) {
                RichText rich = parseHtmlTags(text);
                object.text = rich.plain;
                object.runs = rich.runs;
            } else {
                object.text = text;
            }
            // The measurer fits the text into the object's rectangle with its style, giving the
            // single-line flag and the text position that the painter uses.
            const auto placement
                = measurer.place(object.text, object.runs, pages->style(object.style), object.rect.size());
            object.singleLine = placement.singleLine;
            object.textPos = placement.textPos;
            out.objects.push_back(std::move(object));
        }
    }
    return pages;
}

} // namespace Qelvo
