#pragma once
#include <QDialog>

#include <memory>
#include <string>

#include "stock/moves/controller/baixa_estoque.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::stock::view {

// "Baixa Estoque" and "Entrada Estoque": one product line at a time into the
// day's manual move of the chosen type; with "Continuar inserção" ticked the
// form comes back for the next line with the same date. The rules are
// stock/moves/controller/baixa_estoque.h.
class TfrmBaixaEstoque : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmBaixaEstoque(const std::string& tpmovtopadrao, QWidget* parent = nullptr);
  ~TfrmBaixaEstoque() override;

  // The main window's stock issue and stock entry: true when the last
  // confirmed line was written, false when the first was cancelled.
  static bool Baixar();
  static bool Entrar();
  static bool Executar(const std::string& tpmovtopadrao);

  // A new line (the date kept when asked).
  void preparar(bool manterData);
  TControllerBaixaEstoque& controlador() { return c_; }

  // ---- reached by the handlers and by tests
  void produtoSaiu();
  void buscarProduto();
  void dataSaiu();
  void loteEscolhido();
  void quantidadeSaiu();
  void quantidade2Saiu();
  void ok();
  QLineEdit* edtcdproduto() const { return produto_; }
  QLabel* lblnmproduto() const { return nome_; }
  QComboBox* cbxnulote() const { return lote_; }
  QComboBox* cbxcdtpmovto() const { return tipo_; }
  QDateEdit* edtdata() const { return data_; }
  QLineEdit* edtqtitem() const { return qt_; }
  QLineEdit* edtvlunitario() const { return valor_; }
  QLabel* lblqtestoque() const { return estoque_; }
  QLabel* lblqtestoque2() const { return estoque2_; }
  QLineEdit* edtqtitem2() const { return qt2_; }
  QCheckBox* ckbcontinuar() const { return continuar_; }
  QPushButton* btnok() const { return ok_; }
  bool continuar() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void lerTela();
  void mostrar();
  // Enter in a box moves to the control that follows it on this form.
  void enterAvanca();

  TControllerBaixaEstoque c_;
  QLineEdit* produto_;
  QLabel* nome_;
  QLabel* unidade_;
  QComboBox* lote_;
  QLabel* lblLote_;
  QComboBox* tipo_;
  QComboBox* centro_;
  QLabel* lblCentro_;
  QDateEdit* data_;
  QLineEdit* qt_;
  QLineEdit* qt2_;
  QLabel* lblQt2_;
  QLineEdit* valor_;
  QLabel* lblValor_;
  QLineEdit* obs_;
  QLabel* estoque_;
  QLabel* estoque2_;
  QCheckBox* continuar_;
  QPushButton* ok_;
  QPushButton* cancelar_;
  bool mostrando_ = false;
};

}  // namespace orvane::stock::view
