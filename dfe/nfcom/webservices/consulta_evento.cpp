// The situation query of an NFCom by its key and the reception of its events.
#include <filesystem>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfcom/component.h"
#include "dfe/nfcom/webservices/webservices.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;

namespace {

// The digits of an event Id after its leading "ID" (type, key and sequence): 53
// characters, digits only.
std::string nomeDoEvento(const std::string& id) {
  // With six digits for the type and 44 for the key, three of the 53 are left for the sequence; a
  // shorter id is returned whole.
  std::string d = pd::onlyDigits(id);
  return d.size() > 53 ? d.substr(0, 53) : d;
}

// ---------------- TNFComConsulta ----------------

const ServiceProfile kConsultaNFCom{"TNFComConsulta", static_cast<int>(TStatusNFCom::stNFComConsulta),
                                    static_cast<int>(TLayOutNFCom::LayNFComConsulta), "ped-sit", "sit", "NFComConsulta",
                                    "/nfcomConsultaNF", "nfcomResultMsg", "retConsSitNFCom", "NFCom", 0};
const ServiceProfile kEventoNFCom{"TNFComEnvEvento", static_cast<int>(TStatusNFCom::stNFComEvento),
                                  static_cast<int>(TLayOutNFCom::LayNFComEvento), "ped-eve", "eve",
                                  "NFComRecepcaoEvento", "/nfcomRecepcaoEvento", "nfcomResultMsg", "retEventoNFCom",
                                  "NFCom", 0};

}  // namespace

TNFComConsulta::TNFComConsulta(TZAZiNFCom& owner, TNotasFiscais& notas) : KeyQuery(owner, kConsultaNFCom), notas_(notas) {
  // Clearing at construction creates protNFCom and Retorno, so later code can dereference them
  // without a null test.
  Clear();
}

void TNFComConsulta::Clear() {
  KeyQuery::Clear();
  RetNFComDFe.clear();
  procEventoNFCom = TRetEventoNFComCollection();
  // The protocol and the answer are replaced by new objects, not emptied: a pointer or reference
  // taken from an earlier query is invalid after this.
  protNFCom = std::make_unique<TProcDFe>(VersaoServico, AtributoNamespace(), "nfcomProc", "NFCom");
  Retorno = std::make_unique<TRetConsSitNFCom>();
}

void TNFComConsulta::DefinirDadosMsg() {
  TConsSitNFCom c;
  c.tpAmb = TpAmb;
  c.chNFCom = chave_;
  c.Versao = VersaoServico;
  DadosMsg = c.GerarXML();
}

