// The back office of an issued NF-e: the protocol query that reconciles the
// invoice with the authority, cancellation, correction letters with their
// e-mail, service status, local validation, the taxpayer-register and portal
// queries, number voiding and the recipient's manifestation.
#include <algorithm>
#include <fstream>

#include "session/classe/erros.h"
#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/webservices/webservices.h"
#include "einvoice/distribution/controller/distribuicao.h"
#include "einvoice/distribution/orm/chavedfe.h"
#include "einvoice/events/orm/cartacorrecao.h"
#include "einvoice/issue/controller/carta_saida.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/faturamento_nfe_estrada.h"
#include "einvoice/issue/controller/issue_road.h"
#include "einvoice/issue/zazi/nfe_report.h"
#include "einvoice/settings/zazi/dfe.h"
#include "einvoice/voiding/orm/saidainutilizacao.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/model/saida.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"
#include "platform/os/system.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
namespace db = platform::db;
using persistence::session;

namespace {

// The kinds under which an invoice's texts are stored: the authorised document, the cancellation
// answer and the signed copy kept for a send. Stored texts are looked up by these numbers, so they
// must keep their values.
constexpr int kXmlAutorizadoConsulta = 1;
constexpr int kXmlCancelamentoConsulta = 2;
constexpr int kXmlEnviadoConsulta = 3;

// With a list the notice waits for the caller and no message box interrupts a run over several
// invoices; a null list shows it at once.
void avisarConsulta(std::vector<std::string>* lista, const std::string& texto) {
  if (lista) lista->push_back(texto);
  else session().interaction().inform(texto);
}

// Asks the person even when the query was given a message list, since the list replaces notices
// and not questions.
bool perguntarSim(const std::string& texto) {
  return session().interaction().ask(core::MessageKind::Confirmation, texto, core::ButtonYes | core::ButtonNo) ==
         core::ButtonYes;
}

// The key typed for the query: its 44 digits, written in groups or after "NFe" as the
// printed forms show it. Anything else (a letter, a digit missing, a wrong check digit)
// is refused as typed, rather than cleaned into another document's key.
std::string chaveDigitada(const std::string& digitada) {
  // The trimmed text is kept beside the key being worked on, so the error can show what was typed.
  std::string t = core::trimBlanks(digitada);
  std::string chave = t;
  if (chave.size() >= 3 && core::lowerAscii(chave.substr(0, 3)) == "nfe") chave = chave.substr(3);
  // Blanks are the only separators removed. A key typed with dots or hyphens keeps them and fails
  // the digit test below.
  chave.erase(std::remove(chave.begin(), chave.end(), ' '), chave.end());
  const bool digitos = std::all_of(chave.begin(), chave.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
  // The length test is also what refuses an empty entry, because all_of is true for an empty text.
  if (!digitos || chave.size() != 44 || !platform::dfe::validarChaveAcesso(chave))
    throw core::ValidationError("Chave de acesso inválida: " + t + "\rA chave tem 44 dígitos.");
  return chave;
}

std::string cnpjEmpresa() {
  return platform::dfe::onlyDigits(persistence::TGetSQL::getStr("select nucnpj from empresa where cdempresa = :e",
                                                {{"e", session().cdempresa()}}));
}

// The loaded invoice's authorised document and a new event of the type about it,
// from the company, at the server's time.
nfe::TInfEvento& novoEvento(nfe::TZAZiNFe& componente, invoicing::TSaida& s, dfe::TZAZiTipoEvento tipo) {
  // The result is not looked at: the event is built from the invoice's own key, whether or not a
  // stored document was loaded.
  TControllerFaturamentoNFE::CarregarXML(s, componente);
  // Cleared so that the new event is the first one, as the code that reads the answer takes
  // Evento[0]. The reference returned points into this list and must not be used after the list is
  // cleared again.
  componente.EventoNFe.Evento.Clear();
  nfe::TInfEvento& ev = componente.EventoNFe.Evento.New().InfEvento;
  ev.chNFe = platform::dfe::onlyDigits(s.nuchavenfe);
  ev.CNPJ = cnpjEmpresa();
  ev.dhEvento = session().serverTimestamp();
  ev.tpEvento = tipo;
  return ev;
}

// Sends the component's loaded event in batch `lote`, `keep` seeing the message
// before it goes, and reads the answer in the road's terms: 135/136 registered,
// 573 held already, any other code refused, no answer a failure.
EventAnswer enviarEventoNFe(nfe::TZAZiNFe& c, std::int32_t lote, const std::function<void(const std::string&)>& keep,
                            std::string* resposta = nullptr) {
  c.BeforeTransmit = keep;
  // Takes the callback off the component on every way out, an exception included. The component
  // outlives this call, and a callback left behind could run in a later send after the objects it
  // refers to are gone.
  struct Solta {
    nfe::TZAZiNFe& c;
    ~Solta() { c.BeforeTransmit = nullptr; }
  } solta{c};
  EventAnswer a;
  const ServiceAnswer r =
      callService([&] { c.EnviarEvento(lote); }, [&] { return c.WebServices().EnvEvento.InternalErrorCode; });
  a.failure = r.failure;
  a.connection = r.connection;
  // The answer has two levels, the batch and the event inside it.
  const nfe::TNFeEnvEvento& env = c.WebServices().EnvEvento;
  const nfe::TRetInfEvento& ret = c.EventoNFe.Evento[0].RetInfEvento;
  // The event's own code wins when there is one. A batch code of 128 with an event code of 135
  // gives 135; a batch turned down before its event was looked at has no event code, so the
  // batch's code and reason are used.
  a.cStat = ret.cStat != 0 ? ret.cStat : env.cStat;
  a.reason = ret.cStat != 0 ? ret.xMotivo : env.xMotivo;
  // Filled before the failure test, so the caller has the text that came back even when the call
  // is reported as failed.
  if (resposta) *resposta = !ret.XML.empty() ? ret.XML : env.RetWS;
  // After a failure the codes are handed over but no outcome is drawn from them.
  if (!a.failure.empty()) return a;
  if ((ret.cStat == 135 || ret.cStat == 136) && !ret.XML.empty()) {
    a.outcome = Outcome::Authorised;
    // The event is read from its text first; the protocol, time, code and reason are then set from
    // the fields the component read.
    a.event = heldEventOf(ret.XML);
    a.event.protocol = ret.nProt;
    a.event.registered = ret.dhRegEvento;
    a.event.cStat = ret.cStat;
    a.event.reason = ret.xMotivo;
  } else if (ret.cStat == 573) {
    a.outcome = Outcome::Held;
  } else if (ret.cStat != 0 || (env.cStat != 0 && env.cStat != 128)) {
    // A batch code of 128 with no event code is not a refusal: the outcome stays as the answer was
    // created.
    a.outcome = Outcome::Rejected;
  }
  return a;
}

}  // namespace

// Starts at "NF-e", moves past "chNFe:" when that mark follows, skips to the first digit and
// collects one unbroken run. "NF-e [chNFe:" and 44 digits gives the key; "NF-e 123 ..." stops
// after 3 digits and gives an empty text, so callers can take substr(35, 8) of any non-empty
// result.
std::string ChaveDoMotivo(const std::string& motivo) {
  std::size_t p = motivo.find("NF-e");
  if (p == std::string::npos) return {};
  const std::size_t marca = motivo.find("chNFe:", p);
  if (marca != std::string::npos) p = marca + 6;
  std::string d;
  for (std::size_t i = p; i < motivo.size() && d.size() < 44; ++i) {
    if (motivo[i] >= '0' && motivo[i] <= '9') d += motivo[i];
    else if (!d.empty()) break;
  }
  return d.size() == 44 ? d : std::string();
}


// ---------------------------------------------------------------- stored documents

bool TControllerFaturamentoNFE::CarregarXML(invoicing::TSaida& asaida, nfe::TZAZiNFe& anfe) {
  // The component is cleared before the lookup, so an earlier document never remains in it, even
  // when the result is false.
  anfe.NotasFiscais.Clear();
  const std::string xml = TModelSaidaXML::dsxml(asaida.cdsaida, kXmlAutorizadoConsulta);
  // In "99" the result is true with an empty component, so a caller about to use Items(0) must
  // test the count too.
  if (xml.empty()) return asaida.nustdocumento == "99";
  anfe.NotasFiscais.LoadFromString(xml);
  return anfe.NotasFiscais.Count() > 0;
}

bool TControllerFaturamentoNFE::CarregarXMLofflINE(invoicing::TSaida& asaida, nfe::TZAZiNFe& anfe) {
  // Returns before touching the component, so a document already loaded stays there for any other
  // status.
  if (asaida.nustdocumento != "96") return false;
  const std::string xml = TModelSaidaXML::dsxml(asaida.cdsaida, kXmlEnviadoConsulta);
  if (xml.empty()) throw core::ValidationError("Não xml offline para a nota " + std::to_string(asaida.nusaida));
  anfe.NotasFiscais.Clear();
  anfe.NotasFiscais.LoadFromString(xml);
  return true;
}

// The result is true for any text; the document count tells whether one was read from it.
bool TControllerFaturamentoNFE::carregarxml(nfe::TZAZiNFe& anfe, const std::string& xml) {
  anfe.NotasFiscais.Clear();
  anfe.NotasFiscais.LoadFromString(xml);
  return true;
}

void TControllerFaturamentoNFE::verificarSeNotaJaFoiEnviada(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  // Each early return lets the deletion go on: no key, no stored authorised text, or a text that
  // yields no document.
  if (s.nuchavenfe.empty()) return;
  const std::string xml = TModelSaidaXML::dsxml(s.cdsaida, kXmlAutorizadoConsulta);
  if (xml.empty()) return;
  w.fZAZiNFe->NotasFiscais.LoadFromString(xml);
  if (w.fZAZiNFe->NotasFiscais.Count() == 0) return;
  // The environment is read from the stored document and not from today's settings, so a document
  // authorised in production still blocks deletion after the company is switched to homologation.
  if (w.fZAZiNFe->NotasFiscais.Items(0).NFe().Ide.tpAmb == dfe::TZAZiTipoAmbiente::taProducao)
    throw core::ValidationError("A nota " + std::to_string(s.nusaida) +
                                " já foi enviada para a Sefaz.\rNáo é possível ser excluída.");
}

// ---------------------------------------------------------------- protocol query

void TControllerFaturamentoNFE::Consulta(std::int32_t acdsaida, std::vector<std::string>* amensagem,
                                         bool aboexibirchave) {
  // There are four routes. "99" with a signed copy goes to the road; "96" asks about the copy
  // signed before the offline one; a stored authorised document is asked for by the invoice's key;
  // everything else is built from the invoice and asked for. The first two use the road's query,
  // the last two consultarNota.
  TControllerFaturamentoNFE w;
  // What the query records must not cross a send of another workstation; with
  // a message list the refusal is one of its notices.
  std::unique_ptr<TReservaEnvio> reserva;
  // Held by pointer so that it can be created inside the try and still last until the query is
  // over. Only a ValidationError becomes a notice; any other error leaves the method.
  try {
    reserva = std::make_unique<TReservaEnvio>(session().confire(), session().cdempresa(), acdsaida,
                                              session().cdcomputador());
  } catch (const core::ValidationError& e) {
    if (!amensagem) throw;
    amensagem->push_back(e.what());
    return;
  }
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  core::Interaction& pessoa = session().interaction();
  // A send whose outcome is not known: the authority is asked for the very
  // document that went out, never for one built again from today's data.
  if (s.nustdocumento == "99") {
    const std::string copia = TModelSaidaXML::dsxml(s.cdsaida, kXmlEnviadoConsulta);
    // A "99" without a signed copy falls through to the last route, where the document is built
    // from the invoice.
    if (!copia.empty()) {
      if (aboexibirchave)
        pessoa.ask(core::MessageKind::Information, "Chave: " + signedCopyOf(copia, "NFe").key, core::ButtonOk, w.fexibe);
      Estrada estrada(w, aboexibirchave);
      estrada.modoConsulta(amensagem, aboexibirchave);
      IssueRoad(estrada).settle(aboexibirchave);
      return;
    }
  }
  // An NFC-e issued offline and not sent yet: its offline copy is at no authority, but
  // the copy signed before it, sent without an answer, may be; what it holds of that
  // one is recorded (the sale it authorised stays authorised), and nothing else changes.
  if (s.nustdocumento == "96") {
    Estrada estrada(w, aboexibirchave);
    estrada.modoConsulta(amensagem, aboexibirchave);
    const SignedCopy primeira = signedCopyOf(estrada.supersededCopy(), "NFe");
    // Without an earlier copy there is nothing to ask the authority about, and only the offline
    // notice is given.
    if (!primeira.empty()) {
      const ServiceAnswer q = estrada.query(primeira);
      // No outcome is kept apart from "not found": the offline notice below would claim more than
      // is known, so this one says that the query was not completed.
      if (q.outcome == Outcome::None) {
        avisarConsulta(amensagem, "A consulta da nota " + std::to_string(s.nusaida) + " não foi concluída:\r" +
                                      (q.failure.empty() ? std::string("Sem resposta do webservice.") : q.failure));
        return;
      }
      // An earlier copy the authority does not have falls through to the offline notice; any other
      // outcome is judged and recorded by the road.
      if (q.outcome != Outcome::NotFound) {
        IssueRoad(estrada).judgeQuery(primeira, q, aboexibirchave, false);
        return;
      }
    }
    avisarConsulta(amensagem, "Nota " + std::to_string(s.nusaida) +
                                  " foi emitida em contingência offline e ainda não foi enviada à Sefaz: use "
                                  "\"Enviar\".");
    return;
  }
  // CarregarXML is true for "99" even without a document, hence the further tests. A "97" is kept
  // out of this route too, and goes on to where the person can type the key the authority holds.
  if (CarregarXML(s, *w.fZAZiNFe) && w.fZAZiNFe->NotasFiscais.Count() > 0 && s.nustdocumento != "99" &&
      s.nustdocumento != "97") {
    const std::string chave = platform::dfe::onlyDigits(s.nuchavenfe);
    if (aboexibirchave) pessoa.ask(core::MessageKind::Information, "Chave: " + chave, core::ButtonOk, w.fexibe);
    // consultarNota takes the key from the document, so the invoice's key is written into it
    // first. If the invoice has none, the document's own key is asked for.
    if (!chave.empty()) w.fZAZiNFe->NotasFiscais.Items(0).NFe().infNFe.ID = "NFe" + chave;
    w.consultarNota(true, amensagem);
    return;
  }
  // No copy kept: the document is built from the invoice to be asked for, writing
  // nothing (the receivables are not adjusted); only an authorisation of that very
  // document is recorded.
  w.preparar(aboexibirchave, true);
  // Nothing was filled, so there is no key to ask for.
  if (w.fZAZiNFe->NotasFiscais.Count() == 0) return;
  // Makes consultarNota compare digests before it records an authorisation, since this document
  // may differ from the one that was sent.
  w.reconstruida_ = true;
  nfe::NotaFiscal& nota = w.fZAZiNFe->NotasFiscais.Items(0);
  // A "98" that still holds a key is asked for under that key; otherwise the key of the document
  // just built is used.
  std::string chave = s.nustdocumento == "98" && !s.nuchavenfe.empty() ? s.nuchavenfe : nota.NumID();
  if (aboexibirchave) {
    // Closing the dialog or leaving it blank keeps the proposed key. Anything else typed must pass
    // chaveDigitada, which raises an error and ends the query.
    if (auto r = pessoa.askText(w.fexibe, "Chave da nota " + std::to_string(s.nusaida) + ": " + platform::dfe::onlyDigits(chave),
                                false);
        r && !core::trimBlanks(*r).empty())
      chave = chaveDigitada(*r);
  }
  chave = platform::dfe::onlyDigits(chave);
  // The numeric code sits at offset 35 of the key: 2 digits of state, 4 of year and month, 14 of
  // CNPJ, 2 of model, 3 of series, 9 of number and 1 of emission type come before it. Its 8 digits
  // are copied into the document, and the check digit is the last of the 44.
  if (chave.size() == 44 && chave != nota.NumID()) {
    // The document is asked for under the key the invoice holds.
    nota.NFe().Ide.cNF = static_cast<int>(core::parseInt64(chave.substr(35, 8)));
    // The numeric code is part of the signed content, so the document has to be signed and
    // validated again after the change.
    nota.Assinar();
    nota.Validar();
  }
  w.consultarNota(aboexibirchave, amensagem);
}

// The order of the tests matters: not found and "other key" are settled first, then denial, then
// authorisation, then cancellation, and last the saving of a missing text. Each branch that
// applies ends the method, so one query records one finding at most.
void TControllerFaturamentoNFE::consultarNota(bool interativo, std::vector<std::string>* mensagens) {
  invoicing::TSaida& s = *fsaida;
  if (fZAZiNFe->NotasFiscais.Count() == 0) return;
  nfe::NotaFiscal& nota = fZAZiNFe->NotasFiscais.Items(0);
  const std::string chave = nota.NumID();
  if (chave.empty()) return;
  nfe::TNFeConsulta& q = fZAZiNFe->WebServices().Consulta;
  try {
    q.SetNFeChave(chave);
    q.Executar();
  } catch (const std::exception& e) {
    // Only a lost connection offers another try; any other error goes to the caller. Each retry is
    // a fresh call of this method, so a second lost connection asks again.
    if (!FalhaDeConexao(e, q.InternalErrorCode)) throw;
    if (session().interaction().ask(core::MessageKind::Confirmation, std::string(e.what()) + "\rEnviar novamente?",
                                    core::ButtonYes | core::ButtonNo, "Consultar") == core::ButtonYes)
      consultarNota(interativo, mensagens);
    return;
  }
  const std::string numero = std::to_string(s.nusaida);
  // Not at the authority: the next send signs a new document.
  if (q.cStat == 217 && (s.nustdocumento == "99" || s.nustdocumento == "96")) {
    // The status change and the removal of the signed copy are committed together, so the invoice
    // is never left in "98" with that copy or in "99" without it.
    db::Transaction tr(session().confire());
    tr.execute("update saida set nustdocumento = '98' where cdempresa = :e and cdsaida = :s",
               {{"e", s.cdempresa}, {"s", s.cdsaida}});
    TModelSaidaXML::ExcluirEnviado(tr, s.cdsaida, kXmlEnviadoConsulta);
    tr.commit();
    // Changed in memory after the commit, so the loaded invoice does not run ahead of the
    // database.
    s.nustdocumento = "98";
    avisarConsulta(mensagens, "Nota " + numero + " não consta na base de dados da Sefaz.");
    return;
  }
  // The authority holds this invoice's number under another key.
  if (q.cStat == 562) {
    const std::string outra = ChaveDoMotivo(q.XMotivo);
    // The status becomes "97" even when the reason names no key. A key that is found goes into the
    // auxiliary field, and the invoice's own key is left as it was.
    s.nustdocumento = "97";
    if (!outra.empty()) {
      s.nuchavenfeauxiliar = outra;
      s.cnf = static_cast<std::int32_t>(core::parseInt64(outra.substr(35, 8)));
    }
    s.Update();
    avisarConsulta(mensagens, "Nota " + numero + " está EMITIDA na SEFAZ com uma chave diferente do sistema.");
    return;
  }
  // Shown only from here on, so the two cases above give their notice without the answer's tree.
  if (interativo) ExibirXMLEmArvore("Consulta NFe na SEFAZ", q.RetWS);
  // Code 110 and the codes 301 to 303 report a denied document.
  const bool denegada = q.cStat == 110 || (q.cStat >= 301 && q.cStat <= 303);
  if (denegada) {
    // Nothing is written for an invoice already in "04". Otherwise the text as received is
    // preferred, and the signed text serves when there is none.
    if (s.nustdocumento != "04" &&
        perguntarSim("Nota está denegada na SEFAZ mas não está denegada no sistema.\rProcessar no sistema?"))
      gravarDenegacao(chave, nota.XMLOriginal().empty() ? nota.XMLAssinado() : nota.XMLOriginal());
    return;
  }
  if (q.cStat == 100 && s.nustdocumento != "00") {
    // An invoice denied in the system is left as it is, even though the authority answers 100.
    if (s.nustdocumento == "04") return;
    // A document built again from today's data is recorded only when the authority's
    // protocol is of that very document (its digest).
    if (reconstruida_ &&
        core::trimControl(nota.NFe().procNFe.digVal) != signedCopyOf(nota.XMLAssinado(), "NFe").digest) {
      avisarConsulta(mensagens, "Nota " + numero +
                                    " está EMITIDA na SEFAZ com um conteúdo diferente do que a nota tem hoje: nada "
                                    "foi gravado.");
      return;
    }
    // Outside interactive mode the authorisation is recorded without a question.
    if (interativo && !perguntarSim("Nota está EMITIDA na SEFAZ mas não está no sistema.\rProcessar no sistema?"))
      return;
    gravarAutorizacao(nota);
    return;
  }
  // Past this line the answer is 101, or a status of 100 stands somewhere in its text; any other
  // code changes nothing. An invoice in "00" gets here as well, so that a cancellation reported
  // within the answer is noticed.
  if (q.cStat != 101 && q.RetWS.find("<cStat>100</cStat>") == std::string::npos) return;
  if (q.RetWS.find("Cancelamento de NF-e homologado") != std::string::npos) {
    if (s.nustdocumento != "02" && s.nustdocumento != "03" &&
        perguntarSim("Nota está cancelada na SEFAZ mas não está cancelada no sistema.\rProcessar cancelamento no "
                     "sistema?")) {
      // The invoice cancelled and the authority's answer stored in one transaction.
      db::Transaction tr(session().confire());
      // Both writes depend on this result: when CancelarNF returns false, the answer is not stored
      // and the commit is not reached.
      if (invoicing::TModelSaida::CancelarNF(tr, s.cdsaida, "02")) {
        TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kXmlCancelamentoConsulta, q.RetWS, true);
        tr.commit();
      }
    }
    return;
  }
  // An invoice authorised in the system but with neither key nor stored text can be completed from
  // what the query brought.
  if (s.nustdocumento == "00" && s.nuchavenfe.empty() &&
      TModelSaidaXML::dsxml(s.cdsaida, kXmlAutorizadoConsulta).empty() &&
      perguntarSim("Salvar xml da nota no banco de dados?")) {
    gravarAutorizacao(nota);
    return;
  }
  if ((s.nustdocumento == "99" || s.nustdocumento == "96") && perguntarSim("Salvar xml da nota no banco de dados?"))
    gravarAutorizacao(nota);
}

