#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::fiscal {
class TControllerFrmRegrast;
}

namespace orvane::fiscal::view {

// The tax-rule form ("Regra Situação Tributária"): the rule with its name,
// the grid of its lines (one per CFOP, state and regime, banded by tax) and,
// under it, the ST rows per state of the line chosen. The three queries keep
// their changes until "Salvar", which writes rule, lines and ST rows together
// in one transaction.
class TfrmRegrast : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmRegrast(QWidget* owner = nullptr);
  ~TfrmRegrast() override;

  // Opens the rule of that code; false when there is none.
  bool Abrir(std::int64_t codigo);
  // "Salvar": the ST row, then the line being edited are posted, then the
  // rule is saved with its lines and ST rows.
  void actSalvarExecute();
  // "Copiar": copies the rule on screen with its lines and ST rows and opens the copy.
  void actCopiarExecute();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  // The ST rows of every line of the rule; the grid shows those of the current line.
  platform::db::Query& qryitregrastmva() const { return *qryitregrastmva_; }
  platform::widgets::DataGrid* tbv() const { return tbv_; }
  platform::widgets::DataGrid* tbvitregrastmva() const { return tbvitregrastmva_; }

  // The form open now (null when none).
  static TfrmRegrast*& ativo();

 private:
  void criarCampos();
  void criarLinhas(QWidget* pai);
  void criarST(QWidget* pai);
  void focar(platform::db::Dataset& ds, const std::string& campo);
  // The ST grid shows the rows of the current line.
  void filtrarST();
  void abrirDetalhes();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  std::unique_ptr<platform::db::Query> qryitregrastmva_;
  std::unique_ptr<TControllerFrmRegrast> regras_;
  platform::widgets::DataGrid* tbv_ = nullptr;
  platform::widgets::DataGrid* tbvitregrastmva_ = nullptr;
  std::vector<int> ouvintes_;
};

// The form's action, its record opener and the searches it uses, for the main window.
void registerForms();

}  // namespace orvane::fiscal::view
