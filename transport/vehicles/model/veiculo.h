#pragma once
#include <cstdint>
#include <string>

namespace orvane::platform::db {
class Dataset;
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
  // A vehicle chosen by the code in `campo` of `ds`: nothing when empty; an
  // unknown code, the RNTRC rules for MDF-e issuer type `tpemitente` and the
  // pairing of vehicle and wheel type refuse; the dataset's "nuplaca", when it
  // has one, takes the plate.
  static void ConsistirVeiculo(platform::db::Dataset& ds, const std::string& campo, std::int32_t tpemitente);
  // A vehicle chosen by the plate in `campo` (looked up as a bound value): an
  // empty plate clears the dataset's "cdveiculo"; an unknown plate refuses;
  // with `checar` the RNTRC rules and the pairing check run. "cdveiculo" takes
  // the code and "nmmodelo", "nmmarca", "nmcor", when present, the names.
  static void ConsistirVeiculoPlaca(platform::db::Dataset& ds, const std::string& campo, std::int32_t tpemitente,
                                    bool checar);
  // The status ("ATIVADO", "DESATIVADO") and kind ("CAVALO", "CARRETA",
  // "BI TREM", "BI TRUCK") rows of a company that has none; the rows inserted.
  static int InserirStVeiculo(std::int64_t acdempresa);
  static int InserirTpVeiculo(std::int64_t acdempresa);
  // Copies the models and makes of company `acdempresa` that the logged-in
  // company lacks by name, then its vehicles whose plates the logged-in company
  // lacks, in one batch: no owner, and the logged-in company's model and make
  // of the same names (none when the source vehicle has none); the vehicles
  // copied.
  static int ImportarOutroCNPJ(std::int64_t acdempresa);
  // The logged-in company's vehicles take, plate by plate, the owner the
  // source company gives them: the carrier of the same person here, or none
  // when there is no such carrier; a source vehicle without owner changes
  // nothing. The vehicles updated.
  static int ImportarOutroCNPJTransportadora(std::int64_t acdempresa);
};

}  // namespace orvane::transport
