#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"
#include "ui/record/view/tela_relatorio.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::finance::view {

// The cheque record form ("Cheque", actcheque) on the record-form controller;
// the save's checks are TControllerCheque's.
class Tfrmcheque : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmcheque(QWidget* owner = nullptr);
  ~Tfrmcheque() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  // The open form, through which the main form opens a cheque by its code.
  static Tfrmcheque*& ativo();

 private:
  void criarCampos();
  void mostrarDevolucao();
  void mostrarMascaras();
  std::unique_ptr<platform::db::Query> qry_;
};

// The cheque reports screen ("Consulta Cheque", actconsultacheque).
class TfrmConsultaCheque : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit TfrmConsultaCheque(QWidget* owner = nullptr);
  ~TfrmConsultaCheque() override;
  // The filter text "Gerar" hands to the print form for the screen's state.
  std::string filtro() const;
  // The report and filter of the last "Gerar" (for tests; printing is the print form's).
  std::int32_t ultimoRelatorio() const { return ultimo_; }
  // The kind of the customer key: 0 "Código", 1 "CNPJ", 2 "CPF" (F8 cycles).
  int modoCliente() const;

 protected:
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;

 private:
  std::int32_t ultimo_ = 0;
};

}  // namespace orvane::finance::view
