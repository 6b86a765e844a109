#pragma once
#include <functional>
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "core/datetime.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::sales {
class TGerarPedidoOrcamento;
class TitorcamentoList;
}

namespace orvane::sales::view {

// "Declinar Orçamento": why a quotation was declined, a date, a note and a
// yes/no answer per active reason. "&OK" writes the rows, the quotation's
// status and its history row in one transaction.
class Tfrmdlgdeclinarorcamento : public QDialog {
  Q_OBJECT
 public:
  Tfrmdlgdeclinarorcamento(std::int32_t cdorcamento, bool editar, QWidget* parent = nullptr);
  ~Tfrmdlgdeclinarorcamento() override;

  // Shows the dialog; true when a decline with the status `cdstorcamento` was recorded.
  static bool Declinar(std::int32_t cdorcamento, std::int32_t cdstorcamento, bool editar);
  // The rows, status and history together; false (nothing written) on failure.
  bool aplicar(std::int32_t cdstorcamento);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }

 private:
  std::int32_t fcdorcamento_;
  bool editar_;
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
};

// "Desenho": the items of other quotations with the same drawing, with
// their resources, raw materials and outsourced services; the focused item's
// code on OK. Without copying allowed the only button is "&Fechar".
class Tfrmdlgdesenhoorcamento : public QDialog {
  Q_OBJECT
 public:
  Tfrmdlgdesenhoorcamento(std::int32_t cditorcamento, const std::string& dsdesenho, bool copiar,
                          QWidget* parent = nullptr);
  ~Tfrmdlgdesenhoorcamento() override;
  static std::int32_t dlgdesenhoorcamento(std::int32_t cditorcamento, const std::string& dsdesenho, bool copiar);
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  std::int32_t escolhido() const;

 private:
  std::unique_ptr<platform::db::Query> qrydetail_, recurso_, material_, custo_;
};

// "Compra Produto": the goods receipts of a product with their unit prices.
class Tfrmdlgentradaproduto : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgentradaproduto(std::int64_t cdproduto, QWidget* parent = nullptr);
  ~Tfrmdlgentradaproduto() override;
  static void Executar(std::int64_t cdproduto);
  platform::db::Query& qryitentrada() const { return *qry_; }

 private:
  std::unique_ptr<platform::db::Query> qry_;
};

// "Gerar Pedido": the quotation items that can become an order or a
// production requisition, with the type, the purchase-order number and the
// delivery forecast. OK hands the chosen items to the sales-order form (or
// the requisition form); the dialog writes nothing.
class TfrmdlgGerarPedido : public QDialog {
  Q_OBJECT
 public:
  TfrmdlgGerarPedido(QWidget* parent = nullptr);
  ~TfrmdlgGerarPedido() override;

  // Prepares, shows and hands over; true when the person confirmed.
  static bool GerarPedido(const std::string& tabela, std::int32_t cdorcamento, bool posicao, bool desenho,
                          QWidget* origem);
  // What makes the production request of the chosen items (the production
  // module's form, installed as it registers its forms).
  using NovaRequisicao = std::function<void(QWidget* origem, std::int32_t cdorcamento, sales::TitorcamentoList& itens,
                                            core::Date previsao, std::int32_t cdtprequisicaoproducao)>;
  static void instalarRequisicaoProducao(NovaRequisicao nova);
  void preparar(const std::string& tabela, std::int32_t cdorcamento, bool posicao, bool desenho);
  void btnokClick();
  void tipoMudou();
  void previsaoMudou();

  TGerarPedidoOrcamento& dados() const { return *dados_; }
  platform::widgets::DataGrid& grade() const { return *grd_; }
  QComboBox* cbxtipo() const { return tipo_; }
  QLineEdit* edtnucotacao() const { return nucotacao_; }
  QLineEdit* edtdtprevisao() const { return previsao_; }
  std::int32_t tipoEscolhido() const;

 private:
  std::unique_ptr<TGerarPedidoOrcamento> dados_;
  platform::widgets::DataGrid* grd_ = nullptr;
  QComboBox* tipo_ = nullptr;
  QLineEdit* nucotacao_ = nullptr;
  QLineEdit* previsao_ = nullptr;
  QLabel* lblnucotacao_ = nullptr;
};

}  // namespace orvane::sales::view
