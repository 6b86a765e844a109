/*
 * Maps purchase requests, their items, types, statuses and revisions to table columns, and holds
 * the operations on lists of items and requests. Each Meta() builds its description once, and
 * registerPurchaseRequestRecords hands them all to the persistence layer. The item list works out
 * the request's status from served quantities, collects the requisitions it refers to and writes
 * its rows in the caller's transaction. New items need GerarCodigo before Insert, since that gives
 * them their own code and the request's.
 */
#include "purchasing/requests/orm/solicitacao.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "platform/db/connection.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::purchasing {

using namespace persistence;

const RecordMeta& TStSolicitacao::Meta() {
  // The static is filled by a lambda that runs once, on the first call; later calls return the
  // same object. The other Meta() methods follow the same pattern.
  static const RecordMeta meta = [] {
    using T = TStSolicitacao;
    // The columns are unique_ptr and cannot be copied, so they are pushed one by one and the
    // vector is moved into the RecordMeta.
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdstsolicitacao, "cdstsolicitacao", Pk));
    c.push_back(col(&T::nmstsolicitacao, "nmstsolicitacao", AObrigatorio));
    c.push_back(col(&T::bonovo, "bonovo", AObrigatorio));
    c.push_back(col(&T::boalterar, "boalterar", AObrigatorio));
    c.push_back(col(&T::boexcluir, "boexcluir", AObrigatorio));
    c.push_back(col(&T::bogerarinfo, "bogerarinfo", AObrigatorio));
    c.push_back(col(&T::boentregue, "boentregue", AObrigatorio));
    c.push_back(col(&T::nucor, "nucor", AObrigatorio));
    // Takes the table name, the columns, the parent's description and a function that creates an
    // empty record of this type.
    return RecordMeta("stsolicitacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TStSolicitacao>(); });
  }();
  return meta;
}

const RecordMeta& TTpSolicitacao::Meta() {
  static const RecordMeta meta = [] {
    using T = TTpSolicitacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdtpsolicitacao, "cdtpsolicitacao", Pk));
    c.push_back(col(&T::cdplconta, "cdplconta", FK));
    c.push_back(col(&T::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&T::nmtpsolicitacao, "nmtpsolicitacao", AObrigatorio));
    c.push_back(col(&T::bocntcustoobrigatorio, "bocntcustoobrigatorio"));
    c.push_back(col(&T::boplcontaobrigatorio, "boplcontaobrigatorio"));
    c.push_back(col(&T::bodtprevista, "bodtprevista"));
    c.push_back(col(&T::boqtpecaobrigatoriodimensional, "boqtpecaobrigatoriodimensional"));
    c.push_back(col(&T::boordcompra, "boordcompra"));
    c.push_back(col(&T::nuplconta, "nuplconta"));
    c.push_back(col(&T::nucntcusto, "nucntcusto"));
    // The approval notice is sent only for requests whose type holds "S" here.
    c.push_back(col(&T::boaprovacao, "boaprovacao"));
    return RecordMeta("tpsolicitacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpSolicitacao>(); });
  }();
  return meta;
}

