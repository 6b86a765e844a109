#pragma once
// Reads the IPM own layout (1.00 and 1.01) into the document model: an NFS-e the
// service returned, or an RPS as the IPM writer wrote it (completed or not with the
// service's identification fields). Groups are read from the "nfse" element, or from
// the root when it holds none; what is absent reads as empty, zero or no date.
#include <string>
#include <string_view>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_IPM : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_IPM"; }
  bool LerXmlNfse(XmlElement no);
  bool LerXmlRps(XmlElement no) { return LerXmlNfse(no); }

  // "DD/MM/YYYY" with an optional "hh:mm[:ss]" (what follows a "-" in the time is its
  // offset, left out); no date for an empty or all-zero text. A text that is no date
  // raises naming `nome`, the element it was read from.
  static core::DateTime DataHoraIPM(const std::string& data, const std::string& hora, std::string_view nome);
  // The text before "<codigo_html>", closed as the answer's root; the text otherwise.
  static std::string RemoverCodigoHtml(const std::string& texto);

 protected:
  void LerRps(XmlElement no);
  void LerTomador(XmlElement no);
  void LerPrestador(XmlElement no);
  void LerItens(XmlElement no);
  void LerNF(XmlElement no);
  void LerFormaPagamento(XmlElement no);
  std::string TrocarQuebra(const std::string& s) const;
};

class TNFSeR_IPM101 : public TNFSeR_IPM {
 public:
  using TNFSeR_IPM::TNFSeR_IPM;
  std::string NomeClasse() const override { return "TNFSeR_IPM101"; }
};

}  // namespace orvane::dfe::nfse
