/*
 * Turns a customer's open receivables into new instalments and can reverse it. Gerar builds exit
 * rows in memory, Gravar stores header and rows, Processar settles the entered titles and issues
 * one new title per exit row, and Desfazer takes both back. The status ties them together:
 * Processar moves it from 1 to 2, Desfazer from 2 to 1, and each checks the stored value under a
 * lock before changing anything. The commission routines push the entered titles' commission
 * through the exit rows to the new titles. Settlements go through BalanceService, which shares the
 * transaction of the work around it.
 */
#include "finance/titles/renegotiations/model/negociacao.h"

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/instalments/model/parcelas.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "finance/titles/renegotiations/orm/negociacao.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::finance::negociacao {

namespace db = platform::db;
using core::Currency;
using persistence::session;

namespace {

// Takes a pointer to member so one helper can test different company flags. Without a session it
// answers false, so the checks that depend on it in Gerar are skipped.
bool empresaUsaNg(std::string masterdata::TEmpresa::*flag) {
  const app::TSessao* s = app::TSessao::instance();
  return s && s->empresa.*flag == "S";
}

template <class R>
void inserirNg(db::Transaction& tr, R& r, core::DateTime agora) {
  const persistence::SqlCommand c = persistence::ComandoInsercao(r, agora);
  tr.execute(c.sql, c.params);
}

// Runs a single-value count inside the caller's transaction, so it also sees that transaction's
// own uncommitted changes. No row and a null both give 0.
std::int64_t contarNg(db::Transaction& tr, const std::string& sql, const db::Params& p) {
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  const std::int64_t n = st.fetch() && !st.isNull(0) ? st.asInt64(0) : 0;
  st.closeCursor();
  return n;
}

// A missing row and a null value both come back as zero, so a caller cannot tell an absent title
// from one whose amount is zero.
Currency valorNg(db::Transaction& tr, const std::string& sql, const db::Params& p) {
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  const Currency v = st.fetch() && !st.isNull(0) ? Currency::parse(st.asString(0)) : Currency();
  st.closeCursor();
  return v;
}

// Replaces both row lists of `n` with the stored rows. The keys come from `n.cdempresa` and
// `n.cdnegociacao`, which must be set beforehand; no other header field is read or filled.
void lerLinhas(db::Transaction& tr, TNegociacao& n) {
  n.negociacaoentrada.Clear();
  n.negociacaoSaida.Clear();
  const db::Params k{{"e", n.cdempresa}, {"c", n.cdnegociacao}};
  {
    db::Statement st(tr, "select cdnegociacaoentrada from negociacaoentrada where cdempresa=:e and cdnegociacao=:c "
                         "order by cdnegociacaoentrada");
    st.setAll(k);
    st.execute();
    // The codes are gathered and the cursor closed before each full record is loaded, so no load
    // runs while this cursor is open.
    std::vector<std::int64_t> cods;
    while (st.fetch()) cods.push_back(st.asInt64(0));
    st.closeCursor();
    for (std::int64_t c : cods) {
      TNegociacaoEntrada* r = n.negociacaoentrada.New();
      carregarRegistro(tr, *r, "select * from negociacaoentrada where cdempresa=:e and cdnegociacaoentrada=:c",
                       {{"e", n.cdempresa}, {"c", c}});
    }
  }
  // The order matters beyond display: CalcularComissao gives the rounding remainder to the last
  // item, so a stable order by code keeps it on the same row at each reload.
  db::Statement st(tr, "select cdnegociacaosaida from negociacaosaida where cdempresa=:e and cdnegociacao=:c "
                       "order by cdnegociacaosaida");
  st.setAll(k);
  st.execute();
  std::vector<std::int64_t> cods;
  while (st.fetch()) cods.push_back(st.asInt64(0));
  st.closeCursor();
  for (std::int64_t c : cods) {
    TNegociacaoSaida* r = n.negociacaoSaida.New();
    carregarRegistro(tr, *r, "select * from negociacaosaida where cdempresa=:e and cdnegociacaosaida=:c",
                     {{"e", n.cdempresa}, {"c", c}});
  }
}

// The first `n` characters of a UTF-8 text.
std::string primeirosNg(std::string_view s, std::size_t n) {
  // Counts characters but advances in bytes. Bytes of the form 10xxxxxx continue a character, so
  // they are swallowed with their lead byte and a cut never splits one: for "Ação" and n = 2, `i`
  // goes 1, then 3, and "Aç" is returned.
  std::size_t i = 0;
  for (std::size_t c = 0; i < s.size() && c < n; ++c) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(s.substr(0, i));
}

// Writes back just the commission column; other changes made to the rows in memory are not stored
// here.
void atualizarSaidas(db::Transaction& tr, const TNegociacao& n) {
  for (const auto& s : n.negociacaoSaida.items) {
    tr.execute("update negociacaosaida set vlcomissao=:v where cdempresa=:e and cdnegociacaosaida=:s",
               {{"v", s->vlcomissao}, {"e", n.cdempresa}, {"s", s->cdnegociacaosaida}});
  }
}

}  // namespace

