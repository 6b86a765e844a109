#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::purchasing::view {

// "Tipo Aprovação": an approval type with its internal process, value range,
// origin and destination codes, and the users and groups it lists. Header and
// both lists are saved together in one transaction.
class Tfrmtpaprovacao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpaprovacao(QWidget* owner = nullptr);
  ~Tfrmtpaprovacao() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryusuarios() const { return *qryusuarios_; }
  platform::db::Query& qrygrupos() const { return *qrygrupos_; }
  static Tfrmtpaprovacao*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void titulo();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryusuarios_;
  std::unique_ptr<platform::db::Query> qrygrupos_;
  std::int64_t codigoExcluido_ = 0;
};

}  // namespace orvane::purchasing::view
