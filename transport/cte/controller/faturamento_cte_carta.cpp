// The correction letter of a CT-e.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/empresa.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/xml.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/controller/faturamento_cte_estrada.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace c = ::orvane::dfe::cte;
namespace db = platform::db;
using persistence::session;

namespace {

// Keeps ASCII digits and capital letters and drops the rest, so "ab.1/2-C" gives "12C". Lowercase
// letters are lost too, which is why the caller upper-cases the text first.
std::string cartaDigitos(const std::string& t) {
  std::string r;
  for (char ch : t)
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) r += ch;
  return r;
}

// The counter on the CT-e's own row, raised by Carta::record each time a higher sequence is
// recorded. The company comes from the session.
std::int64_t cartaSequencia(std::int32_t cdcte) {
  return persistence::TGetSQL::getInt("select nseqevento from cte where cdempresa = :e and cdcte = :c",
                                      {{"e", session().cdempresa()}, {"c", cdcte}});
}

}  // namespace

// One callback for the whole process, created at the first call and handed out by reference so
// that a caller can assign it. Until then it is empty, and GerarCartaCorrecaoCTE returns false.
TControllerFaturamentoCTe::DialogoCarta& TControllerFaturamentoCTe::dialogoCarta() {
  static DialogoCarta d;
  return d;
}

// The single form of a corrected value: enviarCarta measures this text and Carta::send transmits
// it. Both must keep using it, or the length checked would not be the length sent.
std::string TControllerFaturamentoCTe::ValorCorrecao(const std::string& valor) {
  return core::upperLatin(app::TXStr::RetiraAcentos(valor, false));
}

// Loads the CT-e into a controller of its own, lets the dialog fill the corrections and hands them
// to enviarCarta. A dialog that is not set, one that returns false and one that leaves no
// corrections all end in false with nothing sent.
bool TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  // Refuses before the user types anything: a counter of 98 still passes (99), a counter of 99
  // does not (100). It looks only at the CT-e's row; send repeats the limit on the sequence
  // finally chosen.
  if (cartaSequencia(acdcte) + 1 > 99)
    throw core::ValidationError("Excedeu o número de carta de correção para este Ct-e.");
  std::vector<TCorrecaoCte> correcoes;
  if (!dialogoCarta() || !dialogoCarta()(acdcte, w.fcte->nucte, w.fcte->nuchavenfe, correcoes) || correcoes.empty())
    return false;
  return w.enviarCarta(correcoes);
}

namespace {

// A missing tag reads as an empty string, so record needs no separate test for each field.
std::string cartaCampoXml(platform::dfe::XmlElement e, const char* tag) {
  platform::dfe::XmlElement f = e.child(tag);
  return f ? core::trimControl(f.text()) : std::string();
}

}  // namespace

// Asks for the CT-e by its key and turns the answer into the road's terms. Failure text arises in
// two ways: the call itself failed, or it was answered with a status outside the accepted list.
einvoice::EventAnswer TControllerFaturamentoCTe::consultarEventos(const std::string& chave) {
  c::TCTeConsulta& q = FZAZiCTe->WebServices().Consulta;
  einvoice::EventAnswer a;
  const einvoice::ServiceAnswer r =
      einvoice::callService([&] { q.SetCTeChave(chave); q.Executar(); }, [&] { return q.InternalErrorCode; });
  a.failure = r.failure;
  a.connection = r.connection;
  // Leaves before the status is read, so that a call without an answer carries no status of the
  // query object into the result.
  if (!a.failure.empty()) return a;
  a.cStat = q.cStat;
  a.reason = q.XMotivo;
  // The CT-e's situation with the events the authority holds of it.
  if (q.cStat == 100 || q.cStat == 101 || q.cStat == 110 || q.cStat == 150 || q.cStat == 217) {
    // Held with an empty list is a valid result: the authority answered for the CT-e and reported
    // no events.
    a.outcome = einvoice::Outcome::Held;
    for (std::size_t i = 0; i < q.procEventoCTe.Count(); ++i)
      a.events.push_back(einvoice::heldEventOf(q.procEventoCTe[i].RetEventoCTe.XML));
  } else {
    a.failure = "Código de retorno: " + std::to_string(q.cStat) + "\rMotivo: " + q.XMotivo;
  }
  return a;
}

