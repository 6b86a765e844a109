// MegaSoft (an ABRASF 2 RPS in the vendor's schema, data version 1.00): one RPS at a
// time and the query by RPS, nothing else; the send's header and message as CDATA, the
// query's escaped; a reduced RPS with a Servico group of its own, read back by its names.
#include "core/text.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Used in three places that have to agree: the namespace ServicoNamespace returns and the front of
// both SOAP actions in FamiliaMegaSoft.
const char* const kServicoMegaSoft = "http://ws.megasoftarrecadanet.com.br";
const char* const kSchemaMegaSoft = "http://megasoftarrecadanet.com.br/xsd/nfse_v01.xsd";

class TNFSeW_MegaSoft200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_MegaSoft200"; }
  // The base runs first because it fills the same members; the table and the two formats then
  // replace only the entries named here, so a field missing from the table keeps the family's
  // setting.
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrSerieRPS, -1},        {&W::NrOcorrTipoRPS, -1},           {&W::NrOcorrUFTomador, -1},
        {&W::NrOcorrCepTomador, -1},      {&W::NrOcorrCepTomador_2, 0},       {&W::NrOcorrCodigoPaisServico, -1},
        {&W::NrOcorrCodigoPaisTomador, -1}, {&W::NrOcorrValorIss, -1},        {&W::NrOcorrCompetencia, -1},
        {&W::NrOcorrRegimeEspecialTributacao, -1}, {&W::NrOcorrOptanteSimplesNacional, -1},
        {&W::NrOcorrIncentCultural, -1},  {&W::NrOcorrCodTribMun_2, 0},       {&W::NrOcorrInfAdicional, 0},
        {&W::NrOcorrDiscriminacao_2, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    // Issue date and competence are both written as date and time, replacing the format the base
    // configuration left.
    FormatoEmissao = FormatoCompetencia = K::tcDatHor;
  }

 protected:
  // Values, retention, municipality, taxation code, exigibility, NBS, description and
  // additional information, whatever GerarTagServicos says.
  XmlElement GerarServico() override {
    // The group is put together by hand, so a change in the base's GerarServico does not reach
    // this layout. The order of the calls below is the order of the elements, so a new field has
    // to go in at its place in the schema.
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    const TDadosServico& s = NFSe.Servico;
    campo(e, K::tcStr, "#20", "IssRetido", 1, 1, 1, provider_.SituacaoTributariaToStr(s.Valores.IssRetido),
          "Indicador de ISS Retido");
    campo(e, K::tcStr, "#33", "CodigoMunicipio", 1, 7, 1, digitsOf(s.CodigoMunicipio), "Código IBGE do município");
    campo(e, K::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio,
          "Codigo de tributação pelo ISSQN do municipio");
    // The provider's code is a text and the field is an integer, so atoi converts it: "1" and "01"
    // both give 1, and a text that does not start with a number gives 0. LerServico of the reader
    // takes the same element back.
    campo(e, K::tcInt, "#32", "Exigibilidade", 1, 7, 1,
          std::int64_t(std::atoi(provider_.ExigibilidadeISSToStr(s.ExigibilidadeISS).c_str())),
          "Indicador da Exigibilidade do ISS");
    campo(e, K::tcStr, "#32", "NumeroNbs", 1, 12, 1, s.CodigoNBS, "Código NBS");
    campo(e, K::tcStr, "#32", "Discriminacao", 1, 2000, 1, TrocarQuebraLinha(s.Discriminacao), "Discriminação do Serviço");
    campo(e, K::tcStr, "#39", "InfAdicional", 1, 255, 0, s.InfAdicional, "Informação Adicional");
    return e;
  }
  // An empty element in place of the base's contact group; together with the empty GerarStatus
  // below, it keeps two of the family's groups out of this RPS.
  XmlElement GerarContatoTomador() override { return {}; }
  void GerarStatus(XmlElement) override {}
};

