/*
 * Reverses all or part of the open balance of a customer or supplier advance by writing a bank
 * movement and a settlement tied to it. Configurar loads the advance, and the amount and date
 * checks then compare against that loaded copy. The Consistir methods report a problem with a
 * message and return false. GerarEstorno reads the advance again inside the transaction, repeats
 * the balance, amount, date and closed-day checks, and throws instead.
 */
#include "finance/bank/advances/controller/estorno_adiantamento.h"

#include "accounting/accounts/model/plconta.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Returns false so that a check can show its message and fail in one statement.
bool avisarEa(const std::string& m) {
  session().interaction().inform(m);
  return false;
}
std::string obrigatorioEa(const std::string& palavra) { return palavra + " é um campo obrigatório."; }

}  // namespace

std::string TControllerEstornoAdiantamento::caption() const {
  return std::string("Estorno de Adiantamento de ") + (cliente() ? "Cliente" : "Fornecedor");
}

Currency TControllerEstornoAdiantamento::saldoAtual() const {
  return cliente() ? fadntcliente.vlsaldo : fadntfornecedor.vlsaldo;
}
core::Date TControllerEstornoAdiantamento::emissaoAtual() const {
  return cliente() ? fadntcliente.dtemissao : fadntfornecedor.dtemissao;
}

// Works on a local record, so testing a code leaves the advance loaded by Configurar untouched.
// Code 0 is refused without a query, and status 2 is refused even when a balance remains.
bool TControllerEstornoAdiantamento::ConsistirCodigo(std::int32_t acodigo) {
  bool achou = false;
  std::int32_t status = 0;
  Currency saldo;
  if (cliente()) {
    TAdntCliente a;
    achou = acodigo != 0 && a.Select(acodigo);
    status = a.cdstadntcliente;
    saldo = a.vlsaldo;
  } else {
    TAdntFornecedor a;
    achou = acodigo != 0 && a.Select(acodigo);
    status = a.cdstadntfornecedor;
    saldo = a.vlsaldo;
  }
  if (!achou || status == 2 || saldo <= Currency()) return avisarEa("Adiantamento não possui saldo para estornar.");
  return true;
}

void TControllerEstornoAdiantamento::Configurar(std::int32_t acodigo) {
  fcdadiantamento = acodigo;
  if (cliente()) {
    // Starts from an empty record so that no value of a previously loaded advance survives. The
    // whole balance becomes the proposed amount.
    fadntcliente = TAdntCliente();
    fadntcliente.Select(acodigo);
    fvlestorno = fadntcliente.vlsaldo;
    fcdpessoa = fadntcliente.cdcliente;
  } else {
    fadntfornecedor = TAdntFornecedor();
    fadntfornecedor.Select(acodigo);
    fvlestorno = fadntfornecedor.vlsaldo;
    fcdpessoa = fadntfornecedor.cdfornecedor;
  }
  // The word names both the table and its columns, giving for a customer "select nmcliente from
  // cliente where ... cdcliente=:c".
  const std::string t = cliente() ? "cliente" : "fornecedor";
  fnmpessoa = core::trimRight(TGetSQL::getStr("select nm" + t + " from " + t + " where cdempresa=:e and cd" + t + "=:c",
                                              {{"e", session().cdempresa()}, {"c", fcdpessoa}}));
}

std::string TControllerEstornoAdiantamento::pessoa() const {
  return fcdpessoa == 0 ? std::string() : core::formatInt(fcdpessoa) + " - " + fnmpessoa;
}

// The full balance may be reversed: with 100.00 left, 100.00 passes and 100.01 is refused. The
// balance is the one read by Configurar and may be out of date by the time of saving.
bool TControllerEstornoAdiantamento::ConsistirValor(Currency avalor) {
  if (avalor.isZero()) return avisarEa(obrigatorioEa("valor"));
  if (avalor < Currency()) return avisarEa("Valor não pode ser negativo.");
  if (avalor > saldoAtual()) return avisarEa("Valor não pode ser maior do que o saldo do adiantamnento.");
  return true;
}

bool TControllerEstornoAdiantamento::ConsistirData(core::Date adata) {
  // A reversal on the advance's own date is accepted. The query below looks for that exact day in
  // the account fcdconta, so the account must be set before this check runs.
  if (adata < emissaoAtual()) return avisarEa("Data do estorno não pode ser menor do que a data do adiantamento.");
  if (TGetSQL::getInt("select count(*) from contafechada where cdempresa=:e and cdconta=:c and dtemissao=:d",
                      {{"e", session().cdempresa()}, {"c", fcdconta}, {"d", adata}}) > 0)
    return avisarEa("Caixa fechado para a data do estorno.");
  return true;
}

bool TControllerEstornoAdiantamento::ConsistirPlconta(const std::string& anuplconta) {
  const std::string nu = core::trimBlanks(anuplconta);
  if (nu.empty()) return avisarEa(obrigatorioEa("Plano de contas"));
  accounting::TPlConta p;
  if (!accounting::TModelPlconta::SelecionarNivel(p, nu)) return avisarEa("Plano de contas " + nu + " inexisnte.");
  // A customer reversal takes money out and needs an account of nature 2; a supplier reversal
  // brings money in and needs nature 1.
  if (cliente() && p.cdnatureza != 2)
    return avisarEa("Plano de contas " + nu + " de receita não pode ser usado em estorno de adiantamento de cliente.");
  if (!cliente() && p.cdnatureza != 1)
    return avisarEa("Plano de contas " + nu + " de despesa não pode ser usado em estorno de adiantamento de fornecedor.");
  return true;
}

