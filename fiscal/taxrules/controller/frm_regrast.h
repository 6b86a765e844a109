#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace orvane::platform::db {
class Dataset;
class Field;
}  // namespace orvane::platform::db

namespace orvane::fiscal {

// The rules of the tax-rule form over its three datasets: the rule (`regrast`),
// its lines (`itregrast`) and the lines' ST rows per state (`itregrastmva`).
// Installed on the datasets, they give new rows their codes and defaults,
// refuse a CFOP or a situation code as it is typed, check a line and the rule
// before they are posted and stamp the audit columns. A refusal first puts the
// focus on the field (through `Foco`) and then raises the text the person
// reads. Qt-free: the form hands over its datasets, open (their fields are
// known), and how a field is focused.
class TControllerFrmRegrast {
 public:
  // Puts the focus on a field of one of the datasets.
  using Foco = std::function<void(platform::db::Dataset& ds, const std::string& campo)>;

  TControllerFrmRegrast(platform::db::Dataset& qry, platform::db::Dataset& qrydetail,
                        platform::db::Dataset& qryitregrastmva, Foco foco);
  TControllerFrmRegrast(const TControllerFrmRegrast&) = delete;
  TControllerFrmRegrast& operator=(const TControllerFrmRegrast&) = delete;

  // The rule before it is posted: a name, then the change stamps.
  void qryBeforePost(platform::db::Dataset& ds);
  // A line inserted while the rule is still being inserted posts the rule first
  // (it goes on being edited).
  void qrydetailBeforeInsert(platform::db::Dataset& ds);
  // A new line: its code from the generator of "itregrast", the rule's code,
  // recovery flags "N" and rates 0.
  void qrydetailNewRecord(platform::db::Dataset& ds);
  // A line before it is posted: CFOP, the ICMS fields, the default codes of
  // the Simples Nacional, the IPI, PIS and COFINS fields, the PIS/COFINS
  // pairing, then the stamps.
  void qrydetailBeforePost(platform::db::Dataset& ds);
  // A new ST row: its code from the generator of "itregrastmva", the current
  // line's code, rates 0.
  void qryitregrastmvaNewRecord(platform::db::Dataset& ds);
  void qryitregrastmvaBeforePost(platform::db::Dataset& ds);

  // `cdcfop` as typed: empty passes; a CFOP the session's list lacks is
  // "CFOP inexistente.", one not active "CFOP está desativado.".
  void ValidarCFOP(platform::db::Field& field);
  // A situation code of IPI, PIS or COFINS (`imposto` "ipi", "pis", "cofins")
  // as typed, against the direction of the line's CFOP.
  void ValidarSituacao(platform::db::Field& field, const std::string& imposto);


 private:
  [[noreturn]] void recusar(platform::db::Dataset& ds, const std::string& campo, const std::string& texto);

  platform::db::Dataset& qry_;
  platform::db::Dataset& qrydetail_;
  platform::db::Dataset& qryitregrastmva_;
  Foco foco_;
};

}  // namespace orvane::fiscal
