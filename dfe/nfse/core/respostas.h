#pragma once
#include <string>
#include <vector>

#include "core/datetime.h"
#include "dfe/common/objectlist.h"
#include "dfe/nfse/codes/tipos.h"
#include "dfe/nfse/core/requisicoes.h"
#include "dfe/nfse/model/nfse.h"

// The response object of each NFS-e service: the component clears it at the start of
// a call and writes the call's arguments into it, the provider writes the outcome
// (situation, numbers, dates, the messages exchanged, files written, errors, alerts and
// summaries), and the caller reads it afterwards. Clear empties every result of the
// previous call, so nothing of it can be taken for the outcome of the next.
namespace orvane::dfe::nfse {

struct TNFSeEventoCollectionItem {
  std::string Codigo;
  std::string Descricao;
  std::string Correcao;
};
using TNFSeEventoCollection = TZAZiObjectList<TNFSeEventoCollectionItem>;

struct TNFSeResumoCollectionItem {
  std::string NumeroNota;
  std::string CodigoVerificacao;
  std::string NumeroRps;
  std::string SerieRps;
  std::string Situacao;
  std::string DescSituacao;
  std::string Link;
  std::string LinkVerificacao;
  std::string Protocolo;
  std::string SerieNota;
  DateTime Data;
  int NSU = 0;
  std::string ChaveDFe;
  std::string TipoDoc;
  std::string TipoEvento;
  std::string idNota;
  std::string idRps;
  std::string NomeArq;
  int nSeqEvento = 0;
  std::string idEvento;
  TtpEvento tpEvento = TtpEvento::teCancelamento;
  std::string XmlRetorno;
};
using TNFSeResumoCollection = TZAZiObjectList<TNFSeResumoCollectionItem>;

struct TNotasCanceladasCollectionItem {
  std::string NumeroNota;
  std::string CodigoVerficacao;
  std::string InscricaoMunicipalPrestador;
};
using TNotasCanceladasCollection = TZAZiObjectList<TNotasCanceladasCollectionItem>;

struct TRetCancelamento {
  std::string NumeroLote;
  std::string Situacao;
  DateTime DataHora;
  std::string MsgCanc;
  std::string Sucesso;
  std::string Link;
  std::string NumeroNota;
  TPedidoCancelamento Pedido;
  TNotasCanceladasCollection NotasCanceladas;
};

struct TNFSeCancelamento {
  DateTime DataHora;
  std::string Motivo;
  // A date and a reason that is not blank.
  bool Cancelada() const;
};

// The scratch values the providers' message-building steps hand along.
struct TNFSeParamsResponse {
  std::string Xml, TagEnvio, Prefixo, Prefixo2, NameSpace, NameSpace2, IdAttr, Versao, Serie, Motivo,
      CodigoVerificacao;
  void Clear() { *this = TNFSeParamsResponse(); }
};

class TNFSeWebserviceResponse {
 public:
  virtual ~TNFSeWebserviceResponse() = default;

  std::string Situacao;
  std::string DescSituacao;
  std::string NumeroLote;
  bool Sucesso = false;
  std::string NumeroNota;
  std::string SerieNota;
  DateTime Data;
  DateTime DataCanc;
  bool SucessoCanc = false;
  std::string idNota;
  std::string idRps;
  std::string Link;
  std::string LinkVerificacao;
  int Status = 0;
  std::string Protocolo;
  std::string NumeroRps;
  std::string SerieRps;
  std::string CodigoVerificacao;
  std::string idEvento;
  TtpEvento tpEvento = TtpEvento::teCancelamento;
  int nSeqEvento = 0;
  std::string NumNotaSubstituidora;
  std::string PathNome;
  TNFSeEventoCollection Alertas;
  // Empty when the call succeeded.
  TNFSeEventoCollection Erros;
  TNFSeResumoCollection Resumos;
  std::string HtmlRetorno;
  std::string EnvelopeEnvio;
  std::string EnvelopeRetorno;
  std::string ArquivoEnvio;
  std::string ArquivoRetorno;

  // The request and the answer messages, under their other names.
  std::string& XmlEnvio() { return ArquivoEnvio; }
  const std::string& XmlEnvio() const { return ArquivoEnvio; }
  std::string& XmlRetorno() { return ArquivoRetorno; }
  const std::string& XmlRetorno() const { return ArquivoRetorno; }

