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

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;

namespace {

std::string duasCasas(double v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string nsAttr() { return std::string("xmlns=\"") + kMDFeNamespace + "\""; }

// The answer message, parsed as outside XML, whose root must be `raiz`.
pd::XmlDocument respostaDe(const std::string& retWS, const char* raiz) {
  pd::XmlDocument doc;
  try {
    doc = pd::XmlDocument::parseUntrusted(retWS);
  } catch (const std::exception& e) {
    throw EZAZiMDFeException(std::string("Resposta do webservice recusada: ") + e.what());
  }
  if (doc.root().name() != raiz || doc.root().namespaceUri() != kMDFeNamespace)
    throw EZAZiMDFeException(std::string("Resposta do webservice recusada: esperado ") + raiz + ", recebido " +
                             doc.root().name());
  return doc;
}

std::string texto(pd::XmlElement e, const char* tag) { return e ? core::trimControl(e.child(tag).text()) : std::string(); }
int inteiro(pd::XmlElement e, const char* tag) {
  std::string t = texto(e, tag);
  return t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos ? 0 : std::atoi(t.c_str());
}

bool chaveDaResposta(const std::string& chave) {
  return chave.size() == 44 && chave.find_first_not_of("0123456789") == std::string::npos;
}

TManifesto* manifestoDaChave(TManifestos& lista, const std::string& chave) {
  const std::string& d = chave;
  if (!chaveDaResposta(d)) return nullptr;
  for (std::size_t i = 0; i < lista.Count(); ++i)
    if (lista.Items(i).NumID() == d) return &lista.Items(i);
  return nullptr;
}

void conferirDigest(const TZAZiMDFe& c, const TManifesto& m, const std::string& digVal) {
  if (!c.Configuracoes.Geral.ValidarDigest || digVal.empty() || m.MDFe().signature.DigestValue.empty()) return;
  if (!core::equalsIgnoreCase(digVal, m.MDFe().signature.DigestValue))
    throw EZAZiMDFeException("DigestValue do documento " + m.NumID() + " não confere.");
}

// The signed MDFe element of a manifest's text (bare or processed).
std::string mdfeAssinado(const std::string& xml) {
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(xml);
  pd::XmlElement r = doc.root();
  pd::XmlElement m = r.name() == "MDFe" ? r : r.child("MDFe");
  if (!m) throw EZAZiMDFeException("MDFe não encontrada no XML");
  return m.standaloneXml();
}

// The processed document (mdfeProc) of the manifest with the protocol, written where
// the settings keep manifests.
void gravarProcessado(TZAZiMDFe& c, TManifesto& m, const std::string& protocolo, const std::string& versao) {
  TProcDFe proc(versao.empty() ? "3.00" : versao, nsAttr(), "mdfeProc", "MDFe");
  proc.XML_DFe = mdfeAssinado(m.XMLOriginal());
  proc.XML_prot = protocolo;
  std::string xml;
  try {
    xml = proc.GerarXML();
  } catch (const std::exception& e) {
    throw EZAZiMDFeException("Não foi possível montar o MDF-e processado " + m.NumID() + ": " + e.what());
  }
  m.SetXMLOriginal("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml);
  const TArquivosConfMDFe& a = c.Configuracoes.Arquivos;
  if (!a.Salvar || (a.SalvarApenasMDFeProcessados && !m.Processado())) return;
  std::error_code ec;
  std::string carregado = m.NomeArq;
  if (!carregado.empty() && std::filesystem::is_regular_file(carregado, ec)) {
    std::ofstream out(carregado, std::ios::binary | std::ios::trunc);
    out << m.XMLOriginal();
    if (!out.flush()) throw EZAZiMDFeException("Não foi possível gravar o arquivo " + carregado);
  }
  std::string padrao = m.CalcularNomeArquivoCompleto("", "");
  if (padrao != carregado && !m.GravarXML()) throw EZAZiMDFeException("Não foi possível gravar o arquivo " + padrao);
}

}  // namespace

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
  if (mdfe_.Configuracoes.WebServices.AjustaAguardaConsultaRet)
    mdfe_.Configuracoes.WebServices.AguardarConsultaRet = TMed * 1000;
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
  return "WebService Retorno:\r\n- Inativo ou Inoperante tente novamente.";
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

// ---------------- query by key ----------------

TMDFeConsulta::TMDFeConsulta(TZAZiMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), protMDFe("3.00", nsAttr(), "mdfeProc", "MDFe"), manifestos_(manifestos) {
  Clear();
}

void TMDFeConsulta::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeConsulta;
  Layout = TLayOutMDFe::LayMDFeConsulta;
  ArqEnv = "ped-sit";
  ArqResp = "sit";
  verAplic.clear();
  cStat = 0;
  XMotivo.clear();
  Protocolo.clear();
  DhRecbto = {};
  versao.clear();
  RetMDFeDFe.clear();
  TpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  cUF = mdfe_.Configuracoes.WebServices.UFCodigo();
  protMDFe.Assign(TProcDFe("3.00", nsAttr(), "mdfeProc", "MDFe"));
  procEventoMDFe.Clear();
}

void TMDFeConsulta::SetMDFeChave(const std::string& valor) {
  if (valor == chave_) return;
  std::string d = pd::onlyDigits(valor);
  if (!pd::validarChaveAcesso(d)) throw EZAZiMDFeException("Chave \"" + valor + "\" inválida.");
  chave_ = d;
}

void TMDFeConsulta::DefinirURL() {
  cUF_ = std::atoi(chave_.substr(0, 2).c_str());
  cUF = cUF_;
  TpAmb = manifestos_.Count() > 0 ? manifestos_.Items(0).MDFe().Ide.tpAmb : mdfe_.Configuracoes.WebServices.Ambiente;
  LerServico(CUFtoUF(cUF_), TpAmb, VersaoMDFeToDbl(mdfe_.Configuracoes.Geral.VersaoDF));
}

void TMDFeConsulta::DefinirServicoEAction() { DefinirServicoPadrao("MDFeConsulta", "/mdfeConsultaMDF"); }

std::string TMDFeConsulta::ElementoCUF() { return "<cUF>" + std::to_string(cUF_) + "</cUF>"; }

void TMDFeConsulta::DefinirDadosMsg() {
  TConsSitMDFe m;
  m.tpAmb = TpAmb;
  m.chMDFe = chave_;
  m.Versao = VersaoServico;
  DadosMsg = m.GerarXML();
}

bool TMDFeConsulta::TratarResposta() {
  LerResultado({"mdfeConsultaMDFResult"});
  ExigirResposta();
  respostaDe(RetWS, "retConsSitMDFe");
  TRetConsSitMDFe r(VersaoServico);
  r.XmlRetorno = RetWS;
  if (!r.LerXml()) throw EZAZiMDFeException("Resposta do webservice recusada: retConsSitMDFe ilegível");
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  XMotivo = r.xMotivo;
  cUF = r.cUF;
  Msg = XMotivo;
  protMDFe.Assign(r.protMDFe);
  procEventoMDFe.Clear();
  bool doEvento = false;
  for (const auto& item : r.procEventoMDFe) {
    TRetEventoMDFe& copia = procEventoMDFe.New().RetEventoMDFe;
    copia = item.RetEventoMDFe;
    for (const TRetInfEvento& res : item.RetEventoMDFe.retEvento) {
      if (res.tpEvento != TZAZiTipoEvento::teCancelamento && res.tpEvento != TZAZiTipoEvento::teEncerramento) continue;
      if (res.cStat != 135 && res.cStat != 136) continue;
      Protocolo = res.nProt;
      DhRecbto = res.dhRegEvento;
      Msg = res.xMotivo;
      doEvento = true;
    }
  }
  if (!doEvento && !r.protMDFe.nProt.empty()) {
    Protocolo = r.protMDFe.nProt;
    DhRecbto = r.protMDFe.dhRecbto;
    Msg = r.protMDFe.xMotivo;
  }
  bool ok = TZAZiMDFe::cStatProcessado(cStat) || TZAZiMDFe::cStatCancelado(cStat) || cStat == 132;
  if (!ok) return false;
  if (manifestos_.Count() == 0) {
    if (ExtrairEventos && mdfe_.Configuracoes.Arquivos.SalvarEvento) gravarEventos(r);
    return true;
  }
  TManifesto* m = manifestoDaChave(manifestos_, chave_);
  if (!m) return true;
  const bool atualizar = !r.XMLprotMDFe.empty() && !TZAZiMDFe::cStatCancelado(cStat);
  conferirDigest(mdfe_, *m, r.protMDFe.digVal);
  TProcDFe& p = m->MDFe().procMDFe;
  p.cStat = cStat;
  if (!atualizar) return true;
  p.tpAmb = r.protMDFe.tpAmb;
  p.verAplic = r.protMDFe.verAplic;
  p.chDFe = chave_;
  p.dhRecbto = DhRecbto;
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
    pd::XmlDocument proc = pd::XmlDocument::parseUntrusted(m->XMLOriginal());
    std::string conteudo;
    for (pd::XmlElement e = proc.root().firstChild(); e; e = e.nextSibling()) conteudo += e.standaloneXml();
    RetMDFeDFe = "<MDFeDFe><procMDFe versao=\"" + v + "\">" + conteudo + "</procMDFe><procEventoMDFe versao=\"" + v +
                 "\">" + textoEventos + "</procEventoMDFe></MDFeDFe>";
    const TArquivosConfMDFe& a = mdfe_.Configuracoes.Arquivos;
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

void TMDFeConsulta::gravarEventos(const TRetConsSitMDFe& r) {
  const TArquivosConfMDFe& a = mdfe_.Configuracoes.Arquivos;
  for (const auto& item : r.procEventoMDFe) {
    const TRetEventoMDFe& e = item.RetEventoMDFe;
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

std::string TMDFeConsulta::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nIdentificador: " + chave_ + " \r\nAmbiente: " + tpAmbToStr(TpAmb) +
         " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
         " \r\nStatus Descrição: " + XMotivo + " \r\nUF: " + CUFtoUF(cUF) + " \r\nChave Acesso: " + chave_ +
         " \r\nRecebimento: " + DataHoraLog(DhRecbto) + " \r\nProtocolo: " + Protocolo +
         " \r\nDigest Value: " + protMDFe.digVal + " \r\n";
}

std::string TMDFeConsulta::TextoDeFalha(const std::exception&) {
  return "WebService Consultar:\r\n- Inativo ou Inoperante tente novamente.";
}

std::string TMDFeConsulta::PrefixoArquivo() { return chave_; }

// ---------------- event reception ----------------

TMDFeEnvEvento::TMDFeEnvEvento(TZAZiMDFe& owner, TEventoMDFe& evento) : TMDFeWebService(owner), evento_(evento) {
  Clear();
}

void TMDFeEnvEvento::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeEvento;
  Layout = TLayOutMDFe::LayMDFeEvento;
  ArqEnv = "ped-eve";
  ArqResp = "eve";
  cStat = 0;
  xMotivo.clear();
  cnpjCpf_.clear();
  TpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  EventoRetorno = TRetEventoMDFe();
}

void TMDFeEnvEvento::DefinirURL() {
  if (evento_.Evento.Count() == 0) throw EZAZiMDFeException("ERRO: Nenhum Evento adicionado ao Lote");
  const TInfEvento& e = evento_.Evento.Items(0).InfEvento;
  cnpjCpf_ = e.CNPJCPF;
  TpAmb = e.tpAmb;
  std::string chave = pd::onlyDigits(e.chMDFe);
  cUF_ = chave.size() >= 2 ? std::atoi(chave.substr(0, 2).c_str()) : mdfe_.Configuracoes.WebServices.UFCodigo();
  LerServico(CUFtoUF(cUF_), TpAmb, VersaoMDFeToDbl(mdfe_.Configuracoes.Geral.VersaoDF));
}

void TMDFeEnvEvento::DefinirServicoEAction() { DefinirServicoPadrao("MDFeRecepcaoEvento", "/mdfeRecepcaoEvento"); }

namespace {

TSchemaMDFe schemaDoEvento(TZAZiTipoEvento t) {
  switch (t) {
    case TZAZiTipoEvento::teCancelamento: return TSchemaMDFe::schevCancMDFe;
    case TZAZiTipoEvento::teEncerramento: return TSchemaMDFe::schevEncMDFe;
    case TZAZiTipoEvento::teInclusaoCondutor: return TSchemaMDFe::schevIncCondutorMDFe;
    case TZAZiTipoEvento::teInclusaoDFe: return TSchemaMDFe::schevInclusaoDFeMDFe;
    case TZAZiTipoEvento::tePagamentoOperacao: return TSchemaMDFe::schevPagtoOperMDFe;
    case TZAZiTipoEvento::teConfirmaServMDFe: return TSchemaMDFe::schevConfirmaServMDFe;
    case TZAZiTipoEvento::teAlteracaoPagtoServMDFe: return TSchemaMDFe::schevAlteracaoPagtoServMDFe;
    default: return TSchemaMDFe::schErro;
  }
}

}  // namespace

void TMDFeEnvEvento::DefinirDadosMsg() {
  const TConfiguracoesMDFe& c = mdfe_.Configuracoes;
  evento_.idLote = idLote;
  evento_.Versao = VersaoServico;
  evento_.Opcoes.FormatoAlerta = c.Geral.FormatoAlerta;
  evento_.Opcoes.RetirarAcentos = c.Geral.RetirarAcentos;
  evento_.Opcoes.RetirarEspacos = c.Geral.RetirarEspacos;
  evento_.TimeZone = c.WebServices.TimeZoneConf;
  TInfEventoCollectionItem& item = evento_.Evento.Items(0);
  item.signature = TSignature{};
  evento_.GerarXml();
  AssinarMensagem(evento_.XmlEnvio, "eventoMDFe", "infEvento", "Falha ao assinar o Envio de Evento ");
  const double versao = core::parseDouble(VersaoServico);
  auto falha = [](const std::string& m) { throw EZAZiMDFeException("Falha na validação dos dados do Evento: " + m); };
  std::filesystem::path arquivo = mdfe_.GerarNomeArqSchema(TLayOutMDFe::LayMDFeEvento, versao);
  if (arquivo.empty()) falha("schema do evento não encontrado");
  pd::SchemaCheck check = mdfe_.Schema(arquivo)->validate(DadosMsg);
  if (!check.valid) falha(check.message);
  TSchemaMDFe detalhe = schemaDoEvento(item.InfEvento.tpEvento);
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(DadosMsg);
  pd::XmlElement det = doc.root().find("detEvento");
  pd::XmlElement grupo = det ? det.firstChild() : pd::XmlElement();
  if (detalhe == TSchemaMDFe::schErro || !grupo) falha("evento sem detalhe conhecido");
  check = mdfe_.Schema(mdfe_.GerarNomeArqSchemaEvento(detalhe, versao))->validate(grupo.standaloneXml());
  if (!check.valid) falha(check.message);
}

bool TMDFeEnvEvento::TratarResposta() {
  LerResultado({"mdfeRecepcaoEventoResult"});
  ExigirResposta();
  respostaDe(RetWS, "retEventoMDFe");
  EventoRetorno = TRetEventoMDFe();
  EventoRetorno.XmlRetorno = RetWS;
  if (!EventoRetorno.LerXml()) throw EZAZiMDFeException("Resposta do webservice recusada: retEventoMDFe ilegível");
  EventoRetorno.idLote = idLote;
  cStat = EventoRetorno.cStat;
  xMotivo = EventoRetorno.xMotivo;
  TpAmb = EventoRetorno.tpAmb;
  Msg = xMotivo;
  if (cStat != 135 && cStat != 136) return false;

  TInfEventoCollectionItem& item = evento_.Evento.Items(0);
  const TInfEvento& e = item.InfEvento;
  // The result of this event: its key, type and sequence.
  TRetInfEvento* res = nullptr;
  for (TRetInfEvento& r : EventoRetorno.retEvento)
    if (!res && pd::onlyDigits(r.chMDFe) == pd::onlyDigits(e.chMDFe) && r.tpEvento == e.tpEvento &&
        (r.nSeqEvento == 0 || r.nSeqEvento == e.nSeqEvento))
      res = &r;
  if (!res) throw EZAZiMDFeException("Resposta do webservice recusada: o resultado não é do evento enviado");
  std::string versao = VersaoServico.empty() ? "3.00" : VersaoServico;
  std::string proc = "<procEventoMDFe versao=\"" + versao + "\" " + nsAttr() + ">" + DadosMsg + RetWS +
                     "</procEventoMDFe>";
  // Both halves as one document: refused when it is not.
  pd::XmlDocument::parseUntrusted(proc);
  const TArquivosConfMDFe& a = mdfe_.Configuracoes.Arquivos;
  if (a.SalvarEvento) {
    std::string nome = pd::onlyDigits(e.Id) + "-procEventoMDFe.xml";
    std::filesystem::path pasta;
    try {
      pasta = a.GetPathEvento(e.tpEvento, cnpjCpf_, "", mdfe_.Relogio.agora());
    } catch (const EZAZiException& x) {
      throw EZAZiMDFeException(x.what());
    }
    mdfe_.Gravar(nome, proc, pasta);
    res->NomeArquivo = (pasta / nome).string();
  }
  res->XML = proc;
  item.RetInfEvento = *res;
  item.XML = proc;
  return true;
}

std::string TMDFeEnvEvento::TextoDeLog() {
  std::string t = "Versão Layout: " + EventoRetorno.versao + " \r\nAmbiente: " + tpAmbToStr(TpAmb) +
                  " \r\nVersão Aplicativo: " + EventoRetorno.verAplic + " \r\nStatus Código: " +
                  std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\n";
  if (EventoRetorno.retEvento.Count() > 0)
    t += "Recebimento: " + DataHoraLog(EventoRetorno.retEvento.Items(0).dhRegEvento) + " \r\n";
  return t;
}

std::string TMDFeEnvEvento::TextoDeFalha(const std::exception&) {
  return "WebService Evento:\r\n- Inativo ou Inoperante tente novamente.";
}

std::string TMDFeEnvEvento::PrefixoArquivo() { return std::to_string(idLote); }

// ---------------- manifests not closed ----------------

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TZAZiMDFe& owner) : TMDFeWebService(owner) { Clear(); }

void TMDFeConsultaMDFeNaoEnc::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeConsulta;
  Layout = TLayOutMDFe::LayMDFeConsNaoEnc;
  ArqEnv = "ped-cons";
  ArqResp = "cons";
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  cStat = 0;
  tpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  cUF = mdfe_.Configuracoes.WebServices.UFCodigo();
  InfMDFe.clear();
}

