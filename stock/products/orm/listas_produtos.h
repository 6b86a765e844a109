#pragma once

#include "stock/products/orm/tpitem.h"
#include "stock/products/orm/tpproduto.h"

namespace orvane::stock {

// The product code lists of the session: every fiscal item type and the
// logged-in company's product types, one instance for the process. The session
// loads both once after login (model/listas_produtos_sessao.h); the product
// type form reloads them after a save or a removal.
struct TListasProdutos {
  TtpitemList tpitem;
  TtpprodutoList tpproduto;

  void Clear() {
    tpitem.Clear();
    tpproduto.Clear();
  }
};

TListasProdutos& listasProdutos();

}  // namespace orvane::stock
