/*
 * Settles receivables (duplicata) and payables (autpagto): one title, a list of titles, one title
 * netted against another, or a title paid from an advance. BaixarDocumento, PrepararEncontroContas
 * or PrepararAdiantamento comes first and sets modo_, ftbl and doc, which the other methods share.
 * The Alterar methods then take each edit, recompute interest, fine and net, and refuse bad input
 * by throwing a ValidationError. Confirmar runs the full set of checks without writing anything,
 * and Gravar writes the settlements, with a bank move for a title or a list. Gravar does not call
 * Confirmar, so the caller must run Confirmar first.
 */
#include "finance/bank/settlements/controller/baixa.h"

#include <map>
#include <variant>

#include "session/rotina/numbermask.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/record/classe/cadastro_faltante.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;

namespace {

// One row read by name.
using LinhaBx = std::map<std::string, core::Value>;

// Reads at most the first row, in a read-only transaction of its own. Column names are lowered so
// that lookups by lower-case name match whatever case the server reports. No row gives an empty
// map, which callers test to tell a missing record from one full of nulls.
LinhaBx lerLinhaBx(const std::string& sql, const db::Params& p) {
  LinhaBx l;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  if (st.fetch())
    for (int i = 0; i < static_cast<int>(st.columns().size()); ++i)
      l[core::lowerAscii(st.columns()[static_cast<std::size_t>(i)].name)] = st.value(i);
  st.closeCursor();
  tr.commit();
  return l;
}

// A column that was not selected reads as null instead of failing, which lets two different
// queries share the same reading code. The static value keeps the returned reference valid on that
// path. Otherwise the reference points into the map and lives only as long as it does.
const core::Value& campoBx(const LinhaBx& l, const char* nome) {
  static const core::Value vazio;
  const auto it = l.find(nome);
  return it == l.end() ? vazio : it->second;
}

// Integers count as whole units, so 5 becomes 5.00. Null, text and other types give zero.
Currency moedaBx(const core::Value& v) {
  if (const auto* c = std::get_if<Currency>(&v)) return *c;
  if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return Currency::fromUnits(*i);
  if (const auto* i = std::get_if<std::int32_t>(&v)) return Currency::fromUnits(*i);
  return {};
}
double realBx(const core::Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* c = std::get_if<Currency>(&v)) return c->toDouble();
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}
// Fractions are cut and not rounded: 12.9 gives 12. Text is parsed after trimming, and text that
// is no number gives 0, as null does, so a caller that must tell 0 from null tests for null first.
std::int64_t inteiroBx(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  if (const auto* c = std::get_if<Currency>(&v)) return c->raw() / Currency::kScale;
  if (const auto* s = std::get_if<std::string>(&v)) {
    try {
      return core::parseInt64(core::trimBlanks(*s));
    } catch (...) {
      return 0;
    }
  }
  return 0;
}
Date dataBx(const core::Value& v) {
  if (const auto* d = std::get_if<Date>(&v)) return *d;
  if (const auto* t = std::get_if<core::DateTime>(&v)) return Date(*t);
  return {};
}
// Only trailing blanks are removed, so a padded column still compares equal to a literal such as
// "55". Integers go through formatInt and other types through displayText.
std::string textoBx(const core::Value& v) {
  if (core::isNull(v)) return {};
  if (const auto* s = std::get_if<std::string>(&v)) return core::trimRight(*s);
  if (std::holds_alternative<std::int64_t>(v) || std::holds_alternative<std::int32_t>(v))
    return core::formatInt(inteiroBx(v));
  return core::displayText(v);
}

// Two decimals, halves to the even cent.
Currency centavosBx(Currency v) {
  const std::int64_t r = v.raw();
  const std::int64_t passo = Currency::kScale / 100;
  std::int64_t q = r / passo, resto = r % passo;
  // Division in C++ truncates toward zero, so a negative remainder is moved up by one step and the
  // quotient down, which makes the tie test below work for both signs. With this, 0.125 gives
  // 0.12, 0.135 gives 0.14 and -0.125 gives -0.12.
  if (resto < 0) {
    resto += passo;
    --q;
  }
  if (resto * 2 > passo || (resto * 2 == passo && (q % 2 != 0))) ++q;
  return Currency::fromRaw(q * passo);
}
// The rate is a percentage and not a fraction: 2.0 on 350.00 gives 7.00.
Currency percentualBx(Currency base, double pr) { return centavosBx(base.times(pr / 100.0)); }

std::string dinheiroBx(Currency v) { return app::formatNumber("###,###,##0.00", v); }

// The second argument names the control the refusal belongs to, and stays empty when no single
// control is at fault. Being noreturn, it can end a catch block or a guard without a return after
// it.
[[noreturn]] void recusarBx(const std::string& mensagem, const std::string& controle = {}) {
  throw core::ValidationError(mensagem, controle);
}

// The company's settlement settings, as they stand in the database.
struct AjustesBx {
  std::string tpvalorbaixa, bobaixaretroativa;
  // -1 means no limit, which is why the field cannot simply default to 0: a stored 0 is a real
  // limit that admits no day on that side of today.
  std::int64_t nudiasanterior = -1, nudiasposterior = -1;
  std::int32_t cdcontaautpagto = 0, cdmovimentacaoautpagto = 0;
};
// Queried again on each call and not cached, so a changed setting applies to the next edit. If the
// company row is missing, the texts stay empty, the codes are 0 and the windows stay at -1, so
// comparisons with "S" fail.
AjustesBx ajustesBx() {
  const LinhaBx l = lerLinhaBx(
      "select tpvalorbaixa, bobaixaretroativa, nudiasanteriormovbancario, nudiasposteriormovbancario, "
      "cdcontaautpagto, cdmovimentacaoautpagto from empresa where cdempresa=:e",
      {{"e", session().cdempresa()}});
  AjustesBx a;
  a.tpvalorbaixa = textoBx(campoBx(l, "tpvalorbaixa"));
  a.bobaixaretroativa = textoBx(campoBx(l, "bobaixaretroativa"));
  // An unset window is no window.
  if (!core::isNull(campoBx(l, "nudiasanteriormovbancario"))) a.nudiasanterior = inteiroBx(campoBx(l, "nudiasanteriormovbancario"));
  if (!core::isNull(campoBx(l, "nudiasposteriormovbancario"))) a.nudiasposterior = inteiroBx(campoBx(l, "nudiasposteriormovbancario"));
  a.cdcontaautpagto = static_cast<std::int32_t>(inteiroBx(campoBx(l, "cdcontaautpagto")));
  a.cdmovimentacaoautpagto = static_cast<std::int32_t>(inteiroBx(campoBx(l, "cdmovimentacaoautpagto")));
  return a;
}

