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

// "Negociação": a renegotiation of one customer's receivables with the titles
// entering it and the instalments replacing them; "Gerar" builds the
// instalments, "Processar" settles the titles and creates the new ones with
// their commission shares, "Desfazer" undoes a processed renegotiation.
class Tfrmnegociacao : public TfrmPlanoTitulos {
  Q_OBJECT
 public:
  explicit Tfrmnegociacao(QWidget* owner = nullptr);
  ~Tfrmnegociacao() override;
  static Tfrmnegociacao*& ativo();

  void actGerarExecute();
  void actProcessarExecute();
  void actDesfazerExecute();
  // "Imprimir": the slip of the current instalment's title, the slips of the
  // selected instalments' titles, the carnet of all of them (instalments not
  // processed into titles yet have none; nothing is printed without titles).
  enum class Boletos { Atual, Selecionados, Carne };
  void imprimirBoletos(Boletos quais);

 private:
  void abrirDetalhes(std::int64_t cdnegociacao) override;
  void regrasDetalhes() override;
  void registroMudou();
  // A title entered by its code into the current entry row, through its checks.
  void aceitarTitulo(std::int32_t cdduplicata);
  // The receivables search with the customer and status 1: the chosen titles
  // fill the current row and then new rows.
  void buscarTitulos();
  void atualizarAcoes() override;

};

}  // namespace orvane::finance::view
