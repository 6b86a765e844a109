/*
 * Runs the bank move form: opens a move from a statement line, blank or stored, applies each edit,
 * and saves the move with its settlement rows. Gerar_movimento() fills mov and baixas, and
 * carregarTipo() and carregarConta() derive the module, nature and account type from them. With
 * the grid shown, a row edit goes through liquido() and then somar(), which makes the rows' total
 * the move's value. Refusals are thrown with the control's name. Confirmar() only checks and
 * Gravar() does not repeat its checks, so Confirmar() has to run first.
 */
#include "finance/bank/moves/controller/movimento_form.h"

#include <memory>
#include <tuple>

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "accounting/accounts/model/plconta.h"
#include "finance/bank/accounts/model/conta.h"
#include "finance/bank/moves/model/movbancario.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/record/classe/cadastro_faltante.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Always throws, so code after a call may rely on the tested condition being false; the control
// name lets the form point at the field.
[[noreturn]] void recusarMov(const std::string& m, const std::string& controle = {}) {
  throw core::ValidationError(m, controle);
}
std::string dinheiroMov(Currency v) { return app::formatNumber("###,###,##0.00", v); }
// Rounds to cents with ties to the even cent: 0.125 becomes 0.12 and 0.135 becomes 0.14. A
// negative remainder is first turned into a floor division, so the same tie rule holds below zero:
// -0.125 becomes -0.12.
Currency centavosMov(Currency v) {
  const std::int64_t passo = Currency::kScale / 100;
  std::int64_t q = v.raw() / passo, resto = v.raw() % passo;
  if (resto < 0) {
    resto += passo;
    --q;
  }
  if (resto * 2 > passo || (resto * 2 == passo && (q % 2 != 0))) ++q;
  return Currency::fromRaw(q * passo);
}

}  // namespace

void TControllerMovimentoBancario::Gerar_movimento(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo,
                                                   const std::string& stcaixa) {
  ftipo_ = tipo;
  fstcaixa_ = stcaixa;
  // A closed cash day or plain viewing locks the form. Gravar() and the row edits test this flag
  // themselves, so it does not depend on the screen's controls.
  readOnly_ = core::upperAscii(core::trimBlanks(stcaixa)) == "FECHADO" || tipo == "visualizar";
  const std::int64_t e = session().cdempresa();
  // Starts from an empty move and grid, so nothing of a move opened earlier in the same controller
  // is carried into this one.
  mov = TMovBancario();
  baixas.clear();
  if (tipo == "extrato") {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select x.dtemissao, x.cdnatureza, x.dsobservacao, x.vlpagamento, x.vldeposito, x.cdtpextrato, "
                         "x.cdcatextrato, c.nmcatextrato, t.nmtpextrato, x.nuextrato from extrato x left join catextrato c on "
                         "c.cdempresa=x.cdempresa and c.cdcatextrato=x.cdcatextrato left join tpextrato t on "
                         "t.cdempresa=x.cdempresa and t.cdtpextrato=x.cdtpextrato where x.cdempresa=:e and "
                         "x.cdextrato=:x");
    st.setAll({{"e", e}, {"x", codigo}});
    st.execute();
    if (!st.fetch()) recusarMov("Extrato " + core::formatInt(codigo) + " inexistente.");
    // A null amount counts as zero, so the comparisons below need no null test.
    auto mo = [&](int i) { return st.isNull(i) ? Currency() : std::get<Currency>(st.value(i)); };
    cdextrato_ = codigo;
    mov.cdconta = cdconta;
    mov.cdextrato = codigo;
    mov.dtemissao = st.isNull(0) ? Date() : std::get<Date>(st.value(0));
    naturezaExtrato_ = st.isNull(1) ? std::string() : core::trimBlanks(st.asString(1));
    mov.cdnatureza = naturezaExtrato_;
    mov.dshistorico = st.isNull(2) ? std::string() : core::trimRight(st.asString(2));
    const Currency pg = mo(3), dp = mo(4);
    // The payment column wins when both are filled; the deposit is used only when there is no
    // positive payment. This value is the target that the settlement rows must add up to.
    vlextrato_ = pg > Currency() ? pg : dp;
    if (pg > Currency())
      mov.vlpagamento = pg;
    else if (dp > Currency())
      mov.vldeposito = dp;
    // The move comes from the bank's own statement, so it starts out reconciled.
    mov.boconciliado = "S";
    cdtpextrato_ = st.isNull(5) ? 0 : static_cast<std::int32_t>(st.asInt64(5));
    cdcatextrato_ = st.isNull(6) ? 0 : static_cast<std::int32_t>(st.asInt64(6));
    nmcatextrato_ = st.isNull(7) ? std::string() : core::trimRight(st.asString(7));
    const std::string nmtp = st.isNull(8) ? std::string() : core::trimRight(st.asString(8));
    const std::string nu = st.isNull(9) ? std::string() : core::trimRight(st.asString(9));
    descricaoExtrato_ = "Emissão " + core::displayDate(mov.dtemissao) + "   Tipo " + nmtp + "   Categoria " +
                        nmcatextrato_ + "   Número " + nu;
    st.closeCursor();
    tr.commit();
  } else if (tipo == "novo") {
    mov.cdconta = cdconta;
    const Date hoje(session().serverTimestamp());
    // When today is already closed for the account the date stays empty and the user has to choose
    // an open one. Without an account there is nothing to test yet, and AlterarConta() checks the
    // date later.
    if (cdconta == 0 || TControllerMovbancario::CaixaAberto(cdconta, hoje)) mov.dtemissao = hoje;
    mov.boconciliado = "N";
  } else {
    if (tipo == "visualizar") TModelMovbancario::CheckConciliado(codigo);
    if (!mov.Select(e, codigo)) recusarMov("Movimento " + core::formatInt(codigo) + " inexistente.");
    TbaixaList l;
    l.Ler("cdmovbancario=" + core::formatInt(codigo), false);
    // The rows are copied out of the list, so edits in the grid touch only this form until
    // gravar() writes them.
    for (auto& b : l) baixas.push_back(*b);
    // A stored move that is already reconciled opens locked, even when the caller asked for
    // editing.
    if (mov.boconciliado == "S") readOnly_ = true;
  }
  // These run after every branch because they read the type and account codes just placed in mov.
  carregarTipo();
  carregarConta();
  nmplconta_ = mov.nuplconta.empty() ? std::string() : accounting::TModelPlconta::NomedoNivel(mov.nuplconta);
}

