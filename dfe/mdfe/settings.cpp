/*
 * Stores the manifest settings in an INI, reads them back, checks such an INI for damaged values
 * and finds the default folders for schemas and the services table. The two section classes let
 * their base write or read first and then handle their own keys in the same section. Reading
 * passes the current value as the default, so an absent key leaves the setting as it was.
 * ConferirIni takes no values over; it refuses what that tolerant reading would let through.
 */
#include "dfe/mdfe/settings.h"

#include "core/text.h"
#include "dfe/common/interchange/inivalues.h"

namespace orvane::dfe::mdfe {

namespace {

// This is a folder name under schemas/mdfe, so it must match the folder installed beside the
// executable or the lookup there misses.
constexpr const char* kSchemaPackage = "PL_MDFe_300_NT2025.001_v1.01";

}  // namespace

void TGeralConfMDFe::GravarIni(TIniFile& ini, const std::string& s) const {
  TGeralConf::GravarIni(ini, s);
  ini.WriteInteger(s, "VersaoDF", static_cast<int>(VersaoDF));
}

void TGeralConfMDFe::LerIni(const TIniFile& ini, const std::string& s) {
  TGeralConf::LerIni(ini, s);
  int v = ini.ReadInteger(s, "VersaoDF", static_cast<int>(VersaoDF));
  // Only the two known ordinals are cast; a 7 leaves VersaoDF unchanged instead of producing an
  // enum value that names no version.
  if (v == 0 || v == 1) VersaoDF = static_cast<TVersaoMDFe>(v);
}

void TArquivosConfMDFe::GravarIni(TIniFile& ini, const std::string& s) const {
  DocumentFilesConf::GravarIni(ini, s);
  ini.WriteBool(s, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
  ini.WriteBool(s, "EmissaoPathMDFe", EmissaoPathMDFe);
  ini.WriteString(s, "PathMDFe", PathMDFe.string());
}

void TArquivosConfMDFe::LerIni(const TIniFile& ini, const std::string& s) {
  DocumentFilesConf::LerIni(ini, s);
  SalvarApenasMDFeProcessados = ini.ReadBool(s, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
  EmissaoPathMDFe = ini.ReadBool(s, "EmissaoPathMDFe", EmissaoPathMDFe);
  PathMDFe = ini.ReadString(s, "PathMDFe", PathMDFe.string());
}

std::filesystem::path TArquivosConfMDFe::GetPathMDFe(core::DateTime data, const std::string& cnpj,
                                                     const std::string& ie) const {
  return GetPath(PathMDFe, "MDFe", cnpj, ie, data, "MDFe");
}

TConfiguracoesMDFe::TConfiguracoesMDFe() : DocumentSettingsOf("MDFe", "ZAZiMDFeServicos") {}

// An unknown version was kept as the current one and a switch such as "talvez"
// read as false, without a word.
void TConfiguracoesMDFe::ConferirIni(const TIniFile& ini) const {
  const std::string& s = SessaoIni;
  const int v = ::orvane::dfe::interchange::ini::integerAt(ini, s, "VersaoDF", 0);
  if (v < 0 || v > static_cast<int>(TVersaoMDFe::ve300))
    ::orvane::dfe::interchange::ini::unreadableCode(ini.ReadString(s, "VersaoDF", ""), "[" + s + "] VersaoDF");
  for (const char* chave : {"SalvarEvento", "SalvarApenasMDFeProcessados", "EmissaoPathMDFe", "NormatizarMunicipios"}) {
    const std::string t = core::trimControl(ini.ReadString(s, chave, ""));
    // Reading the key with opposite defaults exposes text that is no Boolean: "talvez" falls back
    // to the default each time, giving false and then true, while a readable switch gives the same
    // answer twice. Blank text counts as not set and passes.
    if (!t.empty() && ini.ReadBool(s, chave, false) != ini.ReadBool(s, chave, true))
      ::orvane::dfe::interchange::ini::unreadableBoolean(t, "[" + s + "] " + chave);
  }
}

std::filesystem::path defaultSchemaFolder() {
  return PastaDoPrograma(std::filesystem::path("schemas") / "mdfe" / kSchemaPackage, "mdfe_v3.00.xsd",
                         ORVANE_MDFE_SCHEMA_SOURCE_DIR);
}

std::filesystem::path defaultServicesFolder() {
  return PastaDoPrograma(std::filesystem::path("services") / "mdfe", "servicos.csv",
                         ORVANE_MDFE_SERVICES_SOURCE_DIR);
}

}  // namespace orvane::dfe::mdfe
