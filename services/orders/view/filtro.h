#pragma once
#include <cstdint>
#include <optional>

#include <QDialog>

#include "services/orders/model/filtro.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace orvane::services::view {

// "Filtrar Ordem de Servico": the conditions that narrow a long list of one
// stage's orders; "&OK" counts what they return and asks whether to go on.
class TfrmfiltrarOrdServ : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmfiltrarOrdServ(std::int32_t cdetapa, QWidget* parent = nullptr);
  // The conditions as typed (dates "dd/mm/yyyy", one-digit day or month too);
  // a date that is no date is refused with a message.
  TFiltroOrdserv Filtro() const;

 protected:
  // A list is read again as its combo is entered, its choice kept while the row is there.
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLineEdit *cliente_, *serie_, *entrada1_, *entrada2_, *saida1_, *saida2_;
  QLabel *nmcliente_, *rotuloSerie_;
  QComboBox *tipo_, *etapa_, *tpequipamento_, *marca_, *modelo_;
};

// Runs the filter for a stage: the confirmed conditions, nothing when the
// person cancels.
std::optional<TCondicaoOrdserv> FiltrarOrdServ(std::int32_t cdetapa);

}  // namespace orvane::services::view
