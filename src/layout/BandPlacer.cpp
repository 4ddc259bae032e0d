// The generated layout of a report: group bands, column titles, data bands
// and totals, placed from the field metadata. Nothing of it is stored; a run
// builds it anew into the template's page.
#include "layout/BandPlacer.h"

#include "core/Errors.h"
#include "report/TfrxBands.h"
#include "report/TfrxChartView.h"
#include "report/TfrxDBDataset.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReportPage.h"
#include "report/TfrxVariables.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

#include <algorithm>

namespace Qelvo {

namespace {

struct BandPlacerTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ReportLayout)
};

const QColor kLightGrey(245, 245, 245);

Fixed4 cm(double centimetres)
{
    return Fixed4::fromDouble(centimetres).cmToUnits();
}

TfrxFont narrowFont(double size, int style)
{
    TfrxFont font;
    font.Name = QStringLiteral("Arial Narrow");
    font.Size = size;
    font.Style = style;
    return font;
}

/**
 * User text inside a text object that also holds markup or [expressions]:
 * given as a quoted literal expression, whose value prints exactly as typed
 * (no tags obeyed, no brackets read as expressions).
 */
QString literalExpression(const QString& text)
{
    return u'[' + TfrxVariables::quoted(text) + u']';
}

/** A group title as typed; only a title with brackets needs the literal form. */
QString titleInTemplate(const QString& text)
{
    if (!text.contains(u'[') && !text.contains(u']'))
        return text;
    return literalExpression(text);
}

/** How values of a field type print: shared by values, totals and charts. */
TfrxDisplayFormat displayFormatOf(const QString& fieldType)
{
    TfrxDisplayFormat format;
    const FieldDisplay display = fieldDisplayOf(fieldType);
    if (display == FieldDisplay::Date) {
        format.Kind = fkDateTime;
        format.FormatStr = QStringLiteral("dd/mm/yyyy");
    } else if (display != FieldDisplay::Text) {
        format.Kind = fkNumeric;
        format.FormatStr
            = display == FieldDisplay::WholeNumber ? QStringLiteral("%2.0n") : QStringLiteral("%2.2n");
        format.DecimalSeparator = QStringLiteral(",");
        format.ThousandSeparator = QStringLiteral(".");
    }
    return format;
}

/** The field type's display format and alignment, shared by values and totals. */
void applyFieldFormat(TfrxMemoView* memo, const QString& fieldType)
{
    memo->DisplayFormat = displayFormatOf(fieldType);
    if (memo->DisplayFormat.Kind == fkNumeric)
        memo->HAlign = haRight;
}

} // namespace

BandPlacer::BandPlacer(TfrxReportPage* page)
    : FHeight(rowHeight())
    , FPage(page)
{
}

Fixed4 BandPlacer::rowHeight()
{
    return cm(0.5);
}

void BandPlacer::placeDataSource(
    const LayoutSource& source, TfrxDBDataset* dataSet, const std::function<void()>& children)
{
    if (!source.isMaster()) {
        placeSource(source, dataSet, children);
        return;
    }
    PlacedMaster placed { source, dataSet, FTop, {} };
    const size_t before = FPage->bands().size();
    placeSource(source, dataSet, children);
    const std::vector<TfrxBand*> bands = FPage->bands();
    placed.bands.assign(bands.begin() + qsizetype(before), bands.end());
    m_masters.push_back(std::move(placed));
}

void BandPlacer::replaceWithNoRows(size_t index)
{
    PlacedMaster& placed = m_masters.at(index);
    for (TfrxBand* band : placed.bands)
        FPage->removeChild(band);
    // Its bands held Tops from placed.top on, 10 apart: the three of the
    // empty layout fit there, before whatever followed it.
    const int savedTop = FTop;
    FTop = placed.top;
    placed.source.noRows = true;
    const size_t before = FPage->bands().size();
    placeSource(placed.source, placed.dataSet, {});
    const std::vector<TfrxBand*> bands = FPage->bands();
    placed.bands.assign(bands.begin() + qsizetype(before), bands.end());
    FTop = savedTop;
}

