#pragma once
// The tree the XML viewer shows of an XML text: the root element's children at
// the top, an element with elements inside as its name, a leaf as "name =
// value", an empty element not at all (nor anything below it); attributes are
// not shown. The text is read without accents, as the viewer shows it.
#include <string>
#include <vector>

namespace orvane::einvoice {

struct NoXML {
  std::string texto;
  int pai = -1;  // the index of the parent node, -1 at the top
};

// The text as the viewer shows it (accents taken off).
std::string TextoXMLExibido(const std::string& xml);
// The document as its "XML" page shows it: indented, one element a line,
// accents taken off. Empty for an empty text; a text that is not XML raises
// the parser's error.
std::string XMLIndentado(const std::string& xml);
// The nodes in the order they are shown, each after its parent. Empty for an
// empty text; a text that is not XML raises the parser's error.
std::vector<NoXML> ArvoreXML(const std::string& xml);

}  // namespace orvane::einvoice
