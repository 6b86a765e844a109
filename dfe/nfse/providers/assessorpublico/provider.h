#pragma once
// The AssessorPublico family (own layout, four municipalities): batches of "NOTA"
// documents, the batch and NFS-e queries and the cancellation, all through the one SOAP
// 1.1 operation "Nfse.Execute" told apart by "Operacao" (1 to 4), each carrying the
// web-service user and the MD5 of the password and the message escaped in "Webxml".
// Nothing is signed; the connection carries no client certificate.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceAssessorPublico : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;

  // "nfse:Usuario" with the user and "nfse:Senha" with the MD5 of the password (its
  // single-byte code page bytes) in 32 lower-case hexadecimal digits.
  static std::string MontarDadosUsuario(const std::string& usuario, const std::string& senha);
  static std::string SenhaMd5(const std::string& senha);

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  // The password's digest is masked as the password is.
  std::string Mascarar(const std::string& texto) const override;

 private:
  std::string chamar(const char* operacao, const std::string& msg);
};

class TZAZiNFSeProviderAssessorPublico : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderAssessorPublico"; }

  // Each "INCONSISTENCIA" (of the list element, else of the element itself) an error
  // with the text of its "ERRO" and no code.
  static void ProcessarMensagemErros(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r,
                                     const std::string& lista, const std::string& mensagem);
  static std::string PrepararRpsParaLote(const std::string& xmlRps);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  std::string Inscricao() const;
  // The returned notes of a query answer into the component's list.
  void LerNotas(TNFSeWebserviceResponse& r);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAssessorPublico(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
