#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace orvane::platform::db {
class Query;
}

namespace orvane::accounting {

// The record behind the properties dialog of an account or a cost centre:
// name, description, nature (roots of the chart only), active flag and
// income-statement flag (accounts only). A new root is appended active (and
// in the income statement for accounts); it takes its code and the next free
// root level code only when confirmed.
class TPropriedadesPlconta {
 public:
  // `atbl` "plconta" or "cntcusto"; `acodigo` the record, 0 for a new root.
  TPropriedadesPlconta(std::string atbl, std::int64_t acodigo);
  ~TPropriedadesPlconta();

  const std::string& tbl() const { return tbl_; }
  platform::db::Query& qry() const { return *qry_; }
  bool contas() const { return tbl_ == "plconta"; }
  bool raiz() const;
  bool mostraNatureza() const { return contas() && raiz(); }
  bool mostraDre() const { return contas(); }
  // "Propriedades de " + level code + " - " + name.
  std::string caption() const;
  // The person's OK: the row is saved with its audit columns; a root then
  // passes its settings down its sub-tree, and the person is told so. The
  // record's code.
  std::int64_t Confirmar();
  // The person's cancel: a pending edit is dropped.
  void Cancelar();
  std::int64_t codigo() const;

 private:
  std::string tbl_;
  std::unique_ptr<platform::db::Query> qry_;
};

}  // namespace orvane::accounting
