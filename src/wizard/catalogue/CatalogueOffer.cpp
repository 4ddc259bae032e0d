/*
 * Checks before the wizard reads the catalogue whether the connection has all, some or none of the
 * catalogue tables. All present passes; only some present is an error listing what is missing and
 * what exists. None present asks the user whether to create them.
 */
#include "wizard/catalogue/CatalogueOffer.h"

#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {
struct CatalogueOfferTexts
{
    // Shares the Qelvo::Catalogue context with the schema and transfer texts.
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Catalogue)
};
} // namespace

bool offerCatalogueTables(Connection& connection)
{
    const QStringList existing = existingCatalogueTables(connection);
    const QStringList wanted = catalogueTableNames();
    // Only catalogue table names are counted as existing, so equal sizes mean every one of them is
    // there.
    if (existing.size() == wanted.size())
        return true;
    const auto components = ReportWizard().QelvoComponents();
    // A partial set is never completed here; the user has to drop the tables or add the missing
    // ones.
    if (!existing.isEmpty()) {
        QStringList missing;
        for (const QString& table : wanted) {
            if (!existing.contains(table))
                missing << table;
        }
        components->MostraErro(
            CatalogueOfferTexts::tr(
                "O banco tem só parte das tabelas do catálogo (faltam: %1). Apague as que existem "
                "(%2) ou crie as que faltam antes de configurar relatórios.")
                .arg(missing.join(QStringLiteral(", ")), existing.join(QStringLiteral(", "))));
        return false;
    }
    // The false passed with the question is the same argument excluirItem uses for its delete
    // question.
    if (!components->Pergunta(CatalogueOfferTexts::tr("Catálogo de relatórios"),
            CatalogueOfferTexts::tr("O banco não tem as tabelas do catálogo. Criar agora?"), false))
        return false;
    createCatalogueTables(connection);
    components->Mensagem(
        CatalogueOfferTexts::tr("Tabelas do catálogo criadas: %1.").arg(wanted.join(QStringLiteral(", "))));
    return true;
}

} // namespace Qelvo
