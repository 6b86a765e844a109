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

// ---------------- frame ----------------

TMDFeWebService::TMDFeWebService(TZAZiMDFe& owner) : TDFeWebService(owner), mdfe_(owner) {
  HeaderElement = "mdfeCabecMsg";
  BodyElement = "mdfeDadosMsg";
}

void TMDFeWebService::Clear() {
  TDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeIdle;
}

void TMDFeWebService::PrepararServico() {
  TStatusZAZiMDFe s = Status;
  TDFeWebService::PrepararServico();
  Status = s;
  mdfe_.SetStatus(Status);
}

void TMDFeWebService::EncerrarServico() { mdfe_.SetStatus(TStatusZAZiMDFe::stMDFeIdle); }

std::string TMDFeWebService::UrlBaseWsdl() { return TZAZiMDFe::GetNameSpaceURI() + "/wsdl/"; }

std::string TMDFeWebService::GerarVersaoDadosSoap() {
  if (VersaoServico.empty()) VersaoServico = mdfe_.LerVersaoDeParams(Layout);
  return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

std::string TMDFeWebService::ElementoCUF() {
  return "<cUF>" + std::to_string(cUF_ ? cUF_ : mdfe_.Configuracoes.WebServices.UFCodigo()) + "</cUF>";
}

void TMDFeWebService::LerServico(const std::string& uf, TZAZiTipoAmbiente ambiente, double versao) {
  VersaoServico.clear();
  URL.clear();
  ServiceAddress a = mdfe_.ServicoDaTabela(uf, ambiente, Layout, versao);
  if (a.url.empty()) return;
  URL = a.url;
  VersaoServico = duasCasas(a.versao);
}

void TMDFeWebService::DefinirURL() {
  const TConfiguracoesMDFe& c = mdfe_.Configuracoes;
  cUF_ = c.WebServices.UFCodigo();
  LerServico(c.WebServices.UF, c.WebServices.Ambiente, VersaoMDFeToDbl(c.Geral.VersaoDF));
}

void TMDFeWebService::DefinirServicoPadrao(const std::string& servico, const std::string& acao) {
  Servico = UrlBaseWsdl() + servico;
  SoapAction = Servico + acao;
}

void TMDFeWebService::LerServicoDoManifesto(TManifestos& lista) {
  const TConfiguracoesMDFe& c = mdfe_.Configuracoes;
  cUF_ = c.WebServices.UFCodigo();
  TVersaoMDFe versao = c.Geral.VersaoDF;
  if (lista.Count() > 0) {
    const TMDFe& m = lista.Items(0).MDFe();
    cUF_ = m.Ide.cUF;
    if (m.Ide.tpAmb != c.WebServices.Ambiente)
      throw EZAZiMDFeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
    bool ok = false;
    versao = DblToVersaoMDFe(ok, m.infMDFe.versao);
  }
  TpAmb_ = c.WebServices.Ambiente;
  LerServico(CUFtoUF(cUF_), TpAmb_, VersaoMDFeToDbl(versao));
}

// ---------------- service status ----------------

TMDFeStatusServico::TMDFeStatusServico(TZAZiMDFe& owner) : TMDFeWebService(owner) { Clear(); }

void TMDFeStatusServico::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeStatusServico;
  Layout = TLayOutMDFe::LayMDFeStatusServico;
  ArqEnv = "ped-sta";
  ArqResp = "sta";
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  xObs.clear();
  cStat = 0;
  TMed = 0;
  dhRecbto = {};
  dhRetorno = {};
  tpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  cUF = mdfe_.Configuracoes.WebServices.UFCodigo();
}

void TMDFeStatusServico::DefinirServicoEAction() { DefinirServicoPadrao("MDFeStatusServico", "/mdfeStatusServicoMDF"); }

void TMDFeStatusServico::DefinirDadosMsg() {
  TConsStatServ m(VersaoServico, false, "MDFe", nsAttr());
  m.tpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  DadosMsg = m.GerarXML();
}

bool TMDFeStatusServico::TratarResposta() {
  LerResultado({"mdfeStatusServicoMDFResult"});
  ExigirResposta();
  respostaDe(RetWS, "retConsStatServMDFe");
  TRetConsStatServ r("MDFe");
  r.XmlRetorno = RetWS;
  r.LerXml();
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  dhRecbto = r.dhRecbto;
  TMed = r.tMed;
  dhRetorno = r.dhRetorno;
  xObs = r.xObs;
  Msg = xMotivo + "\r\n" + xObs;
  // The authority's mean time, at most 30 seconds: an answer never makes the program
  // wait longer before a receipt query.
  if (mdfe_.Configuracoes.WebServices.AjustaAguardaConsultaRet)
    mdfe_.Configuracoes.WebServices.AguardarConsultaRet = std::clamp(TMed, 0, 30) * 1000;
  return cStat == 107;
}

std::string TMDFeStatusServico::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(tpAmb) + " \r\nVersão Aplicativo: " + verAplic +
         " \r\nStatus Código: " + std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " +
         CUFtoUF(cUF) + " \r\nRecebimento: " + DataHoraLog(dhRecbto) + " \r\nTempo Médio: " + std::to_string(TMed) +
         " \r\nRetorno: " + DataHoraLog(dhRetorno) + " \r\nObservação: " + xObs + " \r\n";
}

std::string TMDFeStatusServico::TextoDeFalha(const std::exception&) {
  return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---------------- facade ----------------

TWebServices::TWebServices(TZAZiMDFe& owner)
    : StatusServico(owner),
      Enviar(owner, owner.Manifestos),
      Retorno(owner, owner.Manifestos),
      Recibo(owner),
      Consulta(owner, owner.Manifestos),
      EnvEvento(owner, owner.EventoMDFe),
      ConsMDFeNaoEnc(owner),
      DistribuicaoDFe(owner),
      EnvioWebService(owner),
      owner_(owner) {}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia(const std::string& lote, bool sincrono) {
  Enviar.Clear();
  Retorno.Clear();
  Enviar.Lote = lote;
  Enviar.Sincrono = sincrono;
  bool ok = Enviar.Executar();
  auto copiar = [this] {
    Retorno.TpAmb = Enviar.TpAmb;
    Retorno.verAplic = Enviar.verAplic;
    Retorno.cStat = Enviar.cStat;
    Retorno.xMotivo = Enviar.xMotivo;
    Retorno.cUF = Enviar.cUF;
    Retorno.Msg = Enviar.Msg;
    Retorno.Recibo = Enviar.Recibo;
    Retorno.Protocolo = Enviar.Protocolo;
  };
  copiar();
  if (!ok) return !owner_.GerarException(Enviar.Msg);
  // Only a receipt (an answer 103) is polled; a synchronous answer is final.
  if (!Enviar.Recibo.empty() && Enviar.cStat == 103) {
    Retorno.Recibo = Enviar.Recibo;
    if (!Retorno.Executar()) return !owner_.GerarException(Retorno.Msg);
  }
  return true;
}

bool TWebServices::ConsultaMDFeNaoEnc(const std::string& cnpjCpf) {
  ConsMDFeNaoEnc.CNPJCPF = cnpjCpf;
  if (!ConsMDFeNaoEnc.Executar()) return !owner_.GerarException(ConsMDFeNaoEnc.Msg);
  return true;
}


}  // namespace orvane::dfe::mdfe
