#pragma once
#include <string>

#include "dfe/cte/model/cte.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

// Reads the XML of one CT-e, CT-e OS, simplified CT-e or GTV-e of layout 2.00, 3.00 or
// 4.00 into the document model: the bare document, signed or not, or its processed
// form (cteProc, cteOSProc, cteSimpProc, GTVeProc) with the protocol. The text is
// parsed as outside XML (no network, no DTD, no entity substitution, a size limit);
// elements are found by their local name whatever their prefix, and every group that
// is present is read whatever the model, kind or layout. Nothing is recomputed.
//
// LerXml returns true or raises EZAZiException: no document given, no text, no
// document element or infCte, no Id or versao attribute, or a code that a raising
// conversion does not know; the parser's XmlParseError for a refused text. What was
// read before a failure stays in the document.
class TCTeXmlReader {
 public:
  explicit TCTeXmlReader(TCTe* cte);

  TCTe* CTe;
  std::string Arquivo;
  platform::dfe::ParseLimits Limites;

  bool LerXml();
  const platform::dfe::XmlDocument& Document() const { return document_; }

 private:
  friend class CTeReaderImpl;
  platform::dfe::XmlDocument document_;
};

}  // namespace orvane::dfe::cte
