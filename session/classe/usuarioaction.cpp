#include "session/classe/usuarioaction.h"

#include <vector>

#include "session/classe/permissao.h"
#include "session/orm/usuarioaction.h"
#include "session/rotina/detail.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"

namespace orvane::app {

namespace {

std::int32_t codigoFormulario(const std::string& anmform) {
  const std::int32_t c = TControllerUsuarioAction::CodigoListado(anmform);
  if (c == 0) throw core::ValidationError("Formulário " + anmform + " não cadastrado.\rFavor informar a Orvane.");
  return c;
}

bool lerLinha(TUsuarioAction& r, std::int32_t cdform, std::int32_t cdusuario) {
  return r.SelectWhere("cdform=" + core::formatInt(cdform) + " " + "and" + " " + "cdusuario" + "=" +
                       core::formatInt(cdusuario));
}

// Marks the action on every line that names it, or appends it; the flags
// are kept as long as the names.
void marcar(TUsuarioAction& r, const std::string& nome, bool marcada) {
  std::vector<std::string> nomes = detail::splitLines(r.nmcomponente);
  std::vector<std::string> flags = detail::splitLines(r.bocheck);
  if (flags.size() < nomes.size()) flags.resize(nomes.size(), "N");
  const char* valor = marcada ? "S" : "N";
  bool achou = false;
  for (std::size_t i = 0; i < nomes.size(); ++i)
    if (nomes[i] == nome) {
      flags[i] = valor;
      achou = true;
    }
  if (!achou) {
    flags.resize(nomes.size(), "N");
    nomes.push_back(nome);
    flags.push_back(valor);
  }
  r.nmcomponente = detail::lineListText(nomes);
  r.bocheck = detail::lineListText(flags);
}

}  // namespace

std::int32_t TControllerUsuarioAction::CodigoListado(const std::string& anmform) {
  return static_cast<std::int32_t>(persistence::TGetSQL::getInt("select cdform from form where nmcomponente=:nome",
                                                                {{"nome", core::upperLatin(anmform)}}));
}

void TControllerUsuarioAction::AplicarAction(const TControllerUsuarioActionParametro& p) {
  AplicarAction(p, persistence::session().cdusuario());
}

void TControllerUsuarioAction::AplicarAction(const TControllerUsuarioActionParametro& p, std::int32_t cdusuario) {
  const std::int32_t cdform = codigoFormulario(p.anmform);
  TUsuarioAction r;
  if (!lerLinha(r, cdform, cdusuario) || !p.act) return;
  std::vector<std::string> acoes;
  for (const std::string& nome : p.act->components())
    if (p.act->kind(nome) == FormComponents::Kind::Action) acoes.push_back(nome);
  const std::vector<std::string> nomes = detail::splitLines(r.nmcomponente);
  const std::vector<std::string> flags = detail::splitLines(r.bocheck);
  for (std::size_t i = 0; i < nomes.size(); ++i)
    for (const std::string& a : acoes)
      if (core::upperLatin(a) == nomes[i]) {
        p.act->setChecked(a, i < flags.size() && flags[i] == "S");
        break;
      }
}

void TControllerUsuarioAction::SalvarAction(const TControllerUsuarioActionActionParametro& p) {
  SalvarAction(p, persistence::session().cdusuario());
}

void TControllerUsuarioAction::SalvarAction(const TControllerUsuarioActionActionParametro& p, std::int32_t cdusuario) {
  const std::int32_t cdform = codigoFormulario(p.anmform);
  const std::string nome = core::upperLatin(p.act);
  const bool marcada = p.form && p.form->isChecked(p.act);
  TUsuarioAction r;
  if (lerLinha(r, cdform, cdusuario)) {
    marcar(r, nome, marcada);
    r.Update();
    return;
  }
  marcar(r, nome, marcada);
  r.cdusuario = cdusuario;
  r.cdform = cdform;
  // The codes come from the grid layouts' generator; it checks only that
  // table, so a code this table already holds is passed over.
  do {
    r.cdusuarioaction = persistence::TGerar::GerarCodigo("usuariogrid");
  } while (persistence::TGetSQL::getInt("select count(*) from usuarioaction where cdusuarioaction=:c",
                                        {{"c", r.cdusuarioaction}}) > 0);
  try {
    // Run here rather than through the statement runner, which turns every
    // failure into its question and a silent abort: the one refusal expected
    // is handled below.
    persistence::session().confire().execute(r.SQLInsert(), r.AllParams());
  } catch (const platform::db::DbError& e) {
    // Another workstation of the same user stored this form's row meanwhile.
    if (e.kind() != platform::db::DbErrorKind::UniqueViolation) throw;
    TUsuarioAction atual;
    if (!lerLinha(atual, cdform, cdusuario)) throw;
    marcar(atual, nome, marcada);
    atual.Update();
  }
}

}  // namespace orvane::app
