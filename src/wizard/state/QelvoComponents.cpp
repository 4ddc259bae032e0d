#include "wizard/state/QelvoComponents.h"

#include "core/Errors.h"
#include "core/SafeFile.h"
#include "db/DataSet.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/gateway/QelvoGetSQL.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoReportWizard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace Qelvo {

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Wizard)
};
} // namespace

QString tempDir()
{
    return QStringLiteral("temp");
}

void ensureTempDir()
{
    if (QDir().mkpath(tempDir()))
        return;
    const QString where = QDir::currentPath();
    if (QFileInfo(tempDir()).exists())
        throw FileError(
            Texts::tr("Não foi possível usar a pasta \"%1\" em \"%2\": já existe um arquivo com esse nome.")
                .arg(tempDir(), where));
    throw FileError(Texts::tr("Não foi possível criar a pasta \"%1\" no diretório de trabalho \"%2\": ele é "
                              "somente leitura ou não permite gravação.")
                        .arg(tempDir(), where));
}

void writeTextFile(const QString& path, const QString& text)
{
    writeFileSafely(path, text.toUtf8());
}

std::shared_ptr<IQelvoComponents> TQelvoComponents::New()
{
    return std::make_shared<TQelvoComponents>();
}

IQelvoComponents& TQelvoComponents::ListaTablesView(QStringList& AList)
{
    AList.clear();
    const auto getSql = TQelvoGetSQL::New();
    for (const QString& command : { getSql->GetShowViews(), getSql->GetShowTables() }) {
        if (command.isEmpty())
            continue;
        std::unique_ptr<DataSet> query = ReportWizard().QelvoDatabase().CreateQuery(command, false, true);
        for (query->first(); !query->eof(); query->next()) {
            const QString name = query->field(0).asString();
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

QString notADataSourceText()
{
    return Texts::tr("Selecione um item que seja Master, Detail ou Subdetail.");
}

IQelvoComponents& TQelvoComponents::ValidaTipoBanda(const QString& ATipo)
{
    if (ATipo == QLatin1String("1-master") || ATipo == QLatin1String("2-detail")
        || ATipo == QLatin1String("3-subdetail"))
        return *this;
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
    const QString name = QTime::currentTime().toString(QStringLiteral("HHmmsszzz")) + QStringLiteral(".sql");
    writeTextFile(QDir(tempDir()).filePath(name), AComando);
}

} // namespace Qelvo
