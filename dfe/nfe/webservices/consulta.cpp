/*
 * Queries one document by its access key and carries the answer into the component. The key set
 * beforehand decides the state, the model and so the service address. The answer is first checked
 * against that key, then copied to the public fields, and only a processed or cancelled code goes
 * on to the matching invoice and its files. The events are kept twice, as parsed objects and as
 * separate XML texts, the latter feeding both the joined document and the event files.
 */
#include "dfe/nfe/webservices/consulta.h"

#include <cstdlib>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/webservices/protocolo.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

TNFeConsulta::TNFeConsulta(TZAZiNFe& owner, TNotasFiscais& notas) : TNFeWebService(owner), notas_(notas) { Clear(); }
TNFeConsulta::~TNFeConsulta() = default;

// The key and ExtrairEventos survive a Clear. TratarResposta appends to eventos_, which is emptied
// only here, so Clear has to run between two queries or the events of both would be kept together.
void TNFeConsulta::Clear() {
  TNFeWebService::Clear();
  Status = TStatusZAZiNFe::stNFeConsulta;
  Layout = TLayOut::LayNfeConsulta;
  ArqEnv = "ped-sit";
  ArqResp = "sit";
  verAplic.clear();
  cStat = 0;
  XMotivo.clear();
  Protocolo.clear();
  DhRecbto = {};
  versao.clear();
  RetNFeDFe.clear();
  TpAmb = Cfg().WebServices.Ambiente;
  cUF = Cfg().WebServices.UFCodigo();
  protNFe_ = std::make_unique<TProcNFe>();
  retCancNFe_ = std::make_unique<TRetCancNFe>();
  procEventoNFe_ = std::make_unique<TRetEventoNFeCollection>();
  eventos_.clear();
  protocoloXml_.clear();
}

// A refused value leaves the previous key in place. An empty value while no key is set returns at
// the first test without an error; DefinirURL then raises it.
void TNFeConsulta::SetNFeChave(const std::string& valor) {
  if (valor == chave_) return;
  std::string chave = pd::chaveDoTexto(valor);
  if (!pd::validarChaveAcesso(chave)) throw EZAZiNFeException("Chave \"" + valor + "\" inválida.");
  chave_ = chave;
}

void TNFeConsulta::DefinirURL() {
  if (chave_.empty()) throw EZAZiNFeException("Chave \"\" inválida.");
  TpcnModeloDF modelo = ModeloDaChave(chave_);
  // The state comes from the first two digits of the key, not from the settings: a key starting
  // with 29 gives cUF 29 and the services of that state's region.
  cUF = std::atoi(chave_.substr(0, 2).c_str());
  // With invoices loaded, the first one decides the environment for the query.
  TpAmb = notas_.Count() > 0 ? notas_.Items(0).NFe().Ide.tpAmb : Cfg().WebServices.Ambiente;
  Layout = TLayOut::LayNfeConsulta;
  LerServico(modelo, nfe_.RegiaoServicos(CUFtoUF(cUF)), TpAmb, VersaoDFToDbl(Cfg().Geral.VersaoDF()));
}

void TNFeConsulta::DefinirServicoEAction() {
  const TConfiguracoesNFe& c = Cfg();
  if (c.Geral.VersaoDF() == TpcnVersaoDF::ve400) {
    DefinirServicoPadrao("NFeConsultaProtocolo4", "nfeConsultaNF");
    return;
  }
  // Needs the cUF that DefinirURL took from the key, since Clear leaves the configured state
  // there. All four conditions must hold: state 29 in layout 3.10 under another emission type goes
  // to NfeConsulta2.
  bool bahia = cUF == 29 && ModeloDaChave(chave_) == TpcnModeloDF::moNFe && c.Geral.VersaoDF() == TpcnVersaoDF::ve310 &&
               c.Geral.FormaEmissao == TZAZiTipoEmissao::teNormal;
  Servico = UrlBaseWsdl() + (bahia ? "NfeConsulta" : "NfeConsulta2");
  SoapAction = Servico;
}

