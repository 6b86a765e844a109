#pragma once
#include <QDialog>

#include <memory>
#include <string>

#include "einvoice/settings/controller/certificado.h"
#include "ui/record/classe/form_rights.h"

class QAction;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace orvane::dfe::nfe {
class TZAZiNFe;
}
namespace orvane::einvoice {
struct CidadeNFSe;
}

// The dialog "Configuração" of the company's electronic-document settings: a tree
// of pages on the left ("Averbação", "Certificado", "CIOT", "CTE", "Email",
// "Logomarca", "MDFE", "NFE", "NFSE", "WebService"), the page on the right,
// "Salvar" and "&Cancelar" below. Each page edits one settings row of the company
// (controller/configuracao.h): lists of the code tables, flags, folders and files
// with their choosers, numbers checked before anything is written, passwords,
// the NFC-e security code and the secret phrase masked. The certificate page adds
// the stored certificate file, the serial-number buttons that open the certificate
// chooser (view/selecionar_certificado.h) and the details of the certificate
// configured. The NFS-e page opens with the company's municipality: the provider
// family that serves it, its version and service addresses, and the credentials that
// family reads, under its own names. The tree leaves out the pages of the documents
// the company does not issue.
namespace orvane::einvoice::view {

class Tfrmsetzazi : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmsetzazi(QWidget* parent = nullptr);
  ~Tfrmsetzazi() override;

  // Runs the dialog on the page `tabela` (case ignored; empty: the first page); true
  // when it was closed by "Salvar".
  static bool dlgsetNFEZazi(const std::string& tabela);

  // Shows the page of that name (case ignored), also one the tree leaves out; the
  // current page's name.
  void mostrarPagina(const std::string& nome);
  std::string paginaAtual() const;
  // Whether the tree lists the page.
  bool paginaNaArvore(const std::string& nome) const;
  // "Salvar": checks the contingency justification and the numbers, copies every
  // page into the company's rows and writes them, then closes. A refusal leaves
  // the dialog open and nothing written.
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
  QLineEdit* edtmodulopkcs11() const { return edtmodulopkcs11_; }
  QComboBox* cbxcdcomputador() const { return cbxcdcomputador_; }
  QPushButton* botao(const char* nome) const;
  QAction* actsalvar() const { return actsalvar_; }
  // A control of a page by its object name.
  template <class T>
  T* controle(const char* nome) const {
    return findChild<T*>(QString::fromUtf8(nome));
  }

 protected:
  // The focused field light yellow, white again when left.
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void montarPaginas();
  void carregar();
  void copiar();
  void aplicarTipoEnvio(bool preencher);
  void aplicarPastasNFe(bool limpar);
  void aplicarAnexo(bool marcar);
  // Enables a control unless the user's rights keep it disabled.
  void habilitar(QWidget* w, bool ligado);
  void detalheCertificado(const char* qual);
  // The NFS-e page's municipality (zazi_nfse.cpp): its family, version, addresses and
  // switches, and the credential fields captioned as that family names them, those it
  // does not read hidden.
  void montarMunicipioNFSe(QFormLayout* form);
  void carregarMunicipioNFSe();
  void aplicarProvedorNFSe(bool versoes);
  CidadeNFSe municipioNFSe() const;

  std::unique_ptr<dfe::nfe::TZAZiNFe> ZAZiNFe1_;
  ui::FormRights direitos_;
  QTreeWidget* trv_ = nullptr;
  QStackedWidget* ntb_ = nullptr;
  QLineEdit* edtarquivoservicos_ = nullptr;
  QLineEdit* edtarquivoservicoscte_ = nullptr;
  QLineEdit* edtarquivoservicosmdfe_ = nullptr;
  QLineEdit* edtcertificadosconfiaveis_ = nullptr;
  QLineEdit* edtcaminho_ = nullptr;
  QLineEdit* edtSenha_ = nullptr;
  QLineEdit* edtNumSerie_ = nullptr;
  QLineEdit* edtnuserie2_ = nullptr;
  QLineEdit* edtmodulopkcs11_ = nullptr;
  QComboBox* cbxcdcomputador_ = nullptr;
  QAction* actsalvar_ = nullptr;
  QLabel* lblnfsemunicipio_ = nullptr;
  QLabel* lblnfsecredenciais_ = nullptr;
  std::unique_ptr<CidadeNFSe> municipio_;
  bool carregando_ = false;
};

}  // namespace orvane::einvoice::view
