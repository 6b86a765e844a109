// Futurize (ABRASF 2.02): the escaped pair in the "nfse" request elements, one RPS per
// request; a Servico group of its own, without ItemListaServico and with the national
// codes cTribNac and cNBS at its end, read back from either spelling of cTribNac; the
// answer under "outputXML", escaped or in CDATA.
#include "core/text.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Serves twice: as the service namespace the provider reports and as the stem of every SOAP action
// in FamiliaFuturize, so a change here moves both together.
const char* const kServicoFuturize = "http://nfse.abrasf.org.br";

// Replaces only the Servico group of the ABRASF 2 writer; the rest of the RPS comes from the base
// class. The aliases below name the table's line type, its value type and the field types, and WF
// is the writer each line's function receives.
class TNFSeW_Futurize202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Futurize202"; }

 protected:
  using WF = TNFSeW_Futurize202;
  using LF = TLinhaXml<TNFSeW_Futurize202>;
  using VF = LF::Valor;
  using KF = TZAZiTipoCampo;
  // Element, type, lengths, occurrence (1 always, 0 when filled), reference, description, value.
  static LF linhaFuturize(const char* tag, KF tipo, int min, int max, int occ, const char* ref, const char* desc,
                          std::function<VF(WF&)> valor) {
    // The braces fill TLinhaXml by position, so the order here has to follow its declaration. The
    // two nullptr and the closing empty braces are members that no line of this table uses.
    return LF{tag, tipo, nullptr, min, max, nullptr, occ, ref, desc, std::move(valor), {}};
  }

  // Builds Servico in two steps: the Valores group made by GerarValores, then the lines of the
  // table in their order. Moving a line in the table therefore moves its element in the message.
  XmlElement GerarServico() override {
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    // Built once, on the first call, and shared by every later writer. For that reason the
    // functions capture nothing and take the note and the provider from the writer passed as w; a
    // captured this would go on pointing at the first writer.
    static const std::vector<LF> k = {
        linhaFuturize("IssRetido", KF::tcStr, 1, 1, 1, "#20", "Indicador de ISS Retido",
                      [](WF& w) -> VF { return w.provider_.SituacaoTributariaToStr(w.NFSe.Servico.Valores.IssRetido); }),
        linhaFuturize("ResponsavelRetencao", KF::tcStr, 1, 1, 0, "#21", "Indicador de Responsável pela Retenção",
                      [](WF& w) -> VF {
                        // No responsible party gives an empty text, and with occurrence 0 an empty
                        // value leaves the element out. Any other value is written as the
                        // provider's code for it.
                        return w.NFSe.Servico.ResponsavelRetencao == TnfseResponsavelRetencao::rtNenhum
                                   ? std::string()
                                   : w.provider_.ResponsavelRetencaoToStr(w.NFSe.Servico.ResponsavelRetencao);
                      }),
        linhaFuturize("CodigoCnae", KF::tcStr, 1, 9, 0, "#30", "Classificação Nacional de Atividades Econômicas",
                      [](WF& w) -> VF { return digitsOf(w.NFSe.Servico.CodigoCnae); }),
        linhaFuturize("CodigoTributacaoMunicipio", KF::tcStr, 1, 20, 0, "#31",
                      "Codigo de tributação pelo ISSQN do municipio",
                      [](WF& w) -> VF { return w.NFSe.Servico.CodigoTributacaoMunicipio; }),
        linhaFuturize("Discriminacao", KF::tcStr, 1, 2000, 1, "#32", "Discriminação do Serviço",
                      [](WF& w) -> VF { return w.TrocarQuebraLinha(w.NFSe.Servico.Discriminacao); }),
        linhaFuturize("CodigoMunicipio", KF::tcStr, 1, 7, 1, "#33", "Código IBGE do município",
                      [](WF& w) -> VF { return digitsOf(w.NFSe.Servico.CodigoMunicipio); }),
        linhaFuturize("CodigoPais", KF::tcInt, 4, 4, 0, "#34", "Código do País",
                      [](WF& w) -> VF { return std::int64_t(w.NFSe.Servico.CodigoPais); }),
        linhaFuturize("ExigibilidadeISS", KF::tcInt, 1, 1, 1, "#35", "Exigibilidade do ISS",
                      [](WF& w) -> VF {
                        // The provider gives the code as text while the line is an integer one, so
                        // atoi converts it: "1" becomes 1, and a text that does not start with a
                        // number becomes 0.
                        return std::int64_t(
                            std::atoi(w.provider_.ExigibilidadeISSToStr(w.NFSe.Servico.ExigibilidadeISS).c_str()));
                      }),
        linhaFuturize("MunicipioIncidencia", KF::tcInt, 7, 7, 0, "#36", "Código do Município de Incidência do ISSQN",
                      [](WF& w) -> VF { return std::int64_t(w.NFSe.Servico.MunicipioIncidencia); }),
        linhaFuturize("NumeroProcesso", KF::tcStr, 1, 30, 0, "#37", "Número do Processo",
                      [](WF& w) -> VF { return w.NFSe.Servico.NumeroProcesso; }),
        // The item exactly as stored.
        linhaFuturize("cTribNac", KF::tcStr, 6, 6, 1, "#38", "Código de Tributação Nacional",
                      [](WF& w) -> VF { return w.NFSe.Servico.ItemListaServico; }),
        linhaFuturize("cNBS", KF::tcStr, 1, 9, 1, "#39", "Código NBS",
                      [](WF& w) -> VF { return w.NFSe.Servico.CodigoNBS; }),
    };
    Escrever(e, k);
    return e;
  }
};

