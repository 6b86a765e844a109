#pragma once
// The settings of the CIOT component (INI section "CIOT"): the operator, its account
// and the contract folder, beside the DF-e base groups. The password and the
// integrator hash are secret references resolved through Segredos; neither the INI
// file nor a log ever holds them in clear.
#include <filesystem>
#include <string>

#include "dfe/ciot/codes/conversions.h"
#include "dfe/common/settings.h"
#include "platform/dfe/secrets.h"

namespace orvane::dfe::ciot {

struct TGeralConfCIOT : TGeralConf {
  TCIOTIntegradora Integradora = TCIOTIntegradora::ieFrete;
  TVersaoCIOT VersaoDF = TVersaoCIOT::ve500;
  std::string Usuario;
  std::string Senha;           // a secret reference
  std::string CNPJEmitente;
  std::string HashIntegrador;  // a secret reference

  // The base's assignment and VersaoDF; the operator and the account stay.
  void Assign(const TGeralConfCIOT& outro);
  void GravarIni(TIniFile& ini) const;
  void LerIni(const TIniFile& ini);
};

struct TArquivosConfCIOT : TArquivosConf {
  bool EmissaoPathCIOT = false;
  std::filesystem::path PathCIOT;

  void Assign(const TArquivosConfCIOT& outro);
  // The contract folder: PathCIOT (the save folder when empty) by the base's folder rule
  // with the literal "CIOT", the CNPJ and the date; created when missing.
  std::filesystem::path GetPathCIOT(core::DateTime data, const std::string& cnpj) const;
  void GravarIni(TIniFile& ini) const;
  void LerIni(const TIniFile& ini);
};

inline constexpr const char* kSecaoCIOT = "CIOT";
inline constexpr const char* kRecursoServicosCIOT = "ZAZiCIOTServicos";

struct TConfiguracoesCIOT {
  TConfiguracoesCIOT() { WebServices.ResourceName = kRecursoServicosCIOT; }
  TGeralConfCIOT Geral;
  TArquivosConfCIOT Arquivos;
  TWebServicesConf WebServices;
  TCertificadosConf Certificados;
  // Turns the references of Senha, HashIntegrador and the certificate's password into
  // their values.
  platform::dfe::SecretResolver Segredos;

  void Assign(const TConfiguracoesCIOT& outro);
  void GravarIni(TIniFile& ini) const;
  void LerIni(const TIniFile& ini);
};

}  // namespace orvane::dfe::ciot
