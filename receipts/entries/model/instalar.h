#pragma once

namespace orvane::app {
class TSessao;
}

namespace orvane::receipts {

// The goods receipt's code lists of the session: the freight modes, read at
// their place in the login order; and the company, CFOP and state lists the
// receipt's calculation reads.
void instalarListasCompra(app::TSessao& sessao);

// The read of a receipt that a return invoice is made from
// (invoicing::lerEntradaDevolucao); the module's form registration installs it.
void instalarDevolucaoEntrada();

}  // namespace orvane::receipts
