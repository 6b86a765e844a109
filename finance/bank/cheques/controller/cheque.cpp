/*
 * Holds the widget-free rules of the cheque form and of the cheque reports screen. For the form it
 * checks and normalises what is about to be saved, and resolves the default status, the customer's
 * name and the document mask. For the reports it owns the node texts, maps a chosen node to its
 * report number and builds the SQL filter. Refusals leave as ValidationError with the field's
 * name, which lets a form move the focus there.
 */
#include "finance/bank/cheques/controller/cheque.h"

#include <cctype>

#include "session/classe/permissao.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using persistence::session;
using persistence::TGetSQL;

namespace {
// Keeps the digits in their order, so "12.345-6" becomes "123456". The cast is needed because
// isdigit is undefined for negative char values, which accented bytes can be.
std::string digitosCh(const std::string& s) {
  std::string r;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) r += c;
  return r;
}
// Rewrites doc in place as digits, then checks it by person type: "F" as CPF, "J" as CNPJ. With
// another type the digits are kept unchecked. A non-empty answer from the validator is the error
// text.
void documentoCh(std::string& doc, const std::string& tppessoa, const char* campo) {
  if (core::trimBlanks(doc).empty()) return;
  doc = digitosCh(doc);
  if (doc.empty()) return;
  std::string msg;
  if (tppessoa == "F") msg = masterdata::ValidarCPF(doc);
  else if (tppessoa == "J") msg = masterdata::ValidarCNPJ(doc);
  if (!msg.empty()) throw core::ValidationError(msg, campo);
}
}  // namespace

// Should several statuses be marked as new, the order makes the lowest code win.
std::int32_t TControllerCheque::StatusNovo() {
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdstcheque from stcheque where cdempresa=:e and bonovo='S' order by cdstcheque",
      {{"e", session().cdempresa()}}));
}

// The first failure throws, so the order decides which message the user sees. Dates are compared
// when both are filled, and equal dates pass.
void TControllerCheque::Validar(Dados& d) {
  if (!d.dtvencimento.isEmpty() && !d.dtemissao.isEmpty() && d.dtvencimento < d.dtemissao)
    throw core::ValidationError("Data de vencimento maior do que a data de emissão.", "dtvencimento");
  if (!d.dtprorrogacao.isEmpty() && !d.dtemissao.isEmpty() && d.dtprorrogacao < d.dtemissao)
    throw core::ValidationError("Data de Prorrogação maior do que a data de emissão.", "dtprorrogacao");
  if (!d.temBanco) throw core::ValidationError("banco é um campo obrigatório.", "cdbanco");
  if (!d.temValor) throw core::ValidationError("valor é um campo obrigatório.", "vlcheque");
  if (!d.temSaldo) throw core::ValidationError("saldo é um campo obrigatório.", "vlsaldo");
  documentoCh(d.nucpfcnpj, d.tppessoa, "nucpfcnpj");
  documentoCh(d.nucpfcnpj2, d.tppessoa, "nucpfcnpj2");
}

std::string TControllerCheque::NomeCliente(const std::string& codigo) {
  const std::string t = core::trimBlanks(codigo);
  if (t.empty()) return {};
  std::int64_t cd = 0;
  // Text that is not a number gets the same refusal as a number without a customer.
  try {
    cd = core::parseInt64(t);
  } catch (...) {
    throw core::ValidationError("Código " + t + " inexistente na tabela Cliente", "cdcliente");
  }
  // Existence is tested apart from the name, so a customer whose name is blank is still accepted.
  if (TGetSQL::getInt("select count(*) from cliente where cdempresa=:e and cdcliente=:c",
                      {{"e", session().cdempresa()}, {"c", cd}}) == 0)
    throw core::ValidationError("Código " + t + " inexistente na tabela Cliente", "cdcliente");
  return core::trimRight(TGetSQL::getStr("select nmcliente from cliente where cdempresa=:e and cdcliente=:c",
                                         {{"e", session().cdempresa()}, {"c", cd}}));
}

std::string TControllerCheque::Mascara(const std::string& tppessoa) {
  if (tppessoa == "F") return "999.999.999-99";
  if (tppessoa == "J") return "99.999.999/9999-99";
  return {};
}

// These texts are both the tree's labels and the keys relatorio() compares whole. The first three
// characters must be digits, and the four monthly nodes share 406.
const std::vector<std::string>& TControllerConsultaCheque::nos() {
  static const std::vector<std::string> n = {
      "401 - Diário por Data Emissão",   "402 - Diário por Data Entrada",      "404 - Diário por Data Prorrogação",
      "403 - Diário por Data Vencimento", "406 - Mensal por Data Emissão",     "406 - Mensal por Data Entrada",
      "406 - Mensal por Data Prorrogação", "406 - Mensal por Data Vencimento", "405 - Sintético",
      "400 - Sintético (por cliente)",    "398 - Sintético (por status)",      "399 - Sintético (por banco)"};
  return n;
}

std::int32_t TControllerConsultaCheque::relatorio(const std::string& no) {
  for (const std::string& n : nos())
    if (n == no) return static_cast<std::int32_t>(core::parseInt64(no.substr(0, 3)));
  return 0;
}

std::int32_t TControllerConsultaCheque::Gerar(const std::string& no) {
  const std::int32_t n = relatorio(no);
  if (n != 0) app::ConferirNoDaArvore(kForm, no);
  return n;
}

std::string TControllerConsultaCheque::Where(const Filtro& f) {
  std::string sql = "where cheque.cdempresa=" + core::formatInt(session().cdempresa()) + " ";
  const std::size_t tsql = 0;  // conditions always follow the company's
  // Without a start date the range is skipped, even when an end is given. A start alone filters on
  // that single day, because it also serves as the end.
  auto faixa = [&](core::Date i, core::Date fim, const char* coluna) {
    if (i.isEmpty()) return;
    persistence::XRegistro::InsercaoDataSQl(sql, coluna, i, fim.isEmpty() ? i : fim, tsql);
  };
  faixa(f.emissaoi, f.emissaof, "cheque.dtemissao");
  faixa(f.entradai, f.entradaf, "cheque.dtentrada");
  faixa(f.prorrogacaoi, f.prorrogacaof, "cheque.dtprorrogacao");
  faixa(f.vencimentoi, f.vencimentof, "cheque.dtvencimento");
  persistence::TMontarSQL::lista(f.bancos, "cheque", "cdbanco", sql, static_cast<std::int64_t>(tsql));
  persistence::TMontarSQL::lista(f.clientes, "cheque", "cdcliente", sql, static_cast<std::int64_t>(tsql));
  persistence::TMontarSQL::lista(f.status, "cheque", "cdstcheque", sql, static_cast<std::int64_t>(tsql));
  return sql;
}

}  // namespace orvane::finance
