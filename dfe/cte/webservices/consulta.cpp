// The status query of a CT-e by its access key.
#include <regex>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/cte/component.h"
#include "dfe/cte/messages/inut.h"
#include "dfe/cte/webservices/webservices.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

namespace {

const ServiceProfile kConsultaCTe{"TCTeConsulta", static_cast<int>(TStatusZAZiCTe::stCTeConsulta),
                                  static_cast<int>(TLayOutCTe::LayCTeConsulta), "ped-sit", "sit", "CteConsulta",
                                  "/cteConsultaCT", "cteConsultaCTResult", "retConsSitCTe", "CTe", 0};

}  // namespace

TCTeConsulta::TCTeConsulta(TZAZiCTe& owner, TConhecimentos& conhecimentos)
    : KeyQuery(owner, kConsultaCTe), conhecimentos_(conhecimentos) {
  Clear();
}

// Runs from the constructor as well as between queries. The base goes first, then the results
// particular to the CT-e, so nothing of an earlier answer can be mistaken for the next one.
void TCTeConsulta::Clear() {
  KeyQuery::Clear();
  RetCTeDFe.clear();
  protCTe = TProcDFe("4.00", "", "cteProc", "CTe");
  retCancCTe = TRetCancCTe{};
  procEventoCTe.Clear();
}

void TCTeConsulta::DefinirURL() {
  RegraCabecalho();
  TModeloCTe modelo = ModeloDaChave(chave_);
  // The first two digits of the key are the state code: a key starting with "35" gives 35 and,
  // outside contingency, the region "SP". A key with fewer than two characters gives 0.
  cUF = chave_.size() >= 2 ? std::stoi(chave_.substr(0, 2)) : 0;
  // The environment written in the message is that of the first loaded document; the configuration
  // decides only when none is loaded.
  TpAmb = conhecimentos_.Count() == 0 ? Cfg().WebServices.Ambiente : conhecimentos_.Items(0).CTe().ide.tpAmb;
  TZAZiTipoEmissao f = Cfg().Geral.FormaEmissao;
  // An SVC emission form takes precedence over the state in the key, so the query goes to the
  // contingency service.
  std::string regiao = f == TZAZiTipoEmissao::teSVCRS ? "SVC-RS" : f == TZAZiTipoEmissao::teSVCSP ? "SVC-SP" : CUFtoUF(cUF);
  LerServico(modelo, regiao, Cfg().WebServices.Ambiente, VersaoCTeToDbl(Cfg().Geral.VersaoDF));
}

void TCTeConsulta::DefinirServicoEAction() {
  DefinirServicoPadrao(Cfg().Geral.VersaoDF == TVersaoCTe::ve400 ? "CTeConsultaV4" : "CteConsulta", "/cteConsultaCT");
}

void TCTeConsulta::DefinirDadosMsg() {
  TConsSitCTe c;
  c.tpAmb = TpAmb;
  c.chCTe = chave_;
  c.Versao = VersaoServico;
  DadosMsg = c.GerarXML();
}

