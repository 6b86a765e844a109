#pragma once
#include <memory>
#include <string>

#include "dfe/nfe/messages/admcsc.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

// Administers the NFC-e security codes (admCscNFCe): lists the active codes, asks for a
// new one or revokes one. 150 to 153 are true; any other code is false with the
// authority's text in Msg. The request and the answer are saved (when the settings ask
// for copies) with every code masked; the codes themselves stay in memory only.
class TAdministrarCSCNFCe : public TNFeWebService {
 public:
  explicit TAdministrarCSCNFCe(TZAZiNFe& owner);
  ~TAdministrarCSCNFCe() override;
  std::string NomeClasse() const override { return "TAdministrarCSCNFCe"; }
  void Clear() override;

  std::string RaizCNPJ;
  TpcnIndOperacao indOP = TpcnIndOperacao::ioConsultaCSC;
  int idCsc = 0;
  std::string codigoCsc;
  TRetAdmCSCNFCe& retAdmCSCNFCe() { return *retorno_; }

 protected:
  void PrepararServico() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void GravarPedido() override;
  bool TratarResposta() override;
  void GravarResposta() override;
  std::string TextoDeLog() override;
  std::string TextoDeFalha(const std::exception&) override;

 private:
  std::unique_ptr<TRetAdmCSCNFCe> retorno_;
  std::string dadosMascarados_;
};

}  // namespace orvane::dfe::nfe
