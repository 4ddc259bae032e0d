// The report layout, generated at every run from the field metadata of the
// report's data sources: group bands, column titles, data bands bound to the
// composed queries, and totals. Nothing of it is stored; teste.fr3 is only a
// copy for the user to look at.
#include "wizard/run/QelvoFastReport.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "report/TfrxBands.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReport.h"
#include "report/TfrxReportPage.h"
#include "report/TfrxVariables.h"
#include "wizard/DialogSeam.h"
#include "wizard/QelvoDatabase.h"
#include "wizard/QelvoReportWizard.h"
#include "wizard/WizardState.h"
#include "wizard/run/RunComponents.h"

namespace Qelvo {

namespace {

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

QString text(DataSet* fields, const char* name)
{
    return fields->fieldByName(QLatin1String(name)).asString();
}

/** The column width in cm from tamanho (locale decimal text); \a fallback when it is no number. */
Fixed4 widthOf(DataSet* fields, Fixed4 fallback)
{
    Fixed4 width;
    return Fixed4::fromLocaleText(text(fields, "tamanho"), width) ? width : fallback;
}

/**
 * User text inside a text object that also holds [expressions] (a group
 * title): written as a quoted literal when it has brackets, so "VALOR [R$]"
 * prints as typed instead of being read as an expression.
 */
QString literalInTemplate(const QString& text)
{
    if (!text.contains(u'[') && !text.contains(u']'))
        return text;
    return u'[' + TfrxVariables::quoted(text) + u']';
}

QString filterTextOf(qint32 idReport)
{
    const QString key = QString::number(idReport);
    for (const auto& entry : std::as_const(wizardState().FilterTexts)) {
        if (entry.first == key)
            return entry.second;
    }
    return {};
}

} // namespace

void applyDisplayFormat(TfrxMemoView* memo, const QString& fieldType)
{
    TfrxDisplayFormat& format = memo->DisplayFormat;
    if (fieldType == QLatin1String("DATA")) {
        format.Kind = fkDateTime;
        format.FormatStr = QStringLiteral("dd/mm/yyyy");
    } else if (fieldType == QLatin1String("NUMERO")
               || (!fieldType.isEmpty() && QStringLiteral("NUMERO/VALOR").contains(fieldType))) {
        format.Kind = fkNumeric;
        format.FormatStr = fieldType == QLatin1String("NUMERO") ? QStringLiteral("%2.0n") : QStringLiteral("%2.2n");
        format.DecimalSeparator = QStringLiteral(",");
        format.ThousandSeparator = QStringLiteral(".");
        memo->HAlign = haRight;
    } else {
        format.Kind = fkText;
        format.FormatStr.clear();
    }
}

void TQelvoFastReport::MontaBandas(qint32 AParentId, DataSourceLink* AParentLink)
{
    if (AParentId == 0)
        return;
    IQelvoDatabase& db = ReportWizard().QelvoDatabase();
    auto fields = db.CreateQuery(QString(), false, false);
    auto children = db.CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_reports WHERE id_report_pai = %1").arg(AParentId), false, true);

    for (children->first(); !children->eof(); children->next()) {
        FTotalizadorGeral = false;
        const QString tipo = text(children.get(), "tipo");
        const QString relatorio = text(children.get(), "relatorio");
        const QString idText = text(children.get(), "id_report");
        const qint32 idReport = integerOrZero(idText);
        const QString bandName = QStringLiteral("%1_%2").arg(tipo.mid(2), relatorio).remove(u' ');
        const QString dataSetName = QString(QStringLiteral("DB") + relatorio).remove(u' ');
        const QString linkName = QString(QStringLiteral("DS") + relatorio).remove(u' ');

        DataSourceLink* link = RunComponents::instance().createLink(linkName);
        FListaComponents << linkName;

        db.OpenQuery(fields.get(),
                     QStringLiteral("SELECT * FROM qelvo_fields WHERE id_report = %1 AND posicao IS NOT NULL ORDER BY posicao")
                         .arg(idText));

        const QString entry = filterTextOf(idReport);
        const qsizetype bar = entry.indexOf(u'|');
        const QString description = bar < 0 ? QString() : entry.left(bar);
        const QString sql = bar < 0 ? entry : entry.mid(bar + 1);

        std::unique_ptr<DataSet> query = db.CreateQuery(sql, false, false);
        countRows(query.get(), relatorio, tipo);
        if (tipo != QLatin1String("1-master"))
            db.SetMaster(query.get(), AParentLink ? AParentLink->dataSet : nullptr);
        try {
            query->open();
        } catch (const Error&) {
            // The user sees which SQL failed; the report goes on without its rows.
            dialogResponder().message(DialogResponder::Icon::None, applicationTitle(), sql);
        }
        DataSet* data = query.get();
        m_queries.push_back(std::move(query));
        link->dataSet = data;
        TfrxDBDataset* reportDataSet = CriaDataSet(dataSetName, data);

        FTitulo.clear();
        const bool master = tipo == QLatin1String("1-master");
        if (master) {
            FTitulo = relatorio;
            CriaBandaGrupo(nullptr, description);
        }
        for (fields->first(); !fields->eof(); fields->next()) {
            if (text(fields.get(), "agrupar") == QLatin1String("S"))
                CriaBandaGrupo(fields.get(), dataSetName);
        }
        CriaBandaTitulos(fields.get());
        const int kind = master ? 1 : tipo == QLatin1String("2-detail") ? 2 : tipo == QLatin1String("3-subdetail") ? 3 : 0;
        if (kind != 0)
            CriaBandaDados(kind, fields.get(), bandName, reportDataSet);

        MontaBandas(idReport, link);

        for (fields->first(); !fields->eof(); fields->next()) {
            if (text(fields.get(), "agrupar") == QLatin1String("S")) {
                const int row = fields->recNo();
                CriaBandaTotais(fields.get(), reportDataSet, bandName);
                fields->setRecNo(row);
            }
        }
        if (master) {
            FTotalizadorGeral = true;
            CriaBandaTotais(fields.get(), reportDataSet, bandName);
        }
    }
}

TfrxDBDataset* TQelvoFastReport::CriaDataSet(const QString& ADataSetName, DataSet* AQuery)
{
    const QString name = QStringLiteral("frx") + ADataSetName;
    TfrxDBDataset* dataSet = RunComponents::instance().createReportDataSet(name, AQuery);
    FListaComponents << name;
    TfrxReport* report = wizardState().ReportComponent;
    report->DataSets().Add(dataSet);
    report->EnabledDataSets().Add(dataSet);
    return dataSet;
}

void TQelvoFastReport::CriaBandaGrupo(DataSet* AFields, const QString& ATexto)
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
    if (AFields) {
        const QString fieldName = text(AFields, "field_name");
        band->Condition = QStringLiteral("<frx%1.\"%2\">").arg(ATexto, fieldName);
        TfrxMemoView* memo = CriaMemo(band,
                                      QStringLiteral("%1: [frx%2.\"%3\"]")
                                          .arg(literalInTemplate(text(AFields, "field_title")), ATexto, fieldName),
                                      Fixed4::fromDouble(19), text(AFields, "field_type"));
        memo->Font.Size = 10;
        memo->Font.Style = fsBold | fsItalic;
        memo->Top = cm(0.05).toDouble();
    } else {
        band->Condition = QStringLiteral("true");
        if (!ATexto.isEmpty()) {
            TfrxMemoView* memo = CriaMemo(band, QStringLiteral("<b>Filtro dos Dados</b>\r") + ATexto,
                                          Fixed4::fromDouble(19), QStringLiteral("TEXTO"));
            // The description holds the values the user typed: it prints as typed.
            memo->AllowExpressions = false;
            memo->Font.Size = 9;
            memo->Font.Style = fsBold | fsItalic;
            memo->Color = kLightGrey;
            memo->Top = cm(0.05).toDouble();
        } else {
            band->Height = 0;
        }
        band->ReprintOnNewPage = false;
    }
    FTop += 10;
}