  virtual void Clear();
};

class TNFSeEmiteResponse : public TNFSeWebserviceResponse {
 public:
  // The message built and kept before an earlier call (PrepararEmissao): the send
  // transmits it as it is, neither built, signed nor validated again.
  std::string MensagemPronta;
  int MaxRps = 0;
  int MinRps = 0;
  TmodoEnvio ModoEnvio = TmodoEnvio::meAutomatico;
  std::string CodigoVerificacao;
  std::string ChaveNotaNacional;
  std::string NomeArq;
  void Clear() override;
};

class TNFSeConsultaSituacaoResponse : public TNFSeWebserviceResponse {
 public:
  void Clear() override;
};

class TNFSeConsultaLoteRpsResponse : public TNFSeWebserviceResponse {
 public:
  std::string CodigoVerificacao;
  void Clear() override;
};

class TNFSeConsultaNFSeporRpsResponse : public TNFSeWebserviceResponse {
 public:
  std::string NumeroRps;
  std::string SerieRps;
  std::string TipoRps;
  std::string CodigoVerificacao;
  TNFSeCancelamento Cancelamento;
  std::string CNPJCPFTomador;
  TInfConsultaNFSe InfConsultaNFSe;
  void Clear() override;
};

class TNFSeConsultaNFSeResponse : public TNFSeWebserviceResponse {
 public:
  TMetodo Metodo = TMetodo::tmConsultarNFSe;
  TInfConsultaNFSe InfConsultaNFSe;
  void Clear() override;
};

class TNFSeConsultaLinkNFSeResponse : public TNFSeWebserviceResponse {
 public:
  TMetodo Metodo = TMetodo::tmConsultarLinkNFSe;
  TInfConsultaLinkNFSe InfConsultaLinkNFSe;
  void Clear() override;
};

class TNFSeCancelaNFSeResponse : public TNFSeWebserviceResponse {
 public:
  std::string CodigoVerificacao;
  TInfCancelamento InfCancelamento;
  TRetCancelamento RetCancelamento;
  void Clear() override;
};

class TNFSeSubstituiNFSeResponse : public TNFSeCancelaNFSeResponse {
 public:
  std::string NumeroRps;
  std::string SerieRps;
  std::string TipoRps;
  std::string CodigoVerificacao;
  std::string PedCanc;
  std::string NumNotaSubstituida;
  std::string NumNotaSubstituidora;
  void Clear() override;
};

class TNFSeGerarTokenResponse : public TNFSeWebserviceResponse {
 public:
  std::string Token;
  DateTime DataExpiracao;
  void Clear() override;
};

class TNFSeEnviarEventoResponse : public TNFSeWebserviceResponse {
 public:
  std::string Token;
  DateTime DataExpiracao;
  TInfEvento InfEvento;
  void Clear() override;
};

class TNFSeConsultarEventoResponse : public TNFSeWebserviceResponse {
 public:
  std::string ChaveNFSe;
  void Clear() override;
};

class TNFSeConsultarDFeResponse : public TNFSeWebserviceResponse {
 public:
  int NSU = 0;
  std::string ChaveNFSe;
  std::string Cnpj;
  void Clear() override;
};

class TNFSeConsultarParamResponse : public TNFSeWebserviceResponse {
 public:
  TParamMunic tpParamMunic = TParamMunic::pmAliquota;
  int CodigoMunicipio = 0;
  std::string CodigoServico;
  DateTime Competencia;
  std::string NumeroBeneficio;
  std::vector<std::string> Parametros;
  void Clear() override;
};

class TNFSeConsultarSeqRpsResponse : public TNFSeWebserviceResponse {
 public:
  std::string CodCid;
  std::string IMPrestador;
  std::string CPFCNPJRemetente;
  int NroUltimoRps = 0;
  void Clear() override;
};

class TNFSeObterDANFSEResponse : public TNFSeWebserviceResponse {
 public:
  TMetodo Metodo = TMetodo::tmObterDANFSE;
  std::string ChaveNFSe;
  void Clear() override;
};

// Of the providers that work in sessions.
class TNFSeAbreSessaoResponse : public TNFSeWebserviceResponse {
 public:
  std::string HashIdent;
};
class TNFSeFechaSessaoResponse : public TNFSeWebserviceResponse {
 public:
  std::string HashIdent;
};

// The response objects of the component, one per service, for the component's life.
struct TWebServices {
  TNFSeEmiteResponse Gerar;
  TNFSeEmiteResponse Emite;
  TNFSeConsultaSituacaoResponse ConsultaSituacao;
  TNFSeConsultaLoteRpsResponse ConsultaLoteRps;
  TNFSeConsultaNFSeporRpsResponse ConsultaNFSeporRps;
  TNFSeConsultaNFSeResponse ConsultaNFSe;
  TNFSeConsultaLinkNFSeResponse ConsultaLinkNFSe;
  TNFSeCancelaNFSeResponse CancelaNFSe;
  TNFSeSubstituiNFSeResponse SubstituiNFSe;
  TNFSeGerarTokenResponse GerarToken;
  TNFSeEnviarEventoResponse EnviarEvento;
  TNFSeConsultarEventoResponse ConsultarEvento;
  TNFSeConsultarDFeResponse ConsultarDFe;
  TNFSeConsultarParamResponse ConsultarParam;
  TNFSeConsultarSeqRpsResponse ConsultarSeqRps;
  TNFSeObterDANFSEResponse ObterDANFSE;
};

}  // namespace orvane::dfe::nfse
