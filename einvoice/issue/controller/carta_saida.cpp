/*
 * Holds the parts of the sending of two fiscal events that differ between them: the correction
 * letter of an outgoing invoice and the recipient's manifestation on a received one. Their methods
 * say which row is marked during the send, which sequence or type goes out, what is written once
 * the authority holds the event, and what the person is told. The record methods write in the
 * transaction they are given and do not commit it. What they write comes from the signed copy
 * rather than from the current input, because a copy kept from an earlier send may be the one
 * being recorded.
 */
#include "einvoice/issue/controller/carta_saida.h"

#include <algorithm>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "einvoice/distribution/orm/chavedfe.h"
#include "einvoice/events/orm/cartacorrecao.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saida.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::einvoice {

namespace db = platform::db;
using persistence::session;

namespace {

// The text of the first element `tag` of a signed message, read as XML (its
// entities resolved); empty when it has none.
std::string textoDoEvento(const std::string& xml, const char* tag) {
  // A message that cannot be parsed gives the same empty text as one without the element, so
  // callers need a single fallback.
  try {
    platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(xml);
    platform::dfe::XmlElement e = d.root().find(tag);
    return e ? core::trimControl(e.text()) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// The invoice is held by reference and must outlive this object; the text is moved in and owned
// here.
CartaCorrecaoSaida::CartaCorrecaoSaida(invoicing::TSaida& saida, std::string texto)
    : saida_(saida), texto_(std::move(texto)) {}

MarcaEnvio CartaCorrecaoSaida::mark() const { return MarcaEnvio{"saida", saida_.cdsaida, kRecusaEnvioNota}; }

int CartaCorrecaoSaida::nextSequence() { return proximaSequenciaCarta(saida_); }

// Takes the higher of two counters, the largest sequence among the stored letters and the one kept
// on the invoice, and adds 1. With letters up to 2 and an invoice at 3 the next is 4; with neither
// it is 1. The coalesce is needed because max over no rows is null.
int proximaSequenciaCarta(const invoicing::TSaida& saida) {
  const db::Params p{{"e", session().cdempresa()}, {"s", saida.cdsaida}};
  const std::int64_t cartas = persistence::TGetSQL::getInt(
      "select coalesce(max(nseqevento), 0) from cartacorrecao where cdempresa = :e and cdsaida = :s", p);
  const std::int64_t nota =
      persistence::TGetSQL::getInt("select coalesce(nseqevento, 0) from saida where cdempresa = :e and cdsaida = :s", p);
  return static_cast<int>(std::max(cartas, nota)) + 1;
}

// The text that was signed wins over the one typed now, since a kept letter may carry other words;
// texto_ serves only when the copy yields none.
std::string CartaCorrecaoSaida::textoDaCopia(const EventCopy& copia) const {
  const std::string t = textoDoEvento(copia.xml, "xCorrecao");
  return t.empty() ? texto_ : t;
}

int CartaCorrecaoSaida::orgao() const {
  // The series compared as a number ("0900" and "900" are the same series).
  const std::string d = platform::dfe::onlyDigits(saida_.serie.nuserie);
  // Stays false when the series has no digits or parseInt64 refuses it, and the company's own cduf
  // is then used.
  bool contingencia = false;
  try {
    contingencia = !d.empty() && core::parseInt64(d) >= 900;
  } catch (const std::exception&) {
  }
  if (contingencia) return 90;
  return static_cast<int>(
      persistence::TGetSQL::getInt("select cduf from empresa where cdempresa = :e", {{"e", session().cdempresa()}}));
}

void CartaCorrecaoSaida::record(db::Transaction& tr, const EventCopy& copia, const HeldEvent& h) {
  const std::int64_t e = session().cdempresa();
  const std::int32_t cdsaida = saida_.cdsaida;
  // The letter's code is the batch it went in, when the message names one.
  std::int64_t lote = 0;
  // A lot that cannot be parsed leaves lote at 0, and the test below then takes a code from the
  // generator.
  try {
    lote = core::parseInt64(textoDoEvento(copia.xml, "idLote"));
  } catch (const std::exception&) {
  }
  // A message with idLote 57 gives the letter code 57, unless the company already has a letter 57;
  // then the generator supplies another code, as the insert must not reuse one.
  if (lote <= 0 || persistence::TGetSQL::getInt(
                       "select count(*) from cartacorrecao where cdempresa = :e and cdcartacorrecao = :c",
                       {{"e", e}, {"c", lote}}) > 0)
    lote = persistence::TGerar::GerarCodigo(tr, "cartacorrecao");
  cdcarta_ = static_cast<std::int32_t>(lote);
  // Sequence and text come from the signed copy, protocol and document from what the authority
  // holds. A registration without a time is stored as null, not as the zero date.
  tr.execute("insert into cartacorrecao (cdempresa, cdcartacorrecao, cdsaida, nseqevento, dscartacorrecao, tsemissao, "
             "nuprotocolo, dsxml, cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, tsalteracao) "
             "values (:e, :c, :s, :n, :t, :r, :p, :x, :u, :u, :w, :w, current_timestamp, current_timestamp)",
             {{"e", e},
              {"c", cdcarta_},
              {"s", cdsaida},
              {"n", copia.sequence},
              {"t", textoDaCopia(copia)},
              {"r", h.registered.ms() == 0 ? core::Value() : core::Value(h.registered)},
              {"p", h.protocol},
              {"x", h.processed},
              {"u", session().cdusuario()},
              {"w", session().cdcomputador()}});
  // The counter only goes up. Recording a kept letter of sequence 2 on an invoice already at 3
  // changes no row. The coalesce lets an invoice with no counter yet pass the test, since a
  // comparison with null would not.
  tr.execute("update saida set nseqevento = :n where cdempresa = :e and cdsaida = :s and "
             "coalesce(nseqevento, 0) < :n",
             {{"n", copia.sequence}, {"e", e}, {"s", cdsaida}});
}

// For a letter found at the authority, the number shown is read from the registered message
// itself, as it may not be the letter the person has just typed.
void CartaCorrecaoSaida::recorded(const EventCopy&, const HeldEvent& h, bool achada) {
  session().interaction().inform(achada ? "A Carta de Correção nº " + std::to_string(eventCopyOf(h.processed).sequence) +
                                              " foi encontrada registrada na SEFAZ e gravada."
                                        : std::string("Carta de Correção enviada com sucesso."));
}

void CartaCorrecaoSaida::tellPending(const std::string& why) {
  throw core::ValidationError("A Carta de Correção não teve resposta da SEFAZ:\r" + why +
                              "\rA carta assinada foi guardada: a próxima Carta de Correção desta nota consulta na "
                              "SEFAZ o que ela registrou antes de qualquer novo envio.");
}

// Registered at the authority but not written here; the kept letter is recorded by
// the next letter of this invoice.
void CartaCorrecaoSaida::tellNotRecorded(const HeldEvent&, const std::string& erro) {
  throw core::ValidationError(
      "Carta de Correção enviada com sucesso, PORÉM OCORREU UM ERRO AO GRAVAR NA BASE DE DADOS. ENTRE EM CONTATO COM A "
      "ORVANE PARA REGULARIZAR A GRAVAÇÃO.\r" +
      erro);
}

// A failure text, when there is one, takes the place of the status and reason, which are then not
// shown.
void CartaCorrecaoSaida::tellRejection(const EventAnswer& a) {
  const std::string motivo = !a.failure.empty() ? a.failure
                                                : "Erro no envio da Carta de Correção nº " + std::to_string(a.cStat) +
                                                      " - " + a.reason;
  throw core::ValidationError("Carta de Correção não foi enviada devido ao erro:\r\r" + motivo);
}

void conferirLimiteCartas(const invoicing::TSaida& saida, int ultimaSequencia) {
  TcartacorrecaoList cartas;
  cartas.LerPor("cdsaida", saida.cdsaida);
  // Nine letters close the invoice to a tenth; an invoice that came with more
  // (letters imported with its XML) goes on up to the layout's own last sequence.
  if (cartas.Count() == 9) throw core::ValidationError(kExcedeuCartas);
  // A limit of 0 or less switches this test off. With a limit of 20, an invoice whose last
  // sequence is 19 may still send number 20; at 20 the next would be 21 and is refused.
  if (ultimaSequencia > 0 && proximaSequenciaCarta(saida) > ultimaSequencia) throw core::ValidationError(kExcedeuCartas);
}

// Offers to e-mail the letter with code cdcarta. Nothing is asked when no letters are read for the
// invoice, and answering no ends it quietly. If the code matches none of the letters, nothing is
// sent.
void enviarEmailCarta(const invoicing::TSaida& saida, std::int32_t cdcarta,
                      const std::function<std::vector<std::string>(const TCartaCorrecao&)>& anexos) {
  core::Interaction& pessoa = session().interaction();
  TcartacorrecaoList cartas;
  if (!cartas.LerPor("cdsaida", saida.cdsaida)) return;
  if (pessoa.ask(core::MessageKind::Confirmation, "Enviar a Carta de Correção por e-mail?",
                 core::ButtonYes | core::ButtonNo) != core::ButtonYes)
    return;
  auto email = pessoa.askText("Enviar e-mail", "Digite o e-mail para envio da Carta de Correção", false);
  // Closing the prompt and leaving it blank are treated alike: once the person has said yes, a
  // missing address is an error.
  if (!email || core::trimBlanks(*email).empty()) throw core::ValidationError("E-mail não informado.");
  for (const auto& c : cartas) {
    // The attachments are requested only for the matching letter and only after the address is
    // known, so the callback does no work for a send that was given up.
    if (c->cdcartacorrecao != cdcarta) continue;
    enviarEmailCartaCorrecao(saida.nusaida, anexos(*c), core::trimBlanks(*email));
  }
}

void enviarEmailCartaCorrecao(std::int64_t nusaida, const std::vector<std::string>& arquivos, const std::string& email1) {
  const std::string empresa = persistence::TGetSQL::getStr("select nmempresa from empresa where cdempresa = :e",
                                                           {{"e", session().cdempresa()}});
  TEmailDFe::EnviarEmpresa(TDfeZazi::sessao().email, email1, "",
                           "Carta de Correção da Nota " + std::to_string(nusaida) + " da Empresa " + empresa,
                           "Segue em anexo a carta de correção.", arquivos, true, "saida");
}

// Adds one row for the event whether it was accepted or refused, with the service's answer as its
// document. The status of the key moves only when registrado is true, so a refused event leaves
// the key as it was. Both writes belong to the caller's transaction.
void gravarManifestacao(db::Transaction& tr, const TRecordManifestarDFE& registro, const std::string& resposta,
                        bool registrado) {
  const std::int64_t empresa = session().cdempresa();
  tr.execute("insert into eventodistribuicaodfe (cdempresa, cdeventodistribuicaodfe, cdtpeventodistribuicaodfe, "
             "cdchavedfe, dsjustificativa, nulote, dsxml, cdusuarioi, cdcomputadori, tsinclusao) values (:e, :c, :t, "
             ":k, :j, :l, :x, :u, :w, current_timestamp)",
             {{"e", empresa},
              {"c", persistence::TGerar::GerarCodigo(tr, "eventodistribuicaodfe")},
              {"t", registro.cdtpeventodistribuicaodfe},
              {"k", registro.cdchavedfe},
              {"j", registro.dsjustificativa},
              {"l", registro.nulote},
              {"x", resposta},
              {"u", session().cdusuario()},
              {"w", session().cdcomputador()}});
  if (registrado) {
    // The numbering is the one tipoDoEvento uses: 1, 2 and 3 have their own status and any other
    // value takes the last one. A change in one place needs the same change in the other.
    const std::int32_t status = registro.cdtpeventodistribuicaodfe == 1   ? kChaveCiencia
                                : registro.cdtpeventodistribuicaodfe == 2 ? kChaveDesconhecimento
                                : registro.cdtpeventodistribuicaodfe == 3 ? kChaveConfirmada
                                                                          : kChaveOperacaoNaoRealizada;
    tr.execute("update chavedfe set cdstchavedfe = :s where cdempresa = :e and cdchavedfe = :k",
               {{"s", status}, {"e", empresa}, {"k", registro.cdchavedfe}});
  }
}

// ---------------------------------------------------------------- the recipient's manifestation

namespace {

// The order is part of the meaning: position 0 holds type 1, position 1 type 2, and so on.
// tipoDoEvento goes from type to code and record goes back from code to type by position, so
// reordering the table would record events under the wrong type.
constexpr const char* kTiposManifestacao[] = {"210210", "210220", "210200", "210240"};

}  // namespace

// The record is kept by reference and must outlive this object: the service's status and reason
// are written back into it for the caller.
ManifestacaoDestinatario::ManifestacaoDestinatario(TRecordManifestarDFE& registro) : registro_(registro) {}

MarcaEnvio ManifestacaoDestinatario::mark() const {
  return MarcaEnvio{"chavedfe", registro_.cdchavedfe,
                    "Manifestação desta nota sendo enviada por outra estação.\rAguarde o fim do envio e manifeste "
                    "de novo."};
}

// Type 2 reads index 1 and gives "210220"; 0, 4 or 9 fall to index 3 and give "210240", so no
// value reads outside the table.
std::string ManifestacaoDestinatario::tipoDoEvento(std::int32_t tipo) {
  // 1 awareness, 2 operation not recognised, 3 confirmed, any other not performed.
  return kTiposManifestacao[tipo >= 1 && tipo <= 3 ? tipo - 1 : 3];
}

std::string ManifestacaoDestinatario::type() const { return tipoDoEvento(registro_.cdtpeventodistribuicaodfe); }

// Reads the key from the database by its code on each call, and raises an error when the row is
// not there instead of returning an empty key.
std::string ManifestacaoDestinatario::chave() const {
  TChaveDFE chave;
  if (!chave.SelectWhere("cdchavedfe=" + std::to_string(registro_.cdchavedfe)))
    throw core::ValidationError("Chave " + std::to_string(registro_.cdchavedfe) + " inexistente.");
  return chave.nuchavenfe;
}

std::string ManifestacaoDestinatario::justificativaDe(const EventCopy& copia) {
  return textoDoEvento(copia.xml, "xJust");
}

// The kept key must not be empty, otherwise two messages without a key would count as the same
// event. The sequence is not compared.
bool ManifestacaoDestinatario::confirms(const EventCopy& kept, const HeldEvent& held) {
  return !kept.key.empty() && held.key == kept.key && held.type == kept.type;
}

EventAnswer ManifestacaoDestinatario::send(int, const std::function<void(const std::string&)>& keep) {
  return enviar(type(), registro_.dsjustificativa, keep);
}

// The service lists no manifestations to query: the kept one is sent again, as it
// was, and a manifestation it holds answers 573; a new registration is the kept one.
EventAnswer ManifestacaoDestinatario::query(const EventCopy& kept) {
  // Type and justification are the kept ones, not those of the current record. No keep callback is
  // passed, because the copy being sent again is already stored.
  EventAnswer a = enviar(kept.type, justificativaDe(kept), nullptr);
  // An event the service already holds counts as success here. Its answer does not supply the
  // event, so the details and the document are taken from the kept message, with the status and
  // reason of this answer added.
  if (a.outcome == Outcome::Held) {
    a.outcome = Outcome::Authorised;
    a.event = heldEventOf(kept.xml);
    a.event.processed = kept.xml;
    a.event.cStat = a.cStat;
    a.event.reason = a.reason;
  }
  // Runs for a new registration and for the case converted above, and must come after it, since
  // that block replaces the whole event. It gives the event the key, type and sequence of the kept
  // copy, which is what confirms compares.
  if (a.outcome == Outcome::Authorised) {
    a.event.key = kept.key;
    a.event.type = kept.type;
    a.event.sequence = kept.sequence;
    a.events = {a.event};
  }
  return a;
}

void ManifestacaoDestinatario::record(db::Transaction& tr, const EventCopy& copia, const HeldEvent& h) {
  // The event recorded is the one that went: a kept one may be of another kind.
  TRecordManifestarDFE r = registro_;
  // The code's position in the table plus 1 is the type: "210200" is found at index 2 and gives 3.
  const auto* tipo = std::find(std::begin(kTiposManifestacao), std::end(kTiposManifestacao), copia.type);
  r.cdtpeventodistribuicaodfe = static_cast<std::int32_t>(tipo - std::begin(kTiposManifestacao)) + 1;
  r.dsjustificativa = justificativaDe(copia);
  // When the event carries no processed document, the last raw answer of the service is stored in
  // its place.
  gravarManifestacao(tr, r, h.processed.empty() ? resposta_ : h.processed, true);
  // The caller's record gets the result only if the event recorded is of the kind it asked for;
  // otherwise its status and reason are left untouched.
  if (copia.type == type()) {
    registro_.cStat = h.cStat;
    registro_.xMotivo = h.reason;
  }
}

void ManifestacaoDestinatario::tellPending(const std::string& why) {
  throw core::ValidationError("A manifestação não teve resposta da SEFAZ:\r" + why +
                              "\rO evento assinado foi guardado: a próxima manifestação desta nota consulta na SEFAZ "
                              "o que ela registrou antes de qualquer novo envio.");
}

void ManifestacaoDestinatario::tellRejection(const EventAnswer& a) {
  // Set before anything is thrown, so the caller can still read them from its record after
  // catching the exception.
  registro_.cStat = a.cStat;
  registro_.xMotivo = a.reason;
  // A status of 0 is treated as no verdict from the service, and no event row is written for it.
  if (a.cStat != 0) {
    // The refusal is kept with the service's answer; the key's status stays.
    db::Transaction tr(session().confire());
    gravarManifestacao(tr, registro_, resposta_, false);
    // Committed before the throw below, so the refused event stays recorded although this method
    // always ends in an exception.
    tr.commit();
  }
  // The failure text is shown alone only when there is no status; with one, the message names the
  // status and its reason.
  if (!a.failure.empty() && a.cStat == 0) throw core::ValidationError(a.failure);
  throw core::ValidationError("Evento não registrado.\rcStat: " + std::to_string(a.cStat) + "\rxMotivo: " + a.reason);
}

}  // namespace orvane::einvoice
