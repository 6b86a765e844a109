#pragma once
// Reads the national standard's documents into the document model: the authorised
// NFS-e (root "NFSe", with the DPS it holds) and a DPS read alone (root "DPS"). The
// kind is the root's local name; groups and elements are found by local name, and
// what is absent reads as empty, zero or the first value of its code table.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_PadraoNacional : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_PadraoNacional"; }

 protected:
  virtual void LerInfNfse(XmlElement raiz);
  virtual void LerInfDps(XmlElement dps);

  void LerSubstituicao(XmlElement no);
  void LerPrestador(XmlElement no);
  // The taker, the intermediary and a deduction's supplier.
  void LerParte(XmlElement no, TIdentificacao& id, std::string& nome, TEndereco& end, TContato& contato,
                bool tabelaMunicipios);
  void LerEnderecoSitio(XmlElement end, TEndereco& d);
  void LerServico(XmlElement no);
  void LerValores(XmlElement no);
  // The kind of inscription that filled the provider: its own identification.
  std::string TrocarQuebra(const std::string& s) const;
};

}  // namespace orvane::dfe::nfse
