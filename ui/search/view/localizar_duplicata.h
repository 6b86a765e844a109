#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/column.h"
#include "ui/search/controller/localizar_duplicata.h"
#include "ui/search/view/localizar_titulo.h"

class QCheckBox;
class QComboBox;

namespace orvane::ui::view {

// "Localizar Contas a Receber": the receivables by customer, status, dates,
// values, account, cost centre, representative and slip data, with the
// fine and the day's interest of each row; "Baixar", "Excluir" and the
// prints reach the finance screens through acoesDuplicata().
class TfrmLocalizarDuplicata : public TfrmLocalizarTitulo {
  Q_OBJECT
 public:
  // A row's font: the colour of its settlement account, bold; without one the
  // status colour (red bold and struck out, other colours bold).
  static platform::widgets::RowStyle EstiloLinha(const platform::db::Dataset& row);
  explicit TfrmLocalizarDuplicata(QWidget* parent = nullptr);
  ~TfrmLocalizarDuplicata() override;
  TLocalizarDuplicata& modeloDuplicata() { return *modelo_; }
  // Presets: a customer or a status given fixes its control; none frees it.
  void preparar(const std::string& cdcliente, const std::string& cdstduplicata);
  // The selected rows in grid order (the current row when none is selected).
  std::vector<TLocalizarDuplicata::Linha> selecionadas();

  void actBaixarExecute();
  void actExcluirExecute();
  void actImprimirBoletoExecute();
  void actImprimirCarneExecute();
  void actImprimirDuplicataExecute();
  void actEmailBoletoExecute();
  void actEmailCarneExecute();
  void actAlterarPlcontaExecute();

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarDuplicata(std::unique_ptr<TLocalizarDuplicata> m, QWidget* parent);
  void atualizarExcluir();
  std::unique_ptr<TLocalizarDuplicata> modelo_;
  QCheckBox* ckbsaldoaberto_ = nullptr;
  QComboBox* cbxtppessoa_ = nullptr;
};

// The chosen `cdduplicata`, 0 when cancelled.
std::int64_t LocalizarDuplicata(const std::string& cdcliente, const std::string& cdstduplicata);
// The codes of the selected rows joined by a carriage return, empty when cancelled.
std::string LocalizarDuplicatasTexto(const std::string& cdcliente, const std::string& cdstduplicata);
// The selected titles as rows (code, company and number among them), with
// only the status preset; empty when cancelled. The bank-move form's search.
std::vector<TLocalizarDuplicata::Linha> LocalizarDuplicatasLista(const std::string& status);
void registrarPesquisasDuplicata();

}  // namespace orvane::ui::view