// ---------------------------------------------------------------- cancellation

bool TControllerFaturamentoNFE::cancelar_nfe(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  return w.cancelar();
}

bool TControllerFaturamentoNFE::cancelar() {
  invoicing::TSaida& s = *fsaida;
  std::string justificativa;
  // Asked before the reservation is taken, so the invoice is not held while the person types. The
  // limit of 255 is the length the NF-e event layout allows for a justification; leaving the
  // dialog ends the method with nothing sent.
  if (!GerarTextoEvento(justificativa, 255)) return false;
  std::string autorizado = TModelSaidaXML::dsxml(s.cdsaida, kXmlAutorizadoConsulta);
  SignedCopy copia = signedCopyOf(autorizado, "NFe");
  // The key normally comes from the authorised text; without one, the digits of the invoice's key
  // are used.
  if (copia.key.empty()) copia.key = platform::dfe::onlyDigits(s.nuchavenfe);
  // Under the invoice's sending mark: two workstations never cancel it at once.
  TReservaEnvio reserva(session().confire(), session().cdempresa(), s.cdsaida, session().cdcomputador());
  Estrada estrada(*this, false);
  estrada.justificativa(justificativa);
  IssueRoad road(estrada);
  // Any end other than a cancellation gives false, and the notice below is then not shown.
  if (road.cancel(copia, justificativa) != RoadEnd::Cancelled) return false;
  session().interaction().inform(estrada.statusCancelamento());
  return true;
}

