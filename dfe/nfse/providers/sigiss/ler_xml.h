#pragma once
// Reads the SigISS texts: the "GerarNota" RPS, the "DadosNota" of the 1.00/1.01 query
// and the "EspelhoNfse" mirror of 1.03. The "|" line breaks become CR LF.
#include <string>

#include "dfe/common/component.h"
#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_SigISS : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_SigISS"; }
  bool LerXmlRps(XmlElement raiz);
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlEspelho(XmlElement raiz);
  // "yyyymmddhhnnss" as a date and time (any separators); blank or all-zero text reads as
  // no date, a text whose digits form none raises naming the element `nome`.
  static core::DateTime DataConversao(const std::string& texto, const std::string& nome);
  // Day, month and year tokens ("05/03/2024", "05-03-2024 10:00") in the first 11
  // characters; blank or all-zero text reads as no date, anything else raises naming `nome`.
  static core::DateTime DataLivre(const std::string& texto, const std::string& nome);
  TRelogioDFe Relogio;

 private:
  void LerDadosPrestador(XmlElement raiz);
  void LerDescricaoRps(XmlElement raiz);
  void municipio(TEndereco& e);
  std::string quebras(const std::string& s) const;
  std::string FpQuebradeLinha;
};

class TNFSeR_SigISS101 : public TNFSeR_SigISS {
 public:
  using TNFSeR_SigISS::TNFSeR_SigISS;
  std::string NomeClasse() const override { return "TNFSeR_SigISS101"; }
};

class TNFSeR_SigISS103 : public TNFSeR_SigISS {
 public:
  using TNFSeR_SigISS::TNFSeR_SigISS;
  std::string NomeClasse() const override { return "TNFSeR_SigISS103"; }
};

}  // namespace orvane::dfe::nfse
