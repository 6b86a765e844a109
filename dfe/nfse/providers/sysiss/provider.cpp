// SysISS (ABRASF 2.02): no header; the message escaped in the one input child of the
// "ws:ws.<OPERACAO>" elements, actions "wsaction/AWS.<OPERACAO>"; the item code written
// without format and without leading zero whatever the city asks.
#include <cctype>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_SysISS202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SysISS202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
  }
};

class TZAZiNFSeProviderSysISS202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSysISS202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSysISS(), "TZAZiNFSeProviderSysISS202") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    static const TChaveAssinatura k[] = {&TConfigAssinar::LoteRps};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    w.AtribVerLote = "versao";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SysISS202>(*this, nfse);
  }
  std::string ServicoNamespace() override { return "ws"; }
};

}  // namespace

const TFamiliaSoap& FamiliaSysISS() {
  using M = TMetodo;
  // "ENVIARLOTERPS": "ws:ws.ENVIARLOTERPS" > "ws:Enviarloterpsin", the answer in "Enviarloterpsout".
  auto o = [](M m, const char* op, const char* resposta) {
    std::string campo = op;
    for (std::size_t i = 1; i < campo.size(); ++i) campo[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(campo[i])));
    TOperacaoSoap x{m, std::string("ws:ws.") + op, TFormaCorpo::EscapadoUnico, std::string("wsaction/AWS.") + op,
                    {campo + "out", resposta}};
    x.campoDados = "ws:" + campo + "in";
    return x;
  };
  // The XML entities are decoded once, where the output child is read; an "&" of a
  // value the service left raw or escaped only once is repaired first, so the embedded
  // answer still parses.
  static const TFamiliaSoap f{
      "SysISS202",
      false,
      "ws",
      {o(M::tmRecepcionar, "ENVIARLOTERPS", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "ENVIARLOTERPSSINCRONO", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GERARNFSE", "GerarNfseResposta"),
       o(M::tmConsultarLote, "CONSULTARLOTERPS", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "CONSULTARNFSEFAIXA", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "CONSULTARNFSERPS", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "CONSULTARNFSESERVICOPRESTADO", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "CONSULTARNFSESERVICOTOMADO", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CANCELARNFSE", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SUBSTITUIRNFSE", "SubstituirNfseResposta")},
      {tratamento::RepararEComercial, tratamento::CorpoSoap, tratamento::DecodificarEntidades,
       tratamento::RemoverDeclaracao, tratamento::ApertarTags, tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSysISS202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSysISS202>(c);
}

}  // namespace orvane::dfe::nfse
