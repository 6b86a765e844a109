/*
 * Moves a production order forward when an appointment concludes a step, repairs appointments in
 * bulk and turns an appointment into stock moves. ConcluirEtapa writes the step and then hands
 * over to ativarProximaEtapa, which releases the next steps or closes the order in the same
 * transaction. The repairs open their own transaction inside db::retryOnConflict, so a lambda may
 * run more than once and must reset whatever result it collects. They read their rows into memory
 * and close the cursor before the first update. In the step queries status 4 means concluded, and
 * a null status counts as open.
 */
#include "production/appointments/controller/apontamento.h"

#include <cmath>
#include <memory>
#include <variant>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/retry.h"
#include "production/appointments/orm/apontamento.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/movto.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;

namespace {

bool nuloApontamento(const core::Value& v) { return core::isNull(v); }

}  // namespace

bool TControllerApontamento::ativarProximaEtapa(db::Transaction& tr, const TApontamento& a) {
  // An appointment without a company code falls back to the session's company; every query below
  // stays inside that one company.
  const std::int64_t e = a.cdempresa != 0 ? a.cdempresa : session().cdempresa();
  const core::Value seq = tr.scalar(
      "select nusequencia from itordproducaorecurso where cdempresa = :e and cditordproducaorecurso = :r",
      {{"e", e}, {"r", std::int64_t{a.cditordproducaorecurso}}});
  if (nuloApontamento(seq) || a.cdordproducao == 0) return false;
  const std::int64_t s = codigoDoValor(seq);
  // Shared by the two queries that compare sequences; the count over the whole order has no :s and
  // builds its own parameters.
  const db::Params ordem{{"e", e}, {"o", std::int64_t{a.cdordproducao}}, {"s", s}};
  // Several steps may share a sequence, and all of them must be at 4. With step 10 at 4 and two
  // steps at 20, one at 4 and one at 2, an appointment at 20 counts one open step and stops here.
  if (codigoDoValor(tr.scalar("select count(*) from itordproducaorecurso where cdempresa = :e and cdordproducao = :o and "
                        "nusequencia <= :s and coalesce(cdstitordproducaorecurso, 0) <> 4",
                        ordem)) > 0)
    return false;
  // Nothing left open at all: the order is done.
  if (codigoDoValor(tr.scalar("select count(*) from itordproducaorecurso where cdempresa = :e and cdordproducao = "
                                   ":o and coalesce(cdstitordproducaorecurso, 0) <> 4",
                                   {{"e", e}, {"o", std::int64_t{a.cdordproducao}}})) == 0)
    return TModelOrdProducao::Concluir(tr, e, a.cdordproducao);
  // Sequences need not be consecutive, and concluded steps are passed over: from 20, with 30
  // already at 4 and 40 open, the minimum is 40.
  const core::Value proxima = tr.scalar(
      "select min(nusequencia) from itordproducaorecurso where cdempresa = :e and cdordproducao = :o and "
      "nusequencia > :s and coalesce(cdstitordproducaorecurso, 0) <> 4",
      ordem);
  // Reached when the steps still open carry no sequence: a null fails both the "<=" and the ">"
  // comparison, yet the count over the whole order includes it.
  if (nuloApontamento(proxima)) return false;
  // Updates by sequence and not by step code, so all open steps that share the sequence are
  // released together. The status test keeps a concluded step from being reopened.
  tr.execute("update itordproducaorecurso set cdstitordproducaorecurso = 2 where cdempresa = :e and cdordproducao = "
             ":o and nusequencia = :n and coalesce(cdstitordproducaorecurso, 0) <> 4",
             {{"e", e}, {"o", std::int64_t{a.cdordproducao}}, {"n", codigoDoValor(proxima)}});
  return true;
}

bool TControllerApontamento::ConcluirEtapa(db::Transaction& tr, const TApontamento& a) {
  if (a.cditordproducaorecurso == 0) return false;
  const std::int64_t e = a.cdempresa != 0 ? a.cdempresa : session().cdempresa();
  // The appointment's stage, concluded on the appointment's date and times,
  // written through its record within the caller's transaction (the
  // order concluded when it was its last open step).
  TItOrdProducaoRecurso etapa;
  if (etapa.Select(tr, e, a.cditordproducaorecurso)) {
    // The step starts and ends on the appointment's date; only the times differ.
    etapa.dtinicio = etapa.dttermino = a.dtemissao;
    etapa.hrinicio = a.hrinicio;
    etapa.hrtermino = a.hrfim;
    etapa.cdstitordproducaorecurso = 4;
    etapa.Update(tr, a.dtemissao);
  }
  // Must come after the Update above: the check counts open steps by SQL in this same transaction,
  // and the step just concluded would otherwise count as open and block the advance. Its result is
  // dropped, so true from here does not mean that a next step was released.
  ativarProximaEtapa(tr, a);
  return true;
}

