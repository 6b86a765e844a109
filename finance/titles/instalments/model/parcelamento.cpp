/*
 * Carries a plan that turns open payables into new instalment titles through its life: rows
 * generated, plan stored, processed, undone. Gerar and GravarTotais change only the plan in
 * memory; Gravar, Processar and Desfazer each write inside one transaction that commits at the
 * end. The stored status drives the order: Processar needs 1 and leaves 2, Desfazer needs 2 and
 * leaves 1. The entering rows' codes link the settlements to the plan and the instalment rows hold
 * the codes of the new titles, and Desfazer finds what to remove through these two links.
 */
#include "finance/titles/instalments/model/parcelamento.h"

#include <utility>
#include <vector>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/instalments/model/parcelas.h"
#include "finance/titles/instalments/orm/parcelamento.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "session/classe/principal.h"

namespace orvane::finance::plano {

namespace db = platform::db;
using core::Currency;
using persistence::session;

namespace {

std::string obrigatorioPl(const std::string& nome) { return nome + " é um campo obrigatório."; }

// The pointer to member picks which company flag is read, so one helper serves every requirement.
// Without a session the answer is false and the requirement is not enforced.
bool empresaUsa(std::string masterdata::TEmpresa::*flag) {
  const app::TSessao* s = app::TSessao::instance();
  return s && s->empresa.*flag == "S";
}

// Runs in the caller's transaction, so the row stands or falls with the rest of the operation.
// Callers read `agora` once and pass the same time for every row.
template <class R>
void inserir(db::Transaction& tr, R& r, core::DateTime agora) {
  const persistence::SqlCommand c = persistence::ComandoInsercao(r, agora);
  tr.execute(c.sql, c.params);
}

}  // namespace

// Every check runs before the first row is appended, so a refusal leaves the rows as they were.
// Existing rows are not cleared: a second call adds another set after the first.
void Gerar(TParcelamento& p) {
  if (empresaUsa(&masterdata::TEmpresa::boplconta) && core::trimBlanks(p.nuplconta).empty())
    throw core::ValidationError(obrigatorioPl("Plano de contas"), "edtnuplconta");
  if (p.cdfornecedor == 0) throw core::ValidationError(obrigatorioPl("fornecedor"), "edtcdfornecedor");
  if (empresaUsa(&masterdata::TEmpresa::bocntcusto) && core::trimBlanks(p.nucntcusto).empty())
    throw core::ValidationError(obrigatorioPl("Centro de Custo"), "edtnucntcusto");
  if (p.nuparcela < 1) throw core::ValidationError("Nº parcela deve ser maior que zero.", "edtnuparcela");
  if (p.nudiavencimento < 1)
    throw core::ValidationError("Nº dia de vencimento deve ser maior que zero.", "edtnudiavencimento");
  // 31 is accepted although some months are shorter, because the due date is lowered to the
  // month's last day.
  if (p.nudiavencimento > 31)
    throw core::ValidationError("Nº dia de vencimento deve ser menor que 32.", "edtnudiavencimento");
  // Rounding up must not leave the last instalment with nothing.
  if (parcelas::PrimeirasAlcancamTotal(p.vltotal, p.nuparcela))
    throw core::ValidationError("Valor total não permite gerar " + core::formatInt(p.nuparcela) + " parcelas.",
                                "edtnuparcela");
  const std::vector<Currency> valores = parcelas::DividirIgual(p.vltotal, p.nuparcela);
  const std::vector<core::Date> datas = parcelas::VencimentosAposEmissao(p.dtemissao, p.nudiavencimento, p.nuparcela);
  for (int i = 0; i < p.nuparcela; ++i) {
    TParcelamentoSaida* s = p.parcelamentosaida.New();
    s->cdempresa = p.cdempresa ? p.cdempresa : session().cdempresa();
    // The code is drawn already here; gravarLinhas draws one only for rows that still have none,
    // so this one survives the save.
    s->cdparcelamentosaida = persistence::TGerar::GerarCodigo("parcelamentosaida");
    s->cdparcelamento = p.cdparcelamento;
    s->dtvencimento = datas[static_cast<std::size_t>(i)];
    s->vlautpagto = valores[static_cast<std::size_t>(i)];
    // Code and number are copied together and only when the header has a code; otherwise the row
    // keeps its own defaults.
    if (p.cdcntcusto) {
      s->cdcntcusto = p.cdcntcusto;
      s->nucntcusto = p.nucntcusto;
    }
    if (p.cdplconta) {
      s->cdplconta = p.cdplconta;
      s->nuplconta = p.nuplconta;
    }
    s->cdtpcobranca = p.cdtpcobranca;
    s->dshistorico = p.dshistorico;
  }
}

// Sets fields only; nothing is stored here. vlentrada must be computed first because vltotal
// builds on it: 1000.00 entering, 50.00 interest, 10.00 addition and 20.00 discount give 1040.00.
void GravarTotais(TParcelamento& p) {
  p.vlentrada = p.parcelamentoentrada.vltotal();
  p.vltotal = p.vlentrada + p.vljuros + p.vlacrescimo - p.vldesconto;
  p.vlsaida = p.parcelamentosaida.Vlautpagto();
}

bool Ler(TParcelamento& p, std::int32_t cdparcelamento) {
  const std::int64_t e = session().cdempresa();
  if (!carregarRegistro(p, "select * from parcelamento where cdempresa=:e and cdparcelamento=:c",
                        {{"e", e}, {"c", cdparcelamento}}))
    return false;
  // The rows are emptied only once the header was found, so a false result leaves the caller's row
  // lists untouched.
  p.parcelamentoentrada.Clear();
  p.parcelamentosaida.Clear();
  p.parcelamentoentrada.Ler("cdparcelamento=" + core::formatInt(cdparcelamento), "cdparcelamentoentrada", false);
  p.parcelamentosaida.Ler("cdparcelamento=" + core::formatInt(cdparcelamento), "cdparcelamentosaida", false);
  return true;
}

namespace {

// Deletes and inserts again instead of comparing, so rows taken out of the lists also leave the
// tables. The company and plan codes are stamped from the header, whatever the rows held.
void gravarLinhas(db::Transaction& tr, TParcelamento& p, core::DateTime agora) {
  const db::Params k{{"e", p.cdempresa}, {"c", p.cdparcelamento}};
  tr.execute("delete from parcelamentoentrada where cdempresa=:e and cdparcelamento=:c", k);
  tr.execute("delete from parcelamentosaida where cdempresa=:e and cdparcelamento=:c", k);
  for (auto& r : p.parcelamentoentrada.items) {
    r->cdempresa = p.cdempresa;
    r->cdparcelamento = p.cdparcelamento;
    // A code already given must be kept: the settlements refer to the entering row by it, and a
    // new one would cut that link.
    if (!r->cdparcelamentoentrada) r->cdparcelamentoentrada = persistence::TGerar::GerarCodigo(tr, "parcelamentoentrada");
    r->vltotal = r->vlautpagto + r->vljuros;
    inserir(tr, *r, agora);
  }
  for (auto& r : p.parcelamentosaida.items) {
    r->cdempresa = p.cdempresa;
    r->cdparcelamento = p.cdparcelamento;
    if (!r->cdparcelamentosaida) r->cdparcelamentosaida = persistence::TGerar::GerarCodigo(tr, "parcelamentosaida");
    inserir(tr, *r, agora);
  }
}

// The stored status, read under a lock, is the one that counts: a copy loaded before
// another workstation processed or undid the plan would otherwise settle the old
// titles twice, or take away the settlements of a later processing while its new
// titles stay open.
void statusGravado(db::Transaction& tr, std::int64_t e, std::int32_t cdparcelamento, std::int64_t esperado,
                   const char* recusa) {
  // The lock holds the plan's row until the caller's transaction ends, so the status cannot change
  // between this check and the caller's own update.
  db::Statement st(tr, "select cdstparcelamento from parcelamento where cdempresa=:e and cdparcelamento=:c with lock");
  st.set("e", e);
  st.set("c", cdparcelamento);
  st.execute();
  // A plan that is not stored, or has a null status, counts as 0, which matches neither 1 nor 2
  // and is therefore refused.
  const std::int64_t gravado = st.fetch() && !st.isNull(0) ? st.asInt64(0) : 0;
  st.closeCursor();
  if (gravado != esperado) throw core::ValidationError(recusa);
}

}  // namespace

// The plan's code must be set by the caller, as none is drawn here. The totals are computed first
// so that the stored header agrees with its rows, and header and rows are committed together.
void Gravar(TParcelamento& p) {
  if (!p.cdempresa) p.cdempresa = session().cdempresa();
  GravarTotais(p);
  const core::DateTime agora = session().serverTimestamp();
  db::Transaction tr(session().confire());
  const bool existe = [&] {
    db::Statement st(tr, "select count(*) from parcelamento where cdempresa=:e and cdparcelamento=:c");
    st.set("e", p.cdempresa);
    st.set("c", p.cdparcelamento);
    st.execute();
    const bool r = st.fetch() && st.asInt64(0) > 0;
    st.closeCursor();
    return r;
  }();
  // A stored header is replaced by delete and insert, so one insert command serves both new and
  // existing plans.
  if (existe) {
    tr.execute("delete from parcelamento where cdempresa=:e and cdparcelamento=:c",
               {{"e", p.cdempresa}, {"c", p.cdparcelamento}});
  }
  inserir(tr, p, agora);
  gravarLinhas(tr, p, agora);
  tr.commit();
}

// Works on the caller's rows, which must have been saved before: the new titles are linked back by
// updating the stored instalment rows by code. Entering titles are settled first, then the new
// ones are created and the status changes, all in one commit.
void Processar(TParcelamento& p) {
  // An early refusal on the caller's copy, before a transaction is opened; statusGravado below
  // decides on the stored value.
  if (p.cdstparcelamento != 1)
    throw core::ValidationError("Status do parcelamento não permite processar o parcelamento.");
  if (p.parcelamentosaida.Vlautpagto() != p.parcelamentoentrada.vltotal() + p.vlacrescimo - p.vldesconto)
    throw core::ValidationError("O valor da saída é diferente do valor da entrada.");
  const std::int64_t e = p.cdempresa ? p.cdempresa : session().cdempresa();
  const core::DateTime agora = session().serverTimestamp();
  db::Transaction tr(session().confire());
  statusGravado(tr, e, p.cdparcelamento, 1, "Status do parcelamento não permite processar o parcelamento.");
  // The service is built on this same transaction, so the settlements commit together with the new
  // titles.
  BalanceService saldos(tr);
  std::string numeros;
  for (auto& r : p.parcelamentoentrada.items) {
    // The balance the title entered the plan with must still be its balance.
    db::Statement st(tr, "select vlsaldo, nuautpagto from autpagto where cdempresa=:e and cdautpagto=:a");
    st.set("e", e);
    st.set("a", r->cdautpagto);
    st.execute();
    const bool achou = st.fetch();
    const Currency saldo = achou && !st.isNull(0) ? Currency::parse(st.asString(0)) : Currency();
    st.closeCursor();
    // The comparison is exact, so any payment made meanwhile stops the processing: a title that
    // entered with 500.00 and now has 400.00 is refused. A title that no longer exists is refused
    // with the same message.
    if (!achou || saldo != r->vlautpagto)
      throw core::ValidationError("O saldo do contas a pagar " + r->nuautpagto +
                                  " mudou depois de entrar no parcelamento.\rRefaça o parcelamento para processar.");
    TBaixa b;
    b.cdempresa = e;
    // Desfazer finds the plan's settlements by this link.
    b.cdparcelamentoentrada = r->cdparcelamentoentrada;
    b.cdautpagto = r->cdautpagto;
    b.nubaixa = r->nuautpagto;
    b.dtbaixa = p.dtemissao;
    // The title is settled for its whole balance, which the check above has just shown to equal
    // the row's amount.
    b.vlbaixa = b.vlliquido = r->vlautpagto;
    saldos.incluirBaixa(b);
    if (!numeros.empty()) numeros += ",";
    numeros += r->nuautpagto;
  }
  const std::string h = "PARCELAMENTO DOS TITULOS: " + numeros + ".";
  const std::size_t n = p.parcelamentosaida.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    TParcelamentoSaida& s = *p.parcelamentosaida.items[i];
    TAutPagto a;
    a.cdempresa = e;
    a.cdautpagto = persistence::TGerar::GerarCodigo(tr, "autpagto");
    a.cdstautpagto = 1;
    // The list of numbers grows with the plan, so the history takes its first 100 characters,
    // while the observation below gets the full text.
    a.dshistorico = app::PrimeirosCaracteres(h, 100);
    // The row's own history follows, within what the title's history holds.
    if (!s.dshistorico.empty()) a.dshistorico = app::PrimeirosCaracteres(a.dshistorico + " - " + s.dshistorico, 250);
    a.dsobservacao = h;
    a.cdtpcobranca = s.cdtpcobranca;
    a.cdparcelamentosaida = s.cdparcelamentosaida;
    // When the plan names a second supplier, the new titles are owed to that one.
    a.cdfornecedor = p.cdfornecedor2 ? p.cdfornecedor2 : p.cdfornecedor;
    a.nuautpagto = "PA" + core::formatInt(p.cdparcelamento);
    // The letter is added only when there are several instalments: plan 12 gives PA12 for a single
    // row, and PA12/A, PA12/B, PA12/C for three.
    if (n > 1) a.nuautpagto += "/" + parcelas::Letra(i);
    a.dtemissao = a.dtentrada = p.dtemissao;
    a.dtvencimento = a.dtprorrogacao = s.dtvencimento;
    a.vlautpagto = a.vlsaldo = s.vlautpagto;
    a.prmulta = 0;
    if (s.cdcntcusto) {
      a.cdcntcusto = s.cdcntcusto;
      a.nucntcusto = s.nucntcusto;
    }
    if (s.cdplconta) {
      a.cdplconta = s.cdplconta;
      a.nuplconta = s.nuplconta;
    }
    inserir(tr, a, agora);
    // The stored row must know its title, because Desfazer reads the titles to delete from here
    // and not from the caller's copy.
    tr.execute("update parcelamentosaida set cdautpagto=:a, nuautpagto=:n where cdempresa=:e and cdparcelamentosaida=:s",
               {{"a", a.cdautpagto}, {"n", a.nuautpagto}, {"e", e}, {"s", s.cdparcelamentosaida}});
    s.cdautpagto = a.cdautpagto;
    s.nuautpagto = a.nuautpagto;
  }
  tr.execute("update parcelamento set cdstparcelamento=2 where cdempresa=:e and cdparcelamento=:c",
             {{"e", e}, {"c", p.cdparcelamento}});
  tr.commit();
  // Changed only after the commit, so a failed processing leaves the copy at status 1.
  p.cdstparcelamento = 2;
}

