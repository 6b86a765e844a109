// The fiscal book generator on a month of documents: the rows it stores in
// every book table, the problems it lists, the carried CIAP rows and asset
// instalments, the 1400 periods, and that a refusal or a failed store leaves
// no book.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/modulos.h"
#include "core/errors.h"
#include "fiscal/books/classe/livrofiscal.h"
#include "fiscal/books/model/lp1a.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/script.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace {

using namespace orvane::fiscal;
using orvane::core::Currency;
using orvane::core::Date;
using orvane::persistence::TGetSQL;

// Expected amounts are written as plain doubles and turned into Currency here, so that comparisons
// are between Currency values and not between raw doubles.
Currency Rg(double v) { return Currency::fromDouble(v); }
// Takes day, month, year, the reverse of fromCivil: Dg(31, 12, 2019) is 2019-12-31.
Date Dg(int d, int m, int y) { return Date::fromCivil(y, m, d); }

// Every test gets its own fixture, with a company, a customer, a supplier and three series already
// stored. The helpers only insert rows; a test then runs the generator and reads the book tables
// back with SQL.
class LivroFiscalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // What the book asks of the invoices, purchases and products, as the program installs it.
    orvane::app::registerFiscalBookDocuments();
    // The clock decides which month is booked: on 10 February 2024, with books starting on
    // 2024-01-01, the run makes book 202401 (year times 100 plus month).
    s.fixedNow = orvane::core::DateTime::fromCivil(2024, 2, 10);
    // The switches start in the state most tests need. Listed problems do not stop the book
    // (bolivroignorarerro='S') and the stock and production registers are off, so a test that
    // wants another behaviour updates the column itself. The 80 of vlsaldocredor is the opening
    // ICMS balance that later assertions look for.
    x("update empresa set dtiniciolivro='2024-01-01', bolivrofiscal='S', bolivroignorarerro='S', cduf=35, "
      "nutpe111ajusteciapi='SP020001', boblocok='N', boblocok230='N', bosped1400='N', vlsaldocredor=80, "
      "vlsaldocredoripi=0 where cdempresa=1");
    // The number holds letters as well as punctuation; the book has to drop only the punctuation
    // and store 12ABC678000195.
    x("insert into cliente (cdempresa, cdcliente, cduf, tppessoa, nucnpj) values (1, 1, 35, 'J', "
      "'12.ABC.678/0001-95')");
    // The supplier's state is 33 while the company and the customer are in 35, so purchases and
    // sales fall into different state rows and can be checked apart.
    x("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cduf, tppessoa, nucpf) values (1, 2, 'F', 33, "
      "'F', '123.456.789-09')");
    // The series code and its printed number are separate columns. The problem texts use the
    // number and name, as in "1 - NFe".
    x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie) values (1, 1, 0, '1', 'NFe')");
    x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, boservico) values (1, 4, 0, '4', 'Loja', "
      "'N')");
    // Code 3 but number 7: the CT-e gap message must say "série 7", which shows that the number is
    // printed and not the code.
    x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie) values (1, 3, 0, '7', 'CTe')");
  }
  // Runs one statement on the session's connection; the tests use it for all of their own inserts
  // and updates.
  void x(const std::string& sql) { s.confire().execute(sql); }
  std::int64_t n(const std::string& sql) { return TGetSQL::getInt(sql); }
  Currency v(const std::string& sql) { return TGetSQL::getCurr(sql); }

  // The one date given serves as both dtemissao and dtsaida, and the supplier is always number 2,
  // so these purchases all belong to state 33.
  void compra(int cd, int nu, const std::string& dt, const std::string& modelo = "55") {
    x("insert into entrada (cdempresa, cdentrada, nuentrada, nudocfiscalicms, nuserie, dtemissao, dtsaida, "
      "cdfornecedor) values (1, " + std::to_string(cd) + ", " + std::to_string(nu) + ", '" + modelo + "', '1', '" +
      dt + "', '" + dt + "', 2)");
  }
  // item: code, purchase, CFOP, accounting value, then the columns given.
  void itemCompra(int cd, int entrada, int cfop, double contabil, const std::string& cols = "",
                  const std::string& vals = "") {
    // The extra columns and values are pasted straight after the fixed ones, so both strings must
    // begin with a comma and list the same number of entries in the same order. Left empty, they
    // give an item with an accounting value and no tax at all.
    x("insert into itentrada (cdempresa, cditentrada, cdentrada, cdcfop, vlcontabil" + cols + ") values (1, " +
      std::to_string(cd) + ", " + std::to_string(entrada) + ", " + std::to_string(cfop) + ", " +
      std::to_string(contabil) + vals + ")");
  }
  // Date, customer and total are the same for every invoice; the total of 500 is not tied to the
  // items. The key has the full 44 characters, because an authorised model 55 invoice with a
  // shorter one is listed as not sent.
  void nota(int cd, int serie, int nu, const std::string& st, const std::string& modelo = "55") {
    x("insert into saida (cdempresa, cdsaida, cdserie, nusaida, nustdocumento, nudocfiscalicms, tpentsai, dtemissao, "
      "dtsaida, cdcliente, nuchavenfe, vltotal) values (1, " + std::to_string(cd) + ", " + std::to_string(serie) +
      ", " + std::to_string(nu) + ", '" + st + "', '" + modelo + "', 'S', '2024-01-15', '2024-01-15', 1, '" +
      std::string(44, '3') + "', 500)");
  }
  // The PIS and COFINS bases equal the accounting value and their taxes are flat amounts of 1 and
  // 2. No IPI is filled in, which is why the IPI state row of the month comes from the CT-e alone.
  void itemNota(int cd, int saida, double contabil, double base, double icms) {
    x("insert into itsaida (cdempresa, cditsaida, cdsaida, cdcfop, vlcontabil, vlbaseicms, vlicms, nusticms, "
      "vlbasepis, vlpis, vlbasecofins, vlcofins) values (1, " + std::to_string(cd) + ", " + std::to_string(saida) +
      ", 5102, " + std::to_string(contabil) + ", " + std::to_string(base) + ", " + std::to_string(icms) +
      ", '00', " + std::to_string(contabil) + ", 1, " + std::to_string(contabil) + ", 2)");
  }

  // Stores the January 2024 documents shared by several tests. Many expected totals are sums over
  // these rows, so changing one amount here moves the assertions on rows, groups, states and
  // balances together.
  void mes() {
    // Items 1 to 3 share CFOP 1102 and end up in one ICMS row. Item 1 leaves 1000 - 800 = 200
    // outside its base, exempt under status 40; items 2 and 3 have no base and status 00, so their
    // 100 each goes to the other column.
    compra(100, 500, "2024-01-10");
    itemCompra(1, 100, 1102, 1000,
               ", borecuperaicms, vlbaseicms, vlicms, nusticms, borecuperapis, vlbasepis, vlpis",
               ", 'S', 800, 96, '40', 'S', 1000, 16.5");
    // Two equal items rather than one, so that the 200 expected in vloutras can only come from
    // adding them up.
    itemCompra(2, 100, 1102, 100, ", borecuperaicms, vlicms, nusticms", ", 'S', 0, '00'");
    itemCompra(3, 100, 1102, 100, ", borecuperaicms, vlicms, nusticms", ", 'S', 0, '00'");
    // The only item with IPI, under a CFOP of its own: 1000 less the base of 800 and the tax of 80
    // leaves 120 for the other column of the IPI row.
    itemCompra(4, 100, 1403, 1000, ", borecuperaipi, vlbaseipi, vlipi, nusticms", ", 'S', 800, 80, '00'");
    // Source of the CIAP row. The ICMS of 4800 over 48 instalments is 100 a month, and the date of
    // the 21st makes the first instalment a partial one.
    compra(101, 501, "2024-01-21");
    itemCompra(5, 101, 1551, 4800, ", borecuperaajusteicms, vlicms, cdproduto, qtitem", ", 'S', 4800, 10, 1");
    compra(102, 502, "2024-01-22");
    // Adjustment code 1 sits on the item with 10, while code 2 hangs on the purchase through
    // entradaajusteicms with 7. The two reach different fields of the assessment line, so they
    // have different amounts.
    itemCompra(6, 102, 1102, 50, ", cdspedc197ajuste, vlicmsajuste", ", 1, 10");
    x("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, cdtpspedc197ajuste, boicmssubtrib) values (1, 1, 1, "
      "'N')");
    x("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, cdtpspedc197ajuste, boicmssubtrib) values (1, 2, 2, "
      "'N')");
    x("insert into entradaajusteicms (cdempresa, cdentradaajusteicms, cdentrada, cdspedc197ajuste, vlicmsajuste) "
      "values (1, 1, 102, 2, 7)");
    // A purchase of a February date stays out.
    compra(103, 503, "2024-02-01");
    // Were it booked by mistake, these 999 would show in the row counts and in the CFOP group
    // total of 7050.
    itemCompra(7, 103, 1102, 999);

    // Two items under the same CFOP, 300 and 200, must become one set of rows worth 500 with 54 +
    // 36 = 90 of ICMS.
    nota(10, 1, 10, "00");
    itemNota(1, 10, 300, 300, 54);
    itemNota(2, 10, 200, 200, 36);
    // The cancelled invoice keeps its three items with values, so the zero in its marker rows
    // proves that the items are left out and were not simply absent.
    nota(11, 1, 11, "02");
    for (int i = 3; i <= 5; ++i) itemNota(i, 11, 100, 100, 18);
    nota(14, 1, 14, "04");
    itemNota(6, 14, 100, 100, 18);
    // No items are added on purpose: a voided invoice is marked without them, whereas a regular
    // invoice without items ends the run.
    nota(15, 1, 15, "05");
    // Series 4 holds 10 and 12, so 11 is missing there although series 1 has an invoice 11: the
    // numbering is followed per series.
    nota(20, 4, 10, "00");
    itemNota(7, 20, 100, 100, 18);
    nota(21, 4, 12, "00");
    itemNota(8, 21, 100, 100, 18);

    // Numbers 5, 6 and 9 leave 7 and 8 missing, which must be reported as one range and not as two
    // lines.
    for (int nu : {5, 6, 9})
      x("insert into cte (cdempresa, cdcte, nucte, cdserie, nustdocumento, dtemissao, cdcfop, vlservico, vlbaseicms, "
        "vlicms, cdtomador) values (1, " + std::to_string(nu) + ", " + std::to_string(nu) +
        ", 3, '00', '2024-01-20', 5353, 100, 100, 12, 1)");

    // An asset with no instalment taken yet: 12 instalments of 100 on a balance of 1200. The first
    // one gives PIS of 1.65% and COFINS of 7.6% on 100, and leaves 1100.
    x("insert into ativopiscofins (cdempresa, cdativopiscofins, cdbccalculocredito, cdpiscofinsbemativo, "
      "cdpiscofinsbemorigem, nustpis, nustcofins, cdproduto, cdpiscofinsbemutilizacao, cdfornecedor, nuparcela, "
      "nudocumento, qtparcela, dtinicio, dttermino, alpis, alcofins, vldeducao, vlsaldo, vlentrada) values (1, 1, "
      "'09', '01', 1, '50', '50', 1, 1, 2, 0, 9, 12, '2024-01-01', '2025-01-31', 1.65, 7.6, 100, 1200, 1200)");
  }

  orvane::testkit::TestSession s{"livro_gerar"};
};

