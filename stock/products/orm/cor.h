#pragma once
#include <cstdint>
#include <string>

#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// A colour of a company.
class TCor : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCor)
 public:
  std::int32_t cdcor = 0;
  std::string nmcor;
};

class TCorList : public TListaEstoque<TCor> {
 public:
  int indice(std::int32_t avalue) const { return indiceDe(&TCor::cdcor, avalue); }
  // 0 gives -1; otherwise the entry's index, loaded by code when missing
  // (-1 when the colour does not exist).
  int AdicionarSeNaoExistir(std::int32_t avalue);
  // The colour's name; empty when it is not listed.
  std::string Nome(std::int32_t acodigo) const;
  // The code of the last colour named exactly so; -1 when none.
  std::int32_t Codigo(const std::string& anome) const;
  // The code of the first colour named exactly so; -1 when none.
  std::int32_t codigodonome(const std::string& anome) const;
  // The colour of a name, created (code from the generator of `cor`, the name
  // in upper case) when no colour has its upper-case form; 0 for a blank name.
  std::int32_t InserirSeNaoExistirRetornaCodigo(const std::string& anome);
};

}  // namespace orvane::stock
