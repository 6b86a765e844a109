#include "dfe/mdfe/settings.h"

#include "platform/dfe/secretstore.h"
#include "platform/os/system.h"

namespace orvane::dfe::mdfe {

namespace {

constexpr const char* kSchemaPackage = "PL_MDFe_300_NT2025.001_v1.01";

}  // namespace

void TGeralConfMDFe::GravarIni(TIniFile& ini, const std::string& s) const {
  TGeralConf::GravarIni(ini, s);
  ini.WriteInteger(s, "VersaoDF", static_cast<int>(VersaoDF));
}

void TGeralConfMDFe::LerIni(const TIniFile& ini, const std::string& s) {
  TGeralConf::LerIni(ini, s);
  int v = ini.ReadInteger(s, "VersaoDF", static_cast<int>(VersaoDF));
  if (v == 0 || v == 1) VersaoDF = static_cast<TVersaoMDFe>(v);
}

void TArquivosConfMDFe::GravarIni(TIniFile& ini, const std::string& s) const {
  TArquivosConf::GravarIni(ini, s);
  ini.WriteBool(s, "SalvarEvento", SalvarEvento);
  ini.WriteBool(s, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
  ini.WriteBool(s, "EmissaoPathMDFe", EmissaoPathMDFe);
  ini.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  ini.WriteString(s, "PathMDFe", PathMDFe.string());
  ini.WriteString(s, "PathEvento", PathEvento.string());
  ini.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios.string());
}

void TArquivosConfMDFe::LerIni(const TIniFile& ini, const std::string& s) {
  TArquivosConf::LerIni(ini, s);
  SalvarEvento = ini.ReadBool(s, "SalvarEvento", SalvarEvento);
  SalvarApenasMDFeProcessados = ini.ReadBool(s, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
  EmissaoPathMDFe = ini.ReadBool(s, "EmissaoPathMDFe", EmissaoPathMDFe);
  NormatizarMunicipios = ini.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  PathMDFe = ini.ReadString(s, "PathMDFe", PathMDFe.string());
  PathEvento = ini.ReadString(s, "PathEvento", PathEvento.string());
  PathArquivoMunicipios = ini.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios.string());
}

std::filesystem::path TArquivosConfMDFe::GetPathMDFe(core::DateTime data, const std::string& cnpj,
                                                     const std::string& ie) const {
  return GetPath(PathMDFe, "MDFe", cnpj, ie, data, "MDFe");
}

std::filesystem::path TArquivosConfMDFe::GetPathEvento(TZAZiTipoEvento tipo, const std::string& cnpj,
                                                       const std::string& ie, core::DateTime data) const {
  std::filesystem::path p = GetPath(PathEvento, "Evento", cnpj, ie, data, "MDFe");
  if (AdicionarLiteral) {
    std::string nome = TipoEventoToNome(tipo);
    if (!nome.empty()) p /= nome;
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
  }
  return p;
}

TConfiguracoesMDFe::TConfiguracoesMDFe() : Segredos(platform::dfe::SecretStore::resolver()) {
  WebServices.ResourceName = "ZAZiMDFeServicos";
}

void TConfiguracoesMDFe::GravarIni(TIniFile& ini) const {
  Geral.GravarIni(ini, SessaoIni);
  WebServices.GravarIni(ini, SessaoIni);
  Certificados.GravarIni(ini, SessaoIni);
  Arquivos.GravarIni(ini, SessaoIni);
  RespTec.GravarIni(ini, SessaoIni);
}

void TConfiguracoesMDFe::LerIni(const TIniFile& ini) {
  Geral.LerIni(ini, SessaoIni);
  WebServices.LerIni(ini, SessaoIni);
  Certificados.LerIni(ini, SessaoIni);
  Arquivos.LerIni(ini, SessaoIni);
  RespTec.LerIni(ini, SessaoIni);
}

namespace {

std::filesystem::path besideTheProgramOr(const std::filesystem::path& sub, const char* marker, const char* source) {
  std::error_code ec;
  std::filesystem::path shipped = platform::os::executableDir() / sub;
  if (std::filesystem::is_regular_file(shipped / marker, ec)) return shipped;
  return source ? std::filesystem::path(source) : std::filesystem::path();
}

}  // namespace

std::filesystem::path defaultSchemaFolder() {
  return besideTheProgramOr(std::filesystem::path("schemas") / "mdfe" / kSchemaPackage, "mdfe_v3.00.xsd",
                            ORVANE_MDFE_SCHEMA_SOURCE_DIR);
}

std::filesystem::path defaultServicesFolder() {
  return besideTheProgramOr(std::filesystem::path("services") / "mdfe", "servicos.csv",
                            ORVANE_MDFE_SERVICES_SOURCE_DIR);
}

}  // namespace orvane::dfe::mdfe
