#pragma once
// The bodies of the services of documentwebservice.h. Only a family's web-service
// sources include this, and instantiate the services on their frame there.
#include <algorithm>

#include "core/text.h"
#include "dfe/common/documentcomponent.h"
#include "dfe/common/documentlist.h"
#include "dfe/common/documentwebservice.h"
#include "dfe/common/messages.h"
#include "dfe/common/retconsreci.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe {

// ---------------- sending a batch ----------------

// Sends the family's documents through `envio` and, when the authority answers with a
// receipt to poll (103), polls it through `retorno`; what the reception read is copied
// into `retorno` first, for the callers. A failure stops with false through the
// component's error path (raised unless the log handler takes it).
template <class Envio, class Retorno>
bool EnviarEConsultarRecibo(DocumentComponent& doc, Envio& envio, Retorno& retorno, const std::string& lote,
                            bool sincrono) {
  envio.Clear();
  retorno.Clear();
  envio.Lote = lote;
  envio.Sincrono = sincrono;
  bool ok = envio.Executar();
  retorno.TpAmb = envio.TpAmb;
  retorno.verAplic = envio.verAplic;
  retorno.cStat = envio.cStat;
  retorno.xMotivo = envio.xMotivo;
  retorno.cUF = envio.cUF;
  retorno.Msg = envio.Msg;
  retorno.Recibo = envio.Recibo;
  retorno.Protocolo = envio.Protocolo;
  if (!ok) return !doc.GerarException(envio.Msg);
  // Only a receipt is polled; a synchronous answer is final.
  if (!envio.Recibo.empty() && envio.cStat == 103 && !retorno.Executar()) return !doc.GerarException(retorno.Msg);
  return true;
}

// ---------------- ReceptionService ----------------

template <class Frame>
ReceptionService<Frame>::ReceptionService(typename Frame::Owner& owner, const ServiceProfile& tabela)
    : ProfiledService<Frame>(owner, tabela) {
  ReceptionService::Clear();
}

template <class Frame>
void ReceptionService<Frame>::Clear() {
  ProfiledService<Frame>::Clear();
  Recibo.clear();
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  dhRecbto = {};
  TMed = 0;
  MsgUnZip.clear();
  TpAmb = this->WS().Ambiente;
  cUF = this->WS().UFCodigo();
}

// ---------------- StatusService ----------------

template <class Frame>
StatusService<Frame>::StatusService(typename Frame::Owner& owner, const ServiceProfile& tabela)
    : ProfiledService<Frame>(owner, tabela) {
  Clear();
}

template <class Frame>
void StatusService<Frame>::Clear() {
  ProfiledService<Frame>::Clear();
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  dhRecbto = {};
  TMed = 0;
  dhRetorno = {};
  xObs.clear();
  tpAmb = this->WS().Ambiente;
  cUF = this->WS().UFCodigo();
}

template <class Frame>
void StatusService<Frame>::DefinirDadosMsg() {
  TConsStatServ m(this->VersaoServico, false, this->tabela_.grupo, this->AtributoNamespace());
  m.tpAmb = this->WS().Ambiente;
  this->DadosMsg = m.GerarXML();
}

template <class Frame>
bool StatusService<Frame>::TratarResposta() {
  this->LerResposta({this->tabela_.resultado}, this->tabela_.raiz);
  TRetConsStatServ r(this->tabela_.grupo);
  r.XmlRetorno = this->RetWS;
  // A status read only in part could say "in operation" from half an answer.
  if (!r.LerXml())
    throw EZAZiDFeException(std::string("Não foi possível ler a resposta do status do serviço (") +
                            this->tabela_.raiz + "): " + r.Erro);
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  dhRecbto = r.dhRecbto;
  // The shared authority answers in its own zone outside the states' daylight saving
  // time: a receipt time over 50 whole minutes off the local clock is an hour ahead.
  const std::string dominio = this->DominioAutoridadeCompartilhada();
  if (!dominio.empty() && !dhRecbto.isEmpty() &&
      core::lowerAscii(this->URL).find(core::lowerAscii(dominio)) != std::string::npos) {
    const std::int64_t minutos = std::llabs(dhRecbto.ms() - this->doc_.Relogio.agora().ms()) / 60000;
    if (minutos > 50 && !platform::dfe::daylightSavingTime(CUFtoUF(cUF), dhRecbto))
      dhRecbto = dhRecbto.addMs(-60 * 60000);
  }
  TMed = r.tMed;
  dhRetorno = r.dhRetorno;
  xObs = r.xObs;
  this->Msg = xMotivo + "\r\n" + xObs;
  // The authority's average time sets the first wait, never beyond 30 s.
  TWebServicesConf& w = this->WS();
  if (w.AjustaAguardaConsultaRet) w.AguardarConsultaRet = std::clamp(TMed, 0, 30) * 1000;
  return cStat == 107 || (this->tabela_.aceito != 0 && cStat == this->tabela_.aceito);
}

