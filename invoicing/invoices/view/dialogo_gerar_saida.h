#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "invoicing/invoices/controller/gerar_saida.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::persistence {
class OuvinteDeTabelas;
}

namespace orvane::invoicing::view {

// "Gerar Nota Fiscal": the invoice type, the party, the payment fields (shown
// for types with receivables) and the source's items with their quantities;
// "OK" checks the choice and the class operation hands it to the invoice
// builders. The rules are TControllerGerarSaida's
// (invoicing/invoices/controller/gerar_saida.h).
class TfrmdlgGerarSaida : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlgGerarSaida(QWidget* parent = nullptr);
  ~TfrmdlgGerarSaida() override;

  // The class operations: each prepares the dialog for its source, shows it
  // and hands the choice over on "OK".
  // The invoice's code when the type generates directly, else 0.
  static std::int32_t GerarSaida_Pedido(const TparamPedido& aparam);
  // A service order: true when confirmed (the invoice form opens with the
  // invoice built from the chosen items).
  static bool GerarSaida(std::int32_t codigo, const std::string& cdcliente, std::int32_t cdcondpagto,
                         std::int32_t acdtpcobranca, std::int32_t acdtpag);
  // One dispatch item, or several (only the type asked): true when confirmed.
  static bool GerarSaida_transporte(std::int32_t cdittransporte, const std::string& cdcliente,
                                    std::int32_t cdcondpagto);
  static bool GerarSaida_transporte(const std::vector<std::int32_t>& cdittransporte);
  // The rental's invoice, built and opened; its code (0 when cancelled).
  static std::int32_t GerarSaida(std::int32_t acdlocacao);
  // A purchase order (`atblorigem` "ordcompra"): true when confirmed and an item remains.
  static bool GerarSaida(const std::string& atblorigem, std::int32_t acodigo);
  // The return invoice's code (0 when cancelled).
  static std::int32_t GerarSaidaDevolucao(std::int32_t acdsaida);
  static std::int32_t GerarEntradaDevolucao(std::int32_t acdentrada);

  TControllerGerarSaida& regras() { return regras_; }
  QComboBox* cbxcdtpsaida() const { return tipo_; }
  QLineEdit* edtcdcliente() const { return pessoa_; }
  QComboBox* cbxcdcondpagto() const { return condpagto_; }
  QLineEdit* edtdshistorico() const { return historico_; }
  platform::widgets::DataGrid* grd() const { return grd_; }
  // Chooses the type by code, as leaving the combo does.
  void escolherTipo(std::int32_t cdtpsaida);
  // "Selecionar tudo", "Inverter seleção", "Desmarcar tudo".
  void marcar(int modo);
  void btnOkClick();
  void sairPessoa();

 private:
  int executar();
  void mostrar();
  // The types the source may use, the chosen one kept.
  void listarTipos();
  TControllerGerarSaida regras_;
  QComboBox* tipo_ = nullptr;
  QLineEdit* pessoa_ = nullptr;
  QLabel* rotuloPessoa_ = nullptr;
  QLabel* rzsocial_ = nullptr;
  QComboBox* condpagto_ = nullptr;
  QComboBox* tpag_ = nullptr;
  QComboBox* tpcobranca_ = nullptr;
  QLabel* rotuloTipoItem_ = nullptr;
  QComboBox* tipoItem_ = nullptr;
  QLineEdit* historico_ = nullptr;
  QWidget* pagamento_ = nullptr;
  QWidget* barra_ = nullptr;
  platform::widgets::DataGrid* grd_ = nullptr;
  QToolBar* navegador_ = nullptr;
  std::unique_ptr<persistence::OuvinteDeTabelas> ouvinte_;
};

}  // namespace orvane::invoicing::view