// The correction letter of an authorised CT-e on the event road: its sequence follows
// the letters recorded and those the authority holds.
class TControllerFaturamentoCTe::Carta : public einvoice::RoadEvent {
 public:
  Carta(TControllerFaturamentoCTe& w, const std::vector<TCorrecaoCte>& correcoes) : w_(w), correcoes_(correcoes) {}

  einvoice::MarcaEnvio mark() const override { return Estrada::Marca(w_.fcte->cdcte); }
  // Names the same event kind that send sets as teCCe; the two must change together.
  std::string type() const override { return "110110"; }

  // Takes the higher of the letters table and the CT-e's counter, plus one: letters up to 2 and a
  // counter of 3 give 4. Reading both keeps a number from being used again when one source lags
  // behind.
  int nextSequence() override {
    const db::Params p{{"e", session().cdempresa()}, {"c", w_.fcte->cdcte}};
    const std::int64_t cartas = persistence::TGetSQL::getInt(
        "select coalesce(max(nseqevento), 0) from cartacorrecaocte where cdempresa = :e and cdcte = :c", p);
    return static_cast<int>(std::max(cartas, cartaSequencia(w_.fcte->cdcte))) + 1;
  }

  // Builds one event on the controller's component, transmits it and translates the answer into an
  // outcome. Nothing is written to the letter tables here; that is left to record.
  einvoice::EventAnswer send(int seq, const std::function<void(const std::string&)>& keep) override {
    // Needed besides the check in GerarCartaCorrecaoCTE, because this sequence can also come from
    // the letters table and so be higher than the counter suggested.
    if (seq > 99) throw core::ValidationError("Excedeu o número de carta de correção para este Ct-e.");
    c::TZAZiCTe& comp = *w_.FZAZiCTe;
    // This code serves only as the batch number of the transmission. The letter's row gets another
    // code from the same generator in record.
    const std::int32_t lote = persistence::TGerar::GerarCodigo("cartacorrecaocte");
    c::TEventoCTe& eventos = comp.EventoCTe;
    // The component outlives this call, and Evento[0] is read after sending, so the list must hold
    // this event alone.
    eventos.Evento.Clear();
    c::TInfEvento& ev = eventos.Evento.New().InfEvento;
    ev.chCTe = w_.fcte->nuchavenfe;
    ev.CNPJ = cartaDigitos(core::upperAscii(sessaoCte().Empresa().nucnpj));
    ev.dhEvento = session().serverTimestamp();
    ev.tpEvento = dfe::TZAZiTipoEvento::teCCe;
    ev.nSeqEvento = seq;
    ev.detEvento.setxCondUso({});
    for (const TCorrecaoCte& r : correcoes_) {
      c::TInfCorrecaoCollectionItem& i = ev.detEvento.infCorrecao.New();
      // Group and field travel as descriptions, not codes. Carta::record finds the codes again by
      // these same texts, so a description changed between sending and recording no longer
      // matches.
      i.grupoAlterado = persistence::TGetSQL::getStr(
          "select dscartacorrecaoctegrupo from cartacorrecaoctegrupo where cdcartacorrecaoctegrupo = :g",
          {{"g", r.cdcartacorrecaoctegrupo}});
      i.campoAlterado = persistence::TGetSQL::getStr(
          "select dscartacorrecaocteitem from cartacorrecaocteitem where cdcartacorrecaocteitem = :i",
          {{"i", r.cdcartacorrecaocteitem}});
      i.valorAlterado = ValorCorrecao(r.dsitcartacorrecaocte);
      // An item number below 1 is sent as 1: 0 becomes 1, 3 stays 3.
      i.nroItemAlterado = r.nuitem < 1 ? 1 : r.nuitem;
    }
    // The road's callback is reached through the component's hook, so it runs during EnviarEvento
    // and not from this method directly.
    comp.BeforeTransmit = keep;
    // Clears the hook on every way out, exceptions included. Otherwise a later transmission by the
    // same component would call a callback belonging to a finished operation.
    struct Solta {
      c::TZAZiCTe& c;
      ~Solta() { c.BeforeTransmit = nullptr; }
    } solta{comp};
    c::TCTeEnvEvento& envio = comp.WebServices().EnvEvento;
    const einvoice::ServiceAnswer r =
        einvoice::callService([&] { comp.EnviarEvento(lote); }, [&] { return envio.InternalErrorCode; });
    einvoice::EventAnswer a;
    a.failure = r.failure;
    a.connection = r.connection;
    // Without a parsed return only the failure and connection fields are filled, and no verdict on
    // the letter is given.
    if (!envio.EventoRetorno) return a;
    // The event's own answer decides, not that of the request.
    const c::TRetEventoCTe& ret = *envio.EventoRetorno;
    const c::TRetInfEvento& ri = eventos.Evento[0].RetInfEvento;
    // The status of the single event comes first; the status of the whole request stands in only
    // when the return lists no event.
    a.cStat = ret.retEvento.Count() > 0 ? ret.retEvento[0].RetInfEvento.cStat : ret.cStat;
    a.reason = ret.retEvento.Count() > 0 ? ret.retEvento[0].RetInfEvento.xMotivo : ret.xMotivo;
    // Acceptance needs the event's XML as well as the status, since the stored letter, its
    // protocol and its registration time are built from that event.
    if ((a.cStat == 135 || a.cStat == 136) && !ri.XML.empty()) {
      a.outcome = einvoice::Outcome::Authorised;
      a.event = einvoice::heldEventOf(ri.XML);
      a.event.protocol = ri.nProt;
      a.event.registered = ri.dhRegEvento;
      a.failure.clear();
    } else if (a.cStat == 631) {
      // Only the outcome is set; the list of events stays empty here. consultarEventos is the
      // method that fetches them.
      a.outcome = einvoice::Outcome::Held;
      a.failure.clear();
    } else if (a.cStat != 0) {
      // The event's own refusal, not the failure the component raised for it.
      a.outcome = einvoice::Outcome::Rejected;
      a.failure.clear();
    }
    return a;
  }