// One run over the whole month, then each book table is read back. The counts catch rows missing
// or doubled, and the amounts catch values put in the wrong column or under the wrong tax kind.
TEST_F(LivroFiscalTest, AMonthOfDocumentsIsStoredRowByRow) {
  mes();
  TLivroFiscal g;
  ASSERT_EQ(g.Gerar(), 202401);
  // The run's progress window, advanced as it goes and closed at its end.
  {
    // The windows are copied after the run has ended, so each of them must already be closed,
    // whichever step opened it.
    const auto vistas = s.person.progresses();
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas.front().title, "Inicializar Valores");
    EXPECT_GT(vistas.front().updates, 2);
    for (const auto& v : vistas) EXPECT_TRUE(v.closed) << v.title;
  }
  // The trailing space matters: the conditions below are appended directly to this text.
  const std::string itens = "select count(*) from itlp1a where cdlp1a=202401 ";
  // Two CFOPs times four tax kinds. The items' differing ICMS status does not split a row.
  EXPECT_EQ(n(itens + "and cdentrada=100"), 8);
  // 8 rows of purchase 100 and 4 each of purchases 101 and 102, which have a single CFOP.
  EXPECT_EQ(n(itens + "and cdentrada is not null"), 16);
  // Invoice 10 gives 4 rows, the cancelled, denied and voided ones 2 marker rows each, and
  // invoices 20 and 21 of the other series 4 each: 18 in all.
  EXPECT_EQ(n(itens + "and cdsaida is not null"), 4 + 2 + 2 + 2 + 8);
  EXPECT_EQ(n(itens + "and nmespecie='CTE'"), 6);
  // 16 purchase rows, 18 invoice rows and 6 CT-e rows make 40, so a distinct count of 40 means
  // that no item code was used twice.
  EXPECT_EQ(n("select count(distinct cditlp1a) from itlp1a"), 40);
  // Credited ICMS with an exempt rest; IPI credited alone.
  EXPECT_EQ(v("select vlbase from itlp1a where cdentrada=100 and cdcfop=1102 and cdtpimposto=1"), Rg(800));
  EXPECT_EQ(v("select vlisentas from itlp1a where cdentrada=100 and cdcfop=1102 and cdtpimposto=1"), Rg(200));
  EXPECT_EQ(v("select vloutras from itlp1a where cdentrada=100 and cdcfop=1102 and cdtpimposto=1"), Rg(200));
  // 1000 - 800 - 80: for IPI the tax itself also leaves the remainder, unlike the ICMS rows above.
  EXPECT_EQ(v("select vloutras from itlp1a where cdentrada=100 and cdcfop=1403 and cdtpimposto=2"), Rg(120));
  EXPECT_EQ(TGetSQL::getStr("select nuemitente from itlp1a where cdentrada=100 and cdtpimposto=1 and cdcfop=1102"),
            "12345678909");
  // The invoice has several rows, so the query takes just one; the letters of the customer's
  // number must survive.
  EXPECT_EQ(TGetSQL::getStr("select first 1 nuemitente from itlp1a where cdsaida=10"), "12ABC678000195");
  // Marker rows of the cancelled, denied and voided invoices.
  EXPECT_EQ(n(itens + "and cdsaida=11 and dsobservacao='NOTA FISCAL CANCELADA' and vlcontabil=0"), 2);
  // Invoice 14 has an item of 100, yet gets marker rows only, as the cancelled one does.
  EXPECT_EQ(n(itens + "and cdsaida=14 and dsobservacao='NOTA FISCAL DENEGADA'"), 2);
  EXPECT_EQ(n(itens + "and cdsaida=15 and dsobservacao='NOTA FISCAL INUTILIZADA'"), 2);
  // Assessments: 24 group rows; CFOP rows; the state rows, one per tax kind.
  EXPECT_EQ(n("select count(*) from itapuf where cdlp1a=202401"), 24);
  // The row with CFOP 1000 is the group of all entries from 1000 on: the three purchases add to
  // 7050, with CFOPs 1102, 1403 and 1551 together.
  EXPECT_EQ(v("select vlcontabil from itapuf where cdtpimposto=1 and cdcfop=1000"), Rg(1000 + 200 + 1000 + 4800 + 50));
  // Invoice 10 gives 54 + 36, invoices 20 and 21 give 18 each, and the three CT-e give 3 x 12 =
  // 36: 162. The items of the cancelled and denied invoices carry 18 each and must add nothing.
  EXPECT_EQ(v("select vlimposto from itapuf where cdtpimposto=1 and cdcfop=5000"), Rg(54 + 36 + 18 + 18 + 36));
  // CFOP 1102 occurs in purchases 100 and 102, which still have to share one row.
  EXPECT_EQ(n("select count(*) from itapuracao where cdtpimposto=1 and cdcfop=1102"), 1);
  // The invoices' ICMS, PIS and COFINS rows and the CT-e's ICMS and IPI rows
  // each add to the row of their own tax kind, never to one figure.
  for (const auto& [imposto, contabil] : {std::pair{1, Rg(500 + 100 + 100 + 300)}, {2, Rg(300)},
                                          {3, Rg(500 + 100 + 100)}, {4, Rg(500 + 100 + 100)}})
    EXPECT_EQ(v("select vlcontabil from itufp1a where cduf=35 and tpsaient='S' and cdtpimposto=" +
                std::to_string(imposto)),
              contabil)
        << imposto;
  // The purchases of the supplier of RJ: the ICMS row holds their value once.
  EXPECT_EQ(v("select vlcontabil from itufp1a where cduf=33 and tpsaient='E' and cdtpimposto=1"),
            v("select sum(vlcontabil) from itlp1a where cdlp1a=202401 and cdentrada is not null and cdtpimposto=1"));
  EXPECT_EQ(n("select count(*) from itufp1a where cdlp1a=202401 and cdtpimposto=2 and tpsaient='E'"), 0)
      << "a purchase's IPI adds to no state row";
  // Assessment lines: the carried ICMS balance and the adjustments.
  EXPECT_EQ(n("select count(*) from itregapuracao where cdlp1a=202401"), 4);
  // The company's opening balance, taken because no earlier book exists.
  EXPECT_EQ(v("select vlcsaldocredor from itregapuracao where cdtpimposto=1"), Rg(80));
  // Only the item adjustment of code 1 counts as a credit here; the 7 of code 2 goes to
  // vl_deb_esp.
  EXPECT_EQ(v("select vl_aj_creditos from itregapuracao where cdtpimposto=1"), Rg(10));
  EXPECT_EQ(v("select vl_deb_esp from itregapuracao where cdtpimposto=1"), Rg(7));
  // The book's code is written back on the item that brought an adjustment and, below, on the
  // adjustment of the purchase; the other items stay unmarked.
  EXPECT_EQ(n("select count(*) from itentrada where cdlp1a=202401"), 1);
  EXPECT_EQ(n("select count(*) from entradaajusteicms where cdlp1a=202401"), 1);
  // CIAP: the instalment of the 21st of a 31-day month.
  EXPECT_EQ(n("select count(*) from lp1aciapi where cdlp1a=202401 and nuparcela=1 and cditentrada=5"), 1);
  // From the 21st to the 31st there are 11 days, both ends counted: 100 x 11 / 31 = 35.48.
  EXPECT_EQ(v("select vlajuste from lp1aciapi"), Rg(35.48));
  EXPECT_EQ(v("select vlsaldo from lp1aciapi"), Rg(4800 - 35.48));
  // The asset's first instalment, and the asset moved on.
  EXPECT_EQ(v("select vlpis from lp1aativopiscofins"), Rg(1.65));
  EXPECT_EQ(v("select vlcofins from lp1aativopiscofins"), Rg(7.6));
  EXPECT_EQ(n("select nuparcela from ativopiscofins"), 1);
  EXPECT_EQ(v("select vlsaldo from ativopiscofins"), Rg(1100));
  // The problems were shown, and the book stored all the same.
  const auto& textos = s.person.shownTexts();
  // All problems of a run are shown in a single text, one per line, not in one message each.
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find("Pulo de nota entre os números 12 e 13 na série 1 - NFe."), std::string::npos);
  EXPECT_NE(textos[0].find("Pulo de nota 11 na série 4 - Loja."), std::string::npos);
  EXPECT_NE(textos[0].find("Pulo de CTE entre os números 7 e 8 na série 7."), std::string::npos);
}

