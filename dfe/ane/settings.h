#pragma once
#include <filesystem>
#include <string>

#include "dfe/ane/codes/conversions.h"
#include "dfe/common/settings.h"
#include "platform/dfe/secrets.h"

namespace orvane::dfe::ane {

class TZAZiANe;

class TGeralConfANe : public TGeralConf {
 public:
  TTipoDoc TipoDoc = TTipoDoc::tdCTe;
  TVersaoANe VersaoDF = TVersaoANe::ve200;
  std::string Usuario;
  // A reference to the insurer password in the secret store, never the password.
  std::string Senha;
  std::string CodATM;
  std::string CNPJEmitente;

  TSeguradora Seguradora() const { return seguradora_; }
  // Stores the insurer; unless it is segNenhum and when the settings belong to a
  // component, loads the service table, sets xSeguradora and has the component
  // create the insurer's provider. segNenhum keeps the provider in place.
  void SetSeguradora(TSeguradora v);
  const std::string& xSeguradora() const { return xSeguradora_; }

  // Copies everything but TipoDoc; the insurer through its setter.
  void Assign(const TGeralConfANe& de);
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);

 private:
  friend class TConfiguracoesANe;
  TZAZiANe* dono_ = nullptr;
  TSeguradora seguradora_ = TSeguradora::segATM;
  std::string xSeguradora_;
};

class TArquivosConfANe : public TArquivosConf {
 public:
  bool EmissaoPathANe = false;
  std::filesystem::path PathANe;

  // The dated folder of the endorsement files below PathANe (the save folder when empty).
  std::filesystem::path GetPathANe(core::DateTime data, const std::string& cnpj, const std::string& ie) const;
  void Assign(const TArquivosConfANe& de) { *this = de; }
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);
};

// The settings of the endorsement component in the INI section "ANe"; the certificate's
// keys in "ANe_Certificados" (its "Senha" is not the insurer's).
class TConfiguracoesANe {
 public:
  explicit TConfiguracoesANe(TZAZiANe* dono = nullptr);
  TConfiguracoesANe(const TConfiguracoesANe&) = delete;
  TConfiguracoesANe& operator=(const TConfiguracoesANe&) = delete;

  TGeralConfANe Geral;
  TWebServicesConf WebServices;
  TCertificadosConf Certificados;
  TArquivosConfANe Arquivos;
  platform::dfe::SecretResolver Segredos;
  std::string SessaoIni = "ANe";

  void Assign(const TConfiguracoesANe& de);
  void GravarIni(TIniFile& ini) const;
  void LerIni(const TIniFile& ini);
};

// The insurers' service table when WebServices.PathServicos is empty: "services/ane"
// beside the executable when it is there, else the copy in the source tree.
std::filesystem::path defaultServicesFolder();

}  // namespace orvane::dfe::ane