  // Asks with the key of the kept copy, so a letter kept by an earlier action is looked up under
  // the CT-e it was made for.
  einvoice::EventAnswer query(const einvoice::EventCopy& guardada) override {
    return w_.consultarEventos(guardada.key);
  }

  // Writes the counter, the letter and its items through the transaction received and does not
  // commit it. Sequence and corrections come from the kept copy, protocol and times from the
  // registered event.
  void record(db::Transaction& tr, const einvoice::EventCopy& copia, const einvoice::HeldEvent& h) override {
    const std::int64_t e = session().cdempresa();
    const std::int32_t cdcte = w_.fcte->cdcte;
    cdcarta_ = persistence::TGerar::GerarCodigo(tr, "cartacorrecaocte");
    // Held for enviarCarta, which writes it to a file and mails it once the road has ended.
    xml_ = h.processed;
    // The counter only rises: with 3 stored, recording sequence 2 changes nothing. An empty
    // counter counts as 0, so the first letter sets it.
    tr.execute("update cte set nseqevento = :s where cdempresa = :e and cdcte = :c and coalesce(nseqevento, 0) < :s",
               {{"s", copia.sequence}, {"e", e}, {"c", cdcte}});
    tr.execute("insert into cartacorrecaocte (cdempresa, cdcartacorrecaocte, cdcte, nseqevento, dtemissao, tsemissao, "
               "nuprotocolo, dsxml) values (:e, :c, :t, :s, :d, :ts, :p, :x)",
               {{"e", e},
                {"c", cdcarta_},
                {"t", cdcte},
                {"s", copia.sequence},
                {"d", core::Date(h.registered)},
                {"ts", h.registered},
                {"p", h.protocol},
                {"x", h.processed}});
    // The corrections as the kept letter carries them (a letter kept by an earlier
    // action is not the one the form holds now).
    platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(copia.xml);
    platform::dfe::XmlElement det = d.root().find("evCCeCTe");
    // A copy without this element keeps its letter row and counter but gets no item rows.
    if (!det) return;
    for (platform::dfe::XmlElement i : det.children("infCorrecao")) {
      // Turns the description back into its code; "first 1" yields a single code even when several
      // rows share the text.
      const core::Value grupo = persistence::TGetSQL::scalar(
          "select first 1 cdcartacorrecaoctegrupo from cartacorrecaoctegrupo where dscartacorrecaoctegrupo = :g",
          {{"g", cartaCampoXml(i, "grupoAlterado")}});
      const core::Value campo = persistence::TGetSQL::scalar(
          "select first 1 cdcartacorrecaocteitem from cartacorrecaocteitem where dscartacorrecaocteitem = :i",
          {{"i", cartaCampoXml(i, "campoAlterado")}});
      // A missing item number is stored as 1, the same floor that send applies.
      const std::string item = cartaCampoXml(i, "nroItemAlterado");
      tr.execute("insert into itcartacorrecaocte (cdempresa, cditcartacorrecaocte, cdcartacorrecaocte, "
                 "cdcartacorrecaoctegrupo, cdcartacorrecaocteitem, nuitem, dsitcartacorrecaocte) values (:e, :i, :c, "
                 ":g, :f, :n, :v)",
                 {{"e", e},
                  {"i", persistence::TGerar::GerarCodigo(tr, "itcartacorrecaocte")},
                  {"c", cdcarta_},
                  {"g", grupo},
                  {"f", campo},
                  {"n", item.empty() ? 1 : std::atoi(item.c_str())},
                  {"v", cartaCampoXml(i, "valorAlterado")}});
    }
  }

