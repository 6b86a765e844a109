#pragma once
#include <memory>
#include <string>

#include "dfe/common/retconsreci.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

// What the two receipt queries share: the request consReciNFe for a receipt, the
// endpoint of the batch's services, and the reading of retConsReciNFe.
class ReceiptQuery : public TNFeWebService {
 public:
  ReceiptQuery(TZAZiNFe& owner, TNotasFiscais& notas);
  ~ReceiptQuery() override;

  std::string Recibo;

  std::string versao;
  TZAZiTipoAmbiente TpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;
  std::string xMotivo;
  int cMsg = 0;
  std::string xMsg;
  // The answer as read; replaced by each call.
  TRetConsReciDFe& NFeRetorno() { return *retorno_; }

 protected:
  void limpar();
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  // Reads the answer into the fields; the caller judges cStat.
  void lerResposta();

  TNotasFiscais& notas_;
  TpcnVersaoDF versaoDF_ = TpcnVersaoDF::ve400;
  std::unique_ptr<TRetConsReciDFe> retorno_;
};

// Redeems the receipt of an asynchronous batch: waits AguardarConsultaRet, asks again
// while the batch is in processing (105), at most Tentativas more times with pauses of
// at least 1000 ms, and applies each protocol of a processed batch (104) to its invoice.
class TNFeRetRecepcao : public ReceiptQuery {
 public:
  TNFeRetRecepcao(TZAZiNFe& owner, TNotasFiscais& notas);
  std::string NomeClasse() const override { return "TNFeRetRecepcao"; }
  // Also takes back the protocol data the previous answer had applied.
  void Clear() override;
  bool Executar() override;

  std::string Protocolo;
  std::string ChaveNFe;

 protected:
  bool TratarResposta() override;
  void EncerrarServico() override;
  std::string TextoDeLog() override;
  std::string PrefixoArquivo() override;

 private:
  bool AplicarProtocolos();
};

// One query of a receipt whose answer is only read and kept: no invoice is touched.
class TNFeRecibo : public ReceiptQuery {
 public:
  TNFeRecibo(TZAZiNFe& owner, TNotasFiscais& notas);
  std::string NomeClasse() const override { return "TNFeRecibo"; }
  void Clear() override;

 protected:
  bool TratarResposta() override;
  std::string TextoDeLog() override;
};

}  // namespace orvane::dfe::nfe
