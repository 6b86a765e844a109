#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

class QLabel;
class QMenu;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::stock {
class TControllerFrmProduto;
}

namespace orvane::stock::view {

// The product form ("Produto", Cadastro › Produto and "produto 15" in the
// command box): the product row with its customer-type prices, the layout the
// company and the product type decide, the code modes of the code edit (F8),
// prices and markups, the group's defaults, the save road, the history page
// "Consulta" and the options. The rules are
// stock/products/controller/frm_produto.h; the controls are named by the
// columns they edit, the boxes "gbx...", the pages "tbs...".
class TfrmProduto : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmProduto(QWidget* owner = nullptr);
  ~TfrmProduto() override;
  static TfrmProduto*& ativo();

  bool Abrir(std::int64_t codigo);
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryprodutotpcliente() const { return *qrytpcliente_; }
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  TControllerFrmProduto& regras() const { return *ctl_; }
  platform::widgets::DataGrid& grdprodutotpcliente() const { return *grdtpcliente_; }
  platform::widgets::DataGrid& grdconsulta() const { return *grdconsulta_; }
  // The history list shown ("cliente", "saida", ...; empty for none).
  const std::string& consultaAtiva() const { return consultaAtiva_; }
  void Consultar(const std::string& chave);
  // A double click on the history grid at the field `campo` of the current row.
  void AbrirDaConsulta(const std::string& campo);

  // "Salvar": the save road, then the record controller's save.
  void actSalvarExecute();
  void actExcluirExecute();
  // Enter in the code edit with its text, by the code mode.
  void CodigoDigitado();
  // F8 in the code edit.
  void ProximoModo();
  void actAplicarConfiguracaoGrupoExecute();
  void actAdicionarTpClienteExecute();
  void actCopiarExecute();

 protected:
  void aoMostrar() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void criarCabecalhoProduto();
  void criarCadastro(QWidget* pagina);
  void criarOutrasPaginas();
  void criarConsulta(QWidget* pagina);
  void criarOpcoesProduto();
  void ligarRegras();
  void mostrarControle(const std::string& nome, bool visivel);
  void atualizarTitulo();
  void consultaVisivel(bool visivel);
  std::int64_t codigoAberto() const;
  void abrirTabela(const std::string& tabela);
  void abrirNoMain(const std::string& tabela, std::int64_t codigo);

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrytpcliente_;
  std::unique_ptr<platform::db::Query> qryconsulta_;
  std::unique_ptr<TControllerFrmProduto> ctl_;
  platform::widgets::DataGrid* grdtpcliente_ = nullptr;
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  QLabel* lblcodigo_ = nullptr;
  QLabel* pnl_ = nullptr;
  QMenu* consultaMenu_ = nullptr;
  std::string consultaAtiva_;
  // What the company's and the type's rows last gave each control.
  std::map<std::string, bool> visivel_;
  std::int64_t excluindo_ = 0;
  std::vector<std::string> retidas_;
};

// Registers the product screens: the product form ("actProduto", the record
// opener "produto"), the product type and grade forms, the product manager,
// the product and movement query screens.
void registerProductForms();

}  // namespace orvane::stock::view
