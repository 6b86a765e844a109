#include "stock/products/model/listas_produtos_sessao.h"

#include <functional>
#include <string>

#include "session/classe/sessao.h"
#include "stock/products/orm/listas_produtos.h"

namespace orvane::stock {

void instalarListasProdutos(app::TSessao& sessao) {
  TListasProdutos& l = listasProdutos();
  auto instalar = [&sessao](const std::string& nome, std::function<void()> ler) {
    for (const app::TSessao::CodeList& c : sessao.codeLists())
      if (c.name == nome) return;
    sessao.addCodeList({nome, std::move(ler)});
  };
  l.Clear();
  instalar("tpitem", [&l] { l.tpitem.Ler("", "cdtpitem", false); });
  instalar("tpproduto", [&l] { l.tpproduto.Ler("", "cdtpproduto", false); });
}

}  // namespace orvane::stock
