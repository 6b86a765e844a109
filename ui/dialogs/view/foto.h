#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QAction;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::ui::view {

// The pictures of a record kept in the database (table T + "foto"): the
// picture of the current row at the left, the rows' notes at the right,
// "Adicionar" loads a picture file into the current row (the first row when
// there is none).
class TfrmDialogoFoto : public QDialog {
  Q_OBJECT
 public:
  TfrmDialogoFoto(const std::string& atbl, std::int64_t acodigo, std::int64_t acdempresa, QWidget* parent = nullptr);
  ~TfrmDialogoFoto() override;
  static void Exibir(const std::string& atbl, std::int64_t acodigo, std::int64_t acdempresa);

  void actadicionarExecute();
  // Closing: OK posts a pending change, Cancel drops it.
  void fechar(bool ok);

  platform::db::Query& qry() { return *qry_; }
  QLabel* imgFOTO() const { return img_; }
  platform::widgets::DataGrid* grd() const { return grd_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancelar() const { return cancelar_; }

 private:
  void mostrarFoto();
  std::string ftbl;
  std::int64_t fcodigo;
  std::unique_ptr<platform::db::Query> qry_;
  QLabel* img_;
  platform::widgets::DataGrid* grd_;
  QPushButton *ok_, *cancelar_;
  int ouvinte_ = 0;
};

}  // namespace orvane::ui::view
