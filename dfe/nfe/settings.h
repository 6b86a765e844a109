#pragma once
#include <filesystem>
#include <string>

#include "dfe/common/settings.h"
#include "dfe/nfe/codes/conversions.h"

namespace orvane::dfe::nfe {

class TZAZiNFe;

class TGeralConfNFe : public TGeralConf {
 public:
  TpcnModeloDF ModeloDF() const { return modeloDF_; }
  void SetModeloDF(TpcnModeloDF v);
  int ModeloDFCodigo() const { return modeloDFCodigo_; }
  TpcnVersaoDF VersaoDF() const { return versaoDF_; }
  void SetVersaoDF(TpcnVersaoDF v) { versaoDF_ = v; }
  bool AtualizarXMLCancelado = false;
  // The NFC-e security code identifier, kept with six digits.
  const std::string& IdCSC() const { return idCSC_; }
  void SetIdCSC(const std::string& v);
  // A reference to the NFC-e security code in the secret store (kept trimmed).
  const std::string& CSC() const { return csc_; }
  void SetCSC(const std::string& v);
  TpcnVersaoQrCode VersaoQRCode = TpcnVersaoQrCode::veqr200;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
  TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;

  void Assign(const TGeralConfNFe& source);
  void GravarIni(TIniFile& ini, const std::string& section) const override;
  void LerIni(const TIniFile& ini, const std::string& section) override;

 private:
  TpcnModeloDF modeloDF_ = TpcnModeloDF::moNFe;
  int modeloDFCodigo_ = 55;
  TpcnVersaoDF versaoDF_ = TpcnVersaoDF::ve400;
  std::string idCSC_;
  std::string csc_;
};

class TArquivosConfNFe : public DocumentFilesConf {
 public:
  bool EmissaoPathNFe = false;
  bool SalvarApenasNFeProcessadas = false;
  std::filesystem::path PathNFe;
  std::filesystem::path PathInu;

  void Assign(const TArquivosConfNFe& source) { *this = source; }
  void GravarIni(TIniFile& ini, const std::string& section) const override;
  void LerIni(const TIniFile& ini, const std::string& section) override;

  // The invoice folder; model 0 takes the owning component's model ("NFe" without one).
  std::filesystem::path GetPathNFe(core::DateTime data, const std::string& cnpj, const std::string& ie, int modelo,
                                   const TZAZiNFe* owner = nullptr) const;
  std::filesystem::path GetPathInu(const std::string& cnpj, const std::string& ie, const std::string& modelo) const;
};

// The settings of the NF-e component (INI section "NFe").
class TConfiguracoesNFe : public DocumentSettingsOf<TGeralConfNFe, TArquivosConfNFe> {
 public:
  TConfiguracoesNFe();
  void Assign(const TConfiguracoesNFe& source) { *this = source; }

 protected:
  void ConferirIni(const TIniFile& ini) const override;
};

// The schema folder used when Arquivos.PathSchemas is empty: the one set with
// setDefaultSchemaFolder, else "schemas/nfe" beside the executable when it holds the
// schemas, else the copy in the source tree that development builds and tests use.
std::filesystem::path defaultSchemaFolder();
void setDefaultSchemaFolder(const std::filesystem::path& folder);

// The services table used when WebServices.PathServicos is empty: "services/nfe"
// beside the executable when it holds the table, else the copy in the source tree.
std::filesystem::path defaultServicesFolder();

}  // namespace orvane::dfe::nfe
