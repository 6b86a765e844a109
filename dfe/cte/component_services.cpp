// The component's addresses of the authorities' web services: the override file of the
// settings first (sections <prefix>_<region>_<P|H>, keys <service>_<version>, "Usar"
// naming another section), then the official list (dfe/common/servicetable.h).
#include <set>

#include "core/text.h"
#include "dfe/cte/component.h"

namespace orvane::dfe::cte {

namespace {

// The list's name of the service of a layout.
std::string nomeNaLista(TLayOutCTe layout) {
  using L = TLayOutCTe;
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

int codigoModelo(TModeloCTe m) { return m == TModeloCTe::moGTVe ? 64 : m == TModeloCTe::moCTeOS ? 67 : 57; }

std::string fromOverride(const TIniFile& ini, std::string section, const std::string& servico, double versao,
                         double& found) {
  std::set<std::string> visitadas;
  for (;;) {
    std::string redirect = core::trimControl(ini.ReadString(section, "Usar", ""));
    if (redirect.empty() || !visitadas.insert(core::upperAscii(section)).second) break;
    section = redirect;
  }
  std::string prefix = core::lowerAscii(servico) + "_";
  std::string best;
  double bestVersion = -1;
  for (const auto& key : ini.Keys(section)) {
    std::string lower = core::lowerAscii(key);
    double v = -1;
    if (lower == core::lowerAscii(servico)) {
      v = 0;
    } else if (lower.rfind(prefix, 0) == 0) {
      try {
        v = core::parseDouble(key.substr(prefix.size()));
      } catch (const std::exception&) {
        continue;
      }
    } else {
      continue;
    }
    std::string value = core::trimControl(ini.ReadString(section, key, ""));
    if (value.empty() || v > versao + 1e-9 || v <= bestVersion) continue;
    bestVersion = v;
    best = value;
  }
  found = bestVersion;
  return best;
}

// The host of an address (lower case); empty for one that is no https address.
std::string hostHttps(const std::string& url) {
  std::string u = core::lowerAscii(core::trimControl(url));
  if (u.rfind("https://", 0) != 0) return {};
  std::string rest = u.substr(8);
  std::size_t end = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, end);
  if (authority.find('@') != std::string::npos) return {};
  return authority;
}

}  // namespace

const ServiceTable& TZAZiCTe::tabelaServicos() {
  std::filesystem::path folder = Configuracoes.WebServices.PathServicos.empty()
                                     ? defaultServicesFolder()
                                     : Configuracoes.WebServices.PathServicos;
  if (!table_ || tableLoaded_ != folder) {
    try {
      table_ = std::make_unique<ServiceTable>(ServiceTable::load(folder, "CT-e"));
    } catch (const EZAZiCTeException&) {
      throw;
    } catch (const EZAZiDFeException& e) {
      throw EZAZiCTeException(e.what());
    }
    tableLoaded_ = folder;
  }
  return *table_;
}

const TIniFile* TZAZiCTe::overrides() {
  const auto& file = Configuracoes.WebServices.ArquivoServicos;
  if (file.empty()) return nullptr;
  if (!overrides_ || overridesLoaded_ != file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
      throw EZAZiCTeException("Arquivo de serviços do CT-e não encontrado: " + file.string());
    overrides_ = std::make_unique<TIniFile>(TIniFile::load(file));
    overridesLoaded_ = file;
  }
  return overrides_.get();
}

ServiceAddress TZAZiCTe::ServicoDaTabela(TModeloCTe modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente,
                                         TLayOutCTe layout, double versao) {
  bool producao = ambiente == TZAZiTipoAmbiente::taProducao;
  std::string key = core::upperAscii(core::trimControl(regiao));
  bool nacional = layout == TLayOutCTe::LayCTeDistDFeInt || layout == TLayOutCTe::LayCTeEventoAN;
  const ServiceTable& table = tabelaServicos();
  int mod = codigoModelo(modelo);
  std::string authorizer = table.Autorizador(mod, key);
  if (authorizer.empty()) authorizer = table.Autorizador(57, key);
  if (authorizer == key) authorizer.clear();

  ServiceAddress a;
  if (const TIniFile* ini = overrides()) {
    std::string suffix = producao ? "_P" : "_H";
    std::vector<std::string> prefixos = {ModeloCTeToNome(modelo)};
    if (modelo != TModeloCTe::moCTe) prefixos.push_back("CTe");
    std::vector<std::string> regioes = {key, authorizer};
    if (nacional) regioes.push_back("AN");
    for (const auto& p : prefixos)
      for (const auto& r : regioes) {
        if (r.empty() || !a.url.empty()) continue;
        a.url = fromOverride(*ini, p + "_" + r + suffix, nomeNoArquivo(layout), versao, a.versao);
      }
    if (!a.url.empty() && a.versao <= 0) a.versao = versao;
  }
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
  if (a.url.empty()) a = ServiceAddress{};
  return a;
}

std::string TZAZiCTe::RegiaoServicos(const std::string& uf) const {
  switch (Configuracoes.Geral.FormaEmissao) {
    case TZAZiTipoEmissao::teSVCRS: return "SVC-RS";
    case TZAZiTipoEmissao::teSVCSP: return "SVC-SP";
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

std::string TZAZiCTe::LerVersaoDeParams(TLayOutCTe layout) {
  double base = VersaoCTeToDbl(Configuracoes.Geral.VersaoDF);
  ServiceAddress a = ServicoDaTabela(Configuracoes.Geral.ModeloDF(), Configuracoes.WebServices.UF,
                                     Configuracoes.WebServices.Ambiente, layout, base);
  return decimalFixo(a.url.empty() ? base : a.versao, 2);
}

bool TZAZiCTe::HostDaTabela(const std::string& url) {
  std::string host = hostHttps(url);
  if (host.empty()) return false;
  if (const TIniFile* ini = overrides())
    for (const auto& line : core::split(ini->toText(), '\n')) {
      std::size_t eq = line.find('=');
      if (eq != std::string::npos && hostHttps(line.substr(eq + 1)) == host) return true;
    }
  return tabelaServicos().TemHost(host);
}

}  // namespace orvane::dfe::cte