  void recorded(const einvoice::EventCopy&, const einvoice::HeldEvent&, bool) override {
    session().interaction().ask(core::MessageKind::Information, "Carta de Correção enviada com sucesso.",
                                core::ButtonOk, "Atenção");
  }

  void tellPending(const std::string& why) override {
    session().interaction().ask(core::MessageKind::Error,
                                "A Carta de Correção não teve resposta da SEFAZ:\r" + why +
                                    "\rA carta assinada foi guardada: a próxima Carta de Correção deste CT-e consulta "
                                    "na SEFAZ o que ela registrou antes de qualquer novo envio.",
                                core::ButtonOk, "Atenção");
  }

  // Shows the failure text when there is one. send clears it for an event the authority refused,
  // so that message is built from the status and reason instead.
  void tellRejection(const einvoice::EventAnswer& a) override {
    const std::string motivo = !a.failure.empty() ? a.failure
                                                  : "Erro no envio da Carta de Correção nº " + std::to_string(a.cStat) +
                                                        " - " + a.reason;
    session().interaction().ask(core::MessageKind::Error,
                                "Carta de Correção não foi enviada devido ao erro:\r\r\n" + motivo, core::ButtonOk,
                                "Atenção");
  }

  // Set in record and used there to tie each item row to its letter.
  std::int32_t cdcarta_ = 0;
  std::string xml_;

 private:
  // Both members are references: the controller and the list of corrections must outlive this
  // object. enviarCarta ensures it by keeping the object on its own stack.
  TControllerFaturamentoCTe& w_;
  const std::vector<TCorrecaoCte>& correcoes_;
};

