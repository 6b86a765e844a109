#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/datetime.h"

namespace orvane::messaging {

// The rules of the task manager "Gerenciador de Tarefas"
// (messaging/tasks/view/gerenciador_tarefa.h): the periods of the tree, the
// views of the boxes, the row colours, the pending groups, the deletes.
class TControllerGerenciadorTarefa {
 public:
  // The kinds of task view.
  enum class Visao { Trabalho, Setor, Acompanhamento, Acao, Data, Filtro };

  // The period condition of a node of the tree, appended to a date column:
  // "hoje", "amanhã", "ontem", "atrasado", the weeks (Sunday to Saturday) and
  // the months; empty for any other node. Dates 'mm/dd/yyyy'.
  static std::string CondicaoPeriodo(const std::string& no, core::Date hoje);

  // The statement of a task view for employee `eu` of sector `setor` in
  // company `empresa`: `condicao` is the period condition already prefixed by
  // its column (work and sector boxes, actions), the box's own condition
  // (forwarding, beginning with "WHERE") or the filter's WHERE text.
  static std::string SqlTarefas(Visao visao, const std::string& condicao, std::int64_t empresa, std::int32_t eu,
                                std::int32_t setor);
  // The task lists under a status or filter condition ("WHERE ...").
  static std::string SqlListas(const std::string& condicao, std::int64_t empresa);

  // The colour (a colour value in blue-green-red order) and bold of a row, or
  // none: the pending cases for the status named exactly "PENDENTE", then the
  // others.
  static std::optional<std::int32_t> CorTarefa(const std::string& nmsttarefa, const std::string& criador,
                                               const std::string& ultimo, const std::string& resolvido,
                                               const std::string& eu);

  // The children of a pending group: each distinct value with its row count
  // ("value (NN)", at least two digits), sorted by the values' bytes; an empty
  // value stands for the rows without one.
  static std::vector<std::string> Grupos(const std::vector<std::optional<std::string>>& valores);
  // The value a group node filters on: its text before "(", trimmed; none for
  // the rows without value.
  static std::optional<std::string> ValorDoGrupo(const std::string& no);

  // A task with its follow-ups, check list and actions, in one transaction.
  static void ExcluirTarefa(std::int32_t cdtarefa);
  // A list after confirmation; its tasks leave it, in one transaction.
  static void ExcluirLista(std::int32_t cdlista);
};

}  // namespace orvane::messaging