const RecordMeta& TItSolicitacao::Meta() {
  static const RecordMeta meta = [] {
    using T = TItSolicitacao;
    // This list also decides which columns ExisteSolicitacao accepts, so a column removed here is
    // refused there. Member and column name are paired by hand, and the compiler does not notice a
    // name that belongs to another member.
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cditsolicitacao, "cditsolicitacao", Pk));
    c.push_back(col(&T::cdfuncionarioaprovacao, "cdfuncionarioaprovacao", FK));
    c.push_back(col(&T::cdrequisicao, "cdrequisicao", FK));
    // Along with the three columns after it, this ties the item to its origin; 0 in the member
    // means there is no such link.
    c.push_back(col(&T::cditrequisicao, "cditrequisicao", FK));
    c.push_back(col(&T::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&T::cditordproducaomaterial, "cditordproducaomaterial", FK));
    c.push_back(col(&T::cdplconta, "cdplconta", FK));
    c.push_back(col(&T::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&T::cdstitsolicitacao, "cdstitsolicitacao", FK));
    c.push_back(col(&T::cdsolicitacao, "cdsolicitacao", FK | AObrigatorio));
    c.push_back(col(&T::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&T::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&T::cddigitado, "cddigitado", AObrigatorio));
    c.push_back(col(&T::nusequencia, "nusequencia"));
    c.push_back(col(&T::qtitem2, "qtitem2"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    c.push_back(col(&T::dtnecessidade, "dtnecessidade"));
    c.push_back(col(&T::boaprovado, "boaprovado"));
    c.push_back(col(&T::dsjustificativa, "dsjustificativa"));
    c.push_back(col(&T::dsaprovacao, "dsaprovacao"));
    c.push_back(col(&T::tsaprovacao, "tsaprovacao"));
    c.push_back(col(&T::nuplconta, "nuplconta"));
    c.push_back(col(&T::nucntcusto, "nucntcusto"));
    c.push_back(col(&T::qtpeca, "qtpeca"));
    c.push_back(col(&T::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&T::dsformula, "dsformula"));
    c.push_back(col(&T::dtprevista, "dtprevista"));
    c.push_back(col(&T::vlunitario, "vlunitario"));
    c.push_back(col(&T::vltotal, "vltotal"));
    // Compared with qtitem in CodigoStatus to tell whether the item is unserved, partly served or
    // served.
    c.push_back(col(&T::qtatendida, "qtatendida"));
    return RecordMeta("itsolicitacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItSolicitacao>(); });
  }();
  return meta;
}

std::string TitsolicitacaoList::ListaCdRequisicao() const {
  // Gives each requisition once, in order of first appearance, one per line. Items with
  // requisitions 7, 0, 7 and 9 give "7\n9\n", and a list without requisitions gives an empty text.
  std::vector<std::int32_t> vistos;
  std::string out;
  for (const auto& i : items) {
    if (i->cdrequisicao == 0 || std::find(vistos.begin(), vistos.end(), i->cdrequisicao) != vistos.end()) continue;
    vistos.push_back(i->cdrequisicao);
    out += std::to_string(i->cdrequisicao) + "\n";
  }
  return out;
}

std::int32_t TitsolicitacaoList::CodigoStatus() const {
  // The received quantity is a running sum of order-item quantities, added and
  // taken back as reals: it is compared to a millionth, so that ten items of
  // 0.1 serve 1 and what was given back in full leaves nothing served.
  constexpr double kFolga = 1e-6;
  // A partly served item enters neither counter. Two items of 10 and 5 with 10 and 0 served give
  // one in each, and the request gets status 6.
  int naoAtendidos = 0, atendidos = 0;
  for (const auto& i : items) {
    // fabs also takes in a tiny negative remainder. This test comes first, so an item with
    // quantity 0 and nothing served counts as unserved; one served beyond its quantity counts as
    // served.
    if (std::fabs(i->qtatendida) < kFolga)
      ++naoAtendidos;
    else if (i->qtatendida > i->qtitem - kFolga)
      ++atendidos;
  }
  const int n = Count();
  // Tested before the served count, so an empty list, where both counters equal 0, gives status 1.
  if (naoAtendidos == n) return 1;
  if (atendidos == n) return 5;
  return 6;
}

std::int32_t TitsolicitacaoList::ExisteSolicitacao(const std::string& coluna, std::int64_t codigo) {
  // The column name goes into the SQL text itself, where a parameter cannot stand, so only names
  // of the item's own columns pass. An unknown one throws before the query is built.
  if (TItSolicitacao::Meta().find(coluna) == nullptr)
    throw core::ValidationError("Coluna " + coluna + " não pertence ao item da solicitação de compras.");
  // Searches the session's company only. Without an order, the database decides which request
  // comes back when several match.
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdsolicitacao from itsolicitacao where cdempresa=" + std::to_string(session().cdempresa()) +
      " and " + coluna + "=" + std::to_string(codigo)));
}

void TitsolicitacaoList::GerarCodigo(std::int32_t cdsolicitacao) {
  // Replaces whatever codes the items had, so it suits items about to be inserted, not ones
  // already stored.
  for (auto& i : items) {
    i->cdsolicitacao = cdsolicitacao;
    i->cditsolicitacao = TGerar::GerarCodigo("itsolicitacao");
  }
}

void TitsolicitacaoList::Insert(platform::db::Transaction& tr) {
  for (auto& i : items) {
    // The statement and parameters are taken after this call and run on `tr`, so the rows stand or
    // fall with the rest of the caller's transaction.
    i->Insert(true);
    tr.execute(i->SQLInsert(), i->AllParams());
  }
}

