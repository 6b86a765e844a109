#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/datetime.h"
#include "dfe/nfe/component.h"

namespace orvane::core {
class Interaction;
}

namespace orvane::einvoice {

// One row of the certificate chooser: a certificate the company's settings reach
// (the stored file, the file, or a token plugged into this workstation). The
// dialog is settings/view/selecionar_certificado.h.
struct LinhaCertificado {
  std::string nuserie;
  std::string rzsocial;
  std::string nucnpj;  // 00.000.000/0000-00
  std::string nmcertificadora;
  core::Date dtvalidade;
  std::string status;  // "ativo" or "desativado"
  dfe::nfe::TZAZiNFe::OrigemCertificado origem = dfe::nfe::TZAZiNFe::OrigemCertificado::Token;
  std::string local;
};

// The rules of the chooser that do not depend on the screen.
class TControllerSelecionarCertificado {
 public:
  // The rows of the certificates `componente` reaches (LerCertificadosStore), in its
  // order, leaving out every certificate without a CNPJ; "ativo" while `hoje` (the
  // server's date) is not later than the expiry date. A stored file or file that
  // cannot be read is left out and the person told why; a token module that cannot
  // be read raises.
  static std::vector<LinhaCertificado> Ler(dfe::nfe::TZAZiNFe& componente, core::Date hoje,
                                           core::Interaction& pessoa);
  // Whether `escolhida` may be chosen: an expired certificate is refused ("Certificado
  // está vencido.", then the silent abort); one of another CNPJ than the company's is
  // only warned about.
  static void Confirmar(const LinhaCertificado& escolhida, std::string_view nucnpjEmpresa, core::Interaction& pessoa);
};

}  // namespace orvane::einvoice
