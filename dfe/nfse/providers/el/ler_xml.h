#pragma once
// Reads the EL own layout: an RPS as the EL writer wrote it, or the NFS-e the EL provider
// assembles from an RPS and the service's answer entry ("notasFiscais" holding "Nfse",
// or the "Nfse" element itself). Elements are found by local name; an absent one reads
// as empty, zero or no date.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_EL : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_EL"; }

 protected:
  bool LerXmlRps(XmlElement no);
  bool LerXmlNfse(XmlElement no);
  void LerIdentificacaoRps(XmlElement no);
  void LerDadosPrestador(XmlElement no);
  void LerDadosTomador(XmlElement no);
  void LerServicos(XmlElement no);
  void LerValores(XmlElement no);
  TStatusNFSe LerStatus(XmlElement no) const;
  static void LerIdentificacao(XmlElement no, TIdentificacao& id);
  static void LerEndereco(XmlElement no, TEndereco& e);
  static void LerContato(XmlElement no, TContato& c);
  std::string TrocarQuebra(const std::string& s) const;
};

}  // namespace orvane::dfe::nfse
