/*
 * Reads and writes the qelvo_reposql table of titled SQL commands through the wizard's database
 * gateway, and counts the qelvo_reports rows that point to an entry. Each method runs its own
 * statement and returns the controller so calls can be chained. ShowView hands a shared pointer to
 * this object to the window hook, so the controller must be owned by a shared_ptr, as New() makes
 * it.
 */
#include "wizard/catalogue/QelvoRepoSQL.h"

#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

namespace Qelvo {

namespace {
// Quotes text for the server kind held in the wizard state, so titles and SQL go into statements
// as string literals.
QString literal(const QString& text)
{
    return quotedLiteral(text, wizardState().ServerKind);
}
} // namespace

std::shared_ptr<IQelvoRepoSQL> TQelvoRepoSQL::New()
{
    return std::make_shared<TQelvoRepoSQL>();
}

IQelvoRepoSQL& TQelvoRepoSQL::ListarTodos(TitledItems& ALista)
{
    const std::unique_ptr<DataSet> query = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_reposql ORDER BY titulo"), false, true);
    ALista.clear();
    // The fields are looked up once and read again on each row as the cursor moves.
    const DataSetField id = query->fieldByName(QStringLiteral("id_reposql"));
    const DataSetField titulo = query->fieldByName(QStringLiteral("titulo"));
    for (query->first(); !query->eof(); query->next())
        ALista.append({ titulo.asString(), id.asInteger() });
    return *this;
}

QString TQelvoRepoSQL::GetSQL(qint32 AId)
{
    const std::unique_ptr<DataSet> query = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT comando FROM qelvo_reposql WHERE id_reposql = %1").arg(AId), false, true);
    // With no row of that id, first() leaves the query at eof and an empty string comes back.
    query->first();
    return query->eof() ? QString() : query->field(0).asString();
}

IQelvoRepoSQL& TQelvoRepoSQL::Salvar(qint32 AId, const QString& ATitulo, const QString& ASQL)
{
    // An id of 0 or below inserts, leaving id_reposql to the table's default. Any other id updates
    // that row, and an id with no row changes nothing.
    const QString statement = AId <= 0
        ? QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES (%1, %2)")
              .arg(literal(ATitulo), literal(ASQL))
        : QStringLiteral("UPDATE qelvo_reposql SET titulo = %1, comando = %2 WHERE id_reposql = %3")
              .arg(literal(ATitulo), literal(ASQL), QString::number(AId));
    ReportWizard().QelvoDatabase().ExecSQL(statement);
    return *this;
}

IQelvoRepoSQL& TQelvoRepoSQL::Excluir(qint32 AId)
{
    ReportWizard().QelvoDatabase().ExecSQL(
        QStringLiteral("DELETE FROM qelvo_reposql WHERE id_reposql = %1").arg(AId));
    return *this;
}

qint32 countDataSourcesUsing(qint32 repoId)
{
    const std::unique_ptr<DataSet> query = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT COUNT(*) FROM qelvo_reports WHERE id_reposql = ") + QString::number(repoId),
        false, true);
    // COUNT(*) yields one row even when nothing matches, so field 0 is read without an eof check;
    // an unused id gives 0.
    query->first();
    return query->field(0).asInteger();
}

IQelvoRepoSQL& TQelvoRepoSQL::ShowView()
{
    // The window holds the controller while it is open, as its operations run
    // from the window's handlers after this call has handed it over.
    requireHook(windowHooks().showRepoSQL,
        QT_TRANSLATE_NOOP("Qelvo::WindowHooks", "A janela de comandos SQL"))(shared_from_this());
    return *this;
}

} // namespace Qelvo
