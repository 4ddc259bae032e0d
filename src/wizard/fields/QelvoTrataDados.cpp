/*
 * Writes and lists the field rows of qelvo_fields, and opens the wizard's windows through hooks.
 * UpdateFields and InsertFields turn every column after the first of a data set's current row into
 * SQL text through fieldValueSql. That text is null when blank, bare for the numeric columns, and
 * otherwise quoted for the server kind held in wizardState. CorrigePosicoes renumbers the
 * positioned rows and writes each one back through UpdateFields. The listing methods reopen a data
 * set on a report's fields, and SetConnection and SetServer store the shared state that the
 * quoting reads.
 */
#include "wizard/fields/QelvoTrataDados.h"

#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QDir>

namespace Qelvo {

namespace {
// The columns of a field row that hold numbers. The test is "occurs within",
// so only whole column names of the field table can match it.
const QLatin1String kNumericColumns("ID_REPORT,POSICAO,TAMANHO");

// A statement on a data set without a current row would name no row; there is
// nothing to write.
bool hasCurrentRow(const DataSet* dataSet)
{
    // A null, closed or empty data set all count as having no current row.
    return dataSet && dataSet->active() && !dataSet->isEmpty();
}

// Column 0 is skipped because it holds the row's id_field, which is used only in an update's
// WHERE. Values come out in column order, so data set column i is entry i-1 here.
QStringList valueTexts(DataSet* dataSet)
{
    QStringList values;
    const TServerKind kind = wizardState().ServerKind;
    for (int i = 1; i < dataSet->fieldCount(); ++i)
        values << fieldValueSql(dataSet->fieldDef(i).name, dataSet->field(i).asString(), kind);
    return values;
}
} // namespace

QString fieldValueSql(const QString& columnName, const QString& text, TServerKind kind)
{
    // Text made only of spaces becomes null even for text columns.
    if (text.trimmed().isEmpty())
        return QStringLiteral("null");
    if (QString(kNumericColumns).contains(asciiUpper(columnName))) {
        // Numbers come in the user's locale; SQL wants a decimal point.
        QString number = text;
        // Only the first comma becomes a point: "1,5" gives 1.5.
        const qsizetype comma = number.indexOf(u',');
        if (comma >= 0)
            number[comma] = u'.';
        return number;
    }
    return quotedLiteral(text, kind);
}

std::shared_ptr<IQelvoTrataDados> TQelvoTrataDados::New()
{
    return std::make_shared<TQelvoTrataDados>();
}

IQelvoTrataDados& TQelvoTrataDados::CorrigePosicoes()
{
    DataSet* fields = wizardState().SelectedFieldsDataSet;
    if (!fields || !fields->active())
        return *this;
    fields->disableControls();
    // The record number is kept so the cursor can return to the same row once the loop has moved
    // it.
    const int recNo = fields->recNo();
    try {
        // After IndexaPosicoes, each row takes its record number as posicao, so positions run 1..n
        // in the data set's order. Each row is stored at once through UpdateFields.
        ReportWizard().QelvoDatabase().IndexaPosicoes(fields, false);
        const int posicao = fields->fieldIndex(QStringLiteral("posicao"));
        for (fields->first(); !fields->eof(); fields->next()) {
            fields->edit();
            fields->setValue(posicao, fields->recNo());
            fields->post();
            UpdateFields(fields);
        }
        // The earlier row is restored only when the saved number is positive.
        if (recNo > 0)
            fields->setRecNo(recNo);
    } catch (...) {
        fields->enableControls();
        throw;
    }
    fields->enableControls();
    return *this;
}

IQelvoTrataDados& TQelvoTrataDados::ConfigFields()
{
    requireHook(
        windowHooks().showConfigFields, QT_TRANSLATE_NOOP("Qelvo::WindowHooks", "A janela de campos"))();
    return *this;
}

IQelvoTrataDados& TQelvoTrataDados::ConfigFiltros()
{
    requireHook(
        windowHooks().showConfigFiltros, QT_TRANSLATE_NOOP("Qelvo::WindowHooks", "A janela de filtros"))();
    return *this;
}

IQelvoTrataDados& TQelvoTrataDados::ConfigRelatorios()
{
    requireHook(windowHooks().showConfigRelatorios,
        QT_TRANSLATE_NOOP("Qelvo::WindowHooks", "A janela de configuração de relatórios"))();
    return *this;
}

IQelvoTrataDados& TQelvoTrataDados::UpdateFields(DataSet* ADataset)
{
    if (!hasCurrentRow(ADataset))
        return *this;
    const QStringList values = valueTexts(ADataset);
    // The statement is built one line per column, each followed by CRLF. For example, columns
    // field and posicao of row 7 give "UPDATE qelvo_fields SET", "FIELD = 'x',", "POSICAO = 3",
    // "WHERE id_field = 7".
    QStringList lines { QStringLiteral("UPDATE qelvo_fields SET") };
    for (int i = 1; i < ADataset->fieldCount(); ++i) {
        const bool last = i == ADataset->fieldCount() - 1;
        lines << asciiUpper(ADataset->fieldDef(i).name) + QLatin1String(" = ") + values.at(i - 1)
                + (last ? QString() : QStringLiteral(","));
    }
    lines << QStringLiteral("WHERE id_field = ") + ADataset->field(0).asString();
    QString statement;
    for (const QString& line : lines)
        statement += line + QLatin1String("\r\n");
    // A copy of each statement goes to update.sql in the temp directory before it is executed.
    writeTextFile(QDir(tempDir()).filePath(QStringLiteral("update.sql")), statement);
    ReportWizard().QelvoDatabase().ExecSQL(statement);
    return *this;
}

IQelvoTrataDados& TQelvoTrataDados::InsertFields(DataSet* ADataSet)
{
    if (!hasCurrentRow(ADataSet))
        return *this;
    QStringList columns;
    for (int i = 1; i < ADataSet->fieldCount(); ++i)
        columns << ADataSet->fieldDef(i).name;
    // Unlike in UpdateFields, the column names here keep the case the data set gives them.
    ReportWizard().QelvoDatabase().ExecSQL(QStringLiteral("INSERT INTO qelvo_fields (%1) VALUES (%2)")
                                               .arg(columns.join(u','), valueTexts(ADataSet).join(u',')));
    return *this;
}

IQelvoTrataDados& TQelvoTrataDados::ListaTodosFields(DataSet* ADataSet, qint32 AID_Report, bool AListaFiltros)
{
    // The second argument is either one space or the filter-only exclusion with spaces around it.
    // Either way, ORDER BY stays separated from the id.
    ReportWizard().QelvoDatabase().OpenQuery(ADataSet,
        QStringLiteral("SELECT * FROM qelvo_fields WHERE id_report = %1%2ORDER BY field_title")
            .arg(QString::number(AID_Report),
                AListaFiltros ? QStringLiteral(" ") : QStringLiteral(" AND field_filtro = 'N' ")));
    return *this;
}

IQelvoTrataDados& TQelvoTrataDados::ListaFieldsSelecionados(DataSet* ADataSet, qint32 AID_Report)
{
    ReportWizard().QelvoDatabase().OpenQuery(ADataSet,
        QStringLiteral(
            "SELECT * FROM qelvo_fields WHERE posicao is not null AND id_report = %1 ORDER BY posicao")
            .arg(AID_Report));
    return *this;
}

IQelvoTrataDados& TQelvoTrataDados::SetConnection(Connection* AConnection)
{
    wizardState().ActiveConnection = AConnection;
    return *this;
}

IQelvoTrataDados& TQelvoTrataDados::SetServer(const QString& AServer)
{
    serverKindFromText(AServer, wizardState().ServerKind);
    return *this;
}

} // namespace Qelvo
