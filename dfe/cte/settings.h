#pragma once
#include <filesystem>
#include <string>

#include "dfe/common/settings.h"
#include "dfe/cte/codes/conversions.h"

namespace orvane::dfe::cte {

class TZAZiCTe;

class TGeralConfCTe : public TGeralConf {
 public:
  TModeloCTe ModeloDF() const { return modeloDF_; }
  // Also sets ModeloDFCodigo (57, 64, 67; 57 for the simplified CT-e).
  void SetModeloDF(TModeloCTe v);
  int ModeloDFCodigo() const { return modeloDFCodigo_; }
  TVersaoCTe VersaoDF = TVersaoCTe::ve400;

  void Assign(const TGeralConfCTe& source);
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);

 private:
  TModeloCTe modeloDF_ = TModeloCTe::moCTe;
  int modeloDFCodigo_ = 57;
};

class TArquivosConfCTe : public TArquivosConf {
 public:
  bool SalvarEvento = false;
  bool SalvarApenasCTeProcessados = false;
  bool EmissaoPathCTe = false;
  bool NormatizarMunicipios = false;
  std::filesystem::path PathCTe;
  std::filesystem::path PathInu;
  std::filesystem::path PathEvento;
  std::filesystem::path PathArquivoMunicipios;

  void Assign(const TArquivosConfCTe& source) { *this = source; }
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);

  // The document folder; model 0 takes the owning component's document name ("CTe"
  // without one), 57 "CTe", 64 "GTVe", 67 "CTeOS".
  std::filesystem::path GetPathCTe(core::DateTime data, const std::string& cnpj, const std::string& ie, int modelo,
                                   const TZAZiCTe* owner = nullptr) const;
  std::filesystem::path GetPathInu(core::DateTime data, const std::string& cnpj, const std::string& ie) const;
  std::filesystem::path GetPathEvento(TZAZiTipoEvento tipo, const std::string& cnpj, const std::string& ie,
                                      core::DateTime data) const;
  // What the distribution service brings, inside the save folder: a folder named after
  // the other party (a sanitised `xNome`), events in its "Evento" folder by type.
  std::filesystem::path GetPathDownload(const std::string& xNome, const std::string& cnpj, const std::string& ie,
                                        core::DateTime data) const;
  std::filesystem::path GetPathDownloadEvento(TZAZiTipoEvento tipo, const std::string& xNome, const std::string& cnpj,
                                              const std::string& ie, core::DateTime data) const;
};

// The settings of the CT-e component (INI section "CTe"). Secrets are references
// resolved by `Segredos`, which reads the installation's secret store unless replaced.
class TConfiguracoesCTe {
 public:
  TConfiguracoesCTe();
  TGeralConfCTe Geral;
  TWebServicesConf WebServices;
  TCertificadosConf Certificados;
  TArquivosConfCTe Arquivos;
  TRespTecConf RespTec;
  platform::dfe::SecretResolver Segredos;
  std::string SessaoIni = "CTe";

  void Assign(const TConfiguracoesCTe& source);
  void GravarIni(TIniFile& ini) const;
  void LerIni(const TIniFile& ini);
};

// The schema folder used when Arquivos.PathSchemas is empty: "schemas/cte" beside the
// executable when it holds the schemas, else the copy in the source tree.
std::filesystem::path defaultSchemaFolder();
// The services table used when WebServices.PathServicos is empty: "services/cte"
// beside the executable when it holds the table, else the copy in the source tree.
std::filesystem::path defaultServicesFolder();

}  // namespace orvane::dfe::cte
