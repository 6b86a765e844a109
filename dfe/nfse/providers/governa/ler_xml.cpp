/*
 * Fills the NFSe document from one of two texts, a Governa RPS or a Governa NFS-e, told apart by
 * the element names at the top of the tree. LerXml loads the text, notes its kind and hands the
 * root to LerXmlRps or LerXmlNfse; the items held in the description are read last. Both readers
 * write straight into the shared NFSe member, and the totals are worked out from fields copied a
 * few steps earlier, so the order of the steps matters. Sums run in Currency and go back to double
 * when they are stored.
 */
#include "dfe/nfse/providers/governa/ler_xml.h"

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
using core::Currency;
// Amounts pass through here before they are added or subtracted, so that the binary fractions of
// double do not pile up in a total.
Currency govMoeda(double v) { return dinheiro(v); }
// "yyyymmdd", as the RPS is written, or "yyyy-mm-dd"; empty reads as no date, any other
// text (a day that does not exist included) refuses the document naming the element.
core::DateTime govData(const std::string& texto, std::string_view nome) {
  const std::string t = core::trimControl(texto);
  if (t.empty()) return {};
  // Eight digits make a compact date: "20240315" splits into 2024, 3 and 15. The digit test comes
  // first because std::stoi would throw its own exception on letters, without the element's name.
  if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos) {
    const int ano = std::stoi(t.substr(0, 4)), mes = std::stoi(t.substr(4, 2)), dia = std::stoi(t.substr(6, 2));
    if (ano >= 1900 && core::isValidDate(ano, mes, dia)) return core::DateTime::fromCivil(ano, mes, dia);
    // Reached by eight digits that make no date, such as "20240230", or by a year before 1900;
    // they do not fall through to the other format.
    throw EZAZiException("Conteúdo inválido para data em " + std::string(nome) + ": \"" + t + "\"");
  }
  return leitura::Data(t, nome);
}
}  // namespace

