#include "dfe/nfcom/settings.h"

#include <charconv>

#include "core/text.h"
#include "platform/dfe/secretstore.h"
#include "platform/os/system.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;

void TGeralConfNFCom::SetIdCSC(const std::string& v) {
  if (v == idCSC_) return;
  std::string t = core::trimControl(v);
  long long n = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) n = 0;
  std::string s = std::to_string(n);
  if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
  if (s.size() > 6) s.resize(6);
  idCSC_ = s;
}

void TGeralConfNFCom::SetCSC(const std::string& v) {
  if (v == csc_) return;
  csc_ = core::trimControl(v);
}

void TGeralConfNFCom::Assign(const TGeralConfNFCom& s) {
  static_cast<TGeralConf&>(*this) = s;
  SetVersaoDF(s.VersaoDF());
  SetIdCSC(s.IdCSC());
  SetCSC(s.CSC());
  VersaoQRCode = s.VersaoQRCode;
}

void TGeralConfNFCom::GravarIni(TIniFile& ini, const std::string& s) const {
  TGeralConf::GravarIni(ini, s);
  ini.WriteString(s, "IdCSC", IdCSC());
  ini.WriteString(s, "CSC", CSC());
  ini.WriteInteger(s, "VersaoDF", static_cast<int>(VersaoDF()));
  ini.WriteInteger(s, "VersaoQRCode", static_cast<int>(VersaoQRCode));
}

void TGeralConfNFCom::LerIni(const TIniFile& ini, const std::string& s) {
  TGeralConf::LerIni(ini, s);
  SetIdCSC(ini.ReadString(s, "IdCSC", IdCSC()));
  SetCSC(ini.ReadString(s, "CSC", CSC()));
  int v = ini.ReadInteger(s, "VersaoDF", static_cast<int>(VersaoDF()));
  if (v == 0) SetVersaoDF(TVersaoNFCom::ve100);
  int q = ini.ReadInteger(s, "VersaoQRCode", static_cast<int>(VersaoQRCode));
  if (q >= 0 && q <= 2) VersaoQRCode = static_cast<TVersaoQrCode>(q);
}

void TArquivosConfNFCom::GravarIni(TIniFile& ini, const std::string& s) const {
  TArquivosConf::GravarIni(ini, s);
  ini.WriteBool(s, "SalvarEvento", SalvarEvento);
  ini.WriteBool(s, "EmissaoPathNFCom", EmissaoPathNFCom);
  ini.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  ini.WriteString(s, "PathNFCom", PathNFCom.string());
  ini.WriteString(s, "PathEvento", PathEvento.string());
  ini.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios.string());
}

void TArquivosConfNFCom::LerIni(const TIniFile& ini, const std::string& s) {
  TArquivosConf::LerIni(ini, s);
  SalvarEvento = ini.ReadBool(s, "SalvarEvento", SalvarEvento);
  EmissaoPathNFCom = ini.ReadBool(s, "EmissaoPathNFCom", EmissaoPathNFCom);
  NormatizarMunicipios = ini.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  PathNFCom = ini.ReadString(s, "PathNFCom", PathNFCom.string());
  PathEvento = ini.ReadString(s, "PathEvento", PathEvento.string());
  PathArquivoMunicipios = ini.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios.string());
}

std::filesystem::path TArquivosConfNFCom::GetPathNFCom(core::DateTime data, const std::string& cnpj,
                                                       const std::string& ie) const {
  return GetPath(PathNFCom, "NFCom", cnpj, ie, data, "NFCom");
}

std::filesystem::path TArquivosConfNFCom::GetPathEvento(TZAZiTipoEvento tipo, const std::string& cnpj,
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

TConfiguracoesNFCom::TConfiguracoesNFCom() : Segredos(pd::SecretStore::resolver()) {
  WebServices.ResourceName = "ZAZiNFComServicos";
  RegistrarNFCom();
}

void TConfiguracoesNFCom::Assign(const TConfiguracoesNFCom& s) {
  Geral.Assign(s.Geral);
  WebServices = s.WebServices;
  Certificados = s.Certificados;
  Arquivos = s.Arquivos;
  RespTec = s.RespTec;
  Segredos = s.Segredos;
}

void TConfiguracoesNFCom::GravarIni(TIniFile& ini) const {
  Geral.GravarIni(ini, SessaoIni);
  WebServices.GravarIni(ini, SessaoIni);
  Certificados.GravarIni(ini, SessaoIni);
  Arquivos.GravarIni(ini, SessaoIni);
  RespTec.GravarIni(ini, SessaoIni);
}

void TConfiguracoesNFCom::LerIni(const TIniFile& ini) {
  Geral.LerIni(ini, SessaoIni);
  WebServices.LerIni(ini, SessaoIni);
  Certificados.LerIni(ini, SessaoIni);
  Arquivos.LerIni(ini, SessaoIni);
  RespTec.LerIni(ini, SessaoIni);
}

std::string TConfiguracoesNFCom::CodigoCSC() const {
  if (Geral.CSC().empty()) return {};
  try {
    return pd::resolveSecret(Segredos, Geral.CSC(), "o código de segurança do contribuinte");
  } catch (const pd::DfeError& e) {
    throw EZAZiException(e.what());
  }
}

namespace {
constexpr const char* kSchemaPackage = "PL_NFCOM_1.00_NT2025.001_RTC_1.10";
}  // namespace

std::filesystem::path defaultSchemaFolder() {
  std::error_code ec;
  std::filesystem::path shipped = platform::os::executableDir() / "schemas" / "nfcom" / kSchemaPackage;
  if (std::filesystem::is_regular_file(shipped / "nfcom_v1.00.xsd", ec)) return shipped;
  return ORVANE_NFCOM_SCHEMA_SOURCE_DIR;
}

}  // namespace orvane::dfe::nfcom
