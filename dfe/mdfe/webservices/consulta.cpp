/*
 * Asks the authority for the situation of one manifest by its key and carries the answer over to
 * the loaded manifest with that key. DefinirURL chooses state and environment, DefinirDadosMsg
 * builds the request from them, and TratarResposta does the rest: it checks that the answer
 * belongs to the key, chooses which protocol to report and then updates the manifest. With no
 * manifest loaded, the query still reports its result and can save the events as files. Clear
 * empties the results of the previous query.
 */
#include "dfe/mdfe/webservices/webservices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/messages.h"
#include "dfe/mdfe/component.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "dfe/mdfe/webservices/apoio.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;
using namespace apoio;

// ---------------- query by key ----------------

namespace {

const ServiceProfile kConsultaMDFe{"TMDFeConsulta", static_cast<int>(TStatusZAZiMDFe::stMDFeConsulta),
                                   static_cast<int>(TLayOutMDFe::LayMDFeConsulta), "ped-sit", "sit", "MDFeConsulta",
                                   "/mdfeConsultaMDF", "mdfeConsultaMDFResult", "retConsSitMDFe", "MDFe", 0};

}  // namespace

TMDFeConsulta::TMDFeConsulta(TZAZiMDFe& owner, TManifestos& manifestos)
    : KeyQuery(owner, kConsultaMDFe), protMDFe("3.00", nsAttr(), "mdfeProc", "MDFe"), manifestos_(manifestos) {
  Clear();
}

void TMDFeConsulta::Clear() {
  KeyQuery::Clear();
  RetMDFeDFe.clear();
  protMDFe.Assign(TProcDFe("3.00", nsAttr(), "mdfeProc", "MDFe"));
  procEventoMDFe.Clear();
  procInfraSA = TProcInfraSA();
}

void TMDFeConsulta::DefinirURL() {
  // A key starts with the two-digit state code, so a key beginning "35" is sent to the service of
  // state 35, whatever state the settings name.
  cUF_ = std::atoi(chave_.substr(0, 2).c_str());
  cUF = cUF_;
  // The environment follows the first loaded manifest, whichever key is asked for; the settings
  // count only when the list is empty.
  TpAmb = manifestos_.Count() > 0 ? manifestos_.Items(0).MDFe().Ide.tpAmb : mdfe_.Configuracoes.WebServices.Ambiente;
  LerServico(CUFtoUF(cUF_), TpAmb, VersaoMDFeToDbl(mdfe_.Configuracoes.Geral.VersaoDF));
}

std::string TMDFeConsulta::ElementoCUF() { return "<cUF>" + std::to_string(cUF_) + "</cUF>"; }

void TMDFeConsulta::DefinirDadosMsg() {
  TConsSitMDFe m;
  m.tpAmb = TpAmb;
  m.chMDFe = chave_;
  m.Versao = VersaoServico;
  DadosMsg = m.GerarXML();
}

