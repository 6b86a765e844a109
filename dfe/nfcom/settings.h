#pragma once
#include <filesystem>
#include <string>

#include "dfe/common/settings.h"
#include "dfe/nfcom/codes/conversions.h"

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
  void GravarIni(TIniFile& ini, const std::string& section) const override;
  void LerIni(const TIniFile& ini, const std::string& section) override;

 private:
  TVersaoNFCom versaoDF_ = TVersaoNFCom::ve100;
  std::string idCSC_;
  std::string csc_;
};

class TArquivosConfNFCom : public DocumentFilesConf {
 public:
  bool EmissaoPathNFCom = false;
  std::filesystem::path PathNFCom;

  void GravarIni(TIniFile& ini, const std::string& section) const override;
  void LerIni(const TIniFile& ini, const std::string& section) override;

  std::filesystem::path GetPathNFCom(core::DateTime data, const std::string& cnpj, const std::string& ie) const;
};

// The settings of the NFCom component; every key lives in the INI section "NFCom".
class TConfiguracoesNFCom : public DocumentSettingsOf<TGeralConfNFCom, TArquivosConfNFCom> {
 public:
  TConfiguracoesNFCom();
  void Assign(const TConfiguracoesNFCom& source);
  // A damaged NFCom key (a version or a QR-code version outside its list, a switch
  // that is no Boolean) refuses the whole INI, naming the key, before any value is taken.
  void ConferirIni(const TIniFile& ini) const override;
  // The security code behind Geral.CSC(), from the secret store; raises EZAZiException
  // when the name is set and the store does not know it; empty when no name is set.
  std::string CodigoCSC() const;
};

// The schema folder when Arquivos.PathSchemas is empty: "schemas/nfcom/<package>" beside
// the executable when it is there, else the copy in the source tree.
std::filesystem::path defaultSchemaFolder();
// The folder of the official lists of NFCom addresses shipped with the program
// ("services/nfcom" beside the executable, else the copy in the source tree).
std::filesystem::path defaultServicesFolder();

}  // namespace orvane::dfe::nfcom