// Works in stages: read the answer, refuse it if it speaks of another key, settle protocol and
// date, and only then touch the loaded document. The refusals for a foreign key come before any
// protocol, cancellation or event is stored in this object.
bool TCTeConsulta::TratarResposta() {
  LerResposta({"cteConsultaCTResult"}, "retConsSitCTe");
  TRetConsSitCTe r(VersaoServico);
  r.XmlRetorno = RetWS;
  if (!r.LerXml()) throw EZAZiCTeException("Resposta do webservice recusada: retorno ilegível (" + r.erro + ").");
  // The answer is of the key asked for: a situation, protocol, cancellation or event of
  // another CT-e would be taken as this one's and the document marked with it.
  if (!chave_.empty()) {
    // An empty key in the answer passes, since not every part has to be present; only a filled key
    // that differs is refused.
    auto conferir = [&](const std::string& lida, const char* oque) {
      const std::string ch = core::trimControl(lida);
      if (!ch.empty() && ch != chave_)
        throw EZAZiCTeException(std::string("A resposta da consulta traz ") + oque + " da chave " +
                                leitura::ValorMostrado(ch) + ", não da chave consultada " + chave_ + ".");
    };
    conferir(r.chCTe, "a situação");
    conferir(r.protCTe.chDFe, "o protocolo");
    if (r.retCancCTe.cStat > 0) conferir(r.retCancCTe.chCTe, "o cancelamento");
    for (std::size_t i = 0; i < r.procEventoCTe.Count(); ++i) {
      const TRetEventoCTe& e = r.procEventoCTe[i].RetEventoCTe;
      conferir(e.InfEvento.chCTe, "um evento");
      // An event carries the key in its request and again in each of its results, so both levels
      // are checked.
      for (std::size_t j = 0; j < e.retEvento.Count(); ++j) conferir(e.retEvento[j].RetInfEvento.chCTe, "um evento");
    }
  }
  LerSituacao(r);
  // This date is provisional: a cancellation, a cancellation event or the protocol may replace it
  // below.
  DhRecbto = r.dhRecbto;
  bool cancelado = false;
  if (r.retCancCTe.cStat > 0) {
    retCancCTe = r.retCancCTe;
    Protocolo = retCancCTe.nProt;
    DhRecbto = retCancCTe.dhRecbto;
    cancelado = true;
  }
  protCTe.Assign(r.protCTe);
  // A query made without a key takes the key from the protocol, but only if its digits form a
  // valid access key. DaChave below depends on it to find the document.
  if (chave_.empty()) {
    std::string k = pd::onlyDigits(protCTe.chDFe);
    if (pd::validarChaveAcesso(k)) chave_ = k;
    DhRecbto = protCTe.dhRecbto;
  }
  if (r.procEventoCTe.Count() > 0) {
    procEventoCTe = r.procEventoCTe;
    for (std::size_t i = 0; i < procEventoCTe.Count(); ++i) {
      TRetEventoCTe& e = procEventoCTe[i].RetEventoCTe;
      for (std::size_t j = 0; j < e.retEvento.Count(); ++j) {
        TRetInfEvento& ri = e.retEvento[j].RetInfEvento;
        // Only a cancellation event with status 134, 135 or 136 counts. With several of them, the
        // last one read leaves its protocol, date and message.
        if (ri.tpEvento == TZAZiTipoEvento::teCancelamento && (ri.cStat == 134 || ri.cStat == 135 || ri.cStat == 136)) {
          Protocolo = ri.nProt;
          DhRecbto = ri.dhRegEvento;
          Msg = ri.xMotivo;
          cancelado = true;
        }
      }
    }
  }
  // The authorization protocol is used only when no cancellation was found; otherwise it would
  // overwrite the cancellation's number and date.
  if (!cancelado && !protCTe.nProt.empty()) {
    Protocolo = protCTe.nProt;
    DhRecbto = protCTe.dhRecbto;
    Msg = protCTe.xMotivo;
  }
  bool result = TZAZiCTe::cStatProcessado(cStat) || TZAZiCTe::cStatCancelado(cStat);
  // Any other status ends here, before a loaded document is changed or an event is written.
  if (!result) return false;

  if (Conhecimento* doc = conhecimentos_.DaChave(chave_)) {
    // The document is updated when the answer holds a protocol whose own status is not a
    // cancellation. For state code 51, status 101 is enough even without one.
    bool atualizar = (!r.XMLprotCTe.empty() && !TZAZiCTe::cStatCancelado(protCTe.cStat)) || (cUF == 51 && cStat == 101);
    const std::string& own = doc->CTe().signature.DigestValue;
    // Compared only if the option is on and both digests are present. A mismatch throws before
    // procCTe is changed.
    if (Cfg().Geral.ValidarDigest && !protCTe.digVal.empty() && !own.empty() &&
        !core::equalsIgnoreCase(protCTe.digVal, own))
      throw EZAZiCTeException("DigestValue do documento " + doc->NumID() + " não confere.");
    TProcCTe& p = doc->CTe().procCTe;
    // The status is recorded even when atualizar is false; the remaining protocol fields are not.
    p.cStat = protCTe.cStat;
    if (atualizar) {
      p.Id = protCTe.Id;
      p.tpAmb = r.tpAmb;
      p.verAplic = r.verAplic;
      // The protocol's key is preferred, and the answer's own key fills in when the protocol has
      // none.
      p.chCTe = protCTe.chDFe.empty() ? r.chCTe : protCTe.chDFe;
      p.dhRecbto = DhRecbto;
      p.nProt = Protocolo;
      p.digVal = protCTe.digVal;
      p.xMotivo = protCTe.xMotivo;
      if (!r.XMLprotCTe.empty()) AplicarProtocolo(cte_, *doc, r.XMLprotCTe, VersaoServico);
      RetCTeDFe.clear();
      // With events in the answer: the document and its events in one text.
      pd::XmlDocument resposta = pd::XmlDocument::parseUntrusted(RetWS);
      std::vector<pd::XmlElement> eventos = resposta.root().children("procEventoCTe");
      if (!eventos.empty()) {
        pd::XmlDocument proc = pd::XmlDocument::parseUntrusted(doc->XMLOriginal());
        std::string conteudo;
        // The children of the stored document's root are joined without that root, because procCTe
        // below takes its place as their parent.
        for (pd::XmlElement c = proc.root().firstChild(); c; c = c.nextSibling()) conteudo += c.standaloneXml();
        std::string todos;
        for (const pd::XmlElement& e : eventos)
          for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) todos += c.standaloneXml();
        RetCTeDFe = "<CTeDFe><procCTe versao=\"" + versao + "\">" + conteudo + "</procCTe><procEventoCTe versao=\"" +
                    versao + "\">" + todos + "</procEventoCTe></CTeDFe>";
        const TArquivosConfCTe& a = Cfg().Arquivos;
        if (a.Salvar && (!a.SalvarApenasCTeProcessados || doc->Processado())) {
          const TCTe& t = doc->CTe();
          std::filesystem::path pasta =
              a.GetPathCTe(a.EmissaoPathCTe ? t.ide.dhEmi : cte_.Relogio.agora(), t.emit.CNPJ, t.emit.IE, 0, &cte_);
          cte_.Gravar(chave_ + "-CTeDFe.xml", RetCTeDFe, pasta);
        }
      }
    }
    if (ExtrairEventos) GravarEventosConsulta();
  } else if (ExtrairEventos && Cfg().Arquivos.SalvarEvento && procEventoCTe.Count() > 0) {
    GravarEventosConsulta();
  }
  return true;
}