ServiceAnswer TControllerFaturamentoNFE::Estrada::sendCancellation(const SignedCopy& autorizado,
                                                                   const std::string& justificativa) {
  invoicing::TSaida& s = saida();
  nfe::TInfEvento& ev = novoEvento(*w_.fZAZiNFe, s, dfe::TZAZiTipoEvento::teCancelamento);
  // Replaces the key novoEvento took from the invoice, so the event names the document of the copy
  // the road passed in.
  ev.chNFe = autorizado.key;
  ev.detEvento.xJust = justificativa;
  // The cancellation event must quote the protocol of the authorisation it cancels.
  ev.detEvento.nProt = s.nuprotocoloautorizacao;
  bool ok = false;
  ServiceAnswer a = callService([&] { ok = w_.fZAZiNFe->EnviarEvento(1); },
                                [&] { return w_.fZAZiNFe->WebServices().EnvEvento.InternalErrorCode; });
  // EnviarEvento can return false without raising an error; that is turned into a failure here, so
  // it does not look like a completed call. The event's code is still read below.
  if (a.failure.empty() && !ok) a.failure = "Não foi possível enviar o cancelamento da nota.";
  const nfe::TRetInfEvento& ret = w_.fZAZiNFe->EventoNFe.Evento[0].RetInfEvento;
  a.cStat = ret.cStat;
  a.reason = ret.xMotivo;
  // 155 (cancelled out of time) is a cancellation the authority registered as well.
  if (ret.cStat == 135 || ret.cStat == 155) {
    a.outcome = Outcome::Cancelled;
    a.key = platform::dfe::onlyDigits(ret.chNFe);
    a.event = ret.XML;
    a.eventProtocol = ret.nProt;
  } else if (ret.cStat == 573) {
    // Code 573 means the authority already has this event, which is kept apart from a refusal.
    a.outcome = Outcome::Held;
  } else if (ret.cStat != 0) {
    a.outcome = Outcome::Rejected;
  }
  status(a);
  return a;
}

