#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "reports/print/classe/print.h"

namespace orvane::purchasing {

// One weighing of a container bought by weight: gross and tare give the net
// quantity; Inserir adds it as an item of the open order of the same type,
// supplier, carrier and emission date, or starts that order with the type's
// next lot.
class TOrdcompraPesagem {
 public:
  TOrdCompra ordcompra;
  std::int32_t cdtpordcompra = 0;
  std::int64_t cdfornecedor = 0;
  std::int64_t cdfornecedortransportadora = 0;
  std::int64_t cdtransportadorafornecedor = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdtpitordcompra = 0;
  std::int32_t cdcertificacao = 0;
  std::int32_t cdtpflorada = 0;
  double qtitem = 0;
  core::Date dtemissao;
  std::string dsobservacao;
  // Of the last insert.
  std::int32_t cditordcompra = 0;
  std::string nulote;
  std::int32_t nusequencia = 0;

  double psbruto() const { return psbruto_; }
  double pstara() const { return pstara_; }
  // Negative weights are refused ("Peso bruto não pode ser negativo.", "Peso tara não pode ser negativo.").
  void setPsbruto(double v);
  void setPstara(double v);

  // The checks of the dialog's "&Ok" in their order on the weights typed, the
  // question of a net weight outside 270 to 330 (false when the person says
  // No), the weights taken, then the insert; false when nothing was written.
  bool Confirmar(double bruto, double tara);
  // The same on the weights already taken.
  bool Confirmar();
  // Writes the weighing in one transaction: the open order is found or
  // created under a lock on the order type's row, so two stations never open
  // two orders or draw one lot; the container number follows the highest one
  // the order ever gave (its items' and the order's `nupesagem`), so a deleted
  // container's number is never given again. True when it returns (a refusal
  // raises).
  bool Inserir();
  // The label of the last weighing: the order type's user report
  // (`cdreportuserpesagem`) over the item just inserted.
  reports::TParamReport Etiqueta() const;

 private:
  double psbruto_ = 0;
  double pstara_ = 0;
};

}  // namespace orvane::purchasing
