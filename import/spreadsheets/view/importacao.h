#pragma once
#include <cstdint>
#include <memory>

#include "import/spreadsheets/orm/importacao.h"
#include "ui/record/view/record_form_window.h"

class QAction;

namespace orvane::platform::db {
class Query;
}

namespace orvane::import::view {

// The record form "Importação": an import definition (name, target table,
// type) with its items (column, cell, fixed value, auxiliary table and
// column), "Buscar Campos" (one item per column of the table, while the
// definition is edited) and "Importar" (runs the saved definition over a
// chosen spreadsheet, then "Importação concluída!").
class TfrmImportacao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmImportacao(QWidget* owner = nullptr);
  ~TfrmImportacao() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actBuscarCamposExecute();
  void actImportarExecute();
  static TfrmImportacao*& ativo();

 private:
  // The record shown copied into the definition, its items from the rows.
  void lerDefinicao();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  TImportacao importacao_;
  std::int64_t codigoExcluido_ = 0;
};

// Registers the form (Importação > Excel > Importação), the product sheets of
// the same menu and the product query screen's stock processes.
void registerImportForms();

}  // namespace orvane::import::view
