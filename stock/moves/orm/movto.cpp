/*
 * Maps move types, moves and move items to their tables and builds the statements that write or
 * undo them. A deletion passes from the list of moves to each move, then to its items, and all of
 * them append to one shared statement list that runs at the end. The period checks stand apart
 * from this path: excluir does not call them, so a caller that needs them must do so before
 * deleting.
 */
#include "stock/moves/orm/movto.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/empresa_estoque.h"
#include "stock/moves/orm/producao.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::stock {

using namespace persistence;

const RecordMeta& TTpMovto::Meta() {
  // The lambda runs once, on the first call, and the same metadata is returned from then on. The
  // parent's metadata is linked by pointer, and the last argument creates an empty record of this
  // type.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpMovto::cdtpmovto, "cdtpmovto", Pk));
    c.push_back(col(&TTpMovto::nmtpmovto, "nmtpmovto"));
    c.push_back(col(&TTpMovto::tpmovto, "tpmovto"));
    c.push_back(col(&TTpMovto::bovalor, "bovalor"));
    c.push_back(col(&TTpMovto::bovlvenda, "bovlvenda"));
    c.push_back(col(&TTpMovto::bolote, "bolote"));
    return RecordMeta("tpmovto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpMovto>(); });
  }();
  return meta;
}

const RecordMeta& TItmovto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItmovto::cditmovto, "cditmovto", Pk));
    c.push_back(col(&TItmovto::cditordproducaomaterial, "cditordproducaomaterial", FK));
    c.push_back(col(&TItmovto::cdmovto, "cdmovto", FK));
    c.push_back(col(&TItmovto::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TItmovto::cdplconta, "cdplconta", FK));
    c.push_back(col(&TItmovto::cdproduto, "cdproduto", FK));
    c.push_back(col(&TItmovto::cditlote, "cditlote", FK));
    c.push_back(col(&TItmovto::qtitem, "qtitem"));
    c.push_back(col(&TItmovto::vlunitario, "vlunitario"));
    c.push_back(col(&TItmovto::vltotal, "vltotal"));
    c.push_back(col(&TItmovto::cddigitado, "cddigitado"));
    c.push_back(col(&TItmovto::vlsaldovalor, "vlsaldovalor"));
    c.push_back(col(&TItmovto::dsobservacao, "dsobservacao"));
    c.push_back(col(&TItmovto::qtitem2, "qtitem2"));
    c.push_back(col(&TItmovto::nucntcusto, "nucntcusto"));
    c.push_back(col(&TItmovto::nuplconta, "nuplconta"));
    c.push_back(col(&TItmovto::nulote, "nulote"));
    c.push_back(col(&TItmovto::vlcustomedio, "vlcustomedio"));
    return RecordMeta("itmovto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItmovto>(); });
  }();
  return meta;
}

// The members tpmovto and ItMovto are not columns, so selecting a move does not fill them through
// this map; excluir loads both itself.
const RecordMeta& TMovto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMovto::cdmovto, "cdmovto", Pk));
    c.push_back(col(&TMovto::cdtpmovto, "cdtpmovto", FK));
    c.push_back(col(&TMovto::cditrequisicao, "cditrequisicao", FK));
    c.push_back(col(&TMovto::cditsaida, "cditsaida", FK));
    c.push_back(col(&TMovto::cditentrada, "cditentrada", FK));
    c.push_back(col(&TMovto::cditordserv, "cditordserv", FK));
    c.push_back(col(&TMovto::cditmovtobaixa, "cditmovtobaixa", FK));
    c.push_back(col(&TMovto::cditlocacaoacessorio, "cditlocacaoacessorio", FK));
    c.push_back(col(&TMovto::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&TMovto::cditordproducaorecurso, "cditordproducaorecurso", FK));
    c.push_back(col(&TMovto::cditordproducaomaterial, "cditordproducaomaterial", FK));
    c.push_back(col(&TMovto::cditordproducao, "cditordproducao", FK));
    c.push_back(col(&TMovto::cdapontamento, "cdapontamento", FK));
    c.push_back(col(&TMovto::dtemissao, "dtemissao", FK));
    return RecordMeta("movto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TMovto>(); });
  }();
  return meta;
}

// ---------------------------------------------------------------- TTpMovto

std::string TTpMovto::tpmovtoContrario() const {
  // The match is exact: a lower-case "e" or a padded "E " falls through to the empty result.
  if (tpmovto == "E") return "S";
  if (tpmovto == "S") return "E";
  return {};
}

std::string TTpMovto::tpmovtoAocontrario(std::int32_t acdtpmovto) {
  TTpMovto t;
  return t.Select(session().cdempresa(), acdtpmovto) ? t.tpmovtoContrario() : std::string();
}

std::string TTpMovto::tpmovtoNormal(std::int32_t acdtpmovto) {
  TTpMovto t;
  return t.Select(session().cdempresa(), acdtpmovto) ? t.tpmovto : std::string();
}

// ---------------------------------------------------------------- TItmovto

std::string TItmovto::Insert(bool boscript) {
  // An item whose level code is blank keeps it blank, even when it has a cost centre.
  if (cdcntcusto != 0 && !nucntcusto.empty()) nucntcusto = XRegistro::StrdoCodigo("cntcusto", "nunivel", cdcntcusto);
  return TRegistroOrvane::Insert(boscript);
}

