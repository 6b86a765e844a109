#pragma once
// The Centi reader: NFS-e documents of the service and RPS of the same layout, close to
// ABRASF 2 but its own (the RPS number as plain text in the NFS-e, the retention and
// the simple-national option in the NFS-e information, "S"/"N" values, values completed
// from one another). The values the authority wrote are kept; a net value that
// disagrees with what the other values give is reported in Alertas.
#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_Centi202 : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  std::string NomeClasse() const override { return "TNFSeR_Centi202"; }
  bool LerXml() override;
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 protected:
  virtual core::DateTime LerCompetencia(XmlElement no) { return Data(no, "Competencia"); }
  virtual core::DateTime LerDataEmissaoRps(XmlElement no) { return DataHora(no, "DataEmissao"); }
  virtual core::DateTime LerDataEmissao(XmlElement no) { return DataHora(no, "DataEmissao"); }

 private:
  void LerInfNfse(XmlElement no);
  void LerValoresNfse(XmlElement inf);
  void LerInfDeclaracao(XmlElement no);
  void LerRps(XmlElement dec);
  void LerServico(XmlElement dec);
  void LerValores(XmlElement servico);
  void LerPrestador(XmlElement dec);
  void LerTomador(XmlElement dec);
  void LerIntermediario(XmlElement dec);
  void LerConstrucaoCivil(XmlElement no);
  void LerEndereco(XmlElement no, TEndereco& e, bool pais);
  std::string ComQuebras(const std::string& t) const;
};

}  // namespace orvane::dfe::nfse