namespace {

// The entry rows' commission spread over the exit rows, written to the rows
// and to the exit rows' titles with their settlements' shares.
void seguirComissaoDasSaidas(BalanceService& servico, TNegociacao& n) {
  db::Transaction& tr = servico.transacao();
  const std::int64_t e = n.cdempresa;
  CalcularComissao(n);
  atualizarSaidas(tr, n);
  for (const auto& s : n.negociacaoSaida.items) {
    // An exit row has no title until Processar creates one, so for an unprocessed renegotiation
    // the work ends with the row's own share.
    if (!s->cdduplicata) continue;
    TDuplicata d;
    if (!carregarRegistro(tr, d, "select * from duplicata where cdempresa=:e and cdduplicata=:d",
                          {{"e", e}, {"d", s->cdduplicata}}))
      continue;
    tr.execute("update duplicata set vlcomissao=:v where cdempresa=:e and cdduplicata=:d",
               {{"v", s->vlcomissao}, {"e", e}, {"d", s->cdduplicata}});
    servico.recalcularDuplicata(s->cdduplicata);
    // `d` was loaded before the update and still holds the old commission, so the new one is
    // copied in before the settlements' shares are worked out from it.
    d.vlcomissao = s->vlcomissao;
    TControllerDuplicata::RecalcularComissaoBaixa(servico, d);
  }
}

}  // namespace