void TControllerMovimentoBancario::carregarConta() {
  // Account 0 gives type 0 without a query. Has to be called again after each change of
  // mov.cdconta, or tpconta_ describes the former account.
  tpconta_ = mov.cdconta == 0 ? 0
                              : static_cast<std::int32_t>(TGetSQL::getInt(
                                    "select coalesce(cdtpconta, 0) from conta where cdempresa=:e and cdconta=:c",
                                    {{"e", session().cdempresa()}, {"c", mov.cdconta}}));
}

// The text expects the company in :e. A statement line gets only types whose module has its
// nature, any nature but "D" counting as "C", and no type from 11 to 14, the first two being the
// transfer's debit and credit.
std::string TControllerMovimentoBancario::sqlMovimentacoes() const {
  const std::string base = "select m.cdmovimentacao, m.nmmovimentacao from movimentacao m ";
  if (ftipo_ == "extrato")
    return base + "join tpmodulo t on t.cdtpmodulo=m.cdtpmodulo where m.cdempresa=:e and t.cdnatureza='" +
           std::string(naturezaExtrato_ == "D" ? "D" : "C") +
           "' and m.cdmovimentacao not in (11, 12, 13, 14) order by m.nmmovimentacao";
  // A stored move of type 15 or 16 gets the full list, with 13 and 14 in it; other moves do not
  // see those two.
  if (mov.cdmovbancario != 0 && (mov.cdmovimentacao == 15 || mov.cdmovimentacao == 16))
    return base + "where m.cdempresa=:e order by m.nmmovimentacao";
  return base + "where m.cdempresa=:e and m.cdmovimentacao not in (13, 14) order by m.nmmovimentacao";
}

bool TControllerMovimentoBancario::planoContasVisivel() const { return TModelMovbancario::LiberarPlanoContas(mov); }

bool TControllerMovimentoBancario::colunaVisivel(const std::string& campo) const {
  // Module 4 settles payables and module 3 receivables, so each group of columns has meaning under
  // one module only. Columns not named here are shown in both.
  if (campo == "rzsocialautpagto" || campo == "vltaxa") return modulo_ == 4;
  if (campo == "rzsocialduplicata" || campo == "vljurosantecipacao") return modulo_ == 3;
  return true;
}

std::string TControllerMovimentoBancario::rotuloDiferenca() const {
  // Says nothing while either value is zero, so the label does not show before there are two
  // amounts to compare.
  if (ftipo_ != "extrato" || vlextrato_ == Currency() || mov.vllancamento == Currency()) return {};
  const Currency d = diferenca();
  return d > Currency() ? "Falta" : d < Currency() ? "Excede" : "";
}

