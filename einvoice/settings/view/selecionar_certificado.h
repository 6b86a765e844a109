#pragma once
#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "einvoice/settings/controller/selecionar_certificado.h"

class QPushButton;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

// The certificate chooser: the certificates the company's settings reach (its
// stored file, its file and those of the tokens plugged in) with their serial
// number, validity, holder, CNPJ and issuing authority; valid ones in blue bold,
// expired ones in red, bold and struck out. "OK" (or a double click) refuses an
// expired certificate and warns about one of another CNPJ. The rules are
// settings/controller/selecionar_certificado.h.
namespace orvane::einvoice::view {

class TfrmSelecionarCertificado : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSelecionarCertificado(QWidget* parent = nullptr);
  ~TfrmSelecionarCertificado() override;

  // Lists the certificates `componente` reaches on the server's date and runs the
  // dialog; true with the serial number of the chosen one when the person confirmed.
  static bool SelecionarCertificado(dfe::nfe::TZAZiNFe& componente, std::string& serie);

  // Fills the list (the in-memory table, indexed by serial number).
  void carregar(std::vector<LinhaCertificado> linhas);
  // The row under the cursor; null when the list is empty.
  const LinhaCertificado* atual() const;
  // What "OK" and the double click run.
  void confirmar();

  platform::db::Dataset& cds() const { return *cds_; }
  platform::widgets::DataGrid* grade() const { return grade_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancelar() const { return cancelar_; }

 private:
  std::unique_ptr<platform::db::Dataset> cds_;
  std::vector<LinhaCertificado> linhas_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancelar_ = nullptr;
};

}  // namespace orvane::einvoice::view
