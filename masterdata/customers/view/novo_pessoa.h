#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class WidgetSurface;
}
namespace orvane::ui {
class TRegistro;
}
namespace orvane::masterdata {
class TCliente;
class TFornecedor;
}

namespace orvane::masterdata::view {

// The quick new-customer ("Novo Cliente"), new-supplier ("Novo Fornecedor") and
// new-carrier ("Novo Transportadora") dialogs: one new row with the essential columns, saved by the record-form
// controller in cached updates under the same rules as the full forms.
class TfrmNovoPessoa : public QDialog {
  Q_OBJECT
 public:
  // `tabela`: "cliente", "fornecedor" or "transportadora".
  explicit TfrmNovoPessoa(const std::string& tabela, QWidget* parent = nullptr);
  ~TfrmNovoPessoa() override;

  // Shows the dialog (pre-filled from the record when given); the new code, 0
  // when cancelled.
  static std::int64_t NovoCliente(const TCliente* origem = nullptr);
  static std::int64_t NovoFornecedor(const TFornecedor* origem = nullptr);
  // "Novo Transportadora".
  static std::int64_t NovoTransportadora();

  platform::db::Query& qry() const { return *qry_; }
  // "&Salvar": true when the row was written (the dialog then closes with Ok).
  bool salvar();
  void cancelar();
  std::int64_t codigo() const { return codigo_; }
  // The carrier's municipality list (the main data module's), when it has one.
  platform::db::Dataset* municipios() const { return municipios_; }

 protected:
  // The carrier's dialog: Enter moves to the next control ("Fax" to the
  // document of the person type) and is swallowed.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void abrir();
  void tipoPessoa(const std::string& tp);
  // The carrier's UF rule: the municipality list narrowed to the state while
  // editing, the phone masks by the state's nine digits.
  void regraUF();
  // The customer's group "Outros": site, e-mail, status and the sales, accounting and tax links the company uses.
  QWidget* grupoOutros(platform::db::Dataset& ds);
  std::string tabela_;
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::widgets::WidgetSurface> tela_;
  std::unique_ptr<ui::TRegistro> reg_;
  std::int64_t codigo_ = 0;
  platform::db::Dataset* municipios_ = nullptr;
  // Off while the registry's answer fills the address with its own postal code.
  bool cepLigado_ = true;
};

}  // namespace orvane::masterdata::view
