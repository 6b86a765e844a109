#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"

namespace orvane::messaging {

// What the task filter "Localizar Tarefa" collects (messaging/tasks/view/filtro_tarefa.h);
// a code or combo value 0, an empty text or date adds no condition.
struct FiltroTarefa {
  std::string codigo;  // digits only, else no condition
  std::string tag, descricao, acompanhamento, acao;
  std::int64_t cliente = 0, contato = 0, tipo = 0, prioridade = 0, projeto = 0, criador = 0, tipo1 = 0, status = 0;
  core::Date emissao, emissaoate, termino, terminoate, previsao, previsaoate;
};

// What the list filter "Localizar Lista" collects.
struct FiltroLista {
  std::string tag, lista;
  std::int64_t tipo = 0, prioridade = 0, criador = 0, tipo1 = 0, status = 0, cliente = 0;
  core::Date emissao, emissaoate, termino, terminoate, previsao, previsaoate;
};

// The WHERE text of a filter: a single blank, then for each filled field a
// blank, "where" (first) or "and", a blank and its condition. Typed texts go
// through the one quoting helper, numbers and dates are written from their
// types (dates 'mm/dd/yyyy'). Aliases: T the task (or list), TA its
// follow-ups, A its actions. A single blank means no filter.
std::string MontarFiltroTarefa(const FiltroTarefa& f);
std::string MontarFiltroLista(const FiltroLista& f);

}  // namespace orvane::messaging
