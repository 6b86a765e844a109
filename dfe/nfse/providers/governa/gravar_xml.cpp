/*
 * Writes one RPS as a tcRps document. GerarXml resets the writer and creates the root, GerarInfRps
 * fills the main group from NFSe, and GerarItensRps supplies the item list that closes it. Long
 * runs of similar fields come from two tables walked in order, so table order is element order.
 * Whether NFSe.RegRec yields a text splits the layout in two, and within the first half the
 * configured version decides the date fields.
 */
#include "dfe/nfse/providers/governa/gravar_xml.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// The taker and activity texts of "tcInfRps" after the print version, in order.
struct GovernaTexto {
  const char* tag;
  int min, max;
  // Lambdas without captures convert to this plain function pointer; the text is returned by
  // value, so it doesn't depend on the record's lifetime.
  std::string (*valor)(const TNFSe&);
};
const GovernaTexto kGovernaTextos[] = {
    {"tsNumDocTmd", 11, 14, [](const TNFSe& n) { return n.Tomador.IdentificacaoTomador.CpfCnpj; }},
    {"tsInsEstTmd", 1, 20, [](const TNFSe& n) { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }},
    {"tsTlfTmd", 1, 11, [](const TNFSe& n) { return n.Tomador.Contato.Telefone; }},
    {"tsInsMunTmd", 1, 20, [](const TNFSe& n) { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }},
    {"tsNomTmd", 5, 100, [](const TNFSe& n) { return n.Tomador.RazaoSocial; }},
    {"tsDesEndTmd", 5, 100, [](const TNFSe& n) { return n.Tomador.Endereco.Endereco; }},
    {"tsNomBaiTmd", 1, 60, [](const TNFSe& n) { return n.Tomador.Endereco.Bairro; }},
    {"tsNomCidTmd", 1, 60, [](const TNFSe& n) { return n.Tomador.Endereco.xMunicipio; }},
    {"tsCodEstTmd", 2, 2, [](const TNFSe& n) { return n.Tomador.Endereco.UF; }},
    {"tsCEPTmd", 8, 8, [](const TNFSe& n) { return n.Tomador.Endereco.CEP; }},
    {"tsEmlTmd", 1, 50, [](const TNFSe& n) { return n.Tomador.Contato.Email; }},
    {"tsCodAti", 4, 10, [](const TNFSe& n) { return n.Servico.CodigoTributacaoMunicipio; }},
};

struct GovernaValor {
  const char* tag;
  // A pointer to member, so that one loop can read a different amount for each tag from the same
  // TValores.
  double TValores::*campo;
};
const GovernaValor kGovernaValores[] = {
    {"tsVlrRep", &TValores::ValorRepasse}, {"tsVlrDed", &TValores::ValorDeducoes},
    {"tsVlrDsc", &TValores::DescontoIncondicionado}, {"tsVlrPIS", &TValores::ValorPis},
    {"tsVlrCOFINS", &TValores::ValorCofins}, {"tsVlrINSS", &TValores::ValorInss},
    {"tsVlrIR", &TValores::ValorIr}, {"tsVlrCSLL", &TValores::ValorCsll},
    {"tsVlrOtrRtn", &TValores::valorOutrasRetencoes},
};

// Pads with zeros on the left: 5 at two digits gives "05". The width is a minimum, so a longer
// number isn't cut to it.
std::string govNumero(int v, int digitos) {
  char b[16];
  std::snprintf(b, sizeof b, "%0*d", digitos, v);
  return b;
}

}  // namespace

