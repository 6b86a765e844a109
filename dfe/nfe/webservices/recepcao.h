#pragma once
#include <string>

#include "core/datetime.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

// Sends the signed invoices of the collection as one batch (enviNFe). Asynchronous: the
// authority answers 103 with a receipt that the receipt query redeems. Synchronous: it
// answers with the protocol of the invoice, which is applied to it (protocol group,
// authorised nfeProc, files). An NFC-e batch is always synchronous.
class TNFeRecepcao : public TNFeWebService {
 public:
  TNFeRecepcao(TZAZiNFe& owner, TNotasFiscais& notas);
  ~TNFeRecepcao() override;
  std::string NomeClasse() const override { return "TNFeRecepcao"; }
  void Clear() override;

  // The refusal of a batch of that many invoices of the model; empty when it may go.
  static std::string ExcessoDeNotas(TpcnModeloDF modelo, std::size_t quantidade);

  std::string Lote;
  bool Sincrono = false;
  bool Zipado = false;

  std::string versao;
  TZAZiTipoAmbiente TpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;
  std::string xMotivo;
  core::DateTime dhRecbto;
  int TMed = 0;
  std::string Protocolo;
  std::string Recibo;

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string PrefixoArquivo() override;

 private:
  bool lerSincrono();
  TNotasFiscais& notas_;
  TpcnVersaoDF versaoDF_ = TpcnVersaoDF::ve400;
  std::string chave_;
};

}  // namespace orvane::dfe::nfe
