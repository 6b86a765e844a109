/*
 * Collects SQL conditions and joins them into one WHERE text, and reads the report number from a
 * node caption. Every condition passes through add, which drops blank ones, so a filter left empty
 * adds no text and the joining needs no special case for it.
 */
#include "finance/titles/receivables/controller/condicoes_relatorio.h"

#include "core/text.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using persistence::TMontarSQL;
using persistence::XRegistro;

void CondicoesRelatorio::add(std::string c) {
  c = core::trimBlanks(c);
  if (!c.empty()) c_.push_back(std::move(c));
}

void CondicoesRelatorio::lista(const std::vector<std::string>& l, const char* tabela, const char* campo, bool inversa) {
  std::string t;
  TMontarSQL::lista(l, tabela, campo, t, -1, inversa);
  add(t);
}

void CondicoesRelatorio::empresas(const std::vector<std::string>& l, const char* tabela) {
  if (l.empty())
    add(std::string(tabela) + ".cdempresa=" + core::formatInt(persistence::session().cdempresa()));
  else
    lista(l, tabela, "cdempresa");
}

void CondicoesRelatorio::clientes(const std::vector<std::string>& l, const char* tabela, const char* campo) {
  std::string t;
  TMontarSQL::listaClienteFilial(l, tabela, campo, t, -1);
  add(t);
}

void CondicoesRelatorio::periodo(const std::optional<core::Date>& i, const std::optional<core::Date>& f,
                                 const std::string& coluna) {
  std::string t;
  XRegistro::InsercaoDataSQl(i, f, t, coluna, 0);
  // The range builder may start its text with "where "; those six characters go, because texto
  // puts in the connecting word itself.
  if (t.rfind("where ", 0) == 0) t.erase(0, 6);
  add(t);
}

std::string CondicoesRelatorio::texto(const std::string& cabeca) const {
  std::string w = cabeca;
  for (const std::string& c : c_) {
    // With no head, conditions a and b give "where a and b". A head ending in a blank gets "and "
    // without a second blank.
    if (w.empty())
      w = "where " + c;
    else
      w += (w.back() == ' ' ? "and " : " and ") + c;
  }
  return w;
}

std::int32_t NumeroDoRelatorio(const std::string& no) {
  std::size_t i = 0;
  while (i < no.size() && no[i] >= '0' && no[i] <= '9') ++i;
  // At least one digit and then " - " are required. "051 - Sintético Aberto do PIS/COFINS" gives
  // 51, so callers compare without the leading zero.
  if (i == 0 || no.compare(i, 3, " - ") != 0) return 0;
  return static_cast<std::int32_t>(core::parseInt64(no.substr(0, i)));
}

}  // namespace orvane::finance
