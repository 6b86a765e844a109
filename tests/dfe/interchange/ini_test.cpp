// The NF-e INI interchange: the writer's frame and value forms, the reader's aliases,
// stop tests and defaults, its errors, and the round trip of every fixture document.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/text.h"
#include "dfe/nfe/interchange/inireader.h"
#include "dfe/nfe/interchange/iniwriter.h"
#include "dfe/nfe/notafiscal.h"
#include "tests/dfe/interchange/interchange_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
using orvane::core::Currency;
using orvane::core::DateTime;
namespace t = orvane::testdfe;

namespace {

// Exceptions of the writer pass straight through; the refusal tests catch them with t::error and
// compare the text.
std::string ini(const TNFe& n) { return TNFeIniWriter(n).GravarIni(); }

// Reads into a fresh document, so a value found in it comes from the text or from the reader's own
// defaults. The reader's Ambiente is left as constructed.
TNFe read(const std::string& text) {
  TNFe n;
  TNFeIniReader r(n);
  r.LerIni(text);
  return n;
}

// The value of a key of a section of a written text ("" when absent).
std::string key(const std::string& text, const std::string& section, const std::string& k) {
  // The header is matched with its exact case and its CRLF, so the writer's spelling has to be
  // given: "NFRef001" finds the section where "NFref001" does not.
  std::size_t s = text.find("[" + section + "]\r\n");
  // The two markers keep three results apart: "<no section>", "<no key>", and "" for a key that is
  // written with an empty value. Many checks below depend on that difference.
  if (s == std::string::npos) return "<no section>";
  // The body runs from the header up to the line break before the next header. For
  // "[A]\r\nx=1\r\n[B]" it is "[A]\r\nx=1".
  std::size_t end = text.find("\r\n[", s + 1);
  std::string body = text.substr(s, end == std::string::npos ? std::string::npos : end - s);
  // The line break in front and the "=" behind make the whole name match, so asking for "vBC" does
  // not stop at "vBCST". The header kept in the body gives the first key its line break too.
  std::size_t p = body.find("\r\n" + k + "=");
  if (p == std::string::npos) return "<no key>";
  // The 3 stands for CR, LF and "=". In "[A]\r\nx=1" the match for "x" is at 3, so the value
  // starts at 3 + 3 + 1 = 7. For the last key no line break follows; the length is then huge and
  // substr cuts it to the rest of the text.
  p += 3 + k.size();
  return body.substr(p, body.find("\r\n", p) - p);
}

// The fields the INI layout does not carry back, cleared on both sides.
void dropLost(TNFe& n) {
  // Whatever is cleared here drops out of the final comparison of the round trip test, so a field
  // belongs in this list only when the text really cannot bring it back.
  n.procNFe = TProcNFe();
  n.signature = TSignature();
  n.infPAA = TinfPAA();
  n.Ide.cDV = 0;
  n.Ide.hSaiEnt = DateTime();
  n.Ide.dhEmiOffset.reset();
  n.Ide.dhSaiEntOffset.reset();
  n.Ide.dhContOffset.reset();
  n.infRespTec.idCSRT = 0;
  n.infRespTec.hashCSRT.clear();
  for (auto& d : n.Det) d.Prod.nItem = 0;
}

}  // namespace

// Two comparisons complement each other. Writing the read document again must give the same text,
// which catches a written key the reader ignores. Comparing the documents themselves catches a
// field the writer never writes, which no comparison of texts could show.
TEST(NFeIni, EveryFixtureDocumentReadsBackFieldByField) {
  for (auto& [name, src] : t::interchangeDocuments()) {
    SCOPED_TRACE(name + " " + src.infNFe.ID);
    // The layout reads no fiscal printer's model under the writer's key, and no export
    // data whose UFembarq key is empty: those the text cannot bring back.
    for (auto& r : src.Ide.NFref) r.RefECF.modelo = TpcnECFModRef::ECFModRefVazio;
    if (src.exporta.UFembarq.empty()) src.exporta = TExporta();
    std::string text;
    ASSERT_NO_THROW(text = ini(src));
    TNFe back;
    TNFeIniReader r(back);
    // The environment is handed over before reading, as the enum's number plus one. dropLost does
    // not clear tpAmb, so the comparison of the documents at the end covers it as well.
    r.Ambiente = static_cast<int>(src.Ide.tpAmb) + 1;
    ASSERT_NO_THROW(r.LerIni(text)) << name;
    // The identifier is not read back; with it, the text of what was read is the
    // writer's text: every key came back.
    EXPECT_TRUE(back.infNFe.ID.empty());
    // The writer refuses a document without a valid key in its identifier, so the identifier has
    // to be put back before the second text can be written.
    back.infNFe.ID = src.infNFe.ID;
    EXPECT_EQ(ini(back), text) << name;
    dropLost(src);
    dropLost(back);
    EXPECT_TRUE(back == src) << name;
  }
}

