#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Query;
}

namespace orvane::masterdata::view {

// The answer-type form ("Tipo de Resposta"): a type and its possible answers,
// each positive or not, saved together.
class TfrmTpResposta : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmTpResposta(QWidget* owner = nullptr);
  ~TfrmTpResposta() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  bool Abrir(std::int64_t codigo);
  // "Salvar": a type needs at least one answer.
  void actSalvarExecute();
  static TfrmTpResposta*& ativo();

 private:
  void atualizarCabecalho();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  QLabel* pnl_ = nullptr;
};

// Registers the answer-type and answer-list forms, their menu actions and record openers.
void registerAnswerForms();

}  // namespace orvane::masterdata::view