// Works from `n.vltotal` as it stands, so GravarTotais has to run first if entry rows or
// adjustments changed. The new rows are added after those already in the list, and nothing is
// stored until Gravar. All checks come before the first row is added, so a refusal leaves the list
// untouched.
void Gerar(TNegociacao& n) {
  // The account is demanded just from companies that have the flag set; the cost centre below
  // follows the same pattern with its own flag.
  if (empresaUsaNg(&masterdata::TEmpresa::boplconta) && core::trimBlanks(n.nuplconta).empty())
    throw core::ValidationError("Plano de contas é um campo obrigatório.", "edtnuplconta");
  if (n.cdcliente == 0) throw core::ValidationError("cliente é um campo obrigatório.", "edtcdcliente");
  if (empresaUsaNg(&masterdata::TEmpresa::bocntcusto) && core::trimBlanks(n.nucntcusto).empty())
    throw core::ValidationError("Centro de Custo é um campo obrigatório.", "edtnucntcusto");
  if (n.nuparcela < 1) throw core::ValidationError("Nº parcela deve ser maior que zero.", "edtnuparcela");
  if (n.nudiavencimento < 1)
    throw core::ValidationError("Nº dia de vencimento deve ser maior que zero.", "edtnudiavencimento");
  if (n.nudiavencimento > 31)
    throw core::ValidationError("Nº dia de vencimento deve ser menor que 32.", "edtnudiavencimento");
  // Rounding up must not leave the last instalment with nothing.
  if (parcelas::PrimeirasAlcancamTotal(n.vltotal, n.nuparcela))
    throw core::ValidationError("Valor total não permite gerar " + core::formatInt(n.nuparcela) + " parcelas.",
                                "edtnuparcela");
  // Both vectors are indexed by instalment below, so each must hold `nuparcela` elements.
  const std::vector<Currency> valores = parcelas::DividirIgual(n.vltotal, n.nuparcela);
  const std::vector<core::Date> datas = parcelas::VencimentosAposEmissao(n.dtemissao, n.nudiavencimento, n.nuparcela);
  for (int i = 0; i < n.nuparcela; ++i) {
    TNegociacaoSaida* s = n.negociacaoSaida.New();
    s->cdempresa = n.cdempresa ? n.cdempresa : session().cdempresa();
    // The code is assigned now, outside any transaction of this function. Gravar sees it as
    // non-zero and keeps it.
    s->cdnegociacaosaida = persistence::TGerar::GerarCodigo("negociacaosaida");
    s->cdnegociacao = n.cdnegociacao;
    s->dtvencimento = datas[static_cast<std::size_t>(i)];
    s->vlduplicata = valores[static_cast<std::size_t>(i)];
    // A zero code means none was chosen. Code and number are copied together so the row never gets
    // one without the other from here.
    if (n.cdcntcusto) {
      s->cdcntcusto = n.cdcntcusto;
      s->nucntcusto = n.nucntcusto;
    }
    if (n.cdplconta) {
      s->cdplconta = n.cdplconta;
      s->nuplconta = n.nuplconta;
    }
    s->cdtpag = n.cdtpag;
    s->cdtpcobranca = n.cdtpcobranca;
    s->dshistorico = n.dshistorico;
  }
}

void GravarTotais(TNegociacao& n) {
  // `vlentrada` has to be set first because the next line builds `vltotal` on it. `vlsaida` is
  // merely recorded; a difference between the two sides is not refused here but in Processar.
  n.vlentrada = n.negociacaoentrada.vltotal();
  n.vltotal = n.vlentrada + n.vljuros + n.vlacrescimo - n.vldesconto;
  n.vlsaida = n.negociacaoSaida.Vlduplicata();
}

// Each row gets its percentage of the exit total applied to the entry commission, rounded to
// cents. With 10.00 of commission over three rows of 100.00, each share is 3.33, 0.01 is left over
// and the last row ends with 3.34, so the shares add up to 10.00 again. An empty exit list changes
// nothing.
void CalcularComissao(TNegociacao& n) {
  const Currency c = n.negociacaoentrada.vlcomissao();
  const Currency t = n.negociacaoSaida.Vlduplicata();
  Currency resto = c;
  const std::size_t k = n.negociacaoSaida.items.size();
  for (std::size_t i = 0; i < k; ++i) {
    TNegociacaoSaida& s = *n.negociacaoSaida.items[i];
    // Without instalment values there is nothing to share by.
    s.vlcomissao = t.isZero() ? Currency()
                              : centavos(static_cast<long double>(s.vlduplicata.raw()) * 100 / t.raw() *
                                         c.raw() / 100 / Currency::kScale);
    resto -= s.vlcomissao;
    // Adding the remainder to the last row keeps the sum equal to the entry commission. When the
    // exit total is zero, all shares start at zero and this line gives the last row the whole
    // commission.
    if (i + 1 == k && !resto.isZero()) s.vlcomissao += resto;
  }
}

// Returns false when the session company has no such renegotiation. The header is loaded first
// because lerLinhas takes its keys from `n`.
bool Ler(TNegociacao& n, std::int32_t cdnegociacao) {
  const std::int64_t e = session().cdempresa();
  if (!carregarRegistro(n, "select * from negociacao where cdempresa=:e and cdnegociacao=:c", {{"e", e}, {"c", cdnegociacao}}))
    return false;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  lerLinhas(tr, n);
  tr.commit();
  return true;
}