bool TNFSeW_Governa::GerarXml() {
  Configuracao();
  // Alerts, and the document below, are emptied so that a second run on the same writer doesn't
  // carry over the first one's results.
  clearAlerts();
  // Set after Configuracao so that the configuration can't replace the comma.
  Opcoes.DecimalChar = ',';
  document_.clear();
  XmlElement raiz = document_.createRoot("tcRps", provider_.ConfigMsgDados().XmlRps.xmlns);
  // Changes the record itself: number "123" with series "A1" leaves the ID "123A1". Non-digits are
  // dropped from the number but kept in the series.
  NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  raiz.append(GerarInfRps());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_Governa::GerarInfRps() {
  XmlElement e = CriarElemento("tcInfRps");
  const TValores& v = NFSe.Servico.Valores;
  // An empty text selects the other layout, here and again after the amounts.
  const std::string regime = RegRecToStr(NFSe.RegRec);
  campo(e, K::tcStr, "#1", "tsNumRps", 1, 10, 1, NFSe.IdentificacaoRps.Numero);
  campo(e, K::tcStr, "#2", "tsCodVer", 1, 10, 1, NFSe.CodigoVerificacao);
  campo(e, K::tcStr, "#3", "tsVrsImp", 1, 1, 1, provider_.ConfigGeral().Params.ValorParametro("VersaoImpressao"));
  for (const GovernaTexto& t : kGovernaTextos) campo(e, K::tcStr, "#4", t.tag, t.min, t.max, 1, t.valor(NFSe));
  campo(e, K::tcDe2, "#5", "tsPerAlq", 1, 15, 1, v.Aliquota);
  if (!regime.empty()) {
    campo(e, K::tcStr, "#6", "tsRegRec", 1, 2, 1, regime);
    campo(e, K::tcStr, "#7", "tsFrmRec", 1, 2, 1, FrmRecToStr(NFSe.FrmRec));
    // Day number 0 marks a date that isn't set. Its civil form is then not asked for, and the
    // texts below stay empty instead of showing an invented date.
    const bool temCompetencia = NFSe.Competencia.dayNumber() != 0, temEmissao = NFSe.DataEmissao.dayNumber() != 0;
    const core::CivilDateTime c = temCompetencia ? NFSe.Competencia.civil() : core::CivilDateTime{};
    const core::CivilDateTime d = temEmissao ? NFSe.DataEmissao.civil() : core::CivilDateTime{};
    const std::string mes = temCompetencia ? govNumero(c.month, 2) : "", ano = temCompetencia ? govNumero(c.year, 4) : "";
    // Year, month and day without separators: 7 May 2024 becomes "20240507", the eight characters
    // the field calls for.
    const std::string emissao = temEmissao ? govNumero(d.year, 4) + govNumero(d.month, 2) + govNumero(d.day, 2) : "";
    // The two versions differ in order and in tags: 1.01 writes month, year, issue date with Cmp,
    // 1.00 the reverse with Cpt. For another version none of the three is written.
    const TVersaoNFSe versao = provider_.ConfigGeral().Versao;
    if (versao == TVersaoNFSe::ve101) {
      campo(e, K::tcStr, "#8", "tsMesCmp", 1, 4, 1, mes);
      campo(e, K::tcStr, "#9", "tsAnoCmp", 1, 4, 1, ano);
      campo(e, K::tcStr, "#10", "tsDatEmsRps", 8, 8, 1, emissao);
    } else if (versao == TVersaoNFSe::ve100) {
      campo(e, K::tcStr, "#10", "tsDatEmsRps", 8, 8, 1, emissao);
      campo(e, K::tcStr, "#9", "tsAnoCpt", 1, 4, 1, ano);
      campo(e, K::tcStr, "#8", "tsMesCpt", 1, 4, 1, mes);
    }
  } else {
    campo(e, K::tcStr, "#11", "tsFrmTrb", 1, 2, 1, "11");
    campo(e, K::tcStr, "#12", "tsTipRec", 1, 1, 1, NFSe.TipoRecolhimento);
  }
  for (const GovernaValor& x : kGovernaValores) campo(e, K::tcDe2, "#13", x.tag, 1, 16, 1, v.*x.campo);
  // The same test is repeated because these fields must follow the amounts, which both layouts
  // share.
  if (!regime.empty()) {
    const TDadosServico& s = NFSe.Servico;
    // State and municipality each fall back on the taker's address by themselves when the service
    // leaves them empty.
    campo(e, K::tcStr, "#14", "tsEstServ", 2, 2, 1, s.UFPrestacao.empty() ? NFSe.Tomador.Endereco.UF : s.UFPrestacao);
    campo(e, K::tcStr, "#15", "tsMunSvc", 1, 7, 1,
          s.CodigoMunicipio.empty() ? NFSe.Tomador.Endereco.CodigoMunicipio : s.CodigoMunicipio);
    campo(e, K::tcStr, "#16", "tsDesOtrRtn", 1, 1000, 1, v.DescricaoOutrasRetencoes);
  }
  campo(e, K::tcStr, "#17", "tsObs", 1, 1000, 1, NFSe.OutrasInformacoes);
  e.append(GerarItensRps());
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Governa::GerarItensRps() {
  XmlElement e = CriarElemento("tcItensRps");
  const TItemServicoCollection& itens = NFSe.Servico.ItemServico;
  for (std::size_t i = 0; i < itens.Count(); ++i) {
    XmlElement x = CriarElemento("tcItemRps");
    // The sequence starts at 1, while the collection is indexed from 0.
    campo(x, K::tcInt, "#18", "tsSeqItem", 1, 2, 1, static_cast<int>(i + 1));
    campo(x, K::tcStr, "#19", "tsDesSvc", 1, 100, 1, itens[i].Descricao);
    campo(x, K::tcDe2, "#20", "tsVlrUnt", 1, 16, 1, itens[i].ValorUnitario);
    e.append(x);
  }
  // The limit is checked after the loop and cuts nothing: 20 items pass, and with 21 all are
  // written and limite is called with the count.
  if (itens.Count() > 20) limite("#54", "tcItemRps", "", itens.Count(), 20, "20");
  return e;
}

}  // namespace orvane::dfe::nfse
