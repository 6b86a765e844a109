/*
 * Gathers the record maps of the bank tables in one list and registers them in a single call.
 */
#include "finance/bank/accounts/orm/registros.h"

#include "finance/bank/accounts/orm/conta.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/advances/orm/adntcliente.h"
#include "finance/bank/advances/orm/adntfornecedor.h"
#include "finance/bank/statements/orm/extrato.h"

namespace orvane::finance {

// A new bank record has to be added to this list to be registered with the others. The pointers
// stay valid because every Meta() listed returns a reference, not a temporary.
void registerBankRecords() {
  for (const persistence::RecordMeta* m :
       {&TTpConta::Meta(), &TConta::Meta(), &TContaTpExtrato::Meta(), &TContaUsuario::Meta(), &TContaFechada::Meta(),
        &TLogContaAberta::Meta(), &TLogContaFechada::Meta(), &THContaSaldo::Meta(), &THContaExtrato::Meta(),
        &TTpModulo::Meta(), &TMovimentacao::Meta(), &TMovbancarioArquivoRetorno::Meta(), &TMovBancario::Meta(),
        &TAdntCliente::Meta(), &TAdntFornecedor::Meta(), &TTPExtrato::Meta(), &TCatExtrato::Meta(),
        &TExtrato::Meta(), &TLinkExtrato::Meta()})
    persistence::registerRecord(*m);
}

}  // namespace orvane::finance
