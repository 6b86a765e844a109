// Tiplan on its ABRASF services. 1.00: the escaped message alone in "inputXML" of
// "<Op>Request", whose default namespace is the provider's; the batch signed without URI;
// the item code as held. 2.03: "nfse:<Op>Request" with the escaped pair; at most three
// RPS per unitary send; the PIS/COFINS situation and rates after the values, the NBS code
// right after the municipal taxation code and the IBS/CBS operation and classification at
// the end of "Servico".
#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// The provider's service namespaces; each SOAP action is one followed by the operation.
const char* const kServicoTiplan = "http://www.nfse.tiplan.com.br/";
const char* const kServicoTiplan203 = "http://www.abrasf.org.br/";

// Supplies what differs from the family base: two signing switches, the item code format and the
// namespace. The operations and their envelopes come from the table of FamiliaTiplan, handed to
// the base constructor.
class TZAZiNFSeProviderTiplan : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderTiplan(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaTiplan()) {}

 protected:
  void Configuracao() override {
    // The base goes first, so that the two switches below are set over whatever it left in them.
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigAssinar().LoteRps = true;
    ConfigAssinar().IncluirURI = false;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
  }
  std::string ServicoNamespace() override { return kServicoTiplan; }
};

using KT = TZAZiTipoCampo;
using PD = platform::dfe::XmlElement;

class TNFSeW_Tiplan203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Tiplan203"; }

 protected:
  std::string ObterNameSpaceDeclaracao() override { return kNamespaceABRASF; }

  // The layout's values, then the PIS/COFINS situation and rates where they are owed.
  XmlElement GerarValores() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarValores();
    // Without a values group from the base there is nothing to append to, and the empty element
    // goes back as it came.
    if (!e) return e;
    const TValores& v = NFSe.Servico.Valores;
    const TCST cst = v.tribFed.CST;
    // An empty situation, 00, 08 or 09 leaves the group as the base built it. With any other code,
    // 01 for example, the situation and both rates are handed to the writer.
    if (cst == TCST::cstVazio || cst == TCST::cst00 || cst == TCST::cst08 || cst == TCST::cst09) return e;
    campo(e, KT::tcStr, "#1", "SituacaoTributariaPISCOFINS", 2, 2, 0, CSTToStr(cst), "Situação tributária do PIS/COFINS");
    campo(e, KT::tcDe2, "#2", "AliquotaPis", 1, 15, 0, v.AliquotaPis, "Alíquota do PIS");
    campo(e, KT::tcDe2, "#3", "AliquotaCofins", 1, 15, 0, v.AliquotaCofins, "Alíquota da COFINS");
    return e;
  }

  // The layout's group in the provider's order: the NBS code (its digits) right after the
  // municipal taxation code, and the IBS/CBS group last.
  XmlElement GerarServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarServico();
    // With GerarTagServicos off, the base's result is returned before its children are walked or
    // anything is added.
    if (!GerarTagServicos) return e;
    std::vector<PD> filhos;
    PD nbs;
    // The NBS element is set apart and the others are kept in document order. They go into a list
    // first because the reordering appends to the same parent, which would disturb a walk still
    // under way.
    for (PD c = e.firstChild(); c; c = c.nextSibling()) {
      if (c.name() == "CodigoNbs") nbs = c;
      else filhos.push_back(c);
    }
    if (nbs) {
      // The text is taken again from the note and not from the element: a code held as
      // "1.0101.10.00" goes out as "101011000".
      nbs.setText(digitsOf(NFSe.Servico.CodigoNBS));
      std::size_t i = 0;
      // Counts the leading children that may come before the NBS code. A name that is absent is
      // passed over without moving the index: with Valores, IssRetido, ItemListaServico,
      // CodigoTributacaoMunicipio and Discriminacao, the index ends at 4 and the NBS code lands
      // before Discriminacao. A new element that the base writes among these must be added here in
      // its place, or the count stops at it.
      for (const char* antes : {"Valores", "IssRetido", "ResponsavelRetencao", "ItemListaServico", "CodigoCnae",
                                "CodigoTributacaoMunicipio"})
        if (i < filhos.size() && filhos[i].name() == antes) ++i;
      filhos.insert(filhos.begin() + static_cast<std::ptrdiff_t>(i), nbs);
      // Every child is appended again in list order. The result relies on append moving an element
      // that is already under this parent to the end.
      for (PD c : filhos) e.append(c);
    }
    const TIBSCBSDPS& g = NFSe.IBSCBS;
    // Either the recipient's name or the tax classification is enough to bring the group; it is
    // left out when both are empty.
    if (g.dest.xNome.empty() && g.valores.trib.gIBSCBS.cClassTrib.empty()) return e;
    XmlElement i = CriarElemento("IBSCBS");
    campo(i, KT::tcStr, "#1", "OperacaoUsoConsumoPessoal", 1, 1, 1, IndicadorToStr(g.ConsumoPessoal), "");
    campo(i, KT::tcStr, "#2", "Operacao", 6, 6, 1, g.cIndOp, "");
    XmlElement t = CriarElemento("ValoresTributos");
    campo(t, KT::tcStr, "#3", "SituacaoTributaria", 3, 3, 1, CSTIBSCBSToStr(g.valores.trib.gIBSCBS.CST), "");
    campo(t, KT::tcStr, "#4", "ClassificacaoTributaria", 6, 6, 1, g.valores.trib.gIBSCBS.cClassTrib, "");
    i.append(t);
    // Attached after the reordering, so that it stays the last child of the service group.
    e.append(i);
    return e;
  }
};

