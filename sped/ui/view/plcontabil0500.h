#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::sped::view {

// "Plano Contas 0500 PIS/COFINS": an account of the chart register 0500 of
// EFD-Contribuições reads (table plcontabil0500), with the registers it counts
// for and its CFOP rows (itplcontabil0500), saved together. A new account
// takes its code from the table's generator as it is saved.
class TfrmPlContabil0500 : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmPlContabil0500(QWidget* owner = nullptr);
  ~TfrmPlContabil0500() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitplcontabil0500() const { return *qryit_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  // The CFOP search into the current CFOP row.
  void actLocalizarCfopExecute();
  static TfrmPlContabil0500*& ativo();

 private:
  void atualizarCabecalho();
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  QLabel* pnl_ = nullptr;
  std::int64_t codigoExcluido_ = 0;
};

// Registers the form for "actplcontabil0500" and its opener.
void registrarPlContabil0500();

}  // namespace orvane::sped::view