bool TControllerApontamento::ConcluirEtapa(const TApontamento& a) {
  // Tested here as well so that no transaction is opened for an appointment without a step.
  if (a.cditordproducaorecurso == 0) return false;
  db::retryOnConflict([&] {
    // Opened inside the lambda so that each attempt gets a transaction of its own; one opened
    // outside could not be started over after a conflict.
    db::Transaction tr(session().confire());
    ConcluirEtapa(tr, a);
    tr.commit();
    return 0;
  });
  return true;
}

namespace {

// The function lives in a local static, built on first use, so installing it does not depend on
// the initialisation order of other globals.
TControllerApontamento::PedirPeriodo& pedirPeriodo() {
  static TControllerApontamento::PedirPeriodo p;
  return p;
}

}  // namespace

void TControllerApontamento::instalarPedirPeriodo(PedirPeriodo pedir) { pedirPeriodo() = std::move(pedir); }

bool TControllerApontamento::AjustarValorApontamento() {
  core::Date inicio, fim;
  // An empty function, when no dialog was installed, ends like a cancelled one. The person answers
  // before the transaction opens, so no transaction is held while the dialog waits.
  if (!pedirPeriodo() || !pedirPeriodo()(inicio, fim)) return false;
  return AjustarValorApontamento(inicio, fim);
}

bool TControllerApontamento::AjustarValorApontamento(core::Date inicio, core::Date fim) {
  const std::int64_t e = session().cdempresa();
  bool algum = false;
  db::retryOnConflict([&] {
    // Cleared on each attempt: a true left by an attempt that was rolled back would report work
    // that was not kept.
    algum = false;
    db::Transaction tr(session().confire());
    struct Valor {
      std::int64_t cdapontamento;
      double qtduracao, prhoraextra;
      core::Currency vloperacao;
    };
    std::vector<Valor> valores;
    {
      // The inner joins drop appointments without an overtime type, an equipment or an equipment
      // type. The period includes both end dates.
      db::Statement st(tr,
                       "select a.cdapontamento, a.qtduracao, h.prhoraextra, t.vloperacao from apontamento a join "
                       "tphoraextra h on h.cdempresa = a.cdempresa and h.cdtphoraextra = a.cdtphoraextra join "
                       "equipamento q on q.cdempresa = a.cdempresa and q.cdequipamento = a.cdequipamento join "
                       "tpequipamento t on t.cdempresa = q.cdempresa and t.cdtpequipamento = q.cdtpequipamento where "
                       "a.cdempresa = :e and a.dtemissao between :i and :f order by a.cdapontamento");
      st.setAll({{"e", e}, {"i", inicio}, {"f", fim}});
      st.execute();
      while (st.fetch()) {
        const core::Value vl = st.value(3);
        // A rate that does not hold a Currency, null included, becomes a default Currency; null
        // hours and a null surcharge become 0, which means no surcharge.
        const core::Currency* c = std::get_if<core::Currency>(&vl);
        valores.push_back({codigoDoValor(st.value(0)), st.isNull(1) ? 0 : st.asDouble(1), st.isNull(2) ? 0 : st.asDouble(2),
                           c ? *c : core::Currency()});
      }
      st.closeCursor();
    }
    for (const Valor& v : valores) {
      // The surcharge is a percentage on the hourly rate. A rate of 80.00 with 50 percent gives
      // 120.00 as the unit value, and 1.5 hours then give a total of 180.00.
      const core::Currency unitario = v.vloperacao.times((100 + v.prhoraextra) / 100);
      tr.execute("update apontamento set vlunitario = :u, vltotal = :t where cdempresa = :e and cdapontamento = :a",
                 {{"u", unitario}, {"t", unitario.times(v.qtduracao)}, {"e", e}, {"a", v.cdapontamento}});
      algum = true;
    }
    tr.commit();
    return 0;
  });
  return algum;
}

