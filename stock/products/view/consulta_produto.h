#pragma once
#include <string>
#include <vector>

#include "stock/products/controller/consulta_produto_relatorio.h"
#include "ui/record/view/tela_relatorio.h"

class QCheckBox;
class QComboBox;

namespace orvane::stock::view {

// "Consulta Produto" (Consultas › Produto): the stock and product reports
// with their filter tabs, dates and options, printed through the print form,
// the labels, and the stock utilities under "Função". The rules are
// stock/products/controller/consulta_produto_relatorio.h.
class TfrmConsultaProduto : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit TfrmConsultaProduto(QWidget* owner = nullptr);
  ~TfrmConsultaProduto() override;

  FiltroConsultaProduto filtro() const;
  // The request of the last report printed (printing is the print form's).
  const PedidoRelatorioProduto& ultimo() const { return ultimo_; }
  // "Inserir Lista": the product codes of a text file, one a line.
  void InserirLista();
  // F8 in the supplier's code edit: "Código", "CNPJ", "CPF".
  void ProximoTipoFornecedor();
  const std::string& tipoFornecedor() const { return tipoFornecedor_; }
  // Enter in the supplier's code edit by its kind.
  void FornecedorDigitado();

 protected:
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void mostrarOpcoes(const std::vector<std::string>& opcoes);
  PedidoRelatorioProduto ultimo_;
  std::string tipoFornecedor_ = "Código";
  QComboBox* codigo_ = nullptr;
  QComboBox* situacao_ = nullptr;
  QComboBox* datanota_ = nullptr;
  QComboBox* classificar_ = nullptr;
  QCheckBox* alternativo_ = nullptr;
  QCheckBox* quebrar_ = nullptr;
  QCheckBox* negativo_ = nullptr;
};

}  // namespace orvane::stock::view
