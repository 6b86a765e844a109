/*
 * Lets a discount or a status change go ahead once a user has signed and the approval rules accept
 * that signer. Both approvals ask in the same order: whether a rule applies, then the signature,
 * then the signer's right. The signature comes from the installed function, or from text prompts
 * of the session when none is installed.
 */
#include "sales/orders/model/aprovacao.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/model/regra_aprovacao.h"

namespace orvane::sales {

namespace {

// A local static is built on first use, so setAssinatura does not depend on the initialisation
// order of other files.
Assinatura& assinatura() {
  static Assinatura a;
  return a;
}

std::string login(std::int32_t cdusuario) { return core::trimBlanks(app::SignatureController::LoginDoUsuario(cdusuario)); }

}  // namespace

void setAssinatura(Assinatura a) { assinatura() = std::move(a); }

bool solicitarAssinatura(app::TRAssinaturaDigital& pedido) {
  if (assinatura()) return assinatura()(pedido);
  // Without the dialog: the login and the password asked as texts, with the
  // dialog's three attempts.
  core::Interaction& pessoa = persistence::session().interaction();
  app::SignatureController ctl(pessoa);
  for (;;) {
    std::optional<std::string> usuario = pessoa.askText("Assinatura Digital", pedido.texto + "\rUsuário:", false);
    if (!usuario) return false;
    std::optional<std::string> senha = pessoa.askText("Assinatura Digital", "Senha:", true);
    if (!senha) return false;
    switch (ctl.ok(*usuario, *senha)) {
      case app::SignatureController::Resultado::Assinado: pedido.cdusuario = ctl.cdusuario(); return true;
      case app::SignatureController::Resultado::Cancelado: return false;
      // Leaves only the switch, so both texts are asked again. The loop keeps no count: ctl lives
      // outside it and carries the state between attempts.
      case app::SignatureController::Resultado::Ficar: break;
    }
  }
}

AprovacaoDesconto aprovarDesconto(const TITPedido& item, double prdesconto) {
  return aprovarDescontoComTexto("Favor informar usuario e senha para aprovar desconto acima do permitido\rpara o produto" +
                             item.cddigitado,
                         prdesconto);
}

AprovacaoDesconto aprovarDescontoComTexto(const std::string& texto, double prdesconto) {
  const std::int64_t e = persistence::session().cdempresa();
  if (!regra::existeProcesso(9, e)) return {};
  app::TRAssinaturaDigital pedido;
  pedido.inicializar(texto);
  pedido.cdusuario = 0;
  if (!solicitarAssinatura(pedido)) return {};
  if (!regra::usuarioPodeAprovar(9, pedido.cdusuario, core::Currency::fromDouble(prdesconto), e))
    return {false, 0,
            "Usuario " + login(pedido.cdusuario) + " não tem permissão para aprovar desconto acima do permitido."};
  // The signer's code goes back with the approval, so the caller can tell who gave it.
  return {true, pedido.cdusuario, {}};
}

bool aprovarMudancaStatus(std::int32_t atual, std::int32_t novo) {
  const std::int64_t e = persistence::session().cdempresa();
  std::int32_t tipo = regra::existeStPedido(16, novo, e);
  if (tipo == 0) return true;
  std::int32_t origem = regra::origem(tipo, e);
  // With origin 2 on the rule, a change from 3 passes unsigned and a change from 2 asks for a
  // signature. Origin 0 asks whatever the current status is.
  if (origem != 0 && origem != atual) return true;
  app::TRAssinaturaDigital pedido;
  pedido.inicializar("Favor informar usuario e senha para alterar o status do pedido");
  pedido.cdusuario = 0;
  if (!solicitarAssinatura(pedido)) return false;
  // A status change has no rate to compare, so the amount is passed as zero.
  if (!regra::usuarioPodeAprovar(16, pedido.cdusuario, core::Currency(), e))
    throw core::ValidationError("Usuario " + login(pedido.cdusuario) + " " +
                                "não tem permissão para alterar o status do pedido.");
  return true;
}

void instalarAprovacoes() { setAprovadorDesconto(&aprovarDesconto); }

}  // namespace orvane::sales