// ---------------------------------------------------------------- correction letters

void TControllerFaturamentoNFE::CartaCorrecao(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  w.cartaCorrecao();
}

EventAnswer TControllerFaturamentoNFE::consultarEventos(const std::string& chave) {
  nfe::TNFeConsulta& q = fZAZiNFe->WebServices().Consulta;
  EventAnswer a;
  // Setting the key and running the query form one step, so an error in either is reported in the
  // same way.
  ServiceAnswer r = callService([&] { q.SetNFeChave(chave); q.Executar(); }, [&] { return q.InternalErrorCode; });
  a.failure = r.failure;
  a.connection = r.connection;
  if (!a.failure.empty()) return a;
  a.cStat = q.cStat;
  a.reason = q.XMotivo.empty() ? q.Msg : q.XMotivo;
  // The document's situation with the events the authority holds of it.
  if (q.cStat == 100 || q.cStat == 101 || q.cStat == 150 || q.cStat == 151 || q.cStat == 110 || q.cStat == 217) {
    // Held here means that the query was answered. That includes 217, a key the authority does not
    // have.
    a.outcome = Outcome::Held;
    for (const std::string& e : q.Eventos()) a.events.push_back(heldEventOf(e));
  } else {
    // Any other code is reported as a failure with its code and reason, so the caller does not
    // take it for "no events".
    a.failure = "Código de retorno: " + std::to_string(q.cStat) + "\rMotivo: " + a.reason;
  }
  return a;
}