// Checks that the answer belongs to the key asked, then carries status and protocol into the
// loaded document of that key, rebuilds its processed XML and saves it when configured. Returns
// true when the note is processed or cancelled, even if no loaded document matches; an unreadable
// or mismatched answer raises.
bool TNFComConsulta::TratarResposta() {
  LerRetorno();
  Retorno = std::make_unique<TRetConsSitNFCom>();
  TRetConsSitNFCom& r = *Retorno;
  r.XmlRetorno = RetWS;
  if (!r.LerXml()) throw EZAZiNFComException("Resposta do webservice recusada: retorno ilegível (" + r.erro + ").");
  // A protocol of another key than the one asked is no answer to this query: taken, it
  // would give the loaded document another NFCom's authorisation.
  if (const std::string k = pd::onlyDigits(r.protNFCom.chDFe); !k.empty() && k != pd::onlyDigits(chave_))
    throw EZAZiNFComException("Resposta do webservice recusada: protocolo da chave " + k + ", e a consulta foi da chave " +
                              pd::onlyDigits(chave_) + ".");
  LerSituacao(r);
  protNFCom->Assign(r.protNFCom);
  if (r.procEventoNFCom.Count() > 0) procEventoNFCom = r.procEventoNFCom;
  // Only a protocol with a number replaces the receipt date and message taken from the answer
  // itself.
  if (!r.protNFCom.nProt.empty()) {
    Protocolo = r.protNFCom.nProt;
    DhRecbto = r.protNFCom.dhRecbto;
    Msg = r.protNFCom.xMotivo;
  }
  bool ok = TZAZiNFCom::CstatProcessado(cStat) || TZAZiNFCom::CstatCancelada(cStat);
  if (!ok) return ok;
  // The answer's events as they came: from the first processed event to the answer's end.
  std::string eventos;
  // Cut from the raw text instead of being rebuilt from parsed fields, so the signed content of
  // each event is not altered. If the closing tag is not found, the rest of the answer is taken.
  if (std::size_t i = RetWS.find("<procEventoNFCom"); i != std::string::npos) {
    std::size_t f = RetWS.find("</retConsSitNFCom", i);
    eventos = RetWS.substr(i, f == std::string::npos ? std::string::npos : f - i);
  }
  // With nothing loaded there is no document to update, but the events can still be stored.
  if (notas_.Count() == 0) {
    if (ExtrairEventos && Cfg().Arquivos.SalvarEvento && !eventos.empty()) GravarEventosDaConsulta(eventos);
    return ok;
  }
  TNotaFiscal* d = notas_.DaChave(chave_);
  if (!d) return ok;
  // A status other than cancelled needs just the protocol text. A cancelled note gets through only
  // by the second half, when the protocol inside the answer has a processed status of its own.
  bool atualizar = (!r.XMLprotNFCom.empty() && !TZAZiNFCom::CstatCancelada(cStat)) ||
                   TZAZiNFCom::CstatProcessado(r.protNFCom.cStat);
  const std::string& proprio = d->NFCom().Signature.DigestValue;
  // Runs before anything is written to the document, so a mismatch leaves it as it was. The check
  // is skipped when switched off or when either digest is missing.
  if (Cfg().Geral.ValidarDigest && !r.protNFCom.digVal.empty() && !proprio.empty() &&
      !core::equalsIgnoreCase(r.protNFCom.digVal, proprio))
    throw EZAZiNFComException("DigestValue do documento " + d->NumID() + " não confere.");
  TProcDFe& p = d->NFCom().procNFCom;
  // The status is taken even when the rest is not updated, so Cancelada and its siblings reflect
  // the latest answer.
  p.cStat = cStat;
  if (!atualizar) return ok;
  // For a cancelled note the environment, application version and reason come from the answer's
  // header and only the digest from the protocol; the XML is then generated again from the model.
  if (TZAZiNFCom::CstatCancelada(cStat)) {
    p.tpAmb = r.tpAmb;
    p.verAplic = r.verAplic;
    p.dhRecbto = DhRecbto;
    p.nProt = Protocolo;
    p.digVal = r.protNFCom.digVal;
    p.xMotivo = r.xMotivo;
    d->GerarXML();
  } else {
    p.tpAmb = r.protNFCom.tpAmb;
    p.verAplic = r.protNFCom.verAplic;
    p.chDFe = r.protNFCom.chDFe;
    p.dhRecbto = r.protNFCom.dhRecbto;
    p.nProt = r.protNFCom.nProt;
    p.digVal = r.protNFCom.digVal;
    p.cStat = r.protNFCom.cStat;
    p.xMotivo = r.protNFCom.xMotivo;
    // The processed text is assembled around the existing signed element instead of being
    // generated from the model, so the signed characters stay unchanged.
    TProcDFe proc(VersaoServico, std::string("xmlns=\"") + kNFComNamespace + "\"", "nfcomProc", "NFCom");
    // The signed NFCom element, whether the document holds a protocol already or not.
    proc.XML_DFe = ElementoNFCom(d->XMLOriginal());
    proc.XML_prot = r.XMLprotNFCom;
    try {
      d->SetXMLOriginal(proc.GerarXML());
    } catch (const std::exception& e) {
      throw EZAZiNFComException(std::string("Protocolo da NFCom recusado: ") + e.what());
    }
  }
  // The document with its events, when the answer lists any.
  RetNFComDFe.clear();
  if (!eventos.empty()) {
    const std::string& xml = d->XMLOriginal();
    std::string conteudo;
    // Takes what lies between the end of the opening tag and the last closing tag, thus dropping
    // the envelope and its attributes. A text without an envelope leaves conteudo empty.
    const std::size_t inicio = xml.find("<nfcomProc"), fim = xml.rfind("</nfcomProc>");
    if (inicio != std::string::npos && fim != std::string::npos) {
      const std::size_t abre = xml.find('>', inicio);
      if (abre != std::string::npos && abre < fim) conteudo = xml.substr(abre + 1, fim - abre - 1);
    }
    // The outer event element has the same name as the events inside it, so a reader of this text
    // must expect that nesting.
    RetNFComDFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFComDFe><nfcomProc versao=\"" + versao + "\">" +
                  conteudo + "</nfcomProc><procEventoNFCom versao=\"" + versao + "\">" + eventos +
                  "</procEventoNFCom></NFComDFe>";
  }
  const TArquivosConfNFCom& a = Cfg().Arquivos;
  if (a.Salvar) {
    const TNFCom& n = d->NFCom();
    std::filesystem::path pasta;
    try {
      // Files under the emission date or the current date, as PastaDoDocumento does, so that both
      // files land in one folder.
      pasta = a.GetPathNFCom(a.EmissaoPathNFCom ? n.Ide.dhEmi : nfcom_.Relogio.agora(), n.Emit.CNPJ, "");
    } catch (const EZAZiException& e) {
      throw EZAZiNFComException(e.what());
    }
    if (!RetNFComDFe.empty()) nfcom_.Gravar(chave_ + "-NFComDFe.xml", RetNFComDFe, pasta);
    d->GravarXML();
    if (ExtrairEventos && !eventos.empty()) GravarEventosDaConsulta(eventos);
  }
  return ok;
}

