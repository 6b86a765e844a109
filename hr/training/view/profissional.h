#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::hr::view {

// The professional form ("Profissional"): an outside professional's business
// address, personal data, speciality and note. The phones take the mask of
// nine-digit numbers when the state uses them; the CPF is checked before the
// post, a repeated one going on only when the person confirms.
class TfrmProfissional : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmProfissional(QWidget* owner = nullptr);
  ~TfrmProfissional() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  static TfrmProfissional*& ativo();

 private:
  void mascarasFone();
  std::unique_ptr<platform::db::Query> qry_;
};

}  // namespace orvane::hr::view
