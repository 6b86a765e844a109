/*
 * Settles, returns, copies and corrects requisitions and deletes their items, mostly by collecting
 * SQL commands in a list and running them as one script at the end. Checks and questions come
 * while the list is being filled, so leaving early writes nothing. Settlement and return share one
 * path, told apart by a flag that sets the sign of the served quantity. The status is worked out
 * from the items in memory, which therefore have to follow the quantities before the script has
 * run.
 */
#include "stock/requisitions/model/requisicao.h"

#include <map>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/controller/gerar_movto.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/movto.h"
#include "stock/requisitions/orm/servicos_requisicao.h"

namespace orvane::stock {

using persistence::session;
using persistence::SqlCommand;
using persistence::TCmdSQLList;
using persistence::TGerar;
using persistence::TGetSQL;

namespace {

// The same update in two forms, one with the values written into the text and one with bound
// parameters; a change to one has to be made in the other.
SqlCommand comandoStatusRequisicao(const TRequisicao& r) {
  return {"update requisicao set cdstrequisicao=" + core::formatInt(r.cdstrequisicao) + " where cdempresa=" +
              core::formatInt(r.cdempresa) + " and cdrequisicao=" + core::formatInt(r.cdrequisicao) + ";",
          "update requisicao set cdstrequisicao=:s where cdempresa=:e and cdrequisicao=:r",
          {{"s", r.cdstrequisicao}, {"e", r.cdempresa}, {"r", r.cdrequisicao}}};
}

// Filters by the session's company and not by the one in the record.
void lerItensRequisicao(TRequisicao& r) {
  r.itrequisicao.LerSql(
      "select * from itrequisicao where cdempresa=:e and cdrequisicao=:r order by nusequencia, cditrequisicao",
      {{"e", session().cdempresa()}, {"r", r.cdrequisicao}});
}

bool loteExisteRequisicao(std::int32_t cditlote) {
  return cditlote != 0 && TGetSQL::getInt("select count(*) from itlote where cdempresa=:e and cditlote=:l",
                                          {{"e", session().cdempresa()}, {"l", cditlote}}) > 0;
}

// One move of a requisition item (settlement or return) with its item, the
// lot and the served quantity, appended to the run's list; the original's
// item in memory follows the served quantity.
void movimentarRequisicao(TCmdSQLList& sql, TRequisicao& original, const TItRequisicao& item, std::int32_t cdtpmovto,
                core::Date data, bool baixa) {
  const std::int64_t empresa = session().cdempresa();
  TMovto m;
  m.cdempresa = empresa;
  // The code is drawn before the insert is built because the move's item below refers to it.
  m.cdmovto = TGerar::GerarCodigo("movto");
  m.dtemissao = data;
  m.cdtpmovto = cdtpmovto;
  m.cditrequisicao = item.cditrequisicao;
  m.cdordproducao = item.cdordproducao;
  m.cditordproducaomaterial = item.cditordproducaomaterial;
  // Runs before the command is added, and before the script of the whole run, so a refusal at the
  // third item also leaves the first two unwritten.
  m.VerificarSepodeInserir();
  sql.Adicionar(comandoInsert(m));

  TItmovto i;
  i.cdempresa = empresa;
  i.cdmovto = m.cdmovto;
  i.cditmovto = TGerar::GerarCodigo("itmovto");
  // The cost centre comes from the requisition's header, while the account below comes from the
  // item and is filled for a settlement only.
  i.cdcntcusto = original.cdcntcusto;
  i.nucntcusto = original.nucntcusto;
  if (baixa) {
    i.cdplconta = item.cdplconta;
    i.nuplconta = item.nuplconta;
  }
  i.cdproduto = item.cdproduto;
  i.cddigitado = item.cddigitado;
  i.qtitem = item.qtitem;
  i.dsobservacao = item.dsobservacao;
  i.nulote = item.nulote;
  i.cditlote = item.cditlote;
  sql.Adicionar(comandoInsert(i));

  // The lot is stamped only when its row is found for this company; an item with lot code 0 skips
  // the query.
  if (loteExisteRequisicao(item.cditlote)) carimbarLote(sql, empresa, item.cditlote);
  sql.Adicionar(comandoQtAtendida(empresa, item.cditrequisicao, baixa ? item.qtitem : -item.qtitem));
  const int k = original.itrequisicao.get_indice(item.cditrequisicao);
  // The status is computed before the script runs, so the quantity has to change here too. An item
  // of 10 with 4 served that settles 6 reaches 10 and counts as full; returning 6 brings it back
  // to 4.
  if (k >= 0) original.itrequisicao[static_cast<std::size_t>(k)].qtatendida += baixa ? item.qtitem : -item.qtitem;
}

bool executarRequisicao(TRequisicao& original, TRequisicao& requisicao, std::int32_t cdtpmovto, core::Date data, bool baixa) {
  // The status update filters by this company, so a record that came without one would not match
  // its row.
  if (original.cdempresa == 0) original.cdempresa = session().cdempresa();
  // The settlement reads the original's items as stored; the return counts
  // from the items in memory.
  if (baixa) lerItensRequisicao(original);
  TCmdSQLList sql;
  for (const auto& item : requisicao.itrequisicao.items) movimentarRequisicao(sql, original, *item, cdtpmovto, data, baixa);
  const std::string tpmovto = TTpMovto::tpmovtoNormal(cdtpmovto);
  // The items must not be read again here, since the database still holds the quantities from
  // before this run.
  original.cdstrequisicao = TModelRequisicao::ConfigurarStatus(original, tpmovto, false);
  sql.Adicionar(comandoStatusRequisicao(original));
  sql.ExecutaScript();
  return true;
}

core::Date maisDiasRequisicao(core::Date d, std::int64_t dias) { return core::Date(d.dateTime().addDays(dias)); }
// Signed day count from `a` to `b`, negative when `b` is the earlier date.
std::int64_t diasEntreRequisicao(core::Date a, core::Date b) { return b.dateTime().dayNumber() - a.dateTime().dayNumber(); }

}  // namespace

// Sorts the items into untouched, partly served and fully served, then lets the kind of move
// choose between two sets of statuses. With one item at 10 of 10 and another at 0 of 5, an exit
// gives kAtendidaParcial and a return kDevolvidaParcial. Without items the results are kAberta and
// kDevolvida.
std::int32_t TModelRequisicao::ConfigurarStatus(TRequisicao& requisicao, const std::string& atpmovto, bool boler) {
  if (boler) lerItensRequisicao(requisicao);
  int zero = 0, parcial = 0, total = 0;
  for (const auto& i : requisicao.itrequisicao.items) {
    if (i->qtatendida == 0)
      ++zero;
    else if (i->qtatendida > 0 && i->qtatendida < i->qtitem)
      ++parcial;
    else if (i->qtatendida > 0 && i->qtatendida >= i->qtitem)
      ++total;
  }
  using namespace strequisicao;
  if (atpmovto == "S") {
    if (parcial > 0) return kAtendidaParcial;
    if (total > 0) return zero == 0 ? kAtendida : kAtendidaParcial;
    return kAberta;
  }
  if (parcial > 0 || (total > 0 && zero > 0)) return kDevolvidaParcial;
  return kDevolvida;
}

bool TModelRequisicao::Baixar(TRequisicao& requisicaooriginal, TRequisicao& requisicao, std::int32_t cdtpMovto,
                              core::Date data) {
  return executarRequisicao(requisicaooriginal, requisicao, cdtpMovto, data, true);
}

bool TModelRequisicao::Estornar(TRequisicao& requisicaooriginal, TRequisicao& requisicao, std::int32_t cdtpMovto,
                                core::Date data) {
  return executarRequisicao(requisicaooriginal, requisicao, cdtpMovto, data, false);
}

std::int32_t TModelRequisicao::Copiar(std::int32_t cdrequisicao) {
  TRequisicao origem;
  if (!origem.Ler(cdrequisicao)) return 0;
  // The assignment clones the items, so the new keys and dates set below leave `origem` as read,
  // and its issue date stays usable for the day counts.
  TRequisicao copia = origem;
  copia.cdrequisicao = TGerar::GerarCodigo("requisicao");
  copia.cdstrequisicao = strequisicao::kAberta;
  copia.dtemissao = core::Date(session().serverTimestamp());
  copia.cdusuarioi = copia.cdusuarioa = copia.cdcomputadori = copia.cdcomputadora = 0;
  copia.tsinclusao = copia.tsalteracao = {};
  // Keeps the distance to the issue date: issued on the 10th and expected on the 15th, a copy
  // issued on the 20th is expected on the 25th. An empty date stays empty.
  if (!origem.dtprevista.isEmpty())
    copia.dtprevista = maisDiasRequisicao(copia.dtemissao, diasEntreRequisicao(origem.dtemissao, origem.dtprevista));
  TCmdSQLList sql;
  // The header goes in ahead of the items that refer to it.
  sql.Adicionar(comandoInsert(copia));
  for (auto& i : copia.itrequisicao.items) {
    i->cdrequisicao = copia.cdrequisicao;
    i->cditrequisicao = TGerar::GerarCodigo("itrequisicao");
    i->qtatendida = 0;
    i->cdusuarioi = i->cdusuarioa = i->cdcomputadori = i->cdcomputadora = 0;
    i->tsinclusao = i->tsalteracao = {};
    // Item dates are measured from the header's issue date as well, so items keep their spacing
    // among themselves.
    if (!i->dtprevista.isEmpty()) i->dtprevista = maisDiasRequisicao(copia.dtemissao, diasEntreRequisicao(origem.dtemissao, i->dtprevista));
    sql.Adicionar(comandoInsert(*i));
  }
  sql.ExecutaScript();
  return copia.cdrequisicao;
}

bool TModelRequisicao::ExcluirItem(std::int32_t cditrequisicao) {
  const std::int64_t empresa = session().cdempresa();
  TItRequisicao item;
  if (!item.Select(empresa, cditrequisicao)) throw core::ValidationError("O item não existe no banco de dados.");
  // A result of 0 is taken as no move; otherwise the lowest move code is named in the message.
  const std::int64_t movto = TGetSQL::getInt(
      "select first 1 cdmovto from movto where cdempresa=:e and cditrequisicao=:i order by cdmovto",
      {{"e", empresa}, {"i", cditrequisicao}});
  if (movto != 0)
    throw core::ValidationError("A movimentação de estoque " + core::formatInt(movto) + " está associada ao item " +
                                item.cddigitado + " que está tentando excluir.");
  // The purchase items lose their link; the served quantity they took goes
  // with the item itself.
  TCmdSQLList sql;
  // When no purchasing services are installed, the item is deleted without any question about
  // purchase documents.
  if (ComprasRequisicao* c = comprasRequisicao()) {
    core::Interaction& pessoa = session().interaction();
    auto perguntar = [&](const std::string& documento, const ComprasRequisicao::Vinculo& v) {
      return pessoa.confirm(documento + core::formatInt(v.cddocumento) + " está associada ao item " + item.cddigitado +
                            " que está tentando excluir.\rDeseja excluir assim mesmo?");
    };
    if (auto v = c->itemSolicitacao(cditrequisicao)) {
      if (!perguntar("A solicitação de compra ", *v)) return false;
      c->desvincularSolicitacao(sql, v->cditem);
    }
    if (auto v = c->itemOrdCompra(cditrequisicao)) {
      // A no at this point also drops the unlinking of the purchase request agreed to above,
      // because that command is only waiting in the list.
      if (!perguntar("A ordem de compra ", *v)) return false;
      c->desvincularOrdCompra(sql, v->cditem);
    }
  }
  // Comes after the unlinking commands, so the references are cleared before the row goes.
  sql.Adicionar(comandoDelete(item));
  sql.ExecutaScript();
  return true;
}

void TModelRequisicao::AjustarStatusParcial() {
  TrequisicaoList lista;
  lista.LerSql("select * from requisicao where cdempresa=:e and cdstrequisicao=3 order by cdrequisicao",
               {{"e", session().cdempresa()}});
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Ajustar status parcial", 1);
  progresso->setMax(0, lista.Count());
  TCmdSQLList sql;
  for (auto& r : lista.items) {
    progresso->step(0, "");
    lerItensRequisicao(*r);
    // A requisition without items does not count as served and keeps its status.
    if (!r->itrequisicao.estaAtendida()) continue;
    r->cdstrequisicao = strequisicao::kAtendida;
    sql.Adicionar(comandoStatusRequisicao(*r));
  }
  // All corrections go out in one script, and none is run when nothing changed.
  if (sql.Count() > 0) sql.ExecutaScript();
}

}  // namespace orvane::stock

