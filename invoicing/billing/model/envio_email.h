#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/dataset.h"

namespace orvane::services {

// A receivable to e-mail with its addresses (";"-separated).
struct TFaturamentoEmailDuplicata {
  std::int32_t cdfaturamento = 0;
  std::int32_t cdduplicata = 0;
  std::string nuduplicata;
  core::Currency vlduplicata;
  core::Date dtvencimento;
  std::int64_t cdcliente = 0;
  std::string nmcliente;
  std::int32_t cdsaida = 0;
  std::int32_t cdsetboleto = 0;
  std::string listaemail;
};

class TFaturamentoEmailDuplicataList {
 public:
  std::vector<std::unique_ptr<TFaturamentoEmailDuplicata>> items;
  TFaturamentoEmailDuplicata* New();
  bool empty() const { return items.empty(); }
  std::size_t size() const { return items.size(); }
};

// The run's receivables "Boleto (todos)" e-mails: those whose customer has
// slip addresses and whose invoice has no NF-e access key, in receivable
// number order.
TFaturamentoEmailDuplicataList ListarEmailDuplicatas(std::int32_t cdfaturamento);
// The run's receivables "NFS-e + Fatura" e-mails: those with a slip setting
// whose customer has slip addresses and whose invoice has its access key (the
// NFS-e was authorised), of the codes given; all of the run when none is.
TFaturamentoEmailDuplicataList ListarEmailNFSeDuplicatas(std::int32_t cdfaturamento,
                                                         const std::vector<std::int64_t>& duplicatas);

// The slip report's filter of one receivable of a run.
std::string WhereBoletoDuplicata(std::int32_t cdfaturamento, std::int32_t cdduplicata);
// The filter and order of the run's slips in report 643: the run's
// receivables (`duplicatas`, codes joined by ", ", narrows them), by customer
// and invoice item, the route's stops first when `cdrota` is given; by
// `ordem` first (a column of the receivables' grid, ascending with `crescente`)
// when the person sorted the grid.
std::string WhereBoleto(std::int32_t cdfaturamento, const std::string& duplicatas, std::int32_t cdrota,
                        const std::string& ordem = {}, bool crescente = true);

// The rows of "Envio de Email" (a memory table the screen's grid shows and
// edits: the person marks rows and corrects addresses) and their sending:
// the marked rows one by one, or every row not sent yet in batches, with
// the pauses taken from the clock given (the program's wait by default).
class TEnvioEmailFaturamento {
 public:
  // Sends the table's current row (its LISTAEMAIL as it stands).
  using Envio = std::function<void(platform::db::Dataset& linha)>;
  // Waits that many milliseconds.
  using Espera = std::function<void(std::int64_t ms)>;

  TEnvioEmailFaturamento(const TFaturamentoEmailDuplicataList& lista, Envio envio, Espera espera = {});

  platform::db::Dataset& mtb() { return mtb_; }
  // True once "Enviar" sent a row.
  bool enviado() const { return enviado_; }

  void SelecionarTudo();
  void DesmarcarTudo();
  void InverterSelecao();
  // "Enviar": every marked row, 2 s apart; each sent row is unmarked, shown
  // as sent and its invoice recorded as e-mailed. The number sent.
  int Enviar();
  // Refuses a batch size or pause the person left empty or at zero (no
  // `faixa`: the size box left empty).
  static void ValidarFaixa(std::optional<int> faixa, std::int64_t msFaixa, std::int64_t msEmail);
  // "Enviar Todos": the rows not sent yet, `faixa` at a time, `msEmail`
  // after each e-mail and `msFaixa` after each full batch that more rows
  // follow; each send is recorded on its row and invoice as with "Enviar",
  // so a second run sends nothing again. The number sent.
  int EnviarTodos(std::optional<int> faixa, std::int64_t msFaixa, std::int64_t msEmail);

 private:
  void enviarLinha();
  template <class F>
  void cadaLinha(F&& f);
  platform::db::Dataset mtb_;
  Envio envio_;
  Espera espera_;
  bool enviado_ = false;
};

}  // namespace orvane::services
