// fintelISS (ABRASF 2.00, 2.02 and 2.04). 2.00 and 2.02 speak to the family's own
// service: the escaped pair in "web:cabecalho" and "web:xml" of the "web:<op>" elements,
// the action the service namespace followed by the operation, the answer inside the
// operation's "Result"; both declare versions "2.02" and check their messages against
// "nfseV202.xsd" of the municipality's own schema folder. 2.02 writes one "Servico" per
// item in "ListaServicos" and the totals in "ValoresServico", in the city table's
// namespace. 2.04 is the plain layout on the ABRASF service ("nfse:", "outputXML").
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// The namespace doubles as the base of the SOAP action: FamiliafintelISS appends a slash and the
// operation name to it, so a trailing slash here would double the one in each action.
const char* const kServicoFintelISS = "http://www.fintelISS.com.br/WebService";
const char* const kServicoFintelISS204 = "http://www.abrasf.org.br";

// The nil markers of empty elements go with the blank before them.
std::string semNilFintelISS(const std::string& t) {
  // Just this exact spelling goes. An element such as <Numero xsi:nil="true"/> comes out as
  // <Numero/>, and other attributes stay as they are.
  return core::replaceAll(t, " xsi:nil=\"true\"", "");
}

// One schema file serves the messages of a version, and validation is switched on with it, so a
// provider that calls this needs the named file in its schema folder.
void nomearSchemasFintelISS(TConfigSchemas& e, const char* schema) {
  SchemaUnico(e, schema);
  e.Validar = true;
}

// Differs from the family's writer in a few occurrence settings and in one group added at the end
// of the declaration; the rest of the RPS comes from the base.
class TNFSeW_fintelISS200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_fintelISS200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    // Each entry pairs an occurrence field of the writer with the value it takes. The table is
    // applied after the base configuration, so these values are the ones left standing when the
    // XML is written.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrAliquota, 1},        {&W::NrOcorrCodigoPaisServico, 1},
                                            {&W::NrOcorrDataPagamento, 0},   {&W::NrOcorrDiscriminacao_1, -1},
                                            {&W::NrOcorrCodigoMunic_1, -1},  {&W::NrOcorrDiscriminacao_2, 1},
                                            {&W::NrOcorrCodigoMunic_2, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }

 protected:
  // The national IBS/CBS group closes the declaration when the document carries one.
  XmlElement GerarInfDeclaracaoPrestacaoServico() override {
    // The base builds the whole declaration first, because the group has to be its last child.
    XmlElement e = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    const TIBSCBSDPS& i = NFSe.IBSCBS;
    // Five fields decide whether the document carries the group. One of them is enough: a property
    // with just its CEP filled brings the group in, while empty texts together with cstNenhum
    // leave the declaration as the base made it.
    const bool vazio = i.dest.xNome.empty() && i.imovel.cCIB.empty() && i.imovel.ender.CEP.empty() &&
                       i.imovel.ender.endExt.cEndPost.empty() && i.valores.trib.gIBSCBS.CST == TCSTIBSCBS::cstNenhum;
    if (!vazio) Anexar(e, GerarIBSCBSNacional(i));
    return e;
  }
};

