/*
 * Carries out the wizard's list and dialog requests. Table and view names come from queries built
 * by TQelvoGetSQL and run through the wizard's database. The filter operator keys are a fixed
 * list. Messages, questions and errors go to the dialog responder under the application title.
 */
#include "wizard/facade/TQelvoComponents.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "layout/CatalogueKind.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/gateway/QelvoGetSQL.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoReportWizard.h"

#include <QDir>

namespace Qelvo {

std::shared_ptr<IQelvoComponents> TQelvoComponents::New()
{
    return std::make_shared<TQelvoComponents>();
}

IQelvoComponents& TQelvoComponents::ListaTablesView(QStringList& AList)
{
    AList.clear();
    const auto getSql = TQelvoGetSQL::New();
    // Views first, then tables, appended to a list emptied above. A server whose command text is
    // empty adds nothing for that kind.
    for (const QString& command : { getSql->GetShowViews(), getSql->GetShowTables() }) {
        if (command.isEmpty())
            continue;
        std::unique_ptr<DataSet> query = ReportWizard().QelvoDatabase().CreateQuery(command, false, true);
        for (query->first(); !query->eof(); query->next()) {
            const QString name = query->field(0).asString();
            // Names containing qelvo_ in any letter case are left out, which hides the catalogue
            // tables such as qelvo_reports and qelvo_fields.
            if (!name.toLower().contains(QLatin1String("qelvo_")))
                AList << name;
        }
    }
    return *this;
}

IQelvoComponents& TQelvoComponents::PopulaComboFiltro(QStringList& ACombo)
{
    // Operator keys, compared as they stand; a list shows shownOperatorName() of each.
    ACombo = QStringList { QString(), QStringLiteral("Igual A"), QStringLiteral("Entre"),
        QStringLiteral("Maior que"), QStringLiteral("Menor que"), QStringLiteral("Diferente de"),
        QStringLiteral("Inicia com") };
    return *this;
}

IQelvoComponents& TQelvoComponents::ValidaTipoBanda(const QString& ATipo)
{
    if (isDataSourceTipo(ATipo))
        return *this;
    // An unsuitable type is told to the user; SilentAbort then ends the calling action.
    dialogResponder().message(DialogResponder::Icon::None, applicationTitle(), notADataSourceText());
    throw SilentAbort();
}

IQelvoComponents& TQelvoComponents::Mensagem(const QString& AMensagem)
{
    dialogResponder().message(DialogResponder::Icon::Information, applicationTitle(), AMensagem);
    return *this;
}

bool TQelvoComponents::Pergunta(const QString& ATitulo, const QString& AMensagem, bool ASetButtonNo)
{
    return dialogResponder().question(ATitulo, AMensagem, ASetButtonNo);
}

IQelvoComponents& TQelvoComponents::MostraErro(const QString& AMensagem)
{
    dialogResponder().message(DialogResponder::Icon::Error, applicationTitle(), AMensagem);
    return *this;
}

void TQelvoComponents::SaveSQL(const QString& AComando)
{
    // The statement text goes to the SQL log file in the temporary folder.
    writeTextFile(QDir(tempDir()).filePath(sqlLogName()), AComando);
}

} // namespace Qelvo
