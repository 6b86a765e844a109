#include "dfe/ciot/settings.h"

namespace orvane::dfe::ciot {

void TGeralConfCIOT::Assign(const TGeralConfCIOT& outro) {
  static_cast<TGeralConf&>(*this) = static_cast<const TGeralConf&>(outro);
  VersaoDF = outro.VersaoDF;
}

void TGeralConfCIOT::GravarIni(TIniFile& ini) const {
  TGeralConf::GravarIni(ini, kSecaoCIOT);
  ini.WriteInteger(kSecaoCIOT, "Integradora", static_cast<int>(Integradora));
  ini.WriteInteger(kSecaoCIOT, "VersaoDF", static_cast<int>(VersaoDF));
  ini.WriteString(kSecaoCIOT, "Usuario", Usuario);
  // References, never the secrets behind them.
  ini.WriteString(kSecaoCIOT, "Senha", Senha);
  ini.WriteString(kSecaoCIOT, "CNPJEmitente", CNPJEmitente);
  ini.WriteString(kSecaoCIOT, "HashIntegrador", HashIntegrador);
}

void TGeralConfCIOT::LerIni(const TIniFile& ini) {
  TGeralConf::LerIni(ini, kSecaoCIOT);
  int op = ini.ReadInteger(kSecaoCIOT, "Integradora", static_cast<int>(Integradora));
  if (op >= 0 && op <= 3) Integradora = static_cast<TCIOTIntegradora>(op);
  if (ini.ReadInteger(kSecaoCIOT, "VersaoDF", 0) == 0) VersaoDF = TVersaoCIOT::ve500;
  Usuario = ini.ReadString(kSecaoCIOT, "Usuario", Usuario);
  Senha = ini.ReadString(kSecaoCIOT, "Senha", Senha);
  CNPJEmitente = ini.ReadString(kSecaoCIOT, "CNPJEmitente", CNPJEmitente);
  HashIntegrador = ini.ReadString(kSecaoCIOT, "HashIntegrador", HashIntegrador);
}

void TArquivosConfCIOT::Assign(const TArquivosConfCIOT& outro) { *this = outro; }

std::filesystem::path TArquivosConfCIOT::GetPathCIOT(core::DateTime data, const std::string& cnpj) const {
  auto pasta = GetPath(PathCIOT, "CIOT", cnpj, "", data, "CIOT");
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  return pasta;
}

void TArquivosConfCIOT::GravarIni(TIniFile& ini) const {
  TArquivosConf::GravarIni(ini, kSecaoCIOT);
  ini.WriteBool(kSecaoCIOT, "EmissaoPathCIOT", EmissaoPathCIOT);
  ini.WriteString(kSecaoCIOT, "PathCIOT", PathCIOT.string());
}

void TArquivosConfCIOT::LerIni(const TIniFile& ini) {
  TArquivosConf::LerIni(ini, kSecaoCIOT);
  EmissaoPathCIOT = ini.ReadBool(kSecaoCIOT, "EmissaoPathCIOT", EmissaoPathCIOT);
  PathCIOT = ini.ReadString(kSecaoCIOT, "PathCIOT", PathCIOT.string());
}

void TConfiguracoesCIOT::Assign(const TConfiguracoesCIOT& outro) {
  Geral.Assign(outro.Geral);
  WebServices = outro.WebServices;
  Certificados = outro.Certificados;
  Arquivos.Assign(outro.Arquivos);
}

void TConfiguracoesCIOT::GravarIni(TIniFile& ini) const {
  Geral.GravarIni(ini);
  Arquivos.GravarIni(ini);
  WebServices.GravarIni(ini, kSecaoCIOT);
  // A section of their own: the certificate's "Senha" would otherwise overwrite the
  // operator account's.
  Certificados.GravarIni(ini, std::string(kSecaoCIOT) + "_Certificados");
}

void TConfiguracoesCIOT::LerIni(const TIniFile& ini) {
  Geral.LerIni(ini);
  Arquivos.LerIni(ini);
  WebServices.LerIni(ini, kSecaoCIOT);
  Certificados.LerIni(ini, std::string(kSecaoCIOT) + "_Certificados");
}

}  // namespace orvane::dfe::ciot
