#pragma once
#include <QDialog>
#include <memory>

#include "messaging/email/orm/logemail.h"
#include "invoicing/billing/model/envio_email.h"

class QSpinBox;
class QTimeEdit;

namespace orvane::services::view {

// "Envio de Email": the receivables of a run to e-mail, marked and sent one
// by one, or all sent in batches with pauses so the mail server is not
// flooded. Kind 1 sends the slip (report 643) to the row's addresses, kind 2
// the invoice's NFS-e with its invoices and slips, kind 3 the receivable's
// invoice with its slip.
class Tfrmfaturamentoenvioemail : public QDialog {
  Q_OBJECT
 public:
  Tfrmfaturamentoenvioemail(int tipo, const TFaturamentoEmailDuplicataList& lista, std::string layout,
                            const messaging::TEventoEmail& evento, QWidget* parent = nullptr);
  ~Tfrmfaturamentoenvioemail() override;

  // Shows the form; true when "Enviar" sent some row.
  static bool Enviar(int tipo, const TFaturamentoEmailDuplicataList& lista, const std::string& layout,
                     const messaging::TEventoEmail& evento);
  // The clock the pauses wait on (the program's wait when none).
  static void setEspera(TEnvioEmailFaturamento::Espera espera);

  TEnvioEmailFaturamento& envio() { return *envio_; }
  QSpinBox* edtfaixa() const { return faixa_; }
  QTimeEdit* edttempofaixa() const { return tempoFaixa_; }
  QTimeEdit* edttempoemail() const { return tempoEmail_; }
  void actEnviarExecute();
  void actEnviarTodosExecute();

 private:
  void enviarLinha(platform::db::Dataset& linha);
  int tipo_;
  std::string layout_;
  messaging::TEventoEmail evento_;
  std::unique_ptr<TEnvioEmailFaturamento> envio_;
  QSpinBox* faixa_ = nullptr;
  QTimeEdit* tempoFaixa_ = nullptr;
  QTimeEdit* tempoEmail_ = nullptr;
};

}  // namespace orvane::services::view