void TMDFeConsultaMDFeNaoEnc::DefinirServicoEAction() { DefinirServicoPadrao("MDFeConsNaoEnc", "/mdfeConsNaoEnc"); }

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
  TConsMDFeNaoEnc m;
  m.tpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  m.CNPJCPF = pd::onlyDigits(CNPJCPF);
  m.Versao = VersaoServico;
  DadosMsg = m.GerarXML();
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
  LerResultado({"mdfeConsNaoEncResult"});
  ExigirResposta();
  respostaDe(RetWS, "retConsMDFeNaoEnc");
  TRetConsMDFeNaoEnc r;
  r.XmlRetorno = RetWS;
  if (!r.LerXml()) throw EZAZiMDFeException("Resposta do webservice recusada: retConsMDFeNaoEnc ilegível");
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  Msg = xMotivo;
  InfMDFe.clear();
  for (const auto& i : r.InfMDFe) InfMDFe.push_back({i.chMDFe, i.nProt});
  return cStat == 111 || cStat == 112;
}

std::string TMDFeConsultaMDFeNaoEnc::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(tpAmb) + " \r\nVersão Aplicativo: " + verAplic +
         " \r\nStatus Código: " + std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " +
         CUFtoUF(cUF) + " \r\n";
}

std::string TMDFeConsultaMDFeNaoEnc::TextoDeFalha(const std::exception&) {
  return "WebService Consulta MDF-e nao Encerradas:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---------------- distribution ----------------

TDistribuicaoDFe::TDistribuicaoDFe(TZAZiMDFe& owner) : TMDFeWebService(owner) { Clear(); }
TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeDistDFeInt;
  Layout = TLayOutMDFe::LayMDFeDistDFeInt;
  ArqEnv = "con-dist-dfe";
  ArqResp = "dist-dfe";
  retorno_ = std::make_unique<TRetDistDFeInt>("MDFe");
  nomeArq_.clear();
  listaArqs_.clear();
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  DefinirServicoPadrao("MDFeDistribuicaoDFe", "/mdfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt m(VersaoServico, false, "chMDFe", "consChMDFe", "", nsAttr());
  m.tpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  m.CNPJCPF = CNPJCPF;
  m.ultNSU = core::trimControl(ultNSU);
  m.NSU = core::trimControl(NSU);
  m.Chave = core::trimControl(chMDFe);
  try {
    DadosMsg = m.GerarXML();
  } catch (const EZAZiException& e) {
    throw EZAZiMDFeException(e.what());
  }
}

bool TDistribuicaoDFe::TratarResposta() {
  LerResultado({"mdfeDistDFeInteresseResult"});
  ExigirResposta();
  respostaDe(RetWS, "retDistDFeInt");
  retorno_ = std::make_unique<TRetDistDFeInt>("MDFe");
  TRetDistDFeInt& r = *retorno_;
  r.XmlRetorno = RetWS;
  const TArquivosConfMDFe& a = mdfe_.Configuracoes.Arquivos;
  // Only the family's manifests and events get a folder; the reader's name (digits of
  // the key or of the event's id) keeps the file inside it.
  r.PastaDoItem = [&a](const TdocZipCollectionItem& item) -> std::filesystem::path {
    core::DateTime data;
    if (a.EmissaoPathMDFe) data = item.resDFe.dhEmi.isEmpty() ? item.procEvento.dhEvento : item.resDFe.dhEmi;
    try {
      if (item.schema == TSchemaDFe::schprocMDFe)
        return a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
      if (item.schema == TSchemaDFe::schprocEventoMDFe)
        return a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                       item.resDFe.IE, data);
    } catch (const EZAZiException& e) {
      throw EZAZiMDFeException(e.what());
    }
    return {};
  };
  bool lido = r.LerXml();
  for (TdocZipCollectionItem& item : r.docZip) {
    bool manifesto = item.schema == TSchemaDFe::schprocMDFe, evento = item.schema == TSchemaDFe::schprocEventoMDFe;
    if (item.XML.empty() || (!manifesto && !evento)) {
      item.NomeArq.clear();
      continue;
    }
    if (item.NomeArq.empty()) continue;
    nomeArq_ = item.NomeArq;
    listaArqs_.push_back(item.NomeArq);
    if (a.Salvar && (manifesto || a.SalvarEvento)) {
      std::filesystem::path p(item.NomeArq);
      mdfe_.Gravar(p.filename().string(), item.XML, p.parent_path());
    }
  }
  Msg = r.xMotivo;
  if (!lido) {
    Msg = "Falha ao ler a resposta da distribuição: " + r.ErroLeitura;
    return false;
  }
  return r.cStat == 137 || r.cStat == 138;
}

