#pragma once
#include <memory>
#include <string>

#include "sales/orders/controller/managerpedido.h"
#include "ui/record/view/record_form_window.h"

class QLineEdit;
class QSplitter;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::sales::view {

// "Gerenciador > Pedido Venda": a read-only monitor of the company's
// quotations, orders, production orders and their resource lines by emission
// and delivery-forecast periods, with the items of the current quotation or
// order below. Codes open the records they name on a double-click.
class Tfrmmanagerpedido : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmmanagerpedido(QWidget* owner = nullptr);
  ~Tfrmmanagerpedido() override;

  // Loads one of the four lists with the dates as they are now.
  void Carregar(ListaManagerPedido lista);
  PeriodoManagerPedido periodo() const;
  // "Gerar Nota Fiscal" of the current order; "Estatística" and "Contas a
  // Receber" of the current row's customer. Nothing without a row (or, for
  // the invoice, outside the orders list).
  void GerarNotaFiscal();
  void Estatistica();
  void ContasReceber();
  // The table and code a double-click on `campo` opens (empty: nothing).
  std::pair<std::string, std::int64_t> abrirEm(const std::string& campo, bool item) const;

  platform::db::Query& lista() const { return *lista_; }
  platform::db::Query& itens() const { return *itens_; }
  platform::widgets::DataGrid& grade() const { return *grade_; }
  platform::widgets::DataGrid& gradeItens() const { return *gradeItens_; }
  QLineEdit* edtdtemissaoi() const { return emissaoi_; }
  QLineEdit* edtdtemissaof() const { return emissaof_; }
  QLineEdit* edtdtprventregai() const { return previsaoi_; }
  QLineEdit* edtdtprventregaf() const { return previsaof_; }

 protected:
  void aoMostrar() override;

 private:
  void carregarItens();
  void habilitarDialogos();
  // The current list row's field as text; empty without a row or a value.
  std::string campoAtual(const char* campo) const;
  void colunas();
  void abrir(const std::string& campo, bool item);

  ListaManagerPedido atual_ = ListaManagerPedido::pedido;
  bool carregada_ = false;
  bool mostrado_ = false;
  std::unique_ptr<platform::db::Query> lista_;
  std::unique_ptr<platform::db::Query> itens_;
  platform::widgets::DataGrid* grade_ = nullptr;
  platform::widgets::DataGrid* gradeItens_ = nullptr;
  QSplitter* divisor_ = nullptr;
  QLineEdit* emissaoi_ = nullptr;
  QLineEdit* emissaof_ = nullptr;
  QLineEdit* previsaoi_ = nullptr;
  QLineEdit* previsaof_ = nullptr;
};

}  // namespace orvane::sales::view