namespace orvane::stock {

std::int32_t CopiarTpRequisicao(std::int32_t cdtprequisicao) {
  TTpRequisicao t;
  if (!t.Select(persistence::session().cdempresa(), cdtprequisicao)) return 0;
  // The new code must exist before the name is built, as it becomes part of it.
  t.cdtprequisicao = persistence::TGerar::GerarCodigo("tprequisicao");
  // The code goes after the name; a name that fills its column gives way.
  t.nmtprequisicao = persistence::nomeDaCopia("tprequisicao", "nmtprequisicao", t.nmtprequisicao, t.cdtprequisicao);
  t.cdusuarioi = t.cdusuarioa = t.cdcomputadori = t.cdcomputadora = 0;
  t.tsinclusao = t.tsalteracao = {};
  t.Insert();
  return t.cdtprequisicao;
}

// Purchasing does the work through an installed service; without one the call throws instead of
// returning 0.
std::int32_t TModelRequisicao::GerarSolicitacao(std::int32_t acdtpsolicitacao, TRequisicao& arequisicao) {
  ComprasGerarMovto* c = comprasGerarMovto();
  if (!c) throw core::ValidationError("A geração dos documentos de compra não está disponível.");
  return c->GerarSolicitacao(acdtpsolicitacao, arequisicao);
}

}  // namespace orvane::stock