bool TControllerMovimentoBancario::linkVisivel() const {
  if (ftipo_ != "extrato" || modulo_ == 3 || modulo_ == 4 || mov.cdmovimentacao == 7 || mov.cdmovimentacao == 0) return false;
  // Type and category 0 are sent as null, and "is not distinct from" treats two nulls as equal.
  // With "=" a line without category would never match its existing link, and the same link could
  // be created again.
  return TGetSQL::getInt("select count(*) from linkextrato where cdempresa=:e and cdmovimentacao=:m and cdtpextrato "
                         "is not distinct from :t and cdcatextrato is not distinct from :c",
                         {{"e", session().cdempresa()},
                          {"m", mov.cdmovimentacao},
                          {"t", cdtpextrato_ ? db::Value(std::int64_t{cdtpextrato_}) : db::Value(core::Null{})},
                          {"c", cdcatextrato_ ? db::Value(std::int64_t{cdcatextrato_}) : db::Value(core::Null{})}}) == 0;
}

void TControllerMovimentoBancario::CriarLink() {
  if (ftipo_ != "extrato" || mov.cdmovimentacao == 0) return;
  // Relies on linkVisivel() at the moment of the call, so a link created since the form was drawn
  // also counts.
  if (!linkVisivel()) recusarMov("Já existe este link cadastrado.");
  const std::int32_t cd = persistence::TGerar::GerarCodigo("linkextrato");
  // Codes of 0 and blank texts are stored as null; linkVisivel() compares type and category in
  // that same form, so both have to change together.
  session().confire().execute(
      "insert into linkextrato (cdempresa, cdlinkextrato, cdmovimentacao, cdtpextrato, cdcatextrato, dshistorico, "
      "nuplconta, cdplconta) values (:e, :l, :m, :t, :c, :h, :n, :p)",
      {{"e", session().cdempresa()},
       {"l", cd},
       {"m", mov.cdmovimentacao},
       {"t", cdtpextrato_ ? db::Value(std::int64_t{cdtpextrato_}) : db::Value(core::Null{})},
       {"c", cdcatextrato_ ? db::Value(std::int64_t{cdcatextrato_}) : db::Value(core::Null{})},
       {"h", core::trimBlanks(mov.dshistorico).empty() ? db::Value(core::Null{}) : db::Value(mov.dshistorico)},
       {"n", core::trimBlanks(mov.nuplconta).empty() ? db::Value(core::Null{}) : db::Value(mov.nuplconta)},
       {"p", mov.cdplconta ? db::Value(std::int64_t{mov.cdplconta}) : db::Value(core::Null{})}});
  session().interaction().inform("Link criado.");
}

// Finds the name through the title, since the row holds only the title's code: supplier for a
// payable, customer for a receivable, empty for a row that settles no title.
std::string TControllerMovimentoBancario::razaoSocial(const TBaixa& b) const {
  if (b.cdautpagto != 0)
    return core::trimRight(TGetSQL::getStr("select f.rzsocial from autpagto a join fornecedor f on f.cdempresa=a.cdempresa "
                                           "and f.cdfornecedor=a.cdfornecedor where a.cdautpagto=:c",
                                           {{"c", b.cdautpagto}}));
  if (b.cdduplicata != 0)
    return core::trimRight(TGetSQL::getStr("select c.rzsocial from duplicata d join cliente c on c.cdempresa=d.cdempresa "
                                           "and c.cdcliente=d.cdcliente where d.cdduplicata=:c",
                                           {{"c", b.cdduplicata}}));
  return {};
}

// Has to run after each change of mov.cdmovimentacao. It clears module, nature and type record
// first, so that type 0 leaves nothing of the previous type behind.
void TControllerMovimentoBancario::carregarTipo() {
  modulo_ = 0;
  natureza_.clear();
  mov.movimentacao = TMovimentacao();
  if (mov.cdmovimentacao == 0) return;
  mov.movimentacao.Select(session().cdempresa(), mov.cdmovimentacao);
  const db::Params p = {{"e", session().cdempresa()}, {"m", mov.cdmovimentacao}};
  modulo_ = static_cast<std::int32_t>(
      TGetSQL::getInt("select coalesce(cdtpmodulo, 0) from movimentacao where cdempresa=:e and cdmovimentacao=:m", p));
  // The inner join finds no row for a type without a module; an empty nature then makes
  // AlterarMovimentacao() skip its comparison with the statement.
  natureza_ = core::trimBlanks(TGetSQL::getStr(
      "select t.cdnatureza from movimentacao m join tpmodulo t on t.cdtpmodulo=m.cdtpmodulo where m.cdempresa=:e and "
      "m.cdmovimentacao=:m",
      p));
}

bool TControllerMovimentoBancario::okHabilitado() const {
  if (readOnly_ || mov.cdmovimentacao == 0) return false;
  // For a statement line settled through titles the net values must match the line to the last
  // decimal: rows of 60.00 and 40.00 allow OK on a line of 100.00, while 60.00 and 39.99 do not.
  if (ftipo_ == "extrato" && gradeVisivel()) {
    Currency soma;
    for (const TBaixa& b : baixas) soma += b.vlliquido;
    return soma == vlextrato_;
  }
  return true;
}

