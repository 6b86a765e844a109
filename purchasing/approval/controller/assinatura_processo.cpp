/*
 * Obtains a signer's code from a login and password, through an installed dialog function when
 * there is one and through two text prompts otherwise. Each public question tests its own
 * installed function first. On the prompt path, the process signature then submits the signer and
 * the value to the approval decision, while the text signature returns the signer as it is. The
 * installed functions are shared by the whole program, so replacing one changes later calls
 * everywhere.
 */
#include "purchasing/approval/controller/assinatura_processo.h"

#include <optional>
#include <string>

#include "session/classe/assinatura.h"
#include "persistence/sessioncontext.h"

namespace orvane::purchasing {

namespace {
AssinaturaProcesso& instalada() {
  static AssinaturaProcesso a;
  return a;
}
}  // namespace

void instalarAssinaturaProcesso(AssinaturaProcesso assinatura) { instalada() = std::move(assinatura); }

namespace {
AssinaturaTexto& instaladaTexto() {
  static AssinaturaTexto a;
  return a;
}

// The login and the password asked as texts, with the dialog's three
// attempts: the signer's code, 0 when cancelled.
std::int32_t assinarComTextos(core::Interaction& pessoa, const std::string& texto) {
  // One controller serves every round of the loop, so what it keeps between attempts survives;
  // only Ficar leads to another round.
  app::SignatureController ctl(pessoa);
  for (;;) {
    std::optional<std::string> usuario = pessoa.askText("Assinatura Digital", texto + "\rUsuário:", false);
    if (!usuario) return 0;
    std::optional<std::string> senha = pessoa.askText("Assinatura Digital", "Senha:", true);
    if (!senha) return 0;
    switch (ctl.ok(*usuario, *senha)) {
      case app::SignatureController::Resultado::Assinado: return ctl.cdusuario();
      case app::SignatureController::Resultado::Cancelado: return 0;
      case app::SignatureController::Resultado::Ficar: break;
    }
  }
}
}  // namespace

std::int32_t AssinaturaAprovacaoProcesso(std::int32_t processo, core::Currency valor) {
  // An installed function replaces the whole path below, including the call to Decidir.
  if (instalada()) return instalada()(processo, valor);
  core::Interaction& pessoa = persistence::session().interaction();
  const std::int32_t cd = assinarComTextos(pessoa, app::AprovacaoProcesso::NomeProcesso(processo));
  return cd == 0 ? 0 : app::AprovacaoProcesso::Decidir(pessoa, processo, cd, valor);
}

void instalarAssinaturaTexto(AssinaturaTexto assinatura) { instaladaTexto() = std::move(assinatura); }

std::int32_t AssinaturaComTexto(const std::string& texto) {
  if (instaladaTexto()) return instaladaTexto()(texto);
  return assinarComTextos(persistence::session().interaction(), texto);
}

}  // namespace orvane::purchasing
