#pragma once
#include <string>

#include "core/datetime.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

// Whether the authority's NF-e (or NFC-e) services are in operation (consStatServ):
// true for 107. The authority's average time may set the wait before receipt queries.
class TNFeStatusServico : public TNFeWebService {
 public:
  explicit TNFeStatusServico(TZAZiNFe& owner);
  std::string NomeClasse() const override { return "TNFeStatusServico"; }
  void Clear() override;

  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  core::DateTime dhRecbto;
  int TMed = 0;
  core::DateTime dhRetorno;
  std::string xObs;

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string TextoDeFalha(const std::exception&) override;
};

}  // namespace orvane::dfe::nfe
