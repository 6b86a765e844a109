/*
 * Connects the receipts code to the session and to invoicing: the calculation's lists point into
 * the session, which must outlive their use, and invoicing gets a function that reads a receipt.
 */
#include "receipts/entries/model/instalar.h"

#include "invoicing/invoices/controller/entrada_devolucao.h"
#include "receipts/entries/orm/entrada.h"
#include "session/classe/sessao.h"
#include "receipts/entries/orm/listas_compra.h"
#include "receipts/entries/orm/tpfrete.h"

namespace orvane::receipts {

void instalarListasCompra(app::TSessao& sessao) {
  ListasCompra& l = listasCompra();
  l.empresa = &sessao.empresa;
  l.cfop = &sessao.cfop;
  l.uf = &sessao.uf;
  // Runs before the name check, so a repeated install empties the freight modes again but does not
  // register their list twice.
  listaTpfrete().Clear();
  for (const app::TSessao::CodeList& c : sessao.codeLists())
    if (c.name == "tpfrete") return;
  sessao.addCodeList({"tpfrete", [] { listaTpfrete().Ler("", "cdtpfrete", false); }});
}

void instalarDevolucaoEntrada() {
  invoicing::instalarLerEntradaDevolucao([](std::int32_t cdentrada, invoicing::EntradaDevolucao& d) {
    TEntrada e;
    if (!e.LerTudo(cdentrada)) return false;
    d.cdentrada = e.cdentrada;
    d.cdcliente = e.cdcliente;
    d.cdfornecedor = e.cdfornecedor;
    d.cdtpcobranca = e.cdtpcobranca;
    d.nuentrada = e.nuentrada;
    d.cdtpfrete = e.cdtpfrete;
    d.nuchavenfe = e.nuchavenfe;
    d.boinfadicionaldevolucao = e.tpentrada.boinfadicionaldevolucao;
    d.itens.clear();
    // The receipt read here ends with this call, so its items are moved out instead of copied.
    for (auto& it : e.itentrada.items) d.itens.push_back(std::move(it));
    return true;
  });
}

}  // namespace orvane::receipts
