#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "purchasing/quotations/controller/pedidomaterial.h"
#include "ui/record/view/record_form_window.h"

class QGridLayout;
class QLabel;
class QMenu;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::purchasing::view {

// "Cotação": a material order (purchase quotation) with its header, items,
// the "Fornecedor" tab (the suppliers asked, their quote rows by the focused
// item and by the focused supplier, the supplier actions) and the status
// history. The rows are edited in
// cached updates and stored together at save; the rules that do not depend
// on the screen are purchasing/quotations/controller/form_pedidomaterial.h.
class TfrmPedidoMaterial : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmPedidoMaterial(QWidget* owner = nullptr);
  ~TfrmPedidoMaterial() override;
  bool Abrir(std::int32_t codigo);
  static TfrmPedidoMaterial*& ativo();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qryit_; }
  platform::db::Query& qryfornecedor() const { return *qryforn_; }
  // Every quote row of the order; "Cotação" shows those of the focused item,
  // "Vencedor" those of the focused supplier.
  platform::db::Query& qrycotacao() const { return *qrycot_; }
  TControllerPedidoMaterial& controller() { return c_; }

  void actSalvarExecute();
  void actExcluirExecute();
  void actCopiarExecute();
  void actStatus(std::int32_t cdstpedidomaterial);
  void actDefinirVencedorMenorPrecoExecute();
  void actAdicionarFornecedoresExecute();
  void actEnviarEmailExecute();
  void actImportarCotacaoExecute();
  void actGerarOrdCompraExecute();
  void actVencedorExecute();
  void actImprimir447Execute();

 protected:
  void aoMostrar() override;

 private:
  void regrasItens();
  void regrasFornecedores();
  void regrasCotacoes();
  void abrirDetalhes(std::int64_t cdpedidomaterial);
  void registroMudou();
  void lerTela();
  // The order as the datasets hold it now.
  void lerPedido(TPedidoMaterial& p);
  void tipoMudou();
  void atualizarAcoes();
  // "Cotação" shows the quote rows of the focused item, "Vencedor" those of
  // the focused supplier.
  void filtrarCotacoes();
  void reabrir();
  // Opens the record in its form through the main window (outside editing).
  void abrirTabela(const std::string& tabela, std::int64_t codigo);
  std::int64_t codigoAtual() const;
  // The quote rows of a supplier (all items) or of an item (all suppliers).
  template <class F>
  void paraCadaCotacao(const char* campo, std::int64_t codigo, F&& f);
  void novaCotacao(std::int32_t cditpedidomaterial, std::int64_t cdfornecedor, double qtitem, bool recicms,
                   bool recipi, core::Date entrega, const std::string& nmproduto);
  void criarMenuStatus();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::unique_ptr<platform::db::Query> qryforn_;
  std::unique_ptr<platform::db::Query> qrycot_;
  std::unique_ptr<platform::db::Query> qryhst_;
  platform::widgets::DataGrid* gradeit_ = nullptr;
  platform::widgets::DataGrid* gradeforn_ = nullptr;
  platform::widgets::DataGrid* gradecot_ = nullptr;
  platform::widgets::DataGrid* gradevenc_ = nullptr;
  std::int64_t itemMostrado_ = -2;
  std::int64_t fornecedorMostrado_ = -2;
  QWidget* comprador_ = nullptr;
  QWidget* finalidade_ = nullptr;
  QWidget* tpfornecedor_ = nullptr;
  // The header's last two lines: each place a caption (or a box) and its
  // control, laid three a line in this order, those the type hides taking none.
  QGridLayout* cabecalho_ = nullptr;
  std::vector<std::pair<QWidget*, QWidget*>> lugares_;
  void arrumarLugares();
  QWidget* tpaplicacao_ = nullptr;
  QWidget* dsaplicacao_ = nullptr;
  QMenu* menuStatus_ = nullptr;
  QAction* status_ = nullptr;
  TControllerPedidoMaterial c_;
  bool salvando_ = false;
  bool excluindo_ = false;
  bool calculando_ = false;
  bool atualizando_ = false;
  bool contatoDigitado_ = false;
};

}  // namespace orvane::purchasing::view
