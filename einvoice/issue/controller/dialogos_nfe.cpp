/*
 * Shows an XML and asks for an event's text, through callbacks in one shared struct when they are
 * set and through the session's interaction otherwise. GerarTextoEvento takes the longest path:
 * ask, check the length, clean, check the maximum, and only then hand the text back.
 */
#include "einvoice/issue/controller/dialogos_nfe.h"

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::einvoice {

DialogosNFe& dialogosNFe() {
  static DialogosNFe d;
  return d;
}

void ExibirXMLEmArvore(const std::string& titulo, const std::string& xml) {
  if (dialogosNFe().exibirXML) dialogosNFe().exibirXML(titulo, xml);
  else persistence::session().interaction().showText(xml, titulo);
}

bool TextoEventoValido(const std::string& texto) {
  return core::utf8Length(core::trimBlanks(texto)) > 14;
}

std::string LimparTextoEvento(const std::string& texto) { return app::TXStr::RetiraAcentos(texto, true); }

bool GerarTextoEvento(std::string& texto, std::size_t maximo) {
  std::string digitado;
  if (dialogosNFe().textoEvento) {
    if (!dialogosNFe().textoEvento(digitado)) return false;
  } else {
    for (;;) {
      auto r = persistence::session().interaction().askText("Evento", "Escreva um texto com no mínimo 15 caracteres",
                                                             false);
      if (!r) return false;
      digitado = *r;
      if (TextoEventoValido(digitado)) break;
    }
  }
  // Needed for the installed dialog, which is asked once; the loop above ends only with a valid
  // text.
  if (!TextoEventoValido(digitado)) return false;
  std::string limpo = LimparTextoEvento(digitado);
  const std::size_t tamanho = core::utf8Length(core::trimBlanks(limpo));
  // Measured after the cleaning, without the surrounding blanks; on the throw the caller's `texto`
  // is still as it was. A `maximo` of 0 means no limit.
  if (maximo > 0 && tamanho > maximo)
    throw core::ValidationError("O texto do evento tem " + std::to_string(tamanho) +
                                " caracteres; a SEFAZ aceita no máximo " + std::to_string(maximo) + ".");
  texto = std::move(limpo);
  return true;
}

}  // namespace orvane::einvoice
