#pragma once
#include <filesystem>
#include <string>

#include "dfe/common/settings.h"
#include "dfe/mdfe/codes/conversions.h"
#include "platform/dfe/secrets.h"

namespace orvane::dfe::mdfe {

class TGeralConfMDFe : public TGeralConf {
 public:
  TVersaoMDFe VersaoDF = TVersaoMDFe::ve300;

  // "VersaoDF" after the base's keys, as its ordinal (0 for 1.00, 1 for 3.00).
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);
};

class TArquivosConfMDFe : public TArquivosConf {
 public:
  // Date folders of manifests follow their emission time, not now.
  bool EmissaoPathMDFe = false;
  bool SalvarEvento = false;
  // Manifests are written only once the authority processed them.
  bool SalvarApenasMDFeProcessados = false;
  bool NormatizarMunicipios = false;
  std::filesystem::path PathMDFe;
  std::filesystem::path PathEvento;
  std::filesystem::path PathArquivoMunicipios;

  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);

  std::filesystem::path GetPathMDFe(core::DateTime data, const std::string& cnpj, const std::string& ie) const;
  // Below "Evento"; with AdicionarLiteral a further folder named after the event type.
  std::filesystem::path GetPathEvento(TZAZiTipoEvento tipo, const std::string& cnpj, const std::string& ie,
                                      core::DateTime data) const;
  // The folders of what the distribution service brings (inside the save folder): the
  // separation settings, then a folder named after the other party (`xNome` without
  // path separators, ".." or control characters); events in its "Evento" folder.
  std::filesystem::path GetPathDownload(const std::string& xNome, const std::string& cnpj, const std::string& ie,
                                        core::DateTime data) const;
  std::filesystem::path GetPathDownloadEvento(TZAZiTipoEvento tipo, const std::string& xNome,
                                              const std::string& cnpj, const std::string& ie,
                                              core::DateTime data) const;
};

// The settings of the MDF-e component; every key lives in the INI section "MDFe".
class TConfiguracoesMDFe {
 public:
  TConfiguracoesMDFe();
  TGeralConfMDFe Geral;
  TWebServicesConf WebServices;
  TCertificadosConf Certificados;
  TArquivosConfMDFe Arquivos;
  TRespTecConf RespTec;
  platform::dfe::SecretResolver Segredos;
  std::string SessaoIni = "MDFe";

  void Assign(const TConfiguracoesMDFe& source) { *this = source; }
  void GravarIni(TIniFile& ini) const;
  void LerIni(const TIniFile& ini);
};

// The schema folder when Arquivos.PathSchemas is empty: "schemas/mdfe/<package>" beside
// the executable when it is there, else the copy in the source tree.
std::filesystem::path defaultSchemaFolder();
// The services table when WebServices.PathServicos is empty: "services/mdfe" beside the
// executable when it holds the table, else the copy in the source tree.
std::filesystem::path defaultServicesFolder();

}  // namespace orvane::dfe::mdfe
