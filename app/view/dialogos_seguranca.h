#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

// The property dialogs of the security manager: a group, a user, an
// application, a role with the rights of its permissions, and a permission.
// Each is run through the dialogs' runner (ui::view::executarDialogo), so the
// user's rights apply to it and tests drive it; "&Ok" checks and saves through
// its handler, which leaves the dialog open when a rule refuses.
namespace orvane::app::view {

class TfrmGrupos : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmGrupos(QWidget* parent = nullptr);
  // `code` 0: a new group, "Continuar Inserção" starting as `continuar`.
  static bool ExibirGrupo(std::int32_t code, bool continuar, QWidget* parent = nullptr);
  void btnokClick();

  std::int32_t cdgrupos = 0;
  QLineEdit* edtnmgrupos;
  QCheckBox* ckbinsercao;
  QPushButton* btnok;
  QPushButton* btncancelar;
};

class TfrmUsuario : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmUsuario(QWidget* parent = nullptr);
  // `status` "inserir" (new users, one after the other while "Continuar
  // Inserção" stays checked) or "exibir" (user `code`). True when a save was
  // made ("exibir": always).
  static bool ExibirUsuario(std::int32_t code, const std::string& status, QWidget* parent = nullptr);
  void btnokClick();
  // Empties every box for the next new user, "Ativado" checked.
  void limpar();
  void carregar();

  std::int32_t fcdusuario = 0;
  std::string fstatus;
  QLineEdit* edtusulogin;
  QLineEdit* edtususenha;
  QLineEdit* edtnmusuario;
  QDateEdit* edtdtsenha;
  QLineEdit* edtemail;
  QLineEdit* edtEMAILSENHA;
  QCheckBox* ckbusustatus;
  QCheckBox* ckbBOCANCELAMENTO;
  QLabel* lblemailpadraotarefa;
  QLineEdit* edtemailpadraotarefa;
  QCheckBox* ckbinsercao;
  QPushButton* btnok;
  QPushButton* btn2;
};

class TfrmAplicacao : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAplicacao(QWidget* parent = nullptr);
  ~TfrmAplicacao() override;
  static bool ExibirAplicacao(std::int32_t code, QWidget* parent = nullptr);
  void abrir(std::int32_t code);
  void btnokClick();

  std::unique_ptr<platform::db::Query> qry;
  QLineEdit* edtaplexe;
  QCheckBox* cxDBCheckBox1;
  QCheckBox* ckbinsercao;
  QPushButton* btnok;
  QPushButton* btncancelar;
};

// The role and its rights: the role row and its permission rights are kept
// as cached changes until "&Ok" applies both in one transaction; Cancel
// discards them.
class TfrmPapel : public QDialog {
  Q_OBJECT
 public:
  TfrmPapel(QWidget* parent, const std::string& status, std::int32_t cdaplicacao, std::int32_t cdpapel = 0);
  ~TfrmPapel() override;
  void FormShow();
  void btnokClick();
  void ckbativarClick();
  void ckbvisivelClick();

  std::int32_t cdpapel = 0;
  std::int32_t cdaplicacao = 0;
  std::string status;
  std::unique_ptr<platform::db::Query> qry;
  std::unique_ptr<platform::db::Query> qrycomatrib;
  QLineEdit* edtnmpapel;
  QCheckBox* ckbativar;
  QCheckBox* ckbvisivel;
  platform::widgets::DataGrid* grd;
  QCheckBox* ckbInsercao;
  QPushButton* btnok;
  QPushButton* btn2;

 protected:
  void showEvent(QShowEvent* event) override;
};

class TfrmPermissao : public QDialog {
  Q_OBJECT
 public:
  TfrmPermissao(QWidget* parent, const std::string& status, std::int32_t cdaplicacao, std::int32_t comcod = 0);
  void FormShow();
  void btnokClick();

  std::int32_t comcod = 0;
  std::int32_t cdaplicacao = 0;
  std::string status;
  QLineEdit* EDTCOMDESC;
  QLineEdit* edtcomform;
  QLineEdit* edtcomnome;
  QCheckBox* ckbInsercao;
  QPushButton* btnOk;
  QPushButton* btnCancelar;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The role and permission dialogs as the manager opens them: "exibir" once,
// "inserir" again and again while "Continuar Inserção" stays checked. True
// when a pass ended with "&Ok".
bool ExibirPapel(QWidget* parent, const std::string& status, std::int32_t cdaplicacao, std::int32_t cdpapel);
bool ExibirPermissao(QWidget* parent, const std::string& status, std::int32_t cdaplicacao, std::int32_t comcod);

}  // namespace orvane::app::view
