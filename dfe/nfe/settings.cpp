#include "dfe/nfe/settings.h"

#include <charconv>
#include <system_error>

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "platform/dfe/secretstore.h"
#include "platform/os/system.h"

namespace orvane::dfe::nfe {

void TGeralConfNFe::SetModeloDF(TpcnModeloDF v) {
  modeloDF_ = v;
  modeloDFCodigo_ = std::stoi(ModeloDFToStr(v));
}

void TGeralConfNFe::SetIdCSC(const std::string& v) {
  if (v == idCSC_) return;
  std::string t = core::trimControl(v);
  int n = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || n < 0) n = 0;
  std::string s = std::to_string(n);
  if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
  idCSC_ = s;
}

void TGeralConfNFe::SetCSC(const std::string& v) {
  if (v == csc_) return;
  csc_ = core::trimControl(v);
}

void TGeralConfNFe::Assign(const TGeralConfNFe& s) {
  static_cast<TGeralConf&>(*this) = s;
  SetModeloDF(s.ModeloDF());
  SetVersaoDF(s.VersaoDF());
  AtualizarXMLCancelado = s.AtualizarXMLCancelado;
  SetIdCSC(s.IdCSC());
  SetCSC(s.CSC());
  VersaoQRCode = s.VersaoQRCode;
  CamposFatObrigatorios = s.CamposFatObrigatorios;
  ForcarGerarTagRejeicao938 = s.ForcarGerarTagRejeicao938;
  ForcarGerarTagRejeicao906 = s.ForcarGerarTagRejeicao906;
}

void TGeralConfNFe::GravarIni(TIniFile& ini, const std::string& s) const {
  TGeralConf::GravarIni(ini, s);
  ini.WriteString(s, "IdCSC", IdCSC());
  ini.WriteString(s, "CSC", CSC());
  ini.WriteInteger(s, "ModeloDF", static_cast<int>(ModeloDF()));
  ini.WriteInteger(s, "VersaoDF", static_cast<int>(VersaoDF()));
  ini.WriteBool(s, "AtualizarXMLCancelado", AtualizarXMLCancelado);
  ini.WriteInteger(s, "VersaoQRCode", static_cast<int>(VersaoQRCode));
  ini.WriteBool(s, "CamposFatObrigatorios", CamposFatObrigatorios);
  ini.WriteInteger(s, "TagNT2018005", static_cast<int>(ForcarGerarTagRejeicao938));
  ini.WriteInteger(s, "ForcarGerarTagRejeicao906", static_cast<int>(ForcarGerarTagRejeicao906));
}

namespace {

template <class E>
E ordinal(const TIniFile& ini, const std::string& s, const char* key, E current, int last) {
  int v = ini.ReadInteger(s, key, static_cast<int>(current));
  return (v >= 0 && v <= last) ? static_cast<E>(v) : current;
}

}  // namespace

void TGeralConfNFe::LerIni(const TIniFile& ini, const std::string& s) {
  TGeralConf::LerIni(ini, s);
  SetIdCSC(ini.ReadString(s, "IdCSC", IdCSC()));
  SetCSC(ini.ReadString(s, "CSC", CSC()));
  SetModeloDF(ordinal(ini, s, "ModeloDF", ModeloDF(), 1));
  SetVersaoDF(ordinal(ini, s, "VersaoDF", VersaoDF(), 3));
  AtualizarXMLCancelado = ini.ReadBool(s, "AtualizarXMLCancelado", AtualizarXMLCancelado);
  VersaoQRCode = ordinal(ini, s, "VersaoQRCode", VersaoQRCode, 3);
  CamposFatObrigatorios = ini.ReadBool(s, "CamposFatObrigatorios", CamposFatObrigatorios);
  ForcarGerarTagRejeicao938 = ordinal(ini, s, "TagNT2018005", ForcarGerarTagRejeicao938, 3);
  ForcarGerarTagRejeicao906 = ordinal(ini, s, "ForcarGerarTagRejeicao906", ForcarGerarTagRejeicao906, 3);
}

void TArquivosConfNFe::GravarIni(TIniFile& ini, const std::string& s) const {
  TArquivosConf::GravarIni(ini, s);
  ini.WriteBool(s, "SalvarEvento", SalvarEvento);
  ini.WriteBool(s, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
  ini.WriteBool(s, "EmissaoPathNFe", EmissaoPathNFe);
  ini.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  ini.WriteString(s, "PathNFe", PathNFe.string());
  ini.WriteString(s, "PathInu", PathInu.string());
  ini.WriteString(s, "PathEvento", PathEvento.string());
  ini.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios.string());
}