// The switch has no default label, so a compiler can warn when a new ValorBaixa lacks its case.
// The same holds for the other switches over this enum, which must be extended together.
const char* controleDeBx(ValorBaixa v) {
  switch (v) {
    case ValorBaixa::Baixa: return "edtvlbaixa";
    case ValorBaixa::Multa: return "edtvlmulta";
    case ValorBaixa::Juros: return "edtvljuros";
    case ValorBaixa::Tarifa: return "edtvltarifa";
    case ValorBaixa::Taxa: return "edtvltaxa";
    case ValorBaixa::JurosAntecipacao: return "edtvljurosantecipacao";
    case ValorBaixa::Desconto: return "edtvldesconto";
    case ValorBaixa::Abatimento: return "edtvlabatimento";
    case ValorBaixa::Devolucao: return "edtvldevolucao";
    case ValorBaixa::CambialPositivo: return "edtvlcambialpositivo";
    case ValorBaixa::CambialNegativo: return "edtvlcambialnegativo";
  }
  return "";
}
const char* negativoBx(ValorBaixa v) {
  switch (v) {
    case ValorBaixa::Baixa: return "Valor da baixa não pode ser menor do zero.";
    case ValorBaixa::Multa: return "Valor da multa não pode ser menor do zero.";
    case ValorBaixa::Juros: return "Valor do juros não pode ser menor do zero.";
    case ValorBaixa::Tarifa: return "Valor da Tarifa não pode ser menor do zero.";
    case ValorBaixa::Taxa: return "Valor Taxa não pode ser menor do zero.";
    case ValorBaixa::JurosAntecipacao: return "Valor Juros de Antecipação não pode ser menor do zero.";
    case ValorBaixa::Desconto: return "Valor do desconto não pode ser menor do zero.";
    case ValorBaixa::Abatimento: return "Valor do abatimento não pode ser menor do zero.";
    case ValorBaixa::Devolucao: return "Valor da devolucao não pode ser menor do zero.";
    case ValorBaixa::CambialPositivo:
    case ValorBaixa::CambialNegativo: return "Valor Cambial não pode ser menor do zero.";
  }
  return "";
}

// Gives a pointer to member, so AlterarLinha can store into whichever column was edited with a
// single assignment. A value outside the enum falls back to vlbaixa.
Currency LinhaBaixa::* colunaDeBx(ValorBaixa v) {
  switch (v) {
    case ValorBaixa::Baixa: return &LinhaBaixa::vlbaixa;
    case ValorBaixa::Multa: return &LinhaBaixa::vlmulta;
    case ValorBaixa::Juros: return &LinhaBaixa::vljuros;
    case ValorBaixa::Tarifa: return &LinhaBaixa::vltarifa;
    case ValorBaixa::Taxa: return &LinhaBaixa::vltaxa;
    case ValorBaixa::JurosAntecipacao: return &LinhaBaixa::vljurosantecipacao;
    case ValorBaixa::Desconto: return &LinhaBaixa::vldesconto;
    case ValorBaixa::Abatimento: return &LinhaBaixa::vlabatimento;
    case ValorBaixa::Devolucao: return &LinhaBaixa::vldevolucao;
    case ValorBaixa::CambialPositivo: return &LinhaBaixa::vlcambialpositivo;
    case ValorBaixa::CambialNegativo: return &LinhaBaixa::vlcambialnegativo;
  }
  return &LinhaBaixa::vlbaixa;
}

// Has to run after a change to a row's amounts, because vltotal sums vlrecebido as it stands. A
// row with 100.00 settled, 2.00 fine, 1.50 interest and 5.00 discount nets 98.50.
void liquidoDaLinhaBx(LinhaBaixa& l) {
  l.vlrecebido = l.vlbaixa + l.vlmulta + l.vlcambialpositivo + l.vljuros - l.vlcambialnegativo - l.vldesconto -
                 l.vljurosantecipacao - l.vltarifa - l.vlabatimento - l.vldevolucao;
}

// A table name cannot be bound as a parameter, so it goes into the SQL text through
// checkSqlIdentifier while the key is bound. The key column is "cd" plus the table name, such as
// cdduplicata. The balance comes from the database and not from doc, so it reflects settlements
// made since the form was opened.
Currency saldoDoTituloBx(const std::string& tabela, std::int32_t codigo) {
  return persistence::TGetSQL::getCurr(
      "select coalesce(vlsaldo, 0) from " + core::checkSqlIdentifier(tabela) + " where cd" + tabela + "=:c",
      {{"c", codigo}});
}

// Any table other than duplicata is taken as the payable side and looked up among suppliers. Code
// 0 means no person and costs no query.
std::string nomeDaPessoaBx(const std::string& tabela, std::int64_t cdpessoa) {
  if (cdpessoa == 0) return {};
  const std::string p = tabela == "duplicata" ? "cliente" : "fornecedor";
  return core::trimRight(persistence::TGetSQL::getStr(
      "select nm" + p + " from " + p + " where cdempresa=:e and cd" + p + "=:c",
      {{"e", session().cdempresa()}, {"c", cdpessoa}}));
}

}  // namespace

// Takes the day from the server's clock, so a wrong date on the workstation does not shift
// interest, fines or the date limits.
Date TControllerBaixa::hoje() const { return Date(session().serverTimestamp()); }

// Mirrors definir below: both must map each enum value to the same field of doc.
Currency TControllerBaixa::valor(ValorBaixa v) const {
  switch (v) {
    case ValorBaixa::Baixa: return doc.vlbaixa;
    case ValorBaixa::Multa: return doc.vlmulta;
    case ValorBaixa::Juros: return doc.vljuros;
    case ValorBaixa::Tarifa: return doc.vltarifa;
    case ValorBaixa::Taxa: return doc.vltaxa;
    case ValorBaixa::JurosAntecipacao: return doc.vljurosantecipacao;
    case ValorBaixa::Desconto: return doc.vldesconto;
    case ValorBaixa::Abatimento: return doc.vlabatimento;
    case ValorBaixa::Devolucao: return doc.vldevolucao;
    case ValorBaixa::CambialPositivo: return doc.vlcambialpositivo;
    case ValorBaixa::CambialNegativo: return doc.vlcambialnegativo;
  }
  return {};
}

// Only stores. The net and the state of the Ok button are stale until the caller runs
// CalcularLiquido and reavaliarOk.
void TControllerBaixa::definir(ValorBaixa v, Currency x) {
  switch (v) {
    case ValorBaixa::Baixa: doc.vlbaixa = x; break;
    case ValorBaixa::Multa: doc.vlmulta = x; break;
    case ValorBaixa::Juros: doc.vljuros = x; break;
    case ValorBaixa::Tarifa: doc.vltarifa = x; break;
    case ValorBaixa::Taxa: doc.vltaxa = x; break;
    case ValorBaixa::JurosAntecipacao: doc.vljurosantecipacao = x; break;
    case ValorBaixa::Desconto: doc.vldesconto = x; break;
    case ValorBaixa::Abatimento: doc.vlabatimento = x; break;
    case ValorBaixa::Devolucao: doc.vldevolucao = x; break;
    case ValorBaixa::CambialPositivo: doc.vlcambialpositivo = x; break;
    case ValorBaixa::CambialNegativo: doc.vlcambialnegativo = x; break;
  }
}

std::string TControllerBaixa::textoLiquido() const { return "R$ " + dinheiroBx(doc.vlliquido); }

// A settled value is not required: interest of 10.00 alone, with vlbaixa at zero, is enough. The
// other additions, such as vltaxa, do not count.
bool TControllerBaixa::temValorPositivo() const {
  return doc.vlbaixa > Currency() || doc.vlmulta > Currency() || doc.vljuros > Currency();
}
// Reads the current amounts once and keeps the answer, so it must run again after they or
// valoresHabilitados_ change.
void TControllerBaixa::reavaliarOk() { ok_ = valoresHabilitados_ && temValorPositivo(); }

// ---------------------------------------------------------------- opening

