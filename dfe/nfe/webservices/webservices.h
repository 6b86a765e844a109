#pragma once
#include <cstdint>
#include <string>

#include "dfe/nfe/webservices/admcscnfce.h"
#include "dfe/nfe/webservices/consulta.h"
#include "dfe/nfe/webservices/consultacadastro.h"
#include "dfe/nfe/webservices/distribuicaodfe.h"
#include "dfe/nfe/webservices/envevento.h"
#include "dfe/nfe/webservices/inutilizacao.h"
#include "dfe/nfe/webservices/recepcao.h"
#include "dfe/nfe/webservices/retrecepcao.h"
#include "dfe/nfe/webservices/statusservico.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

// The one object through which the NF-e component reaches the authority: one instance
// of every service for the component's lifetime, each keeping its results until its
// next call, and the compound call that sends a batch.
class TWebServices {
 public:
  explicit TWebServices(TZAZiNFe& owner);
  ~TWebServices();
  TWebServices(const TWebServices&) = delete;
  TWebServices& operator=(const TWebServices&) = delete;

  // Sends the component's invoices as one batch and, when the authority keeps it for
  // later (an asynchronous batch, or a synchronous one answered 103 with a receipt),
  // redeems the receipt. True when the batch came back; a refusal raises the service's
  // Msg as EZAZiDFeException, unless the log handler marks it handled: then false.
  bool Envia(std::int64_t lote, bool sincrono = false, bool zipado = false);
  bool Envia(const std::string& lote, bool sincrono = false, bool zipado = false);
  // Voids the numbers from `numeroInicial` to `numeroFinal` of the series: refuses a
  // CNPJ whose check digits fail ("CNPJ: <digits>, inválido.") and a justification of
  // fewer than 15 characters before anything is sent; a refusal by the authority
  // raises its Msg, unless the log handler marks it handled: then false.
  bool Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo, int serie,
                 int numeroInicial, int numeroFinal);

  TZAZiNFe& ZAZiNFe;
  TNFeStatusServico StatusServico;
  TNFeRecepcao Enviar;
  TNFeRetRecepcao Retorno;
  TNFeRecibo Recibo;
  TNFeConsulta Consulta;
  TNFeInutilizacao Inutilizacao;
  TNFeConsultaCadastro ConsultaCadastro;
  TNFeEnvEvento EnvEvento;
  TAdministrarCSCNFCe AdministrarCSCNFCe;
  TDistribuicaoDFe DistribuicaoDFe;
  TNFeEnvioWebService EnvioWebService;
};

}  // namespace orvane::dfe::nfe