namespace {

// The stored status, read under a lock, is the one that counts: a copy loaded before
// another workstation processed or undid the renegotiation would otherwise settle the
// old titles twice, or take away the settlements of a later processing while its new
// titles stay open.
void statusGravado(db::Transaction& tr, std::int64_t e, std::int32_t cdnegociacao, std::int64_t esperado,
                   const char* recusa) {
  db::Statement st(tr, "select cdstnegociacao from negociacao where cdempresa=:e and cdnegociacao=:c with lock");
  st.set("e", e);
  st.set("c", cdnegociacao);
  st.execute();
  // A missing row or null status becomes 0, which matches neither 1 nor 2, so both callers refuse
  // it too.
  const std::int64_t gravado = st.fetch() && !st.isNull(0) ? st.asInt64(0) : 0;
  st.closeCursor();
  if (gravado != esperado) throw core::ValidationError(recusa);
}

}  // namespace

// Stores by deleting and reinserting, so rows dropped from the lists in memory disappear from the
// tables as well. `cdnegociacao` must already be set, since it is not generated here.
void Gravar(TNegociacao& n) {
  if (!n.cdempresa) n.cdempresa = session().cdempresa();
  GravarTotais(n);
  // One timestamp is taken for the whole save, so the header and its rows are inserted with the
  // same moment.
  const core::DateTime agora = session().serverTimestamp();
  db::Transaction tr(session().confire());
  const db::Params k{{"e", n.cdempresa}, {"c", n.cdnegociacao}};
  // Rows go before the header on deletion, and the header goes before the rows on insertion, so no
  // row is left pointing at an absent header in between.
  tr.execute("delete from negociacaoentrada where cdempresa=:e and cdnegociacao=:c", k);
  tr.execute("delete from negociacaosaida where cdempresa=:e and cdnegociacao=:c", k);
  tr.execute("delete from negociacao where cdempresa=:e and cdnegociacao=:c", k);
  inserirNg(tr, n, agora);
  for (auto& r : n.negociacaoentrada.items) {
    r->cdempresa = n.cdempresa;
    r->cdnegociacao = n.cdnegociacao;
    // Existing codes are kept across saves, because settlements refer to entry rows by this code;
    // just new rows draw one, within the same transaction.
    if (!r->cdnegociacaoentrada) r->cdnegociacaoentrada = persistence::TGerar::GerarCodigo(tr, "negociacaoentrada");
    r->vltotal = r->vlduplicata + r->vljuros;
    inserirNg(tr, *r, agora);
  }
  for (auto& r : n.negociacaoSaida.items) {
    r->cdempresa = n.cdempresa;
    r->cdnegociacao = n.cdnegociacao;
    if (!r->cdnegociacaosaida) r->cdnegociacaosaida = persistence::TGerar::GerarCodigo(tr, "negociacaosaida");
    inserirNg(tr, *r, agora);
  }
  tr.commit();
}

