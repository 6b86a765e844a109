/*
 * Builds the Equiplano RPS as a tree under the root "rps", from the note held by the writer.
 * GerarXml is the entry: it resets the state, writes the header fields and appends the groups for
 * taker, services, withholdings and IBS/CBS in the order of the layout. Groups that may be absent
 * return an empty element and are joined with Anexar, while those always built are joined with
 * append. The taker's texts and the withholdings come from tables whose row order is the element
 * order.
 */
#include "dfe/nfse/providers/equiplano/gravar_xml.h"

#include <cstdlib>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// The taker's text elements after its document group, in order: tag, sizes,
// occurrence and the value.
struct EquiplanoTextoTomador {
  // The value is a plain function pointer, so the lambdas of the table cannot capture anything and
  // must take what they need from the note passed to them. A minimum of 0 with occurrence 1 marks
  // a required element whose text may be empty.
  const char* tag;
  int min, max, occ;
  std::string (*valor)(const TNFSe&);
};
const EquiplanoTextoTomador kEquiplanoTomador[] = {
    {"nmTomador", 1, 80, 1, [](const TNFSe& n) { return n.Tomador.RazaoSocial; }},
    {"dsEmail", 1, 80, 0, [](const TNFSe& n) { return n.Tomador.Contato.Email; }},
    {"nrInscricaoEstadual", 1, 20, 0, [](const TNFSe& n) { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }},
    {"nrInscricaoMunicipal", 1, 20, 0, [](const TNFSe& n) { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }},
    {"dsEndereco", 1, 40, 1, [](const TNFSe& n) { return n.Tomador.Endereco.Endereco; }},
    {"nrEndereco", 0, 10, 1, [](const TNFSe& n) { return n.Tomador.Endereco.Numero; }},
    {"dsComplemento", 0, 60, 1, [](const TNFSe& n) { return n.Tomador.Endereco.Complemento; }},
    {"nmBairro", 0, 25, 1, [](const TNFSe& n) { return n.Tomador.Endereco.Bairro; }},
    {"nrCidadeIbge", 0, 7, 1, [](const TNFSe& n) { return n.Tomador.Endereco.CodigoMunicipio; }},
    {"nmUf", 0, 2, 1, [](const TNFSe& n) { return n.Tomador.Endereco.UF; }},
    {"nmPais", 0, 40, 1, [](const TNFSe& n) { return n.Tomador.Endereco.xPais; }},
    {"nrCep", 0, 15, 1, [](const TNFSe& n) { return digitsOf(n.Tomador.Endereco.CEP); }},
    {"nrTelefone", 0, 20, 1, [](const TNFSe& n) { return n.Tomador.Contato.Telefone; }},
};

// The withholdings group: every element required, values first, then the rates.
struct EquiplanoRetencao {
  const char* tag;
  int max;
  // A pointer to a member of TValores, read in GerarRetencoes as v.*l.campo, which lets one loop
  // write amounts and rates alike.
  double TValores::*campo;
};
// The vlIss row takes ValorIssRetido, the withheld ISS, and not ValorIss, which GerarServico
// writes for the service.
const EquiplanoRetencao kEquiplanoRetencoes[] = {
    {"vlCofins", 15, &TValores::ValorCofins},       {"vlCsll", 15, &TValores::ValorCsll},
    {"vlInss", 15, &TValores::ValorInss},           {"vlIrrf", 15, &TValores::ValorIr},
    {"vlPis", 15, &TValores::ValorPis},             {"vlIss", 15, &TValores::ValorIssRetido},
    {"vlAliquotaCofins", 2, &TValores::AliquotaCofins}, {"vlAliquotaCsll", 2, &TValores::AliquotaCsll},
    {"vlAliquotaInss", 2, &TValores::AliquotaInss}, {"vlAliquotaIrrf", 2, &TValores::AliquotaIr},
    {"vlAliquotaPis", 2, &TValores::AliquotaPis},
};

// Keeps the digits alone, so "14.01" gives 1401, and gives 0 when there are none. The cut to 18
// digits keeps the number within 64 bits, whose largest value has 19 digits; a longer text keeps
// its first 18.
std::int64_t equiplanoInteiro(const std::string& s) {
  const std::string d = digitsOf(s);
  return d.empty() ? 0 : std::strtoll(d.substr(0, 18).c_str(), nullptr, 10);
}

}  // namespace

// Splits a service code by the length of its number, from which leading zeros are gone. "14.01"
// becomes 1401 and gives item 14, subitem 1; "01.07" becomes 107, is shorter than four digits and
// gives item 1, subitem 7. A code of one digit, such as "5", returns false with both results at 0.
bool TNFSeW_Equiplano::ObterItemSubItem(const std::string& codigo, int& item, int& subItem) {
  item = subItem = 0;
  const std::string t = std::to_string(equiplanoInteiro(codigo));
  if (t.size() < 2) return false;
  const bool curto = t.size() < 4;
  const std::string i = t.substr(0, curto ? 1 : 2), s = t.substr(curto ? 1 : 2, 2);
  item = std::atoi(i.c_str());
  subItem = std::atoi(s.c_str());
  return true;
}

