/*
 * Writes the body of a normal or substitute CT-e: cargo, carried documents, earlier transport
 * documents, and the calls to the modal, insurance, billing and substitution groups. infCTeNorm is
 * the entry point and fixes the order of the groups according to document kind, layout and service
 * type. Under it, infDoc and infNFe share unidades, which in turn uses unidCarga at two levels.
 * Data is read from cte_.infCTeNorm, and limits and invalid values are reported through limite and
 * alerta while writing goes on.
 */
#include "core/text.h"
#include "dfe/cte/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

void CTeWriterImpl::infCTeNorm(XmlElement inf) {
  const TIde& i = cte_.ide;
  // Other document types, such as complements, get no infCTeNorm element at all, so the test has
  // to come before addChild.
  if (i.tpCTe != TpcteTipoCTe::tcNormal && i.tpCTe != TpcteTipoCTe::tcSubstituto) return;
  TInfCTeNorm& n = cte_.infCTeNorm;
  XmlElement g = inf.addChild("infCTeNorm");
  // A CT-e OS in 2.00 does not take this branch: it is written with the cargo groups below, and
  // its insurance then comes from the v2() call there.
  if (isOS() && v3mais()) {
    infServico(g);
    infDocRef(g);
    seg(g);
  } else {
    infCarga(g, n.infCarga);
    // Intermediary and multimodal services list no cargo documents of their own here, even when
    // infDoc is filled.
    if (i.tpServ != TpcteTipoServico::tsIntermediario && i.tpServ != TpcteTipoServico::tsMultimodal) infDoc(g);
    // docAnt opens its element without looking at the list, so the emptiness test has to stay on
    // the caller's side.
    if (n.docAnt.emiDocAnt.Count() > 0) docAnt(g);
    if (v2()) seg(g);
  }
  // The CT-e gets a modal group in every mode. The CT-e OS gets one only for road, and not for the
  // transport of valuables, which has refCTeCanc further down instead.
  if (isCTe()) infModal(g, n.rodo, false);
  else if (isOS() && i.modal == TModal::mdRodoviario && i.tpServ != TpcteTipoServico::tsTranspValores)
    infModal(g, n.rodo, false);
  if (isCTe()) {
    // Dangerous goods stand at this level only in 2.00; in the later layouts aereo writes them
    // inside the air group.
    if (v2()) peri(g, n.peri);
    veicNovos(g);
    cobr(g, n.cobr);
    infCteSub(g, n.infCteSub);
    if (v3mais()) {
      infGlobalizado(g);
      infServVinc(g);
    }
  } else if (isOS()) {
    // The substitution group precedes billing here, the reverse of the CT-e branch above. The
    // calls cannot be shared between the branches without changing the element order.
    infCteSub(g, n.infCteSub);
    if (i.tpServ == TpcteTipoServico::tsTranspValores) refCTeCanc(g);
    cobr(g, n.cobr);
    infGTVe(g);
  }
}

void CTeWriterImpl::infCarga(XmlElement parent, const TInfCarga& c) {
  XmlElement g = parent.addChild("infCarga");
  campo(g, K::tcDe2, "#254", "vCarga", 1, 15, 1, c.vCarga, "Valor total da mercadoria");
  campo(g, K::tcStr, "#255", "proPred", 1, 60, 1, c.proPred, "Produto predominante");
  campo(g, K::tcStr, "#256", "xOutCat", 1, 30, 0, c.xOutCat, "Outras características da carga");
  for (const auto& q : c.infQ) {
    XmlElement e = g.addChild("infQ");
    campo(e, K::tcStr, "#258", "cUnid", 2, 2, 1, UnidMedToStr(q.cUnid), "Código da unidade de medida");
    campo(e, K::tcStr, "#259", "tpMed", 1, 20, 1, q.tpMed, "Tipo da Medida");
    campo(e, K::tcDe4, "#260", "qCarga", 1, 15, 1, q.qCarga, "Quantidade");
  }
  limite("#257", "infQ", "Informações de quantidades da Carga", c.infQ.Count(), 990);
  // The layout wants at least one quantity of the cargo.
  if (c.infQ.Count() == 0) alerta("#257", "infQ", "Informações de quantidades da Carga", "Nenhum valor informado");
  // This insured value follows the quantities in the element order although its id is the lowest
  // of the group. It does not exist in 2.00.
  if (v3mais()) campo(g, K::tcDe2, "#250", "vCargaAverb", 1, 15, 0, c.vCargaAverb, "Valor total da mercadoria");
}

