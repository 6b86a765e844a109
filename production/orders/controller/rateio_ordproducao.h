#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace orvane::platform::db {
class Query;
}

namespace orvane::production {

// The source row an apportionment splits: its table ("itordcompra"), its
// code and its quantity.
struct TrateioParametro {
  std::string tabela;
  std::int32_t codigo = 0;
  double qtitem = 0;
};

// The rows of `rateioordproducao` that send parts of a source row's quantity
// to production orders (cached until "OK"). Qt-free; the dialog binds its grid
// to `rateio()`.
class TControllerRateioOrdproducao {
 public:
  explicit TControllerRateioOrdproducao(TrateioParametro parametro);
  ~TControllerRateioOrdproducao();

  platform::db::Query& rateio() const { return *rateio_; }
  const TrateioParametro& parametro() const { return parametro_; }
  // The source's rows of the logged-in company.
  void Abrir();
  // Checks every row (an order, a quantity above zero) and that they add up
  // to the source's quantity, then writes the rows and marks the source as
  // apportioned (no single order) in one transaction; a refusal or a failure
  // writes nothing and leaves the rows as typed.
  void Confirmar();

 private:
  std::string campoOrigem() const;
  TrateioParametro parametro_;
  std::unique_ptr<platform::db::Query> rateio_;
};

}  // namespace orvane::production
