#pragma once
#include <string>
#include <vector>

#include "dfe/nfe/model/nfe.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

// Reads the XML of one NF-e or NFC-e (layouts 2.00 to 4.00, the IBS/CBS groups
// included) into the document model: the bare NFe element, signed or not, or the
// processed forms nfeProc and procNFe with their protocol. The text is taken as the
// UTF-8 bytes it arrives in and parsed as outside XML (no network, no DTD, no entity
// substitution, a size limit). Date-times keep the UTC offset they were written with.
//
// LerXml returns true or raises: a text the parser refuses (XmlParseError), a document
// without infNFe, Id or versao, a value that is not of its kind (an integer written
// as "-5" or "1.5", an impossible date) or a code that a raising conversion does not
// know (EZAZiException). A code that a list conversion does not know (a new payment
// kind, an ICMS situation "12") takes the conversion's first value and is reported in
// Avisos. Nothing read before a failure is rolled back. The model is not cleared:
// lists of repeated groups are appended to, the lists the layout replaces are cleared.
class TNFeXmlReader {
 public:
  explicit TNFeXmlReader(TNFe* nfe) : NFe(nfe) {}

  TNFe* NFe;
  std::string Arquivo;
  platform::dfe::ParseLimits Limites;

  bool LerXml();
  const platform::dfe::XmlDocument& Document() const { return document_; }
  // The reading warnings of the last LerXml, one per unknown code.
  const std::vector<std::string>& Avisos() const { return avisos_; }

 private:
  friend class NFeReaderImpl;
  platform::dfe::XmlDocument document_;
  std::vector<std::string> avisos_;
};

// Replaces the character references that an escaped-twice name carries ("&amp;",
// "&lt;", "&gt;", "&quot;", "&#39;", "&#45;", the named references of the accented
// Portuguese letters and "&apos;") by their characters.
std::string DecodificarReferencias(std::string text);

}  // namespace orvane::dfe::nfe
