#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::core {
class Interaction;
}
namespace orvane::masterdata {
class TEmpresaCertificado;
}
namespace orvane::dfe::nfe {
class TZAZiNFe;
}
namespace orvane::dfe::cte {
class TZAZiCTe;
}
namespace orvane::dfe::ane {
class TZAZiANe;
}
namespace orvane::dfe::nfse {
class TZAZiNFSeX;
}
namespace orvane::dfe::mdfe {
class TZAZiMDFe;
}
namespace orvane::dfe::nfcom {
class TZAZiNFCom;
}

namespace orvane::einvoice {

// What the certificate page of the DF-e settings form edits of the company's
// certificate row (`empresacertificado`). The form is settings/view/zazi.h.
// Installation setting: the PKCS#11 module of this workstation's tokens, for a
// token whose module p11-kit does not register (empty: p11-kit's list only).
inline constexpr std::string_view kSettingModuloPKCS11 = "NFeModuloPKCS11";

struct PaginaCertificado {
  std::string dscaminho;  // a certificate file (PFX) on disk
  std::string dssenha;    // its password, and the stored file's
  std::string nuserie;    // the serial number of the certificate to use
  std::string nuserie2;   // the serial number used only on workstation cdcomputador
  std::int32_t cdcomputador = 0;
  // The page's security library (`ssllib`): 1 is the file-only library, for
  // which no serial number is handed to the component.
  std::int32_t ssllib = 0;
  // The module typed on the page; none: the one this installation keeps.
  std::optional<std::string> modulopkcs11;
};

// The rules of the certificate page that do not depend on the screen.
class TControllerCertificadoEmpresa {
 public:
  // The session company's row, read again into `registro`; an empty page when the
  // company has none.
  static PaginaCertificado Ler(masterdata::TEmpresaCertificado& registro);
  // Copies the page into `registro` and writes the session company's row (inserted
  // when it has none yet).
  static void Gravar(const PaginaCertificado& pagina, masterdata::TEmpresaCertificado& registro);
  // The certificate file stored in the database for the session company, byte for
  // byte; empty when it has none.
  static std::string ObterCertificado();
  // Asks the person for a PFX file and stores it as the session company's
  // certificate file ("Arquivo salvo com sucesso."); false when none was chosen.
  static bool AdicionarArquivo(core::Interaction& pessoa);
  // The workstations (`computador`) by name, as code and name.
  static std::vector<std::pair<std::int32_t, std::string>> Computadores();

  // The certificate settings of `componente` from the page: the file and its
  // password, the stored file `dados`, and, unless the page names the file-only
  // library, the serial number (the second one on the workstation
  // `cdcomputadorSessao` when it is the page's computer).
  static void Aplicar(const PaginaCertificado& pagina, std::string dados, std::int32_t cdcomputadorSessao,
                      dfe::nfe::TZAZiNFe& componente);
  static void Aplicar(const PaginaCertificado& pagina, std::string dados, std::int32_t cdcomputadorSessao,
                      dfe::cte::TZAZiCTe& componente);
  static void Aplicar(const PaginaCertificado& pagina, std::string dados, std::int32_t cdcomputadorSessao,
                      dfe::mdfe::TZAZiMDFe& componente);
  static void Aplicar(const PaginaCertificado& pagina, std::string dados, std::int32_t cdcomputadorSessao,
                      dfe::ane::TZAZiANe& componente);
  static void Aplicar(const PaginaCertificado& pagina, std::string dados, std::int32_t cdcomputadorSessao,
                      dfe::nfcom::TZAZiNFCom& componente);
  static void Aplicar(const PaginaCertificado& pagina, std::string dados, std::int32_t cdcomputadorSessao,
                      dfe::nfse::TZAZiNFSeX& componente);
};

}  // namespace orvane::einvoice