void TControllerBaixa::carregarTitulo(std::int32_t codigo) {
  // BaixarDocumento must have set ftbl before this call, since the side of the title decides which
  // query runs.
  const bool dup = receber();
  doc.cddocumento = codigo;
  doc.tabela = dup ? "Cliente" : "Fornecedor";
  // Both queries alias their columns to the same names, so the assignments below serve either
  // side. Only the receivable query brings the two invoice columns.
  const std::string sql =
      dup ? "select d.vlsaldo, d.vlmulta, d.vlduplicata as vloriginal, d.dtprorrogacao, d.dtemissao, d.prmoradiaria, "
            "d.cdconta, d.cdmovimentacao, d.dshistorico, d.prmulta, d.cdcliente as cdpessoa, p.rzsocial, "
            "p.nmcliente as nmpessoa, d.nuduplicata as nudocumento, s.nudocfiscalicms, s.nuchavenfe "
            "from duplicata d left join cliente p on p.cdcliente=d.cdcliente and p.cdempresa=d.cdempresa "
            "left join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where d.cdduplicata=:c"
          : "select a.vlsaldo, a.vlmulta, a.vlautpagto as vloriginal, a.dtprorrogacao, a.dtemissao, a.prmoradiaria, "
            "a.cdconta, a.cdmovimentacao, a.dshistorico, a.prmulta, a.cdfornecedor as cdpessoa, p.rzsocial, "
            "p.nmfornecedor as nmpessoa, a.nuautpagto as nudocumento from autpagto a left join fornecedor p on "
            "p.cdfornecedor=a.cdfornecedor and p.cdempresa=a.cdempresa where a.cdautpagto=:c";
  const LinhaBx l = lerLinhaBx(sql, {{"c", codigo}});
  if (l.empty()) recusarBx("Código " + core::formatInt(codigo) + " inexistente na tabela " + (dup ? "Contas Receber" : "Contas Pagar"));
  nutitulo_ = textoBx(campoBx(l, "nudocumento"));
  // The sale comes from a left join, so a receivable without one has nulls here, reads as empty
  // text and passes. Only a title whose invoice is model "55" with no key is refused.
  if (dup && textoBx(campoBx(l, "nudocfiscalicms")) == "55" && textoBx(campoBx(l, "nuchavenfe")).empty())
    recusarBx("Não é possível baixar contas a receber " + nutitulo_ + " " +
            "de uma nota fiscal eletrônica que não tenha sido enviada.\r" +
            "Favor enviar a nota antes de baixar o contas a receber.");
  doc.vlsaldo = moedaBx(campoBx(l, "vlsaldo"));
  doc.vlmultabaixa = moedaBx(campoBx(l, "vlmulta"));
  doc.vloriginal = moedaBx(campoBx(l, "vloriginal"));
  doc.prmulta = realBx(campoBx(l, "prmulta"));
  doc.dtprorrogacao = dataBx(campoBx(l, "dtprorrogacao"));
  doc.dtemissao = dataBx(campoBx(l, "dtemissao"));
  doc.prmoradiaria = realBx(campoBx(l, "prmoradiaria"));
  doc.dshistorico = textoBx(campoBx(l, "dshistorico"));
  // A title without its own history takes the person's name, so the bank move does not start with
  // a blank description.
  if (doc.dshistorico.empty()) doc.dshistorico = textoBx(campoBx(l, "nmpessoa"));
  doc.cdconta = static_cast<std::int32_t>(inteiroBx(campoBx(l, "cdconta")));
  doc.cdmovimentacao = static_cast<std::int32_t>(inteiroBx(campoBx(l, "cdmovimentacao")));
  doc.cdcliente = textoBx(campoBx(l, "cdpessoa"));
  doc.rzsocial = textoBx(campoBx(l, "rzsocial"));
  doc.vlmulta = doc.vljuros = doc.vlsaldojuros = Currency();
  doc.vlcambialpositivo = doc.vlcambialnegativo = Currency();
  if (!dup) {
    const AjustesBx a = ajustesBx();
    // The company defaults only fill gaps: an account or movement set on the title wins.
    // listaDaSelecao does the reverse and lets the company settings replace them.
    if (doc.cdconta == 0 && a.cdcontaautpagto != 0) doc.cdconta = a.cdcontaautpagto;
    if (doc.cdmovimentacao == 0 && a.cdmovimentacaoautpagto != 0) doc.cdmovimentacao = a.cdmovimentacaoautpagto;
  }
  // The interest balance must be loaded first, because the next statement adds it. With 3.00
  // carried over and 10.00 accrued on the current balance, the title opens with 13.00 of interest.
  doc.vlsaldojuros = TControllerMovbancario::ValorSaldoJuros(ftbl, codigo);
  doc.vljuros = TControllerMovbancario::JuroDocumento(session().serverTimestamp(), doc.dtprorrogacao,
                                                      Currency::fromDouble(doc.prmoradiaria), doc.vlsaldo) +
                doc.vlsaldojuros;
}

// The fine the title owes when paid on `dtbaixa`: the face value's fine, none
// for a due date on a weekend or holiday paid the next business day, less the
// fine its earlier settlements recorded.
Currency TControllerBaixa::multaDevida(Date dtbaixa) const {
  Currency fine;
  // The comparison is strict, so paying on the due date itself costs no fine.
  if (doc.dtprorrogacao < dtbaixa && !TControllerMovbancario::vencimentoferiadopagamentoproximodiautil(doc.dtprorrogacao, dtbaixa))
    fine = percentualBx(doc.vloriginal, doc.prmulta);
  // On a face value of 1000.00 at 2% the fine is 20.00. With 15.00 already recorded, 5.00 remains
  // due; with 20.00 or more recorded, nothing does, and the result never goes negative.
  if (fine <= doc.vlmultabaixa) return {};
  return fine - doc.vlmultabaixa;
}

// Runs after carregarTitulo, whose values it reads, and sets the settlement date before asking for
// the fine that depends on it.
void TControllerBaixa::preencher(Currency vlsugerido) {
  codigo = doc.cdcliente;
  nomePessoa = doc.rzsocial;
  caption_ = receber() ? "Baixar Contas a Receber" : "Baixar Contas a Pagar";
  doc.dtbaixa = hoje();
  // Keeps the carried interest apart, because CalcularJurosMulta recomputes the accrued part from
  // scratch and adds this back. Without it, changing the date would drop the old interest.
  doc.vljurosreduzido = doc.vlsaldojuros;
  // The last assignment wins: interest, the balance, the fine, the carrier's
  // suggested value on an untouched payable.
  doc.vlbaixa = doc.vlsaldo;
  doc.vlmulta = multaDevida(doc.dtbaixa);
  // Equal face value and balance mean nothing has been settled yet. With both at 500.00, a
  // suggestion of 480.00 is taken; with a balance of 300.00 it is ignored and 300.00 stays.
  if (!receber() && vlsugerido > Currency() && doc.vloriginal == doc.vlsaldo) doc.vlbaixa = vlsugerido;
  CalcularLiquido();
  reavaliarOk();
}

// The table check comes first because ftbl is later joined into SQL text and picks the side for
// the methods that follow. vlreferencia is accepted but not used.
void TControllerBaixa::BaixarDocumento(const std::string& tabela, std::int32_t cd, const std::vector<TituloSelecionado>* selecao,
                                       Currency vlsugerido, Currency /*vlreferencia*/, const std::string& cdsaida) {
  if (tabela != "duplicata" && tabela != "autpagto") recusarBx("Tabela " + tabela + " não pode ser baixada.");
  modo_ = Modo::Titulo;
  ftbl = tabela;
  carregarTitulo(cd);
  doc.cdsaida = cdsaida;
  lista.clear();
  // A sale code takes precedence over a selection: when both are given, the selection is ignored.
  if (!cdsaida.empty())
    listaDaNota(cdsaida);
  else if (selecao)
    listaDaSelecao(*selecao);
  preencher(vlsugerido);
  // Only two or more rows count as a list, and gravarTitulo tests the same limit. A single row is
  // dropped, and the title loaded into doc is settled alone. For a list the history is cleared,
  // since one bank move covers all the rows and the first title's text would describe just one of
  // them.
  if (lista.size() >= 2) {
    modo_ = Modo::Lista;
    doc.dshistorico.clear();
  } else {
    lista.clear();
  }
}