// Replaces the base's single service with a list of items plus a block of totals. GerarServico
// yields nothing, GerarListaServicos takes the amounts from the items, and GerarValoresServico
// takes the totals from the service itself.
class TNFSeW_fintelISS202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_fintelISS202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // Issue date and competence share one format, so the competence is written with its time as
    // well.
    FormatoEmissao = FormatoCompetencia = K::tcDatHor;
    TagTomador = "TomadorServico";
    // The identifier goes on the RPS and not on the declaration, which is why GerarIdDeclaracao
    // below hands over to GerarIdRps.
    GerarIDDeclaracao = false;
    GerarIDRps = true;
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrAliquota, 1},  {&W::NrOcorrCodigoPaisServico, 1}, {&W::NrOcorrValorPis, 1},
        {&W::NrOcorrValorCofins, 1}, {&W::NrOcorrValorInss, 1},      {&W::NrOcorrValorIr, 1},
        {&W::NrOcorrValorCsll, 1}, {&W::NrOcorrValorIss, 1},          {&W::NrOcorrOutrasInformacoes, 0}};
    AplicarOcorrencias(*this, k, std::size(k));
  }

 protected:
  void GerarIdRps() override {
    // Number and series are joined without a separator: number 15 of series A gives "rps15A".
    NFSe.InfID.ID = "rps" + NFSe.IdentificacaoRps.Numero + NFSe.IdentificacaoRps.Serie;
  }
  // Both identifiers live in the same field, NFSe.InfID.ID, so whichever method runs leaves the
  // same value there.
  void GerarIdDeclaracao() override { GerarIdRps(); }
  // An empty element, so that no single "Servico" appears beside the ones in the list.
  XmlElement GerarServico() override { return {}; }

  XmlElement GerarListaServicos() override {
    // Value, deductions, ISS, rate, base and description come from the item. The withholding,
    // service code, CNAE, municipality and exigibility belong to the service as a whole and are
    // repeated in each "Servico". Without items the list would be empty, a case the provider
    // refuses in PrepararEmitir.
    XmlElement e = CriarElemento("ListaServicos");
    const TDadosServico& s = NFSe.Servico;
    for (std::size_t i = 0; i < s.ItemServico.Count(); ++i) {
      const TItemServicoCollectionItem& item = s.ItemServico[i];
      XmlElement x = CriarElemento("Servico");
      XmlElement v = CriarElemento("Valores");
      // The order of the calls is the order of the elements in the XML, here and in the rest of
      // the item, so a new field must be put at its place in the schema's sequence.
      campo(v, K::tcDe2, "#13", "ValorServicos", 1, 15, 1, item.ValorTotal);
      campo(v, K::tcDe2, "#14", "ValorDeducoes", 1, 15, 1, item.ValorDeducoes);
      campo(v, K::tcDe2, "#21", "ValorIss", 1, 15, 1, item.ValorISS);
      campo(v, FormatoAliq, "#25", "Aliquota", 1, 5, 1, item.Aliquota);
      campo(v, K::tcDe2, "#26", "BaseCalculo", 1, 15, 1, item.BaseCalculo);
      x.append(v);
      campo(x, K::tcStr, "#20", "IssRetido", 1, 1, NrOcorrIssRetido, provider_.SituacaoTributariaToStr(s.Valores.IssRetido));
      campo(x, K::tcStr, "#29", "ItemListaServico", 1, 5, NrOcorrItemListaServico, s.ItemListaServico);
      // Both codes may arrive punctuated and are cut down to their digits: "6201-5/01" becomes
      // "6201501", the seven characters the field admits.
      std::string cnae, municipio;
      for (char c : s.CodigoCnae)
        if (c >= '0' && c <= '9') cnae += c;
      for (char c : s.CodigoMunicipio)
        if (c >= '0' && c <= '9') municipio += c;
      campo(x, K::tcStr, "#30", "CodigoCnae", 1, 7, NrOcorrCodigoCNAE, cnae);
      campo(x, K::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, NrOcorrCodTribMun_1, s.CodigoTributacaoMunicipio);
      campo(x, K::tcStr, "#32", "Discriminacao", 1, 2000, NrOcorrDiscriminacao_1, TrocarQuebraLinha(item.Descricao));
      campo(x, K::tcStr, "#33", "CodigoMunicipio", 1, 7, 1, municipio);
      // Writes the country straight into the item, which puts it between the municipality and the
      // exigibility.
      GerarCodigoPaisServico(x);
      // The provider gives the exigibility as text, but the field is written as an integer. The
      // digits are checked first because std::stoll would read "1a" as 1 without complaint, and
      // would throw its own exception on an empty text instead of this message.
      const std::string exig = provider_.ExigibilidadeISSToStr(s.ExigibilidadeISS);
      if (exig.empty() || exig.find_first_not_of("0123456789") != std::string::npos)
        throw EZAZiDFeException("'" + exig + "' não é um valor inteiro válido");
      // The limits and the occurrence come from settings of the writer, so a change of
      // configuration alters what is accepted here without touching this method.
      campo(x, K::tcInt, "#36", "ExigibilidadeISS", NrMinExigISS, NrMaxExigISS, NrOcorrExigibilidadeISS,
            static_cast<std::int64_t>(std::stoll(exig)));
      campo(x, K::tcInt, "#37", "MunicipioIncidencia", 7, 7, NrOcorrMunIncid, static_cast<std::int64_t>(s.MunicipioIncidencia));
      campo(x, K::tcStr, "#38", "NumeroProcesso", 1, 30, NrOcorrNumProcesso, s.NumeroProcesso);
      e.append(x);
    }
    return e;
  }

  // Writes the totals as they stand in Servico.Valores. Nothing here adds up the items, so whoever
  // fills the invoice must keep the totals in step with the item list.
  XmlElement GerarValoresServico() override {
    XmlElement e = CriarElemento("ValoresServico");
    const TValores& v = NFSe.Servico.Valores;
    campo(e, K::tcDe2, "#15", "ValorPis", 1, 15, NrOcorrValorPis, v.ValorPis);
    campo(e, K::tcDe2, "#16", "ValorCofins", 1, 15, NrOcorrValorCofins, v.ValorCofins);
    campo(e, K::tcDe2, "#17", "ValorInss", 1, 15, NrOcorrValorInss, v.ValorInss);
    campo(e, K::tcDe2, "#18", "ValorIr", 1, 15, NrOcorrValorIr, v.ValorIr);
    campo(e, K::tcDe2, "#19", "ValorCsll", 1, 15, NrOcorrValorCsll, v.ValorCsll);
    campo(e, K::tcDe2, "#21", "ValorIss", 1, 15, NrOcorrValorIss, v.ValorIss);
    // The net value and the service value are required by a fixed occurrence of 1; the taxes above
    // follow settings that Configuracao also puts at 1.
    campo(e, K::tcDe2, "#22", "ValorLiquidoNfse", 1, 15, 1, v.ValorLiquidoNfse);
    campo(e, K::tcDe2, "#13", "ValorServicos", 1, 15, 1, v.ValorServicos);
    return e;
  }
};

