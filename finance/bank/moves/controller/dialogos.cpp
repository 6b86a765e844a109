/*
 * Backs two bank dialogs: a transfer between two accounts of the logged-in company, and an expense
 * or revenue recorded together with its bank movement and settlement. Abrir and the field handlers
 * fill the public fields, Confirmar refuses bad input by throwing, and Gravar then writes. Gravar
 * does not repeat most of those checks, so Confirmar has to run first; GerarExtrato, which turns
 * statement lines into expenses, does its own checking. Each writing run goes through one
 * BalanceService::emTransacao call, so the records of an operation belong to one transaction.
 */
#include "finance/bank/moves/controller/dialogos.h"

#include <algorithm>

#include "accounting/accounts/model/plconta.h"

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Throws, so the code after a call can rely on the refused condition being false. `controle`
// carries the name of the field the message belongs to; it stays empty where no single field is to
// blame, as for a duplicate link or a refused statement line.
[[noreturn]] void recusarDlg(const std::string& m, const std::string& controle = {}) {
  throw core::ValidationError(m, controle);
}
std::int64_t empresaDlg() { return session().cdempresa(); }
// Today comes from the session's server timestamp rather than the local clock, so default dates do
// not depend on the workstation.
Date hojeDlg() { return Date(session().serverTimestamp()); }
std::string obrigatorioDlg(const std::string& palavra) { return palavra + " é um campo obrigatório."; }
// A column name cannot be bound as a parameter, so `coluna` goes into the SQL text as it is: pass
// only fixed names. Blanks are trimmed so that a padded flag still compares equal to "S".
std::string flagEmpresaDlg(const char* coluna) {
  return core::trimBlanks(
      TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e", {{"e", empresaDlg()}}));
}

}  // namespace

// Gives the balance before `dt` begins, since only history rows with an earlier date count. With
// rows on the 1st and the 5th, asking for the 5th returns the row of the 1st, and asking for the
// 6th returns the row of the 5th. To include a day's own moves, pass the following day.
Currency ValorSaldoData(Date dt, std::int32_t codigo) {
  const db::Params p = {{"e", empresaDlg()}, {"c", codigo}, {"d", dt}};
  // Counting first tells "no history yet" apart from a recorded balance of zero: an account whose
  // last row holds 0.00 must give 0.00, not its opening balance.
  if (TGetSQL::getInt("select count(*) from hcontasaldo where cdempresa=:e and cdconta=:c and dthcontasaldo<:d", p) > 0)
    return TGetSQL::getCurr(
        "select first 1 vlsaldo from hcontasaldo where cdempresa=:e and cdconta=:c and dthcontasaldo<:d "
        "order by dthcontasaldo desc",
        p);
  // Without earlier history the account still stands at its opening balance; a null one reads as
  // zero.
  return TGetSQL::getCurr("select coalesce(vlsaldoinicial, 0) from conta where cdempresa=:e and cdconta=:c",
                          {{"e", empresaDlg()}, {"c", codigo}});
}

// Type 2 is the one treated as cash, and only such accounts have their transfers limited by
// balance. An unknown code counts zero rows and gives false.
bool SeTipoContaEhCaixa(std::int32_t codigo) {
  return TGetSQL::getInt("select count(*) from conta where cdempresa=:e and cdconta=:c and cdtpconta=2",
                         {{"e", empresaDlg()}, {"c", codigo}}) > 0;
}

// ---------------------------------------------------------------- transfer

void TControllerTransferencia::Abrir(std::int32_t cdcontaorigem) {
  data = hojeDlg();
  origem.cdconta = cdcontaorigem;
  // Prefills a side with the chart account and cost centre recorded on a movement type. Only the
  // level text is taken here; Gravar looks the codes up from it.
  auto doTipo = [](Lado& l, int tipo) {
    const db::Params p = {{"e", empresaDlg()}, {"m", tipo}};
    l.nuplconta = core::trimRight(TGetSQL::getStr(
        "select p.nunivel from movimentacao m join plconta p on p.cdempresa=m.cdempresa and p.cdplconta=m.cdplconta "
        "where m.cdempresa=:e and m.cdmovimentacao=:m",
        p));
    l.nucntcusto = core::trimRight(TGetSQL::getStr(
        "select c.nunivel from movimentacao m join cntcusto c on c.cdempresa=m.cdempresa and c.cdcntcusto=m.cdcntcusto "
        "where m.cdempresa=:e and m.cdmovimentacao=:m",
        p));
  };
  // 11 and 12 are the same movement types that Gravar writes on the debit and on the credit, so
  // the numbers must change in both places together.
  doTipo(origem, 11);
  doTipo(destino, 12);
  // With exactly two accounts the destination can only be the other one, so it is chosen at once.
  // An origin of 0 is left out because "cdconta<>0" would match both accounts.
  if (cdcontaorigem != 0 &&
      TGetSQL::getInt("select count(*) from conta where cdempresa=:e", {{"e", empresaDlg()}}) == 2)
    destino.cdconta = static_cast<std::int32_t>(TGetSQL::getInt(
        "select cdconta from conta where cdempresa=:e and cdconta<>:c", {{"e", empresaDlg()}, {"c", cdcontaorigem}}));
  // Comes last because the balance depends on both the date and the origin account set above.
  AtualizarSaldo();
}

