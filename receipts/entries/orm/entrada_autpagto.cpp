// The payables of a goods receipt: built from the payment terms over the net
// value, numbered after the document, and written only by GerarAutpagtoTela.
#include "core/errors.h"
#include "core/text.h"
#include "session/company/orm/empresa.h"
#include "session/payment/orm/condpagto.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/listas_compra.h"

namespace orvane::receipts {

using namespace persistence;

namespace {

std::string parcela(std::int32_t i, std::int32_t n) { return core::formatInt(i) + "/" + core::formatInt(n); }

// The payment terms with their day rows, in the order of their days.
void lerCondpagto(masterdata::TCondpagto& c, std::int64_t cdempresa, std::int32_t cdcondpagto) {
  // The header is read first, then its day rows. The ordering by nudias fixes the sequence of the
  // rows in the list.
  c.Select(cdempresa, cdcondpagto);
  c.itcondpagto.LerSql("select * from itcondpagto where cdempresa = :e and cdcondpagto = :c order by nudias",
                       {{"e", cdempresa}, {"c", cdcondpagto}});
}

}  // namespace

// The suffix after the document number has a form chosen by the company's tpsequencianuautpagto.
// The count n comes before the position i here, the reverse of parcela(i, n), and swapping two
// integers would compile unnoticed.
std::string TEntrada::NumeroAutpagto(const std::string& nuentrada, std::int32_t n, std::int32_t i) {
  return nuentrada +
         masterdata::TEmpresa::Obtertpsequencianuautpagto(listasCompra().Empresa().tpsequencianuautpagto, n, i);
}

void TEntrada::AtualizarTPEntrada() {
  // Returns without a query when the wanted type is already loaded, so callers may call this
  // freely. A code of 0 leaves the loaded type in place.
  if (cdtpentrada == 0 || tpentrada.cdtpentrada == cdtpentrada) return;
  // Starting from an empty object keeps fields of the previously loaded type from being carried
  // over.
  tpentrada = TTpEntrada();
  tpentrada.Select(cdempresa != 0 ? cdempresa : session().cdempresa(), cdtpentrada);
}

// Reloads a partner only when its code differs from the one loaded. A code set back to 0 empties
// the object without a query.
void TEntrada::AtualizarParceiros() {
  AtualizarTPEntrada();
  const std::int32_t e = cdempresa != 0 ? cdempresa : session().cdempresa();
  if (fornecedor.cdfornecedor != cdfornecedor) {
    fornecedor = masterdata::TFornecedor();
    if (cdfornecedor != 0) fornecedor.Select(e, cdfornecedor);
  }
  if (cliente.cdcliente != cdcliente) {
    cliente = masterdata::TCliente();
    if (cdcliente != 0) cliente.Select(e, cdcliente);
  }
}

void TEntrada::ConsistirCondpagto() const {
  if (cdcondpagto == 0) throw core::ValidationError("Condição de pagamento é um campo obrigatório.", "cdcondpagto");
}

// Builds the payables in memory only; GerarAutpagtoTela stores them. The amount split is vlliquido
// as it stands, so Calcular must have run after the last change to the items.
void TEntrada::GerarAutpagto() {
  // Checked before the list is cleared, so a refusal leaves the current payables untouched.
  if (cdfornecedor == 0)
    throw core::ValidationError("Não é possível gerar contas a pagar sem informar o fornecedor.", "cdfornecedor");
  // Cleared before the terms are looked at: a receipt without payment terms ends with an empty
  // list, not with its old rows.
  autpagto.Clear();
  if (cdcondpagto == 0) return;
  AtualizarTPEntrada();
  const std::int64_t empresa = cdempresa != 0 ? cdempresa : session().cdempresa();
  masterdata::TCondpagto condpagto;
  lerCondpagto(condpagto, empresa, cdcondpagto);
  masterdata::TRecParcela pedido;
  pedido.dtemissao = dtemissao;
  pedido.valor = vlliquido;
  condpagto.GerarParcela(pedido);
  const auto n = static_cast<std::int32_t>(condpagto.parcela.Count());
  for (std::int32_t i = 1; i <= n; ++i) {
    // The position counts from 1 because it is printed in dsparcela ("1/3", "2/3", "3/3"); the
    // list itself counts from 0.
    const masterdata::TParcela& p = condpagto.parcela[static_cast<std::size_t>(i - 1)];
    finance::TAutPagto* a = autpagto.New();
    a->cdempresa = empresa;
    a->cdautpagto = TGerar::GerarCodigo("autpagto");
    // A new payable is fully open, so its balance starts equal to its value.
    a->vlautpagto = a->vlsaldo = p.valor;
    a->dtvencimento = a->dtprorrogacao = p.dtvencimento;
    a->ProrrogarParaSegunda(tpentrada.bodtprrogacaosegunda);
    a->cdentrada = cdentrada;
    a->cdtpcobranca = cdtpcobranca;
    a->cdtpag = cdtpag;
    a->dshistorico = dshistorico;
    a->cdcntcusto = cdcntcusto;
    a->nucntcusto = nucntcusto;
    a->cdplconta = cdplconta;
    a->nuplconta = nuplconta;
    a->cdfornecedor = cdfornecedor;
    a->dtemissao = dtemissao;
    a->dtentrada = dtsaida;
    a->cdstautpagto = 1;
    a->prmoradiaria = 0;
    a->dsparcela = parcela(i, n);
    a->nuautpagto = NumeroAutpagto(nuentrada, n, i);
    a->AtribuirInsercao();
  }
}

// Writes the text only when the type's flag is "S"; otherwise whatever dshistorico holds is kept.
// Document 123 gives "NF 123 - " followed by the supplier's name. GerarAutpagto copies dshistorico
// into each payable, so this has to run before it.
void TEntrada::preencherdshistorico() {
  AtualizarTPEntrada();
  if (tpentrada.bodshistoriconf != "S") return;
  const std::int64_t empresa = cdempresa != 0 ? cdempresa : session().cdempresa();
  dshistorico = "NF " + nuentrada + " - " +
                TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                {{"e", empresa}, {"f", cdfornecedor}});
}