// 2.02 reads its INI items as it writes them: one "Itens" section per item, the list
// ending at the first section without a description. From XML it reads the items of
// "ListaServicos" and the invoice's totals of "ValoresServico", where its RPS puts them.
class TNFSeR_fintelISS202 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_fintelISS202"; }

 protected:
  void LerListaServicos(XmlElement no) override {
    // The base reads the items first. The totals come after it, so that the values of the group
    // replace whatever the base left in Servico.Valores.
    TNFSeR_ABRASFv2::LerListaServicos(no);
    XmlElement v = Grupo(no, "ValoresServico");
    // An XML without the group keeps the values the base has read.
    if (!v) return;
    TValores& s = NFSe.Servico.Valores;
    s.ValorPis = Decimal(v, "ValorPis");
    s.ValorCofins = Decimal(v, "ValorCofins");
    s.ValorInss = Decimal(v, "ValorInss");
    s.ValorIr = Decimal(v, "ValorIr");
    s.ValorCsll = Decimal(v, "ValorCsll");
    s.ValorIss = Decimal(v, "ValorIss");
    s.ValorLiquidoNfse = Decimal(v, "ValorLiquidoNfse");
    s.ValorServicos = Decimal(v, "ValorServicos");
    Totalizar(false);
  }
  bool FimDosItensIni(const TIniFile& ini, const std::string& secao) const override {
    // Calls the root reader's rule by name, passing over the one TNFSeR_ABRASFv2 would apply.
    return TNFSeRClass::FimDosItensIni(ini, secao);
  }
};

