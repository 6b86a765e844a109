/*
 * Signs or withdraws payment approvals on a receipt's payables, keeps the production-book stock
 * issues in step with receipt items, and compares medicine lots with item quantities. The six
 * approval methods share one routine, driven by a constant that holds the wording, the right to
 * check and the columns to write. The production-book methods share one query that recognises the
 * issues they own, so the rows BaixarProdutoData inserts must keep matching it for a rerun or a
 * deletion to find them. Approvals and BaixarProdutoData open and commit their own transaction,
 * while ExcluirBaixasLivroProducao works in the caller's and leaves the commit to it.
 */
#include "receipts/entries/controller/controller_entrada.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "session/orm/usuario.h"
#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/moves/orm/movto.h"
#include "stock/products/orm/produto.h"

namespace orvane::receipts {

using persistence::session;
using persistence::TGetSQL;
namespace db = platform::db;

namespace {

// One approval step: the question, the action whose right is asked, the
// columns set to the signer (or cleared) and the history letter.
struct Passo {
  // Ends with a blank because the receipt number is appended straight after it.
  const char* pergunta;
  const char* acao;
  // This and the next two are column names of autpagto, joined into the SQL text as they stand, so
  // they must stay compile-time constants and not carry user input.
  const char* usuario;
  const char* computador;
  const char* ts;
  bool retirar;
};

constexpr Passo kAprovacao{"Aprovar o pagamento da compra ", "actaprovacao", "cdusuarioaprovacao",
                           "cdcomputadoraprovacao", "tsaprovacao", false};
// Same question as kAprovacao but another right and other columns, so the two signatures are
// stored side by side on a payable.
constexpr Passo kAprovacaoAutpagto{"Aprovar o pagamento da compra ", "actaprovacaoautpagto", "cdusuarioautpagto",
                                   "cdcomputadorautpagto", "tsautpagto", false};
constexpr Passo kAprovacaoFinanceiro{"Aprovar o pagamento para o financeiro da compra ", "actaprovacaofinanceiro",
                                     "cdusuarioaprovacaofinanceiro", "cdcomputadoraprovacaofinanceiro",
                                     "tsaprovacaofinanceiro", false};
// Names the same three columns as kAprovacao, so withdrawing clears what that approval filled; the
// next two pair with their approvals in the same way.
constexpr Passo kDesaprovacao{"Desaprovar o pagamento da compra ", "actdesaprovacao", "cdusuarioaprovacao",
                              "cdcomputadoraprovacao", "tsaprovacao", true};
constexpr Passo kDesaprovacaoAutpagto{"Desaprovar o pagamento da compra ", "actdesaprovacaoautpagto",
                                      "cdusuarioautpagto", "cdcomputadorautpagto", "tsautpagto", true};
constexpr Passo kDesaprovacaoFinanceiro{"Desaprovar o pagamento para o financeiro da compra ",
                                        "actdesaprovacaofinanceiro", "cdusuarioaprovacaofinanceiro",
                                        "cdcomputadoraprovacaofinanceiro", "tsaprovacaofinanceiro", true};

// Raises when the signer may not use the action.
void exigirDireito(std::int32_t cdusuario, const char* acao) {
  // The rights are loaded for the person who signed, who may differ from the logged-in user. The
  // login is read first because the refusal message also shows it.
  app::TUsuario u;
  u.cdusuario = cdusuario;
  u.usulogin = core::trimBlanks(TGetSQL::getStr("select usulogin from usuario where cdusuario=:u", {{"u", cdusuario}}));
  app::TModelUsuario::CarregarPermissoes(u);
  if (!u.TemPermissaoEnabled(TControllerEntrada::kFormulario, acao))
    throw core::ValidationError("O usuário " + u.usulogin + " não tem permissão para assinar esta aprovação.");
}

// The order matters: signature, then the signer's right, then the transaction. A declined
// signature returns false and a missing right raises, both before any row is touched.
bool aprovar(TEntrada& e, const Passo& passo) {
  const std::int64_t empresa = e.cdempresa != 0 ? e.cdempresa : session().cdempresa();
  const std::string nome = TGetSQL::getStr("select rzsocial from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                           {{"e", empresa}, {"f", e.cdfornecedor}});
  finance::PedidoAssinatura pedido;
  pedido.texto = std::string(passo.pergunta) + e.nuentrada + "\r" + "para o fornecedor " +
                 core::formatInt(e.cdfornecedor) + " - " + nome + "\r" + "com o valor de " +
                 app::formatNumber("###,###,##0.00", e.vltotal) + ".";
  if (!finance::solicitarAssinatura(pedido)) return false;
  exigirDireito(pedido.cdusuario, passo.acao);

  const std::int32_t computador = session().cdcomputador();
  const core::DateTime agora = session().serverTimestamp();
  // An empty Value binds as null, so one UPDATE text serves both directions: approval writes
  // signer, machine and time, withdrawal blanks them.
  const core::Value assinante = passo.retirar ? core::Value() : core::Value(std::int64_t{pedido.cdusuario});
  const core::Value maquina = passo.retirar ? core::Value() : core::Value(std::int64_t{computador});
  const core::Value quando = passo.retirar ? core::Value() : core::Value(agora);
  std::string sql = std::string("update autpagto set ") + passo.usuario + "=:u," + passo.computador + "=:c," +
                    passo.ts + "=:t,";
  // The signer's columns are being cleared, so whoever withdraws is recorded in these two instead.
  if (passo.retirar) sql += "cdusuariodesaprovacao=:du,cdcomputadordesaprovacao=:dc,";
  // cdusuarioa takes the session's user, not the signer, so a row can show one person operating
  // the screen and another signing.
  sql += "tsalteracao=:agora,cdusuarioa=:ua,cdcomputadora=:ca where cdempresa=:e and cdautpagto=:p";

  db::Transaction tr(session().confire());
  for (const auto& a : e.autpagto) {
    db::Params p{{"u", assinante}, {"c", maquina}, {"t", quando}, {"agora", agora},
                 {"ua", std::int64_t{session().cdusuario()}}, {"ca", std::int64_t{computador}},
                 {"e", a->cdempresa != 0 ? a->cdempresa : empresa}, {"p", a->cdautpagto}};
    // Bound only when withdrawing, matching the placeholders that the SQL text has in that case.
    if (passo.retirar) p.add("du", std::int64_t{pedido.cdusuario}).add("dc", std::int64_t{computador});
    tr.execute(sql, p);
    a->RegistrarHistoricoAprovacao(tr, 1, passo.retirar ? "D" : "A");
  }
  tr.commit();
  return true;
}

}  // namespace

bool TControllerEntrada::Aprovacao(TEntrada& e) { return aprovar(e, kAprovacao); }
bool TControllerEntrada::AprovacaoAutpagto(TEntrada& e) { return aprovar(e, kAprovacaoAutpagto); }
bool TControllerEntrada::AprovacaoFinanceiro(TEntrada& e) { return aprovar(e, kAprovacaoFinanceiro); }
bool TControllerEntrada::Desaprovacao(TEntrada& e) { return aprovar(e, kDesaprovacao); }
bool TControllerEntrada::DesaprovacaoAutpagto(TEntrada& e) { return aprovar(e, kDesaprovacaoAutpagto); }
bool TControllerEntrada::DesaprovacaoFinanceiro(TEntrada& e) { return aprovar(e, kDesaprovacaoFinanceiro); }

// ---------------------------------------------------------------- production book

core::Date TControllerEntrada::DataBaixaLivroProducao(core::Date dtentrada, std::int32_t nudias) {
  // The day count may not carry the issue out of the entry's month. Entry on 10 March with 5 days
  // gives 15 March; entry on 30 January with 5 days lands in February and falls back to 31
  // January.
  const core::Date d(dtentrada.dateTime().addDays(nudias));
  const core::CivilDateTime a = dtentrada.civil(), b = d.civil();
  if (a.year == b.year && a.month == b.month) return d;
  const int mes = a.month == 12 ? 1 : a.month + 1;
  const int ano = a.month == 12 ? a.year + 1 : a.year;
  // The last day is found as the day before the first of the next month, which copes with month
  // lengths and leap years. For December, mes is 1 and ano the next year, giving 31 December.
  return core::Date(core::Date::fromCivil(ano, mes, 1).dateTime().addDays(-1));
}

namespace {

// The stock issues "Baixar Estoque" wrote for a receipt item: moves of the
// exit type 1 linked to the item, of the item's own product. The by-product
// issues of the receipt's save (their own type) are never among them.
constexpr const char* kBaixasDoItem =
    "select m.* from movto m where m.cdempresa=:e and m.cditentrada=:i and m.cdtpmovto=1 and exists (select 1 from "
    "itmovto im where im.cdempresa=m.cdempresa and im.cdmovto=m.cdmovto and im.cdproduto=:p)";

}  // namespace

void TControllerEntrada::ExcluirBaixasLivroProducao(db::Transaction& tr, std::int64_t empresa,
                                                    const TEntrada& entrada) {
  persistence::TCmdSQLList sql;
  for (const auto& it : entrada.itentrada) {
    // An item without a stored code or a product cannot be matched by the query, so it is passed
    // over.
    if (it->cditentrada == 0 || it->cdproduto == 0) continue;
    stock::TmovtoList baixas;
    baixas.LerSql(tr, kBaixasDoItem, {{"e", empresa}, {"i", it->cditentrada}, {"p", it->cdproduto}});
    for (auto& m : baixas) {
      // Deletions are only queued here and run after the loop, so a check that raises on a later
      // move leaves the earlier ones undeleted too.
      m->VerificarSepodeExcluir();
      m->excluir(sql);
    }
  }
  sql.Executar(tr);
}

// The end date comes before the start date in the parameters. Both have the same type, so swapped
// arguments compile, and the BETWEEN then finds nothing unless the dates are equal.
bool TControllerEntrada::BaixarProdutoData(std::int32_t nudias, core::Date dtf, core::Date dti) {
  const std::int64_t empresa = session().cdempresa();
  // The whole run in one transaction: a refusal (a move the period rules
  // close, a product that takes no stock move) leaves every receipt as it was.
  db::Transaction tr(session().confire());
  // The codes are collected first, so this cursor is closed before the loop starts writing in the
  // same transaction.
  std::vector<std::int64_t> entradas;
  {
    db::Statement st(tr,
                     "select cdentrada from entrada where cdempresa=:e and dtsaida between :i and :f "
                     "order by dtsaida, cdentrada");
    st.setAll({{"e", empresa}, {"i", dti}, {"f", dtf}});
    st.execute();
    while (st.fetch()) entradas.push_back(st.asInt64(0));
  }
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Baixar Estoque", 1);
  progresso->setMax(0, static_cast<double>(entradas.size()));
  const core::DateTime agora = session().serverTimestamp();
  for (std::int64_t cdentrada : entradas) {
    progresso->step(0, "Compra " + core::formatInt(cdentrada));
    struct Item {
      std::int32_t cditentrada, cdproduto, cdcntcusto;
      double qtitem;
      core::Date dtsaida;
    };
    std::vector<Item> itens;
    {
      // Inner joins leave out items whose CFOP has no row. The date read by std::get below cannot
      // be null, since the receipt was picked by a range on dtsaida.
      db::Statement st(
          tr,
          "select i.cditentrada, i.cdproduto, i.cdcntcusto, i.qtitem, e.dtsaida "
          "from itentrada i inner join entrada e on e.cdempresa=i.cdempresa and e.cdentrada=i.cdentrada "
          "inner join cfop c on c.cdcfop=i.cdcfop "
          "where i.cdempresa=:e and i.cdentrada=:c and c.bolivroproducao='S' order by i.cditentrada");
      st.setAll({{"e", empresa}, {"c", cdentrada}});
      st.execute();
      while (st.fetch())
        itens.push_back({static_cast<std::int32_t>(st.asInt64(0)), static_cast<std::int32_t>(st.asInt64(1)),
                         static_cast<std::int32_t>(st.asInt64(2)), st.asDouble(3),
                         std::get<core::Date>(st.value(4))});
    }
    persistence::TCmdSQLList sql;
    for (const Item& it : itens) {
      stock::TmovtoList antigos;
      antigos.LerSql(tr, kBaixasDoItem, {{"e", empresa}, {"i", it.cditentrada}, {"p", it.cdproduto}});
      // Sums what the existing issues hold of this product; lines of other products in the same
      // move are not loaded and do not count.
      double qtmovto = 0;
      for (auto& m : antigos) {
        m->ItMovto.LerSql(tr, "select * from itmovto where cdempresa=:e and cdmovto=:m and cdproduto=:p",
                          {{"e", empresa}, {"m", m->cdmovto}, {"p", it.cdproduto}});
        for (auto& l : m->ItMovto) qtmovto += l->qtitem;
      }
      // Makes a rerun harmless for unchanged items. With 10 on the item and issues of 6 and 4,
      // nothing happens; if the item now says 12, both issues go and a single one of 12 replaces
      // them. The count test lets an item of quantity zero without issues through, since its sum
      // would already match.
      if (antigos.Count() > 0 && qtmovto == it.qtitem) continue;
      stock::TProduto produto;
      if (produto.Select(empresa, it.cdproduto)) produto.CheckMovto();
      for (auto& m : antigos) {
        m->VerificarSepodeExcluir();
        m->excluir(sql);
      }
      stock::TMovto m;
      m.cdempresa = empresa;
      m.cdmovto = persistence::TGerar::GerarCodigo(tr, "movto");
      // Type, item link and product line are what kBaixasDoItem looks for. Change one here without
      // the query and the next run would miss this move and issue the goods again.
      m.cdtpmovto = 1;
      m.dtemissao = DataBaixaLivroProducao(it.dtsaida, nudias);
      m.cditentrada = it.cditentrada;
      m.VerificarSepodeInserir();
      sql.Adicionar(persistence::ComandoInsercao(m, agora));
      stock::TItmovto l;
      l.cdempresa = empresa;
      l.cdmovto = m.cdmovto;
      l.cditmovto = persistence::TGerar::GerarCodigo(tr, "itmovto");
      l.cdcntcusto = it.cdcntcusto;
      l.cdproduto = it.cdproduto;
      l.qtitem = it.qtitem;
      l.cddigitado = core::formatInt(it.cdproduto);
      sql.Adicionar(persistence::ComandoInsercao(l, agora));
    }
    // Runs once per receipt, with an item's deletions queued ahead of its new move. Items can wait
    // for this because the lookup of old issues is restricted to the item's own code.
    sql.Executar(tr);
  }
  tr.commit();
  return true;
}

std::string TControllerEntrada::LotesMedicamentoDivergentes(const TEntrada& e) {
  const std::int64_t empresa = e.cdempresa != 0 ? e.cdempresa : session().cdempresa();
  for (const auto& it : e.itentrada) {
    if (TGetSQL::getStr("select t.bomedicamento from produto p join tpproduto t on t.cdempresa=p.cdempresa and "
                        "t.cdtpproduto=p.cdtpproduto where p.cdempresa=:e and p.cdproduto=:p",
                        {{"e", empresa}, {"p", it->cdproduto}}) != "S")
      continue;
    const double lotes = it->itloteentrada.qtitem();
    // Lot sums are floating point, so an exact test would reject good data: 0.1 plus 0.2 differs
    // slightly from 0.3. Lots of 4 and 5 against an item of 10 differ by 1 and produce the
    // message, which ends the search at that item.
    if (std::fabs(lotes - it->qtitem) > 1e-9)
      return "O produto " + it->cddigitado + " - " +
             TGetSQL::getStr("select nmproduto from produto where cdempresa=:e and cdproduto=:p",
                             {{"e", empresa}, {"p", it->cdproduto}}) +
             "\r" + "está com a quantidade (" + core::formatDouble(it->qtitem, ',') + ") divergente do lote (" +
             core::formatDouble(lotes, ',') + ").";
  }
  return {};
}

}  // namespace orvane::receipts
