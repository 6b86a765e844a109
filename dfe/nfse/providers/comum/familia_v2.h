#pragma once
// The provider of an ABRASF 2.0x family on SOAP: the ABRASF 2 steps, the family's
// operations table of the common form (request element, body form, action, answer
// path, cleaning chain) and its writer settings. A family is a settings step, a writer
// step and a table over these.
#include <memory>
#include <string>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/reader_v2.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/providers/comum/familia_soap.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeProviderFamiliaV2 : public TZAZiNFSeProviderABRASFv2 {
 public:
  TZAZiNFSeProviderFamiliaV2(TZAZiNFSeX& owner, const TFamiliaSoap& familia, std::string classe);
  std::string NomeClasse() const override { return classe_; }
  const TFamiliaSoap& Familia() const { return familia_; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // The environment code is checked once the table is read: 1 or 2, nothing else.
  void AposCarregarURL() override;
  // The family's writer of one document (the base: the ABRASF 2 writer).
  virtual std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse);
  // The service namespace of the prefix: the city table's NameSpace of the environment.
  virtual std::string ServicoNamespace();
  bool Producao() const;
  // The header of the layout with the versions of the web-service settings, in the
  // namespace given (the RPS's when empty; none when that is empty too).
  std::string CabecalhoPadrao(const std::string& ns) const;

 private:
  const TFamiliaSoap& familia_;
  std::string classe_;
};

}  // namespace orvane::dfe::nfse
