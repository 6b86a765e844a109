/*
 * Supplies two tables of invoice variations as data: one row per ICMS tax situation, and one row
 * per kind of whole document. A row carries a function that edits a document already filled with
 * plain defaults, so it sets little more than what differs from them. ICMS rows name the XML group
 * expected and go through applyIcmsCase, which resets the tax first; document rows bring their own
 * function that checks the generated XML with gtest expectations. The editing must come before the
 * XML is generated, and the check gets nothing but that text. Totals are typed by hand beside the
 * item amounts, so both have to be changed together.
 */
#include "tests/dfe/fixture_cases.h"

#include <gtest/gtest.h>

#include "platform/dfe/checks.h"
#include "tests/dfe/nfe_fixture.h"

namespace orvane::testdfe {

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
using orvane::core::Currency;
using orvane::core::DateTime;
namespace t = orvane::testdfe;

namespace {

// Amounts are given as text, so a rate such as "33.3333" is stated by its decimal digits and not
// through a double literal.
Currency C(const char* v) { return Currency::parse(v); }


// Fills the tax substitution fields with numbers that follow from an item of 100 taxed at 18%. The
// margin of 40% raises the base to 140; 18% of 140 is 25.2, and taking off the 18 of the
// operation's own ICMS leaves 7.2. The CST or CSOSN is left alone, so each caller has to set it,
// before or after this call.
void st(TICMS& i) {
  i.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
  i.pMVAST = C("40");
  i.vBCST = C("140");
  i.pICMSST = C("18");
  i.vICMSST = C("7.2");
}

}  // namespace

// Builds the rows afresh on each call. The functions capture nothing and change just the TICMS
// they receive, counting on the base of 100, the rate of 18 and the value of 18 that applyIcmsCase
// has put there. The last string of a row is the ICMS group expected in the XML, and it is not
// always named after the code: 41 and 50 go in ICMS40, and CSOSN 103, 300 and 400 go in ICMSSN102.
std::vector<IcmsCase> icmsCases() {
  using enum TCSTIcms;
  using enum TCSOSNIcms;
  // The regime belongs to the row because it is applied to the issuer together with the tax. The
  // rows with a CST use the normal regime except cst61, which uses a CST under Simples Nacional;
  // the CSOSN rows use Simples, with csosn201 covering the MEI regime.
  auto normal = TpcnCRT::crtRegimeNormal;
  auto sn = TpcnCRT::crtSimplesNacional;
  // The amounts in a row are worked out by hand. In cst51 the operation's tax is 18, a deferral of
  // 33.3333% takes 6 away and 12 is left to pay; in cst02 a quantity of 100 at 1.2 per unit gives
  // 120.
  return {
      {"cst00", normal, [](TICMS& i) { i.CST = cst00; i.pFCP = C("2"); i.vFCP = C("2"); }, "ICMS00"},
      {"cst10", normal, [](TICMS& i) { i.CST = cst10; st(i); i.vBCFCPST = C("140"); i.pFCPST = C("2"); i.vFCPST = C("2.8"); }, "ICMS10"},
      {"cst20", normal, [](TICMS& i) { i.CST = cst20; i.pRedBC = C("10"); i.vBC = C("90"); i.vICMS = C("16.2");
                                       // The base cut by 10% is 90 and 18% of it is 16.2, so the
                                       // relief is what is missing from the full 18, that is 1.8.
                                       // An exempted amount comes with its reason.
                                       i.vICMSDeson = C("1.8"); i.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros; }, "ICMS20"},
      {"cst30", normal, [](TICMS& i) { i.CST = cst30; st(i); }, "ICMS30"},
      {"cst40", normal, [](TICMS& i) { i.CST = cst40; i.vICMSDeson = C("18"); i.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiSuframa; }, "ICMS40"},
      {"cst41", normal, [](TICMS& i) { i.CST = cst41; }, "ICMS40"},
      {"cst50", normal, [](TICMS& i) { i.CST = cst50; }, "ICMS40"},
      {"cst51", normal, [](TICMS& i) { i.CST = cst51; i.pDif = C("33.3333"); i.vICMSOp = C("18"); i.vICMSDif = C("6"); i.vICMS = C("12"); }, "ICMS51"},
      {"cst60", normal, [](TICMS& i) { i.CST = cst60; i.vBCSTRet = C("100"); i.pST = C("18"); i.vICMSSubstituto = C("10"); i.vICMSSTRet = C("8"); }, "ICMS60"},
      {"cst70", normal, [](TICMS& i) { i.CST = cst70; i.pRedBC = C("10"); st(i); }, "ICMS70"},
      {"cst90", normal, [](TICMS& i) { i.CST = cst90; st(i); i.vICMSDeson = C("1"); i.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros; }, "ICMS90"},
      {"cstPart10", normal, [](TICMS& i) { i.CST = cstPart10; st(i); i.pBCOp = C("100"); i.UFST = "RJ"; }, "ICMSPart"},
      {"cstPart90", normal, [](TICMS& i) { i.CST = cstPart90; st(i); i.pBCOp = C("100"); i.UFST = "RJ"; }, "ICMSPart"},
      {"cstPart20", normal, [](TICMS& i) { i.CST = cstPart20; i.pRedBC = C("10"); }, "ICMS20"},
      {"cstRep41", normal, [](TICMS& i) { i.CST = cstRep41; i.vBCSTRet = C("100"); i.vICMSSTRet = C("18"); }, "ICMSST"},
      {"cstRep60", normal, [](TICMS& i) { i.CST = cstRep60; i.vBCSTRet = C("100"); i.vICMSSTRet = C("18");
                                          // The poverty fund part withheld earlier is 1% of the
                                          // same base of 100, hence 1.
                                          i.vBCFCPSTRet = C("100"); i.pFCPSTRet = C("1"); i.vFCPSTRet = C("1"); }, "ICMSST"},
      {"cst02", normal, [](TICMS& i) { i.CST = cst02; i.qBCMono = C("100"); i.adRemICMS = C("1.2"); i.vICMSMono = C("120"); }, "ICMS02"},
      {"cst15", normal, [](TICMS& i) { i.CST = cst15; i.qBCMono = C("100"); i.adRemICMS = C("1.2"); i.vICMSMono = C("120");
                                       // The retained part has its own quantity and rate, apart
                                       // from the 120 above: 50 units at 1.1 give 55.
                                       i.qBCMonoReten = C("50"); i.adRemICMSReten = C("1.1"); i.vICMSMonoReten = C("55");
                                       i.pRedAdRem = C("5"); i.motRedAdRem = TmotRedAdRem::motOutros; }, "ICMS15"},
      {"cst53", normal, [](TICMS& i) { i.CST = cst53; i.qBCMono = C("100"); i.adRemICMS = C("1.2"); i.vICMSMonoOp = C("120");
                                       // With a deferral of 100% the whole 120 of the operation is
                                       // deferred, so no amount is set in vICMSMono.
                                       i.pDif = C("100"); i.vICMSMonoDif = C("120"); }, "ICMS53"},
      {"cst61", sn, [](TICMS& i) { i.CST = cst61; i.qBCMonoRet = C("100"); i.adRemICMSRet = C("1.2"); i.vICMSMonoRet = C("120"); }, "ICMS61"},
      {"csosn101", sn, [](TICMS& i) { i.CSOSN = csosn101; i.pCredSN = C("2.5"); i.vCredICMSSN = C("2.5"); }, "ICMSSN101"},
      {"csosn102", sn, [](TICMS& i) { i.CSOSN = csosn102; }, "ICMSSN102"},
      {"csosn103", sn, [](TICMS& i) { i.CSOSN = csosn103; }, "ICMSSN102"},
      {"csosn201", TpcnCRT::crtMEI, [](TICMS& i) { i.CSOSN = csosn201; st(i); i.pCredSN = C("2"); i.vCredICMSSN = C("2"); }, "ICMSSN201"},
      {"csosn202", sn, [](TICMS& i) { i.CSOSN = csosn202; st(i); }, "ICMSSN202"},
      {"csosn203", sn, [](TICMS& i) { i.CSOSN = csosn203; st(i); }, "ICMSSN202"},
      {"csosn300", sn, [](TICMS& i) { i.CSOSN = csosn300; }, "ICMSSN102"},
      {"csosn400", sn, [](TICMS& i) { i.CSOSN = csosn400; }, "ICMSSN102"},
      {"csosn500", sn, [](TICMS& i) { i.CSOSN = csosn500; i.vBCSTRet = C("100"); i.pST = C("18"); i.vICMSSTRet = C("18"); }, "ICMSSN500"},
      {"csosn900", sn, [](TICMS& i) { i.CSOSN = csosn900; st(i); i.pCredSN = C("1"); i.vCredICMSSN = C("1"); }, "ICMSSN900"},
  };
}


// Turns a filled document into one ICMS case. The document must already have an item, as the first
// one is changed in place. The document's totals are not touched, so they keep the values they had
// even when the case gives the item another tax amount.
void applyIcmsCase(TNFe& n, const IcmsCase& c) {
  n.Emit.CRT = c.crt;
  // A new object rather than the item's current one, so that fields left by an earlier case or by
  // the default document, such as a CSOSN or substitution amounts, cannot leak into this one.
  TICMS fresh;
  fresh.orig = TOrigemMercadoria::oeNacional;
  fresh.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
  // The common starting point: 18% of 100 is 18. The rows and st() derive their own numbers from
  // these three, so changing one here means reworking them.
  fresh.vBC = C("100");
  fresh.pICMS = C("18");
  fresh.vICMS = C("18");
  TICMS& icms = n.Det[0].Imposto.ICMS;
  // The defaults go in first and the case runs on top of them. The other way round, the values a
  // case overrides, such as the 90 and 16.2 of cst20, would be lost.
  icms = fresh;
  c.set(icms);
}


// Each row has a name, the document model (55 or 65), a function that edits the document and one
// that checks its XML. The editing functions take for granted a document with at least one item
// and one payment, since many write straight to Det[0] or pag[0]. The checks look at a few telling
// elements and not at the whole text, so a field that is set here is not necessarily verified
// here.
std::vector<DocCase> docCases() {
  return {
      {"st-interestadual", 55,
       [](TNFe& n) {
         // The kind of destination, the recipient's municipality, its name and state, and the CFOP
         // describe the same interstate sale and have to change together.
         n.Ide.idDest = TpcnDestinoOperacao::doInterestadual;
         n.Dest.EnderDest.cMun = 3304557;
         n.Dest.EnderDest.xMun = "Rio de Janeiro";
         n.Dest.EnderDest.UF = "RJ";
         TDetCollectionItem& d = n.Det[0];
         d.Prod.CFOP = "6403";
         // Written with dots on purpose: the check below expects the digits alone, "0100300".
         d.Prod.CEST = "01.003.00";
         d.Prod.indEscala = TpcnIndEscala::ieRelevante;
         // st() fills in the substitution amounts but no situation code, which is why the CST is
         // set separately right after it.
         st(d.Imposto.ICMS);
         d.Imposto.ICMS.CST = TCSTIcms::cst10;
         // The totals repeat the amounts of the single item: the goods at 100 plus the
         // substitution tax of 7.2 make an invoice of 107.2, and the payment is raised to the same
         // figure.
         n.Total.ICMSTot.vBCST = C("140");
         n.Total.ICMSTot.vST = C("7.2");
         n.Total.ICMSTot.vNF = C("107.2");
         n.pag[0].vPag = C("107.2");
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "prod", "CEST"), "0100300");
         // The enum value must come out as its code in the XML, here 4 for the added value margin.
         EXPECT_EQ(t::tagIn(x, "ICMS10", "modBCST"), "4");
         EXPECT_EQ(t::tagIn(x, "ICMSTot", "vST"), "7.20");
       }},
      // A sale to a final consumer of another state: the partition group of the
      // item and its totals; the fiscal observation and a process reference.
      {"difal-consumidor-final", 55,
       [](TNFe& n) {
         n.Ide.idDest = TpcnDestinoOperacao::doInterestadual;
         n.Ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
         n.Dest.EnderDest.cMun = 3304557;
         n.Dest.EnderDest.xMun = "Rio de Janeiro";
         n.Dest.EnderDest.UF = "RJ";
         // A recipient that is not an ICMS taxpayer has no state registration, so the one in the
         // default document is removed.
         n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
         n.Dest.IE.clear();
         TDetCollectionItem& d = n.Det[0];
         d.Prod.CFOP = "6108";
         // The interstate rate of 12 takes the place of the default 18, giving 12 on a base of
         // 100. It is the same rate as pICMSInter below, and the ICMS total has to follow it.
         d.Imposto.ICMS.pICMS = C("12");
         d.Imposto.ICMS.vICMS = C("12");
         TICMSUFDest& u = d.Imposto.ICMSUFDest;
         // The difference between the destination's 20% and the interstate 12% is 8% of 100, which
         // is 8. As pICMSInterPart is 100, all of it belongs to the recipient's state and the
         // sender's state gets 0. The poverty fund is a separate 2% of 100.
         u.vBCUFDest = C("100");
         u.vBCFCPUFDest = C("100");
         u.pFCPUFDest = C("2");
         u.pICMSUFDest = C("20");
         u.pICMSInter = C("12");
         u.pICMSInterPart = C("100");
         u.vFCPUFDest = C("2");
         u.vICMSUFDest = C("8");
         u.vICMSUFRemet = C("0");
         // With one item, the totals are simply its own amounts: 12, 2 and 8.
         TICMSTot& t = n.Total.ICMSTot;
         t.vICMS = C("12");
         t.vFCPUFDest = C("2");
         t.vICMSUFDest = C("8");
         n.InfAdic.infAdFisco = "DIFAL recolhido pelo remetente";
         TobsFiscoCollectionItem& o = n.InfAdic.obsFisco.New();
         o.xCampo = "Protocolo";
         o.xTexto = "ICMS 21/2011";
         TprocRefCollectionItem& p = n.InfAdic.procRef.New();
         p.nProc = "0001234-56.2024.8.26.0100";
         p.indProc = TpcnIndicadorProcesso::ipJusticaEstadual;
       },
       [](const std::string& x) {
         // Percentages do not share one format: this one is written with four decimals, while the
         // interstate rate on the next line has two.
         EXPECT_EQ(t::tagIn(x, "ICMSUFDest", "pICMSInterPart"), "100.0000");
         EXPECT_EQ(t::tagIn(x, "ICMSUFDest", "pICMSInter"), "12.00") << "two decimals whatever the version";
         EXPECT_EQ(t::tagIn(x, "ICMSTot", "vICMSUFDest"), "8.00");
         EXPECT_EQ(t::tagIn(x, "obsFisco", "xTexto"), "ICMS 21/2011");
         EXPECT_EQ(t::tagIn(x, "procRef", "indProc"), "2");
       }},
      {"importacao", 55,
       [](TNFe& n) {
         n.Ide.tpNF = TTipoNFe::tnEntrada;
         n.Ide.idDest = TpcnDestinoOperacao::doExterior;
         // The tax number is emptied because a foreign party is identified by idEstrangeiro in its
         // place.
         n.Dest.CNPJCPF.clear();
         n.Dest.idEstrangeiro = "EIN123456";
         // Just the country is changed; the municipality and state of the default address stay in
         // the document.
         n.Dest.EnderDest.cPais = 2496;
         n.Dest.EnderDest.xPais = "ESTADOS UNIDOS";
         n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
         n.Dest.IE.clear();
         TDetCollectionItem& d = n.Det[0];
         d.Prod.CFOP = "3102";
         // An import declaration hangs from the product, and its additions hang from the
         // declaration, so the entries are created from the outside in.
         TDICollectionItem& di = d.Prod.DI.New();
         di.nDi = "2412345678";
         di.dDi = DateTime::fromCivil(2025, 6, 1);
         di.xLocDesemb = "PORTO DE SANTOS";
         di.UFDesemb = "SP";
         di.dDesemb = DateTime::fromCivil(2025, 6, 5);
         di.tpViaTransp = TpcnTipoViaTransp::tvMaritima;
         di.vAFRMM = C("25");
         di.cExportador = "EXP001";
         TAdiCollectionItem& a = di.adi.New();
         a.nAdicao = 1;
         a.nSeqAdi = 1;
         a.cFabricante = "FAB01";
         // The import tax of 10% on 100 is recorded in the item and again in the totals.
         d.Imposto.II.vBc = C("100");
         d.Imposto.II.vII = C("10");
         n.Total.ICMSTot.vII = C("10");
       },
       [](const std::string& x) {
         // The case never sets this code or the state EX. They are expected because the writer
         // replaces the municipality and state when the recipient's country is a foreign one.
         EXPECT_EQ(t::tagIn(x, "enderDest", "cMun"), "9999999");
         EXPECT_EQ(t::tagIn(x, "enderDest", "UF"), "EX");
         EXPECT_EQ(t::tagIn(x, "dest", "idEstrangeiro"), "EIN123456");
         EXPECT_EQ(t::tagIn(x, "DI", "vAFRMM"), "25.00");
         EXPECT_EQ(t::tagIn(x, "II", "vII"), "10.00");
       }},
      {"combustivel", 65,
       [](TNFe& n) {
         TDetCollectionItem& d = n.Det[0];
         d.Prod.NCM = "27101921";
         d.Prod.CFOP = "5656";
         d.Prod.uCom = "L";
         d.Prod.uTrib = "L";
         // The fuel group is part of the product and is filled in place; there is no switch to
         // turn it on.
         TComb& c = d.Prod.comb;
         c.cProdANP = 820101034;
         c.descANP = "OLEO DIESEL B S10 - COMUM";
         c.UFcons = "SP";
         c.encerrante.nBico = 1;
         c.encerrante.nBomba = 1;
         c.encerrante.nTanque = 1;
         // The pump meter readings before and after differ by 2, the quantity that went through
         // the nozzle.
         c.encerrante.vEncIni = C("1000");
         c.encerrante.vEncFin = C("1002");
         c.pBio = C("14");
         TorigCombCollectionItem& o = c.origComb.New();
         o.indImport = TindImport::iiNacional;
         o.cUFOrig = 35;
         // The shares of the origins are percentages; with a single origin it has to be the whole
         // 100.
         o.pOrig = C("100");
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "comb", "cProdANP"), "820101034");
         // Meter readings are written with three decimals, the share of an origin with four.
         EXPECT_EQ(t::tagIn(x, "encerrante", "vEncFin"), "1002.000");
         EXPECT_EQ(t::tagIn(x, "origComb", "pOrig"), "100.0000");
       }},
      {"veiculo", 55,
       [](TNFe& n) {
         TDetCollectionItem& d = n.Det[0];
         d.Prod.NCM = "87032310";
         // Many vehicle fields are text, even those holding numbers, so values such as "1.500" and
         // "01" keep their zeros. The years, the type, the species, the seating and the
         // restriction are integers.
         TveicProd& v = d.Prod.veicProd;
         v.tpOP = TpcnTipoOperacao::toVendaConcessionaria;
         v.chassi = "9BWZZZ377VT004251";
         v.cCor = "01";
         v.xCor = "BRANCO";
         v.pot = "110";
         v.Cilin = "1600";
         v.pesoL = "1100";
         v.pesoB = "1500";
         v.nSerie = "123456";
         v.tpComb = "16";
         v.nMotor = "MOTOR123";
         v.CMT = "1.500";
         v.dist = "2.60";
         v.anoMod = 2025;
         v.anoFab = 2025;
         v.tpPint = "S";
         v.tpVeic = 6;
         v.espVeic = 1;
         v.VIN = "N";
         v.condVeic = TpcnCondicaoVeiculo::cvAcabado;
         v.cMod = "123456";
         v.cCorDENATRAN = "04";
         v.lota = 5;
         v.tpRest = 0;
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "veicProd", "chassi"), "9BWZZZ377VT004251");
         // The element is spelled tpOp though the field is tpOP, and the dealer sale is written as
         // code 1.
         EXPECT_EQ(t::tagIn(x, "veicProd", "tpOp"), "1");
       }},
      {"medicamento", 55,
       [](TNFe& n) {
         TDetCollectionItem& d = n.Det[0];
         d.Prod.NCM = "30049099";
         // The batch and the medicine data are two separate lists of the product, and each needs
         // its own entry.
         TRastroCollectionItem& r = d.Prod.rastro.New();
         r.nLote = "L2025A";
         r.qLote = C("2");
         r.dFab = DateTime::fromCivil(2025, 1, 10);
         r.dVal = DateTime::fromCivil(2027, 1, 10);
         TMedCollectionItem& m = d.Prod.med.New();
         m.cProdANVISA = "1234567890123";
         m.vPMC = C("75.5");
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "med", "cProdANVISA"), "1234567890123");
         EXPECT_EQ(t::tagIn(x, "rastro", "qLote"), "2.000");
       }},
      {"servicos", 55,
       [](TNFe& n) {
         // The municipal registration and the activity code of the issuer go with an invoice for
         // services.
         n.Emit.IM = "12345";
         n.Emit.CNAE = "6201501";
         TDetCollectionItem& d = n.Det[0];
         d.Prod.NCM = "00";
         d.Prod.CFOP = "5933";
         TISSQN& s = d.Imposto.ISSQN;
         // The service tax is 5% of 100, so 5, and the totals of the services below repeat the
         // base and the tax.
         s.vBC = C("100");
         s.vAliq = C("5");
         s.vISSQN = C("5");
         s.cMunFG = 3550308;
         s.cListServ = "01.07";
         s.indISS = TpcnindISS::iiExigivel;
         s.indIncentivo = TindIncentivo::iiNao;
         TISSQNtot& tot = n.Total.ISSQNtot;
         tot.vServ = C("100");
         tot.vBC = C("100");
         tot.vISS = C("5");
         tot.dCompet = DateTime::fromCivil(2025, 6, 10);
         // The item now bears the service tax, so the ICMS base and value that the default
         // document had in the totals are set back to zero.
         n.Total.ICMSTot.vBC = Currency();
         n.Total.ICMSTot.vICMS = Currency();
       },
       [](const std::string& x) {
         // The item's ICMS data is not cleared by the case. Filling the ISSQN group must be enough
         // for the writer to leave the ICMS group out.
         EXPECT_FALSE(t::hasElement(x, "ICMS"));
         EXPECT_EQ(t::tagIn(x, "ISSQN", "cListServ"), "01.07");
         EXPECT_EQ(t::tagIn(x, "ISSQNtot", "dCompet"), "2025-06-10");
         EXPECT_FALSE(t::hasElement(x, "cRegTrib"));  // never set: not written as a false regime
       }},
      {"ibscbs", 55,
       [](TNFe& n) {
         // Three items show three ways of taxing: at the full rate, by quantity on a single phase,
         // and at a reduced rate with a presumed credit. The numbers of the first are 0.1% and
         // 0.9% of 100, which give 0.1 and 0.9.
         TDetCollectionItem& d = n.Det[0];
         TIBSCBS& b = d.Imposto.IBSCBS;
         b.CST = TCSTIBSCBS::cst000;
         b.cClassTrib = "000001";
         b.gIBSCBS.vBC = 100;
         b.gIBSCBS.gIBSUF.pIBSUF = 0.1;
         b.gIBSCBS.gIBSUF.vIBSUF = 0.1;
         b.gIBSCBS.gIBSMun.pIBSMun = 0;
         b.gIBSCBS.vIBS = 0.1;
         b.gIBSCBS.gCBS.pCBS = 0.9;
         b.gIBSCBS.gCBS.vCBS = 0.9;
         // The single-phase item is taxed by quantity and not by value: 10 units at 0.5 give 5 of
         // IBS and 5 of CBS, repeated as the totals of the item.
         TDetCollectionItem& m = t::addItem(n, 2);
         m.Imposto.IBSCBS.CST = TCSTIBSCBS::cst620;
         m.Imposto.IBSCBS.cClassTrib = "620001";
         m.Imposto.IBSCBS.gIBSCBSMono.gMonoPadrao.qBCMono = 10;
         m.Imposto.IBSCBS.gIBSCBSMono.gMonoPadrao.adRemIBS = 0.5;
         m.Imposto.IBSCBS.gIBSCBSMono.gMonoPadrao.adRemCBS = 0.5;
         m.Imposto.IBSCBS.gIBSCBSMono.gMonoPadrao.vIBSMono = 5;
         m.Imposto.IBSCBS.gIBSCBSMono.gMonoPadrao.vCBSMono = 5;
         m.Imposto.IBSCBS.gIBSCBSMono.vTotIBSMonoItem = 5;
         m.Imposto.IBSCBS.gIBSCBSMono.vTotCBSMonoItem = 5;
         TDetCollectionItem& c = t::addItem(n, 3);
         c.Imposto.IBSCBS.CST = TCSTIBSCBS::cst200;
         c.Imposto.IBSCBS.cClassTrib = "200001";
         c.Imposto.IBSCBS.gIBSCBS.vBC = 100;
         c.Imposto.IBSCBS.gIBSCBS.gIBSUF.pIBSUF = 0.1;
         // A reduction of 60% leaves 40% of the rate: 0.1 becomes an effective 0.04, which on a
         // base of 100 is an amount of 0.04.
         c.Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pRedAliq = 60;
         c.Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pAliqEfet = 0.04;
         c.Imposto.IBSCBS.gIBSCBS.gIBSUF.vIBSUF = 0.04;
         c.Imposto.IBSCBS.gIBSCBS.vIBS = 0.04;
         c.Imposto.IBSCBS.gIBSCBS.gCBS.pCBS = 0.9;
         c.Imposto.IBSCBS.gIBSCBS.gCBS.vCBS = 0.36;
         // The presumed credit is 1% of 100 and is filled for CBS alone; the same 1 appears again
         // in the CBS totals.
         c.Imposto.IBSCBS.gCredPresOper.vBCCredPres = 100;
         c.Imposto.IBSCBS.gCredPresOper.cCredPres = TcCredPres::cp01;
         c.Imposto.IBSCBS.gCredPresOper.gCBSCredPres.pCredPres = 1;
         c.Imposto.IBSCBS.gCredPresOper.gCBSCredPres.vCredPres = 1;
         TIBSCBSTot& tot = n.Total.IBSCBSTot;
         // The base adds the first and third items, 100 each; the single-phase item has no base by
         // value and goes in gMono. IBS is 0.1 + 0.04 = 0.14 and CBS is 0.9 + 0.36 = 1.26.
         tot.vBCIBSCBS = 200;
         tot.gIBS.gIBSUFTot.vIBSUF = 0.14;
         tot.gIBS.vIBS = 0.14;
         tot.gCBS.vCBS = 1.26;
         tot.gCBS.vCredPres = 1;
         tot.gMono.vIBSMono = 5;
         tot.gMono.vCBSMono = 5;
         // The taxes come on top of the goods: 0.14 + 1.26 + 5 + 5 is 11.4, added to 300 for the
         // three items.
         n.Total.vNFTot = 311.4;
       },
       [](const std::string& x) {
         EXPECT_TRUE(t::hasElement(x, "IBSCBSTot"));
         EXPECT_TRUE(t::hasElement(x, "gIBSCBSMono"));
         EXPECT_TRUE(t::hasElement(x, "gCredPresOper"));
         EXPECT_EQ(t::tagIn(x, "gRed", "pRedAliq"), "60.0000");
         EXPECT_EQ(t::tagIn(x, "total", "vNFTot"), "311.40");
       }},
      {"compra-governamental", 55,
       [](TNFe& n) {
         n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
         // The reducer of 10% lowers what is charged on the item: 0.1 becomes 0.09 and 0.9 becomes
         // 0.81, the amounts that also go in the totals.
         n.Ide.gCompraGov.pRedutor = 10;
         n.Ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
         n.Ide.gPagAntecipado.New().refNFe = "35240512345678000195550010000001231123456786";
         TIBSCBS& b = n.Det[0].Imposto.IBSCBS;
         b.CST = TCSTIBSCBS::cst000;
         b.cClassTrib = "000001";
         b.gIBSCBS.vBC = 100;
         b.gIBSCBS.gIBSUF.pIBSUF = 0.1;
         b.gIBSCBS.gIBSUF.vIBSUF = 0.09;
         b.gIBSCBS.vIBS = 0.09;
         b.gIBSCBS.gCBS.pCBS = 0.9;
         b.gIBSCBS.gCBS.vCBS = 0.81;
         // This group keeps the tax as it would be without the reducer, so it has the full 0.1 and
         // 0.9 beside the reduced amounts above.
         TgTribCompraGov& g = b.gIBSCBS.gTribCompraGov;
         g.pAliqIBSUF = 0.1;
         g.vTribIBSUF = 0.1;
         g.pAliqCBS = 0.9;
         g.vTribCBS = 0.9;
         n.Total.IBSCBSTot.vBCIBSCBS = 100;
         n.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = 0.09;
         n.Total.IBSCBSTot.gIBS.vIBS = 0.09;
         n.Total.IBSCBSTot.gCBS.vCBS = 0.81;
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "gCompraGov", "tpOperGov"), "1");
         EXPECT_EQ(t::tagIn(x, "gPagAntecipado", "refNFe"), "35240512345678000195550010000001231123456786");
         // A public purchase carries the reduction of every rate, zeros included.
         EXPECT_EQ(t::tagIn(x, "gIBSMun", "pRedAliq"), "0.0000");
         // No reduction was filled for CBS in this case, yet the element must be present with a
         // zero.
         EXPECT_EQ(t::tagIn(x, "gCBS", "pAliqEfet"), "0.0000");
         EXPECT_EQ(t::tagIn(x, "gTribCompraGov", "vTribCBS"), "0.90");
       }},
      {"nfce-simples", 65,
       [](TNFe& n) {
         n.Emit.CRT = TpcnCRT::crtSimplesNacional;
         // There is one field for both kinds of tax number. These 11 digits are a CPF, and the
         // check expects the CPF element rather than CNPJ.
         n.Dest.CNPJCPF = "11144477735";
         n.Dest.xNome = "CONSUMIDOR";
         TICMS& i = n.Det[0].Imposto.ICMS;
         // The whole group is replaced, since under Simples with CSOSN 102 the base, rate and
         // value of the default item no longer apply. The ICMS totals are set to zero below for
         // the same reason.
         i = TICMS();
         i.CSOSN = TCSOSNIcms::csosn102;
         n.Total.ICMSTot.vBC = Currency();
         n.Total.ICMSTot.vICMS = Currency();
         TpagCollectionItem& p = n.pag[0];
         p.tPag = TpcnFormaPagamento::fpCartaoCredito;
         // The customer pays 120 and gets 20 back, which covers a sale of 100. The change belongs
         // to the payment list as a whole and not to one payment.
         p.vPag = C("120");
         p.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
         p.tBand = TpcnBandeiraCartao::bcVisa;
         p.CNPJ = "11222333000181";
         p.cAut = "AUT123";
         n.pag.vTroco = C("20");
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "dest", "CPF"), "11144477735");
         // The case does not clear any address or IPI; their absence here is what is expected of
         // this consumer invoice.
         EXPECT_FALSE(t::hasElement(x, "enderDest"));
         EXPECT_EQ(t::tagIn(x, "ICMSSN102", "CSOSN"), "102");
         EXPECT_FALSE(t::hasElement(x, "IPI"));
         EXPECT_EQ(t::tagIn(x, "card", "tBand"), "01");
         EXPECT_EQ(t::tagIn(x, "pag", "vTroco"), "20.00");
         // The case sets no such description. In the tax authority's test environment the first
         // item of an NFC-e carries this fixed text in place of the product's name.
         EXPECT_EQ(t::tagIn(x, "det", "xProd"), "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
       }},
      {"fechamento", 55,
       [](TNFe& n) {
         // An empty date stands for no date, which removes the one for leaving or entering.
         n.Ide.dSaiEnt = DateTime();
         TNFrefCollectionItem& r = n.Ide.NFref.New();
         r.refNFe = "35240512345678000195550010000001231123456786";
         n.autXML.New().CNPJCPF = "11444777000161";
         // A pickup place is filled and a delivery place is not, so that the check can tell that
         // one group is written without the other.
         n.Retirada.CNPJCPF = "12345678000195";
         n.Retirada.xLgr = "RUA DO DEPOSITO";
         n.Retirada.nro = "5";
         n.Retirada.xBairro = "INDUSTRIAL";
         n.Retirada.cMun = 3550308;
         n.Retirada.xMun = "São Paulo";
         n.Retirada.UF = "SP";
         n.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
         n.Transp.Transporta.CNPJCPF = "11222333000181";
         n.Transp.Transporta.xNome = "TRANSPORTES TESTE";
         n.Transp.Transporta.IE = "ISENTO";
         n.Transp.Transporta.UF = "SP";
         TVolCollectionItem& v = n.Transp.Vol.New();
         // The quantity of volumes is a plain number and the weights are amounts. A volume owns
         // its list of seals.
         v.qVol = 2;
         v.esp = "CAIXA";
         v.pesoB = C("10.5");
         v.Lacres.New().nLacre = "L001";
         n.Cobr.Fat.nFat = "001";
         // No discount is set, so the original and net amounts are both 100, and the one
         // instalment below covers it all. The check still expects the discount to be written, as
         // 0.00.
         n.Cobr.Fat.vOrig = C("100");
         n.Cobr.Fat.vLiq = C("100");
         TDupCollectionItem& dup = n.Cobr.Dup.New();
         dup.nDup = "001";
         dup.dVenc = DateTime::fromCivil(2025, 7, 10);
         dup.vDup = C("100");
         n.pag[0].tPag = TpcnFormaPagamento::fpBoletoBancario;
         // Payment at a later date matches the bank slip and the instalment due in July; it is
         // written as code 1.
         n.pag[0].indPag = TpcnIndicadorPagamento::ipPrazo;
         n.InfAdic.infCpl = "Pedido 123; entrega no período da manhã";
         TobsContCollectionItem& o = n.InfAdic.obsCont.New();
         o.xCampo = "Vendedor";
         o.xTexto = "JOAO";
         n.infRespTec.CNPJ = "11444777000161";
         n.infRespTec.xContato = "SUPORTE ORVANE";
         n.infRespTec.email = "suporte@example.com";
         n.infRespTec.fone = "1133334444";
         n.compra.xPed = "PC-778";
       },
       [](const std::string& x) {
         EXPECT_TRUE(t::hasElement(x, "NFref"));
         EXPECT_TRUE(t::hasElement(x, "autXML"));
         EXPECT_TRUE(t::hasElement(x, "retirada"));
         EXPECT_FALSE(t::hasElement(x, "entrega"));
         EXPECT_EQ(t::tagIn(x, "transporta", "IE"), "ISENTO");
         EXPECT_EQ(t::tagIn(x, "fat", "vDesc"), "0.00");
         EXPECT_EQ(t::tagIn(x, "detPag", "indPag"), "1");
         // The accents of "período da manhã" are lost in the XML: free text is expected without
         // them.
         EXPECT_EQ(t::tagIn(x, "infAdic", "infCpl"), "Pedido 123; entrega no periodo da manha");
         EXPECT_EQ(t::tagIn(x, "infRespTec", "idCSRT"), "01");
         // The hash is checked by its length alone: 20 bytes of a SHA-1 digest take 28 characters
         // in Base64. Neither the hash nor its identifier is set by this case.
         EXPECT_EQ(t::tagIn(x, "infRespTec", "hashCSRT").size(), 28u);
         EXPECT_EQ(t::tagIn(x, "compra", "xPed"), "PC-778");
       }},
      // Goods on a barge (in place of a vehicle) with sealed volumes, a carrier
      // by CPF, and payments of every optional part: another form with its
      // description, a collection-document date, the transactional CNPJ and an
      // integrated card with its beneficiary and terminal.
      {"balsa-lacres-e-pagamentos", 55,
       [](TNFe& n) {
         n.Transp.modFrete = TpcnModalidadeFrete::mfContaDestinatario;
         n.Transp.Transporta.CNPJCPF = "11144477735";
         n.Transp.Transporta.xNome = "JOSE TRANSPORTADOR";
         n.Transp.Transporta.UF = "AM";
         // The barge is set and the vehicle is left empty, which is what lets the check demand
         // that no veicTransp is written.
         n.Transp.balsa = "BALSA RIO NEGRO 7";
         TVolCollectionItem& v = n.Transp.Vol.New();
         v.qVol = 3;
         v.nVol = "1 A 3";
         v.pesoL = C("30.125");
         // Two seals on one volume, to show that each gets an element of its own.
         for (const char* l : {"LAC-01", "LAC-02"}) v.Lacres.New().nLacre = l;
         n.Transp.Vol.New();  // nothing filled: qVol 0
         TpagCollectionItem& p = n.pag[0];
         // The form "other" says nothing by itself, so it goes with a description in xPag.
         p.tPag = TpcnFormaPagamento::fpOutro;
         p.xPag = "PERMUTA DE MERCADORIAS";
         p.vPag = C("60");
         p.dPag = DateTime::fromCivil(2025, 7, 1);
         p.CNPJPag = "11222333000181";
         p.UFPag = "SP";
         // The existing payment was changed in place and a second one is added, so the two halves
         // of 60 come out as separate detPag groups. The card data is set on the second one only.
         TpagCollectionItem& c = n.pag.New();
         c.indPag = TpcnIndicadorPagamento::ipVista;
         c.tPag = TpcnFormaPagamento::fpCartaoDebito;
         c.vPag = C("60");
         c.tpIntegra = TtpIntegra::tiPagIntegrado;
         c.CNPJ = "11222333000181";
         c.tBand = TpcnBandeiraCartao::bcMasterCard;
         c.cAut = "A1B2C3";
         c.CNPJReceb = "11444777000161";
         c.idTermPag = "TERM-0042";
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "transporta", "CPF"), "11144477735");
         EXPECT_EQ(t::tagIn(x, "transp", "balsa"), "BALSA RIO NEGRO 7");
         EXPECT_FALSE(t::hasElement(x, "veicTransp"));
         EXPECT_EQ(t::tagIn(x, "vol", "pesoL"), "30.125");
         // Searched as raw text, because looking up one tag would not show that both seals are
         // there, in order, and each in its own wrapper.
         EXPECT_NE(x.find("<lacres><nLacre>LAC-01</nLacre></lacres><lacres><nLacre>LAC-02</nLacre></lacres>"),
                   std::string::npos);
         // An empty volume is not dropped: it keeps its place in the list with a quantity of zero
         // and nothing else.
         EXPECT_NE(x.find("<vol><qVol>0</qVol></vol>"), std::string::npos);
         EXPECT_EQ(t::tagIn(x, "detPag", "xPag"), "PERMUTA DE MERCADORIAS");
         EXPECT_EQ(t::tagIn(x, "detPag", "dPag"), "2025-07-01");
         EXPECT_EQ(t::tagIn(x, "detPag", "UFPag"), "SP");
         EXPECT_EQ(t::tagIn(x, "card", "tpIntegra"), "1");
         EXPECT_EQ(t::tagIn(x, "card", "CNPJReceb"), "11444777000161");
         EXPECT_EQ(t::tagIn(x, "card", "idTermPag"), "TERM-0042");
       }},
      // PIS and COFINS by quantity (03), not taxed (07), other operations by
      // quantity (99) and under substitution; IPI by unit and not taxed.
      {"pis-cofins-ipi-por-situacao", 55,
       [](TNFe& n) {
         // A generic lambda, since PIS and COFINS are distinct types that share these three field
         // names. It empties the base by value and gives 2 units at 0.5, so the tax is 1. The
         // percentage has a different name in each type and must be cleared by the caller.
         auto quantidade = [](auto& g) {
           g.vBC = Currency();
           g.qBCProd = C("2");
           g.vAliqProd = C("0.5");
         };
         TDetCollectionItem& a = n.Det[0];
         a.Imposto.PIS.CST = TCSTPis::pis03;
         quantidade(a.Imposto.PIS);
         // The default item is taxed by percentage; its rate is cleared because this tax is now
         // charged by quantity.
         a.Imposto.PIS.pPIS = Currency();
         a.Imposto.PIS.vPIS = C("1");
         a.Imposto.COFINS.CST = TCSTCofins::cof03;
         quantidade(a.Imposto.COFINS);
         a.Imposto.COFINS.pCOFINS = Currency();
         a.Imposto.COFINS.vCOFINS = C("1");
         a.Imposto.IPI.cEnq = "999";
         a.Imposto.IPI.CST = TpcnCstIpi::ipi50;
         // IPI by unit: 2 units at 1.5 give 3, with no base or percentage given.
         a.Imposto.IPI.qUnid = C("2");
         a.Imposto.IPI.vUnid = C("1.5");
         a.Imposto.IPI.vIPI = C("3");
         // The two substitution groups show both ways of charging: PIS by value, 1.65% of 100, and
         // COFINS by quantity, 2 units at 0.75, which is 1.5. Their indicators also differ: the
         // first says the amount is not part of the total and the second that it is.
         a.Imposto.PISST.vBc = C("100");
         a.Imposto.PISST.pPis = C("1.65");
         a.Imposto.PISST.vPIS = C("1.65");
         a.Imposto.PISST.indSomaPISST = TIndSomaPISST::ispPISSTNaoCompoe;
         a.Imposto.COFINSST.qBCProd = C("2");
         a.Imposto.COFINSST.vAliqProd = C("0.75");
         a.Imposto.COFINSST.vCOFINS = C("1.5");
         a.Imposto.COFINSST.indSomaCOFINSST = TIndSomaCOFINSST::iscCOFINSSTCompoe;
         TDetCollectionItem& b = n.Det.New();
         // The second item starts as a full copy of the first, so it needs its own number and
         // code, and every tax that should differ has to be replaced and not just edited.
         b = a;
         b.Prod.nItem = 2;
         b.Prod.cProd = "P2";
         // A new object drops the copied quantity and value, which an untaxed PIS must not carry.
         b.Imposto.PIS = TPIS();
         b.Imposto.PIS.CST = TCSTPis::pis07;
         b.Imposto.COFINS = TCOFINS();
         b.Imposto.COFINS.CST = TCSTCofins::cof99;
         quantidade(b.Imposto.COFINS);
         b.Imposto.COFINS.vCOFINS = C("1");
         // Replaced for the same reason: the untaxed IPI has a situation and a framing code but no
         // amounts.
         b.Imposto.IPI = TIPI();
         b.Imposto.IPI.cEnq = "301";
         b.Imposto.IPI.CST = TpcnCstIpi::ipi53;
         // The substitution groups were copied too; putting empty ones in their place leaves them
         // to the first item.
         b.Imposto.PISST = TPISST();
         b.Imposto.COFINSST = TCOFINSST();
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "PISQtde", "vAliqProd"), "0.5000");
         EXPECT_EQ(t::tagIn(x, "COFINSQtde", "qBCProd"), "2.0000");
         EXPECT_EQ(t::tagIn(x, "IPITrib", "vUnid"), "1.5000");
         EXPECT_FALSE(t::tagIn(x, "PISST", "indSomaPISST").empty());
         EXPECT_EQ(t::tagIn(x, "COFINSST", "vAliqProd"), "0.7500");
         EXPECT_EQ(t::tagIn(x, "PISNT", "CST"), "07");
         EXPECT_EQ(t::tagIn(x, "COFINSOutr", "CST"), "99");
       }},
      // Debit and credit notes: their kind beside the purpose, the note they refer to.
      {"nota-de-debito", 55,
       [](TNFe& n) {
         // A debit note carries none of the item's other taxes.
         n.Det[0].Imposto.PIS = TPIS();
         // COFINS is emptied along with PIS, so that neither of the default item's two
         // contributions remains.
         n.Det[0].Imposto.COFINS = TCOFINS();
         // The purpose and the kind of debit note are two fields that go together, written as 6
         // and 07. The credit case pairs fnCredito with tpNFCredito in the same way.
         n.Ide.finNFe = TpcnFinalidadeNFe::fnDebito;
         n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
         n.Ide.NFref.New().refNFe = "35240512345678000195550010000001231123456786";
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "ide", "finNFe"), "6");
         EXPECT_EQ(t::tagIn(x, "ide", "tpNFDebito"), "07");
         // The kinds exclude each other: a debit note must not write the credit one, and the
         // credit case checks the reverse.
         EXPECT_FALSE(t::hasElement(x, "tpNFCredito"));
       }},
      {"nota-de-credito", 55,
       [](TNFe& n) {
         n.Ide.finNFe = TpcnFinalidadeNFe::fnCredito;
         n.Ide.tpNFCredito = TtpNFCredito::tcRetorno;
         n.Ide.NFref.New().refNFe = "35240512345678000195550010000001231123456786";
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "ide", "finNFe"), "5");
         EXPECT_FALSE(t::tagIn(x, "ide", "tpNFCredito").empty());
         EXPECT_FALSE(t::hasElement(x, "tpNFDebito"));
       }},
      // A wagon in place of a vehicle.
      {"vagao", 55,
       [](TNFe& n) {
         n.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
         n.Transp.vagao = "VAGAO 1234-5";
       },
       [](const std::string& x) { EXPECT_EQ(t::tagIn(x, "transp", "vagao"), "VAGAO 1234-5"); }},
      {"contingencia-e-fechos-do-item", 55,
       [](TNFe& n) {
         n.Ide.tpEmis = TZAZiTipoEmissao::teFSDA;
         // Issuing in contingency has to say when it began and why, so the date and the
         // justification go with the emission type.
         n.Ide.dhCont = DateTime::fromCivil(2025, 6, 10, 10, 0, 0);
         n.Ide.xJust = "FALHA DE COMUNICACAO COM A SEFAZ";
         n.Ide.cMunFGIBS = 3550308;
         TDetCollectionItem& d = n.Det[0];
         d.Prod.cBenef = "SP123456";
         TCredPresumidoCollectionItem& cp = d.Prod.CredPresumido.New();
         cp.cCredPresumido = "SP000001";
         // The presumed credit is 2% of 100, hence 2.
         cp.pCredPresumido = 2;
         cp.vCredPresumido = 2;
         d.pDevol = C("100");
         d.infAdProd = "Item devolvido";
         // An item has one observation of each sort, set directly, unlike the lists of the
         // document's additional information, where New() adds an entry.
         d.obsCont.xCampo = "Lote";
         d.obsCont.xTexto = "A1";
         d.obsFisco.xCampo = "Regime";
         d.obsFisco.xTexto = "Especial";
         d.vItem = C("100");
         d.DFeReferenciado.chaveAcesso = "35240512345678000195550010000001231123456786";
         d.DFeReferenciado.nItem = 1;
         n.Total.retTrib.vRetPIS = C("1.65");
         n.Total.retTrib.vRetCOFINS = C("7.6");
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "ide", "tpEmis"), "5");
         // The length stands for the full form with a time zone: 19 characters of date and time,
         // such as 2025-06-10T10:00:00, plus 6 for an offset such as -03:00.
         EXPECT_EQ(t::tagIn(x, "ide", "dhCont").size(), 25u);
         EXPECT_EQ(t::tagIn(x, "ide", "cMunFGIBS"), "3550308");
         EXPECT_EQ(t::tagIn(x, "gCred", "pCredPresumido"), "2.0000");
         EXPECT_EQ(t::tagIn(x, "impostoDevol", "pDevol"), "100.00");
         EXPECT_EQ(t::tagIn(x, "obsFisco", "xTexto"), "Especial");
         EXPECT_EQ(t::tagIn(x, "DFeReferenciado", "nItem"), "1");
         EXPECT_EQ(t::tagIn(x, "retTrib", "vRetCOFINS"), "7.60");
       }},
      {"referencias-e-grupos-finais", 55,
       [](TNFe& n) {
         // Four references of different kinds follow, each in an entry of its own: a paper
         // invoice, a rural producer's invoice, a transport document and a fiscal printer coupon.
         TNFrefCollectionItem& nf = n.Ide.NFref.New();
         nf.RefNF.cUF = 35;
         nf.RefNF.AAMM = "2405";
         nf.RefNF.CNPJ = "12345678000195";
         nf.RefNF.modelo = 1;
         nf.RefNF.serie = 1;
         nf.RefNF.nNF = 10;
         TNFrefCollectionItem& nfp = n.Ide.NFref.New();
         nfp.RefNFP.cUF = 35;
         nfp.RefNFP.AAMM = "2405";
         nfp.RefNFP.CNPJCPF = "11144477735";
         nfp.RefNFP.IE = "ISENTO";
         // The model is text here but a number in RefNF above. The single digit is expected to be
         // padded to "04", as the printer number "7" is to "007".
         nfp.RefNFP.modelo = "4";
         nfp.RefNFP.nNF = 5;
         // The access key is composed by the library from its parts instead of being typed, with
         // model 57 in the place of an invoice's 55.
         n.Ide.NFref.New().refCTe =
             orvane::platform::dfe::montarChaveAcesso(35, 24, 5, "11222333000181", 57, 1, 77, 1, 12345678);
         TNFrefCollectionItem& ecf = n.Ide.NFref.New();
         ecf.RefECF.modelo = TpcnECFModRef::ECFModRef2D;
         ecf.RefECF.nECF = "7";
         ecf.RefECF.nCOO = "123";
         n.Ide.indPres = TpcnPresencaComprador::pcInternet;
         // An operation through an intermediary needs the intermediary to be identified, which the
         // infIntermed fields do.
         n.Ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
         n.infIntermed.CNPJ = "11222333000181";
         n.infIntermed.idCadIntTran = "LOJA-ORVANE";
         n.Entrega.CNPJCPF = "11144477735";
         n.Entrega.xNome = "MARIA DA SILVA";
         n.Entrega.xLgr = "RUA DAS FLORES";
         n.Entrega.nro = "100";
         n.Entrega.xBairro = "CENTRO";
         n.Entrega.cMun = 3304557;
         n.Entrega.xMun = "Rio de Janeiro";
         n.Entrega.UF = "RJ";
         n.Entrega.CEP = 20010000;
         n.Entrega.cPais = 1058;
         n.Entrega.xPais = "BRASIL";
         // The tax withheld on the freight is 12% of 50, which is 6.
         n.Transp.retTransp.vServ = C("50");
         n.Transp.retTransp.vBCRet = C("50");
         n.Transp.retTransp.pICMSRet = C("12");
         n.Transp.retTransp.vICMSRet = C("6");
         n.Transp.retTransp.CFOP = "5353";
         n.Transp.retTransp.cMunFG = 3550308;
         n.Transp.veicTransp.placa = "ABC1D23";
         n.Transp.veicTransp.UF = "SP";
         TReboqueCollectionItem& rb = n.Transp.Reboque.New();
         rb.placa = "XYZ9A87";
         rb.UF = "SP";
         n.exporta.UFSaidaPais = "SP";
         n.exporta.xLocExporta = "PORTO DE SANTOS";
         n.cana.safra = "2024/2025";
         n.cana.ref = "05/2025";
         TForDiaCollectionItem& dia = n.cana.fordia.New();
         dia.dia = 1;
         dia.qtde = C("12.5");
         // The month's 12.5 is the delivery of the only day listed; with the earlier 100 the grand
         // total is 112.5.
         n.cana.qTotMes = 12.5;
         n.cana.qTotAnt = 100;
         n.cana.qTotGer = 112.5;
         TDeducCollectionItem& ded = n.cana.deduc.New();
         ded.xDed = "TAXA";
         ded.vDed = C("1");
         // The supply is worth 10, and the single deduction of 1 leaves 9 net.
         n.cana.vFor = C("10");
         n.cana.vTotDed = C("1");
         n.cana.vLiqFor = C("9");
         // A pesticide prescription is added and the transit guide is left empty, so the check
         // expects the latter to be absent.
         TdefensivoCollectionItem& def = n.agropecuario.defensivo.New();
         def.nReceituario = "REC-1";
         def.CPFRespTec = "11144477735";
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "refNF", "AAMM"), "2405");
         EXPECT_EQ(t::tagIn(x, "refNFP", "mod"), "04");
         EXPECT_EQ(t::tagIn(x, "refECF", "nECF"), "007");
         EXPECT_EQ(t::tagIn(x, "entrega", "CPF"), "11144477735");
         EXPECT_EQ(t::tagIn(x, "retTransp", "CFOP"), "5353");
         EXPECT_EQ(t::tagIn(x, "reboque", "placa"), "XYZ9A87");
         // The daily quantity of cane is written with ten decimals, far more than the other
         // quantities checked here.
         EXPECT_EQ(t::tagIn(x, "forDia", "qtde"), "12.5000000000");
         EXPECT_EQ(t::tagIn(x, "infIntermed", "idCadIntTran"), "LOJA-ORVANE");
         EXPECT_EQ(t::tagIn(x, "defensivo", "nReceituario"), "REC-1");
         EXPECT_FALSE(t::hasElement(x, "guiaTransito"));
       }},
      // IBS/CBS: a credit transfer (800), an adjustment of its period (811)
      // and a single-phase fuel with only the retained amount (620).
      {"ibscbs-transferencia-ajuste-retencao", 55,
       [](TNFe& n) {
         TIBSCBS& a = n.Det[0].Imposto.IBSCBS;
         a.CST = TCSTIBSCBS::cst800;
         a.cClassTrib = "800001";
         a.gTransfCred.vIBS = 1;
         a.gTransfCred.vCBS = 9;
         TIBSCBS& b = t::addItem(n, 2).Imposto.IBSCBS;
         b.CST = TCSTIBSCBS::cst811;
         b.cClassTrib = "811001";
         b.gAjusteCompet.competApur = DateTime::fromCivil(2025, 3, 1);  // a month: written yyyy-mm
         b.gAjusteCompet.vIBS = 1;
         b.gAjusteCompet.vCBS = 9;
         TIBSCBS& c = t::addItem(n, 3).Imposto.IBSCBS;
         c.CST = TCSTIBSCBS::cst620;
         c.cClassTrib = "620001";
         // Only the retained group is filled, and gMonoPadrao stays empty: 10 units at 0.2 give 2
         // of IBS and at 0.3 give 3 of CBS.
         c.gIBSCBSMono.gMonoReten.qBCMonoReten = 10;
         c.gIBSCBSMono.gMonoReten.adRemIBSReten = 0.2;
         c.gIBSCBSMono.gMonoReten.vIBSMonoReten = 2;
         c.gIBSCBSMono.gMonoReten.adRemCBSReten = 0.3;
         c.gIBSCBSMono.gMonoReten.vCBSMonoReten = 3;
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "gTransfCred", "vCBS"), "9.00");
         EXPECT_EQ(t::tagIn(x, "gAjusteCompet", "competApur"), "2025-03");
         EXPECT_EQ(t::tagIn(x, "gMonoReten", "vCBSMonoReten"), "3.00");
       }},
      // The reversal of credits of a stock loss (410) on a debit note.
      {"ibscbs-estorno-em-nota-de-debito", 55,
       [](TNFe& n) {
         // The item's PIS and COFINS are emptied because the document is a debit note, as in the
         // plain debit note case.
         n.Det[0].Imposto.PIS = TPIS();
         n.Det[0].Imposto.COFINS = TCOFINS();
         n.Ide.finNFe = TpcnFinalidadeNFe::fnDebito;
         n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
         n.Ide.NFref.New().refNFe = "35240512345678000195550010000001231123456786";
         TIBSCBS& a = n.Det[0].Imposto.IBSCBS;
         a.CST = TCSTIBSCBS::cst410;
         a.cClassTrib = "410001";
         a.gEstornoCred.vIBSEstCred = 1;
         a.gEstornoCred.vCBSEstCred = 9;
       },
       [](const std::string& x) { EXPECT_EQ(t::tagIn(x, "gEstornoCred", "vCBSEstCred"), "9.00"); }},
      // The optional IBS/CBS groups of an item: deferral and returned tax in each
      // sphere, the regular taxation, a donation, a reversal, a presumed credit with a
      // value under suspensive condition, the free-trade-zone credit, and single-phase
      // fuel whose retained groups come without a quantity (written as zero, as the
      // schema requires one).
      {"ibscbs-grupos-opcionais", 55,
       [](TNFe& n) {
         TIBSCBS& b = n.Det[0].Imposto.IBSCBS;
         b.CST = TCSTIBSCBS::cst000;
         b.cClassTrib = "000001";
         b.indDoacao = TIndicadorEx::tieSim;
         b.gIBSCBS.vBC = 100;
         b.gIBSCBS.gIBSUF.pIBSUF = 0.1;
         // The tax of 0.1% on 100 is 0.10. The deferral takes 10% of it, 0.01, and the returned
         // tax another 0.01, leaving 0.08 for the state.
         b.gIBSCBS.gIBSUF.gDif.pDif = 10;
         b.gIBSCBS.gIBSUF.gDif.vDif = 0.01;
         b.gIBSCBS.gIBSUF.gDevTrib.vDevTrib = 0.01;
         b.gIBSCBS.gIBSUF.vIBSUF = 0.08;
         b.gIBSCBS.gIBSMun.pIBSMun = 0.1;
         b.gIBSCBS.gIBSMun.gDif.pDif = 10;
         b.gIBSCBS.gIBSMun.gDif.vDif = 0.01;
         // The municipality has the same rate and deferral but no returned tax, so 0.09 is left,
         // and the IBS of the item is 0.08 + 0.09 = 0.17.
         b.gIBSCBS.gIBSMun.vIBSMun = 0.09;
         b.gIBSCBS.vIBS = 0.17;
         b.gIBSCBS.gCBS.pCBS = 0.9;
         b.gIBSCBS.gCBS.gDevTrib.vDevTrib = 0.1;
         // CBS has no deferral here: 0.9 less the 0.1 returned is 0.8.
         b.gIBSCBS.gCBS.vCBS = 0.8;
         // The regular taxation has a situation and class of its own and shows the full rates,
         // without the deferral or the returned tax counted above.
         b.gIBSCBS.gTribRegular.CSTReg = TCSTIBSCBS::cst000;
         b.gIBSCBS.gTribRegular.cClassTribReg = "000001";
         b.gIBSCBS.gTribRegular.pAliqEfetRegIBSUF = 0.1;
         b.gIBSCBS.gTribRegular.vTribRegIBSUF = 0.1;
         b.gIBSCBS.gTribRegular.pAliqEfetRegCBS = 0.9;
         b.gIBSCBS.gTribRegular.vTribRegCBS = 0.9;
         b.gEstornoCred.vIBSEstCred = 1;
         b.gCredPresOper.vBCCredPres = 100;
         b.gCredPresOper.cCredPres = TcCredPres::cp02;
         b.gCredPresOper.gIBSCredPres.pCredPres = 1;
         b.gCredPresOper.gIBSCredPres.vCredPres = 1;
         b.gCredPresOper.gCBSCredPres.pCredPres = 2;
         // The credit of 2% on 100 goes in the field for a suspensive condition and not in
         // vCredPres, unlike the IBS credit above. The totals keep the same distinction.
         b.gCredPresOper.gCBSCredPres.vCredPresCondSus = 2;
         TDetCollectionItem& z = t::addItem(n, 2);
         // The kind of credit is set twice, on the product and in the tax group, and both must say
         // the same.
         z.Prod.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpBensCapital;
         z.Imposto.IBSCBS.CST = TCSTIBSCBS::cst810;
         z.Imposto.IBSCBS.cClassTrib = "810001";
         z.Imposto.IBSCBS.gCredPresIBSZFM.competApur = DateTime::fromCivil(2025, 3, 1);
         z.Imposto.IBSCBS.gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpBensCapital;
         z.Imposto.IBSCBS.gCredPresIBSZFM.vCredPresIBSZFM = 3;
         TDetCollectionItem& c = t::addItem(n, 3);
         c.Imposto.IBSCBS.CST = TCSTIBSCBS::cst620;
         c.Imposto.IBSCBS.cClassTrib = "620001";
         TgIBSCBSMono& m = c.Imposto.IBSCBS.gIBSCBSMono;
         m.gMonoPadrao.qBCMono = 2;
         m.gMonoPadrao.adRemIBS = 0.1;
         m.gMonoPadrao.vIBSMono = 0.2;
         // The quantity is left out of this group and of gMonoRet on purpose, as the check looks
         // for it written as 0.0000.
         m.gMonoReten.adRemIBSReten = 0.1;
         m.gMonoReten.vIBSMonoReten = 0.2;
         m.gMonoRet.adRemIBSRet = 0.1;
         m.gMonoRet.vIBSMonoRet = 0.2;
         m.gMonoDif.pDifIBS = 10;
         m.gMonoDif.vIBSMonoDif = 0.02;
         // The standard tax is 2 units at 0.1, that is 0.2; the 10% deferral of 0.02 leaves 0.18.
         // The retained amounts do not enter this sum.
         m.vTotIBSMonoItem = 0.18;
         // The totals repeat the deferred, returned and due amounts by sphere, as the first item
         // is the only one with a base by value. The single-phase amounts come from the third item
         // and are kept apart in gMono.
         TIBSCBSTot& tot = n.Total.IBSCBSTot;
         tot.vBCIBSCBS = 100;
         tot.gIBS.gIBSUFTot.vDif = 0.01;
         tot.gIBS.gIBSUFTot.vDevTrib = 0.01;
         tot.gIBS.gIBSUFTot.vIBSUF = 0.08;
         tot.gIBS.gIBSMunTot.vDif = 0.01;
         tot.gIBS.gIBSMunTot.vIBSMun = 0.09;
         tot.gIBS.vIBS = 0.17;
         tot.gIBS.vCredPres = 1;
         tot.gCBS.vDevTrib = 0.1;
         tot.gCBS.vCBS = 0.8;
         tot.gCBS.vCredPresCondSus = 2;
         tot.gMono.vIBSMono = 0.2;
         tot.gMono.vIBSMonoReten = 0.2;
         tot.gMono.vIBSMonoRet = 0.2;
         tot.gEstornoCred.vIBSEstCred = 1;
       },
       [](const std::string& x) {
         EXPECT_EQ(t::tagIn(x, "gMonoRet", "qBCMonoRet"), "0.0000");
         EXPECT_EQ(t::tagIn(x, "gMonoReten", "qBCMonoReten"), "0.0000");
         EXPECT_EQ(t::tagIn(x, "gCBSCredPres", "vCredPresCondSus"), "2.00");
         EXPECT_EQ(t::tagIn(x, "gCredPresIBSZFM", "competApur"), "2025-03");
         EXPECT_EQ(t::tagIn(x, "gTribRegular", "CSTReg"), "000");
       }},
      // Firearms, the export of the item with its drawback and export registration, the
      // FCI number and the item's observations with text that needs escaping.
      {"armas-e-exportacao-do-item", 55,
       [](TNFe& n) {
         TDetCollectionItem& d = n.Det[0];
         d.Prod.NCM = "93020000";
         // Two weapons that differ in their serial number alone, so the list has more than one
         // entry.
         for (const char* sn : {"SER1", "SER2"}) {
           TArmaCollectionItem& a = d.Prod.arma.New();
           a.tpArma = TpcnTipoArma::taUsoRestrito;
           a.nSerie = sn;
           a.nCano = "CANO1";
           // Has the characters that XML reserves, so an unescaped write would break the document.
           a.descr = "PISTOLA <9mm> & CIA";
         }
         d.Prod.nFCI = "12345678-1234-1234-1234-123456789012";
         TdetExportCollectionItem& x = d.Prod.detExport.New();
         x.nDraw = "20250000001";
         x.nRE = "123456789012";
         x.chNFe = "35240512345678000195550010000001231123456786";
         x.qExport = C("1");
         // A second export entry with nothing but its drawback number, beside the full one above:
         // the registration part is optional.
         d.Prod.detExport.New().nDraw = "20250000002";
         d.obsCont.xCampo = "CAMPO";
         d.obsCont.xTexto = "TEXTO & <X>";
         d.obsFisco.xCampo = "FISCO";
         d.obsFisco.xTexto = "T";
         d.infAdProd = "INFO & <b>";
         d.Prod.xPed = "PED1";
         d.Prod.nItemPed = "1";
         d.Prod.cBenef = "SP123456";
         d.Prod.CNPJFab = "11222333000181";
         // Given without dots this time, unlike the interstate case, so both ways of writing the
         // code are used.
         d.Prod.CEST = "0100300";
         d.Prod.indEscala = TpcnIndEscala::ieNaoRelevante;
         d.Prod.EXTIPI = "01";
         d.Prod.NVE.New().NVE = "AA0001";
       },
       [](const std::string& x) { EXPECT_EQ(t::tagIn(x, "arma", "nSerie"), "SER1"); }},
      // An NFC-e to a foreign buyer identified by passport.
      {"nfce-comprador-estrangeiro", 65,
       [](TNFe& n) {
         // Set on a consumer invoice, where the buyer has a name and a passport but neither a CPF
         // nor an address is supplied by the case.
         n.Dest.idEstrangeiro = "AB12345";
         n.Dest.xNome = "JOHN DOE";
         n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
         n.Dest.Email = "a@b.com";
       },
       [](const std::string& x) { EXPECT_EQ(t::tagIn(x, "dest", "idEstrangeiro"), "AB12345"); }},
  };
}


}  // namespace orvane::testdfe
