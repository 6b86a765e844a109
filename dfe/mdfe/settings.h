#pragma once
#include <filesystem>
#include <string>

#include "dfe/common/settings.h"
#include "dfe/mdfe/codes/conversions.h"

namespace orvane::dfe::mdfe {

class TGeralConfMDFe : public TGeralConf {
 public:
  TVersaoMDFe VersaoDF = TVersaoMDFe::ve300;

  // "VersaoDF" after the base's keys, as its ordinal (0 for 1.00, 1 for 3.00).
  void GravarIni(TIniFile& ini, const std::string& section) const override;
  void LerIni(const TIniFile& ini, const std::string& section) override;
};

// The event and download folders are separated by the model "MDFe".
class TArquivosConfMDFe : public DocumentFilesConf {
 public:
  // Date folders of manifests follow their emission time, not now.
  bool EmissaoPathMDFe = false;
  // Manifests are written only once the authority processed them.
  bool SalvarApenasMDFeProcessados = false;
  std::filesystem::path PathMDFe;

  void GravarIni(TIniFile& ini, const std::string& section) const override;
  void LerIni(const TIniFile& ini, const std::string& section) override;

  std::filesystem::path GetPathMDFe(core::DateTime data, const std::string& cnpj, const std::string& ie) const;

 protected:
  std::string ModeloDasPastas() const override { return "MDFe"; }
};

// The settings of the MDF-e component; every key lives in the INI section "MDFe".
class TConfiguracoesMDFe : public DocumentSettingsOf<TGeralConfMDFe, TArquivosConfMDFe> {
 public:
  TConfiguracoesMDFe();
  void Assign(const TConfiguracoesMDFe& source) { *this = source; }
  // A damaged MDF-e key (a version outside its list, a switch that is no Boolean)
  // refuses the whole INI, naming the key, before any value is taken.
  void ConferirIni(const TIniFile& ini) const override;
};

// The schema folder when Arquivos.PathSchemas is empty: "schemas/mdfe/<package>" beside
// the executable when it is there, else the copy in the source tree.
std::filesystem::path defaultSchemaFolder();
// The services table when WebServices.PathServicos is empty: "services/mdfe" beside the
// executable when it holds the table, else the copy in the source tree.
std::filesystem::path defaultServicesFolder();

}  // namespace orvane::dfe::mdfe
