// Editing commands of the designer window: clipboard, delete, align, new objects and bands.
#include "designer/ReportDesigner.h"

#include "designer/DataTree.h"
#include "designer/DesignCanvas.h"
#include "designer/DesignerPrompts.h"
#include "designer/ReportDocument.h"

#include "core/Errors.h"
#include "report/ReportXml.h"
#include "report/TfrxReport.h"

#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QMimeData>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Qelvo {

namespace {

// Clipboard format for copied objects: a QDataStream of XML fragments, one per view, with the memo
// texts also set as plain text joined by newlines.
const QString objectsMimeType = QStringLiteral("application/x-qelvo-report-objects");

// Writes the XML of one memo element with its rectangle in 15 significant digits. Text and
// Frame.Typ are only written when they are not empty, so an empty argument leaves the reader's
// default.
QByteArray memoFragment(const QRectF& rect, const QString& text, const QString& frame = {})
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("TfrxMemoView"));
    writer.writeAttribute(QStringLiteral("Left"), QString::number(rect.left(), 'g', 15));
    writer.writeAttribute(QStringLiteral("Top"), QString::number(rect.top(), 'g', 15));
    writer.writeAttribute(QStringLiteral("Width"), QString::number(rect.width(), 'g', 15));
    writer.writeAttribute(QStringLiteral("Height"), QString::number(rect.height(), 'g', 15));
    if (!text.isEmpty())
        writer.writeAttribute(QStringLiteral("Text"), text);
    if (!frame.isEmpty())
        writer.writeAttribute(QStringLiteral("Frame.Typ"), frame);
    writer.writeEndElement();
    return xml;
}

// Bands that print at the top of a page go above the others.
bool printsAtPageTop(BandKind kind)
{
    return kind == BandKind::ReportTitle || kind == BandKind::PageHeader;
}

} // namespace

// Chooses the band that new and pasted objects go into: the document's current band, otherwise the
// first data band in layout order, otherwise the first band laid out. The result is empty when
// there is no band, and callers treat that as nowhere to add.
QString ReportDesigner::targetBand() const
{
    if (TfrxBand* band = m_document->currentBand())
        return band->name();
    if (const DesignLayout* layout = m_canvas->layout()) {
        for (const BandSlot& slot : layout->bands()) // a data band first: that is where fields go
            if (dynamic_cast<TfrxDataBand*>(slot.band))
                return slot.band->name();
        if (!layout->bands().empty())
            return layout->bands().front().band->name();
    }
    return {};
}

// Only views are copied; bands in the selection are skipped. When no view is selected the
// clipboard is left as it was.
void ReportDesigner::copy()
{
    QList<QByteArray> fragments;
    QStringList texts;
    for (TfrxComponent* object : m_document->selectedObjects())
        if (auto* view = dynamic_cast<TfrxView*>(object)) {
            fragments << ReportXml::writeObject(*view);
            if (auto* memo = dynamic_cast<TfrxMemoView*>(view))
                texts << memo->Text;
        }
    if (fragments.isEmpty())
        return;
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << fragments;
    auto* mime = new QMimeData;
    mime->setData(objectsMimeType, data);
    mime->setText(texts.join(u'\n'));
    // QClipboard takes ownership of the QMimeData given to setMimeData.
    QGuiApplication::clipboard()->setMimeData(mime);
}

void ReportDesigner::cut()
{
    // Copies while the selection still holds the objects. Only views are removed, matching what
    // copy put on the clipboard, so a selected band is neither copied nor deleted.
    copy();
    QStringList views;
    for (TfrxComponent* object : m_document->selectedObjects())
        if (dynamic_cast<TfrxView*>(object))
            views << object->name();
    m_document->removeObjects(views, tr("Recortar"));
}

