// WebISS 1.00 (ABRASF 1): the operation element in the service's namespace, without prefix,
// holding "cabec" with the header and "msg" with the message, both escaped; actions the
// service's namespace + "INfseServices/<Op>", the answer in "<Op>Result"; every message in
// the ABRASF publisher's "/nfse" namespace, each checked against its own schema file; the
// one-by-one generation of at most three RPS not offered by its service.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {
const char* const kNsMensagensWebISS = "http://www.abrasf.org.br/nfse";
}  // namespace

const TFamiliaSoap& FamiliaWebISS100() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    TOperacaoSoap x{m, op, TFormaCorpo::EscapadoPar, std::string("{ns}INfseServices/") + op,
                    {std::string(op) + "Result", resposta}};
    x.campoCabecalho = "cabec";
    x.campoDados = "msg";
    x.nsNoElemento = true;
    return x;
  };
  static const TFamiliaSoap f{
      "WebISS",
      false,
      "",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSe, "ConsultarNfse", "ConsultarNfseResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags,
       tratamento::Limpar}};
  return f;
}

namespace {

class TZAZiNFSeProviderWebISS : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderWebISS(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaWebISS100()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().NumMaxRpsGerar = 3;
    ConfigAssinar().LoteRps = ConfigAssinar().RpsGerarNFSe = true;
    SetXmlNameSpace(kNsMensagensWebISS);
    ConfigWebServices().VersaoDados = ConfigWebServices().VersaoAtrib = "1.00";
    ConfigMsgDados().DadosCabecalho = GerarDadosCabecalho("");
    TConfigSchemas& e = ConfigSchemas();
    for (std::string* n : {&e.Recepcionar, &e.ConsultarSituacao, &e.ConsultarLote, &e.ConsultarNFSeRps, &e.ConsultarNFSe,
                           &e.ConsultarNFSePorChave, &e.ConsultarNFSePorFaixa, &e.ConsultarNFSeServicoPrestado,
                           &e.ConsultarNFSeServicoTomado, &e.CancelarNFSe, &e.GerarNFSe, &e.RecepcionarSincrono,
                           &e.SubstituirNFSe})
      *n = "***";
    e.Recepcionar = "servico_enviar_lote_rps_envio.xsd";
    e.ConsultarSituacao = "servico_consultar_situacao_lote_rps_envio.xsd";
    e.ConsultarLote = "servico_consultar_lote_rps_envio.xsd";
    e.ConsultarNFSeRps = "servico_consultar_nfse_rps_envio.xsd";
    e.ConsultarNFSe = "servico_consultar_nfse_envio.xsd";
    e.CancelarNFSe = "servico_cancelar_nfse_envio.xsd";
    e.GerarNFSe = "servico_gerar_nfse_envio.xsd";
    e.Validar = true;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
    w.FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    w.NrOcorrAliquota = 1;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderWebISS(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderWebISS>(c);
}

}  // namespace orvane::dfe::nfse