std::string TDistribuicaoDFe::TextoDeLog() {
  const TRetDistDFeInt& r = *retorno_;
  return "Versão Layout: " + r.versao + " \r\nAmbiente: " + tpAmbToStr(r.tpAmb) + " \r\nVersão Aplicativo: " +
         r.verAplic + " \r\nStatus Código: " + std::to_string(r.cStat) + " \r\nStatus Descrição: " + r.xMotivo +
         " \r\nResposta: " + DataHoraLog(r.dhResp) + " \r\nÚltimo NSU: " + r.ultNSU + " \r\nMáximo NSU: " + r.maxNSU +
         " \r\n";
}

std::string TDistribuicaoDFe::TextoDeFalha(const std::exception&) {
  return "WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---------------- generic send ----------------

TMDFeEnvioWebService::TMDFeEnvioWebService(TZAZiMDFe& owner) : TMDFeWebService(owner) { Clear(); }

void TMDFeEnvioWebService::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeEnvioWebService;
  ArqEnv.clear();
  ArqResp.clear();
  versao_.clear();
}

namespace {

// "https://host[:port]" of an address, in lower case; empty for another scheme.
std::string origemHttps(const std::string& url) {
  std::string u = core::lowerAscii(core::trimControl(url));
  if (u.rfind("https://", 0) != 0) return {};
  std::size_t fim = u.find_first_of("/?#", 8);
  std::string host = u.substr(0, fim);
  return host.size() > 8 && host.find('@') == std::string::npos ? host : std::string();
}

}  // namespace

