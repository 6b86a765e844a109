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

// ---------------- reception ----------------

TMDFeRecepcao::TMDFeRecepcao(TZAZiMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), manifestos_(manifestos) {
  Clear();
}

void TMDFeRecepcao::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeRecepcao;
  Layout = TLayOutMDFe::LayMDFeRecepcaoSinc;
  ArqEnv = "env-lot";
  ArqResp = "pro-lot";
  Recibo.clear();
  Protocolo.clear();
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  chMDFe.clear();
  MsgUnZip.clear();
  dhRecbto = {};
  TMed = 0;
  cStat = 0;
  TpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  cUF = mdfe_.Configuracoes.WebServices.UFCodigo();
}

void TMDFeRecepcao::PrepararServico() {
  // The shared environment receives manifests one at a time, synchronously.
  Sincrono = true;
  TMDFeWebService::PrepararServico();
}

void TMDFeRecepcao::DefinirURL() {
  Layout = TLayOutMDFe::LayMDFeRecepcaoSinc;
  LerServicoDoManifesto(manifestos_);
  cUF = cUF_;
}

void TMDFeRecepcao::DefinirServicoEAction() { DefinirServicoPadrao("MDFeRecepcaoSinc", "/mdfeRecepcao"); }

void TMDFeRecepcao::DefinirDadosMsg() {
  if (manifestos_.Count() > 1)
    throw EZAZiMDFeException("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: " +
                             std::to_string(manifestos_.Count()));
  if (manifestos_.Count() == 0) throw EZAZiMDFeException("ERRO: Nenhum MDF-e adicionado ao Lote");
  // The authority's rules that can be checked here, after the environment's.
  std::string erros;
  if (!manifestos_.ValidarRegrasdeNegocios(erros)) throw EZAZiMDFeException(erros);
  MsgUnZip = mdfeAssinado(manifestos_.Items(0).XMLAssinado());
  DadosMsg = pd::base64Encode(pd::gzipCompress(MsgUnZip));
  ConferirTamanho(DadosMsg.size());
  Recibo.clear();
}

void TMDFeRecepcao::ConferirTamanho(std::size_t tamanho) {
  if (tamanho > kTamanhoMaximo)
    throw EZAZiMDFeException("Tamanho do XML de Dados superior a 2048 Kbytes. Tamanho atual: " +
                             std::to_string(tamanho / 1024) + " Kbytes");
}

bool TMDFeRecepcao::TratarResposta() {
  LerResultado({"mdfeRecepcaoLoteResult", "mdfeRecepcaoResult"});
  ExigirResposta();
  pd::XmlDocument doc = respostaDe(RetWS, "retMDFe");
  pd::XmlElement r = doc.root();
  versao = r.attribute("versao");
  TpAmb = StrToTipoAmbiente(texto(r, "tpAmb"));
  verAplic = texto(r, "verAplic");
  cUF = inteiro(r, "cUF");
  const int cStatResposta = inteiro(r, "cStat");
  pd::XmlElement prot = r.child("protMDFe");
  pd::XmlElement inf = prot ? prot.child("infProt") : pd::XmlElement();
  const int cStatProtocolo = inteiro(inf, "cStat");
  chMDFe = texto(inf, "chMDFe");
  cStat = cStatProtocolo > 0 ? cStatProtocolo : cStatResposta;
  xMotivo = texto(inf, "xMotivo").empty() ? texto(r, "xMotivo") : texto(inf, "xMotivo");
  Msg = xMotivo;
  if (cStatResposta != 100 || !TZAZiMDFe::cStatProcessado(cStatProtocolo)) return false;

  if (!chaveDaResposta(chMDFe))
    throw EZAZiMDFeException("Resposta do webservice recusada: chave de acesso inválida no protocolo");
  Protocolo = texto(inf, "nProt");
  try {
    dhRecbto = leitura::DataHora(inf, "dhRecbto");
  } catch (const std::exception&) {
    dhRecbto = {};
  }
  TManifesto* m = manifestoDaChave(manifestos_, chMDFe);
  if (!m) return true;
  const std::string digVal = texto(inf, "digVal");
  conferirDigest(mdfe_, *m, digVal);
  TProcDFe& p = m->MDFe().procMDFe;
  p.cStat = cStatProtocolo;
  p.tpAmb = StrToTipoAmbiente(texto(inf, "tpAmb"));
  p.verAplic = texto(inf, "verAplic");
  p.chDFe = chMDFe;
  p.dhRecbto = dhRecbto;
  p.nProt = Protocolo;
  p.digVal = digVal;
  p.xMotivo = xMotivo;
  gravarProcessado(mdfe_, *m, prot.standaloneXml(), VersaoServico);
  return true;
}