bool TControllerApontamento::AjustarDuracao() {
  const std::int64_t e = session().cdempresa();
  bool algum = false;
  std::vector<std::string> semEquipamento;
  db::retryOnConflict([&] {
    algum = false;
    semEquipamento.clear();
    db::Transaction tr(session().confire());
    TApontamentoList lista;
    {
      // Equal start and end times are left out, and so is a null hrduracao, since its comparison
      // is not true. The time test lets 00:01:00 through but not 00:00:59.
      db::Statement st(tr,
                       "select * from apontamento where cdempresa = :e and (qtduracao = 0 or qtduracao is null) and "
                       "hrfim <> hrinicio and hrduracao > '00:00:59' order by cdapontamento");
      st.setAll({{"e", e}});
      st.execute();
      while (st.fetch()) {
        persistence::StatementRow row(st);
        TApontamento* a = lista.New();
        a->fill(row, a->columnMap(row));
      }
      st.closeCursor();
    }
    for (const auto& a : lista) {
      a->CalcularDuracao();
      // Only noted for the message; the appointment is still updated like the others.
      if (a->cditordproducaorecurso != 0 && a->cdequipamento == 0)
        semEquipamento.push_back(std::to_string(a->cdapontamento));
      // Writes just the four period fields, so the other columns of the row stay as stored.
      tr.execute("update apontamento set tsinicio = :i, tsfim = :f, hrduracao = :h, qtduracao = :q where cdempresa = "
                 ":e and cdapontamento = :a",
                 {{"i", a->tsinicio},
                  {"f", a->tsfim},
                  {"h", a->hrduracao},
                  {"q", a->qtduracao},
                  {"e", e},
                  {"a", std::int64_t{a->cdapontamento}}});
      algum = true;
    }
    tr.commit();
    return 0;
  });
  // Told after the retry loop, so the person sees the list once and only for the attempt that was
  // committed.
  if (!semEquipamento.empty())
    session().interaction().inform("Apontamento(s) sem equipamento: " + core::join(semEquipamento, ", ") + ".");
  return algum;
}

void TControllerApontamento::CorrigirRecurso3(core::Date adti, core::Date adtf) {
  const std::int64_t e = session().cdempresa();
  int corrigidos = 0;
  db::retryOnConflict([&] {
    corrigidos = 0;
    db::Transaction tr(session().confire());
    struct Errado {
      std::int64_t cdapontamento, cdordproducao, cdtpequipamento;
    };
    std::vector<Errado> errados;
    {
      // "is distinct from" also catches a null on one side, which "<>" would miss. The inner join
      // skips appointments without a step, while the left join keeps those without equipment.
      db::Statement st(tr,
                       "select a.cdapontamento, a.cdordproducao, q.cdtpequipamento from apontamento a join "
                       "itordproducaorecurso r on r.cdempresa = a.cdempresa and r.cditordproducaorecurso = "
                       "a.cditordproducaorecurso left join equipamento q on q.cdempresa = a.cdempresa and "
                       "q.cdequipamento = a.cdequipamento where a.cdempresa = :e and a.dtemissao between :i and :f "
                       "and r.cdordproducao is distinct from a.cdordproducao order by a.cdapontamento");
      st.setAll({{"e", e}, {"i", adti}, {"f", adtf}});
      st.execute();
      while (st.fetch())
        errados.push_back({codigoDoValor(st.value(0)), codigoDoValor(st.value(1)),
                           codigoDoValor(st.value(2))});
      st.closeCursor();
    }
    std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Corrigir apontamento", 1);
    progresso->setMax(0, static_cast<double>(errados.size()));
    for (const Errado& x : errados) {
      // The same counter drives the progress bar and the number told at the end, so it goes up for
      // each row of the list, including one whose step is cleared below.
      progresso->setPosition(0, ++corrigidos);
      progresso->setText(0, "Ordem de Produção " + std::to_string(x.cdordproducao));
      // With several steps of the same equipment type the lowest sequence wins, then the lowest
      // code, so a repeated run picks the same step.
      const core::Value recurso = tr.scalar(
          "select first 1 cditordproducaorecurso from itordproducaorecurso where cdempresa = :e and cdordproducao = "
          ":o and cdtpequipamento = :t order by nusequencia, cditordproducaorecurso",
          {{"e", e}, {"o", x.cdordproducao}, {"t", x.cdtpequipamento}});
      tr.execute("update apontamento set cditordproducaorecurso = :r where cdempresa = :e and cdapontamento = :a",
                 {{"r", recurso}, {"e", e}, {"a", x.cdapontamento}});
    }
    tr.commit();
    return 0;
  });
  session().interaction().inform(corrigidos == 0 ? std::string("Não foram encontrados apontamentos para serem corrigidos.")
                                                 : "Foram corrigido(s) " + std::to_string(corrigidos) +
                                                       " apontamento(s).");
}