// A purchase whose header ICMS adjustment is not on its items is recalculated
// whole and stored before the book reads it: the adjustment spread by item
// total (the last item taking the cents left) and, as any recalculation, the
// header discount spread and the totals; one typed per item, or without a
// base, is left as it stands.
TEST_F(LivroFiscalTest, APurchaseWithAHeaderAdjustmentIsRecalculatedBeforeTheBookReadsIt) {
  // Adjustment code 1, the kind that counts as a credit, is what the headers below refer to.
  x("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, cdtpspedc197ajuste, boicmssubtrib) values (1, 1, 1, "
    "'N')");
  // Stores a purchase with an adjustment in its header. porItem tells whether the adjustment is
  // typed per item ('S') or belongs to the header ('N'), and al is a percentage of base.
  auto cabecalho = [this](int cd, const std::string& porItem, double base, double al) {
    compra(cd, cd, "2024-01-12");
    x("update entrada set boicmsajusteitem='" + porItem + "', vlbaseicmsajuste=" + std::to_string(base) +
      ", alicmsajuste=" + std::to_string(al) + ", cdspedc197ajuste=1 where cdentrada=" + std::to_string(cd));
  };
  // 10% of 100 gives 10 to spread over three equal items: 3.33, 3.33 and 3.34. The base divides
  // the same way, into 33.33, 33.33 and 33.34.
  cabecalho(200, "N", 100, 10);
  // The discount of 30 becomes 10 per item, and the total is stored as 0 so that the 270 read
  // later can only come from the recalculation.
  x("update entrada set vldesconto=30, bodescontoitem='N', vltotal=0 where cdentrada=200");
  for (int i = 1; i <= 3; ++i) itemCompra(i, 200, 1102, 100, ", vltotal", ", 100");
  cabecalho(201, "S", 500, 10);  // typed per item: the items keep what was typed
  // The header would give 10% of 500 = 50; the item says 20, and 20 must remain.
  itemCompra(4, 201, 1102, 500, ", vltotal, cdspedc197ajuste, vlicmsajuste", ", 500, 1, 20");
  cabecalho(202, "N", 0, 10);  // no base: nothing to spread
  itemCompra(5, 202, 1102, 70, ", vltotal", ", 70");

  ASSERT_EQ(TLivroFiscal().Gerar(), 202401);
  struct Caso {
    int item;
    double valor, base, desconto, contabil;
  };
  // The accounting value follows the discount: 100 - 10 = 90 for the items of purchase 200, while
  // those of the other two purchases keep their 500 and 70.
  for (Caso c : {Caso{1, 3.33, 33.33, 10, 90}, Caso{2, 3.33, 33.33, 10, 90}, Caso{3, 3.34, 33.34, 10, 90},
                 Caso{4, 20, 0, 0, 500}, Caso{5, 0, 0, 0, 70}}) {
    SCOPED_TRACE(c.item);
    const std::string w = " from itentrada where cditentrada=" + std::to_string(c.item);
    // Items left alone may hold NULL in these columns, which coalesce reads as 0 to match the
    // table of cases.
    EXPECT_EQ(v("select coalesce(vlicmsajuste, 0)" + w), Rg(c.valor));
    EXPECT_EQ(v("select coalesce(vlbaseicmsajuste, 0)" + w), Rg(c.base));
    EXPECT_EQ(v("select coalesce(vldesconto, 0)" + w), Rg(c.desconto));
    EXPECT_EQ(v("select vlcontabil" + w), Rg(c.contabil));
  }
  // The spread also copies the header's adjustment code to the item; without it the share could
  // not be counted as a credit.
  EXPECT_EQ(n("select cdspedc197ajuste from itentrada where cditentrada=3"), 1);
  EXPECT_EQ(TGetSQL::getStr("select boicmscreditoajuste from itentrada where cditentrada=1"), "S");
  // The header was stored with the items it was recalculated from.
  EXPECT_EQ(v("select vlproduto from entrada where cdentrada=200"), Rg(300));
  // The three items total 300 and the discount takes 30.
  EXPECT_EQ(v("select vltotal from entrada where cdentrada=200"), Rg(270));
  EXPECT_EQ(v("select vlicmsajuste from entrada where cdentrada=200"), Rg(10));
  // The book read the recalculated items: their values, and the shares as
  // credit adjustments carrying its code.
  EXPECT_EQ(v("select vlcontabil from itlp1a where cdentrada=200 and cdtpimposto=1"), Rg(270));
  // Three items of purchase 200 and the typed one of 201. The item of purchase 202 has no
  // adjustment and is not marked.
  EXPECT_EQ(n("select count(*) from itentrada where cdlp1a=202401"), 4);
  // 10 spread from the header of purchase 200 plus the 20 typed on the item of 201.
  EXPECT_EQ(v("select vl_aj_creditos from itregapuracao where cdtpimposto=1"), Rg(10 + 20));
}

