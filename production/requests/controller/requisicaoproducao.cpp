/*
 * Turns stored requests into production orders, copies requests and deletes orders, reading the
 * database rather than the form's datasets. Generation takes two passes over the items: the first
 * counts the orders they need so that one block of codes can be reserved, the second builds the
 * orders in memory. A single script then inserts them with their lines, and copying a request
 * likewise builds first and writes at the end. Deletion works order by order inside its own
 * transaction. After a write, avisarTabela is told which table changed.
 */
#include "production/requests/controller/requisicaoproducao.h"

#include <cmath>
#include <memory>
#include <string>
#include <variant>

#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "production/orders/classe/codigoop.h"
#include "production/orders/controller/ordproducao.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "production/requests/orm/requisicaoproducao.h"

namespace orvane::production {

using persistence::session;
using persistence::TGetSQL;

namespace {

std::int32_t funcionarioDoUsuario() {
  // A user may be linked to more than one employee: the order makes the lowest code win each time.
  // The result is 0 when there is none, which Copiar tests for.
  return static_cast<std::int32_t>(
      TGetSQL::getInt("SELECT FIRST 1 CDFUNCIONARIO FROM FUNCIONARIO WHERE CDEMPRESA=:E AND CDUSUARIO=:U ORDER BY "
                      "CDFUNCIONARIO",
                      {{"E", session().cdempresa()}, {"U", std::int64_t{session().cdusuario()}}}));
}

bool porUnidade(std::int32_t cdproduto) {
  // Only the value 2 splits an item into orders of 1. A null counts as 0, so such a product gets
  // one order of the whole quantity.
  return TGetSQL::getInt("SELECT COALESCE(CDTPQTITEMORDPRODUCAO, 0) FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P",
                         {{"E", session().cdempresa()}, {"P", cdproduto}}) == 2;
}

// An order of a negative quantity would take negative materials, and its
// requisition would put them into stock: refused before any order is made.
void conferirQuantidade(const TItRequisicaoProducao& item) {
  if (item.qtitem < 0)
    throw core::ValidationError("Produto " + item.cddigitado + "\rQuantidade não pode ser negativa.");
}

}  // namespace

std::vector<double> TControllerRequisicaoProducao::QuantidadesPorOrdem(double qtitem, bool unidade) {
  // With 10 asked and no split the result is {10}.
  if (!unidade) return {qtitem};
  std::vector<double> q;
  double soma = 0;
  // The test comes after the first push, so a quantity of 0 still gives one order. A quantity of 3
  // gives {1, 1, 1}, and 2.5 gives {1, 1, 1} too, since the sum must reach 2.5 and each order is a
  // whole unit.
  do {
    q.push_back(1);
    soma += 1;
  } while (soma < qtitem);
  return q;
}

void TControllerRequisicaoProducao::GerarOrdemProducao(const TItRequisicaoProducao& item, TCodigoOP& codigos,
                                                       TordproducaoList& ordens, std::int32_t cdtpordproducao,
                                                       core::Date adtemissao, core::Progress* pgb) {
  // An item gets its orders once: if one exists, nothing is appended, even when the quantity has
  // changed since. GerarOrdensProducao makes the same test when it counts, and the two must agree.
  if (TControllerOrdProducao::JaExisteOrdproducao("requisicaoproducao", item.cditrequisicaoproducao)) return;
  conferirQuantidade(item);
  const std::int64_t empresa = session().cdempresa();
  TTpOrdproducao tipo;
  tipo.Select(empresa, cdtpordproducao);
  const auto status = static_cast<std::int32_t>(persistence::XRegistro::Codigo_status_novo("ordproducao"));
  const std::int32_t solicitante = funcionarioDoUsuario();
  // Each quantity takes the next code from the block the caller reserved, so this loop must
  // produce as many orders as the caller counted.
  for (double qt : QuantidadesPorOrdem(item.qtitem, porUnidade(item.cdproduto))) {
    if (pgb) pgb->step(1, "Gerar Ordem de Produção");
    TOrdProducao* o = ordens.New();
    o->cdempresa = empresa;
    o->cdordproducao = codigos.cdordproducao();
    o->dtemissao = adtemissao;
    o->qtitem = qt;
    o->dtprventrega = item.dtprventrega;
    o->cditrequisicaoproducao = item.cditrequisicaoproducao;
    o->cdtpordproducao = cdtpordproducao;
    o->cdstordproducao = status;
    o->cdproduto = item.cdproduto;
    o->cddigitado = item.cddigitado;
    o->qtquociente = 1;
    o->cdfuncionariosolicitante = solicitante;
    o->cdfuncionario = tipo.cdfuncionarioresponsavel;
    // These three fill the order's resource, material and cost lines, which the caller writes
    // after the order. They come last, when the order already has its code, product and quantity.
    TModelOrdProducao::GerarRecursoProduto(*o, item.cdproduto);
    TModelOrdProducao::GerarMaterialProduto(*o, item.cdproduto);
    TModelOrdProducao::GerarCustodoProduto(*o, item.cdproduto);
  }
}

std::vector<std::int32_t> TControllerRequisicaoProducao::GerarOrdensProducao(std::int32_t cdrequisicaoproducao,
                                                                             std::int32_t cditrequisicaoproducao) {
  const std::int64_t empresa = session().cdempresa();
  TRequisicaoProducao r;
  if (!r.Select(empresa, std::int64_t{cdrequisicaoproducao})) return {};
  TTPRequisicaoProducao tipo;
  tipo.Select(empresa, std::int64_t{r.cdtprequisicaoproducao});
  // A request type without an order type generates nothing, and the method leaves before reading
  // the items.
  if (tipo.cdtpordproducao == 0) return {};
  TitrequisicaoproducaoList itens;
  // A code of 0 switches the item filter off and takes the whole request. The fixed order by item
  // code also decides the order in which the codes are handed out.
  itens.LerSql(
      "SELECT * FROM ITREQUISICAOPRODUCAO WHERE CDEMPRESA=:E AND CDREQUISICAOPRODUCAO=:R AND (:I=0 OR "
      "CDITREQUISICAOPRODUCAO=:I) ORDER BY CDITREQUISICAOPRODUCAO",
      {{"E", empresa}, {"R", cdrequisicaoproducao}, {"I", cditrequisicaoproducao}});
  // The run's codes in one block, so its orders follow each other.
  std::int32_t total = 0;
  // Counts with the same skip test and the same split as GerarOrdemProducao. An item of 3 split
  // per unit and one of 10 kept whole make a total of 4, so 4 codes are reserved. A negative
  // quantity on any item still to be generated stops the run here, before codes are taken.
  for (const auto& i : itens)
    if (!TControllerOrdProducao::JaExisteOrdproducao("requisicaoproducao", i->cditrequisicaoproducao)) {
      conferirQuantidade(*i);
      total += static_cast<std::int32_t>(QuantidadesPorOrdem(i->qtitem, porUnidade(i->cdproduto)).size());
    }
  if (total == 0) return {};
  TCodigoOP codigos;
  // Reserved only now that the total is known and above 0, so a run with nothing to do takes no
  // codes.
  codigos.reservar("ordproducao", total);
  TordproducaoList ordens;
  {
    // Each item's product, then each of its orders; the single item by its code alone.
    std::unique_ptr<core::Progress> pgb = session().interaction().startProgress("Gerar Ordem de Produção", 2);
    pgb->setMax(0, static_cast<double>(itens.Count()));
    pgb->setMax(1, total);
    for (const auto& i : itens) {
      std::string texto = "Produto " + i->cddigitado;
      if (cditrequisicaoproducao == 0)
        texto += " - " + TGetSQL::getStr("SELECT NMPRODUTO FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P",
                                         {{"E", empresa}, {"P", i->cdproduto}});
      pgb->step(0, texto);
      GerarOrdemProducao(*i, codigos, ordens, tipo.cdtpordproducao, r.dtemissao, pgb.get());
    }
  }
  if (ordens.empty()) return {};
  const core::DateTime agora = session().serverTimestamp();
  persistence::TCmdSQLList script;
  std::vector<std::int32_t> feitas;
  std::unique_ptr<core::Progress> inserindo = session().interaction().startProgress("Inserindo ordem de produção", 1);
  inserindo->setMax(0, static_cast<double>(ordens.Count()));
  // Each order is added before its own lines, so that the rows the lines belong to are inserted
  // first. All of them carry the same timestamp.
  for (auto& o : ordens) {
    inserindo->step(0, "Inserindo ordem de produção");
    script.Adicionar(persistence::ComandoInsercao(*o, agora));
    for (auto& l : o->ItOrdProducaoRecurso) script.Adicionar(persistence::ComandoInsercao(*l, agora));
    for (auto& l : o->ItOrdProducaoMaterial) script.Adicionar(persistence::ComandoInsercao(*l, agora));
    for (auto& l : o->ItOrdProducaoCusto) script.Adicionar(persistence::ComandoInsercao(*l, agora));
    feitas.push_back(o->cdordproducao);
  }
  // Nothing has been written up to this point; the whole batch goes in this one call.
  script.ExecutaScript(false, true);
  persistence::avisarTabela("ordproducao");
  return feitas;
}

std::int32_t TControllerRequisicaoProducao::Copiar(std::int32_t cdrequisicaoproducao) {
  const std::int64_t empresa = session().cdempresa();
  TRequisicaoProducao origem;
  if (!origem.Select(empresa, std::int64_t{cdrequisicaoproducao})) return 0;
  const core::DateTime agora = session().serverTimestamp();
  TRequisicaoProducao copia;
  // Everything is copied first and then corrected, so a field not reset below keeps the source's
  // value.
  copia.CopiarObjeto(origem);
  // The new code is needed before the items are built, since each copied item points to it.
  copia.cdrequisicaoproducao = static_cast<std::int32_t>(persistence::TGerar::GerarCodigo("requisicaoproducao"));
  if (const std::int32_t f = funcionarioDoUsuario(); f != 0) copia.cdfuncionariosolicitante = f;
  copia.dtemissao = core::Date(agora);
  copia.dtprventrega = core::Date(agora);
  copia.qtproducao = 0;
  // The inclusion and change stamps belong to the source record, so the copy starts without them.
  copia.tsinclusao = copia.tsalteracao = {};
  persistence::TCmdSQLList script;
  script.Adicionar(persistence::ComandoInsercao(copia, agora));
  TitrequisicaoproducaoList itens;
  itens.LerSql("SELECT * FROM ITREQUISICAOPRODUCAO WHERE CDEMPRESA=:E AND CDREQUISICAOPRODUCAO=:R ORDER BY "
               "CDITREQUISICAOPRODUCAO",
               {{"E", empresa}, {"R", cdrequisicaoproducao}});
  for (const auto& i : itens) {
    TItRequisicaoProducao n;
    n.CopiarObjeto(*i);
    // Each item needs a code of its own; keeping the source's would collide with the existing row.
    n.cditrequisicaoproducao = static_cast<std::int32_t>(persistence::TGerar::GerarCodigo("itrequisicaoproducao"));
    n.cdrequisicaoproducao = copia.cdrequisicaoproducao;
    n.qtproducao = 0;
    n.tsinclusao = n.tsalteracao = {};
    script.Adicionar(persistence::ComandoInsercao(n, agora));
  }
  script.ExecutaScript(false, true);
  persistence::avisarTabela("requisicaoproducao");
  return copia.cdrequisicaoproducao;
}

int TControllerRequisicaoProducao::ExcluirOrdens(const std::vector<std::int32_t>& cdordproducao) {
  const std::int64_t empresa = session().cdempresa();
  platform::db::Transaction tr(session().confire());
  int feitas = 0;
  for (std::int32_t cd : cdordproducao) {
    const platform::db::Params p{{"e", empresa}, {"o", cd}};
    const core::Value pode =
        tr.scalar("select s.boexcluir from ordproducao o join stordproducao s on s.cdstordproducao=o.cdstordproducao "
                  "where o.cdempresa=:e and o.cdordproducao=:o",
                  p);
    // A status that does not answer "S" skips the order. The same happens when the order does not
    // exist or has no matching status, since the query then returns no string.
    if (!std::holds_alternative<std::string>(pode) || std::get<std::string>(pode) != "S") continue;
    // The stock moves and lines go first, in the same transaction, while the order row they refer
    // to is still there.
    TControllerOrdProducao::Excluir(tr, cd);
    tr.execute("delete from ordproducao where cdempresa=:e and cdordproducao=:o", p);
    ++feitas;
  }
  // The commit comes after the loop: an exception on one order leaves before it, so the earlier
  // deletions are not committed on their own.
  tr.commit();
  if (feitas > 0) persistence::avisarTabela("ordproducao");
  return feitas;
}

}  // namespace orvane::production