// Walks the raw text from one event to the next, cuts each out, gives it its own root element and
// saves it as a separate file. The walk ends quietly at the first event whose tags are incomplete;
// those before it are already saved.
void TNFComConsulta::GravarEventosDaConsulta(const std::string& eventos) {
  const TArquivosConfNFCom& a = Cfg().Arquivos;
  if (!a.SalvarEvento) return;
  const std::string abre = "<procEventoNFCom", fecha = "</procEventoNFCom>";
  std::size_t pos = 0;
  for (;;) {
    std::size_t inicio = eventos.find(abre, pos);
    if (inicio == std::string::npos) break;
    std::size_t gt = eventos.find('>', inicio);
    if (gt == std::string::npos) break;
    // An answer may wrap each processed event in an element of the same name.
    bool envolvido = false;
    const std::size_t dentro = eventos.find_first_not_of(" \t\r\n", gt + 1);
    // An opening tag directly followed by another of the same name is a wrapper: the scan moves on
    // to the inner one, so the saved text does not contain the element twice.
    if (dentro != std::string::npos && eventos.compare(dentro, abre.size(), abre) == 0) {
      envolvido = true;
      inicio = dentro;
      gt = eventos.find('>', inicio);
      if (gt == std::string::npos) break;
    }
    const std::size_t fim = eventos.find(fecha, gt);
    if (fim == std::string::npos) break;
    pos = fim + fecha.size();
    if (envolvido) {
      // The wrapper's closing tag is skipped as well; this counts on one event per wrapper.
      const std::size_t externo = eventos.find(fecha, pos);
      if (externo != std::string::npos) pos = externo + fecha.size();
    }
    // The cut loses declarations made on outer elements of the answer, so the opening tag is
    // written anew with version and namespace.
    const std::string texto = "<procEventoNFCom versao=\"" + versao + "\" xmlns=\"" + kNFComNamespace + "\">" +
                              eventos.substr(gt + 1, fim - gt - 1) + fecha;
    // The event's id after "ID": type, key and sequence, 53 characters.
    std::string nome;
    if (std::size_t id = texto.find("Id=\""); id != std::string::npos) {
      // The four skipped characters are the attribute name, the equals sign and the opening quote;
      // the value runs to the next quote, and a leading ID is then dropped.
      std::string valor = texto.substr(id + 4, texto.find('"', id + 4) - id - 4);
      if (valor.rfind("ID", 0) == 0) valor = valor.substr(2);
      nome = valor.substr(0, 53);
    }
    // An event without an id still gets a file name, from the time stamp.
    if (nome.empty()) nome = CarimboDeTempo();
    pd::XmlDocument doc;
    try {
      // Parsed only to find type, author and date for the folder; the file receives the text
      // itself, not a rewritten tree.
      doc = pd::XmlDocument::parseUntrusted(texto);
    } catch (const std::exception& e) {
      throw EZAZiNFComException(std::string("Evento da consulta recusado: ") + e.what());
    }
    pd::XmlElement inf = doc.root().find("infEvento");
    bool conhecido = false;
    TZAZiTipoEvento tipo = StrToTpEventoNFCom(conhecido, inf ? core::trimControl(inf.child("tpEvento").text()) : "");
    std::string cnpj = inf ? core::trimControl(inf.child("CNPJ").text()) : std::string();
    // The author may be a person, in which case the CPF stands in for the CNPJ.
    if (cnpj.empty() && inf) cnpj = core::trimControl(inf.child("CPF").text());
    core::DateTime quando = inf ? leitura::DataHora(inf, "dhEvento") : core::DateTime();
    std::filesystem::path pasta;
    try {
      // Filed by the event's own date, since a query may bring events registered long before; a
      // freshly sent event is filed by the clock.
      pasta = a.GetPathEvento(tipo, cnpj, "", quando);
    } catch (const EZAZiException& e) {
      throw EZAZiNFComException(e.what());
    }
    nfcom_.Gravar(nome + "-procEventoNFCom.xml", texto, pasta);
  }
}

