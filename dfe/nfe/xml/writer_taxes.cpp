/*
 * Writes the per-item tax groups of the invoice XML: IPI, II, PIS, COFINS, their substitution
 * groups, ISSQN, the interstate ICMS split, returned IPI, presumed credits and item notes. Each
 * method takes the parent element and the index of an item in nfe_.Det, decides from the item's
 * values whether its group is due, then adds the child and fills it through campo. Layout version
 * (ver), document model and the options in o_ change which tags appear. PIS and COFINS share two
 * templates driven by the tables kPIS and kCOFINS. Doubtful data raises an alert and is still
 * written, so the calls to alerta do not stop the output.
 */
#include "core/text.h"
#include "dfe/nfe/xml/contribuicoes.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

namespace {

// Chooses between the two shapes of the IPI group: these ten codes give IPINT, which carries the
// CST alone, and every other code gives IPITrib with base, rate and value. ipi() asks twice, first
// to drop the group and later to pick the shape, so both decisions rest on this one list.
bool ipiNaoTributado(TpcnCstIpi c) {
  using enum TpcnCstIpi;
  return c == ipi01 || c == ipi02 || c == ipi03 || c == ipi04 || c == ipi05 || c == ipi51 || c == ipi52 ||
         c == ipi53 || c == ipi54 || c == ipi55;
}

// Both arguments are taken as dec4, so a rate and an amount are added at one precision. The sum
// has no fiscal meaning; ipi() uses it to ask whether either of the two was filled in.
dec4 sum(dec4 a, dec4 b) { return a + b; }

}  // namespace

