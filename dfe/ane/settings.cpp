#include "dfe/ane/settings.h"

#include "core/text.h"
#include "dfe/ane/component.h"
#include "dfe/common/interchange/inivalues.h"
#include "platform/os/system.h"

namespace orvane::dfe::ane {

void TGeralConfANe::SetSeguradora(TSeguradora v) {
  seguradora_ = v;
  if (v == TSeguradora::segNenhum || !dono_) return;
  dono_->LerSeguradoras();
  xSeguradora_ = SeguradoraToStr(v);
  dono_->SetProvider();
}

void TGeralConfANe::Assign(const TGeralConfANe& de) {
  static_cast<TGeralConf&>(*this) = de;
  xSeguradora_ = de.xSeguradora_;
  Usuario = de.Usuario;
  Senha = de.Senha;
  CodATM = de.CodATM;
  CNPJEmitente = de.CNPJEmitente;
  VersaoDF = de.VersaoDF;
  SetSeguradora(de.seguradora_);
}

void TGeralConfANe::GravarIni(TIniFile& ini, const std::string& s) const {
  TGeralConf::GravarIni(ini, s);
  ini.WriteInteger(s, "TipoDoc", static_cast<int>(TipoDoc));
  ini.WriteInteger(s, "VersaoDF", static_cast<int>(VersaoDF));
  ini.WriteString(s, "Usuario", Usuario);
  // The reference only: the password itself stays in the secret store.
  ini.WriteString(s, "Senha", Senha);
  ini.WriteString(s, "CodATM", CodATM);
  ini.WriteString(s, "CNPJEmitente", CNPJEmitente);
  ini.WriteInteger(s, "Seguradora", static_cast<int>(seguradora_));
}

void TGeralConfANe::LerIni(const TIniFile& ini, const std::string& s) {
  TGeralConf::LerIni(ini, s);
  int td = ini.ReadInteger(s, "TipoDoc", static_cast<int>(TipoDoc));
  if (td >= 0 && td <= static_cast<int>(TTipoDoc::tdAddBackMail)) TipoDoc = static_cast<TTipoDoc>(td);
  VersaoDF = TVersaoANe::ve200;
  Usuario = ini.ReadString(s, "Usuario", Usuario);
  Senha = ini.ReadString(s, "Senha", Senha);
  CodATM = ini.ReadString(s, "CodATM", CodATM);
  CNPJEmitente = ini.ReadString(s, "CNPJEmitente", CNPJEmitente);
  int seg = ini.ReadInteger(s, "Seguradora", static_cast<int>(seguradora_));
  if (seg >= 0 && seg <= static_cast<int>(TSeguradora::segPortoSeguro)) SetSeguradora(static_cast<TSeguradora>(seg));
}

std::filesystem::path TArquivosConfANe::GetPathANe(core::DateTime data, const std::string& cnpj,
                                                   const std::string& ie) const {
  return GetPath(PathANe, "ANe", cnpj, ie, data, "ANe");
}

void TArquivosConfANe::GravarIni(TIniFile& ini, const std::string& s) const {
  TArquivosConf::GravarIni(ini, s);
  ini.WriteBool(s, "EmissaoPathANe", EmissaoPathANe);
  ini.WriteString(s, "PathANe", PathANe.string());
}

void TArquivosConfANe::LerIni(const TIniFile& ini, const std::string& s) {
  TArquivosConf::LerIni(ini, s);
  EmissaoPathANe = ini.ReadBool(s, "EmissaoPathANe", EmissaoPathANe);
  PathANe = ini.ReadString(s, "PathANe", PathANe.string());
}

TConfiguracoesANe::TConfiguracoesANe(TZAZiANe* dono) {
  Geral.dono_ = dono;
  WebServices.ResourceName = "ZAZiANeServicos";
}

void TConfiguracoesANe::Assign(const TConfiguracoesANe& de) {
  WebServices = de.WebServices;
  Certificados = de.Certificados;
  Arquivos.Assign(de.Arquivos);
  Segredos = de.Segredos;
  Geral.Assign(de.Geral);
}

void TConfiguracoesANe::GravarIni(TIniFile& ini) const {
  Geral.GravarIni(ini, SessaoIni);
  WebServices.GravarIni(ini, SessaoIni);
  Certificados.GravarIni(ini, SessaoIni + "_Certificados");
  Arquivos.GravarIni(ini, SessaoIni);
}

namespace {

// A stored code outside its list refuses the settings before any value is taken,
// naming the key: a damaged file never picks another insurer or document kind.
void conferirCodigo(const TIniFile& ini, const std::string& s, const char* chave, int maximo) {
  const std::string lugar = "[" + s + "] " + chave;
  const int v = interchange::ini::integerAt(ini, s, chave, 0);
  if (v < 0 || v > maximo) interchange::ini::unreadableCode(ini.ReadString(s, chave, ""), lugar);
}

}  // namespace

void TConfiguracoesANe::LerIni(const TIniFile& ini) {
  conferirCodigo(ini, SessaoIni, "TipoDoc", static_cast<int>(TTipoDoc::tdAddBackMail));
  conferirCodigo(ini, SessaoIni, "VersaoDF", static_cast<int>(TVersaoANe::ve200));
  conferirCodigo(ini, SessaoIni, "Seguradora", static_cast<int>(TSeguradora::segPortoSeguro));
  const std::string v = core::trimControl(ini.ReadString(SessaoIni, "EmissaoPathANe", ""));
  if (!v.empty() && ini.ReadBool(SessaoIni, "EmissaoPathANe", false) != ini.ReadBool(SessaoIni, "EmissaoPathANe", true))
    interchange::ini::unreadableBoolean(v, "[" + SessaoIni + "] EmissaoPathANe");
  // The web services first: the insurer read with the general part loads its
  // addresses from the service table they name.
  WebServices.LerIni(ini, SessaoIni);
  Certificados.LerIni(ini, SessaoIni + "_Certificados");
  Arquivos.LerIni(ini, SessaoIni);
  Geral.LerIni(ini, SessaoIni);
}

std::filesystem::path defaultServicesFolder() {
  std::filesystem::path beside = platform::os::executableDir() / "services" / "ane";
  std::error_code ec;
  if (std::filesystem::exists(beside / "servicos.ini", ec)) return beside;
  return ORVANE_ANE_SERVICES_SOURCE_DIR;
}

}  // namespace orvane::dfe::ane
