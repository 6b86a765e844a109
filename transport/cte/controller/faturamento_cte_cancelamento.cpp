// The cancellation event of an authorised CT-e.
#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/common/leitura.h"
#include "dfe/cte/webservices/webservices.h"
#include "einvoice/issue/controller/issue_road.h"
#include "platform/dfe/xml.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/uf.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/controller/faturamento_cte_estrada.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace c = ::orvane::dfe::cte;
namespace db = platform::db;
using persistence::session;

namespace {

// Keeps digits and upper-case letters, so a CNPJ with letters survives while its punctuation goes:
// "12.345.678/0001-95" becomes "12345678000195". A lower-case letter is dropped, not converted.
std::string cancelamentoDigitos(const std::string& t) {
  std::string r;
  for (char ch : t)
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) r += ch;
  return r;
}

// Two-digit year, then two-digit month, the form a key carries in positions 3 to 6: March 2024
// gives "2403".
std::string cancelamentoAnoMes(core::Date d) {
  const core::CivilDateTime c = d.dateTime().civil();
  char b[8];
  std::snprintf(b, sizeof b, "%02d%02d", c.year % 100, c.month);
  return b;
}

}  // namespace

// Compares the stored key with the loaded document's protocol, then with the row's issue month and
// number, and throws at the first mismatch. It reads document 0 of the component, so `carregarXML`
// must have run before it.
void TControllerFaturamentoCTe::conferirChave() const {
  const TCte& t = *fcte;
  std::string chaveXml = FZAZiCTe->Conhecimentos.Items(0).CTe().procCTe.chCTe;
  // The row holds the bare key, so a leading "CTe" has to go before the two can be compared.
  if (core::startsWithIgnoreCase(chaveXml, "cte")) chaveXml = chaveXml.substr(3);
  const std::string& chave = t.nuchavenfe;
  if (chave != chaveXml)
    throw core::ValidationError("A chave do xml do cte (" + chaveXml + ") " + "é diferente da chave armazenada no banco (" +
                                chave + ").\r" + "Favor entrar em contato com a Orvane para reportar o erro.");
  const std::string anomes = cancelamentoAnoMes(t.dtemissao);
  // Positions 3 to 6 follow the two-digit state code. The size test keeps `substr` from throwing
  // on a short key; the blank result then fails the comparison below and the person gets the
  // validation message.
  const std::string naChave = chave.size() >= 6 ? chave.substr(2, 4) : std::string();
  if (anomes != naChave)
    throw core::ValidationError("Número da Chave Eletrônica inválido.\rO ano e mês da data de emissão (" + anomes +
                                ") não confere com a posição 3 até a 6 (" + naChave + ").");
  std::string numero = std::to_string(t.nucte);
  // Pads to the nine digits the key uses: 1234 becomes "000001234". The size test keeps the
  // unsigned subtraction from wrapping when the number has more than nine digits.
  numero = std::string(numero.size() < 9 ? 9 - numero.size() : 0, '0') + numero;
  const std::string numeroNaChave = chave.size() >= 34 ? chave.substr(25, 9) : std::string();
  if (numero != numeroNaChave)
    throw core::ValidationError("Número da Chave Eletrônica inválido.\rO número (" + numero + ") " +
                                "do cte não confere com a posição 26 até a 34 (" + numeroNaChave + ").");
}

