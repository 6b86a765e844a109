#pragma once
#include <string>

#include "dfe/ane/provider.h"
#include "dfe/ane/webservices/transporte.h"

// The ELT insurer: the document as a file upload, Base64 in the SOAP body, its length,
// file name and the issuer's CNPJ in the SOAP header.
namespace orvane::dfe::ane {

// The namespace the ELT and Porto Seguro services declare for their messages.
inline constexpr const char* kNameSpaceELT = "http://tempuri.org/";

class TZAZiANeWebserviceELT : public TZAZiANeWebserviceSoap11 {
 public:
  using TZAZiANeWebserviceSoap11::TZAZiANeWebserviceSoap11;
  std::string Enviar(const std::string& cabecalho, const std::string& msg) override;
  // The document of the last send, kept for the request copy.
  std::string Documento;
};

class TZAZiANeProviderELT : public TZAZiANeProviderProprio {
 public:
  using TZAZiANeProviderProprio::TZAZiANeProviderProprio;

  // The upload header ("tem:Length" of the document's bytes, "tem:FileName", "tem:CNPJ",
  // escaped) and the body ("tem:FileByteStream" with the Base64 of the bytes as they are).
  static std::string Cabecalho(const TANe& ane);
  static std::string FileByteStream(const std::string& xml);

 protected:
  void SetupConfig() override;
  std::unique_ptr<TZAZiANeWebservice> NewServiceClient(TMetodo metodo) override;
  void PrepareSend(TANeEnviarResponse& resposta) override;
  void ReadSendAnswer(TANeEnviarResponse& resposta) override;

 private:
  std::string documento_;
};

}  // namespace orvane::dfe::ane
