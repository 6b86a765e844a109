// Sudoeste (ABRASF 2.02 and 3.02): header and message escaped in "Nfsecabecmsg" and
// "Nfsedadosmsg" of the "def:" operation elements, no SOAP action, the answer inside the
// operation's "Return" element; the rate as a fraction unless the city says
// "NaoDividir100"; errors in "Erro" entries under either name set. The 3.02 service group
// carries the tax-reform codes instead of the second ABRASF positions.
#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

namespace pdS = orvane::platform::dfe;

// Reported by both Sudoeste providers, as the 3.02 class inherits ServicoNamespace.
const char* const kServicoSudoeste = "http://sudoeste";

// One of the family's answer treatments, placed between taking the SOAP body and decoding the
// entities. The mark goes before the trim, so blanks that stood between it and the answer are
// trimmed as well.
std::string retiraMarcaSudoeste(const std::string& t) {
  return core::trimControl(core::replaceAll(t, "@@RETORNO", ""));
}

// A null element, a missing child and a blank child all give an empty string.
// ProcessarMensagemErros relies on this to try the second set of names.
std::string textoSudoeste(pdS::XmlElement e, const char* nome) {
  pdS::XmlElement c = e ? e.child(nome) : pdS::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

class TNFSeW_Sudoeste202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Sudoeste202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrCodigoNBS = -1;
    FormatoAliq = K::tcDe2;
    GerarIDRps = true;
    // The presence of the parameter alone decides, and it is negated: a city with "NaoDividir100"
    // gets false, any other gets true.
    DivAliq100 = !provider_.ConfigGeral().Params.TemParametro("NaoDividir100");
  }
};

// Inherits the whole configuration of the 2.02 writer, the rate division included, and replaces
// just the service group.
class TNFSeW_Sudoeste302 : public TNFSeW_Sudoeste202 {
 public:
  using TNFSeW_Sudoeste202::TNFSeW_Sudoeste202;
  std::string NomeClasse() const override { return "TNFSeW_Sudoeste302"; }

 protected:
  // The elements leave in the order of these calls, so moving a call moves its element in the XML.
  // The whole group is rebuilt here without calling the base, so a change to the base's service
  // group does not reach 3.02.
  XmlElement GerarServico() override {
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    const TDadosServico& s = NFSe.Servico;
    campo(e, K::tcStr, "#20", "IssRetido", 1, 1, NrOcorrIssRetido, provider_.SituacaoTributariaToStr(s.Valores.IssRetido),
          "Indicador de ISS Retido");
    campo(e, K::tcStr, "#21", "ResponsavelRetencao", 1, 1, NrOcorrRespRetencao,
          provider_.ResponsavelRetencaoToStr(s.ResponsavelRetencao), "Indicador de Responsável pela Retenção");
    campo(e, K::tcStr, "#29", "ItemListaServico", 1, 8, NrOcorrItemListaServico,
          FormatarItemServico(s.ItemListaServico, FormatoItemListaServico), "Código do Item da Lista Prestação de Serviços");
    // Keeps the digits alone, so "62.01-5/01" is sent as "6201501" and fits the nine positions.
    std::string cnae;
    for (char c : s.CodigoCnae)
      if (c >= '0' && c <= '9') cnae += c;
    campo(e, K::tcStr, "#30", "CodigoCnae", 1, 9, NrOcorrCodigoCNAE, cnae, "Classificação Nacional de Atividades Econômicas");
    campo(e, K::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, NrOcorrCodTribMun_1, s.CodigoTributacaoMunicipio,
          "Codigo de tributação pelo ISSQN do municipio");
    campo(e, K::tcStr, "#32", "Discriminacao", 1, 2000, NrOcorrDiscriminacao_1, TrocarQuebraLinha(s.Discriminacao),
          "Discriminação do Serviço");
    // The same digit filter as for the CNAE; a code without digits ends up empty.
    std::string municipio;
    for (char c : s.CodigoMunicipio)
      if (c >= '0' && c <= '9') municipio += c;
    campo(e, K::tcStr, "#33", "CodigoMunicipio", 1, 7, NrOcorrCodigoMunic_1, municipio, "Código IBGE do município");
    campo(e, K::tcStr, "#31", "CodigoServicoNacional", 1, 20, 0, s.CodigoServicoNacional);
    GerarCodigoPaisServico(e);
    // The text is checked before the conversion because std::stoll would read "1x" as 1 and would
    // throw a standard exception on an empty text. Here both cases raise the component's own
    // exception with the offending text in it.
    const std::string exig = provider_.ExigibilidadeISSToStr(s.ExigibilidadeISS);
    if (exig.empty() || exig.find_first_not_of("0123456789") != std::string::npos)
      throw EZAZiDFeException("'" + exig + "' não é um valor inteiro válido");
    campo(e, K::tcInt, "#36", "ExigibilidadeISS", NrMinExigISS, NrMaxExigISS, NrOcorrExigibilidadeISS,
          static_cast<std::int64_t>(std::stoll(exig)), "Indicador da Exigibilidade do ISS");
    campo(e, K::tcInt, "#37", "MunicipioIncidencia", 7, 7, NrOcorrMunIncid,
          static_cast<std::int64_t>(s.MunicipioIncidencia), "Municipio de Incidencia");
    campo(e, K::tcStr, "#38", "NumeroProcesso", 1, 30, NrOcorrNumProcesso, s.NumeroProcesso, "Número do Processo");
    campo(e, K::tcStr, "#39", "cNBS", 1, 9, 0, s.CodigoNBS);
    const auto& g = NFSe.IBSCBS.valores.trib.gIBSCBS;
    // cstNenhum becomes an empty text here and is not looked up in the code table; the minimum
    // occurrence of 0 marks the element as optional.
    campo(e, K::tcStr, "#40", "CST", 3, 3, 0, g.CST == TCSTIBSCBS::cstNenhum ? std::string() : CSTIBSCBSToStr(g.CST));
    campo(e, K::tcStr, "#41", "cClassTrib", 6, 6, 0, g.cClassTrib);
    campo(e, K::tcStr, "#42", "cIndOp", 1, 1, 0, NFSe.IBSCBS.cIndOp);
    return e;
  }
};

