#pragma once
#include <filesystem>
#include <string>

#include "dfe/common/settings.h"
#include "dfe/nfcom/codes/conversions.h"
#include "platform/dfe/secrets.h"

namespace orvane::dfe::nfcom {

class TGeralConfNFCom : public TGeralConf {
 public:
  TVersaoNFCom VersaoDF() const { return versaoDF_; }
  void SetVersaoDF(TVersaoNFCom v) { versaoDF_ = v; }
  // The taxpayer security code identifier, kept with six digits once set.
  const std::string& IdCSC() const { return idCSC_; }
  void SetIdCSC(const std::string& v);
  // The name of the taxpayer security code in the secret store (kept trimmed); the code
  // itself is never held here.
  const std::string& CSC() const { return csc_; }
  void SetCSC(const std::string& v);
  TVersaoQrCode VersaoQRCode = TVersaoQrCode::veqr000;

  void Assign(const TGeralConfNFCom& source);
  // The base's keys, then "IdCSC", "CSC", "VersaoDF" and "VersaoQRCode" (ordinals).
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);

 private:
  TVersaoNFCom versaoDF_ = TVersaoNFCom::ve100;
  std::string idCSC_;
  std::string csc_;
};

class TArquivosConfNFCom : public TArquivosConf {
 public:
  bool EmissaoPathNFCom = false;
  bool SalvarEvento = false;
  bool NormatizarMunicipios = false;
  std::filesystem::path PathNFCom;
  std::filesystem::path PathEvento;
  std::filesystem::path PathArquivoMunicipios;

  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);

  std::filesystem::path GetPathNFCom(core::DateTime data, const std::string& cnpj, const std::string& ie) const;
  // Below "Evento"; with AdicionarLiteral a further folder named after the event type.
  std::filesystem::path GetPathEvento(TZAZiTipoEvento tipo, const std::string& cnpj, const std::string& ie,
                                      core::DateTime data) const;
};

// The settings of the NFCom component; every key lives in the INI section "NFCom".
class TConfiguracoesNFCom {
 public:
  TConfiguracoesNFCom();
  TGeralConfNFCom Geral;
  TWebServicesConf WebServices;
  TCertificadosConf Certificados;
  TArquivosConfNFCom Arquivos;
  TRespTecConf RespTec;
  platform::dfe::SecretResolver Segredos;
  std::string SessaoIni = "NFCom";

  void Assign(const TConfiguracoesNFCom& source);
  void GravarIni(TIniFile& ini) const;
  void LerIni(const TIniFile& ini);
  // The security code behind Geral.CSC(), from the secret store; raises EZAZiException
  // when the name is set and the store does not know it; empty when no name is set.
  std::string CodigoCSC() const;
};

// The schema folder when Arquivos.PathSchemas is empty: "schemas/nfcom/<package>" beside
// the executable when it is there, else the copy in the source tree.
std::filesystem::path defaultSchemaFolder();

}  // namespace orvane::dfe::nfcom
