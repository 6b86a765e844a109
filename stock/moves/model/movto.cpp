/*
 * Creates and removes stock moves for production, receipts, requisitions and stock clearing by
 * queuing commands in a TCmdSQLList and running them as one script. The checks of a move come
 * before its own commands are queued, and a refusal throws before the script runs, so earlier
 * queued commands are dropped with it. Methods that receive a list only append to it, which lets
 * their moves join the caller's script. Type 1 takes stock out and type 2 brings it in; quantities
 * are passed as positive amounts.
 */
#include "stock/moves/model/movto.h"

#include <map>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/comandos.h"
#include "stock/requisitions/model/requisicao.h"
#include "stock/requisitions/orm/requisicao.h"

namespace orvane::stock {

using persistence::session;
using persistence::SqlCommand;
using persistence::TCmdSQLList;
using persistence::TGerar;
using persistence::TGetSQL;

namespace {

core::Date hojeModelMovto() { return core::Date(session().serverTimestamp()); }

// The code is taken when the object is built, before any insert, so the items can carry it while
// the header is still only queued.
TMovto novoMovtoModel(std::int32_t cdtpmovto, core::Date data) {
  TMovto m;
  m.cdempresa = session().cdempresa();
  m.cdmovto = TGerar::GerarCodigo("movto");
  m.cdtpmovto = cdtpmovto;
  m.dtemissao = data;
  return m;
}

// Reads only the company and the code of `m`, which is why MovtosDoDia::item can pass a move with
// nothing else filled. The typed code starts as the product code in text; callers that know what
// was typed replace it.
TItmovto novoItemModel(const TMovto& m, std::int32_t cdproduto, double qtitem) {
  TItmovto i;
  i.cdempresa = m.cdempresa;
  i.cdmovto = m.cdmovto;
  i.cditmovto = TGerar::GerarCodigo("itmovto");
  i.cdproduto = cdproduto;
  i.cddigitado = core::formatInt(cdproduto);
  i.qtitem = qtitem;
  return i;
}

void movtoDeUmItemModel(TCmdSQLList& sql, std::int32_t cdtpmovto, std::int32_t cdproduto, double qt) {
  TMovto m = novoMovtoModel(cdtpmovto, hojeModelMovto());
  // Checked before anything is queued, so a refused move adds no command to a list that may belong
  // to the caller. The header then goes in before the item that refers to it.
  m.VerificarSepodeInserir();
  TItmovto i = novoItemModel(m, cdproduto, qt);
  sql.Adicionar(comandoInsert(m));
  sql.Adicionar(comandoInsert(i));
}

void movtoDeUmItemModel(std::int32_t cdtpmovto, std::int32_t cdproduto, double qt) {
  TCmdSQLList sql;
  movtoDeUmItemModel(sql, cdtpmovto, cdproduto, qt);
  sql.ExecutaScript();
}

// The day's manual moves of each type met by one run, each created (and
// checked) once when the company has none yet.
class MovtosDoDia {
 public:
  // Looks first in the codes of this run, then in the database, and creates a move only when both
  // have none. The first step is needed because a new header is merely queued: a query would not
  // find it, and the second product of the same type would get another header.
  std::int32_t movto(TCmdSQLList& sql, std::int32_t cdtpmovto) {
    auto it = fcodigos.find(cdtpmovto);
    if (it != fcodigos.end()) return it->second;
    const core::Date dia = hojeModelMovto();
    // The null tests leave only moves with no link to an origin, so items are not added to a move
    // that belongs to a requisition, receipt or production order. With several such moves the
    // lowest code is taken.
    std::int32_t cd = static_cast<std::int32_t>(TGetSQL::getInt(
        "select first 1 cdmovto from movto where cdempresa=:e and cdtpmovto=:t and dtemissao=:d and "
        "cdordproducao is null and cditrequisicao is null and cditsaida is null and cditentrada is null and "
        "cditordserv is null and cditmovtobaixa is null and cditlocacaoacessorio is null and "
        "cditordproducaorecurso is null and cditordproducaomaterial is null and cditordproducao is null and "
        "cdapontamento is null order by cdmovto",
        {{"e", session().cdempresa()}, {"t", cdtpmovto}, {"d", dia}}));
    if (cd == 0) {
      TMovto m = novoMovtoModel(cdtpmovto, dia);
      m.VerificarSepodeInserir();
      sql.Adicionar(comandoInsert(m));
      cd = m.cdmovto;
    }
    fcodigos[cdtpmovto] = cd;
    return cd;
  }
  void item(TCmdSQLList& sql, std::int32_t cdtpmovto, std::int32_t cdcntcusto, std::int32_t cdproduto, double qt) {
    TMovto m;
    m.cdempresa = session().cdempresa();
    // May queue the new header, so it has to run before the item's insert is added below.
    m.cdmovto = movto(sql, cdtpmovto);
    TItmovto i = novoItemModel(m, cdproduto, qt);
    i.cdcntcusto = cdcntcusto;
    sql.Adicionar(comandoInsert(i));
  }