// Checks and the person's confirmation come first, then the stored document is loaded and compared
// with the row, and only then is the justification asked. The event itself goes out through
// `IssueRoad`, which calls back `Estrada::sendCancellation`. False means the person gave up or the
// road did not end in a cancellation; a failed check leaves as an exception.
bool TControllerFaturamentoCTe::CancelarCte(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  TCte& t = *w.fcte;
  core::Interaction& pessoa = session().interaction();
  t.VerificarSePodeCancelar();
  if (!pessoa.confirm("Tem certeza que deseja cancelar o CTE " + std::to_string(t.nucte) + "?")) return false;
  w.carregarXML();
  if (t.nustdocumento != stcte::naoEnviado) w.conferirChave();
  std::string justificativa;
  // The cancellation event's justification takes 15 to 255 characters.
  if (!einvoice::GerarTextoEvento(justificativa, 255)) return false;

  c::Conhecimento& doc = w.FZAZiCTe->Conhecimentos.Items(0);
  // The key sent is the one of the signed document, taken from its Id without the "CTe" prefix: 47
  // characters become 44.
  std::string chave = doc.CTe().infCTe.Id;
  if (core::startsWithIgnoreCase(chave, "cte")) chave = chave.substr(3);
  einvoice::SignedCopy autorizado = einvoice::signedCopyOf(t.dsxml, "CTe");
  autorizado.key = chave;
  // Under the CT-e's sending mark: two workstations never cancel it at once.
  einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), Estrada::Marca(acdcte),
                                  session().cdcomputador());
  Estrada estrada(w);
  estrada.cancelamento();
  // The processed event, the key and the cancellation of the CT-e in one
  // transaction; a lost answer or an event registered already is settled by the query.
  einvoice::IssueRoad road(estrada);
  if (road.cancel(autorizado, core::trimBlanks(justificativa)) != einvoice::RoadEnd::Cancelled) return false;
  // When a query settled it, the cancellation was not confirmed by an event answer of this call,
  // so the person gets a message instead of the answer tree.
  if (road.foundByQuery())
    pessoa.inform("Cancelamento já foi registrado na Receita Federal.\rO sistema vai processar a consulta do CTE.");
  else
    einvoice::ExibirXMLEmArvore("Cancelar CTE na SEFAZ", w.FZAZiCTe->WebServices().EnvEvento.RetWS);
  return true;
}

// Builds the single cancellation event in the component, sends it and translates the authority's
// status into the outcome the road acts on. It needs the authorised document loaded as document 0,
// because the protocol comes from there.
einvoice::ServiceAnswer TControllerFaturamentoCTe::Estrada::sendCancellation(const einvoice::SignedCopy& autorizado,
                                                                             const std::string& justificativa) {
  c::Conhecimento& doc = w_.FZAZiCTe->Conhecimentos.Items(0);
  c::TEventoCTe& eventos = w_.FZAZiCTe->EventoCTe;
  // Events left in the component would go in the same request, and `Evento[0]`, read after the
  // send, would not be this one.
  eventos.Evento.Clear();
  c::TInfEvento& ev = eventos.Evento.New().InfEvento;
  ev.nSeqEvento = 1;
  ev.chCTe = autorizado.key;
  ev.CNPJ = cancelamentoDigitos(sessaoCte().Empresa().nucnpj);
  ev.dhEvento = session().serverTimestamp();
  ev.tpEvento = dfe::TZAZiTipoEvento::teCancelamento;
  ev.detEvento.xJust = justificativa;
  ev.detEvento.nProt = doc.CTe().procCTe.nProt;
  c::TCTeEnvEvento& envio = w_.FZAZiCTe->WebServices().EnvEvento;
  // Both lambdas capture by reference: `ok` is set inside the call, and the error code is read
  // when `callService` asks for it, not when the arguments are built.
  bool ok = false;
  einvoice::ServiceAnswer a =
      einvoice::callService([&] { ok = w_.FZAZiCTe->EnviarEvento(1); }, [&] { return envio.InternalErrorCode; });
  // A send that returns false without raising would otherwise carry no reason, so the component's
  // message becomes the failure.
  if (a.failure.empty() && !ok) a.failure = envio.Msg;
  // The answer of the event itself, not of its request.
  if (!envio.EventoRetorno) return a;
  const c::TRetEventoCTe& r = *envio.EventoRetorno;
  const c::TRetInfEvento& ri = eventos.Evento[0].RetInfEvento;
  // The status inside the event's own answer wins. The outer one serves only when the list is
  // empty, as when the request is refused before the event is looked at.
  a.cStat = r.retEvento.Count() > 0 ? r.retEvento[0].RetInfEvento.cStat : r.cStat;
  a.reason = r.retEvento.Count() > 0 ? r.retEvento[0].RetInfEvento.xMotivo : r.xMotivo;
  if ((a.cStat == 135 || a.cStat == 136) && !ri.XML.empty()) {
    a.outcome = einvoice::Outcome::Cancelled;
    a.key = cancelamentoDigitos(ri.chCTe);
    a.event = ri.XML;
    a.eventProtocol = ri.nProt;
  } else if (a.cStat == 631) {
    // 631 means the authority already has this event. It is kept apart from a rejection so that
    // the road can settle it by asking.
    a.outcome = einvoice::Outcome::Held;
  } else if (a.cStat != 0) {
    // Any other status is a refusal. With status 0 the outcome stays as `callService` gave it.
    a.outcome = einvoice::Outcome::Rejected;
  }
  return a;
}