std::string TMDFeRecepcao::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
         " \r\nStatus Código: " + std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " +
         CUFtoUF(cUF) + " \r\ndhRecbto: " + DataHoraLog(dhRecbto) + " \r\nchMDFe: " + chMDFe + " \r\n";
}

std::string TMDFeRecepcao::TextoDeFalha(const std::exception&) {
  return "WebService Recepção de MDF-e:\r\n- Inativo ou Inoperante tente novamente.";
}

std::string TMDFeRecepcao::PrefixoArquivo() { return core::trimControl(Lote); }

// ---------------- receipt polling ----------------

TMDFeRetRecepcao::TMDFeRetRecepcao(TZAZiMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), manifestos_(manifestos) {
  Clear();
}

TMDFeRetRecepcao::~TMDFeRetRecepcao() = default;

void TMDFeRetRecepcao::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeRetRecepcao;
  Layout = TLayOutMDFe::LayMDFeRetRecepcao;
  ArqEnv = "ped-rec";
  ArqResp = "pro-rec";
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  xMsg.clear();
  Protocolo.clear();
  ChaveMDFe.clear();
  cStat = 0;
  cMsg = 0;
  TpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  cUF = mdfe_.Configuracoes.WebServices.UFCodigo();
  // What an earlier answer applied is taken back from its manifests.
  if (retorno_)
    for (const auto& p : retorno_->ProtDFe)
      if (TManifesto* m = manifestoDaChave(manifestos_, p.chDFe)) {
        TProcDFe& d = m->MDFe().procMDFe;
        d.verAplic.clear();
        d.chDFe.clear();
        d.dhRecbto = {};
        d.nProt.clear();
        d.digVal.clear();
        d.xMotivo.clear();
        d.cStat = 0;
      }
  retorno_ = std::make_unique<TRetConsReciDFe>("MDFe");
}

bool TMDFeRetRecepcao::Executar() {
  const TWebServicesConf& w = mdfe_.Configuracoes.WebServices;
  const std::string recibo = Recibo;
  mdfe_.SetStatus(TStatusZAZiMDFe::stMDFeRetRecepcao);
  mdfe_.Relogio.aguardar(w.AguardarConsultaRet);
  bool deNovo = TDFeWebService::Executar();
  for (int feitas = 0; deNovo && feitas < w.Tentativas; ++feitas) {
    mdfe_.Relogio.aguardar(std::max(w.IntervaloTentativas, 1000));
    Recibo = recibo;
    deNovo = TDFeWebService::Executar();
  }
  mdfe_.SetStatus(TStatusZAZiMDFe::stMDFeIdle);
  if (retorno_->cStat != 104) {
    if (Msg.empty()) Msg = xMotivo;
    return false;
  }
  return ProcessarProtocolos();
}

void TMDFeRetRecepcao::DefinirURL() {
  Layout = TLayOutMDFe::LayMDFeRetRecepcao;
  LerServicoDoManifesto(manifestos_);
  cUF = cUF_;
}

void TMDFeRetRecepcao::DefinirServicoEAction() { DefinirServicoPadrao("MDFeRetRecepcao", "/mdfeRetRecepcao"); }

void TMDFeRetRecepcao::DefinirDadosMsg() {
  TConsReciDFe m(VersaoServico, "MDFe", nsAttr());
  m.tpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  m.nRec = Recibo;
  m.GerarXML();
  DadosMsg = m.Xml();
}

bool TMDFeRetRecepcao::TratarResposta() {
  LerResultado({"mdfeRetRecepcaoResult"});
  ExigirResposta();
  respostaDe(RetWS, "retConsReciMDFe");
  retorno_ = std::make_unique<TRetConsReciDFe>("MDFe");
  retorno_->Leitor.Arquivo = RetWS;
  if (!retorno_->LerXML()) throw EZAZiMDFeException("Resposta do webservice recusada: retConsReciMDFe ilegível");
  const TRetConsReciDFe& r = *retorno_;
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  cMsg = r.cMsg;
  xMsg = r.xMsg;
  Msg = xMotivo;
  return cStat == 105;
}

