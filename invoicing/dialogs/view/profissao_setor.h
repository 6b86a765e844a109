#pragma once
#include <string>

#include <QDialog>

class QComboBox;

namespace orvane::invoicing::view {

// "Alterar profissão e setor": a profession (table profissao) and a sector
// (table setor) chosen from their lists; "&Ok" asks for both. It writes
// nothing itself.
class Tfrmdglgerardevolucaosaida : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdglgerardevolucaosaida(QWidget* parent = nullptr);

  // The chosen codes as text after "&Ok"; both left as they were after
  // "&Cancelar" (false).
  static bool Executar(std::string& cdprofissao, std::string& cdsetor);

  QComboBox* cbxcdprofissao() const { return profissao_; }
  QComboBox* cbxcdsetor() const { return setor_; }
  void btnOkClick();

 private:
  QComboBox* profissao_ = nullptr;
  QComboBox* setor_ = nullptr;
};

// Installs the dialog as the sales-order form's profession and sector question.
void registrarDialogosPedido();

}  // namespace orvane::invoicing::view
