#include "dfe/cte/settings.h"

#include <system_error>

#include "core/text.h"
#include "dfe/cte/component.h"
#include "platform/dfe/secretstore.h"
#include "platform/os/system.h"

namespace orvane::dfe::cte {

void TGeralConfCTe::SetModeloDF(TModeloCTe v) {
  modeloDF_ = v;
  modeloDFCodigo_ = std::stoi(ModeloCTeToStr(v));
}

void TGeralConfCTe::Assign(const TGeralConfCTe& s) {
  static_cast<TGeralConf&>(*this) = s;
  SetModeloDF(s.ModeloDF());
  VersaoDF = s.VersaoDF;
}

namespace {
template <class E>
E ordinal(const TIniFile& ini, const std::string& s, const char* key, E current, int last) {
  int v = ini.ReadInteger(s, key, static_cast<int>(current));
  return (v >= 0 && v <= last) ? static_cast<E>(v) : current;
}
}  // namespace

void TGeralConfCTe::GravarIni(TIniFile& ini, const std::string& s) const {
  TGeralConf::GravarIni(ini, s);
  ini.WriteInteger(s, "ModeloDF", static_cast<int>(ModeloDF()));
  ini.WriteInteger(s, "VersaoDF", static_cast<int>(VersaoDF));
}

void TGeralConfCTe::LerIni(const TIniFile& ini, const std::string& s) {
  TGeralConf::LerIni(ini, s);
  SetModeloDF(ordinal(ini, s, "ModeloDF", ModeloDF(), 3));
  VersaoDF = ordinal(ini, s, "VersaoDF", VersaoDF, 2);
}

void TArquivosConfCTe::GravarIni(TIniFile& ini, const std::string& s) const {
  TArquivosConf::GravarIni(ini, s);
  ini.WriteBool(s, "SalvarEvento", SalvarEvento);
  ini.WriteBool(s, "SalvarApenasCTeProcessados", SalvarApenasCTeProcessados);
  ini.WriteBool(s, "EmissaoPathCTe", EmissaoPathCTe);
  ini.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  ini.WriteString(s, "PathCTe", PathCTe.string());
  ini.WriteString(s, "PathInu", PathInu.string());
  ini.WriteString(s, "PathEvento", PathEvento.string());
  ini.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios.string());
}

void TArquivosConfCTe::LerIni(const TIniFile& ini, const std::string& s) {
  TArquivosConf::LerIni(ini, s);
  SalvarEvento = ini.ReadBool(s, "SalvarEvento", SalvarEvento);
  SalvarApenasCTeProcessados = ini.ReadBool(s, "SalvarApenasCTeProcessados", SalvarApenasCTeProcessados);
  EmissaoPathCTe = ini.ReadBool(s, "EmissaoPathCTe", EmissaoPathCTe);
  NormatizarMunicipios = ini.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  PathCTe = ini.ReadString(s, "PathCTe", PathCTe.string());
  PathInu = ini.ReadString(s, "PathInu", PathInu.string());
  PathEvento = ini.ReadString(s, "PathEvento", PathEvento.string());
  PathArquivoMunicipios = ini.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios.string());
}

std::filesystem::path TArquivosConfCTe::GetPathCTe(core::DateTime data, const std::string& cnpj, const std::string& ie,
                                                   int modelo, const TZAZiCTe* owner) const {
  std::string m = modelo == 0    ? (owner ? owner->GetNomeModeloDFe() : "CTe")
                  : modelo == 57 ? "CTe"
                  : modelo == 64 ? "GTVe"
                  : modelo == 67 ? "CTeOS"
                                 : "";
  return GetPath(PathCTe, m, cnpj, ie, data, m);
}

std::filesystem::path TArquivosConfCTe::GetPathInu(core::DateTime data, const std::string& cnpj,
                                                   const std::string& ie) const {
  return GetPath(PathInu, "Inu", cnpj, ie, data, "");
}

std::filesystem::path TArquivosConfCTe::GetPathEvento(TZAZiTipoEvento tipo, const std::string& cnpj,
                                                      const std::string& ie, core::DateTime data) const {
  std::filesystem::path p = GetPath(PathEvento, "Evento", cnpj, ie, data, "");
  if (AdicionarLiteral) {
    std::string nome = TipoEventoToNome(tipo);
    if (!nome.empty()) p /= nome;
  }
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

namespace {

// A folder name made from a text of an answer: no separators, no "..", no control
// characters, at most 60 characters; empty when nothing is left.
std::string pastaSegura(const std::string& texto) {
  std::string s;
  for (unsigned char c : texto) {
    if (c == '/' || c == '\\' || c < 32 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
        c == '|')
      s += ' ';
    else
      s += static_cast<char>(c);
  }
  std::size_t p;
  while ((p = s.find("..")) != std::string::npos) s.replace(p, 2, " ");
  s = core::trimControl(s);
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
  while (!s.empty() && (s.front() == '.' || s.front() == ' ')) s.erase(0, 1);
  if (s.size() > 60) s.resize(60);
  return s;
}

}  // namespace

std::filesystem::path TArquivosConfCTe::GetPathDownload(const std::string& xNome, const std::string& cnpj,
                                                        const std::string& ie, core::DateTime data) const {
  std::filesystem::path p = GetPath({}, "Down", cnpj, ie, data, "");
  std::string nome = pastaSegura(xNome);
  if (!nome.empty()) p /= nome;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

std::filesystem::path TArquivosConfCTe::GetPathDownloadEvento(TZAZiTipoEvento tipo, const std::string& xNome,
                                                              const std::string& cnpj, const std::string& ie,
                                                              core::DateTime data) const {
  std::filesystem::path p = GetPathDownload(xNome, cnpj, ie, data) / "Evento";
  std::string nome = pastaSegura(TipoEventoToNome(tipo));
  if (!nome.empty()) p /= nome;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

TConfiguracoesCTe::TConfiguracoesCTe() : Segredos(platform::dfe::SecretStore::resolver()) {
  WebServices.ResourceName = "ZAZiCTeServicos";
}

void TConfiguracoesCTe::Assign(const TConfiguracoesCTe& s) {
  Geral.Assign(s.Geral);
  WebServices = s.WebServices;
  Certificados = s.Certificados;
  Arquivos.Assign(s.Arquivos);
  RespTec = s.RespTec;
}

void TConfiguracoesCTe::GravarIni(TIniFile& ini) const {
  Geral.GravarIni(ini, SessaoIni);
  WebServices.GravarIni(ini, SessaoIni);
  Certificados.GravarIni(ini, SessaoIni);
  Arquivos.GravarIni(ini, SessaoIni);
  RespTec.GravarIni(ini, SessaoIni);
}

void TConfiguracoesCTe::LerIni(const TIniFile& ini) {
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
#ifdef ORVANE_CTE_SCHEMA_SOURCE_DIR
  return besideTheProgramOr(std::filesystem::path("schemas") / "cte", "cte_v4.00.xsd", ORVANE_CTE_SCHEMA_SOURCE_DIR);
#else
  return besideTheProgramOr(std::filesystem::path("schemas") / "cte", "cte_v4.00.xsd", nullptr);
#endif
}

std::filesystem::path defaultServicesFolder() {
#ifdef ORVANE_CTE_SERVICES_SOURCE_DIR
  return besideTheProgramOr(std::filesystem::path("services") / "cte", "servicos.csv", ORVANE_CTE_SERVICES_SOURCE_DIR);
#else
  return besideTheProgramOr(std::filesystem::path("services") / "cte", "servicos.csv", nullptr);
#endif
}

}  // namespace orvane::dfe::cte
