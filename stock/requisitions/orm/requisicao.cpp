/*
 * Maps the requisition, its items, its type and its revision rows to their tables, and gives the
 * header and the item list the reading, writing and date logic the other classes build on. Each
 * record describes its columns once in a static table of member pointers, which generic code uses
 * to read, compare and write the fields. Production and purchasing are reached through two
 * installed pointers, so this code works without them and then yields no delivery dates.
 */
#include "stock/requisitions/orm/requisicao.h"

#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/comandos.h"
#include "stock/requisitions/orm/servicos_requisicao.h"

namespace orvane::stock {

using namespace persistence;

namespace {
// Ties a column list to its table and to a factory that creates an empty R; `base` brings in the
// metadata of the parent record.
template <class R>
RecordMeta metaDe(const char* tabela, std::vector<std::unique_ptr<Column>> c, const RecordMeta* base) {
  return RecordMeta(tabela, std::move(c), base, [] { return std::make_unique<R>(); });
}

// Null until something is installed, so callers have to test the result of the getters. The
// objects are not owned here and must outlive their use.
ProducaoRequisicao* gProducao = nullptr;
ComprasRequisicao* gCompras = nullptr;
}  // namespace

ProducaoRequisicao* producaoRequisicao() { return gProducao; }
void instalarProducaoRequisicao(ProducaoRequisicao* servicos) { gProducao = servicos; }
ComprasRequisicao* comprasRequisicao() { return gCompras; }
void instalarComprasRequisicao(ComprasRequisicao* servicos) { gCompras = servicos; }

// The table is built on the first call and shared afterwards. A new field has to be listed here to
// take part in what works through the columns, such as the comparison for the revision text.
const RecordMeta& TItRequisicao::Meta() {
  static const RecordMeta m = [] {
    using R = TItRequisicao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdrequisicao, "cdrequisicao", FK | AObrigatorio));
    c.push_back(col(&R::cdproduto, "cdproduto", FK | AObrigatorio));
    // Columns flagged Pk are listed in the revision text even when their value did not change,
    // which is how a changed item can be told from the others there.
    c.push_back(col(&R::cditrequisicao, "cditrequisicao", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cditordproducaomaterial, "cditordproducaomaterial", FK));
    c.push_back(col(&R::cditpedido, "cditpedido", FK));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::cditlote, "cditlote", FK));
    c.push_back(col(&R::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&R::qtatendida, "qtatendida", AObrigatorio));
    c.push_back(col(&R::nusequencia, "nusequencia"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::dtprevista, "dtprevista"));
    c.push_back(col(&R::qtitem2, "qtitem2"));
    c.push_back(col(&R::qtpeca, "qtpeca"));
    c.push_back(col(&R::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&R::dsformula, "dsformula"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::nulote, "nulote"));
    return metaDe<R>("itrequisicao", std::move(c), &TRegistroOrvane::Meta());
  }();
  return m;
}

const RecordMeta& TTpRequisicao::Meta() {
  static const RecordMeta m = [] {
    using R = TTpRequisicao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtprequisicao, "cdtprequisicao", Pk));
    c.push_back(col(&R::cdeventoemail, "cdeventoemail", FK));
    c.push_back(col(&R::nmtprequisicao, "nmtprequisicao"));
    c.push_back(col(&R::bocntcustoobrigatorio, "bocntcustoobrigatorio"));
    c.push_back(col(&R::bodtprevista, "bodtprevista"));
    c.push_back(col(&R::boplcontaobrigatorio, "boplcontaobrigatorio"));
    c.push_back(col(&R::boqtpecaobrigatoriodimensional, "boqtpecaobrigatoriodimensional"));
    c.push_back(col(&R::boprodutoestoque, "boprodutoestoque"));
    c.push_back(col(&R::bodtprevistaobrigatorio, "bodtprevistaobrigatorio"));
    c.push_back(col(&R::bolote, "bolote"));
    c.push_back(col(&R::boaplicacaodigitar, "boaplicacaodigitar"));
    return metaDe<R>("tprequisicao", std::move(c), &TRegistroOrvane::Meta());
  }();
  return m;
}