void BandPlacer::placeSource(
    const LayoutSource& source, TfrxDBDataset* dataSet, const std::function<void()>& children)
{
    checkWidths(source.fields);
    FTotalizadorGeral = false;
    const QString bandName = bandNameOf(source);
    FTitulo.clear();
    if (source.isMaster()) {
        m_chartDrawn = false;
        FTitulo = source.relatorio;
        CriaBandaGrupo(nullptr, source.description);
        if (!source.notices.isEmpty())
            fillFilterBox(FFilterBox, source.description, source.notices);
        if (source.noRows) {
            // Nothing to group, total or follow: the reader sees the filter,
            // the columns and why the report is empty.
            CriaBandaTitulos(source.fields);
            CriaBandaSemDados(bandName);
            return;
        }
    }
    for (const LayoutField& field : source.fields) {
        if (field.isGroup())
            CriaBandaGrupo(&field, dataSetNameOf(source));
    }
    CriaBandaTitulos(source.fields);
    if (const std::optional<CatalogueKind> kind = source.kind(); kind && catalogueKindRow(*kind).dataSource)
        CriaBandaDados(*kind, source.fields, bandName, dataSet);
    if (source.hidesRowsWithoutDetails && m_lastDataBand)
        m_lastDataBand->PrintIfDetailEmpty = false;
    // The data sources below report their totalled fields here as they are placed.
    m_rolling.emplace_back();
    if (children)
        children();
    const QList<RolledTotal> rolled = m_rolling.back();
    m_rolling.pop_back();
    // The engine pairs footers with groups innermost first: the first totals
    // band closes the last group field.
    QList<const LayoutField*> groups;
    for (const LayoutField& field : source.fields) {
        if (field.isGroup())
            groups.prepend(&field);
    }
    for (const LayoutField* group : std::as_const(groups)) {
        const QString value = QStringLiteral("[frx%1.\"%2\"]").arg(dataSetNameOf(source), group->name);
        CriaBandaTotais(source.fields, dataSet, bandName,
            BandPlacerTexts::tr("Total %1: %2").arg(titleInTemplate(group->title), value), group->type,
            rolled);
    }
    if (source.isMaster()) {
        FTotalizadorGeral = true;
        CriaBandaTotais(source.fields, dataSet, bandName, BandPlacerTexts::tr("Total geral"),
            QStringLiteral("TEXTO"), rolled);
        if (source.totalsChart && canChartTotals(source.fields, rolled)) {
            CriaBandaGrafico(source.fields, dataSet, bandName, rolled);
            m_chartDrawn = true;
        }
        return;
    }
    // A detail's totals close each of its master's rows, and go up into the
    // totals of the data sources above it.
    CriaBandaTotais(source.fields, dataSet, bandName,
        BandPlacerTexts::tr("Total %1:").arg(titleInTemplate(source.relatorio)), QStringLiteral("TEXTO"),
        rolled);
    if (!m_rolling.empty()) {
        QList<RolledTotal>& above = m_rolling.back();
        for (const LayoutField& field : source.fields) {
            if (field.isTotalled())
                above.append({ field, dataSet->Name, bandName });
        }
        above.append(rolled);
    }
}

QString BandPlacer::chartTitle(const QString& totalTitle, const QString& groupTitle)
{
    return BandPlacerTexts::tr("%1 por %2").arg(totalTitle, groupTitle);
}

namespace {
/** The first of \a fields that \a test holds for; nullptr when none does. */
const LayoutField* firstField(const QList<LayoutField>& fields, bool (LayoutField::*test)() const)
{
    const auto found
        = std::find_if(fields.begin(), fields.end(), [&](const LayoutField& f) { return (f.*test)(); });
    return found == fields.end() ? nullptr : &*found;
}
} // namespace

bool BandPlacer::canChartTotals(const QList<LayoutField>& fields, const QList<RolledTotal>& rolled)
{
    return firstField(fields, &LayoutField::isGroup)
        && (firstField(fields, &LayoutField::isTotalled) || !rolled.isEmpty());
}

void BandPlacer::CriaBandaGrafico(const QList<LayoutField>& fields, TfrxDBDataset* dataSet,
    const QString& bandName, const QList<RolledTotal>& rolled)
{
    const LayoutField* group = firstField(fields, &LayoutField::isGroup); // the outermost group
    const LayoutField* total = firstField(fields, &LayoutField::isTotalled);
    // Without a total of its own, the master's chart sums its first detail total per group.
    QString valueSet = dataSet->Name;
    QString valueBand = bandName;
    if (!total && !rolled.isEmpty()) {
        total = &rolled.first().field;
        valueSet = rolled.first().dataSetName;
        valueBand = rolled.first().bandName;
    }
    if (!group || !total)
        return;
    // A footer of its own, after the grand total: it prints once after all rows,
    // and moves to a new page whole (alone) when it does not fit.
    auto* band = FPage->addBand<TfrxGroupFooter>();
    band->DataBand = bandName;
    band->Top = FTop;
    FTop += 10;
    band->Height = cm(8).toDouble();
    band->Font = narrowFont(9, 0);
    auto* chart = band->addObject<TfrxChartView>();
    chart->Left = 0;
    chart->Top = cm(0.3).toDouble();
    chart->Width = FPage->printableWidth();
    chart->Height = cm(7.5).toDouble();
    chart->Kind = fieldDisplayOf(group->type) == FieldDisplay::Date ? ckLine : ckHorizontalBars;
    // The detail's rows carry the value; the master's current row gives their group.
    chart->DataBand = valueBand;
    chart->Category = QStringLiteral("<%1.\"%2\">").arg(dataSet->Name, group->name);
    chart->Value = QStringLiteral("<%1.\"%2\">").arg(valueSet, total->name);
    chart->Title = chartTitle(total->title, group->title);
    chart->DisplayFormat = displayFormatOf(total->type);
}

