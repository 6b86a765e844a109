#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stock/moves/controller/movto.h"
#include "ui/record/view/record_form_window.h"

class QAction;
class QLabel;

namespace orvane::app {
class JanelaPrincipal;
}

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::stock::view {

// "Movimentação de Estoque": a stock move written, edited and deleted by hand,
// its header with the documents that produced it and its items. A move of a
// requisition, or with an item in a fiscal book, is shown but not edited or
// deleted; saving applies the rows with the lot effects in one transaction.
class Tfrmmovto : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmmovto(QWidget* owner = nullptr);
  ~Tfrmmovto() override;
  bool Abrir(std::int32_t codigo);
  static Tfrmmovto*& ativo();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  platform::widgets::DataGrid& grade() const { return *grade_; }
  TControllerMovto& controller() { return c_; }

  void actEditarExecute();
  void actSalvarExecute();
  void actExcluirExecute();
  void NovoItem();
  // Opens the document of a link (its table word and the header's code column).
  void AbrirVinculo(const std::string& tabela, const std::string& campoCodigo);
  // "Abrir Produto": the current item's product in the product form.
  void AbrirProduto();
  // F11 in an item cell: the product, cost-centre or chart-of-accounts search.
  void BuscarNaCelula();

 protected:
  void aoMostrar() override;

 private:
  void abrirItens(std::int64_t cdmovto);
  void regrasItens();
  void registroMudou();
  void atualizarAcoes();
  void lerTela(TMovto& m);
  void tipoMudou();
  void regraEstoque();
  bool itemNoLivro() const;
  std::int64_t codigoAtual() const;
  app::JanelaPrincipal* janela() const;
  bool podeAbrirProduto() const;

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  platform::widgets::DataGrid* grade_ = nullptr;
  struct Vinculo {
    std::string campo, tabela, codigo;
    QLabel* rotulo = nullptr;
    QLabel* valor = nullptr;
  };
  std::vector<Vinculo> vinculos_;
  QAction* abrirProduto_ = nullptr;
  TControllerMovto c_;
  bool convertendo_ = false;
};

}  // namespace orvane::stock::view