void TMDFeEnvioWebService::DefinirURL() {
  const std::string origem = origemHttps(URLEnvio);
  if (origem.empty()) throw EZAZiMDFeException("Endereço de envio inválido (somente HTTPS): " + URLEnvio);
  const TConfiguracoesMDFe& c = mdfe_.Configuracoes;
  bool conhecido = false;
  for (TLayOutMDFe l : {TLayOutMDFe::LayMDFeStatusServico, TLayOutMDFe::LayMDFeRecepcaoSinc,
                        TLayOutMDFe::LayMDFeRecepcao, TLayOutMDFe::LayMDFeRetRecepcao, TLayOutMDFe::LayMDFeConsulta,
                        TLayOutMDFe::LayMDFeEvento, TLayOutMDFe::LayMDFeConsNaoEnc, TLayOutMDFe::LayMDFeDistDFeInt})
    conhecido = conhecido || origemHttps(mdfe_.ServicoDaTabela(c.WebServices.UF, c.WebServices.Ambiente, l, 3.00).url) == origem;
  if (!conhecido)
    throw EZAZiMDFeException("Endereço de envio fora da tabela de serviços do MDF-e: " + URLEnvio);
  URL = core::trimControl(URLEnvio);
}

void TMDFeEnvioWebService::DefinirServicoEAction() {
  SoapAction = core::trimControl(SoapActionEnvio);
  std::size_t barra = SoapAction.rfind('/');
  Servico = barra == std::string::npos ? SoapAction : SoapAction.substr(0, barra);
}

void TMDFeEnvioWebService::DefinirDadosMsg() {
  try {
    versao_ = core::trimControl(pd::XmlDocument::parseUntrusted(XMLEnvio).root().attribute("versao"));
  } catch (const pd::XmlParseError& e) {
    throw EZAZiMDFeException(std::string("XML de envio inválido: ") + e.what());
  }
  DadosMsg = XMLEnvio;
}

std::string TMDFeEnvioWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + versao_ + "</versaoDados>"; }

bool TMDFeEnvioWebService::TratarResposta() {
  LerResultado({"Body"});
  ExigirResposta();
  return true;
}

std::string TMDFeEnvioWebService::TextoDeFalha(const std::exception&) {
  return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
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