void TControllerTransferencia::AtualizarSaldo() {
  // ValorSaldoData leaves out the day it is given, so the next day is passed: a transfer on the
  // 10th asks for the 11th and sees the moves of the 10th. Without an account or a date the
  // balance is zero.
  fvlsaldo = origem.cdconta == 0 || data.isEmpty() ? Currency() : ValorSaldoData(Date(data.dateTime().addDays(1)), origem.cdconta);
}

// Tests only that the fields are filled. Equal accounts, a closed cash day and a short cash
// balance are left to Confirmar.
bool TControllerTransferencia::okHabilitado() const {
  return valor > Currency() && origem.cdconta != 0 && destino.cdconta != 0 && !data.isEmpty();
}

void TControllerTransferencia::SairValor() {
  // Zero passes here, so that the field can be left while still empty; Confirmar refuses it.
  if (valor < Currency()) recusarDlg("Valor não pode ser negatvo.", "edtvalor");
  // Compares with the balance last computed by AtualizarSaldo, which must match the current origin
  // and date. With 100.00 in cash, 100.00 passes and 100.01 is refused; an account that is not
  // cash has no such limit.
  if (origem.cdconta != 0 && SeTipoContaEhCaixa(origem.cdconta) && valor > fvlsaldo)
    recusarDlg("Valor da transferência não pode ser maior do que o valor do saldo.", "edtvalor");
}

void TControllerTransferencia::SairOrigem() {
  // Refreshed before the check, so the balance already belongs to the new account even when the
  // closed cash day is refused.
  AtualizarSaldo();
  if (origem.cdconta != 0 && !TControllerMovbancario::CaixaAberto(origem.cdconta, data))
    recusarDlg("Caixa da conta de origem encontra-se fechado na data " + core::displayDate(data) + ".", "cbxorigem");
}

void TControllerTransferencia::SairDestino() {
  if (destino.cdconta != 0 && !TControllerMovbancario::CaixaAberto(destino.cdconta, data))
    recusarDlg("Caixa da conta destino encontra-se fechado na data " + core::displayDate(data) + ".", "cbxdestino");
}

void TControllerTransferencia::SairData() {
  // One date serves both sides, so a change of date has to be checked against both accounts. A
  // side without an account is skipped.
  if (origem.cdconta != 0 && !TControllerMovbancario::CaixaAberto(origem.cdconta, data))
    recusarDlg("Caixa da conta de origem encontra-se fechado na data " + core::displayDate(data) + ".", "edtdata");
  if (destino.cdconta != 0 && !TControllerMovbancario::CaixaAberto(destino.cdconta, data))
    recusarDlg("Caixa da conta de destino encontra-se fechado na data " + core::displayDate(data) + ".", "edtdata");
  AtualizarSaldo();
}

void TControllerTransferencia::AlterarPlanoContas(bool daOrigem, const std::string& nuplconta) {
  Lado& l = daOrigem ? origem : destino;
  const std::string nivel = core::trimBlanks(nuplconta);
  // An emptied level also drops the name, so that no name stays beside a blank code.
  if (nivel.empty()) {
    l.nuplconta.clear();
    l.nmplconta.clear();
    return;
  }
  // The chart-account validation works on a dataset field, so a one-row dataset is built just for
  // it. The name is read back from that same row afterwards, which is why all three columns are
  // defined.
  db::Dataset d;
  d.defineFields({db::FieldDef::text("nuplconta", 100), db::FieldDef::of("cdplconta", db::FieldType::Integer),
                  db::FieldDef::text("nmplconta", 100)});
  d.open();
  d.append();
  d.field("nuplconta").setString(nivel);
  db::Field campo = d.field("nuplconta");
  // The origin passes 2 and the destination 1, the same values TControllerDespesa passes for an
  // expense and for a revenue: money going out against money coming in.
  accounting::TModelPlconta::ValidarNuplconta(campo, d, daOrigem ? 2 : 1, {}, true);
  // The side is changed only after validation, so an exception leaves its earlier level and name
  // in place.
  l.nuplconta = nivel;
  l.nmplconta = d.field("nmplconta").isNull() ? std::string() : d.field("nmplconta").asString();
}

bool TControllerTransferencia::centroCustoVisivel() const { return flagEmpresaDlg("bocntcusto") == "S"; }
bool TControllerTransferencia::planoContasVisivel() const { return flagEmpresaDlg("boplconta") == "S"; }