void BandPlacer::CriaBandaGrupo(const LayoutField* field, const QString& text)
{
    auto* band = FPage->addBand<TfrxGroupHeader>();
    band->Top = FTop;
    band->Height = (FHeight + cm(0.1)).toDouble();
    band->Font = narrowFont(10, fsBold);
    band->Frame.Typ = ftBottom;
    band->Frame.Style = fsSolid;
    band->Stretched = true;
    band->ReprintOnNewPage = true;
    FMemoLeft = Fixed4();
    if (field) {
        band->Condition = QStringLiteral("<frx%1.\"%2\">").arg(text, field->name);
        TfrxMemoView* memo = CriaMemo(band,
            QStringLiteral("%1: [frx%2.\"%3\"]").arg(titleInTemplate(field->title), text, field->name),
            Fixed4::fromDouble(19), field->type);
        memo->Font.Size = 10;
        memo->Font.Style = fsBold | fsItalic;
        memo->Top = cm(0.05).toDouble();
    } else {
        band->Condition = QStringLiteral("true");
        band->ReprintOnNewPage = false;
        FFilterBox = band;
        fillFilterBox(band, text, {});
    }
    FTop += 10;
}

void BandPlacer::fillFilterBox(TfrxGroupHeader* band, const QString& description, const QStringList& notices)
{
    while (!band->children().empty())
        band->removeChild(band->children().back().get());
    if (description.isEmpty() && notices.isEmpty()) {
        band->Height = 0;
        return;
    }
    band->Height = (rowHeight() + cm(0.1)).toDouble();
    // The heading and the colour are markup; what the user typed and the
    // data-source names print exactly as they are, tags and brackets included.
    QStringList lines;
    if (!description.isEmpty()) {
        // One line per data source that has filters; each printed as typed.
        QStringList described;
        for (const QString& line : description.split(u'\n'))
            described << literalExpression(line);
        lines << QStringLiteral("<b>%1</b>\r").arg(BandPlacerTexts::tr("Filtro dos Dados"))
                + described.join(u'\r');
    }
    for (const QString& notice : notices)
        lines << QStringLiteral("<font color=\"#a00000\">%1</font>").arg(literalExpression(notice));
    auto* memo = band->addObject<TfrxMemoView>();
    memo->Top = cm(0.05).toDouble();
    memo->AllowHTMLTags = true;
    memo->Color = kLightGrey;
    memo->Text = lines.join(u'\r');
    memo->StretchMode = smMaxHeight;
    memo->AutoWidth = false;
    memo->Height = rowHeight().toDouble();
    memo->ParentFont = true;
    applyFieldFormat(memo, QStringLiteral("TEXTO"));
    memo->Left = 0;
    memo->Width = cm(19).toDouble();
    memo->Font.Size = 9;
    memo->Font.Style = fsBold | fsItalic;
}

void BandPlacer::CriaBandaSemDados(const QString& bandName)
{
    auto* band = FPage->addBand<TfrxMasterData>();
    band->setName(bandName);
    band->RowCount = 1;
    band->Top = FTop;
    band->Stretched = true;
    band->Height = (FHeight + cm(0.05)).toDouble();
    band->Font = narrowFont(9, fsItalic);
    FTop += 10;
    FMemoLeft = Fixed4();
    TfrxMemoView* memo = CriaMemo(band, BandPlacerTexts::tr("Nenhum registro atende ao filtro."),
        Fixed4::fromDouble(19), QStringLiteral("TEXTO"));
    memo->AllowExpressions = false;
}