std::string TControllerMovimentoBancario::corExtrato() const {
  if (ftipo_ != "extrato") return {};
  Currency soma;
  for (const TBaixa& b : baixas) soma += b.vlliquido;
  // Red when the rows exceed the line, blue when they match it, green while something is missing;
  // an empty grid on a positive line is therefore green.
  return soma > vlextrato_ ? "vermelho" : soma == vlextrato_ ? "azul" : "verde";
}

void TControllerMovimentoBancario::AlterarMovimentacao(std::int32_t cd) {
  const std::int32_t anterior = mov.cdmovimentacao;
  // The new code is put in place before the test because carregarTipo() reads it from mov; the
  // former code is kept aside for a refusal.
  mov.cdmovimentacao = cd;
  carregarTipo();
  if (ftipo_ == "extrato" && !natureza_.empty() && natureza_ != naturezaExtrato_) {
    // A type of the other nature is not kept: the move stays with the one it had.
    const std::string recusada = natureza_;
    // The refused nature was copied beforehand, since this reload replaces natureza_ with that of
    // the restored type and the message needs both.
    mov.cdmovimentacao = anterior;
    carregarTipo();
    recusarMov("Movimentação de tipo de operação (" + recusada + ") diferente do extrato (" + naturezaExtrato_ + ").",
               "cbxcdmovimentacao");
  }
  // Rows make sense only under a type that shows the grid; left in place they would still be
  // written by gravar().
  if (!gradeVisivel()) baixas.clear();
  // Set before somar(), because AlterarValor() looks at the move's nature to choose between
  // payment and deposit.
  if (!natureza_.empty()) mov.cdnatureza = natureza_;
  // The type's default chart account replaces the one typed before; a type without a default, or
  // whose default has no level number, leaves the typed one alone.
  if (mov.movimentacao.cdplconta != 0) {
    const std::string nivel = core::trimRight(TGetSQL::getStr(
        "select nunivel from plconta where cdempresa=:e and cdplconta=:p",
        {{"e", session().cdempresa()}, {"p", mov.movimentacao.cdplconta}}));
    if (!nivel.empty()) {
      mov.nuplconta = nivel;
      mov.cdplconta = mov.movimentacao.cdplconta;
      nmplconta_ = accounting::TModelPlconta::NomedoNivel(nivel);
    }
  }
  if (ftipo_ == "extrato" && !gradeVisivel()) {
    mov.vllancamento = vlextrato_;
  }
  somar();
}

void TControllerMovimentoBancario::AlterarConta(std::int32_t cd) {
  mov.cdconta = cd;
  // The closed day is tested only when both account and date are known. A refusal leaves the form
  // without an account rather than with the former one, and reloads the account type to agree.
  if (cd != 0 && !mov.dtemissao.isEmpty() && !TControllerMovbancario::CaixaAberto(cd, mov.dtemissao)) {
    mov.cdconta = 0;
    carregarConta();
    recusarMov("Caixa encontra-se fechado na data " + core::displayDate(mov.dtemissao) + ".", "cbxcdconta");
  }
  // An inactive account is dropped the same way, but ends in Abort, which carries no message or
  // control name from here.
  if (cd != 0 && TModelConta::Desativada(cd)) {
    mov.cdconta = 0;
    carregarConta();
    throw core::Abort();
  }
  carregarConta();
  // Where the account does not allow the reconciled mark it is taken off, except on a statement
  // move, which keeps the "S" it was opened with.
  if (!conciliadoHabilitado() && ftipo_ != "extrato") mov.boconciliado = "N";
}

void TControllerMovimentoBancario::AlterarNumero(const std::string& numero) {
  // The number is trimmed and put in upper case before the test, so what is compared is exactly
  // what is stored. An empty one is accepted here; Confirmar() demands it for type 7. A refusal
  // leaves the old number in mov.
  const std::string n = core::upperAscii(core::trimBlanks(numero));
  if (!n.empty() && TModelMovbancario::NumeroChequeDuplicado(mov.cdconta, n, mov.cdmovbancario))
    recusarMov("Número de cheque duplicado.", "edtnumovbancario");
  mov.numovbancario = n;
}

void TControllerMovimentoBancario::AlterarPlanoContas(const std::string& nuplconta) {
  // The validation works on a dataset field, so a one-row dataset in memory stands in for the
  // form's record and receives the code and name found.
  db::Dataset d;
  d.defineFields({db::FieldDef::text("nuplconta", 100), db::FieldDef::of("cdplconta", db::FieldType::Integer),
                  db::FieldDef::text("nmplconta", 100)});
  d.open();
  d.append();
  d.field("nuplconta").setString(core::trimBlanks(nuplconta));
  db::Field campo = d.field("nuplconta");
  // The nature asked for is 2 on a debit and 1 otherwise. mov is changed only after this call, so
  // an account refused by an exception leaves the former one in place.
  accounting::TModelPlconta::ValidarNuplconta(campo, d, mov.cdnatureza == "D" ? 2 : 1, {}, true);
  mov.nuplconta = core::trimBlanks(nuplconta);
  mov.cdplconta = d.field("cdplconta").isNull() ? 0 : d.field("cdplconta").asInteger();
  nmplconta_ = d.field("nmplconta").isNull() ? std::string() : d.field("nmplconta").asString();
}

