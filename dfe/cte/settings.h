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
  void GravarIni(TIniFile& ini, const std::string& section) const override;
  void LerIni(const TIniFile& ini, const std::string& section) override;

 private:
  TModeloCTe modeloDF_ = TModeloCTe::moCTe;
  int modeloDFCodigo_ = 57;
};

class TArquivosConfCTe : public DocumentFilesConf {
 public:
  bool SalvarApenasCTeProcessados = false;
  bool EmissaoPathCTe = false;
  std::filesystem::path PathCTe;
  std::filesystem::path PathInu;

  void Assign(const TArquivosConfCTe& source) { *this = source; }
  void GravarIni(TIniFile& ini, const std::string& section) const override;
  void LerIni(const TIniFile& ini, const std::string& section) override;

  // The document folder; model 0 takes the owning component's document name ("CTe"
  // without one), 57 "CTe", 64 "GTVe", 67 "CTeOS".
  std::filesystem::path GetPathCTe(core::DateTime data, const std::string& cnpj, const std::string& ie, int modelo,
                                   const TZAZiCTe* owner = nullptr) const;
  std::filesystem::path GetPathInu(core::DateTime data, const std::string& cnpj, const std::string& ie) const;
};

// The settings of the CT-e component (INI section "CTe").
class TConfiguracoesCTe : public DocumentSettingsOf<TGeralConfCTe, TArquivosConfCTe> {
 public:
  TConfiguracoesCTe();
  void Assign(const TConfiguracoesCTe& source);
  // A damaged CT-e key (a model or a version outside its list, a switch that is no
  // Boolean) refuses the whole INI, naming the key, before any value is taken.
  void ConferirIni(const TIniFile& ini) const override;
};

// The schema folder used when Arquivos.PathSchemas is empty: "schemas/cte" beside the
// executable when it holds the schemas, else the copy in the source tree.
std::filesystem::path defaultSchemaFolder();
// The services table used when WebServices.PathServicos is empty: "services/cte"
// beside the executable when it holds the table, else the copy in the source tree.
std::filesystem::path defaultServicesFolder();

}  // namespace orvane::dfe::cte
