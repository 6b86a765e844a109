/*
 * Configures an ABRASF 2.03 provider that identifies the company through an HTTP header, leaving
 * the message free of credentials. Configuracao turns that header on and fixes the versions and
 * signatures, and ConcluirMensagem refuses a message when the key is missing. Chamar then wraps
 * the escaped header and message for Executar, and TratarXmlRetornado unwraps the answer.
 */
#include "dfe/nfse/providers/adpm/provider.h"

#include "core/text.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_ADPM203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ADPM203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // Sets the format in which the writer puts out the rate; it follows the base configuration,
    // which would otherwise have the last word.
    FormatoAliq = orvane::dfe::TZAZiTipoCampo::tcDe2;
  }
};

}  // namespace

std::string TZAZiNFSeXWebserviceADPM203::Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho,
                                                const std::string& mensagem) {
  const std::string acao = NomeAcao(op);
  const std::string pedido = acao + "Request";
  // The nfse prefix is used here without being declared; its declaration goes to Executar in the
  // last argument, and without it the request would not be well-formed for a namespace-aware
  // parser.
  const std::string corpo = "<nfse:" + pedido + "><nfseCabecMsg>" + EscaparMensagemABRASFv2(cabecalho) +
                            "</nfseCabecMsg><nfseDadosMsg>" + EscaparMensagemABRASFv2(mensagem) +
                            "</nfseDadosMsg></nfse:" + pedido + ">";
  return Executar(std::string(kNamespaceServicoABRASF) + "/" + acao, corpo, {"outputXML", ElementoResposta(op)},
                  {std::string("xmlns:nfse=\"") + kNamespaceServicoABRASF + "\""});
}

std::string TZAZiNFSeXWebserviceADPM203::TratarXmlRetornado(const std::string& resposta) {
  return TratarRetornoABRASFv2(ExtrairCorpoSoap(resposta));
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderADPM203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderADPM203>(c);
}

void TZAZiNFSeProviderADPM203::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseAuthorizationHeader = true;
  g.Autenticacao.RequerChaveAutorizacao = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAutorizacao()};
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = "2.03";
  // The version is written out twice in this literal and is not taken from w, so a change of
  // version must be made in both places.
  ConfigMsgDados().DadosCabecalho =
      "<cabecalho versao=\"2.03\" xmlns=\"" + std::string(kNamespaceABRASF) + "\"><versaoDados>2.03</versaoDados></cabecalho>";
  TConfigAssinar& a = ConfigAssinar();
  a.Rps = a.CancelarNFSe = a.RpsGerarNFSe = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderADPM203::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_ADPM203>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderADPM203::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceADPM203>(owner_, metodo, EnderecoDoServico(metodo), "POST", "text/xml");
}

// The method is ignored: the key is required whatever the operation, and the message itself is not
// touched. Blanks alone count as no key.
void TZAZiNFSeProviderADPM203::ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo) {
  if (core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz).empty())
    AdicionarErro(r, "X125", "Emitente.WSChaveAutoriz não informada.");
}

}  // namespace orvane::dfe::nfse