// All new titles are checked before the first one is removed. Then the new titles go, the old ones
// get their balances back through the service, and the caller's copy follows after the commit.
void Desfazer(TParcelamento& p) {
  const std::int64_t e = p.cdempresa ? p.cdempresa : session().cdempresa();
  db::Transaction tr(session().confire());
  statusGravado(tr, e, p.cdparcelamento, 2, "Status do parcelamento não permite desfazer o parcelamento.");
  const db::Params k{{"e", e}, {"c", p.cdparcelamento}};
  // The rows as stored undo what is stored, whatever the caller's copy holds.
  std::vector<std::pair<std::int64_t, std::int64_t>> saidas;  // instalment row, its title
  {
    db::Statement st(tr, "select cdparcelamentosaida, cdautpagto from parcelamentosaida where cdempresa=:e and "
                         "cdparcelamento=:c and cdautpagto is not null order by cdparcelamentosaida");
    st.setAll(k);
    st.execute();
    while (st.fetch()) saidas.emplace_back(st.asInt64(0), st.asInt64(1));
    st.closeCursor();
  }
  BalanceService saldos(tr);
  for (const auto& [linha, titulo] : saidas) {
    // One settlement on any new title refuses the whole undo, and the message names the first
    // title found.
    db::Statement st(tr, "select a.nuautpagto from autpagto a where a.cdempresa=:e and a.cdautpagto=:a and exists "
                         "(select 1 from baixa b where b.cdautpagto=a.cdautpagto)");
    st.set("e", e);
    st.set("a", titulo);
    st.execute();
    if (st.fetch()) {
      const std::string nu = st.isNull(0) ? std::string() : core::trimRight(st.asString(0));
      st.closeCursor();
      throw core::ValidationError("Não é possível desfazer o parcelamento.\rO contas a pagar " + nu + " possui baixa.");
    }
    st.closeCursor();
  }
  for (const auto& [linha, titulo] : saidas) {
    // The row lets go of its title before the title is deleted, so no row points to a missing one.
    tr.execute("update parcelamentosaida set cdautpagto=null, nuautpagto=null where cdempresa=:e and "
               "cdparcelamentosaida=:s",
               {{"e", e}, {"s", linha}});
    tr.execute("delete from autpagto where cdempresa=:e and cdautpagto=:a", {{"e", e}, {"a", titulo}});
  }
  std::vector<std::int32_t> baixas;
  {
    // The join through the entering rows picks only settlements made by this plan; other
    // settlements of the old titles stay.
    db::Statement st(tr, "select b.cdbaixa from baixa b join parcelamentoentrada r on r.cdempresa=b.cdempresa and "
                         "r.cdparcelamentoentrada=b.cdparcelamentoentrada where r.cdempresa=:e and r.cdparcelamento=:c "
                         "order by b.cdbaixa");
    st.setAll(k);
    st.execute();
    while (st.fetch()) baixas.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    st.closeCursor();
  }
  // The codes were collected first, so the settlements are not deleted while a cursor is still
  // reading them.
  for (std::int32_t b : baixas) saldos.excluirBaixa(e, b);
  tr.execute("update parcelamento set cdstparcelamento=1 where cdempresa=:e and cdparcelamento=:c", k);
  tr.commit();
  // Clearing the links and the status makes the copy ready to be processed again.
  for (auto& s : p.parcelamentosaida.items) {
    s->cdautpagto = 0;
    s->nuautpagto.clear();
  }
  p.cdstparcelamento = 1;
}

