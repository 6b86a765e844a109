/*
 * Crosses the session company's products with its customer types and creates a row for each pair
 * that has none yet. Existing rows are read per product and the inserts gathered in one script,
 * which runs after both loops, so pairs already present keep their rows untouched.
 */
#include "stock/products/model/produto_tpcliente.h"

#include "core/interaction.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "stock/products/orm/detalhes.h"
#include "stock/products/orm/produto.h"
#include "stock/products/orm/produto_list.h"

namespace orvane::stock {

using persistence::session;

bool TModelProdutoTpCliente::InserirProdutoTpCliente() {
  TProdutoList produtos;
  produtos.Ler("cdempresa=" + std::to_string(session().cdempresa()), "", false);
  masterdata::TtpclienteList tipos;
  tipos.Ler("cdempresa=" + std::to_string(session().cdempresa()));
  persistence::TCmdSQLList script;
  auto progresso = session().interaction().startProgress("Produto", 1);
  progresso->setMax(0, produtos.Count());
  const core::DateTime agora = session().serverTimestamp();
  for (auto& p : produtos) {
    progresso->step(0, "Produto " + std::to_string(p->cdproduto) + " - " + p->nmproduto);
    TprodutotpclienteList linhas;
    linhas.Ler(p->cdproduto, "cdproduto");
    for (auto& t : tipos) {
      bool existe = false;
      // Compares the type code alone, since `linhas` was already narrowed to this product.
      for (auto& l : linhas) existe = existe || l->cdtpcliente == t->cdtpcliente;
      if (existe) continue;
      TProdutoTpCliente r;
      r.cdprodutotpcliente = persistence::TGerar::GerarCodigo("produtotpcliente");
      r.cdproduto = p->cdproduto;
      r.cdtpcliente = t->cdtpcliente;
      r.AtribuirInsercao(agora);
      r.tsalteracao = agora;
      // The three parts of the command come from the same filled record, so code, keys and
      // timestamps must be set before this point.
      std::string texto = r.Insert(true);
      script.Adicionar(persistence::SqlCommand{std::move(texto), r.SQLInsert(), r.AllParams()});
    }
  }
  // With no pair missing nothing is run, yet the message still appears.
  if (script.Count() > 0) script.ExecutaScript(false, true);
  session().interaction().inform("Produto atualizados.");
  return true;
}

}  // namespace orvane::stock