void TNFeConsulta::DefinirDadosMsg() {
  TConsSitNFe m;
  m.tpAmb = TpAmb;
  m.chNFe = chave_;
  m.Versao = VersaoServico;
  DadosMsg = m.GerarXML();
}

std::string TNFeConsulta::ElementoCUF() { return "<cUF>" + std::to_string(cUF) + "</cUF>"; }

std::string TNFeConsulta::PrefixoArquivo() { return core::trimControl(chave_); }

bool TNFeConsulta::TratarResposta() {
  LerResultado({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
  ExigirResposta();
  TRetConsSitNFe r(VersaoServico);
  r.XmlRetorno = RetWS;
  if (!r.LerXml()) throw EZAZiDFeException("Não foi possível ler a resposta da consulta (retConsSitNFe): " + r.Erro);
  // The answer is of the key asked for: a situation, protocol, cancellation or event of
  // another document would be taken as this one's.
  auto conferir = [&](const std::string& lida, const char* oque) {
    // An element without a key passes, so an answer that carries no protocol group is not refused
    // for it.
    const std::string ch = core::trimControl(lida);
    if (!ch.empty() && ch != chave_)
      throw EZAZiNFeException(std::string("A resposta da consulta traz ") + oque + " da chave " +
                              leitura::ValorMostrado(ch) + ", não da chave consultada " + chave_ + ".");
  };
  conferir(r.chNfe, "a situação");
  conferir(r.protNFe.chDFe, "o protocolo");
  // A cStat above zero is the sign that the answer brought a cancellation group.
  if (r.retCancNFe.cStat > 0) conferir(r.retCancNFe.chNFE, "o cancelamento");
  if (r.procEventoNFe)
    for (const auto& item : *r.procEventoNFe) {
      conferir(item.RetEventoNFe.InfEvento.chNFe, "um evento");
      for (const auto& ret : item.RetEventoNFe.retEvento) conferir(ret.RetInfEvento.chNFe, "um evento");
    }

  // The fields are copied only after every key check has passed, so an answer about another
  // document raises before it can change them.
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  XMotivo = r.xMotivo;
  cUF = r.cUF;
  Msg = XMotivo;
  // Set by either form of cancellation. Once set, Protocolo, DhRecbto and Msg stay those of the
  // cancellation and the authorisation protocol no longer replaces them.
  bool cancelamento = false;

  // The cancellation of before the events.
  if (r.retCancNFe.cStat > 0) {
    *retCancNFe_ = r.retCancNFe;
    retCancNFe_->versao = r.versao;
    cancelamento = true;
    Protocolo = r.retCancNFe.nProt;
    DhRecbto = r.retCancNFe.dhRecbto;
    Msg = r.xMotivo;
  }

  TProcNFe& p = *protNFe_;
  p.PathNFe = r.protNFe.PathDFe;
  p.PathRetConsReciNFe = r.protNFe.PathRetConsReciDFe;
  p.PathRetConsSitNFe = r.protNFe.PathRetConsSitDFe;
  p.tpAmb = r.protNFe.tpAmb;
  p.verAplic = r.protNFe.verAplic;
  p.chNFe = r.protNFe.chDFe;
  p.dhRecbto = r.protNFe.dhRecbto;
  p.nProt = r.protNFe.nProt;
  p.digVal = r.protNFe.digVal;
  p.cStat = r.protNFe.cStat;
  p.xMotivo = r.protNFe.xMotivo;
  p.cMsg = r.protNFe.cMsg;
  p.xMsg = r.protNFe.xMsg;
  p.Versao = r.versao;
  protocoloXml_ = r.XMLprotNFe;

  if (r.procEventoNFe && r.procEventoNFe->Count() > 0) {
    *procEventoNFe_ = *r.procEventoNFe;
    // Each cancellation event overwrites the one before, so with several the last in the answer
    // wins, also over the older cancellation group read above.
    for (const auto& item : *procEventoNFe_)
      for (const auto& ret : item.RetEventoNFe.retEvento) {
        const TRetInfEvento& e = ret.RetInfEvento;
        if (e.tpEvento == TZAZiTipoEvento::teCancelamento || e.tpEvento == TZAZiTipoEvento::teCancSubst) {
          cancelamento = true;
          Protocolo = e.nProt;
          DhRecbto = e.dhRegEvento;
          Msg = e.xMotivo;
        }
      }
  }
  // The events as texts of their own, each declaring the namespace it uses.
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(RetWS);
  for (pd::XmlElement e : doc.root().children("procEventoNFe")) eventos_.push_back(e.standaloneXml());

  if (!cancelamento && !p.nProt.empty()) {
    Protocolo = p.nProt;
    DhRecbto = p.dhRecbto;
    Msg = p.xMotivo;
  }

  bool resultado = TZAZiNFe::CstatProcessado(cStat) || TZAZiNFe::CstatCancelada(cStat);
  if (!resultado) return false;

  // Without invoices atualizarNota does not run, so the event files are written here. With
  // invoices but none of this key, the result is still true and nothing is updated.
  if (notas_.Count() == 0) {
    if (ExtrairEventos && Cfg().Arquivos.SalvarEvento && !eventos_.empty()) GravarEventosDaConsulta();
    return true;
  }
  if (NotaFiscal* nota = NotaDaChave(notas_, chave_)) atualizarNota(*nota);
  return true;
}

// Brings one invoice in line with the answer in three steps: its protocol data and XML, the joined
// NFeDFe text, then the files. The order matters because the later steps use the XML left by the
// first.
void TNFeConsulta::atualizarNota(NotaFiscal& nota) {
  const TConfiguracoesNFe& c = Cfg();
  TProcNFe& p = *protNFe_;
  bool cancelada = TZAZiNFe::CstatCancelada(cStat);
  bool atualizar = !protocoloXml_.empty();
  if (cancelada && !c.Geral.AtualizarXMLCancelado) atualizar = false;
  // Comes last so that an authorised protocol overrides the refusal above. With a cancelled
  // document, AtualizarXMLCancelado off and protocol code 100, atualizar goes false and then true,
  // and the branch that copies the protocol runs.
  if (p.cStat == 100 || p.cStat == 150) atualizar = true;

  // Stands before the first write to the invoice, so a digest error raised here leaves it as it
  // was.
  ConferirDigest(nfe_, nota, p.digVal);
  TProcNFe& d = nota.NFe().procNFe;
  d.cStat = cStat;
  if (atualizar && cancelada && c.Geral.AtualizarXMLCancelado) {
    // The document carries its cancellation: written again from its data.
    d.tpAmb = TpAmb;
    d.verAplic = verAplic;
    d.chNFe = p.chNFe;
    d.dhRecbto = DhRecbto;
    // The time has just been replaced; an offset kept from the earlier one would no longer belong
    // to it.
    d.dhRecbtoOffset.reset();
    d.nProt = Protocolo;
    d.digVal = p.digVal;
    d.cStat = cStat;
    d.xMotivo = XMotivo;
    d.Versao = versao;
    nota.GerarXML();
  } else if (atualizar) {
    CopiarProtocolo(nota, ProtocoloNFe{p.tpAmb, p.verAplic, p.chNFe, p.dhRecbto, p.nProt, p.digVal, p.cStat,
                                       p.xMotivo, p.cMsg, p.xMsg, protocoloXml_});
    d.Versao = versao;
    GerarNFeProc(nfe_, nota, protocoloXml_, versao.empty() ? VersaoServico : versao, true);
    // The document's state is the answer's: a cancelled one keeps its authorisation
    // nfeProc and tells its cancellation by its code.
    d.cStat = cStat;
  }

  RetNFeDFe.clear();
  if (!eventos_.empty()) {
    // Takes what lies between the nfeProc tags: in "<nfeProc><a/></nfeProc>" abre is 8 and fim is
    // 13, so 4 characters from position 9 give "<a/>". Without an nfeProc the content stays empty
    // and procNFe is followed by the events alone.
    const std::string& xml = nota.XMLOriginal();
    std::string conteudo;
    std::size_t inicio = xml.find("<nfeProc");
    std::size_t fim = xml.rfind("</nfeProc>");
    if (inicio != std::string::npos && fim != std::string::npos) {
      std::size_t abre = xml.find('>', inicio);
      if (abre != std::string::npos && abre < fim) conteudo = xml.substr(abre + 1, fim - abre - 1);
    }
    RetNFeDFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"" + versao + "\">" + conteudo +
                "</procNFe>";
    for (const std::string& e : eventos_) RetNFeDFe += e;
    RetNFeDFe += "</NFeDFe>";
  }

  if (c.Arquivos.Salvar && atualizar) {
    const TNFe& n = nota.NFe();
    std::filesystem::path pasta;
    try {
      // With EmissaoPathNFe off an empty date is passed instead of the issue date.
      pasta = c.Arquivos.GetPathNFe(c.Arquivos.EmissaoPathNFe ? n.Ide.dEmi : core::DateTime(), n.Emit.CNPJCPF,
                                    n.Emit.IE, n.Ide.modelo, &nfe_);
    } catch (const EZAZiException& e) {
      throw EZAZiNFeException(e.what());
    }
    if (!RetNFeDFe.empty()) nfe_.Gravar(chave_ + "-NFeDFe.xml", RetNFeDFe, pasta);
    SalvarNFeProcessada(nfe_, nota);
    if (ExtrairEventos) GravarEventosDaConsulta();
  }
}

void TNFeConsulta::GravarEventosDaConsulta() {
  const TArquivosConfNFe& a = Cfg().Arquivos;
  if (!a.SalvarEvento) return;
  for (const std::string& texto : eventos_) {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(texto);
    pd::XmlElement inf = d.root().child("evento").child("infEvento");
    // The event id: type, key and sequence (52 digits) after "ID".
    std::string id = pd::onlyDigits(inf.attribute("Id"));
    // An id of another length cannot name the file, so a time stamp does. The 52 digits are 6 of
    // type, 44 of key and 2 of sequence.
    if (id.size() != 52) id = CarimboDeTempo();
    bool ok = false;
    TZAZiTipoEvento tipo = StrToTpEventoNFe(ok, core::trimControl(inf.child("tpEvento").text()));
    std::string doc = core::trimControl(inf.child("CNPJ").text());
    // The author of an event may be a person, identified by CPF instead of CNPJ.
    if (doc.empty()) doc = core::trimControl(inf.child("CPF").text());
    core::DateTime quando = leitura::DataHora(inf, "dhEvento");
    std::filesystem::path pasta;
    try {
      pasta = a.GetPathEvento(tipo, doc, "", quando);
    } catch (const EZAZiException& e) {
      throw EZAZiNFeException(e.what());
    }
    // The declaration is added to the saved copy only. atualizarNota joins the same texts inside
    // one document, where a second declaration would not be well formed.
    std::string saida = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + texto;
    nfe_.Gravar(id + "-procEventoNFe.xml", saida, pasta);
  }
}

std::string TNFeConsulta::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nIdentificador: " + chave_ + " \r\nAmbiente: " + tpAmbToStr(TpAmb) +
         " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
         " \r\nStatus Descrição: " + XMotivo + " \r\nUF: " + CUFtoUF(cUF) + " \r\nChave Acesso: " + chave_ +
         " \r\nRecebimento: " + DataHoraLog(DhRecbto) + " \r\nProtocolo: " + Protocolo +
         " \r\nDigest Value: " + protNFe_->digVal + " \r\n";
}

}  // namespace orvane::dfe::nfe