void TControllerBaixa::listaDaNota(const std::string& cdsaida) {
  std::int64_t saida = 0;
  // A sale code that is not a number is reported like one that does not exist, so the parser's own
  // exception does not reach the user.
  try {
    saida = core::parseInt64(core::trimBlanks(cdsaida));
  } catch (...) {
    recusarBx("Código " + cdsaida + " inexistente na tabela Saida");
  }
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select d.cdduplicata, d.nuduplicata, d.vlduplicata, d.vlsaldo, d.dtprorrogacao, d.prmoradiaria, "
                   "d.prmulta, c.nmcliente from duplicata d left join cliente c on c.cdempresa=d.cdempresa and "
                   "c.cdcliente=d.cdcliente where d.cdempresa=:e and d.cdstduplicata in (1,4) and d.cdsaida=:s "
                   "order by d.cdduplicata");
  st.setAll({{"e", session().cdempresa()}, {"s", saida}});
  st.execute();
  while (st.fetch()) {
    LinhaBaixa l;
    l.CDDOCUMENTO = static_cast<std::int32_t>(st.asInt64(0));
    l.NUDOCUMENTO = st.isNull(1) ? std::string() : core::trimRight(st.asString(1));
    l.vlautpagto = moedaBx(st.value(2));
    // Each row starts by settling its whole balance with no additions or deductions, so net,
    // settled value and balance agree until the loop below adds interest and fine.
    l.vlsaldo = l.vlbaixa = l.vlrecebido = moedaBx(st.value(3));
    l.dtprorrogacao = dataBx(st.value(4));
    l.prmoradiaria = st.isNull(5) ? 0 : st.asDouble(5);
    l.prmulta = st.isNull(6) ? 0 : st.asDouble(6);
    l.NMCLIENTE = st.isNull(7) ? std::string() : core::trimRight(st.asString(7));
    lista.push_back(l);
  }
  st.closeCursor();
  tr.commit();
  const Date d = hoje();
  // Runs after the cursor and the read transaction are closed. Interest needs a daily rate above
  // zero, and the fine needs a due date already past: a balance of 200.00 at 2%, one day late,
  // gets 4.00. The net comes last because it adds both.
  for (LinhaBaixa& l : lista) {
    if (l.prmoradiaria > 0)
      l.vljuros = TControllerMovbancario::JuroDocumento(d.dateTime(), l.dtprorrogacao, Currency::fromDouble(l.prmoradiaria),
                                                        l.vlsaldo);
    if (d > l.dtprorrogacao) l.vlmulta = percentualBx(l.vlsaldo, l.prmulta);
    liquidoDaLinhaBx(l);
  }
}

// Amounts, dates and rates come from the selection as handed in, and only the person's name is
// queried. A stale selection therefore gives stale rows.
void TControllerBaixa::listaDaSelecao(const std::vector<TituloSelecionado>& selecao) {
  const Date d = hoje();
  for (const TituloSelecionado& t : selecao) {
    LinhaBaixa l;
    l.NUDOCUMENTO = t.nudocumento;
    if (!receber()) {
      // A payable without a supplier stops the whole selection, so no partial list is offered for
      // settlement. Receivables without a customer pass with an empty name.
      if (t.cdpessoa == 0) recusarBx("Contas a pagar " + t.nudocumento + " está sem o código do Fornecedor.");
      l.NMFORNECEDOR = nomeDaPessoaBx(ftbl, t.cdpessoa);
    } else {
      l.NMCLIENTE = nomeDaPessoaBx(ftbl, t.cdpessoa);
      l.prmulta = t.prmulta;
    }
    l.CDDOCUMENTO = t.cddocumento;
    l.vlautpagto = t.vlface;
    l.vlsaldo = l.vlbaixa = l.vlrecebido = t.vlsaldo;
    l.dtprorrogacao = t.dtprorrogacao;
    l.prmoradiaria = t.prmoradiaria;
    if (l.prmoradiaria > 0)
      l.vljuros = TControllerMovbancario::JuroDocumento(d.dateTime(), l.dtprorrogacao, Currency::fromDouble(l.prmoradiaria),
                                                        l.vlsaldo);
    if (d > l.dtprorrogacao) l.vlmulta = percentualBx(l.vlsaldo, l.prmulta);
    liquidoDaLinhaBx(l);
    lista.push_back(l);
  }
  // A set company account or movement replaces the one carregarTitulo took from the title, since a
  // single bank move has to serve all the selected payables.
  if (!receber()) {
    const AjustesBx a = ajustesBx();
    if (a.cdcontaautpagto != 0) doc.cdconta = a.cdcontaautpagto;
    if (a.cdmovimentacaoautpagto != 0) doc.cdmovimentacao = a.cdmovimentacaoautpagto;
  }
}

// ---------------------------------------------------------------- netting and advances

void TControllerBaixa::zerarValores(bool habilitar) {
  // Must name every ValorBaixa, or an amount from the previous counterpart would survive into the
  // next settlement.
  for (ValorBaixa v : {ValorBaixa::Baixa, ValorBaixa::Multa, ValorBaixa::Juros, ValorBaixa::Tarifa, ValorBaixa::Taxa,
                       ValorBaixa::JurosAntecipacao, ValorBaixa::Desconto, ValorBaixa::Abatimento, ValorBaixa::Devolucao,
                       ValorBaixa::CambialPositivo, ValorBaixa::CambialNegativo})
    definir(v, {});
  // Set before reavaliarOk, which reads it. With the amounts at zero, ok_ ends false whatever
  // habilitar says, and can turn true only once a positive settled value, fine or interest is
  // entered.
  valoresHabilitados_ = habilitar;
  CalcularLiquido();
  reavaliarOk();
}

// The argument names the origin title, while ftbl ends up naming the opposite table, where the
// counterpart is looked for. Starting from receivable 10, ftbl becomes autpagto and the user picks
// a payable.
void TControllerBaixa::PrepararEncontroContas(const std::string& tabela, std::int32_t cd) {
  modo_ = Modo::Encontro;
  lista.clear();
  const bool dup = tabela == "duplicata";
  tabelaOrigem_ = dup ? "duplicata" : "autpagto";
  const LinhaBx l = lerLinhaBx(dup ? "select vlsaldo, vlduplicata as vloriginal, vlmulta, dtprorrogacao, nuduplicata as nu "
                                 "from duplicata where cdduplicata=:c"
                               : "select vlsaldo, vlautpagto as vloriginal, vlmulta, dtprorrogacao, nuautpagto as nu "
                                 "from autpagto where cdautpagto=:c",
                           {{"c", cd}});
  if (l.empty()) recusarBx("Código " + core::formatInt(cd) + " inexistente na tabela " + (dup ? "Contas Receber" : "Contas Pagar"));
  // The origin's balance is kept in its own field, because Confirmar limits the settled value by
  // it once the counterpart has been chosen.
  doc.vlsaldo = saldoOrigem_ = moedaBx(campoBx(l, "vlsaldo"));
  doc.vloriginal = moedaBx(campoBx(l, "vloriginal"));
  doc.vlmultabaixa = moedaBx(campoBx(l, "vlmulta"));
  doc.dtprorrogacao = dataBx(campoBx(l, "dtprorrogacao"));
  doc.cddocumentorigem = cd;
  // Zero marks that no counterpart has been chosen yet: limitarAoSaldo then skips its check and
  // Gravar returns false.
  doc.cddocumento = 0;
  doc.prmoradiaria = 0;  // interest and fine are typed, never computed, in netting
  fnmexibe = dup ? "Contas a Pagar" : "Contas a Receber";
  ftbl = dup ? "autpagto" : "duplicata";
  caption_ = "Baixar " + fnmexibe + " com encontro de contas";
  doc.dtbaixa = hoje();
  codigo.clear();
  nomePessoa.clear();
  numeroContraparte_.clear();
  // Values stay locked until SelecionarDocumentoEncontro opens them for a chosen counterpart.
  zerarValores(false);
}

