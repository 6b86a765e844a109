/*
 * Writes the items of the note, each as a det element holding the product, its taxes and the
 * closing item fields. det walks the list and passes the position on; prod and imposto look the
 * item up again by that index and hand vehicle, fuel and tax groups to their own methods. The
 * order of the calls is the order of the elements in the document, which the layout fixes, so
 * moving a call changes the output. The layout version selects which tags exist and where they
 * stand. Invalid content is still written and reported beside it as an alert, and some product
 * fields are altered in the note on the way.
 */
#include "core/text.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

void NFeWriterImpl::det(XmlElement inf) {
  // An empty list adds no det element; limite still receives the count, here 0.
  for (std::size_t i = 0; i < nfe_.Det.Count(); ++i) {
    TDetCollectionItem& item = nfe_.Det[i];
    XmlElement d = inf.addChild("det");
    // The number comes from the item itself, not from the loop position, so the caller has to
    // number the items before the run.
    d.setAttribute("nItem", std::to_string(item.Prod.nItem));
    prod(d, i);
    imposto(d, i);
    // The returned-goods group exists only for a positive percentage; with pDevol at 0 the element
    // is left out altogether.
    if (positive(item.pDevol)) impostoDevol(d, i);
    campo(d, K::tcStr, "V01", "infAdProd", 1, 500, 0, item.infAdProd, "Informações adicionais do Produto");
    obsItem(d, i);
    campo(d, K::tcDe2, "V01", "vItem", 1, 15, 0, item.vItem, "Valor total do Item");
    dfeReferenciado(d, item.DFeReferenciado);
  }
  // The count is checked after the loop, so items beyond 990 are already in the document when
  // limite is told about them. The other lists in these sources follow the same pattern.
  limite("H02", "nItem", "Numero do item", nfe_.Det.Count(), 990);
}

