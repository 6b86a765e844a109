/*
 * Checks the XML and the alert text that TNFeXmlWriter makes from an invoice held in memory, as
 * model 55 (NF-e) or model 65 (NFC-e). Most tests go through write(), which fills a base document,
 * applies the test's change and options, runs the writer and returns both texts to be searched.
 * Many searched fragments span several neighbouring tags, so they pin the order, the decimal
 * places and the fields left out as well as the values. Tests that look at what the writer puts
 * back into the document, or that run one writer repeatedly, build their own TNFe.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "dfe/nfe/xml/writer.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
using orvane::core::Currency;
using orvane::core::DateTime;

namespace {

// Copies of the two results of one run, so a test can search them after the document and the
// writer inside write() are gone.
struct Written {
  std::string xml;
  std::string alerts;
};

// The order matters: the base document comes first so that the change can override it, and the
// options come last so that they can override the alert format too. Either function may be empty,
// so write({}) gives the plain base document. The TNFe is local, so whatever the writer stores
// back into it is lost here; a test that needs that must keep its own document.
Written write(const std::function<void(TNFe&)>& change, int modelo = 55,
              const std::function<void(TNFeXmlWriterOptions&)>& options = {}) {
  TNFe n;
  t::fillBase(n, modelo);
  if (change) change(n);
  TNFeXmlWriter w(n);
  // Fixes the shape of an alert as id, slash, tag, dash and message, as in "C03/xNome - Nenhum
  // valor informado". The searches in the tests depend on these separators, so a change here
  // breaks them.
  w.Opcoes.FormatoAlerta = "%ID%/%TAG% - %MSG%";
  if (options) options(w.Opcoes);
  w.GerarXml();
  return {w.XmlText(), w.Alertas()};
}

// Takes the amount as decimal text, so that a value such as "1.2345" does not pass through a
// double before it becomes a Currency.
Currency C(const char* v) { return Currency::parse(v); }

}  // namespace

// With cNF at zero the writer draws a code and stores it in the document. That is why the second
// run gives the same key: it finds a code already there and draws no other. The ID is a
// three-letter prefix and 44 digits, 47 characters, the last of them the check digit that also
// goes to cDV.
TEST(NFeWriter, AccessKeyIdAndRandomCodeAreStable) {
  TNFe n;
  t::fillBase(n);
  n.Ide.cNF = 0;
  TNFeXmlWriter w(n);
  w.GerarXml();
  std::string first = n.infNFe.ID;
  int code = n.Ide.cNF;
  EXPECT_NE(code, 0);
  EXPECT_EQ(first.size(), 47u);
  EXPECT_EQ(n.Ide.cDV, first.back() - '0');
  // Runs the same writer again on the same document, to show that a second generation neither
  // changes the key nor draws a new code.
  w.GerarXml();
  EXPECT_EQ(n.infNFe.ID, first);
  EXPECT_EQ(w.ObterNomeArquivo(), first.substr(3) + "-nfe.xml");
  // Minus one asks for a code of zeros, as opposed to zero, which asks for a drawn one. In the ID
  // the code starts at 38: three letters of prefix and the 35 digits that come before it in the
  // key. Its eight digits are followed by the check digit alone.
  n.Ide.cNF = -1;
  w.GerarXml();
  EXPECT_EQ(n.infNFe.ID.substr(38, 8), "00000000");
}

// A bad value does not stop the writer: it is written as it is, or as an empty element, and an
// alert tells of it. The assertions therefore look at both texts, since a right XML with no alert
// would hide the problem from the user.
TEST(NFeWriter, FieldRulesForEmptyOversizedAndUnreadableValues) {
  Written w = write([](TNFe& n) {
    n.Emit.xNome.clear();                  // required, min 2: empty element and an alert
    n.Emit.xFant.clear();                  // optional: absent
    n.Emit.EnderEmit.xCpl = std::string(61, 'A');  // oversized: written whole, alert with the value
    n.Ide.natOp = "A";                     // one character below min 2: no size alert (min 1)
    n.Det[0].Prod.cBarra = "AB";           // two characters below min 3: "menor"
    n.Transp.Transporta.UF = "XX";
    n.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgGTA;
    n.agropecuario.guiaTransito.nGuia = "12A";  // not a number: reported, not written as 0
  });
  // The empty element is the point: text that is no number must not turn into a zero, which would
  // read as a real guide number. The text typed is kept in the brackets of the alert.
  EXPECT_NE(w.xml.find("<nGuia/>"), std::string::npos);
  EXPECT_NE(w.alerts.find("ZF08/nGuia - Conteúdo inválido [12A]"), std::string::npos);
  EXPECT_NE(w.xml.find("<xNome/>"), std::string::npos);
  EXPECT_EQ(w.xml.find("<xFant>"), std::string::npos);
  EXPECT_NE(w.xml.find("<xCpl>" + std::string(61, 'A') + "</xCpl>"), std::string::npos);
  EXPECT_NE(w.alerts.find("C03/xNome - Nenhum valor informado"), std::string::npos) << w.alerts;
  EXPECT_NE(w.alerts.find("C08/xCpl - Tamanho maior que o máximo permitido [" + std::string(61, 'A') + "]"),
            std::string::npos);
  EXPECT_NE(w.alerts.find("I03a/cBarra - Tamanho menor que o mínimo permitido [AB]"), std::string::npos);
  EXPECT_NE(w.alerts.find("X10/UF - Conteúdo inválido"), std::string::npos);
  // Searches for the bare id of natOp, so an alert of whatever kind on that field fails the test,
  // not just one about its size.
  EXPECT_EQ(w.alerts.find("B04"), std::string::npos);
}

// Follows one text through the whole treatment. The blanks at both ends go, a run of blanks
// becomes one, the line break (two characters) becomes a single semicolon, the tab becomes a
// blank, accented letters lose their accent, and the euro sign, which has no plain letter,
// disappears together with the blank left before it.
TEST(NFeWriter, TextProcessingRemovesAccentsControlCharactersAndBlanks) {
  Written w = write([](TNFe& n) {
    n.InfAdic.infCpl = "  Açúcar   União\r\nLinha 2\tção €  ";
  });
  EXPECT_NE(w.xml.find("<infCpl>Acucar Uniao;Linha 2 cao</infCpl>"), std::string::npos) << w.xml;
  // Keeping the accents does not turn off the rest: the control character U+0001 is still taken
  // out, since XML 1.0 cannot hold it.
  Written keep = write([](TNFe& n) { n.InfAdic.infCpl = "Açúcar\u0001"; }, 55,
                       [](TNFeXmlWriterOptions& o) { o.RetirarAcentos = false; });
  EXPECT_NE(keep.xml.find("<infCpl>Açúcar</infCpl>"), std::string::npos) << keep.xml;
  // A character XML leaves out, kept by the text processing, still gives a document that
  // reads back (and so can be signed and sent).
  Written naoCaractere = write([](TNFe& n) { n.InfAdic.infCpl = "Açúcar\xef\xbf\xbf" "fino"; }, 55,
                               [](TNFeXmlWriterOptions& o) { o.RetirarAcentos = false; });
  // The three bytes are U+FFFF in UTF-8, which XML 1.0 does not allow; a blank takes its place, so
  // the two words do not run together. The literal is split before "fino" because f is a
  // hexadecimal digit and would otherwise be read as part of the last escape.
  EXPECT_EQ(t::tagIn(naoCaractere.xml, "infAdic", "infCpl"), "Açúcar fino") << naoCaractere.xml;
}

// Goes through the ways a recipient is identified: nothing given, a test environment, an address
// abroad, no state registration, and an NFC-e with just a name. In the first case the element
// stays, empty and reported, so the gap shows up in the document instead of being filled with
// zeros.
TEST(NFeWriter, RecipientIdentificationAndHomologationName) {
  Written empty = write([](TNFe& n) { n.Dest.CNPJCPF.clear(); });
  EXPECT_EQ(empty.xml.find("00000000000000"), std::string::npos);  // no made-up CNPJ
  EXPECT_NE(empty.xml.find("<dest><CNPJ/>"), std::string::npos);
  EXPECT_NE(empty.alerts.find("E02/CNPJ - Nenhum valor informado"), std::string::npos) << empty.alerts;
  // The unchanged base document is in the homologation environment, so the writer replaces the
  // recipient's name with the fixed sentence. A test that looks for the typed name must therefore
  // change the environment first.
  Written homolog = write({});
  EXPECT_NE(homolog.xml.find("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"),
            std::string::npos);
  // A country other than Brazil (1058) is enough to switch the whole block: idEstrangeiro takes
  // the place of the CNPJ, and municipality, name and state become 9999999, EXTERIOR and EX
  // whatever the base document holds. The country's own code, 249, stays.
  Written abroad = write([](TNFe& n) {
    n.Dest.EnderDest.cPais = 249;
    n.Dest.EnderDest.xPais = "X";
  });
  EXPECT_NE(abroad.xml.find("<idEstrangeiro/>"), std::string::npos);
  EXPECT_NE(abroad.xml.find("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"), std::string::npos);
  EXPECT_NE(abroad.xml.find("<cPais>249</cPais>"), std::string::npos);
  Written isento = write([](TNFe& n) {
    n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
    n.Dest.IE.clear();
  });
  EXPECT_EQ(isento.xml.find("<IE>987"), std::string::npos);
  EXPECT_EQ(t::tagIn(isento.xml, "dest", "IE"), "");
  // On model 65, setting the name alone does not bring the group: the document is written without
  // dest.
  Written nfce = write([](TNFe& n) { n.Dest.xNome = "SO NOME"; }, 65);
  EXPECT_EQ(nfce.xml.find("<dest>"), std::string::npos);
}

// Runs one table against the issuer's registration (C17) and the recipient's (E17). Both
// expectations are checked for each row, so a row about the issuer also proves that the recipient
// raises nothing, and the other way round.
TEST(NFeWriter, WithValidarInscricoesTheRegistrationsFollowTheRuleOfTheirState) {
  struct Case {
    const char* name;
    std::function<void(TNFe&)> change;
    const char* emitAlert;  // "" when none
    const char* destAlert;
    bool validar = true;
  };
  // These two helpers return a change that captures its pointers by value. They point at string
  // literals, which live as long as the program, so the change can run later, inside write().
  auto issuer = [](const char* ie) { return [=](TNFe& n) { n.Emit.IE = ie; }; };
  auto recipient = [](const char* uf, const char* ie) {
    return [=](TNFe& n) {
      n.Dest.EnderDest.UF = uf;
      n.Dest.IE = ie;
    };
  };
  const char* invalid = "Conteúdo inválido";
  const Case cases[] = {
      {"both of São Paulo", recipient("SP", "110.042.490.114"), "", ""},
      {"issuer's check digit", issuer("110.042.490.113"), invalid, ""},
      {"issuer with a Minas Gerais registration", issuer("0623079040081"), invalid, ""},
      {"issuer without registration", issuer(""), "Nenhum valor informado", ""},
      {"exempt issuer", issuer("ISENTO"), "", ""},
      {"recipient of Minas Gerais", recipient("MG", "062.307.904/0081"), "", ""},
      {"recipient in São Paulo with a Minas Gerais registration", recipient("SP", "062.307.904/0081"), "", invalid},
      {"exempt recipient", recipient("SP", "ISENTO"), "", ""},
      {"recipient abroad",
       [](TNFe& n) {
         n.Dest.EnderDest.cPais = 249;
         n.Dest.IE = "123";
       },
       "", ""},
      {"issuer registered by the tax office",
       [](TNFe& n) {
         n.Emit.IE = "110.042.490.113";
         n.Ide.procEmi = TZAZiProcessoEmissao::peAvulsaFisco;
       },
       "", ""},
      {"without the option",
       [](TNFe& n) {
         n.Emit.IE = "110.042.490.113";
         n.Dest.IE = "062.307.904/0081";
       },
       "", "", false},
  };
  for (const auto& c : cases) {
    Written w = write(
        [&](TNFe& n) {
          // Gives the recipient a number good in São Paulo before the row's change runs, so that
          // rows about the issuer start with no recipient alert. A row that sets the recipient's
          // own number overrides it, which is why the order cannot be swapped.
          n.Dest.IE = "110.042.490.114";
          c.change(n);
        },
        55, [&](TNFeXmlWriterOptions& o) { o.ValidarInscricoes = c.validar; });
    // The message of the alert of a field ("" when it has none).
    auto alertOf = [&](const std::string& tag) {
      // Finds the first alert of the field and returns what follows the three characters " - " up
      // to the end of its line. From "C17/IE - Conteúdo inválido" it gives "Conteúdo inválido".
      // When the alert is the last text, with no line break after it, find gives npos and substr
      // keeps the remainder.
      std::size_t p = w.alerts.find(tag + " - ");
      if (p == std::string::npos) return std::string();
      std::string line = w.alerts.substr(p + tag.size() + 3);
      return line.substr(0, line.find('\n'));
    };
    // Compares the whole message, not a part of it: an expectation of "" fails as soon as the
    // field has an alert, and a right alert with another message fails too.
    EXPECT_EQ(alertOf("C17/IE"), c.emitAlert) << c.name << "\n" << w.alerts;
    EXPECT_EQ(alertOf("E17/IE"), c.destAlert) << c.name << "\n" << w.alerts;
  }
}

// The item's tax groups depend on several fields at once: the date, the model, the purpose of the
// note, the CFOP and the options. Each block changes one of these on the base document and looks
// for the group that must appear, or must not.
TEST(NFeWriter, ItemRulesGtinIpiPisAndCreditNotes) {
  // On this issue date an item without a GTIN gets an empty cEAN. The items test further down,
  // which keeps the date of the base document, gets "SEM GTIN" for the same empty field.
  Written gtin = write([](TNFe& n) { n.Ide.dEmi = DateTime::fromCivil(2018, 12, 1, 10, 0, 0); });
  EXPECT_NE(gtin.xml.find("<cEAN/>"), std::string::npos);
  // A taxed IPI code without amounts still writes a whole group: the framing code defaults to 999,
  // and base, rate and value come out as zeros, the rate in four decimals.
  Written ipi = write([](TNFe& n) {
    TIPI& i = n.Det[0].Imposto.IPI;
    i.CST = TpcnCstIpi::ipi50;
  });
  EXPECT_NE(ipi.xml.find("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>0.00</vBC><pIPI>0.0000</pIPI><vIPI>0.00</vIPI>"),
            std::string::npos);
  Written nt = write([](TNFe& n) { n.Det[0].Imposto.IPI.CST = TpcnCstIpi::ipi53; }, 55,
                     [](TNFeXmlWriterOptions& o) { o.GerarTagIPIparaNaoTributado = false; });
  EXPECT_EQ(nt.xml.find("<IPI>"), std::string::npos);
  // Fills both ways of computing IPI, base with rate and quantity with unit value. The layout
  // takes one of them; the writer reports the conflict and writes the quantity form.
  Written both = write([](TNFe& n) {
    TIPI& i = n.Det[0].Imposto.IPI;
    i.vBC = C("10");
    i.pIPI = C("5");
    i.qUnid = C("2");
    i.vUnid = C("1");
  });
  EXPECT_NE(both.alerts.find("O07/IPITrib - As TAG <vBC> e <pIPI> não podem ser informadas em conjunto"), std::string::npos);
  EXPECT_NE(both.xml.find("<qUnid>2.0000</qUnid>"), std::string::npos);
  // Replaces the PIS and COFINS of the base document with fresh ones. On an NFC-e the untouched
  // PIS is left out, while COFINS appears because code 07 was given to it, in the group for
  // situations without tax.
  Written pisNFCe = write([](TNFe& n) {
    n.Det[0].Imposto.PIS = TPIS();
    n.Det[0].Imposto.COFINS = TCOFINS();
    n.Det[0].Imposto.COFINS.CST = TCSTCofins::cof07;
  }, 65);
  EXPECT_EQ(pisNFCe.xml.find("<PIS>"), std::string::npos);
  EXPECT_NE(pisNFCe.xml.find("<COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>"), std::string::npos);
  // A credit note drops ICMS and PIS from its item. The return type is an exception, tested
  // further down with tcRetorno, where ICMS stays.
  Written credito = write([](TNFe& n) { n.Ide.finNFe = TpcnFinalidadeNFe::fnCredito; });
  EXPECT_EQ(credito.xml.find("<ICMS>"), std::string::npos);
  EXPECT_EQ(credito.xml.find("<PIS>"), std::string::npos);
  // The leading 3 of the CFOP marks a purchase from abroad, and that alone brings the import tax
  // group, with zeros since no amounts were given.
  Written imp = write([](TNFe& n) { n.Det[0].Prod.CFOP = "3102"; });
  EXPECT_NE(imp.xml.find("<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"),
            std::string::npos);

  // The IPI code the XML shows is kept in the document; an NFC-e never has IPI.
  TNFe kept;
  t::fillBase(kept, 55);
  kept.Det[0].Imposto.IPI.CST = TpcnCstIpi::ipi50;
  // The writer holds a reference to the document, not a copy: the temporary is gone after this
  // line, yet the default framing code can be read from kept.
  TNFeXmlWriter(kept).GerarXml();
  EXPECT_EQ(kept.Det[0].Imposto.IPI.cEnq, "999");
  EXPECT_EQ(write([](TNFe& n) { n.Det[0].Imposto.IPI.CST = TpcnCstIpi::ipi50; }, 65).xml.find("<IPI>"),
            std::string::npos);

  // Other situations by quantity; interstate partition with its rate always in two
  // decimals; returned goods after the taxes.
  Written outras = write([](TNFe& n) {
    TDetCollectionItem& d = n.Det[0];
    d.Imposto.PIS = TPIS();
    d.Imposto.PIS.CST = TCSTPis::pis99;
    d.Imposto.PIS.qBCProd = C("2");
    d.Imposto.PIS.vAliqProd = C("0.5");
    d.Imposto.PIS.vPIS = C("1");
    d.Imposto.ICMSUFDest.vBCUFDest = C("100");
    d.Imposto.ICMSUFDest.pICMSInter = C("12");
    d.Imposto.ICMSUFDest.pICMSInterPart = C("100");
    d.pDevol = C("50");
    d.vIPIDevol = C("3");
  });
  // Quantity 2 at 0.50 each gives the 1.00 of vPIS. The fragment runs from CST straight to
  // qBCProd, which proves that the base and percentage fields are not written beside the quantity
  // ones.
  EXPECT_NE(outras.xml.find("<PIS><PISOutr><CST>99</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd>"
                            "<vPIS>1.00</vPIS></PISOutr></PIS>"),
            std::string::npos)
      << outras.xml;
  // The interstate rate comes out as 12.00 while the rates around it have four decimals. The
  // fragment keeps them side by side so that one common format for the rates would fail here.
  EXPECT_NE(outras.xml.find("<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>0.00</vBCFCPUFDest>"
                            "<pFCPUFDest>0.0000</pFCPUFDest><pICMSUFDest>0.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter>"
                            "<pICMSInterPart>100.0000</pICMSInterPart>"),
            std::string::npos);
  // The returned IPI belongs to the item and not to its taxes, so the group must start right after
  // imposto is closed.
  EXPECT_NE(outras.xml.find("</imposto><impostoDevol><pDevol>50.00</pDevol><IPI><vIPIDevol>3.00</vIPIDevol></IPI>"
                            "</impostoDevol>"),
            std::string::npos);
}

// The name and the content of the ICMS group are chosen from the situation code together with the
// layout version, the issuer's regime, the state and the forcing options. The table test near the
// end covers more combinations; these are run on the base document's own ICMS values unless they
// are reset.
TEST(NFeWriter, IcmsGroupsFollowVersionRegimeAndForcingRules) {
  Written v310 = write([](TNFe& n) {
    n.infNFe.Versao = 3.10;
    n.Det[0].Imposto.ICMS.CST = TCSTIcms::cstRep60;
  });
  EXPECT_NE(v310.xml.find("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>"), std::string::npos);
  Written sn = write([](TNFe& n) {
    n.Emit.CRT = TpcnCRT::crtSimplesNacional;
    n.Det[0].Imposto.ICMS.CSOSN = TCSOSNIcms::csosnVazio;
  });
  EXPECT_NE(sn.xml.find("<ICMSSN><orig>0</orig><CSOSN/></ICMSSN>"), std::string::npos) << sn.xml;
  // With the option at fgtSempre the withheld-tax fields of code 60 are written even when zero,
  // which is what the option is for: the authority's rule 938 looks for their presence.
  Written forced = write([](TNFe& n) { n.Det[0].Imposto.ICMS.CST = TCSTIcms::cst60; }, 55,
                         [](TNFeXmlWriterOptions& o) { o.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSempre; });
  EXPECT_NE(forced.xml.find("<vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST><vICMSSubstituto>0.00</vICMSSubstituto>"),
            std::string::npos);
  // This option applies in the homologation environment only, the one of the base document, and
  // here to a sale to a final consumer. The table further down repeats it in production and
  // expects the fields to be missing.
  Written r906 = write([](TNFe& n) {
    n.Ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
    n.Det[0].Imposto.ICMS.CST = TCSTIcms::cst60;
  }, 55, [](TNFeXmlWriterOptions& o) { o.ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtSomenteHomologacao; });
  EXPECT_NE(r906.xml.find("<pRedBCEfet>0.0000</pRedBCEfet>"), std::string::npos);
  Written uf = write([](TNFe& n) {
    n.Ide.cUF = 31;
    TICMS& i = n.Det[0].Imposto.ICMS;
    // Clears the ICMS of the base document, so no amount is left to be written. In state 31 code
    // 51 then leaves its zeros out; the same code in state 35 writes them, as the table further
    // down shows.
    i = TICMS();
    i.CST = TCSTIcms::cst51;
  });
  EXPECT_NE(uf.xml.find("<ICMS51><orig>0</orig><CST>51</CST><modBC>0</modBC></ICMS51>"), std::string::npos) << uf.xml;
  Written mono = write([](TNFe& n) {
    TICMS& i = n.Det[0].Imposto.ICMS;
    i.CST = TCSTIcms::cst53;
    i.pDif = C("100");
  });
  EXPECT_NE(mono.xml.find("<pDif>100.00</pDif>"), std::string::npos);
}

// One document carries several independent conditions at first (trailers, volumes, instalments,
// change, services), and the later blocks take up the carrier, the invoice, the payments and the
// totals of each layout version.
TEST(NFeWriter, TotalsTransportBillingAndPaymentRules) {
  Written w = write([](TNFe& n) {
    n.Transp.Reboque.New().placa = "ABC1234";
    // With the one before the loop this makes six trailers, one more than the five that the alert
    // names as the maximum.
    for (int i = 0; i < 5; ++i) n.Transp.Reboque.New().placa = "DEF1234";
    n.Transp.Vol.New();
    n.Cobr.Dup.New().vDup = C("1");
    n.Cobr.Dup.New().vDup = C("2");
    n.pag.vTroco = C("5");
    n.pag.New().vPag = C("1");
    n.Total.ISSQNtot.vServ = C("10");
  });
  EXPECT_NE(w.alerts.find("X22/reboque - Número de ocorrências maior que o máximo permitido - Máximo 5"), std::string::npos);
  // Road vehicle, wagon and barge are one choice of the layout: two of them are written
  // as held with an alert saying the layout takes one; one alone gives none.
  const std::string meios = "X18/transp - Mais de um meio de transporte (veicTransp/reboque, vagao, balsa); o leiaute admite um só";
  // The document has six trailers and no wagon or barge. Repeating one means of transport is not a
  // mix of them, so the count alert appears without this one.
  EXPECT_EQ(w.alerts.find("X18/transp"), std::string::npos) << w.alerts;
  struct Meio {
    const char* placa;
    const char* vagao;
    const char* balsa;
    bool alerta;
  };
  // The first three rows combine two means each and expect the alert; the last two give one alone.
  // The empty strings also clear whatever the base document holds for the plate.
  for (const Meio& m : {Meio{"ABC1234", "V1", "", true}, Meio{"", "V1", "B1", true}, Meio{"ABC1234", "", "B1", true},
                        Meio{"", "V1", "", false}, Meio{"", "", "B1", false}}) {
    Written t = write([&](TNFe& n) {
      n.Transp.veicTransp.placa = m.placa;
      n.Transp.vagao = m.vagao;
      n.Transp.balsa = m.balsa;
    });
    EXPECT_EQ(t.alerts.find(meios) != std::string::npos, m.alerta) << m.placa << m.vagao << m.balsa << t.alerts;
  }
  // An empty volume is still written, with its quantity as zero, because the entry exists in the
  // list.
  EXPECT_NE(w.xml.find("<vol><qVol>0</qVol></vol>"), std::string::npos);
  EXPECT_NE(w.xml.find("<cobr><dup>"), std::string::npos);  // no fat
  EXPECT_NE(w.xml.find("</detPag><vTroco>5.00</vTroco></pag>"), std::string::npos);
  EXPECT_EQ(t::tagIn(w.xml, "ISSQNtot", "vServ"), "10.00");
  EXPECT_EQ(w.xml.find("<IBSCBSTot>"), std::string::npos);
  EXPECT_EQ(w.xml.find("<vNFTot>"), std::string::npos);
  // Before layout 4.00 the payment fields sit directly in pag, and only on an NFC-e. The NF-e of
  // the same version, just below, has no pag at all even though the base document holds a payment.
  Written v310 = write([](TNFe& n) { n.infNFe.Versao = 3.10; }, 65);
  EXPECT_NE(v310.xml.find("<pag><tPag>01</tPag>"), std::string::npos);
  EXPECT_EQ(v310.xml.find("<detPag>"), std::string::npos);
  Written nfe310 = write([](TNFe& n) { n.infNFe.Versao = 3.10; });
  EXPECT_EQ(nfe310.xml.find("<pag>"), std::string::npos);
  Written regime = write([](TNFe& n) {
    n.Total.ISSQNtot.vServ = C("10");
    n.Total.ISSQNtot.cRegTrib = TRegTribISSQN::RTISSMicroempresaMunicipal;
  });
  EXPECT_EQ(t::tagIn(regime.xml, "ISSQNtot", "cRegTrib"), "1");

  // The carrier: only what is filled; its registration, with the option, against its own state.
  struct Carrier {
    const char* uf;
    const char* ie;
    const char* transporta;
    bool ieAlert;
  };
  for (const Carrier& c : {Carrier{"XX", "", "<transporta><UF>XX</UF></transporta>", false},
                           Carrier{"SP", "110.042.490.113", "<transporta><IE>110042490113</IE><UF>SP</UF>", true},
                           Carrier{"MG", "062.307.904/0081", "<transporta><IE>0623079040081</IE><UF>MG</UF>", false},
                           Carrier{"SP", "062.307.904/0081", "<transporta><IE>0623079040081</IE>", true},
                           Carrier{"SP", "ISENTO", "<transporta><IE>ISENTO</IE>", false}}) {
    Written w = write([&](TNFe& n) {
      n.Transp.Transporta.UF = c.uf;
      n.Transp.Transporta.IE = c.ie;
    }, 55, [](TNFeXmlWriterOptions& o) { o.ValidarInscricoes = true; });
    EXPECT_NE(w.xml.find(c.transporta), std::string::npos) << c.uf << c.ie << "\n" << w.xml;
    EXPECT_EQ(w.alerts.find("X07/IE - Conteúdo inválido") != std::string::npos, c.ieAlert) << c.ie << "\n" << w.alerts;
    // The condition on the right makes this work for each row: the alert must be there for XX and
    // must be missing for the real states.
    EXPECT_EQ(w.alerts.find("X10/UF - Conteúdo inválido") != std::string::npos, std::string(c.uf) == "XX");
  }

  // Retention with only its municipality, mandatory invoice fields, 121 instalments,
  // an empty payment list, a card with only its integration and a state without CNPJ.
  Written cobr = write([](TNFe& n) {
    n.Transp.retTransp.cMunFG = 3550308;
    n.Cobr.Fat.nFat = "001";
    n.Cobr.Fat.vOrig = C("100");
    for (int i = 0; i < 121; ++i) n.Cobr.Dup.New().vDup = C("1");
    n.pag.Clear();
  }, 55, [](TNFeXmlWriterOptions& o) { o.CamposFatObrigatorios = true; });
  // The municipality alone opens the group, and then the fields before it are written too, as
  // zeros or, for CFOP, as an empty element.
  EXPECT_NE(cobr.xml.find("<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet>"
                          "<vICMSRet>0.00</vICMSRet><CFOP/><cMunFG>3550308</cMunFG></retTransp>"),
            std::string::npos)
      << cobr.xml;
  // With the option on, the discount and the net value are written though never set. vLiq stays at
  // 0.00 beside an original value of 100.00: the writer does not compute it.
  EXPECT_NE(cobr.xml.find("<fat><nFat>001</nFat><vOrig>100.00</vOrig><vDesc>0.00</vDesc><vLiq>0.00</vLiq></fat>"),
            std::string::npos);
  std::size_t dups = 0;
  // Counts by searching again from one character past the last match; going on from the match
  // itself would never end. All 121 instalments must be in the XML, since the limit of 120 gives
  // an alert and cuts nothing.
  for (std::size_t p = cobr.xml.find("<dup>"); p != std::string::npos; p = cobr.xml.find("<dup>", p + 1)) ++dups;
  EXPECT_EQ(dups, 121u);
  EXPECT_NE(cobr.alerts.find("Y07/dup - Número de ocorrências maior que o máximo permitido - Máximo 120"),
            std::string::npos);
  // Both spellings of an empty element mean the same in XML, so either one is accepted.
  EXPECT_TRUE(cobr.xml.find("<pag/>") != std::string::npos || cobr.xml.find("<pag></pag>") != std::string::npos);
  // Changes the payment that the base document already has. Filling only the state brings CNPJPag
  // before it, empty and reported, and filling only the integration brings a card group with that
  // single field.
  Written card = write([](TNFe& n) {
    n.pag[0].tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    n.pag[0].UFPag = "SP";
  });
  EXPECT_NE(card.xml.find("<CNPJPag/><UFPag>SP</UFPag><card><tpIntegra>2</tpIntegra></card></detPag>"),
            std::string::npos)
      << card.xml;
  EXPECT_NE(card.alerts.find("YA03c/CNPJPag - Nenhum valor informado"), std::string::npos);

  // The ICMS totals of each layout, quantities in two decimals; retained taxes, the
  // IBS/CBS totals only beside an item that carries IBS/CBS, the grand total when set.
  auto totals = [](double versao, bool ibsItem) {
    return write([=](TNFe& n) {
      n.infNFe.Versao = versao;
      // Four decimals on purpose of the check below: the total must come out as 1.23, although
      // quantities elsewhere in the document keep four.
      n.Total.ICMSTot.qBCMono = C("1.2345");
      n.Total.retTrib.vIRRF = C("2");
      n.Total.IBSCBSTot.gIBS.gIBSMunTot.vDevTrib = 1;
      n.Total.vNFTot = 1234.5;
      // Only the item decides whether the IBS/CBS totals are written. The totals above are set in
      // both cases, so leaving the item out shows that they are not enough by themselves.
      if (ibsItem) {
        n.Det[0].Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
        n.Det[0].Imposto.IBSCBS.cClassTrib = "000001";
      }
    });
  };
  Written t4 = totals(4.00, true);
  EXPECT_NE(t4.xml.find("<ICMSTot><vBC>100.00</vBC><vICMS>18.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
                        "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
                        "<qBCMono>1.23</qBCMono><vProd>"),
            std::string::npos)
      << t4.xml;
  // One municipal amount set to 1 makes the state part and the IBS part come out whole, with
  // zeros. No CBS group follows, because nothing in it was set. The grand total comes last, after
  // IBSCBSTot and before total is closed.
  EXPECT_NE(t4.xml.find("<retTrib><vIRRF>2.00</vIRRF></retTrib><IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS><gIBS><gIBSUF>"
                        "<vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSUF>0.00</vIBSUF></gIBSUF><gIBSMun><vDif>0.00</vDif>"
                        "<vDevTrib>1.00</vDevTrib><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.00</vIBS>"
                        "<vCredPres>0.00</vCredPres><vCredPresCondSus>0.00</vCredPresCondSus></gIBS></IBSCBSTot>"
                        "<vNFTot>1234.50</vNFTot></total>"),
            std::string::npos);
  EXPECT_NE(t4.xml.find("<vIPIDevol>0.00</vIPIDevol>"), std::string::npos);
  // The older layout drops fields even when they have a value: qBCMono was set to 1.2345 and must
  // still be missing. The 3.00 layout goes one step further and has no vICMSDeson either.
  Written t310 = totals(3.10, false);
  EXPECT_NE(t310.xml.find("<vICMSDeson>0.00</vICMSDeson><vBCST>"), std::string::npos) << t310.xml;
  for (const char* tag : {"vFCP", "vFCPST", "qBCMono", "vIPIDevol", "IBSCBSTot"})
    EXPECT_FALSE(t::hasElement(t310.xml, tag)) << tag;
  EXPECT_NE(totals(3.00, false).xml.find("<ICMSTot><vBC>100.00</vBC><vICMS>18.00</vICMS><vBCST>"), std::string::npos);
}

// The ICMS totals carry the fields of the layout version; the IBS/CBS totals
// come with any item that wrote its IBS/CBS group and show a sub-group whole.
TEST(NFeWriter, TheTotalsFollowTheLayoutVersionAndTheItemsTaxGroups) {
  // Cuts out the ICMS totals, from the opening tag up to the closing one, so that a field of the
  // same name in an item cannot satisfy the search. Both positions are checked first; without
  // either the result is empty and the caller's assertion stops the test.
  auto icmsTot = [](const std::string& x) {
    const auto a = x.find("<ICMSTot>"), b = x.find("</ICMSTot>");
    return a == std::string::npos || b == std::string::npos ? std::string() : x.substr(a, b - a);
  };
  struct Caso {
    double versao;
    bool deson, fcp;
  };
  // Relief appears from 3.10 on and the poverty-fund fields only on 4.00. Each row states both
  // flags, so the loop checks presence and absence with the same comparison.
  for (const Caso& c : {Caso{4.00, true, true}, Caso{3.10, true, false}, Caso{3.00, false, false}}) {
    Written w = write([&](TNFe& n) { n.infNFe.Versao = c.versao; });
    const std::string tot = icmsTot(w.xml);
    ASSERT_FALSE(tot.empty()) << c.versao;
    EXPECT_EQ(tot.find("<vICMSDeson>0.00</vICMSDeson>") != std::string::npos, c.deson) << c.versao;
    for (const char* tag : {"<vFCP>", "<vFCPST>", "<vFCPSTRet>", "<vIPIDevol>"})
      EXPECT_EQ(tot.find(tag) != std::string::npos, c.fcp) << c.versao << tag;
    // These were never given a value, and unlike the fields above they are not written as zeros in
    // any of the three versions.
    for (const char* tag : {"<vFCPUFDest>", "<qBCMono>", "<vICMSMono>", "<ISSQNtot>", "<retTrib>"})
      EXPECT_EQ(w.xml.find(tag), std::string::npos) << c.versao << tag;
    EXPECT_NE(tot.find("<vNF>"), std::string::npos) << c.versao;
  }

  Written soDevolvido = write([](TNFe& n) {
    n.Det[0].Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
    n.Det[0].Imposto.IBSCBS.cClassTrib = "000001";
    n.Total.IBSCBSTot.gIBS.gIBSMunTot.vDevTrib = 1;
    n.Total.vNFTot = 1234.5;
  });
  EXPECT_NE(soDevolvido.xml.find("<gIBS><gIBSUF><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSUF>0.00</vIBSUF>"
                                 "</gIBSUF><gIBSMun><vDif>0.00</vDif><vDevTrib>1.00</vDevTrib><vIBSMun>0.00</vIBSMun>"
                                 "</gIBSMun><vIBS>0.00</vIBS><vCredPres>0.00</vCredPres><vCredPresCondSus>0.00"
                                 "</vCredPresCondSus></gIBS>"),
            std::string::npos)
      << soDevolvido.xml;
  EXPECT_NE(soDevolvido.xml.find("</IBSCBSTot><vNFTot>1234.50</vNFTot></total>"), std::string::npos);
  // Without an item's IBS/CBS group the totals the model holds are not written.
  Written semItem = write([](TNFe& n) { n.Total.IBSCBSTot.gIBS.gIBSMunTot.vDevTrib = 1; });
  EXPECT_EQ(semItem.xml.find("<IBSCBSTot>"), std::string::npos);
}

TEST(NFeWriter, IbsCbsGroupsByCstAndModel) {
  // Both fields are set together because the group needs them both: the next case gives the
  // situation without the classification and gets no IBSCBS at all. The code is captured by value,
  // so the returned change can run after this call has ended.
  auto with = [](TCSTIBSCBS cst) {
    return [cst](TNFe& n) {
      n.Det[0].Imposto.IBSCBS.CST = cst;
      n.Det[0].Imposto.IBSCBS.cClassTrib = "000001";
    };
  };
  Written none = write([](TNFe& n) { n.Det[0].Imposto.IBSCBS.CST = TCSTIBSCBS::cst000; });
  EXPECT_EQ(none.xml.find("<IBSCBS>"), std::string::npos);  // no classification
  Written zero = write(with(TCSTIBSCBS::cst000));
  EXPECT_NE(zero.xml.find("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>0.00</vBC><gIBSUF>"
                          "<pIBSUF>0.0000</pIBSUF><vIBSUF>0.00</vIBSUF></gIBSUF>"),
            std::string::npos);
  // An item with the group but no amounts still brings the totals, reduced to their base. The
  // sub-groups are left out as long as nothing in them is set.
  EXPECT_NE(zero.xml.find("<IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS></IBSCBSTot>"), std::string::npos);
  // The tag that closes IBSCBS comes right after the classification, so on an NFC-e this situation
  // writes its codes and no further group.
  Written nfce550 = write(with(TCSTIBSCBS::cst550), 65);
  EXPECT_NE(nfce550.xml.find("<cClassTrib>000001</cClassTrib></IBSCBS>"), std::string::npos);
  // Needs three things at once: situation 410, a debit note and the stock-loss type. Further down,
  // 410 alone writes its codes only, and the same three on model 65 give no reversal.
  Written perda = write([&](TNFe& n) {
    with(TCSTIBSCBS::cst410)(n);
    n.Ide.finNFe = TpcnFinalidadeNFe::fnDebito;
    n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
  });
  EXPECT_NE(perda.xml.find("<gEstornoCred><vIBSEstCred>0.00</vIBSEstCred><vCBSEstCred>0.00</vCBSEstCred></gEstornoCred>"),
            std::string::npos);
  EXPECT_NE(perda.xml.find("<tpNFDebito>07</tpNFDebito>"), std::string::npos);
  Written ajuste = write([&](TNFe& n) {
    with(TCSTIBSCBS::cst811)(n);
    n.Det[0].Imposto.IBSCBS.gAjusteCompet.competApur = DateTime::fromCivil(2025, 3, 17);
  });
  // The assessment period is a month, so the day given, the 17th, is dropped.
  EXPECT_NE(ajuste.xml.find("<competApur>2025-03</competApur>"), std::string::npos);
  // Forty-four ones have the length of an access key but not its check digit. With weights 2 to 9
  // from the right, the first 43 add up to 229; 229 modulo 11 is 9, and 11 minus 9 is 2, not 1.
  // The item number was not set, and no nItem is written for it.
  Written ref = write([](TNFe& n) { n.Det[0].DFeReferenciado.chaveAcesso = std::string(44, '1'); });
  EXPECT_NE(ref.alerts.find("VB02/chaveAcesso - Conteúdo inválido"), std::string::npos);
  EXPECT_FALSE(t::hasElement(ref.xml, "nItem"));

  // Single-phase fuel with only the retained amount (its quantity, which the schema
  // requires, written as zero); a credit transfer only on an NF-e; a situation without
  // group writes its codes only; the stock-loss reversal only on an NF-e.
  Written mono = write([&](TNFe& n) {
    with(TCSTIBSCBS::cst620)(n);
    n.Det[0].Imposto.IBSCBS.gIBSCBSMono.gMonoReten.vIBSMonoReten = 2;
  });
  // The item's totals stay at 0.00 beside a retained amount of 2.00: the writer copies them from
  // the model and does not add them up.
  EXPECT_NE(mono.xml.find("<gIBSCBSMono><gMonoReten><qBCMonoReten>0.0000</qBCMonoReten>"
                          "<adRemIBSReten>0.0000</adRemIBSReten><vIBSMonoReten>2.00"
                          "</vIBSMonoReten><adRemCBSReten>0.0000</adRemCBSReten><vCBSMonoReten>0.00</vCBSMonoReten>"
                          "</gMonoReten><vTotIBSMonoItem>0.00</vTotIBSMonoItem><vTotCBSMonoItem>0.00</vTotCBSMonoItem>"
                          "</gIBSCBSMono>"),
            std::string::npos)
      << mono.xml;
  Written transf = write(with(TCSTIBSCBS::cst800));
  EXPECT_NE(transf.xml.find("<gTransfCred><vIBS>0.00</vIBS><vCBS>0.00</vCBS></gTransfCred>"), std::string::npos);
  EXPECT_FALSE(t::hasElement(write(with(TCSTIBSCBS::cst800), 65).xml, "gTransfCred"));
  EXPECT_NE(write(with(TCSTIBSCBS::cst410)).xml.find("<cClassTrib>000001</cClassTrib></IBSCBS>"), std::string::npos);
  Written perdaNFCe = write([&](TNFe& n) {
    with(TCSTIBSCBS::cst410)(n);
    n.Ide.finNFe = TpcnFinalidadeNFe::fnDebito;
    n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
  }, 65);
  EXPECT_FALSE(t::hasElement(perdaNFCe.xml, "gEstornoCred"));
}

// Each list goes one past its limit: 11 against 10, 9 against 8 and 2 against 1. A limit is
// reported, never enforced, so that no entry of the user is lost without notice.
TEST(NFeWriter, RepeatedGroupsBeyondTheirLimitAreAllWrittenWithOneAlert) {
  Written w = write([](TNFe& n) {
    for (int i = 0; i < 11; ++i) n.autXML.New().CNPJCPF = "11444777000161";
    for (int i = 0; i < 9; ++i) n.Det[0].Prod.NVE.New().NVE = "AA0001";
    n.Det[0].Prod.med.New().cProdANVISA = "1234567890123";
    n.Det[0].Prod.med.New().cProdANVISA = "1234567890123";
  });
  std::size_t count = 0;
  for (std::size_t p = w.xml.find("<autXML>"); p != std::string::npos; p = w.xml.find("<autXML>", p + 1)) ++count;
  EXPECT_EQ(count, 11u);
  EXPECT_NE(w.alerts.find("G50/autXML - Número de ocorrências maior que o máximo permitido - Máximo 10"), std::string::npos);
  EXPECT_NE(w.alerts.find("I05a/NVE - Número de ocorrências maior que o máximo permitido - Máximo 8"), std::string::npos);
  EXPECT_NE(w.alerts.find("K01/med - Número de ocorrências maior que o máximo permitido - Máximo 1"), std::string::npos);
}

// A query with ampersands would have to be escaped in plain XML text, so the first form goes
// inside CDATA, where it stays as typed. The second has a single parameter split by bars and is
// written as ordinary text.
TEST(NFeWriter, SupplementQrCodeAsCDataOnlyWithoutTheParameterForm) {
  Written v1 = write([](TNFe& n) {
    n.infNFeSupl.qrCode = "https://127.0.0.1/qrcode?chNFe=1&nVersao=100&tpAmb=2&dhEmi=AB&vNF=1.00&vICMS=0.00&digVal=CD";
    n.infNFeSupl.urlChave = "https://127.0.0.1/consulta";
  }, 65);
  EXPECT_NE(v1.xml.find("<qrCode><![CDATA[https://127.0.0.1/qrcode?chNFe=1&nVersao=100"), std::string::npos) << v1.xml;
  Written v2 = write([](TNFe& n) {
    n.infNFeSupl.qrCode = "https://127.0.0.1/qrcode?p=12345678901234567890123456789012345678901234|2|2|1|ABCDEF0123";
  }, 65);
  EXPECT_NE(v2.xml.find("<qrCode>https://127.0.0.1/qrcode?p=1234"), std::string::npos);
  // The markers inside a typed text are text: nothing around them is lost.
  Written v3 = write([](TNFe& n) { n.InfAdic.infCpl = "Pedido 12 <![CDATA[x]]> entregar pela manha"; });
  // The brackets come out escaped, which shows that the writer does not take a marker typed by the
  // user for its own CDATA.
  EXPECT_NE(v3.xml.find("<infCpl>Pedido 12 &lt;![CDATA[x]]&gt; entregar pela manha</infCpl>"), std::string::npos)
      << v3.xml;
}

TEST(NFeWriter, MunicipalityNamesComeFromTheTableWhenAsked) {
  auto dir = t::scratchFolder("municipios");
  // The stream is a temporary, closed at the end of the statement, so the table is complete on
  // disk before the writer opens it.
  std::ofstream(dir / "municipios.csv") << "cdibge;cduf;sguf;nmuf;nmmunicipio\n"
                                           "3550308;35;SP;São Paulo;São Paulo\n"
                                           "3304557;33;RJ;Rio de Janeiro;Rio de Janeiro\n";
  auto opts = [&](TNFeXmlWriterOptions& o) {
    o.NormatizarMunicipios = true;
    o.PathArquivoMunicipios = (dir / "municipios.csv").string();
  };
  // With the code at zero the writer finds it by name and state. The name is typed in capitals and
  // the table has "Rio de Janeiro", so the comparison must ignore case.
  Written byName = write([](TNFe& n) {
    n.Dest.EnderDest.cMun = 0;
    n.Dest.EnderDest.xMun = "RIO DE JANEIRO";
    n.Dest.EnderDest.UF = "RJ";
  }, 55, opts);
  EXPECT_EQ(t::tagIn(byName.xml, "enderDest", "cMun"), "3304557");
  // The other direction: the code of the base document fills both the name and the state. The
  // table's "São Paulo" comes out as "Sao Paulo" because the text goes through the removal of
  // accents like typed text does.
  Written byCode = write([](TNFe& n) {
    n.Emit.EnderEmit.xMun.clear();
    n.Emit.EnderEmit.UF.clear();
  }, 55, opts);
  EXPECT_EQ(t::tagIn(byCode.xml, "enderEmit", "xMun"), "Sao Paulo");
  EXPECT_EQ(t::tagIn(byCode.xml, "enderEmit", "UF"), "SP");
  TNFe n;
  t::fillBase(n);
  // Without a code the writer needs the table, and a missing file must stop the generation rather
  // than leave the code at zero. The same writer is used again for the files below; only the path
  // changes.
  n.Dest.EnderDest.cMun = 0;
  TNFeXmlWriter w(n);
  w.Opcoes.NormatizarMunicipios = true;
  w.Opcoes.PathArquivoMunicipios = (dir / "none.csv").string();
  EXPECT_THROW(w.GerarXml(), std::runtime_error);

  // A table that does not fit is refused whole, naming its line, rather than read in
  // part or as empty.
  const std::string linha = "3550308;35;SP;São Paulo;São Paulo\n";
  // Builds a file as a UTF-16 editor would save it: the little-endian mark FF FE, then a zero byte
  // after each byte of the line. Its line break becomes 0A 00, so what follows the break is a
  // second line holding a lone zero byte, and that is the line the error names.
  std::string utf16 = "\xFF\xFE";
  for (char c : linha) utf16 += {c, '\0'};
  struct Caso {
    const char* nome;
    std::string texto;
    std::string erro;  // after "Arquivo de municípios ... <file>"
  };
  const std::string esperado = " (esperado \"código IBGE;código da UF;UF;nome da UF;município\").";
  const Caso casos[] = {
      {"vazio.csv", "", "vazio: "},
      {"cabecalho.csv", "cdibge;cduf;sguf;nmuf;nmmunicipio\n\n", "vazio: "},
      {"letra.csv", linha + "33O4557;33;RJ;Rio de Janeiro;Rio de Janeiro\n", ", linha 2" + esperado},
      {"cortada.csv", linha + "3304557;33;RJ", ", linha 2" + esperado},
      {"curta.csv", linha + "330455;33;RJ;Rio de Janeiro;Rio de Janeiro\n", ", linha 2" + esperado},
      {"utf16.csv", utf16, ", linha 2" + esperado},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string arquivo = (dir / c.nome).string();
    std::ofstream(arquivo, std::ios::binary) << c.texto;
    w.Opcoes.PathArquivoMunicipios = arquivo;
    // The two messages are built differently. An empty table gives "Arquivo de municípios vazio: "
    // and then the path; a bad one gives "Arquivo de municípios inválido: ", the path, and then
    // the line with the expected columns.
    const bool vazio = std::string_view(c.erro).rfind("vazio", 0) == 0;
    try {
      w.GerarXml();
      // Reached only when the writer did not throw. Without it, a table that is wrongly accepted
      // would let the test pass.
      ADD_FAILURE() << "the table was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), vazio ? "Arquivo de municípios " + c.erro + arquivo
                                             : "Arquivo de municípios inválido: " + arquivo + c.erro);
    }
  }
  // A device named for the table is no table: refused once past any table's size, not
  // read as one line without end.
  w.Opcoes.PathArquivoMunicipios = "/dev/zero";
  try {
    w.GerarXml();
    ADD_FAILURE() << "a device was taken for the table";
  } catch (const std::runtime_error& e) {
    // 16777216 is 16 times 1024 times 1024. The device gives zero bytes without end and no line
    // break, so the reader has to stop by size; waiting for the end of a line or of the file would
    // never finish.
    EXPECT_EQ(std::string(e.what()), "O arquivo /dev/zero tem mais de 16777216 bytes, mais do que um arquivo de municípios.");
  }
  // With a mark, the column names and a blank line, the table is read.
  std::ofstream(dir / "marca.csv", std::ios::binary) << "\xEF\xBB\xBF" "3304557;33;RJ;Rio de Janeiro;Rio de Janeiro\r\n\r\n";
  // The record comes right after the three-byte UTF-8 mark, so the code is found only if the mark
  // is skipped; the CR before the line break and the blank line must not count as errors. The
  // literal is split after the mark because the digit 3 would be read as part of the last escape.
  Written comMarca = write([](TNFe& n) {
    n.Dest.EnderDest.cMun = 0;
    n.Dest.EnderDest.xMun = "RIO DE JANEIRO";
    n.Dest.EnderDest.UF = "RJ";
  }, 55, [&](TNFeXmlWriterOptions& o) {
    o.NormatizarMunicipios = true;
    o.PathArquivoMunicipios = (dir / "marca.csv").string();
  });
  EXPECT_EQ(t::tagIn(comMarca.xml, "enderDest", "cMun"), "3304557");
}

TEST(NFeWriter, IdentificationFollowsVersionModelContingencyAndReferences) {
  // True when a is present and starts before b. If b is missing, find gives npos, the largest
  // position, and the result is still true; a test that needs both must look for b by itself.
  auto before = [](const std::string& xml, const std::string& a, const std::string& b) {
    return xml.find(a) != std::string::npos && xml.find(a) < xml.find(b);
  };
  auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  };

  // Layout 2.00: payment indicator, plain dates, the hour only with a leaving date, and
  // the references before the print format.
  Written old = write([](TNFe& n) {
    // The leaving date is the one from the base document. The next case clears it and keeps the
    // hour, and the hour then disappears.
    n.infNFe.Versao = 2.00;
    n.Ide.hSaiEnt = DateTime::fromCivil(2025, 6, 10, 11, 0, 0);
    n.Ide.NFref.New().refNFe = "35250612345678000195550010000000011000000011";
  });
  EXPECT_TRUE(t::hasElement(old.xml, "indPag"));
  EXPECT_NE(old.xml.find("<dEmi>2025-06-10</dEmi><dSaiEnt>2025-06-10</dSaiEnt><hSaiEnt>11:00:00</hSaiEnt>"),
            std::string::npos);
  EXPECT_FALSE(t::hasElement(old.xml, "dhEmi"));
  EXPECT_TRUE(before(old.xml, "<NFref>", "<tpImp>"));
  Written oldNoLeaving = write([](TNFe& n) {
    n.infNFe.Versao = 2.00;
    n.Ide.dSaiEnt = DateTime();
    n.Ide.hSaiEnt = DateTime::fromCivil(2025, 6, 10, 11, 0, 0);
  });
  EXPECT_FALSE(t::hasElement(oldNoLeaving.xml, "hSaiEnt"));

  // Layout 4.00: date-times with their zone, no payment indicator, contingency fields
  // together as soon as one is set, the references right after the justification.
  Written cont = write([](TNFe& n) {
    n.Ide.dhCont = DateTime::fromCivil(2025, 6, 10, 9, 0, 0);
    n.Ide.NFref.New().refNFe = "3525-0612";  // malformed: digits written, reported
    n.Ide.NFref.New().refNFeSig = "3525-0699";  // never checked as a key
  });
  EXPECT_FALSE(t::hasElement(cont.xml, "indPag"));
  // A date-time with its zone has 25 characters: ten for the date, the T, eight for the hour and
  // six for an offset such as -03:00. Checking the length avoids depending on the zone of the
  // machine.
  EXPECT_EQ(t::tagIn(cont.xml, "ide", "dhEmi").size(), 25u);
  EXPECT_NE(cont.xml.find("<xJust/><NFref><refNFe>35250612</refNFe></NFref><NFref><refNFeSig>35250699</refNFeSig>"),
            std::string::npos)
      << cont.xml;
  EXPECT_NE(cont.alerts.find("B29/xJust - Nenhum valor informado"), std::string::npos);
  EXPECT_NE(cont.alerts.find("B13/refNFe - Conteúdo inválido"), std::string::npos);
  EXPECT_EQ(cont.alerts.find("B13/refNFeSig - Conteúdo inválido"), std::string::npos);
  EXPECT_FALSE(t::hasElement(cont.xml, "cMunFGIBS"));

  // An NFC-e never carries the leaving date; only a debit note has its type.
  Written nfce = write([](TNFe& n) { n.Ide.dSaiEnt = DateTime::fromCivil(2025, 6, 10, 11, 0, 0); }, 65);
  EXPECT_FALSE(t::hasElement(nfce.xml, "dhSaiEnt"));
  // The counterpart to the NFC-e above: the plain NF-e does write the leaving date, so its absence
  // there comes from the model.
  EXPECT_TRUE(t::hasElement(write({}).xml, "dhSaiEnt"));
  Written normal = write([](TNFe& n) { n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque; });
  EXPECT_FALSE(t::hasElement(normal.xml, "tpNFDebito"));

  // Past the limit every reference is written, with one alert naming the maximum.
  Written many = write([](TNFe& n) {
    for (int i = 0; i < 1000; ++i) n.Ide.NFref.New().refCTe = "35250612345678000195570010000000011000000010";
  });
  EXPECT_EQ(count(many.xml, "<NFref>"), 1000u);
  // Counts the alert as well as the references: the limit must be reported once for the list, not
  // once for each reference.
  EXPECT_EQ(count(many.alerts, "B12a/NFref - Número de ocorrências maior que o máximo permitido - Máximo 999"), 1u);

  // One reference filling the paper note, the producer's note and the ECF gets all three,
  // in order; an empty reference is an empty element.
  auto refs = [](double versao) {
    return write([versao](TNFe& n) {
      n.infNFe.Versao = versao;
      auto& r = n.Ide.NFref.New();
      r.RefNF.cUF = 35;
      // Month 13 is reported and still written. The fields around it show the other treatments:
      // the CNPJ loses its punctuation, the CPF "191" is filled with zeros to 11 digits, model
      // "P4" becomes 00, ECF number "7" becomes 007, and a counter with a letter becomes 000000.
      r.RefNF.AAMM = "2513";
      r.RefNF.CNPJ = "12.345.678/0001-95";
      r.RefNF.modelo = 2;
      r.RefNF.serie = 1;
      r.RefNF.nNF = 10;
      r.RefNFP.cUF = 99;
      r.RefNFP.AAMM = "2506";
      r.RefNFP.CNPJCPF = "191";
      r.RefNFP.IE = "ISENTO";
      r.RefNFP.modelo = "P4";
      r.RefNFP.serie = 2;
      r.RefNFP.nNF = 20;
      r.RefECF.modelo = TpcnECFModRef::ECFModRef2D;
      r.RefECF.nECF = "7";
      r.RefECF.nCOO = "12a";
      n.Ide.NFref.New();
    });
  };
  Written v4 = refs(4.00);
  EXPECT_NE(v4.xml.find("<NFref><refNF><cUF>35</cUF><AAMM>2513</AAMM><CNPJ>12345678000195</CNPJ><mod>02</mod>"
                        "<serie>1</serie><nNF>10</nNF></refNF><refNFP><cUF>99</cUF><AAMM>2506</AAMM>"
                        "<CPF>00000000191</CPF><IE>ISENTO</IE><mod>00</mod><serie>2</serie><nNF>20</nNF></refNFP>"
                        "<refECF><mod>2D</mod><nECF>007</nECF><nCOO>000000</nCOO></refECF></NFref><NFref/>"),
            std::string::npos)
      << v4.xml;
  for (const char* alert : {"B16/AAMM - Periodo inválido", "B20b/cUF - Conteúdo inválido"})
    EXPECT_NE(v4.alerts.find(alert), std::string::npos) << alert;
  for (const char* alert : {"B18/mod", "B20c/AAMM"}) EXPECT_EQ(v4.alerts.find(alert), std::string::npos) << alert;
  // Model 02 of a paper note is accepted on 4.00, as the loop above checks, and reported on 3.10:
  // the valid models depend on the layout version.
  EXPECT_NE(refs(3.10).alerts.find("B18/mod - Modelo de documento inválido"), std::string::npos);
}

TEST(NFeWriter, PartiesAndPlaces) {
  // Cuts one group out of the XML so that a tag found in it belongs to that party; IE, for one,
  // exists for the issuer and the recipient alike. The opening tag is searched with its closing
  // bracket, so a group with attributes would not be found.
  auto section = [](const std::string& xml, const std::string& tag) {
    std::size_t a = xml.find("<" + tag + ">"), b = xml.find("</" + tag + ">");
    return a == std::string::npos || b == std::string::npos ? std::string() : xml.substr(a, b - a);
  };
  Written w = write(
      [](TNFe& n) {
        n.Emit.EnderEmit.cPais = 249;  // the issuer is always in Brazil
        n.Emit.EnderEmit.nro = "7";
        n.Emit.IM.clear();
        n.Emit.CNAE = "1234567";  // without a municipal registration: not written
        n.Dest.EnderDest.nro = "12A";
        n.Dest.indIEDest = TindIEDest::inContribuinte;
        n.Dest.IE = "110.042.490.114";
        n.Entrega.CNPJCPF = "12345678000195";
        n.Entrega.xLgr = "Rua A";
        n.Entrega.nro = "5";
        n.Entrega.cMun = 3550308;
        n.Entrega.xMun = "SAO PAULO";
        n.Entrega.UF = "SP";
        n.agropecuario.defensivo.New().nReceituario = "R1";
        n.agropecuario.defensivo[0].CPFRespTec = "12345678909";
        n.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgGTA;  // ignored beside prescriptions
        n.agropecuario.guiaTransito.nGuia = "5";
      },
      55, [](TNFeXmlWriterOptions& o) { o.AjustarTagNro = true; });
  EXPECT_EQ(t::tagIn(w.xml, "enderEmit", "cPais"), "1058");
  // The option fills a purely numeric house number with zeros to three digits, 7 to 007. A number
  // with a letter, such as 12A, is left alone. The plain case below, without the option, keeps the
  // 7.
  EXPECT_EQ(t::tagIn(w.xml, "enderEmit", "nro"), "007");
  EXPECT_EQ(t::tagIn(w.xml, "enderDest", "nro"), "12A");
  EXPECT_FALSE(t::hasElement(w.xml, "CNAE"));
  EXPECT_NE(section(w.xml, "dest").find("<IE>110042490114</IE>"), std::string::npos);
  EXPECT_FALSE(t::hasElement(w.xml, "avulsa"));
  EXPECT_FALSE(t::hasElement(w.xml, "retirada"));
  // The delivery place is written because it was filled. Its missing district is reported under
  // G06, while the pick-up place, never filled, is left out without a word.
  EXPECT_NE(section(w.xml, "entrega").find("<CNPJ>12345678000195</CNPJ>"), std::string::npos);
  EXPECT_NE(w.alerts.find("G06/xBairro - Nenhum valor informado"), std::string::npos) << w.alerts;
  EXPECT_TRUE(t::hasElement(w.xml, "defensivo"));
  EXPECT_FALSE(t::hasElement(w.xml, "guiaTransito"));

  Written plain = write([](TNFe& n) {
    n.Emit.EnderEmit.nro = "7";
    n.Emit.IM = "123";
    n.Emit.CNAE = "1234567";
    // An exempt recipient has no registration in the XML even if the model holds one.
    n.Dest.indIEDest = TindIEDest::inIsento;
    n.Dest.IE = "110042490114";
  });
  EXPECT_EQ(t::tagIn(plain.xml, "enderEmit", "nro"), "7");
  EXPECT_EQ(t::tagIn(plain.xml, "emit", "CNAE"), "1234567");
  EXPECT_EQ(section(plain.xml, "dest").find("<IE>"), std::string::npos);

  // The tax-authority block in its order, its state checked; before 3.10 the recipient's
  // indicator is not written and the document takes "contributor".
  TNFe old;
  // Built by hand because the last assertion reads the document after the run: the writer itself
  // changes the indicator to "contributor" on this version.
  t::fillBase(old, 55);
  old.infNFe.Versao = 3.00;
  old.Dest.indIEDest = TindIEDest::inNaoContribuinte;
  old.Avulsa.CNPJ = "12345678000195";
  old.Avulsa.xOrgao = "SEFAZ";
  old.Avulsa.matr = "9";
  old.Avulsa.xAgente = "FISCAL";
  old.Avulsa.fone = "(11) 3333-4444";
  old.Avulsa.UF = "XX";
  old.Avulsa.dEmi = DateTime::fromCivil(2025, 6, 10, 0, 0, 0);
  old.Avulsa.repEmi = "DRT";
  TNFeXmlWriter ow(old);
  ow.Opcoes.FormatoAlerta = "%ID%/%TAG% - %MSG%";
  ow.GerarXml();
  EXPECT_NE(ow.XmlText().find("<avulsa><CNPJ>12345678000195</CNPJ><xOrgao>SEFAZ</xOrgao><matr>9</matr>"
                              "<xAgente>FISCAL</xAgente><fone>1133334444</fone><UF>XX</UF>"
                              "<dEmi>2025-06-10</dEmi><repEmi>DRT</repEmi></avulsa>"),
            std::string::npos)
      << ow.XmlText();
  EXPECT_NE(ow.Alertas().find("D07/UF - Conteúdo inválido"), std::string::npos);
  EXPECT_FALSE(t::hasElement(ow.XmlText(), "indIEDest"));
  EXPECT_EQ(old.Dest.indIEDest, TindIEDest::inContribuinte);

  // An NFC-e recipient whose registration is only blanks has no IE element.
  Written blankIe = write([](TNFe& n) {
    n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
    n.Dest.IE = "   ";
  }, 65);
  // The tag is searched without its closing bracket, so an empty element fails the test as well as
  // a filled one.
  EXPECT_EQ(section(blankIe.xml, "dest").find("<IE"), std::string::npos) << blankIe.xml;
}

TEST(NFeWriter, ItemsGtinHomologationServiceFuelAndSpecificBlocks) {
  {
    TNFe n;
    t::fillBase(n, 65);
    n.Ide.tpAmb = TZAZiTipoAmbiente::taHomologacao;
    t::addItem(n, 2);
    // Clears both codes of each item, so that "SEM GTIN" can only come from the writer.
    for (TDetCollectionItem& d : n.Det) d.Prod.cEAN.clear(), d.Prod.cEANTrib.clear();
    TNFeXmlWriter w(n);
    w.GerarXml();
    EXPECT_EQ(n.Det[0].Prod.cEAN, "SEM GTIN");  // the document now holds it too
    EXPECT_EQ(n.Det[1].Prod.cEANTrib, "SEM GTIN");
    EXPECT_EQ(n.Det[0].Prod.xProd, "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    // On an NFC-e in homologation only the first item gets the fixed sentence; the second keeps
    // its description. On an NF-e, as the next case shows, no item does, since there the
    // recipient's name carries the sentence.
    EXPECT_EQ(n.Det[1].Prod.xProd, "PRODUTO DE TESTE 2");
  }
  Written nfeHomolog = write([](TNFe& n) { n.Ide.tpAmb = TZAZiTipoAmbiente::taHomologacao; });
  EXPECT_EQ(t::tagIn(nfeHomolog.xml, "prod", "xProd"), "PRODUTO DE TESTE 1");

  auto servico = [](TNFe& n) {
    n.Det[0].Imposto.ISSQN.cSitTrib = TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL;
    n.Det[0].Imposto.ISSQN.cMunFG = 3550308;
    // A service item is left without ICMS and import tax even with an import CFOP, so the service
    // check must win over the one on the CFOP. On layout 2.00 it has no IPI either.
    n.Det[0].Prod.CFOP = "3102";  // would bring the import tax on a goods item
  };
  Written s4 = write(servico);
  EXPECT_FALSE(t::hasElement(s4.xml, "ICMS"));
  EXPECT_FALSE(t::hasElement(s4.xml, "II"));
  EXPECT_TRUE(t::hasElement(s4.xml, "ISSQN"));
  Written s2 = write([&](TNFe& n) { n.infNFe.Versao = 2.00; servico(n); });
  EXPECT_FALSE(t::hasElement(s2.xml, "IPI"));

  Written retorno = write([](TNFe& n) {
    n.Ide.finNFe = TpcnFinalidadeNFe::fnCredito;
    n.Ide.tpNFCredito = TtpNFCredito::tcRetorno;
  });
  EXPECT_TRUE(t::hasElement(retorno.xml, "ICMS"));

  auto glp = [](const char* p) {
    return [p](TNFe& n) {
      TComb& c = n.Det[0].Prod.comb;
      c.cProdANP = 210203001;
      c.descANP = "GLP";
      c.UFcons = "SP";
      // The number of decimals depends on the value: a full 100 is written as 100.00, and 99.5 as
      // 99.5000.
      c.pGLP = C(p);
      c.ICMS.vICMS = C("10");  // an old-layout value: the 4.00 block still has UFCons
    };
  };
  Written cheio = write(glp("100"));
  EXPECT_NE(cheio.xml.find("<pGLP>100.00</pGLP>"), std::string::npos) << cheio.xml;
  EXPECT_NE(cheio.xml.find("<UFCons>SP</UFCons>"), std::string::npos);
  EXPECT_NE(write(glp("99.5")).xml.find("<pGLP>99.5000</pGLP>"), std::string::npos);
  Written antigo = write([&](TNFe& n) { n.infNFe.Versao = 1.10; glp("100")(n); });
  EXPECT_TRUE(t::hasElement(antigo.xml, "ICMSComb"));
  EXPECT_FALSE(t::hasElement(antigo.xml, "UFCons"));

  Written blocos = write([](TNFe& n) {
    TProd& p = n.Det[0].Prod;
    p.veicProd.chassi = "9BWZZZ377VT004251";
    p.med.New().cProdANVISA = "1234567890123";
    TDICollectionItem& mar = p.DI.New();
    mar.nDi = "1";
    mar.tpViaTransp = TpcnTipoViaTransp::tvMaritima;
    TDICollectionItem& ar = p.DI.New();
    ar.nDi = "2";
    ar.tpViaTransp = TpcnTipoViaTransp::tvAerea;
  });
  // If veicProd were missing its position would be npos, and the first comparison would fail. The
  // second condition covers a missing med, so together they prove presence as well as order.
  EXPECT_TRUE(blocos.xml.find("<veicProd>") < blocos.xml.find("<med>") &&
              blocos.xml.find("<med>") != std::string::npos);
  // Two kinds of specific product on one item: written as held, and the alert says the
  // layout takes one (the schema refuses the document); one kind gives no such alert.
  const std::string doisEspecificos =
      "J01/prod - Mais de um grupo de produto específico (veicProd, med, arma, comb, nRECOPI); o leiaute admite um só";
  EXPECT_NE(blocos.alerts.find(doisEspecificos), std::string::npos) << blocos.alerts;
  EXPECT_EQ(antigo.alerts.find("J01/prod"), std::string::npos) << antigo.alerts;
  std::size_t di2 = blocos.xml.find("<nDI>2</nDI>");
  ASSERT_NE(di2, std::string::npos);
  // Splits the text at the second import declaration. The first came by sea and has the freight
  // surcharge, written even at zero; after the second, which came by air, the field must not
  // appear again.
  EXPECT_NE(blocos.xml.substr(0, di2).find("<vAFRMM>0.00</vAFRMM>"), std::string::npos);
  EXPECT_EQ(blocos.xml.find("<vAFRMM>", di2), std::string::npos);

  // Export details: the indirect-export child only with a registration or a key, each
  // checked; batches only from layout 4.00.
  auto exporta = [](double versao) {
    return write([versao](TNFe& n) {
      n.infNFe.Versao = versao;
      TProd& p = n.Det[0].Prod;
      p.detExport.New().nDraw = "12345678901";
      TdetExportCollectionItem& ind = p.detExport.New();
      // Four digits are too few for a drawback number, and the key loses its dash and is far too
      // short. Each is written with its digits and reported.
      ind.nDraw = "1234";
      ind.nRE = "12345678901";
      ind.chNFe = "3525-0612";
      ind.qExport = C("2.5");
      TRastroCollectionItem& r = p.rastro.New();
      r.nLote = "L1";
      r.qLote = C("3");
      r.dFab = DateTime::fromCivil(2025, 1, 2, 0, 0, 0);
      r.dVal = DateTime::fromCivil(2026, 1, 2, 0, 0, 0);
    });
  };
  Written ex = exporta(4.00);
  EXPECT_NE(ex.xml.find("<detExport><nDraw>12345678901</nDraw></detExport><detExport><nDraw>1234</nDraw>"
                        "<exportInd><nRE>12345678901</nRE><chNFe>35250612</chNFe><qExport>2.5000</qExport>"
                        "</exportInd></detExport>"),
            std::string::npos)
      << ex.xml;
  for (const char* alert : {"I51/nDraw - Conteúdo inválido", "I53/nRE - Conteúdo inválido", "I54/chNFe - Conteúdo inválido"})
    EXPECT_NE(ex.alerts.find(alert), std::string::npos) << alert;
  EXPECT_NE(ex.xml.find("<rastro><nLote>L1</nLote><qLote>3.000</qLote><dFab>2025-01-02</dFab><dVal>2026-01-02</dVal>"
                        "</rastro>"),
            std::string::npos);
  EXPECT_FALSE(t::hasElement(exporta(3.10).xml, "rastro"));
}

TEST(NFeWriter, ContributionSubstitutionServiceObservationAndCreditGroups) {
  Written st = write([](TNFe& n) {
    // A tax value without a base, rate or quantity does not open the PIS substitution group.
    n.Det[0].Imposto.PISST.vPIS = C("1");  // only the tax value: no group
    TCOFINSST& c = n.Det[0].Imposto.COFINSST;
    c.vBC = C("10");
    c.pCOFINS = C("3");
    c.qBCProd = C("2");
    c.vAliqProd = C("1.5");
    c.vCOFINS = C("3");
    n.Det[0].obsCont.xTexto = "texto";
    n.Det[0].obsFisco.xCampo = std::string(25, 'C');
    n.Det[0].obsFisco.xTexto = "fisco";
    for (int i = 0; i < 5; ++i) {
      TCredPresumidoCollectionItem& g = n.Det[0].Prod.CredPresumido.New();
      g.cCredPresumido = "SP123456";
      g.pCredPresumido = 1;
      g.vCredPresumido = 1;
    }
  });
  EXPECT_FALSE(t::hasElement(st.xml, "PISST"));
  // Both forms were filled, and as with IPI the quantity form is the one written, with an alert on
  // the conflict. The fragment starts at qBCProd, so neither the base nor the rate slipped in
  // before it.
  EXPECT_NE(st.xml.find("<COFINSST><qBCProd>2.0000</qBCProd><vAliqProd>1.5000</vAliqProd><vCOFINS>3.00</vCOFINS>"
                        "</COFINSST>"),
            std::string::npos)
      << st.xml;  // no indicator while it is "none"
  EXPECT_NE(st.alerts.find("T01/COFINSST - As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG "
                           "<qBCProd> e <vAliqProd>"),
            std::string::npos);
  EXPECT_NE(st.xml.find("<obsItem><obsCont xCampo=\"\"><xTexto>texto</xTexto></obsCont><obsFisco xCampo=\"" +
                        std::string(25, 'C') + "\"><xTexto>fisco</xTexto></obsFisco></obsItem>"),
            std::string::npos)
      << st.xml;
  EXPECT_NE(st.alerts.find("VA03/xCampo - Nenhum valor informado"), std::string::npos);
  EXPECT_NE(st.alerts.find("VA06/xCampo - Tamanho maior que o máximo permitido"), std::string::npos);
  std::size_t creditos = 0;
  for (std::size_t p = st.xml.find("<gCred>"); p != std::string::npos; p = st.xml.find("<gCred>", p + 1)) ++creditos;
  EXPECT_EQ(creditos, 5u);
  EXPECT_NE(st.alerts.find("I05g/gCred - Número de ocorrências maior que o máximo permitido - Máximo 4"),
            std::string::npos);

  // The municipality 9999999 stands for one abroad and must pass without an alert, which the U05
  // check confirms.
  auto servico = [](const char* lista) {
    return [lista](TNFe& n) {
      TISSQN& s = n.Det[0].Imposto.ISSQN;
      s.cSitTrib = TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL;
      s.cMunFG = 9999999;
      s.cListServ = lista;
    };
  };
  auto validar = [](TNFeXmlWriterOptions& o) { o.ValidarListaServicos = true; };
  Written ok = write(servico("14.01"), 55, validar);
  EXPECT_EQ(ok.alerts.find("U06/"), std::string::npos) << ok.alerts;
  EXPECT_EQ(ok.alerts.find("U05/"), std::string::npos);
  EXPECT_NE(write(servico("99.99"), 55, validar).alerts.find("U06/cListServ - Conteúdo inválido"), std::string::npos);
  Written semPonto = write(servico("1401"));
  EXPECT_EQ(t::tagIn(semPonto.xml, "ISSQN", "cListServ"), "1401");
  // Without the dot the code has four characters and the minimum is five, so the size is reported
  // even with the list validation off. The code is written as typed; no dot is put in.
  EXPECT_NE(semPonto.alerts.find("U06/cListServ - Tamanho menor que o mínimo permitido [1401]"), std::string::npos);

  auto ipi = [](TNFe& n) {
    n.Det[0].Imposto.IPI.CST = TpcnCstIpi::ipi50;
    n.Det[0].Imposto.IPI.pIPI = C("5.5");
  };
  // The IPI rate has two decimals on layout 3.00 and four on 4.00, for the same 5.5 in the model.
  EXPECT_NE(write([&](TNFe& n) { n.infNFe.Versao = 3.00; ipi(n); }).xml.find("<pIPI>5.50</pIPI>"), std::string::npos);
  EXPECT_NE(write(ipi).xml.find("<pIPI>5.5000</pIPI>"), std::string::npos);
}

TEST(NFeWriter, AdditionalInformationExportGovernmentPurchaseAndAdvancePayments) {
  // Text made only of blanks counts as empty after the treatment, so the group that would hold
  // nothing else is not written.
  EXPECT_FALSE(t::hasElement(write([](TNFe& n) { n.InfAdic.infCpl = "   "; }).xml, "infAdic"));
  Written w = write([](TNFe& n) {
    n.InfAdic.infCpl.clear();
    n.InfAdic.infAdFisco.clear();
    for (int i = 0; i < 11; ++i) {
      TobsContCollectionItem& o = n.InfAdic.obsCont.New();
      o.xCampo = "CAMPO";
      o.xTexto = "TEXTO";
    }
    n.InfAdic.procRef.New().nProc = "P1";
    TprocRefCollectionItem& ato = n.InfAdic.procRef.New();
    ato.nProc = "P2";
    ato.tpAto = TtpAto::taTermoAcordo;
    n.exporta.UFembarq = "SP";  // the old field: not written on 4.00
    n.compra.xPed = "PED1";
    n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;  // without the operation: no group
    for (int i = 0; i < 100; ++i) n.Ide.gPagAntecipado.New().refNFe = "35250612345678000195550010000000011000000011";
  });
  EXPECT_FALSE(t::hasElement(w.xml, "infCpl"));
  std::size_t obs = 0, keys = 0;
  for (std::size_t p = w.xml.find("<obsCont "); p != std::string::npos; p = w.xml.find("<obsCont ", p + 1)) ++obs;
  // The document has no other referenced notes, so each refNFe found belongs to an advance
  // payment.
  for (std::size_t p = w.xml.find("<refNFe>"); p != std::string::npos; p = w.xml.find("<refNFe>", p + 1)) ++keys;
  EXPECT_EQ(obs, 11u);
  EXPECT_EQ(keys, 100u);
  EXPECT_NE(w.alerts.find("Z04/obsCont - Número de ocorrências maior que o máximo permitido - Máximo 10"),
            std::string::npos);
  EXPECT_NE(w.alerts.find("BB02/refNFe - Número de ocorrências maior que o máximo permitido - Máximo 99"),
            std::string::npos);
  // The type of act is written only where it was set; the first process, without one, ends after
  // indProc.
  EXPECT_NE(w.xml.find("<procRef><nProc>P1</nProc><indProc>0</indProc></procRef><procRef><nProc>P2</nProc>"
                       "<indProc>0</indProc><tpAto>08</tpAto></procRef>"),
            std::string::npos)
      << w.xml;
  EXPECT_FALSE(t::hasElement(w.xml, "exporta"));
  EXPECT_NE(w.xml.find("<compra><xPed>PED1</xPed></compra>"), std::string::npos);
  EXPECT_FALSE(t::hasElement(w.xml, "gCompraGov"));

  Written saida = write([](TNFe& n) {
    n.infNFe.Versao = 3.10;
    n.exporta.UFSaidaPais = "SP";
    n.infIntermed.CNPJ = "11222333000181";  // never on 3.10
  });
  EXPECT_NE(saida.xml.find("<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta/></exporta>"), std::string::npos);
  EXPECT_FALSE(t::hasElement(saida.xml, "infIntermed"));

  // The responsible's hash follows the access key and needs both its code and its id;
  // a document with a protocol is the processed one with the eight protocol fields.
  auto closing = [](int cNF, int idCSRT, std::size_t days) {
    TNFe n;
    t::fillBase(n, 55);
    // The code is part of the access key, so two calls with different codes give two keys and
    // everything else stays the same.
    n.Ide.cNF = cNF;
    n.infRespTec.CNPJ = "12345678000195";
    n.infRespTec.xContato = "SUPORTE";
    n.infRespTec.email = "suporte@example.com";
    n.infRespTec.fone = "1133334444";
    for (std::size_t d = 0; d < days; ++d) n.cana.fordia.New().dia = static_cast<int>(d + 1);
    n.procNFe.nProt = "135250000000001";
    n.procNFe.cStat = 100;
    TNFeXmlWriter w(n);
    w.Opcoes.FormatoAlerta = "%ID%/%TAG% - %MSG%";
    w.IdCSRT = idCSRT;
    w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    w.GerarXml();
    return Written{w.XmlText(), w.Alertas()};
  };
  Written a = closing(12345678, 1, 32), b = closing(87654321, 1, 0), none = closing(12345678, 0, 0);
  std::string hashA = t::tagIn(a.xml, "infRespTec", "hashCSRT"), hashB = t::tagIn(b.xml, "infRespTec", "hashCSRT");
  // A base64 text of 28 characters with one equals sign at the end holds 20 bytes, the size of a
  // SHA-1 digest. The two hashes differ although the code of the responsible is the same, which
  // shows that the key goes into them.
  EXPECT_EQ(hashA.size(), 28u);
  EXPECT_EQ(hashA.back(), '=');
  EXPECT_NE(hashA, hashB);
  EXPECT_NE(a.xml.find("<idCSRT>01</idCSRT>"), std::string::npos);
  // With the id at zero both fields are missing, although the code itself is set: neither is
  // written alone.
  EXPECT_FALSE(t::hasElement(none.xml, "idCSRT"));
  EXPECT_FALSE(t::hasElement(none.xml, "hashCSRT"));
  std::size_t days = 0;
  for (std::size_t p = a.xml.find("<forDia "); p != std::string::npos; p = a.xml.find("<forDia ", p + 1)) ++days;
  EXPECT_EQ(days, 32u);
  EXPECT_NE(a.alerts.find("ZC04/forDia - Número de ocorrências maior que o máximo permitido - Máximo 31"),
            std::string::npos);
  // Finds the first tag after the XML declaration and requires it to be nfeProc, so the processed
  // document has that as its root and NFe inside it.
  EXPECT_EQ(a.xml.find("<nfeProc"), a.xml.find('<', a.xml.find("?>") + 1)) << a.xml.substr(0, 200);
  std::size_t prot = a.xml.find("<protNFe versao=\"4.00\"><infProt><tpAmb>");
  ASSERT_NE(prot, std::string::npos);
  EXPECT_GT(prot, a.xml.find("</NFe>"));
  // Each search starts at the protocol because some of these names, such as chNFe or digVal, may
  // occur elsewhere. The tag has no closing bracket, so a field that was never set may be an empty
  // element.
  for (const char* tag : {"verAplic", "chNFe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"})
    EXPECT_NE(a.xml.find("<" + std::string(tag), prot), std::string::npos) << tag;
  EXPECT_NE(a.xml.find("<cStat>100</cStat>", prot), std::string::npos);
}

TEST(NFeWriter, IbsCbsPublicPurchaseDonationAndPresumedCredits) {
  Written w = write([](TNFe& n) {
    TIBSCBS& t = n.Det[0].Imposto.IBSCBS;
    t.CST = TCSTIBSCBS::cst000;
    t.cClassTrib = "000001";
    t.indDoacao = TIndicadorEx::tieSim;
    n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
    n.Ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
    t.gCredPresOper.cCredPres = TcCredPres::cp01;
    t.gCredPresOper.gIBSCredPres.pCredPres = 1;
    t.gCredPresOper.gIBSCredPres.vCredPres = 10;
    t.gCredPresOper.gIBSCredPres.vCredPresCondSus = 4;  // suspended: written in place of the value
    t.gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpBensCapital;  // never beside the other
  });
  EXPECT_NE(w.xml.find("<cClassTrib>000001</cClassTrib><indDoacao>1</indDoacao>"), std::string::npos) << w.xml;
  std::size_t reducoes = 0;
  for (std::size_t p = w.xml.find("<gRed>"); p != std::string::npos; p = w.xml.find("<gRed>", p + 1)) ++reducoes;
  // The purchase by the government needs both its entity and its operation; with them the item
  // gets a reduction in each of the three parts. The second document, without them, has none.
  EXPECT_EQ(reducoes, 3u);  // state, municipality and CBS, zeros included
  EXPECT_TRUE(t::hasElement(w.xml, "gTribCompraGov"));
  // The value of 10 is nowhere in the fragment: the suspended 4 takes its place. The CBS part of
  // the same credit was not filled and is left out.
  EXPECT_NE(w.xml.find("<gIBSCredPres><pCredPres>1.0000</pCredPres><vCredPresCondSus>4.00</vCredPresCondSus>"
                       "</gIBSCredPres>"),
            std::string::npos);
  EXPECT_FALSE(t::hasElement(w.xml, "gCBSCredPres"));
  EXPECT_FALSE(t::hasElement(w.xml, "gCredPresIBSZFM"));

  Written nao = write([](TNFe& n) {
    n.Det[0].Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
    n.Det[0].Imposto.IBSCBS.cClassTrib = "000001";
    n.Det[0].Imposto.IBSCBS.indDoacao = TIndicadorEx::tieNao;
  });
  EXPECT_FALSE(t::hasElement(nao.xml, "indDoacao"));
  EXPECT_FALSE(t::hasElement(nao.xml, "gRed"));
  EXPECT_FALSE(t::hasElement(nao.xml, "gTribCompraGov"));
}

TEST(NFeWriter, IcmsGroupNamesBodiesAndFcpBlocks) {
  // Here present is a piece of XML searched as it stands, and absent is a bare tag name that gets
  // its brackets in the loop; an empty absent skips that check. The change gets the document as
  // well as the ICMS because the regime, state, version and environment also choose the group.
  struct Case {
    const char* name;
    std::function<void(TNFe&, TICMS&)> set;
    std::string present;
    std::string absent;
  } cases[] = {
      {"cst40 without relief", [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst40; },
       "<ICMS><ICMS40><orig>0</orig><CST>40</CST></ICMS40></ICMS>", ""},
      {"cst41 under ICMS40", [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst41; }, "<ICMS40><orig>0</orig><CST>41</CST>",
       ""},
      {"MEI issuer: Simples Nacional group",
       [](TNFe& n, TICMS& i) {
         n.Emit.CRT = TpcnCRT::crtMEI;
         i.CSOSN = TCSOSNIcms::csosn102;
       },
       "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>", ""},
      {"cst61 whatever the regime",
       [](TNFe& n, TICMS& i) {
         n.Emit.CRT = TpcnCRT::crtMEI;
         i.CST = TCSTIcms::cst61;
       },
       "<ICMS61><orig>0</orig><CST>61</CST><qBCMonoRet>", ""},
      {"cst51 in São Paulo writes its zeros",
       [](TNFe& n, TICMS& i) {
         n.Ide.cUF = 35;
         i.CST = TCSTIcms::cst51;
       },
       "<pRedBC>0.0000</pRedBC><vBC>0.00</vBC><pICMS>0.0000</pICMS><vICMSOp>0.00</vICMSOp>", ""},
      {"cst15 without reduction", [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst15; }, "<ICMS15>", "pRedAdRem"},
      {"cst00 FCP without its base",
       [](TNFe&, TICMS& i) {
         i.CST = TCSTIcms::cst00;
         // Three codes treat the poverty-fund fields differently. Code 00 writes rate and value
         // without the base; code 10 writes the three together, zeros included, once one is set;
         // code 90 writes just those that have a value.
         i.pFCP = Currency::fromUnits(2);
       },
       "<vICMS>0.00</vICMS><pFCP>2.0000</pFCP><vFCP>0.00</vFCP></ICMS00>", "vBCFCP"},
      {"cst10 FCP block with its zeros",
       [](TNFe&, TICMS& i) {
         i.CST = TCSTIcms::cst10;
         i.vBCFCP = Currency::fromUnits(10);
       },
       "<vBCFCP>10.00</vBCFCP><pFCP>0.0000</pFCP><vFCP>0.00</vFCP>", ""},
      {"cst90 FCP fields optional",
       [](TNFe&, TICMS& i) {
         i.CST = TCSTIcms::cst90;
         i.vBCFCP = Currency::fromUnits(10);
       },
       "<CST>90</CST><vBCFCP>10.00</vBCFCP></ICMS90>", "pFCP"},
      {"cst90 FCP withheld without the ST fields",
       [](TNFe&, TICMS& i) {
         i.CST = TCSTIcms::cst90;
         i.vFCPST = Currency::fromUnits(3);
       },
       "<CST>90</CST><vFCPST>3.00</vFCPST></ICMS90>", "modBCST"},
      {"replaced ST retention on 3.10 under the name ICMS60",
       [](TNFe& n, TICMS& i) {
         n.infNFe.Versao = 3.10;
         i.CST = TCSTIcms::cstRep60;
       },
       "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet>"
       "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMS60>",
       "pST"},
      {"cst51 in Minas Gerais leaves its zeros out",
       [](TNFe& n, TICMS& i) {
         n.Ide.cUF = 31;
         i.CST = TCSTIcms::cst51;
         i.modBC = TpcnDeterminacaoBaseIcms::dbiNenhum;
       },
       "<ICMS51><orig>0</orig><CST>51</CST></ICMS51>", ""},
      {"cst53 deferral of 100 in two decimals",
       [](TNFe&, TICMS& i) {
         i.CST = TCSTIcms::cst53;
         i.pDif = Currency::fromUnits(100);
       },
       "<qBCMono>0.0000</qBCMono><pDif>100.00</pDif></ICMS53>", ""},
      {"Simples Nacional without situation",
       [](TNFe& n, TICMS& i) {
         n.Emit.CRT = TpcnCRT::crtSimplesNacional;
         i.CSOSN = TCSOSNIcms::csosnVazio;
       },
       "<ICMS><ICMSSN><orig>0</orig><CSOSN/></ICMSSN></ICMS>", ""},
      {"rule 906 only in its environment",
       [](TNFe& n, TICMS& i) {
         n.Ide.tpAmb = TZAZiTipoAmbiente::taProducao;
         n.Ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
         i.CST = TCSTIcms::cst60;
       },
       "<ICMS60>", "pRedBCEfet"},
  };
  for (const Case& c : cases) {
    Written w = write(
        [&](TNFe& n) {
          TICMS& i = n.Det[0].Imposto.ICMS;
          // Starts from an empty ICMS so that the amounts of the base document do not show up in
          // the expected groups. It must come before the row's change, which it would otherwise
          // wipe out.
          i = TICMS();
          c.set(n, i);
        },
        55, [](TNFeXmlWriterOptions& o) { o.ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtSomenteHomologacao; });
    EXPECT_NE(w.xml.find(c.present), std::string::npos) << c.name << "\n" << w.xml;
    if (!c.absent.empty()) {
      EXPECT_EQ(w.xml.find("<" + c.absent + ">"), std::string::npos) << c.name;
    }
  }
}

// ICMSPart and ICMS90 have no place for the relief, FCP, benefit-code or deferral values of
// other groups: written there the authority refuses the document, so they are left out and named.
TEST(NFeWriter, IcmsValuesTheGroupHasNoFieldForAreLeftOutWithAnAlert) {
  struct Case {
    const char* name;
    std::function<void(TICMS&)> set;
    std::string group;
    std::string tag;
    // The alert may name a different field from the one filled, because a block is reported under
    // one id. A rate in pFCP is reported at vBCFCP, the deferral in pDif at vICMSOp, and the value
    // in vFCPDif at pFCPDif.
    std::string alert;
  } cases[] = {
      {"relief on ICMSPart",
       [](TICMS& i) {
         i.CST = TCSTIcms::cstPart10;
         i.vICMSDeson = Currency::fromUnits(5);
       },
       "ICMSPart", "vICMSDeson", "N27a/vICMSDeson"},
      {"ST relief on ICMSPart",
       [](TICMS& i) {
         i.CST = TCSTIcms::cstPart10;
         i.vICMSSTDeson = Currency::fromUnits(5);
       },
       "ICMSPart", "vICMSSTDeson", "N33a/vICMSSTDeson"},
      {"FCP on ICMSPart",
       [](TICMS& i) {
         i.CST = TCSTIcms::cstPart10;
         i.pFCP = Currency::fromUnits(2);
       },
       "ICMSPart", "pFCP", "N17a/vBCFCP"},
      {"relief on the ICMSPart of cst 90",
       [](TICMS& i) {
         i.CST = TCSTIcms::cstPart90;
         i.vICMSDeson = Currency::fromUnits(5);
       },
       "ICMSPart", "vICMSDeson", "N27a/vICMSDeson"},
      {"benefit code on ICMS90",
       [](TICMS& i) {
         i.CST = TCSTIcms::cst90;
         i.vBC = Currency::fromUnits(100);
         i.cBenefRBC = "SP123456";
       },
       "ICMS90", "cBenefRBC", "N14a/cBenefRBC"},
      {"deferral on ICMS90",
       [](TICMS& i) {
         i.CST = TCSTIcms::cst90;
         i.vBC = Currency::fromUnits(100);
         i.pDif = Currency::fromUnits(30);
       },
       "ICMS90", "pDif", "N16b/vICMSOp"},
      {"share between states on ICMS10",
       [](TICMS& i) {
         i.CST = TCSTIcms::cst10;
         i.UFST = "RJ";
         i.pBCOp = Currency::fromUnits(100);
       },
       "ICMS10", "UFST", "N24/UFST"},
      {"own-operation base on ICMS90",
       [](TICMS& i) {
         i.CST = TCSTIcms::cst90;
         i.vBC = Currency::fromUnits(100);
         i.pBCOp = Currency::fromUnits(100);
       },
       "ICMS90", "pBCOp", "N25/pBCOp"},
      {"FCP deferral on ICMS90",
       [](TICMS& i) {
         i.CST = TCSTIcms::cst90;
         i.vFCPDif = Currency::fromUnits(1);
       },
       "ICMS90", "vFCPDif", "N17d/pFCPDif"},
  };
  for (const Case& c : cases) {
    Written w = write([&](TNFe& n) {
      TICMS& i = n.Det[0].Imposto.ICMS;
      i = TICMS();
      c.set(i);
    });
    EXPECT_NE(w.xml.find("<" + c.group + ">"), std::string::npos) << c.name << "\n" << w.xml;
    // Limits the search to the ICMS of the item, since the totals have fields with the same names,
    // such as vICMSDeson, and would give a false match.
    std::string group = w.xml.substr(w.xml.find("<ICMS>"), w.xml.find("</ICMS>") - w.xml.find("<ICMS>"));
    EXPECT_EQ(group.find("<" + c.tag + ">"), std::string::npos) << c.name << "\n" << group;
    EXPECT_NE(w.alerts.find(c.alert + " - Campo não previsto neste grupo do leiaute"), std::string::npos)
        << c.name << "\n" << w.alerts;
  }
  // The same values where the group has their fields are written, without that alert.
  Written ok = write([](TNFe& n) {
    // The same two relief values that ICMSPart leaves out are written here, because the group of
    // code 90 has fields for them. This keeps the rule from being widened to drop them everywhere.
    TICMS& i = n.Det[0].Imposto.ICMS;
    i = TICMS();
    i.CST = TCSTIcms::cst90;
    i.vBC = Currency::fromUnits(100);
    i.vICMSDeson = Currency::fromUnits(5);
    i.vICMSSTDeson = Currency::fromUnits(5);
  });
  EXPECT_NE(ok.xml.find("<vICMSDeson>5.00</vICMSDeson>"), std::string::npos) << ok.xml;
  EXPECT_NE(ok.xml.find("<vICMSSTDeson>5.00</vICMSSTDeson>"), std::string::npos) << ok.xml;
  EXPECT_EQ(ok.alerts.find("Campo não previsto"), std::string::npos) << ok.alerts;
}