void TControllerMovimentoBancario::AlterarConciliado(bool conciliado) {
  if (!conciliadoHabilitado()) return;
  mov.boconciliado = conciliado ? "S" : "N";
}

void TControllerMovimentoBancario::AlterarData(Date d) {
  // Tested before mov is touched: after a refusal the old date, and the interest worked out for
  // it, still stand.
  if (!d.isEmpty() && mov.cdconta != 0 && !TControllerMovbancario::CaixaAberto(mov.cdconta, d))
    recusarMov("Caixa encontra-se fechado na data " + core::displayDate(d) + ".\r" + "Altere a data para poder continuar.",
               "edtdtemissao");
  mov.dtemissao = d;
  // The rows' interest at the new date, on the balance before this settlement.
  bool comTitulo = false;
  // Only rows tied to a title need interest queries, so the progress window opens only when there
  // is at least one.
  for (const TBaixa& b : baixas) comTitulo = comTitulo || b.cdduplicata != 0 || b.cdautpagto != 0;
  std::unique_ptr<core::Progress> progresso;
  if (comTitulo) {
    progresso = session().interaction().startProgress("Recalculando juros, aguarde...", 1);
    progresso->setMax(0, static_cast<int>(baixas.size()));
  }
  for (TBaixa& b : baixas) {
    if (progresso) progresso->step(0, "Recalculando juros, aguarde...");
    const bool dup = b.cdduplicata != 0;
    const std::int32_t cd = dup ? b.cdduplicata : b.cdautpagto;
    if (cd == 0) continue;
    const std::string t = dup ? "duplicata" : "autpagto";
    const db::Params p = {{"c", cd}};
    const Date venc(TGetSQL::GetData("select dtprorrogacao from " + t + " where cd" + t + "=" + core::formatInt(cd)));
    const double pr = TGetSQL::getDouble("select coalesce(prmoradiaria, 0) from " + t + " where cd" + t + "=:c", p);
    const Currency saldo = TGetSQL::getCurr("select coalesce(vlsaldo, 0) from " + t + " where cd" + t + "=:c", p);
    // A stored row is part of the title's balance already; a new one is not.
    const Currency base = b.cdbaixa != 0 && TGetSQL::getInt("select count(*) from baixa where cdempresa=:e and cdbaixa=:b",
                                                            {{"e", session().cdempresa()}, {"b", b.cdbaixa}}) > 0
                              ? saldo + b.vlbaixa
                              : saldo;
    // Adds the interest left over from the title's other settlements; b.cdbaixa keeps this row out
    // of that sum, otherwise its interest would count twice.
    b.vljuro = TControllerMovbancario::JuroDocumento(d.dateTime(), venc, Currency::fromDouble(pr), base) +
               TControllerMovbancario::ValorSaldoJuros(t, cd, b.cdbaixa);
    if (dup) b.vljurosnrecebido = b.vljuro;
    b.dtbaixa = b.dtapuracao = d;
    liquido(b);
  }
  somar();
}

// Keeps exactly one of payment and deposit filled, by the move's nature, and clears the other in
// case the nature has changed since.
void TControllerMovimentoBancario::AlterarValor(Currency v) {
  mov.vllancamento = v;
  if (mov.cdnatureza == "D") {
    mov.vlpagamento = v;
    mov.vldeposito = {};
  } else {
    mov.vldeposito = v;
    mov.vlpagamento = {};
  }
}

void TControllerMovimentoBancario::liquido(TBaixa& b) {
  b.vlliquido = b.vljuro + b.vlmulta + b.vltaxa + b.vlbaixa -
                (b.vltarifa + b.vldesconto + b.vlabatimento + b.vldevolucao + b.vljurosantecipacao);
}

void TControllerMovimentoBancario::somar() {
  // Without the grid the value is typed by the user, and summing rows would wipe it out with zero.
  if (!gradeVisivel()) return;
  Currency soma;
  for (const TBaixa& b : baixas) soma += b.vlliquido;
  mov.vllancamento = soma;
  AlterarValor(soma);
}

