#pragma once
#include <QDialog>

#include "invoicing/billing/model/faturamento_processo.h"

class QDateEdit;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

namespace orvane::services::view {

// "Gerar Produto Mensalidade": the products to bill and the customers that
// get them, by customer type, monthly-fee kind, contract, a code range and a
// member-registration limit.
class Tfrmfaturamentodlggerarprodutomensalidade : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmfaturamentodlggerarprodutomensalidade(QWidget* parent = nullptr);

  QTreeWidget* lista(const char* tabela) const;
  // Adds a row to a list unless its code is there already.
  void adicionar(const char* tabela, std::int64_t codigo);
  QSpinBox* edtcdclientei() const { return cdclientei_; }
  QSpinBox* edtcdclientef() const { return cdclientef_; }
  QDateEdit* edtdtcadastrosocio() const { return socio_; }
  QTabWidget* paginas() const { return pgc_; }
  // The choices as the request of the generation.
  void preencher(TFaturamentoProdutoMensalidadeR& r) const;

 private:
  void pagina(const char* tabela, const char* titulo, const char* coluna);
  QTabWidget* pgc_ = nullptr;
  QSpinBox* cdclientei_ = nullptr;
  QSpinBox* cdclientef_ = nullptr;
  QDateEdit* socio_ = nullptr;
};

// Shows the dialog; true when confirmed, with the request filled.
bool SelecionarProdutoMensalidade(TFaturamentoProdutoMensalidadeR& r, QWidget* parent = nullptr);

}  // namespace orvane::services::view