void TitsolicitacaoList::update(platform::db::Transaction& tr) {
  // Writes only the items still in the list; the stored row of an item taken out of it is not
  // touched.
  for (auto& i : items) {
    i->Update(true);
    tr.execute(i->SQLUpdate(), i->AllParams());
  }
}

const RecordMeta& TSolicitacao::Meta() {
  static const RecordMeta meta = [] {
    using T = TSolicitacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdsolicitacao, "cdsolicitacao", Pk));
    c.push_back(col(&T::cdtpsolicitacao, "cdtpsolicitacao", FK | AObrigatorio));
    c.push_back(col(&T::cdstsolicitacao, "cdstsolicitacao", FK | AObrigatorio));
    c.push_back(col(&T::cdfuncionario, "cdfuncionario", FK | AObrigatorio));
    c.push_back(col(&T::cdfuncionarioaprova, "cdfuncionarioaprova", FK));
    c.push_back(col(&T::cdtpaplicacao, "cdtpaplicacao", FK));
    c.push_back(col(&T::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&T::dtaprovacao, "dtaprovacao"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    c.push_back(col(&T::dtprevista, "dtprevista"));
    // Raised by GerarNumeroRevisao; the revision row carries the number before the raise.
    c.push_back(col(&T::nurevisao, "nurevisao"));
    return RecordMeta("solicitacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TSolicitacao>(); });
  }();
  return meta;
}

void TSolicitacao::GerarNumeroRevisao() {
  // Raised before Update so that the new number is the one stored. From 3 it goes to 4, and
  // GerarJsonRevisao then files the replaced state as revision 3.
  ++nurevisao;
  Update();
}

// In CodigoStatus, 1 means nothing is served and 6 that part is. A fully served request (5) and
// one turned into a material order (2) are refused.
bool TSolicitacao::StatusPermiteGerarOrdCompra() const { return cdstsolicitacao == 1 || cdstsolicitacao == 6; }

// Returns the position in the list, not a code, and -1 when the request is not there. Positions
// shift when an earlier entry is removed.
int TsolicitacaoList::Indice(std::int32_t cdsolicitacao) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdsolicitacao == cdsolicitacao) return static_cast<int>(i);
  return -1;
}

int TsolicitacaoList::AdicionarSeNaoExistir(std::int32_t cdsolicitacao) {
  // Code 0 stands for no request and never enters the list.
  if (cdsolicitacao == 0) return -1;
  const int i = Indice(cdsolicitacao);
  if (i >= 0) return i;
  // The record is added first and loaded in place, so it is the last one: in a list that held
  // three, a successful load returns position 3.
  TSolicitacao* s = New();
  if (s->Select(cdsolicitacao)) return Count() - 1;
  // The request was not found, so the empty record just added is taken out again and the list is
  // as it was before the call.
  items.pop_back();
  return -1;
}

const RecordMeta& Tsolicitacaorevisao::Meta() {
  static const RecordMeta meta = [] {
    using R = Tsolicitacaorevisao;
    std::vector<std::unique_ptr<Column>> c;
    // Unlike the other records here, this one has TPersistentObject as its parent and lists the
    // company itself, as part of a two-column key.
    c.push_back(col(&R::cdempresa, "cdempresa", Pk));
    c.push_back(col(&R::cdsolicitacaorevisao, "cdsolicitacaorevisao", Pk));
    c.push_back(col(&R::cdsolicitacao, "cdsolicitacao", FK | AObrigatorio));
    c.push_back(col(&R::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&R::cdcomputador, "cdcomputador", FK | AObrigatorio));
    c.push_back(col(&R::tsrevisao, "tsrevisao", AObrigatorio));
    c.push_back(col(&R::nurevisao, "nurevisao", AObrigatorio));
    // TextoRevisao gives at least "{}", so this column gets a text even when nothing changed.
    c.push_back(col(&R::dsrevisao, "dsrevisao", AObrigatorio));
    return RecordMeta("solicitacaorevisao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<Tsolicitacaorevisao>(); });
  }();
  return meta;
}

void registerPurchaseRequestRecords() {
  // Asking for each description here also builds it. A record type added to this group needs its
  // own line.
  registerRecord(TSolicitacao::Meta());
  registerRecord(TItSolicitacao::Meta());
  registerRecord(TStSolicitacao::Meta());
  registerRecord(TTpSolicitacao::Meta());
  registerRecord(Tsolicitacaorevisao::Meta());
}

}  // namespace orvane::purchasing
