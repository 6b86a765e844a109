#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "finance/bank/statements/controller/aprovar_conciliado.h"
#include "finance/bank/statements/controller/lote_medicamento.h"

class QPushButton;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// "Aprovar Pré-Conciliado" over TControllerAprovarConciliado: the proposed
// moves with a check box each ("Conciliado", all ticked at first) and, under
// each, the line it was proposed for. The same form is the medicine-lot
// dialog ("Inserir Lote de Medicamento") over TControllerInserirLote.
class Tfrmdlgaprovarconciliado : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgaprovarconciliado(QWidget* parent = nullptr);
  ~Tfrmdlgaprovarconciliado() override;

  // Proposes moves of kind `tipo` for the lines; shows the dialog when there
  // is one; true when the approved ones were written.
  static bool AprovarPreConciliar(const std::vector<std::int32_t>& extratos, const std::string& tipo,
                                  const std::string& bodtconciliacao);
  // The medicine-lot dialog; true when the lots were written.
  static bool InserirLote();

  TControllerAprovarConciliado& controlador() { return c_; }
  TControllerInserirLote& lotes() { return lotes_; }
  platform::db::Dataset& propostas() const { return *propostas_; }
  platform::db::Dataset& linhas() const { return *linhas_; }
  platform::db::Dataset& lote() const { return *lote_; }
  platform::widgets::DataGrid* grdproposta() const { return grdproposta_; }
  platform::widgets::DataGrid* grdlote() const { return grdlote_; }
  QPushButton* btnok() const { return ok_; }
  void btnokClick();

 private:
  void mostrarPropostas();
  void montarLote();
  // The lot rows as the rules read them, and the current row's index.
  std::size_t lerLote();

  TControllerAprovarConciliado c_;
  TControllerInserirLote lotes_;
  std::string bodt_;
  bool modoLote_ = false;
  std::unique_ptr<platform::db::Dataset> propostas_, linhas_, lote_;
  platform::widgets::DataGrid *grdproposta_ = nullptr, *grdlote_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace orvane::finance::view