const RecordMeta& TRequisicao::Meta() {
  static const RecordMeta m = [] {
    using R = TRequisicao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdrequisicao, "cdrequisicao", Pk));
    c.push_back(col(&R::cdstrequisicao, "cdstrequisicao", FK));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::cdtprequisicao, "cdtprequisicao", FK));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::cdtpaplicacao, "cdtpaplicacao", FK));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::dtprevista, "dtprevista"));
    c.push_back(col(&R::dsaplicacao, "dsaplicacao"));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::nurevisao, "nurevisao"));
    return metaDe<R>("requisicao", std::move(c), &TRegistroOrvane::Meta());
  }();
  return m;
}

// Unlike the other three records, this one builds on TPersistentObject and lists cdempresa itself
// as part of the key; user, computer and time are its own required columns.
const RecordMeta& Trequisicaorevisao::Meta() {
  static const RecordMeta m = [] {
    using R = Trequisicaorevisao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdempresa, "cdempresa", Pk));
    c.push_back(col(&R::cdrequisicaorevisao, "cdrequisicaorevisao", Pk));
    c.push_back(col(&R::cdrequisicao, "cdrequisicao", FK | AObrigatorio));
    c.push_back(col(&R::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&R::cdcomputador, "cdcomputador", FK | AObrigatorio));
    c.push_back(col(&R::tsrevisao, "tsrevisao", AObrigatorio));
    c.push_back(col(&R::nurevisao, "nurevisao", AObrigatorio));
    c.push_back(col(&R::dsrevisao, "dsrevisao", AObrigatorio));
    return metaDe<R>("requisicaorevisao", std::move(c), &TPersistentObject::Meta());
  }();
  return m;
}

// ---------------------------------------------------------------- items

bool TitrequisicaoList::estaAtendida() const {
  // An empty list is not served; without this test the loop would find nothing open and report
  // true.
  if (items.empty()) return false;
  for (const auto& i : items)
    if (i->qtatendida < i->qtitem) return false;
  return true;
}

bool TitrequisicaoList::ExisteOP(std::int32_t cdordproducao) const {
  // Code 0 would match an item that has no order.
  return indiceDe(&TItRequisicao::cdordproducao, cdordproducao) >= 0;
}

core::Date TitrequisicaoList::VerificarOrdproducaoDtEntrega(std::int32_t cdordproducao) {
  if (cdordproducao == 0) return {};
  ProducaoRequisicao* p = producaoRequisicao();
  // The empty date covers both an item without an order and a program without production services;
  // callers test isEmpty before comparing.
  return p ? p->dtentrega(cdordproducao) : core::Date();
}

core::Date TitrequisicaoList::MenorDtEntregaOrdproducao() const {
  // Starting from the server's date caps the result at today. If today is the 10th, deliveries on
  // the 7th and 15th give the 7th, while the 15th alone gives the 10th; a list without orders
  // gives today too.
  core::Date menor(session().serverTimestamp());
  for (const auto& i : items) {
    const core::Date d = VerificarOrdproducaoDtEntrega(i->cdordproducao);
    if (!d.isEmpty() && d < menor) menor = d;
  }
  return menor;
}

std::string TitrequisicaoList::msgqtd() const {
  std::string t;
  for (const auto& i : items) {
    // The separator is placed before each line but the first, so the text ends without one.
    if (!t.empty()) t += "\r";
    t += "Produto " + i->cddigitado + " Qtd " + core::formatDouble(i->qtitem);
  }
  return t;
}

// ---------------------------------------------------------------- header

TRequisicao::TRequisicao(const TRequisicao& o) : TRegistroOrvane(o) { *this = o; }

