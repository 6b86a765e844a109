#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

namespace orvane::platform::db {
class Query;
}

namespace orvane::sped::view {

// "Registro F100": a company's defaults of the EFD-Contribuições register F100
// for its payables (table empresaf100): PIS and COFINS tax situation and rate,
// the nature of the credit base, the origin of the credit, the 0500 account
// and the kind of date ("Baixa" by default, "Entrada"). "&OK" saves the row at
// once (a new one when the company has none); "&Cancelar" leaves it.
class Tfrmempresaf100 : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmempresaf100(QWidget* parent = nullptr) : Tfrmempresaf100("empresaf100", parent) {}
  ~Tfrmempresaf100() override;
  // Opens the company's row (or starts one) and shows the dialog; true when
  // closed with "&OK". Needs the edit right of the company form.
  static bool ExibirEmpresaF100(std::int64_t cdempresa);
  platform::db::Query& qry() { return *qry_; }
  void btnOkClick();

 protected:
  Tfrmempresaf100(const std::string& tabela, QWidget* parent);
  bool Exibir(std::int64_t cdempresa);

 private:
  std::string tabela_;
  std::unique_ptr<platform::db::Query> qry_;
};

// The same defaults for the receivables (table empresaf100duplicata).
class Tfrmempresaf100Duplicata : public Tfrmempresaf100 {
  Q_OBJECT
 public:
  explicit Tfrmempresaf100Duplicata(QWidget* parent = nullptr) : Tfrmempresaf100("empresaf100duplicata", parent) {}
  static bool ExibirEmpresaF100(std::int64_t cdempresa);
};

// Registers both as the company form's "Registro F100" and "Registro F100 Contas a Receber".
void registrarEmpresaF100();

}  // namespace orvane::sped::view
