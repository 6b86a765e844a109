#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>

class QLineEdit;
class QTabWidget;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::stock {
class TControllerMetodoProcesso;
}

namespace orvane::stock::view {

// "Método Processo": the process method of one product (resources, raw
// materials, outsourced services, packaging), its columns shown by the
// product type's and the company's settings; "OK" writes every change at
// once. The rules are stock/products/controller/metodo_processo.h.
class Tfrmdlgmetodoprocesso : public QDialog {
  Q_OBJECT
 public:
  // Null controller state until Abrir accepted the product.
  explicit Tfrmdlgmetodoprocesso(std::int32_t cdproduto, QWidget* parent = nullptr);
  ~Tfrmdlgmetodoprocesso() override;

  // False, after the information box, when the product's type has no
  // process method or the dialog was left without "OK".
  static bool Executar(std::int32_t cdproduto);
  // The product search's "Método Processo" opens it from now on.
  static void Instalar();

  bool Abrir();
  void btnOkClick();
  TControllerMetodoProcesso& controlador() { return *ctl_; }
  QTabWidget* abas() const { return abas_; }
  platform::widgets::DataGrid* grade(const char* nome) const;

 private:
  void montar();
  void contarAbas();
  void buscarNaCelula(platform::widgets::DataGrid& g, platform::db::Query& q);
  std::unique_ptr<TControllerMetodoProcesso> ctl_;
  QTabWidget* abas_ = nullptr;
};

}  // namespace orvane::stock::view
