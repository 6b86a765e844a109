/*
 * Holds the NF-e component's settings: normalizes values as they are set, moves them to and from
 * an INI section, and works out output, schema and services folders. Reading goes through the same
 * setters as program code, so values from a file get the same normalization. ConferirIni tests the
 * codes and booleans before LerIni takes them. Both methods carry the same upper limits for the
 * enumerations, so a new enumeration value means changing the two together.
 */
#include "dfe/nfe/settings.h"

#include <charconv>
#include <system_error>

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "dfe/common/interchange/inivalues.h"

namespace orvane::dfe::nfe {

// The numeric code is cached here, so the model must change only through this setter or
// ModeloDFCodigo() falls out of step. std::stoi throws if ModeloDFToStr yields text that does not
// start with a number.
void TGeralConfNFe::SetModeloDF(TpcnModeloDF v) {
  modeloDF_ = v;
  modeloDFCodigo_ = std::stoi(ModeloDFToStr(v));
}

// Trims, parses and zero-pads to at least six digits: "42" becomes "000042", while "1234567" keeps
// its seven. Text that is not wholly a number, is negative or overflows int becomes "000000". An
// identifier that was never set stays empty when given an empty value, because of the early
// return.
void TGeralConfNFe::SetIdCSC(const std::string& v) {
  if (v == idCSC_) return;
  std::string t = core::trimControl(v);
  int n = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  // Comparing r.ptr with the end rejects trailing characters: from_chars would otherwise accept
  // "12a" as 12.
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
  // Copies only the base part; the derived fields follow one by one, with the model going through
  // its setter to refresh the cached code.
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
  // Enumerations are stored as ordinals, not as published codes such as 55 or 65, so reordering
  // their values would change the meaning of saved files.
  ini.WriteInteger(s, "ModeloDF", static_cast<int>(ModeloDF()));
  ini.WriteInteger(s, "VersaoDF", static_cast<int>(VersaoDF()));
  ini.WriteBool(s, "AtualizarXMLCancelado", AtualizarXMLCancelado);
  ini.WriteInteger(s, "VersaoQRCode", static_cast<int>(VersaoQRCode));
  ini.WriteBool(s, "CamposFatObrigatorios", CamposFatObrigatorios);
  ini.WriteInteger(s, "TagNT2018005", static_cast<int>(ForcarGerarTagRejeicao938));
  ini.WriteInteger(s, "ForcarGerarTagRejeicao906", static_cast<int>(ForcarGerarTagRejeicao906));
}

void TGeralConfNFe::LerIni(const TIniFile& ini, const std::string& s) {
  TGeralConf::LerIni(ini, s);
  SetIdCSC(ini.ReadString(s, "IdCSC", IdCSC()));
  SetCSC(ini.ReadString(s, "CSC", CSC()));
  SetModeloDF(LerOrdinal(ini, s, "ModeloDF", ModeloDF(), 1));
  SetVersaoDF(LerOrdinal(ini, s, "VersaoDF", VersaoDF(), 3));
  AtualizarXMLCancelado = ini.ReadBool(s, "AtualizarXMLCancelado", AtualizarXMLCancelado);
  VersaoQRCode = LerOrdinal(ini, s, "VersaoQRCode", VersaoQRCode, 3);
  CamposFatObrigatorios = ini.ReadBool(s, "CamposFatObrigatorios", CamposFatObrigatorios);
  // The key differs from the field's name; GravarIni and ConferirIni use the same spelling, and
  // all three must agree.
  ForcarGerarTagRejeicao938 = LerOrdinal(ini, s, "TagNT2018005", ForcarGerarTagRejeicao938, 3);
  ForcarGerarTagRejeicao906 = LerOrdinal(ini, s, "ForcarGerarTagRejeicao906", ForcarGerarTagRejeicao906, 3);
}

// The NF-e file keys go in their published order, the shared ones among them.
void TArquivosConfNFe::GravarIni(TIniFile& ini, const std::string& s) const {
  // Calls TArquivosConf rather than the direct base DocumentFilesConf, since this method writes
  // the shared keys itself to control their order.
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

// Reads just the four fields declared in this class; the other keys written by GravarIni are left
// to the base call.
void TArquivosConfNFe::LerIni(const TIniFile& ini, const std::string& s) {
  DocumentFilesConf::LerIni(ini, s);
  SalvarApenasNFeProcessadas = ini.ReadBool(s, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
  EmissaoPathNFe = ini.ReadBool(s, "EmissaoPathNFe", EmissaoPathNFe);
  PathNFe = ini.ReadString(s, "PathNFe", PathNFe.string());
  PathInu = ini.ReadString(s, "PathInu", PathInu.string());
}

std::filesystem::path TArquivosConfNFe::GetPathNFe(core::DateTime data, const std::string& cnpj, const std::string& ie,
                                                   int modelo, const TZAZiNFe* owner) const {
  // Any model other than 55 or 65, not just 0, falls back to the owner's name.
  std::string m = modelo == 55 ? "NFe" : modelo == 65 ? "NFCe" : owner ? owner->GetNomeModeloDFe() : "NFe";
  return GetPath(PathNFe, m, cnpj, ie, data, m);
}

std::filesystem::path TArquivosConfNFe::GetPathInu(const std::string& cnpj, const std::string& ie,
                                                   const std::string& modelo) const {
  // An inutilização has no document date to pass, so a default-constructed one is given.
  return GetPath(PathInu, "Inu", cnpj, ie, core::DateTime(), modelo);
}

TConfiguracoesNFe::TConfiguracoesNFe() : DocumentSettingsOf("NFe", "ZAZiNFeServicos") {}

// A damaged NF-e key refuses the whole INI before any value is taken: an
// unknown model or version is never read as the current one.
void TConfiguracoesNFe::ConferirIni(const TIniFile& ini) const {
  const std::string& s = SessaoIni;
  // Each pair holds a key and its highest ordinal. ModeloDF=55 is refused, for example, because 55
  // is greater than 1.
  const std::pair<const char*, int> codigos[] = {{"ModeloDF", 1},     {"VersaoDF", 3},
                                                 {"VersaoQRCode", 3}, {"TagNT2018005", 3},
                                                 {"ForcarGerarTagRejeicao906", 3}};
  for (const auto& [chave, maximo] : codigos) {
    // A missing key reads as 0, which is in range, so it passes.
    const int v = interchange::ini::integerAt(ini, s, chave, 0);
    if (v < 0 || v > maximo) interchange::ini::unreadableCode(ini.ReadString(s, chave, ""), "[" + s + "] " + chave);
  }
  for (const char* chave : {"AtualizarXMLCancelado", "CamposFatObrigatorios", "SalvarEvento",
                            "SalvarApenasNFeProcessadas", "EmissaoPathNFe", "NormatizarMunicipios"}) {
    const std::string v = core::trimControl(ini.ReadString(s, chave, ""));
    // Reading twice with opposite defaults exposes unreadable text: each call then returns its own
    // default and the results differ, whereas a readable value gives the same answer twice. Blank
    // values are skipped beforehand because they would also differ.
    if (!v.empty() && ini.ReadBool(s, chave, false) != ini.ReadBool(s, chave, true))
      interchange::ini::unreadableBoolean(v, "[" + s + "] " + chave);
  }
}

namespace {

// A function-local static is built on first use, so the folder can be set even during static
// initialization of another source file. Later assignments take no lock, so set it before other
// threads ask for it.
std::filesystem::path& installedSchemaFolder() {
  static std::filesystem::path p;
  return p;
}

}  // namespace

// Passing an empty path brings back the search in defaultSchemaFolder.
void setDefaultSchemaFolder(const std::filesystem::path& folder) { installedSchemaFolder() = folder; }

std::filesystem::path defaultSchemaFolder() {
  if (!installedSchemaFolder().empty()) return installedSchemaFolder();
#ifdef ORVANE_NFE_SCHEMA_SOURCE_DIR
  return PastaDoPrograma(std::filesystem::path("schemas") / "nfe", "nfe_v4.00.xsd", ORVANE_NFE_SCHEMA_SOURCE_DIR);
#else
  return PastaDoPrograma(std::filesystem::path("schemas") / "nfe", "nfe_v4.00.xsd", nullptr);
#endif
}

// Unlike the schema folder, this one has no installed override to consult first.
std::filesystem::path defaultServicesFolder() {
#ifdef ORVANE_NFE_SERVICES_SOURCE_DIR
  return PastaDoPrograma(std::filesystem::path("services") / "nfe", "servicos.csv", ORVANE_NFE_SERVICES_SOURCE_DIR);
#else
  return PastaDoPrograma(std::filesystem::path("services") / "nfe", "servicos.csv", nullptr);
#endif
}

}  // namespace orvane::dfe::nfe
