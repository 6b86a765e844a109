// The component's addresses of the authorities' web services: the override file of the
// settings first (sections <prefix>_<region>_<P|H>, keys <service>_<version>, "Usar"
// naming another section), then the official list (dfe/common/servicetable.h).
#include "core/text.h"
#include "dfe/cte/component.h"

namespace orvane::dfe::cte {

namespace {

// The list's name of the service of a layout.
std::string nomeNaLista(TLayOutCTe layout) {
  using L = TLayOutCTe;
  // The four reception layouts named here share a single entry in the official list. A layout
  // without a case is looked up under its own service name.
  switch (layout) {
    case L::LayCTeRecepcao:
    case L::LayCTeRecepcaoSinc:
    case L::LayCTeRecepcaoOS:
    case L::LayCTeRecepcaoGTVe: return "CteRecepcao";
    case L::LayCTeRecepcaoSimp: return "CteRecepcaoSimp";
    case L::LayCTeStatusServico: return "CteStatusServico";
    case L::LayCTeConsulta: return "CteConsultaProtocolo";
    case L::LayCTeEvento: return "CteRecepcaoEvento";
    case L::LayCTeURLQRCode: return "QRCode";
    default: return LayOutCTeToServico(layout);
  }
}

// The override file's name of the service of a layout.
std::string nomeNoArquivo(TLayOutCTe layout) {
  if (layout == TLayOutCTe::LayCTeURLQRCode) return "URL-QRCode";
  if (layout == TLayOutCTe::LayURLConsultaCTe) return "URL-ConsultaCTe";
  return LayOutCTeToServico(layout);
}

// Every model other than GTV-e and CT-e OS counts as 57, the simplified CT-e included.
int codigoModelo(TModeloCTe m) { return m == TModeloCTe::moGTVe ? 64 : m == TModeloCTe::moCTeOS ? 67 : 57; }

}  // namespace

// Finds the address in the override file first and in the official list second. An empty url in
// the result means that neither has one; nothing is raised.
ServiceAddress TZAZiCTe::ServicoDaTabela(TModeloCTe modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente,
                                         TLayOutCTe layout, double versao) {
  bool producao = ambiente == TZAZiTipoAmbiente::taProducao;
  std::string key = core::upperAscii(core::trimControl(regiao));
  bool nacional = layout == TLayOutCTe::LayCTeDistDFeInt || layout == TLayOutCTe::LayCTeEventoAN;
  const ServiceTable& table = ListaDeServicos();
  int mod = codigoModelo(modelo);
  std::string authorizer = table.Autorizador(mod, key);
  // A model without an authorizer of its own for the region falls back to the one of model 57.
  if (authorizer.empty()) authorizer = table.Autorizador(57, key);
  // When the region is its own authorizer, the second name is emptied, so the same section or row
  // is not searched twice.
  if (authorizer == key) authorizer.clear();

  ServiceAddress a;
  if (ArquivoDeServicos()) {
    std::string suffix = producao ? "_P" : "_H";
    // The document's own prefix is tried with all regions before the general one. For a CT-e OS in
    // region SP with an authorizer X, in production, the order is CTeOS_SP_P, CTeOS_X_P, CTe_SP_P,
    // CTe_X_P.
    std::vector<std::string> prefixos = {ModeloCTeToNome(modelo)};
    if (modelo != TModeloCTe::moCTe) prefixos.push_back("CTe");
    std::vector<std::string> regioes = {key, authorizer};
    if (nacional) regioes.push_back("AN");
    for (const auto& p : prefixos)
      for (const auto& r : regioes) {
        // Once an address is found the remaining combinations are passed over, so the first hit
        // wins.
        if (r.empty() || !a.url.empty()) continue;
        a.url = EnderecoDoArquivo(p + "_" + r + suffix, nomeNoArquivo(layout), versao, a.versao);
      }
    // An address from the file without a version of its own takes the one asked for.
    if (!a.url.empty() && a.versao <= 0) a.versao = versao;
  }
  // The consultation URL comes from the override file alone. For national services the list is
  // searched only under AN, whereas the file is also searched under the region.
  if (a.url.empty() && layout != TLayOutCTe::LayURLConsultaCTe) {
    std::vector<std::string> chaves = nacional ? std::vector<std::string>{"AN"} : std::vector<std::string>{key, authorizer};
    for (const auto& k : chaves) {
      if (k.empty()) continue;
      if (auto row = table.Servico(mod, k, producao, nomeNaLista(layout), versao)) {
        a = *row;
        break;
      }
    }
  }
  // Drops a version the file search may have set without finding an address.
  if (a.url.empty()) a = ServiceAddress{};
  return a;
}

// A contingency form of emission replaces the state by a contingency region. For teDPEC the
// state's code decides: 35 gives SVC-RS, 31 gives SVC-SP, and a code in neither group gives an
// empty region.
std::string TZAZiCTe::RegiaoServicos(const std::string& uf) const {
  switch (Configuracoes.Geral.FormaEmissao) {
    case TZAZiTipoEmissao::teSVCRS: return "SVC-RS";
    case TZAZiTipoEmissao::teSVCSP: return "SVC-SP";
    case TZAZiTipoEmissao::teSVCAN: return "SVC-AN";
    case TZAZiTipoEmissao::teDPEC: {
      int c = UFtoCUF(uf);
      if (c == 26 || c == 35 || c == 50 || c == 51) return "SVC-RS";
      if ((c >= 11 && c <= 17) || (c >= 21 && c <= 25) || (c >= 27 && c <= 29) || (c >= 31 && c <= 33) ||
          (c >= 41 && c <= 43) || c == 52 || c == 53)
        return "SVC-SP";
      return {};
    }
    default: return uf;
  }
}

// The version is that of the address found for the layout, or the configured document version when
// there is none, written with two decimals.
std::string TZAZiCTe::LerVersaoDeParams(TLayOutCTe layout) {
  double base = VersaoCTeToDbl(Configuracoes.Geral.VersaoDF);
  ServiceAddress a = ServicoDaTabela(Configuracoes.Geral.ModeloDF(), Configuracoes.WebServices.UF,
                                     Configuracoes.WebServices.Ambiente, layout, base);
  return decimalFixo(a.url.empty() ? base : a.versao, 2);
}

}  // namespace orvane::dfe::cte
