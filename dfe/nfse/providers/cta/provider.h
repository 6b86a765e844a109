#pragma once
// The CTA family (2.00): the RPS batch ("RpsNfse") and the cancellation ("CancelaNfse"),
// each the only file part of a multipart/form-data POST (in Windows-1252, as the part
// declares), over TLS without a client certificate. Both carry a security key made from
// the issuer's CNPJ, its access key and the date-time of the message (the component's
// clock): SHA-256 in hexadecimal then Base64 for the batch, SHA-1 in Base64 for the
// cancellation. The answers carry the NFS-e or the service's messages, or plain text.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "dfe/nfse/xml/reader.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceCTA200 : public TZAZiNFSeXWebserviceMulti2 {
 public:
  using TZAZiNFSeXWebserviceMulti2::TZAZiNFSeXWebserviceMulti2;

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  // The answer cleaned by the family's chain; a text without markup made one message.
  static std::string TratarRetornoCTA(const std::string& resposta);

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override { return TratarRetornoCTA(resposta); }
};

// The family's reader: a returned NFS-e gives only its link; an RPS nothing.
class TNFSeR_CTA200 : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_CTA200"; }
};

class TZAZiNFSeProviderCTA200 : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderCTA200"; }

  std::string TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const override;
  TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, std::string_view s) const override;

  // The security key of CNPJ + access key + date-time ("yyyy-mm-ddThh:nn:ss") in
  // Windows-1252: the batch's (SHA-256 hexadecimal, then Base64) or the cancellation's
  // (SHA-1 in Base64).
  static std::string ChaveSeguranca(const std::string& cnpj, const std::string& chave, const std::string& dataHora,
                                    bool lote);
  // The RPS's content inside a bare "Rps".
  static std::string PrepararRpsParaLote(const std::string& rps);
  // The answer's messages (under "a", else "Rps", else the root): one error each.
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& lista, const std::string& mensagem);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void ConferirNumeroCancelado(TNFSeCancelaNFSeResponse& r);

 private:
  // The date-time of a message, from the component's clock.
  std::string DataHoraMensagem() const;
  std::string Producao() const;
  bool LerResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // One returned NFS-e into the note of its RPS, else of its number, else a new note.
  void GuardarNFSe(platform::dfe::XmlElement nfse, const std::string& numeroRps, const std::string& numeroNota);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCTA200(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
