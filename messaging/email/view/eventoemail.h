#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Query;
}

namespace orvane::messaging::view {

// The e-mail event form "Evento Email": the template's recipients, copies,
// subject, where text and script, the report and form it belongs to, and the
// schedule kept for the "Serviço" group. "Layout Assunto" edits the saved
// body template (messaging/email/view/dialogo_richedit.h), "Testar Relatório"
// shows the script laid out as HTML.
class TfrmEventoEmail : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmEventoEmail(QWidget* owner = nullptr);
  ~TfrmEventoEmail() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actLayoutAssuntoExecute();
  void actTestarRelatorioExecute();
  static TfrmEventoEmail*& ativo();

 private:
  void atualizarCabecalho();
  std::unique_ptr<platform::db::Query> qry_;
  QLabel* pnl_ = nullptr;
};

// The event form (Cadastro > Evento Email), its record opener and the
// company form's "Configuração do Email para Evento".
void registrarEventoEmail();

}  // namespace orvane::messaging::view
