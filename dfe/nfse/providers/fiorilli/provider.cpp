// Fiorilli (ABRASF 2.00 on the family's own service): the message as markup in a
// lower-case operation element of the "ws" prefix, followed by the web-service user
// and password; no header; the bare operation name as SOAP action; the answer's line
// breaks as the family's marker "\s\n". The batch number goes without leading zeros.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// The family's web-service namespace (path "/").
const char* const kNamespaceFiorilli = "http://ws.issweb.fiorilli.com.br/";

// Line breaks of the answer as the family's marker: "&#xd;\s\n", a lone "&#xd;" and a
// line feed each become "\s\n".
std::string quebrasFiorilli(const std::string& t) {
  std::string s = core::replaceAll(t, "&#xd;\\s\\n", "\\s\\n");
  s = core::replaceAll(s, "&#xd;", "\\s\\n");
  return core::replaceAll(s, "\n", "\\s\\n");
}

class TNFSeW_Fiorilli200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Fiorilli200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrCodigoPaisTomador, 0}, {&W::NrOcorrCodigoNBS, -1},    {&W::NrOcorrDiscriminacao_1, -1},
        {&W::NrOcorrCodigoMunic_1, -1},    {&W::NrOcorrDiscriminacao_2, 1}, {&W::NrOcorrCodigoMunic_2, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoCompetencia = K::tcDat;
    FormatoItemListaServico = TFormatoItemListaServico::filsNaoSeAplica;
  }
};

class TZAZiNFSeProviderFiorilli200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderFiorilli200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaFiorilli(), "TZAZiNFSeProviderFiorilli200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.QuebradeLinha = "\\s\\n";
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.Autenticacao.RequerLogin = true;
    g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
  }
  // The signing switches follow the city table's "Assinar", read with the table.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigAssinar& a = ConfigAssinar();
    if (a.Assinaturas != TAssinaturas::taConfigProvedor || ConfigGeral().Params.ParamTemValor("Assinar", "NaoAssinar"))
      return;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps,          &A::LoteRps,           &A::CancelarNFSe,
                                         &A::RpsGerarNFSe, &A::RpsSubstituirNFSe, &A::SubstituirNFSe};
    LigarAssinaturas(a, k, std::size(k));
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Fiorilli200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kNamespaceFiorilli; }
  // The batch number as plain digits without leading zeros; anything else is refused
  // before it could go out as another number.
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    const std::string n = core::trimControl(r.NumeroLote);
    if (!n.empty()) {
      if (n.find_first_not_of("0123456789") != std::string::npos || n.size() > 15)
        return AdicionarErro(r, "X111", "Número do Lote inválido: " + n);
      const std::size_t z = n.find_first_not_of('0');
      r.NumeroLote = z == std::string::npos ? "0" : n.substr(z);
    }
    TZAZiNFSeProviderFamiliaV2::PrepararEmitir(r);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaFiorilli() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    return TOperacaoSoap{m, std::string("ws:") + op, TFormaCorpo::BrutoCredenciais, op, {resposta}};
  };
  static const TFamiliaSoap f{
      "Fiorilli200",
      false,
      "ws",
      {o(M::tmRecepcionar, "recepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "recepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "gerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "consultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "consultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "consultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "consultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "consultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "cancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "substituirNfse", "SubstituirNfseResposta")},
      // Entities are decoded once, where the walk reads the text: the family's later
      // re-escape of "&" has nothing left to repair.
      {tratamento::FormaUtf8, tratamento::RemoverDeclaracao, tratamento::CorpoSoap, quebrasFiorilli,
       tratamento::DecodificarEntidades, tratamento::RemoverPrefixos, tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderFiorilli200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderFiorilli200>(c);
}

}  // namespace orvane::dfe::nfse
