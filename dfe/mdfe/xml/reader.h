#pragma once
#include <string>

#include "dfe/mdfe/model/mdfe.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::mdfe {

// Reads the XML of one MDF-e of layout 1.00 or 3.00 into the document model: the bare
// document (root MDFe) or the authorised one (mdfeProc, also written MDFeProc) with its
// protocol. The text is parsed as outside XML (no network, no DTD, no entity
// substitution, a size limit). Lists are emptied before they are read; groups that are
// absent keep what the model held.
//
// LerXml returns true or raises EZAZiException: no document given, no text, no
// infMDFe, no Id or versao, a code outside its table (naming the element), a number or
// date that is none; the parser's XmlParseError for a refused text. A refused text
// leaves the document as it was.
class TMDFeXmlReader {
 public:
  explicit TMDFeXmlReader(TMDFe* mdfe);

  TMDFe* MDFe;
  std::string Arquivo;
  platform::dfe::ParseLimits Limites;

  bool LerXml();
  const platform::dfe::XmlDocument& Document() const { return document_; }

 private:
  friend class MDFeReaderImpl;
  platform::dfe::XmlDocument document_;
};

// Reads one payment group (infPag) as the manifest and the payment events carry it.
void LerInfPagMDFe(platform::dfe::XmlElement e, TinfPagCollectionItem& p);

}  // namespace orvane::dfe::mdfe
