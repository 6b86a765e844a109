#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/value.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::invoicing {

// A goods receipt as its return invoice takes it, read by the receipts
// module (installed by the module registration): the header the return
// copies and the receipt's items, records of the receipt's item table whose
// columns the return reads by name.
struct EntradaDevolucao {
  std::int32_t cdentrada = 0;
  std::int64_t cdcliente = 0, cdfornecedor = 0;
  std::int32_t cdtpcobranca = 0;
  std::string nuentrada, cdtpfrete, nuchavenfe;
  // The receipt type's "S" when the items' additional information goes to
  // the return invoice.
  std::string boinfadicionaldevolucao;
  std::vector<std::unique_ptr<persistence::TPersistentObject>> itens;
};

// Reads the receipt `cdentrada` of the session company with its items; false
// when there is none.
using LerEntradaDevolucao = std::function<bool(std::int32_t cdentrada, EntradaDevolucao& entrada)>;
void instalarLerEntradaDevolucao(LerEntradaDevolucao ler);
// The installed read (a logic error when none is).
bool lerEntradaDevolucao(std::int32_t cdentrada, EntradaDevolucao& entrada);

// A column of a receipt item by name (a logic error when the item has no such
// column or keeps it in another type).
const persistence::Column& colunaItemEntrada(const persistence::TPersistentObject& item, const char* nome);
template <class T>
T valorItemEntrada(const persistence::TPersistentObject& item, const char* nome) {
  const core::Value v = colunaItemEntrada(item, nome).get(item);
  if (const T* t = std::get_if<T>(&v)) return *t;
  if (core::isNull(v)) return T{};
  throw std::logic_error(std::string("receipt item column of another type: ") + nome);
}

}  // namespace orvane::invoicing