// A purchase its recalculation refuses, or whose store fails half-way, ends
// the run: no book, and the purchase as it was, header and items.
TEST_F(LivroFiscalTest, APurchaseThatCannotBeRecalculatedOrStoredIsLeftAsItWas) {
  x("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, cdtpspedc197ajuste, boicmssubtrib) values (1, 1, 1, "
    "'N')");
  compra(200, 200, "2024-01-12");
  // The 1 in vlproduto and vltotal is a value no recalculation of 3 x 100 can produce, so finding
  // it afterwards proves that the header was not touched.
  x("update entrada set boicmsajusteitem='N', vlbaseicmsajuste=100, alicmsajuste=10, cdspedc197ajuste=1, "
    "vlproduto=1, vltotal=1 where cdentrada=200");
  for (int i = 1; i <= 3; ++i) itemCompra(i, 200, 1102, 100, ", vltotal", ", 100");
  // The trigger stops only an update of item 3 that gives it a positive adjustment. The test's own
  // updates below leave that column NULL and pass. SET TERM is needed because the trigger body
  // contains semicolons.
  orvane::platform::db::runScript(s.confire(), R"(
    CREATE EXCEPTION compra_teste 'falha no meio';
    SET TERM ^ ;
    CREATE TRIGGER compra_teste_falha FOR itentrada BEFORE UPDATE AS BEGIN
      IF (NEW.cditentrada = 3 AND NEW.vlicmsajuste > 0) THEN EXCEPTION compra_teste;
    END^
    SET TERM ; ^
  )");
  struct Caso {
    const char* ajuste;  // what makes the purchase fail
    const char* mensagem;
  };
  // The order of the cases matters. With item totals of 0 there is nothing to divide the
  // adjustment by, so the recalculation refuses; the second case puts the totals back to 100, so
  // it succeeds and the trigger then breaks the store.
  for (Caso c : {Caso{"update itentrada set vltotal=0", "Não foi possível recalcular a compra 200."},
                 Caso{"update itentrada set vltotal=100", "falha no meio"}}) {
    SCOPED_TRACE(c.ajuste);
    x(c.ajuste);
    try {
      TLivroFiscal().Gerar();
      ADD_FAILURE() << "the run went on";
    } catch (const std::exception& e) {
      // The text is searched for and not compared whole, since a database error can carry more
      // around the trigger's message.
      EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
    }
    EXPECT_EQ(n("select count(*) from lp1a"), 0);
    EXPECT_EQ(v("select vltotal from entrada where cdentrada=200"), Rg(1));
    EXPECT_EQ(v("select vlproduto from entrada where cdentrada=200"), Rg(1));
    // Counts items with any trace of the spread, amount or code. Items written before the failure
    // would show up here, so 0 means they were rolled back with the header.
    EXPECT_EQ(n("select count(*) from itentrada where coalesce(vlicmsajuste, 0)<>0 or cdspedc197ajuste is not null"),
              0);
  }
}