// Pins the exact text forms, which other programs read. Much of it concerns what happens to empty
// data: some is written as a default value, some as an empty value, and some drops its key or its
// whole section, and key() tells these apart.
TEST(NFeIni, WriterFrameValueFormsAndConditions) {
  TNFe n = t::viaXml(55, [](TNFe& d) {
    d.Det[0].Prod.qCom = t::C("1234.5");
    d.Ide.NFref.New().refNFe = "35250612345678000195550010000012341102030405";
    d.Ide.NFref.New();  // nothing identifying: no section and no index
    d.Ide.NFref.New().refCTe = "35250612345678000195570010000012341102030405";
    // This is the fourth reference added, but the third that identifies a document; the section
    // numbers checked further down depend on that.
    TNFrefCollectionItem& ecf = d.Ide.NFref.New();
    ecf.RefECF.modelo = TpcnECFModRef::ECFModRef2D;
    ecf.RefECF.nECF = "7";
    ecf.RefECF.nCOO = "123456";
    d.autXML.New().CNPJCPF = "11222333000181";
  });
  n.Retirada.CNPJCPF = "11222333000181";
  std::string text = ini(n);
  EXPECT_EQ(text.substr(0, 10), "[infNFe]\r\n");
  // Sections follow one another without a blank line between them.
  EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
  // The first LF must come right after the first CR: in "[infNFe]\r\n" they are at 9 and 8. A bare
  // LF before it would fail here.
  EXPECT_EQ(text.find('\n', 0), text.find("\r\n") + 1);
  // Numbers are written in their shortest form, so version 4.00 becomes "4", and decimals take a
  // comma without a thousands separator, as in the quantity 1234,5 on the next line.
  EXPECT_EQ(key(text, "infNFe", "Versao"), "4");
  EXPECT_EQ(key(text, "Produto001", "qCom"), "1234,5");
  // A default date is not left out: it is written as 30/12/1899, and a key that carries a time,
  // such as dhCont, adds 00:00:00.
  EXPECT_EQ(key(text, "Identificacao", "dPrevEntrega"), "30/12/1899");
  EXPECT_EQ(key(text, "Identificacao", "dhEmi"), "10/06/2025 10:30:00");
  EXPECT_EQ(key(text, "Identificacao", "dhCont"), "30/12/1899 00:00:00");
  EXPECT_EQ(key(text, "Identificacao", "tpemis"), "1");
  EXPECT_EQ(key(text, "Identificacao", "tpEnteGov"), "<no key>");
  // The numbering closes over the empty reference. Added in the order NFe, empty, CTe, ECF, the
  // documents become NFRef001, NFRef002 and NFRef003, and no NFRef004 exists.
  EXPECT_EQ(key(text, "NFRef001", "Tipo"), "NFe");
  EXPECT_EQ(key(text, "NFRef002", "Tipo"), "CTe");
  EXPECT_EQ(key(text, "NFRef003", "Tipo"), "ECF");
  EXPECT_EQ(key(text, "NFRef003", "modelo"), "2D");
  EXPECT_EQ(key(text, "NFRef004", "Tipo"), "<no section>");
  EXPECT_EQ(key(text, "autXML01", "CNPJCPF"), "11222333000181");
  EXPECT_EQ(key(text, "Destinatario", "idEstrangeiro"), "<no key>");
  // Only the document number of the place was filled. That is enough for the section, and its
  // other keys are then written with empty values instead of being left out.
  EXPECT_EQ(key(text, "Retirada", "xLgr"), "");
  EXPECT_EQ(key(text, "Retirada", "xNome"), "") << "every field of a place is written";
  EXPECT_EQ(key(text, "Produto001", "IndTot"), "1");
  EXPECT_EQ(key(text, "Produto001", "nItem"), "1");
  // Some item groups are written even with nothing but zeros in them, as here, while IPI and II
  // below leave no section at all.
  EXPECT_EQ(key(text, "CIDE001", "qBCprod"), "0");
  EXPECT_EQ(key(text, "DFeReferenciado001", "nItem"), "0");
  EXPECT_EQ(key(text, "ICMSUFDEST001", "vBCUFDest"), "0");
  EXPECT_EQ(key(text, "PIS001", "CST"), "01");
  EXPECT_EQ(key(text, "IPI001", "CST"), "<no section>");
  EXPECT_EQ(key(text, "II001", "ValorBase"), "<no section>");
  EXPECT_EQ(key(text, "Fatura", "nFat"), "");
  EXPECT_EQ(key(text, "cana", "safra"), "");
  EXPECT_EQ(key(text, "pag001", "vTroco"), "0");
  EXPECT_EQ(key(text, "procNFe", "nProt"), "<no section>");
  // PIS and COFINS carry only the values of their CST: none for 04, the quantity form for 03.
  TNFe byCst = n;
  // Amounts the situation does not use are filled on purpose, so that their absence is due to the
  // CST and not to a zero. PIS 04 holds 100 in vBC and vPIS and writes neither; COFINS 03 holds 7
  // in both vBC and qBCProd and writes only qBCProd.
  TImposto& tax = byCst.Det[0].Imposto;
  tax.PIS.CST = TCSTPis::pis04;
  tax.PIS.vBC = tax.PIS.vPIS = t::C("100");
  tax.COFINS.CST = TCSTCofins::cof03;
  tax.COFINS.vBC = tax.COFINS.qBCProd = t::C("7");
  std::string cst = ini(byCst);
  EXPECT_EQ(key(cst, "PIS001", "CST"), "04");
  for (const char* k : {"vBC", "pPIS", "qBCProd", "vAliqProd", "vPIS"}) EXPECT_EQ(key(cst, "PIS001", k), "<no key>") << k;
  EXPECT_EQ(key(cst, "COFINS001", "qBCProd"), "7");
  EXPECT_EQ(key(cst, "COFINS001", "vBC"), "<no key>");
  EXPECT_EQ(key(cst, "COFINS001", "pCOFINS"), "<no key>");
  // The reader's NFref001 is the writer's NFRef001; every reference that identifies a
  // document comes back, the ECF one with its model.
  TNFe back = read(text);
  // Stops here on a wrong count, because the lines below index the list. The empty reference is
  // gone for good: four went in and three come back.
  ASSERT_EQ(back.Ide.NFref.Count(), 3u);
  EXPECT_EQ(back.Ide.NFref[0].refNFe, "35250612345678000195550010000012341102030405");
  EXPECT_EQ(back.Ide.NFref[1].refCTe, "35250612345678000195570010000012341102030405");
  EXPECT_EQ(back.Ide.NFref[2].RefECF.modelo, TpcnECFModRef::ECFModRef2D);
  EXPECT_EQ(back.Ide.NFref[2].RefECF.nCOO, "123456");
  EXPECT_EQ(back.Det[0].Prod.qCom, t::C("1234.5"));
  EXPECT_EQ(back.Retirada.CNPJCPF, "11222333000181") << "a place given by its document alone comes back";
}

// An export member with only its registration (no drawback) is written and read back;
// an empty one takes no index and ends nothing.
TEST(NFeIni, ExportMembersWithoutADrawbackSurviveTheRoundTrip) {
  TNFe n = t::viaXml(55, [](TNFe& d) {
    // The base item's export members are cleared first, so the numbers checked below belong to the
    // three members added here.
    auto& e = d.Det[0].Prod.detExport;
    e.Clear();
    TdetExportCollectionItem& a = e.New();
    a.nRE = "123456789012";
    a.chNFe = "35250612345678000195550010000012341102030405";
    a.qExport = t::C("5");
    // This empty member stands between two filled ones. Written under a number of its own it could
    // end the reader's loop and lose the one after it.
    e.New();
    e.New().nDraw = "20250000001";
  });
  std::string text = ini(n);
  // The section number is the item in three digits followed by the member in three digits. The
  // first and third members therefore become 001001 and 001002.
  EXPECT_EQ(key(text, "detExport001001", "nRe"), "123456789012");
  EXPECT_EQ(key(text, "detExport001002", "nDraw"), "20250000001");
  EXPECT_EQ(key(text, "detExport001003", "nDraw"), "<no section>");
  TNFe back = read(text);
  const auto& e = back.Det[0].Prod.detExport;
  // Two members come back from three, in their order; the one without data is not restored as an
  // empty entry.
  ASSERT_EQ(e.Count(), 2u);
  EXPECT_EQ(e[0].chNFe, "35250612345678000195550010000012341102030405");
  EXPECT_EQ(e[0].qExport, t::C("5"));
  EXPECT_EQ(e[1].nDraw, "20250000001");
}

// A batch, NVE code or import declaration without its key, or an instalment without its
// number, cannot end the group for the members after it.
TEST(NFeIni, MembersAfterOneWithoutItsKeySurviveTheRoundTrip) {
  TNFe n = t::viaXml(55);
  TProd& p = n.Det[0].Prod;
  // For each group the member without its key comes first or in the middle, never last, because
  // only a member after it can show that the group goes on.
  p.rastro.Clear();
  p.rastro.New().nLote = "L1";
  // This batch has a quantity but no lot number, so it is left out together with its 3. L3 moves
  // up and is written as Rastro001002.
  p.rastro.New().qLote = t::C("3");
  TRastroCollectionItem& l3 = p.rastro.New();
  l3.nLote = "L3";
  l3.qLote = t::C("7");
  p.NVE.Clear();
  p.NVE.New();
  p.NVE.New().NVE = "AA0001";
  p.DI.Clear();
  p.DI.New();
  p.DI.New().nDi = "DI2";
  // An instalment's number is optional: one without it is an instalment all the same.
  n.Cobr.Dup.Clear();
  // Unlike the groups above, nothing is dropped here: the instalment of 50 keeps its place as the
  // first of two, with the value as its only field.
  n.Cobr.Dup.New().vDup = t::C("50");
  TDupCollectionItem& d2 = n.Cobr.Dup.New();
  d2.nDup = "002";
  d2.vDup = t::C("60");
  const std::string text = ini(n);
  // Checks the renumbering in the text itself, so that a failure can be traced to the writer
  // before the reader comes into play.
  EXPECT_EQ(key(text, "Rastro001002", "nLote"), "L3");
  EXPECT_EQ(key(text, "Rastro001003", "nLote"), "<no section>");
  TNFe back = read(text);
  const TProd& b = back.Det[0].Prod;
  ASSERT_EQ(b.rastro.Count(), 2u);
  EXPECT_EQ(b.rastro[1].nLote, "L3");
  EXPECT_EQ(b.rastro[1].qLote, t::C("7"));
  ASSERT_EQ(b.NVE.Count(), 1u);
  EXPECT_EQ(b.NVE[0].NVE, "AA0001");
  ASSERT_EQ(b.DI.Count(), 1u);
  EXPECT_EQ(b.DI[0].nDi, "DI2");
  ASSERT_EQ(back.Cobr.Dup.Count(), 2u);
  EXPECT_EQ(back.Cobr.Dup[0].vDup, t::C("50"));
  EXPECT_EQ(back.Cobr.Dup[1].nDup, "002");
  EXPECT_EQ(back.Cobr.Dup[1].vDup, t::C("60"));
}