void TQelvoFastReport::CriaBandaTitulos(DataSet* AFields)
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
    if (AFields->active()) {
        for (AFields->first(); !AFields->eof(); AFields->next()) {
            if (text(AFields, "agrupar") != QLatin1String("N"))
                continue;
            TfrxMemoView* memo = CriaMemo(band, text(AFields, "field_title"), widthOf(AFields, Fixed4()),
                                          text(AFields, "field_type"));
            memo->Font.Style = fsBold | fsItalic;
            memo->Font.Size = 9;
            memo->Color = kLightGrey;
            memo->AllowExpressions = false; // titles are text, whatever they hold
        }
    }
    FTopMemo = Fixed4();
}

void TQelvoFastReport::CriaBandaDados(int AKind, DataSet* AFields, const QString& ABandName, TfrxDBDataset* ADataSet)
{
    TfrxDataBand* band = nullptr;
    if (AKind == 1)
        band = FPage->addBand<TfrxMasterData>();
    else if (AKind == 2)
        band = FPage->addBand<TfrxDetailData>();
    else
        band = FPage->addBand<TfrxSubdetailData>();
    band->setName(ABandName);
    band->PrintIfDetailEmpty = true;
    band->Top = FTop;
    band->Stretched = true;
    band->Height = (FHeight + cm(0.05)).toDouble();
    band->Font = narrowFont(9, 0);
    band->setDataSet(ADataSet);
    FTop += 10;
    FMemoLeft = Fixed4();
    for (AFields->first(); !AFields->eof(); AFields->next()) {
        if (text(AFields, "agrupar") != QLatin1String("N"))
            continue;
        CriaMemo(band, QStringLiteral("[%1.\"%2\"]").arg(ADataSet->Name, text(AFields, "field_name")),
                 widthOf(AFields, Fixed4()), text(AFields, "field_type"));
    }
}

