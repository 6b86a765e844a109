#pragma once
#include <QDialog>

#include <memory>
#include <string>

#include "einvoice/settings/controller/certificado.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace orvane::dfe::nfe {
class TZAZiNFe;
}

// The dialog "Configuração" of the company's electronic-document settings: a tree
// of pages on the left, the page on the right, "Salvar" and "&Cancelar" below. So
// far it holds the page "Certificado": the certificate file and its password, the
// certificate file stored in the database ("Adicionar arquivo do Certificado") and
// the serial numbers (the second one for one workstation), whose buttons open the
// certificate chooser (settings/view/selecionar_certificado.h). The rules are
// settings/controller/certificado.h.
namespace orvane::einvoice::view {

class Tfrmsetzazi : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmsetzazi(QWidget* parent = nullptr);
  ~Tfrmsetzazi() override;

  // Runs the dialog on the page `tabela` (case ignored; empty: the first page); true
  // when it was closed by "Salvar".
  static bool dlgsetNFEZazi(const std::string& tabela);

  // Shows the page of that name (case ignored); the current page's name.
  void mostrarPagina(const std::string& nome);
  std::string paginaAtual() const;
  // "Salvar": copies the page into the company's row and writes it, then closes.
  void salvar();
  // What the serial-number buttons run: the chooser over the page's certificates;
  // the chosen serial number goes into `destino`.
  void escolherSerie(QLineEdit* destino);

  // The form's NF-e component, which reads the certificates the page names.
  dfe::nfe::TZAZiNFe& componente() const { return *ZAZiNFe1_; }
  PaginaCertificado pagina() const;

  QTreeWidget* trv() const { return trv_; }
  QLineEdit* edtcaminho() const { return edtcaminho_; }
  QLineEdit* edtSenha() const { return edtSenha_; }
  QLineEdit* edtNumSerie() const { return edtNumSerie_; }
  QLineEdit* edtnuserie2() const { return edtnuserie2_; }
  QComboBox* cbxcdcomputador() const { return cbxcdcomputador_; }
  QPushButton* botao(const char* nome) const;
  QAction* actsalvar() const { return actsalvar_; }

 private:
  std::unique_ptr<dfe::nfe::TZAZiNFe> ZAZiNFe1_;
  QTreeWidget* trv_ = nullptr;
  QStackedWidget* ntb_ = nullptr;
  QLineEdit* edtcaminho_ = nullptr;
  QLineEdit* edtSenha_ = nullptr;
  QLineEdit* edtNumSerie_ = nullptr;
  QLineEdit* edtnuserie2_ = nullptr;
  QComboBox* cbxcdcomputador_ = nullptr;
  QAction* actsalvar_ = nullptr;
};

}  // namespace orvane::einvoice::view