// A medicine of a layout before 4.00 is written by its lot, without the ANVISA code,
// and still comes back.
TEST(NFeIni, MedicinesOfAnOlderLayoutSurviveTheRoundTrip) {
  TNFe n = t::viaXml(55);
  // The version decides how a medicine is written. It is set after the base document is built and
  // before the writer runs.
  n.infNFe.Versao = 3.10;
  auto& m = n.Det[0].Prod.med;
  m.Clear();
  TMedCollectionItem& a = m.New();
  a.nLote = "L-01";
  a.qLote = t::C("2");
  a.vPMC = t::C("12.5");
  // A lot number alone, without quantity or price, is enough for a medicine to be written and read
  // back.
  m.New().nLote = "L-02";
  std::string text = ini(n);
  // The answer "<no key>" also proves that the section itself was written; a dropped medicine
  // would give "<no section>".
  EXPECT_EQ(key(text, "Medicamento001001", "cProdANVISA"), "<no key>");
  TNFe back = read(text);
  ASSERT_EQ(back.Det[0].Prod.med.Count(), 2u);
  EXPECT_EQ(back.Det[0].Prod.med[0].nLote, "L-01");
  EXPECT_EQ(back.Det[0].Prod.med[0].vPMC, t::C("12.5"));
  EXPECT_EQ(back.Det[0].Prod.med[1].nLote, "L-02");
}

// Export data with only the state of leaving the country, and a purchase with only
// its order, come back.
TEST(NFeIni, ExportAndPurchaseWithOneFieldSurviveTheRoundTrip) {
  TNFe n = t::viaXml(55, [](TNFe& d) {
    // Both groups are reset before they are filled, so no value of the base document can help the
    // reader to recognise them.
    d.exporta = TExporta();
    d.exporta.UFSaidaPais = "SP";
    d.exporta.xLocExporta = "SANTOS";
    d.compra = TCompra();
    d.compra.xPed = "PED-77";
  });
  TNFe back = read(ini(n));
  EXPECT_EQ(back.exporta.UFSaidaPais, "SP");
  EXPECT_EQ(back.exporta.xLocExporta, "SANTOS");
  EXPECT_EQ(back.compra.xPed, "PED-77");
}

// An IPI group not yet given its framing code (the XML writer fills in 999 as it
// writes), a service on a zero base and a delivery place without a document come back;
// a group of defaults alone is still left out.
TEST(NFeIni, AnIpiWithoutItsFramingCodeAnIIOnAZeroBaseAndAPlaceWithoutADocumentSurviveTheRoundTrip) {
  // The first half fills each group with just enough to be worth keeping, leaving out the field
  // one would expect to identify it. The second half is the counterpart: the same kind of group at
  // its defaults must leave no section behind.
  TNFe n = t::viaXml(55);
  TIPI& ipi = n.Det[0].Imposto.IPI;
  // Starting from an empty group guarantees that the framing code is blank; the CST and the
  // amounts alone have to carry the IPI through.
  ipi = TIPI();
  ipi.CST = TpcnCstIpi::ipi50;
  ipi.vBC = t::C("100");
  ipi.pIPI = t::C("5");
  ipi.vIPI = t::C("5");
  n.Det[0].Imposto.II = TII();
  // This is the only amount given. The base stays at zero, so the group has to be recognised by
  // something other than vBC.
  n.Det[0].Imposto.II.vDespAdu = t::C("12.5");
  // The two places cover opposite cases: the delivery has an address and no document, the pick-up
  // has a document and a name but no address.
  n.Entrega = TEntrega();
  n.Entrega.xLgr = "RUA DAS FLORES";
  n.Entrega.nro = "10";
  n.Entrega.UF = "SP";
  n.Retirada = TRetirada();
  n.Retirada.CNPJCPF = "11222333000181";
  n.Retirada.xNome = "DEPOSITO";
  // A service not subject to the tax has a zero base and still is a service item.
  TISSQN& iss = n.Det[0].Imposto.ISSQN;
  // The service code, the town and the kind of ISS liability are given and no amount is set here,
  // so the section cannot depend on a base above zero.
  iss.cListServ = "01.01";
  iss.cMunFG = 3550308;
  iss.indISS = TpcnindISS::iiNaoIncidencia;
  TNFe back = read(ini(n));
  EXPECT_EQ(back.Det[0].Imposto.ISSQN.cListServ, "01.01");
  EXPECT_EQ(back.Det[0].Imposto.ISSQN.cMunFG, 3550308);
  EXPECT_EQ(back.Det[0].Imposto.ISSQN.indISS, TpcnindISS::iiNaoIncidencia);
  EXPECT_EQ(back.Retirada.CNPJCPF, "11222333000181");
  EXPECT_EQ(back.Retirada.xNome, "DEPOSITO");
  EXPECT_EQ(back.Det[0].Imposto.IPI.CST, TpcnCstIpi::ipi50);
  EXPECT_EQ(back.Det[0].Imposto.IPI.vBC, t::C("100"));
  EXPECT_EQ(back.Det[0].Imposto.IPI.vIPI, t::C("5"));
  EXPECT_EQ(back.Det[0].Imposto.II.vDespAdu, t::C("12.5"));
  EXPECT_EQ(back.Entrega.xLgr, "RUA DAS FLORES");
  EXPECT_EQ(back.Entrega.nro, "10");
  EXPECT_EQ(back.Entrega.UF, "SP");

  // Control document for the groups above: with defaults only, none of them may appear.
  TNFe plain = t::viaXml(55);
  plain.Det[0].Imposto.IPI = TIPI();
  plain.Det[0].Imposto.II = TII();
  plain.Entrega = TEntrega();
  const std::string text = ini(plain);
  // key() looks for the section before the key, so any key name would do in these three checks.
  EXPECT_EQ(key(text, "IPI001", "CST"), "<no section>");
  EXPECT_EQ(key(text, "ISSQN001", "vBC"), "<no section>");
  EXPECT_EQ(key(text, "Entrega", "xLgr"), "<no section>");
}

