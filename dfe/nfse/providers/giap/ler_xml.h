#pragma once
// Reads a Giap "notaFiscal" document into the document model: the RPS as the writer
// wrote it, or the NFS-e the service returned. Groups absent from the root leave their
// fields as they were; the ISS and the net value are computed from the totals.
#include <string>

#include "dfe/nfse/abrasf/reader_v1.h"
#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_Giap : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_Giap"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz) { return LerXmlNfse(raiz); }

 protected:
  void LerDadosPrestador(XmlElement no);
  void LerDadosServico(XmlElement no);
  void LerDadosTomador(XmlElement no);
  void LerDetalheServico(XmlElement no);
  void LerItem(XmlElement no);
  std::string TrocarQuebra(const std::string& s) const;
};

class TNFSeR_Intertec : public TNFSeR_Giap {
 public:
  using TNFSeR_Giap::TNFSeR_Giap;
  std::string NomeClasse() const override { return "TNFSeR_Intertec"; }
};

// 1.01 reads the ABRASF 1.00 documents.
class TNFSeR_Giap101 : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeR_Giap101"; }
};

}  // namespace orvane::dfe::nfse
