#pragma once
// The RPS of the EL own layout: the root "Rps" without a namespace, its Id made of the
// RPS number's digits and series (the last 15 characters), the parties, one "Servico"
// per item, the totals with "." decimals, the rate as a fraction unless the city says
// otherwise.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_EL : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_EL"; }

  // "000000000000000" + the number's digits + the series, its last 15 characters.
  static std::string IdRps(const std::string& numero, const std::string& serie);

 protected:
  XmlElement GerarIdentificacaoRps();
  XmlElement GerarDadosPrestador();
  XmlElement GerarDadosTomador();
  XmlElement GerarIdentificacao(const char* nome, const std::string& cpfCnpj, const std::string& im);
  XmlElement GerarEndereco(const TEndereco& e);
  XmlElement GerarContato(const TContato& c);
  XmlElement GerarIntermediarioServico();
  XmlElement GerarServicos();
  XmlElement GerarValores();
  XmlElement GerarRpsSubstituido();
};

}  // namespace orvane::dfe::nfse