class TZAZiNFSeProviderSudoeste202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  // The class name is a parameter so that the 3.02 provider can pass its own through the same
  // constructor.
  explicit TZAZiNFSeProviderSudoeste202(TZAZiNFSeX& c, const char* classe = "TZAZiNFSeProviderSudoeste202")
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSudoeste(), classe) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.CancPreencherMotivo = g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    versoes("2.02");
  }
  // The order matters: the header is built from the versions just stored, so calling
  // CabecalhoPadrao first would leave the previous version in it. Both Sudoeste configurations go
  // through here.
  void versoes(const char* v) {
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = v;
    w.AtribVerLote = "versao";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Sudoeste202>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoSudoeste; }
  // The list (else the root) holds "Erro" entries, else is one entry; each entry's data
  // in its "MensagemRetorno" or in itself, under either set of names.
  void ProcessarMensagemErros(pdS::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                              const std::string&) override {
    // A null root adds no error and leaves the response as it was.
    if (!raiz) return;
    // Every copy of the list is read: an error of a second list is never passed over.
    std::vector<pdS::XmlElement> listas = raiz.children(lista);
    // Without the named list the root itself plays its part, so errors placed directly under the
    // root are still found.
    if (listas.empty()) listas.push_back(raiz);
    std::vector<pdS::XmlElement> entradas;
    // A list without "Erro" children is taken as one entry. With two lists, the first holding two
    // "Erro" and the second none, three entries result: the two children and the second list
    // itself.
    for (pdS::XmlElement l : listas) {
      std::vector<pdS::XmlElement> desta = l.children("Erro");
      if (desta.empty()) desta.push_back(l);
      entradas.insert(entradas.end(), desta.begin(), desta.end());
    }
    for (pdS::XmlElement x : entradas) {
      pdS::XmlElement d = x.child("MensagemRetorno");
      if (!d) d = x;
      std::string codigo = textoSudoeste(d, "Codigo"), texto = textoSudoeste(d, "Mensagem"),
                  correcao = textoSudoeste(d, "Correcao");
      // Each field falls back by itself, so an entry that mixes "Codigo" with "ErroMensagem" is
      // still read in full.
      if (codigo.empty()) codigo = textoSudoeste(d, "ErroID");
      if (texto.empty()) texto = textoSudoeste(d, "ErroMensagem");
      if (correcao.empty()) correcao = textoSudoeste(d, "ErroSolucao");
      // This skip keeps successful answers free of errors: when neither a list nor an "Erro" is
      // present, the root itself is the entry and has none of the three texts.
      if (codigo.empty() && texto.empty() && correcao.empty()) continue;
      TNFSeEventoCollectionItem& i = r.Erros.New();
      i.Codigo = codigo;
      i.Descricao = texto;
      i.Correcao = correcao;
    }
  }
};

class TZAZiNFSeProviderSudoeste302 : public TZAZiNFSeProviderSudoeste202 {
 public:
  explicit TZAZiNFSeProviderSudoeste302(TZAZiNFSeX& c) : TZAZiNFSeProviderSudoeste202(c, "TZAZiNFSeProviderSudoeste302") {}

 protected:
  // The header is built again after the version switch, so it carries the version sent.
  void Configuracao() override {
    TZAZiNFSeProviderSudoeste202::Configuracao();
    // The base has already set "2.02" and its header; this second call replaces both.
    versoes("3.02");
    // Turned off for 3.02 only; the 2.02 provider keeps the setting it inherits.
    ConfigSchemas().Validar = false;
  }
  // Without this override the inherited one would create the 2.02 writer, and the service group
  // would lose the tax-reform codes.
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Sudoeste302>(*this, nfse);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaSudoeste() {
  using M = TMetodo;
  // For "GerarNfse" this gives the element "def:GerarNfse", an empty action and the answer path
  // "GerarNfseReturn" then "GerarNfseResposta". The last two names are the data field first and
  // the header field second; swapping them would send each text in the other's element.
  auto o = [](M m, const char* x, const char* resposta) {
    return TOperacaoSoap{m,  std::string("def:") + x, TFormaCorpo::EscapadoPar, "", {std::string(x) + "Return", resposta},
                         "Nfsedadosmsg", "Nfsecabecmsg"};
  };
  // The answer name is passed separately because it does not always follow the operation:
  // "RecepcionarLoteRps" answers with "EnviarLoteRpsResposta", and "ConsultarNfsePorFaixa" with
  // "ConsultarNfseFaixaResposta".
  static const TFamiliaSoap f{
      "Sudoeste",
      false,
      "def",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, retiraMarcaSudoeste, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
       tratamento::ApertarTags, tratamento::RemoverPrefixos}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSudoeste202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSudoeste202>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSudoeste302(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSudoeste302>(c);
}

}  // namespace orvane::dfe::nfse