// The invoice checks: an NF-e not sent, an empty status, an invoice without
// customer or supplier; coupons ("2D") stay out of the numbering; a service
// invoice of status "04" is booked as regular; an invoice without items ends the run.
TEST_F(LivroFiscalTest, TheInvoicesOfTheMonthAreCheckedAsTheyAreRead) {
  // The coupon series. Its invoices are numbered 1 and 5 below, a gap that must not be reported.
  x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, boservico) values (1, 6, 0, '6', "
    "'Cupom', 'N')");
  // A service series whose code is 7 and printed number 9; the gap message has to name the 9.
  x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, boservico) values (1, 7, 0, '9', "
    "'Servico', 'S')");
  // One invoice to store: the fields that differ between the checks, everything else being fixed
  // in the insert.
  struct Nota {
    int cd, serie, nu;
    const char* status;  // empty: NULL
    const char* modelo;
    int chave;           // characters of the access key
    bool cliente;
  };
  // Item codes run on across all invoices, one item each, so they do not collide.
  int item = 1;
  // Invoices 30 and 31 both have a key of 43 characters, but only 30, with status 00, is expected
  // in the list. 32 has no status and 33 no customer. The coupons 40 and 41 have no customer
  // either and still raise no problem. Inside the loop, n is the invoice and hides the fixture's
  // query helper.
  for (Nota n : {Nota{30, 1, 30, "00", "55", 43, true}, Nota{31, 1, 31, "01", "55", 43, true},
                 Nota{32, 1, 32, "", "55", 44, true}, Nota{33, 1, 33, "00", "55", 44, false},
                 Nota{40, 6, 1, "00", "2D", 0, false}, Nota{41, 6, 5, "00", "2D", 0, false},
                 Nota{50, 7, 1, "04", "98", 0, true}, Nota{51, 7, 5001, "00", "98", 0, true},
                 Nota{52, 7, 3, "00", "98", 0, true}, Nota{53, 7, 5002, "00", "98", 0, true}}) {
    // An empty status must reach the table as NULL, and so must a missing customer; the key is
    // built from as many digits as the case asks for.
    x("insert into saida (cdempresa, cdsaida, cdserie, nusaida, nustdocumento, nudocfiscalicms, tpentsai, dtemissao, "
      "dtsaida, cdcliente, nuchavenfe, vltotal) values (1, " + std::to_string(n.cd) + ", " + std::to_string(n.serie) +
      ", " + std::to_string(n.nu) + ", " + (*n.status ? "'" + std::string(n.status) + "'" : std::string("null")) +
      ", '" + n.modelo + "', 'S', '2024-01-15', '2024-01-15', " + (n.cliente ? "1" : "null") + ", '" +
      std::string(n.chave, '3') + "', 1500)");
    itemNota(item++, n.cd, 100, 100, 18);
  }
  // Authorised NFS-e carry the city's numbers; the series numbered their RPS
  // 2 and 5, so only 4 is missing from it.
  x("update saida set nurps=2 where cdsaida=51");
  // The series then counts 1, 2 (for 5001), 3 and 5 (for 5002). Without the RPS numbers the gap
  // would run from 4 to 5000.
  x("update saida set nurps=5 where cdsaida=53");
  ASSERT_EQ(TLivroFiscal().Gerar(), 202401);
  ASSERT_EQ(s.person.shownTexts().size(), 1u);
  std::vector<std::string> problemas;
  // The single text is cut into lines, so that the list can be compared whole: an additional
  // problem, a missing one or a changed order all fail.
  std::istringstream linhas(s.person.shownTexts()[0]);
  for (std::string l; std::getline(linhas, l);) problemas.push_back(l);
  EXPECT_EQ(problemas,
            (std::vector<std::string>{
                "Não foi enviada a nota fiscal de emissão própria 30 (emissão 15/01/2024, valor R$ 1.500,00, "
                "cfop 5102). Envie a nota para a receita ou mude a situação do documento!",
                "A nota fiscal 32 está com a situação do documento vazio. Preencha a situação do documento para "
                "continuar!",
                "A nota fiscal de saída 33 não possui cliente e nem fornecedor.",
                "Pulo de nota 4 na série 9 - Servico."}));
  const std::string servico = "select count(*) from itlp1a where cdsaida=50 ";
  // Status 04 would mark a goods invoice as denied. This service invoice must have its PIS and
  // COFINS rows with the item's 100 instead.
  EXPECT_EQ(n(servico + "and cdtpimposto in (3, 4) and vlcontabil=100"), 2);
  EXPECT_EQ(n(servico + "and coalesce(dsobservacao, '')<>''"), 0);

  // Removes the January book so that the month can be generated again and the final count of 0
  // books speaks for the second run alone.
  TModelLp1a::Excluir(202401);
  // An authorised invoice with a full key and a customer, so the lack of items is the only thing
  // wrong with it.
  x("insert into saida (cdempresa, cdsaida, cdserie, nusaida, nustdocumento, nudocfiscalicms, tpentsai, dtemissao, "
    "dtsaida, cdcliente, nuchavenfe) values (1, 34, 1, 34, '00', '55', 'S', '2024-01-15', '2024-01-15', 1, '" +
    std::string(44, '3') + "')");
  try {
    TLivroFiscal().Gerar();
    ADD_FAILURE();
  } catch (const orvane::core::ValidationError& e) {
    // This is an error and not a listed problem: it ends the run although the company allows books
    // with problems.
    EXPECT_STREQ(e.what(), "A nota fiscal de emissão própria 34 não possui itens.");
  }
  EXPECT_EQ(n("select count(*) from lp1a"), 0);
}

// CT-e by status: one not sent is listed and booked, a voided and a cancelled
// one give their marker rows and count as present for the numbering; a
// customer without state adds to the state row 0.
TEST_F(LivroFiscalTest, CteOfEveryStatusAreBookedOrMarked) {
  // The customer has no cduf, which is what sends the CT-e values to state 0.
  x("insert into cliente (cdempresa, cdcliente, tppessoa, nucnpj) values (1, 2, 'J', '11222333000181')");
  // The numbers 1 to 4 are consecutive, one per status. If the voided 2 or the cancelled 3 were
  // skipped while counting, a gap would be reported.
  for (auto [nu, st] : {std::pair{1, "98"}, {2, "05"}, {3, "02"}, {4, "00"}})
    x("insert into cte (cdempresa, cdcte, nucte, cdserie, nustdocumento, dtemissao, cdcfop, vlservico, vlbaseicms, "
      "vlicms, cdtomador) values (1, " + std::to_string(nu) + ", " + std::to_string(nu) + ", 3, '" + st +
      "', '2024-01-20', 5353, 100, 100, 12, 2)");
  ASSERT_EQ(TLivroFiscal().Gerar(), 202401);
  ASSERT_EQ(s.person.shownTexts().size(), 1u);
  EXPECT_EQ(s.person.shownTexts()[0], "O cte 1 não foi enviado.\n") << "no gap: every CT-e counts as present";
  struct Caso {
    int cte;
    const char* texto;  // empty: the two value rows
  };
  // CT-e 1 was not sent and yet is booked with values, exactly like the authorised 4.
  for (Caso c : {Caso{1, ""}, Caso{2, "CTE INUTILIZADO"}, Caso{3, "CTE CANCELADO"}, Caso{4, ""}}) {
    SCOPED_TRACE(c.cte);
    const std::string w = " from itlp1a where cdlp1a=202401 and nudocumento=" + std::to_string(c.cte);
    EXPECT_EQ(n("select count(*)" + w), 2);
    EXPECT_EQ(n("select count(*)" + w + " and coalesce(dsobservacao, '')='" + c.texto + "'"), 2);
    // The two rows of a booked CT-e, ICMS and IPI, each hold the service value of 100, hence 200;
    // marker rows hold 0.
    EXPECT_EQ(v("select sum(vlcontabil)" + w), Rg(*c.texto ? 0 : 200));
  }
  // CT-e 1 and 4 add 100 each; the marked ones add nothing. The IPI row below reaches the same 200
  // separately, not mixed with this one.
  EXPECT_EQ(v("select vlcontabil from itufp1a where cdlp1a=202401 and cduf=0 and tpsaient='S' and cdtpimposto=1"),
            Rg(200));
  EXPECT_EQ(v("select vlcontabil from itufp1a where cdlp1a=202401 and cduf=0 and tpsaient='S' and cdtpimposto=2"),
            Rg(200));
}

