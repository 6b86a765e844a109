#pragma once
// What the municipal providers' own interfaces on the national documents share: the
// text steps of their envelopes and the reading of the ABRASF-like message lists of
// their XML answers, one rule table a family.
#include <string>

#include "core/datetime.h"
#include "dfe/nfse/core/respostas.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse::apinacional {

// The text without its XML declarations (each "<?xml ... ?>").
std::string SemDeclaracao(const std::string& xml);
// The text without carriage returns and line feeds.
std::string SemQuebras(const std::string& s);
// Only "<" and ">" escaped, as the services that take a message as element text ask.
std::string EscaparMarcas(const std::string& s);
// Blanks between tags removed ("> <" becomes "><"), line breaks dropped, trimmed.
std::string SemBrancosEntreTags(const std::string& s);
// The namespace prefixes the services put on their answers ("ns1:", "tc:", ...) removed.
std::string SemPrefixos(const std::string& s);
// The trimmed text of the child (any namespace); empty when it is missing.
std::string Texto(platform::dfe::XmlElement e, std::string_view nome);
// "yyyy-mm-ddThh:mm:ss" with or without offset; the zero date when unreadable.
core::DateTime DataHora(const std::string& s);
// Only the digits of a text.
std::string Digitos(const std::string& s);

// How a family's answer carries its messages. Names are element names; an empty name
// leaves that part out.
struct TRegraMensagens {
  const char* lista;       // the message list under the node
  const char* item;        // a message of the list (the list itself when it has none)
  const char* codigo;
  const char* mensagem;
  const char* mensagemAlt;  // read when `mensagem` is empty, on the list itself only
  const char* correcao;
  const char* sufixoCorrecao;  // a child added to the correction after a blank
  bool exigeTexto;             // a message without text and correction is dropped
  const char* listaAlertas;    // the alert list under the node
  const char* aCodigo;
  const char* aMensagem;
  const char* aCorrecao;
};
// The node's messages into the response: a code holding "L000" is an alert, any other
// an error; then the alert list.
void LerMensagens(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r, const TRegraMensagens& g);

}  // namespace orvane::dfe::nfse::apinacional
