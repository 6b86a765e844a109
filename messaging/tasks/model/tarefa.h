#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::messaging {

// One bulk change of tasks, filled by "Mudar a Tarefa"
// (messaging/tasks/view/filtro_tarefa.h): the new values (a date that is
// empty, a code empty or "0", an empty tag change nothing) and the tasks.
class TTarefa {
 public:
  TTarefa();
  ~TTarefa();
  core::Date dtemissao;
  core::Date dtprevisao;
  core::Date dttermino;
  std::string cdtarefa;
  std::int64_t cdempresa = 0;
  std::string cdsttarefa, cdprojeto, cdprioridade, cdtptarefa, cdtptarefa1;
  std::string dstag;
  // Also resolves the pending follow-ups of the tasks forwarded to the user.
  bool boencaminhamento = false;
  std::vector<std::int32_t> lstcdtarefa;

  // The statements of the change, in the order they run.
  std::vector<std::string> Comandos(std::int32_t cdfuncionariousuario) const;
  // Writes the change to every listed task in one transaction: a failure
  // leaves every task as it was. False when there is nothing to write.
  bool set_change_tarefa(std::int32_t cdfuncionariousuario) const;
};

}  // namespace orvane::messaging