void ReportDesigner::paste()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const QString band = targetBand();
    if (!mime || !mime->hasFormat(objectsMimeType) || band.isEmpty())
        return;
    QList<QByteArray> fragments;
    QDataStream stream(mime->data(objectsMimeType));
    stream >> fragments;
    // Copies pasted on top of their originals move a little, so both can be seen.
    TfrxComponent* target = m_document->find(band);
    // Each fragment is read into a master-data band of a scratch report, so it becomes a real
    // object whose rectangle can be compared and shifted without touching the document. It is then
    // written back to XML for insertion.
    TfrxReport scratch;
    TfrxBand* holder = scratch.addPage()->addBand<TfrxMasterData>();
    std::vector<ObjectFragment> list;
    try {
        for (const QByteArray& xml : fragments) {
            TfrxComponent* copy = ReportXml::readObject(*holder, xml, size_t(-1), false);
            const bool covers
                = std::any_of(target->children().begin(), target->children().end(), [&](const auto& other) {
                      return ReportDocument::rectOf(*other) == ReportDocument::rectOf(*copy);
                  });
            if (covers) {
                // Only exact equality with an existing child's rectangle counts. A matching copy
                // moves by two grid steps right and two down, and this is done once, not repeated.
                copy->Left += 2 * DesignCanvas::gridStep;
                copy->Top += 2 * DesignCanvas::gridStep;
            }
            list.push_back({ band, size_t(-1), ReportXml::writeObject(*copy), false });
        }
        // All fragments go in together under one command label. If one fragment fails to read, the
        // exception skips this call and nothing is inserted.
        m_document->insertObjects(list, tr("Colar"));
    } catch (const Error& e) {
        designerPrompts().error(e.message());
    }
}

void ReportDesigner::deleteSelection()
{
    const auto selected = m_document->selectedObjects();
    if (selected.empty())
        return;
    QStringList names;
    for (TfrxComponent* object : selected) {
        // A band that still holds objects is removed only after a Yes (the question has no
        // Cancel). A declined band is left out, while views and empty bands are removed without
        // asking.
        if (auto* band = dynamic_cast<TfrxBand*>(object); band && !band->children().empty()) {
            const auto answer
                = designerPrompts().question(tr("Excluir a banda %1 e os %2 objetos dela?")
                                                 .arg(band->name(), QString::number(band->children().size())),
                    false);
            if (answer != DesignerPrompts::Answer::Yes)
                continue;
        }
        names << object->name();
    }
    m_document->removeObjects(names, tr("Excluir"));
}

void ReportDesigner::selectAll()
{
    QStringList names;
    // Collects the objects inside every band of the page but not the bands themselves.
    if (TfrxReportPage* page = m_document->page())
        for (TfrxBand* band : page->bands())
            for (const auto& child : band->children())
                names << child->name();
    m_document->setSelection(names);
}

void ReportDesigner::align(Align how)
{
    std::vector<TfrxComponent*> views;
    for (TfrxComponent* object : m_document->selectedObjects())
        if (dynamic_cast<TfrxView*>(object))
            views.push_back(object);
    // Only views are aligned; with fewer than two views nothing changes.
    if (views.size() < 2)
        return;
    // The first object selected is the one the others line up with.
    const QRectF anchor = ReportDocument::rectOf(*views.front());
    QStringList names;
    for (TfrxComponent* object : views)
        names << object->name();
    // The rectangles before and after are both passed to setGeometry together with the command
    // label.
    const ReportDocument::Geometry before = m_document->geometryOf(names);
    ReportDocument::Geometry after = before;
    for (auto& [name, r] : after) {
        switch (how) {
        case Align::Left:
            r.moveLeft(anchor.left());
            break;
        case Align::Right:
            r.moveRight(anchor.right());
            break;
        case Align::Top:
            r.moveTop(anchor.top());
            break;
        case Align::Bottom:
            r.moveBottom(anchor.bottom());
            break;
        case Align::CenterH:
            // Example: an anchor with left 10 and width 40 has its centre at 30, so a view 20 wide
            // moves to left 20.
            r.moveLeft(anchor.center().x() - r.width() / 2);
            break;
        case Align::CenterV:
            r.moveTop(anchor.center().y() - r.height() / 2);
            break;
        case Align::SameWidth:
            r.setWidth(anchor.width());
            break;
        case Align::SameHeight:
            r.setHeight(anchor.height());
            break;
        case Align::SameSize:
            r.setSize(anchor.size());
            break;
        }
        // Negative positions are clamped to 0. For example, a 60-wide view centred on an anchor
        // centred at 20 would get left −10, becomes 0, and is then no longer centred.
        r.moveLeft(std::max(0.0, r.left()));
        r.moveTop(std::max(0.0, r.top()));
    }
    m_document->setGeometry(before, after, tr("Alinhar"));
}