// The state of a CT-e's rows is its customer's, the party its taker type
// names; an NFC-e without a buyer's state is an operation in the company's own.
TEST_F(LivroFiscalTest, CteAndNfceRowsCarryTheStateTheirSourcesGive) {
  // Customers 1, 2 and 3 live in states 35, 33 and 31, so the state of a row tells which party was
  // chosen.
  x("insert into cliente (cdempresa, cdcliente, cduf, tppessoa, nucnpj) values (1, 2, 33, 'J', '11222333000181')");
  x("insert into cliente (cdempresa, cdcliente, cduf, tppessoa, nucnpj) values (1, 3, 31, 'J', '22333444000105')");
  // Taker type 1 picks cdremetente, 4 picks cddestinatario and 5 picks cdtomador. The other
  // parties are filled in too, so choosing the wrong one gives a different state and not an empty
  // one.
  const struct {
    int cte, tomador;
    const char* partes;  // the party columns of the CT-e
    int uf;
  } casos[] = {{1, 1, "cdremetente=2, cddestinatario=3", 33},
               {2, 4, "cdremetente=2, cddestinatario=3", 31},
               {3, 5, "cdremetente=2, cddestinatario=3, cdtomador=1", 35}};
  for (const auto& c : casos) {
    x("insert into cte (cdempresa, cdcte, nucte, cdserie, nustdocumento, dtemissao, cdcfop, vlservico, vlbaseicms, "
      "vlicms, cdctetptomador) values (1, " + std::to_string(c.cte) + ", " + std::to_string(c.cte) +
      ", 3, '00', '2024-01-20', 5353, 100, 100, 12, " + std::to_string(c.tomador) + ")");
    // The party columns differ from case to case, so they are set by a second statement after the
    // common insert.
    x(std::string("update cte set ") + c.partes + " where cdcte=" + std::to_string(c.cte));
  }
  x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie) values (1, 2, 0, '2', 'NFCe')");
  // A model 65 invoice with no customer at all, so there is no buyer from whom to take a state.
  x("insert into saida (cdempresa, cdsaida, cdserie, nusaida, nustdocumento, nudocfiscalicms, tpentsai, dtemissao, "
    "dtsaida, nuchavenfe, vltotal) values (1, 30, 2, 1, '00', '65', 'S', '2024-01-15', '2024-01-15', '" +
    std::string(44, '6') + "', 50)");
  itemNota(30, 30, 50, 50, 9);
  ASSERT_EQ(TLivroFiscal().Gerar(), 202401);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cte);
    EXPECT_EQ(n("select count(*) from itlp1a where nmespecie='CTE' and nudocumento=" + std::to_string(c.cte) +
                " and cduf=" + std::to_string(c.uf)),
              2);
  }
  // One row per tax kind for its single item, all four in state 35.
  EXPECT_EQ(n("select count(*) from itlp1a where cdsaida=30 and cduf=35"), 4) << "the company's state";
  // No row of the book may be left without a state, whether NULL or 0.
  EXPECT_EQ(n("select count(*) from itlp1a where cdlp1a=202401 and coalesce(cduf, 0)=0"), 0);
}

// The 24 group rows and 4 assessment lines are the same counts as in the full month: they are
// created for every book, whatever documents it has, while itlp1a stays empty.
TEST_F(LivroFiscalTest, AMonthWithoutDocumentsStoresItsGroupRows) {
  TLivroFiscal g;
  ASSERT_EQ(g.Gerar(), 202401);
  EXPECT_EQ(n("select count(*) from itapuf"), 24);
  EXPECT_EQ(n("select count(*) from itregapuracao"), 4);
  EXPECT_EQ(n("select count(*) from itlp1a"), 0);
}

// A first book takes the company's opening balances; PIS and COFINS only when the book
// starts on the first day of the month after the day they were taken.
TEST_F(LivroFiscalTest, AFirstBookTakesTheOpeningBalances) {
  // The book starts on 2024-01-01. Balances taken on 15 or 31 December point to that day and are
  // used; 30 November points to 1 December and 1 January to 1 February, so PIS and COFINS start at
  // 0.
  const struct {
    const char* inicio;
    double pis, cofins;
  } casos[] = {{"2023-12-15", 30, 40}, {"2023-12-31", 30, 40}, {"2023-11-30", 0, 0}, {"2024-01-01", 0, 0}};
  for (const auto& k : casos) {
    // Clears the book of the previous case, its dependent rows before the book itself, so that
    // each pass is again a first book.
    x("delete from itregapuracao");
    x("delete from itapuf");
    x("delete from lp1a");
    // The ICMS balance is not set here; it remains the 80 of SetUp.
    x(std::string("update empresa set vlsaldocredoripi=20, vlsaldocredorpis=30, vlsaldocredorcofins=40, "
                  "dtiniciosaldocredorpiscofins='") + k.inicio + "'");
    ASSERT_EQ(TLivroFiscal().Gerar(), 202401) << k.inicio;
    // Reads the opening balance of one tax kind: 1 ICMS, 2 IPI, 3 PIS, 4 COFINS.
    auto saldo = [&](int t) {
      return v("select vlcsaldocredor from itregapuracao where cdlp1a=202401 and cdtpimposto=" + std::to_string(t));
    };
    // ICMS and IPI are taken in every case, since the date concerns PIS and COFINS only.
    EXPECT_EQ(saldo(1), Rg(80)) << k.inicio;
    EXPECT_EQ(saldo(2), Rg(20)) << k.inicio;
    EXPECT_EQ(saldo(3), Rg(k.pis)) << k.inicio;
    EXPECT_EQ(saldo(4), Rg(k.cofins)) << k.inicio;
  }
}

// Two ways to end without a book: the problems of the month when the company does not allow them,
// and a database error while the rows are being stored.
TEST_F(LivroFiscalTest, AProblemWithoutLeaveStoresNothingAndAFailedStoreLeavesNoBook) {
  // The month has gaps in its numbering, so there are problems to refuse.
  mes();
  x("update empresa set bolivroignorarerro='N'");
  EXPECT_THROW(TLivroFiscal().Gerar(), orvane::core::Abort);
  EXPECT_EQ(n("select count(*) from lp1a"), 0);
  EXPECT_EQ(n("select count(*) from itlp1a"), 0);

  x("update empresa set bolivroignorarerro='S'");
  // Makes any insert of a CIAP row fail. The month has one, from purchase 101, so the store breaks
  // while the book is being written.
  orvane::platform::db::runScript(s.confire(), R"(
    CREATE EXCEPTION livro_teste 'falha no meio';
    SET TERM ^ ;
    CREATE TRIGGER livro_teste_falha FOR lp1aciapi BEFORE INSERT AS BEGIN EXCEPTION livro_teste; END^
    SET TERM ; ^
  )");
  EXPECT_ANY_THROW(TLivroFiscal().Gerar());
  // Checks the book header and tables beside the failing one: whatever was inserted before the
  // error must be gone.
  for (const char* t : {"lp1a", "itlp1a", "itapuf", "lp1aativopiscofins"})
    EXPECT_EQ(n(std::string("select count(*) from ") + t), 0) << t;
  // The asset must not move on either; otherwise the next attempt would book its second instalment
  // and lose the first.
  EXPECT_EQ(n("select nuparcela from ativopiscofins"), 0);
}

// Two runs in a row, with the clock moved between them. The second must continue from what the
// first one stored, not from the company's opening figures.
TEST_F(LivroFiscalTest, TheNextBookCarriesCiapRowsAndTheCreditBalance) {
  mes();
  ASSERT_EQ(TLivroFiscal().Gerar(), 202401);
  // In March the next month without a book is February.
  s.fixedNow = orvane::core::DateTime::fromCivil(2024, 3, 5);
  ASSERT_EQ(TLivroFiscal().Gerar(), 202402);
  EXPECT_EQ(n("select nuparcela from lp1aciapi where cdlp1a=202402"), 2);
  // The second month is whole, so the instalment is the full 4800 / 48 = 100, against 35.48 in the
  // first.
  EXPECT_EQ(v("select vlajuste from lp1aciapi where cdlp1a=202402"), Rg(100));
  // The deduction already made is carried along with the row.
  EXPECT_EQ(v("select vldeducaoanterior from lp1aciapi where cdlp1a=202402"), Rg(35.48));
  // The opening credit of February is the closing credit of January, compared column to column and
  // not with a fixed amount.
  EXPECT_EQ(v("select vlcsaldocredor from itregapuracao where cdlp1a=202402 and cdtpimposto=1"),
            v("select vlsaldocredor from itregapuracao where cdlp1a=202401 and cdtpimposto=1"));
  EXPECT_EQ(n("select nuparcela from lp1aativopiscofins where cdlp1a=202402"), 2);
  // Each run takes one block of item codes from the generator, the next run the block after it.
  EXPECT_EQ(n("select max(cditlp1a) - min(cditlp1a) + 1 - count(*) from itlp1a where cdlp1a=202401"), 0);
  // The purchase dated 1 February, left out of January, now provides rows; without any, the
  // comparison below would have nothing to compare.
  EXPECT_GT(n("select count(*) from itlp1a where cdlp1a=202402"), 0);
  EXPECT_GT(n("select min(cditlp1a) from itlp1a where cdlp1a=202402"),
            n("select max(cditlp1a) from itlp1a where cdlp1a=202401"));
}

