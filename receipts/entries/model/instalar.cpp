#include "receipts/entries/model/instalar.h"

#include "session/classe/sessao.h"
#include "receipts/entries/orm/listas_compra.h"
#include "receipts/entries/orm/tpfrete.h"

namespace orvane::receipts {

void instalarListasCompra(app::TSessao& sessao) {
  ListasCompra& l = listasCompra();
  l.empresa = &sessao.empresa;
  l.cfop = &sessao.cfop;
  l.uf = &sessao.uf;
  listaTpfrete().Clear();
  for (const app::TSessao::CodeList& c : sessao.codeLists())
    if (c.name == "tpfrete") return;
  sessao.addCodeList({"tpfrete", [] { listaTpfrete().Ler("", "cdtpfrete", false); }});
}

}  // namespace orvane::receipts
