#pragma once
#include <string>

#include "dfe/ane/provider.h"
#include "dfe/ane/webservices/transporte.h"

// The ATM insurer: the document inside a SOAP 1.1 call with the company's login,
// answered with the endorsement (or the MDF-e's declaration) and its insurance data.
namespace orvane::dfe::ane {

class TZAZiANeWebserviceATM : public TZAZiANeWebserviceSoap11 {
 public:
  using TZAZiANeWebserviceSoap11::TZAZiANeWebserviceSoap11;
  std::string Enviar(const std::string& cabecalho, const std::string& msg) override;

 protected:
  // The password never reaches a copy or a log.
  std::string Mascarar(const std::string& texto) const override;
};

class TZAZiANeProviderATM : public TZAZiANeProviderProprio {
 public:
  using TZAZiANeProviderProprio::TZAZiANeProviderProprio;

  // The element removed when it stands exactly as "<name>" (no attributes), up to its end tag.
  static std::string RemoveElement(const std::string& texto, const std::string& nome);
  // The operation of a kind of document ("averbaNFe", "averbaCTe", "declaraMDFe", "AddBackMail").
  static std::string Operacao(TTipoDoc tipo);

 protected:
  void SetupConfig() override;
  std::unique_ptr<TZAZiANeWebservice> NewServiceClient(TMetodo metodo) override;
  void PrepareSend(TANeEnviarResponse& resposta) override;
  void ReadSendAnswer(TANeEnviarResponse& resposta) override;
};

}  // namespace orvane::dfe::ane
