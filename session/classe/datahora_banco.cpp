// The server-clock members of TXDataHora: record times come from the database
// server, never from the workstation.
#include "session/rotina/datahora.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"

namespace orvane::app {

using persistence::TGetSQL;

// rdb$database is Firebird's system table with a single row, so the select returns exactly one
// value.
core::DateTime TXDataHora::tsBanco() { return TGetSQL::getTimeStamp("select current_timestamp from rdb$database"); }
core::DateTime TXDataHora::DataHoraServidor() { return tsBanco(); }
// Date and time are separate queries here, so a pair read around midnight may not belong together;
// tsBanco() reads both at once.
core::Date TXDataHora::DtBanco() { return core::Date(TGetSQL::getTimeStamp("select current_date from rdb$database")); }
core::Time TXDataHora::HrBanco() { return core::Time(TGetSQL::getTimeStamp("select current_time from rdb$database")); }
core::Time TXDataHora::HrBanco2() { return HrBanco(); }
std::string TXDataHora::HrServer() { return core::displayTime(HrBanco()); }
// The names ending in "s" give SQL text; HrServer and DtServer give display text.
std::string TXDataHora::TSBancos() { return core::sqlTimestamp(tsBanco()); }
std::string TXDataHora::DtBancos() { return core::sqlDate(DtBanco()); }
std::string TXDataHora::DtServer() { return core::displayDate(DtBanco()); }
// This and the three functions below supply the server's current date as the reference of the
// two-argument overloads.
bool TXDataHora::MesAtual(core::DateTime data) { return MesAtual(data, DtBanco().dateTime()); }
bool TXDataHora::MenorMesAtual(core::DateTime data) { return MenorMesAtual(data, DtBanco().dateTime()); }
int TXDataHora::IdadeData(core::DateTime dt) { return IdadeData(dt, DtBanco().dateTime()); }
std::string TXDataHora::IdadeDataAnoMes(core::DateTime dt) { return IdadeDataAnoMes(dt, DtBanco().dateTime()); }

std::string TXDataHora::get_dia_eh_feriado(core::DateTime dt) {
  // The time of day is dropped before comparing, so any hour of a holiday gives "S".
  return persistence::XRegistro::RegistroExiste("feriado", "dtferiado=" + core::quoteSql(core::sqlDate(core::Date(dt))))
             ? "S"
             : "N";
}

}  // namespace orvane::app
