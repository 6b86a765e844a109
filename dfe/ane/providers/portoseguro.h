#pragma once
#include <string>

#include "dfe/ane/provider.h"
#include "dfe/ane/webservices/transporte.h"

// The Porto Seguro insurer: HTTPS without SOAP; the send posts the ELT upload message,
// the query fetches the endorsement of a document by its access key.
namespace orvane::dfe::ane {

class TZAZiANeWebservicePortoSeguro : public TZAZiANeWebserviceRest {
 public:
  using TZAZiANeWebserviceRest::TZAZiANeWebserviceRest;
  std::string Enviar(const std::string& cabecalho, const std::string& msg) override;
  std::string Consultar(const std::string& cabecalho, const std::string& msg) override;
  std::string Documento;
};

class TZAZiANeProviderPortoSeguro : public TZAZiANeProviderProprio {
 public:
  using TZAZiANeProviderProprio::TZAZiANeProviderProprio;

 protected:
  void SetupConfig() override;
  std::unique_ptr<TZAZiANeWebservice> NewServiceClient(TMetodo metodo) override;
  void PrepareSend(TANeEnviarResponse& resposta) override;
  void ReadSendAnswer(TANeEnviarResponse& resposta) override;
  void PrepareQuery(TANeConsultarResponse& resposta) override;

 private:
  std::string caminho_, metodoHttp_ = "POST", documento_;
};

}  // namespace orvane::dfe::ane
