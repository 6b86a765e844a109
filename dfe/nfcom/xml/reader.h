#pragma once
#include <string>

#include "dfe/nfcom/model/nfcom.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfcom {

// Reads the XML of one NFCom of layout 1.00 into the document model: the bare document
// (any root other than nfcomProc) or the authorised one (nfcomProc) with its protocol.
// The text is parsed as outside XML (no network, no DTD, no entity substitution, a size
// limit). Lists are appended to, except the additional terminals, the referenced
// documents of a government purchase and the ICMS shares of an item, which are emptied
// first; groups that are absent keep what the model held.
//
// LerXml returns true, false for an nfcomProc without its NFCom, or raises: no document
// given, no text, no infNFCom, no Id or versao, a code outside its table (the
// conversion's message), a date that cannot be read, a required attribute (nItem,
// cUFDest, nPag) that is no whole number. Texts, integers, decimals and indicators never
// stop the read: a bad value reads empty, 0 or "no".
class TNFComXmlReader {
 public:
  explicit TNFComXmlReader(TNFCom* nfcom);

  TNFCom* NFCom;
  std::string Arquivo;
  platform::dfe::ParseLimits Limites;

  bool LerXml();
  const platform::dfe::XmlDocument& Document() const { return document_; }

 private:
  friend class NFComReaderImpl;
  platform::dfe::XmlDocument document_;
};

}  // namespace orvane::dfe::nfcom