void ReportDesigner::addText()
{
    const QString band = targetBand();
    if (band.isEmpty()) {
        designerPrompts().error(tr("Inclua uma banda antes de incluir objetos."));
        return;
    }
    // A 3 cm × 0.5 cm memo at the band's top-left. Text editing opens on it only when exactly one
    // object was inserted.
    const QRectF rect(0, 0, 3 * fr1cm, 0.5 * fr1cm);
    const QStringList names = m_document->insertObjects(
        { { band, size_t(-1), memoFragment(rect, {}), false } }, tr("Incluir texto"));
    if (names.size() == 1)
        m_canvas->editText(dynamic_cast<TfrxMemoView*>(m_document->find(names.front())));
}

void ReportDesigner::addLine(Qt::Orientation orientation)
{
    // A line is a text object without text that draws one side of its frame:
    // it prints through the same painter as every other object.
    const QString band = targetBand();
    if (band.isEmpty()) {
        designerPrompts().error(tr("Inclua uma banda antes de incluir objetos."));
        return;
    }
    const bool horizontal = orientation == Qt::Horizontal;
    // Horizontal: 5 cm wide, one grid step tall, drawing its top frame side. Vertical: one grid
    // step wide, 0.5 cm tall, drawing its left side.
    const QRectF rect(0, 0, horizontal ? 5 * fr1cm : DesignCanvas::gridStep,
        horizontal ? DesignCanvas::gridStep : 0.5 * fr1cm);
    m_document->insertObjects(
        { { band, size_t(-1),
            memoFragment(rect, {}, horizontal ? QStringLiteral("ftTop") : QStringLiteral("ftLeft")),
            false } },
        tr("Incluir linha"));
}

void ReportDesigner::addField(
    const QString& band, const QPointF& at, const QString& dataSet, const QString& field)
{
    // The caller names the band and the drop point, so targetBand is not used here; the memo text
    // comes from DataTree::textFor.
    const QRectF rect(at, QSizeF(3 * fr1cm, 0.5 * fr1cm));
    m_document->insertObjects(
        { { band, size_t(-1), memoFragment(rect, DataTree::textFor(dataSet, field)), false } },
        tr("Incluir campo"));
}

void ReportDesigner::addBand(BandKind kind)
{
    TfrxReportPage* page = m_document->page();
    if (!page)
        return;
    // Bands print in order of Top: a new one goes after the others, page-top bands before them.
    double top = 0;
    const auto bands = page->bands();
    if (!bands.empty()) {
        const auto [low, high] = std::minmax_element(
            bands.begin(), bands.end(), [](TfrxBand* a, TfrxBand* b) { return a->Top < b->Top; });
        // Example: with bands at Top 0 and 100, a new page header gets −10 and a new data band
        // gets 110.
        top = printsAtPageTop(kind) ? (*low)->Top - 10 : (*high)->Top + 10;
    }
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    // The element is named by the band kind's class name, and it is inserted under the page's name
    // with a height of 0.5 cm.
    writer.writeStartElement(QLatin1String(bandClass(kind).className));
    writer.writeAttribute(QStringLiteral("Top"), QString::number(top, 'g', 15));
    writer.writeAttribute(QStringLiteral("Height"), QString::number(0.5 * fr1cm, 'g', 15));
    writer.writeEndElement();
    m_document->insertObjects({ { page->name(), size_t(-1), xml, false } }, tr("Incluir banda"));
}

} // namespace Qelvo
