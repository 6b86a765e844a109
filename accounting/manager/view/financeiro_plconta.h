#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

namespace orvane::accounting {
class TPropriedadesPlconta;
}

namespace orvane::accounting::view {

// The properties dialog of an account or a cost centre ("Plano de Contas"):
// name, description, nature (roots of the chart only), "Ativar" and
// "Considerar na DRE" (accounts only), bound to the record; OK saves it.
class Tfrmplconta : public QDialog {
  Q_OBJECT
 public:
  Tfrmplconta(const std::string& atbl, std::int64_t acodigo, QWidget* parent = nullptr);
  ~Tfrmplconta() override;

  TPropriedadesPlconta& registro() const { return *reg_; }

  // `atbl` "plconta" or "cntcusto", `acodigo` the record or 0 for a new root;
  // the record's code (the new one for a new root).
  static std::int64_t dlgPlconta(const std::string& atbl, std::int64_t acodigo, QWidget* parent = nullptr);

 private:
  std::unique_ptr<TPropriedadesPlconta> reg_;
};

}  // namespace orvane::accounting::view
