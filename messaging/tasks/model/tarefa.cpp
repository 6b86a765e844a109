/*
 * Turns one bulk change of tasks into SQL updates and runs them in a single transaction. Comandos
 * builds the assignments once and repeats them for each listed task; set_change_tarefa executes
 * that list and commits at the end. Values are written into the text rather than bound, so the tag
 * and the dates pass through quoteSql and the codes through a number conversion.
 */
#include "messaging/tasks/model/tarefa.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::messaging {

namespace {

bool codigoDado(const std::string& v) { return !v.empty() && v != "0"; }

// A code typed into a combo is a number; anything else never reaches the text.
std::string numero(const std::string& v) { return core::formatInt(core::parseInt64(v)); }

}  // namespace

TTarefa::TTarefa() = default;
TTarefa::~TTarefa() = default;

// With status 3, company 1, tasks 5 and 7 and boencaminhamento set, this gives four statements:
// for task 5 the update of tarefa with cdsttarefa=3, then that of tarefaacompanhamento, and the
// same pair for 7. Without a new value only the follow-up updates remain.
std::vector<std::string> TTarefa::Comandos(std::int32_t cdfuncionariousuario) const {
  std::vector<std::string> atribuicoes;
  auto data = [&](const char* coluna, core::Date d) {
    if (d.dateTime().ms() > 0) atribuicoes.push_back(std::string(coluna) + "=" + core::quoteSql(core::sqlDate(d)));
  };
  data("dtemissao", dtemissao);
  data("dtprevista", dtprevisao);
  data("dttermino", dttermino);
  auto codigo = [&](const char* coluna, const std::string& v) {
    if (codigoDado(v)) atribuicoes.push_back(std::string(coluna) + "=" + numero(v));
  };
  codigo("cdsttarefa", cdsttarefa);
  codigo("cdprojeto", cdprojeto);
  codigo("cdprioridade", cdprioridade);
  codigo("cdtptarefa", cdtptarefa);
  codigo("cdtptarefa1", cdtptarefa1);
  if (!dstag.empty()) atribuicoes.push_back("dstag=" + core::quoteSql(dstag));
  const std::string empresa = core::formatInt(cdempresa);
  std::vector<std::string> comandos;
  for (std::int32_t cd : lstcdtarefa) {
    const std::string tarefa = core::formatInt(cd);
    if (!atribuicoes.empty())
      comandos.push_back("update tarefa set " + core::join(atribuicoes, ",") + " where cdempresa=" + empresa +
                         " and cdtarefa=" + tarefa + ";");
    if (boencaminhamento)
      comandos.push_back("update tarefaacompanhamento set boresolvido='S' where cdempresa=" + empresa +
                         " and cdtarefa=" + tarefa + " and cdfuncionario=" + core::formatInt(cdfuncionariousuario) +
                         ";");
  }
  return comandos;
}

bool TTarefa::set_change_tarefa(std::int32_t cdfuncionariousuario) const {
  const std::vector<std::string> comandos = Comandos(cdfuncionariousuario);
  // Reached with no listed task, or with neither a new value nor boencaminhamento; no transaction
  // is opened then.
  if (comandos.empty()) return false;
  platform::db::Transaction tr(persistence::session().confire());
  // Cuts the closing ";" before execution, so each command from Comandos must end in exactly one
  // such character.
  for (const std::string& c : comandos) tr.execute(c.substr(0, c.size() - 1));
  tr.commit();
  return true;
}

}  // namespace orvane::messaging
