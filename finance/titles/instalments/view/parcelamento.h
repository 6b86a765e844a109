#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QAction;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// "Parcelamento": an instalment plan of payables with the titles entering it
// and the instalments replacing them; "Gerar" builds the instalments,
// "Processar" settles the titles and creates the new ones, "Desfazer" undoes
// a processed plan.
class Tfrmparcelamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmparcelamento(QWidget* owner = nullptr);
  ~Tfrmparcelamento() override;
  static Tfrmparcelamento*& ativo();
  bool Abrir(std::int64_t codigo);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryentrada() const { return *qryentrada_; }
  platform::db::Query& qrysaida() const { return *qrysaida_; }

  void actSalvarExecute();
  void actGerarExecute();
  void actProcessarExecute();
  void actDesfazerExecute();
  // vlentrada, vltotal and vlsaida of the header from the two grids.
  void AtualizarTotais();

 private:
  void abrirDetalhes(std::int64_t cdparcelamento);
  void regrasDetalhes();
  void registroMudou();
  // A title entered by its code into the current entering row, through its checks.
  void aceitarTitulo(std::int32_t cdautpagto);
  // The payables search with the row's supplier and status 1: the chosen
  // titles fill the current row and then new rows.
  void buscarTitulos();
  void atualizarAcoes();
  std::int64_t codigoAtual() const;

  std::unique_ptr<platform::db::Query> qry_, qryentrada_, qrysaida_;
  platform::widgets::DataGrid *grdentrada_ = nullptr, *grdsaida_ = nullptr;
  QAction *actprocessar_ = nullptr, *actdesfazer_ = nullptr;
  std::int64_t fornecedorAtual_ = 0;
  bool validar_ = true;
};

}  // namespace orvane::finance::view