void TControllerMovimentoBancario::AdicionarDocumento(const std::string& numero) {
  if (!gradeVisivel()) return;
  const bool dup = modulo_ == 3;
  const std::int64_t cd =
      dup ? ui::TfrmSelecionarEntrada::GetcdDuplicata(numero, false) : ui::TfrmSelecionarEntrada::GetCdAutpagto(numero);
  // -1 ends without a message and adds nothing, while 0 means that no title has this number and is
  // refused.
  if (cd == -1) return;
  if (cd == 0)
    recusarMov("Código " + numero + " inexistente na tabela \"" + std::string(dup ? "Contas a Receber" : "Contas a Pagar") +
                   "\"",
               "NUBAIXA");
  adicionarTitulo(cd, numero);
}

// Adds the titles one by one; a refusal is an exception, so it stops the run with the earlier
// titles already in the grid and the later ones not added.
void TControllerMovimentoBancario::AdicionarTitulos(const std::vector<std::pair<std::int64_t, std::string>>& titulos) {
  if (!gradeVisivel() || readOnly_ || titulos.empty()) return;
  const std::string texto = receber() ? "Contas a receber " : "Contas a pagar ";
  auto progresso = session().interaction().startProgress(texto, 1);
  progresso->setMax(0, static_cast<int>(titulos.size()));
  for (const auto& [cd, numero] : titulos) {
    progresso->step(0, texto + numero);
    adicionarTitulo(cd, numero);
  }
}

void TControllerMovimentoBancario::adicionarTitulo(std::int64_t cd, const std::string& numero) {
  const bool dup = modulo_ == 3;
  const std::string t = tabelaTipo();
  // A title may be in the grid once: each row proposes the title's whole balance, so a second row
  // would settle it twice.
  for (const TBaixa& b : baixas)
    if ((dup ? b.cdduplicata : b.cdautpagto) == cd) recusarMov("Documento " + numero + " já faz parte da baixa.", "NUBAIXA");
  const db::Params p = {{"c", cd}};
  const std::int64_t st =
      TGetSQL::getInt(std::string("select ") + (dup ? "cdstduplicata" : "cdstautpagto") + " from " + t + " where cd" + t + "=:c", p);
  if (st == 2)
    recusarMov(std::string(dup ? "Contas a receber " : "Contas a Pagar ") + numero + " está no status QUITADA.", "NUBAIXA");
  if (dup) {
    const std::string modelo = core::trimBlanks(TGetSQL::getStr(
        "select s.nudocfiscalicms from duplicata d join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida "
        "where d.cdduplicata=:c",
        p));
    const std::string chave = core::trimBlanks(TGetSQL::getStr(
        "select s.nuchavenfe from duplicata d join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida "
        "where d.cdduplicata=:c",
        p));
    // Model 55 is the electronic invoice, whose access key has 44 digits; another length counts as
    // not sent. A receivable with no sale behind it yields an empty model and passes.
    if (modelo == "55" && chave.size() != 44)
      recusarMov("Não é possível baixar contas a receber de uma nota fiscal eletrônica que não tenha sido "
                 "enviada.\rFavor enviar a nota antes de baixar o contas a receber.",
                 "NUBAIXA");
  }
  TBaixa b;
  if (dup)
    b.cdduplicata = static_cast<std::int32_t>(cd);
  else
    b.cdautpagto = static_cast<std::int32_t>(cd);
  const Currency saldo = TGetSQL::getCurr("select coalesce(vlsaldo, 0) from " + t + " where cd" + t + "=:c", p);
  const double prmulta = TGetSQL::getDouble("select coalesce(prmulta, 0) from " + t + " where cd" + t + "=:c", p);
  const double pr = TGetSQL::getDouble("select coalesce(prmoradiaria, 0) from " + t + " where cd" + t + "=:c", p);
  const Date venc(TGetSQL::GetData("select dtprorrogacao from " + t + " where cd" + t + "=" + core::formatInt(cd)));
  // Proposes the whole open balance; AlterarLinha() lets the user lower it. The fine below is a
  // percentage of that balance: 200.00 at 2 percent gives 4.00.
  b.vlbaixa = saldo;
  b.vlmulta = centavosMov(saldo.times(prmulta / 100.0));
  // Calculated once and used twice, rounded as the charge and unrounded as the amount owed: 1.2345
  // is charged as 1.23.
  const Currency juro = TControllerMovbancario::JuroDocumento(mov.dtemissao.dateTime(), venc, Currency::fromDouble(pr), saldo);
  b.vljuro = centavosMov(juro);
  // The interest owed keeps its four decimals; only the charged interest is in cents.
  if (dup) b.vljurosnrecebido = juro + TControllerMovbancario::ValorSaldoJuros("duplicata", static_cast<std::int32_t>(cd));
  b.nubaixa = core::trimRight(
      TGetSQL::getStr(std::string("select ") + (dup ? "nuduplicata" : "nuautpagto") + " from " + t + " where cd" + t + "=:c", p));
  b.dtbaixa = b.dtapuracao = mov.dtemissao;
  // The net value has to exist before the row enters the grid, because somar() adds up vlliquido
  // and does not compute it.
  liquido(b);
  baixas.push_back(b);
  somar();
}

