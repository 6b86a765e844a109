#pragma once
// What the municipal providers' own interfaces on the national documents share: the
// text steps of their envelopes, the reading of their answers (texts, dates, the
// ABRASF-like message lists, one rule table a family) and the national event request
// and its answer's closing.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "dfe/nfse/core/requisicoes.h"
#include "dfe/nfse/core/respostas.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse::apinacional {

// The member of a JSON object as text: a string as it is, another value as JSON; empty
// when it is missing, null, or `o` is not an object.
std::string TextoJson(const nlohmann::json& o, const char* membro);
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
// The trimmed text of the child (any namespace); empty when it is missing. A child the
// answer gives twice refuses it naming the tag (comum::TextoUnico).
std::string Texto(platform::dfe::XmlElement e, std::string_view nome);
// "yyyy-mm-ddThh:mm:ss" with or without offset, read whole; the zero date when it is no
// such text (blank, a word, a broken clock).
core::DateTime DataHora(const std::string& s);
// The same of an answer's element named `nome`: blank is no date, a text that does not read
// as a date (year or day first) refuses the answer, naming the element.
core::DateTime DataHora(const std::string& s, std::string_view nome);
// Only the digits of a text.
std::string Digitos(const std::string& s);
// The text without the XML declaration it starts with ("<?...?>"); declarations further
// in are kept.
std::string SemDeclaracaoInicial(const std::string& s);
// The name without its namespace prefix ("ns2:Nfse" becomes "Nfse").
std::string NomeLocal(const std::string& n);
// The first child element whose name, without its prefix, is `nome`.
platform::dfe::XmlElement FilhoLocal(platform::dfe::XmlElement e, std::string_view nome);
// The trimmed text of that child; empty when it is missing, refused naming the tag when
// given twice.
std::string TextoLocal(platform::dfe::XmlElement e, std::string_view nome);

// The answer's XML read into `d`. An empty answer is the error X201 and false.
// AbrirResposta: true once read, with or without a root element.
// AbrirRespostaComRaiz: true only when the document has a root element.
// AbrirRespostaSegura: as AbrirRespostaComRaiz, an unreadable answer being the error
// X999 instead of an exception.
bool AbrirResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
bool AbrirRespostaComRaiz(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
bool AbrirRespostaSegura(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);

// The description the published event schema fixes for the event's "xDesc": the
// component's own name of the event, but for the tacit confirmation and the annulment
// of a rejection, which the schema names as manifestations too.
std::string DescricaoEventoNoEsquema(TtpEvento tipo);

// The event group of a registration request: its description, then the reason (two
// digits on a cancellation by substitution, followed by the substituting key). A
// rejection's reason goes into an "infRej" group when `rejeicaoEmInfRej`, otherwise
// straight under `ev`.
void GerarDetalheEvento(platform::dfe::XmlElement ev, const TpedRegEvento& p, bool rejeicaoEmInfRej);

// The registration request the own interfaces take as a whole event document: "evento"
// (namespace `xmlns`) > "infEvento" (Id "EVT" + key + `seis` + `seq`, sequence 1, dhProc
// and nDFSe from characters 28 to 36 of the key) > "pedRegEvento" > "infPedReg" (Id "PRE"
// + key + `seis`, the author as CNPJ or CPF) > the event group. `seis` is the event
// kind's six digits, `seq` the request's three-digit number, `dh` the event's time; the
// key must already be checked as numeric and long enough.
void GerarEventoCompleto(platform::dfe::XmlDocument& d, std::string_view xmlns, const std::string& versao,
                         const TpedRegEvento& p, const std::string& autor, const std::string& dh,
                         const std::string& seis, const std::string& seq);

// The closing of an event answer: the event kind and the note's key taken from the
// request, and the note cancelled when the event succeeded and is a cancellation (with
// `substituicaoCancela`, a cancellation by substitution as well).
void ConcluirEvento(TNFSeEnviarEventoResponse& r, bool substituicaoCancela);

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
