#pragma once
// The SigISS own layout: "GerarNota" with one flat "DescricaoRps" of lower-case
// elements, decimals with a comma (four places for the amounts). 1.01 writes as 1.00;
// 1.03 adds the user and the rate, drops the accountant's and Simples elements and
// writes the RPS elements whatever the type.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_SigISS : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_SigISS"; }

 protected:
  virtual XmlElement GerarDescricaoRps();
  void GerarTomador(XmlElement e, bool fantasia);
  void GerarRpsIdentificacao(XmlElement e);
  void GerarComExterior(XmlElement e);
  int FpVersao = 100;
};

class TNFSeW_SigISS101 : public TNFSeW_SigISS {
 public:
  using TNFSeW_SigISS::TNFSeW_SigISS;
  std::string NomeClasse() const override { return "TNFSeW_SigISS101"; }
};

class TNFSeW_SigISS103 : public TNFSeW_SigISS {
 public:
  using TNFSeW_SigISS::TNFSeW_SigISS;
  void Configuracao() override;
  std::string NomeClasse() const override { return "TNFSeW_SigISS103"; }

 protected:
  XmlElement GerarDescricaoRps() override;
};

}  // namespace orvane::dfe::nfse