// The column is given as a pointer to member, so one method serves every amount in the grid.
// Changing the settled value or vljurosantecipacao also checks the row against the title's
// balance.
void TControllerMovimentoBancario::AlterarLinha(std::size_t i, Currency TBaixa::*coluna, Currency v) {
  if (i >= baixas.size() || readOnly_) return;
  TBaixa& b = baixas[i];
  b.*coluna = v;
  if (coluna == &TBaixa::vlbaixa || coluna == &TBaixa::vljurosantecipacao) {
    const bool dup = b.cdduplicata != 0;
    const std::int32_t cd = dup ? b.cdduplicata : b.cdautpagto;
    if (cd != 0) {
      const std::string t = dup ? "duplicata" : "autpagto";
      Currency saldo = TGetSQL::getCurr("select coalesce(vlsaldo, 0) from " + t + " where cd" + t + "=:c", {{"c", cd}});
      // A stored row has already reduced the balance, so its stored value is added back; sum()
      // with coalesce gives 0 if that row is not in the table.
      if (b.cdbaixa != 0) saldo += TGetSQL::getCurr("select coalesce(sum(vlbaixa), 0) from baixa where cdempresa=:e and cdbaixa=:b",
                                                   {{"e", session().cdempresa()}, {"b", b.cdbaixa}});
      // An excess is cut to the balance and the totals are redone before the exception, so the
      // form is consistent while the message shows. With a balance of 300.00, typing 350.00 leaves
      // 300.00 and the message quotes both.
      if (b.vlbaixa > saldo) {
        const Currency digitado = b.vlbaixa;
        b.vlbaixa = saldo;
        liquido(b);
        somar();
        recusarMov("Valor da Baixa (" + dinheiroMov(digitado) + ") " + "maior que o valor do saldo (" + dinheiroMov(saldo) +
                       ") do documento " + b.nubaixa + ".\r" + "Digite um valor menor ou igual a " + dinheiroMov(saldo),
                   "VLBAIXA");
      }
    }
  }
  liquido(b);
  somar();
}

void TControllerMovimentoBancario::ExcluirLinha(std::size_t i) {
  if (i >= baixas.size() || readOnly_) return;
  // Removes the row from memory only; a stored settlement is deleted later by gravar(), which
  // notices that it is gone from the grid.
  baixas.erase(baixas.begin() + static_cast<std::ptrdiff_t>(i));
  somar();
  if (gradeVisivel() && baixas.empty()) AlterarValor({});
}

// The checks run in a fixed order and the first failure throws, so the user sees one message at a
// time. Nothing is written or changed here.
void TControllerMovimentoBancario::Confirmar() {
  if (mov.cdconta == 0) ui::recusarCadastro("conta é um campo obrigatório.", "cbxcdconta", "conta");
  if (mov.cdmovimentacao == 0) recusarMov("movimentação é um campo obrigatório.", "cbxcdmovimentacao");
  if (gradeVisivel() && baixas.empty()) recusarMov("Obrigatório lançamento de documento para baixa.", "grdbaixa");
  if (mov.vllancamento == Currency()) recusarMov("Valor do movimento não pode ser zero.", "edtvllancamento");
  // Type 7 is a cheque. The duplicate test of AlterarNumero() is repeated because the account may
  // have been changed after the number was typed.
  if (mov.cdmovimentacao == 7) {
    if (core::trimBlanks(mov.numovbancario).empty()) recusarMov("número do cheque é um campo obrigatório.", "edtnumovbancario");
    if (TModelMovbancario::NumeroChequeDuplicado(mov.cdconta, mov.numovbancario, mov.cdmovbancario))
      recusarMov("Número do cheque " + mov.numovbancario + " repetido!\r" + "Digite outro número para continuar.",
                 "edtnumovbancario");
  }
  // okHabilitado() compares with the statement's value only when the grid is shown.
  if (ftipo_ == "extrato" && !okHabilitado())
    recusarMov("Valor do movimento difere do valor do extrato.", "grdbaixa");
}