std::string TNFSeR_Governa::TrocarQuebra(const std::string& s) const {
  // With no mark configured the text passes unchanged. With ";" as the mark, "a;b" becomes "a", a
  // CR LF pair and "b".
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_Governa::LerXml() {
  // Set before either reader runs, since TrocarQuebra works from this copy of the setting.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  // Decided by the elements, not by the name appearing in a value.
  XmlElement raiz = d.root();
  // An RPS may have "tcRps" as its root, or "tcRps" or "tcInfRps" directly below another root; a
  // text with none of these is read as an NFS-e.
  const bool rps = raiz.name() == "tcRps" || raiz.child("tcRps") || raiz.child("tcInfRps");
  tpXML = rps ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
  NFSe.tpXML = tpXML;
  const bool r = rps ? LerXmlRps(raiz) : LerXmlNfse(raiz);
  // Comes after the readers because an NFS-e's description is in place only once LerXmlNfse has
  // stored it.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_Governa::LerXmlNfse(XmlElement raiz) {
  // One note per text: a second one would otherwise be dropped for the first.
  XmlElement n = raiz.name() == "Nfse" ? raiz : Grupo(raiz, "Nfse");
  // A text without the group is no failure: the result is true and no field is filled.
  if (!n) return true;
  NFSe.Numero = Texto(n, "NumNot");
  NFSe.CodigoVerificacao = Texto(n, "CodVer");
  // The one date serves both as the issue date and as the period of the note.
  NFSe.DataEmissao = NFSe.Competencia = Data(n, "DtemiNfse");
  NFSe.TipoRecolhimento = Texto(n, "TipRec");
  NFSe.OutrasInformacoes = TrocarQuebra(Texto(n, "Obs"));
  NFSe.IdentificacaoRps.Numero = Texto(n, "NumRps");
  TDadosPrestador& p = NFSe.Prestador;
  p.RazaoSocial = Texto(n, "RzSocialPr");
  p.IdentificacaoPrestador.CpfCnpj = Texto(n, "CNPJPr");
  p.IdentificacaoPrestador.InscricaoEstadual = Texto(n, "IEPr");
  // The municipal registration goes by "CodCadBic" here; the requests send the issuer's own as
  // "tsCodCadBic".
  p.IdentificacaoPrestador.InscricaoMunicipal = Texto(n, "CodCadBic");
  p.Endereco.Endereco = Texto(n, "EndLogradouroPr");
  p.Endereco.Numero = Texto(n, "EndNumeroPr");
  p.Endereco.Bairro = Texto(n, "EndBairroPr");
  p.Endereco.Complemento = Texto(n, "EndComplPr");
  p.Endereco.xMunicipio = Texto(n, "EndCidadePr");
  p.Endereco.CEP = Texto(n, "EndCEPPr");
  p.Endereco.UF = Texto(n, "EndUFPr");
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(n, "NomTmd");
  t.IdentificacaoTomador.CpfCnpj = Texto(n, "NumDocTmd");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(n, "InscricaoEstadual");
  t.Endereco.Endereco = Texto(n, "DesEndTmd");
  t.Endereco.Bairro = Texto(n, "NomBaiTmd");
  t.Endereco.xMunicipio = Texto(n, "NomCidTmd");
  t.Endereco.CEP = Texto(n, "CEPTmd");
  t.Endereco.UF = Texto(n, "CodEstTmd");
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  s.CodigoCnae = Texto(n, "CodAti");
  s.Discriminacao = TrocarQuebra(Texto(n, "DesSvc"));
  s.Descricao = TrocarQuebra(Texto(n, "DescricaoServ"));
  v.ValorServicos = Decimal(n, "VlrUnt");
  v.ValorPis = Decimal(n, "VlrPIS");
  v.ValorCofins = Decimal(n, "VlrCofins");
  v.ValorInss = Decimal(n, "VlrINSS");
  v.ValorIr = Decimal(n, "VlrIR");
  // INSS counts among the federal retentions, as in LerXmlRps. PIS 6.50, COFINS 30.00 and IR
  // 15.00, with INSS and CSLL at zero, give 51.50.
  v.RetencoesFederais = (govMoeda(v.ValorPis) + govMoeda(v.ValorCofins) + govMoeda(v.ValorInss) + govMoeda(v.ValorIr) +
                         govMoeda(v.ValorCsll))
                            .toDouble();
  // Services of 1000.00 with discounts of 50.00 and 30.00 give 920.00; the retentions do not enter
  // this total.
  v.ValorTotalNotaFiscal =
      (govMoeda(v.ValorServicos) - govMoeda(v.DescontoCondicionado) - govMoeda(v.DescontoIncondicionado)).toDouble();
  // The net value is the items' sum; a note without items keeps its stated value.
  // A list longer than a note holds is refused, not kept item by item.
  const std::vector<XmlElement> itens = Repetidos(n, "ItemNfse", kMaxItensServico);
  // Starts at zero when there are items, because the loop below adds each one to it.
  Currency liquido = itens.empty() ? govMoeda(v.ValorServicos) : Currency();
  // The NFS-e's items are the note's whole: a sent note that reads its NFS-e back does
  // not keep its services twice.
  if (!itens.empty()) s.ItemServico.Clear();
  for (XmlElement x : itens) {
    TItemServicoCollectionItem& it = s.ItemServico.New();
    it.Descricao = TrocarQuebra(Texto(x, "DesSvc"));
    it.Quantidade = Decimal(x, "QdeSvc");
    it.ValorUnitario = Decimal(x, "VlrUnt");
    // Worked out from the unit value and the quantity, not read: 33.33 times 3 gives 99.99, which
    // also goes into the net value.
    it.ValorTotal = govMoeda(it.ValorUnitario).times(it.Quantidade).toDouble();
    liquido += govMoeda(it.ValorTotal);
  }
  v.ValorLiquidoNfse = liquido.toDouble();
  LerCampoLink();
  return true;
}

bool TNFSeR_Governa::LerXmlRps(XmlElement raiz) {
  // The lookup goes down one level at a time, so "tcInfRps" is found under "tcRps" or, failing
  // that, directly under the root.
  XmlElement rps = raiz.name() == "tcRps" ? raiz : Grupo(raiz, "tcRps");
  XmlElement inf = rps ? Grupo(rps, "tcInfRps") : Grupo(raiz, "tcInfRps");
  if (!inf) return true;
  TDadosTomador& t = NFSe.Tomador;
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  // One flag serves both code conversions, so it is tested right after each of them.
  bool ok = true;
  NFSe.IdentificacaoRps.Numero = Texto(inf, "tsNumRps");
  NFSe.CodigoVerificacao = Texto(inf, "tsCodVer");
  t.IdentificacaoTomador.CpfCnpj = Texto(inf, "tsNumDocTmd");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(inf, "tsInsEstTmd");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(inf, "tsInsMunTmd");
  t.RazaoSocial = Texto(inf, "tsNomTmd");
  t.Endereco.Endereco = Texto(inf, "tsDesEndTmd");
  t.Endereco.Bairro = Texto(inf, "tsNomBaiTmd");
  t.Endereco.xMunicipio = Texto(inf, "tsNomCidTmd");
  t.Endereco.UF = Texto(inf, "tsCodEstTmd");
  t.Endereco.CEP = Texto(inf, "tsCEPTmd");
  t.Contato.Email = Texto(inf, "tsEmlTmd");
  s.CodigoTributacaoMunicipio = Texto(inf, "tsCodAti");
  v.Aliquota = Decimal(inf, "tsPerAlq");
  v.ValorRepasse = Decimal(inf, "tsVlrRep");
  v.ValorDeducoes = Decimal(inf, "tsVlrDed");
  v.DescontoIncondicionado = Decimal(inf, "tsVlrDsc");
  v.ValorPis = Decimal(inf, "tsVlrPIS");
  v.ValorCofins = Decimal(inf, "tsVlrCOFINS");
  v.ValorInss = Decimal(inf, "tsVlrINSS");
  v.ValorIr = Decimal(inf, "tsVlrIR");
  v.ValorCsll = Decimal(inf, "tsVlrCSLL");
  v.valorOutrasRetencoes = Decimal(inf, "tsVlrOtrRtn");
  v.DescricaoOutrasRetencoes = Texto(inf, "tsDesOtrRtn");
  s.UFPrestacao = Texto(inf, "tsEstServ");
  s.CodigoMunicipio = Texto(inf, "tsMunSvc");
  // A regime or a form of payment outside its table is refused, never taken for the
  // table's first ("none"), which would write the RPS as of another regime.
  const std::string regime = Texto(inf, "tsRegRec"), forma = Texto(inf, "tsFrmRec");
  NFSe.RegRec = StrToRegRec(ok, regime);
  if (!ok) RecusarCodigo(regime, "tsRegRec");
  NFSe.FrmRec = StrToFrmRec(ok, forma);
  if (!ok) RecusarCodigo(forma, "tsFrmRec");
  NFSe.DataEmissao = govData(Texto(inf, "tsDatEmsRps"), "tsDatEmsRps");
  NFSe.TipoRecolhimento = Texto(inf, "tsTipRec");
  NFSe.OutrasInformacoes = TrocarQuebra(Texto(inf, "tsObs"));
  v.RetencoesFederais = (govMoeda(v.ValorPis) + govMoeda(v.ValorCofins) + govMoeda(v.ValorInss) + govMoeda(v.ValorIr) +
                         govMoeda(v.ValorCsll))
                            .toDouble();
  // Needs the discount and the rate read above, and sets the service value, the base and the ISS
  // that the lines below use. It cannot move in either direction.
  LerItensRps(inf);
  // Only this form of payment marks the ISS as withheld, and only then is the ISS just calculated
  // copied to the amount taken off the net value.
  if (NFSe.FrmRec == TFrmRec::frmRetidoNaFonte) {
    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    v.ValorIssRetido = v.ValorIss;
  }
  // Services of 1000.00, a discount of 100.00, federal retentions of 50.00, others of 10.00 and a
  // withheld ISS of 18.00 leave 822.00 net; the total below stays at 900.00.
  v.ValorLiquidoNfse = (govMoeda(v.ValorServicos) - govMoeda(v.DescontoIncondicionado) -
                        govMoeda(v.RetencoesFederais) - govMoeda(v.valorOutrasRetencoes) - govMoeda(v.ValorIssRetido))
                           .toDouble();
  v.ValorTotalNotaFiscal = (govMoeda(v.ValorServicos) - govMoeda(v.DescontoIncondicionado)).toDouble();
  return true;
}

void TNFSeR_Governa::LerItensRps(XmlElement inf) {
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  XmlElement g = Grupo(inf, "tcItensRps");
  // A missing group and a group without items give the same empty list and take the same branch.
  const std::vector<XmlElement> itens = g ? Repetidos(g, "tcItemRps", kMaxItensServico) : std::vector<XmlElement>();
  if (itens.empty()) {
    // No item to add up: the stated value stays, and the reading says so.
    Alertas.push_back("RPS sem itens: o valor dos serviços informado foi mantido.");
  } else {
    // The RPS's items are the note's whole, never added to what it held.
    s.ItemServico = {};
    Currency soma;
    for (XmlElement x : itens) {
      TItemServicoCollectionItem& it = s.ItemServico.New();
      it.Descricao = TrocarQuebra(Texto(x, "tsDesSvc"));
      it.ValorUnitario = Decimal(x, "tsVlrUnt");
      // No quantity is read for an RPS item, so it counts as one unit and its total equals its
      // unit value.
      it.Quantidade = 1;
      it.ValorTotal = it.ValorUnitario;
      soma += govMoeda(it.ValorTotal);
    }
    v.ValorServicos = soma.toDouble();
  }
  // Runs with or without items; without them the base starts from the service value the document
  // already held.
  const Currency base = govMoeda(v.ValorServicos) - govMoeda(v.DescontoIncondicionado);
  v.BaseCalculo = base.toDouble();
  // The rate is a percentage: 2 on a base of 900.00 gives 900.00 times 0.02, an ISS of 18.00.
  v.ValorIss = base.times(v.Aliquota / 100).toDouble();
}

}  // namespace orvane::dfe::nfse