void BandPlacer::CriaBandaTitulos(const QList<LayoutField>& fields)
{
    FTopMemo = Fixed4();
    auto* band = FPage->addBand<TfrxHeader>();
    band->Top = FTop;
    band->Stretched = true;
    band->Height = (FHeight + cm(0.05)).toDouble();
    band->Font = narrowFont(9, fsBold);
    band->Frame.Typ = ftBottom;
    band->Frame.Style = fsSolid;
    band->ReprintOnNewPage = true;
    FTop += 10;
    FMemoLeft = Fixed4();
    if (!FTitulo.isEmpty()) {
        // Made directly, not through CriaMemo: the title leaves FMemoLeft at 0.
        auto* title = band->addObject<TfrxMemoView>();
        title->StretchMode = smMaxHeight;
        title->AutoWidth = false;
        title->Width = cm(19).toDouble();
        title->Height = FHeight.toDouble();
        title->Left = 0;
        title->Top = cm(0.02).toDouble();
        title->AllowHTMLTags = true;
        title->Color = kLightGrey;
        title->Font.Size = 12;
        title->Font.Style = fsBold;
        title->Text = FTitulo;
        title->HAlign = haCenter;
        title->AllowExpressions = false;
        band->Height = (FHeight * 2 + cm(0.1)).toDouble();
        FTopMemo = FHeight + cm(0.05);
    }
    FTitulo.clear();
    for (const LayoutField& field : fields) {
        if (!field.isColumn())
            continue;
        TfrxMemoView* memo = CriaMemo(band, field.title, widthOf(field, Fixed4()), field.type);
        memo->Font.Style = fsBold | fsItalic;
        memo->Font.Size = 9;
        memo->Color = kLightGrey;
        memo->AllowExpressions = false; // titles are text, whatever they hold
    }
    FTopMemo = Fixed4();
}

void BandPlacer::CriaBandaDados(
    CatalogueKind kind, const QList<LayoutField>& fields, const QString& bandName, TfrxDBDataset* dataSet)
{
    TfrxDataBand* band = nullptr;
    if (kind == CatalogueKind::Master)
        band = FPage->addBand<TfrxMasterData>();
    else if (kind == CatalogueKind::Detail)
        band = FPage->addBand<TfrxDetailData>();
    else
        band = FPage->addBand<TfrxSubdetailData>();
    band->setName(bandName);
    m_lastDataBand = band;
    band->PrintIfDetailEmpty = true;
    band->Top = FTop;
    band->Stretched = true;
    band->Height = (FHeight + cm(0.05)).toDouble();
    band->Font = narrowFont(9, 0);
    band->setDataSet(dataSet);
    FTop += 10;
    FMemoLeft = Fixed4();
    for (const LayoutField& field : fields) {
        if (!field.isColumn())
            continue;
        CriaMemo(band, QStringLiteral("[%1.\"%2\"]").arg(dataSet->Name, field.name), widthOf(field, Fixed4()),
            field.type);
    }
}

void BandPlacer::CriaBandaTotais(const QList<LayoutField>& fields, TfrxDBDataset* dataSet,
    const QString& bandName, const QString& label, const QString& labelType, const QList<RolledTotal>& rolled)
{
    FMemoLeft = Fixed4();
    TfrxGroupFooter* band = nullptr;
    const auto createBand = [&] {
        band = FPage->addBand<TfrxGroupFooter>();
        // Its sums may take a detail's rows too; the groups it closes are this band's.
        band->DataBand = bandName;
        band->Top = FTop;
        band->Stretched = true;
        band->Height = (FHeight + cm(0.05)).toDouble();
        band->Font = narrowFont(9, fsBold);
        band->Frame.Typ = ftTop;
        band->Frame.Style = FTotalizadorGeral ? fsDouble : fsDot;
        FTop += 10;
    };
    // The columns before the first sum leave room for the label.
    Fixed4 roomCm;
    for (const LayoutField& field : fields) {
        if (field.isTotalled())
            break;
        if (field.isColumn())
            roomCm += widthOf(field, Fixed4::fromDouble(2));
    }
    for (const LayoutField& field : fields) {
        const Fixed4 width = widthOf(field, Fixed4::fromDouble(2));
        if (field.isTotalled()) {
            if (!band)
                createBand();
            CriaMemoTotal(band,
                QStringLiteral("[SUM(<%1.\"%2\">, %3)]").arg(dataSet->Name, field.name, bandName), width,
                field.type);
        } else if (field.isColumn()) {
            // Keeps the sums that follow under their columns.
            FMemoLeft += width.cmToUnits();
        }
    }
    if (!rolled.isEmpty()) {
        if (!band)
            createBand();
        placeRolledTotals(band, rolled);
    }
    if (band && !label.isEmpty())
        labelTotals(band, label, labelType, roomCm);
}