// Needed because the items are held through pointers: each one is cloned into a new element, so
// the two requisitions share nothing that a later edit could change on both sides.
TRequisicao& TRequisicao::operator=(const TRequisicao& o) {
  // Assigning an object to itself would otherwise clear the items before they are copied.
  if (this == &o) return *this;
  CopiarObjeto(o);
  // The company and the audit fields are assigned by hand next to CopiarObjeto, so the copy
  // carries them too; Copiar in the model resets the audit fields afterwards.
  cdempresa = o.cdempresa;
  cdusuarioi = o.cdusuarioi;
  cdusuarioa = o.cdusuarioa;
  cdcomputadori = o.cdcomputadori;
  cdcomputadora = o.cdcomputadora;
  tsinclusao = o.tsinclusao;
  tsalteracao = o.tsalteracao;
  tprequisicao = o.tprequisicao;
  itrequisicao.Clear();
  for (const auto& i : o.itrequisicao.items) *itrequisicao.New() = *i;
  return *this;
}

// Prepares the object as a new, open requisition dated by the server and discards the items it
// held. The code is drawn from the generator right away, before anything is saved.
void TRequisicao::Inicializar() {
  SessionContext& s = session();
  cdempresa = s.cdempresa();
  cdrequisicao = TGerar::GerarCodigo("requisicao");
  cdcntcusto = 0;
  nucntcusto.clear();
  cdtpaplicacao = 0;
  dtprevista = {};
  dsobservacao.clear();
  dtemissao = core::Date(s.serverTimestamp());
  cdstrequisicao = strequisicao::kAberta;
  cdtprequisicao = 1;
  // Proposes the employee linked to the session's user as the requester.
  cdfuncionario = static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 cdfuncionario from funcionario where cdempresa=:e and cdusuario=:u",
                      {{"e", s.cdempresa()}, {"u", s.cdusuario()}}));
  itrequisicao.Clear();
}

// Writes header and items in one script, header first. No code is drawn here and no item is
// pointed at the header, so the caller sets those keys beforehand.
bool TRequisicao::salvar() {
  TCmdSQLList sql;
  sql.Adicionar(comandoInsert(*this));
  for (auto& i : itrequisicao.items) sql.Adicionar(comandoInsert(*i));
  return sql.ExecutaScript();
}

// Raises the number in memory and writes it at once, outside any command list. It has to run
// before the revision row is generated, which subtracts 1 to find the previous number: from 4 to
// 5, the row is stored with 4.
void TRequisicao::GerarNumeroRevisao() {
  ++nurevisao;
  TCmdSQLList::ExecParams("update requisicao set nurevisao=" + core::formatInt(nurevisao) + " where cdempresa=" +
                              core::formatInt(cdempresa) + " and cdrequisicao=" + core::formatInt(cdrequisicao),
                          "update requisicao set nurevisao=:n where cdempresa=:e and cdrequisicao=:r",
                          {{"n", nurevisao}, {"e", cdempresa}, {"r", cdrequisicao}});
}

bool TRequisicao::PodeBaixarEstoque() const {
  using namespace strequisicao;
  // Fully served and returned requisitions, the partly returned ones included, are left out.
  return cdstrequisicao == kAberta || cdstrequisicao == kAtendidaParcial || cdstrequisicao == kLiberada ||
         cdstrequisicao == kOrdemCompra || cdstrequisicao == kSolicitacao;
}

bool TRequisicao::Ler(std::int32_t codigo) {
  // When the row is not found, the items and the type are left as they were, so the result has to
  // be checked before using them.
  if (!Select(session().cdempresa(), codigo)) return false;
  // Same order as the other reading of the items in the model; cditrequisicao settles ties between
  // equal sequence numbers.
  itrequisicao.LerSql(
      "select * from itrequisicao where cdempresa=:e and cdrequisicao=:r order by nusequencia, cditrequisicao",
      {{"e", cdempresa}, {"r", cdrequisicao}});
  // Reset first, so a type that cannot be found leaves a blank one and not the type of the
  // requisition read before.
  tprequisicao = TTpRequisicao();
  tprequisicao.Select(cdempresa, cdtprequisicao);
  return true;
}

// Calling Meta here also builds the four column tables, if no earlier call has done so.
void registerRequisitionRecords() {
  for (const RecordMeta* m :
       {&TRequisicao::Meta(), &TItRequisicao::Meta(), &TTpRequisicao::Meta(), &Trequisicaorevisao::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::stock
