#pragma once
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::ui {
class TControllerCxGrid;
}

namespace orvane::accounting::view {

// "Tipo de Rateio": a named split of a value in percentages over accounts,
// cost centres and employees, of one nature, which the apportionment dialog
// applies. Header and items are saved together in one transaction.
class TfrmTpRateio : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmTpRateio(QWidget* owner = nullptr);
  ~TfrmTpRateio() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryittprateio() const { return *qryit_; }
  platform::widgets::DataGrid& grid() const { return *grid_; }
  // "Salvar": the pending item posted, the natures, at least one item, the
  // percentages adding up to 100, then header and items in one transaction.
  void actSalvarExecute();
  // A new item below the type (the type posted first when it is new).
  void NovoItem();
  static TfrmTpRateio*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarItens(QWidget* pagina);
  void abrirItens(std::int64_t cdtprateio);
  // The item rows' own rules: new codes, the link to the type, the field checks.
  void regrasItens();
  int natureza() const;

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::unique_ptr<ui::TControllerCxGrid> layouts_;
  platform::widgets::DataGrid* grid_ = nullptr;
};

// The main window's "Rateio" (Tabelas > Tipo) opens the form.
void registerApportionmentForms();

}  // namespace orvane::accounting::view