// PIS and COFINS of the other operations (49 to 99) carry their amounts as the XML does,
// and a substitution taxed by quantity has no base: neither may be lost on the way back.
TEST(NFeIni, ContributionsOfOtherOperationsAndSubstitutionByQuantitySurviveTheRoundTrip) {
  // The list takes both ends of the range, 49 and 99, and three situations in between, including
  // 50, where the second digit group starts again.
  for (TCSTPis cst : {TCSTPis::pis49, TCSTPis::pis50, TCSTPis::pis73, TCSTPis::pis98, TCSTPis::pis99}) {
    SCOPED_TRACE(CSTPISToStr(cst));
    TNFe n = t::viaXml(55);
    TImposto& imp = n.Det[0].Imposto;
    imp.PIS = TPIS();
    imp.PIS.CST = cst;
    // The amounts agree with each other: 200 at 1.65 percent gives 3.3.
    imp.PIS.vBC = t::C("200");
    imp.PIS.pPIS = t::C("1.65");
    imp.PIS.vPIS = t::C("3.3");
    imp.PISST = TPISST();
    // Only the quantity form is filled: 10 units at 0.5 give 5 for PIS, and below 10 at 0.8 give 8
    // for COFINS. The base stays at zero, so it cannot be the test for whether the substitution
    // exists.
    imp.PISST.qBCProd = t::C("10");
    imp.PISST.vAliqProd = t::C("0.5");
    imp.PISST.vPIS = t::C("5");
    imp.COFINSST = TCOFINSST();
    imp.COFINSST.qBCProd = t::C("10");
    imp.COFINSST.vAliqProd = t::C("0.8");
    imp.COFINSST.vCOFINS = t::C("8");
    TNFe back = read(ini(n));
    const TImposto& b = back.Det[0].Imposto;
    EXPECT_EQ(b.PIS.CST, cst);
    EXPECT_EQ(b.PIS.vBC, t::C("200"));
    EXPECT_EQ(b.PIS.vPIS, t::C("3.3"));
    EXPECT_EQ(b.PISST.qBCProd, t::C("10"));
    EXPECT_EQ(b.PISST.vPIS, t::C("5"));
    EXPECT_EQ(b.COFINSST.vAliqProd, t::C("0.8"));
    EXPECT_EQ(b.COFINSST.vCOFINS, t::C("8"));
  }
  // The other side of the rule: PIS 04 still writes its section, but with the CST and no base, and
  // a substitution at its defaults writes no section.
  TNFe untaxed = t::viaXml(55);
  untaxed.Det[0].Imposto.PIS = TPIS();
  untaxed.Det[0].Imposto.PIS.CST = TCSTPis::pis04;
  untaxed.Det[0].Imposto.PISST = TPISST();
  const std::string text = ini(untaxed);
  EXPECT_EQ(key(text, "PIS001", "CST"), "04");
  EXPECT_EQ(key(text, "PIS001", "vBC"), "<no key>");
  EXPECT_EQ(key(text, "PISST001", "vBc"), "<no section>");
}

// Both refusals come from the writer, before any reader is involved: one for an identifier that is
// no valid access key, the other for a group with more members than its section number has digits
// for.
TEST(NFeIni, WriterRefusesAnInvalidKeyAndAGroupPastItsWidth) {
  TNFe n = t::viaXml(55);
  // An empty identifier, one cut short, and two of full length, the last with 13 where the key
  // holds the month. All get the same message.
  const char* bad[] = {"", "NFe123", "NFe35250612345678000195550010000012341102030406",
                       "NFe35251312345678000195550010000012341102030405"};
  for (const char* id : bad) {
    // Each round changes a copy, so the bad identifier is the only difference from the base
    // document.
    TNFe b = n;
    b.infNFe.ID = id;
    EXPECT_EQ(t::error([&] { ini(b); }), "NFe Inconsistente para gerar INI. Chave Inválida.") << id;
  }
  TNFe many = n;
  // Two digits number at most 99 members, so the hundredth is the first that cannot be written.
  // This limit comes from the width of the number; the reader applies the layout's own limits
  // separately.
  for (int i = 0; i < 100; ++i) many.autXML.New().CNPJCPF = "11222333000181";
  EXPECT_EQ(t::error([&] { ini(many); }), "NFe com mais de 99 membros no grupo autXML: o layout INI não os comporta.");
  TNFe credits = n;
  // The presumed credit sections have a single digit after the item number, so nine fit and the
  // tenth is refused. The message names the group with its item, gCred001.
  for (int i = 0; i < 10; ++i) credits.Det[0].Prod.CredPresumido.New().cCredPresumido = "SP000001";
  EXPECT_NE(t::error([&] { ini(credits); }).find("gCred001"), std::string::npos);
}

