/*
 * Builds and writes the usage-log row of an action and carries out the session's part of the
 * logoff. Nothing is kept here: the codes of company, user, workstation, form, action and version
 * are read from the current TSessao at each call. LogSiteAction runs the statement that
 * ComandoLogSiteAction builds, so both ways of logging yield the same row.
 */
#include "session/classe/controllermain.h"

#include <stdexcept>

#include "session/classe/sessao.h"
#include "session/classe/turno.h"
#include "session/classe/zvversao.h"
#include "core/text.h"
#include "persistence/model/main.h"

namespace orvane::app {

namespace {
// Callers use the reference without a check: with no session this throws logic_error instead of
// returning null.
TSessao& sessao() {
  TSessao* s = TSessao::instance();
  if (!s) throw std::logic_error("Não há sessão.");
  return *s;
}
}  // namespace

persistence::SqlCommand TControllerMain::ComandoLogSiteAction(const std::string& nmform, const std::string& nmaction) {
  TSessao& s = sessao();
  // Comes first, so the idle timer is handled even when a registry below throws.
  s.AtivarDesativarTimerUso();
  // With the case removed, "actSalvar" and "ACTSALVAR" reach the registry as one text.
  const std::string form = core::upperLatin(nmform), action = core::upperLatin(nmaction);
  const std::int64_t cdempresa = s.cdempresa();
  const std::int32_t cdusuario = s.cdusuario(), cdcomputador = s.cdcomputador();
  const std::int32_t cdform = s.form.AdicionarSeNaoExistir(form);
  const std::int32_t cdformaction = s.formaction.AdicionarSeNaoExistir(action);
  const std::int32_t cdversao = s.versao.AdicionarSeNaoExistir(TControllerZVVersao::GetBuildInfo(4));
  // Gives the statement twice, with literal values and with named parameters. A new column has to
  // go into both texts and the parameter list. The values are all integers, so the literal form
  // needs no quoting.
  return {"INSERT INTO zvAction(CDEMPRESA,CDUSUARIO,CDCOMPUTADOR,CDFORM,CDFORMACTION,CDVERSAO)VALUES(" +
              std::to_string(cdempresa) + "," + std::to_string(cdusuario) + "," + std::to_string(cdcomputador) + "," +
              std::to_string(cdform) + "," + std::to_string(cdformaction) + "," + std::to_string(cdversao) + ")",
          "INSERT INTO zvAction(CDEMPRESA,CDUSUARIO,CDCOMPUTADOR,CDFORM,CDFORMACTION,CDVERSAO)VALUES(:CDEMPRESA,:CDUSUARIO,"
          ":CDCOMPUTADOR,:CDFORM,:CDFORMACTION,:CDVERSAO)",
          {{"CDEMPRESA", cdempresa},
           {"CDUSUARIO", cdusuario},
           {"CDCOMPUTADOR", cdcomputador},
           {"CDFORM", cdform},
           {"CDFORMACTION", cdformaction},
           {"CDVERSAO", cdversao}}};
}

void TControllerMain::LogSiteAction(const std::string& nmform, const std::string& nmaction) {
  const persistence::SqlCommand c = ComandoLogSiteAction(nmform, nmaction);
  sessao().confire().execute(c.sql, c.params);
}

void TControllerMain::LogCreateForm(const std::string&) {}

bool TControllerMain::ignoraraction(const std::string& anmaction) {
  // The comparison is exact after lowering, so entries of the list must be in lower case.
  const std::string a = core::lowerAscii(anmaction);
  for (const char* n : {"actsalvar", "acteditar", "actabrir", "actfechar", "actnovo", "actopcoes", "actexcluir",
                        "actprimmeiro", "actultimo", "actproximo", "actanterior"})
    if (a == n) return true;
  return false;
}

platform::db::Query& TControllerMain::abrir_tabela(const std::string& tabela, const std::string& codigo,
                                                   const std::string& nmcampo, const std::string& cdsinal,
                                                   const std::string& sufixo) {
  return persistence::dtmmain().RetornarDataSourceTabela(tabela, codigo, nmcampo, cdsinal, sufixo);
}

void TControllerMain::EfeturarLogoffSessao() {
  // Runs while the session's user is still filled in; if it throws, the login data is not cleared.
  EncerrarTurno();
  sessao().usuario.ZerarVariaveisConexao();
}

}  // namespace orvane::app