// The correction letter of an authorised NF-e on the event road: what it sends and
// asks of the NF-e's component; the rest is every invoice's letter.
class TControllerFaturamentoNFE::Carta : public CartaCorrecaoSaida {
 public:
  // Keeps a reference to the worker and shares its invoice and component, so the letter must not
  // outlive the worker.
  Carta(TControllerFaturamentoNFE& w, std::string texto) : CartaCorrecaoSaida(*w.fsaida, std::move(texto)), w_(w) {}

  // The NF-e event layout numbers an invoice's letters from 1 to 20: a later one is
  // refused by the authority, so it is not signed.
  static constexpr int kUltimaSequencia = 20;

  EventAnswer send(int sequencia, const std::function<void(const std::string&)>& keep) override {
    // With a sequence of 21 this returns before a batch number is drawn or an event is built. The
    // failure text reaches the road in place of an answer.
    if (sequencia > kUltimaSequencia) {
      EventAnswer a;
      a.failure = kExcedeuCartas;
      return a;
    }
    invoicing::TSaida& s = *w_.fsaida;
    nfe::TZAZiNFe& c = *w_.fZAZiNFe;
    // The batch number is drawn anew for each letter sent.
    const std::int32_t lote = persistence::TGerar::GerarCodigo("cartacorrecao");
    nfe::TInfEvento& ev = novoEvento(c, s, dfe::TZAZiTipoEvento::teCCe);
    ev.setcOrgao(orgao());
    ev.nSeqEvento = sequencia;
    ev.versaoEvento = "1.00";
    ev.detEvento.xCorrecao = texto_;
    ev.detEvento.setxCondUso("");
    return enviarEventoNFe(c, lote, keep);
  }