void BandPlacer::placeRolledTotals(TfrxGroupFooter* band, const QList<RolledTotal>& rolled)
{
    const Fixed4 titleCm = Fixed4::fromDouble(3);
    Fixed4 needed;
    for (const RolledTotal& total : rolled)
        needed += (titleCm + widthOf(total.field, Fixed4::fromDouble(2))).cmToUnits();
    const Fixed4 pageWidth = cm(19);
    double top = 0;
    if ((FMemoLeft + needed).raw() > pageWidth.raw()) {
        // No room after the master's columns: a line of their own, at the right edge.
        top = band->Height;
        band->Height += FHeight.toDouble();
        FMemoLeft
            = needed.raw() > pageWidth.raw() ? Fixed4() : Fixed4::fromRaw(pageWidth.raw() - needed.raw());
    }
    for (const RolledTotal& total : rolled) {
        TfrxMemoView* title = CriaMemo(band, total.field.title, titleCm, QStringLiteral("TEXTO"));
        title->AllowExpressions = false; // a title prints as typed
        title->HAlign = haRight;
        title->Top = top;
        TfrxSysMemoView* sum = CriaMemoTotal(band,
            QStringLiteral("[SUM(<%1.\"%2\">, %3)]").arg(total.dataSetName, total.field.name, total.bandName),
            widthOf(total.field, Fixed4::fromDouble(2)), total.field.type);
        sum->Top = top;
    }
}

void BandPlacer::labelTotals(TfrxGroupFooter* band, const QString& label, const QString& type, Fixed4 roomCm)
{
    // Beside the sums when the columns before them leave room; else on a line of its own above them.
    const bool beside = roomCm.raw() >= Fixed4::fromDouble(2).raw();
    if (!beside) {
        for (const auto& object : band->children())
            object->Top += FHeight.toDouble();
        band->Height += FHeight.toDouble();
    }
    FMemoLeft = Fixed4();
    TfrxMemoView* memo = CriaMemo(band, label, beside ? roomCm : Fixed4::fromDouble(19), type);
    memo->HAlign = haLeft;
    memo->Top = 0;
}

TfrxMemoView* BandPlacer::CriaMemo(
    TfrxBand* owner, const QString& text, Fixed4 widthCm, const QString& fieldType)
{
    auto* memo = owner->addObject<TfrxMemoView>();
    memo->Top = (FTopMemo == Fixed4() ? cm(0.02) : FTopMemo).toDouble();
    memo->AllowHTMLTags = true;
    memo->Color = clNone;
    memo->Text = text;
    place(memo, widthCm, Fixed4::fromDouble(5), fieldType);
    return memo;
}

TfrxSysMemoView* BandPlacer::CriaMemoTotal(
    TfrxBand* owner, const QString& text, Fixed4 widthCm, const QString& fieldType)
{
    auto* memo = owner->addObject<TfrxSysMemoView>();
    memo->Text = text;
    place(memo, widthCm, Fixed4::fromDouble(2), fieldType);
    return memo;
}

void BandPlacer::place(TfrxMemoView* memo, Fixed4 widthCm, Fixed4 defaultWidthCm, const QString& fieldType)
{
    memo->StretchMode = smMaxHeight;
    memo->AutoWidth = false;
    memo->Height = FHeight.toDouble();
    memo->ParentFont = true;
    applyFieldFormat(memo, fieldType);
    const Fixed4 width = (widthCm.isPositive() ? widthCm : defaultWidthCm).cmToUnits();
    memo->Left = FMemoLeft.toDouble();
    memo->Width = width.toDouble();
    FMemoLeft += width;
}

Fixed4 BandPlacer::widthOf(const LayoutField& field, Fixed4 fallbackCm) const
{
    return field.widthCm ? Fixed4::fromDouble(*field.widthCm) : fallbackCm;
}

void BandPlacer::checkWidths(const QList<LayoutField>& fields) const
{
    // A column wider than the paper is a typing slip, and lengths that large
    // would overflow the layout's fixed-point geometry.
    const double limitCm = std::max(FPage->PaperWidth, FPage->PaperHeight) / 10.0;
    for (const LayoutField& field : fields) {
        const QString named = field.title.isEmpty() ? field.name : field.title;
        if (field.widthCm && !std::isfinite(*field.widthCm))
            throw ConversionError(
                BandPlacerTexts::tr("A largura do campo \"%1\" não é um número.").arg(named));
        if (field.widthCm && (*field.widthCm < 0 || *field.widthCm > limitCm))
            throw ConversionError(
                BandPlacerTexts::tr("A largura do campo \"%1\" (%2 cm) está fora da faixa de 0 a %3 cm.")
                    .arg(named, QLocale().toString(*field.widthCm), QLocale().toString(limitCm)));
    }
}

} // namespace Qelvo