// Writes each event of the answer to its own file. An event without XML or without a proper
// identifier is passed over, and the rest still go on.
void TCTeConsulta::GravarEventosConsulta() {
  static const std::regex kId("^ID[0-9]{52,54}$");
  for (std::size_t i = 0; i < procEventoCTe.Count(); ++i) {
    TRetEventoCTe& e = procEventoCTe[i].RetEventoCTe;
    std::string xml = e.XML;
    if (xml.empty()) continue;
    std::string nome;
    try {
      pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(xml);
      pd::XmlElement inf = doc.root().find("infEvento");
      std::string id = inf ? inf.attribute("Id") : std::string();
      // Only an identifier of the layout names the file.
      if (!std::regex_match(id, kId)) continue;
      // Drops the leading "ID", so "ID110111..." becomes a file name starting with "110111". The
      // pattern above guarantees that those two letters are there.
      nome = id.substr(2);
      const TInfEvento& ev = e.InfEvento;
      std::filesystem::path folder =
          Cfg().Arquivos.GetPathEvento(ev.tpEvento, ev.CNPJ, "", ev.dhEvento);
      // The "ds:" prefix is taken out of the whole text before it is saved.
      const std::string texto = core::replaceAll(doc.root().standaloneXml(), "ds:", "");
      if (Cfg().Arquivos.SalvarEvento) cte_.Gravar(nome + "-procEventoCTe.xml", texto, folder);
    } catch (const EZAZiException&) {
      // This handler has to stay ahead of the general one, or the component's own errors would be
      // swallowed and the event silently skipped.
      throw;
    } catch (const std::exception&) {
      // Any other failure costs only this event; the loop carries on with the next.
      continue;
    }
  }
}

}  // namespace orvane::dfe::cte
