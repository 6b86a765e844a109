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

std::int32_t AssinaturaAprovacaoProcesso(std::int32_t processo, core::Currency valor) {
  if (instalada()) return instalada()(processo, valor);
  core::Interaction& pessoa = persistence::session().interaction();
  const std::string texto = app::AprovacaoProcesso::NomeProcesso(processo);
  app::SignatureController ctl(pessoa);
  for (;;) {
    std::optional<std::string> usuario = pessoa.askText("Assinatura Digital", texto + "\rUsuário:", false);
    if (!usuario) return 0;
    std::optional<std::string> senha = pessoa.askText("Assinatura Digital", "Senha:", true);
    if (!senha) return 0;
    switch (ctl.ok(*usuario, *senha)) {
      case app::SignatureController::Resultado::Assinado:
        return app::AprovacaoProcesso::Decidir(pessoa, processo, ctl.cdusuario(), valor);
      case app::SignatureController::Resultado::Cancelado: return 0;
      case app::SignatureController::Resultado::Ficar: break;
    }
  }
}

}  // namespace orvane::purchasing
