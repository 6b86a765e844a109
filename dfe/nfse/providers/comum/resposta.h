#pragma once
// The first step of every answer treatment of the families that read their own XML: the
// answer read into a document, an empty or unreadable one recorded as the response's
// error instead of an exception.
#include <exception>
#include <string>
#include <vector>

#include "dfe/nfse/core/respostas.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {
class TNotasFiscais;
class IZAZiNFSeXProvider;
}

namespace orvane::dfe::nfse::comum {

// For the layouts whose item quantity is a whole number: each item of the batch's notes
// with a fraction of a unit recorded as the error X800, naming the RPS and the item, so
// that no rounded quantity goes beside the item's value; true when every one is whole.
bool ConferirQuantidadesInteiras(const TNotasFiscais& notas, TNFSeWebserviceResponse& r);

// Every NFS-e of an answer read with the family's reader before any note takes one: the
// first that cannot be read raises, naming its place in the answer (and the reader's
// reason), so a damaged answer changes no note.
void LerNotasAntes(IZAZiNFSeXProvider& provider, const std::vector<std::string>& xmls);

// An empty answer (blanks only) recorded as the error X201; true when it was empty.
bool RespostaVazia(TNFSeWebserviceResponse& r);
// An answer that could not be read, recorded as the error X999.
void RespostaIlegivel(TNFSeWebserviceResponse& r, const std::exception& e);

// What a read answer without a root element makes.
enum class TSemRaiz {
  Aceita,    // true: the family reads what it can
  Falha,     // false, nothing recorded
  ErroVazio  // false, recorded as the error X201 as an empty answer
};
// The answer's XML read into `d`: an empty answer is the error X201, an unreadable one
// the error X999, both false.
bool CarregarResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d, TSemRaiz semRaiz);

// The trimmed text of the child `nome` of `no` (empty when absent) for a value the
// answer's layout gives once (a status, a protocol, a note's number, code or date): given
// twice it refuses the answer naming it, rather than its first copy being taken as what
// the municipality said.
std::string TextoUnico(platform::dfe::XmlElement no, std::string_view nome);
// The child group `nome` of `no` that the layout gives once, refused so when given twice.
platform::dfe::XmlElement FilhoUnico(platform::dfe::XmlElement no, std::string_view nome);

// A date of the answer's element `nome` as "yyyy-mm-dd", with the time as
// "yyyy-mm-ddThh:mm:ss"; blank is no date, a text that does not read as one refuses the
// answer, naming the element.
core::DateTime DataHoraResposta(const std::string& s, std::string_view nome);

}  // namespace orvane::dfe::nfse::comum