void TControllerTransferencia::Confirmar() {
  // The empty-field checks come first because the cash-day and balance checks below need both
  // accounts and the date.
  if (valor <= Currency()) recusarDlg(obrigatorioDlg("valor"), "edtvalor");
  if (origem.cdconta == 0) recusarDlg(obrigatorioDlg("conta de origem"), "cbxorigem");
  if (destino.cdconta == 0) recusarDlg(obrigatorioDlg("conta de destino"), "cbxdestino");
  if (data.isEmpty()) recusarDlg(obrigatorioDlg("data"), "edtdata");
  // The accounts are told apart by their codes (two accounts may share a name).
  if (origem.cdconta == destino.cdconta) recusarDlg("Transferência deve ser em contas diferentes.", "cbxdestino");
  if (!TControllerMovbancario::CaixaAberto(origem.cdconta, data))
    recusarDlg("Caixa da conta de origem encontra-se fechado na data " + core::displayDate(data) + ".", "edtdata");
  if (!TControllerMovbancario::CaixaAberto(destino.cdconta, data))
    recusarDlg("Caixa da conta de destino encontra-se fechado na data " + core::displayDate(data) + ".", "edtdata");
  // The balance is read again because moves may have been posted since the field was left;
  // SairValor then compares the amount with the fresh figure.
  AtualizarSaldo();
  SairValor();
  // An empty level is allowed. A filled one must exist, since Gravar turns it into the account's
  // code.
  for (const Lado* l : {&origem, &destino}) {
    if (!l->nuplconta.empty() &&
        TGetSQL::getInt("select count(*) from plconta where cdempresa=:e and nunivel=:n",
                        {{"e", empresaDlg()}, {"n", l->nuplconta}}) == 0)
      recusarDlg("Código " + l->nuplconta + " inexistente na tabela " + app::TXStr::Maiuscula("plano contas"),
                 l == &origem ? "edtnuplcontaorigem" : "edtnuplcontadestino");
  }
}

std::int32_t TControllerTransferencia::Gravar() {
  std::int32_t codigo = 0;
  // Each movement keeps both the level text and the code. The code is looked up only for a filled
  // level and otherwise keeps the movement's default.
  auto preencher = [](TMovBancario& m, const Lado& l) {
    m.cdconta = l.cdconta;
    m.nuplconta = l.nuplconta;
    m.nucntcusto = l.nucntcusto;
    if (!l.nuplconta.empty())
      m.cdplconta = static_cast<std::int32_t>(TGetSQL::getInt(
          "select cdplconta from plconta where cdempresa=:e and nunivel=:n", {{"e", empresaDlg()}, {"n", l.nuplconta}}));
    if (!l.nucntcusto.empty())
      m.cdcntcusto = static_cast<std::int32_t>(TGetSQL::getInt(
          "select cdcntcusto from cntcusto where cdempresa=:e and nunivel=:n", {{"e", empresaDlg()}, {"n", l.nucntcusto}}));
  };
  // Both sides carry the history in upper case.
  const std::string historico = core::upperLatin(dshistorico);
  BalanceService::emTransacao([&](BalanceService& sv) {
    TMovBancario debito;
    preencher(debito, origem);
    debito.cdmovimentacao = 11;
    debito.cdnatureza = "D";
    debito.boconciliado = "N";
    debito.dtemissao = data;
    debito.vllancamento = valor;
    debito.dshistorico = historico;
    debito.cdcontadestino = destino.cdconta;
    // This call completes the object: the company, movement code and resulting balance read from
    // `debito` further down are not set here. The debit goes first so that a cash shortfall is
    // refused before the credit is written.
    sv.incluirMovimento(debito);
    // A cash account gives no more than it holds: checked again with the
    // account locked, so two transfers at once cannot both take the same cash.
    if (SeTipoContaEhCaixa(origem.cdconta) && debito.vlsaldo < Currency())
      recusarDlg("Valor da transferência não pode ser maior do que o valor do saldo.", "edtvalor");
    TMovBancario credito;
    preencher(credito, destino);
    credito.cdmovimentacao = 12;
    credito.cdnatureza = "C";
    credito.boconciliado = "N";
    credito.dtemissao = data;
    credito.vllancamento = valor;
    credito.dshistorico = historico;
    sv.incluirMovimento(credito);
    // The debit can point to the credit only now, because the credit's code does not exist until
    // it has been included.
    sv.alterarColunasMovimento(debito.cdempresa, debito.cdmovbancario, {{"cdmovbancariodestino", credito.cdmovbancario}});
    // The transfer is known to the caller by the code of its debit movement.
    codigo = debito.cdmovbancario;
  });
  return codigo;
}

// ---------------------------------------------------------------- expense and revenue

bool TControllerDespesa::PessoaObrigatorio(std::int32_t acdmovimentacao) {
  const db::Params p = {{"e", empresaDlg()}, {"m", acdmovimentacao}};
  // An unknown movement type asks for no person, and without this count it could not be told apart
  // from a type whose module is null.
  if (TGetSQL::getInt("select count(*) from movimentacao where cdempresa=:e and cdmovimentacao=:m", p) == 0) return false;
  const std::int64_t modulo =
      TGetSQL::getInt("select coalesce(cdtpmodulo, 0) from movimentacao where cdempresa=:e and cdmovimentacao=:m", p);
  // Modules 5 and 6 are the ones without a person. A null module reads as 0 and therefore does ask
  // for one.
  return modulo != 5 && modulo != 6;
}

