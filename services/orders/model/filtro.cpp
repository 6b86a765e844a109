/*
 * Turns the typed service-order filter into a WHERE clause with bound parameters, then counts the
 * orders it matches and words the question shown before going on. Clause and parameters are built
 * side by side, so a condition and its parameter must be added together under the same name. The
 * clause relies on the aliases `o` and `e`, which a query using it has to declare as Contar does.
 */
#include "services/orders/model/filtro.h"

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "services/orders/orm/ordserv.h"

namespace orvane::services {

namespace {

// Without a first date the period is ignored, even when a last date was typed. For "dtentrada" the
// names are :dtentrada1 and :dtentrada2, and the range includes both ends.
void periodo(TCondicaoOrdserv& c, const char* coluna, core::Date inicio, core::Date fim) {
  if (inicio.isEmpty()) return;
  const std::string p = std::string(coluna) + "1";
  if (fim.isEmpty()) {
    c.where += std::string(" and o.") + coluna + "=:" + p;
  } else {
    c.where += std::string(" and o.") + coluna + " between :" + p + " and :" + coluna + "2";
    c.params.add(std::string(coluna) + "2", fim);
  }
  c.params.add(p, inicio);
}

// Zero means no condition. `coluna` must start with a one-letter alias and a dot, since skipping
// two characters gives the parameter name: "e.cdmarca" becomes "e.cdmarca=:cdmarca".
void codigo(TCondicaoOrdserv& c, const char* coluna, std::int64_t valor) {
  if (valor == 0) return;
  c.where += std::string(" and ") + coluna + "=:" + (coluna + 2);
  c.params.add(coluna + 2, valor);
}

}  // namespace

TCondicaoOrdserv TModelFiltroOrdserv::Condicao(const TFiltroOrdserv& f) {
  TCondicaoOrdserv c;
  // The company condition is present in every filter, so each later one can simply begin with "
  // and".
  c.where = "where o.cdempresa=:cdempresa";
  c.params.add("cdempresa", empresaOrdserv());
  if (!f.nuserie.empty()) {
    // The typed text is a value: its own % and _ match themselves.
    std::string padrao;
    // With the escapes, "10%A" is searched as "%10\%A%": the outer signs match anything, the inner
    // one only itself.
    for (char ch : f.nuserie) {
      if (ch == '%' || ch == '_' || ch == '\\') padrao += '\\';
      padrao += ch;
    }
    c.where += " and e.nuserie like :nuserie escape '\\'";
    c.params.add("nuserie", "%" + padrao + "%");
  }
  if (!f.cdcliente.empty() && f.cdcliente != "0") {
    // Digits only and at most 18 of them, so stoll below can neither fail nor overflow 64 bits.
    if (f.cdcliente.find_first_not_of("0123456789") != std::string::npos || f.cdcliente.size() > 18)
      throw core::ValidationError("Código " + f.cdcliente + " inexistente na tabela Cliente", "cdcliente");
    c.where += " and o.cdcliente=:cdcliente";
    c.params.add("cdcliente", static_cast<std::int64_t>(std::stoll(f.cdcliente)));
  }
  codigo(c, "e.cdtpequipamento", f.cdtpequipamento);
  codigo(c, "e.cdmarca", f.cdmarca);
  codigo(c, "e.cdmodelo", f.cdmodelo);
  codigo(c, "o.cdtpordserv", f.cdtpordserv);
  codigo(c, "o.cdetapa", f.cdetapa);
  periodo(c, "dtentrada", f.dtentrada, f.dtentradafinal);
  periodo(c, "dtsaida", f.dtsaida, f.dtsaidafinal);
  return c;
}

// The left join keeps orders without equipment in the count; a condition on `e` then drops them,
// as their columns there are null.
std::int64_t TModelFiltroOrdserv::Contar(const TCondicaoOrdserv& c) {
  return persistence::TGetSQL::getInt("select count(*) from ordserv o left join equipamento e on "
                                      "e.cdequipamento=o.cdequipamento and e.cdempresa=o.cdempresa " +
                                          c.where,
                                      c.params);
}

std::string TModelFiltroOrdserv::Pergunta(std::int64_t quantidade) {
  return "Filtro retorna " + std::to_string(quantidade) + ". Deseja prosseguir?";
}

}  // namespace orvane::services