// The item is held by non-const reference because cEnq may be filled in below. The early returns
// come before addChild, so an item without IPI leaves no empty element behind.
void NFeWriterImpl::ipi(XmlElement imposto, std::size_t index) {
  TIPI& i = nfe_.Det[index].Imposto.IPI;
  if (nfe_.Ide.modelo != 55) return;
  // With the option off, a non-taxed code yields no IPI group at all, even when cEnq or the seal
  // fields are filled.
  if (!o_.GerarTagIPIparaNaoTributado && ipiNaoTributado(i.CST)) return;
  // Code ipi00 with no cEnq and five zero values is read as IPI left unfilled. Any one of them is
  // enough to keep the group: ipi00 with cEnq "101" and zeros everywhere is still written.
  if (i.cEnq.empty() && i.CST == TpcnCstIpi::ipi00 && isZero(i.vBC) && isZero(i.qUnid) && isZero(i.vUnid) &&
      isZero(i.pIPI) && isZero(i.vIPI))
    return;
  XmlElement g = imposto.addChild("IPI");
  // clEnq is written only for layouts below 4.00.
  if (!ver(4.00)) campo(g, K::tcStr, "O02", "clEnq", 1, 5, 0, i.clEnq, "Classe de enquadramento do IPI para Cigarros e Bebidas");
  campo(g, K::tcStr, "O03", "CNPJProd", 14, 14, 0, i.CNPJProd, "CNPJ do produtor da mercadoria, quando diferente do emitente");
  campo(g, K::tcStr, "O04", "cSelo", 1, 60, 0, i.cSelo, "Código do selo");
  campo(g, K::tcInt, "O05", "qSelo", 1, 12, 0, i.qSelo, "Quantidade de selo de controle");
  // The default goes into nfe_ itself, not into a local copy, so whoever reads this item's cEnq
  // afterwards sees "999". It has to happen after the emptiness test above, which relies on cEnq
  // still being blank.
  if (i.cEnq.empty()) i.cEnq = "999";
  campo(g, K::tcStr, "O06", "cEnq", 3, 3, 1, i.cEnq, "Código de Enquadramento Legal do IPI");
  if (ipiNaoTributado(i.CST)) {
    XmlElement nt = g.addChild("IPINT");
    campo(nt, K::tcStr, "O09", "CST", 2, 2, 1, CSTIPIToStr(i.CST), "Código da situação tributária ");
    return;
  }
  XmlElement t = g.addChild("IPITrib");
  // One filled half is enough: pIPI 5.00 with vBC 0.00 sums to 5.00 and counts as taxed by rate.
  // The same holds for vUnid and qUnid on the next line.
  bool rate = positive(sum(i.pIPI, i.vBC));
  bool unit = positive(sum(i.vUnid, i.qUnid));
  // Filling both ways only raises the alert. Writing goes on and the unit pair wins below, so vBC
  // and pIPI are then left out of the XML.
  if (rate && unit)
    alerta("O07", "IPITrib", "IPI Tributável",
           "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
  campo(t, K::tcStr, "O09", "CST", 2, 2, 1, CSTIPIToStr(i.CST), "Código da situação tributária ");
  // The test is on unit, not on rate, so an item with neither pair filled takes this branch and
  // gets vBC and pIPI as zeros.
  if (!unit) {
    campo(t, K::tcDe2, "O10", "vBC", 1, 15, 1, i.vBC, "Valor da BC do ICMS");
    campo(t, p4ou2(), "O13", "pIPI", 1, pMax(), 1, i.pIPI, "Alíquota do IPI");
  } else {
    campo(t, K::tcDe4, "O11", "qUnid", 1, 16, 1, i.qUnid,
          "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)");
    campo(t, K::tcDe4, "O12", "vUnid", 1, 15, 1, i.vUnid, "Valor por Unidade Tributável");
  }
  campo(t, K::tcDe2, "O14", "vIPI", 1, 15, 1, i.vIPI, "Valor do Imposto sobre Produtos Industrializados");
}

void NFeWriterImpl::ii(XmlElement imposto, std::size_t index) {
  const TII& i = nfe_.Det[index].Imposto.II;
  const std::string& cfop = nfe_.Det[index].Prod.CFOP;
  // A CFOP starting with 3 marks an entry from abroad, for which the group is written even when
  // all four values are zero. For example, CFOP 3102 with no amounts still gets II, while 1102
  // with no amounts gets nothing.
  bool importacao = !cfop.empty() && cfop[0] == '3';
  if (!positive(i.vBc) && !positive(i.vDespAdu) && !positive(i.vII) && !positive(i.vIOF) && !importacao) return;
  XmlElement g = imposto.addChild("II");
  campo(g, K::tcDe2, "P02", "vBC", 1, 15, 1, i.vBc, "Valor da BC do ICMS");
  campo(g, K::tcDe2, "P03", "vDespAdu", 1, 15, 1, i.vDespAdu, "Valor das despesas aduaneiras");
  campo(g, K::tcDe2, "P04", "vII", 1, 15, 1, i.vII, "Valor do Imposto de Importação");
  campo(g, K::tcDe2, "P04", "vIOF", 1, 15, 1, i.vIOF, "Valor do Imposto sobre operações Financeiras");
}

namespace {

// The PIS or COFINS group of the item.
template <class T, class C, class S, class I>
void contribuicao(NFeWriterImpl& w, XmlElement imposto, const T& p, const Contribuicao<T, C, S, I>& k) {
  // k holds pointers to members, so p.*k.cst reads the field of whichever tax struct was passed
  // in. That lets one body serve both taxes, with tag names, ids and texts also coming from k.
  C situacao = p.*k.cst;
  bool zeros = isZero(p.*k.vBC) && isZero(p.*k.pAliq) && isZero(p.*k.vValor) && isZero(p.*k.qBCProd) &&
               isZero(p.*k.vAliqProd);
  // These codes survive the zero test below, since a group with no amounts is still meaningful for
  // them.
  bool kept = k.naoTributado(situacao) || situacao == k.c49 || situacao == k.c99;
  // Model 55 never leaves here. In other models an item with code c01 and five zeros gets no
  // group, whereas the same zeros with c99 do produce one.
  if (w.nfe_.Ide.modelo != 55 && zeros && !kept) return;
  XmlElement g = imposto.addChild(k.grupo);
  std::string cst = k.cstToStr(situacao);
  std::string grupo(k.grupo);
  // The three lambdas write the possible bodies of the group. Each begins with the CST, so the
  // code comes first whichever child element is chosen.
  auto cstTag = [&](XmlElement e) { w.campo(e, K::tcStr, k.idCST, "CST", 2, 2, 1, cst, "Código da situação tributária "); };
  auto aliq = [&](XmlElement e) {
    cstTag(e);
    w.campo(e, K::tcDe2, k.idBC, "vBC", 1, 15, 1, p.*k.vBC, "Valor da BC do ICMS");
    w.campo(e, w.p4ou2(), k.idAliq, k.aliquota, 1, w.pMax(), 1, p.*k.pAliq, k.descAliquota);
    w.campo(e, K::tcDe2, k.idValor, k.valor, 1, 15, 1, p.*k.vValor, k.descValor);
  };
  auto qtde = [&](XmlElement e) {
    cstTag(e);
    w.campo(e, K::tcDe4, k.idQBC, "qBCProd", 1, 16, 1, p.*k.qBCProd, "BC da CIDE");
    w.campo(e, K::tcDe4, k.idVAliq, "vAliqProd", 1, 15, 1, p.*k.vAliqProd, "Valor da alíquota (em reais)");
    w.campo(e, K::tcDe2, k.idValor, k.valor, 1, 15, 1, p.*k.vValor, k.descValor);
  };
  // The CST alone picks the child element, whose name is k.grupo plus a suffix. Only the Outr case
  // also looks at the amounts to choose between rate and quantity.
  if (situacao == k.c01 || situacao == k.c02) {
    aliq(g.addChild(grupo + "Aliq"));
  } else if (situacao == k.c03) {
    qtde(g.addChild(grupo + "Qtde"));
  } else if (k.naoTributado(situacao)) {
    cstTag(g.addChild(grupo + "NT"));
  } else if (k.outras(situacao)) {
    XmlElement e = g.addChild(grupo + "Outr");
    // As in IPI, either half counts and quantity takes precedence. With both pairs filled the
    // alert is raised and only the quantity fields are written; with neither, the rate fields go
    // out as zeros.
    bool quantity = positive(p.*k.vAliqProd + p.*k.qBCProd);
    if (positive(p.*k.pAliq + p.*k.vBC) && quantity) w.alerta(k.idOutr, grupo + "Outr", "Grupo PIS outras operações", k.conjunto());
    if (!quantity) aliq(e);
    else qtde(e);
  }
}

// Its substitution group.
template <class T, class C, class S, class I>
void contribuicaoST(NFeWriterImpl& w, XmlElement imposto, const S& p, const Contribuicao<T, C, S, I>& k) {
  if (!positive(p.*k.stBC) && !positive(p.*k.stAliq) && !positive(p.*k.stQBCProd) && !positive(p.*k.stVAliqProd) &&
      !positive(p.*k.stValor))
    return;
  // An amount in stValor alone passes the test above but makes neither flag true, so the method
  // ends before adding an element. A base, rate or quantity is needed for the group to exist.
  bool rate = positive(p.*k.stBC + p.*k.stAliq), quantity = positive(p.*k.stVAliqProd + p.*k.stQBCProd);
  if (rate && quantity) w.alerta(k.idSTAlerta, k.grupoST, k.descST, k.conjunto());
  if (!rate && !quantity) return;
  XmlElement g = imposto.addChild(k.grupoST);
  // When both ways are filled, quantity wins here too, after the alert.
  if (quantity) {
    w.campo(g, K::tcDe4, k.idSTQBC, "qBCProd", 1, 16, 1, p.*k.stQBCProd, "BC da CIDE");
    w.campo(g, K::tcDe4, k.idSTVAliq, "vAliqProd", 1, 15, 1, p.*k.stVAliqProd, "Valor da alíquota (em reais)");
  } else {
    w.campo(g, K::tcDe2, k.idSTBC, "vBC", 1, 15, 1, p.*k.stBC, "Valor da BC do ICMS");
    w.campo(g, w.p4ou2(), k.idSTAliq, k.aliquota, 1, w.pMax(), 1, p.*k.stAliq, k.descAliquota);
  }
  w.campo(g, K::tcDe2, k.idSTValor, k.valor, 1, 15, 1, p.*k.stValor, k.descValor);
  // The sum indicator exists from layout 4.00 on and is left out while it holds somaNenhum.
  if (w.ver(4.00) && p.*k.indSoma != k.somaNenhum)
    w.campo(g, K::tcStr, k.idSTSoma, k.tagSoma, 1, 1, 1, k.somaToStr(p.*k.indSoma), k.descSoma);
}

}  // namespace

// The table passed must describe the struct passed: the template deduces its types from both, so
// pairing kPIS with a struct of another type does not compile.
void NFeWriterImpl::pis(XmlElement imposto, std::size_t index) {
  contribuicao(*this, imposto, nfe_.Det[index].Imposto.PIS, kPIS);
}

void NFeWriterImpl::cofins(XmlElement imposto, std::size_t index) {
  contribuicao(*this, imposto, nfe_.Det[index].Imposto.COFINS, kCOFINS);
}

// Uses the same table as pis(), of which contribuicaoST reads the st members.
void NFeWriterImpl::pisst(XmlElement imposto, std::size_t index) {
  contribuicaoST(*this, imposto, nfe_.Det[index].Imposto.PISST, kPIS);
}

void NFeWriterImpl::cofinsst(XmlElement imposto, std::size_t index) {
  contribuicaoST(*this, imposto, nfe_.Det[index].Imposto.COFINSST, kCOFINS);
}

void NFeWriterImpl::issqn(XmlElement imposto, std::size_t index) {
  const TISSQN& s = nfe_.Det[index].Imposto.ISSQN;
  // A municipality or a service code alone is enough to open the group, even with no amounts.
  if (!positive(s.vBC) && !positive(s.vAliq) && !positive(s.vISSQN) && s.cMunFG < 1 && s.cListServ.empty()) return;
  XmlElement g = imposto.addChild("ISSQN");
  campo(g, K::tcDe2, "U02", "vBC", 1, 15, 1, s.vBC, "Valor da Base de Cálculo do ISSQN");
  campo(g, p4ou2(), "U03", "vAliq", 1, pMax(), 1, s.vAliq, "Alíquota");
  campo(g, K::tcDe2, "U04", "vISSQN", 1, 15, 1, s.vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza");
  campo(g, K::tcInt, "U05", "cMunFG", 7, 7, 1, s.cMunFG, "Código do Município FG");
  if (!pd::validarCodigoMunicipio(s.cMunFG)) alerta("U05", "cMunFG", "Código do Município FG", "Conteúdo inválido");
  bool v310 = ver(3.10);
  // From 3.10 the service code must have exactly 5 characters, such as "14.01"; before that, 3 or
  // 4.
  campo(g, K::tcStr, "U06", "cListServ", v310 ? 5 : 3, v310 ? 5 : 4, 1, s.cListServ, "Lista Prestação de Serviços");
  if (o_.ValidarListaServicos && !s.cListServ.empty()) {
    // Drops the separator at position 2: "14.01" becomes "14" plus "01", then item 1401. The size
    // test matters because substr(3, 2) throws on a string shorter than 3 characters.
    std::string code = v310 ? s.cListServ.substr(0, 2) + (s.cListServ.size() > 3 ? s.cListServ.substr(3, 2) : "")
                            : s.cListServ;
    int item = 0;
    // Digits only and at most 6 of them keep std::stoi from throwing on text or overflowing.
    // Anything else leaves item at 0, which is what gets validated.
    if (!code.empty() && code.size() <= 6 && code.find_first_not_of("0123456789") == std::string::npos) item = std::stoi(code);
    if (!pd::validarItemListaServico(item))
      alerta("U06", "cListServ", "Lista Prestação de Serviços", "Conteúdo inválido");
  }
  // This pair of tests shows how ver works as a lower bound: true from 2.00 up to, but not
  // including, 3.00.
  if (ver(2.00) && !ver(3.00))
    campo(g, K::tcStr, "U07", "cSitTrib", 1, 1, 1, ISSQNcSitTribToStr(s.cSitTrib), "Código de Tributação do ISSQN");
  // Everything below belongs to layouts from 3.10 on.
  if (!v310) return;
  campo(g, K::tcDe2, "U07", "vDeducao", 1, 15, 0, s.vDeducao, "Valor da Dedução");
  campo(g, K::tcDe2, "U08", "vOutro", 1, 15, 0, s.vOutro, "Valor Outras Deduções");
  campo(g, K::tcDe2, "U09", "vDescIncond", 1, 15, 0, s.vDescIncond, "Valor Desconto Incondicionado");
  campo(g, K::tcDe2, "U10", "vDescCond", 1, 15, 0, s.vDescCond, "Valor Desconto Condicionado");
  campo(g, K::tcDe2, "U12", "vISSRet", 1, 15, 0, s.vISSRet, "Valor Retenção ISS");
  campo(g, K::tcStr, "U13", "indISS", 1, 1, 1, indISSToStr(s.indISS), "Indicador da Exigibilidade do ISS");
  campo(g, K::tcStr, "U14", "cServico", 1, 20, 0, s.cServico, "Código do Serviço");
  campo(g, K::tcInt, "U15", "cMun", 1, 7, 0, s.cMun, "Código IBGE do município");
  campo(g, K::tcInt, "U16", "cPais", 1, 4, 0, s.cPais, "Código do País");
  campo(g, K::tcStr, "U17", "nProcesso", 1, 30, 0, s.nProcesso, "Número do Processo");
  campo(g, K::tcStr, "U18", "indIncentivo", 1, 1, 1, IndIncentivoToStr(s.indIncentivo), "Indicador de Incentivo Fiscal");
}

// There is no test for empty values here, so the caller decides whether the item needs this group;
// calling it always adds the element.
void NFeWriterImpl::icmsUFDest(XmlElement imposto, std::size_t index) {
  const TICMSUFDest& i = nfe_.Det[index].Imposto.ICMSUFDest;
  XmlElement g = imposto.addChild("ICMSUFDest");
  campo(g, K::tcDe2, "NA03", "vBCUFDest", 1, 15, 1, i.vBCUFDest, "Valor da BC do ICMS na UF do destinatário");
  if (ver(4.00))
    campo(g, K::tcDe2, "NA04", "vBCFCPUFDest", 1, 15, 1, i.vBCFCPUFDest, "Valor da BC do ICMS na UF do destinatário");
  campo(g, p4ou2(), "NA05", "pFCPUFDest", 1, pMax(), 1, i.pFCPUFDest,
        "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
  campo(g, p4ou2(), "NA07", "pICMSUFDest", 1, pMax(), 1, i.pICMSUFDest, "Alíquota interna da UF do destinatário");
  // Unlike the other rates here, this one has a fixed format and length instead of those from
  // p4ou2() and pMax().
  campo(g, K::tcDe2, "NA09", "pICMSInter", 1, 5, 1, i.pICMSInter, "Alíquota interestadual das UF envolvidas");
  campo(g, p4ou2(), "NA11", "pICMSInterPart", 1, pMax(), 1, i.pICMSInterPart,
        "Percentual provisório de partilha entre os Estados");
  campo(g, K::tcDe2, "NA13", "vFCPUFDest", 1, 15, 1, i.vFCPUFDest, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza");
  campo(g, K::tcDe2, "NA15", "vICMSUFDest", 1, 15, 1, i.vICMSUFDest, "Valor do ICMS de partilha para a UF do destinatário");
  campo(g, K::tcDe2, "NA17", "vICMSUFRemet", 1, 15, 1, i.vICMSUFRemet, "Valor do ICMS de partilha para a UF do remetente");
}

// The parent is the item element, not its tax group, and the element is added on every call, so
// the caller must decide when a return applies.
void NFeWriterImpl::impostoDevol(XmlElement det, std::size_t index) {
  const TDetCollectionItem& item = nfe_.Det[index];
  XmlElement g = det.addChild("impostoDevol");
  campo(g, K::tcDe2, "U51", "pDevol", 1, 5, 1, item.pDevol, "Percentual da Mercadoria Devolvida");
  campo(g.addChild("IPI"), K::tcDe2, "U61", "vIPIDevol", 1, 15, 1, item.vIPIDevol, "Valor do IPI Devolvido");
}

// Adds one gCred per entry directly under the product. The loop does not stop at the limit of 4;
// limite gets the full count afterwards, and an empty list adds nothing.
void NFeWriterImpl::gCred(XmlElement prod, std::size_t index) {
  const auto& list = nfe_.Det[index].Prod.CredPresumido;
  for (const auto& c : list) {
    XmlElement g = prod.addChild("gCred");
    campo(g, K::tcStr, "I05h", "cCredPresumido", 8, 10, 1, c.cCredPresumido,
          "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item");
    campo(g, p4ou2(), "I05i", "pCredPresumido", 1, pMax(), 1, c.pCredPresumido, "Percentual do Crédito Presumido");
    campo(g, K::tcDe2, "I05j", "vCredPresumido", 1, 15, 1, c.vCredPresumido, "Valor do Crédito Presumido");
  }
  limite("I05g", "gCred", "Quantidade de Documento Fiscal", list.Count(), 4);
}

void NFeWriterImpl::obsItem(XmlElement det, std::size_t index) {
  const TDetCollectionItem& item = nfe_.Det[index];
  // The text decides: a note with xCampo but no xTexto is not written.
  if (item.obsCont.xTexto.empty() && item.obsFisco.xTexto.empty()) return;
  XmlElement g = det.addChild("obsItem");
  auto obs = [&](const char* tag, const TobsItem& o, const char* idCampo, const char* idTexto) {
    XmlElement e = g.addChild(tag);
    e.setAttribute("xCampo", o.xCampo);
    // xCampo is an attribute and does not pass through campo, so its checks are made here by hand.
    // They use the trimmed copy, so a name made only of blanks counts as missing.
    std::string c = core::trimControl(o.xCampo);
    if (core::utf8Length(c) > 20) alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    else if (c.empty()) alerta(idCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
    campo(e, K::tcStr, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo");
  };
  if (!item.obsCont.xTexto.empty()) obs("obsCont", item.obsCont, "VA03", "VA04");
  if (!item.obsFisco.xTexto.empty()) obs("obsFisco", item.obsFisco, "VA06", "VA07");
}

}  // namespace orvane::dfe::nfe
