#pragma once
// Reading the fields of the order form's datasets: a null field reads as zero
// or blank.

#include <cstdint>
#include <string>
#include <utility>

#include "core/currency.h"
#include "core/text.h"
#include "platform/db/dataset.h"
#include "sales/orders/controller/form_pedido.h"

namespace orvane::sales {

// A field assigned without running its own rule, for one assignment.
class TControllerFormPedido::Silencio {
 public:
  Silencio(TControllerFormPedido& c, std::string campo) : c_(c), campo_(std::move(campo)) { c_.calados_.insert(campo_); }
  ~Silencio() { c_.calados_.erase(campo_); }
  Silencio(const Silencio&) = delete;
  Silencio& operator=(const Silencio&) = delete;

 private:
  TControllerFormPedido& c_;
  std::string campo_;
};

}  // namespace orvane::sales

namespace orvane::sales::campos {

inline double num(const platform::db::Dataset& d, const char* c) {
  return d.field(c).isNull() ? 0 : d.field(c).asDouble();
}
inline core::Currency moeda(const platform::db::Dataset& d, const char* c) {
  return d.field(c).isNull() ? core::Currency() : d.field(c).asCurrency();
}
inline std::int64_t inteiro(const platform::db::Dataset& d, const char* c) {
  return d.field(c).isNull() ? 0 : d.field(c).asInt64();
}
// Null, blank or zero.
inline bool vazio(const platform::db::Dataset& ds, const char* campo) {
  const platform::db::Field f = ds.field(campo);
  return f.isNull() || core::trimBlanks(f.asString()).empty() || f.asString() == "0";
}

}  // namespace orvane::sales::campos