// ---------------- TNFComEnvEvento ----------------

TNFComEnvEvento::TNFComEnvEvento(TZAZiNFCom& owner, TEventoNFCom& evento) : EventSend(owner, kEventoNFCom), evento_(evento) {
  // Gives EventoRetorno an object from the start.
  Clear();
}

void TNFComEnvEvento::Clear() {
  EventSend::Clear();
  EventoRetorno = std::make_unique<TRetEventoNFCom>();
}

// Builds a message with a single event out of the caller's batch, signs it and validates it twice:
// as a whole against the general event schema, then its detail against the schema of that event
// type. Indice selects the event, so the batch is sent by repeated calls.
void TNFComEnvEvento::DefinirDadosMsg() {
  // LevantarErro must not return, because the entry at Indice is read further down.
  if (Indice >= evento_.Evento.Count()) LevantarErro("ERRO: Nenhum Evento adicionado ao Lote");
  TEventoNFCom ev;
  ev.idLote = idLote;
  ev.Versao = VersaoServico;
  ev.Opcoes.FormatoAlerta = Cfg().Geral.FormatoAlerta;
  ev.Opcoes.RetirarAcentos = Cfg().Geral.RetirarAcentos;
  ev.Opcoes.RetirarEspacos = Cfg().Geral.RetirarEspacos;
  ev.TimeZone = Cfg().WebServices.TimeZoneConf;
  // Reset on every call, so the schema of a previous event is not applied to this one.
  schemaEvento_ = TSchemaNFCom::schErroNFCom;
  // The request carries one event: the one at Indice.
  const TInfEvento& origem = evento_.Evento[Indice].InfEvento;
  TInfEvento& e = ev.Evento.New().InfEvento;
  e.tpAmb = TpAmb;
  e.CNPJ = origem.CNPJ;
  e.cOrgao = origem.Orgao();
  e.chNFCom = origem.chNFCom;
  e.dhEvento = origem.dhEvento;
  e.tpEvento = origem.tpEvento;
  e.nSeqEvento = origem.nSeqEvento;
  e.detEvento.nProt = origem.detEvento.nProt;
  // Each type copies only the detail fields it uses and names its schema. Any other type keeps
  // schErroNFCom, which limits the check to the general schema.
  switch (origem.tpEvento) {
    case TZAZiTipoEvento::teCancelamento:
      e.detEvento.xJust = origem.detEvento.xJust;
      schemaEvento_ = TSchemaNFCom::schevCancNFCom;
      break;
    case TZAZiTipoEvento::teVinculoPgto:
      e.detEvento.pgto = origem.detEvento.pgto;
      schemaEvento_ = TSchemaNFCom::schevVincPgto;
      break;
    case TZAZiTipoEvento::teCancVinculoPgto:
      e.detEvento.nProtVincPgto = origem.detEvento.nProtVincPgto;
      schemaEvento_ = TSchemaNFCom::schevCancVincPgto;
      break;
    default: break;
  }
  ev.GerarXml();
  AssinarMensagem(ev.XmlEnvio, "eventoNFCom", "infEvento", "Falha ao assinar o Envio de Evento \n");
  Msg.clear();
  std::filesystem::path f = nfcom_.GerarNomeArqSchema(TLayOutNFCom::LayNFComEvento, core::parseDouble(VersaoServico));
  pd::SchemaCheck c = nfcom_.Schema(f)->validate(DadosMsg);
  if (c.valid && schemaEvento_ != TSchemaNFCom::schErroNFCom) {
    std::string nome = SchemaEventoToStr(schemaEvento_);
    // The detail is validated as a document of its own, so its inner text is wrapped again in a
    // root element that declares the namespace it had inherited.
    std::string det = core::trimControl(pd::textBetween(DadosMsg, "<" + nome + ">", "</" + nome + ">"));
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + nome + " xmlns=\"" + kNFComNamespace + "\">" +
                      det + "</" + nome + ">";
    std::filesystem::path fe = nfcom_.GerarNomeArqSchemaEvento(schemaEvento_, core::parseDouble(VersaoServico));
    c = nfcom_.Schema(fe)->validate(doc);
  }
  if (!c.valid) throw EZAZiNFComException("Falha na validação dos dados do Evento: " + c.message);
  // The id goes back to the caller's event only after validation has passed; TratarResposta later
  // names the file by it.
  evento_.Evento[Indice].InfEvento.id = e.id;
}

