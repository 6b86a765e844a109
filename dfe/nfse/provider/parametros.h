#pragma once
#include <string>
#include <vector>

#include "dfe/common/conversions.h"
#include "dfe/common/inifile.h"
#include "dfe/nfse/codes/tipos.h"
#include "dfe/nfse/core/configuracoes.h"

// The configuration records of one provider object: its general switches, addresses,
// message elements, signing and schema choices and capabilities. The provider's
// Configuracao step fills them, the address loading reads the city table into them.
namespace orvane::dfe::nfse {

enum class TFormatoArq : std::uint8_t { tfaXml, tfaJson, tfaTxt };

struct TZAZiVOZuZOzadevarDispobilizados : TServicosDispobilizados {
  bool ObterDANFSE = false;
};

struct TConfigGeral {
  std::string Identificador;
  std::string QuebradeLinha;
  bool UseCertificateHTTP = false;
  bool UseAuthorizationHeader = false;
  int NumMaxRpsGerar = 0;
  int NumMaxRpsEnviar = 0;
  int NumMinRpsEnviar = 0;
  bool TabServicosExt = false;
  TmodoEnvio ModoEnvio = TmodoEnvio::meAutomatico;
  bool ConsultaSitLote = false;
  bool ConsultaLote = false;
  bool ConsultaNFSe = false;
  // The NFS-e of a send is reached from its protocol only: the status query names the
  // return file, whose download carries the NFS-e or the errors (no query by RPS).
  bool ConsultaArquivoRetorno = false;
  bool ConsultaPorFaixa = false;
  bool CancPreencherMotivo = false;
  bool CancPreencherSerieNfse = false;
  bool CancPreencherCodVerificacao = false;
  bool ConsultaPorFaixaPreencherNumNfseFinal = false;
  TZAZiNFSeXConfigParams Params;
  TnfseProvedor Provedor = TnfseProvedor::proNenhum;
  TVersaoNFSe Versao = TVersaoNFSe::ve100;
  std::string xMunicipio;
  TZAZiTipoAmbiente Ambiente = TZAZiTipoAmbiente::taHomologacao;
  std::string CodIBGE;
  bool DetalharServico = false;
  TLayout Layout = TLayout::loABRASF;
  std::string IniTabServicos;
  TFormatoArq FormatoArqEnvio = TFormatoArq::tfaXml;
  TFormatoArq FormatoArqRetorno = TFormatoArq::tfaXml;
  TFormatoArq FormatoArqEnvioSoap = TFormatoArq::tfaXml;
  TFormatoArq FormatoArqRetornoSoap = TFormatoArq::tfaXml;
  TFormatoArq FormatoArqRecibo = TFormatoArq::tfaXml;
  TFormatoArq FormatoArqNota = TFormatoArq::tfaXml;
  TFormatoArq FormatoArqEvento = TFormatoArq::tfaXml;
  bool ImprimirLocalPrestServ = false;
  TAutenticacao Autenticacao;
  TZAZiVOZuZOzadevarDispobilizados ServicosDisponibilizados;
  TParticularidades Particularidades;
  bool ImprimirOptanteSN = false;
  // What the issuing road reads in the family's answers: the codes saying the RPS (or
  // its batch) was taken already, that the RPS query finds no record of it, and that
  // the NFS-e is cancelled already.
  std::vector<std::string> CodigosRpsJaRecebido;
  std::vector<std::string> CodigosRpsNaoEncontrado;
  std::vector<std::string> CodigosJaCancelada;
  // The send answers the NFS-e's number and verification code without its document,
  // which the RPS query fetches by that code (kept as the send's receipt until then).
  bool ConsultaRpsPorCodigo = false;
  // The family's cancellation answer gives no situation of its own: an answer without
  // errors is the cancellation the city took (a refusal comes as errors).
  bool CancelamentoSemErrosConfirma = false;
  // The family's answer to the RPS query gives the NFS-e's number and code only, never
  // whether it is cancelled: it does not contradict a city saying it is cancelled already.
  bool ConsultaRpsSemCancelamento = false;
  // The layout requires the service's CFPS (the city's 4-character code of how the
  // service is rendered): a note without one is not sent.
  bool ExigeCFPS = false;

  // Params of the section (empty when absent) appended to Params.
  void LoadParams(const TIniFile& ini, const std::string& secao);
};

struct TWebserviceInfo {
  std::string LinkURL, NameSpace, XMLNameSpace;
  std::string Recepcionar, ConsultarLote, ConsultarNFSeRps, ConsultarSituacao, ConsultarNFSe, ConsultarNFSePorChave,
      ConsultarNFSePorFaixa, ConsultarNFSeServicoPrestado, ConsultarNFSeServicoTomado, ConsultarLinkNFSe,
      CancelarNFSe, GerarNFSe, RecepcionarSincrono, SubstituirNFSe, AbrirSessao, FecharSessao, TesteEnvio;
  std::string SoapAction;
  std::string GerarToken, EnviarEvento, ConsultarEvento, ConsultarDFe, ConsultarParam, ConsultarSeqRps, ObterDANFSE;

