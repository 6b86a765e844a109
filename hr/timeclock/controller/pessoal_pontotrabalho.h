#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/datetime.h"
#include "hr/timeclock/orm/pontotrabalho.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::hr {

// The rules of the time-clock screen ("Ponto Trabalho") without the screen:
// one employee's days of a period in a query with cached updates, the days
// missing from the period created, every post calculated (one TPontoTrabalho
// for the screen's whole life), the holiday flags and totals recomputed, the
// period moved by months and occurrences made from punch cells. The screen
// is hr/timeclock/view/pessoal_pontotrabalho.h.
class TControllerPontoTrabalho {
 public:
  explicit TControllerPontoTrabalho(platform::db::Query& grade);
  ~TControllerPontoTrabalho();

  // Closes the days; with an employee, both dates and an end not before the
  // start, opens them and creates the missing ones.
  void Atualizar(std::int32_t cdfuncionario, core::Date dti, core::Date dtf);
  // The missing days from the start (or the admission) to the end, none for
  // a dismissed employee; applied to the database when any was added.
  void CriarDias(core::Date dti, core::Date dtf);
  // Holiday flags (local holidays of the company first, then the general
  // ones) and totals of every day again, kept in the cache until saved.
  void Calcular(core::Date dti, core::Date dtf);
  void Salvar();
  void Cancelar();

  // Period moves: the first and last day of the month before / after `dti`,
  // of the earliest / latest day of the company's time clock.
  static std::pair<core::Date, core::Date> Anterior(core::Date dti);
  static std::pair<core::Date, core::Date> Proximo(core::Date dti);
  static std::pair<core::Date, core::Date> Primeiro();
  static std::pair<core::Date, core::Date> Ultimo();
  static std::pair<core::Date, core::Date> MesAtual();

  // The session company's occurrence kinds, by name.
  static std::vector<std::string> TiposOcorrencia();
  // One occurrence of the kind named `tipo` (a caption: "&" dropped, upper
  // case) per punch cell (day and time) that has none yet; the number made.
  static int AdicionarOcorrencias(const std::string& tipo, std::int32_t cdfuncionario,
                                  const std::vector<std::pair<core::Date, core::Time>>& celulas);

  std::int32_t fcdfuncionario = 0;
  TPontoTrabalho& ponto() { return *ponto_; }

 private:
  platform::db::Query& q_;
  std::unique_ptr<TPontoTrabalho> ponto_;
};

}  // namespace orvane::hr
