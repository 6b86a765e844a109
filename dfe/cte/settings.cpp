/*
 * Turns the CT-e settings to and from INI sections, copies them, checks an INI before it is taken
 * and works out the folders that documents, voidings, schemas and services live in. GravarIni and
 * LerIni run the base class's version first and then handle the CT-e keys, using the same key
 * names in both directions. ConferirIni changes no setting; it only examines the section that
 * LerIni would later read. The folder functions combine a configured path with the model name,
 * taxpayer and date through the inherited GetPath.
 */
#include "dfe/cte/settings.h"

#include <system_error>

#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/common/interchange/inivalues.h"

namespace orvane::dfe::cte {

// The numeric code is parsed from the model's text, so both fields change together; writing
// modeloDF_ elsewhere would leave the code of the former model behind.
void TGeralConfCTe::SetModeloDF(TModeloCTe v) {
  modeloDF_ = v;
  modeloDFCodigo_ = std::stoi(ModeloCTeToStr(v));
}

void TGeralConfCTe::Assign(const TGeralConfCTe& s) {
  // Assigning through a reference to the base copies just the inherited part. The model then goes
  // through its setter, which derives the code again.
  static_cast<TGeralConf&>(*this) = s;
  SetModeloDF(s.ModeloDF());
  VersaoDF = s.VersaoDF;
}

void TGeralConfCTe::GravarIni(TIniFile& ini, const std::string& s) const {
  TGeralConf::GravarIni(ini, s);
  // The position in the enum is stored, not the fiscal code 57, 64 or 67. Reordering either enum
  // would change the meaning of INI files already written.
  ini.WriteInteger(s, "ModeloDF", static_cast<int>(ModeloDF()));
  ini.WriteInteger(s, "VersaoDF", static_cast<int>(VersaoDF));
}

void TGeralConfCTe::LerIni(const TIniFile& ini, const std::string& s) {
  TGeralConf::LerIni(ini, s);
  SetModeloDF(LerOrdinal(ini, s, "ModeloDF", ModeloDF(), 3));
  VersaoDF = LerOrdinal(ini, s, "VersaoDF", VersaoDF, 2);
}

void TArquivosConfCTe::GravarIni(TIniFile& ini, const std::string& s) const {
  DocumentFilesConf::GravarIni(ini, s);
  ini.WriteBool(s, "SalvarApenasCTeProcessados", SalvarApenasCTeProcessados);
  ini.WriteBool(s, "EmissaoPathCTe", EmissaoPathCTe);
  ini.WriteString(s, "PathCTe", PathCTe.string());
  ini.WriteString(s, "PathInu", PathInu.string());
}

void TArquivosConfCTe::LerIni(const TIniFile& ini, const std::string& s) {
  DocumentFilesConf::LerIni(ini, s);
  SalvarApenasCTeProcessados = ini.ReadBool(s, "SalvarApenasCTeProcessados", SalvarApenasCTeProcessados);
  EmissaoPathCTe = ini.ReadBool(s, "EmissaoPathCTe", EmissaoPathCTe);
  PathCTe = ini.ReadString(s, "PathCTe", PathCTe.string());
  PathInu = ini.ReadString(s, "PathInu", PathInu.string());
}

// An unknown model or version was read as the current one and a switch such as
// "talvez" as false: the company's CT-e went out under settings it never had.
void TConfiguracoesCTe::ConferirIni(const TIniFile& ini) const {
  const std::string& s = SessaoIni;
  const std::pair<const char*, int> codigos[] = {{"ModeloDF", static_cast<int>(TModeloCTe::moCTeSimp)},
                                                 {"VersaoDF", static_cast<int>(TVersaoCTe::ve400)}};
  for (const auto& [chave, maximo] : codigos) {
    // A missing key reads as 0, which is within range, so an INI without these keys passes.
    const int v = ::orvane::dfe::interchange::ini::integerAt(ini, s, chave, 0);
    if (v < 0 || v > maximo)
      ::orvane::dfe::interchange::ini::unreadableCode(ini.ReadString(s, chave, ""), "[" + s + "] " + chave);
  }
  for (const char* chave : {"SalvarEvento", "SalvarApenasCTeProcessados", "EmissaoPathCTe", "NormatizarMunicipios"}) {
    // An empty or absent switch is accepted; LerIni then keeps the value already set.
    const std::string v = core::trimControl(ini.ReadString(s, chave, ""));
    // The same key is read with opposite defaults. Recognised text gives the same result twice,
    // while "talvez" gives false and then true, and that difference marks it as unreadable.
    if (!v.empty() && ini.ReadBool(s, chave, false) != ini.ReadBool(s, chave, true))
      ::orvane::dfe::interchange::ini::unreadableBoolean(v, "[" + s + "] " + chave);
  }
}

std::filesystem::path TArquivosConfCTe::GetPathCTe(core::DateTime data, const std::string& cnpj, const std::string& ie,
                                                   int modelo, const TZAZiCTe* owner) const {
  // A model number outside the list gives an empty name, not an error, and the folder is then
  // built without one.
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

TConfiguracoesCTe::TConfiguracoesCTe() : DocumentSettingsOf("CTe", "ZAZiCTeServicos") {}

void TConfiguracoesCTe::Assign(const TConfiguracoesCTe& s) {
  // Geral goes through its own Assign so that the model code is set along with the model.
  Geral.Assign(s.Geral);
  Arquivos.Assign(s.Arquivos);
  AssignComum(s);
}

std::filesystem::path defaultSchemaFolder() {
#ifdef ORVANE_CTE_SCHEMA_SOURCE_DIR
  // The source tree's folder is known only when the build defines the macro; otherwise nullptr is
  // passed and there is no such folder to fall back on.
  return PastaDoPrograma(std::filesystem::path("schemas") / "cte", "cte_v4.00.xsd", ORVANE_CTE_SCHEMA_SOURCE_DIR);
#else
  return PastaDoPrograma(std::filesystem::path("schemas") / "cte", "cte_v4.00.xsd", nullptr);
#endif
}

std::filesystem::path defaultServicesFolder() {
#ifdef ORVANE_CTE_SERVICES_SOURCE_DIR
  return PastaDoPrograma(std::filesystem::path("services") / "cte", "servicos.csv", ORVANE_CTE_SERVICES_SOURCE_DIR);
#else
  return PastaDoPrograma(std::filesystem::path("services") / "cte", "servicos.csv", nullptr);
#endif
}

}  // namespace orvane::dfe::cte
