#include "dfe/mdfe/settings.h"

#include <string_view>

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

namespace {

// A folder name made from a text of an answer: no separators, no "..", no control
// characters, at most 60 characters; empty when nothing is left.
std::string pastaSegura(const std::string& texto) {
  std::string s;
  for (unsigned char c : texto)
    s += (c == '/' || c == '\\' || c < 32 || std::string_view(":*?\"<>|").find(static_cast<char>(c)) !=
                                                   std::string_view::npos)
             ? ' '
             : static_cast<char>(c);
  for (std::size_t p; (p = s.find("..")) != std::string::npos;) s.replace(p, 2, " ");
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
  while (!s.empty() && (s.front() == '.' || s.front() == ' ')) s.erase(0, 1);
  if (s.size() > 60) s.resize(60);
  return s;
}

}  // namespace

std::filesystem::path TArquivosConfMDFe::GetPathDownload(const std::string& xNome, const std::string& cnpj,
                                                         const std::string& ie, core::DateTime data) const {
  std::filesystem::path p = GetPath({}, "Down", cnpj, ie, data, "MDFe");
  std::string nome = pastaSegura(xNome);
  if (!nome.empty()) p /= nome;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

std::filesystem::path TArquivosConfMDFe::GetPathDownloadEvento(TZAZiTipoEvento tipo, const std::string& xNome,
                                                               const std::string& cnpj, const std::string& ie,
                                                               core::DateTime data) const {
  std::filesystem::path p = GetPathDownload(xNome, cnpj, ie, data) / "Evento";
  std::string nome = pastaSegura(TipoEventoToNome(tipo));
  if (!nome.empty()) p /= nome;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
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