bool TMDFeRetRecepcao::ProcessarProtocolos() {
  TRetConsReciDFe& r = *retorno_;
  if (r.ProtDFe.Count() > 0) Msg = xMotivo = r.ProtDFe.Items(0).xMotivo;
  for (const auto& p : r.ProtDFe) {
    TManifesto* m = manifestoDaChave(manifestos_, p.chDFe);
    if (!m) continue;
    conferirDigest(mdfe_, *m, p.digVal);
    TProcDFe& d = m->MDFe().procMDFe;
    d.tpAmb = p.tpAmb;
    d.verAplic = p.verAplic;
    d.chDFe = p.chDFe;
    d.dhRecbto = p.dhRecbto;
    d.nProt = p.nProt;
    d.digVal = p.digVal;
    d.cStat = p.cStat;
    d.xMotivo = p.xMotivo;
    if (p.cStat == 100) gravarProcessado(mdfe_, *m, p.XMLprotDFe, VersaoServico);
  }
  bool algum = false;
  std::string faltam;
  for (std::size_t i = 0; i < manifestos_.Count(); ++i) {
    const TManifesto& m = manifestos_.Items(i);
    if (m.Confirmado()) {
      algum = true;
      continue;
    }
    faltam += std::to_string(m.MDFe().Ide.nMDF) + "->" + std::to_string(m.cStat()) + "-" + m.Msg() + "\r\n";
  }
  if (!faltam.empty()) Msg = "Manifesto(s) não confirmado(s):\r\n" + faltam;
  if (r.ProtDFe.Count() > 0) {
    ChaveMDFe = r.ProtDFe.Items(0).chDFe;
    Protocolo = r.ProtDFe.Items(0).nProt;
    cStat = r.ProtDFe.Items(0).cStat;
  }
  return algum;
}

std::string TMDFeRetRecepcao::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
         " \r\nRecibo: " + retorno_->nRec + " \r\nStatus Código: " + std::to_string(cStat) +
         " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + CUFtoUF(cUF) + " \r\ncMsg: " + std::to_string(cMsg) +
         " \r\nxMsg: " + xMsg + " \r\n";
}

std::string TMDFeRetRecepcao::TextoDeFalha(const std::exception&) {
  return "WebService Retorno Recepção:\r\n- Inativo ou Inoperante tente novamente.";
}

std::string TMDFeRetRecepcao::PrefixoArquivo() { return core::trimControl(Recibo); }

// ---------------- receipt query ----------------

TMDFeRecibo::TMDFeRecibo(TZAZiMDFe& owner) : TMDFeWebService(owner) { Clear(); }
TMDFeRecibo::~TMDFeRecibo() = default;

void TMDFeRecibo::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeRecibo;
  Layout = TLayOutMDFe::LayMDFeRetRecepcao;
  ArqEnv = "ped-rec";
  ArqResp = "pro-rec";
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  xMsg.clear();
  cStat = 0;
  cMsg = 0;
  TpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  cUF = mdfe_.Configuracoes.WebServices.UFCodigo();
  retorno_ = std::make_unique<TRetConsReciDFe>("MDFe");
}

void TMDFeRecibo::DefinirServicoEAction() { DefinirServicoPadrao("MDFeRetRecepcao", "/mdfeRetRecepcao"); }

void TMDFeRecibo::DefinirDadosMsg() {
  TConsReciDFe m(VersaoServico, "MDFe", nsAttr());
  m.tpAmb = TpAmb;
  m.nRec = Recibo;
  m.GerarXML();
  DadosMsg = m.Xml();
}

bool TMDFeRecibo::TratarResposta() {
  LerResultado({"mdfeRetRecepcaoResult"});
  ExigirResposta();
  respostaDe(RetWS, "retConsReciMDFe");
  retorno_ = std::make_unique<TRetConsReciDFe>("MDFe");
  retorno_->Leitor.Arquivo = RetWS;
  if (!retorno_->LerXML()) throw EZAZiMDFeException("Resposta do webservice recusada: retConsReciMDFe ilegível");
  const TRetConsReciDFe& r = *retorno_;
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  xMsg = r.xMsg;
  cMsg = r.cMsg;
  Msg = xMotivo;
  return cStat == 104;
}

std::string TMDFeRecibo::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
         " \r\nRecibo: " + Recibo + " \r\nStatus Código: " + std::to_string(cStat) + " \r\nStatus Descrição: " +
         xMotivo + " \r\nUF: " + CUFtoUF(cUF) + " \r\n";
}

}  // namespace orvane::dfe::mdfe
