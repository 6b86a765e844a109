#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::services {

// A billing run's status. The rows are installation data; the code fixes
// three of them (kStFaturamento*).
class TStFaturamento : public persistence::TPersistentObject {
  ORVANE_RECORD(TStFaturamento)
 public:
  std::int32_t cdstfaturamento = 0;
  std::string nmstfaturamento;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::string bogerarpedido;
  std::string bogerarsaida;
  std::string bogerarcdbarra;
};

// The status a run's orders return to when the file orders are deleted, the
// status once its orders are produced (or its invoices deleted), and the status
// once its invoices, items and receivables are written.
inline constexpr std::int32_t kStFaturamentoAberto = 1;
inline constexpr std::int32_t kStFaturamentoPedidos = 2;
inline constexpr std::int32_t kStFaturamentoFaturado = 4;

// The billing type: the invoice type, terms and collection kind of a run's
// invoices, where their lines come from and the options of the run's screens.
class TTpFaturamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpFaturamento)
 public:
  std::int32_t cdtpfaturamento = 0;
  std::string nmtpfaturamento;
  std::int32_t cdtpsaida = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdtpcobranca = 0;
  std::string bopedido = "N";
  std::string bocliente = "N";
  std::string boproduto = "N";
  std::string bocampanha = "N";
  std::int32_t cdtppedidocampanha = 0;
  std::int32_t cdtppedidoarquivo = 0;
  std::int32_t cdtppedidomensalidade = 0;
  std::int32_t cdtpfaturamentomodelo = 0;
  std::int32_t cdprodutomensalidade = 0;
  std::string bomensalidadeproporcional = "N";
  std::int32_t nudiascarenciamensalidade = 0;
  std::int32_t cdprodutosubtotal = 0;
  std::int32_t cdprodutoreembolso = 0;
  std::string bodtvencimentofixa = "N";
  std::string dshistorico;
  std::string boperiodo = "N";
  std::string bonfse = "N";
  std::string bonfsenenviarsedebito = "N";
  std::int32_t cdeventoemail = 0;
  std::int32_t cdrota = 0;
  core::Currency vlminimo;
  core::Currency vlacrescimo;
  std::int32_t nudia = 0;

  // Refuses a type without a profile model, and the association model without
  // its monthly-fee order type.
  void CheckTpMensalidade() const;
  // A monthly-fee type: a product list without a customer list.
  bool IsMensalidade() const;
  // Stores a copy of the type with the next code, named with that code
  // appended; the copy's code, 0 when the type does not exist.
  static std::int32_t Copiar(std::int32_t cdtpfaturamento);
};

// A billing run: the batch that bills many customers at once for a period.
class TFaturamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TFaturamento)
 public:
  std::int32_t cdfaturamento = 0;
  std::int32_t cdstfaturamento = 0;
  std::int32_t cdtpfaturamento = 0;
  std::int32_t cdsetboleto = 0;  // 0: each customer's bank account chooses its setting
  core::Date dtfaturamento;
  core::Date dtvencimento;
  core::Date dtinicio;
  core::Date dttermino;

  TTpFaturamento tpfaturamento;  // not a column
  TStFaturamento stfaturamento;  // not a column

  // Loads the run of the session company with its type and status; false
  // when no run has the code.
  bool Carregar(std::int32_t codigo);
  // The due date of a receivable of a customer with monthly-fee day `dia`:
  // the run's due date unless the type bills orders with a movable due date,
  // then that day in the due date's month, or the next month when earlier,
  // lowered to the month's last day.
  core::Date ObterDtvencimento(std::int32_t dia) const;
  // The type's history template with the billing month in single quotes.
  std::string GerarDSHistoricoTipo() const;
};

void registerBillingRecords();

}  // namespace orvane::services
