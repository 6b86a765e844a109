#pragma once
#include <cstdint>
#include <string>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"

// How the goods-receipt rules read the rows of the form's datasets: a
// missing column or a null reads as empty or zero.
namespace orvane::receipts::campos {

inline std::string txt(const platform::db::Dataset& ds, const char* campo) {
  if (ds.fieldIndex(campo) < 0) return {};
  const platform::db::Field f = ds.field(campo);
  return f.isNull() ? std::string() : core::trimBlanks(f.asString());
}
inline bool vazio(const platform::db::Dataset& ds, const char* campo) { return txt(ds, campo).empty(); }
inline double num(const platform::db::Dataset& ds, const char* campo) {
  if (ds.fieldIndex(campo) < 0) return 0;
  const platform::db::Field f = ds.field(campo);
  return f.isNull() || f.asString().empty() ? 0.0 : f.asDouble();
}
inline std::int64_t cod(const platform::db::Dataset& ds, const char* campo) {
  if (ds.fieldIndex(campo) < 0) return 0;
  const platform::db::Field f = ds.field(campo);
  return f.isNull() || core::trimBlanks(f.asString()).empty() ? 0 : f.asInt64();
}
inline std::int64_t empresa() { return persistence::session().cdempresa(); }
// A column of the session company's row.
inline std::string daEmpresa(const char* coluna) {
  return persistence::TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                                      {{"e", empresa()}});
}
inline bool on(const std::string& v) { return v == "S"; }
// The session company is in the Simples Nacional regime.
inline bool simplesNacional() {
  const std::int64_t r =
      persistence::TGetSQL::getInt("select cdtpregime from empresa where cdempresa=:e", {{"e", empresa()}});
  return r == 1 || r == 2;
}
inline std::string obrigatorio(const std::string& campo) { return campo + " é um campo obrigatório."; }
// Empties the field unless it is empty already.
inline void limpar(platform::db::Dataset& ds, const char* campo) {
  if (ds.fieldIndex(campo) >= 0 && !ds.field(campo).isNull()) ds.field(campo).setNull();
}

}  // namespace orvane::receipts::campos