bool TControllerApontamento::gerarBaixaEstoque(const TApontamento& a, persistence::TCmdSQLList& sqlbaixa,
                                               const std::vector<MaterialBaixa>& materiais, int qtrateio,
                                               bool bofaixa) {
  const std::int64_t e = session().cdempresa();
  // Nothing is written to the database by this method itself; the inserts and updates are queued
  // for the caller to run.
  sqlbaixa = persistence::TCmdSQLList();
  const double partes = qtrateio > 0 ? qtrateio : 1;
  const core::Date hoje(session().serverTimestamp());
  for (const MaterialBaixa& m : materiais) {
    // Each part is rounded to four decimals: 10 divided in 3 parts issues 3.3333. A qtrateio of
    // zero or less counts as one part, which keeps the division valid.
    const double q = std::round(m.qtitem / partes * 10000) / 10000;
    const std::string nome = "Produto " + std::to_string(m.cdproduto) + " - " + m.nmproduto + "\r";
    const double estoque = persistence::TGetSQL::getDouble(
        "select qtestoque from produto where cdempresa = :e and cdproduto = :p", {{"e", e}, {"p", m.cdproduto}});
    // A refusal leaves the commands of the earlier materials in sqlbaixa, so the caller must not
    // run the list after an exception.
    if (estoque < q) throw core::ValidationError(nome + "não possui estoque suficiente para a baixa.");
    // The range applies to the rounded part, not to the whole quantity: 10 in 3 parts fits a range
    // of 3 to 4. Both limits are inclusive, and a range with either limit at zero or below is
    // ignored.
    if (bofaixa && m.qtfaixai > 0 && m.qtfaixaf > 0 && (q < m.qtfaixai || q > m.qtfaixaf))
      throw core::ValidationError(nome + "está com a quantidade fora da faixa.");
    stock::TMovto mv;
    mv.cdempresa = e;
    mv.cdmovto = persistence::TGerar::GerarCodigo("movto");
    mv.dtemissao = hoje;
    mv.cdtpmovto = 1;
    mv.cdordproducao = a.cdordproducao;
    mv.cditordproducaorecurso = a.cditordproducaorecurso;
    mv.cditordproducaomaterial = m.cditordproducaomaterial;
    mv.VerificarSepodeInserir();
    stock::TItmovto it;
    it.cdempresa = e;
    // Ties the item to its move; the move's insert is queued before the item's for the same
    // reason.
    it.cdmovto = mv.cdmovto;
    it.cditmovto = persistence::TGerar::GerarCodigo("itmovto");
    it.cdproduto = m.cdproduto;
    it.cddigitado = std::to_string(m.cdproduto);
    it.qtitem = q;
    sqlbaixa.Adicionar(stock::comandoInsert(mv));
    sqlbaixa.Adicionar(stock::comandoInsert(it));
    // The line's consumption grows by what this move issues.
    if (m.cditordproducaomaterial != 0) {
      // coalesce is needed because adding to a null consumption would give null. The command
      // carries the statement twice, once with the numbers written into the text and once with
      // parameters.
      const std::string conjunto = "update itordproducaomaterial set qtconsumo = coalesce(qtconsumo, 0) + ";
      sqlbaixa.Adicionar(persistence::SqlCommand{
          conjunto + core::formatDouble(q) + " where cdempresa = " + std::to_string(e) +
              " and cditordproducaomaterial = " + std::to_string(m.cditordproducaomaterial),
          conjunto + ":q where cdempresa = :e and cditordproducaomaterial = :l",
          {{"q", q}, {"e", e}, {"l", std::int64_t{m.cditordproducaomaterial}}}});
    }
  }
  return true;
}

