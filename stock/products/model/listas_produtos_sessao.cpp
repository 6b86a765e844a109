#include "stock/products/model/listas_produtos_sessao.h"

#include <functional>
#include <string>

#include "session/classe/sessao.h"
#include "stock/products/orm/listas_produtos.h"

namespace orvane::stock {

void instalarListasProdutos(app::TSessao& sessao) {
  TListasProdutos& l = listasProdutos();
  auto instalar = [&sessao](const std::string& nome, std::function<void()> ler, bool daEmpresa) {
    for (const app::TSessao::CodeList& c : sessao.codeLists())
      if (c.name == nome) return;
    sessao.addCodeList({nome, std::move(ler), daEmpresa});
  };
  l.Clear();
  instalar("tpitem", [&l] { l.tpitem.Ler("", "cdtpitem", false); }, false);
  // The company's rows: read once the login chose it, not with the lists read
  // before the login form.
  instalar("tpproduto", [&l] { l.tpproduto.Ler("", "cdtpproduto", false); }, true);
}

}  // namespace orvane::stock
