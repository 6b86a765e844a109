#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "printforms/common/rotina/campos.h"

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::dfe::mdfe {
struct TMDFe;
class TEventoMDFe;
class TZAZiMDFeDAMDFeClass;
}  // namespace orvane::dfe::mdfe

// The twenty datasets the DAMDFE templates read, and their loaders: one manifest
// (identification, issuer, documents by municipality of unloading, the mode's
// data, insurance, contracting parties, dangerous goods) and the manifest events.
namespace orvane::printforms {

struct DatasetDAMDFE {
  const char* nome;
  const TabelaCampos* campos;
};
// In the order the report receives them.
const std::vector<DatasetDAMDFE>& DatasetsDAMDFE();

// "SÃO JOÃO D'ALIANÇA" -> "SAO JOAO DALIANCA": letters, digits, blanks and hyphens in
// capitals without accents; other characters up to 127 dropped, others a blank.
std::string MaiusculasSemAcento(std::string_view nome);

class DadosDAMDFE {
 public:
  DadosDAMDFE();
  ~DadosDAMDFE();
  DadosDAMDFE(const DadosDAMDFE&) = delete;
  DadosDAMDFE& operator=(const DadosDAMDFE&) = delete;

  platform::db::Dataset& Tabela(std::string_view nome);

  // Empties the nineteen manifest tables (all but Eventos).
  void LimpaDados();
  void CarregaDados(const dfe::mdfe::TMDFe& mdfe, const dfe::mdfe::TZAZiMDFeDAMDFeClass& dono,
                    const std::string& urlConsulta);
  void CarregaDadosEventos(const dfe::mdfe::TEventoMDFe& eventos);

  // Set by an event of homologation.
  bool Homologacao = false;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace orvane::printforms
