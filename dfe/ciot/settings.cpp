/*
 * Saves the CIOT settings to an INI file, loads them back and copies them between objects.
 * TConfiguracoesCIOT delegates to its groups, three of which share the section CIOT while the
 * certificates have their own. Loading is all or nothing: each LerIni defined here fills copies
 * and assigns them at the end, so an exception on the way leaves the object unchanged. An absent
 * key keeps the current value.
 */
#include "dfe/ciot/settings.h"

#include "core/text.h"

namespace orvane::dfe::ciot {

namespace {

// A key of the section that is present must hold one of its values: a damaged file
// is refused with the key named, before any setting changes.
[[noreturn]] void chaveInvalida(const char* chave, const std::string& valor) {
  throw EZAZiException("Conteúdo inválido na configuração do CIOT em [" + std::string(kSecaoCIOT) + "] " + chave +
                       ": \"" + valor + "\"");
}

// The ordinal of the key, within 0..maximo; `atual` when the key is absent.
int ordinal(const TIniFile& ini, const char* chave, int atual, int maximo) {
  // A key that is present but blank after trimming counts as absent. The two-character limit keeps
  // std::stoi clear of overflow and caps a usable maximo at 99. With maximo 5, "07" parses to 7
  // and is refused, "-1" fails on the minus sign and "100" on its length.
  const std::string t = core::trimControl(ini.ReadString(kSecaoCIOT, chave, ""));
  if (t.empty()) return atual;
  if (t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos) chaveInvalida(chave, t);
  const int v = std::stoi(t);
  if (v > maximo) chaveInvalida(chave, t);
  return v;
}

// Accepts 1, 0, true or false, the words in either letter case. Anything else is refused, even
// "01", which ordinal would parse as 1.
bool marca(const TIniFile& ini, const char* chave, bool atual) {
  const std::string t = core::trimControl(ini.ReadString(kSecaoCIOT, chave, ""));
  if (t.empty()) return atual;
  if (t == "1" || core::equalsIgnoreCase(t, "true")) return true;
  if (t == "0" || core::equalsIgnoreCase(t, "false")) return false;
  chaveInvalida(chave, t);
}

}  // namespace

void TGeralConfCIOT::Assign(const TGeralConfCIOT& outro) {
  // The casts select the base's own assignment. A plain *this = outro would also overwrite
  // Integradora, Usuario, Senha, CNPJEmitente and HashIntegrador.
  static_cast<TGeralConf&>(*this) = static_cast<const TGeralConf&>(outro);
  VersaoDF = outro.VersaoDF;
}

void TGeralConfCIOT::GravarIni(TIniFile& ini) const {
  TGeralConf::GravarIni(ini, kSecaoCIOT);
  // Enums are stored as ordinals, so inserting or reordering enumerators changes the meaning of
  // files already written.
  ini.WriteInteger(kSecaoCIOT, "Integradora", static_cast<int>(Integradora));
  ini.WriteInteger(kSecaoCIOT, "VersaoDF", static_cast<int>(VersaoDF));
  ini.WriteString(kSecaoCIOT, "Usuario", Usuario);
  // References, never the secrets behind them.
  ini.WriteString(kSecaoCIOT, "Senha", Senha);
  ini.WriteString(kSecaoCIOT, "CNPJEmitente", CNPJEmitente);
  ini.WriteString(kSecaoCIOT, "HashIntegrador", HashIntegrador);
}

void TGeralConfCIOT::LerIni(const TIniFile& ini) {
  TGeralConfCIOT lido = *this;
  lido.TGeralConf::LerIni(ini, kSecaoCIOT);
  // The bound is the enumerator named here: one added after iPamcard is refused until the bound
  // moves with it.
  lido.Integradora = static_cast<TCIOTIntegradora>(
      ordinal(ini, "Integradora", static_cast<int>(Integradora), static_cast<int>(TCIOTIntegradora::iPamcard)));
  lido.VersaoDF = static_cast<TVersaoCIOT>(
      ordinal(ini, "VersaoDF", static_cast<int>(VersaoDF), static_cast<int>(TVersaoCIOT::ve500)));
  lido.Usuario = ini.ReadString(kSecaoCIOT, "Usuario", Usuario);
  lido.Senha = ini.ReadString(kSecaoCIOT, "Senha", Senha);
  lido.CNPJEmitente = ini.ReadString(kSecaoCIOT, "CNPJEmitente", CNPJEmitente);
  lido.HashIntegrador = ini.ReadString(kSecaoCIOT, "HashIntegrador", HashIntegrador);
  *this = lido;
}

void TArquivosConfCIOT::Assign(const TArquivosConfCIOT& outro) { *this = outro; }

std::filesystem::path TArquivosConfCIOT::GetPathCIOT(core::DateTime data, const std::string& cnpj) const {
  auto pasta = GetPath(PathCIOT, "CIOT", cnpj, "", data, "CIOT");
  // The error_code overload keeps a failed creation from throwing; the path is returned either
  // way.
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
  TArquivosConfCIOT lido = *this;
  lido.TArquivosConf::LerIni(ini, kSecaoCIOT);
  lido.EmissaoPathCIOT = marca(ini, "EmissaoPathCIOT", EmissaoPathCIOT);
  lido.PathCIOT = ini.ReadString(kSecaoCIOT, "PathCIOT", PathCIOT.string());
  *this = lido;
}

// Segredos is not copied: the target keeps its own resolver and, through Geral.Assign, its
// operator and account.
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
  // Every group read first: a refused key leaves all of them as they were.
  TGeralConfCIOT geral = Geral;
  TArquivosConfCIOT arquivos = Arquivos;
  TWebServicesConf webServices = WebServices;
  TCertificadosConf certificados = Certificados;
  geral.LerIni(ini);
  arquivos.LerIni(ini);
  webServices.LerIni(ini, kSecaoCIOT);
  // Must match the section GravarIni writes, CIOT_Certificados; under CIOT the certificate would
  // pick up the account's Senha.
  certificados.LerIni(ini, std::string(kSecaoCIOT) + "_Certificados");
  Geral = std::move(geral);
  Arquivos = std::move(arquivos);
  WebServices = std::move(webServices);
  Certificados = std::move(certificados);
}

}  // namespace orvane::dfe::ciot