void TControllerDespesa::Abrir(const std::string& t, std::int32_t conta) {
  // Anything other than "duplicata" becomes an expense. The value must stay one of these two
  // names, because Gravar also passes it to GerarCodigo.
  tipo = t == "duplicata" ? "duplicata" : "autpagto";
  dtemissao = dtvencimento = dtbaixa = hojeDlg();
  // A zero account leaves the one already chosen in place.
  if (conta != 0) cdconta = conta;
}

std::vector<std::int32_t> TControllerDespesa::modulos() const {
  // Each kind offers one module that asks for a person (3 or 4) and one that does not (6 or 5).
  // Callers read elements 0 and 1 directly, so the list must keep two entries.
  return tipo == "duplicata" ? std::vector<std::int32_t>{3, 6} : std::vector<std::int32_t>{4, 5};
}

std::vector<std::pair<std::int32_t, std::string>> TControllerDespesa::movimentacoes() const {
  const std::vector<std::int32_t> m = modulos();
  std::vector<std::pair<std::int32_t, std::string>> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select cdmovimentacao, nmmovimentacao from movimentacao where cdempresa=:e and cdtpmodulo in (:a, :b) "
                   "order by cdmovimentacao");
  st.setAll({{"e", empresaDlg()}, {"a", m[0]}, {"b", m[1]}});
  st.execute();
  while (st.fetch())
    out.emplace_back(static_cast<std::int32_t>(st.asInt64(0)), st.isNull(1) ? std::string() : core::trimRight(st.asString(1)));
  st.closeCursor();
  tr.commit();
  return out;
}

void TControllerDespesa::DefinirPessoa(std::int64_t codigo) {
  cdpessoa = codigo;
  nmpessoa.clear();
  if (codigo == 0) return;
  // The name serves as both table and column suffix: "cliente" leads to cdcliente and nmcliente.
  const std::string p = tipo == "duplicata" ? "cliente" : "fornecedor";
  const db::Params par = {{"e", empresaDlg()}, {"c", codigo}};
  if (TGetSQL::getInt("select count(*) from " + p + " where cdempresa=:e and cd" + p + "=:c", par) == 0) {
    // Reset before refusing, so that an unknown code does not stay behind and pass for a chosen
    // person in Conferir.
    cdpessoa = 0;
    recusarDlg("Código " + core::formatInt(codigo) + " inexistente na tabela " + pessoa(), "edtcdpessoa");
  }
  nmpessoa = core::trimRight(TGetSQL::getStr("select nm" + p + " from " + p + " where cdempresa=:e and cd" + p + "=:c", par));
  // The person's own chart account and cost centre replace what the dialog held. Clearing the
  // person with code 0 returns earlier and leaves both as they were.
  nuplconta = core::trimRight(TGetSQL::getStr("select nuplconta from " + p + " where cdempresa=:e and cd" + p + "=:c", par));
  nucntcusto = core::trimRight(TGetSQL::getStr("select nucntcusto from " + p + " where cdempresa=:e and cd" + p + "=:c", par));
}

void TControllerDespesa::AlterarPlanoContas(const std::string& nivel) {
  const std::string n = core::trimBlanks(nivel);
  nuplconta = n;
  nmplconta.clear();
  if (n.empty()) return;
  db::Dataset d;
  d.defineFields({db::FieldDef::text("nuplconta", 100), db::FieldDef::of("cdplconta", db::FieldType::Integer),
                  db::FieldDef::text("nmplconta", 100)});
  d.open();
  d.append();
  d.field("nuplconta").setString(n);
  db::Field campo = d.field("nuplconta");
  // The level was stored before validation, so a refusal must clear it before the exception goes
  // on; otherwise the rejected level would remain in the dialog.
  try {
    accounting::TModelPlconta::ValidarNuplconta(campo, d, tipo == "duplicata" ? 1 : 2, {}, true);
  } catch (...) {
    nuplconta.clear();
    throw;
  }
  nmplconta = d.field("nmplconta").isNull() ? std::string() : d.field("nmplconta").asString();
}

void TControllerDespesa::AlterarCentroCusto(const std::string& nivel) {
  const std::string n = core::trimBlanks(nivel);
  // Cleared first and set again only at the end, so an unknown or disabled cost centre leaves the
  // field empty instead of keeping the earlier one.
  nucntcusto.clear();
  nmcntcusto.clear();
  if (n.empty()) return;
  const db::Params p = {{"e", empresaDlg()}, {"n", n}};
  if (TGetSQL::getInt("select count(*) from cntcusto where cdempresa=:e and nunivel=:n", p) == 0)
    recusarDlg("Código " + n + " inexistente na tabela " + app::TXStr::Maiuscula("centro custo"), "edtnucntcusto");
  const std::string nome = core::trimRight(TGetSQL::getStr("select nmcntcusto from cntcusto where cdempresa=:e and nunivel=:n", p));
  if (core::trimBlanks(TGetSQL::getStr("select boativar from cntcusto where cdempresa=:e and nunivel=:n", p)) != "S")
    recusarDlg("Centro de Custo " + nome + " está desativado.", "edtnucntcusto");
  nucntcusto = n;
  nmcntcusto = nome;
}