namespace {

// A field of the kept event's information element.
std::string desacordoCampo(const std::string& xml, const char* tag) {
  // Returns blank both for a missing element and for XML that cannot be parsed, so callers cannot
  // tell the two apart and must handle a blank value.
  try {
    const platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(xml);
    const platform::dfe::XmlElement inf = d.root().find("infEvento");
    const platform::dfe::XmlElement f = inf ? inf.find(tag) : platform::dfe::XmlElement();
    return f ? core::trimControl(f.text()) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// The table name and row number here match `nmtabela` and `cddocumento` in `dfeevento`, which
// `Desacordo` queries and updates directly. Change them together.
einvoice::MarcaEnvio desacordoMarca(std::int32_t cd) {
  return einvoice::MarcaEnvio{"ctedesacordo", cd,
                              "O desacordo deste CT-e está sendo enviado por outra estação.\rAguarde o fim do envio e "
                              "confirme o desacordo de novo."};
}

}  // namespace

// The disagreement of the company, as taker, with a CT-e of another carrier: only the
// taker registers it, once per sequence. A lost answer is settled by the CT-e's events
// at the row's authority; where that authority lists nothing of the key (a CT-e it
// does not hold), the kept event is sent again as it was signed: registered now, or
// refused as held (631), it is at the authority once.
class TControllerFaturamentoCTe::EventoDesacordo : public einvoice::RoadEvent {
 public:
  EventoDesacordo(TControllerFaturamentoCTe& w, std::int32_t cd, std::int32_t cduf, std::string chave,
                  std::string observacao)
      : w_(w), cd_(cd), cduf_(cduf), chave_(std::move(chave)), observacao_(std::move(observacao)) {}

  einvoice::MarcaEnvio mark() const override { return desacordoMarca(cd_); }
  // The layout's code for the service-disagreement event; it must agree with the
  // `tePrestDesacordo` set in `enviar`.
  std::string type() const override { return "610110"; }

  // A first send is stamped with the current server time, and `keep` is handed on so the signed
  // event is stored before it is transmitted.
  einvoice::EventAnswer send(int seq, const std::function<void(const std::string&)>& keep) override {
    return enviar(seq, chave_, session().serverTimestamp(), observacao_, keep);
  }

  // Settles a kept event whose answer was lost. An inconclusive query, or one that lists events,
  // is returned as it came; only a conclusive query with no events leads to sending the kept event
  // again.
  einvoice::EventAnswer query(const einvoice::EventCopy& kept) override {
    einvoice::EventAnswer q = w_.consultarEventos(kept.key);
    if (q.outcome == einvoice::Outcome::None || !q.events.empty()) return q;
    // Nothing listed of the key: the kept event again, with what it was signed with.
    core::DateTime quando;
    try {
      quando = dfe::leitura::DataHora(desacordoCampo(kept.xml, "dhEvento"), "dhEvento");
    } catch (const std::exception& e) {
      // Without the original time the same event cannot be rebuilt, so nothing is sent and the
      // matter stays undecided, with the reason in `failure`.
      q.outcome = einvoice::Outcome::None;
      q.failure = std::string("O evento guardado não pôde ser lido: ") + e.what();
      return q;
    }
    // Sequence, key, time and text come from the kept copy, not from this row: the copy may have
    // been taken over from an earlier request with another text. No `keep` is passed, as the event
    // is stored already.
    einvoice::EventAnswer a =
        enviar(kept.sequence, kept.key, quando, desacordoCampo(kept.xml, "xObs"), nullptr);
    if (a.outcome == einvoice::Outcome::Held) {
      // Held already: the kept event, registered before (the authority does not give
      // its protocol again).
      a.outcome = einvoice::Outcome::Authorised;
      a.event = einvoice::HeldEvent{};
      a.event.key = kept.key;
      a.event.type = kept.type;
      a.event.sequence = kept.sequence;
      a.event.cStat = a.cStat;
      a.event.reason = a.reason;
      a.event.processed = kept.xml;
    }
    return a;
  }

  // Writes inside the caller's transaction and does not commit. `tsevento` receives the time the
  // event was signed with, and the registration time only when the kept copy cannot be read.
  void record(db::Transaction& tr, const einvoice::EventCopy& copia, const einvoice::HeldEvent& h) override {
    core::DateTime quando = h.registered;
    try {
      quando = dfe::leitura::DataHora(desacordoCampo(copia.xml, "dhEvento"), "dhEvento");
    } catch (const std::exception&) {
    }
    // The protocol is written as null when there is none, as for an event settled by 631.
    tr.execute("update ctedesacordo set tsevento = :t, nuprotocolo = :p, dsxml = :x where cdempresa = :e and "
               "cdctedesacordo = :c",
               {{"t", quando},
                {"p", h.protocol.empty() ? core::Value() : core::Value(h.protocol)},
                {"x", h.processed},
                {"e", session().cdempresa()},
                {"c", cd_}});
  }

  void tellPending(const std::string& why) override {
    session().interaction().warn(
        "O evento de desacordo não teve resposta da SEFAZ:\r" + why +
        "\rO evento assinado foi guardado: confirme o desacordo deste CT-e de novo para que o sistema consulte na "
        "SEFAZ o que ela registrou antes de qualquer novo envio.");
  }

  void tellRejection(const einvoice::EventAnswer& a) override {
    session().interaction().ask(core::MessageKind::Error,
                                "O evento de desacordo não foi registrado na SEFAZ:\r" +
                                    (!a.failure.empty() ? a.failure
                                                        : std::to_string(a.cStat) + " - " + a.reason),
                                core::ButtonOk, "Desacordo");
  }

 private:
  // The common path of the first send and the repeat: fills one event, sends it and turns the
  // event's own status into an outcome.
  einvoice::EventAnswer enviar(int seq, const std::string& chave, core::DateTime quando, const std::string& obs,
                               const std::function<void(const std::string&)>& keep) {
    c::TZAZiCTe& comp = *w_.FZAZiCTe;
    c::TEventoCTe& eventos = comp.EventoCTe;
    eventos.Evento.Clear();
    c::TInfEvento& ev = eventos.Evento.New().InfEvento;
    ev.nSeqEvento = seq;
    // The state code inside the event and the `UF` that `Desacordo` sets for the web service both
    // come from the row's `cduf`; they must keep naming the same state.
    ev.setcOrgao(cduf_);
    ev.chCTe = chave;
    // Upper-cased first, because the filter would drop lower-case letters of the CNPJ.
    ev.CNPJ = cancelamentoDigitos(core::upperAscii(sessaoCte().Empresa().nucnpj));
    ev.dhEvento = quando;
    ev.tpEvento = dfe::TZAZiTipoEvento::tePrestDesacordo;
    ev.detEvento.xOBS = core::trimBlanks(obs);
    comp.BeforeTransmit = keep;
    // Clears the hook on every way out, exceptions included, so a later transmission by this
    // component does not call this event's `keep`.
    struct Solta {
      c::TZAZiCTe& c;
      ~Solta() { c.BeforeTransmit = nullptr; }
    } solta{comp};
    c::TCTeEnvEvento& envio = comp.WebServices().EnvEvento;
    const einvoice::ServiceAnswer r =
        einvoice::callService([&] { comp.EnviarEvento(1); }, [&] { return envio.InternalErrorCode; });
    einvoice::EventAnswer a;
    a.failure = r.failure;
    a.connection = r.connection;
    // With no event answer there is nothing to decide from; the caller receives just the failure
    // and the connection flag.
    if (!envio.EventoRetorno) return a;
    // The event's own answer decides, not that of the request.
    const c::TRetEventoCTe& ret = *envio.EventoRetorno;
    const c::TRetInfEvento& ri = eventos.Evento[0].RetInfEvento;
    a.cStat = ret.retEvento.Count() > 0 ? ret.retEvento[0].RetInfEvento.cStat : ret.cStat;
    a.reason = ret.retEvento.Count() > 0 ? ret.retEvento[0].RetInfEvento.xMotivo : ret.xMotivo;
    if ((a.cStat == 135 || a.cStat == 136) && !ri.XML.empty()) {
      a.outcome = einvoice::Outcome::Authorised;
      a.event = einvoice::heldEventOf(ri.XML);
      a.event.protocol = ri.nProt;
      a.event.registered = ri.dhRegEvento;
      // Once a status has decided the outcome, leftover failure text must go: `tellRejection`
      // shows `failure` in preference to the status and reason.
      a.failure.clear();
    } else if (a.cStat == 631) {
      a.outcome = einvoice::Outcome::Held;
      a.failure.clear();
    } else if (a.cStat != 0) {
      a.outcome = einvoice::Outcome::Rejected;
      a.failure.clear();
    }
    return a;
  }

  TControllerFaturamentoCTe& w_;
  std::int32_t cd_, cduf_;
  std::string chave_, observacao_;
};

// Reads the request, takes over the kept event of an earlier request for the same key, points the
// component at the row's state and runs the event road. The database blocks end before the road
// starts, so neither transaction stays open during the exchange with the authority.
bool TControllerFaturamentoCTe::Desacordo(std::int32_t acdctedesacordo) {
  TControllerFaturamentoCTe w;
  const std::int64_t e = session().cdempresa();
  std::int32_t cduf = 0;
  std::string chave, observacao;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cduf, nuchavenfe, dsobservacao from ctedesacordo where cdempresa = :e and "
                         "cdctedesacordo = :c");
    st.setAll({{"e", e}, {"c", acdctedesacordo}});
    st.execute();
    if (!st.fetch()) throw core::ValidationError("Desacordo inexistente no banco de dados.");
    cduf = static_cast<std::int32_t>(st.asInt64(0));
    chave = st.asString(1);
    observacao = st.asString(2);
  }
  // The event's statement takes at most 255 characters; a longer one is refused with its
  // length before anything is signed, as the cancellation's justification is.
  if (const std::size_t tamanho = core::utf8Length(core::trimBlanks(observacao)); tamanho > 255)
    throw core::ValidationError("O texto do evento tem " + std::to_string(tamanho) +
                                " caracteres; a SEFAZ aceita no máximo 255.");
  {
    // An earlier request of this key whose answer was lost (the dialog records each
    // confirmation as a request of its own): its kept event is settled on this one,
    // never sent beside a new one.
    db::Transaction tr(session().confire());
    // Looks for another request of this key that has a kept event, and only when this row has none
    // of its own. If requests 7 and 9 have one and this is 12, the highest, 9, is chosen.
    db::Statement st(
        tr,
        "select first 1 d.cdctedesacordo from ctedesacordo d join dfeevento v on v.cdempresa = d.cdempresa and "
        "v.nmtabela = 'ctedesacordo' and v.cddocumento = d.cdctedesacordo where d.cdempresa = :e and d.nuchavenfe = "
        ":k and d.cdctedesacordo <> :c and not exists (select 1 from dfeevento p where p.cdempresa = d.cdempresa and "
        "p.nmtabela = 'ctedesacordo' and p.cddocumento = :c) order by d.cdctedesacordo desc");
    st.setAll({{"e", e}, {"k", chave}, {"c", acdctedesacordo}});
    st.execute();
    const std::int64_t anterior = st.fetch() ? st.asInt64(0) : 0;
    st.closeCursor();
    if (anterior != 0) {
      // Checked under the earlier row's mark, since another workstation may still be sending that
      // event.
      einvoice::TReservaEnvio::Conferir(tr, e, desacordoMarca(static_cast<std::int32_t>(anterior)),
                                        session().cdcomputador());
      // Just the owner changes; the signed event stays as it was. The road then finds it as this
      // row's own pending event and the earlier request no longer has it.
      tr.execute("update dfeevento set cddocumento = :c where cdempresa = :e and nmtabela = 'ctedesacordo' and "
                 "cddocumento = :a",
                 {{"c", acdctedesacordo}, {"e", e}, {"a", anterior}});
    }
    tr.commit();
  }
  // The event and its query go to the authority of the row's state.
  auto& ws = w.FZAZiCTe->Configuracoes.WebServices;
  // Restores the previous state on return or exception. It holds a reference into the
  // configuration of `w`, which is declared earlier and therefore outlives it.
  struct Volta {
    std::string& uf;
    std::string antes;
    ~Volta() { uf = antes; }
  } volta{ws.UF, ws.UF};
  ws.UF = sessaoCte().Uf().sguf(cduf);
  EventoDesacordo evento(w, acdctedesacordo, cduf, chave, observacao);
  const einvoice::EventEnd fim = einvoice::EventRoad(evento).run();
  // `Nothing` counts as success as well as `Recorded`; every other end returns false.
  return fim == einvoice::EventEnd::Recorded || fim == einvoice::EventEnd::Nothing;
}

}  // namespace orvane::transport
