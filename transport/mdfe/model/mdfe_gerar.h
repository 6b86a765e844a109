#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::transport {

// Manifests made ready to issue from one authorised CT-e or from one outgoing
// invoice whose goods the company carries itself. Every row is built in
// memory and written in one transaction at the end: a failure leaves no part
// of the manifest behind.
class TModelMDFEGerar {
 public:
  // The new manifest's code, or -1 when the CT-e already belongs to one.
  static std::int32_t Gera(std::int32_t cdcte);
  // A manifest of each CT-e given that exists, is authorised ("00") and has a
  // carrier row; the others are skipped. How many manifests were made.
  static int GeraDosCtes(const std::vector<std::int64_t>& cdctes);
};

class TModelMDFEGerarNFE {
 public:
  // The new manifest's code; "Já existe mdfe para esta nota fiscal." when an
  // NF-e row of a manifest already holds the key.
  static std::int32_t Gera(std::int32_t cdsaida, const std::string& nuchavenfe);
};

// The next number of the series that no manifest of the company holds in that
// series: the series is stepped until the number is free.
std::int32_t ProximoNumeroMDFE(std::int32_t cdserie);

}  // namespace orvane::transport