bool TControllerMovimentoBancario::Gravar() {
  if (readOnly_) return false;
  // Brings the total in line with the rows once more, so the move is not written with a value the
  // rows do not support.
  somar();
  if (mov.boconciliado.empty()) mov.boconciliado = "N";
  // What the database refuses leaves nothing written and the form as it was.
  // The codes a refused save gave out go back, so that saving again inserts.
  const std::int32_t cdAntes = mov.cdmovbancario;
  // Codes are kept by position, which works because gravar() neither adds, removes nor reorders
  // rows in baixas.
  std::vector<std::pair<std::int32_t, std::int32_t>> linhasAntes;
  for (const TBaixa& b : baixas) linhasAntes.emplace_back(b.cdbaixa, b.cdmovbancario);
  // Only database errors become a message and false; any other exception goes on to the caller.
  try {
    gravar();
  } catch (const db::DbError&) {
    mov.cdmovbancario = cdAntes;
    for (std::size_t i = 0; i < baixas.size() && i < linhasAntes.size(); ++i)
      std::tie(baixas[i].cdbaixa, baixas[i].cdmovbancario) = linhasAntes[i];
    session().interaction().error("Ocorreram erros na atualização no banco de dados.");
    return false;
  }
  return true;
}

void TControllerMovimentoBancario::gravar() {
  BalanceService::emTransacao([&](BalanceService& sv) {
    const bool novo = mov.cdmovbancario == 0;
    // The move is written before its rows because a new one gets its code here, and each row below
    // needs that code.
    if (novo) {
      sv.incluirMovimento(mov);
    } else {
      // The stored rows that left the grid go first, then the move's values.
      TbaixaList gravadas;
      gravadas.Ler("cdmovbancario=" + core::formatInt(mov.cdmovbancario), false);
      for (auto& g : gravadas) {
        bool fica = false;
        // A stored settlement stays when some grid row carries its code; the others are deleted
        // through the service, within the same transaction.
        for (const TBaixa& b : baixas) fica = fica || b.cdbaixa == g->cdbaixa;
        if (!fica) sv.excluirBaixa(g->cdempresa, g->cdbaixa);
      }
      sv.alterarMovimento(mov);
    }
    for (TBaixa& b : baixas) {
      b.cdmovbancario = mov.cdmovbancario;
      // The rows follow the move's date at saving, whatever date they had when they were added.
      b.dtbaixa = b.dtapuracao = mov.dtemissao;
      // The settlement that pays the face value at once is TOTAL; one that
      // completes the title FINAL; any other PARCIAL. A stored row is weighed
      // against the balance it found (its own value is in the balance read
      // now), and keeps its type while its value stays.
      const bool dup = b.cdduplicata != 0;
      const std::string t = dup ? "duplicata" : "autpagto";
      const std::int32_t cd = dup ? b.cdduplicata : b.cdautpagto;
      const Currency face = TGetSQL::getCurr(std::string("select coalesce(") + (dup ? "vlduplicata" : "vlautpagto") +
                                                 ", 0) from " + t + " where cd" + t + "=:c",
                                             {{"c", cd}});
      // Read again for each row at saving time, since the balance may have moved since the title
      // was added to the grid.
      Currency saldo = TGetSQL::getCurr("select coalesce(vlsaldo, 0) from " + t + " where cd" + t + "=:c", {{"c", cd}});
      const db::Params linha = {{"e", session().cdempresa()}, {"b", b.cdbaixa}};
      const bool gravada =
          b.cdbaixa != 0 && TGetSQL::getInt("select count(*) from baixa where cdempresa=:e and cdbaixa=:b", linha) > 0;
      std::int32_t tipoGravado = 0;
      if (gravada) {
        const Currency valorGravado =
            TGetSQL::getCurr("select coalesce(vlbaixa, 0) from baixa where cdempresa=:e and cdbaixa=:b", linha);
        // Restores the balance this row found: a stored 400.00 on a title now at 0 is weighed
        // against 400.00, so changing it to 300.00 makes it partial.
        saldo += valorGravado;
        if (valorGravado == b.vlbaixa)
          tipoGravado = static_cast<std::int32_t>(
              TGetSQL::getInt("select coalesce(cdtpbaixa, 0) from baixa where cdempresa=:e and cdbaixa=:b", linha));
      }
      // Tried in this order: 2 when the value equals the face, 5 when it equals the remaining
      // balance, else 3. On a face of 1000.00, paying 1000.00 gives 2; with 400.00 still open,
      // paying 400.00 gives 5 and 100.00 gives 3. The face is tested first because an untouched
      // title satisfies both.
      b.cdtpbaixa = tipoGravado != 0 ? tipoGravado : b.vlbaixa == face ? 2 : (b.vlbaixa == saldo ? 5 : 3);
      if (gravada)
        sv.alterarBaixa(b);
      else
        sv.incluirBaixa(b);
    }
    // The statement line is marked and tied to the move through the same transaction, so it cannot
    // end up reconciled against a move that was rolled back.
    if (cdextrato_ != 0)
      sv.transacao().execute("update extrato set boconciliado='S', cdmovbancario=:m where cdempresa=:e and cdextrato=:x",
                             {{"m", mov.cdmovbancario}, {"e", session().cdempresa()}, {"x", cdextrato_}});
  });
}

}  // namespace orvane::finance
