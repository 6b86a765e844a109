/*
 * Moves part or all of an advance's balance to a new advance of another person and ties the two
 * with a settlement row. Abrir comes first: it fixes the source and the table word from which the
 * SQL names are built. SairPessoa and SairValor refuse early, against the balance read at opening,
 * while Transferir decides on the balance recalculated inside the transaction.
 */
#include "finance/bank/advances/controller/transferir_adiantamento.h"

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

namespace {

[[noreturn]] void recusarTa(const std::string& m, const std::string& controle = {}) {
  throw core::ValidationError(m, controle);
}

// Null or any other type counts as zero. A source that is not found therefore has no balance, and
// Transferir refuses every amount.
Currency moedaTa(const core::Value& v) {
  if (const auto* c = std::get_if<Currency>(&v)) return *c;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return Currency::fromUnits(*i);
  return {};
}

}  // namespace

void TControllerTransferirAdiantamento::Abrir(const std::string& tabela, std::int32_t acodigo, std::int64_t acdpessoa) {
  // The word is joined into table and column names below, so nothing but these two may pass.
  if (tabela != "cliente" && tabela != "fornecedor") throw std::invalid_argument("tabela de transferência: " + tabela);
  ftabela_ = tabela;
  fcodigo_ = acodigo;
  fcdpessoa_ = acdpessoa;
  dtemissao = core::Date(session().serverTimestamp());
  // A snapshot for the dialog and SairValor; it can be out of date by the time of saving.
  fvlsaldo_ = TGetSQL::getCurr("select vlsaldo from adnt" + tabela + " where cdempresa=:e and cdadnt" + tabela + "=:a",
                               {{"e", session().cdempresa()}, {"a", acodigo}});
}

std::string TControllerTransferirAdiantamento::rotuloPessoa() const {
  return ftabela_ == "fornecedor" ? "Fornecedor" : "Cliente";
}

void TControllerTransferirAdiantamento::SairPessoa() {
  nmpessoa.clear();
  if (cdpessoa == 0) return;
  const std::string t = ftabela_;
  const db::Params p = {{"e", session().cdempresa()}, {"c", cdpessoa}};
  if (TGetSQL::getInt("select count(*) from " + t + " where cdempresa=:e and cd" + t + "=:c", p) == 0)
    recusarTa("Código " + core::formatInt(cdpessoa) + " inexistente na tabela " + t + ".", "edtcdpessoa");
  // The name shown here comes from rzsocial, not from the nm column that the advance dialog reads.
  nmpessoa = core::trimRight(TGetSQL::getStr("select rzsocial from " + t + " where cdempresa=:e and cd" + t + "=:c", p));
}

void TControllerTransferirAdiantamento::SairValor() {
  // The whole balance may go: with 300.00 open, 300.00 passes and 300.01 is refused. Zero passes
  // here and is refused only in Transferir.
  if (valor > fvlsaldo_) recusarTa("Valor da transferência não pode ser maior do que o valor do saldo.", "edtvalor");
  if (valor < Currency()) recusarTa("Valor da transferência não pode ser negativo.", "edtvalor");
}

// Never returns false: a refusal leaves as an exception through emTransacao.
bool TControllerTransferirAdiantamento::Gravar() {
  BalanceService::emTransacao([this](BalanceService& sv) { Transferir(sv); });
  return true;
}

std::int32_t TControllerTransferirAdiantamento::Transferir(BalanceService& sv) {
  const std::string t = ftabela_;
  const std::string adnt = "adnt" + t;
  // These two tests need no database, so they come before the source is locked.
  if (cdpessoa == fcdpessoa_)
    recusarTa("Não é possível fazer a transferência do adiantamento para o mesmo " + t + ".", "edtcdpessoa");
  if (valor <= Currency()) recusarTa(valor.isZero() ? "valor é um campo obrigatório." : "Valor da transferência não pode ser negativo.", "edtvalor");
  db::Transaction& tr = sv.transacao();
  const std::int64_t e = session().cdempresa();
  // The source under its lock, its balance as the rows give it now.
  if (t == "cliente") sv.recalcularAdntCliente(e, fcodigo_);
  else sv.recalcularAdntFornecedor(e, fcodigo_);
  // Read through the same transaction, so it sees the balance just recalculated and not yet
  // committed.
  const Currency saldo =
      moedaTa(tr.scalar("select vlsaldo from " + adnt + " where cdempresa=:e and cd" + adnt + "=:a", {{"e", e}, {"a", fcodigo_}}));
  if (valor > saldo) recusarTa("Valor da transferência não pode ser maior do que o valor do saldo.", "edtvalor");

  const std::int32_t novo = persistence::TGerar::GerarCodigo(tr, adnt);
  persistence::SessionContext& sessao = session();
  // Taken once so that the inclusion and change stamps of the new row are equal.
  const core::DateTime agora = sessao.serverTimestamp();
  // The amount serves as both value and balance: moving 80.00 out of 200.00 creates an advance of
  // 80.00 with 80.00 open and 0 used.
  tr.execute("insert into " + adnt + " (cdempresa, cd" + adnt + ", cd" + adnt + "origem, cd" + t + ", cdst" + adnt +
                 ", dtemissao, dtentrada, vl" + adnt + ", vlsaldo, vlutilizado, cdusuarioi, cdusuarioa, cdcomputadori, "
                 "cdcomputadora, tsinclusao, tsalteracao) values (:e, :c, :o, :p, 1, :d, :d, :v, :v, 0, :u, :u, :k, :k, "
                 ":ts, :ts)",
             {{"e", e}, {"c", novo}, {"o", fcodigo_}, {"p", cdpessoa}, {"d", dtemissao}, {"v", valor},
              {"u", sessao.cdusuario()}, {"k", sessao.cdcomputador()}, {"ts", agora}});
  // The source goes in the ordinary advance column and the new one in the destino column.
  // ExcluirTransferencia depends on this to tell a transfer's own row from later use of the new
  // advance.
  TBaixa b;
  if (t == "cliente") {
    b.cdadntcliente = fcodigo_;
    b.cdadntclientedestino = novo;
  } else {
    b.cdadntfornecedor = fcodigo_;
    b.cdadntfornecedordestino = novo;
  }
  b.cdtpbaixa = 1;
  // Numbered after the source advance, not the new one.
  b.nubaixa = core::formatInt(fcodigo_);
  b.dtbaixa = b.dtapuracao = dtemissao;
  b.vlbaixa = b.vlliquido = valor;
  sv.incluirBaixa(b);
  if (t == "cliente") sv.recalcularAdntCliente(e, novo);
  else sv.recalcularAdntFornecedor(e, novo);
  return novo;
}

}  // namespace orvane::finance
