#pragma once
#include <cstdint>
#include <memory>

#include "finance/titles/instalments/view/form_plano.h"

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
class Tfrmparcelamento : public TfrmPlanoTitulos {
  Q_OBJECT
 public:
  explicit Tfrmparcelamento(QWidget* owner = nullptr);
  ~Tfrmparcelamento() override;
  static Tfrmparcelamento*& ativo();

  void actGerarExecute();
  void actProcessarExecute();
  void actDesfazerExecute();

 private:
  void abrirDetalhes(std::int64_t cdparcelamento) override;
  void regrasDetalhes() override;
  void registroMudou();
  // A title entered by its code into the current entering row, through its checks.
  void aceitarTitulo(std::int32_t cdautpagto);
  // The payables search with the row's supplier and status 1: the chosen
  // titles fill the current row and then new rows.
  void buscarTitulos();
  void atualizarAcoes() override;

  std::int64_t fornecedorAtual_ = 0;
};

}  // namespace orvane::finance::view