// Extends the ABRASF 2 reader at one point, the service group: what the base class read is kept
// unless the national elements bring a value of their own.
class TNFSeR_Futurize202 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_Futurize202"; }

 protected:
  // The item from "CTribNac", else "cTribNac"; without either the value read stays.
  void LerServico(XmlElement no) override {
    // The base class has to read first. It fills the same fields, so called last it could put its
    // own item back over the national code.
    TNFSeR_ABRASFv2::LerServico(no);
    XmlElement g = no.child("Servico");
    if (!g) return;
    std::string item = Texto(g, "CTribNac");
    // The capitalised spelling wins when both are filled; the other is looked at only when the
    // first is absent or empty.
    if (item.empty()) item = Texto(g, "cTribNac");
    TDadosServico& s = NFSe.Servico;
    if (!item.empty()) {
      s.ItemListaServico = NormatizarItemListaServico(item);
      // The description is looked up by the normalised code, so this line has to follow the one
      // that stores it.
      s.xItemListaServico = ObterDescricaoServico(s.ItemListaServico);
    }
    const std::string nbs = Texto(g, "cNBS");
    // An absent or empty cNBS does not erase a code that the base class may have read.
    if (!nbs.empty()) s.CodigoNBS = nbs;
  }
};

// Joins the pieces: the SOAP table from FamiliaFuturize, the writer and reader above, and the
// settings that differ from the common ABRASF 2 family. The table is a function's static object,
// so the reference handed to the base class stays valid after the constructor.
class TZAZiNFSeProviderFuturize202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderFuturize202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaFuturize(), "TZAZiNFSeProviderFuturize202") {}

 protected:
  void Configuracao() override {
    // The family's defaults come first and the lines below replace some of them; in the other
    // order the defaults could undo these settings.
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    // Pointers to members, not values: they name which signature switches of TConfigAssinar are
    // handed to LigarAssinaturas, here those of the RPS, of the cancellation and of the RPS inside
    // the single-note request. A further signed message needs one more entry, and std::size
    // follows the array.
    static const TChaveAssinatura k[] = {&A::Rps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigGeral& g = ConfigGeral();
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    // The synchronous batch goes under the root of the plain batch, where ABRASF 2.02 has
    // EnviarLoteRpsSincronoEnvio. The table below likewise expects the plain batch's answer for
    // both operations.
    ConfigMsgDados().LoteRpsSincrono.DocElemento = "EnviarLoteRpsEnvio";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Futurize202>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_Futurize202>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoFuturize; }
};

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const TFamiliaSoap& FamiliaFuturize() {
  using M = TMetodo;
  // Derives an operation's names from its action. For "GerarNfse" the body element is
  // "nfse:GerarNfseRequest", the SOAP action is the service namespace, a slash and "GerarNfse",
  // and the answer is sought under "outputXML" and then "GerarNfseResposta".
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + acao + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoFuturize) + "/" + acao, {"outputXML", resposta}};
  };
  // The answer's name is given apart from the action because it does not always follow from it:
  // "ConsultarNfsePorFaixa" is answered by "ConsultarNfseFaixaResposta". The last list holds the
  // treatments of the answer, the SOAP body first.
  static const TFamiliaSoap f{
      "Futurize202",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::RemoverCdata, tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderFuturize202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderFuturize202>(c);
}

}  // namespace orvane::dfe::nfse
