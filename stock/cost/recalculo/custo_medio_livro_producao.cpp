/*
 * Turns the rows of the production and stock book into average-cost history. One read-only
 * transaction loads the groups' production costs and the book rows; a single pass over the rows
 * then queues a delete of the period per product and an insert per day, and the list is executed
 * at the end. The pass compares each row with the one before it, so it depends on the sort order
 * of the row query, just as the cost lookup needs each group's costs in date order.
 */
#include "stock/cost/recalculo/custo_medio_livro_producao.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "core/interaction.h"
#include "core/text.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/saldo_documento.h"
#include "stock/moves/orm/valores.h"
#include "stock/products/orm/hcustomedio.h"

namespace orvane::stock {

using namespace persistence;
namespace db = platform::db;

namespace {

struct Custo {
  core::Date dia;
  core::Currency valor;
};

// qtestoque is the balance after the row, not a movement, so the last row of a day stands for the
// whole day.
struct Linha {
  std::int32_t cdproduto = 0;
  core::Date dtsaida;
  double qtestoque = 0;
  std::int64_t cdgrupo = 0;
};

// The latest cost on or before the day (the rows in date order); 0 without one.
core::Currency custoDoDia(const std::vector<Custo>& custos, core::Date dia) {
  // upper_bound finds the first cost after the day, and the one before it applies: with 10.00 from
  // 28/02 and 12.00 from 10/03, 09/03 gets 10.00 and 10/03 gets 12.00.
  auto it = std::upper_bound(custos.begin(), custos.end(), dia,
                             [](core::Date d, const Custo& c) { return d < c.dia; });
  return it == custos.begin() ? core::Currency() : std::prev(it)->valor;
}

}  // namespace

bool TCustoMedioLivroProducao::Executar(const std::vector<std::string>& acdproduto,
                                        const std::vector<std::string>& acdgrupo, core::Date adti,
                                        core::Date adtf) {
  SessionContext& s = session();
  const std::int64_t e = s.cdempresa();
  std::string filtro;
  TMontarSQL::lista(acdproduto, "P", "cdproduto", filtro, 0);
  TMontarSQL::lista(acdgrupo, "P", "cdgrupo", filtro, 0);
  const db::Params periodo{{"e", e}, {"dti", adti}, {"dtf", adtf}};
  // A replay of the average-cost history: it writes the history of a booked
  // period only as far as the recalculation may, and is refused before it
  // reads anything otherwise.
  const SqlCommand marca = MarcaDoRecalculo(adti, acdproduto);

  std::unordered_map<std::int64_t, std::vector<Custo>> custos;
  std::vector<Linha> linhas;
  {
    db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
    // Each group's latest cost before the period and its costs within it.
    db::Statement c(tr,
                    "select h.cdgrupo, h.dthistorico, h.vlcustoproducao from hcustoproducao h where "
                    "h.cdempresa=:e and h.dthistorico<=:dtf and h.dthistorico>=coalesce((select "
                    "max(h2.dthistorico) from hcustoproducao h2 where h2.cdempresa=h.cdempresa and "
                    "h2.cdgrupo=h.cdgrupo and h2.dthistorico<:dti), :dti) and h.cdgrupo in (select P.cdgrupo "
                    "from produto P where P.cdempresa=:e" +
                        filtro + ") order by h.cdgrupo, h.dthistorico");
    c.setAll(periodo);
    c.execute();
    while (c.fetch()) custos[c.asInt64(0)].push_back({data(c.value(1)), moeda(c.value(2))});
    // A null dsespecie needs its own test, because a comparison with null is not true and would
    // drop the row. The loop below relies on this order: a product's rows together, days
    // ascending, and cditlivro settling which row is a day's last.
    db::Statement l(tr,
                    "select i.cdproduto, i.dtsaida, i.qtestoque, P.cdgrupo from itlivro i join livro l on "
                    "l.cdempresa=i.cdempresa and l.cdlivro=i.cdlivro join produto P on P.cdempresa=i.cdempresa "
                    "and P.cdproduto=i.cdproduto where i.cdempresa=:e and l.dtinicio between :dti and :dtf and "
                    "(i.dsespecie is null or i.dsespecie<>'SALD')" +
                        filtro + " order by P.cdgrupo, P.cdproduto, i.dtsaida, i.cditlivro");
    l.setAll(periodo);
    l.execute();
    while (l.fetch())
      linhas.push_back(
          {static_cast<std::int32_t>(l.asInt64(0)), data(l.value(1)), numero(l.value(2)), l.asInt64(3)});
    tr.commit();
  }

  TCmdSQLList script;
  std::int64_t grupo = 0;
  double qtestoque = 0;
  // Writes the day that has just ended, from grupo and qtestoque as the previous row left them, so
  // it must run before they are overwritten. A group without costs gets an empty list here, hence
  // cost 0 and value 0.
  auto emitir = [&](std::int32_t cdproduto, core::Date dia) {
    THCustoMedio h;
    h.cdproduto = cdproduto;
    h.dthistorico = dia;
    h.vlcustomedio = custoDoDia(custos[grupo], dia);
    h.qtestoque = qtestoque;
    h.vlsaldovalor = vezes(h.vlcustomedio, qtestoque);
    script.Adicionar(comandoInsert(h));
  };
  auto excluir = [&](std::int32_t cdproduto) {
    const db::Params p{{"e", e}, {"p", cdproduto}, {"dti", adti}, {"dtf", adtf}};
    script.Adicionar({"delete from hcustomedio where cdempresa=" + core::formatInt(e) +
                          " and cdproduto=" + core::formatInt(cdproduto) + " and dthistorico between " +
                          TPersistentObject::Literal(adti) + " and " + TPersistentObject::Literal(adtf),
                      "delete from hcustomedio where cdempresa=:e and cdproduto=:p and dthistorico between :dti and "
                      ":dtf",
                      p});
  };

  auto progresso = s.interaction().startProgress("Gerar Histórico de Custo Médio Livro Produção", 1);
  progresso->setMax(0, static_cast<double>(linhas.size()));
  std::int32_t produto = 0;
  core::Date dia;
  for (const Linha& l : linhas) {
    progresso->step(0, {});
    // Rows of product 7 with balances 10 and 8 on 03/05 and 15 on 04/05 queue the delete, then 8
    // for 03/05 when the 04/05 row arrives, then 15 for 04/05 at the next product or after the
    // loop. Code 0 stands for no product yet.
    if (l.cdproduto != produto) {
      if (produto != 0) emitir(produto, dia);
      produto = l.cdproduto;
      dia = l.dtsaida;
      excluir(produto);
    } else if (l.dtsaida != dia) {
      emitir(produto, dia);
      dia = l.dtsaida;
    }
    grupo = l.cdgrupo;
    qtestoque = l.qtestoque;
  }
  if (produto != 0) emitir(produto, dia);
  progresso.reset();
  // Without book rows the mark is left out; otherwise it goes first, ahead of the deletes and
  // inserts.
  if (script.Count() == 0) return script.ExecutaScript();
  TCmdSQLList marcado;
  marcado.Adicionar(marca);
  for (const auto& c : script.statements()) marcado.Adicionar(c);
  return marcado.ExecutaScript();
}

}  // namespace orvane::stock
