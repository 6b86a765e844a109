// ISS SJP: the "v03" revision of the layout with a namespace per message, the types in
// the prefix "tipos", the fixed header of version "3", and the "V3" operations in the
// prefix "nfse" carrying header and message in "arg0" and "arg1" (CDATA for the batch
// and the NFS-e query, escaped for the others). The batch and the queries are signed;
// every message is checked against its own schema.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaISSSJP() {
  using M = TMetodo;
  const auto C = TFormaCorpo::CdataPar;
  const auto E = TFormaCorpo::EscapadoPar;
  // The SOAP action is the bare operation name.
  auto o = [](M m, const char* operacao, TFormaCorpo forma, const char* resposta) {
    return TOperacaoSoap{m,      std::string("nfse:nfse_") + operacao, forma, operacao, {"return", resposta}, "arg1",
                         "arg0", false};
  };
  static const TFamiliaSoap f{
      "ISSSJP",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRpsV3", C, "EnviarLoteRpsResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRpsV3", E, "ConsultarLoteRpsResposta"),
       o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRpsV3", E, "ConsultarSituacaoLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRpsV3", E, "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSe, "ConsultarNfseV3", C, "ConsultarNfseResposta"),
       o(M::tmCancelarNFSe, "CancelarNfseV3", E, "CancelarNfseResposta")},
      {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags,
       tratamento::RemoverPrefixos}};
  return f;
}

namespace {

// Every element of the RPS in the types prefix.
class TNFSeW_ISSSJP : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_ISSSJP"; }
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    DivAliq100 = true;
    PrefixoPadrao = "tipos";
  }
};

// The Id attribute written right after the message's root element name.
std::string comIdSJP(const std::string& mensagem, const std::string& id) {
  const std::size_t fim = mensagem.find_first_of(" >", mensagem.find('<'));
  if (fim == std::string::npos) return mensagem;
  return mensagem.substr(0, fim) + " Id=\"" + MensagemXml::escapar(id) + "\"" + mensagem.substr(fim);
}

class TZAZiNFSeProviderISSSJP : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderISSSJP(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaISSSJP()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    TConfigMsgDados& m = ConfigMsgDados();
    m.PrefixoTS = "tipos";
    // The batch query names the batch, whose number is its Id.
    m.UsarNumLoteConsLote = true;
    // The queries are signed on their own root: the batch query and the NFS-e query by
    // its Id, the situation query and the query by RPS, which carry none, whole.
    for (TDocElement* e : {&m.ConsultarSituacao, &m.ConsultarLote, &m.ConsultarNFSeRps, &m.ConsultarNFSe})
      e->InfElemento = e->DocElemento;
    m.ConsultarNFSePorFaixa = m.ConsultarNFSe;
    TConfigAssinar& a = ConfigAssinar();
    a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
        a.ConsultarNFSePorFaixa = true;
    TConfigSchemas& s = ConfigSchemas();
    for (std::string* n : {&s.Recepcionar, &s.ConsultarSituacao, &s.ConsultarLote, &s.ConsultarNFSeRps, &s.ConsultarNFSe,
                           &s.ConsultarNFSePorChave, &s.ConsultarNFSePorFaixa, &s.ConsultarNFSeServicoPrestado,
                           &s.ConsultarNFSeServicoTomado, &s.CancelarNFSe, &s.GerarNFSe, &s.RecepcionarSincrono,
                           &s.SubstituirNFSe, &s.AbrirSessao, &s.FecharSessao, &s.Teste, &s.GerarToken,
                           &s.EnviarEvento, &s.ConsultarEvento, &s.ConsultarDFe, &s.ConsultarParam,
                           &s.ConsultarSeqRps, &s.ConsultarLinkNFSe, &s.ObterDANFSE})
      *n = "***";
    s.Recepcionar = "servico_enviar_lote_rps_envio_v03.xsd";
    s.ConsultarSituacao = "servico_consultar_situacao_lote_rps_envio_v03.xsd";
    s.ConsultarLote = "servico_consultar_lote_rps_envio_v03.xsd";
    s.ConsultarNFSeRps = "servico_consultar_nfse_rps_envio_v03.xsd";
    s.ConsultarNFSe = "servico_consultar_nfse_envio_v03.xsd";
    s.CancelarNFSe = "servico_cancelar_nfse_envio_v03.xsd";
    s.Validar = true;
  }
  // The layout's namespaces are on the municipality's host (the city table's
  // XMLNameSpace of the environment), each message under its schema's name.
  void AposCarregarURL() override {
    TConfigMsgDados& m = ConfigMsgDados();
    const std::string site = Site();
    m.XmlRps.xmlns = site + "/tipos_v03.xsd";
    m.LoteRps.xmlns = site + "/servico_enviar_lote_rps_envio_v03.xsd";
    m.ConsultarSituacao.xmlns = site + "/servico_consultar_situacao_lote_rps_envio_v03.xsd";
    m.ConsultarLote.xmlns = site + "/servico_consultar_lote_rps_envio_v03.xsd";
    m.ConsultarNFSeRps.xmlns = site + "/servico_consultar_nfse_rps_envio_v03.xsd";
    m.ConsultarNFSe.xmlns = m.ConsultarNFSePorFaixa.xmlns = site + "/servico_consultar_nfse_envio_v03.xsd";
    m.CancelarNFSe.xmlns = site + "/servico_cancelar_nfse_envio_v03.xsd";
    m.DadosCabecalho = "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"" + MensagemXml::escapar(site + "/cabecalho_v03.xsd") +
                       "\"><versaoDados>3</versaoDados></ns2:cabecalho>";
  }
  // "nfse" names the municipality's address: the city table's NameSpace, else its host.
  std::string ServicoNamespace() override {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const TWebserviceInfo& w = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
    return w.NameSpace.empty() ? Site() : w.NameSpace;
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSSJP>(*this, nfse);
  }

  // The batch query carries the batch number as its Id, which the signature
  // references: without the number it is not built.
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    if (core::trimControl(r.NumeroLote).empty()) {
      AdicionarErro(r, "X111", "Número do Lote não informado.");
      return;
    }
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaLoteRps(r);
  }
  void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r, TNFSeParamsResponse& p) override {
    TZAZiNFSeProviderFamiliaV1::GerarMsgDadosConsultaLoteRps(r, p);
    r.ArquivoEnvio = comIdSJP(r.ArquivoEnvio, core::trimControl(r.NumeroLote));
  }
  // The NFS-e query carries the provider's CNPJ as its Id.
  void GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    TZAZiNFSeProviderFamiliaV1::GerarMsgDadosConsultaNFSe(r, p);
    r.ArquivoEnvio = comIdSJP(r.ArquivoEnvio, Digitos(owner_.Configuracoes.Geral.Emitente.CNPJ));
  }

 private:
  std::string Site() {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const std::string& s = (producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).XMLNameSpace;
    return s.empty() ? std::string("http://nfe.sjp.pr.gov.br") : s;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSSJP(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSSJP>(c);
}

}  // namespace orvane::dfe::nfse