bool TControllerDespesa::centroCustoVisivel() const { return flagEmpresaDlg("bocntcusto") == "S"; }
bool TControllerDespesa::planoContasVisivel() const { return flagEmpresaDlg("boplconta") == "S"; }

void TControllerDespesa::CriarLink(std::int32_t cdextrato) {
  if (cdmovimentacao == 0) recusarDlg(obrigatorioDlg("movimentação"), "cbxcdmovimentacao");
  // Zero stands for a null type or category, and also for a statement line that was not found.
  std::int64_t tpextrato = 0, catextrato = 0;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdtpextrato, cdcatextrato from extrato where cdempresa=:e and cdextrato=:x");
    st.setAll({{"e", empresaDlg()}, {"x", cdextrato}});
    st.execute();
    if (st.fetch()) {
      tpextrato = st.isNull(0) ? 0 : st.asInt64(0);
      catextrato = st.isNull(1) ? 0 : st.asInt64(1);
    }
    st.closeCursor();
    tr.commit();
  }
  // Zero goes back to NULL for storage. The search below uses "is not distinct from" because "="
  // never matches NULL: a second link for the same type without a category would otherwise go
  // unnoticed. History and chart account are not compared, so links differing only in those count
  // as duplicates.
  const db::Value t = tpextrato ? db::Value(tpextrato) : db::Value(core::Null{});
  const db::Value c = catextrato ? db::Value(catextrato) : db::Value(core::Null{});
  if (TGetSQL::getInt("select count(*) from linkextrato where cdempresa=:e and cdmovimentacao=:m and cdtpextrato is not "
                      "distinct from :t and cdcatextrato is not distinct from :c",
                      {{"e", empresaDlg()}, {"m", cdmovimentacao}, {"t", t}, {"c", c}}) > 0)
    recusarDlg("Já existe este link cadastrado.");
  const std::int32_t cdplconta = codigoNivel("plconta", nuplconta);
  session().confire().execute(
      "insert into linkextrato (cdempresa, cdlinkextrato, cdmovimentacao, cdtpextrato, cdcatextrato, dshistorico, "
      "nuplconta, cdplconta) values (:e, :l, :m, :t, :c, :h, :n, :p)",
      {{"e", empresaDlg()},
       {"l", persistence::TGerar::GerarCodigo("linkextrato")},
       {"m", cdmovimentacao},
       {"t", t},
       {"c", c},
       {"h", core::trimBlanks(dshistorico).empty() ? db::Value(core::Null{}) : db::Value(dshistorico)},
       {"n", nuplconta.empty() ? db::Value(core::Null{}) : db::Value(nuplconta)},
       {"p", cdplconta ? db::Value(std::int64_t{cdplconta}) : db::Value(core::Null{})}});
  session().interaction().inform("Link criado.");
}

void TControllerDespesa::SairConta() {
  if (cdconta == 0) return;
  RecusarContaDesativada();
  // The cash day asked for is that of the settlement date, because Gravar dates the bank movement
  // with it and not with the issue date.
  if (!TControllerMovbancario::CaixaAberto(cdconta, dtbaixa))
    recusarDlg("Caixa encontra-se fechado na data " + core::displayDate(dtbaixa) + ".", "cbxcdconta");
}

// Kept apart from SairConta so that GerarExtrato can refuse a disabled account without asking for
// the cash day of `dtbaixa`, a date its lines do not use.
void TControllerDespesa::RecusarContaDesativada() const {
  if (TGetSQL::getInt("select count(*) from conta where cdempresa=:e and cdconta=:c and cdstconta=2",
                      {{"e", empresaDlg()}, {"c", cdconta}}) > 0)
    recusarDlg("Conta está desativada.", "cbxcdconta");
}

void TControllerDespesa::SairEmissao() {
  if (cdconta != 0 && !TControllerMovbancario::CaixaAberto(cdconta, dtemissao))
    recusarDlg("Caixa encontra-se fechado na data " + core::displayDate(dtemissao) + ".", "edtdtemissao");
}

std::int32_t TControllerDespesa::codigoNivel(const char* tabela, const std::string& nunivel) const {
  // Zero means "no code": the inserts store it as NULL, and Conferir takes it for a filled level
  // that does not exist. As `tabela` names both the table and its code column, it must be a fixed
  // name such as "plconta".
  if (nunivel.empty()) return 0;
  const std::string t = tabela;
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select cd" + t + " from " + t + " where cdempresa=:e and nunivel=:n", {{"e", empresaDlg()}, {"n", nunivel}}));
}