void TQelvoFastReport::CriaBandaTotais(DataSet* AFields, TfrxDBDataset* ADataSet, const QString& ABandName)
{
    FMemoLeft = Fixed4();
    TfrxGroupFooter* band = nullptr;
    for (AFields->first(); !AFields->eof(); AFields->next()) {
        const Fixed4 width = widthOf(AFields, Fixed4::fromDouble(2));
        if (text(AFields, "totalizar") == QLatin1String("S")) {
            if (!band) {
                band = FPage->addBand<TfrxGroupFooter>();
                band->Top = FTop;
                band->Stretched = true;
                band->Height = (FHeight + cm(0.05)).toDouble();
                band->Font = narrowFont(9, fsBold);
                band->Frame.Typ = ftTop;
                band->Frame.Style = FTotalizadorGeral ? fsDouble : fsDot;
                FTop += 10;
            }
            CriaMemoTotal(band,
                          QStringLiteral("[SUM(<%1.\"%2\">, %3)]").arg(ADataSet->Name, text(AFields, "field_name"), ABandName),
                          width, text(AFields, "field_type"));
        } else if (text(AFields, "agrupar") == QLatin1String("N")) {
            // Keeps the sums that follow under their columns.
            FMemoLeft += width.cmToUnits();
        }
    }
}

TfrxMemoView* TQelvoFastReport::CriaMemo(TfrxBand* AOwner, const QString& ATexto, Fixed4 AWidth, const QString& AFieldType)
{
    auto* memo = AOwner->addObject<TfrxMemoView>();
    memo->StretchMode = smMaxHeight;
    memo->AutoWidth = false;
    memo->Height = FHeight.toDouble();
    memo->Left = FMemoLeft.toDouble();
    memo->Top = (FTopMemo == Fixed4() ? cm(0.02) : FTopMemo).toDouble();
    memo->ParentFont = true;
    memo->AllowHTMLTags = true;
    memo->Text = ATexto;
    memo->Color = clNone;
    const Fixed4 widthCm = AWidth.isPositive() ? AWidth : Fixed4::fromDouble(5);
    applyDisplayFormat(memo, AFieldType);
    const Fixed4 width = widthCm.cmToUnits();
    memo->Width = width.toDouble();
    FMemoLeft += width;
    return memo;
}

TfrxSysMemoView* TQelvoFastReport::CriaMemoTotal(TfrxBand* AOwner, const QString& ATexto, Fixed4 AWidth,
                                                 const QString& AFieldType)
{
    auto* memo = AOwner->addObject<TfrxSysMemoView>();
    memo->StretchMode = smMaxHeight;
    memo->AutoWidth = false;
    memo->Height = FHeight.toDouble();
    memo->ParentFont = true;
    memo->Text = ATexto;
    const Fixed4 widthCm = AWidth.isPositive() ? AWidth : Fixed4::fromDouble(2);
    applyDisplayFormat(memo, AFieldType);
    const Fixed4 width = widthCm.cmToUnits();
    memo->Width = width.toDouble();
    memo->Left = FMemoLeft.toDouble();
    FMemoLeft += width;
    return memo;
}

} // namespace Qelvo