void CTeWriterImpl::unidCarga(XmlElement parent, const TinfUnidCargaCollection& l) {
  // The apportioned quantity changes its numeric format with layout 4.00. unidades makes the same
  // choice for transport units; change both together, or a load unit would be formatted
  // differently from the transport unit that contains it.
  K rat = v4() ? K::tcDe3 : K::tcDe2;
  for (const auto& u : l) {
    XmlElement e = parent.addChild("infUnidCarga");
    campo(e, K::tcStr, "#292", "tpUnidCarga", 1, 1, 1, UnidCargaToStr(u.tpUnidCarga), "Tipo de Unidade de Carga");
    campo(e, K::tcStr, "#293", "idUnidCarga", 1, 20, 1, u.idUnidCarga, "Identificação da Unidade de Carga");
    for (const auto& s : u.lacUnidCarga) {
      XmlElement x = e.addChild("lacUnidCarga");
      campo(x, K::tcStr, "#295", "nLacre", 1, 20, 1, s.nLacre, "Número dos Lacres");
    }
    campo(e, rat, "#296", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade Rateada");
  }
}

void CTeWriterImpl::unidades(XmlElement parent, const TinfUnidCargaCollection& carga,
                             const TinfUnidTranspCollection& transp) {
  // Load units can hang directly on the document or sit inside a transport unit. The direct ones
  // go first; the loop below calls the same routine with the transport unit as parent for the
  // nested ones. With two direct units and one transport unit holding three, the document has two
  // infUnidCarga children and one infUnidTransp with three.
  unidCarga(parent, carga);
  K rat = v4() ? K::tcDe3 : K::tcDe2;
  for (const auto& u : transp) {
    XmlElement e = parent.addChild("infUnidTransp");
    campo(e, K::tcStr, "#280", "tpUnidTransp", 1, 1, 1, UnidTranspToStr(u.tpUnidTransp),
          "Tipo de Unidade de Transporte");
    campo(e, K::tcStr, "#281", "idUnidTransp", 1, 20, 1, u.idUnidTransp, "Identificação da Unidade de Transporte");
    for (const auto& s : u.lacUnidTransp) {
      XmlElement x = e.addChild("lacUnidTransp");
      campo(x, K::tcStr, "#283", "nLacre", 1, 20, 1, s.nLacre, "Número dos Lacres");
    }
    unidCarga(e, u.infUnidCarga);
    campo(e, rat, "#296", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade Rateada");
  }
}

void CTeWriterImpl::infNFe(XmlElement parent, const TInfNFeCollection& l) {
  // Only the tag of the key differs for the simplified CT-e. Parent and list are arguments, so the
  // routine does not depend on infCTeNorm.
  std::string_view tag = isSimp() ? "chNFe" : "chave";
  for (const auto& n : l) {
    XmlElement e = parent.addChild("infNFe");
    chave(e, "#298", tag, n.chave, 1, "Chave de acesso das NF-e referenciadas",
          "Chave de acesso das NF-e referenciadas");
    // Trimming once keeps the written and the checked value identical. A PIN that is blank after
    // trimming is optional and skips the SUFRAMA check even with ValidarInscricoes on.
    std::string pin = trimmed(n.PIN);
    campo(e, K::tcStr, "#299", "PIN", 2, 9, 0, pin, "Inscrição na SUFRAMA");
    if (o_.ValidarInscricoes && !pin.empty() && !pd::validarSUFRAMA(pin))
      alerta("#299", "PIN", "Inscrição na SUFRAMA", "Conteúdo inválido");
    campo(e, K::tcDat, "#300", "dPrev", 10, 10, 0, n.dPrev, "Data prevista de entrega");
    unidades(e, n.infUnidCarga, n.infUnidTransp);
  }
  limite("#297", "infNFe", "Informações da Nota Fiscal Eletrônica", l.Count(), 990);
}

void CTeWriterImpl::infDoc(XmlElement norm) {
  const TInfDoc& d = cte_.infCTeNorm.infDoc;
  // One entry in one of the four lists is enough to open infDoc; with all of them empty no wrapper
  // is left behind. The lists are not exclusive here: those that are filled follow one another in
  // the order below.
  if (d.infNF.Count() == 0 && d.infNFe.Count() == 0 && d.infOutros.Count() == 0 && d.infDCe.Count() == 0) return;
  XmlElement g = norm.addChild("infDoc");
  for (const auto& n : d.infNF) {
    XmlElement e = g.addChild("infNF");
    campo(e, K::tcStr, "#263", "nRoma", 1, 20, 0, n.nRoma, "Numero do Romaneio");
    campo(e, K::tcStr, "#264", "nPed", 1, 20, 0, n.nPed, "Numero do Pedido");
    campo(e, K::tcStr, "#265", "mod", 2, 2, 1, ModeloNFCTeToStr(n.modelo), "Modelo do Documento Fiscal");
    campo(e, K::tcStr, "#266", "serie", 1, 3, 1, n.serie, "Série do Documento Fiscal");
    campo(e, K::tcStr, "#267", "nDoc", 1, 20, 1, digitsOf(n.nDoc), "Número da Nota Fiscal");
    campo(e, K::tcDat, "#268", "dEmi", 10, 10, 1, n.dEmi, "Data de emissão");
    campo(e, K::tcDe2, "#269", "vBC", 1, 15, 1, n.vBC, "Valor da BC do ICMS");
    campo(e, K::tcDe2, "#270", "vICMS", 1, 15, 1, n.vICMS, "Valor do ICMS");
    campo(e, K::tcDe2, "#271", "vBCST", 1, 15, 1, n.vBCST, "Valor da BC do ICMS ST");
    campo(e, K::tcDe2, "#272", "vST", 1, 15, 1, n.vST, "Valor do ICMS Substituição Tributária");
    campo(e, K::tcDe2, "#273", "vProd", 1, 15, 1, n.vProd, "Valor Total Bruto dos Produtos ou Serviços");
    campo(e, K::tcDe2, "#274", "vNF", 1, 15, 1, n.vNF, "Valor Total do DF-e");
    campo(e, K::tcInt, "#275", "nCFOP", 4, 4, 1, n.nCFOP, "CFOP");
    campo(e, K::tcDe3, "#276", "nPeso", 1, 15, 0, n.nPeso, "Peso");
    std::string pin = trimmed(n.PIN);
    campo(e, K::tcStr, "#277", "PIN", 2, 9, 0, pin, "Inscrição na SUFRAMA");
    if (o_.ValidarInscricoes && !pin.empty() && !pd::validarSUFRAMA(pin))
      alerta("#277", "PIN", "Inscrição na SUFRAMA", "Conteúdo inválido");
    campo(e, K::tcDat, "#278", "dPrev", 10, 10, 0, n.dPrev, "Data prevista de entrega");
    unidades(e, n.infUnidCarga, n.infUnidTransp);
  }
  limite("#262", "infNF", "Informações da Nota Fiscal", d.infNF.Count(), 990);
  infNFe(g, d.infNFe);
  for (const auto& o : d.infOutros) {
    XmlElement e = g.addChild("infOutros");
    campo(e, K::tcStr, "#320", "tpDoc", 2, 2, 1, TipoDocumentoCTeToStr(o.tpDoc), "Tipo de documento originário");
    campo(e, K::tcStr, "#321", "descOutros", 1, 100, 0, o.descOutros, "Descrição");
    campo(e, K::tcStr, "#322", "nDoc", 1, 20, 0, o.nDoc, "Numero do Documento Fiscal");
    campo(e, K::tcDat, "#323", "dEmi", 10, 10, 0, o.dEmi, "Data de emissão");
    campo(e, K::tcDe2, "#324", "vDocFisc", 1, 15, 0, o.vDocFisc, "Valor do documento");
    campo(e, K::tcDat, "#325", "dPrev", 10, 10, 0, o.dPrev, "Data prevista de entrega");
    unidades(e, o.infUnidCarga, o.infUnidTransp);
  }
  limite("#319", "infOutros", "informações dos demais documentos", d.infOutros.Count(), 990);
  // These entries carry just the key: unlike the other three kinds, they have no expected date and
  // no load or transport units.
  for (const auto& c : d.infDCe) {
    XmlElement e = g.addChild("infDCe");
    chave(e, "#298", "chave", c.chave, 1, "Chave de acesso das NF-e referenciadas",
          "Chave de acesso das NF-e referenciadas");
  }
  limite("#297", "infDCe", "Informações da Nota Fiscal Eletrônica", d.infDCe.Count(), 990);
}

// Expects at least one issuer; the caller has tested the count before coming here.
void CTeWriterImpl::docAnt(XmlElement norm) {
  XmlElement g = norm.addChild("docAnt");
  const auto& l = cte_.infCTeNorm.docAnt.emiDocAnt;
  for (const auto& emi : l) {
    XmlElement e = g.addChild("emiDocAnt");
    cnpjCpf(e, "#346", "#347", emi.CNPJCPF, -1);
    // IE and UF are one optional pair: an issuer without a registration names
    // no state either.
    const std::string ieEmissor = trimmed(emi.IE);
    // This repeats the rule by which ie decides whether to write anything, so that UF appears
    // exactly when IE does. "ISENTO" and "12.345" give both fields, while "N/D" has no digits and
    // gives neither. If the rule in ie changes, this test has to follow.
    if (ieEmissor == "ISENTO" || !pd::onlyDigits(ieEmissor).empty()) {
      ie(e, emi.IE, emi.UF);
      campo(e, K::tcStr, "#349", "UF", 2, 2, 1, emi.UF, "Sigla da UF");
      uf("#349", emi.UF);
    }
    campo(e, K::tcStr, "#350", "xNome", 2, 60, 1, emi.xNome, "Razão social ou Nome");
    for (const auto& id : emi.idDocAnt) {
      XmlElement x = e.addChild("idDocAnt");
      for (const auto& p : id.idDocAntPap) {
        XmlElement y = x.addChild("idDocAntPap");
        campo(y, K::tcStr, "#353", "tpDoc", 2, 2, 1, TipoDocumentoAnteriorCTeToStr(p.tpDoc), "Tipo do Documento Fiscal");
        campo(y, K::tcStr, "#354", "serie", 1, 3, 1, p.serie, "Série do Documento Fiscal");
        campo(y, K::tcStr, "#355", "subser", 1, 2, 0, p.subser, "Série do Documento Fiscal");
        campo(y, K::tcStr, "#356", "nDoc", 1, 30, 1, p.nDoc, "Numero do Documento Fiscal");
        campo(y, K::tcDat, "#357", "dEmi", 10, 10, 1, p.dEmi, "Data de emissão");
      }
      limite("#352", "idDocAntPap", "Documentos de transporte anterior de Papel", id.idDocAntPap.Count(), 990);
      for (const auto& el : id.idDocAntEle) {
        XmlElement y = x.addChild("idDocAntEle");
        // Not only the tag differs by layout but also the source: 2.00 reads el.chave, the later
        // ones el.chCTe. Filling just the field of the other layout leaves the required key empty.
        if (v2()) chave(y, "#359", "chave", el.chave, 1, "Chave do DFe", "Chave de acesso do CT-e referenciado");
        else chave(y, "#359", "chCTe", el.chCTe, 1, "Chave do DFe", "Chave de acesso do CT-e referenciado");
      }
      limite("#358", "idDocAntEle", "Documentos de transporte anterior eletrônicos", id.idDocAntEle.Count(), 990);
    }
    // The count is compared with 2, while the explicit "02" replaces the maximum shown as text,
    // which would otherwise be "2". The check is made per issuer, so it stays inside the loop.
    limite("#351", "idDocAnt", "Documentos de transporte anterior", emi.idDocAnt.Count(), 2, "02");
  }
  limite("#345", "emiDocAnt", "Emissor do documento anterior", l.Count(), 990);
}

}  // namespace orvane::dfe::cte