bool TNFSeW_Equiplano::GerarXml() {
  // Runs before the groups are built, since occurrences such as NrOcorrtpOper are read while
  // writing. The decimal separator is set after it so that the configuration cannot replace it.
  Configuracao();
  Opcoes.DecimalChar = '.';
  // Alerts and document are emptied so that a second call on the same writer does not add to the
  // first result.
  clearAlerts();
  document_.clear();
  XmlElement raiz = document_.createRoot("rps", provider_.ConfigMsgDados().XmlRps.xmlns);
  // The identifier keeps the leading zeros that nrRps loses: number "000123" with series "1" gives
  // the ID "0001231", while nrRps is written from 123.
  NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  const TValores& v = NFSe.Servico.Valores;
  campo(raiz, K::tcInt, "#1", "nrRps", 1, 15, 1, equiplanoInteiro(NFSe.IdentificacaoRps.Numero));
  campo(raiz, K::tcStr, "#2", "nrEmissorRps", 1, 1, 1, NFSe.IdentificacaoRps.Serie);
  campo(raiz, K::tcDatHor, "#3", "dtEmissaoRps", 19, 19, 1, NFSe.DataEmissao);
  campo(raiz, K::tcStr, "#4", "stRps", 1, 1, 1, "1");
  campo(raiz, K::tcStr, "#5", "tpTributacao", 1, 1, 1, NaturezaOperacaoToStr(NFSe.NaturezaOperacao));
  campo(raiz, K::tcStr, "#6", "nrCidadeIbgeServico", 0, 7, 0, NFSe.Servico.CodigoMunicipio);
  campo(raiz, K::tcStr, "#7", "isIssRetido", 1, 1, 1, provider_.SituacaoTributariaToStr(v.IssRetido));
  Anexar(raiz, GerarTomador());
  raiz.append(GerarListaServicos());
  campo(raiz, K::tcDe2, "#8", "vlTotalRps", 1, 15, 1, v.ValorServicos);
  campo(raiz, K::tcDe2, "#9", "vlLiquidoRps", 1, 15, 1, v.ValorLiquidoNfse);
  raiz.append(GerarRetencoes());
  Anexar(raiz, GerarIBSCBS());
  if (v.DescontoIncondicionado > 0) campo(raiz, K::tcDe2, "#10", "vlDesconto", 1, 15, 1, v.DescontoIncondicionado);
  campo(raiz, K::tcStr, "#11", "dsImpostos", 1, 500, 0, v.dsImpostos);
  // The result is true even when alerts were raised, so a caller has to look at the alerts to
  // learn of a problem such as a service code without subitem.
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_Equiplano::GerarTomador() {
  const TDadosTomador& t = NFSe.Tomador;
  // Document and name are both needed: if either is blank the whole group is left out, and
  // GerarXml joins nothing in its place.
  if (core::trimControl(t.IdentificacaoTomador.CpfCnpj).empty() || core::trimControl(t.RazaoSocial).empty()) return {};
  XmlElement e = CriarElemento("tomador");
  e.append(GerarDocumento());
  for (const EquiplanoTextoTomador& l : kEquiplanoTomador) campo(e, K::tcStr, "#20", l.tag, l.min, l.max, l.occ, l.valor(NFSe));
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Equiplano::GerarDocumento() {
  const TIdentificacao& i = NFSe.Tomador.IdentificacaoTomador;
  const std::string doc = digitsOf(i.CpfCnpj);
  // The foreign document is tested first and wins over the digits, giving "3". Otherwise 14 digits
  // give "2" and any other length gives "1".
  const std::string tipo = !core::trimControl(i.DocEstrangeiro).empty() ? "3" : doc.size() == 14 ? "2" : "1";
  XmlElement e = CriarElemento("documento");
  campo(e, K::tcStr, "#21", "nrDocumento", 1, 14, 1, doc);
  campo(e, K::tcStr, "#22", "tpDocumento", 1, 1, 1, tipo);
  campo(e, K::tcStr, "#23", "dsDocumentoEstrangeiro", 0, 20, 1, i.DocEstrangeiro);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Equiplano::GerarListaServicos() {
  XmlElement e = CriarElemento("listaServicos");
  const TItemServicoCollection& itens = NFSe.Servico.ItemServico;
  // With no item or a single one, the service is written from the totals of the note, and -1 tells
  // GerarServico so. From two items on, each gets its own element.
  if (itens.Count() < 2) {
    e.append(GerarServico(-1, NFSe.Servico.ItemListaServico));
    return e;
  }
  for (std::size_t i = 0; i < itens.Count(); ++i) {
    const std::string& cod = itens[i].CodServ;
    // An item without a code of its own falls back to the code of the note.
    e.append(GerarServico(static_cast<int>(i), core::trimControl(cod).empty() ? NFSe.Servico.ItemListaServico : cod));
  }
  return e;
}

// The index must be -1 or a valid position in the item collection. A filled national service code
// replaces the split into item and subitem, and the codigo argument then goes unused.
ZERUdOveRuzize::XmlElement TNFSeW_Equiplano::GerarServico(int indice, const std::string& codigo) {
  XmlElement e = CriarElemento("servico");
  const TDadosServico& s = NFSe.Servico;
  if (!core::trimControl(s.CodigoServicoNacional).empty()) {
    campo(e, K::tcStr, "#30", "nrServico", 1, 12, 0, s.CodigoServicoNacional);
    campo(e, K::tcStr, "#31", "cdNbs", 1, 9, 0, s.CodigoNBS);
  } else {
    int item = 0, sub = 0;
    if (ObterItemSubItem(codigo, item, sub)) {
      campo(e, K::tcInt, "#32", "nrServicoItem", 1, 2, 1, item);
      campo(e, K::tcInt, "#33", "nrServicoSubItem", 1, 2, 1, sub);
    } else {
      // Written empty, with its alert: the provider refuses such an RPS before sending.
      campo(e, K::tcStr, "#32", "nrServicoItem", 1, 2, 1, "");
      campo(e, K::tcStr, "#33", "nrServicoSubItem", 1, 2, 1, "");
      alerta("#33", "nrServicoSubItem", "", "Código de serviço sem subitem [" + codigo + "]");
    }
  }
  const bool unico = indice < 0;
  // The pointer is null for the single service, so each later use of it has to stay behind the
  // test on unico.
  const TItemServicoCollectionItem* it = unico ? nullptr : &s.ItemServico[static_cast<std::size_t>(indice)];
  const TValores& v = s.Valores;
  campo(e, K::tcDe2, "#34", "vlServico", 1, 15, 1, unico ? v.ValorServicos : it->ValorUnitario);
  campo(e, K::tcDe2, "#35", "vlAliquota", 1, 2, 1, unico ? v.Aliquota : it->Aliquota);
  Anexar(e, GerarDeducao());
  campo(e, K::tcDe2, "#36", "vlBaseCalculo", 1, 15, 1, unico ? v.BaseCalculo : it->BaseCalculo);
  campo(e, K::tcDe2, "#37", "vlIssServico", 1, 15, 1, unico ? v.ValorIss : it->ValorISS);
  campo(e, K::tcStr, "#38", "dsDiscriminacaoServico", 1, 1024, 1,
        unico ? TrocarQuebraLinha(s.Discriminacao) : it->Descricao, "", false);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Equiplano::GerarDeducao() {
  const TValores& v = NFSe.Servico.Valores;
  // A deduction of zero or less gives an empty element, which the Anexar call in GerarServico is
  // there to receive.
  if (v.ValorDeducoes <= 0) return {};
  XmlElement e = CriarElemento("deducao");
  campo(e, K::tcDe2, "#40", "vlDeducao", 1, 15, 1, v.ValorDeducoes);
  campo(e, K::tcStr, "#41", "dsJustificativaDeducao", 1, 255, 1, v.JustificativaDeducao);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Equiplano::GerarRetencoes() {
  XmlElement e = CriarElemento("retencoes");
  const TValores& v = NFSe.Servico.Valores;
  for (const EquiplanoRetencao& l : kEquiplanoRetencoes) campo(e, K::tcDe2, "#50", l.tag, 1, l.max, 1, v.*l.campo);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Equiplano::GerarIBSCBS() {
  const TIBSCBSDPS& g = NFSe.IBSCBS;
  // The trimmed classification code decides whether the group exists, so one made of blanks counts
  // as missing. The same trimmed text is what goes into the XML.
  const std::string cClassTrib = core::trimControl(g.valores.trib.gIBSCBS.cClassTrib);
  if (cClassTrib.empty()) return {};
  XmlElement e = CriarElemento("ibsCbs");
  campo(e, K::tcStr, "#60", "finNFSe", 1, 1, 1, finNFSeToStr(g.finNFSe));
  campo(e, K::tcStr, "#61", "indFinal", 1, 1, 1, indFinalToStr(g.indFinal));
  // The occurrence of tpOper, like that of indDest, comes from the writer's settings instead of
  // being fixed here.
  campo(e, K::tcStr, "#62", "tpOper", 1, 1, NrOcorrtpOper, tpOperGovNFSeToStr(g.tpOper));
  campo(e, K::tcStr, "#63", "tpEnteGov", 1, 1, 0, TipoEnteGovToStr(g.tpEnteGov));
  campo(e, K::tcStr, "#64", "indDest", 1, 1, NrOcorrindDest, indDestToStr(g.indDest));
  campo(e, K::tcStr, "#65", "cClassTrib", 6, 6, 1, cClassTrib);
  campo(e, K::tcStr, "#66", "indOp", 6, 6, 1, g.cIndOp);
  return e;
}

}  // namespace orvane::dfe::nfse