void Processar(TNegociacao& n) {
  // A quick refusal based on the copy in memory, before any query. The stored status is tested
  // again once the transaction is open.
  if (n.cdstnegociacao != 1) throw core::ValidationError("Status da negociação não permite processar a negociação.");
  const std::int64_t e = n.cdempresa ? n.cdempresa : session().cdempresa();
  for (const auto& r : n.negociacaoentrada.items) {
    // The customer is read from the title itself instead of the entry row, so a title that does
    // not belong to the header's customer stops the processing before anything is written.
    const std::int64_t cliente = persistence::TGetSQL::getInt(
        "select cdcliente from duplicata where cdempresa=:e and cdduplicata=:d", {{"e", e}, {"d", r->cdduplicata}});
    if (cliente != n.cdcliente)
      throw core::ValidationError("O contas a receber " + r->nuduplicata +
                                  " não pertence ao mesmo cliente da negociação.");
  }
  if (n.negociacaoSaida.Vlduplicata() != n.negociacaoentrada.vltotal() + n.vlacrescimo - n.vldesconto)
    throw core::ValidationError("O valor da saída é diferente do valor da entrada.");
  const app::TSessao* sessao = app::TSessao::instance();
  const bool copiarObs = sessao && sessao->empresa.boduplicatacopiarobsboleto == "S";
  const double prmulta = sessao ? sessao->empresa.prmulta : 0;
  const core::DateTime agora = session().serverTimestamp();
  db::Transaction tr(session().confire());
  // This must come before the settlements: the row lock lasts until the transaction ends, so a
  // second workstation cannot process the same renegotiation meanwhile.
  statusGravado(tr, e, n.cdnegociacao, 1, "Status da negociação não permite processar a negociação.");
  BalanceService saldos(tr);
  std::string numeros;
  for (auto& r : n.negociacaoentrada.items) {
    // The balance the title entered with must still be its balance.
    const Currency saldo = valorNg(
        tr, "select vlsaldo from duplicata where cdempresa=:e and cdduplicata=:d", {{"e", e}, {"d", r->cdduplicata}});
    if (saldo != r->vlduplicata)
      throw core::ValidationError("O saldo do contas a receber " + r->nuduplicata +
                                  " mudou depois de entrar na negociação.\rRefaça a negociação para processar.");
    TBaixa b;
    b.cdempresa = e;
    // This link marks the settlement as made by the renegotiation. Desfazer finds the settlements
    // to remove through it.
    b.cdnegociacaoentrada = r->cdnegociacaoentrada;
    b.cdduplicata = r->cdduplicata;
    b.nubaixa = r->nuduplicata;
    b.dtbaixa = n.dtemissao;
    // The entry value was just found equal to the stored balance, so the settlement covers the
    // whole balance.
    b.vlbaixa = b.vlliquido = r->vlduplicata;
    saldos.incluirBaixa(b);
    if (!numeros.empty()) numeros += ",";
    numeros += r->nuduplicata;
  }
  // Needs the finished loop above, which collects the numbers. Titles 101 and 102 give "NEGOCIACAO
  // DOS TITULOS: 101,102.".
  const std::string h = "NEGOCIACAO DOS TITULOS: " + numeros + ".";
  // The shares are refreshed before the titles are built, since each new title copies its row's
  // commission.
  CalcularComissao(n);
  const std::size_t k = n.negociacaoSaida.items.size();
  for (std::size_t i = 0; i < k; ++i) {
    TNegociacaoSaida& s = *n.negociacaoSaida.items[i];
    TDuplicata d;
    d.cdempresa = e;
    d.cdduplicata = persistence::TGerar::GerarCodigo(tr, "duplicata");
    d.cdstduplicata = 1;
    d.cdtpduplicata = 1;
    // The titles' list and then the renegotiation's own history, cut together to 100 characters;
    // the whole list stays in the remarks.
    d.dshistorico = primeirosNg(n.dshistorico.empty() ? h : h + " " + n.dshistorico, 100);
    d.dsobservacao = h;
    if (copiarObs) d.dsobservacaoboleto = h;
    d.cdtpcobranca = s.cdtpcobranca;
    d.cdtpag = s.cdtpag;
    d.cdrepresentante = s.cdrepresentante;
    d.cdnegociacaosaida = s.cdnegociacaosaida;
    if (s.cdplconta) {
      d.cdplconta = s.cdplconta;
      d.nuplconta = s.nuplconta;
    }
    if (s.cdcntcusto) {
      d.cdcntcusto = s.cdcntcusto;
      d.nucntcusto = s.nucntcusto;
    }
    d.cdcliente = n.cdcliente;
    d.nuduplicata = core::trimBlanks(s.nuduplicata);
    // A number typed on the exit row wins. Otherwise renegotiation 57 with a single row gives
    // "NG57", while several rows add "/" and a letter by position to keep the numbers apart.
    if (d.nuduplicata.empty()) {
      d.nuduplicata = "NG" + core::formatInt(n.cdnegociacao);
      if (k > 1) d.nuduplicata += "/" + parcelas::Letra(i);
    }
    d.dtemissao = d.dtentrada = n.dtemissao;
    // A new title starts with its extended due date equal to the due date, and with its balance
    // equal to its full value.
    d.dtvencimento = d.dtprorrogacao = s.dtvencimento;
    d.vlduplicata = d.vlsaldo = s.vlduplicata;
    d.vlcomissao = s.vlcomissao;
    d.prmoradiaria = s.prmoradiaria;
    d.prmulta = prmulta;
    inserirNg(tr, d, agora);
    // Storing the title's code on the exit row is what lets Desfazer and the commission routines
    // find the title later.
    tr.execute("update negociacaosaida set cdduplicata=:d, nuduplicata=:n, vlcomissao=:v where cdempresa=:e and "
               "cdnegociacaosaida=:s",
               {{"d", d.cdduplicata}, {"n", d.nuduplicata}, {"v", s.vlcomissao}, {"e", e}, {"s", s.cdnegociacaosaida}});
    s.cdduplicata = d.cdduplicata;
    s.nuduplicata = d.nuduplicata;
  }
  tr.execute("update negociacao set cdstnegociacao=2 where cdempresa=:e and cdnegociacao=:c",
             {{"e", e}, {"c", n.cdnegociacao}});
  tr.commit();
  // Set after the commit, so the copy in memory does not show status 2 if the commit throws.
  n.cdstnegociacao = 2;
}