void TControllerBaixa::EntrarCodigo() {
  if (modo_ == Modo::Encontro) zerarValores(false);
}

// The balance passed in only feeds the label. The limit on the settled value is read from the
// database when the value is edited.
void TControllerBaixa::SelecionarDocumentoEncontro(std::int32_t cd, Currency saldo) {
  doc.cddocumento = cd;
  rotuloSaldo = dinheiroBx(saldo);
  zerarValores(true);
}

void TControllerBaixa::EscolherContraparte(std::int32_t cd) {
  if (cd == 0) return;
  const bool dup = receber();
  const LinhaBx l = lerLinhaBx(dup ? "select vlsaldo, nuduplicata as nu, cdcliente as cdpessoa from duplicata where cdduplicata=:c"
                               : "select vlsaldo, nuautpagto as nu, cdfornecedor as cdpessoa from autpagto where cdautpagto=:c",
                           {{"c", cd}});
  // A title that does not exist leaves the map empty, reads as a balance of zero and is refused by
  // the same test as a title already settled.
  const Currency saldo = moedaBx(campoBx(l, "vlsaldo"));
  if (saldo <= Currency())
    recusarBx((dup ? "Saldo da Conta a Receber " : "Saldo da Contas a Pagar ") + dinheiroBx(saldo) + " não permite realizar baixa!",
            "edtcodigo");
  // Stored only after the balance test, so a refusal leaves the previous choice as it was. Setting
  // both to the same number makes SairCodigo return early instead of searching for the title
  // again.
  codigo = numeroContraparte_ = textoBx(campoBx(l, "nu"));
  SelecionarDocumentoEncontro(cd, saldo);
  nomePessoa = nomeDaPessoaBx(ftbl, inteiroBx(campoBx(l, "cdpessoa")));
}

void TControllerBaixa::SairCodigo(const std::string& numero) {
  if (modo_ != Modo::Encontro) return;
  const std::string n = core::trimBlanks(numero);
  if (n.empty()) {
    nomePessoa.clear();
    return;
  }
  if (n == numeroContraparte_) return;
  const bool dup = receber();
  // The helper turns the number the user typed into the title's key. A result of 0 means there is
  // no such title and is refused on the next line.
  const std::int64_t cd = dup ? ui::TfrmSelecionarEntrada::GetcdDuplicata(n, false) : ui::TfrmSelecionarEntrada::GetCdAutpagto(n);
  if (cd == 0) recusarBx("Código " + n + " inexistente na tabela " + app::TXStr::Maiuscula(dup ? "contas receber" : "contas pagar"), "edtcodigo");
  const LinhaBx l = lerLinhaBx(dup ? "select vlsaldo, nuduplicata as nu, cdcliente as cdpessoa from duplicata where cdduplicata=:c"
                               : "select vlsaldo, nuautpagto as nu, cdfornecedor as cdpessoa from autpagto where cdautpagto=:c",
                           {{"c", cd}});
  const Currency saldo = moedaBx(campoBx(l, "vlsaldo"));
  if (saldo <= Currency())
    recusarBx((dup ? "Saldo da Conta a Receber " : "Saldo da Conta a Pagar ") + dinheiroBx(saldo) + " não permite realizar baixa!",
            "edtcodigo");
  codigo = numeroContraparte_ = n;
  SelecionarDocumentoEncontro(static_cast<std::int32_t>(cd), saldo);
  nomePessoa = nomeDaPessoaBx(ftbl, inteiroBx(campoBx(l, "cdpessoa")));
}

void TControllerBaixa::PrepararAdiantamento(std::int32_t cd, const std::string& tabela, std::int32_t cdadiantamento,
                                            const std::string& tbladnt) {
  modo_ = Modo::Adiantamento;
  lista.clear();
  // Any name other than duplicata is treated as a payable.
  ftbl = tabela == "duplicata" ? "duplicata" : "autpagto";
  const bool dup = receber();
  // Without an explicit table the advance is taken from the title's own side. A caller may name
  // the other one, so the kind of advance and the kind of title vary independently.
  ftbladnt = !tbladnt.empty() ? tbladnt : (dup ? "adntcliente" : "adntfornecedor");
  // Must come before the query further down, which joins this name into both the table and the key
  // column.
  if (ftbladnt != "adntcliente" && ftbladnt != "adntfornecedor") recusarBx("Tabela " + ftbladnt + " não é de adiantamento.");
  fcdadiantamento = doc.cdadiantamento = cdadiantamento;
  const LinhaBx l = lerLinhaBx(
      dup ? "select d.vlsaldo, d.vlduplicata as vloriginal, d.vlmulta, d.dtprorrogacao, d.dtemissao, d.nuduplicata as nu, "
            "d.cdcliente as cdpessoa, p.rzsocial from duplicata d left join cliente p on p.cdempresa=d.cdempresa and "
            "p.cdcliente=d.cdcliente where d.cdduplicata=:c"
          : "select a.vlsaldo, a.vlautpagto as vloriginal, a.vlmulta, a.dtprorrogacao, a.dtemissao, a.nuautpagto as nu, "
            "a.cdfornecedor as cdpessoa, p.rzsocial from autpagto a left join fornecedor p on p.cdempresa=a.cdempresa "
            "and p.cdfornecedor=a.cdfornecedor where a.cdautpagto=:c",
      {{"c", cd}});
  if (l.empty()) recusarBx("Código " + core::formatInt(cd) + " inexistente na tabela " + (dup ? "Contas Receber" : "Contas Pagar"));
  const LinhaBx a = lerLinhaBx("select vlsaldo, dtemissao from " + ftbladnt + " where cdempresa=:e and cd" + ftbladnt + "=:a",
                           {{"e", session().cdempresa()}, {"a", cdadiantamento}});
  if (a.empty())
    recusarBx("Código " + core::formatInt(cdadiantamento) + " inexistente na tabela " + app::TXStr::Maiuscula("adiantamento"));
  doc.cddocumento = cd;
  nutitulo_ = textoBx(campoBx(l, "nu"));
  doc.vlsaldo = moedaBx(campoBx(l, "vlsaldo"));
  doc.vloriginal = moedaBx(campoBx(l, "vloriginal"));
  doc.vlmultabaixa = moedaBx(campoBx(l, "vlmulta"));
  doc.dtprorrogacao = dataBx(campoBx(l, "dtprorrogacao"));
  doc.dtemissao = dataBx(campoBx(l, "dtemissao"));
  doc.vladiantamento = moedaBx(campoBx(a, "vlsaldo"));
  // Confirmar needs this date, because a settlement may not be dated before the advance was
  // issued.
  dtemissaoAdiantamento_ = dataBx(campoBx(a, "dtemissao"));
  doc.cdcliente = textoBx(campoBx(l, "cdpessoa"));
  doc.rzsocial = textoBx(campoBx(l, "rzsocial"));
  // A zero rate makes CalcularJurosMulta return at once, so interest and fine stay as typed here
  // too.
  doc.prmoradiaria = 0;
  caption_ = std::string(dup ? "Baixar Contas a Receber com Adiantamento de " : "Baixar Contas a Pagar com Adiantamento de ") +
             (ftbladnt == "adntcliente" ? "Cliente" : "Fornecedor");
  codigo = doc.cdcliente;
  nomePessoa = doc.rzsocial;
  rotuloSaldo = dinheiroBx(doc.vladiantamento);
  doc.dtbaixa = hoje();
  valoresHabilitados_ = true;
  // Offers the smaller of the two balances. An advance of 300.00 on a title of 500.00 gives
  // 300.00, and an advance of 800.00 gives 500.00.
  doc.vlbaixa = doc.vladiantamento >= doc.vlsaldo ? doc.vlsaldo : doc.vladiantamento;
  CalcularLiquido();
  reavaliarOk();
}

