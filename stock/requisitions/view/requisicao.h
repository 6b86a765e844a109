#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/widgets/column.h"
#include "stock/requisitions/controller/requisicao.h"
#include "ui/record/view/record_form_window.h"

class QAction;
class QLabel;

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::stock::view {

// "Requisição de Material": the header and items of a material requisition,
// the stock moves made for it, and the settlement ("Baixar"), the return
// ("Devolver"), the copy and the item and move deletions. Each save raises the
// revision number and writes one revision row.
class Tfrmrequisicao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmrequisicao(QWidget* owner = nullptr);
  ~Tfrmrequisicao() override;
  bool Abrir(std::int32_t codigo);
  static Tfrmrequisicao*& ativo();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitrequisicao() const { return *qryit_; }
  platform::db::Query& qryconsulta() const { return *qrymov_; }
  platform::widgets::DataGrid& gradeItens() const { return *gradeit_; }
  platform::widgets::DataGrid& gradeMovimentos() const { return *grademov_; }
  TControllerRequisicao& controller() { return c_; }
  // The item grid's colours: an inactive product's name, the open, served
  // and stock quantities.
  static platform::widgets::RowStyle EstiloItem(const platform::db::Dataset& row, const std::string& campo,
                                                platform::widgets::RowStyle linha);

  void actSalvarExecute();
  // "Excluir": the record's delete (its own question); once deleted, the
  // production orders its items named are moved back.
  void actExcluirExecute();
  void actBaixarExecute();
  void actDevolverExecute();
  // "Gerar Solic. Compras": a purchase request of the requisition's items
  // (the move dialog's request mode), opened in its form.
  void actGerarSolicitacaoExecute();
  void actCopiarExecute();
  void actExcluirItemExecute();
  void actExcluirMovtoExecute();
  void NovoItem();
  // F11 in an item cell: the product (with the type's stock limit), cost
  // centre or account search, or the weight calculator.
  void BuscarNaCelula();
  // "Centro Custo" / "Plano Contas": the chosen number into every item.
  void PreencherItens(const std::string& campo, const std::string& tabela);

 protected:
  void aoMostrar() override;

 private:
  void abrirItens(std::int64_t cdrequisicao);
  void regrasItens();
  void registroMudou();
  void atualizarAcoes();
  void lerTela();
  void reabrir();
  void tipoMudou();
  std::int64_t codigoAtual() const;
  void criarExibir();
  void abrirTabela(const std::string& tabela, std::int64_t codigo);
  static std::string colunaAtual(platform::widgets::DataGrid& g);

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::unique_ptr<platform::db::Query> qrymov_;
  platform::widgets::DataGrid* gradeit_ = nullptr;
  platform::widgets::DataGrid* grademov_ = nullptr;
  QWidget* dtprevista_ = nullptr;
  QLabel* nmfuncionario_ = nullptr;
  TControllerRequisicao c_;
  bool salvando_ = false;
  bool excluindo_ = false;
};

}  // namespace orvane::stock::view
