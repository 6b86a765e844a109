/*
 * Normalises, copies, stores and checks the settings that NFCom adds to the common ones. The INI
 * methods let the base class handle its keys first and then treat their own in the same section.
 * Reading is lenient and falls back on the current value, so ConferirIni is the strict pass that
 * has to run before it. The security code is resolved from the secret store only on demand.
 */
#include "dfe/nfcom/settings.h"

#include <charconv>

#include "core/text.h"
#include "dfe/common/interchange/inivalues.h"
#include "platform/dfe/secrets.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;

void TGeralConfNFCom::SetIdCSC(const std::string& v) {
  // Without this return, reading back an identifier that was never set would turn the empty text
  // into 000000.
  if (v == idCSC_) return;
  std::string t = core::trimControl(v);
  long long n = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole text must be a number: 12a stops at the a and counts as 0, as do an empty text and
  // one too large for long long.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) n = 0;
  std::string s = std::to_string(n);
  // Always ends at six characters: 1 becomes 000001, and 1234567 is cut to 123456.
  if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
  if (s.size() > 6) s.resize(6);
  idCSC_ = s;
}

void TGeralConfNFCom::SetCSC(const std::string& v) {
  if (v == csc_) return;
  csc_ = core::trimControl(v);
}

void TGeralConfNFCom::Assign(const TGeralConfNFCom& s) {
  // The cast assigns the base part only; the fields of this class follow one by one, so a new one
  // must be added here.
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
  // Stored as an ordinal: reordering the enumerators would change the meaning of files already
  // written.
  ini.WriteInteger(s, "VersaoDF", static_cast<int>(VersaoDF()));
  ini.WriteInteger(s, "VersaoQRCode", static_cast<int>(VersaoQRCode));
}

void TGeralConfNFCom::LerIni(const TIniFile& ini, const std::string& s) {
  TGeralConf::LerIni(ini, s);
  SetIdCSC(ini.ReadString(s, "IdCSC", IdCSC()));
  SetCSC(ini.ReadString(s, "CSC", CSC()));
  int v = ini.ReadInteger(s, "VersaoDF", static_cast<int>(VersaoDF()));
  // Any other number leaves the current version in place.
  if (v == 0) SetVersaoDF(TVersaoNFCom::ve100);
  int q = ini.ReadInteger(s, "VersaoQRCode", static_cast<int>(VersaoQRCode));
  // The range test comes before the cast, so a number outside it keeps the current value.
  if (q >= 0 && q <= 2) VersaoQRCode = static_cast<TVersaoQrCode>(q);
}

void TArquivosConfNFCom::GravarIni(TIniFile& ini, const std::string& s) const {
  DocumentFilesConf::GravarIni(ini, s);
  ini.WriteBool(s, "EmissaoPathNFCom", EmissaoPathNFCom);
  ini.WriteString(s, "PathNFCom", PathNFCom.string());
}

void TArquivosConfNFCom::LerIni(const TIniFile& ini, const std::string& s) {
  DocumentFilesConf::LerIni(ini, s);
  EmissaoPathNFCom = ini.ReadBool(s, "EmissaoPathNFCom", EmissaoPathNFCom);
  PathNFCom = ini.ReadString(s, "PathNFCom", PathNFCom.string());
}

std::filesystem::path TArquivosConfNFCom::GetPathNFCom(core::DateTime data, const std::string& cnpj,
                                                       const std::string& ie) const {
  return GetPath(PathNFCom, "NFCom", cnpj, ie, data, "NFCom");
}

TConfiguracoesNFCom::TConfiguracoesNFCom() : DocumentSettingsOf("NFCom", "ZAZiNFComServicos") { RegistrarNFCom(); }

void TConfiguracoesNFCom::Assign(const TConfiguracoesNFCom& s) {
  Geral.Assign(s.Geral);
  Arquivos = s.Arquivos;
  AssignComum(s);
}

void TConfiguracoesNFCom::ConferirIni(const TIniFile& ini) const {
  const std::string& s = SessaoIni;
  const std::pair<const char*, int> codigos[] = {{"VersaoDF", static_cast<int>(TVersaoNFCom::ve100)},
                                                 {"VersaoQRCode", static_cast<int>(TVersaoQrCode::veqr200)}};
  for (const auto& [chave, maximo] : codigos) {
    // A missing key reads as 0, which is within range, so only keys that are present can be
    // refused.
    const int v = interchange::ini::integerAt(ini, s, chave, 0);
    if (v < 0 || v > maximo) interchange::ini::unreadableCode(ini.ReadString(s, chave, ""), "[" + s + "] " + chave);
  }
  for (const char* chave : {"EmissaoPathNFCom", "SalvarEvento", "NormatizarMunicipios"}) {
    const std::string v = core::trimControl(ini.ReadString(s, chave, ""));
    // Reading twice with opposite defaults exposes an unrecognised word: a valid switch gives the
    // same answer both times, while an unreadable one gives back each default, false and then
    // true.
    if (!v.empty() && ini.ReadBool(s, chave, false) != ini.ReadBool(s, chave, true))
      interchange::ini::unreadableBoolean(v, "[" + s + "] " + chave);
  }
}

std::string TConfiguracoesNFCom::CodigoCSC() const {
  if (Geral.CSC().empty()) return {};
  try {
    // Segredos is consulted only when a name is set; its error is turned into the exception type
    // of the component.
    return pd::resolveSecret(Segredos, Geral.CSC(), "o código de segurança do contribuinte");
  } catch (const pd::DfeError& e) {
    throw EZAZiException(e.what());
  }
}

namespace {
// Must equal the folder name on disk, both beside the executable and in the source tree.
constexpr const char* kSchemaPackage = "PL_NFCOM_1.00_NT2025.001_RTC_1.10";
}  // namespace

std::filesystem::path defaultSchemaFolder() {
  return PastaDoPrograma(std::filesystem::path("schemas") / "nfcom" / kSchemaPackage, "nfcom_v1.00.xsd",
                         ORVANE_NFCOM_SCHEMA_SOURCE_DIR);
}

std::filesystem::path defaultServicesFolder() {
#ifdef ORVANE_NFCOM_SERVICES_SOURCE_DIR
  return PastaDoPrograma(std::filesystem::path("services") / "nfcom", "servicos.csv", ORVANE_NFCOM_SERVICES_SOURCE_DIR);
#else
  // Without a source directory defined at build time there is no fallback folder to pass.
  return PastaDoPrograma(std::filesystem::path("services") / "nfcom", "servicos.csv", nullptr);
#endif
}

}  // namespace orvane::dfe::nfcom
