#pragma once
#include <cstdint>
#include <string>

namespace orvane::platform::db {
class Field;
}

namespace orvane::transport {

// The vehicle operations the transport screens share. No state; every
// operation reads and writes the session's company.
class TModelVeiculo {
 public:
  // The vehicle's plate without dashes; a plate stored with them is stored
  // again without. Empty when the vehicle does not exist.
  static std::string BuscarPlaca(std::int32_t cdveiculo);
  // The RNTRC rules on a typed number (not empty after trimming): refuses
  // with core::ValidationError.
  static void ConsistirNURNTRC(const std::string& nurntrc, const std::string& nuplaca = {});
  // The status ("ATIVADO", "DESATIVADO") and kind ("CAVALO", "CARRETA",
  // "BI TREM", "BI TRUCK") rows of a company that has none; the rows inserted.
  static int InserirStVeiculo(std::int64_t acdempresa);
  static int InserirTpVeiculo(std::int64_t acdempresa);
  // Copies the vehicles of company `acdempresa` whose plates the logged-in
  // company lacks, in one batch: no owner, and the logged-in company's model
  // and make of the same names (none when it has no such name); the vehicles
  // copied.
  static int ImportarOutroCNPJ(std::int64_t acdempresa);
  // The logged-in company's vehicles take, plate by plate, the owner the
  // source company gives them: the carrier of the same person here, or none
  // when there is no such carrier; a source vehicle without owner changes
  // nothing. The vehicles updated.
  static int ImportarOutroCNPJTransportadora(std::int64_t acdempresa);
};

}  // namespace orvane::transport
