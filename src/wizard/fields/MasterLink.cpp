#include "wizard/fields/MasterLink.h"

#include "db/DataSet.h"
#include "layout/CatalogueKind.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace Qelvo {

namespace {
struct MasterLinkTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Fields)
};

bool isKeyName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.startsWith(QLatin1String("id")) || lower.endsWith(QLatin1String("id"))
        || lower.startsWith(QLatin1String("cod"));
}
} // namespace

QStringList selectItemNames(const QStringList& sql)
{
    static const QRegularExpression as(
        QStringLiteral("\\s+AS\\s+(\\S+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    bool inItems = false;
    for (const QString& line : sql) {
        const QString item = line.trimmed();
        if (item.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0) {
            inItems = true;
            continue;
        }
        if (item.startsWith(QLatin1String("FROM"), Qt::CaseInsensitive))
            break;
        if (!inItems || item.isEmpty() || item.startsWith(QLatin1String("--")))
            continue;
        QString name = item.endsWith(u',') ? item.chopped(1).trimmed() : item;
        const auto alias = as.match(name);
        name = alias.hasMatch() ? alias.captured(1) : name.mid(name.lastIndexOf(u'.') + 1);
        name.remove(u'"');
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QStringList withMasterLinkProposal(
    const QStringList& generated, const QString& table, const QStringList& masterSql)
{
    const QStringList masterNames = selectItemNames(masterSql);
    QStringList shared;
    for (const QString& name : selectItemNames(generated)) {
        if (masterNames.contains(name, Qt::CaseInsensitive))
            shared << name;
    }
    if (shared.isEmpty())
        return generated;
    QString column = shared.first();
    for (const QString& name : shared) {
        if (isKeyName(name)) {
            column = name;
            break;
        }
    }
    QStringList lines = generated;
    qsizetype from = 0;
    while (from < lines.size()
        && !lines.at(from).trimmed().startsWith(QLatin1String("FROM"), Qt::CaseInsensitive))
        ++from;
    if (from == lines.size())
        return generated;
    // Two blanks after "--": the line must not read as the "-- WHERE" marker the filters replace.
    lines.insert(from + 1, QStringLiteral("--  WHERE %1.%2 = :%2").arg(table, column));
    lines.insert(from + 1,
        QStringLiteral("-- ")
            + MasterLinkTexts::tr("Ligação com o master: tire o \"--\" da linha abaixo para mostrar só as "
                                  "linhas do registro master atual, ou apague as duas linhas. Pode usar mais "
                                  ":parâmetros, cada um com o nome de uma coluna do master."));
    return lines;
}

QStringList masterSqlOfSelection()
{
    const WizardState& state = wizardState();
    const std::optional<CatalogueKind> kind = catalogueKindOf(state.SelectedNodeType);
    if (kind != CatalogueKind::Detail && kind != CatalogueKind::SubDetail)
        return {};
    const std::unique_ptr<DataSet> master = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = %1")
            .arg(state.SelectedParentId),
        false, true);
    master->first();
    if (master->eof() || master->field(0).isNull() || master->field(0).asInteger() <= 0)
        return {};
    QString sql = ReportWizard().QelvoRepoSQL()->GetSQL(master->field(0).asInteger());
    sql.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return sql.split(u'\n');
}

} // namespace Qelvo