// An asset's value split into instalments leaves cents (1000 in 3 of 333.33): the last
// instalment takes the balance left, so the asset ends at zero; an instalment never
// takes more than the balance.
TEST_F(LivroFiscalTest, TheLastAssetInstalmentTakesTheBalanceLeft) {
  // Asset 2 has taken 2 of 3 instalments of 333.33 and has 333.34 left. Asset 3 is only at
  // instalment 1 of 12, with a deduction of 100 but a balance of 40.
  for (const char* valores : {"2, '09', '01', 1, '50', '50', 1, 1, 2, 2, 10, 3, '2023-11-01', '2024-02-29', 1.65, 7.6, "
                              "333.33, 333.34, 1000",
                              "3, '09', '01', 1, '50', '50', 1, 1, 2, 1, 11, 12, '2023-12-01', '2024-12-31', 1.65, "
                              "7.6, 100, 40, 1200"})
    x(std::string("insert into ativopiscofins (cdempresa, cdativopiscofins, cdbccalculocredito, cdpiscofinsbemativo, "
                  "cdpiscofinsbemorigem, nustpis, nustcofins, cdproduto, cdpiscofinsbemutilizacao, cdfornecedor, "
                  "nuparcela, nudocumento, qtparcela, dtinicio, dttermino, alpis, alcofins, vldeducao, vlsaldo, "
                  "vlentrada) values (1, ") + valores + ")");
  ASSERT_EQ(TLivroFiscal().Gerar(), 202401);
  // 333.34 and not the 333.33 of vldeducao: the last instalment also takes the odd cent, and the
  // PIS base follows it.
  EXPECT_EQ(v("select vldeducao from lp1aativopiscofins where cdativopiscofins=2"), Rg(333.34));
  EXPECT_EQ(v("select vlbasepis from lp1aativopiscofins where cdativopiscofins=2"), Rg(333.34));
  EXPECT_EQ(v("select vlsaldo from lp1aativopiscofins where cdativopiscofins=2"), Rg(0));
  EXPECT_EQ(n("select nuparcela from ativopiscofins where cdativopiscofins=2"), 3);
  EXPECT_EQ(v("select vlsaldo from ativopiscofins where cdativopiscofins=2"), Rg(0));
  // The instalment is cut from 100 to the 40 that remain, although it is not the last one.
  EXPECT_EQ(v("select vldeducao from lp1aativopiscofins where cdativopiscofins=3"), Rg(40));
  EXPECT_EQ(v("select vlsaldo from ativopiscofins where cdativopiscofins=3"), Rg(0));
}

TEST_F(LivroFiscalTest, CiapRowsAreCarriedUpToTheFortyEighthInstalment) {
  // A December book written by hand, so that the run finds CIAP rows to carry into January.
  x("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao, cdfinalidadesped) values (1, 202312, "
    "'2023-12-01', '2023-12-31', 0, '0')");
  // Moves the start of the books back, so that it agrees with the December book just inserted.
  x("update empresa set dtiniciolivro='2023-12-01'");
  struct Linha {
    int codigo, produto, parcela;
    const char* ativado;
  };
  // Row 1 has one instalment left, row 2 has taken all 48 and row 3 is not active. Only the first
  // may be carried.
  for (Linha l : {Linha{1, 10, 47, "S"}, Linha{2, 11, 48, "S"}, Linha{3, 12, 5, "N"}})
    x("insert into lp1aciapi (cdempresa, cdlp1aciapi, cdproduto, cdtpciapi, cdlp1a, cdtpmercadoriaativo, "
      "cdindicadoremitente, nudocfiscalicms, nuparcela, vlajuste, nudocumento, cddigitado, vlicmssubtrib, vlicmsfrete, "
      "vlicmsdifaliquota, nuitem, cdindividualbem, nuserie, vlicms, vldeducao, vlsaldo, boativado) values (1, " +
      std::to_string(l.codigo) + ", " + std::to_string(l.produto) + ", 2, 202312, 1, 1, '55', " +
      std::to_string(l.parcela) + ", 100, 1, 'x', 0, 0, 0, 1, 'x', '1', 4800, 4700, 100, '" + l.ativado + "')");
  ASSERT_EQ(TLivroFiscal().Gerar(), 202401);
  EXPECT_EQ(n("select count(*) from lp1aciapi where cdlp1a=202401"), 1);
  // 47 becomes 48, and its 100 brings the deductions from 4700 to the full 4800, so the balance
  // ends at exactly 0.
  EXPECT_EQ(n("select nuparcela from lp1aciapi where cdlp1a=202401"), 48);
  EXPECT_EQ(v("select vlsaldo from lp1aciapi where cdlp1a=202401"), Rg(0));
  // A month without CIAP exits: coefficient 0, no credit, no adjustment.
  EXPECT_EQ(n("select count(*) from e111ajuste"), 0);
}