// Reverses Processar in one transaction: check the new titles, unlink and delete them, remove the
// settlements of the old ones, then set the status back. Exit rows themselves stay, so the
// renegotiation can be processed again.
void Desfazer(TNegociacao& n) {
  const std::int64_t e = n.cdempresa ? n.cdempresa : session().cdempresa();
  db::Transaction tr(session().confire());
  statusGravado(tr, e, n.cdnegociacao, 2, "Status da negociação não permite desfazer a negociação.");
  const db::Params k{{"e", e}, {"c", n.cdnegociacao}};
  // The rows as stored undo what is stored, whatever the caller's copy holds.
  struct Saida {
    std::int64_t cdnegociacaosaida, cdduplicata;
    std::string nuduplicata;
  };
  std::vector<Saida> saidas;
  {
    db::Statement st(tr, "select cdnegociacaosaida, cdduplicata, nuduplicata from negociacaosaida where cdempresa=:e "
                         "and cdnegociacao=:c and cdduplicata is not null order by cdnegociacaosaida");
    st.setAll(k);
    st.execute();
    while (st.fetch()) saidas.push_back({st.asInt64(0), st.asInt64(1), st.isNull(2) ? std::string() : st.asString(2)});
    st.closeCursor();
  }
  BalanceService saldos(tr);
  // All titles are checked before the next loop deletes the first one, so a refusal comes before
  // any deletion is attempted.
  for (const Saida& s : saidas) {
    const db::Params p{{"e", e}, {"d", s.cdduplicata}};
    if (contarNg(tr, "select count(*) from itcobranca where cdempresa=:e and cdduplicata=:d", p) > 0)
      throw core::ValidationError("Não é possível desfazer a negociação porque o contas a receber " + s.nuduplicata +
                                  " faz parte de uma cobrança bancária.");
    if (contarNg(tr, "select count(*) from baixa where cdduplicata=:d and cdempresa=:e", p) > 0)
      throw core::ValidationError("Não é possível desfazer a negociação porque o contas a receber " + s.nuduplicata +
                                  " possui baixa.");
  }
  for (const Saida& s : saidas) {
    // The link is cleared before the title is deleted, so the exit row never refers to a title
    // that is gone.
    tr.execute("update negociacaosaida set cdduplicata=null, nuduplicata=null where cdempresa=:e and "
               "cdnegociacaosaida=:s",
               {{"e", e}, {"s", s.cdnegociacaosaida}});
    tr.execute("delete from duplicata where cdempresa=:e and cdduplicata=:d", {{"e", e}, {"d", s.cdduplicata}});
  }
  // The join through the entry rows picks just settlements created by this renegotiation; others
  // on the same old titles stay. The codes are read out before excluirBaixa runs, so the list is
  // complete before the settlements start to go.
  std::vector<std::int32_t> baixas;
  {
    db::Statement st(tr, "select b.cdbaixa from baixa b join negociacaoentrada r on r.cdempresa=b.cdempresa and "
                         "r.cdnegociacaoentrada=b.cdnegociacaoentrada where r.cdempresa=:e and r.cdnegociacao=:c "
                         "order by b.cdbaixa");
    st.setAll(k);
    st.execute();
    while (st.fetch()) baixas.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    st.closeCursor();
  }
  for (std::int32_t b : baixas) saldos.excluirBaixa(e, b);
  tr.execute("update negociacao set cdstnegociacao=1 where cdempresa=:e and cdnegociacao=:c", k);
  tr.commit();
  // The caller's copy is brought in line after the commit. Cleared numbers also let a later
  // Processar generate them anew.
  for (auto& s : n.negociacaoSaida.items) {
    s->cdduplicata = 0;
    s->nuduplicata.clear();
  }
  n.cdstnegociacao = 1;
}