// Runs the reversal in a transaction of its own and drops the movement code. False means only that
// the type is neither of the two known ones; failed checks surface as exceptions.
bool TControllerEstornoAdiantamento::GerarEstorno() {
  if (ftipo != "adntcliente" && ftipo != "adntfornecedor") return false;
  BalanceService::emTransacao([this](BalanceService& sv) { GerarEstorno(sv); });
  return true;
}

// Joins the caller's transaction and returns the code of the new bank movement, or 0 for an
// unknown type.
std::int32_t TControllerEstornoAdiantamento::GerarEstorno(BalanceService& sv) {
  if (ftipo != "adntcliente" && ftipo != "adntfornecedor") return 0;
  db::Transaction& tr = sv.transacao();
  const std::int64_t e = session().cdempresa();
  const bool cli = cliente();
  // The advance as it stands now, under its lock.
  if (cli) sv.recalcularAdntCliente(e, fcdadiantamento);
  else sv.recalcularAdntFornecedor(e, fcdadiantamento);
  std::int32_t status = 0;
  Currency saldo;
  core::Date emissao;
  bool achou = false;
  // Read through the transaction after the recalculation, not from the loaded copy. If the form
  // loaded 500.00 and the balance is now 300.00, a reversal of 400.00 passes ConsistirValor but is
  // refused below.
  if (cli) {
    TAdntCliente a;
    achou = carregarRegistro(tr, a, "select * from adntcliente where cdempresa=:e and cdadntcliente=:a",
                             {{"e", e}, {"a", fcdadiantamento}});
    status = a.cdstadntcliente;
    saldo = a.vlsaldo;
    emissao = a.dtemissao;
  } else {
    TAdntFornecedor a;
    achou = carregarRegistro(tr, a, "select * from adntfornecedor where cdempresa=:e and cdadntfornecedor=:a",
                             {{"e", e}, {"a", fcdadiantamento}});
    status = a.cdstadntfornecedor;
    saldo = a.vlsaldo;
    emissao = a.dtemissao;
  }
  if (!achou || status == 2 || saldo <= Currency())
    throw core::ValidationError("Adiantamento não possui saldo para estornar.", "edtcdadiantamento");
  if (fvlestorno <= Currency()) throw core::ValidationError(obrigatorioEa("valor"), "edtvalor");
  if (fvlestorno > saldo)
    throw core::ValidationError("Valor não pode ser maior do que o saldo do adiantamnento.", "edtvalor");
  if (fdtemissao < emissao)
    throw core::ValidationError("Data do estorno não pode ser menor do que a data do adiantamento.", "edtdtemissao");
  // The query yields a row only when the day is closed for the account, so a null result means
  // that the date is open.
  if (core::isNull(tr.scalar("select first 1 1 from contafechada where cdempresa=:e and cdconta=:c and dtemissao=:d",
                             {{"e", e}, {"c", fcdconta}, {"d", fdtemissao}})) == false)
    throw core::ValidationError("Caixa fechado para a data do estorno.", "edtdtemissao");

  TMovBancario m;
  m.cdconta = fcdconta;
  // These are the movement types MakesqlBaixa selects for each kind of advance; with another code
  // the reversal would drop out of the advance's settlement list, because it has a bank movement.
  m.cdmovimentacao = cli ? 201 : 200;
  m.cdnatureza = cli ? "D" : "C";
  m.dtemissao = fdtemissao;
  m.vllancamento = fvlestorno;
  m.cdcntcusto = fcdcntcusto;
  // Without a cost centre code its number is left empty too, so the pair never disagrees; the
  // chart account below follows the same rule.
  m.nucntcusto = fcdcntcusto ? fnucntcusto : std::string();
  m.cdplconta = fcdplconta;
  m.nuplconta = fcdplconta ? fnuplconta : std::string();
  m.dshistorico = fdshistorico;
  m.dsobservacao = fdsobservacao;
  m.boconciliado = "N";
  // Must come before the settlement, which takes its link from m.cdmovbancario.
  sv.incluirMovimento(m);
  TBaixa b;
  b.cdmovbancario = m.cdmovbancario;
  // Only the column of the advance being reversed is filled, which is how the settlement is found
  // again from that advance.
  if (cli) b.cdadntcliente = fcdadiantamento;
  else b.cdadntfornecedor = fcdadiantamento;
  // The settlement number is the advance's own code as text, so advance 57 gives "57".
  b.nubaixa = core::formatInt(fcdadiantamento);
  b.dtbaixa = b.dtapuracao = fdtemissao;
  b.vlbaixa = b.vlliquido = fvlestorno;
  sv.incluirBaixa(b);
  return m.cdmovbancario;
}

}  // namespace orvane::finance
