#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/search/controller/localizar_itordcompra.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

// "Localizar Lote de Entrada": the lots of purchase-order items are chosen
// for the production order's lots out. The chosen rows' item codes, one per
// line; nothing when cancelled. Rows of the second item status are drawn in
// blue bold; the weight, moisture and colour footers follow the marked rows
// (all rows while none is marked).
class TfrmLocalizarItOrdCompra : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarItOrdCompra(QWidget* parent = nullptr);
  ~TfrmLocalizarItOrdCompra() override;

  std::string Localizar();
  // The item codes of the marked rows, each once, in the grid's order.
  std::vector<std::int64_t> Selecionados();
  TLocalizarItOrdCompra& modeloItOrdCompra() const { return *modelo_; }
  // The style of a result row: blue bold for the second item status.
  platform::widgets::RowStyle EstiloLinha(const platform::db::Dataset& linha) const;

 protected:
  void LerCriterios() override;
  void Localizado() override;

 private:
  TfrmLocalizarItOrdCompra(std::unique_ptr<TLocalizarItOrdCompra> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarItOrdCompra> modelo_;
  std::int64_t destacado_ = 0;
};

std::string LocalizarItOrdCompra();
void registrarPesquisaItOrdCompra();

}  // namespace orvane::ui::view