std::string TNFComEnvEvento::PrefixoArquivo() {
  // Keeps the files of one batch apart: with idLote 7 the first event gives 7 and the second 7-2.
  return Indice == 0 ? std::to_string(idLote) : std::to_string(idLote) + "-" + std::to_string(Indice + 1);
}

// Returns true only for status 135 with an answer that matches the event sent. The result is
// copied into the caller's event, and an accepted one also gets its processed XML, which is saved
// when configured.
bool TNFComEnvEvento::TratarResposta() {
  // The searches below look for plain tag names such as infEvento, so the prefix has to go before
  // the answer is read.
  RetornoWS = core::replaceAll(RetornoWS, "ns0:", "");
  LerRetorno();
  EventoRetorno = std::make_unique<TRetEventoNFCom>();
  TRetEventoNFCom& r = *EventoRetorno;
  r.XmlRetorno = RetWS;
  if (!r.LerXml()) throw EZAZiNFComException("Resposta do webservice recusada: retorno ilegível (" + r.erro + ").");
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  TpAmb = r.tpAmb;
  Msg = xMotivo;
  if (cStat != 135) return false;
  const TRetInfEvento& ri = r.retInfEvento;
  if (Indice < evento_.Evento.Count()) {
    TInfEventoCollectionItem& item = evento_.Evento[Indice];
    // An answer for another event (type, sequence or key) is no answer to this one.
    const TInfEvento& ev = item.InfEvento;
    // A sequence left at 0 stands for the first one: 0 in the event and 1 in the answer are a
    // match.
    const int seq = ev.nSeqEvento == 0 ? 1 : ev.nSeqEvento;
    if (ri.tpEvento != ev.tpEvento || ri.nSeqEvento != seq ||
        pd::onlyDigits(ri.chNFCom) != pd::onlyDigits(ev.chNFCom)) {
      Msg = "Resposta do webservice não corresponde ao evento enviado (tipo " + ev.TipoEvento() + ", sequência " +
            std::to_string(seq) + ", chave " + ev.chNFCom + ").";
      return false;
    }
    TRetInfEvento& dest = item.RetInfEvento;
    dest.tpAmb = ri.tpAmb;
    dest.nProt = ri.nProt;
    dest.dhRegEvento = ri.dhRegEvento;
    dest.cStat = ri.cStat;
    dest.xMotivo = ri.xMotivo;
    std::string texto;
    // This is the status of the event itself, not that of the answer tested above. With any other
    // value texto stays empty, and so does the stored XML.
    if (ri.cStat == 135 || ri.cStat == 136 || ri.cStat == 155) {
      std::string v = nfcom_.LerVersaoDeParams(TLayOutNFCom::LayNFComEvento);
      // The signed element is taken from the message as sent, since generating it again could
      // invalidate the signature. The search marker has no closing bracket, so the element's
      // attributes are carried along.
      std::string infEv = "<infEvento" + pd::textBetween(DadosMsg, "<infEvento", "</infEvento>") + "</infEvento>";
      std::string sig = pd::textBetween(DadosMsg, "<Signature", "</Signature>");
      // The cut text begins with the remaining attributes of the Signature tag; they are dropped
      // up to the bracket because the tag is rewritten below with its namespace, which would
      // otherwise be declared twice.
      std::size_t gt = sig.find('>');
      std::string sigConteudo = gt == std::string::npos ? std::string() : sig.substr(gt + 1);
      std::string ret = "<infEvento" + pd::textBetween(RetWS, "<infEvento", "</infEvento>") + "</infEvento>";
      texto = "<procEventoNFCom versao=\"" + v + "\" xmlns=\"" + kNFComNamespace + "\"><eventoNFCom versao=\"" + v +
              "\">" + infEv + "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" + sigConteudo +
              "</Signature></eventoNFCom><retEventoNFCom versao=\"" + v + "\">" + ret +
              "</retEventoNFCom></procEventoNFCom>";
      const TArquivosConfNFCom& a = Cfg().Arquivos;
      if (a.Salvar) {
        std::string nome = nomeDoEvento(item.InfEvento.id) + "-procEventoNFCom.xml";
        // Filed under the current date from the component's clock, not under dhEvento.
        std::filesystem::path pasta =
            a.GetPathEvento(item.InfEvento.tpEvento, item.InfEvento.CNPJ, "", nfcom_.Relogio.agora());
        nfcom_.Gravar(nome, texto, pasta);
        // Recorded in both the caller's event and the answer object, so either one leads to the
        // file.
        dest.NomeArquivo = (pasta / nome).string();
        r.retInfEvento.NomeArquivo = dest.NomeArquivo;
      }
    }
    dest.XML = texto;
    r.retInfEvento.XML = texto;
  }
  return true;
}

std::string TNFComEnvEvento::TextoDeLog() {
  const TRetEventoNFCom* r = EventoRetorno.get();
  if (!r) return {};
  // Uses the parsed answer, not the service's own fields, and passes an empty date.
  return LogDoEvento(r->versao, r->tpAmb, r->verAplic, r->cStat, r->xMotivo, core::DateTime());
}

}  // namespace orvane::dfe::nfcom