 private:
  // Move code by type. An instance belongs to one list: used with a second one, it would hand out
  // a code whose header was queued in the first.
  std::map<std::int32_t, std::int32_t> fcodigos;
};

// Called only for the two returned statuses, so whatever is not kDevolvida reads as partial.
std::string nomeStatusModelMovto(std::int32_t cdstrequisicao) {
  return cdstrequisicao == strequisicao::kDevolvida ? "Devolvido" : "Devolvido parcial";
}

}  // namespace

void TModelMovto::AdicionarEstoque(std::int32_t acdproduto, double qtestoque) { movtoDeUmItemModel(2, acdproduto, qtestoque); }
void TModelMovto::BaixarEstoque(std::int32_t acdproduto, double qtestoque) { movtoDeUmItemModel(1, acdproduto, qtestoque); }
void TModelMovto::AdicionarEstoque(TCmdSQLList& sql, std::int32_t acdproduto, double qtestoque) {
  movtoDeUmItemModel(sql, 2, acdproduto, qtestoque);
}
void TModelMovto::BaixarEstoque(TCmdSQLList& sql, std::int32_t acdproduto, double qtestoque) {
  movtoDeUmItemModel(sql, 1, acdproduto, qtestoque);
}

// Copies the account of each requisition item to all items of the moves it gave rise to. A move
// whose requisition item is not found, or has no account, keeps the accounts it has.
void TModelMovto::AjustarPlContaRim() {
  TmovtoList movtos;
  movtos.LerSql("select * from movto where cdempresa=:e and cditrequisicao is not null order by cdmovto",
                {{"e", session().cdempresa()}});
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Ajustar Plano de Contas", 1);
  progresso->setMax(0, movtos.Count());
  TCmdSQLList sql;
  for (auto& m : movtos.items) {
    progresso->step(0, "");
    TItRequisicao r;
    if (!r.Select(m->cdempresa, m->cditrequisicao) || r.cdplconta == 0) continue;
    // The command holds the same update twice, as literal text and with parameters, so a change to
    // one form has to be made in the other.
    sql.Adicionar({"update itmovto set cdplconta=" + core::formatInt(r.cdplconta) + ",nuplconta='" + r.nuplconta +
                       "' where cdempresa=" + core::formatInt(m->cdempresa) +
                       " and cdmovto=" + core::formatInt(m->cdmovto) + ";",
                   "update itmovto set cdplconta=:c,nuplconta=:n where cdempresa=:e and cdmovto=:m",
                   {{"c", r.cdplconta}, {"n", r.nuplconta}, {"e", m->cdempresa}, {"m", m->cdmovto}}});
  }
  if (sql.Count() > 0) sql.ExecutaScript();
}

// Works in stages: check each item and queue its effect on the requisition, settle the
// requisitions' statuses, queue the deletions, then run it all as one script. False means only an
// empty list; codes that are not found are skipped and the answer is still true.
bool TModelMovto::ExcluirItem(const std::vector<std::int32_t>& alista) {
  if (alista.empty()) return false;
  const std::int64_t empresa = session().cdempresa();
  TmovtoList movtos;
  std::map<std::int32_t, std::vector<std::unique_ptr<TItmovto>>> excluidos;  // by move
  std::map<std::int32_t, std::unique_ptr<TRequisicao>> requisicoes;
  TCmdSQLList sql;
  for (std::int32_t codigo : alista) {
    auto item = std::make_unique<TItmovto>();
    if (!item->Select(empresa, codigo)) continue;
    // Items of the same move share one entry, so the deletion loop below handles each move once.
    TMovto& movto = movtos[static_cast<std::size_t>(movtos.AdicionarSeNaoExistir(item->cdmovto))];
    // The requisition rule is switched off because this method corrects the served quantity and
    // the status itself.
    PodeExcluir(movto, false);
    TItRequisicao itreq;
    if (movto.cditrequisicao != 0 && itreq.Select(empresa, movto.cditrequisicao)) {
      // One object per requisition, so the changes of several items add up in it before its status
      // is worked out.
      auto& req = requisicoes[itreq.cdrequisicao];
      if (!req) {
        req = std::make_unique<TRequisicao>();
        req->Ler(itreq.cdrequisicao);
      }
      const bool saida = TTpMovto::tpmovtoNormal(movto.cdtpmovto) == "S";
      // An exit cannot be removed once part of it was given back; the throw drops the whole batch,
      // including items already accepted.
      if (saida && (req->cdstrequisicao == strequisicao::kDevolvida ||
                    req->cdstrequisicao == strequisicao::kDevolvidaParcial))
        throw core::ValidationError(
            "Não pode excluir movimentação de estoque de consumo quando o status for \"" +
            nomeStatusModelMovto(req->cdstrequisicao) + "\".");
      // Removing an exit of 3 gives -3, so 5 served becomes 2; removing a return of 3 gives 3, so
      // 2 served becomes 5.
      const double q = saida ? -item->qtitem : item->qtitem;
      sql.Adicionar(comandoQtAtendida(empresa, itreq.cditrequisicao, q));
      const int k = req->itrequisicao.get_indice(itreq.cditrequisicao);
      // The database change is only queued, so the same amount is applied in memory for
      // ConfigurarStatus to work on below.
      if (k >= 0) req->itrequisicao[static_cast<std::size_t>(k)].qtatendida += q;
    }
    excluidos[movto.cdmovto].push_back(std::move(item));
  }
  for (auto& [cd, req] : requisicoes) {
    // Runs after the loop over all items, so the status reflects the final served quantities and
    // is written once for each requisition.
    req->cdstrequisicao = TModelRequisicao::ConfigurarStatus(*req, "S", false);
    sql.Adicionar({"update requisicao set cdstrequisicao=" + core::formatInt(req->cdstrequisicao) +
                       " where cdempresa=" + core::formatInt(empresa) + " and cdrequisicao=" + core::formatInt(cd) +
                       ";",
                   "update requisicao set cdstrequisicao=:s where cdempresa=:e and cdrequisicao=:r",
                   {{"s", req->cdstrequisicao}, {"e", empresa}, {"r", cd}}});
  }
  // A move that loses its only item goes with it (its deletion undoes the
  // lot); the items of other moves give back their lots one by one.
  for (auto& m : movtos.items) {
    auto& itens = excluidos[m->cdmovto];
    TitmovtoList armazenados;
    // Read before the script runs, so the count still includes the items being removed: 1 means
    // the listed item is the only one.
    armazenados.Ler(m->cdmovto, "cdmovto");
    if (armazenados.Count() == 1) {
      m->excluir(sql);
      continue;
    }
    for (auto& i : itens) {
      carimbarLote(sql, empresa, i->cditlote);
      i->Delete(sql, true);
    }
  }
  sql.ExecutaScript();
  return true;
}

void TModelMovto::ExcluirMovto(std::int32_t acditordproducaomaterial) {
  TmovtoList movtos;
  movtos.LerSql("select * from movto where cdempresa=:e and cditordproducaomaterial=:m order by cdmovto",
                {{"e", session().cdempresa()}, {"m", acditordproducaomaterial}});
  TCmdSQLList sql;
  for (auto& m : movtos.items) {
    // One move that may not be deleted stops them all, since the deletions queued so far are lost
    // with the local list.
    m->VerificarSepodeExcluir();
    m->excluir(sql);
  }
  if (sql.Count() > 0) sql.ExecutaScript();
}

// Adds the item to the day's manual move of that type when there is one, and creates the move
// otherwise.
bool TModelMovto::GerarBaixa(std::int32_t cdtpmovto1, std::int32_t cdcntcusto1, std::int32_t cdproduto1,
                             double qtestoque) {
  MovtosDoDia dia;
  TCmdSQLList sql;
  dia.item(sql, cdtpmovto1, cdcntcusto1, cdproduto1, qtestoque);
  sql.ExecutaScript();
  return true;
}

void TModelMovto::GerarBaixa(std::int32_t acdordproducao, std::int32_t acditordcompra, core::Date adtfaturado) {
  const std::int64_t e = session().cdempresa();
  const platform::db::Params p{{"e", e}, {"c", acditordcompra}};
  // The receipt item with the lowest code stands for the order item. While none exists there is
  // nothing to consume, and the method returns without a change.
  const std::int64_t cditentrada = TGetSQL::getInt(
      "select first 1 cditentrada from itentrada where cdempresa=:e and cditordcompra=:c order by cditentrada", p);
  if (cditentrada == 0) return;
  const platform::db::Params pi{{"e", e}, {"i", cditentrada}};
  // The earlier consumption move of the receipt item goes and the new one
  // comes in one script: both are checked first, so a refused date leaves
  // the earlier move (and the stock it took) as it was.
  TmovtoList anteriores;
  anteriores.LerSql("select * from movto where cdempresa=:e and cditentrada=:i order by cdmovto", pi);
  TCmdSQLList sql;
  for (auto& m : anteriores.items) {
    m->VerificarSepodeExcluir();
    m->excluir(sql);
  }
  const core::Date dtsaida(TGetSQL::getTimeStamp(
      "select en.dtsaida from entrada en join itentrada i on i.cdempresa=en.cdempresa and i.cdentrada=en.cdentrada "
      "where i.cdempresa=:e and i.cditentrada=:i",
      pi));
  // Dated by the later of the two: billed on the 5th with a receipt `dtsaida` of the 8th gives the
  // 8th.
  TMovto m = novoMovtoModel(1, adtfaturado > dtsaida ? adtfaturado : dtsaida);
  // This link is what the query for earlier moves looks for, so running the method again replaces
  // this move instead of adding a second one.
  m.cditentrada = static_cast<std::int32_t>(cditentrada);
  m.cdordproducao = acdordproducao;
  m.VerificarSepodeInserir();
  TItmovto i = novoItemModel(
      m, static_cast<std::int32_t>(TGetSQL::getInt("select cdproduto from itentrada where cdempresa=:e and cditentrada=:i", pi)),
      TGetSQL::getDouble("select qtitem from itentrada where cdempresa=:e and cditentrada=:i", pi));
  const std::string digitado =
      TGetSQL::getStr("select cddigitado from itentrada where cdempresa=:e and cditentrada=:i", pi);
  // With no typed code on the receipt item, the product code set by novoItemModel stays.
  if (!digitado.empty()) i.cddigitado = digitado;
  sql.Adicionar(comandoInsert(m));
  sql.Adicionar(comandoInsert(i));
  sql.ExecutaScript();
}

// Queues an exit dated today and tied to the production order; the stock changes only when the
// caller runs the list. The typed code is stored as given, even when empty.
void TModelMovto::GerarMovtoProdutoOP(TCmdSQLList& sql, std::int32_t cdordproducao, std::int32_t cdproduto,
                                      const std::string& cddigitado, double qtitem) {
  TMovto m = novoMovtoModel(1, hojeModelMovto());
  m.cdordproducao = cdordproducao;
  m.VerificarSepodeInserir();
  TItmovto i = novoItemModel(m, cdproduto, qtitem);
  i.cddigitado = cddigitado;
  sql.Adicionar(comandoInsert(m));
  sql.Adicionar(comandoInsert(i));
}

namespace {
// `palavra` is the verb put into the message. With `requisicao` false the rule is skipped, and the
// caller takes on keeping the requisition in step.
void podeMovtoModel(const TMovto& movto, bool requisicao, const std::string& palavra) {
  if (requisicao && movto.cditrequisicao != 0)
    throw core::ValidationError("Não pode " + palavra +
                                " movimentação de estoque que faz parte de uma Requisição de Materiais.");
}
}  // namespace

void TModelMovto::PodeEditar(const TMovto& movto) {
  podeMovtoModel(movto, true, "editar");
  movto.VerificarSepodeEditar();
}

// Pass false only where the served quantity and status of the requisition are corrected as well,
// as ExcluirItem does.
void TModelMovto::PodeExcluir(const TMovto& movto, bool aboitrequisicao) {
  podeMovtoModel(movto, aboitrequisicao, "excluir");
  movto.VerificarSepodeExcluir();
}

// Clears stock by moving the opposite of each balance, so the history explains the zero, instead
// of overwriting the quantity.
bool TModelMovto::zerarestoque(std::int32_t cdgrupo, bool /*bosubsubgrupo*/) {
  // The group and all its sub-groups, for either kind of call.
  const std::int64_t empresa = session().cdempresa();
  // When this comes back empty no group condition is added, and all products of the company whose
  // type controls stock are taken.
  const std::string nivel = TGetSQL::getStr("select nunivel from grupo where cdempresa=:e and cdgrupo=:g",
                                            {{"e", empresa}, {"g", cdgrupo}});
  std::vector<std::pair<std::int32_t, double>> produtos;
  {
    // The balances are read into memory and this transaction is closed before any move is built or
    // any script runs.
    platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
    std::string sqltexto =
        "select p.cdproduto, p.qtestoque from produto p join tpproduto t on t.cdempresa=p.cdempresa and "
        "t.cdtpproduto=p.cdtpproduto where p.cdempresa=:e and t.boestoque='S' and p.qtestoque<>0";
    if (!nivel.empty())
      sqltexto += " and p.cdgrupo in (select g.cdgrupo from grupo g where g.cdempresa=:e and g.nunivel starting with :n)";
    platform::db::Statement st(tr, sqltexto + " order by p.cdproduto");
    st.set("e", empresa);
    // Set only when the clause naming :n was added to the text above.
    if (!nivel.empty()) st.set("n", nivel);
    st.execute();
    while (st.fetch()) produtos.emplace_back(static_cast<std::int32_t>(st.asInt64(0)), st.asDouble(1));
    tr.commit();
  }
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Zerar Estoque", 1);
  progresso->setMax(0, static_cast<double>(produtos.size()));
  MovtosDoDia dia;
  TCmdSQLList sql;
  for (const auto& [cd, qt] : produtos) {
    progresso->step(0, "");
    // A balance of -4 becomes an entry of 4 and one of 7 an exit of 7; zero balances were left out
    // by the query. Sharing `dia` gives the run at most one move of each type, and the single
    // script clears all the products together.
    if (qt < 0) dia.item(sql, 2, 0, cd, -qt);
    else dia.item(sql, 1, 0, cd, qt);
  }
  if (sql.Count() > 0) sql.ExecutaScript();
  return true;
}

}  // namespace orvane::stock