// ---------------------------------------------------------------- rules

void TControllerBaixa::CalcularLiquido() {
  // Adds to the settled value what the payer owes on top and takes off the deductions: 100.00 with
  // 2.00 fine, 3.00 interest, 5.00 discount and 1.00 tariff nets 99.00. A negative result is kept
  // here and left for ValidarLiquido to refuse.
  doc.vlliquido = doc.vlbaixa + doc.vlmulta + doc.vljuros + doc.vltaxa + doc.vlcambialpositivo - doc.vldesconto -
                  doc.vltarifa - doc.vlabatimento - doc.vldevolucao - doc.vljurosantecipacao - doc.vlcambialnegativo;
}

// With aplicar true the computed interest and fine replace those in doc, including typed ones.
// With false the typed values stay, and only the amount by which they fall short is recorded in
// reducaoJuros and reducaoMulta.
void TControllerBaixa::CalcularJurosMulta(bool aplicar) {
  if (ftbl != "duplicata" && ftbl != "autpagto") return;
  // With no daily rate neither interest nor fine is touched. Netting and advances set the rate to
  // zero and depend on this to keep typed values.
  if (doc.prmoradiaria == 0) return;
  // Decides what interest runs on when a title is settled in part. Settling 400.00 of a balance of
  // 1000.00 charges interest on 1000.00 under "S" and on 400.00 otherwise.
  const Currency base = ajustesBx().tpvalorbaixa == "S" ? doc.vlsaldo : doc.vlbaixa;
  const Currency juros = centavosBx(TControllerMovbancario::JuroDocumento(doc.dtbaixa.dateTime(), doc.dtprorrogacao,
                                                                       Currency::fromDouble(doc.prmoradiaria), base)) +
                         doc.vljurosreduzido;
  if (aplicar) {
    doc.vljuros = juros;
    reducaoJuros = {};
  } else {
    // With 12.00 computed and 10.00 typed, the reduction is 2.00. Typing 15.00 gives zero, since
    // charging more is not a reduction.
    reducaoJuros = juros >= doc.vljuros ? centavosBx(juros - doc.vljuros) : Currency();
  }
  const Currency multa = multaDevida(doc.dtbaixa);
  if (aplicar) {
    doc.vlmulta = multa;
    reducaoMulta = {};
  } else {
    reducaoMulta = multa >= doc.vlmulta ? centavosBx(multa - doc.vlmulta) : Currency();
  }
}

void TControllerBaixa::ValidarLiquido() const {
  // When the advance covers the title, the title's balance is the limit and the net must be above
  // zero. When it does not, the advance is the limit and applies to the net: with 300.00
  // available, a net of 301.00 is refused.
  if (modo_ == Modo::Adiantamento && doc.vladiantamento >= doc.vlsaldo) {
    if (doc.vlbaixa > doc.vlsaldo)
      recusarBx("Valor da baixa é maior do que o saldo.\rDigite um valor menor para continuar.", "edtvlbaixa");
    if (doc.vlliquido <= Currency()) recusarBx("Valor liquido não pode ser menor do zero.", "edtvlbaixa");
    return;
  }
  if (modo_ == Modo::Adiantamento && doc.vlliquido > doc.vladiantamento)
    recusarBx("Valor da baixa é maior do que o adiantamento.\rDigite um valor menor para continuar.", "edtvlbaixa");
  if (doc.vlliquido < Currency()) recusarBx("Valor liquido não pode ser menor do zero.", "edtvlbaixa");
}

// Corrects the value before refusing it. For 120.00 typed on a balance of 100.00, doc ends with
// 100.00 and a fresh net and button state, and then the exception goes out. Both refreshes are
// needed here because the throw skips the rest of AlterarValor.
void TControllerBaixa::limitarAoSaldo() {
  if (doc.cddocumento == 0) return;
  const Currency saldo = saldoDoTituloBx(ftbl, doc.cddocumento);
  if (doc.vlbaixa <= saldo) return;
  doc.vlbaixa = saldo;
  CalcularLiquido();
  reavaliarOk();
  recusarBx("Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a " + dinheiroBx(saldo) +
              " para continuar.",
          "edtvlbaixa");
}

void TControllerBaixa::AlterarValor(ValorBaixa v, Currency x) {
  // Brings the button state up to date before anything can throw. A negative amount is refused
  // before it is stored, so doc keeps the old one.
  reavaliarOk();
  if (x < Currency()) recusarBx(negativoBx(v), controleDeBx(v));
  definir(v, x);
  if (v == ValorBaixa::Baixa) {
    // With nothing settled, discount, tariff, rebate and return have nothing to be taken from, so
    // they go to zero as well.
    if (x == Currency()) doc.vldesconto = doc.vltarifa = doc.vlabatimento = doc.vldevolucao = Currency();
    // Must precede the interest calculation, which may use the settled value as its base and
    // should not run on one above the balance.
    limitarAoSaldo();
    CalcularJurosMulta(true);
  } else if (v == ValorBaixa::Multa || v == ValorBaixa::Juros) {
    CalcularJurosMulta(false);
  }
  CalcularLiquido();
  // The amount is already stored at this point, so a refusal leaves it in doc. That is why
  // Confirmar checks the net again.
  ValidarLiquido();
  reavaliarOk();
}

// The date has to be stored first, since the row and title calculations both read it from doc.
// Interest and fine typed by hand are replaced when the title has a daily rate.
void TControllerBaixa::AlterarData(Date d) {
  doc.dtbaixa = d;
  recalcularLista();
  CalcularJurosMulta(true);
  CalcularLiquido();
  reavaliarOk();
}

void TControllerBaixa::recalcularLista() {
  for (LinhaBaixa& l : lista) {
    if (l.prmoradiaria > 0)
      l.vljuros = TControllerMovbancario::JuroDocumento(doc.dtbaixa.dateTime(), l.dtprorrogacao,
                                                        Currency::fromDouble(l.prmoradiaria), l.vlbaixa);
    // Moving the date back to the due date or earlier clears the fine of a receivable. Rows of
    // payables keep the fine they have.
    if (receber()) l.vlmulta = doc.dtbaixa > l.dtprorrogacao ? percentualBx(l.vlbaixa, l.prmulta) : Currency();
    liquidoDaLinhaBx(l);
  }
}