void TArquivosConfNFe::LerIni(const TIniFile& ini, const std::string& s) {
  TArquivosConf::LerIni(ini, s);
  SalvarEvento = ini.ReadBool(s, "SalvarEvento", SalvarEvento);
  SalvarApenasNFeProcessadas = ini.ReadBool(s, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
  EmissaoPathNFe = ini.ReadBool(s, "EmissaoPathNFe", EmissaoPathNFe);
  NormatizarMunicipios = ini.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  PathNFe = ini.ReadString(s, "PathNFe", PathNFe.string());
  PathInu = ini.ReadString(s, "PathInu", PathInu.string());
  PathEvento = ini.ReadString(s, "PathEvento", PathEvento.string());
  PathArquivoMunicipios = ini.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios.string());
}

std::filesystem::path TArquivosConfNFe::GetPathNFe(core::DateTime data, const std::string& cnpj, const std::string& ie,
                                                   int modelo, const TZAZiNFe* owner) const {
  std::string m = modelo == 55 ? "NFe" : modelo == 65 ? "NFCe" : owner ? owner->GetNomeModeloDFe() : "NFe";
  return GetPath(PathNFe, m, cnpj, ie, data, m);
}

std::filesystem::path TArquivosConfNFe::GetPathInu(const std::string& cnpj, const std::string& ie,
                                                   const std::string& modelo) const {
  return GetPath(PathInu, "Inu", cnpj, ie, core::DateTime(), modelo);
}

std::filesystem::path TArquivosConfNFe::GetPathEvento(TZAZiTipoEvento tipo, const std::string& cnpj,
                                                      const std::string& ie, core::DateTime data) const {
  std::filesystem::path p = GetPath(PathEvento, "Evento", cnpj, ie, data, "");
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

std::filesystem::path TArquivosConfNFe::GetPathDownload(const std::string& xNome, const std::string& cnpj,
                                                        const std::string& ie, core::DateTime data) const {
  std::filesystem::path p = GetPath({}, "Down", cnpj, ie, data, "");
  std::string nome = pastaSegura(xNome);
  if (!nome.empty()) p /= nome;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

std::filesystem::path TArquivosConfNFe::GetPathDownloadEvento(TZAZiTipoEvento tipo, const std::string& xNome,
                                                              const std::string& cnpj, const std::string& ie,
                                                              core::DateTime data) const {
  std::filesystem::path p = GetPathDownload(xNome, cnpj, ie, data) / "Evento";
  std::string nome = pastaSegura(TipoEventoToNome(tipo));
  if (!nome.empty()) p /= nome;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

TConfiguracoesNFe::TConfiguracoesNFe() : Segredos(platform::dfe::SecretStore::resolver()) {
  WebServices.ResourceName = "ZAZiNFeServicos";
}

void TConfiguracoesNFe::GravarIni(TIniFile& ini) const {
  Geral.GravarIni(ini, SessaoIni);
  WebServices.GravarIni(ini, SessaoIni);
  Certificados.GravarIni(ini, SessaoIni);
  Arquivos.GravarIni(ini, SessaoIni);
  RespTec.GravarIni(ini, SessaoIni);
}

void TConfiguracoesNFe::LerIni(const TIniFile& ini) {
  Geral.LerIni(ini, SessaoIni);
  WebServices.LerIni(ini, SessaoIni);
  Certificados.LerIni(ini, SessaoIni);
  Arquivos.LerIni(ini, SessaoIni);
  RespTec.LerIni(ini, SessaoIni);
}

namespace {

std::filesystem::path& installedSchemaFolder() {
  static std::filesystem::path p;
  return p;
}

// The copy shipped with the program in `sub` beside its executable when it holds
// `marker`, else the copy in the source tree that development builds and tests use.
std::filesystem::path besideTheProgramOr(const std::filesystem::path& sub, const char* marker, const char* source) {
  std::error_code ec;
  std::filesystem::path shipped = platform::os::executableDir() / sub;
  if (std::filesystem::is_regular_file(shipped / marker, ec)) return shipped;
  return source ? std::filesystem::path(source) : std::filesystem::path();
}

}  // namespace

void setDefaultSchemaFolder(const std::filesystem::path& folder) { installedSchemaFolder() = folder; }

std::filesystem::path defaultSchemaFolder() {
  if (!installedSchemaFolder().empty()) return installedSchemaFolder();
#ifdef ORVANE_NFE_SCHEMA_SOURCE_DIR
  return besideTheProgramOr(std::filesystem::path("schemas") / "nfe", "nfe_v4.00.xsd", ORVANE_NFE_SCHEMA_SOURCE_DIR);
#else
  return besideTheProgramOr(std::filesystem::path("schemas") / "nfe", "nfe_v4.00.xsd", nullptr);
#endif
}

std::filesystem::path defaultServicesFolder() {
#ifdef ORVANE_NFE_SERVICES_SOURCE_DIR
  return besideTheProgramOr(std::filesystem::path("services") / "nfe", "servicos.csv", ORVANE_NFE_SERVICES_SOURCE_DIR);
#else
  return besideTheProgramOr(std::filesystem::path("services") / "nfe", "servicos.csv", nullptr);
#endif
}

}  // namespace orvane::dfe::nfe