// The caller decides whether the title is listed already; that check comes first and needs no
// query. The others run after the read-only transaction has ended.
TituloEntrada ConferirEntrada(std::int32_t cdautpagto, std::int64_t cdfornecedor, bool repetido) {
  if (repetido) throw core::ValidationError("Contas a pagar repetido.", "nuautpagto");
  TituloEntrada t;
  // These stay 0 when the title is not found, so it is refused below as not open.
  std::int64_t status = 0, fornecedor = 0;
  std::string nmfornecedor;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select a.nuautpagto, a.cdstautpagto, a.cdfornecedor, f.nmfornecedor, a.vlsaldo, a.dtemissao, "
                         "a.dtprorrogacao, a.nucntcusto, a.nuplconta, a.cdtpag from autpagto a left join fornecedor f on "
                         "f.cdempresa=a.cdempresa and f.cdfornecedor=a.cdfornecedor where a.cdempresa=:e and "
                         "a.cdautpagto=:a");
    st.set("e", session().cdempresa());
    st.set("a", cdautpagto);
    st.execute();
    if (st.fetch()) {
      auto txt = [&](int i) { return st.isNull(i) ? std::string() : core::trimRight(st.asString(i)); };
      auto num = [&](int i) { return st.isNull(i) ? std::int64_t{0} : st.asInt64(i); };
      auto data = [&](int i) { return st.isNull(i) ? core::Date() : std::get<core::Date>(st.value(i)); };
      t.cdautpagto = cdautpagto;
      t.nuautpagto = txt(0);
      status = num(1);
      fornecedor = num(2);
      nmfornecedor = txt(3);
      t.vlsaldo = st.isNull(4) ? Currency() : Currency::parse(st.asString(4));
      t.dtemissao = data(5);
      t.dtprorrogacao = data(6);
      t.nucntcusto = txt(7);
      t.nuplconta = txt(8);
      t.cdtpag = static_cast<std::int32_t>(num(9));
    }
    st.closeCursor();
    tr.commit();
  }
  // 1 is an open title and 4 a partly paid one; both still have a balance to bring into the plan.
  if (status != 1 && status != 4)
    throw core::ValidationError("Contas a pagar " + t.nuautpagto + " não está aberta.", "nuautpagto");
  if (fornecedor != cdfornecedor)
    throw core::ValidationError("Fornecedor do contas a Pagar (" + core::formatInt(fornecedor) + " - " + nmfornecedor +
                                    ")\r" + "diferente do fornecedor do parcelamento.",
                                "nuautpagto");
  return t;
}

// Compares the number of instalment rows with the number whose title is open or partly paid: three
// rows with one title fully paid give 3 against 2, hence false. Only reads; Desfazer makes its own
// checks.
bool PodeDesfazer(std::int32_t cdparcelamento) {
  const db::Params p{{"e", session().cdempresa()}, {"c", cdparcelamento}};
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  auto contar = [&](const std::string& sql) {
    db::Statement st(tr, sql);
    st.setAll(p);
    st.execute();
    const std::int64_t n = st.fetch() ? st.asInt64(0) : 0;
    st.closeCursor();
    return n;
  };
  const std::int64_t linhas = contar("select count(*) from parcelamentosaida where cdempresa=:e and cdparcelamento=:c");
  const std::int64_t abertas = contar(
      "select count(*) from parcelamentosaida s join autpagto a on a.cdempresa=s.cdempresa and a.cdautpagto=s.cdautpagto "
      "where s.cdempresa=:e and s.cdparcelamento=:c and a.cdstautpagto in (1, 4)");
  tr.commit();
  // Without the first condition a plan with no rows would pass as 0 = 0. An unprocessed plan fails
  // the second, since its rows join to no title.
  return linhas > 0 && linhas == abertas;
}

}  // namespace orvane::finance::plano