// An index past the end is ignored. A refused amount is not stored, so the row stays as it was.
void TControllerBaixa::AlterarLinha(std::size_t i, ValorBaixa v, Currency x) {
  if (i >= lista.size()) return;
  LinhaBaixa& l = lista[i];
  if (x < Currency()) recusarBx(negativoBx(v), controleDeBx(v));
  if (v == ValorBaixa::Baixa) {
    if (x > l.vlsaldo) recusarBx("Valor da baixa não pode ser maior do que o saldo.", "edtvlbaixa");
    l.vlbaixa = x;
    // The base follows the same company setting as in CalcularJurosMulta. With "S", a smaller
    // settled value does not lower the interest or fine of the row.
    const Currency base = ajustesBx().tpvalorbaixa == "S" ? l.vlsaldo : l.vlbaixa;
    if (l.prmoradiaria > 0)
      l.vljuros = TControllerMovbancario::JuroDocumento(doc.dtbaixa.dateTime(), l.dtprorrogacao,
                                                        Currency::fromDouble(l.prmoradiaria), base);
    if (doc.dtbaixa > l.dtprorrogacao) l.vlmulta = percentualBx(base, l.prmulta);
  } else {
    // Other columns are stored as typed, with no recalculation of interest or fine, so a typed
    // fine stays until a later recalculation replaces it.
    l.*colunaDeBx(v) = x;
  }
  liquidoDaLinhaBx(l);
}

// Sums the nets and not the settled values, and becomes the value of the one bank move of a list.
Currency TControllerBaixa::vltotal() const {
  Currency t;
  for (const LinhaBaixa& l : lista) t += l.vlrecebido;
  return t;
}

// An unknown movement gives module 0 and an empty nature, so it fails both module tests in
// Confirmar. The pointer may be null when only the module is wanted.
std::int32_t TControllerBaixa::moduloDaMovimentacao(std::int32_t cd, std::string* natureza) const {
  const LinhaBx l = lerLinhaBx(
      "select m.cdtpmodulo, t.cdnatureza from movimentacao m left join tpmodulo t on t.cdtpmodulo=m.cdtpmodulo "
      "where m.cdempresa=:e and m.cdmovimentacao=:m",
      {{"e", session().cdempresa()}, {"m", cd}});
  if (natureza) *natureza = textoBx(campoBx(l, "cdnatureza"));
  return static_cast<std::int32_t>(inteiroBx(campoBx(l, "cdtpmodulo")));
}

// No account chosen passes here, so the user can leave the field empty. Confirmar is where the
// account becomes mandatory.
void TControllerBaixa::SairConta() {
  if (doc.cdconta == 0) return;
  if (persistence::TGetSQL::getInt("select count(*) from conta where cdempresa=:e and cdconta=:c and cdstconta=2",
                                   {{"e", session().cdempresa()}, {"c", doc.cdconta}}) > 0)
    recusarBx("Conta está desativada.\rSelecione outra para continuar.", "cbxcdconta");
}

// ---------------------------------------------------------------- "&Ok"

void TControllerBaixa::Confirmar() {
  // The checks below read the net, so it is refreshed first. Returning normally means the
  // settlement was accepted; a refusal made through recusarBx leaves by exception at the first
  // rule broken.
  CalcularLiquido();
  const bool painel = painelVisivel();
  if (painel) {
    // A movement of the title's module (3 receiving, 4 paying; the cheque's
    // own, 7, goes through the cheque form) is what the settlement needs:
    // while the company has none, the refusal offers to make one.
    const std::string doModulo = receber() ? "cdtpmodulo=3" : "cdtpmodulo=4 and cdmovimentacao<>7";
    if (doc.cdmovimentacao == 0)
      ui::recusarCadastro("movimentação é um campo obrigatório.", "cbxcdmovimentacao", "movimentacao", doModulo);
    if (doc.cdconta == 0) ui::recusarCadastro("conta é um campo obrigatório.", "cbxcdconta", "conta");
    const std::int32_t modulo = moduloDaMovimentacao(doc.cdmovimentacao);
    if (receber() && modulo != 3)
      ui::recusarCadastro(
          "Código da movimentação inválido para Contas a Receber.\rSelecione outro código antes de continuar.",
          "cbxcdmovimentacao", "movimentacao", doModulo);
    if (!receber() && modulo != 4)
      ui::recusarCadastro(
          "Código da movimentação inválido para Contas a Pagar.\rSelecione outro código antes de continuar.",
          "cbxcdmovimentacao", "movimentacao", doModulo);
    // A cheque needs a number not yet used on the same account of the same company. The same
    // number on another account is accepted.
    if (doc.cdmovimentacao == 7) {
      if (core::trimBlanks(doc.numovbancario).empty()) recusarBx("número é um campo obrigatório.", "edtnumovbancario");
      if (persistence::TGetSQL::getInt(
              "select count(*) from movbancario where cdempresa=:e and cdconta=:c and numovbancario=:n",
              {{"e", session().cdempresa()}, {"c", doc.cdconta}, {"n", doc.numovbancario}}) > 0)
        recusarBx("Número do cheque " + doc.numovbancario + " repetido!\r" + "Digite outro número para continuar.",
                "edtnumovbancario");
    }
  }
  if (!temValorPositivo()) recusarBx("Valor da baixa não pode ser zero.", "edtvlbaixa");
  // A value refused as it was typed stays in its edit: the net is checked
  // again before anything is written.
  if (modo_ == Modo::Titulo || modo_ == Modo::Encontro) ValidarLiquido();
  // Each title of a list is settled on its own: a row whose deductions pass
  // its settled value would take money from its title.
  if (modo_ == Modo::Lista)
    for (const LinhaBaixa& l : lista)
      if (l.vlrecebido < Currency())
        recusarBx("Valor liquido não pode ser menor do zero.\rDocumento " + l.NUDOCUMENTO + ".");
  if (modo_ == Modo::Adiantamento) {
    // The issue day itself is accepted, since only an earlier date is refused.
    if (doc.dtbaixa < dtemissaoAdiantamento_)
      recusarBx("Data da baixa não pode ser menor que a data de emissão do adiantamento.", "edtdtbaixa");
    // Needed apart from ValidarLiquido, which lets a net of zero pass when the advance is smaller
    // than the title's balance.
    if (doc.vlliquido == Currency()) recusarBx("Valor líquido da baixa não pode ser zero.", "edtvlbaixa");
    ValidarLiquido();
  }
  const AjustesBx a = ajustesBx();
  if (doc.cddocumento != 0 && a.bobaixaretroativa != "S") {
    // Read from the database because netting never loads the issue date into doc. The temporary
    // row lives until the end of the statement, and dataBx returns a copy, so nothing refers to it
    // afterwards.
    const Date emissao = dataBx(campoBx(lerLinhaBx("select dtemissao from " + ftbl + " where cd" + ftbl + "=:c", {{"c", doc.cddocumento}}),
                                    "dtemissao"));
    // A title without an issue date sets no lower limit.
    if (!emissao.isEmpty() && doc.dtbaixa < emissao)
      recusarBx("Data da baixa não pode ser menor que a data de emissão do documento.", "edtdtbaixa");
  }
  const Date d = hoje();
  // With a window of 5 days and today the 20th, the 15th is accepted and the 14th refused.
  if (a.nudiasanterior != -1 && doc.dtbaixa < Date(d.dateTime().addDays(-a.nudiasanterior)))
    recusarBx("Data de emissão menor do que " + core::formatInt(a.nudiasanterior) + " " +
                "dia(s) de lançamento anterior a data atual.\r" + "Altere a data para poder continuar.",
            "edtdtbaixa");
  // Works the same way forward: a window of 0 refuses tomorrow and accepts today.
  if (a.nudiasposterior != -1 && doc.dtbaixa > Date(d.dateTime().addDays(a.nudiasposterior)))
    recusarBx("Data de emissão maior do que " + core::formatInt(a.nudiasposterior) + " " +
                "dia(s) de lançamento posterior a data atual.\r" + "Altere a data para poder continuar.",
            "edtdtbaixa");
  // Counts characters and not bytes, so an accented letter takes one place out of the 100.
  if (core::utf8Length(doc.dshistorico) > 100)
    recusarBx("Histórico não pode ter mais que 100 caracteres.\rAltere o histórico para poder continuar.", "edtdshistorico");
  if (core::utf8Length(doc.dsnominal) > 100)
    recusarBx("Nominal não pode ter mais que 100 caracteres.\rAltere o campo nominal para poder continuar.", "edtdsnominal");
  // A closed cash box matters only where an account is involved, so the test is skipped when the
  // panel is hidden or no account is set.
  if (painel && doc.cdconta != 0 && !TControllerMovbancario::CaixaAberto(doc.cdconta, doc.dtbaixa))
    recusarBx("Caixa encontra-se fechado na data " + core::displayDate(doc.dtbaixa) + ".\r" +
                "Altere a data para poder continuar.",
            "edtdtbaixa");
  // Netting: the settled value within the origin title's balance, checked
  // while the form is still open with its values.
  if (modo_ == Modo::Encontro && doc.vlbaixa > saldoOrigem_)
    recusarBx("Valor da baixa (" + dinheiroBx(doc.vlbaixa) + ") é maior que o saldo da \r" +
                (tabelaOrigem_ == "autpagto" ? "Conta a Pagar " : "Conta a Receber ") + dinheiroBx(saldoOrigem_) + ".",
            "edtvlbaixa");
}

