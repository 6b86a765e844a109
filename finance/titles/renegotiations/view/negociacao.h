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

// "Negociação": a renegotiation of one customer's receivables with the titles
// entering it and the instalments replacing them; "Gerar" builds the
// instalments, "Processar" settles the titles and creates the new ones with
// their commission shares, "Desfazer" undoes a processed renegotiation.
class Tfrmnegociacao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmnegociacao(QWidget* owner = nullptr);
  ~Tfrmnegociacao() override;
  static Tfrmnegociacao*& ativo();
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
  // "Imprimir": the slip of the current instalment's title, the slips of the
  // selected instalments' titles, the carnet of all of them (instalments not
  // processed into titles yet have none; nothing is printed without titles).
  enum class Boletos { Atual, Selecionados, Carne };
  void imprimirBoletos(Boletos quais);

 private:
  void abrirDetalhes(std::int64_t cdnegociacao);
  void regrasDetalhes();
  void registroMudou();
  // A title entered by its code into the current entry row, through its checks.
  void aceitarTitulo(std::int32_t cdduplicata);
  // The receivables search with the customer and status 1: the chosen titles
  // fill the current row and then new rows.
  void buscarTitulos();
  void atualizarAcoes();
  std::int64_t codigoAtual() const;

  std::unique_ptr<platform::db::Query> qry_, qryentrada_, qrysaida_;
  platform::widgets::DataGrid *grdentrada_ = nullptr, *grdsaida_ = nullptr;
  QAction *actprocessar_ = nullptr, *actdesfazer_ = nullptr;
  bool validar_ = true;
};

}  // namespace orvane::finance::view
