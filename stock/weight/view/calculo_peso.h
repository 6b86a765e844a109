#pragma once
#include <QDialog>

#include <map>
#include <memory>
#include <string>

#include "stock/weight/classe/calculo_peso.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The dialog "Cálculo do Peso": the unit weight of a document line from its
// product's shape, material and dimensions. One page per kind of shape; every
// change of a box recalculates, and "&Ok" is enabled only for a weight above
// 0. The rules are stock/weight/controller/calculo_peso.h.
namespace orvane::stock::view {

class Tfrmcalculopeso : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmcalculopeso(QWidget* parent = nullptr);
  ~Tfrmcalculopeso() override;

  // Shows the dialog for the product; on "&Ok" writes its formula text and
  // weight into `dsformula` and `qtpeso` and returns true; on "&Cancelar"
  // leaves both as they were and returns false. With `readonly` the boxes
  // the product fills are not enabled.
  static bool Calcular(bool readonly, const std::string& cdproduto, std::string& dsformula, double& qtpeso);

  // Reads the product of the logged-in company, fills its boxes and shows the
  // page of its shape.
  void carregar(bool readonly, const std::string& cdproduto);
  // What every change of a box runs.
  void recalcular();

  // The page shown ("BARRA REDONDA"…), a box and its caption by name.
  std::string paginaAtual() const;
  QLineEdit* caixa(const std::string& nome) const;
  QLabel* legenda(const std::string& nome) const;
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancelar() const { return cancelar_; }
  QLabel* lblformula() const { return formula_; }
  QLabel* lblcalculo() const { return calculo_txt_; }
  QLabel* lblpeso() const { return peso_txt_; }
  QLabel* lblforma() const { return forma_; }
  QLabel* lblmaterial() const { return material_; }
  QLabel* lblpesoespecifico() const { return pesoespecifico_; }
  double peso() const { return peso_; }
  const std::string& formula() const { return calculo_.dsformula; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void mostrarPagina(const std::string& nome);

  TCalculoPeso calculo_;
  double peso_ = 0;
  std::string nmforma_;
  QStackedWidget* paginas_;
  std::map<std::string, QLineEdit*> caixas_;
  std::map<std::string, QLabel*> legendas_;
  QLabel* forma_;
  QLabel* material_;
  QLabel* pesoespecifico_;
  QLabel* formula_;
  QLabel* calculo_txt_;
  QLabel* peso_txt_;
  QPushButton* ok_;
  QPushButton* cancelar_;
};

}  // namespace orvane::stock::view
