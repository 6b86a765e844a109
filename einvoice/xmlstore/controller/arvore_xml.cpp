/*
 * Turns XML text into two forms for display: a flat list of nodes linked by parent index, and an
 * indented rendering. Both first pass the text through the same accent removal and return empty
 * for blank text before the parser is called.
 */
#include "einvoice/xmlstore/controller/arvore_xml.h"

#include "session/rotina/strings.h"
#include "core/text.h"
#include "platform/dfe/xml.h"

namespace orvane::einvoice {

namespace pd = platform::dfe;

namespace {

void adicionar(const pd::XmlElement& e, int pai, std::vector<NoXML>& nos) {
  std::string texto;
  int este = pai;
  const bool comTexto = e.firstChildText(texto) && !core::trimBlanks(texto).empty();
  if (comTexto) {
    nos.push_back({e.name() + " = " + texto, pai});
    este = static_cast<int>(nos.size()) - 1;
  } else if (e.firstChild()) {
    nos.push_back({e.name(), pai});
    este = static_cast<int>(nos.size()) - 1;
  } else {
    return;  // empty: neither it nor anything below it
  }
  // The children hang on the node just pushed, so a parent's index is lower than its children's.
  // If the root holds a, and a holds b with text 1, "a" gets index 0 with parent -1 and "b = 1"
  // gets index 1 with parent 0.
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) adicionar(c, este, nos);
}

}  // namespace

std::string TextoXMLExibido(const std::string& xml) { return app::TXStr::RetiraAcentos(xml, false); }

std::vector<NoXML> ArvoreXML(const std::string& xml) {
  std::vector<NoXML> nos;
  const std::string texto = TextoXMLExibido(xml);
  if (core::trimBlanks(texto).empty()) return nos;
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(texto);
  for (pd::XmlElement c = doc.root().firstChild(); c; c = c.nextSibling()) adicionar(c, -1, nos);
  return nos;
}

std::string XMLIndentado(const std::string& xml) {
  const std::string texto = TextoXMLExibido(xml);
  if (core::trimBlanks(texto).empty()) return {};
  return pd::XmlDocument::parseUntrusted(texto).toString(false, true);
}

}  // namespace orvane::einvoice
