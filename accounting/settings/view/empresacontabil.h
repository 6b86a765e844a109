#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <QDialog>

class QPushButton;

namespace orvane::platform::db {
class Query;
}

namespace orvane::accounting::view {

// "Contábil": the accounts a company posts the parts of a settlement to,
// separately for payables and receivables, each checked against the nature
// its part takes. The row is written on "&OK" only (created then when the
// company has none yet); "&Cancelar" leaves the database as it was.
class Tfrmempresacontabil : public QDialog {
  Q_OBJECT
 public:
  // What the company form's "Contábil" calls with the company it shows; true
  // when the form closed with OK.
  static bool ExibirEmpresaContabil(std::int64_t cdempresa, QWidget* parent = nullptr);

  Tfrmempresacontabil(std::int64_t cdempresa, QWidget* parent = nullptr);
  ~Tfrmempresacontabil() override;
  platform::db::Query& qry() const { return *qry_; }
  void btnokClick();

  // One field of the form: the group, the caption, the column suffix and the
  // nature its account must have.
  struct Componente {
    const char* grupo;
    const char* rotulo;
    const char* sufixo;
    int natureza;
  };
  static const std::vector<Componente>& componentes();

 private:
  std::unique_ptr<platform::db::Query> qry_;
};

}  // namespace orvane::accounting::view
