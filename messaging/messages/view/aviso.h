#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Query;
}

namespace orvane::messaging::view {

// The notice form "Aviso": a notice's name and type with the users and the
// groups it is addressed to, all saved in one transaction.
class Tfrmaviso : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmaviso(QWidget* owner = nullptr);
  ~Tfrmaviso() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryusuario() const { return *qryusuario_; }
  platform::db::Query& qrygrupos() const { return *qrygrupos_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  static Tfrmaviso*& ativo();

 private:
  void atualizarCabecalho();

  std::unique_ptr<platform::db::Query> qry_, qryusuario_, qrygrupos_;
  QLabel* pnl_ = nullptr;
};

void registrarAviso();

}  // namespace orvane::messaging::view
