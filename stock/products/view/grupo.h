#pragma once
#include <cstdint>
#include <memory>

#include <QDialog>

class QPushButton;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class VerticalGrid;
}

namespace orvane::stock::view {

// "Grupo": the defaults of one product group (taxes, accounts, cost centres,
// commission, shape, where its products may be used) in a grid of rows, the
// row written as "&OK" posts it. The rules are
// stock/products/controller/frm_grupo.h.
class TfrmGrupo : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmGrupo(std::int32_t cdgrupo, QWidget* parent = nullptr);
  ~TfrmGrupo() override;
  // Shows the group of the logged-in company: 1 after "&OK" stored it, 0 otherwise.
  static int Exibir_Grupo(std::int32_t cdgrupo, QWidget* parent = nullptr);

  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::VerticalGrid& grade() const { return *grade_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancelar() const { return cancelar_; }
  // "&OK": the checks, then the dialog closes with OK.
  void confirmar();

 private:
  void buscarConta(const char* campo);

  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::VerticalGrid* grade_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancelar_ = nullptr;
};

}  // namespace orvane::stock::view