// Checks every value, runs the letter down the event road, then saves the file and offers the
// e-mail. By the time the user is asked about mail the letter is already recorded.
bool TControllerFaturamentoCTe::enviarCarta(const std::vector<TCorrecaoCte>& correcoes) {
  TCte& t = *fcte;
  core::Interaction& pessoa = session().interaction();
  // Each corrected value takes at most the event's 500 characters; a longer one is refused
  // by its field before anything is signed, whichever caller gathered the rows.
  for (const TCorrecaoCte& r : correcoes) {
    // Counts characters, not bytes, on the converted text: 500 pass, 501 are refused.
    const std::size_t tamanho = core::utf8Length(ValorCorrecao(r.dsitcartacorrecaocte));
    if (tamanho > 500) {
      const std::string campo = persistence::TGetSQL::getStr(
          "select dscartacorrecaocteitem from cartacorrecaocteitem where cdcartacorrecaocteitem = :i",
          {{"i", r.cdcartacorrecaocteitem}});
      throw core::ValidationError("A correção do campo " + campo + " tem " + std::to_string(tamanho) +
                                  " caracteres; a SEFAZ aceita no máximo 500.");
    }
  }
  // A named object, because xml_ is read from it after the road has finished.
  Carta carta(*this, correcoes);
  // A letter whose answer was lost is settled by the query before a new sequence is used.
  if (einvoice::EventRoad(carta).run() != einvoice::EventEnd::Recorded) return false;
  // When the road settled an earlier letter, this is that letter's XML and not one made from the
  // corrections just typed.
  const std::string xml = carta.xml_;
  // The registered event as a file too: the e-mail sends it.
  std::filesystem::path pasta = FZAZiCTe->Configuracoes.Arquivos.PathSalvar;
  std::error_code ec;
  // The error code overload keeps a folder problem from throwing after the letter has been
  // recorded.
  std::filesystem::create_directories(pasta, ec);
  // The name holds only the CT-e's key, so a later letter of the same CT-e replaces the file.
  // Binary mode leaves the bytes of the XML unchanged.
  std::ofstream(pasta / (t.nuchavenfe + "-ProcEventoCTE.xml"), std::ios::binary | std::ios::trunc) << xml;
  persistence::avisarTabela("cartacorrecaocte");
  if (!pessoa.confirm("Enviar a Carta de Correção por e-mail?")) return true;
  const auto r = pessoa.askText("Enviar e-mail", "Digite o e-mail para envio da Carta de Correção", false);
  // A cancelled prompt and one holding only blanks both become an empty address.
  const std::string para = r ? core::trimBlanks(*r) : std::string();
  if (para.empty()) {
    pessoa.inform("E-mail não informado.");
    return false;
  }
  const masterdata::TEmpresaEmail& cfg = einvoice::TDfeZazi::sessao().email;
  // A mail error is shown and goes no further: the letter is registered whether or not the message
  // leaves, so the result stays true.
  try {
    enviarEmailCarta(para, xml, cfg.smtpuser, cfg.smtppass.texto());
  } catch (const std::exception& erro) {
    pessoa.ask(core::MessageKind::Error, persistence::MensagemErro(erro), core::ButtonOk);
  }
  return true;
}

// Writes the attachment again from the XML given, because EnviarEmailCartaCorrecao arrives here
// without passing through enviarCarta. The CT-e must be loaded, as its key, number and code name
// the file and the message.
void TControllerFaturamentoCTe::enviarEmailCarta(const std::string& para, const std::string& xml,
                                                 const std::string& usuario, const std::string& senha) {
  const TCte& t = *fcte;
  std::filesystem::path pasta = FZAZiCTe->Configuracoes.Arquivos.PathSalvar;
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  const std::filesystem::path arquivo = pasta / (t.nuchavenfe + "-ProcEventoCTE.xml");
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << xml;
  // A copy, so that the user and password given apply to this message and leave the session's
  // settings untouched.
  masterdata::TEmpresaEmail cfg = einvoice::TDfeZazi::sessao().email;
  cfg.smtpuser = usuario;
  cfg.smtppass.set(senha);
  einvoice::TEmailDFe::EnviarEmpresa(cfg, para, "",
                                     "Carta de Correção do CTE " + std::to_string(t.nucte) + " da Empresa " +
                                         sessaoCte().Empresa().nmempresa,
                                     "Segue em anexo a carta de correção.", {arquivo.string()}, true, "cte",
                                     std::to_string(t.cdcte));
}

// Mails a letter already stored, from the XML in its row, without contacting the authority. Unlike
// enviarCarta it lets mail errors reach the caller.
void TControllerFaturamentoCTe::EnviarEmailCartaCorrecao(std::int32_t acdcte, std::int32_t acdcartacorrecaocte,
                                                         const std::string& aemail) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  const std::string xml = persistence::TGetSQL::getStr(
      "select dsxml from cartacorrecaocte where cdempresa = :e and cdcartacorrecaocte = :c",
      {{"e", session().cdempresa()}, {"c", acdcartacorrecaocte}});
  const masterdata::TEmpresaEmail& cfg = einvoice::TDfeZazi::sessao().email;
  w.enviarEmailCarta(aemail, xml, cfg.smtpuser, cfg.smtppass.texto());
}

}  // namespace orvane::transport