void TControllerDespesa::Confirmar() {
  // Zero lines marks a typed entry, which turns on the amount checks and makes the person
  // mandatory.
  Conferir(0);
  SairConta();
}

// The checks of "OK". `linhas` statement lines (0: a movement typed in): the
// lines bring their own amounts; with several lines the dates and the cheque
// number are not shown either. A line's document number is a cheque number
// only for a cheque's movement type.
void TControllerDespesa::Conferir(std::size_t linhas) const {
  // No lines gives true for both flags, one line gives only `campos`, and three lines give
  // neither, so a batch is checked only on what its lines share.
  const bool digitado = linhas == 0;
  const bool campos = linhas <= 1;
  if (cdconta == 0) recusarDlg(obrigatorioDlg("conta"), "cbxcdconta");
  if (campos && dtemissao.isEmpty()) recusarDlg(obrigatorioDlg("data de emissão"), "edtdtemissao");
  if (digitado && valor == Currency()) recusarDlg(obrigatorioDlg("valor"), "edtvalor");
  if (digitado && valor < Currency()) recusarDlg("Valor não pode ser negativo.", "edtvalor");
  if (cdmovimentacao == 0) recusarDlg(obrigatorioDlg("movimentação"), "cbxcdmovimentacao");
  // Only the movement types the dialog offers.
  const std::int64_t modulo = TGetSQL::getInt(
      "select coalesce(cdtpmodulo, 0) from movimentacao where cdempresa=:e and cdmovimentacao=:m",
      {{"e", empresaDlg()}, {"m", cdmovimentacao}});
  const std::vector<std::int32_t> m = modulos();
  // A type whose module is null reads as 0, which neither kind offers, so it is refused as well.
  if (modulo != m[0] && modulo != m[1])
    recusarDlg("Código da movimentação inválido para " + caption() + ".", "cbxcdmovimentacao");
  // A title typed in needs its person, even of a type that asks for none; a
  // statement line's payable needs one when its type asks for it.
  if (cdpessoa == 0 && (digitado || PessoaObrigatorio(cdmovimentacao)))
    recusarDlg(obrigatorioDlg(pessoa()), "edtcdpessoa");
  if (campos && chequeHabilitado() && core::trimBlanks(numovbancario).empty())
    recusarDlg(obrigatorioDlg("número do cheque"), "edtnumovbancario");
  // A number has to be unique within one account only; another account may hold the same one. A
  // typed number is tested whatever the movement type, a statement line's only when it is a
  // cheque.
  if (campos && (digitado || chequeHabilitado()) && !core::trimBlanks(numovbancario).empty() &&
      TGetSQL::getInt("select count(*) from movbancario where cdempresa=:e and cdconta=:c and numovbancario=:n",
                      {{"e", empresaDlg()}, {"c", cdconta}, {"n", numovbancario}}) > 0)
    recusarDlg("Número do cheque já foi usado nesta conta.", "edtnumovbancario");
  // The flags that make these two fields visible also make them mandatory.
  if (flagEmpresaDlg("bocntcusto") == "S" && nucntcusto.empty()) recusarDlg(obrigatorioDlg("Centro de Custo"), "edtnucntcusto");
  if (flagEmpresaDlg("boplconta") == "S" && nuplconta.empty()) recusarDlg(obrigatorioDlg("Plano de contas"), "edtnuplconta");
  // Both levels go through the same test. A filled level without a code would otherwise be saved
  // as text beside a NULL code.
  for (auto [tabela, nivel, nome, controle] :
       {std::tuple{"plconta", &nuplconta, "plano contas", "edtnuplconta"},
        std::tuple{"cntcusto", &nucntcusto, "centro custo", "edtnucntcusto"}})
    if (!nivel->empty() && codigoNivel(tabela, *nivel) == 0)
      recusarDlg("Código " + *nivel + " inexistente na tabela " + app::TXStr::Maiuscula(nome), controle);
}