// Works in the transaction of `servico` and does not commit, so the caller decides whether the
// changes last.
bool RecalcularComissao(BalanceService& servico, std::int32_t cdduplicata) {
  db::Transaction& tr = servico.transacao();
  const std::int64_t e = session().cdempresa();
  std::int64_t entrada = 0, cdnegociacao = 0;
  {
    // If the title appears in several entry rows, the one with the lowest code is followed.
    db::Statement st(tr, "select first 1 cdnegociacaoentrada, cdnegociacao from negociacaoentrada where cdempresa=:e "
                         "and cdduplicata=:d order by cdnegociacaoentrada");
    st.set("e", e);
    st.set("d", cdduplicata);
    st.execute();
    if (st.fetch()) {
      entrada = st.asInt64(0);
      cdnegociacao = st.asInt64(1);
    }
    st.closeCursor();
  }
  if (!entrada) return false;
  const Currency comissao = valorNg(
      tr, "select vlcomissao from duplicata where cdempresa=:e and cdduplicata=:d", {{"e", e}, {"d", cdduplicata}});
  // Has to precede lerLinhas, which reads the entry rows back through the same transaction and
  // must find the new commission for the sum and the spreading.
  tr.execute("update negociacaoentrada set vlcomissao=:v where cdempresa=:e and cdnegociacaoentrada=:r",
             {{"v", comissao}, {"e", e}, {"r", entrada}});
  // This object carries just the keys and the rows. Its other header fields hold defaults, so it
  // must not be passed to Gravar, which would store them.
  TNegociacao n;
  n.cdempresa = e;
  n.cdnegociacao = static_cast<std::int32_t>(cdnegociacao);
  lerLinhas(tr, n);
  tr.execute("update negociacao set vlcomissao=:v where cdempresa=:e and cdnegociacao=:c",
             {{"v", n.negociacaoentrada.vlcomissao()}, {"e", e}, {"c", cdnegociacao}});
  seguirComissaoDasSaidas(servico, n);
  return true;
}

