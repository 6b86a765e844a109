/*
 * Declares the start and end periods of the fiscal-book search on l, the alias its select gives to
 * the lp1a table.
 */
#include "ui/search/controller/localizar_lp1a.h"

namespace orvane::ui {

TLocalizarLp1a::TLocalizarLp1a(platform::db::Connection& connection) : TLocalizarBase(connection, "lp1a", "l") {
  DeclararPeriodo("dtinicio", {}, alias());
  DeclararPeriodo("dtfinal", {}, alias());
}

std::string TLocalizarLp1a::SelectBase() const { return "select l.cdlp1a, l.dtinicio, l.dtfinal from lp1a l "; }

}  // namespace orvane::ui