// Turns on the stock and production registers and checks them with the payment institution
// register, each from a few rows chosen to include cases that must be left out or merged.
TEST_F(LivroFiscalTest, StockProductionAndPaymentInstitutionRegisters) {
  x("update empresa set boblocok='S', boblocok230='S'");
  x("insert into produto (cdempresa, cdproduto, nmproduto, cdtpitem) values (1, 20, 'Acabado', '04')");
  x("insert into produto (cdempresa, cdproduto, nmproduto, cdtpitem) values (1, 21, 'Zerado', '00')");
  // An order issued and delivered within January, the one expected in K230.
  x("insert into ordproducao (cdempresa, cdordproducao, cdproduto, dtemissao, dtentrega) values (1, 1, 20, "
    "'2024-01-05', '2024-01-20')");
  // Issued in December with no delivery date: still open, and with no movement in January.
  x("insert into ordproducao (cdempresa, cdordproducao, cdproduto, dtemissao) values (1, 2, 20, '2023-12-05')");
  x("insert into tpmovto (cdempresa, cdtpmovto, tpmovto) values (1, 9001, 'E')");
  x("insert into tpmovto (cdempresa, cdtpmovto, tpmovto) values (1, 9002, 'S')");
  x("insert into movto (cdempresa, cdmovto, cdtpmovto, cdordproducao, dtemissao) values (1, 1, 9001, 1, '2024-01-20')");
  x("insert into movto (cdempresa, cdmovto, cdtpmovto, cdordproducao, dtemissao) values (1, 2, 9002, 1, '2024-01-06')");
  // The 10 units of product 20, the order's own product, are the quantity produced; the 3 of
  // product 21 below are material taken.
  x("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 1, 1, 20, 10)");
  x("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 2, 2, 21, 3)");
  // The same material taken again that day: the file admits one K235 per day and item.
  x("insert into movto (cdempresa, cdmovto, cdtpmovto, cdordproducao, dtemissao) values (1, 4, 9002, 1, '2024-01-06')");
  // 3 + 2 = 5 for the same product and day, expected as one K235 row.
  x("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 4, 4, 21, 2)");
  // Another product entered for the order is not what the order produced.
  x("insert into movto (cdempresa, cdmovto, cdtpmovto, cdordproducao, dtemissao) values (1, 3, 9001, 1, '2024-01-20')");
  x("insert into produto (cdempresa, cdproduto, nmproduto, cdtpitem) values (1, 22, 'Sobra', '00')");
  // Were these 4 units counted, K230 would show 14 instead of 10.
  x("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 3, 3, 22, 4)");
  // The moves leave the products' recalculation dates; the history stands as written.
  x("update produto set dtestoque=null");
  // Product 20 still has 5 in stock at the end of January. Product 21 went from 4 to 0 on the
  // 20th, and its latest entry counts, so it gets no K200 row.
  x("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque) values (1, 20, '2024-01-15', 5)");
  x("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque) values (1, 21, '2024-01-02', 4)");
  x("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque) values (1, 21, '2024-01-20', 0)");
  x("insert into conta (cdempresa, cdconta, cdfornecedor) values (1, 1, 2)");
  // The settlement of 900 is tied to cdautpagto and not to cdduplicata, and must stay out of both
  // totals although it has ICMS.
  orvane::testkit::comMarcaDeSaldos(
      s.confire(),
      "insert into movbancario (cdempresa, cdmovbancario, cdconta, dtemissao) values (1, 1, 1, '2024-01-15'); "
      "insert into baixa (cdempresa, cdbaixa, cdmovbancario, cdduplicata, vlbaixa, vlicms, vliss) values (1, 1, 1, 1, "
      "300, 10, 5); insert into baixa (cdempresa, cdbaixa, cdmovbancario, cdautpagto, vlbaixa, vlicms) values (1, 2, "
      "1, 1, 900, 10); "
      // One settlement with ICMS only and one with ISS only: each total takes its own.
      "insert into baixa (cdempresa, cdbaixa, cdmovbancario, cdduplicata, vlbaixa, vlicms) values (1, 3, 1, 1, 100, 3); "
      "insert into baixa (cdempresa, cdbaixa, cdmovbancario, cdduplicata, vlbaixa, vliss) values (1, 4, 1, 1, 50, 2)");
  // A second account at the same institution: the file takes one 1601 per institution.
  x("insert into conta (cdempresa, cdconta, cdfornecedor) values (1, 2, 2)");
  // 25 more with ICMS, through account 2 of the same supplier 2: it must add to the existing row
  // and not open another.
  orvane::testkit::comMarcaDeSaldos(
      s.confire(),
      "insert into movbancario (cdempresa, cdmovbancario, cdconta, dtemissao) values (1, 2, 2, '2024-01-16'); "
      "insert into baixa (cdempresa, cdbaixa, cdmovbancario, cdduplicata, vlbaixa, vlicms) values (1, 5, 2, 1, 25, 1)");
  ASSERT_EQ(TLivroFiscal().Gerar(), 202401);
  EXPECT_EQ(n("select count(*) from k200"), 1);
  EXPECT_EQ(n("select cdproduto from k200"), 20);
  EXPECT_EQ(n("select count(*) from k230"), 1) << "an order of an earlier month still open gets none";
  EXPECT_EQ(n("select cast(qtproducao as integer) from k230"), 10);
  // The join also proves that the material row points to a K230 that exists.
  EXPECT_EQ(n("select count(*) from k235 k join k230 p on p.cdempresa=k.cdempresa and p.cdk230=k.cdk230"), 1);
  EXPECT_EQ(n("select cast(qtitem as integer) from k235"), 5);
  // The merged row keeps the item code of the first movement, 2, and not that of the later one, 4.
  EXPECT_EQ(n("select cditmovto from k235"), 2);
  EXPECT_EQ(n("select count(*) from r1601"), 1);
  // The totals are settled amounts, not taxes: 300 + 100 + 25 for those with ICMS.
  EXPECT_EQ(v("select vlicms from r1601"), Rg(425));
  // 300 + 50, the settlements with ISS; the first one has both taxes and counts in both totals.
  EXPECT_EQ(v("select vliss from r1601"), Rg(350));
  EXPECT_EQ(n("select cdfornecedorinstituicao from r1601"), 2);
}

// Calls the register directly for three periods, without running a whole book, since only the
// dates, the company's state and the CT-e matter to it.
TEST_F(LivroFiscalTest, Register1400CoversTheYearBefore2021AndTheMonthAfter) {
  x("insert into municipio (cdmunicipio, nmmunicipio, cduf) values (9999901, 'SAO PAULO X', 35)");
  // Each date gets one CT-e starting in each municipality; the one in state 33 must be ignored
  // because the company is in 35.
  x("insert into municipio (cdmunicipio, nmmunicipio, cduf) values (9999902, 'RIO X', 33)");
  int cd = 100;
  for (const char* d : {"2019-03-10", "2019-12-10", "2020-06-10", "2021-05-10", "2021-06-10"})
    for (int m : {9999901, 9999902})
      x("insert into cte (cdempresa, cdcte, nucte, dtemissao, vlservico, cdmunicipioinicio) values (1, " +
        std::to_string(cd++) + ", 1, '" + d + "', 100, " + std::to_string(m) + ")");
  // Cancelled, denied and voided CT-e of the month add nothing.
  for (const char* st : {"02", "03", "04", "05"})
    x("insert into cte (cdempresa, cdcte, nucte, dtemissao, vlservico, cdmunicipioinicio, nustdocumento) values (1, " +
      std::to_string(cd++) + ", 2, '2021-06-11', 500, 9999901, '" + st + "')");
  // A period to run, with the number of rows expected and the value of the first one.
  struct Caso {
    Date inicio, fim;
    std::size_t linhas;
    double valor;
  };
  EmpresaLivro e;
  e.cduf = 35;
  std::vector<std::string> msgs;
  orvane::core::SilentProgress p;
  // December 2019 covers its whole year: March and December give 100 each, 200 in all. June 2020
  // has a CT-e but no row, as the year is not closed. June 2021 counts only its own 100, without
  // May.
  for (Caso c : {Caso{Dg(1, 12, 2019), Dg(31, 12, 2019), 1, 200}, Caso{Dg(1, 6, 2020), Dg(30, 6, 2020), 0, 0},
                 Caso{Dg(1, 6, 2021), Dg(30, 6, 2021), 1, 100}}) {
    TLp1a l;
    l.cdempresa = 1;
    l.dtinicio = c.inicio;
    l.dtfinal = c.fim;
    // This local x is the run's context and hides the fixture's SQL helper inside the loop.
    ExecucaoLivro x{l, msgs, e, p};
    TLivroFiscalRegistros::R1400(x);
    // ASSERT and not EXPECT, because the lines below read the first item and must not run on an
    // empty list.
    ASSERT_EQ(l.sped1400.items.size(), c.linhas);
    if (c.linhas) {
      EXPECT_EQ(l.sped1400[0].vlmensal, Rg(c.valor));
      // indice finds a row by its code: position 0 for the only one, and -1 for a code that is not
      // in the list.
      EXPECT_EQ(l.sped1400.indice(l.sped1400[0].cdsped1400), 0);
      EXPECT_EQ(l.sped1400.indice(l.sped1400[0].cdsped1400 + 1), -1);
    }
  }
}

}  // namespace
