/*
 * Declares the default implementation of IQelvoComponents. New returns a new shared instance on
 * each call. Its methods chain by returning the interface, except Pergunta, which returns the
 * user's answer, and SaveSQL.
 */
#pragma once

#include "wizard/state/QelvoComponents.h"

#include <memory>

namespace Qelvo {

class TQelvoComponents final : public IQelvoComponents
{
public:
    static std::shared_ptr<IQelvoComponents> New();

    IQelvoComponents& ListaTablesView(QStringList& AList) override;
    IQelvoComponents& PopulaComboFiltro(QStringList& ACombo) override;
    IQelvoComponents& ValidaTipoBanda(const QString& ATipo) override;
    IQelvoComponents& Mensagem(const QString& AMensagem) override;
    bool Pergunta(const QString& ATitulo, const QString& AMensagem, bool ASetButtonNo) override;
    IQelvoComponents& MostraErro(const QString& AMensagem) override;
    void SaveSQL(const QString& AComando) override;
};

} // namespace Qelvo
