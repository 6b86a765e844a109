// SilTecnologia (ABRASF 2.03): the message alone as CDATA in "xml" of lower-case
// "nfse:<operacao>" elements, no header, an empty SOAP action; the answer in "return",
// where a refused send may carry plain text, kept as one error. Signatures without URI.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

// ServicoNamespace hands this out for the requests, whose operation names in the table below carry
// the "nfse:" prefix.
const char* const kServicoSilTecnologia = "http://nfse.abrasf.org.br";

// The ABRASF v2 writer with this city's layout: it only overrides Configuracao, and the inherited
// code still builds the document.
class TNFSeW_SilTecnologia203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SilTecnologia203"; }
  void Configuracao() override {
    // The base sets its own defaults first, so the rate format and the occurrences below are the
    // values that stand.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = TZAZiTipoCampo::tcDe2;
    using W = TNFSeW_ABRASFv2;
    // Discriminacao and CodigoMunicipio of the service only after CodigoNbs, always.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrInformacoesComplemetares, 0}, {&W::NrOcorrAliquota, 1},
                                            {&W::NrOcorrCodigoPaisServico, -1},       {&W::NrOcorrDiscriminacao_1, -1},
                                            {&W::NrOcorrCodigoMunic_1, -1},           {&W::NrOcorrDiscriminacao_2, 1},
                                            {&W::NrOcorrCodigoMunic_2, 1}};
    // The names ending in _1 and _2 are two places for the same tag. With -1 at the first and 1 at
    // the second the tag is written once, at the later place. Change both of a pair together, or
    // the tag is lost or doubled.
    AplicarOcorrencias(*this, k, std::size(k));
  }
};

// The operations come from the FamiliaSilTecnologia table and the sending from the family base.
// This class adds the signing choices, its own writer and the reading of plain-text refusals.
class TZAZiNFSeProviderSilTecnologia203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSilTecnologia203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSilTecnologia(), "TZAZiNFSeProviderSilTecnologia203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    // The doubled backslashes make this the four characters backslash, s, backslash, n as literal
    // text, not a space and a line feed.
    g.QuebradeLinha = "\\s\\n";
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::LoteRps,
                                         &A::ConsultarLote,
                                         &A::ConsultarNFSeRps,
                                         &A::ConsultarNFSePorFaixa,
                                         &A::ConsultarNFSeServicoPrestado,
                                         &A::ConsultarNFSeServicoTomado,
                                         &A::CancelarNFSe,
                                         &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe};
    // Switches on signing for the listed messages. A message that is not in the list keeps what
    // the base configuration gave it.
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    ConfigAssinar().IncluirURI = false;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
  }
  // A refused send whose "return" holds plain text: that text as one more error.
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    // The family's reading runs first because the code below depends on its result: the plain text
    // is only looked for when that reading has already reported an error.
    TZAZiNFSeProviderFamiliaV2::TratarRetornoEmitir(r);
    // Not successful: an error was reported (the pipeline sets Sucesso from them later).
    if (r.Erros.Count() == 0) return;
    std::string texto;
    try {
      platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(r.ArquivoRetorno);
      // The prefix is cut before comparing: "ns2:return" gives "return". Without a colon find
      // gives npos, and npos + 1 wraps to 0, so the whole name is kept. The root is tested too,
      // since the answer may be the "return" element itself.
      const std::string nome = d.root().name();
      platform::dfe::XmlElement ret =
          core::lowerAscii(nome.substr(nome.find(':') + 1)) == "return" ? d.root() : d.root().find("return");
      // A "return" with a child element is a structured answer, which the family's reading has
      // dealt with. Only one with bare text goes on.
      if (!ret || ret.firstChild()) return;
      texto = core::trimControl(ret.text());
    } catch (const std::exception&) {
      // An answer that does not parse adds nothing here, and the errors already reported stay as
      // they are.
      return;
    }
    // The text goes in without a code, after the errors already in the list.
    if (!texto.empty()) AdicionarErro(r, "", texto);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SilTecnologia203>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoSilTecnologia; }
};

}  // namespace

// The table is a function-local static: it is built on the first call and the same object is
// returned by reference afterwards, so every provider of this family shares it and none may change
// it.
const TFamiliaSoap& FamiliaSilTecnologia() {
  using M = TMetodo;
  // The sends stop at "return": a refusal there may be plain text, read by the answer step.
  auto o = [](M m, const char* op, const char* resposta) {
    // Decides how deep the answer is unwrapped. For tmGerar the path is just "return", which keeps
    // a plain-text refusal within reach of TratarRetornoEmitir. For tmCancelarNFSe it is "return"
    // and then "CancelarNfseResposta".
    const bool envio = m == M::tmRecepcionar || m == M::tmRecepcionarSincrono || m == M::tmGerar;
    TOperacaoSoap x{m, std::string("nfse:") + op, TFormaCorpo::CdataUnico, "",
                    envio ? std::vector<std::string>{"return"} : std::vector<std::string>{"return", resposta}};
    x.campoDados = "xml";
    return x;
  };
  // The order of the treatments at the end matters. The SOAP body is taken out first, and the
  // entities are decoded before the declaration is removed, because a declaration inside an
  // escaped answer only becomes visible once decoded.
  static const TFamiliaSoap f{
      "SilTecnologia203",
      false,
      "nfse",
      {o(M::tmRecepcionar, "recepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "recepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "gerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "consultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "consultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "consultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "consultarNfseServicoPrestado", "ConsultarNfseResposta"),
       o(M::tmConsultarNFSeServicoTomado, "consultarNfseServicoTomado", "ConsultarNfseResposta"),
       o(M::tmCancelarNFSe, "cancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "substituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
       tratamento::ApertarTags}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSilTecnologia203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSilTecnologia203>(c);
}

}  // namespace orvane::dfe::nfse