// The ABRASF 2 reader, and the two elements of the family's Servico that the layout names
// otherwise: "Exigibilidade" (ExigibilidadeISS) and "NumeroNbs" (CodigoNbs), so that an
// NFS-e read back keeps what its RPS said.
class TNFSeR_MegaSoft200 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_MegaSoft200"; }

 protected:
  // The base reads the standard names first and this method only fills what they left open, so an
  // answer that uses the ABRASF names is not overridden by the vendor's.
  void LerServico(XmlElement no) override {
    TNFSeR_ABRASFv2::LerServico(no);
    XmlElement g = Grupo(no, "Servico");
    if (!g) return;
    TDadosServico& s = NFSe.Servico;
    if (Texto(g, "ExigibilidadeISS").empty()) {
      const std::string lido = Texto(g, "Exigibilidade");
      std::string t = lido;
      // Leading zeros are dropped from a code made only of digits: "01" becomes "1" and "00"
      // becomes "0". A single character, or a text such as "1a", goes to the conversion as it
      // came.
      if (t.size() > 1 && t.find_first_not_of("0123456789") == std::string::npos) {
        const std::size_t z = t.find_first_not_of('0');
        t = z == std::string::npos ? "0" : t.substr(z);
      }
      bool ok = true;
      const TnfseExigibilidadeISS v = provider_.StrToExigibilidadeISS(ok, t);
      // The refusal gets the text as it was read, not the form without zeros, so that it names
      // what the answer really held. An absent or empty element is no error: it skips both this
      // line and the assignment, and the value set by the base stays.
      if (!ok && !t.empty()) RecusarCodigo(lido, "Exigibilidade");
      if (!t.empty()) s.ExigibilidadeISS = v;
    }
    if (s.CodigoNBS.empty()) s.CodigoNBS = Texto(g, "NumeroNbs");
  }
};

class TZAZiNFSeProviderMegaSoft200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderMegaSoft200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaMegaSoft(), "TZAZiNFSeProviderMegaSoft200") {}

 protected:
  // Settings laid over those of the family, which is why the base has to run first. What is
  // switched off here matches the operation table in FamiliaMegaSoft, which has entries only for
  // the send of one RPS and the query by RPS; enabling another service also needs an entry there.
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaNFSe = false;
    g.ImprimirOptanteSN = false;
    TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
    s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarFaixaNfse =
        s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.CancelarNfse = s.SubstituirNfse = false;
    static const TChaveAssinatura k[] = {&TConfigAssinar::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "1.00";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kSchemaMegaSoft);
    TConfigSchemas& e = ConfigSchemas();
    // The general call comes before the two assignments, so that the messages this provider sends
    // end up with their own schema file.
    SchemaUnico(e, "***");
    e.GerarNFSe = e.ConsultarNFSeRps = "nfse_v01.xsd";
  }
  // All messages in the vendor's schema namespace, whatever the table gives.
  void AposCarregarURL() override {
    // The base has to come first: setting the namespace before it would let the loaded table have
    // the last word.
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    MensagensNoNamespace(m, kSchemaMegaSoft);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_MegaSoft200>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_MegaSoft200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoMegaSoft; }
  // The query's RPS identification keeps its number only.
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    // Works on the finished text, and only for the query by RPS; the send keeps its series and
    // type.
    if (metodo != TMetodo::tmConsultarNFSePorRps) return;
    const std::size_t i = r.ArquivoEnvio.find("<Serie>");
    // The end is searched from the series onwards, so the length erased cannot be negative.
    // "<Numero>5</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>" becomes
    // "<Numero>5</Numero></IdentificacaoRps>". If either tag is not found exactly as spelled here,
    // for instance because it has a prefix, the message stays as it is.
    const std::size_t f = i == std::string::npos ? std::string::npos : r.ArquivoEnvio.find("</IdentificacaoRps>", i);
    if (f != std::string::npos) r.ArquivoEnvio.erase(i, f - i);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaMegaSoft() {
  using M = TMetodo;
  // Built on the first call and kept until the program ends, so the reference handed to the
  // provider's constructor stays valid.
  static const TFamiliaSoap f{
      "MegaSoft200",
      false,
      "ws",
      {TOperacaoSoap{M::tmGerar, "ws:GerarNfseRequest", TFormaCorpo::CdataPar, std::string(kServicoMegaSoft) + "/GerarNfse",
                     {"outputXML", "GerarNfseResposta"}},
       TOperacaoSoap{M::tmConsultarNFSePorRps, "ws:ConsultarNfsePorRpsRequest", TFormaCorpo::EscapadoPar,
                     std::string(kServicoMegaSoft) + "/ConsultarNfsePorRps", {"outputXML", "ConsultarNfseRpsResposta"}}},
      {tratamento::FormaUtf8, tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::Limpar,
       tratamento::ApertarTags}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderMegaSoft200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderMegaSoft200>(c);
}

}  // namespace orvane::dfe::nfse