  EventAnswer query(const EventCopy& guardada) override {
    CarregarXML(*w_.fsaida, *w_.fZAZiNFe);
    // Asks by the key of the kept event and not by the invoice's current key, so the answer
    // concerns the document the letter was signed for.
    return w_.consultarEventos(guardada.key);
  }

 private:
  TControllerFaturamentoNFE& w_;
};

void TControllerFaturamentoNFE::cartaCorrecao() {
  invoicing::TSaida& s = *fsaida;
  // Checked before the text is asked for, so nobody writes a letter that could not be sent.
  conferirLimiteCartas(s, Carta::kUltimaSequencia);
  std::string texto;
  // 1000 is the length the NF-e event layout allows for the correction text.
  if (!GerarTextoEvento(texto, 1000)) return;
  Carta carta(*this, texto);
  // The sequence follows the letters recorded and the ones the authority holds; a
  // letter whose answer was lost is settled by the query before a new one is signed.
  if (EventRoad(carta).run() != EventEnd::Recorded) return;
  core::Interaction& pessoa = session().interaction();
  // The letter is registered and recorded: printing and mailing it cannot undo that.
  try {
    recarregar();
    // Printed from the letter as it was recorded, found by the code the road gave it, and not from
    // the event still held in the component.
    const std::string xml = persistence::TGetSQL::getStr(
        "select dsxml from cartacorrecao where cdempresa = :e and cdcartacorrecao = :c",
        {{"e", session().cdempresa()}, {"c", carta.cdcarta()}});
    CarregarXML(s, *fZAZiNFe);
    // Cleared so that the form shows this letter alone and not the event just sent.
    fZAZiNFe->EventoNFe.Evento.Clear();
    fZAZiNFe->EventoNFe.LerXMLFromString(xml);
    ImprimirEventoNFe(*fZAZiNFe, true, true);
  } catch (const std::exception& e) {
    pessoa.error(persistence::MensagemErro(e));
  }
  // Stands outside the try, so the e-mail is offered even when the printing failed.
  emailCartaCorrecao(carta.cdcarta());
}