class TZAZiNFSeProviderTiplan203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderTiplan203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaTiplan203(), "TZAZiNFSeProviderTiplan203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().NumMaxRpsGerar = 3;
    // The escaped backslashes make this four characters, a backslash and "s" and a backslash and
    // "n", and not a real line break.
    ConfigGeral().QuebradeLinha = "\\s\\n";
    using A = TConfigAssinar;
    // Pointers to the members to switch on. The signature of the single RPS, A::Rps, is not in
    // this list, while the batch, the cancellation and the unitary send are.
    static const TChaveAssinatura k[] = {&A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    // The header is built from the namespace that XmlRps holds at this moment, so this must stay
    // after the base configuration.
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(ConfigMsgDados().XmlRps.xmlns);
  }
  std::string ServicoNamespace() override { return kServicoTiplan203; }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Tiplan203>(*this, nfse);
  }
};

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference can be
// kept by the providers. It has six operations, with no row for tmGerar or tmSubstituirNFSe.
const TFamiliaSoap& FamiliaTiplan() {
  using M = TMetodo;
  // Builds one row from the operation's name. The answer's element is passed separately because it
  // does not follow from that name: ConsultarNfsePorRps is answered by ConsultarNfseRpsResposta.
  auto o = [](M m, const char* op, const char* resposta) {
    return TOperacaoSoap{m, std::string(op) + "Request", TFormaCorpo::EscapadoUnico, std::string("{ns}") + op,
                         {"outputXML", resposta}, "inputXML", "", true};
  };
  static const TFamiliaSoap f{
      "Tiplan",
      false,
      "",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSe, "ConsultarNfse", "ConsultarNfseResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades}};
  return f;
}

const TFamiliaSoap& FamiliaTiplan203() {
  using M = TMetodo;
  // The prefix written into the element name here has to match the "nfse" given to the table
  // below. Header and message both travel, so no name for a lone argument is passed, as the
  // version 1 rows do with "inputXML".
  auto o = [](M m, const char* op, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + op + "Request", TFormaCorpo::EscapadoPar, std::string("{ns}") + op,
                         {"outputXML", resposta}};
  };
  static const TFamiliaSoap f{
      "Tiplan203",
      false,
      "nfse",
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
      {tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderTiplan(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderTiplan>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderTiplan203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderTiplan203>(c);
}

}  // namespace orvane::dfe::nfse
