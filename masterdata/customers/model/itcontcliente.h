#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::masterdata {

// The contacts of the customers.
class TModelItContCliente {
 public:
  TModelItContCliente() = delete;

  // The tables whose documents point to a contact (column cditcontcliente), in
  // the order they are re-pointed; only those of this database are touched.
  static const std::vector<std::string>& TabelasReferencia();

  // Merges the repeated contacts of every customer of the company: a contact
  // equal to an earlier one of the same customer (name, first phone and
  // e-mail) has its documents re-pointed to the earlier one and is deleted.
  // Each duplicate is one transaction (its re-pointings and its deletion), so
  // a failure leaves no contact half merged and a new run goes on from there.
  // The number of contacts removed.
  static int MesclarRepetido(std::int64_t cdempresa);
};

}  // namespace orvane::masterdata