TEST(NFeIni, ReaderTakesAliasesStopTestsAndDefaults) {
  // The state and town given here are also the source of defaults checked below, cUF 35 and cMunFG
  // 3550308. The lines end in LF alone, unlike the writer's CRLF, and are read all the same.
  const std::string head = "[infNFe]\nversao=4\n[Emitente]\nUF=SP\ncMun=3550308\n";
  struct Case {
    const char* name;
    std::string text;
    std::function<void(const TNFe&)> check;
  } cases[] = {
      {"decimal forms", head + "[Produto001]\ncProd=1\nqCom=1.234,56\nvUnCom=\nvProd= 1234,5 \n",
       [](const TNFe& n) {
         // With a comma present, the point is a thousands separator: "1.234,56" is 1234.56. Below,
         // an empty value reads as zero and the blanks around "1234,5" are ignored.
         EXPECT_EQ(n.Det[0].Prod.qCom, t::C("1234.56"));
         EXPECT_EQ(n.Det[0].Prod.vUnCom, 0);
         EXPECT_EQ(n.Det[0].Prod.vProd, t::C("1234.5"));
         EXPECT_EQ(n.Det[0].Prod.qTrib, t::C("1234.56"));  // defaults to qCom
         // The text has no nItem, and the item still gets number 1.
         EXPECT_EQ(n.Det[0].Prod.nItem, 1);
       }},
      {"ties to even", head + "[Produto001]\ncProd=1\nqCom=0,00005\nqTrib=0,00015\n",
       [](const TNFe& n) {
         // Currency keeps four decimals and rounds a tie to the even digit. 0.00005 lies midway
         // between 0.0000 and 0.0001 and goes to 0; 0.00015 lies midway between 0.0001 and 0.0002
         // and goes to 0.0002.
         EXPECT_EQ(n.Det[0].Prod.qCom, t::C("0"));
         EXPECT_EQ(n.Det[0].Prod.qTrib, t::C("0.0002"));
       }},
      {"escape", head + "[Identificacao]\nnatOp=VENDA \\x41\\x42 \\xE9\n",
       [](const TNFe& n) { EXPECT_EQ(n.Ide.natOp, "VENDA AB é"); }},
      {"items 1 to 3", head + "[Produto001]\ncProd=A\n[Produto002]\nCodigo=B\n[det003]\ncProd=\n[Produto004]\nxProd=E\n",
       [](const TNFe& n) {
         // An item counts when its code key is present, even with an empty value, as in det003.
         // Produto004 has a description but no code key, so the list ends at three. Both section
         // names and the alias Codigo share one numbering.
         ASSERT_EQ(n.Det.Count(), 3u);
         EXPECT_EQ(n.Det[1].Prod.cProd, "B");
         EXPECT_EQ(n.Det[2].Prod.cProd, "");
       }},
      {"det sections", head + "[det001]\ncProd=A\n[det002]\ncProd=B\n",
       [](const TNFe& n) { EXPECT_EQ(n.Det.Count(), 2u); }},
      {"NFref kinds", head +
                          "[NFref001]\nTipo=sat\nrefNFe=K1\n[NFref002]\nCNPJ=11222333000181\nModelo=1\ncUF=35\n"
                          "[NFref003]\nTipo=NFP\nCPF=12345678909\nCNPJ=11222333000181\nmod=04\n[NFref004]\nTipo=ECF\nmodelo=2B\nnCOO=9\n",
       [](const TNFe& n) {
         ASSERT_EQ(n.Ide.NFref.Count(), 4u);
         // The kind is compared without regard to case, and "sat" fills refNFe. The second
         // reference has no Tipo at all and is read as a paper note.
         EXPECT_EQ(n.Ide.NFref[0].refNFe, "K1");
         EXPECT_EQ(n.Ide.NFref[1].RefNF.CNPJ, "11222333000181");
         EXPECT_EQ(n.Ide.NFref[1].RefNF.modelo, 1);
         EXPECT_EQ(n.Ide.NFref[2].RefNFP.CNPJCPF, "11222333000181");  // the last present wins
         EXPECT_EQ(n.Ide.NFref[2].RefNFP.modelo, "04");
         EXPECT_EQ(n.Ide.NFref[3].RefECF.modelo, TpcnECFModRef::ECFModRef2B);  // the writer's "modelo"
         EXPECT_EQ(n.Ide.NFref[3].RefECF.nCOO, "9");
       }},
      {"identification defaults and aliases",
       head + "[ide]\nmod=55\nModelo=65\nCodigo=7\nNumero=12\nEmissao=01/02/2024\ndhEmi=05-03-2024 10:20:30-03:00\n",
       [](const TNFe& n) {
         // When a key and its older alias are both present, the first wins: mod=55 over Modelo=65,
         // and dhEmi over Emissao. Codigo and Numero are taken because the newer names are absent.
         EXPECT_EQ(n.Ide.modelo, 55);
         EXPECT_EQ(n.Ide.serie, 1);
         EXPECT_EQ(n.Ide.cNF, 7);
         EXPECT_EQ(n.Ide.nNF, 12);
         // Day first with dashes is accepted, so 05-03-2024 is 5 March. The zone is dropped and
         // the clock time stays at 10:20:30.
         EXPECT_EQ(n.Ide.dEmi, DateTime::fromCivil(2024, 3, 5, 10, 20, 30));
         EXPECT_EQ(n.Ide.cUF, 35);
         EXPECT_EQ(n.Ide.cMunFG, 3550308);
         EXPECT_EQ(n.Ide.finNFe, TpcnFinalidadeNFe::fnNormal);
         // Neither the text nor the caller sets the environment, so this is the reader's own
         // default: homologation.
         EXPECT_EQ(n.Ide.tpAmb, TZAZiTipoAmbiente::taHomologacao);
         EXPECT_EQ(n.Ide.verProc, "ZAZiNFe");
         EXPECT_EQ(n.Ide.gCompraGov.tpEnteGov, TtpEnteGov::tcgNenhum);
       }},
      {"issuer number kept", head + "[Emitente]\nxLgr=RUA\n",
       [](const TNFe& n) {
         // The second [Emitente] adds to the one in the common head. A street without a number
         // leaves the number empty, while the country falls back to 1058.
         EXPECT_EQ(n.Emit.EnderEmit.nro, "");
         EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
       }},
      {"autXML widths and digits", head + "[autXML001]\nCNPJ=11.222.333/0001-81\n[autXML02]\nCPF=123.456.789-09\n",
       [](const TNFe& n) {
         // The section number may have two or three digits, even mixed in one text, and the
         // punctuation of CNPJ and CPF is stripped.
         ASSERT_EQ(n.autXML.Count(), 2u);
         EXPECT_EQ(n.autXML[0].CNPJCPF, "11222333000181");
         EXPECT_EQ(n.autXML[1].CNPJCPF, "12345678909");
       }},
      {"PISST with Quantidade only", head + "[Produto001]\ncProd=1\n[PISST001]\nQuantidade=10\n",
       [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.PISST.qBCProd, t::C("10")); }},
      {"PIS CST 50 values read", head + "[Produto001]\ncProd=1\n[PIS001]\nCST=50\nvBC=100\n",
       [](const TNFe& n) {
         EXPECT_EQ(n.Det[0].Imposto.PIS.CST, TCSTPis::pis50);
         EXPECT_EQ(n.Det[0].Imposto.PIS.vBC, t::C("100"));
       }},
      {"ISSQN older key wins", head + "[Produto001]\ncProd=1\n[ISSQN001]\nValorBase=0\nvBC=50\ncMunFG=1\n",
       [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ISSQN.vBC, t::C("0")); }},
      {"ICMS by CSOSN", head + "[Produto001]\ncProd=1\n[ICMS001]\nCST=\nCSOSN=102\nOrigem=2\n",
       [](const TNFe& n) {
         // The CST key is there but empty, so the item is read by its CSOSN; Origem is the older
         // name of the origin key.
         EXPECT_EQ(n.Det[0].Imposto.ICMS.CSOSN, TCSOSNIcms::csosn102);
         EXPECT_EQ(n.Det[0].Imposto.ICMS.orig, TOrigemMercadoria::oeEstrangeiraAdquiridaBrasil);
       }},
      {"DI older number wins", head + "[Produto001]\ncProd=1\n[DI001001]\nNumeroDI=1\nnDi=2\n[adi001001001]\nnAdicao=3\n",
       [](const TNFe& n) {
         ASSERT_EQ(n.Det[0].Prod.DI.Count(), 1u);
         // NumeroDI=1 wins over nDi=2. For the addition, nSeqAdi is absent from the text and reads
         // 1, independent of the 3 in nAdicao.
         EXPECT_EQ(n.Det[0].Prod.DI[0].nDi, "1");
         ASSERT_EQ(n.Det[0].Prod.DI[0].adi.Count(), 1u);
         EXPECT_EQ(n.Det[0].Prod.DI[0].adi[0].nSeqAdi, 1);
       }},
      {"totals aliases", head + "[Total]\nValorNota=10\n[ISSQNtot]\ncRegTrib=\n[gIBSUFTot]\nvIBSUF=5\n",
       [](const TNFe& n) {
         EXPECT_EQ(n.Total.ICMSTot.vNF, t::C("10"));
         EXPECT_EQ(n.Total.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSNenhum);
         // The 5 under [gIBSUFTot] is not taken: this text has no [IBSCBSTot] section, and the
         // total stays at zero.
         EXPECT_EQ(n.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF, 0);
       }},
      {"volumes, seals and change", head +
                                        "[Volume001]\nMarca=ACME\n[lacres001001]\nnLacre=L1\n[Lacre001001]\nnLacre=L2\n"
                                        "[pag001]\ntPag=01\nvTroco=5\n[pag002]\ntPag=\n",
       [](const TNFe& n) {
         ASSERT_EQ(n.Transp.Vol.Count(), 1u);
         EXPECT_EQ(n.Transp.Vol[0].marca, "ACME");
         // Both spellings of the seal section carry the number 001001; "lacres" is the one that
         // counts, so the seal is L1 and not L2.
         EXPECT_EQ(n.Transp.Vol[0].Lacres[0].nLacre, "L1");
         // A payment with an empty tPag does not count, so one remains. The change is written in
         // the first payment's section but belongs to the whole group.
         EXPECT_EQ(n.pag.Count(), 1u);
         EXPECT_EQ(n.pag.vTroco, t::C("5"));
       }},
      {"closing groups", head +
                             "[obsCont001]\nxCampo=A\n[InfAdic002]\nCampo=B\n[exporta]\nUFSaidaPais=SP\n[compra]\nxPed=P1\n"
                             "[defensivo01]\nnReceituario=R1\n",
       [](const TNFe& n) {
         // [obsCont001] and [InfAdic002] are two names of one group and continue the same
         // numbering, as xCampo and Campo are two names of one key.
         EXPECT_EQ(n.InfAdic.obsCont.Count(), 2u);
         EXPECT_EQ(n.exporta.UFSaidaPais, "SP");
         EXPECT_EQ(n.compra.xPed, "P1");
         EXPECT_EQ(n.agropecuario.defensivo.Count(), 1u);
       }},
  };
  for (const auto& c : cases) {
    TNFe n;
    TNFeIniReader r(n);
    // A refused text ends the test here, because the checks index members that would not exist.
    ASSERT_NO_THROW(r.LerIni(c.text)) << c.name;
    c.check(n);
  }
}

