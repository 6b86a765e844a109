#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
class VerticalGrid;
}

namespace orvane::stock::view {

// "Tipo Produto": the product types of the company with their sixty flags,
// which switch product features on and off throughout the system; saving and
// deleting reload the session's lists. "Copiar" copies the type under a new code.
class Tfrmtpproduto : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpproduto(QWidget* owner = nullptr);
  ~Tfrmtpproduto() override;
  static Tfrmtpproduto*& ativo();
  bool Abrir(std::int64_t codigo);
  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::VerticalGrid& grade() const { return *grade_; }
  void actSalvarExecute();
  void actExcluirExecute();
  void actCopiarExecute();

 protected:
  void aoMostrar() override;

 private:
  void titulo();
  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::VerticalGrid* grade_ = nullptr;
};

// "Grade": value grades with their ranges (type, initial and final range, value).
class Tfrmgrade : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmgrade(QWidget* owner = nullptr);
  ~Tfrmgrade() override;
  static Tfrmgrade*& ativo();
  bool Abrir(std::int64_t codigo);
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  platform::widgets::DataGrid& grd() const { return *grd_; }
  void actSalvarExecute();

 protected:
  void aoMostrar() override;

 private:
  void titulo();
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  platform::widgets::DataGrid* grd_ = nullptr;
};

}  // namespace orvane::stock::view
