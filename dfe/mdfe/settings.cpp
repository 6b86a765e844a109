#include "dfe/mdfe/settings.h"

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

std::filesystem::path defaultSchemaFolder() {
  return PastaDoPrograma(std::filesystem::path("schemas") / "mdfe" / kSchemaPackage, "mdfe_v3.00.xsd",
                         ORVANE_MDFE_SCHEMA_SOURCE_DIR);
}

std::filesystem::path defaultServicesFolder() {
  return PastaDoPrograma(std::filesystem::path("services") / "mdfe", "servicos.csv",
                         ORVANE_MDFE_SERVICES_SOURCE_DIR);
}

}  // namespace orvane::dfe::mdfe
