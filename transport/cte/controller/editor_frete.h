#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::transport {

// The rules of the carrier-freight editor ("Transportadora"): one freight row
// of an issued CT-e written straight to the database when confirmed, its
// values recomputed as on the CT-e form with the CT-e's freight and issue date
// kept. A row whose payable has a settlement keeps its values; only the
// observation and the carrier change then.
class TControllerEditorFrete {
 public:
  TControllerEditorFrete();
  ~TControllerEditorFrete();

  // Opens the row of the session's company in edit; false when it does not exist.
  bool Abrir(std::int32_t cdcte, std::int64_t cdtransportadora, std::int32_t cdautpagto, core::Date dtemissao,
             core::Currency vlfretecte);
  platform::db::Query& qry() const { return *qry_; }
  // The payable has a settlement: the value boxes are closed.
  bool bloqueado() const { return bloqueado_; }
  // The row recomputed after `campo` changed.
  void Calcular(const std::string& campo);
  // "&OK": the row written; "&Cancelar": nothing changes.
  void Gravar();
  void Cancelar();

 private:
  std::unique_ptr<platform::db::Query> qry_;
  core::Date fdtemissao;
  core::Currency fvlfrete;
  bool bloqueado_ = false;
  bool calculando_ = false;
  bool ligado_ = false;
  void ligar();
};

}  // namespace orvane::transport