template <class Frame>
std::string StatusService<Frame>::TextoDeLog() {
  return LinhasDeLog({{"Versão Layout", versao}, {"Ambiente", tpAmbToStr(tpAmb)}, {"Versão Aplicativo", verAplic},
                      {"Status Código", std::to_string(cStat)}, {"Status Descrição", xMotivo}, {"UF", CUFtoUF(cUF)},
                      {"Recebimento", DataHoraLog(dhRecbto)}, {"Tempo Médio", std::to_string(TMed)},
                      {"Retorno", DataHoraLog(dhRetorno)}, {"Observação", xObs}});
}

template <class Frame>
std::string StatusService<Frame>::TextoDeFalha(const std::exception&) {
  return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---------------- ReceiptQuery ----------------

template <class Frame>
ReceiptQuery<Frame>::ReceiptQuery(typename Frame::Owner& owner, const ServiceProfile& tabela)
    : ProfiledService<Frame>(owner, tabela) {
  ReceiptQuery::Clear();
}

template <class Frame>
ReceiptQuery<Frame>::~ReceiptQuery() = default;

template <class Frame>
void ReceiptQuery<Frame>::Clear() {
  ProfiledService<Frame>::Clear();
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  xMsg.clear();
  cMsg = 0;
  TpAmb = this->WS().Ambiente;
  cUF = this->WS().UFCodigo();
  retorno_ = std::make_unique<TRetConsReciDFe>(this->tabela_.grupo);
}

template <class Frame>
void ReceiptQuery<Frame>::DefinirDadosMsg() {
  TConsReciDFe m(this->VersaoServico, this->tabela_.grupo, this->AtributoNamespace());
  m.tpAmb = TpAmb;
  m.nRec = Recibo;
  m.GerarXML();
  this->DadosMsg = m.Xml();
}

template <class Frame>
bool ReceiptQuery<Frame>::TratarResposta() {
  this->LerResposta({this->tabela_.resultado}, this->tabela_.raiz);
  retorno_ = std::make_unique<TRetConsReciDFe>(this->tabela_.grupo);
  retorno_->Leitor.Arquivo = this->RetWS;
  if (!retorno_->LerXML())
    this->doc_.Recusar(std::string("Resposta do webservice recusada: ") + this->tabela_.raiz + " ilegível");
  const TRetConsReciDFe& r = *retorno_;
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  xMsg = r.xMsg;
  cMsg = r.cMsg;
  this->Msg = xMotivo;
  return cStat == 104;
}

template <class Frame>
std::string ReceiptQuery<Frame>::TextoDeLog() {
  return LinhasDeLog({{"Versão Layout", versao}, {"Ambiente", tpAmbToStr(TpAmb)}, {"Versão Aplicativo", verAplic},
                      {"Recibo", Recibo}, {"Status Código", std::to_string(cStat)}, {"Status Descrição", xMotivo},
                      {"UF", CUFtoUF(cUF)}});
}

// ---------------- ReceiptPolling ----------------

template <class Frame>
ReceiptPolling<Frame>::ReceiptPolling(typename Frame::Owner& owner, const ServiceProfile& tabela,
                                      DocumentList& documentos, const char* naoConfirmados)
    : ReceiptQuery<Frame>(owner, tabela), documentos_(documentos), naoConfirmados_(naoConfirmados) {}

template <class Frame>
void ReceiptPolling<Frame>::Clear() {
  // What an earlier answer applied is taken back from its documents.
  if (this->retorno_)
    for (std::size_t i = 0; i < this->retorno_->ProtDFe.Count(); ++i)
      DesfazerProtocolo(this->retorno_->ProtDFe[i].chDFe);
  ReceiptQuery<Frame>::Clear();
}

template <class Frame>
bool ReceiptPolling<Frame>::TratarResposta() {
  ReceiptQuery<Frame>::TratarResposta();
  return this->cStat == 105;
}

template <class Frame>
bool ReceiptPolling<Frame>::Executar() {
  const TWebServicesConf& w = this->WS();
  this->doc_.DefinirStatusCodigo(this->tabela_.status);
  try {
    this->doc_.Relogio.aguardar(w.AguardarConsultaRet);
    bool deNovo = TDFeWebService::Executar();
    for (int feitas = 0; deNovo && feitas < w.Tentativas; ++feitas) {
      this->doc_.Relogio.aguardar(std::max(w.IntervaloTentativas, 1000));
      deNovo = TDFeWebService::Executar();
    }
  } catch (...) {
    this->doc_.DefinirStatusCodigo(0);
    throw;
  }
  this->doc_.DefinirStatusCodigo(0);
  if (this->cStat != 104) {
    if (this->Msg.empty()) this->Msg = this->xMotivo;
    return false;
  }
  return ProcessarProtocolos();
}

template <class Frame>
bool ReceiptPolling<Frame>::ProcessarProtocolos() {
  TProtDFeCollection& prots = this->retorno_->ProtDFe;
  if (prots.Count() > 0) this->Msg = this->xMotivo = prots[0].xMotivo;
  for (std::size_t i = 0; i < prots.Count(); ++i) AplicarProtocolo(prots[i]);
  bool algum = false;
  std::string faltam;
  for (std::size_t i = 0; i < documentos_.Count(); ++i) {
    const DocumentItem& d = documentos_.Documento(i);
    if (d.Confirmado()) {
      algum = true;
      continue;
    }
    faltam += std::to_string(d.Numero()) + "->" + std::to_string(d.cStat()) + "-" + d.Msg() + "\r\n";
  }
  if (!faltam.empty()) this->Msg = std::string(naoConfirmados_) + "\r\n" + faltam;
  if (prots.Count() > 0) {
    ChaveDocumento = prots[0].chDFe;
    Protocolo = prots[0].nProt;
    this->cStat = prots[0].cStat;
  }
  return algum;
}

template <class Frame>
std::string ReceiptPolling<Frame>::TextoDeLog() {
  return LinhasDeLog({{"Versão Layout", this->versao}, {"Ambiente", tpAmbToStr(this->TpAmb)},
                      {"Versão Aplicativo", this->verAplic}, {"Recibo", this->retorno_->nRec},
                      {"Status Código", std::to_string(this->cStat)}, {"Status Descrição", this->xMotivo},
                      {"UF", CUFtoUF(this->cUF)}, {"cMsg", std::to_string(this->cMsg)}, {"xMsg", this->xMsg}});
}

template <class Frame>
std::string ReceiptPolling<Frame>::PrefixoArquivo() {
  return core::trimControl(this->Recibo);
}

template <class Frame>
std::string ReceiptPolling<Frame>::TextoDeFalha(const std::exception&) {
  return "WebService Retorno Recepção:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---------------- KeyQuery ----------------

template <class Frame>
KeyQuery<Frame>::KeyQuery(typename Frame::Owner& owner, const ServiceProfile& tabela)
    : ProfiledService<Frame>(owner, tabela) {
  KeyQuery::Clear();
}

template <class Frame>
void KeyQuery<Frame>::Clear() {
  ProfiledService<Frame>::Clear();
  verAplic.clear();
  cStat = 0;
  XMotivo.clear();
  Protocolo.clear();
  DhRecbto = {};
  versao.clear();
  TpAmb = this->WS().Ambiente;
  cUF = this->WS().UFCodigo();
}

template <class Frame>
void KeyQuery<Frame>::DefinirChave(const std::string& chave) {
  if (chave == chave_) return;
  std::string d = platform::dfe::chaveDoTexto(chave);
  if (!platform::dfe::validarChaveAcesso(d)) this->doc_.Recusar("Chave \"" + chave + "\" inválida.");
  chave_ = d;
}

template <class Frame>
std::string KeyQuery<Frame>::TextoDeLog() {
  return LinhasDeLog({{"Versão Layout", versao}, {"Identificador", chave_}, {"Ambiente", tpAmbToStr(TpAmb)},
                      {"Versão Aplicativo", verAplic}, {"Status Código", std::to_string(cStat)},
                      {"Status Descrição", XMotivo}, {"UF", CUFtoUF(cUF)}, {"Chave Acesso", chave_},
                      {"Recebimento", DataHoraLog(DhRecbto)}, {"Protocolo", Protocolo},
                      {"Digest Value", DigestDaResposta()}});
}

template <class Frame>
std::string KeyQuery<Frame>::TextoDeFalha(const std::exception&) {
  return "WebService Consultar:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---------------- EventSend ----------------

template <class Frame>
EventSend<Frame>::EventSend(typename Frame::Owner& owner, const ServiceProfile& tabela)
    : ProfiledService<Frame>(owner, tabela) {
  EventSend::Clear();
}

template <class Frame>
void EventSend<Frame>::Clear() {
  ProfiledService<Frame>::Clear();
  cStat = 0;
  xMotivo.clear();
  TpAmb = this->WS().Ambiente;
}

template <class Frame>
std::string EventSend<Frame>::TextoDeFalha(const std::exception&) {
  return "WebService Evento:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---------------- GenericSend ----------------

template <class Frame>
GenericSend<Frame>::GenericSend(typename Frame::Owner& owner, const ServiceProfile& tabela)
    : ProfiledService<Frame>(owner, tabela) {
  GenericSend::Clear();
}

template <class Frame>
void GenericSend<Frame>::Clear() {
  ProfiledService<Frame>::Clear();
  versao_.clear();
}

template <class Frame>
void GenericSend<Frame>::DefinirURL() {
  // Only to the authorities' own hosts, and only over HTTPS.
  if (!this->doc_.HostDaTabela(URLEnvio))
    this->LevantarErro("Endereço de envio recusado: \"" + URLEnvio +
                       "\" não é um endereço https de um servidor da tabela de serviços " +
                       this->doc_.Familia().artigo + " " + this->doc_.Familia().nome + ".");
  this->URL = core::trimControl(URLEnvio);
}

template <class Frame>
void GenericSend<Frame>::DefinirServicoEAction() {
  // The operation's namespace is the action without its last step.
  this->SoapAction = core::trimControl(SoapActionEnvio);
  std::size_t barra = this->SoapAction.rfind('/');
  this->Servico = barra == std::string::npos ? this->SoapAction : this->SoapAction.substr(0, barra);
}

template <class Frame>
void GenericSend<Frame>::DefinirDadosMsg() {
  try {
    versao_ = core::trimControl(platform::dfe::XmlDocument::parseUntrusted(XMLEnvio).root().attribute("versao"));
  } catch (const platform::dfe::XmlParseError& e) {
    this->doc_.Recusar(std::string("XML de envio inválido: ") + e.what());
  }
  this->DadosMsg = XMLEnvio;
}

template <class Frame>
std::string GenericSend<Frame>::GerarVersaoDadosSoap() {
  return "<versaoDados>" + versao_ + "</versaoDados>";
}

template <class Frame>
bool GenericSend<Frame>::TratarResposta() {
  this->LerResultado({"Body"});
  this->ExigirResposta();
  return true;
}

template <class Frame>
std::string GenericSend<Frame>::TextoDeFalha(const std::exception&) {
  return "WebService: " + this->Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace orvane::dfe