// Both end dates are included. The status is not filtered: unprocessed renegotiations get new
// shares on their exit rows, processed ones on their titles too. One failure leaves before the
// commit that covers the whole period.
bool RecalcularComissaoPeriodo(core::Date inicio, core::Date fim) {
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire());
  BalanceService servico(tr);
  std::vector<std::int64_t> negociacoes;
  {
    db::Statement st(tr, "select cdnegociacao from negociacao where cdempresa=:e and dtemissao between :i and :f "
                         "order by cdnegociacao");
    st.setAll({{"e", e}, {"i", inicio}, {"f", fim}});
    st.execute();
    while (st.fetch()) negociacoes.push_back(st.asInt64(0));
    st.closeCursor();
  }
  for (std::int64_t cd : negociacoes) {
    TNegociacao n;
    n.cdempresa = e;
    n.cdnegociacao = static_cast<std::int32_t>(cd);
    lerLinhas(tr, n);
    // Each entered title's commission as it stands now; the header keeps its own.
    for (auto& r : n.negociacaoentrada.items) {
      // The value is set in memory as well as in the table, because the rows are already loaded
      // and CalcularComissao sums the copies in memory.
      r->vlcomissao = valorNg(tr, "select vlcomissao from duplicata where cdempresa=:e and cdduplicata=:d",
                              {{"e", e}, {"d", r->cdduplicata}});
      tr.execute("update negociacaoentrada set vlcomissao=:v where cdempresa=:e and cdnegociacaoentrada=:r",
                 {{"v", r->vlcomissao}, {"e", e}, {"r", r->cdnegociacaoentrada}});
    }
    seguirComissaoDasSaidas(servico, n);
  }
  tr.commit();
  return true;
}

TituloEntrada ConferirEntrada(std::int32_t cdduplicata, bool repetido) {
  // Tested first, so a repeated title is refused without touching the database.
  if (repetido) throw core::ValidationError("Contas a receber repetido.", "nuduplicata");
  TituloEntrada t;
  // Stays 0 when the title is not found, which the status test below refuses like a closed title;
  // the number in that message is then blank.
  std::int64_t status = 0;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select nuduplicata, cdstduplicata, vlsaldo, vljuros, vlcomissaoaberta, dtemissao, "
                         "dtprorrogacao, cdrepresentante from duplicata where cdempresa=:e and cdduplicata=:d");
    st.set("e", session().cdempresa());
    st.set("d", cdduplicata);
    st.execute();
    if (st.fetch()) {
      // Null columns become a zero amount or an empty date, so the caller gets a filled structure
      // even from a sparse title.
      auto dinheiro = [&](int i) { return st.isNull(i) ? Currency() : Currency::parse(st.asString(i)); };
      auto data = [&](int i) { return st.isNull(i) ? core::Date() : std::get<core::Date>(st.value(i)); };
      t.cdduplicata = cdduplicata;
      t.nuduplicata = st.isNull(0) ? std::string() : core::trimRight(st.asString(0));
      status = st.isNull(1) ? 0 : st.asInt64(1);
      t.vlsaldo = dinheiro(2);
      t.vljuros = dinheiro(3);
      t.vlcomissaoaberta = dinheiro(4);
      t.dtemissao = data(5);
      t.dtprorrogacao = data(6);
      t.cdrepresentante = st.isNull(7) ? 0 : static_cast<std::int32_t>(st.asInt64(7));
    }
    st.closeCursor();
    tr.commit();
  }
  // Status 1 is open and 4 is partly received; both can still enter with the balance that remains.
  if (status != 1 && status != 4)
    throw core::ValidationError("Contas a receber " + t.nuduplicata + " não está aberta.", "nuduplicata");
  return t;
}

// Compares the number of exit rows with the number whose title is open or partly received. The
// join drops rows without a title, so three unprocessed rows count 3 against 0 and give false, as
// does one settled title among three, 3 against 2. Desfazer still makes its own checks.
bool PodeDesfazer(std::int32_t cdnegociacao) {
  const db::Params p{{"e", session().cdempresa()}, {"c", cdnegociacao}};
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  const std::int64_t linhas = contarNg(tr, "select count(*) from negociacaosaida where cdempresa=:e and cdnegociacao=:c", p);
  const std::int64_t abertas = contarNg(
      tr,
      "select count(*) from negociacaosaida s join duplicata d on d.cdempresa=s.cdempresa and d.cdduplicata=s.cdduplicata "
      "where s.cdempresa=:e and s.cdnegociacao=:c and d.cdstduplicata in (1, 4)",
      p);
  tr.commit();
  // Without the first test, a renegotiation with no exit rows would compare 0 with 0 and be
  // offered for undoing.
  return linhas > 0 && linhas == abertas;
}

}  // namespace orvane::finance::negociacao
