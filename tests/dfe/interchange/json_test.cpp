// The NF-e JSON interchange: the writer's literal forms (golden texts), the reader's
// values and errors, and the round trip of every fixture document.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "dfe/nfe/interchange/json_values.h"
#include "dfe/nfe/interchange/jsonreader.h"
#include "dfe/nfe/interchange/jsonwriter.h"
#include "dfe/nfe/notafiscal.h"
#include "tests/dfe/interchange/interchange_fixture.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
using orvane::core::Currency;
using orvane::core::DateTime;
namespace t = orvane::testdfe;
namespace js = orvane::dfe::nfe::interchange::json;

namespace {

// A writer is built at every call, so a text taken earlier stays as it was while the next call
// shows later changes to the document. Several tests keep the first text for its absences and call
// again after setting one more value.
std::string json(const TNFe& n) { return TNFeJSONWriter(n).GerarJSON(); }

// Reads into a default document, so a member the text lacks shows the type's own default. Tests of
// what the reader keeps, clears or appends fill a document first and call the reader directly.
// Errors pass through to the caller.
TNFe readJson(const std::string& text) {
  TNFe n;
  TNFeJSONReader(n).LerJSON(text);
  return n;
}

std::string golden(const std::string& name) {
  // Binary mode keeps the bytes as stored, without line-end translation. A golden file that cannot
  // be opened gives an empty text, so the comparison in the test fails instead of this helper
  // raising. Line ends at the close of the file are cut, because an editor may add one that the
  // writer does not produce.
  std::ifstream in(std::string(ORVANE_TEST_SOURCE_DIR) + "/tests/dfe/interchange/golden/" + name, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The member of a written text from `from` to the end of its value (the literal
// example of the layout); "" when absent.
std::string fragment(const std::string& text, const std::string& from) {
  // The first match wins, so in a text with several items this is the first item's member. Callers
  // pass the name with its quotes and colon: "ICMS": in that form does not stop at "ICMS00":.
  std::size_t p = text.find(from);
  if (p == std::string::npos) return "";
  std::size_t i = p + from.size();
  // Depth counts the brackets opened since the end of `from`. For "PIS":{"PISOutr":{...}} it goes
  // 1, 2, 1, 0 and the cut falls on the last brace. The value must be a group or a list: after a
  // plain number the first closing bracket met belongs to the parent, and the result would run up
  // to it.
  int depth = 0;
  bool str = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (str) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets inside texts are not counted.
      if (c == '\\') ++i;
      else if (c == '"') str = false;
    } else if (c == '"') {
      str = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (--depth <= 0) return text.substr(p, i - p + 1);
    }
  }
  // Brackets that do not balance give the rest of the text, which then shows up in the failure
  // message of the comparison.
  return text.substr(p);
}

// What the JSON layout does not carry, cleared on both sides.
void dropLostJson(TNFe& n) {
  // Every member reset from here on is left out of the field-by-field equality of the round trip.
  // Adding one takes its check away, so it belongs here only if the writer has no place for it.
  n.procNFe = TProcNFe();
  n.signature = TSignature();
  n.infPAA = TinfPAA();
  n.Ide.hSaiEnt = DateTime();
  n.Ide.dPrevEntrega = DateTime();
  n.Ide.dhEmiOffset.reset();
  n.Ide.dhSaiEntOffset.reset();
  n.Ide.dhContOffset.reset();
  n.Total.IBSCBSTot.gEstornoCred = TgEstornoCred();
  for (auto& d : n.Det) {
    d.Imposto.IPI.clEnq.clear();
    // Any fixed value would do here: both documents get the same one, so the comparison cannot see
    // the difference.
    d.Imposto.ISSQN.indISSRet = TpcnindISSRet::iirSim;
    TIBSCBS& g = d.Imposto.IBSCBS;
    g.indDoacao = TIndicadorEx::tieNenhum;
    g.gAjusteCompet = TgAjusteCompet();
    g.gEstornoCred = TgEstornoCred();
    g.gCredPresOper = TgCredPresOper();
    g.gCredPresIBSZFM.competApur = DateTime();
  }
}

}  // namespace

TEST(NFeJson, EveryFixtureDocumentReadsBackFieldByField) {
  // The pairs are bound by reference and are not const, because the source document itself is
  // altered below before the final comparison.
  for (auto& [name, src] : t::interchangeDocuments()) {
    SCOPED_TRACE(name);
    std::string text = json(src);
    TNFe back;
    ASSERT_NO_THROW(TNFeJSONReader(back).LerJSON(text));
    // The reader drops the "NFe" in front of the key, three characters, while the source still has
    // it.
    EXPECT_EQ(back.infNFe.ID, src.infNFe.ID.substr(3));
    // The prefix goes back before the document is written again; the text and the equality below
    // are both compared with a source that has it.
    back.infNFe.ID = src.infNFe.ID;
    // The partition and transfer groups read back as themselves.
    EXPECT_EQ(json(back), text);
    // Clearing comes after the second text was compared. Done earlier, it would hide a difference
    // in what the writer does put out.
    dropLostJson(src);
    dropLostJson(back);
    // A document without a recipient reads the recipient as a non-contributor.
    if (src.Dest.xNome.empty()) src.Dest.indIEDest = back.Dest.indIEDest;
    // Compares the whole documents, so a member newly added to the model is covered as soon as its
    // type's equality includes it.
    EXPECT_TRUE(back == src);
  }
}

TEST(NFeJson, WriterGivesTheLayoutsLiteralForms) {
  // Only identification and issuer data: total holds vNFTot alone, no infNFeSupl.
  TNFe minimal;
  t::fillBase(minimal, 55);
  // The key is given by hand, since this document does not pass through viaXml, which would
  // compute it. A fixed key and, below, a fixed issue date keep the text equal to the golden file.
  minimal.infNFe.ID = "NFe35250612345678000195550010000012341102030401";
  // The recipient, items, payments and totals are emptied so that only the writer's conditions
  // decide what remains of those groups.
  minimal.Dest = TDest();
  minimal.Det.Clear();
  minimal.pag.Clear();
  minimal.Total = TTotal();
  minimal.Ide.dEmi = DateTime::fromCivil(2024, 5, 10, 14, 30, 5);
  EXPECT_EQ(json(minimal), golden("minimal.json"));

  TNFe n = t::viaXml(55);
  TDetCollectionItem& d = n.Det[0];
  // Starting from an empty group keeps the base document's own tax values out of the exact text
  // expected below. The same is done for COFINS.
  d.Imposto.ICMS = TICMS();
  d.Imposto.ICMS.CST = TCSTIcms::cst00;
  d.Imposto.ICMS.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
  d.Imposto.ICMS.vBC = t::C("100");
  d.Imposto.ICMS.pICMS = t::C("18");
  d.Imposto.ICMS.vICMS = t::C("18");
  // The values go by position, so this line depends on the order in which the type declares its
  // members.
  d.Imposto.PIS = {{}, TCSTPis::pis99, t::C("100"), t::C("1.65"), t::C("1.65"), {}, {}};
  d.Imposto.COFINS = TCOFINS();
  d.Imposto.COFINS.CST = TCSTCofins::cof99;
  // These two prices stand on either side of the switch to the exponent form: 0.00001 is written
  // plainly and 0.000001 becomes 1E-6.
  d.Prod.vUnCom = 0.000001;
  d.Prod.vUnTrib = 0.00001;
  d.Prod.qCom = t::C("0.3333");
  std::string text = json(n);
  // Codes go out as quoted texts and amounts as bare numbers without trailing zeros: "modBC":"3"
  // beside "vBC":100.
  EXPECT_EQ(fragment(text, "\"ICMS\":"), R"("ICMS":{"ICMS00":{"orig":"0","CST":"00","modBC":"3","vBC":100,"pICMS":18,"vICMS":18}})");
  EXPECT_EQ(fragment(text, "\"PIS\":"), R"("PIS":{"PISOutr":{"CST":"99","vBC":100,"pPIS":1.65,"vPIS":1.65}})");
  EXPECT_EQ(fragment(text, "\"COFINSOutr\":"), R"("COFINSOutr":{"CST":"99"})");
  // The comma is part of the searched text, so the number must end there; extra digits after it
  // would make the search fail.
  EXPECT_NE(text.find(R"("vUnCom":1E-6,)"), std::string::npos);
  EXPECT_NE(text.find(R"("vUnTrib":0.00001,)"), std::string::npos);
  EXPECT_NE(text.find(R"("qCom":0.3333,)"), std::string::npos);
  // The quantity has four decimals and must come back equal, with nothing lost through the text.
  EXPECT_EQ(readJson(text).Det[0].Prod.qCom, t::C("0.3333"));

  // The rows fix the limits of the number form. Fifteen whole digits stay plain (123456789012345)
  // while 1e15 becomes 1E15; small values turn to an exponent below 0.00001; one third is cut at
  // fifteen significant digits.
  struct Number {
    double v;
    const char* text;
  } numbers[] = {{10, "10"},       {10.5, "10.5"},           {0.0001, "0.0001"},        {0.00001, "0.00001"},
                 {0.000001, "1E-6"}, {-0.25, "-0.25"},         {1234567.891, "1234567.891"}, {1e15, "1E15"},
                 {123456789012345, "123456789012345"}, {1.0 / 3, "0.333333333333333"}, {2.5e-7, "2.5E-7"}};
  for (const auto& c : numbers) EXPECT_EQ(js::number(c.v), c.text) << c.v;
  EXPECT_EQ(js::quoted("a\"b\\c/\b\t\n\f\r\x01\x1fé"), R"("a\"b\\c/\b\t\n\f\r\u0001\u001fé")");
  // Milliseconds take three digits and the hour is written as it stands, 14 stays 14, with a Z
  // after it. An empty date gives an empty text rather than a zero date.
  EXPECT_EQ(js::dateTime(DateTime::fromCivil(2025, 3, 7, 14, 5, 9, 120)), "2025-03-07T14:05:09.120Z");
  EXPECT_EQ(js::dateTime(DateTime()), "");
}

TEST(NFeJson, WriterConditionsOfTheGroups) {
  TNFe n = t::viaXml(55);
  // The invoice discount is zero and is still written, as "vDesc":0: once the group is out, its
  // amounts are not dropped one by one.
  n.Cobr.Fat = {{}, "FAT-1", t::C("100"), t::C("0"), t::C("100")};
  n.Total.retTrib.vIRRF = t::C("1.5");
  // Under this regime the CSOSN picks the ICMS group, and code 400 goes out inside ICMSSN102 with
  // its own code kept in the CSOSN member.
  n.Emit.CRT = TpcnCRT::crtSimplesNacional;
  n.Det[0].Imposto.ICMS.CSOSN = TCSOSNIcms::csosn400;
  // The returned percentage alone brings impostoDevol; the IPI amount, left at zero, does not
  // appear in it.
  n.Det[0].pDevol = t::C("10");
  n.Retirada.xLgr = "RUA A";
  // Ten characters are neither a CPF (11) nor a CNPJ (14). The entry stays in the list as an empty
  // group, and reading that back still makes one entry, as the count below checks.
  n.autXML.New().CNPJCPF = "1234567890";
  n.Ide.NFref.New().RefNFP.CNPJCPF = "12345678909";  // cUF 0: dropped
  n.Det[0].Prod.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpBensCapital;
  n.exporta = TExporta();
  n.exporta.UFSaidaPais = "SP";
  n.exporta.xLocExporta = "PORTO DE SANTOS";
  std::string text = json(n);
  // The export group of the layout 4.00 keeps its state and place of exit.
  EXPECT_EQ(fragment(text, "\"exporta\":"), R"("exporta":{"UFSaidaPais":"SP","xLocExporta":"PORTO DE SANTOS"})");
  // Invoice data and the IRRF withholding are no longer lost.
  EXPECT_EQ(fragment(text, "\"cobr\":"), R"("cobr":{"fat":{"nFat":"FAT-1","vOrig":100,"vDesc":0,"vLiq":100}})");
  EXPECT_NE(fragment(text, "\"retTrib\":").find(R"("vIRRF":1.5)"), std::string::npos);
  EXPECT_EQ(fragment(text, "\"ICMS\":"), R"("ICMS":{"ICMSSN102":{"orig":"0","CSOSN":"400"}})");
  EXPECT_EQ(fragment(text, "\"impostoDevol\":"), R"("impostoDevol":{"pDevol":10})");
  EXPECT_NE(text.find(R"("retirada":{"CNPJ":"","xNome":"","xLgr":"RUA A")"), std::string::npos);
  EXPECT_EQ(fragment(text, "\"autXML\":"), R"("autXML":[{}])");
  // The list member itself remains, empty, although its only entry was dropped.
  EXPECT_EQ(fragment(text, "\"NFref\":"), R"("NFref":[])");
  TNFe back = readJson(text);
  EXPECT_EQ(back.Cobr.Fat.nFat, "FAT-1");
  EXPECT_EQ(back.Total.retTrib.vIRRF, t::C("1.5"));
  EXPECT_EQ(back.autXML.Count(), 1u);
  EXPECT_EQ(back.exporta.xLocExporta, "PORTO DE SANTOS");
  // So does an item's class for the presumed credit of the free-trade zone.
  EXPECT_NE(fragment(text, "\"prod\":").find(R"(","tpCredPresIBSZFM":"2","EXTIPI")"), std::string::npos);
  EXPECT_EQ(back.Det[0].Prod.tpCredPresIBSZFM, TTpCredPresIBSZFM::tcpBensCapital);

  // A consumer given by the CPF alone, and a place by its document alone, come back.
  TNFe nfce = t::viaXml(65);
  // With no name set, the recipient's CPF is the only thing that can bring the group out. The
  // delivery place below is the same case with a CNPJ.
  nfce.Dest = TDest();
  nfce.Dest.CNPJCPF = "12345678909";
  nfce.Entrega = TEntrega();
  nfce.Entrega.CNPJCPF = "11222333000181";
  TNFe consumidor = readJson(json(nfce));
  EXPECT_EQ(consumidor.Dest.CNPJCPF, "12345678909");
  EXPECT_EQ(consumidor.Entrega.CNPJCPF, "11222333000181");
}

// The parties: which member carries the document number, and the address defaults
// that the issuer's and recipient's addresses have and the places do not.
TEST(NFeJson, PartiesDocumentNumbersAndAddressDefaults) {
  TNFe n;
  n.Emit.CNPJCPF = "123456789012";  // 12 characters: neither member
  n.Dest.xNome = "CLIENTE";
  n.Dest.CNPJCPF = "12345678909";
  std::string text = json(n);
  // The number's member opens its group, as the recipient's line below shows, so looking right
  // after the brace is enough to tell that neither form was written.
  EXPECT_EQ(text.find(R"("emit":{"CNPJ")"), std::string::npos);
  EXPECT_EQ(text.find(R"("emit":{"CPF")"), std::string::npos);
  EXPECT_NE(text.find(R"("dest":{"CPF":"12345678909","idEstrangeiro":"","xNome":"CLIENTE")"), std::string::npos);
  TNFe pre;
  // The text has no CNPJ or CPF for the issuer, so the number already in the document must survive
  // the reading.
  pre.Emit.CNPJCPF = "kept";
  TNFeJSONReader(pre).LerJSON(text);
  EXPECT_EQ(pre.Emit.CNPJCPF, "kept");

  // The text stays open inside infNFe. Each test appends its members and must then close infNFe,
  // NFe and the root, which is why the literals end in runs of braces.
  const std::string head = R"({"NFe":{"infNFe":{"Id":"NFe1","versao":"4",)";
  TNFe r;
  // Set to the Simples regime beforehand, so that finding the normal one afterwards proves that
  // the empty CRT was read and did not leave the old value.
  r.Emit.CRT = TpcnCRT::crtSimplesNacional;
  TNFeJSONReader(r).LerJSON(head + R"("emit":{"CNPJ":"11222333000181","CPF":"12345678909","CRT":""},)" +
                    R"("dest":{"CNPJ":null,"CPF":"12345678909","enderDest":{"xLgr":"RUA B"}},)" +
                    R"("retirada":{"xLgr":"RUA C"}}}})");
  // With both numbers present the CNPJ is the one taken. A null CNPJ, as in the recipient, counts
  // as absent and lets the CPF in.
  EXPECT_EQ(r.Emit.CNPJCPF, "11222333000181");
  EXPECT_EQ(r.Emit.CRT, TpcnCRT::crtRegimeNormal);
  EXPECT_EQ(r.Dest.CNPJCPF, "12345678909");
  // The recipient's address gives only a street and gets country 1058, BRASIL. The pickup place,
  // given just as little, stays at 0 and an empty name.
  EXPECT_EQ(r.Dest.EnderDest.cPais, 1058);
  EXPECT_EQ(r.Dest.EnderDest.xPais, "BRASIL");
  EXPECT_EQ(r.Retirada.cPais, 0);
  EXPECT_EQ(r.Retirada.xPais, "");
  EXPECT_EQ(r.Retirada.xLgr, "RUA C");
}

// An item's optional members and the product's lists; read items follow those the
// document already holds.
TEST(NFeJson, ItemOptionalMembersAndListsAppendToTheItems) {
  TNFe n;
  TDetCollectionItem& d = n.Det.New();
  // The percentage decides the group, not the amount. This value is therefore lost in the text,
  // and the item read back below has a zero there.
  d.vIPIDevol = Currency::fromUnits(5);  // pDevol 0: no impostoDevol
  // Two spaces are enough to open obsItem, but not to write the observation inside it, so the
  // group comes out as {}.
  d.obsCont.xCampo = "  ";               // not empty, but blank
  TCredPresumidoCollectionItem& c = d.Prod.CredPresumido.New();
  c.cCredPresumido = "SP000001";
  c.pCredPresumido = 2.5;
  c.vCredPresumido = 12.34;
  d.Prod.detExport.New().nDraw = "D1";
  std::string text = json(n);
  EXPECT_EQ(text.find("impostoDevol"), std::string::npos);
  EXPECT_EQ(fragment(text, "\"obsItem\":"), R"("obsItem":{})");
  EXPECT_EQ(fragment(text, "\"gCred\":"), R"("gCred":[{"cCredPresumido":"SP000001","pCredPresumido":2.5,"vCredPresumido":12.34}])");
  EXPECT_EQ(fragment(text, "\"detExport\":"), R"("detExport":[{"nDraw":"D1"}])");

  // Two items are put in first to show where the read one lands: the count goes from 2 to 3 and
  // index 2 holds it. A caller that wants only the items of the text must clear the list before
  // reading.
  TNFe into;
  into.Det.New().Prod.cProd = "A";
  into.Det.New().Prod.cProd = "B";
  TNFeJSONReader(into).LerJSON(text);
  ASSERT_EQ(into.Det.Count(), 3u);
  EXPECT_EQ(into.Det[1].Prod.cProd, "B");
  const TDetCollectionItem& r = into.Det[2];
  EXPECT_EQ(r.vIPIDevol, Currency());
  ASSERT_EQ(r.Prod.CredPresumido.Count(), 1u);
  EXPECT_EQ(r.Prod.CredPresumido[0].pCredPresumido, 2.5);
  EXPECT_EQ(r.Prod.CredPresumido[0].vCredPresumido, 12.34);
  // Only nDraw was set, so the export entry comes back with its other number empty.
  EXPECT_EQ(r.Prod.detExport[0].nRE, "");
}

// The product-specific groups: each is written only under its own condition, "med"
// from the first entry alone, and a sub-group present in the text is read whatever it holds.
TEST(NFeJson, ProductSpecificGroupsTheirConditionsAndTheFirstMedicine) {
  TNFe n;
  TProd& p = n.Det.New().Prod;
  // A chassis of spaces counts as none, and the colour set next cannot bring the vehicle group out
  // by itself.
  p.veicProd.chassi = "   ";
  p.veicProd.xCor = "AZUL";
  p.med.New().cProdANVISA = "M1";
  p.med.New().cProdANVISA = "M2";
  p.comb.descANP = "GASOLINA";  // cProdANP 0: no group
  std::string text = json(n);
  EXPECT_EQ(text.find("veicProd"), std::string::npos);
  EXPECT_EQ(text.find("\"comb\""), std::string::npos);
  EXPECT_NE(text.find(R"("med":{"cProdANVISA":"M1",)"), std::string::npos);
  EXPECT_EQ(text.find("M2"), std::string::npos);

  // A product code other than zero opens the fuel group. Its sub-groups still follow their own
  // values: the nozzle number brings encerrante, while CIDE stays out until its base is set.
  p.comb.cProdANP = 210203001;
  p.comb.encerrante.nBico = 2;
  std::string comb = fragment(json(n), "\"comb\":");
  EXPECT_EQ(comb.find("CIDE"), std::string::npos);
  EXPECT_NE(comb.find(R"("encerrante":{"nBico":2,)"), std::string::npos);
  // A base of 1 is enough for CIDE; the remaining values of the sub-group need not be set.
  p.comb.CIDE.qBCProd = Currency::fromUnits(1);
  EXPECT_NE(fragment(json(n), "\"comb\":").find(R"("CIDE":{"qBCProd":1,)"), std::string::npos);

  // CIDE comes with a zero base, the case in which the writer left it out above, and its 0.5 must
  // still be read.
  TNFe r = readJson(R"({"NFe":{"infNFe":{"Id":"NFe1","versao":"4","det":[{"prod":{"comb":{"cProdANP":1,)"
                    R"("UFcons":"SP","CIDE":{"qBCProd":0,"vAliqProd":0,"vCIDE":0.5},"ICMSCons":{"UFCons":"RJ"}}}}]}}})");
  EXPECT_EQ(r.Det[0].Prod.comb.CIDE.vCIDE, t::C("0.5"));
  // Both states are in the text, SP directly in the fuel group and RJ inside ICMSCons, and the
  // inner one prevails. When ICMSCons is absent, the direct UFcons fills the same field, which a
  // later test checks.
  EXPECT_EQ(r.Det[0].Prod.comb.ICMSCons.UFcons, "RJ");
}

// The ICMS situation group: chosen by the CST for the normal regimes and by the CSOSN
// for the Simples ones (the single-phase CSTs whatever the regime), with each group's
// own guards; the reader takes the last group present.
TEST(NFeJson, IcmsGroupFollowsTheRegimeAndItsGuards) {
  using C = TCSTIcms;
  using S = TCSOSNIcms;
  // Each case sets only the tax values of an item that is otherwise empty, so the text follows
  // from the regime and those values alone.
  struct Case {
    const char* name;
    TpcnCRT crt;
    std::function<void(TICMS&)> set;
    std::string expected;  // the "ICMS" member, or a piece of it
  } cases[] = {
      {"CST 00", TpcnCRT::crtRegimeNormal,
       [](TICMS& i) {
         i.CST = C::cst00, i.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao, i.vBC = t::C("100");
         i.pICMS = t::C("18"), i.vICMS = t::C("18");
       },
       R"("ICMS":{"ICMS00":{"orig":"0","CST":"00","modBC":"3","vBC":100,"pICMS":18,"vICMS":18}})"},
      {"CSOSN 400", TpcnCRT::crtSimplesNacional, [](TICMS& i) { i.CSOSN = S::csosn400; },
       R"("ICMS":{"ICMSSN102":{"orig":"0","CSOSN":"400"}})"},
      {"CST 61 under Simples", TpcnCRT::crtSimplesNacional, [](TICMS& i) { i.CST = C::cst61; },
       R"("ICMS":{"ICMS61":{"orig":"0","CST":"61",)"},
      {"CST 30 with FCP-ST", TpcnCRT::crtRegimeNormal,
       [](TICMS& i) { i.CST = C::cst30, i.vBCFCPST = t::C("50"); }, R"("vICMSST":0,"vBCFCPST":50,"pFCPST":0,"vFCPST":0}})"},
      {"CST 30 without FCP-ST", TpcnCRT::crtRegimeNormal, [](TICMS& i) { i.CST = C::cst30; }, R"("vICMSST":0}})"},
      {"CSOSN 900 with vFCPST only", TpcnCRT::crtSimplesNacional,
       [](TICMS& i) { i.CSOSN = S::csosn900, i.vFCPST = t::C("2"); },
       R"("ICMS":{"ICMSSN900":{"orig":"0","CSOSN":"900","vBCFCPST":0,"pFCPST":0,"vFCPST":2}})"},
      {"partition", TpcnCRT::crtRegimeNormal, [](TICMS& i) { i.CST = C::cstPart10, i.UFST = "RJ"; },
       R"("ICMS":{"ICMSPart":{"orig":"0","CST":"10",)"},
  };
  // The expected text may be just the tail of the member, and its closing braces count. For CST
  // 30, "vICMSST":0}} proves that nothing follows, whereas a base of 50 for the FCP-ST adds all
  // three of its members. With CSOSN 900 the amount alone has the same effect, and the base and
  // rate go out as zeros.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNFe n;
    n.Emit.CRT = c.crt;
    c.set(n.Det.New().Imposto.ICMS);
    const std::string text = json(n);
    EXPECT_NE(fragment(text, "\"ICMS\":").find(c.expected), std::string::npos) << fragment(text, "\"ICMS\":");
    if (std::string(c.name) == "partition") {
      const TICMS& back = readJson(text).Det[0].Imposto.ICMS;
      EXPECT_EQ(back.CST, C::cstPart10);
      EXPECT_EQ(back.UFST, "RJ");
    }
  }
  // An item with no situation chosen writes no ICMS member, not even an empty one.
  TNFe none;
  none.Det.New();
  EXPECT_EQ(json(none).find("\"ICMS\""), std::string::npos);

  const std::string pre = R"({"NFe":{"infNFe":{"Id":"NFe1","versao":"4","det":[{"imposto":{"ICMS":)";
  // The reason for the reduction is taken only along with a reduction. At 0 the "9" is passed over
  // and the field keeps its default; at 5, in the next text, it is read as motOutros.
  TNFe keep = readJson(pre + R"({"ICMS15":{"CST":"15","pRedAdRem":0,"motRedAdRem":"9"}}}}]}}})");
  EXPECT_EQ(keep.Det[0].Imposto.ICMS.motRedAdRem, TmotRedAdRem::motTranspColetivo);
  TNFe taken = readJson(pre + R"({"ICMS15":{"CST":"15","pRedAdRem":5,"motRedAdRem":"9"}}}}]}}})");
  EXPECT_EQ(taken.Det[0].Imposto.ICMS.motRedAdRem, TmotRedAdRem::motOutros);
}

// IPI, PIS and COFINS: the sub-object by the CST, the pair written by the values
// (the COFINS "other" group guards its pairs, the PIS one does not), and the reader's
// IPI situation by the operation type.
TEST(NFeJson, IpiPisCofinsSubGroupsByCstAndValues) {
  TNFe n;
  n.Ide.tpNF = TTipoNFe::tnSaida;
  TImposto& i = n.Det.New().Imposto;
  // PIS and COFINS have the same kind of situation, 99, but only PIS gets values. The texts below
  // differ for that reason: PISOutr holds its base and rate, and COFINSOutr nothing beyond the
  // CST.
  i.PIS.CST = TCSTPis::pis99, i.PIS.vBC = t::C("100"), i.PIS.pPIS = t::C("1.65"), i.PIS.vPIS = t::C("1.65");
  i.COFINS.CST = TCSTCofins::cof99;
  // A quantity and a unit value make the IPI group use that pair; the base and percentage members
  // are not written beside it. The amount was not set and goes out as 0.
  i.IPI.CST = TpcnCstIpi::ipi50, i.IPI.qUnid = t::C("10"), i.IPI.vUnid = t::C("0.5");
  std::string text = json(n);
  EXPECT_EQ(fragment(text, "\"PIS\":"), R"("PIS":{"PISOutr":{"CST":"99","vBC":100,"pPIS":1.65,"vPIS":1.65}})");
  EXPECT_EQ(fragment(text, "\"COFINS\":"), R"("COFINS":{"COFINSOutr":{"CST":"99"}})");
  EXPECT_EQ(fragment(text, "\"IPITrib\":"), R"("IPITrib":{"CST":"50","qUnid":10,"vUnid":0.5,"vIPI":0})");
  EXPECT_EQ(text.find("PISST"), std::string::npos);

  // Situation 03 is taxed by quantity, so the value per unit is what must survive the round trip
  // here.
  i.PIS.CST = TCSTPis::pis03, i.PIS.vAliqProd = t::C("0.75");
  EXPECT_EQ(readJson(json(n)).Det[0].Imposto.PIS.vAliqProd, t::C("0.75"));
  // A service not subject to the tax (zero base) keeps its ISSQN group, and with it
  // stays a service item; customs expenses on a zero import base are not lost either.
  EXPECT_EQ(text.find("ISSQN"), std::string::npos);
  // This text was written before the customs expenses were set, so it shows the item with no
  // import group. The new text written below shows the expenses alone bringing the group out.
  EXPECT_EQ(text.find("\"II\""), std::string::npos);
  i.II.vDespAdu = t::C("12.5");
  EXPECT_EQ(readJson(json(n)).Det[0].Imposto.II.vDespAdu, t::C("12.5"));
  // The destination state's share of an exempt item: a zero base, the partition given.
  EXPECT_EQ(text.find("ICMSUFDest"), std::string::npos);
  i.ICMSUFDest.pICMSInter = t::C("12"), i.ICMSUFDest.pICMSInterPart = t::C("100");
  // Kept as a copy, because the document returned by readJson ends with this statement.
  const TICMSUFDest partilha = readJson(json(n)).Det[0].Imposto.ICMSUFDest;
  EXPECT_EQ(partilha.pICMSInterPart, t::C("100"));
  EXPECT_EQ(partilha.pICMSInter, t::C("12"));
  // The service code, the town and the kind of liability are set while all amounts stay at zero;
  // the group must come out on these alone.
  i.ISSQN.cListServ = "01.01", i.ISSQN.cMunFG = 3550308, i.ISSQN.indISS = TpcnindISS::iiNaoIncidencia;
  const TISSQN servico = readJson(json(n)).Det[0].Imposto.ISSQN;
  EXPECT_EQ(servico.cListServ, "01.01");
  EXPECT_EQ(servico.cMunFG, 3550308);
  EXPECT_EQ(servico.indISS, TpcnindISS::iiNaoIncidencia);

  // The IPI group read with this opening has neither IPITrib nor IPINT, so no CST is in the text;
  // with tpNF "1" the reader sets ipi03.
  const std::string pre = R"({"NFe":{"infNFe":{"Id":"NFe1","versao":"4","ide":{"tpNF":"1"},"det":[{"imposto":)";
  TNFe r = readJson(pre + R"({"IPI":{"cEnq":"999"},"PIS":{"PISOutr":{"CST":"99","vBC":5}}}}]}}})");
  EXPECT_EQ(r.Det[0].Imposto.IPI.CST, TpcnCstIpi::ipi03);
  EXPECT_EQ(r.Det[0].Imposto.PIS.CST, TCSTPis::pis99);
  EXPECT_EQ(r.Det[0].Imposto.PIS.vBC, t::C("5"));
}

// The document-level groups after the items: each under its own condition, and the
// lists the reader empties even when the text has none of their entries.
TEST(NFeJson, TotalsTransportAndPaymentConditions) {
  TNFe n;
  // A service total brings ISSQNtot only. ICMSTot depends on its own amounts, all zero here, and
  // stays out.
  n.Total.ISSQNtot.vServ = t::C("10");
  n.Transp.Transporta.xEnder = "RUA D";  // no number and no name: no carrier
  // The reference is used again further down to add the date and the card, so no payment may be
  // added to the list in between.
  TpagCollectionItem& p = n.pag.New();
  p.vPag = t::C("10");
  std::string text = json(n);
  EXPECT_EQ(text.find("ICMSTot"), std::string::npos);
  // No special regime is set, and the member is left out instead of being written with an empty
  // code. On reading, its absence gives the same "none" back.
  EXPECT_EQ(fragment(text, "\"ISSQNtot\":").find("cRegTrib"), std::string::npos);
  EXPECT_EQ(text.find("transporta"), std::string::npos);
  const std::string pag = fragment(text, "\"pag\":");
  EXPECT_EQ(pag.find("\"dPag\""), std::string::npos);
  EXPECT_EQ(pag.find("card"), std::string::npos);
  EXPECT_EQ(readJson(text).Total.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSNenhum);
  // A document that totals nothing but carries tax amounts (an adjustment, a
  // complement of ICMS) keeps them.
  {
    TNFe ajuste;
    // The base and the ICMS are enough to write ICMSTot although vNF is zero. A condition on the
    // document total alone would drop them.
    ajuste.Total.ICMSTot.vBC = t::C("100");
    ajuste.Total.ICMSTot.vICMS = t::C("18");
    const TICMSTot lido = readJson(json(ajuste)).Total.ICMSTot;
    EXPECT_EQ(lido.vBC, t::C("100"));
    EXPECT_EQ(lido.vICMS, t::C("18"));
    EXPECT_TRUE(lido.vNF.isZero());
  }

  p.dPag = DateTime::fromCivil(2024, 5, 10, 14, 30, 5);
  // The integration kind alone opens the card group; no other card value is set.
  p.tpIntegra = TtpIntegra::tiPagIntegrado;
  const std::string withCard = fragment(json(n), "\"pag\":");
  EXPECT_NE(withCard.find(R"("dPag":"2024-05-10T14:30:05.000Z")"), std::string::npos);
  EXPECT_NE(withCard.find(R"("card":{"tpIntegra":"1",)"), std::string::npos);

  TNFe paid;
  // This payment must be gone after the reading: the pag group of the text has no detPag, yet the
  // list is emptied. The change is a member of the list object itself and is read all the same.
  paid.pag.New();
  TNFeJSONReader(paid).LerJSON(R"({"NFe":{"infNFe":{"Id":"NFe1","versao":"4","pag":{"vTroco":2}}}})");
  EXPECT_EQ(paid.pag.Count(), 0u);
  EXPECT_EQ(paid.pag.vTroco, t::C("2"));
}

// The tax-reform groups of an item: which sub-group a CST writes, by the
// document model, and the values that decide each group; the reader takes
// every group present, whatever the CST.
TEST(NFeJson, TaxReformGroupsFollowTheCstAndTheModel) {
  // Here the expected text is the entire IBSCBS member and is compared for equality, so an extra
  // member fails the case too. An empty text means that the member must be absent.
  struct Caso {
    const char* nome;
    int modelo;
    std::function<void(TIBSCBS&)> preencher;
    const char* esperado;
  } casos[] = {
      {"550 in an NFC-e", 65,
       [](TIBSCBS& g) {
         // The values equal those of the next case; only the model differs. In model 65 the base
         // of 100 is not written, in model 55 it opens gIBSCBS.
         g.CST = TCSTIBSCBS::cst550;
         g.cClassTrib = "550001";
         g.gIBSCBS.vBC = 100;
       },
       R"("IBSCBS":{"CST":"550","cClassTrib":"550001"})"},
      {"550 in an NF-e", 55,
       [](TIBSCBS& g) {
         g.CST = TCSTIBSCBS::cst550;
         g.cClassTrib = "550001";
         g.gIBSCBS.vBC = 100;
       },
       R"("IBSCBS":{"CST":"550","cClassTrib":"550001","gIBSCBS":{"vBC":100,"vIBS":0}})"},
      {"000 without a base", 55,
       [](TIBSCBS& g) {
         // The rate of 0.9 does not open gIBSCBS by itself: without a base, only the CST and the
         // class remain.
         g.CST = TCSTIBSCBS::cst000;
         g.cClassTrib = "000001";
         g.gIBSCBS.gCBS.pCBS = 0.9;
       },
       R"("IBSCBS":{"CST":"000","cClassTrib":"000001"})"},
      {"000 with its rate groups", 55,
       [](TIBSCBS& g) {
         // The municipal group is left unset and is missing from the expected text, while the
         // state and federal ones appear.
         g.CST = TCSTIBSCBS::cst000;
         g.cClassTrib = "000001";
         g.gIBSCBS.vBC = 100;
         g.gIBSCBS.vIBS = 0.1;
         g.gIBSCBS.gIBSUF.pIBSUF = 0.1;
         g.gIBSCBS.gIBSUF.vIBSUF = 0.1;
         g.gIBSCBS.gCBS.pCBS = 0.9;
         // The numbers agree with one another: a reduction of 60% takes the rate from 0.9 to 0.9 x
         // 0.4 = 0.36, and 0.36% of the base of 100 is the amount of 0.36.
         g.gIBSCBS.gCBS.gRed.pRedAliq = 60;
         g.gIBSCBS.gCBS.gRed.pAliqEfet = 0.36;
         g.gIBSCBS.gCBS.vCBS = 0.36;
       },
       R"("IBSCBS":{"CST":"000","cClassTrib":"000001","gIBSCBS":{"vBC":100,"vIBS":0.1,"gIBSUF":{"pIBSUF":0.1,)"
       R"("vIBSUF":0.1},"gCBS":{"pCBS":0.9,"gRed":{"pRedAliq":60,"pAliqEfet":0.36},"vCBS":0.36}}})"},
      {"single-phase with the item total alone", 55,
       [](TIBSCBS& g) {
         // The item total of 5 opens the single-phase group. The base quantity of 10 does not open
         // its own sub-group, so gMonoPadrao is missing from the expected text.
         g.CST = TCSTIBSCBS::cst620;
         g.cClassTrib = "620001";
         g.gIBSCBSMono.gMonoPadrao.qBCMono = 10;
         g.gIBSCBSMono.vTotCBSMonoItem = 5;
       },
       R"("IBSCBS":{"CST":"620","cClassTrib":"620001","gIBSCBSMono":{"vTotIBSMonoItem":0,"vTotCBSMonoItem":5}})"},
      {"single-phase with a base quantity only", 55,
       [](TIBSCBS& g) {
         // Without an item total, the same quantity of 10 leaves the single-phase group out
         // altogether.
         g.CST = TCSTIBSCBS::cst620;
         g.cClassTrib = "620001";
         g.gIBSCBSMono.gMonoPadrao.qBCMono = 10;
       },
       R"("IBSCBS":{"CST":"620","cClassTrib":"620001"})"},
      {"credit transfer in an NFC-e", 65,
       [](TIBSCBS& g) {
         // In model 65 the credit of 3 is dropped. The next case sets the same value in model 55,
         // where it is written with a zero vIBS beside it.
         g.CST = TCSTIBSCBS::cst800;
         g.cClassTrib = "800001";
         g.gTransfCred.vCBS = 3;
       },
       R"("IBSCBS":{"CST":"800","cClassTrib":"800001"})"},
      {"credit transfer in an NF-e", 55,
       [](TIBSCBS& g) {
         g.CST = TCSTIBSCBS::cst800;
         g.cClassTrib = "800001";
         g.gTransfCred.vCBS = 3;
       },
       R"("IBSCBS":{"CST":"800","cClassTrib":"800001","gTransfCred":{"vIBS":0,"vCBS":3}})"},
      {"Free Trade Zone credit without its kind", 55,
       [](TIBSCBS& g) {
         // The amount of 7 is there but the kind of credit is not, and without the kind the group
         // is not written.
         g.CST = TCSTIBSCBS::cst810;
         g.cClassTrib = "810001";
         g.gCredPresIBSZFM.vCredPresIBSZFM = 7;
       },
       R"("IBSCBS":{"CST":"810","cClassTrib":"810001"})"},
      {"410 carries no group", 55,
       [](TIBSCBS& g) {
         // This situation has no value group, so a base of 100 changes nothing in the text.
         g.CST = TCSTIBSCBS::cst410;
         g.cClassTrib = "410001";
         g.gIBSCBS.vBC = 100;
       },
       R"("IBSCBS":{"CST":"410","cClassTrib":"410001"})"},
      {"no CST, no group", 55, [](TIBSCBS& g) { g.gIBSCBS.vBC = 100; }, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n = t::viaXml(c.modelo);
    ASSERT_GE(n.Det.Count(), 1u);
    // Removes the reform values the base document may have, so that only the case's own remain.
    n.Det[0].Imposto.IBSCBS = TIBSCBS();
    c.preencher(n.Det[0].Imposto.IBSCBS);
    EXPECT_EQ(fragment(json(n), "\"IBSCBS\":"), c.esperado);
  }

  // The document totals: each group only with its deciding value.
  TNFe tot = t::viaXml(55);
  tot.Total.ISTot.vIS = 0;
  // A reference into the totals: changes made through it later show in the next text.
  TIBSCBSTot& b = tot.Total.IBSCBSTot;
  b = TIBSCBSTot();
  // The base decides the whole IBSCBSTot. Inside it each tax needs its own amount: 0.1 keeps gIBS,
  // 0.02 its municipal part and 2 the single-phase group.
  b.vBCIBSCBS = 100;
  b.gIBS.vIBS = 0.1;
  b.gIBS.gIBSUFTot.vDif = 0.05;  // no vIBSUF: no state group
  b.gIBS.gIBSMunTot.vIBSMun = 0.02;
  b.gCBS.vCredPres = 1;  // no vCBS: no federal group
  b.gMono.vCBSMono = 2;
  const std::string tt = json(tot);
  EXPECT_EQ(fragment(tt, "\"ISTot\":"), "");
  EXPECT_EQ(fragment(tt, "\"IBSCBSTot\":"),
            R"("IBSCBSTot":{"vBCIBSCBS":100,"gIBS":{"gIBSMunTot":{"vDif":0,"vDevTrib":0,"vIBSMun":0.02},"vIBS":0.1,)"
            R"("vCredPres":0,"vCredPresCondSus":0},"gMono":{"vIBSMono":0,"vCBSMono":2,"vIBSMonoReten":0,)"
            R"("vCBSMonoReten":0,"vIBSMonoRet":0,"vCBSMonoRet":0}})");
  tot.Total.ISTot.vIS = 3.5;
  // The IBS and single-phase totals are still set, but with a zero base nothing of IBSCBSTot is
  // written. The selective tax just above goes by its own amount and appears.
  b.vBCIBSCBS = 0;
  const std::string ts = json(tot);
  EXPECT_EQ(fragment(ts, "\"ISTot\":"), R"("ISTot":{"vIS":3.5})");
  EXPECT_EQ(fragment(ts, "\"IBSCBSTot\":"), "");

  // What the text holds is read, though this CST would not write it; an empty
  // CST is no CST, and an unknown regular CST is refused by the table.
  const std::string pre = R"({"NFe":{"infNFe":{"Id":"NFe1","versao":"4.00","det":[{"imposto":{"IBSCBS":)";
  // The text brings a regular group and a credit transfer under CST 410, for which the writer
  // would put out neither. The deferral is consistent: half of the 0.9 rate on a base of 100
  // leaves 0.45 deferred and 0.45 due.
  TNFe lido = readJson(pre + R"({"CST":"410","cClassTrib":"410001","gIBSCBS":{"vBC":100,"vIBS":1,)"
                             R"("gCBS":{"pCBS":0.9,"gDif":{"pDif":50,"vDif":0.45},"vCBS":0.45}},)"
                             R"("gTransfCred":{"vIBS":2,"vCBS":3}}}}]}}})");
  ASSERT_EQ(lido.Det.Count(), 1u);
  const TIBSCBS& g = lido.Det[0].Imposto.IBSCBS;
  EXPECT_EQ(g.CST, TCSTIBSCBS::cst410);
  EXPECT_EQ(g.gIBSCBS.vBC, 100);
  EXPECT_EQ(g.gIBSCBS.gCBS.gDif.vDif, 0.45);
  EXPECT_EQ(g.gIBSCBS.gCBS.vCBS, 0.45);
  EXPECT_EQ(g.gTransfCred.vCBS, 3);
  EXPECT_EQ(readJson(pre + R"({"CST":"","cClassTrib":""}}}]}}})").Det[0].Imposto.IBSCBS.CST, TCSTIBSCBS::cstNenhum);
  TNFe n;
  // The message names the member in which the code stands, CSTReg and not CST, so the two can be
  // told apart.
  EXPECT_EQ(t::error([&] {
              TNFeJSONReader(n).LerJSON(pre + R"({"CST":"000","gIBSCBS":{"vBC":1,"gTribRegular":{"CSTReg":"999"}}}}}]}}})");
            }),
            "Valor string inválido para TCSTIBSCBS: 999 em CSTReg");
}

TEST(NFeJson, ReaderTakesTheLayoutsValues) {
  const std::string pre = R"({"NFe":{"infNFe":{"Id":"NFe35250612345678000195550010000012341102030401","versao":"4.00",)";
  struct Case {
    const char* name;
    std::string text;
    std::function<void(const TNFe&)> check;
  } cases[] = {
      {"cNF 0 and dates", pre + R"("ide":{"cNF":0,"dhEmi":"2024-05-10T14:30:05-03:00","dhSaiEnt":"2024-05-10T14:30:05.5Z","tpNF":""}}}})",
       [](const TNFe& n) {
         // A code of 0 in the text is stored as -2, so it does not stay at the plain zero of an
         // unset number.
         EXPECT_EQ(n.Ide.cNF, -2);
         // The offset of -03:00 does not move the time: 14:30:05 is stored as written. A fraction
         // of .5 becomes 500 milliseconds.
         EXPECT_EQ(n.Ide.dEmi, DateTime::fromCivil(2024, 5, 10, 14, 30, 5));
         EXPECT_EQ(n.Ide.dSaiEnt, DateTime::fromCivil(2024, 5, 10, 14, 30, 5, 500));
         // An empty tpNF is accepted and gives an entry, unlike an unknown code such as "7", which
         // the error test expects to be refused.
         EXPECT_EQ(n.Ide.tpNF, TTipoNFe::tnEntrada);
         EXPECT_EQ(n.infNFe.ID, "35250612345678000195550010000012341102030401");
         EXPECT_EQ(n.infNFe.Versao, 4);
         // The text has no dest group, and the reader sets the recipient's indicator all the same.
         EXPECT_EQ(n.Dest.indIEDest, TindIEDest::inNaoContribuinte);
       }},
      {"bare key and versao", R"({"NFe":{"infNFe":{"Id":"35250612345678000195550010000012341102030401","versao":""}}})",
       [](const TNFe& n) {
         // A key without the "NFe" prefix is taken whole; the first three characters are removed
         // only when they are that prefix.
         EXPECT_EQ(n.infNFe.ID, "35250612345678000195550010000012341102030401");
         EXPECT_EQ(n.infNFe.Versao, 4);
       }},
      {"ICMS90 without its reduction", pre + R"("det":[{"nItem":1,"imposto":{"ICMS":{"ICMS90":{"CST":"90","vBC":5,"pRedAdRem":0,"motRedAdRem":"9"}}}}]}}})",
       [](const TNFe& n) {
         ASSERT_EQ(n.Det.Count(), 1u);
         EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, TCSTIcms::cst90);
         EXPECT_EQ(n.Det[0].Imposto.ICMS.vBC, t::C("5"));
         // The rule seen with ICMS15 holds in this group too: a zero reduction means that its
         // reason is not read.
         EXPECT_EQ(n.Det[0].Imposto.ICMS.motRedAdRem, TmotRedAdRem::motTranspColetivo);
       }},
      {"PIS sub-object", pre + R"("det":[{"imposto":{"PIS":{"PISOutr":{"CST":"99","vBC":5}},"IPI":{}}}]}}})",
       [](const TNFe& n) {
         EXPECT_EQ(n.Det[0].Imposto.PIS.CST, TCSTPis::pis99);
         EXPECT_EQ(n.Det[0].Imposto.PIS.vBC, t::C("5"));
         EXPECT_EQ(n.Det[0].Imposto.IPI.CST, TpcnCstIpi::ipi03);  // an exit document
       }},
      {"lenient values", pre + R"("emit":{"CNPJ":null,"CPF":"12345678909","xNome":123,"enderEmit":{"CEP":"01001000"}},"det":[{"prod":{"qCom":"1.23456","vUnCom":0.3333333333,"arma":[{"nSerie":"A"},{"nSerie":"B"}],"comb":{"cProdANP":1,"UFcons":"SP"}}}]}}})",
       [](const TNFe& n) {
         EXPECT_EQ(n.Emit.CNPJCPF, "12345678909");
         // A number where a text goes is taken as its digits. The opposite is accepted too: the
         // postal code "01001000" becomes the integer 1001000, without its leading zero.
         EXPECT_EQ(n.Emit.xNome, "123");
         EXPECT_EQ(n.Emit.EnderEmit.CEP, 1001000);
         EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
         // Quantities have four decimals, so 1.23456 is rounded to 1.2346. The unit price is a
         // double and keeps its ten decimals.
         EXPECT_EQ(n.Det[0].Prod.qCom, t::C("1.2346"));
         EXPECT_EQ(n.Det[0].Prod.vUnCom, 0.3333333333);
         EXPECT_EQ(n.Det[0].Prod.arma.Count(), 2u);
         EXPECT_EQ(n.Det[0].Prod.comb.ICMSCons.UFcons, "SP");
       }},
      {"payments emptied", pre + R"("pag":{"vTroco":5}}}})", [](const TNFe& n) { EXPECT_EQ(n.pag.Count(), 0u); }},
  };
  for (const auto& c : cases) {
    TNFe n;
    // The base document gives the reader filled fields to work on. Its items and recipient are
    // cleared, since read items are appended and the checks look at Det[0] and at the recipient's
    // defaults.
    t::fillBase(n, 55);
    n.Det.Clear();
    n.Dest = TDest();
    ASSERT_NO_THROW(TNFeJSONReader(n).LerJSON(c.text)) << c.name;
    c.check(n);
  }
}

TEST(NFeJson, ReaderErrorsCarryTheirTexts) {
  // Forty-three characters long and left open inside infNFe. Changing it moves the position
  // expected for the number 1e400, whose first digit is character 70 of its text.
  const std::string pre = R"({"NFe":{"infNFe":{"Id":"NFe1","versao":"4",)";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"not framed", "NFe.json", "String JSON informada não é válida"},
      {"empty object", "{}", "Objeto JSON incorreto. Chave \"NFe\" não encontrada"},
      {"no infNFe", R"({"NFe":{}})", "Objeto JSON incorreto. Chave \"infNFe\" não encontrada"},
      {"tpGuia", pre + R"("agropecuario":{"guiaTransito":{"tpGuia":"8","nGuia":"1"}}}}})",
       "Valor string inválido para TtpGuia: 8 em tpGuia"},
      {"indPag", pre + R"("ide":{"indPag":"7"}}}})", "Valor string inválido para TpcnIndicadorPagamento: 7 em indPag"},
      // An exit read as an entry would book the goods the other way round.
      {"tpNF", pre + R"("ide":{"tpNF":"7"}}}})", "Conteúdo inválido para um código da tabela em tpNF: \"7\""},
      {"payment indPag", pre + R"("pag":{"detPag":[{"indPag":"5"}]}}}})",
       "Valor string inválido para TpcnIndicadorPagamento: 5 em indPag"},
      {"IBS/CBS CST", pre + R"("det":[{"imposto":{"IBSCBS":{"CST":"999"}}}]}}})", "Valor string inválido para TCSTIBSCBS: 999 em CST"},
      {"ECF model", pre + R"("ide":{"NFref":[{"refECF":{"modelo":"2E","nCOO":"1","nECF":"2"}}]}}}})",
       "Conteúdo inválido para um código da tabela em modelo: \"2E\""},
      // A weapon after a stray number would be lost; the text is refused instead.
      {"a number among the weapons", pre + R"("det":[{"prod":{"arma":[{"nSerie":"A"},5,{"nSerie":"B"}]}}]}}})",
       "Conteúdo inválido para um grupo em arma: 5"},
      {"tpEnteGov", pre + R"("ide":{"gCompraGov":{"tpEnteGov":"7"}}}}})", "Valor string inválido para TtpEnteGov: 7 em tpEnteGov"},
      {"bad date", pre + R"("ide":{"dhEmi":"2024-13-10T10:00:00"}}}})", "'2024-13-10T10:00:00' não é uma data válida em dhEmi"},
      {"a word after a date", pre + R"("det":[{"prod":{"rastro":[{"nLote":"L1","dFab":"2024-05-10 ontem"}]}}]}}})",
       "'2024-05-10 ontem' não é uma data válida em dFab"},
      {"slashes in a date", pre + R"("det":[{"prod":{"rastro":[{"nLote":"L1","dVal":"2024/05/10"}]}}]}}})",
       "'2024/05/10' não é uma data válida em dVal"},
      {"a word after a time", pre + R"("ide":{"dhEmi":"2024-05-10T14:30:05depois"}}}})",
       "'2024-05-10T14:30:05depois' não é uma data válida em dhEmi"},
      {"versao not a number", R"({"NFe":{"infNFe":{"versao":"quatro"}}})",
       "Conteúdo inválido para um número em versao: \"quatro\""},
      {"letters in a price", pre + R"("det":[{"nItem":1,"prod":{"vUnCom":"12a"}}]}}})",
       "Conteúdo inválido para um número em vUnCom: \"12a\""},
      {"a boolean as a quantity", pre + R"("det":[{"nItem":1,"prod":{"qCom":true}}]}}})",
       "Conteúdo inválido para um número em qCom: true"},
      {"letters in an integer", pre + R"("ide":{"cNF":"12x"}}}})", "Conteúdo inválido para um número inteiro em cNF: \"12x\""},
      {"letters in a day of cane", pre + R"("cana":{"safra":"2024","forDia":[{"dia":"1x","qtde":1}]}}}})",
       "Conteúdo inválido para um número inteiro em dia: \"1x\""},
      {"letters in a deduction", pre + R"("cana":{"safra":"2024","deduc":[{"xDed":"T","vDed":"abc"}]}}}})",
       "Conteúdo inválido para um número em vDed: \"abc\""},
      {"a process origin outside its list", pre + R"("infAdic":{"procRef":[{"nProc":"1","indProc":"7"}]}}}})",
       "Conteúdo inválido para um código da tabela em indProc: \"7\""},
      {"an act outside its list", pre + R"("infAdic":{"procRef":[{"nProc":"1","indProc":"0","tpAto":"99"}]}}}})",
       "Conteúdo inválido para um código da tabela em tpAto: \"99\""},
      {"a text as the additional information", pre + R"("infAdic":"texto"}}})", "Conteúdo inválido para um grupo em infAdic: \"texto\""},
      {"a text as the observations", pre + R"("infAdic":{"obsCont":"x"}}}})", "Conteúdo inválido para uma lista em obsCont: \"x\""},
      {"a list as the identification", pre + R"("ide":[1]}}})", "Conteúdo inválido para um grupo em ide: [1]"},
      // A group or a list where a text or a code goes is not read as nothing.
      {"a group as the issuer's name", pre + R"("emit":{"xNome":{"a":1}}}}})",
       "Conteúdo inválido para um texto em xNome: {\"a\":1}"},
      {"a list as the recipient's CNPJ", pre + R"("dest":{"xNome":"A","CNPJ":["12345678000195"]}}}})",
       "Conteúdo inválido para um texto em CNPJ: [\"12345678000195\"]"},
      {"a group as the ICMS situation", pre + R"("det":[{"imposto":{"ICMS":{"ICMS00":{"orig":"0","CST":{"c":"00"}}}}}]}}})",
       "Conteúdo inválido para um texto em CST: {\"c\":\"00\"}"},
      {"a list as a plate", pre + R"("transp":{"veicTransp":{"placa":["ABC1234"]}}}}})",
       "Conteúdo inválido para um texto em placa: [\"ABC1234\"]"},
      // An advance-payment entry that is no key would be written as an empty reference.
      {"a group among the advance-payment keys",
       pre + R"("ide":{"gPagAntecipado":["35250612345678000195550010000012341102030401",{"refNFe":"1"}]}}}})",
       "Conteúdo inválido para um texto em gPagAntecipado: {\"refNFe\":\"1\"}"},
      {"a null among the advance-payment keys", pre + R"("ide":{"gPagAntecipado":[null]}}}})",
       "Conteúdo inválido para um texto em gPagAntecipado: null"},
      {"a boolean among the advance-payment keys", pre + R"("ide":{"gPagAntecipado":[true]}}}})",
       "Conteúdo inválido para um texto em gPagAntecipado: true"},
      // A fraction where a whole number goes is refused, not cut.
      {"a fraction as the issuer's town", pre + R"("emit":{"enderEmit":{"cMun":3550308.5}}}}})",
       "Conteúdo inválido para um número inteiro em cMun: 3550308.5"},
      {"a fraction of volumes", pre + R"("transp":{"vol":[{"qVol":1.5}]}}}})",
       "Conteúdo inválido para um número inteiro em qVol: 1.5"},
      // A member given twice in one group is neither of its values.
      {"a total given twice", pre + R"("total":{"ICMSTot":{"vNF":10,"vProd":10,"vNF":1000}}}}})",
       "Objeto JSON incorreto: a chave \"vNF\" se repete no mesmo grupo."},
      {"the identification given twice", pre + R"("ide":{"nNF":1},"ide":{"nNF":2}}}})",
       "Objeto JSON incorreto: a chave \"ide\" se repete no mesmo grupo."},
      {"a number past any amount", pre + R"("total":{"ICMSTot":{"vNF":1e400}}}}})",
       "Objeto JSON incorreto ou inválido na posição 70: número fora do intervalo."},
      // A tax holds one situation: two are neither the one nor the other.
      {"two ICMS situations", pre + R"("det":[{"imposto":{"ICMS":{"ICMS00":{"CST":"00","vBC":100},"ICMS90":{"CST":"90","vBC":5}}}}]}}})",
       "Objeto JSON incorreto: o grupo \"ICMS\" traz mais de uma situação (\"ICMS00\" e \"ICMS90\")."},
      {"two PIS situations", pre + R"("det":[{"imposto":{"PIS":{"PISNT":{"CST":"07"},"PISOutr":{"CST":"99","vBC":5}}}}]}}})",
       "Objeto JSON incorreto: o grupo \"PIS\" traz mais de uma situação (\"PISNT\" e \"PISOutr\")."},
      {"two COFINS situations", pre + R"("det":[{"imposto":{"COFINS":{"COFINSAliq":{"CST":"01"},"COFINSQtde":{"CST":"03"}}}}]}}})",
       "Objeto JSON incorreto: o grupo \"COFINS\" traz mais de uma situação (\"COFINSAliq\" e \"COFINSQtde\")."},
      // A situation the tax does not have is not read as no tax at all.
      {"an ICMS situation that does not exist", pre + R"("det":[{"imposto":{"ICMS":{"ICMSXX":{"orig":"0","CST":"00"}}}}]}}})",
       "Objeto JSON incorreto: o grupo \"ICMS\" traz \"ICMSXX\", que não é uma de suas situações."},
      {"a PIS situation that does not exist", pre + R"("det":[{"imposto":{"PIS":{"PISTrib":{"CST":"01","vBC":5}}}}]}}})",
       "Objeto JSON incorreto: o grupo \"PIS\" traz \"PISTrib\", que não é uma de suas situações."},
      {"two IPI situations", pre + R"("det":[{"imposto":{"IPI":{"cEnq":"999","IPITrib":{"CST":"50"},"IPINT":{"CST":"53"}}}}]}}})",
       "Objeto JSON incorreto: o grupo \"IPI\" traz mais de uma situação (\"IPITrib\" e \"IPINT\")."},
  };
  for (const auto& c : cases) {
    TNFe n;
    // The helper gives "" when nothing is raised, so a text that is wrongly accepted fails here as
    // well. The whole message is compared, including the quoted value and the member's name.
    EXPECT_EQ(t::error([&] { TNFeJSONReader(n).LerJSON(c.text); }), c.message) << c.name;
  }
  // An array as the root object and a syntax error are told in the system's words,
  // the syntax error with its position.
  struct Sintaxe {
    // Positions count from 1 and point at the offending character: in {"NFe":} the closing brace
    // is the eighth.
    const char* text;
    const char* message;
  } sintaxes[] = {
      {"[1]", "Objeto JSON incorreto ou inválido"},
      {"{\"NFe\":}", "Objeto JSON incorreto ou inválido na posição 8."},
      {"{\"NFe\":{\"infNFe\":{]}}", "Objeto JSON incorreto ou inválido na posição 19."},
  };
  for (const Sintaxe& b : sintaxes) {
    TNFe n;
    EXPECT_EQ(t::error([&] { TNFeJSONReader(n).LerJSON(b.text); }), b.message) << b.text;
  }
  // A refused text is refused whole: what it held before the fault is not taken.
  {
    TNFe n;
    // The value is set beforehand because the bad payment code comes after a good natOp in the
    // text; a reader that stored values as it went would leave VENDA here.
    n.Ide.natOp = "ANTES";
    EXPECT_NE(t::error([&] { TNFeJSONReader(n).LerJSON(pre + R"("ide":{"natOp":"VENDA"},"pag":{"detPag":[{"indPag":"5"}]}}}})"); }), "");
    EXPECT_EQ(n.Ide.natOp, "ANTES");
    EXPECT_EQ(n.pag.Count(), 0u);
  }
  // Groups nested past any document are refused at the place they go too deep; a tiny
  // number reads as zero.
  std::string deep(200, '[');
  // The brackets are balanced, so depth is the only thing wrong with this text.
  deep += std::string(200, ']');
  TNFe n;
  // Five characters come before the first bracket, so position 69 is the 64th one. With the outer
  // object that makes 65 levels: 64 are accepted and the next is refused.
  EXPECT_EQ(t::error([&] { TNFeJSONReader(n).LerJSON("{\"a\":" + deep + "}"); }),
            "Objeto JSON incorreto ou inválido na posição 69: grupos aninhados demais.");
  // An exponent too small for a double gives zero, while 1e400 above is an error. The negative
  // zero in vProd only has to pass without raising.
  EXPECT_EQ(readJson(pre + R"("total":{"ICMSTot":{"vNF":1e-400,"vProd":-0.0000e-999}}}}})").Total.ICMSTot.vNF,
            Currency());
  // A huge member is named in a message of bounded size.
  const std::string enorme = t::error(
      [&] { TNFeJSONReader(n).LerJSON(pre + R"("emit":{"xNome":[")" + std::string(100000, 'a') + R"("]}}}})"); });
  // Searching backwards from position 0 tests for a prefix: the message must begin like this,
  // whatever follows where the value is cut.
  EXPECT_EQ(enorme.rfind("Conteúdo inválido para um texto em xNome: [\"aaa", 0), 0u) << enorme.substr(0, 80);
  EXPECT_LT(enorme.size(), 200u);
  // The file entry reports a missing file by its name. The text entry given such a name has a
  // different message, which the last test checks.
  EXPECT_EQ(t::error([&] { TNFeJSONReader(n).LerJSONArquivo("/nonexistent/nfe.json"); }),
            "Arquivo: /nonexistent/nfe.json não encontrado.");
}

