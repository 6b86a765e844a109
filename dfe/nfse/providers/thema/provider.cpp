// Thema: the escaped message in "xml" of an operation element whose default namespace is
// the service's, the action "urn:" and the operation; a batch of up to three RPS goes to
// the "limited" operation. Each RPS, the batch and the cancellation are signed.
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaThema() {
  using M = TMetodo;
  const auto F = TFormaCorpo::EscapadoUnico;
  auto o = [&](M m, const char* el, const char* resposta) {
    return TOperacaoSoap{m, el, F, "urn:{op}", {"return", resposta}, "xml", "", true};
  };
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap t{"Thema",
                   false,
                   "",
                   {o(M::tmRecepcionar, "recepcionarLoteRps", "EnviarLoteRpsResposta"),
                    o(M::tmConsultarLote, "consultarLoteRps", "ConsultarLoteRpsResposta"),
                    o(M::tmConsultarSituacao, "consultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
                    o(M::tmConsultarNFSePorRps, "consultarNfsePorRps", "ConsultarNfseRpsResposta"),
                    o(M::tmConsultarNFSe, "consultarNfse", "ConsultarNfseResposta"),
                    o(M::tmCancelarNFSe, "cancelarNfse", "CancelarNfseResposta")},
                   {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags,
                    tratamento::RemoverPrefixos}};
    t.operacoes[0].elementoLimitado = "recepcionarLoteRpsLimitado";
    t.operacoes[0].limite = 3;
    return t;
  }();
  return f;
}

namespace {

class TZAZiNFSeProviderThema : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderThema(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaThema()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador = "id";
    ConfigMsgDados().LoteRpsSincrono.DocElemento = "EnviarLoteRpsEnvio";
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = true;
  }
  // The unitary and test modes have no operation here: refused before anything is built.
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    if (r.ModoEnvio == TmodoEnvio::meUnitario || r.ModoEnvio == TmodoEnvio::meTeste) {
      AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
      return;
    }
    TZAZiNFSeProviderFamiliaV1::PrepararEmitir(r);
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrAliquota = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr =
        w.NrOcorrValorCsll = w.NrOcorrValorIss = 1;
    w.DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderThema(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderThema>(c); }

}  // namespace orvane::dfe::nfse
