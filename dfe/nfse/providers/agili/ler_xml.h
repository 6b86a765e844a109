#pragma once
// Reads the Agili own layout into the document model: an "Nfse" the service returned
// (with its declaration), or an RPS as the Agili writer wrote it. The root element says
// which it is. The INI interchange text of a note is read here too.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_Agili : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  bool LerIni() override;
  std::string NomeClasse() const override { return "TNFSeR_Agili"; }

  // The service-list code of "ItemLei116": below 100 it is a main item (7 gives 07.01);
  // otherwise its first four digits as AA.BB (101 gives 01.01, 1401 gives 14.01).
  static std::string ItemLei116ParaLista(const std::string& texto);
  // An IBGE code the service shortened: the state's two digits and the rest as five
  // (51079 gives 5100079); seven characters stay as they are.
  static std::string CompletarCodigoMunicipio(const std::string& codigo);

 protected:
  void LerNfse(XmlElement no);
  void LerDeclaracao(XmlElement no);
  void LerEndereco(XmlElement no, TEndereco& e, bool descricaoPais);
  void LerItem(XmlElement no);
  std::string TrocarQuebra(const std::string& s) const;

  std::string FpCodCNAE, FpCodLCServ;
};

}  // namespace orvane::dfe::nfse