void TControllerFaturamentoNFE::EnviarEmailCartaCorrecao(std::int32_t acdsaida, std::int32_t acdcartacorrecao) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  w.emailCartaCorrecao(acdcartacorrecao);
}

void TControllerFaturamentoNFE::emailCartaCorrecao(std::int32_t acdcartacorrecao) {
  invoicing::TSaida& s = *fsaida;
  // The function passed in makes the attachments for the letter it is given: the event's XML, then
  // its PDF.
  enviarEmailCarta(s, acdcartacorrecao, [&](const TCartaCorrecao& c) {
    const std::filesystem::path pasta = platform::os::userTempDir();
    // The letter's code is part of the name, so two letters of one invoice do not overwrite each
    // other: letter 12 gives the 44 digits followed by "-12ProcEventoNFe.xml".
    const std::filesystem::path xml =
        pasta / (platform::dfe::onlyDigits(s.nuchavenfe) + "-" + std::to_string(c.cdcartacorrecao) + "ProcEventoNFe.xml");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is attached.
    std::ofstream(xml, std::ios::binary) << c.dsxml;
    CarregarXML(s, *fZAZiNFe);
    fZAZiNFe->EventoNFe.Evento.Clear();
    fZAZiNFe->EventoNFe.LerXMLFromString(c.dsxml);
    const std::string pdf = GerarPDFEventoNFe(*fZAZiNFe, pasta);
    std::vector<std::string> arquivos{xml.string()};
    // Without a PDF the letter still goes out, with its XML alone.
    if (!pdf.empty()) arquivos.push_back(pdf);
    return arquivos;
  });
}

void TControllerFaturamentoNFE::Enviar_emailcartacorrecao(std::int64_t anusaida, const std::vector<std::string>& filename,
                                                          const std::string& email1) {
  enviarEmailCartaCorrecao(anusaida, filename, email1);
}

// ---------------------------------------------------------------- status, validation, register

void TControllerFaturamentoNFE::StatusServico() {
  TControllerFaturamentoNFE w;
  nfe::TNFeStatusServico& st = w.fZAZiNFe->WebServices().StatusServico;
  st.Executar();
  // The authority's reason is shown when there is one, else the component's own message.
  session().interaction().inform(st.xMotivo.empty() ? st.Msg : st.xMotivo);
}

void TControllerFaturamentoNFE::Validar(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  // An NFC-e is validated in the emission form of the company's settings, where 0 counts as 1.
  // Only this worker's component is changed.
  if (s.nudocfiscalicms == "65") {
    const std::int32_t forma = TDfeZazi::sessao().nfe.cdformaemissaonfce;
    w.fZAZiNFe->Configuracoes.Geral.FormaEmissao = TDfeZazi::ObterTpcnTipoEmissao(forma == 0 ? 1 : forma);
  }
  // Filled, signed and validated as the invoice stands: nothing written.
  w.preparar(false, true);
  if (w.fZAZiNFe->NotasFiscais.Count() == 0) return;
  session().interaction().ask(core::MessageKind::Information, "Chave: " + w.fZAZiNFe->NotasFiscais.Items(0).NumID(),
                              core::ButtonOk, w.fexibe);
  // The preview: the authorised document when there is one, else the one just made.
  if (!TModelSaidaXML::dsxml(s.cdsaida, kXmlAutorizadoConsulta).empty()) CarregarXML(s, *w.fZAZiNFe);
  // Counted again because CarregarXML clears the component before loading, which also drops the
  // document just built.
  if (w.fZAZiNFe->NotasFiscais.Count() == 0) return;
  ImprimirDocumentoNFe(s.tpsaida.nucasadecimalquantidade, s.tpsaida.nucasadecimalvlunitario, *w.fZAZiNFe, true, true,
                       "saida", s.nustdocumento == "02");
}

void TControllerFaturamentoNFE::ConsultaCadastro(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  core::Interaction& pessoa = session().interaction();
  const std::string ufDestinatario = persistence::TGetSQL::getStr("select sguf from uf where cduf = :c",
                                                                  {{"c", s.cdufdestinatario()}});
  auto uf = pessoa.askText("WebServices Consulta Cadastro", "UF do Documento a ser Consultado: (" + ufDestinatario +
                                                               ")",
                           false);
  if (!uf) return;
  // A blank answer takes the recipient's state, while closing the dialog ended the query above.
  std::string estado = core::trimBlanks(*uf).empty() ? ufDestinatario : core::trimBlanks(*uf);
  std::string documento;
  // The recipient's document is proposed only for the recipient's own state; for another state the
  // person has to type one.
  if (estado == ufDestinatario) s.nucnpjdestinatario(documento);
  auto d = pessoa.askText("WebServices Consulta Cadastro", "Documento(CNPJ)" +
                                                               (documento.empty() ? "" : " (" + documento + ")"),
                          false);
  if (!d) return;
  // An entry without a digit keeps the proposed document.
  if (!platform::dfe::onlyDigits(*d).empty()) documento = *d;
  documento = platform::dfe::onlyDigits(documento);
  nfe::TNFeConsultaCadastro& c = w.fZAZiNFe->WebServices().ConsultaCadastro;
  const std::string antes = w.fZAZiNFe->Configuracoes.WebServices.UF;
  // Puts the component's state back on every way out, including an error raised by the query.
  struct Restaurar {
    nfe::TZAZiNFe& n;
    std::string uf;
    ~Restaurar() { n.Configuracoes.WebServices.UF = uf; }
  } restaurar{*w.fZAZiNFe, antes};
  w.fZAZiNFe->Configuracoes.WebServices.UF = estado;
  c.UF = estado;
  // The length decides the kind: "123.456.789-09" has 11 digits and goes as a CPF, while a CNPJ
  // has 14.
  if (documento.size() < 12) c.SetCPF(documento);
  else c.SetCNPJ(documento);
  c.Executar();
  ExibirXMLEmArvore("Consulta Cadastro", c.RetWS);
}