TEST(NFeIni, ReaderErrorsCarryTheirTexts) {
  const std::string head = "[infNFe]\nversao=4\n";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"no file of that name", "/nonexistent/NFe.ini", "Arquivo: /nonexistent/NFe.ini não encontrado."},
      {"XML", "<NFe><infNFe/></NFe>", "String INI informada não é válida."},
      {"JSON", "{\"NFe\": 1}", "String INI informada não é válida."},
      {"name too long", std::string(255, 'a'), "String INI informada não é válida."},
      {"indPag", head + "[Identificacao]\nindPag=7\n", "Valor string inválido para TpcnIndicadorPagamento: 7 em [Identificacao] indPag"},
      {"tpGuia", head + "[guiaTransito]\ntpGuia=8\n", "Valor string inválido para TtpGuia: 8 em [guiaTransito] tpGuia"},
      {"tpNF outside its table", head + "[Identificacao]\ntpNF=7\n", "Conteúdo inválido para um código da tabela em [Identificacao] tpNF: \"7\""},
      {"tpCredPresIBSZFM", head + "[Produto001]\ncProd=1\ntpCredPresIBSZFM=9\n",
       "Valor string inválido para TTpCredPresIBSZFM: 9 em [Produto001] tpCredPresIBSZFM"},
      {"IBS/CBS CST", head + "[Produto001]\ncProd=1\n[IBSCBS001]\nCST=999\n", "Valor string inválido para TCSTIBSCBS: 999 em [IBSCBS001] CST"},
      {"payment indPag", head + "[pag001]\ntPag=01\nindPag=5\n", "Valor string inválido para TpcnIndicadorPagamento: 5 em [pag001] indPag"},
      {"strict addition", head + "[Produto001]\ncProd=1\n[DI001001]\nnDi=1\n[LADI001001001]\nnAdicao=x\n",
       "'x' não é um valor inteiro válido em [LADI001001001] nAdicao"},
      {"ISSQN without municipality", head + "[Produto001]\ncProd=1\n[ISSQN001]\nvBC=10\n", "'' não é um valor inteiro válido em [ISSQN001] cMunFG"},
      {"ICMS CST outside its list", head + "[Produto001]\ncProd=1\n[ICMS001]\nCST=77\n", "Conteúdo inválido para um código da tabela em [ICMS001] CST: \"77\""},
      {"PIS CST outside its list", head + "[Produto001]\ncProd=1\n[PIS001]\nCST=77\nvBC=100\n", "Conteúdo inválido para um código da tabela em [PIS001] CST: \"77\""},
      {"IPI CST outside its list", head + "[Produto001]\ncProd=1\n[IPI001]\nCST=77\n", "Conteúdo inválido para um código da tabela em [IPI001] CST: \"77\""},
      {"ICMS origin outside its list", head + "[Produto001]\ncProd=1\n[ICMS001]\nCST=00\norig=X\n", "Conteúdo inválido para um código da tabela em [ICMS001] orig: \"X\""},
      {"ISSQN indISS outside its list", head + "[Produto001]\ncProd=1\n[ISSQN001]\nvBC=10\ncMunFG=1\nindISS=9\n", "Conteúdo inválido para um código da tabela em [ISSQN001] indISS: \"9\""},
      {"bad date", head + "[Identificacao]\ndhEmi=31/02/2024\n", "'31/02/2024' não é uma data válida em [Identificacao] dhEmi"},
      {"letters in a price", head + "[Produto001]\ncProd=1\nvUnCom=12a\n",
       "Conteúdo inválido para um número em [Produto001] vUnCom: \"12a\""},
      {"nan as a quantity", head + "[Produto001]\ncProd=1\nqCom=nan\n",
       "Conteúdo inválido para um número em [Produto001] qCom: \"nan\""},
      {"letters in a referenced item", head + "[Produto001]\ncProd=1\n[DFeReferenciado001]\nchaveAcesso=1\nnItem=2x\n",
       "Conteúdo inválido para um valor inteiro em [DFeReferenciado001] nItem: \"2x\""},
      {"letters in an integer", head + "[Identificacao]\nSerie=1a\n",
       "Conteúdo inválido para um valor inteiro em [Identificacao] Serie: \"1a\""},
      {"letters in a reference's number", head + "[NFref001]\nTipo=NF\nCNPJ=12345678000195\nnNF=1x\n",
       "Conteúdo inválido para um valor inteiro em [NFref001] nNF: \"1x\""},
      {"letters in a paper note's model", head + "[NFref001]\nTipo=NF\nCNPJ=12345678000195\nModelo=0a\n",
       "Conteúdo inválido para um valor inteiro em [NFref001] Modelo: \"0a\""},
      {"an ECF model outside its list", head + "[NFref001]\nTipo=ECF\nmodelo=2E\nnCOO=9\n",
       "Conteúdo inválido para um código da tabela em [NFref001] modelo: \"2E\""},
      {"letters in the issuer's state", head + "[Emitente]\nCNPJ=12345678000195\ncUF=3S\n",
       "Conteúdo inválido para um valor inteiro em [Emitente] cUF: \"3S\""},
      {"letters in the issuer's town", head + "[Emitente]\nCNPJ=12345678000195\nCidadeCod=355030X\n",
       "Conteúdo inválido para um valor inteiro em [Emitente] cMun: \"355030X\""},
      {"letters in the town of issue", head + "[Emitente]\nCNPJ=12345678000195\ncMunFG=355030X\n",
       "Conteúdo inválido para um valor inteiro em [Emitente] cMunFG: \"355030X\""},
      {"letters in the invoice total", head + "[Total]\nvNF=1500,7x\n", "Conteúdo inválido para um número em [Total] vNF: \"1500,7x\""},
      {"letters in an IBS total", head + "[IBSCBSTot]\nvBCIBSCBS=10\n[gIBS]\nvIBS=a\n", "Conteúdo inválido para um número em [gIBS] vIBS: \"a\""},
      {"a bad service date", head + "[ISSQNtot]\ndCompet=31/02/2024\n", "'31/02/2024' não é uma data válida em [ISSQNtot] dCompet"},
      {"a word after a date", head + "[Identificacao]\ndPrevEntrega=10/06/2025 talvez\n",
       "'10/06/2025 talvez' não é uma data válida em [Identificacao] dPrevEntrega"},
      {"a word after a time", head + "[Identificacao]\ndhEmi=10/06/2025 10:30:00 depois\n",
       "'10/06/2025 10:30:00 depois' não é uma data e hora válida em [Identificacao] dhEmi"},
      {"a zone out of range", head + "[Identificacao]\ndhEmi=10/06/2025 10:30:00-25:00\n",
       "'10/06/2025 10:30:00-25:00' não é uma data e hora válida em [Identificacao] dhEmi"},
      {"a special regime outside its list", head + "[ISSQNtot]\ncRegTrib=9\n",
       "Conteúdo inválido para um código da tabela em [ISSQNtot] cRegTrib: \"9\""},
      {"letters in a retained tax", head + "[retTrib]\nvIRRF=x\n", "Conteúdo inválido para um número em [retTrib] vIRRF: \"x\""},
      // An item past a gap in the numbering is not dropped: the text is refused.
      {"an item after a gap", head + "[Produto001]\ncProd=A\n[Produto002]\ncProd=B\n[det005]\nCodigo=E\n",
       "A seção [det005] vem depois da falta de [Produto003]; os membros do grupo não seguem em sequência."},
      {"an instalment after a gap", head + "[Duplicata001]\nnDup=001\n[dup003]\nvDup=10\n",
       "A seção [dup003] vem depois da falta de [Duplicata002]; os membros do grupo não seguem em sequência."},
      {"a payment after a gap", head + "[pag002]\ntPag=01\nvPag=10\n",
       "A seção [pag002] vem depois da falta de [pag001]; os membros do grupo não seguem em sequência."},
      // Given twice, neither value is taken for the other.
      {"a key twice", head + "[Total]\nvNF=100\nvNF=999\n",
       "Linha 5 do INI: a chave \"vNF\" da seção [Total] aparece mais de uma vez; o texto não diz qual valor vale."},
      {"a key twice in a section written twice", head + "[Identificacao]\nnNF=5\n[Total]\nvNF=1\n[identificacao]\nnNF=6\n",
       "Linha 8 do INI: a chave \"nNF\" da seção [Identificacao] aparece mais de uma vez; o texto não diz qual valor vale."},
  };
  for (const auto& c : cases) {
    TNFe n;
    // t::error gives back the message of the exception and an empty text when nothing was thrown,
    // so a text accepted by mistake fails here as well.
    EXPECT_EQ(t::error([&] { TNFeIniReader(n).LerIni(c.text); }), c.message) << c.name;
  }
  // A refused text is refused whole: what it held before the fault is not taken.
  {
    TNFe n;
    n.Ide.natOp = "ANTES";
    // The fault comes last, after a good natOp and a good tPag. A reader that filled the document
    // as it went would leave VENDA and one payment behind.
    EXPECT_NE(t::error([&] { TNFeIniReader(n).LerIni(head + "[Identificacao]\nnatOp=VENDA\n[pag001]\ntPag=01\nindPag=5\n"); }),
              "");
    EXPECT_EQ(n.Ide.natOp, "ANTES");
    EXPECT_EQ(n.pag.Count(), 0u);
  }
  // A zone after the time is ignored, in each of its forms; a date-only key keeps the day.
  for (const char* dh : {"10/06/2025 10:30:00-03:00", "10/06/2025 10:30:00 -0300", "10/06/2025 10:30:00Z",
                         "2025-06-10T10:30:00-03"}) {
    TNFe z = read(head + "[Identificacao]\ndhEmi=" + dh + "\ndPrevEntrega=11/06/2025 08:00\n");
    // The time is kept as written, not converted: 10:30 with -03:00 stays 10:30. The last form has
    // the ISO order, a "T" and a zone of hours only.
    EXPECT_EQ(z.Ide.dEmi, DateTime::fromCivil(2025, 6, 10, 10, 30, 0, 0)) << dh;
    EXPECT_EQ(z.Ide.dPrevEntrega, DateTime::fromCivil(2025, 6, 11, 0, 0, 0, 0)) << dh;
  }
  TNFe n;
  // The file entry gives the same message as the text entry does for a file name that leads
  // nowhere.
  EXPECT_EQ(t::error([&] { TNFeIniReader(n).LerIniArquivo("/nonexistent/nfe.ini"); }),
            "Arquivo: /nonexistent/nfe.ini não encontrado.");
}

