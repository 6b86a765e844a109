#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::sales {
class TControllerFrmListaPreco;
}

namespace orvane::sales::view {

// The price-list form ("Lista Preço"): the list with its name, status and
// the flag that clears a typed discount where the product has no automatic
// one, over the grid of its price lines. List and lines keep their changes
// until "Salvar", which writes them together in one transaction.
class TfrmListaPreco : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmListaPreco(QWidget* owner = nullptr);
  ~TfrmListaPreco() override;

  // Opens the list of that code; false when there is none.
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  // "Copiar": copies the list on screen with its lines and opens the copy.
  void actCopiarExecute();
  // "Condição de Pagamento": the table of the payment terms allowed with the
  // list, then the list's text of them refreshed.
  void actCondpagtoExecute();
  // The product search of the code column: one line per product chosen.
  void buscarProdutos();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  platform::widgets::DataGrid* tbv() const { return tbv_; }
  TControllerFrmListaPreco& regras() const { return *regras_; }

  // The form open now (null when none).
  static TfrmListaPreco*& ativo();

 private:
  void criarGrade();
  void focar(platform::db::Dataset& ds, const std::string& campo);

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  std::unique_ptr<TControllerFrmListaPreco> regras_;
  platform::widgets::DataGrid* tbv_ = nullptr;
};

// The form's action and its record opener, for the main window.
void registerPriceListForms();

}  // namespace orvane::sales::view