std::int32_t TControllerDespesa::Gravar() {
  const bool receita = tipo == "duplicata";
  // `tipo` is also the name of the title's table, so the code is drawn for duplicata or autpagto
  // accordingly.
  const std::int32_t codigo = static_cast<std::int32_t>(persistence::TGerar::GerarCodigo(tipo));
  const std::int32_t cdplconta = codigoNivel("plconta", nuplconta);
  const std::int32_t cdcntcusto = codigoNivel("cntcusto", nucntcusto);
  BalanceService::emTransacao([&](BalanceService& sv) {
    db::Transaction& tr = sv.transacao();
    const core::DateTime agora = session().serverTimestamp();
    // Both inserts share these parameters, so a renamed key must change in each. The title number
    // is a prefix plus the code: code 57 gives "RCT57" for a revenue and "DSP57" for an expense.
    // The issue date also fills the entry date, the due date the extended date, and the amount the
    // open balance.
    db::Params p = {{"e", empresaDlg()}, {"c", codigo}, {"p", cdpessoa}, {"n", std::string(receita ? "RCT" : "DSP") + core::formatInt(codigo)},
                    {"de", dtemissao}, {"dv", dtvencimento}, {"v", valor},
                    {"cp", cdplconta ? core::Value(cdplconta) : core::Value()},
                    {"np", nuplconta.empty() ? core::Value() : core::Value(nuplconta)},
                    {"cc", cdcntcusto ? core::Value(cdcntcusto) : core::Value()},
                    {"nc", nucntcusto.empty() ? core::Value() : core::Value(nucntcusto)},
                    {"h", dshistorico.empty() ? core::Value() : core::Value(dshistorico)},
                    {"o", dsobservacao.empty() ? core::Value() : core::Value(dsobservacao)},
                    {"u", session().cdusuario()}, {"k", session().cdcomputador()}, {"t", agora}};
    if (receita)
      tr.execute("insert into duplicata (cdempresa, cdduplicata, cdstduplicata, cdcliente, nuduplicata, dtemissao, dtentrada, "
                 "dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, cdplconta, nuplconta, cdcntcusto, nucntcusto, "
                 "dshistorico, dsobservacao, cdtpduplicata, cdusuarioi, cdcomputadori, tsinclusao) values (:e, :c, 1, :p, "
                 ":n, :de, :de, :dv, :dv, :v, :v, :cp, :np, :cc, :nc, :h, :o, 1, :u, :k, :t)",
                 p);
    else
      tr.execute("insert into autpagto (cdempresa, cdautpagto, cdstautpagto, cdfornecedor, nuautpagto, dtemissao, dtentrada, "
                 "dtvencimento, dtprorrogacao, vlautpagto, vlsaldo, cdplconta, nuplconta, cdcntcusto, nucntcusto, "
                 "dshistorico, dsobservacao, cdusuarioi, cdcomputadori, tsinclusao) values (:e, :c, 1, :p, :n, :de, :de, "
                 ":dv, :dv, :v, :v, :cp, :np, :cc, :nc, :h, :o, :u, :k, :t)",
                 p);
    TMovBancario m;
    m.cdconta = cdconta;
    m.cdmovimentacao = cdmovimentacao;
    // The bank movement takes the settlement date, while the title keeps its own issue and due
    // dates.
    m.dtemissao = dtbaixa;
    m.vllancamento = valor;
    m.boconciliado = "N";
    m.cdnatureza = receita ? "C" : "D";
    m.numovbancario = core::trimBlanks(numovbancario);
    m.dshistorico = dshistorico;
    m.dsobservacao = dsobservacao;
    m.cdplconta = cdplconta;
    m.nuplconta = nuplconta;
    m.cdcntcusto = cdcntcusto;
    m.nucntcusto = nucntcusto;
    sv.incluirMovimento(m);
    // The settlement joins the title to the movement, so it comes last: m.cdmovbancario is known
    // only once the movement has been included.
    TBaixa b;
    b.cdmovbancario = m.cdmovbancario;
    // Exactly one of the two title codes is set, which tells a received title from a paid one.
    if (receita)
      b.cdduplicata = codigo;
    else
      b.cdautpagto = codigo;
    b.nubaixa = core::formatInt(codigo);
    b.dtbaixa = b.dtapuracao = dtbaixa;
    b.vlbaixa = b.vlliquido = valor;
    sv.incluirBaixa(b);
  });
  return codigo;
}