void TControllerFaturamentoNFE::ConsultarReceita(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  std::string chave;
  if (CarregarXML(s, *w.fZAZiNFe) && w.fZAZiNFe->NotasFiscais.Count() > 0 && s.nustdocumento != "99") {
    // The invoice's key is used when its authorised document is stored. In "99", or without that
    // document, the key comes from one built below.
    chave = s.nuchavenfe;
  } else {
    // Not a trial run, unlike in Consulta and Validar: the receivables may be adjusted here, after
    // a question to the person.
    w.preparar(false);
    if (w.fZAZiNFe->NotasFiscais.Count() > 0) chave = w.fZAZiNFe->NotasFiscais.Items(0).NumID();
  }
  if (core::lowerAscii(chave.substr(0, std::min<std::size_t>(3, chave.size()))) == "nfe") chave = chave.substr(3);
  // The key is copied or shown before the page is opened, so the person has it even when the page
  // setting is missing.
  if (dialogosNFe().copiar) dialogosNFe().copiar(chave);
  else session().interaction().inform("Chave: " + chave);
  const std::string pagina = persistence::installationSetting(kSettingPaginaNFeNacional);
  if (pagina.empty() || !platform::os::openUrl(pagina))
    throw core::ValidationError("O endereço da consulta pública de NF-e não está configurado nesta instalação (" +
                                std::string(kSettingPaginaNFeNacional) + ").");
}

// ---------------------------------------------------------------- manifestation and distribution

namespace {

// The recipient's manifestation of a received NF-e: one event to the national
// environment (cOrgao 91) from the company, at the workstation's time.
class ManifestacaoNFe final : public ManifestacaoDestinatario {
 public:
  // The base is built first, so chave() can already use the record it was given.
  explicit ManifestacaoNFe(TRecordManifestarDFE& registro) : ManifestacaoDestinatario(registro), chave_(chave()) {}

 protected:
  EventAnswer enviar(const std::string& tipo, const std::string& justificativa,
                     const std::function<void(const std::string&)>& keep) override {
    // The event is filled here and not by novoEvento, which needs an outgoing invoice; a received
    // document has none.
    nfe::TZAZiNFe& c = *w_.fZAZiNFe;
    c.EventoNFe.Evento.Clear();
    nfe::TInfEvento& ev = c.EventoNFe.Evento.New().InfEvento;
    ev.setcOrgao(91);
    ev.chNFe = chave_;
    ev.CNPJ = cnpjEmpresa();
    ev.dhEvento = app::agoraLocal();
    ev.nSeqEvento = 1;
    ev.detEvento.xJust = justificativa;
    // Three codes are matched by name, and every other one falls to teManifDestOperNaoRealizada,
    // so a new event type needs its own branch here.
    ev.tpEvento = tipo == "210210"   ? dfe::TZAZiTipoEvento::teManifDestCiencia
                  : tipo == "210220" ? dfe::TZAZiTipoEvento::teManifDestDesconhecimento
                  : tipo == "210200" ? dfe::TZAZiTipoEvento::teManifDestConfirmacao
                                     : dfe::TZAZiTipoEvento::teManifDestOperNaoRealizada;
    // The raw answer goes into resposta_ as well, and is filled even when the send fails.
    return enviarEventoNFe(c, registro_.nulote, keep, &resposta_);
  }

 private:
  TControllerFaturamentoNFE w_;
  std::string chave_;
};

}  // namespace

bool TControllerFaturamentoNFE::ManifestarDFE(TRecordManifestarDFE& registro) {
  ManifestacaoNFe manifestacao(registro);
  const EventEnd fim = EventRoad(manifestacao).run();
  // An end of Nothing counts as success, just like a recorded event.
  return fim == EventEnd::Recorded || fim == EventEnd::Nothing;
}

void TControllerFaturamentoNFE::Ciencia(std::int32_t acdchavedfe) {
  // Fills a record for a single key, in batch 1, and sends it down the same road as any other
  // manifestation. The boolean result is not used.
  TRecordManifestarDFE r;
  r.cdtpeventodistribuicaodfe = 1;
  r.cdchavedfe = acdchavedfe;
  r.nulote = 1;
  ManifestarDFE(r);
}

void TControllerFaturamentoNFE::DistribuicaoDFE() {
  // The worker serves only for its configured component; no invoice is loaded.
  TControllerFaturamentoNFE w;
  TControllerFaturamentoNFEDistribuicao::Processar(*w.fZAZiNFe);
}

}  // namespace orvane::einvoice