TEST(NFeJson, ListsPastTheLayoutsLimitAreRefusedBeforeAnyEntryIsMade) {
  const std::string pre = R"({"NFe":{"infNFe":{"Id":"NFe1","versao":"4",)";
  // Joins n copies with commas and puts none before the first: three of {} give {},{},{}. Called
  // with 0 it gives an empty text.
  auto vezes = [](std::size_t n, const std::string& um) {
    std::string s;
    for (std::size_t k = 0; k < n; ++k) s += (k ? "," : "") + um;
    return s;
  };
  struct Case {
    // The group and parent names are the ones the message must use, and `texto` wraps the joined
    // entries in the smallest document that holds such a list.
    const char *grupo, *pai;
    std::size_t maximo;
    std::function<std::string(const std::string&)> texto;
  } cases[] = {
      {"NFref", "ide", 999, [&](const std::string& l) { return pre + R"("ide":{"NFref":[)" + l + "]}}}}"; }},
      {"autXML", "infNFe", 10, [&](const std::string& l) { return pre + R"("autXML":[)" + l + "]}}}"; }},
      {"det", "infNFe", 990, [&](const std::string& l) { return pre + R"("det":[)" + l + "]}}}"; }},
      {"reboque", "transp", 5, [&](const std::string& l) { return pre + R"("transp":{"reboque":[)" + l + "]}}}}"; }},
      {"lacres", "vol", 5000,
       [&](const std::string& l) { return pre + R"("transp":{"vol":[{"lacres":[)" + l + "]}]}}}}"; }},
      {"dup", "cobr", 120, [&](const std::string& l) { return pre + R"("cobr":{"dup":[)" + l + "]}}}}"; }},
      {"detPag", "pag", 100, [&](const std::string& l) { return pre + R"("pag":{"detPag":[)" + l + "]}}}}"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grupo);
    TNFe n;
    // The limit itself must pass, even with empty entries, so the bound is inclusive: 990 items
    // are read and 991 are refused.
    ASSERT_NO_THROW(TNFeJSONReader(n).LerJSON(c.texto(vezes(c.maximo, "{}"))));
    TNFe m;
    // This mark shows that the refusal leaves the document as it was.
    m.Ide.natOp = "ANTES";
    EXPECT_EQ(t::error([&] { TNFeJSONReader(m).LerJSON(c.texto(vezes(c.maximo + 1, "{}"))); }),
              std::string("O grupo ") + c.grupo + " de " + c.pai + " se repete " + std::to_string(c.maximo + 1) +
                  " vezes; o leiaute admite até " + std::to_string(c.maximo) + ".");
    EXPECT_EQ(m.Ide.natOp, "ANTES");
  }
  // The advance-payment keys are texts, not groups.
  TNFe n;
  // The quotes are part of the text, so that each copy is a JSON string. One hundred copies go one
  // past the limit of 99.
  const std::string chave = "\"35250612345678000195550010000012341102030401\"";
  EXPECT_EQ(t::error([&] { TNFeJSONReader(n).LerJSON(pre + R"("ide":{"gPagAntecipado":[)" + vezes(100, chave) + "]}}}}"); }),
            "O grupo refNFe de gPagAntecipado se repete 100 vezes; o leiaute admite até 99.");
}

TEST(NFeJson, FileEntryReadsTheWritersText) {
  TNFe src = t::viaXml(55);
  // The quotes, the line break and the accented letters must pass through the writer's escapes,
  // the file and the reader without a change.
  src.InfAdic.infCpl = "Observação com \"aspas\" e\nquebra";
  auto file = t::scratchFolder("json-files") / "nfe.json";
  // The byte order mark goes in front to show that the file entry skips it. The stream is a
  // temporary, closed at the end of this statement, so the file is complete before it is read.
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << json(src);
  TNFe back;
  ASSERT_NO_THROW(TNFeJSONReader(back).LerJSONArquivo(file));
  EXPECT_EQ(back.InfAdic.infCpl, src.InfAdic.infCpl);
  EXPECT_EQ(back.Det.Count(), 1u);
  // The text entry takes a file name too; the name of a missing file is no JSON.
  TNFe named;
  // The same method takes a text or a path; with the path of an existing file it reads that file,
  // byte order mark included.
  ASSERT_NO_THROW(TNFeJSONReader(named).LerJSON(file.string()));
  EXPECT_EQ(named.InfAdic.infCpl, src.InfAdic.infCpl);
  EXPECT_EQ(named.Det.Count(), 1u);
  TNFe missing;
  // No file has this name, so the argument is judged as a text and refused for not being framed as
  // an object.
  EXPECT_EQ(t::error([&] { TNFeJSONReader(missing).LerJSON((file.parent_path() / "outra.json").string()); }),
            "String JSON informada não é válida");
  std::filesystem::remove_all(file.parent_path());
}
