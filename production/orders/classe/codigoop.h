#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvane::production {

// New codes of an order and its lines for one operation. `reservar` takes a
// block of codes of a table with one generator step, so two workstations
// never receive the same code; each request hands out the next code of the
// block and reserves one more when the block is spent.
class TCodigoOP {
 public:
  void reservar(const std::string& tabela, std::int32_t quantidade);
  std::int32_t proximo(const std::string& tabela);

  std::int32_t cdordproducao() { return proximo("ordproducao"); }
  std::int32_t cditordproducao() { return proximo("itordproducao"); }
  std::int32_t cditordproducaorecurso() { return proximo("itordproducaorecurso"); }
  std::int32_t cditordproducaomaterial() { return proximo("itordproducaomaterial"); }
  std::int32_t cditordproducaocusto() { return proximo("itordproducaocusto"); }

 private:
  std::map<std::string, std::vector<std::int32_t>> livres_;
};

}  // namespace orvane::production
