#pragma once
#include <string>

#include "core/datetime.h"
#include "dfe/common/objectlist.h"

// The answers of the endorsement services: what the insurer returned, its errors and
// alerts as items (never exceptions) and the messages as sent and received.
namespace orvane::dfe::ane {

struct TANeEventoCollectionItem {
  std::string Codigo, Descricao, Correcao, ValorEsperado, ValorInformado;
};

struct TANeResumoCollectionItem {
  std::string NumeroNota, CodigoVerificacao, NumeroRps, SerieRps, Situacao, DescSituacao, Link, Protocolo, SerieNota;
  core::DateTime Data;
  int NSU = 0;
  std::string ChaveDFe, TipoDoc, idNota, NomeArq;
};

struct TDadosSeguroCollectionItem {
  std::string NumeroAverbacao, CNPJSeguradora, NomeSeguradora, NumApolice, TpMov, TpDDR;
  double ValorAverbado = 0;
  std::string RamoAverbado;
};

struct TInfoCollectionItem {
  std::string Codigo, Descricao;
};

using TANeEventoCollection = TZAZiObjectList<TANeEventoCollectionItem>;
using TANeResumoCollection = TZAZiObjectList<TANeResumoCollectionItem>;
using TDadosSeguroCollection = TZAZiObjectList<TDadosSeguroCollectionItem>;
using TInfoCollection = TZAZiObjectList<TInfoCollectionItem>;

class TANeWebserviceResponse {
 public:
  virtual ~TANeWebserviceResponse() = default;

  // True once a transmission completed; the insurer's answer then leaves it true
  // exactly when Erros is empty.
  bool Sucesso = false;
  std::string Numero, Serie, Filial, CNPJCliente, CTe, tpDoc;
  core::DateTime DataHora;
  std::string Protocolo, Status;
  TANeEventoCollection Alertas;
  TANeEventoCollection Erros;
  TANeResumoCollection Resumos;
  std::string EnvelopeEnvio, EnvelopeRetorno;
  std::string ArquivoEnvio, ArquivoRetorno;
  TDadosSeguroCollection DadosSeguro;
  TInfoCollection Info;

  // Adds an item to Erros (or Alertas).
  void AdicionarErro(const std::string& codigo, const std::string& descricao);
  void AdicionarAlerta(const std::string& codigo, const std::string& descricao);

  // Empties everything but Sucesso.
  virtual void Clear();
};

class TANeEnviarResponse : public TANeWebserviceResponse {
 public:
  int MaxRps = 0, MinRps = 0;
  std::string CodigoVerificacao, NomeArq;
  void Clear() override;
};

class TANeConsultarResponse : public TANeWebserviceResponse {
 public:
  // The access key of the document to query.
  std::string Chave;
  void Clear() override;
};

// The two answers of the component.
struct TWebServices {
  TANeEnviarResponse Enviar;
  TANeConsultarResponse Consultar;
};

}  // namespace orvane::dfe::ane