bool TControllerDespesa::GerarExtrato(const std::vector<std::int32_t>& extratos) {
  struct Linha {
    std::int32_t cd = 0, cdcatextrato = 0;
    Date dt;
    std::string natureza, historico;
    Currency vlextrato, vlpagamento, vldeposito;
    bool conciliado = false;
  };
  std::vector<Linha> linhas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select e.cdextrato, e.dtemissao, e.cdnatureza, e.dsobservacao, c.nmcatextrato, e.vlextrato, "
                     "e.vlpagamento, e.vldeposito, e.cdcatextrato, e.boconciliado from extrato e left join catextrato c on "
                     "c.cdempresa=e.cdempresa and c.cdcatextrato=e.cdcatextrato where e.cdempresa=:e and e.cdextrato=:x");
    // One statement is run again for each code, with its cursor closed in between. A code that
    // finds no row adds no line and raises no error.
    for (std::int32_t x : extratos) {
      st.setAll({{"e", empresaDlg()}, {"x", x}});
      st.execute();
      if (st.fetch()) {
        Linha l;
        l.cd = x;
        l.dt = st.isNull(1) ? Date() : std::get<Date>(st.value(1));
        l.natureza = st.isNull(2) ? std::string() : core::trimBlanks(st.asString(2));
        l.historico = st.isNull(3) ? std::string() : core::trimRight(st.asString(3));
        // A line without a text of its own takes the name of its category as history.
        if (l.historico.empty() && !st.isNull(4)) l.historico = core::trimRight(st.asString(4));
        // A null amount becomes zero, which is what later makes the line fall back to its payment
        // value.
        auto mo = [&](int i) { return st.isNull(i) ? Currency() : std::get<Currency>(st.value(i)); };
        l.vlextrato = mo(5);
        l.vlpagamento = mo(6);
        l.vldeposito = mo(7);
        l.cdcatextrato = st.isNull(8) ? 0 : static_cast<std::int32_t>(st.asInt64(8));
        l.conciliado = !st.isNull(9) && core::trimBlanks(st.asString(9)) == "S";
        linhas.push_back(l);
      }
      st.closeCursor();
    }
    tr.commit();
  }
  // A credit line is no expense: refused before anything is written.
  // A reconciled line already has its move: a second would pay it twice.
  for (const Linha& l : linhas) {
    if (l.natureza == "C") recusarDlg("Extrato " + core::formatInt(l.cd) + " é de crédito.");
    if (l.conciliado) recusarDlg("Extrato " + core::formatInt(l.cd) + " já foi conciliado.");
  }
  // The checks of "OK" before any line is written (the supplier where the
  // movement type asks for one, the company's cost centre and chart account);
  // the cash of each line's day is asked as each move is written.
  Conferir(std::max<std::size_t>(linhas.size(), 1));
  if (cdconta != 0) RecusarContaDesativada();
  // The levels belong to the dialog and not to the lines, so one lookup serves the whole batch.
  const std::int32_t cdplconta = codigoNivel("plconta", nuplconta);
  const std::int32_t cdcntcusto = codigoNivel("cntcusto", nucntcusto);
  // All lines share one transaction, so the batch stands or falls as a whole.
  BalanceService::emTransacao([&](BalanceService& sv) {
    db::Transaction& tr = sv.transacao();
    // As an example, a line value of -150.00 is written as 150.00, and a line with no value but a
    // payment of 80.00 is written as 80.00.
    for (const Linha& l : linhas) {
      // The title, the move and the settlement carry one amount: the line's
      // value made positive (its payment when the value is empty).
      const Currency valorLinha = l.vlextrato == Currency() ? l.vlpagamento
                                  : l.vlextrato < Currency() ? -l.vlextrato : l.vlextrato;
      const std::int32_t codigo = static_cast<std::int32_t>(persistence::TGerar::GerarCodigo("autpagto"));
      // The line's date fills all four dates of the title, and its number is the bare code without
      // a prefix. The supplier may be NULL, because Conferir lets it be empty for a movement type
      // that asks for none.
      tr.execute("insert into autpagto (cdempresa, cdautpagto, cdstautpagto, cdfornecedor, nuautpagto, dtemissao, dtentrada, "
                 "dtvencimento, dtprorrogacao, vlautpagto, vlsaldo, cdplconta, nuplconta, cdcntcusto, nucntcusto, "
                 "dshistorico, dsobservacao) values (:e, :c, 1, :p, :n, :d, :d, :d, :d, :v, :v, :cp, :np, :cc, :nc, :h, :o)",
                 {{"e", empresaDlg()}, {"c", codigo}, {"p", cdpessoa ? core::Value(cdpessoa) : core::Value()},
                  {"n", core::formatInt(codigo)}, {"d", l.dt}, {"v", valorLinha},
                  {"cp", cdplconta ? core::Value(cdplconta) : core::Value()},
                  {"np", nuplconta.empty() ? core::Value() : core::Value(nuplconta)},
                  {"cc", cdcntcusto ? core::Value(cdcntcusto) : core::Value()},
                  {"nc", nucntcusto.empty() ? core::Value() : core::Value(nucntcusto)},
                  {"h", l.historico}, {"o", dsobservacao.empty() ? core::Value() : core::Value(dsobservacao)}});
      TMovBancario m;
      m.cdconta = cdconta;
      m.cdmovimentacao = cdmovimentacao;
      m.dtemissao = l.dt;
      m.cdextrato = l.cd;
      m.vllancamento = valorLinha;
      // The movement comes from a bank statement line, so it starts out reconciled, unlike the
      // typed one in Gravar.
      m.boconciliado = "S";
      // The number box holds the line's document; it is the move's number only
      // as a cheque's (of a cheque's movement type, where it may be edited).
      if (chequeHabilitado()) m.numovbancario = core::trimBlanks(numovbancario);
      m.dshistorico = l.historico;
      m.dsobservacao = dsobservacao;
      m.cdnatureza = "D";
      sv.incluirMovimento(m);
      // The line is marked reconciled in the same transaction.
      tr.execute("update extrato set boconciliado='S', cdmovbancario=:m where cdempresa=:e and cdextrato=:x",
                 {{"m", m.cdmovbancario}, {"e", empresaDlg()}, {"x", l.cd}});
      TBaixa b;
      b.cdmovbancario = m.cdmovbancario;
      b.cdautpagto = codigo;
      b.nubaixa = core::formatInt(codigo);
      b.dtbaixa = b.dtapuracao = l.dt;
      b.vlbaixa = b.vlliquido = m.vllancamento;
      sv.incluirBaixa(b);
    }
  });
  // Refusals leave by exception, so a normal return always gives true, even when no line was
  // found.
  return true;
}

}  // namespace orvane::finance
