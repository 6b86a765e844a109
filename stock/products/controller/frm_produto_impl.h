#pragma once
// What the sources of the product form's rules share (frm_produto*.cpp).
#include <cstdint>
#include <string>

#include "session/classe/sessao.h"
#include "core/currency.h"
#include "platform/db/dataset.h"

namespace orvane::stock::frmproduto {

namespace db = platform::db;

inline const masterdata::TEmpresa& empresa() { return app::TSessao::instance()->empresa; }
inline bool sim(const std::string& flag) { return flag == "S"; }

inline bool nulo(const db::Dataset& ds, const std::string& campo) {
  return !ds.hasField(campo) || const_cast<db::Dataset&>(ds).field(campo).isNull();
}
inline std::string texto(const db::Dataset& ds, const std::string& campo) {
  return nulo(ds, campo) ? std::string() : const_cast<db::Dataset&>(ds).field(campo).asString();
}
inline double numero(const db::Dataset& ds, const std::string& campo) {
  return nulo(ds, campo) ? 0.0 : const_cast<db::Dataset&>(ds).field(campo).asDouble();
}
inline std::int64_t inteiro(const db::Dataset& ds, const std::string& campo) {
  return nulo(ds, campo) ? 0 : const_cast<db::Dataset&>(ds).field(campo).asInt64();
}
inline void dinheiro(db::Dataset& ds, const std::string& campo, double v) {
  ds.field(campo).setCurrency(core::Currency::fromDouble(v));
}
inline void esvaziar(db::Dataset& ds, const std::string& campo) {
  if (ds.hasField(campo) && !ds.field(campo).isNull()) ds.field(campo).setNull();
}
// Only digits, and at least one.
bool soDigitos(const std::string& s);
// The code a level number stands for in `tabela` (grupo, plconta, cntcusto), 0 when none.
std::int64_t codigoDoNivel(const std::string& tabela, const std::string& nunivel);

}  // namespace orvane::stock::frmproduto