bool TControllerApontamento::gerarEntradaProducao(const TApontamento& a) {
  const std::int64_t e = session().cdempresa();
  const std::int64_t produto = persistence::TGetSQL::getInt(
      "select cdproduto from ordproducao where cdempresa = :e and cdordproducao = :o",
      {{"e", e}, {"o", std::int64_t{a.cdordproducao}}});
  // Written as a negated comparison so that a NaN quantity is refused along with zero and negative
  // ones.
  if (produto == 0 || !(a.qtproducao > 0)) return false;
  stock::TMovto mv;
  mv.cdempresa = e;
  mv.cdmovto = persistence::TGerar::GerarCodigo("movto");
  mv.dtemissao = core::Date(session().serverTimestamp());
  mv.cdtpmovto = 2;
  mv.cdordproducao = a.cdordproducao;
  mv.cdapontamento = a.cdapontamento;
  mv.VerificarSepodeInserir();
  stock::TItmovto it;
  it.cdempresa = e;
  it.cdmovto = mv.cdmovto;
  it.cditmovto = persistence::TGerar::GerarCodigo("itmovto");
  it.cdproduto = static_cast<std::int32_t>(produto);
  it.cddigitado = std::to_string(produto);
  it.qtitem = a.qtproducao;
  persistence::TCmdSQLList sql;
  sql.Adicionar(stock::comandoInsert(mv));
  sql.Adicionar(stock::comandoInsert(it));
  // The move and its item go in one list, so that they are executed together.
  return sql.ExecutaScript(false, true);
}

bool TControllerApontamento::removerCodigoOrdproducao(TApontamentoList& apontamentos) {
  const std::int64_t e = session().cdempresa();
  db::retryOnConflict([&] {
    db::Transaction tr(session().confire());
    for (const auto& a : apontamentos) {
      if (a->cdordproducao == 0) continue;
      const db::Params etapa{{"e", e}, {"r", std::int64_t{a->cditordproducaorecurso}}};
      const core::Value seq =
          tr.scalar("select nusequencia from itordproducaorecurso where cdempresa = :e and cditordproducaorecurso = :r",
                    etapa);
      const core::Value tipo = tr.scalar(
          "select cdtpequipamento from itordproducaorecurso where cdempresa = :e and cditordproducaorecurso = :r", etapa);
      if (!core::isNull(seq)) {
        tr.execute("update itordproducaorecurso set dtinicio = null, hrinicio = null, dttermino = null, hrtermino = "
                   "null, cdstitordproducaorecurso = 1 where cdempresa = :e and cditordproducaorecurso = :r",
                   etapa);
        // The order stood at this step: back to the latest concluded step before it.
        const core::Value anterior = tr.scalar(
            "select first 1 cdtpequipamento from itordproducaorecurso where cdempresa = :e and cdordproducao = :o and "
            "cdstitordproducaorecurso = 4 and nusequencia < :s order by nusequencia desc",
            {{"e", e}, {"o", std::int64_t{a->cdordproducao}}, {"s", seq}});
        // The order goes back only if it still stands at this step's equipment type. With a
        // concluded step of type 3 before this one of type 5, an order at 5 returns to 3, while
        // one at 8 stays. Without an earlier concluded step the order keeps its type.
        if (!core::isNull(anterior))
          tr.execute("update ordproducao set cdtpequipamento = :a where cdempresa = :e and cdordproducao = :o and "
                     "cdtpequipamento = :t",
                     {{"a", anterior}, {"e", e}, {"o", std::int64_t{a->cdordproducao}}, {"t", tipo}});
      }
      tr.execute("update apontamento set cdordproducao = null, cditordproducaorecurso = null where cdempresa = :e and "
                 "cdapontamento = :a",
                 {{"e", e}, {"a", std::int64_t{a->cdapontamento}}});
    }
    tr.commit();
    return 0;
  });
  // The objects in memory change only after the commit. Clearing them inside the lambda would make
  // a second attempt skip them at the cdordproducao test and leave the database unchanged.
  for (const auto& a : apontamentos) {
    a->cdordproducao = 0;
    a->cditordproducaorecurso = 0;
  }
  return true;
}

void TControllerApontamento::checkFuncionarioApontamento(const std::string& codigo) {
  const std::string c = core::trimBlanks(codigo);
  // The order of the tests matters: std::stoll runs only on one to nine digits, so it can neither
  // throw nor exceed the range of a 32-bit code. Anything but "S" refuses the employee.
  const bool pode = !c.empty() && c.find_first_not_of("0123456789") == std::string::npos && c.size() < 10 &&
                    persistence::TGetSQL::getStr(
                        "select f.boapontamento from funcionario p join funcao f on f.cdempresa = p.cdempresa and "
                        "f.cdfuncao = p.cdfuncao where p.cdempresa = :e and p.cdfuncionario = :c",
                        {{"e", session().cdempresa()}, {"c", static_cast<std::int64_t>(std::stoll(c))}}) == "S";
  if (!pode) throw core::ValidationError("Funcionário " + codigo + " não pode apontar.");
}

}  // namespace orvane::production