// The family's layout as it is, with another element name for the service taker.
class TNFSeW_fintelISS204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_fintelISS204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    TagTomador = "TomadorServico";
  }
};

// Sets up version 2.00 and is also the base of 2.02, so a change here reaches both. The class name
// is a constructor parameter for that reason: 2.02 passes its own.
class TZAZiNFSeProviderfintelISS200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderfintelISS200(TZAZiNFSeX& c, const char* classe = "TZAZiNFSeProviderfintelISS200")
      : TZAZiNFSeProviderFamiliaV2(c, FamiliafintelISS(), classe) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    // Switches on the signature of the listed messages. Rps is the one inside a batch and
    // RpsGerarNFSe the one sent alone; 2.02 turns the first off again.
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    w.AtribVerLote = "versao";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
    nomearSchemasFintelISS(ConfigSchemas(), "nfseV202.xsd");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_fintelISS200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoFintelISS; }
  // The municipality's own folder, named by its IBGE code.
  std::filesystem::path GetSchemaPath() override {
    // For code 1234567 the files are looked up in the subfolder "1234567" of the family's folder.
    // Blanks around the configured code are trimmed, since they would name another folder.
    return TZAZiNFSeProviderFamiliaV2::GetSchemaPath() / core::trimControl(ConfigGeral().CodIBGE);
  }
};

class TZAZiNFSeProviderfintelISS202 : public TZAZiNFSeProviderfintelISS200 {
 public:
  explicit TZAZiNFSeProviderfintelISS202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderfintelISS200(c, "TZAZiNFSeProviderfintelISS202") {}

 protected:
  void Configuracao() override {
    // The 2.00 setup runs first and the lines below undo or extend parts of it, so the order
    // matters.
    TZAZiNFSeProviderfintelISS200::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.DetalharServico = true;
    g.Particularidades.PermiteMaisDeUmServico = g.Particularidades.PermiteTagOutrasInformacoes = true;
    // The RPS inside a batch go unsigned; one sent alone is signed.
    ConfigAssinar().Rps = false;
    // Takes back the "versao" attribute name that 2.00 sets for the batch.
    ConfigWebServices().AtribVerLote.clear();
  }
  // The messages and the header in the city table's production namespace, in both
  // environments.
  void AposCarregarURL() override {
    // The namespace comes from the address table, which is not loaded yet when Configuracao runs;
    // hence this later step.
    TZAZiNFSeProviderfintelISS200::AposCarregarURL();
    const std::string ns = ConfigWebServices().Producao.XMLNameSpace;
    // A city whose entry has no namespace keeps the messages and the header as Configuracao left
    // them.
    if (ns.empty()) return;
    TConfigMsgDados& m = ConfigMsgDados();
    MensagensNoNamespace(m, ns);
    // The header is built anew, because the one made in Configuracao does not know the table's
    // namespace.
    m.DadosCabecalho = CabecalhoPadrao(ns);
  }
  // The values go by item: an RPS without a service item has none and is not sent.
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    // The whole set is checked before leaving, so the user gets one X138 for each RPS without
    // items: with three RPS, two of them empty, two errors come back and nothing is prepared. An
    // empty set passes the loop and is left to the base.
    TNotasFiscais& notas = owner_.NotasFiscais;
    for (std::size_t i = 0; i < notas.Count(); ++i)
      if (notas[i].NFSe().Servico.ItemServico.Count() == 0)
        AdicionarErro(r, "X138",
                      "Nenhum item de serviço informado no RPS " + notas[i].NFSe().IdentificacaoRps.Numero + ".",
                      "Informe ao menos um item de serviço com os seus valores.");
    if (r.Erros.Count() > 0) return;
    TZAZiNFSeProviderfintelISS200::PrepararEmitir(r);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_fintelISS202>(*this, nfse);
  }
  // Pairs the reader with the writer above: the totals that GerarValoresServico puts in
  // "ValoresServico" are read back from there.
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_fintelISS202>(*this, nfse);
  }
};

