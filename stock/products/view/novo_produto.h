#pragma once
#include <QDialog>

#include <cstdint>
#include <map>
#include <string>

#include "stock/products/controller/novo_produto.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::stock::view {

// "Novo Produto": one product with the fields a buyer or an invoicing clerk
// needs at once, opened by the product search's "&Novo" with the values the
// search holds. The rules are stock/products/controller/novo_produto.h; the
// edits are named by the column they edit.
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
  QLineEdit* edit(const std::string& coluna) const { return edits_.at(coluna); }
  QLabel* lblnmgrupo() const { return nmgrupo_; }
  QCheckBox* ckbcontinuar() const { return continuar_; }
  QPushButton* btnsalvar() const { return salvar_; }
  QPushButton* btncancelar() const { return cancelar_; }
  std::int32_t codigo() const { return codigo_; }

 private:
  void lerTela();
  void mostrar();

  TControllerNovoProduto c_;
  std::map<std::string, QLineEdit*> edits_;
  QLabel* nmgrupo_;
  QCheckBox* continuar_;
  QPushButton* salvar_;
  QPushButton* cancelar_;
  std::int32_t codigo_ = 0;
};

}  // namespace orvane::stock::view