// True once at least one payable of the receipt has a row in baixa. GerarAutpagtoTela then keeps
// the stored payables, because replacing them would detach those rows.
bool TEntrada::Existebaixaautpagto(std::int32_t acdentrada) {
  return TGetSQL::getInt(
             "select count(*) from baixa inner join autpagto on autpagto.cdautpagto=baixa.cdautpagto "
             "where baixa.cdempresa=:e and cdentrada=:c",
             {{"e", session().cdempresa()}, {"c", acdentrada}}) > 0;
}

// Returns true when the payables were replaced and false when a settlement prevents it; invalid
// input is reported by an exception instead.
bool TEntrada::GerarAutpagtoTela() {
  const std::int64_t empresa = cdempresa != 0 ? cdempresa : session().cdempresa();
  // The payables written here belong to the stored entry: without its code
  // they would belong to none (and the deletion below would reach others).
  if (cdentrada == 0)
    throw core::ValidationError("A compra precisa ser gravada antes de gerar o contas a pagar.");
  // Only terms that have day rows are refused on a zero total; a receipt without terms, or with
  // terms that have no rows, goes on.
  if (vltotal == core::Currency() && cdcondpagto != 0 &&
      TGetSQL::getInt("select count(*) from itcondpagto where cdempresa=:e and cdcondpagto=:c",
                      {{"e", empresa}, {"c", cdcondpagto}}) > 0)
    throw core::ValidationError(
        "Condição de Pagamento possui parcelas mas o valor da nota está zerado.\r"
        "É necessário valor da nota para gerar o contas a pagar.");
  // Tested before GerarAutpagto, so a false result leaves the list in memory unchanged too.
  if (Existebaixaautpagto(cdentrada)) return false;
  // Built before the transaction opens: a missing supplier is refused before anything is deleted.
  GerarAutpagto();
  // The old payables go and the new ones come in together: a failure leaves
  // the stored ones as they were.
  platform::db::Transaction tr(session().confire());
  // Runs even when the new list is empty, so a receipt with cdcondpagto 0 loses its stored
  // payables and gets none in return.
  tr.execute("delete from autpagto where cdempresa=:e and cdentrada=:c", {{"e", empresa}, {"c", cdentrada}});
  for (const auto& a : autpagto) tr.execute(a->SQLInsert(), a->AllParams());
  tr.commit();
  return true;
}

// Completes payables that are already in the list. Values and due dates stay as they are, while
// codes, numbers and the fields taken from the document are set again on each call.
TEntrada& TEntrada::AtribuirAutPagto() {
  const auto n = static_cast<std::int32_t>(autpagto.Count());
  std::int32_t i = 0;
  for (auto& a : autpagto) {
    ++i;
    a->cdautpagto = TGerar::GerarCodigo("autpagto");
    a->cdstautpagto = 1;
    a->dtemissao = dtemissao;
    a->dtentrada = dtsaida;
    a->cdentrada = cdentrada;
    a->cdtpcobranca = cdtpcobranca;
    a->cdfornecedor = cdfornecedor;
    a->dsparcela = parcela(i, n);
    a->nuautpagto = NumeroAutpagto(nuentrada, n, i);
    // The account is filled in only where the row has none, and its code and number are copied as
    // a pair, so a row never mixes its own code with the document's number. The cost centre below
    // follows the same rule.
    if (a->cdplconta == 0) {
      a->cdplconta = cdplconta;
      a->nuplconta = nuplconta;
    }
    if (a->cdcntcusto == 0) {
      a->cdcntcusto = cdcntcusto;
      a->nucntcusto = nucntcusto;
    }
  }
  return *this;
}

// Reads tpentrada as it stands, so the type must have been loaded before. The terms are checked
// first, which leaves the rows unchanged on a refusal.
void TEntrada::AtualizarAutPagto() {
  if (tpentrada.boautpagto != "S") return;
  ConsistirCondpagto();
  AtribuirAutPagto();
}

}  // namespace orvane::receipts