// ---------------------------------------------------------------- writing

namespace {

// Copies the amounts and dates common to the three kinds of settlement. The links to titles, move
// or advance, the number and the commission are left to the caller. The net is copied as it
// stands, so CalcularLiquido must have run.
void valoresDaBaixaBx(TBaixa& b, const TDocumento& d) {
  b.dtbaixa = b.dtapuracao = d.dtbaixa;
  b.vlmulta = d.vlmulta;
  b.vljuro = d.vljuros;
  b.vlbaixa = d.vlbaixa;
  b.vldesconto = d.vldesconto;
  b.vltarifa = d.vltarifa;
  b.vlabatimento = d.vlabatimento;
  b.vldevolucao = d.vldevolucao;
  b.vlcambialpositivo = d.vlcambialpositivo;
  b.vlcambialnegativo = d.vlcambialnegativo;
  b.vltaxa = d.vltaxa;
  b.vljurosantecipacao = d.vljurosantecipacao;
  b.vlliquido = d.vlliquido;
}

}  // namespace

// False means nothing was written, as when netting has no counterpart or no positive value. A
// failure while writing is not caught here and reaches the caller as an exception.
bool TControllerBaixa::Gravar() {
  CalcularLiquido();
  switch (modo_) {
    case Modo::Titulo:
    case Modo::Lista: gravarTitulo(); return true;
    case Modo::Encontro:
      if (!temValorPositivo() || doc.cddocumento == 0) return false;
      gravarEncontro();
      return true;
    case Modo::Adiantamento: gravarAdiantamento(); return true;
  }
  return false;
}

void TControllerBaixa::gravarTitulo() {
  std::string natureza;
  // Read before the write starts, because the lookup opens a read-only transaction of its own.
  moduloDaMovimentacao(doc.cdmovimentacao, &natureza);
  const bool eLista = lista.size() >= 2;
  // The move and all its settlements go through a single emTransacao call. Splitting them would
  // allow a bank move without the settlements that explain its value.
  BalanceService::emTransacao([&](BalanceService& sv) {
    TMovBancario m;
    m.boconciliado = "N";
    m.cdconta = doc.cdconta;
    m.cdmovimentacao = doc.cdmovimentacao;
    m.numovbancario = doc.numovbancario;
    m.dtemissao = doc.dtbaixa;
    m.vllancamento = eLista ? vltotal() : doc.vlliquido;
    // Anything but "D" is written as a credit, including a movement whose module or nature was not
    // found.
    m.cdnatureza = natureza == "D" ? "D" : "C";
    m.dshistorico = doc.dshistorico;
    m.dsobservacao = doc.dsobservacao;
    m.dsnominal = doc.dsnominal;
    // Must come before the settlements: they carry the move's key, which is read from m only after
    // this call.
    sv.incluirMovimento(m);
    cdmovbancario_ = m.cdmovbancario;
    if (eLista) {
      for (const LinhaBaixa& l : lista) {
        // Every row is written, one settled at zero included: the move's value
        // is the sum of the rows' nets, so each must have its settlement.
        TBaixa b;
        b.cdmovbancario = m.cdmovbancario;
        b.dtbaixa = b.dtapuracao = doc.dtbaixa;
        b.vlmulta = l.vlmulta;
        b.vljuro = l.vljuros;
        b.vlbaixa = l.vlbaixa;
        b.vldesconto = l.vldesconto;
        b.vltarifa = l.vltarifa;
        b.vlabatimento = l.vlabatimento;
        b.vldevolucao = l.vldevolucao;
        b.vlcambialpositivo = l.vlcambialpositivo;
        b.vlcambialnegativo = l.vlcambialnegativo;
        b.vltaxa = l.vltaxa;
        b.vljurosantecipacao = l.vljurosantecipacao;
        b.vlliquido = l.vlrecebido;
        b.nubaixa = l.NUDOCUMENTO;
        if (receber()) {
          b.cdduplicata = l.CDDOCUMENTO;
          // Asked for after the amounts and the title's key are in place, because the method has
          // only the settlement itself to work from. Payables get no commission.
          b.vlcomissao = b.ObterVlComissao();
        } else {
          b.cdautpagto = l.CDDOCUMENTO;
        }
        sv.incluirBaixa(b);
      }
      // Leaves only the lambda, so the code below handles a single title and never runs for a
      // list.
      return;
    }
    TBaixa b;
    b.cdmovbancario = m.cdmovbancario;
    valoresDaBaixaBx(b, doc);
    b.nubaixa = nutitulo_;
    if (receber()) {
      b.cdduplicata = doc.cddocumento;
      b.vlcomissao = b.ObterVlComissao();
    } else {
      b.cdautpagto = doc.cddocumento;
    }
    sv.incluirBaixa(b);
  });
}

// Writes one settlement that points at both titles and sets no bank move, since no money passes
// through an account.
void TControllerBaixa::gravarEncontro() {
  TBaixa b;
  valoresDaBaixaBx(b, doc);
  b.cdtpbaixa = 4;
  // ftbl names the counterpart's side, so the origin goes to the other key. From receivable 10
  // netted with payable 25, cdautpagto is 25 and cdduplicata is 10.
  if (receber()) {  // the counterpart is a receivable
    b.cdduplicata = doc.cddocumento;
    b.cdautpagto = doc.cddocumentorigem;
  } else {
    b.cdautpagto = doc.cddocumento;
    b.cdduplicata = doc.cddocumentorigem;
  }
  b.nubaixa = numeroContraparte_;
  if (receber()) b.vlcomissao = b.ObterVlComissao();
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
}

// As in netting, no bank move is linked; the settlement points at the advance that pays for it.
void TControllerBaixa::gravarAdiantamento() {
  TBaixa b;
  valoresDaBaixaBx(b, doc);
  b.nubaixa = nutitulo_;
  // The kind of advance comes from ftbladnt and the title's side from receber(). The two tests
  // stay separate because PrepararAdiantamento accepts any pairing of them.
  if (ftbladnt == "adntcliente")
    b.cdadntcliente = fcdadiantamento;
  else
    b.cdadntfornecedor = fcdadiantamento;
  if (receber()) {
    b.cdduplicata = doc.cddocumento;
    b.vlcomissao = b.ObterVlComissao();
  } else {
    b.cdautpagto = doc.cddocumento;
  }
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
}

}  // namespace orvane::finance