std::string TItmovto::Delete(TCmdSQLList& sql, bool boscript) {
  // The reversal is queued ahead of the item's DELETE. When producaoEstoque() returns null the
  // reversal is skipped and the item is still deleted.
  if (cditordproducaomaterial > 0)
    if (ProducaoEstoque* p = producaoEstoque()) p->reduzirConsumo(sql, cditordproducaomaterial, qtitem);
  sql.Adicionar(comandoDelete(*this));
  std::string texto = sql.GerarListaString();
  // Running covers everything already in the list, including what the caller queued earlier, so a
  // caller still gathering statements must pass true. The returned text is taken before the run.
  if (!boscript) sql.ExecutaScript();
  return texto;
}

std::string TItmovto::Delete(bool boscript) {
  TCmdSQLList sql;
  return Delete(sql, boscript);
}

// ---------------------------------------------------------------- TitmovtoList

bool TitmovtoList::ExisteItordproducaoMaterial() const {
  // One linked item is enough, and an empty list gives false. excluir uses this to tell a
  // production output from a move that consumes material.
  for (const auto& i : items)
    if (i->cditordproducaomaterial > 0) return true;
  return false;
}

void TitmovtoList::sqlInsert(TCmdSQLList& sql) {
  // comandoInsert calls the item's Insert(true) before it reads the bound values, so a level code
  // refreshed there reaches both forms of the statement.
  for (auto& i : items) sql.Adicionar(comandoInsert(*i));
}

void TitmovtoList::sqlDelete(TCmdSQLList& sql) {
  // Passing true only queues. With false, the first item would run the list before the other items
  // and the move itself were in it.
  for (auto& i : items) i->Delete(sql, true);
}

double TitmovtoList::Sum(const std::string& nmfield) const {
  if (nmfield != "qtitem") return 0;
  double s = 0;
  for (const auto& i : items) s += i->qtitem;
  return s;
}

// ---------------------------------------------------------------- TMovto

void TMovto::excluir(TCmdSQLList& sql) {
  // The items are read by the move's code, because the steps below need their quantities, lots and
  // material lines.
  ItMovto.Ler(cdmovto, "cdmovto");
  // The type's letter decides the next step, so it is loaded unless a type is already held. For an
  // order's "E" move with one unlinked item of 10, reduzirProducao receives 10; an "S" move or one
  // with two items skips that step.
  if (tpmovto.cdtpmovto == 0) tpmovto.Select(session().cdempresa(), cdtpmovto);

  // The output of a production order: one entry item not consuming a material line.
  if (cdordproducao > 0 && tpmovto.tpmovto == "E" && ItMovto.Count() == 1 && !ItMovto.ExisteItordproducaoMaterial())
    if (ProducaoEstoque* p = producaoEstoque()) p->reduzirProducao(sql, cdordproducao, ItMovto[0].qtitem);

  // An undone item gives an exit's quantity back to its lot and takes an
  // entry's off (the database, as the item goes).
  for (const auto& item : ItMovto) carimbarLote(sql, item->cdempresa, item->cditlote);

  // Each item's deletion gives back the consumption of its material line.
  ItMovto.sqlDelete(sql);
  // The move goes last because its items refer to it through cdmovto.
  sql.Adicionar(comandoDelete(*this));
}

// Checks the initial stock date alone, without the fiscal book.
void TMovto::VerificarEmpresaDtCustomedio() const { VerificarDataEstoqueInicial(dtemissao); }

void TMovto::verificar(const std::string& operacao) const {
  // A move checked before it takes its code is named without one.
  std::string texto = "Operação de " + operacao + " da movimentacao de estoque" +
                      (cdmovto != 0 ? " " + core::formatInt(cdmovto) : std::string()) + "\r";
  // Each part of the message ends in a carriage return. Deleting move 57 of order 12 gives
  // "Operação de exclusão da movimentacao de estoque 57", then "da ordem de produção 12".
  if (cdordproducao > 0) texto += "da ordem de produção " + core::formatInt(cdordproducao) + "\r";
  VerificarPeriodoEstoque(dtemissao, texto);
}

// These four run the same check on dtemissao and differ only in the operation named in the
// message; VerificarLivroFiscal also covers the initial stock date.
void TMovto::VerificarSepodeInserir() const { verificar("inserção"); }
void TMovto::VerificarSepodeEditar() const { verificar("alteração"); }
void TMovto::VerificarSepodeExcluir() const { verificar("exclusão"); }
void TMovto::VerificarLivroFiscal() const { verificar("inserir/alterar"); }

// ---------------------------------------------------------------- lists

int TmovtoList::AdicionarSeNaoExistir(std::int32_t value) {
  int i = indice(value);
  if (i >= 0) return i;
  // The record is appended before it is loaded and the result of Select is not tested, so a code
  // without a row also gets a position. With three moves held, a new code returns 3.
  New()->Select(session().cdempresa(), value);
  return Count() - 1;
}

void TmovtoList::Excluir() {
  TCmdSQLList sql;
  // Statements are only gathered in this loop, so an exception while one move is being prepared
  // leaves none of them written.
  for (auto& m : items) m->excluir(sql);
  sql.ExecutaScript();
}

TTpMovto& TtpmovtoList::AdicionarSeNaoExistir(std::int32_t value) {
  int i = indice(value);
  if (i >= 0) return (*this)[static_cast<std::size_t>(i)];
  // Unlike the list of moves, this returns the record itself, so changes made through the
  // reference are seen by later lookups of the same code.
  TTpMovto* t = New();
  t->Select(session().cdempresa(), value);
  return *t;
}

}  // namespace orvane::stock