  // The address of a service, empty when the table gives none.
  const std::string& Endereco(TMetodo m) const;
};

struct TConfigWebServices {
  std::string VersaoDados, VersaoAtrib, AtribVerLote;
  TWebserviceInfo Producao, Homologacao;

  // The whole environment at once: Recepcionar, then every other service defaulting
  // to it. With `manterLidos`, a service address already read (the city's, before the
  // provider's section) stays unless the section names that service.
  static void LoadUrl(TWebserviceInfo& info, const TIniFile& ini, const std::string& secao, const char* prefixo,
                      bool manterLidos = false);
  void LoadUrlProducao(const TIniFile& ini, const std::string& secao) { LoadUrl(Producao, ini, secao, "Pro"); }
  void LoadUrlHomologacao(const TIniFile& ini, const std::string& secao) { LoadUrl(Homologacao, ini, secao, "Hom"); }
  // One service of the national layout from the section "PadraoNacional": `servico` is one
  // of the seven names of the national API ("ConsultarNFSeRPS" ... "ObterDANFSE", letter
  // case counting); any other name throws EZAZiException.
  void LoadUrlProducaoAPIPadraoNacional(const TIniFile& ini, const std::string& servico);
  void LoadUrlHomologacaoAPIPadraoNacional(const TIniFile& ini, const std::string& servico);
};

struct TDocElement {
  std::string xmlns, InfElemento, DocElemento;
};

struct TConfigMsgDados {
  std::string Prefixo, PrefixoTS, DadosCabecalho;
  TDocElement XmlRps, LoteRps, LoteRpsSincrono, ConsultarSituacao, ConsultarLote, ConsultarNFSeRps, ConsultarNFSe,
      ConsultarNFSePorChave, ConsultarNFSePorFaixa, ConsultarNFSeServicoPrestado, ConsultarNFSeServicoTomado,
      ConsultarLinkNFSe, CancelarNFSe, GerarNFSe, SubstituirNFSe, AbrirSessao, FecharSessao, GerarToken,
      EnviarEvento, ConsultarEvento, ConsultarDFe, ConsultarParam, ConsultarSeqRps, ObterDANFSE;
  bool GerarNSLoteRps = false;
  bool GerarPrestadorLoteRps = false;
  bool UsarNumLoteConsLote = false;
};

struct TConfigAssinar {
  bool Rps = false, LoteRps = false, ConsultarSituacao = false, ConsultarLote = false, ConsultarNFSeRps = false,
       ConsultarNFSe = false, ConsultarNFSePorChave = false, ConsultarNFSePorFaixa = false,
       ConsultarNFSeServicoPrestado = false, ConsultarNFSeServicoTomado = false, ConsultarLinkNFSe = false,
       CancelarNFSe = false, RpsGerarNFSe = false, LoteGerarNFSe = false, RpsSubstituirNFSe = false,
       SubstituirNFSe = false, AbrirSessao = false, FecharSessao = false, GerarToken = false, EnviarEvento = false,
       ConsultarEvento = false, ConsultarDFe = false, ConsultarParam = false, ConsultarSeqRps = false,
       ObterDANFSE = false, IncluirURI = false, AssinaturaAdicional = false;
  TAssinaturas Assinaturas = TAssinaturas::taConfigProvedor;
  std::string IdSignatureValue;
  // The family's signature form: exclusive canonical XML, SHA-256 (RSA-SHA256).
  bool C14NExclusiva = false;
  bool SHA256 = false;
  // The family signs elements without an Id: the signature references the whole message.
  bool ReferenciaDocumento = false;
};

struct TConfigSchemas {
  std::string Recepcionar, ConsultarSituacao, ConsultarLote, ConsultarNFSeRps, ConsultarNFSe, ConsultarNFSePorChave,
      ConsultarNFSePorFaixa, ConsultarNFSeServicoPrestado, ConsultarNFSeServicoTomado, CancelarNFSe, GerarNFSe,
      RecepcionarSincrono, SubstituirNFSe, AbrirSessao, FecharSessao, Teste, GerarToken, EnviarEvento,
      ConsultarEvento, ConsultarDFe, ConsultarParam, ConsultarSeqRps, ConsultarLinkNFSe, ObterDANFSE;
  bool Validar = false;

  // The schema file of a service ("***": the provider does not offer it).
  const std::string& Schema(TMetodo m) const;
};

}  // namespace orvane::dfe::nfse
