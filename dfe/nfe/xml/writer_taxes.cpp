#include "core/text.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

namespace {

bool ipiNaoTributado(TpcnCstIpi c) {
  using enum TpcnCstIpi;
  return c == ipi01 || c == ipi02 || c == ipi03 || c == ipi04 || c == ipi05 || c == ipi51 || c == ipi52 ||
         c == ipi53 || c == ipi54 || c == ipi55;
}

dec4 sum(dec4 a, dec4 b) { return a + b; }

}  // namespace

void NFeWriterImpl::ipi(XmlElement imposto, std::size_t index) {
  TIPI& i = nfe_.Det[index].Imposto.IPI;
  if (nfe_.Ide.modelo != 55) return;
  if (!o_.GerarTagIPIparaNaoTributado && ipiNaoTributado(i.CST)) return;
  if (i.cEnq.empty() && i.CST == TpcnCstIpi::ipi00 && isZero(i.vBC) && isZero(i.qUnid) && isZero(i.vUnid) &&
      isZero(i.pIPI) && isZero(i.vIPI))
    return;
  XmlElement g = imposto.addChild("IPI");
  if (!ver(4.00)) campo(g, K::tcStr, "O02", "clEnq", 1, 5, 0, i.clEnq, "Classe de enquadramento do IPI para Cigarros e Bebidas");
  campo(g, K::tcStr, "O03", "CNPJProd", 14, 14, 0, i.CNPJProd, "CNPJ do produtor da mercadoria, quando diferente do emitente");
  campo(g, K::tcStr, "O04", "cSelo", 1, 60, 0, i.cSelo, "Código do selo");
  campo(g, K::tcInt, "O05", "qSelo", 1, 12, 0, i.qSelo, "Quantidade de selo de controle");
  if (i.cEnq.empty()) i.cEnq = "999";
  campo(g, K::tcStr, "O06", "cEnq", 3, 3, 1, i.cEnq, "Código de Enquadramento Legal do IPI");
  if (ipiNaoTributado(i.CST)) {
    XmlElement nt = g.addChild("IPINT");
    campo(nt, K::tcStr, "O09", "CST", 2, 2, 1, CSTIPIToStr(i.CST), "Código da situação tributária ");
    return;
  }
  XmlElement t = g.addChild("IPITrib");
  bool rate = positive(sum(i.pIPI, i.vBC));
  bool unit = positive(sum(i.vUnid, i.qUnid));
  if (rate && unit)
    alerta("O07", "IPITrib", "IPI Tributável",
           "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
  campo(t, K::tcStr, "O09", "CST", 2, 2, 1, CSTIPIToStr(i.CST), "Código da situação tributária ");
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
  bool importacao = !cfop.empty() && cfop[0] == '3';
  if (!positive(i.vBc) && !positive(i.vDespAdu) && !positive(i.vII) && !positive(i.vIOF) && !importacao) return;
  XmlElement g = imposto.addChild("II");
  campo(g, K::tcDe2, "P02", "vBC", 1, 15, 1, i.vBc, "Valor da BC do ICMS");
  campo(g, K::tcDe2, "P03", "vDespAdu", 1, 15, 1, i.vDespAdu, "Valor das despesas aduaneiras");
  campo(g, K::tcDe2, "P04", "vII", 1, 15, 1, i.vII, "Valor do Imposto de Importação");
  campo(g, K::tcDe2, "P04", "vIOF", 1, 15, 1, i.vIOF, "Valor do Imposto sobre operações Financeiras");
}

namespace {

bool pisNT(TCSTPis c) { return c >= TCSTPis::pis04 && c <= TCSTPis::pis09; }
bool pisOutr(TCSTPis c) { return c >= TCSTPis::pis49; }
bool cofNT(TCSTCofins c) { return c >= TCSTCofins::cof04 && c <= TCSTCofins::cof09; }
bool cofOutr(TCSTCofins c) { return c >= TCSTCofins::cof49; }

}  // namespace

void NFeWriterImpl::pis(XmlElement imposto, std::size_t index) {
  const TPIS& p = nfe_.Det[index].Imposto.PIS;
  bool zeros = isZero(p.vBC) && isZero(p.pPIS) && isZero(p.vPIS) && isZero(p.qBCProd) && isZero(p.vAliqProd);
  bool kept = pisNT(p.CST) || p.CST == TCSTPis::pis49 || p.CST == TCSTPis::pis99;
  if (nfe_.Ide.modelo != 55 && zeros && !kept) return;
  XmlElement g = imposto.addChild("PIS");
  std::string cst = CSTPISToStr(p.CST);
  auto aliq = [&](XmlElement e) {
    campo(e, K::tcStr, "Q06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
    campo(e, K::tcDe2, "Q07", "vBC", 1, 15, 1, p.vBC, "Valor da BC do ICMS");
    campo(e, p4ou2(), "Q08", "pPIS", 1, pMax(), 1, p.pPIS, "Alíquota do PIS (em percentual)");
    campo(e, K::tcDe2, "Q09", "vPIS", 1, 15, 1, p.vPIS, "Valor do PIS");
  };
  auto qtde = [&](XmlElement e) {
    campo(e, K::tcStr, "Q06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
    campo(e, K::tcDe4, "Q10", "qBCProd", 1, 16, 1, p.qBCProd, "BC da CIDE");
    campo(e, K::tcDe4, "Q11", "vAliqProd", 1, 15, 1, p.vAliqProd, "Valor da alíquota (em reais)");
    campo(e, K::tcDe2, "Q09", "vPIS", 1, 15, 1, p.vPIS, "Valor do PIS");
  };
  if (p.CST == TCSTPis::pis01 || p.CST == TCSTPis::pis02) {
    aliq(g.addChild("PISAliq"));
  } else if (p.CST == TCSTPis::pis03) {
    qtde(g.addChild("PISQtde"));
  } else if (pisNT(p.CST)) {
    campo(g.addChild("PISNT"), K::tcStr, "Q06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
  } else if (pisOutr(p.CST)) {
    XmlElement e = g.addChild("PISOutr");
    bool quantity = positive(p.vAliqProd + p.qBCProd);
    if (positive(p.pPIS + p.vBC) && quantity)
      alerta("Q05", "PISOutr", "Grupo PIS outras operações",
             "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
    if (!quantity) aliq(e);
    else qtde(e);
  }
}

void NFeWriterImpl::cofins(XmlElement imposto, std::size_t index) {
  const TCOFINS& p = nfe_.Det[index].Imposto.COFINS;
  bool zeros = isZero(p.vBC) && isZero(p.pCOFINS) && isZero(p.vCOFINS) && isZero(p.qBCProd) && isZero(p.vAliqProd);
  bool kept = cofNT(p.CST) || p.CST == TCSTCofins::cof49 || p.CST == TCSTCofins::cof99;
  if (nfe_.Ide.modelo != 55 && zeros && !kept) return;
  XmlElement g = imposto.addChild("COFINS");
  std::string cst = CSTCOFINSToStr(p.CST);
  auto aliq = [&](XmlElement e) {
    campo(e, K::tcStr, "S06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
    campo(e, K::tcDe2, "S07", "vBC", 1, 15, 1, p.vBC, "Valor da BC do ICMS");
    campo(e, p4ou2(), "S08", "pCOFINS", 1, pMax(), 1, p.pCOFINS, "Alíquota da COFINS (em percentual)");
    campo(e, K::tcDe2, "S11", "vCOFINS", 1, 15, 1, p.vCOFINS, "Valor do COFINS");
  };
  auto qtde = [&](XmlElement e) {
    campo(e, K::tcStr, "S06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
    campo(e, K::tcDe4, "S09", "qBCProd", 1, 16, 1, p.qBCProd, "BC da CIDE");
    campo(e, K::tcDe4, "S10", "vAliqProd", 1, 15, 1, p.vAliqProd, "Valor da alíquota (em reais)");
    campo(e, K::tcDe2, "S11", "vCOFINS", 1, 15, 1, p.vCOFINS, "Valor do COFINS");
  };
  if (p.CST == TCSTCofins::cof01 || p.CST == TCSTCofins::cof02) {
    aliq(g.addChild("COFINSAliq"));
  } else if (p.CST == TCSTCofins::cof03) {
    qtde(g.addChild("COFINSQtde"));
  } else if (cofNT(p.CST)) {
    campo(g.addChild("COFINSNT"), K::tcStr, "S06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
  } else if (cofOutr(p.CST)) {
    XmlElement e = g.addChild("COFINSOutr");
    bool quantity = positive(p.vAliqProd + p.qBCProd);
    if (positive(p.pCOFINS + p.vBC) && quantity)
      alerta("S05", "COFINSOutr", "Grupo PIS outras operações",
             "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
    if (!quantity) aliq(e);
    else qtde(e);
  }
}

void NFeWriterImpl::pisst(XmlElement imposto, std::size_t index) {
  const TPISST& p = nfe_.Det[index].Imposto.PISST;
  if (!positive(p.vBc) && !positive(p.pPis) && !positive(p.qBCProd) && !positive(p.vAliqProd) && !positive(p.vPIS))
    return;
  bool rate = positive(p.vBc + p.pPis), quantity = positive(p.vAliqProd + p.qBCProd);
  if (rate && quantity)
    alerta("R01", "PISST", "Grupo PIS outras operações",
           "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
  if (!rate && !quantity) return;
  XmlElement g = imposto.addChild("PISST");
  if (quantity) {
    campo(g, K::tcDe4, "R04", "qBCProd", 1, 16, 1, p.qBCProd, "BC da CIDE");
    campo(g, K::tcDe4, "R05", "vAliqProd", 1, 15, 1, p.vAliqProd, "Valor da alíquota (em reais)");
  } else {
    campo(g, K::tcDe2, "R02", "vBC", 1, 15, 1, p.vBc, "Valor da BC do ICMS");
    campo(g, p4ou2(), "R03", "pPIS", 1, pMax(), 1, p.pPis, "Alíquota do PIS (em percentual)");
  }
  campo(g, K::tcDe2, "R06", "vPIS", 1, 15, 1, p.vPIS, "Valor do PIS");
  if (ver(4.00) && p.indSomaPISST != TIndSomaPISST::ispNenhum)
    campo(g, K::tcStr, "R07", "indSomaPISST", 1, 1, 1, indSomaPISSTToStr(p.indSomaPISST),
          "Indica se o valor do PIS ST compõe o valor total da NF-e");
}

void NFeWriterImpl::cofinsst(XmlElement imposto, std::size_t index) {
  const TCOFINSST& p = nfe_.Det[index].Imposto.COFINSST;
  if (!positive(p.vBC) && !positive(p.pCOFINS) && !positive(p.qBCProd) && !positive(p.vAliqProd) &&
      !positive(p.vCOFINS))
    return;
  bool rate = positive(p.vBC + p.pCOFINS), quantity = positive(p.vAliqProd + p.qBCProd);
  if (rate && quantity)
    alerta("T01", "COFINSST", "Grupo de COFINS Substituição Tributária",
           "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
  if (!rate && !quantity) return;
  XmlElement g = imposto.addChild("COFINSST");
  if (quantity) {
    campo(g, K::tcDe4, "T04", "qBCProd", 1, 16, 1, p.qBCProd, "BC da CIDE");
    campo(g, K::tcDe4, "T05", "vAliqProd", 1, 15, 1, p.vAliqProd, "Valor da alíquota (em reais)");
  } else {
    campo(g, K::tcDe2, "T02", "vBC", 1, 15, 1, p.vBC, "Valor da BC do ICMS");
    campo(g, p4ou2(), "T03", "pCOFINS", 1, pMax(), 1, p.pCOFINS, "Alíquota da COFINS (em percentual)");
  }
  campo(g, K::tcDe2, "T06", "vCOFINS", 1, 15, 1, p.vCOFINS, "Valor do COFINS");
  if (ver(4.00) && p.indSomaCOFINSST != TIndSomaCOFINSST::iscNenhum)
    campo(g, K::tcStr, "T07", "indSomaCOFINSST", 1, 1, 1, indSomaCOFINSSTToStr(p.indSomaCOFINSST),
          "Indica se o valor da COFINS ST compõe o valor total da NF-e");
}

void NFeWriterImpl::issqn(XmlElement imposto, std::size_t index) {
  const TISSQN& s = nfe_.Det[index].Imposto.ISSQN;
  if (!positive(s.vBC) && !positive(s.vAliq) && !positive(s.vISSQN) && s.cMunFG < 1 && s.cListServ.empty()) return;
  XmlElement g = imposto.addChild("ISSQN");
  campo(g, K::tcDe2, "U02", "vBC", 1, 15, 1, s.vBC, "Valor da Base de Cálculo do ISSQN");
  campo(g, p4ou2(), "U03", "vAliq", 1, pMax(), 1, s.vAliq, "Alíquota");
  campo(g, K::tcDe2, "U04", "vISSQN", 1, 15, 1, s.vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza");
  campo(g, K::tcInt, "U05", "cMunFG", 7, 7, 1, s.cMunFG, "Código do Município FG");
  if (!pd::validarCodigoMunicipio(s.cMunFG)) alerta("U05", "cMunFG", "Código do Município FG", "Conteúdo inválido");
  bool v310 = ver(3.10);
  campo(g, K::tcStr, "U06", "cListServ", v310 ? 5 : 3, v310 ? 5 : 4, 1, s.cListServ, "Lista Prestação de Serviços");
  if (o_.ValidarListaServicos && !s.cListServ.empty()) {
    std::string code = v310 ? s.cListServ.substr(0, 2) + (s.cListServ.size() > 3 ? s.cListServ.substr(3, 2) : "")
                            : s.cListServ;
    int item = 0;
    if (!code.empty() && code.size() <= 6 && code.find_first_not_of("0123456789") == std::string::npos) item = std::stoi(code);
    if (!pd::validarItemListaServico(item))
      alerta("U06", "cListServ", "Lista Prestação de Serviços", "Conteúdo inválido");
  }
  if (ver(2.00) && !ver(3.00))
    campo(g, K::tcStr, "U07", "cSitTrib", 1, 1, 1, ISSQNcSitTribToStr(s.cSitTrib), "Código de Tributação do ISSQN");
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

void NFeWriterImpl::icmsUFDest(XmlElement imposto, std::size_t index) {
  const TICMSUFDest& i = nfe_.Det[index].Imposto.ICMSUFDest;
  XmlElement g = imposto.addChild("ICMSUFDest");
  campo(g, K::tcDe2, "NA03", "vBCUFDest", 1, 15, 1, i.vBCUFDest, "Valor da BC do ICMS na UF do destinatário");
  if (ver(4.00))
    campo(g, K::tcDe2, "NA04", "vBCFCPUFDest", 1, 15, 1, i.vBCFCPUFDest, "Valor da BC do ICMS na UF do destinatário");
  campo(g, p4ou2(), "NA05", "pFCPUFDest", 1, pMax(), 1, i.pFCPUFDest,
        "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
  campo(g, p4ou2(), "NA07", "pICMSUFDest", 1, pMax(), 1, i.pICMSUFDest, "Alíquota interna da UF do destinatário");
  campo(g, K::tcDe2, "NA09", "pICMSInter", 1, 5, 1, i.pICMSInter, "Alíquota interestadual das UF envolvidas");
  campo(g, p4ou2(), "NA11", "pICMSInterPart", 1, pMax(), 1, i.pICMSInterPart,
        "Percentual provisório de partilha entre os Estados");
  campo(g, K::tcDe2, "NA13", "vFCPUFDest", 1, 15, 1, i.vFCPUFDest, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza");
  campo(g, K::tcDe2, "NA15", "vICMSUFDest", 1, 15, 1, i.vICMSUFDest, "Valor do ICMS de partilha para a UF do destinatário");
  campo(g, K::tcDe2, "NA17", "vICMSUFRemet", 1, 15, 1, i.vICMSUFRemet, "Valor do ICMS de partilha para a UF do remetente");
}

void NFeWriterImpl::impostoDevol(XmlElement det, std::size_t index) {
  const TDetCollectionItem& item = nfe_.Det[index];
  XmlElement g = det.addChild("impostoDevol");
  campo(g, K::tcDe2, "U51", "pDevol", 1, 5, 1, item.pDevol, "Percentual da Mercadoria Devolvida");
  campo(g.addChild("IPI"), K::tcDe2, "U61", "vIPIDevol", 1, 15, 1, item.vIPIDevol, "Valor do IPI Devolvido");
}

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
  if (item.obsCont.xTexto.empty() && item.obsFisco.xTexto.empty()) return;
  XmlElement g = det.addChild("obsItem");
  auto obs = [&](const char* tag, const TobsItem& o, const char* idCampo, const char* idTexto) {
    XmlElement e = g.addChild(tag);
    e.setAttribute("xCampo", o.xCampo);
    std::string c = core::trimControl(o.xCampo);
    if (core::utf8Length(c) > 20) alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    else if (c.empty()) alerta(idCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
    campo(e, K::tcStr, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo");
  };
  if (!item.obsCont.xTexto.empty()) obs("obsCont", item.obsCont, "VA03", "VA04");
  if (!item.obsFisco.xTexto.empty()) obs("obsFisco", item.obsFisco, "VA06", "VA07");
}

}  // namespace orvane::dfe::nfe
