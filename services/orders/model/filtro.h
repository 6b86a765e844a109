#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::services {

// The conditions of the service-order filter of a stage, as typed.
struct TFiltroOrdserv {
  std::string cdcliente;  // empty or "0": any customer
  std::int32_t cdtpordserv = 0, cdetapa = 0, cdtpequipamento = 0, cdmarca = 0, cdmodelo = 0;
  std::string nuserie;  // part of the serial number
  core::Date dtentrada, dtentradafinal, dtsaida, dtsaidafinal;
};

// The filter as a WHERE clause over orders `o` and their equipment `e`, every
// typed value bound as a parameter; the first date alone means that day.
struct TCondicaoOrdserv {
  std::string where;
  platform::db::Params params;
};

class TModelFiltroOrdserv {
 public:
  static TCondicaoOrdserv Condicao(const TFiltroOrdserv& filtro);
  // The orders the filter returns.
  static std::int64_t Contar(const TCondicaoOrdserv& condicao);
  // "Filtro retorna N. Deseja prosseguir?"
  static std::string Pergunta(std::int64_t quantidade);
};

}  // namespace orvane::services
