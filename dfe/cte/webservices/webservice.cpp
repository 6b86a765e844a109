#include <algorithm>

#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

// ---------------- TCTeWebService ----------------

TCTeWebService::TCTeWebService(TZAZiCTe& owner) : TDFeWebService(owner), cte_(owner) {
  HeaderElement = "cteCabecMsg";
  BodyElement = "cteDadosMsg";
}

TConfiguracoesCTe& TCTeWebService::Cfg() { return cte_.Configuracoes; }

void TCTeWebService::Clear() {
  TDFeWebService::Clear();
  Status = TStatusZAZiCTe::stCTeIdle;
}

void TCTeWebService::PrepararServico() {
  headerSalvo_ = HeaderElement;
  salvo_ = true;
  TDFeWebService::PrepararServico();
  cte_.SetStatus(Status);
}

void TCTeWebService::EncerrarServico() {
  if (salvo_) HeaderElement = headerSalvo_;
  salvo_ = false;
  cte_.SetStatus(TStatusZAZiCTe::stCTeIdle);
}

void TCTeWebService::RegraCabecalho() {
  if (Cfg().Geral.VersaoDF == TVersaoCTe::ve400) HeaderElement.clear();
  else HeaderElement = "cteCabecMsg";
}

void TCTeWebService::LerServico(TModeloCTe modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente,
                                double versao) {
  VersaoServico.clear();
  URL.clear();
  ServiceAddress a = cte_.ServicoDaTabela(modelo, regiao, ambiente, Layout, versao);
  if (a.url.empty())
    LevantarErro("Serviço " + LayOutCTeToServico(Layout) + " " + decimalFixo(versao, 2) + " do " +
                 ModeloCTeToNome(modelo) + " não configurado para " + (regiao.empty() ? "UF ?" : regiao) +
                 ", ambiente de " + (ambiente == TZAZiTipoAmbiente::taProducao ? "produção" : "homologação") +
                 ": informe o endereço no arquivo de serviços das configurações.");
  URL = a.url;
  VersaoServico = decimalFixo(a.versao, 2);
}

void TCTeWebService::DefinirURL() {
  RegraCabecalho();
  LerServico(Cfg().Geral.ModeloDF(), cte_.RegiaoServicos(Cfg().WebServices.UF), Cfg().WebServices.Ambiente,
             VersaoCTeToDbl(Cfg().Geral.VersaoDF));
}

std::string TCTeWebService::UrlBaseWsdl() { return TZAZiCTe::GetNameSpaceURI() + "/wsdl/"; }

std::string TCTeWebService::GerarVersaoDadosSoap() {
  if (VersaoServico.empty()) VersaoServico = cte_.LerVersaoDeParams(Layout);
  return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

std::string TCTeWebService::ElementoCUF() { return "<cUF>" + std::to_string(Cfg().WebServices.UFCodigo()) + "</cUF>"; }

TModeloCTe TCTeWebService::ModeloDaChave(const std::string& chave) const {
  std::string k = pd::onlyDigits(chave);
  if (k.size() >= 22) {
    std::string m = k.substr(20, 2);
    if (m == "57") return TModeloCTe::moCTe;
    if (m == "64") return TModeloCTe::moGTVe;
    if (m == "67") return TModeloCTe::moCTeOS;
  }
  return TModeloCTe::moCTe;
}

std::string ElementoDoDocumento(const std::string& xml, const std::string& raiz) {
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(xml);
  pd::XmlElement root = doc.root();
  pd::XmlElement e = root && root.name() == raiz ? root : root ? root.find(raiz) : pd::XmlElement();
  if (!e) throw EZAZiCTeException(raiz + " não encontrada no XML");
  return e.standaloneXml();
}

// ---------------- TCTeStatusServico ----------------

TCTeStatusServico::TCTeStatusServico(TZAZiCTe& owner) : TCTeWebService(owner) { Clear(); }

void TCTeStatusServico::Clear() {
  TCTeWebService::Clear();
  Status = TStatusZAZiCTe::stCTeStatusServico;
  Layout = TLayOutCTe::LayCTeStatusServico;
  ArqEnv = "ped-sta";
  ArqResp = "sta";
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  dhRecbto = {};
  TMed = 0;
  dhRetorno = {};
  xObs.clear();
  tpAmb = Cfg().WebServices.Ambiente;
  cUF = Cfg().WebServices.UFCodigo();
}

void TCTeStatusServico::DefinirURL() { TCTeWebService::DefinirURL(); }

void TCTeStatusServico::DefinirServicoEAction() {
  Servico = UrlBaseWsdl() + (Cfg().Geral.VersaoDF == TVersaoCTe::ve400 ? "CTeStatusServicoV4" : "CteStatusServico");
  SoapAction = Servico + "/cteStatusServicoCT";
}

void TCTeStatusServico::DefinirDadosMsg() {
  bool v4 = Cfg().Geral.VersaoDF == TVersaoCTe::ve400;
  TConsStatServ m(VersaoServico, v4, v4 ? "CTe" : "Cte", "xmlns=\"" + TZAZiCTe::GetNameSpaceURI() + "\"");
  m.tpAmb = Cfg().WebServices.Ambiente;
  m.cUF = Cfg().WebServices.UFCodigo();
  DadosMsg = m.GerarXML();
}

bool TCTeStatusServico::TratarResposta() {
  LerResultado({"cteStatusServicoCTResult"});
  ExigirResposta();
  TRetConsStatServ r("CTe");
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
  // The authority's average time sets the first wait, never beyond 30 s.
  if (Cfg().WebServices.AjustaAguardaConsultaRet)
    Cfg().WebServices.AguardarConsultaRet = std::clamp(TMed, 0, 30) * 1000;
  return cStat == 107 || cStat == 113;
}

std::string TCTeStatusServico::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(tpAmb) + "\r\nVersão Aplicativo: " + verAplic +
         " \r\nStatus Código: " + std::to_string(cStat) + "\r\nStatus Descrição: " + xMotivo + "\r\nUF: " +
         CUFtoUF(cUF) + "\r\nRecebimento: " + DataHoraLog(dhRecbto) + "\r\nTempo Médio: " + std::to_string(TMed) +
         "\r\nRetorno: " + DataHoraLog(dhRetorno) + "\r\nObservação: " + xObs + "\r\n";
}