void NFeWriterImpl::prod(XmlElement det, std::size_t index) {
  // A non-const reference on purpose: the barcode and test-environment rules below store their
  // replacement text in the note.
  TProd& p = nfe_.Det[index].Prod;
  XmlElement g = det.addChild("prod");
  // The comparison is strict against the last millisecond of 1 December 2018: a note issued at
  // 23:59 that day keeps an empty code, one issued at 00:00 on the 2nd gets the literal. Layouts
  // below 4.00 never get it, whatever the date.
  bool semGtin = ver(4.00) && nfe_.Ide.dEmi > DateTime::fromCivil(2018, 12, 1, 23, 59, 59, 999);
  // Shared by cEAN and cEANTrib. The code is taken by reference, so the literal put in for a blank
  // one stays in the note after the run.
  auto gtin = [&](std::string& code, const char* id, const char* tag, const char* desc) {
    if (semGtin && core::trimControl(code).empty()) code = "SEM GTIN";
    campo(g, K::tcStr, id, tag, 0, 14, 1, code, desc);
    std::string t = core::trimControl(code);
    // The literal and a blank code are not barcodes, so they skip the check; for other codes the
    // text returned by validarGTIN becomes the alert message.
    if (!t.empty() && t != "SEM GTIN") alerta(id, tag, desc, pd::validarGTIN(t));
  };

  campo(g, K::tcStr, "I02", "cProd", 1, 60, 1, p.cProd, "Código do produto ou serviço");
  gtin(p.cEAN, "I03", "cEAN", "Código de Barra do Item");
  campo(g, K::tcStr, "I03a", "cBarra", 3, 30, 0, p.cBarra, "Código de Barras próprio ou de terceiros");
  // In the test environment the first item of a model 65 note has its description replaced, and
  // the original text in the note is lost. It must happen before xProd is written. The test is on
  // nItem, not on the index, so it depends on the numbering of the items.
  if (p.nItem == 1 && nfe_.Ide.tpAmb == TZAZiTipoAmbiente::taHomologacao && nfe_.Ide.modelo == 65)
    p.xProd = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
  campo(g, K::tcStr, "I04", "xProd", 1, 120, 1, p.xProd, "Descrição do Produto ou Serviço");
  // NCM has occurrence 1 from layout 2.00 and 0 before it.
  campo(g, K::tcStr, "I05", "NCM", 2, 8, ver(2.00) ? 1 : 0, p.NCM, "Código NCM");
  // An invalid code is written first and alerted afterwards, so the document keeps what the note
  // holds.
  for (const auto& n : p.NVE) {
    campo(g, K::tcStr, "I05a", "NVE", 6, 6, 0, n.NVE, "Nomenclatura de Valor Aduaneiro e Estatística");
    if (!pd::validarNVE(n.NVE)) alerta("I05a", "NVE", "Nomenclatura de Valor Aduaneiro e Estatística", "Conteúdo inválido");
  }
  limite("I05a", "NVE", "Numero do item", p.NVE.Count(), 8);
  // Reduced to digits once, because both version branches use it: 28.038.00 becomes 2803800, which
  // fits the fixed size of 7.
  std::string cest = digitsOf(p.CEST);
  // From 4.00 the scale indicator and the manufacturer's CNPJ depend on CEST: without a CEST
  // neither is written, even when the note has them.
  if (ver(4.00) && !cest.empty()) {
    campo(g, K::tcStr, "I05c", "CEST", 7, 7, 1, cest, "Código Identificador da Substitução Tributária");
    campo(g, K::tcStr, "I05d", "indEscala", 1, 1, 0, indEscalaToStr(p.indEscala), "Indicador de Escala de Produção");
    campo(g, K::tcStr, "I05e", "CNPJFab", 14, 14, 0, p.CNPJFab, "CNPJ do Fabricante da Mercadoria");
  }
  // The older layouts carry CEST at this later position and under another id. The branch excludes
  // the one above by version, so the tag cannot appear twice.
  if (ver(4.00)) {
    campo(g, K::tcStr, "I05f", "cBenef", 8, 10, 0, p.cBenef, "Código de Benefício Fiscal na UF aplicado ao item");
    gCred(g, index);
  } else {
    campo(g, K::tcStr, "I05w", "CEST", 7, 7, 0, cest, "Código Identificador da Substitução Tributária");
  }
  campo(g, K::tcStr, "I06", "tpCredPresIBSZFM", 1, 1, 0, TpCredPresIBSZFMToStr(p.tpCredPresIBSZFM),
        "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM");
  campo(g, K::tcStr, "I06", "EXTIPI", 2, 3, 0, p.EXTIPI, "EX_TIPI");
  campo(g, K::tcEsp, "I08", "CFOP", 4, 4, 1, digitsOf(p.CFOP), "CFOP");
  campo(g, K::tcStr, "I09", "uCom", 1, 6, 1, p.uCom, "Unidade Comercial");
  campo(g, K::tcDe4, "I10", "qCom", 0, 15, 1, p.qCom, "Quantidade Comercial");
  // The unit prices use the format chosen for the run, while the quantities keep four decimals and
  // the totals two.
  campo(g, valor10ou4_, "I10a", "vUnCom", 0, 21, 1, p.vUnCom, "Valor Unitário de Comercialização");
  campo(g, K::tcDe2, "I11", "vProd", 0, 15, 1, p.vProd, "Valor Total Bruto dos Produtos ou Serviços");
  gtin(p.cEANTrib, "I12", "cEANTrib", "Código de Barra do Item Tributação");
  campo(g, K::tcStr, "I12a", "cBarraTrib", 3, 30, 0, p.cBarraTrib, "Código de Barras próprio ou de terceiros (Tributação)");
  campo(g, K::tcStr, "I13", "uTrib", 1, 6, 1, p.uTrib, "Unidade Tributável");
  campo(g, K::tcDe4, "I14", "qTrib", 0, 15, 1, p.qTrib, "Quantidade Tributável");
  campo(g, valor10ou4_, "I14a", "vUnTrib", 0, 21, 1, p.vUnTrib, "Valor unitário de Tributação");
  campo(g, K::tcDe2, "I15", "vFrete", 0, 15, 0, p.vFrete, "Valor Total do Frete");
  campo(g, K::tcDe2, "I16", "vSeg", 0, 15, 0, p.vSeg, "Valor Total do Seguro");
  campo(g, K::tcDe2, "I17", "vDesc", 0, 15, 0, p.vDesc, "Valor do desconto");
  campo(g, K::tcDe2, "I17a", "vOutro", 0, 15, 0, p.vOutro, "Outras Despesas Acessórias");
  // The tag does not exist before 2.00, so the indicator is dropped for older layouts.
  if (ver(2.00)) campo(g, K::tcStr, "I17b", "indTot", 1, 1, 1, indTotToStr(p.IndTot), "Indicador de soma no total da NFe");
  // Only a yes is written; every other value of the indicator leaves the tag out.
  if (ver(4.00) && p.indBemMovelUsado == TIndicadorEx::tieSim)
    campo(g, K::tcStr, "I17c", "indBemMovelUsado", 1, 1, 1, IndicadorExToStr(p.indBemMovelUsado),
          "Indicador de fornecimento de bem móvel usado");

  // Each import declaration becomes a DI element with its own adi children. The checks follow the
  // write of the field they concern, so an alert never suppresses content.
  for (const auto& di : p.DI) {
    XmlElement e = g.addChild("DI");
    campo(e, K::tcStr, "I19", "nDI", 1, 15, 1, di.nDi, "Numero do Documento de Importação DI/DSI/DA");
    campo(e, K::tcDat, "I20", "dDI", 10, 10, 1, di.dDi, "Data de registro da DI/DSI/DA");
    campo(e, K::tcStr, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local de Desembaraço");
    campo(e, K::tcStr, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb, "Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
    if (!pd::validarUF(di.UFDesemb))
      alerta("I22", "UFDesemb", "Sigla da UF onde ocorreu o Desembaraço Aduaneiro", "Conteúdo inválido");
    campo(e, K::tcDat, "I23", "dDesemb", 10, 10, 1, di.dDesemb, "Data do Desembaraço Aduaneiro");
    // These fields entered with layout 3.00 and stand between the clearance date and the exporter
    // code.
    if (ver(3.00)) {
      campo(e, K::tcStr, "I23a", "tpViaTransp", 2, 2, 1, tpViaTranspToStr(di.tpViaTransp), "Via de Transporte Internacional");
      // The AFRMM amount has occurrence 1 for sea transport and 0 for the other routes.
      campo(e, K::tcDe2, "I23b", "vAFRMM", 0, 15, di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0, di.vAFRMM,
            "Valor da AFRMM");
      campo(e, K::tcStr, "I23c", "tpIntermedio", 1, 1, 1, tpIntermedioToStr(di.tpIntermedio), "Forma de Importação");
      cnpjCpf(e, "I23d", "I23d1", di.CNPJ, 0, true);
      campo(e, K::tcStr, "I23e", "UFTerceiro", 2, 2, 0, di.UFTerceiro, "Sigla da UF");
      // The state of the third party is optional, so an empty one raises no alert, unlike UFDesemb
      // above, which is checked even when empty.
      if (!di.UFTerceiro.empty() && !pd::validarUF(di.UFTerceiro))
        alerta("I23e", "UFTerceiro", "Sigla da UF", "Conteúdo inválido");
    }
    campo(e, K::tcStr, "I24", "cExportador", 1, 60, 1, di.cExportador, "Código do exportador");
    for (const auto& a : di.adi) {
      XmlElement ad = e.addChild("adi");
      campo(ad, K::tcInt, "I26", "nAdicao", 1, 3, 0, a.nAdicao, "Numero da Adição");
      campo(ad, K::tcInt, "I27", "nSeqAdic", 1, 3, 1, a.nSeqAdi, "Numero seqüencial do item dentro da adição");
      campo(ad, K::tcStr, "I28", "cFabricante", 1, 60, 1, a.cFabricante, "Fabricante");
      campo(ad, K::tcDe2, "I29", "vDescDI", 0, 15, 0, a.vDescDI, "Valor do desconto do item da DI – adição");
      campo(ad, K::tcStr, "I29a", "nDraw", 9, 20, 0, a.nDraw, "Número do Drawback");
      // Blank means no drawback number, so the check runs only on text left after trimming.
      if (!core::trimControl(a.nDraw).empty() && !pd::validarDrawback(core::trimControl(a.nDraw)))
        alerta("I29a", "nDraw", "Número do Drawback", "Conteúdo inválido");
    }
    // The limit of 999 applies to each declaration separately, hence the call inside the DI loop.
    limite("I25", "adi", "Numero do item", di.adi.Count(), 999);
  }
  limite("I18", "DI", "Numero do item", p.DI.Count(), 100);

  for (const auto& x : p.detExport) {
    XmlElement e = g.addChild("detExport");
    campo(e, K::tcStr, "I51", "nDraw", 9, 20, 0, x.nDraw, "Número do Drawback");
    if (!core::trimControl(x.nDraw).empty() && !pd::validarDrawback(core::trimControl(x.nDraw)))
      alerta("I51", "nDraw", "Número do Drawback", "Conteúdo inválido");
    // Indirect export is written as soon as one of the two identifiers is present. Both then go
    // out with occurrence 1 and both are validated, so a key without a registration number still
    // passes through the check of nRE.
    if (!x.nRE.empty() || !x.chNFe.empty()) {
      XmlElement ind = e.addChild("exportInd");
      campo(ind, K::tcStr, "I53", "nRE", 12, 12, 1, x.nRE, "Número do Registro de Exportação");
      if (!pd::validarRE(x.nRE)) alerta("I53", "nRE", "Número do Registro de Exportação", "Conteúdo inválido");
      // The key is written as digits only, while the check below receives the text as the note
      // holds it.
      campo(ind, K::tcEsp, "I54", "chNFe", 44, 44, 1, digitsOf(x.chNFe), "Chave de acesso das NF-e referenciadas");
      if (!pd::validarChaveAcesso(x.chNFe))
        alerta("I54", "chNFe", "Chave de acesso das NF-e referenciadas", "Conteúdo inválido");
      campo(ind, K::tcDe4, "I55", "qExport", 0, 15, 1, x.qExport, "Qtde Exportada");
    }
  }
  limite("I50", "detExport", "Numero do item", p.detExport.Count(), 500);

  campo(g, K::tcStr, "I30", "xPed", 1, 15, 0, p.xPed, "Pedido");
  // Non-digits are removed first, so an order item given as 10-A goes out as 10.
  campo(g, K::tcStr, "I31", "nItemPed", 1, 6, 0, digitsOf(p.nItemPed), "Item do Pedido de Compra da DI – adição");
  campo(g, K::tcStr, "I70", "nFCI", 36, 36, 0, p.nFCI, "Número de Controle da FCI");

  // From 4.00 the lots are written here, for any kind of product; older layouts carry them inside
  // med, and rastro entries in the note are then ignored.
  if (ver(4.00)) {
    for (const auto& r : p.rastro) {
      XmlElement e = g.addChild("rastro");
      campo(e, K::tcStr, "I81", "nLote", 1, 20, 1, r.nLote, "Número do Lote do medicamento");
      campo(e, K::tcDe3, "I82", "qLote", 0, 11, 1, r.qLote, "Quantidade de produto no Lote do medicamento");
      campo(e, K::tcDat, "I83", "dFab", 10, 10, 1, r.dFab, "Data de fabricação");
      campo(e, K::tcDat, "I84", "dVal", 10, 10, 1, r.dVal, "Data de validade");
      campo(e, K::tcStr, "I85", "cAgreg", 1, 20, 0, r.cAgreg, "Código de Agregação");
    }
    limite("I80", "rastro", "Numero do item", p.rastro.Count(), 500);
  }

  // The layout takes one kind of specific product per item (vehicle, medicine,
  // weapons, fuel or RECOPI paper); an item holding two is written as it is, and the
  // schema refuses it: the alert says why.
  {
    // Kinds are counted, not entries: three weapons add 1, so a vehicle with three weapons gives 2
    // and is alerted, while three weapons alone give 1. The chassis, med, arma and comb tests
    // match the conditions that write those groups below; a change to one has to be made to the
    // other.
    const int especificos = (core::trimControl(p.veicProd.chassi).empty() ? 0 : 1) + (p.med.Count() > 0 ? 1 : 0) +
                            (p.arma.Count() > 0 ? 1 : 0) + (p.comb.cProdANP >= 1 ? 1 : 0) +
                            (core::trimControl(p.nRECOPI).empty() ? 0 : 1);
    if (especificos > 1)
      alerta("J01", "prod", "Produto específico",
             "Mais de um grupo de produto específico (veicProd, med, arma, comb, nRECOPI); o leiaute admite um só");
  }

  // The chassis is what marks an item as a vehicle; other vehicle data without it is not written.
  if (!core::trimControl(p.veicProd.chassi).empty()) veicProd(g, p.veicProd);

  for (const auto& m : p.med) {
    XmlElement e = g.addChild("med");
    // The ANVISA code replaces the lot fields here, since from 4.00 the lots are in rastro. The
    // maximum price is common to both layouts and follows either branch.
    if (ver(4.00)) {
      campo(e, K::tcStr, "K01a", "cProdANVISA", 6, 13, 1, m.cProdANVISA, "Código de Produto da ANVISA");
      campo(e, K::tcStr, "K01b", "xMotivoIsencao", 1, 255, 0, m.xMotivoIsencao, "Código de Produto da ANVISA");
    } else {
      campo(e, K::tcStr, "K02", "nLote", 1, 20, 1, m.nLote, "Número do Lote do medicamento");
      campo(e, K::tcDe3, "K03", "qLote", 0, 11, 1, m.qLote, "Quantidade de produto no Lote do medicamento");
      campo(e, K::tcDat, "K04", "dFab", 10, 10, 1, m.dFab, "Data de fabricação");
      campo(e, K::tcDat, "K05", "dVal", 10, 10, 1, m.dVal, "Data de validade");
    }
    campo(e, K::tcDe2, "K06", "vPMC", 0, 15, 1, m.vPMC, "Preço Máximo ao Consumidor");
  }
  // The maximum drops from 500 entries to a single one with layout 4.00, where the lots no longer
  // need a med entry each.
  limite("K01", "med", "Numero do item", p.med.Count(), ver(4.00) ? 1 : 500);

  for (const auto& a : p.arma) {
    XmlElement e = g.addChild("arma");
    campo(e, K::tcStr, "L02", "tpArma", 1, 1, 1, tpArmaToStr(a.tpArma), "Indicador do tipo de arma de fogo");
    campo(e, K::tcStr, "L03", "nSerie", 1, 15, 1, a.nSerie, "Número de série");
    campo(e, K::tcStr, "L04", "nCano", 1, 15, 1, a.nCano, "Numero de série do cano");
    campo(e, K::tcStr, "L05", "descr", 1, 256, 1, a.descr, "Descrição completa");
  }
  limite("L01", "arma", "Numero do item", p.arma.Count(), 500);

  // A product code of 0 or below means the item is not fuel, so the rest of the fuel data is
  // ignored.
  if (p.comb.cProdANP >= 1) comb(g, p.comb);

  campo(g, K::tcStr, "L109", "nRECOPI", 20, 20, 0, p.nRECOPI, "Número do RECOPI");
  // The field is optional, so only a non-blank number is checked, and it is trimmed for the check.
  if (!core::trimControl(p.nRECOPI).empty() && !pd::validarRECOPI(core::trimControl(p.nRECOPI)))
    alerta("L109", "nRECOPI", "Número do RECOPI", "Conteúdo inválido");
}

// Called by prod only when the chassis is not blank. The fields go out in layout order, all with
// occurrence 1, and none is validated here beyond the sizes passed to campo.
void NFeWriterImpl::veicProd(XmlElement prod, const TveicProd& v) {
  XmlElement g = prod.addChild("veicProd");
  campo(g, K::tcStr, "J02", "tpOp", 1, 1, 1, tpOpToStr(v.tpOP), "Tipo da operação");
  campo(g, K::tcStr, "J03", "chassi", 17, 17, 1, v.chassi, "Número do chassi");
  campo(g, K::tcStr, "J04", "cCor", 1, 4, 1, v.cCor, "Cor do Veículo");
  campo(g, K::tcStr, "J05", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor");
  campo(g, K::tcStr, "J06", "pot", 1, 4, 1, v.pot, "Potência Motor");
  // The same value changes its tag name with layout 2.00, as does the traction capacity below.
  campo(g, K::tcStr, "J07", ver(2.00) ? "cilin" : "CM3", 4, 4, 1, v.Cilin, "Cilindradas");
  campo(g, K::tcStr, "J08", "pesoL", 0, 9, 1, v.pesoL, "Peso Líquido (em kg)");
  campo(g, K::tcStr, "J09", "pesoB", 0, 9, 1, v.pesoB, "Peso Bruto (em kg)");
  campo(g, K::tcStr, "J10", "nSerie", 0, 9, 1, v.nSerie, "Número de série");
  campo(g, K::tcStr, "J11", "tpComb", 1, 2, 1, v.tpComb, "Tipo de combustível");
  campo(g, K::tcStr, "J12", "nMotor", 0, 21, 1, v.nMotor, "Número de Motor");
  campo(g, K::tcStr, "J13", ver(2.00) ? "CMT" : "CMKG", 9, 9, 1, v.CMT, "Capacidade Máxima de Tração");
  campo(g, K::tcStr, "J14", "dist", 0, 4, 1, v.dist, "Distância entre os eixos");
  campo(g, K::tcInt, "J16", "anoMod", 0, 4, 1, v.anoMod, "Ano do Modelo de Fabricação");
  campo(g, K::tcInt, "J17", "anoFab", 0, 4, 1, v.anoFab, "Ano de Fabricação");
  campo(g, K::tcStr, "J18", "tpPint", 0, 1, 1, v.tpPint, "Tipo de Pintura");
  campo(g, K::tcInt, "J19", "tpVeic", 0, 2, 1, v.tpVeic, "Tipo de Veículo");
  campo(g, K::tcInt, "J20", "espVeic", 0, 1, 1, v.espVeic, "Espécie de veículo");
  campo(g, K::tcStr, "J21", "VIN", 0, 1, 1, v.VIN, "Condição do VIN");
  campo(g, K::tcStr, "J22", "condVeic", 0, 1, 1, condVeicToStr(v.condVeic), "Condições do Veículo");
  campo(g, K::tcStr, "J23", "cMod", 0, 6, 1, v.cMod, "Modelo do Veículo");
  // The last three fields came with 2.00 and close the group.
  if (ver(2.00)) {
    campo(g, K::tcStr, "J24", "cCorDENATRAN", 0, 2, 1, v.cCorDENATRAN, "Código da Cor DENATRAN");
    campo(g, K::tcInt, "J25", "lota", 1, 3, 1, v.lota, "Indicador de lotação");
    campo(g, K::tcInt, "J26", "tpRest", 1, 1, 1, v.tpRest, "Restrição");
  }
}

// Called by prod only for a positive product code. Layout 4.00 replaces the gas percentage with a
// description and, for one product, the GLP shares. After that the method takes one of two
// endings: consumption state, pump and origin data, or the ICMS amounts of the oldest layouts.
void NFeWriterImpl::comb(XmlElement prod, const TComb& c) {
  XmlElement g = prod.addChild("comb");
  campo(g, K::tcInt, "L102", "cProdANP", 9, 9, 1, c.cProdANP, "Código do produto ANP");
  if (ver(4.00)) {
    campo(g, K::tcStr, "LA03", "descANP", 2, 95, 1, c.descANP, "Descrição do produto conforme ANP");
    // The GLP composition applies to this one product code; for other fuels the percentages and
    // the starting value are not written.
    if (c.cProdANP == 210203001) {
      auto pct = [&](const char* id, const char* tag, const dec4& v, const char* desc) {
        // Exactly 100 needs its own format: with four decimals it would be 100.0000, eight
        // characters against the maximum of 7, while two decimals give 100.00, six characters. A
        // share of 99.5 stays at four decimals as 99.5000. The occurrence also changes, to 0 for
        // 100 and 1 otherwise.
        bool hundred = v == dec4::fromUnits(100);
        campo(g, hundred ? K::tcDe2 : K::tcDe4, id, tag, 1, 7, hundred ? 0 : 1, v, desc);
      };
      pct("LA03a", "pGLP", c.pGLP, "Percentual do GLP derivado do petróleo no produto GLP");
      pct("LA03b", "pGNn", c.pGNn, "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
      pct("LA03c", "pGNi", c.pGNi, "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
      campo(g, K::tcDe2, "LA03d", "vPart", 1, 15, 0, c.vPart, "Valor de partida");
    }
  } else {
    campo(g, K::tcDe4, "L102a", "pMixGN", 0, 6, 0, c.pMixGN, "Percentual de Gás Natural");
  }
  if (!core::trimControl(c.CODIF).empty())
    campo(g, K::tcEsp, "L103", "CODIF", 0, 21, 1, c.CODIF, "Código de autorização / registro do CODIF");
  // Zero means no ambient-temperature quantity was given, and the tag is left out.
  if (!isZero(c.qTemp))
    campo(g, K::tcDe4, "L104", "qTemp", 1, 16, 1, c.qTemp, "Quantidade de combustível faturada à temperatura ambiente.");

  // A lambda because the two endings below need the group at different places: after UFCons in
  // one, before ICMSComb in the other. One positive amount is enough to write all three fields;
  // with none there is no CIDE element.
  auto cide = [&] {
    if (!positive(c.CIDE.qBCProd) && !positive(c.CIDE.vAliqProd) && !positive(c.CIDE.vCIDE)) return;
    XmlElement e = g.addChild("CIDE");
    campo(e, K::tcDe4, "L106", "qBCProd", 1, 16, 1, c.CIDE.qBCProd, "BC da CIDE");
    campo(e, K::tcDe4, "L107", "vAliqProd", 1, 15, 1, c.CIDE.vAliqProd, "Valor da alíquota (em reais)");
    campo(e, K::tcDe2, "L108", "vCIDE", 1, 15, 1, c.CIDE.vCIDE, "Valor da CIDE");
  };
  // True when none of the eight ICMS amounts is positive. It matters only below layout 2.00.
  bool noIcms = !positive(c.ICMS.vBCICMS) && !positive(c.ICMS.vICMS) && !positive(c.ICMS.vBCICMSST) &&
                !positive(c.ICMS.vICMSST) && !positive(c.ICMSInter.vBCICMSSTDest) &&
                !positive(c.ICMSInter.vICMSSTDest) && !positive(c.ICMSCons.vBCICMSSTCons) &&
                !positive(c.ICMSCons.vICMSSTCons);
  // From 2.00 this branch is taken whatever the amounts are, so ICMS values left in the fuel data
  // are not written. With a vBCICMS of 100, layout 1.10 goes to the other branch and layout 2.00
  // stays here.
  if (ver(2.00) || noIcms) {
    campo(g, K::tcStr, "L120", "UFCons", 2, 2, 1, c.UFcons, "Sigla da UF de consumo");
    if (!pd::validarUF(c.UFcons)) alerta("L120", "UFcons", "Sigla da UF de consumo", "Conteúdo inválido");
    cide();
    // The pump readings hang on the nozzle number; 0 means there are none.
    if (c.encerrante.nBico > 0) {
      XmlElement e = g.addChild("encerrante");
      campo(e, K::tcInt, "LA12", "nBico", 1, 3, 1, c.encerrante.nBico, "Número de identificação do bico");
      campo(e, K::tcInt, "LA13", "nBomba", 1, 3, 0, c.encerrante.nBomba, "Número de identificação da bomba");
      campo(e, K::tcInt, "LA14", "nTanque", 1, 3, 1, c.encerrante.nTanque, "Número de identificação do tanque");
      campo(e, K::tcDe3, "LA15", "vEncIni", 1, 15, 1, c.encerrante.vEncIni, "Valor do Encerrante no início do abastecimento");
      campo(e, K::tcDe3, "LA16", "vEncFin", 1, 15, 1, c.encerrante.vEncFin, "Valor do Encerrante no final do abastecimento");
    }
    campo(g, K::tcDe4, "LA17", "pBio", 1, 7, 0, c.pBio, "Percentual do índice de mistura do Biodiesel");
    // A product can list several origins; the loop adds one origComb per entry and nothing for an
    // empty list.
    for (const auto& o : c.origComb) {
      XmlElement e = g.addChild("origComb");
      campo(e, K::tcStr, "LA19", "indImport", 1, 1, 1, indImportToStr(o.indImport));
      campo(e, K::tcInt, "LA20", "cUFOrig", 2, 2, 1, o.cUFOrig);
      campo(e, K::tcDe4, "LA21", "pOrig", 1, 7, 1, o.pOrig);
    }
    limite("LA18", "origComb", "", c.origComb.Count(), 30);
  } else {
    cide();
    XmlElement e = g.addChild("ICMSComb");
    campo(e, K::tcDe2, "L110", "vBCICMS", 1, 15, 1, c.ICMS.vBCICMS, "BC do ICMS");
    campo(e, K::tcDe2, "L111", "vICMS", 1, 15, 1, c.ICMS.vICMS, "Valor do ICMS");
    campo(e, K::tcDe2, "L112", "vBCICMSST", 1, 15, 1, c.ICMS.vBCICMSST, "BC do ICMS ST retido");
    campo(e, K::tcDe2, "L113", "vICMSST", 1, 15, 1, c.ICMS.vICMSST, "Valor do ICMS Substituição Tributaria");
    // ICMSInter and ICMSCons are added to comb beside ICMSComb, not inside it. Each appears only
    // when it has something to say.
    if (positive(c.ICMSInter.vBCICMSSTDest) || positive(c.ICMSInter.vICMSSTDest)) {
      XmlElement i = g.addChild("ICMSInter");
      campo(i, K::tcDe2, "L115", "vBCICMSSTDest", 1, 15, 1, c.ICMSInter.vBCICMSSTDest, "BC do ICMS ST da UF de destino");
      campo(i, K::tcDe2, "L116", "vICMSSTDest", 1, 15, 1, c.ICMSInter.vICMSSTDest,
            "Valor do ICMS Substituição Tributaria da UF de Destino");
    }
    // Besides the two amounts, a consumption state alone is enough to open this group, and its
    // amounts then go out even at zero.
    if (positive(c.ICMSCons.vBCICMSSTCons) || positive(c.ICMSCons.vICMSSTCons) ||
        !core::trimControl(c.ICMSCons.UFcons).empty()) {
      XmlElement i = g.addChild("ICMSCons");
      campo(i, K::tcDe2, "L118", "vBCICMSSTCons", 1, 15, 1, c.ICMSCons.vBCICMSSTCons, "Valor do ICMS ST da UF de consumo");
      campo(i, K::tcDe2, "L119", "vICMSSTCons", 1, 15, 1, c.ICMSCons.vICMSSTCons,
            "Valor do ICMS Substituição Tributaria da UF de Consumo");
      campo(i, K::tcStr, "L120", "UFCons", 2, 2, 1, c.ICMSCons.UFcons, "Sigla da UF de consumo");
      if (!pd::validarUF(c.ICMSCons.UFcons)) alerta("L120", "UFcons", "Sigla da UF de consumo", "Conteúdo inválido");
    }
  }
}

// Decides which tax groups an item gets. The ICMS and ISSQN branches exclude each other, while the
// IBS and CBS group is handed over in every case.
void NFeWriterImpl::imposto(XmlElement det, std::size_t index) {
  TDetCollectionItem& item = nfe_.Det[index];
  XmlElement g = det.addChild("imposto");
  campo(g, K::tcDe2, "M02", "vTotTrib", 1, 15, 0, item.Imposto.vTotTrib, "Valor Aproximado Total de Tributos");
  const TIde& ide = nfe_.Ide;
  // Credit and debit notes normally carry no classic taxes, as the next condition shows.
  bool nota = ide.finNFe == TpcnFinalidadeNFe::fnCredito || ide.finNFe == TpcnFinalidadeNFe::fnDebito;
  // An ordinary note passes the first part; a credit or debit note passes only with the tcRetorno
  // type. Either way a government purchase marked as receipt of payment switches the taxes off. An
  // ordinary note with that mark therefore gets vTotTrib and the IBSCBS call, but no ICMS or PIS.
  bool taxes = (!nota || ide.tpNFCredito == TtpNFCredito::tcRetorno) &&
               ide.gCompraGov.tpOperGov != TtpOperGov::togRecebimentoPag;
  if (taxes) {
    const TISSQN& s = item.Imposto.ISSQN;
    // An item is a service when the ISSQN situation is filled, or when it has a service code in a
    // layout above 3.00. The comparison is strict: 3.00 fails it and 3.10 passes.
    bool servico = s.cSitTrib != TpcnISSQNcSitTrib::ISSQNcSitTribVazio || (versao_ > 3.00 + 1e-9 && !s.cListServ.empty());
    if (servico) {
      // IPI stands before ISSQN and is offered for services only from 3.00; for goods it follows
      // ICMS in every layout.
      if (ver(3.00)) ipi(g, index);
      issqn(g, index);
    } else {
      icms(g, index);
      ipi(g, index);
      ii(g, index);
    }
    pis(g, index);
    pisst(g, index);
    cofins(g, index);
    cofinsst(g, index);
    // The destination-state share is written only with a positive interstate percentage.
    if (positive(item.Imposto.ICMSUFDest.pICMSInterPart)) icmsUFDest(g, index);
  }
  // Outside the condition, so notes without the classic taxes still reach this group.
  ibscbs(g, item.Imposto.IBSCBS);
}

}  // namespace orvane::dfe::nfe
