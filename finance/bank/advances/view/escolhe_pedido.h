#pragma once
#include <QDialog>

#include <cstdint>
#include <string>

class QTableWidget;

namespace orvane::finance {
class TadntclienteList;
class TAdntFornecedorList;
}

namespace orvane::finance::view {

// A small modal list to pick one of a customer's or a supplier's open
// advances, or one bank-slip setting ("Escolha o Pedido").
class TfrmdlgEscolhePedido : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlgEscolhePedido(QWidget* parent = nullptr);
  QTableWidget* grade() const { return grade_; }

  // The chosen advance's code as text; empty when cancelled or none chosen.
  static std::string dlgescolheadiantamento(const std::string& atitulo, const TadntclienteList& adiantamento);
  static std::string dlgescolheadiantamento(const std::string& atitulo, const TAdntFornecedorList& adiantamento);
  // The chosen bank-slip setting's code (0: none); only settings of active
  // accounts, of account `acdconta` when it is not 0.
  static std::int32_t dlgescolhesetboleto(std::int32_t acdconta);

 private:
  void linha(std::int64_t codigo, const QString& valor, const QString& nome);
  // The code of the chosen row (0 without one).
  std::int64_t escolhido() const;
  QTableWidget* grade_;
};

}  // namespace orvane::finance::view
