#pragma once
#include <QDialog>

#include <cstdint>
#include <map>
#include <string>

#include "stock/products/controller/novo_produto.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace orvane::stock::view {

// "Novo Produto": one product with the fields a buyer or an invoicing clerk
// needs at once, opened by the product search's "&Novo" with the values the
// search holds. The rules are stock/products/controller/novo_produto.h; the
// edits, lists and check boxes are named by the column they edit.
class TfrmNovoProduto : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmNovoProduto(bool continuar, QWidget* parent = nullptr);
  ~TfrmNovoProduto() override;

  // Shows the form (again for each saved product while "Continuar Inserção"
  // is ticked): `codigo` is the last saved product's code, 0 when none; true
  // when at least one product was saved.
  static bool NovoProduto(const TNovoProdutoEntrada& e, std::int32_t& codigo, bool continuar);
  // The product search's "&Novo" answers through this form from now on.
  static void Instalar();

  void preparar(const TNovoProdutoEntrada& e);
  void salvar();
  void grupoSaiu();
  void tipoEscolhido();
  // The group search (its button and F11 in the group edit).
  void buscarGrupo();
  // The quick insert of a unit (the button beside "Unidade").
  void novaUnidade();

  QLineEdit* edit(const std::string& coluna) const { return edits_.at(coluna); }
  QComboBox* lista(const std::string& coluna) const { return listas_.at(coluna); }
  QCheckBox* marca(const std::string& coluna) const { return marcas_.at(coluna); }
  // Chooses the row of that code in a list (none when the list lacks it).
  void escolher(const std::string& coluna, const std::string& codigo);
  QLabel* lblnmgrupo() const { return nmgrupo_; }
  QCheckBox* ckbcontinuar() const { return continuar_; }
  QPushButton* btnsalvar() const { return salvar_; }
  QPushButton* btncancelar() const { return cancelar_; }
  QToolButton* btngrupo() const { return btngrupo_; }
  QToolButton* btnunidade() const { return btnunidade_; }
  QGroupBox* gbxpeso() const { return peso_; }
  QTabWidget* abas() const { return abas_; }
  // Whether the control of that column (edit, list or check box) is shown on
  // its page (the form itself may be hidden).
  bool mostrado(const std::string& coluna) const;
  std::int32_t codigo() const { return codigo_; }

 private:
  void lerTela();
  void mostrar();
  void aplicarVisibilidade();
  void encherLista(QComboBox* c, const std::string& tabela);
  void mostrarControle(QWidget* w, bool visivel);

  TControllerNovoProduto c_;
  std::map<std::string, QLineEdit*> edits_;
  std::map<std::string, QComboBox*> listas_;
  std::map<std::string, std::string> tabelaLista_;
  std::map<std::string, QCheckBox*> marcas_;
  std::map<QWidget*, bool> escondido_;
  std::map<QWidget*, QWidget*> rotulos_;
  QLabel* nmgrupo_;
  QCheckBox* continuar_;
  QPushButton* salvar_;
  QPushButton* cancelar_;
  QToolButton* btngrupo_ = nullptr;
  QToolButton* btnunidade_ = nullptr;
  QGroupBox* peso_ = nullptr;
  QTabWidget* abas_ = nullptr;
  QWidget* dimensional_ = nullptr;
  std::vector<QLabel*> captions_;
  std::int32_t codigo_ = 0;
};

}  // namespace orvane::stock::view
