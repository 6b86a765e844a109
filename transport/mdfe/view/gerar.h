#pragma once
#include <cstdint>
#include <string>

class QWidget;

namespace orvane::transport::view {

// "Gerar MDFE" of an authorised CT-e: "MDFE já foi gerada para este CTE." when
// a manifest carries it already, else the manifest made from it opens in the
// MDF-e form (through the main window when `origem` lies in it). The new
// manifest's code, or -1.
std::int32_t GerarMdfeDoCte(QWidget* origem, std::int32_t cdcte);
// "Gerar MDFE" of an outgoing invoice: the manifest of its NF-e (refused when a
// manifest lists the key already) opens in the MDF-e form. The new manifest's code.
std::int32_t GerarMdfeDaNota(QWidget* origem, std::int32_t cdsaida, const std::string& nuchavenfe);

}  // namespace orvane::transport::view