std::string TCTeStatusServico::TextoDeFalha(const std::exception&) {
  return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---------------- TCTeEnvioWebService ----------------

TCTeEnvioWebService::TCTeEnvioWebService(TZAZiCTe& owner) : TCTeWebService(owner) { Clear(); }

void TCTeEnvioWebService::Clear() {
  TCTeWebService::Clear();
  Status = TStatusZAZiCTe::stCTeEnvioWebService;
  versao_.clear();
}

void TCTeEnvioWebService::DefinirURL() {
  // Only to the authorities' own hosts, and only over HTTPS.
  if (!cte_.HostDaTabela(URLEnvio))
    LevantarErro("Endereço de envio recusado: \"" + URLEnvio +
                 "\" não é um endereço https de um servidor da tabela de serviços do CT-e.");
  URL = URLEnvio;
}

void TCTeEnvioWebService::DefinirServicoEAction() {
  SoapAction = SoapActionEnvio;
  Servico = SoapActionEnvio;
}

void TCTeEnvioWebService::DefinirDadosMsg() {
  try {
    versao_ = core::trimControl(pd::XmlDocument::parseUntrusted(XMLEnvio).root().attribute("versao"));
  } catch (const pd::XmlParseError& e) {
    throw EZAZiDFeException(std::string("XML de envio inválido: ") + e.what());
  }
  DadosMsg = XMLEnvio;
}

std::string TCTeEnvioWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + versao_ + "</versaoDados>"; }

bool TCTeEnvioWebService::TratarResposta() {
  LerResultado({"Body"});
  ExigirResposta();
  return true;
}

std::string TCTeEnvioWebService::TextoDeFalha(const std::exception&) {
  return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}

// ---------------- TWebServices ----------------

TWebServices::TWebServices(TZAZiCTe& owner)
    : ZAZiCTe(owner),
      StatusServico(owner),
      Enviar(owner, owner.Conhecimentos),
      Retorno(owner, owner.Conhecimentos),
      Recibo(owner, owner.Conhecimentos),
      Consulta(owner, owner.Conhecimentos),
      Inutilizacao(owner),
      ConsultaCadastro(owner),
      EnvEvento(owner, owner.EventoCTe),
      DistribuicaoDFe(owner),
      EnvioWebService(owner) {}

bool TWebServices::Envia(const std::string& lote, bool sincrono) {
  Enviar.Clear();
  Retorno.Clear();
  Enviar.Lote = lote;
  Enviar.Sincrono = sincrono;
  if (!Enviar.Executar()) return !ZAZiCTe.GerarException(Enviar.Msg);
  if (Enviar.Sincrono) {
    if (Enviar.Recibo.empty() || Enviar.cStat != 103) return true;
  }
  Retorno.Recibo = Enviar.Recibo;
  if (!Retorno.Executar()) return !ZAZiCTe.GerarException(Retorno.Msg);
  return true;
}

bool TWebServices::EnviaOS(const std::string& lote) {
  Enviar.Clear();
  Retorno.Clear();
  Enviar.Lote = lote;
  if (!Enviar.Executar()) return !ZAZiCTe.GerarException(Enviar.Msg);
  return true;
}

bool TWebServices::Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo,
                             int serie, int numeroInicial, int numeroFinal) {
  std::string digits = pd::onlyDigits(cnpj);
  if (!pd::validarCNPJ(digits)) throw EZAZiCTeException("CNPJ: " + digits + ", inválido.");
  std::string j = core::trimControl(justificativa);
  if (j.empty())
    return !ZAZiCTe.GerarException("Informar uma Justificativa para Inutilização de numeração do Conhecimento Eletronico");
  if (core::utf8Length(j) < 15)
    return !ZAZiCTe.GerarException(
        "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no minimo 15 caracteres");
  Inutilizacao.CNPJ = digits;
  Inutilizacao.Modelo = modelo;
  Inutilizacao.Serie = serie;
  Inutilizacao.Ano = ano;
  Inutilizacao.NumeroInicial = numeroInicial;
  Inutilizacao.NumeroFinal = numeroFinal;
  Inutilizacao.SetJustificativa(j);
  if (!Inutilizacao.Executar()) return !ZAZiCTe.GerarException(Inutilizacao.Msg);
  return true;
}

}  // namespace orvane::dfe::cte