// Derives from the family's provider and not from the 2.00 one, so the municipality's schema
// folder and the 2.00 setup do not apply here; what both need is repeated in Configuracao.
class TZAZiNFSeProviderfintelISS204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderfintelISS204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliafintelISS204(), "TZAZiNFSeProviderfintelISS204") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.DetalharServico = true;
    g.Particularidades.PermiteMaisDeUmServico = g.Particularidades.PermiteTagOutrasInformacoes = true;
    using A = TConfigAssinar;
    // Unlike the 2.00 table this one does not list Rps, so the RPS inside a batch is not switched
    // on for signature here.
    static const TChaveAssinatura k[] = {&A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.04";
    w.AtribVerLote = "versao";
    // This is the setting that asks for the provider's data in the batch message; of the versions
    // here, 2.04 alone turns it on.
    ConfigMsgDados().GerarPrestadorLoteRps = true;
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
    nomearSchemasFintelISS(ConfigSchemas(), "nfseV204.xsd");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_fintelISS204>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoFintelISS204; }
};

// The steps run in this order on an answer. The inner XML arrives escaped, so its declaration and
// its nil markers can be recognised only after the entities are decoded; moved ahead of that step,
// semNilFintelISS would find nothing to remove.
const std::vector<TPassoTratamento> kTratamentoFintelISS = {tratamento::CorpoSoap, tratamento::DecodificarEntidades,
                                                            tratamento::RemoverDeclaracao, semNilFintelISS};

}  // namespace

const TFamiliaSoap& FamiliafintelISS() {
  using M = TMetodo;
  // Builds the entry of one operation from its name. "GerarNfse" gives the element
  // "web:GerarNfse", the namespace plus "/GerarNfse" as action, and an answer looked for in
  // "GerarNfseResult" and then in "GerarNfseResposta".
  auto o = [](M m, const char* x, const char* resposta) {
    TOperacaoSoap op{m, std::string("web:") + x, TFormaCorpo::EscapadoPar, std::string(kServicoFintelISS) + "/" + x,
                     {std::string(x) + "Result", resposta}};
    op.campoCabecalho = "web:cabecalho";
    op.campoDados = "web:xml";
    return op;
  };
  // Built once, at the first call, and alive until the program ends, so callers may keep the
  // reference. The answer element does not always follow the operation's name, as with
  // "ConsultarNfsePorRps" and "ConsultarNfseRpsResposta", and is therefore given separately.
  static const TFamiliaSoap f{
      "fintelISS200",
      false,
      "web",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      kTratamentoFintelISS};
  return f;
}

const TFamiliaSoap& FamiliafintelISS204() {
  using M = TMetodo;
  // Here the answer comes in "outputXML" whatever the operation, and the names of the header and
  // data fields stay at their defaults.
  auto o = [](M m, const char* x, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + x, TFormaCorpo::EscapadoPar,
                         std::string(kServicoFintelISS204) + "/" + x, {"outputXML", resposta}};
  };
  // The answer to the asynchronous batch is "RecepcionarLoteRpsResposta" here and
  // "EnviarLoteRpsResposta" in the 2.00 table, so the two tables cannot be merged by swapping the
  // prefix.
  static const TFamiliaSoap f{
      "fintelISS204",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "RecepcionarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      kTratamentoFintelISS};
  return f;
}

// The provider classes are local to this source; the three functions from here on are the way for
// the rest of the program to create them.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderfintelISS200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderfintelISS200>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderfintelISS202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderfintelISS202>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderfintelISS204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderfintelISS204>(c);
}

}  // namespace orvane::dfe::nfse
