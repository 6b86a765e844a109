// Kalana: the access key beside the message's own content inside a "wsn" element (the
// situation query puts it last); the NFS-e query and the cancellation as escaped pairs.
// No client certificate: the key authenticates.
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaKalana() {
  using M = TMetodo;
  static const TFamiliaSoap f = [] {
    auto k = [](M m, const char* el, TFormaCorpo forma, const char* raiz, const char* resposta) {
      TOperacaoSoap o{m, el, forma, "", {resposta}};
      o.raizMensagem = raiz;
      return o;
    };
    const auto C = TFormaCorpo::ChaveConteudo;
    TFamiliaSoap t{"Kalana",
                   false,
                   "wsn",
                   {k(M::tmRecepcionar, "wsn:EnviarLoteRpsEnvio", C, "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta"),
                    k(M::tmConsultarLote, "wsn:ConsultarLoteRpsEnvio", C, "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"),
                    k(M::tmConsultarSituacao, "wsn:ConsultarSituacaoLoteRpsEnvio", TFormaCorpo::ConteudoChave,
                      "ConsultarSituacaoLoteRpsEnvio", "ConsultarSituacaoLoteRpsResposta"),
                    k(M::tmConsultarNFSePorRps, "wsn:ConsultarNfsePorRpsEnvio", C, "ConsultarNfseRpsEnvio",
                      "ConsultarNfsePorRpsResposta"),
                    {M::tmConsultarNFSe, "wsn:ConsultarNfseRequest", TFormaCorpo::EscapadoPar, "", {"outputXML", "ConsultarNfseResposta"}},
                    {M::tmCancelarNFSe, "wsn:CancelarNfseRequest", TFormaCorpo::EscapadoPar, "", {"outputXML", "CancelarNfseResposta"}}},
                   {tratamento::DecodificarEntidades}};
    return t;
  }();
  return f;
}

namespace {

class TZAZiNFSeProviderKalana : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderKalana(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaKalana()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().Autenticacao.RequerCertificado = false;
    ConfigGeral().Autenticacao.RequerChaveAcesso = true;
    ConfigGeral().Autenticacao.Credenciais = {credencial::ChaveAcesso("Chave")};
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
  }
  // The key operations send the content of the message's root: a message without that
  // root is refused here, before anything is sent.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    TZAZiNFSeProviderFamiliaV1::ValidarSchema(r, metodo);
    if (r.Erros.Count() > 0) return;
    const TOperacaoSoap* op = Familia().Operacao(metodo);
    if (!op || op->raizMensagem.empty()) return;
    try {
      ConteudoDoElemento(r.ArquivoEnvio, op->raizMensagem);
    } catch (const std::exception&) {
      AdicionarErro(r, "X800", "Erro de Validação: a mensagem não tem o elemento " + op->raizMensagem + ".");
    }
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderKalana(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderKalana>(c); }

}  // namespace orvane::dfe::nfse