// A numbered group is read up to the layout's limit; one section more refuses the whole
// text, naming the group and its parent, and the document keeps what it held.
TEST(NFeIni, NumberedGroupsPastTheLayoutsLimitAreRefusedWhole) {
  const std::string head = "[infNFe]\nversao=4\n";
  const std::string item = "[Produto001]\ncProd=1\n";
  // Pads with zeros up to the width and never cuts: 7 in three digits is "007", while 1000 stays
  // "1000". The volumes and seals need this, since their limit of 5000 goes past three digits.
  auto num = [](std::size_t i, std::size_t width) {
    std::string s = std::to_string(i);
    return std::string(s.size() < width ? width - s.size() : 0, '0') + s;
  };
  struct Case {
    // The names used in the message are those of the layout, which can differ from the section
    // names: det is written as [Produto001], detPag as [pag001] and dup as [Duplicata001].
    const char *grupo, *pai;
    std::size_t maximo;
    std::string antes;  // the sections the group hangs from
    // Gives one section with the least content that still counts as a member; an empty one could
    // end the group before its limit is reached.
    std::function<std::string(std::size_t)> secao;
  } cases[] = {
      {"refNFe", "gPagAntecipado", 99, "", [&](std::size_t i) { return "[gPagAntecipado" + num(i, 2) + "]\nrefNFe=1\n"; }},
      {"NFref", "ide", 999, "", [&](std::size_t i) { return "[NFref" + num(i, 3) + "]\nTipo=NFe\nrefNFe=1\n"; }},
      {"autXML", "infNFe", 10, "", [&](std::size_t i) { return "[autXML" + num(i, 3) + "]\nCNPJCPF=1\n"; }},
      {"det", "infNFe", 990, "", [&](std::size_t i) { return "[Produto" + num(i, 3) + "]\ncProd=1\n"; }},
      {"gCred", "prod", 4, item, [&](std::size_t i) { return "[gCred001" + num(i, 1) + "]\ncCredPresumido=1\n"; }},
      {"NVE", "prod", 8, item, [&](std::size_t i) { return "[NVE001" + num(i, 3) + "]\nNVE=1\n"; }},
      {"rastro", "prod", 500, item, [&](std::size_t i) { return "[rastro001" + num(i, 3) + "]\nnLote=1\n"; }},
      {"DI", "prod", 100, item, [&](std::size_t i) { return "[DI001" + num(i, 3) + "]\nnDi=1\n"; }},
      {"adi", "DI", 999, item + "[DI001001]\nnDi=1\n",
       [&](std::size_t i) { return "[adi001001" + num(i, 3) + "]\nnAdicao=1\n"; }},
      {"detExport", "prod", 500, item, [&](std::size_t i) { return "[detExport001" + num(i, 3) + "]\nnRE=1\n"; }},
      {"med", "prod", 500, item, [&](std::size_t i) { return "[med001" + num(i, 3) + "]\nnLote=1\n"; }},
      {"arma", "prod", 500, item, [&](std::size_t i) { return "[Arma001" + num(i, 3) + "]\nnSerie=1\n"; }},
      {"origComb", "comb", 30, item + "[comb001]\ncProdANP=1\n",
       [&](std::size_t i) { return "[origComb001" + num(i, 2) + "]\ncUFOrig=35\n"; }},
      {"reboque", "transp", 5, "", [&](std::size_t i) { return "[Reboque" + num(i, 3) + "]\nplaca=A\n"; }},
      {"vol", "transp", 5000, "", [&](std::size_t i) { return "[Volume" + num(i, 3) + "]\nqVol=1\n"; }},
      {"lacres", "vol", 5000, "[Volume001]\nqVol=1\n",
       [&](std::size_t i) { return "[lacres001" + num(i, 3) + "]\nnLacre=1\n"; }},
      {"dup", "cobr", 120, "", [&](std::size_t i) { return "[Duplicata" + num(i, 3) + "]\nNumero=1\n"; }},
      {"detPag", "pag", 100, "", [&](std::size_t i) { return "[pag" + num(i, 3) + "]\ntPag=01\n"; }},
      {"obsCont", "infAdic", 10, "", [&](std::size_t i) { return "[InfAdic" + num(i, 3) + "]\nxCampo=a\n"; }},
      {"obsFisco", "infAdic", 10, "", [&](std::size_t i) { return "[obsFisco" + num(i, 3) + "]\nxCampo=a\n"; }},
      {"procRef", "infAdic", 100, "", [&](std::size_t i) { return "[procRef" + num(i, 3) + "]\nnProc=1\n"; }},
      {"forDia", "cana", 31, "", [&](std::size_t i) { return "[forDia" + num(i, 3) + "]\ndia=1\n"; }},
      {"deduc", "cana", 10, "", [&](std::size_t i) { return "[deduc" + num(i, 3) + "]\nxDed=a\n"; }},
      {"defensivo", "agropecuario", 20, "",
       [&](std::size_t i) { return "[defensivo" + num(i, 2) + "]\nnReceituario=1\n"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grupo);
    std::string text = head + c.antes;
    // Fills the group exactly to its limit, which must still be accepted. Together with the one
    // section added below, this fixes the border on both sides.
    for (std::size_t i = 1; i <= c.maximo; ++i) text += c.secao(i);
    TNFe n;
    ASSERT_NO_THROW(TNFeIniReader(n).LerIni(text));
    TNFe m;
    m.Ide.natOp = "ANTES";
    // For gCred the limit is 4, so the fifth section is refused with "se repete 5 vezes; o leiaute
    // admite até 4".
    EXPECT_EQ(t::error([&] { TNFeIniReader(m).LerIni(text + c.secao(c.maximo + 1)); }),
              std::string("O grupo ") + c.grupo + " de " + c.pai + " se repete " + std::to_string(c.maximo + 1) +
                  " vezes; o leiaute admite até " + std::to_string(c.maximo) + ".");
    EXPECT_EQ(m.Ide.natOp, "ANTES");
    // Several texts begin with a valid item, so a reader that stored what it had before the
    // refusal would leave one in the document.
    EXPECT_EQ(m.Det.Count(), 0u);
  }
}

TEST(NFeIni, FileEntryReadsUtf8AndWindows1252AndTextsSurviveLineBreaks) {
  TNFe src = t::viaXml(55);
  // The value holds a line break and a backslash followed by "x41". The reader turns such a
  // sequence into "A" when it stands in a text, so the writer has to escape the backslash for the
  // value to come back unchanged.
  src.InfAdic.infCpl = "linha 1\r\nlinha 2 \\x41 fim";
  src.Emit.EnderEmit.xMun = "São Paulo";
  std::string text = ini(src);
  auto dir = t::scratchFolder("ini-files");
  std::ofstream(dir / "utf8.ini", std::ios::binary) << text;
  // The bytes C7 and C3 are "Ç" and "Ã" in Windows-1252. In UTF-8 a C7 must be followed by a byte
  // from 80 to BF, so this file cannot be taken for UTF-8.
  std::ofstream(dir / "cp1252.ini", std::ios::binary) << "[infNFe]\r\n[Identificacao]\r\nnatOp=OPERA\xC7\xC3O\r\n";
  TNFe a, b;
  TNFeIniReader(a).LerIniArquivo(dir / "utf8.ini");
  // The text entry takes a file name too.
  TNFeIniReader(b).LerIni((dir / "cp1252.ini").string());
  EXPECT_EQ(a.InfAdic.infCpl, "linha 1\r\nlinha 2 \\x41 fim");
  EXPECT_EQ(a.Emit.EnderEmit.xMun, "São Paulo");
  EXPECT_EQ(b.Ide.natOp, "OPERAÇÃO");
}

// Which IBS/CBS sections an item writes follows its CST and the model; a presumed
// credit writes one value besides its rate, and reads back as written.
TEST(NFeIni, IbsCbsSectionsFollowTheCstAndTheModel) {
  struct Case {
    int modelo;
    TCSTIBSCBS cst;
    const char* present;  // sections written besides IBSCBS001, "|"-separated
    const char* absent;
  } cases[] = {
      {55, TCSTIBSCBS::cst000, "gIBSCBS001|gIBSUF001|gIBSMun001|gCBS001", "gIBSCBSMono001|gTribRegular001"},
      {55, TCSTIBSCBS::cst550, "gIBSCBS001|gCBS001", "gIBSCBSMono001"},
      {65, TCSTIBSCBS::cst550, "", "gIBSCBS001|gIBSUF001|gCBS001"},
      {55, TCSTIBSCBS::cst620, "gIBSCBSMono001|gMonoPadrao001|gMonoReten001|gMonoRet001|gMonoDif001", "gIBSCBS001"},
      {55, TCSTIBSCBS::cst800, "gTransfCred001", "gIBSCBS001"},
      {65, TCSTIBSCBS::cst800, "", "gTransfCred001"},
      {55, TCSTIBSCBS::cst811, "gAjusteCompet001", "gIBSCBS001"},
      {55, TCSTIBSCBS::cst410, "", "gIBSCBS001|gIBSCBSMono001|gTransfCred001|gAjusteCompet001"},
  };
  for (const Case& c : cases) {
    TNFe n = t::viaXml(c.modelo);
    TIBSCBS& g = n.Det[0].Imposto.IBSCBS;
    // The group is reset and given only its CST and classification. The sections that appear are
    // therefore due to the CST and the model, not to amounts: cst000 writes its four sections full
    // of zeros.
    g = TIBSCBS();
    g.CST = c.cst;
    g.cClassTrib = "000001";
    std::string text = ini(n);
    std::string what = CSTIBSCBSToStr(c.cst) + " model " + std::to_string(c.modelo);
    EXPECT_EQ(key(text, "IBSCBS001", "CST"), CSTIBSCBSToStr(c.cst)) << what;
    for (const std::string& s : orvane::core::split(c.present, '|')) {
      // A case with nothing to expect has an empty list; without this test the search would be for
      // "[]".
      if (!s.empty()) {
        EXPECT_NE(text.find("[" + s + "]"), std::string::npos) << what << " lacks " << s;
      }
    }
    for (const std::string& s : orvane::core::split(c.absent, '|'))
      EXPECT_EQ(text.find("[" + s + "]"), std::string::npos) << what << " has " << s;
    // Written in every case of the table, whatever the CST, with the default date because no
    // competence was set.
    EXPECT_EQ(key(text, "gCredPresIBSZFM001", "competApur"), "30/12/1899") << what;
  }

  TNFe n = t::viaXml(55);
  TIBSCBS& g = n.Det[0].Imposto.IBSCBS;
  g = TIBSCBS();
  g.CST = TCSTIBSCBS::cst000;
  g.cClassTrib = "000001";
  // The two halves use different values on purpose: IBS gets only the conditional credit, CBS only
  // the plain one. Each half then shows that the value in use is written and the other leaves no
  // key.
  g.gCredPresOper.cCredPres = TcCredPres::cp01;
  g.gCredPresOper.gIBSCredPres.pCredPres = 1;
  g.gCredPresOper.gIBSCredPres.vCredPresCondSus = 12.5;
  g.gCredPresOper.gCBSCredPres.pCredPres = 2;
  g.gCredPresOper.gCBSCredPres.vCredPres = 3.25;
  std::string text = ini(n);
  EXPECT_EQ(key(text, "gIBSCredPres001", "vCredPresCondSus"), "12,5");
  EXPECT_EQ(key(text, "gIBSCredPres001", "vCredPres"), "<no key>");
  EXPECT_EQ(key(text, "gCBSCredPres001", "vCredPres"), "3,25");
  EXPECT_EQ(key(text, "gCBSCredPres001", "vCredPresCondSus"), "<no key>");
  // None of the table's cases has a credit code, and all of them get this section; with the code
  // set here it is left out.
  EXPECT_EQ(text.find("[gCredPresIBSZFM001]"), std::string::npos);
  TNFe back = read(text);
  const TgCredPresOper& cp = back.Det[0].Imposto.IBSCBS.gCredPresOper;
  EXPECT_EQ(cp.cCredPres, TcCredPres::cp01);
  // The value the writer left out reads back as zero. The amounts 12.5 and 3.25 are exact in
  // binary, so plain equality holds after the trip through text.
  EXPECT_EQ(cp.gIBSCredPres.vCredPres, 0);
  EXPECT_EQ(cp.gIBSCredPres.vCredPresCondSus, 12.5);
  EXPECT_EQ(cp.gCBSCredPres.vCredPres, 3.25);
}

