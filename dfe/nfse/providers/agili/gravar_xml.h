#pragma once
// The RPS of the Agili own layout (1.00): root "Rps" in the family's namespace holding
// "InfDeclaracaoPrestacaoServico", with one "DadosServico" per service item. The city's
// Params choose the economic-activity element ("NomeTagAtividadeEconomica") and leave
// out the items' codes ("NaoGerarTag"); the item-format keys shape the service code.
// The values and the taker's address are tables of elements (plain data).
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Agili : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Agili"; }

  std::string FpAtividadeEconomica = "CodigoCnaeAtividadeEconomica";
  int FpNrOcorrCodigoCnae = 1;
  int FpNrOcorrItemLei116 = 1;

  // Seven digits as "99.9.9-9.99" (6201501 gives 62.0.1-5.01); any other count of
  // digits as the digits alone.
  static std::string FormatarCnae(const std::string& cnae);
  // The item's service code as the layout writes it: its digits as a number, with a
  // point before the last two when it has more than two (1401 gives 14.01, 7 stays 7).
  static std::string CodigoItemLei116(const std::string& codServ);

 protected:
  XmlElement GerarIdentificacaoPrestador();
  XmlElement GerarRps();
  XmlElement GerarDadosTomador();
  XmlElement GerarIntermediario();
  XmlElement GerarConstrucaoCivil();
  XmlElement GerarCodigo(const char* grupo, const std::string& codigo);
  void GerarAtividadeEconomica(XmlElement pai);
  XmlElement GerarMunicipioIncidencia();
  XmlElement GerarPais();
  XmlElement GerarListaServico();

  // The item being written (set while its table is walked).
  const TItemServicoCollectionItem* item_ = nullptr;
};

}  // namespace orvane::dfe::nfse
