#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>

#include "purchasing/rating/controller/avaliacaoiqf.h"

class QPushButton;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::purchasing::view {

// "Avaliação IQF": the supplier quality rating of a purchase order or of one
// of its items, with a yes/no answer per criterion. A rating the supplier's
// classification already took in is shown read-only until "Reavaliar".
class Tfrmdlgavaliacaoiqf : public QDialog {
  Q_OBJECT
 public:
  Tfrmdlgavaliacaoiqf(std::int32_t cdordcompra, std::int32_t cditordcompra, QWidget* parent = nullptr);
  ~Tfrmdlgavaliacaoiqf() override;

  // Runs the dialog for the order (item 0) or one of its items; true when the
  // rating was written (and the order moved to "Avaliado" by its type's rule).
  static bool AvaliarIQF(std::int32_t cdordcompra, std::int32_t cditordcompra);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryit() const { return *qryit_; }
  TControllerAvaliacaoIQF& controller() { return controller_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btnreavaliar() const { return reavaliar_; }
  bool somenteLeitura() const { return somenteLeitura_; }
  // "Reavaliar": the question, then the rating editable again.
  void Reavaliar();
  // Writes the rating after "&OK"; false when nothing was written.
  bool Gravar();

 private:
  void editavel(bool sim);
  std::int32_t cdordcompra_;
  TControllerAvaliacaoIQF controller_;
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  QWidget* campos_ = nullptr;
  platform::widgets::DataGrid* grade_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* reavaliar_ = nullptr;
  bool somenteLeitura_ = false;
};

}  // namespace orvane::purchasing::view
