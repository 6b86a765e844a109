#pragma once
#include <cstddef>
// The dialogs of the electronic-invoice screens that the Qt-free operations
// open: the XML viewer and the event-text dialog. The screen library installs
// them when it registers its forms; without them (headless runs) the XML goes to
// the person's text viewer and the event text is asked as a line of text under
// the same rule (at least 15 characters, cleaned for the XML).
#include <cstdint>
#include <functional>
#include <string>

namespace orvane::masterdata {
class TCliente;
}

namespace orvane::einvoice {

struct DialogosNFe {
  // Shows an XML text under a title.
  std::function<void(const std::string& titulo, const std::string& xml)> exibirXML;
  // Asks an event's text (a correction, a justification): true with the text
  // as typed; false when the person gave up.
  std::function<bool(std::string& texto)> textoEvento;
  // Puts a text on the clipboard.
  std::function<void(const std::string& texto)> copiar;
  // The quick new-customer form over a customer made of an NF-e party: the new
  // customer's code, 0 when the person cancelled.
  std::function<std::int64_t(const masterdata::TCliente& cliente)> novoCliente;
};
DialogosNFe& dialogosNFe();

// The XML under the title, through the installed viewer.
void ExibirXMLEmArvore(const std::string& titulo, const std::string& xml);
// The event-text rule: true with the text cleaned for the XML (accents of the
// vowels and of "ç" taken off, "|" and "'" removed, leading blanks dropped) when
// the person typed at least 15 characters besides the surrounding blanks.
// With `maximo`, a text longer than that many characters (the event layout's limit)
// is refused with its length and the limit, so nothing the authority refuses is signed.
bool GerarTextoEvento(std::string& texto, std::size_t maximo = 0);
// Whether a typed event text is long enough: at least 15 characters once the
// surrounding blanks are taken off.
bool TextoEventoValido(const std::string& texto);
// The cleaning of an event text.
std::string LimparTextoEvento(const std::string& texto);

}  // namespace orvane::einvoice