bool TMDFeConsulta::TratarResposta() {
  LerResposta({"mdfeConsultaMDFResult"}, "retConsSitMDFe");
  TRetConsSitMDFe r(VersaoServico);
  r.XmlRetorno = RetWS;
  if (!r.LerXml()) throw EZAZiMDFeException("Resposta do webservice recusada: retConsSitMDFe ilegível");
  // The answer is of the key asked for: a situation, protocol or event of another
  // manifest would be taken as this one's and the manifest marked with it.
  auto conferir = [&](const std::string& lida, const char* oque) {
    // A blank key passes, so a part that the answer leaves out raises nothing; only a different
    // key is refused.
    const std::string ch = core::trimControl(lida);
    if (!ch.empty() && ch != chave_)
      throw EZAZiMDFeException(std::string("A resposta da consulta traz ") + oque + " da chave " +
                               leitura::ValorMostrado(ch) + ", não da chave consultada " + chave_ + ".");
  };
  conferir(r.chMDFe, "a situação");
  conferir(r.protMDFe.chDFe, "o protocolo");
  for (const auto& item : r.procEventoMDFe) {
    conferir(item.RetEventoMDFe.InfEvento.chMDFe, "um evento");
    for (const TRetInfEvento& res : item.RetEventoMDFe.retEvento) conferir(res.chMDFe, "um evento");
  }
  // The object takes over the answer's data from here on, so the key checks must stay above this
  // line.
  LerSituacao(r);
  protMDFe.Assign(r.protMDFe);
  procInfraSA = r.procInfraSA;
  procEventoMDFe.Clear();
  bool doEvento = false;
  for (const auto& item : r.procEventoMDFe) {
    TRetEventoMDFe& copia = procEventoMDFe.New().RetEventoMDFe;
    copia = item.RetEventoMDFe;
    for (const TRetInfEvento& res : item.RetEventoMDFe.retEvento) {
      // Only a cancellation or a closing replaces the reported protocol. Other events are still
      // copied to the list above but leave Protocolo, DhRecbto and Msg alone.
      if (res.tpEvento != TZAZiTipoEvento::teCancelamento && res.tpEvento != TZAZiTipoEvento::teEncerramento) continue;
      // Only events the authority registered count. If several qualify, the last one in the answer
      // wins, because each overwrites the one before.
      if (res.cStat != 135 && res.cStat != 136) continue;
      Protocolo = res.nProt;
      DhRecbto = res.dhRegEvento;
      Msg = res.xMotivo;
      doEvento = true;
    }
  }
  // Without such an event, the manifest's own authorisation protocol is reported, if the answer
  // has one.
  if (!doEvento && !r.protMDFe.nProt.empty()) {
    Protocolo = r.protMDFe.nProt;
    DhRecbto = r.protMDFe.dhRecbto;
    Msg = r.protMDFe.xMotivo;
  }
  bool ok = TZAZiMDFe::cStatProcessado(cStat) || TZAZiMDFe::cStatCancelado(cStat) || cStat == 132;
  // The loaded manifest is still untouched here, but the members filled above keep the answer's
  // data for the caller to read.
  if (!ok) return false;
  if (manifestos_.Count() == 0) {
    if (ExtrairEventos && mdfe_.Configuracoes.Arquivos.SalvarEvento) gravarEventos(r);
    return true;
  }
  TManifesto* m = manifestoDaChave(manifestos_, chave_);
  if (!m) return true;
  // For a cancelled manifest, or an answer without protocol text, only the status is updated and
  // the stored document stays as it was.
  const bool atualizar = !r.XMLprotMDFe.empty() && !TZAZiMDFe::cStatCancelado(cStat);
  // This may throw, so it comes before the first write to procMDFe; a protocol with another digest
  // then leaves the manifest unchanged.
  conferirDigest(mdfe_, *m, r.protMDFe.digVal);
  TProcDFe& p = m->MDFe().procMDFe;
  p.cStat = cStat;
  if (!atualizar) return true;
  p.tpAmb = r.protMDFe.tpAmb;
  p.verAplic = r.protMDFe.verAplic;
  p.chDFe = chave_;
  p.dhRecbto = DhRecbto;
  // For a closed manifest, the number and date can be those of the closing event found above,
  // while the document written below carries the authorisation protocol.
  p.nProt = Protocolo;
  p.digVal = r.protMDFe.digVal;
  p.xMotivo = XMotivo;
  // The processed document keeps the authorisation protocol, also once closed.
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(RetWS);
  gravarProcessado(mdfe_, *m, doc.root().child("protMDFe").standaloneXml(), VersaoServico);
  std::string textoEventos;
  for (pd::XmlElement e : doc.root().children("procEventoMDFe")) textoEventos += e.standaloneXml();
  if (!textoEventos.empty()) {
    std::string v = versao.empty() ? "3.00" : versao;
    // This depends on gravarProcessado having replaced XMLOriginal: the root is now mdfeProc, and
    // its children are lifted out of it into procMDFe.
    pd::XmlDocument proc = pd::XmlDocument::parseUntrusted(m->XMLOriginal());
    std::string conteudo;
    for (pd::XmlElement e = proc.root().firstChild(); e; e = e.nextSibling()) conteudo += e.standaloneXml();
    RetMDFeDFe = "<MDFeDFe><procMDFe versao=\"" + v + "\">" + conteudo + "</procMDFe><procEventoMDFe versao=\"" + v +
                 "\">" + textoEventos + "</procEventoMDFe></MDFeDFe>";
    const TArquivosConfMDFe& a = mdfe_.Configuracoes.Arquivos;
    // The same condition as in gravarProcessado, so the combined file is held back whenever the
    // processed manifest is.
    if (a.Salvar && (!a.SalvarApenasMDFeProcessados || m->Processado())) {
      const TMDFe& md = m->MDFe();
      std::filesystem::path pasta;
      try {
        pasta = a.GetPathMDFe(a.EmissaoPathMDFe ? md.Ide.dhEmi : core::DateTime(), md.emit.CNPJCPF, md.emit.IE);
      } catch (const EZAZiException& x) {
        throw EZAZiMDFeException(x.what());
      }
      mdfe_.Gravar(chave_ + "-MDFeDFe.xml", RetMDFeDFe, pasta);
    }
  }
  if (ExtrairEventos && mdfe_.Configuracoes.Arquivos.SalvarEvento) gravarEventos(r);
  return true;
}

// Writes one file per event, in the folder given by the event's own type, issuer and time, not by
// the time of the query.
void TMDFeConsulta::gravarEventos(const TRetConsSitMDFe& r) {
  const TArquivosConfMDFe& a = mdfe_.Configuracoes.Arquivos;
  for (const auto& item : r.procEventoMDFe) {
    const TRetEventoMDFe& e = item.RetEventoMDFe;
    // Six digits of event type, 44 of key and two of sequence make 52; the upper limit leaves room
    // for a longer sequence. Keeping digits only also means that the file name holds no path
    // separators.
    std::string id = pd::onlyDigits(e.InfEvento.Id);
    // Only identifiers of the layout's form name files.
    if (id.size() < 52 || id.size() > 54) continue;
    std::filesystem::path pasta;
    try {
      pasta = a.GetPathEvento(e.InfEvento.tpEvento, e.InfEvento.CNPJCPF, "", e.InfEvento.dhEvento);
    } catch (const EZAZiException& x) {
      throw EZAZiMDFeException(x.what());
    }
    // The answer wraps each processed event in an element of the same name.
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(e.XML);
    pd::XmlElement interno = doc.root().child("procEventoMDFe");
    mdfe_.Gravar(id + "-procEventoMDFe.xml", interno ? interno.standaloneXml() : doc.root().standaloneXml(), pasta);
  }
}

}  // namespace orvane::dfe::mdfe
