/*
 * LayoutBuilder places report bands for one data source at a time on a page. The `dataSource`
 * method runs these steps in order: a master-only filter header, a group header per group field, a
 * caption header, the data band, nested sources through the `children` callback, then the footers
 * with sums. Every band helper shares cursor state. `m_top` grows by 10 for each band.
 * `m_memoLeft` restarts at 0 for each band and grows by each memo's width, so the memos sit side
 * by side. `m_title` and `m_topMemo` carry a master's title from `dataSource` into `titleBand`,
 * which clears both once it has used them.
 */
#include "LayoutBuilder.h"

#include "report/TfrxMemoView.h"

#include <cmath>

namespace Qelvo::Testing {

static const double rowHeight = 18.8976; // 0.5 cm
static const QColor lightGrey(245, 245, 245);

double fixed4(double value)
{
    // Keeps four decimals, so 1.23456 becomes 12345.6 after scaling, then 12346, then 1.2346.
    return std::nearbyint(value * 10000) / 10000; // ties to even
}

static double cm(double v)
{
    // Turns centimetres into page units through fr1cm and rounds the result to four decimals.
    return fixed4(v * fr1cm);
}

static double widthOf(const QString& text, double fallback)
{
    bool ok = false;
    // Accepts a comma as the decimal mark, so "2,5" gives 2.5. Empty or non-numeric text returns
    // the fallback instead.
    const double w = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok ? w : fallback;
}

LayoutBuilder::LayoutBuilder(TfrxReportPage* page)
    : m_page(page)
{
}

void LayoutBuilder::dataSource(int kind, const QString& name, TfrxDBDataset* dataSet,
                               const QList<LayoutField>& fields, const QString& description,
                               const std::function<void()>& children)
{
    // Indexes this table with kind 1 to 3. For kind 2 with name "Meus Itens", the band name is
    // "detail_MeusItens".
    static const char* kinds[] = {"", "master", "detail", "subdetail"};
    const QString bandName = QString(QLatin1String(kinds[kind]) + u'_' + name).remove(u' ');
    m_dataSetName = dataSet->UserName;
    m_grandTotal = false;
    m_title.clear();
    // Only a master opens with a header whose condition is always true; it shows the description
    // as a filter note.
    if (kind == 1) {
        m_title = name;
        groupBand(nullptr, description);
    }
    for (const LayoutField& f : fields)
        if (f.group)
            groupBand(&f, m_dataSetName);
    titleBand(fields);
    dataBand(kind, fields, bandName, dataSet);
    // Runs nested sources after this data band and before its footers, so their bands land between
    // them.
    if (children)
        children();
    // Restores this source's name, because the nested dataSource calls overwrite it.
    m_dataSetName = dataSet->UserName;
    // Adds one footer per group field, to match the group headers placed above.
    for (const LayoutField& f : fields)
        if (f.group)
            totalsBand(fields, dataSet, bandName);
    // The flag switches the master's final footer to a double frame, marking it as the grand
    // total.
    if (kind == 1) {
        m_grandTotal = true;
        totalsBand(fields, dataSet, bandName);
        m_grandTotal = false;
    }
}

void LayoutBuilder::groupBand(const LayoutField* field, const QString& text)
{
    auto* band = m_page->addBand<TfrxGroupHeader>();
    band->Top = m_top;
    band->Height = cm(0.6);
    band->Font.Name = QStringLiteral("Arial Narrow");
    band->Font.Size = 10;
    band->Font.Style = fsBold;
    band->Frame.Typ = ftBottom;
    band->Frame.Style = fsSolid;
    band->Stretched = true;
    band->ReprintOnNewPage = true;
    m_memoLeft = 0;
    if (field) {
        // For field regiao of data set Vendas, the condition is <Vendas."regiao"> and the text is
        // "Região: [Vendas."regiao"]".
        band->Condition = QStringLiteral("<%1.\"%2\">").arg(m_dataSetName, field->name);
        auto* m = memo(band, QStringLiteral("%1: [%2.\"%3\"]").arg(field->title, m_dataSetName, field->name), 19,
                       field->type);
        m->Font.Size = 10;
        m->Font.Style = fsBold | fsItalic;
        m->Top = cm(0.05);
    } else {
        band->Condition = QStringLiteral("true");
        if (!text.isEmpty()) {
            auto* m = memo(band, QStringLiteral("<b>Filtro dos Dados</b>\r\n") + text, 19, QStringLiteral("TEXTO"));
            m->Font.Size = 9;
            m->Font.Style = fsBold | fsItalic;
            m->Color = lightGrey;
            m->Top = cm(0.05);
        } else {
            // With no filter text, the header stays in place but takes no height.
            band->Height = 0;
        }
        band->ReprintOnNewPage = false;
    }
    // Advances the cursor by 10 whatever the band's real height is.
    m_top += 10;
}

void LayoutBuilder::titleBand(const QList<LayoutField>& fields)
{
    m_topMemo = 0;
    auto* band = m_page->addBand<TfrxHeader>();
    band->Top = m_top;
    band->Stretched = true;
    band->Height = fixed4(rowHeight + cm(0.05));
    band->Font.Name = QStringLiteral("Arial Narrow");
    band->Font.Size = 9;
    band->Font.Style = fsBold;
    band->Frame.Typ = ftBottom;
    band->Frame.Style = fsSolid;
    band->ReprintOnNewPage = true;
    m_top += 10;
    m_memoLeft = 0;
    // A title takes the first row, and m_topMemo moves the column captions down to the second row.
    if (!m_title.isEmpty()) {
        auto* title = band->addObject<TfrxMemoView>();
        title->StretchMode = smMaxHeight;
        title->AutoWidth = false;
        title->Width = cm(19);
        title->Height = rowHeight;
        title->Left = 0;
        title->Top = cm(0.02);
        title->AllowHTMLTags = true;
        title->Color = lightGrey;
        title->Font.Size = 12;
        title->Font.Style = fsBold;
        title->Text = m_title;
        title->HAlign = haCenter;
        band->Height = fixed4(2 * rowHeight + cm(0.1));
        m_topMemo = fixed4(rowHeight + cm(0.05));
    }
    m_title.clear();
    for (const LayoutField& f : fields) {
        if (f.group)
            continue;
        // Skips group fields because their group header already shows them. A missing width gives
        // 0 here, which memo turns into 5 cm.
        auto* m = memo(band, f.title, widthOf(f.widthCm, 0), f.type);
        m->Font.Style = fsBold | fsItalic;
        m->Font.Size = 9;
        m->Color = lightGrey;
    }
    m_topMemo = 0;
}

void LayoutBuilder::dataBand(int kind, const QList<LayoutField>& fields, const QString& bandName,
                             TfrxDBDataset* dataSet)
{
    TfrxDataBand* band = nullptr;
    if (kind == 1)
        band = m_page->addBand<TfrxMasterData>();
    else if (kind == 2)
        band = m_page->addBand<TfrxDetailData>();
    else
        band = m_page->addBand<TfrxSubdetailData>();
    band->setName(bandName);
    band->PrintIfDetailEmpty = true;
    band->Top = m_top;
    band->Stretched = true;
    band->Height = fixed4(rowHeight + cm(0.05));
    band->Font.Name = QStringLiteral("Arial Narrow");
    band->Font.Size = 9;
    band->Font.Style = 0;
    band->DataSet = dataSet;
    m_top += 10;
    m_memoLeft = 0;
    for (const LayoutField& f : fields)
        if (!f.group)
            memo(band, QStringLiteral("[%1.\"%2\"]").arg(dataSet->UserName, f.name), widthOf(f.widthCm, 0), f.type);
}

void LayoutBuilder::totalsBand(const QList<LayoutField>& fields, TfrxDBDataset* dataSet, const QString& bandName)
{
    m_memoLeft = 0;
    TfrxGroupFooter* band = nullptr;
    for (const LayoutField& f : fields) {
        // Falls back to 2 cm, so a field with no width still moves the column cursor.
        const double w = widthOf(f.widthCm, 2);
        if (f.total) {
            // Creates the footer only on the first total field. With no totals, no band is added
            // and m_top stays put.
            if (!band) {
                band = m_page->addBand<TfrxGroupFooter>();
                band->Top = m_top;
                band->Stretched = true;
                band->Height = fixed4(rowHeight + cm(0.05));
                band->Font.Name = QStringLiteral("Arial Narrow");
                band->Font.Size = 9;
                band->Font.Style = fsBold;
                band->Frame.Typ = ftTop;
                band->Frame.Style = m_grandTotal ? fsDouble : fsDot;
                m_top += 10;
            }
            // Sums the field over this band, for example [SUM(<Itens."valor">, detail_Itens)].
            memoTotal(band, QStringLiteral("[SUM(<%1.\"%2\">, %3)]").arg(dataSet->UserName, f.name, bandName), w,
                      f.type);
        } else if (!f.group) {
            // Skips the width of each visible column that has no total, so every sum lines up
            // under its own column.
            m_memoLeft += cm(w);
        }
    }
}

void LayoutBuilder::applyFormat(TfrxMemoView* m, const QString& type)
{
    if (type == u"DATA") {
        m->DisplayFormat.Kind = fkDateTime;
        m->DisplayFormat.FormatStr = QStringLiteral("dd/mm/yyyy");
    } else if (type == u"NUMERO") {
        m->DisplayFormat.Kind = fkNumeric;
        m->DisplayFormat.FormatStr = QStringLiteral("%2.0n");
        m->DisplayFormat.DecimalSeparator = QStringLiteral(",");
        m->DisplayFormat.ThousandSeparator = QStringLiteral(".");
        m->HAlign = haRight;
    } else if (!type.isEmpty() && QStringLiteral("NUMERO/VALOR").contains(type)) {
        m->DisplayFormat.Kind = fkNumeric;
        m->DisplayFormat.FormatStr = QStringLiteral("%2.2n");
        m->DisplayFormat.DecimalSeparator = QStringLiteral(",");
        m->DisplayFormat.ThousandSeparator = QStringLiteral(".");
        m->HAlign = haRight;
    } else {
        m->DisplayFormat.Kind = fkText;
    }
}

TfrxMemoView* LayoutBuilder::memo(TfrxBand* band, const QString& text, double widthCm, const QString& type)
{
    auto* m = band->addObject<TfrxMemoView>();
    m->StretchMode = smMaxHeight;
    m->AutoWidth = false;
    m->Height = rowHeight;
    m->Left = m_memoLeft;
    // A zero m_topMemo means the default top of 0.02 cm.
    m->Top = m_topMemo == 0 ? cm(0.02) : m_topMemo;
    m->ParentFont = true;
    m->AllowHTMLTags = true;
    m->Text = text;
    m->Color = clNone;
    applyFormat(m, type);
    // A width of zero or less becomes 5 cm, and the next memo starts where this one ends.
    m->Width = cm(widthCm > 0 ? widthCm : 5);
    m_memoLeft += m->Width;
    return m;
}

TfrxSysMemoView* LayoutBuilder::memoTotal(TfrxBand* band, const QString& text, double widthCm, const QString& type)
{
    auto* m = band->addObject<TfrxSysMemoView>();
    m->StretchMode = smMaxHeight;
    m->AutoWidth = false;
    m->Height = rowHeight;
    m->ParentFont = true;
    m->Text = text;
    applyFormat(m, type);
    // A total memo keeps the band's default top, and its width defaults to 2 cm, which matches the
    // fallback used in totalsBand.
    m->Width = cm(widthCm > 0 ? widthCm : 2);
    m->Left = m_memoLeft;
    m_memoLeft += m->Width;
    return m;
}

} // namespace Qelvo::Testing
