#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Query;
}

namespace orvane::masterdata::view {

// The answer-list form ("Lista de Resposta"): a list's name and its answer
// texts, saved together. A new list has its code at once; the answers carry
// no company.
class TfrmListaResposta : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmListaResposta(QWidget* owner = nullptr);
  ~TfrmListaResposta() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  static TfrmListaResposta*& ativo();

 private:
  void atualizarCabecalho();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  QLabel* pnl_ = nullptr;
};

}  // namespace orvane::masterdata::view
