// The invoice model against the database: receivables and payables from the
// payment terms and the order's payment rows, their numbering by the
// company's style, the commission spread, the cancellation with everything
// the invoice moved taken back in one transaction, and the small checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "sales/orders/orm/pedido.h"
#include "tests/invoicing/fixture.h"
#include "tests/support/testkit.h"

namespace {

using namespace orvane::invoicing;
using orvane::core::Date;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;
namespace db = orvane::platform::db;

// Payment terms 9301 to 9304 and invoice type 9301 are inserted once for the suite; a test picks
// them through cdcondpagto and cdtpsaida. Changing their days or instalment counts changes the
// amounts and due dates expected below.
class ModelSaidaTest : public NotaFixture {
 protected:
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    listaStdocumento().Ler("", "", false);
    // Three instalments at 30, 60 and 90 days; three on day 10 of the following months.
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 9301, 'TRES')");
    // Gives rows 93011, 93012 and 93013 with 30, 60 and 90 days.
    for (int i = 1; i <= 3; ++i)
      exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, :c, 9301, :d)",
           {{"c", 93010 + i}, {"d", 30 * i}});
    // These terms get no itcondpagto rows: the day and the number of instalments stand on the
    // header itself, and nudias is then a day of the month, not a count of days.
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, nudias, nuparcela) values (1, 9302, 'DIA 10', "
         "10, 3)");
    // Here nuparcela agrees with the two rows that follow, at 30 and 60 days.
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, nuparcela) values (1, 9303, 'DUAS', 2)");
    exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 93031, 9303, 30)");
    exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 93032, 9303, 60)");
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 9304, 'A VISTA')");
    // One row at 0 days yields a single title, the case where the number takes no suffix.
    exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 93041, 9304, 0)");
    // With boduplicataicmsst 'S' the substitution tax becomes a title of its own. The code 9301 is
    // also that of a payment term, but in another table.
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, boduplicataicmsst) values (1, 9301, 'ST', "
         "'S', 'S')");
  }
  static void TearDownTestSuite() {
    listaStdocumento().Clear();
    NotaFixture::TearDownTestSuite();
  }
  // Fills the caller's invoice and returns the same object, so the call can sit inside the
  // argument of the method under test. The emission date is fixed because the due dates are
  // counted from it.
  static TSaida& nota(TSaida& n, std::int32_t cdcondpagto, const char* vlliquido) {
    notaDb(n, 9300);
    // Assigned after notaDb, so these values prevail over what it may have filled in.
    n.nusaida = 123;
    n.cdcondpagto = cdcondpagto;
    n.vlliquido = C(vlliquido);
    n.dtemissao = n.dtsaida = Date::fromCivil(2026, 3, 25);
    return n;
  }
};

TEST_F(ModelSaidaTest, ReceivablesFromThePaymentTermsAddUpAndAreNumberedByStyle) {
  // Style 1 numbers the titles with letters: 123/A, 123/B, 123/C.
  l->empresa.tpsequencianuduplicata = 1;
  TSaida n;
  ASSERT_TRUE(TModelSaida::GerarDuplicata(nota(n, 9301, "100")));
  ASSERT_EQ(n.duplicata.Count(), 3);
  const std::vector<std::string> numeros = {"123/A", "123/B", "123/C"};
  // 100 / 3 rounds to 33.33; two of those leave 33.34 for the last, so the titles add up to the
  // invoice.
  const std::vector<const char*> valores = {"33.33", "33.33", "33.34"};
  for (int i = 0; i < 3; ++i) {
    const auto& d = *n.duplicata.items[static_cast<std::size_t>(i)];
    EXPECT_EQ(d.nuduplicata, numeros[static_cast<std::size_t>(i)]);
    EXPECT_EQ(d.vlduplicata, C(valores[static_cast<std::size_t>(i)]));
    EXPECT_EQ(d.vlsaldo, d.vlduplicata);
    EXPECT_EQ(d.dsparcela, std::to_string(i + 1) + "/3");
  }
  // 25 March plus 30 days: 6 days to the end of March, then 24 in April.
  EXPECT_EQ(n.duplicata.items[0]->dtvencimento, Date::fromCivil(2026, 4, 24));

  // Styles 2 to 4 for instalment 2 of 3; a single title has no suffix.
  struct Estilo {
    std::int32_t estilo;
    const char* numero;
  };
  // The arguments are the invoice number, the style, the number of titles and the position of this
  // one, so 3, 2 means title 2 of 3. Styles 3 and 4 append the last title too, as a letter or a
  // figure; style 0 adds nothing even with three titles.
  for (const Estilo& e : {Estilo{2, "123/2"}, Estilo{3, "123/B-C"}, Estilo{4, "123/2-3"}, Estilo{0, "123"}})
    EXPECT_EQ(TModelSaida::NumeroTitulo(123, e.estilo, 3, 2), e.numero) << e.estilo;
  // Style 1 would give 123/A, but a count of 1 drops the suffix.
  EXPECT_EQ(TModelSaida::NumeroTitulo(123, 1, 1, 1), "123");
  TSaida u;
  ASSERT_TRUE(TModelSaida::GerarDuplicata(nota(u, 9304, "50")));
  ASSERT_EQ(u.duplicata.Count(), 1);
  EXPECT_EQ(u.duplicata.items[0]->nuduplicata, "123");

  // Day 10 of the following months.
  TSaida d;
  // The emission on 25 March puts the first title in April, and the next ones step by calendar
  // month: always day 10, not 30 days apart.
  ASSERT_TRUE(TModelSaida::GerarDuplicata(nota(d, 9302, "300")));
  ASSERT_EQ(d.duplicata.Count(), 3);
  EXPECT_EQ(d.duplicata.items[0]->dtvencimento, Date::fromCivil(2026, 4, 10));
  EXPECT_EQ(d.duplicata.items[1]->dtvencimento, Date::fromCivil(2026, 5, 10));
  EXPECT_EQ(d.duplicata.items[2]->dtvencimento, Date::fromCivil(2026, 6, 10));

  // Without terms: no titles.
  TSaida sem;
  // The result is false when no title is made, so a caller can tell this from a success without
  // looking at the list.
  EXPECT_FALSE(TModelSaida::GerarDuplicata(nota(sem, 0, "10")));
  EXPECT_EQ(sem.duplicata.Count(), 0);
  // Leaves the company on style 0, which adds no suffix.
  l->empresa.tpsequencianuduplicata = 0;
}

// Terms 9303 have two instalments, yet three titles come out: the 100 of substitution tax is taken
// off the 1100 first, and the remaining 1000 is split into 500 and 500.
TEST_F(ModelSaidaTest, TheSubstitutionAmountIsAFirstTitleWithoutCommission) {
  TSaida n;
  nota(n, 9303, "1100");
  n.cdtpsaida = 9301;
  n.vlicmssubtrib = C("100");
  n.vlcomissao = C("45");
  ASSERT_TRUE(TModelSaida::GerarDuplicata(n));
  ASSERT_EQ(n.duplicata.Count(), 3);
  EXPECT_EQ(n.duplicata.items[0]->vlduplicata, C("100"));
  EXPECT_EQ(n.duplicata.items[0]->vlcomissao, C("0"));
  // The extra title has no instalment of its own in the terms and falls due together with the
  // first ordinary one.
  EXPECT_EQ(n.duplicata.items[0]->dtvencimento, n.duplicata.items[1]->dtvencimento);
  EXPECT_EQ(n.duplicata.items[1]->vlduplicata, C("500"));
  EXPECT_EQ(n.duplicata.items[2]->vlduplicata, C("500"));
  // The commission spread skips the substitution title; the last takes the remainder.
  n.vlcomissao = C("45.01");
  // Works on the titles already in the list, replacing their shares. 45.01 over two titles is
  // 22.505 each: the first gets 22.50 and the last 45.01 - 22.50 = 22.51.
  TModelSaida::DistribuicaoComissaoDuplicata(n);
  EXPECT_EQ(n.duplicata.items[0]->vlcomissao, C("0"));
  EXPECT_EQ(n.duplicata.items[1]->vlcomissao, C("22.50"));
  EXPECT_EQ(n.duplicata.items[2]->vlcomissao, C("22.51"));
}

TEST_F(ModelSaidaTest, ReceivablesFromTheOrdersPaymentRows) {
  TSaida n;
  // Without payment terms the titles can come only from the rows passed to the overload with two
  // arguments. The rows, 60 and 40, add up to the net value, so no sharing is needed.
  nota(n, 0, "100");
  // The item's PIS situation is set because the titles carry it, as checked at the end.
  itemDb(n, 93001, 1).nustpis = "01";
  orvane::sales::TPedidoTPagList linhas;
  auto* a = linhas.New();
  a->cdtpag = 1;
  a->vlpedidotpag = C("60");
  a->dtprorrogacao = Date::fromCivil(2026, 4, 1);
  auto* b = linhas.New();
  b->cdtpag = 3;
  b->vlpedidotpag = C("40");
  ASSERT_TRUE(TModelSaida::GerarDuplicata(n, linhas));
  ASSERT_EQ(n.duplicata.Count(), 2);
  EXPECT_EQ(n.duplicata.items[0]->dtvencimento, Date::fromCivil(2026, 4, 1));
  // A row without a date falls due on the emission date.
  EXPECT_EQ(n.duplicata.items[1]->dtvencimento, n.dtemissao);
  EXPECT_EQ(n.duplicata.items[1]->cdtpag, 3);
  EXPECT_EQ(n.duplicata.items[1]->nustpis, "01");
  // An empty list of rows is refused just like missing terms.
  EXPECT_FALSE(TModelSaida::GerarDuplicata(n, orvane::sales::TPedidoTPagList()));
}

// An invoice of part of its order (an item left out for want of stock): the
// order's rows are shared in proportion to the invoice's net value, to the
// cent, the last taking the remainder, their dates kept; they never sum to
// more than the invoice.
TEST_F(ModelSaidaTest, ThePaymentRowsOfAnOrderInvoicedInPartAreSharedToTheInvoice) {
  // The net value of the invoice, the amounts of the order's rows and the amounts expected on the
  // titles, in the same order. In the second case half of 33.33 is 16.665, rounded to 16.67; two
  // of them leave 50 - 33.34 = 16.66 for the last, although half of 33.34 is 16.67. In the third
  // the invoice covers the whole order and the rows pass unchanged.
  struct Caso {
    const char* liquido;
    std::vector<const char*> linhas, esperado;
  } casos[] = {
      {"50", {"60", "40"}, {"30", "20"}},
      {"50", {"33.33", "33.33", "33.34"}, {"16.67", "16.67", "16.66"}},
      {"100", {"60", "40"}, {"60", "40"}},
  };
  for (const Caso& c : casos) {
    TSaida n;
    nota(n, 0, c.liquido);
    orvane::sales::TPedidoTPagList linhas;
    int dia = 0;
    for (const char* v : c.linhas) {
      auto* l = linhas.New();
      l->vlpedidotpag = C(v);
      // Each row gets its own day, 1 April onwards, so a title that took another row's date would
      // show.
      l->dtprorrogacao = Date::fromCivil(2026, 4, ++dia);
    }
    ASSERT_TRUE(TModelSaida::GerarDuplicata(n, linhas));
    std::vector<std::string> valores;
    // Both sides go through toString, so "30" in the table and the computed amount are written
    // alike and a failure prints readable figures.
    for (const auto& d : n.duplicata) valores.push_back(d->vlduplicata.toString());
    std::vector<std::string> esperado;
    for (const char* v : c.esperado) esperado.push_back(C(v).toString());
    EXPECT_EQ(valores, esperado) << c.liquido;
    // After the loop dia equals the number of rows, hence the date of the last one.
    EXPECT_EQ(n.duplicata.items.back()->dtvencimento, Date::fromCivil(2026, 4, dia)) << c.liquido;
  }
}

TEST_F(ModelSaidaTest, PayablesKeepTheSuppliersOfTheFormerPayables) {
  TSaida n;
  nota(n, 9303, "200");
  n.cdfornecedor = 7;
  // Payables follow the same terms: 200 over the two instalments of 9303 gives 100 each, with the
  // supplier taken from the invoice.
  ASSERT_TRUE(TModelSaida::Gerarautpagto(n));
  ASSERT_EQ(n.autpagto.Count(), 2);
  EXPECT_EQ(n.autpagto.items[0]->vlautpagto, C("100"));
  EXPECT_EQ(n.autpagto.items[0]->cdstautpagto, 1);
  EXPECT_EQ(n.autpagto.items[1]->cdfornecedor, 7);
  // The second run finds 8 here while the invoice still says 7. Each payable keeps the supplier of
  // the former one in its position; taking the invoice's again would undo the change.
  n.autpagto.items[1]->cdfornecedor = 8;
  ASSERT_TRUE(TModelSaida::Gerarautpagto(n));
  EXPECT_EQ(n.autpagto.items[0]->cdfornecedor, 7);
  EXPECT_EQ(n.autpagto.items[1]->cdfornecedor, 8);
}

TEST_F(ModelSaidaTest, ACancelledInvoiceKeepsItsNumberAndNothingLinkedIsLeft) {
  produto(9310, "CANCELADO");
  // The stock starts at 95, as if the 5 units of the item below had already left. Saving the
  // invoice must not move it again, or the final 100 would not come out.
  exec(::orvane::testkit::comEstoque("update produto set qtestoque = 95, qtdisponivel = 95, qttransportedisponivel = 95 where cdempresa = 1 and "
       "cdproduto = 9310"));
  TSaida n;
  notaDb(n, 9310);
  n.cdserie = 7;
  n.nusaida = 4455;
  // The cancellation zeroes vltotal and keeps this 500 in vlcancelamento.
  n.vltotal = n.vlliquido = C("500");
  n.nustdocumento = "00";
  itemDb(n, 93101, 9310).qtitem = 5;
  auto* d = n.duplicata.New();
  d->cdempresa = 1;
  d->cdduplicata = 93101;
  d->cdsaida = 9310;
  d->vlduplicata = d->vlsaldo = C("500");
  d->dtemissao = d->dtvencimento = n.dtemissao;
  // Saves the invoice with its item and title, the rows whose removal is checked later.
  n.InsertTudo(false);
  // The movement hangs from the item, not from the invoice, which is why it is checked by
  // cditsaida and apart from the other tables.
  exec("insert into movto (cdempresa, cdmovto, cditsaida) values (1, 9310, 93101)");
  exec("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, nudocumento) values (1, 9310, 9310, "
       "1)");
  // A service order made into this invoice and one made into another.
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdsaida) values (1, 9310, 1, 9310)");
  // A control row: it must keep its link, showing that only the orders of the cancelled invoice
  // are released.
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdsaida) values (1, 9311, 2, 9311)");

  ASSERT_TRUE(TModelSaida::CancelarNF(9310, "02"));
  // The service order itself survives; only its link to the invoice is cleared, unlike the items,
  // titles and references, which are deleted.
  EXPECT_EQ(num("select count(*) from ordserv where cdempresa = 1 and cdordserv = 9310 and cdsaida is null"), 1);
  EXPECT_EQ(num("select count(*) from ordserv where cdempresa = 1 and cdordserv = 9311 and cdsaida = 9311"), 1);
  // All conditions are in one query, so a count of 1 means the same row kept its number and
  // series, took the situation passed in and had its value moved.
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = 9310 and nusaida = 4455 and cdserie = "
                "7 and nustdocumento = '02' and vltotal = 0 and vlcancelamento = 500"),
            1);
  for (const char* t : {"itsaida", "duplicata", "saidareferenciada"})
    EXPECT_EQ(num(std::string("select count(*) from ") + t + " where cdempresa = 1 and cdsaida = 9310"), 0) << t;
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1 and cditsaida = 93101"), 0);
  // The 5 units the invoice took went back to stock in the same transaction.
  EXPECT_DOUBLE_EQ(orvane::persistence::TGetSQL::getDouble(
                       "select qtestoque from produto where cdempresa = 1 and cdproduto = 9310"),
                   100);
  // No invoice has this code: the answer is false, not an exception.
  EXPECT_FALSE(TModelSaida::CancelarNF(9399, "02"));
}

// The batch makes the receivables of the period's invoices that have payment
// terms and none yet; an invoice with titles, a cancelled one and one out of
// the period are left as they are.
TEST_F(ModelSaidaTest, TheBatchMakesTheMissingReceivablesOfThePeriod) {
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, boduplicata) values (1, 9339, 'RECEBER', "
       "'S', 'S')");
  // One invoice of the batch, with the titles it has before the run and those it must have after
  // it.
  struct Nota {
    std::int32_t cd;
    Date dtemissao;
    const char* nustdocumento;
    int titulos;  // already there
    int esperado;
  };
  // In turn: in the period without titles, so three are made; in the period with one, which stays
  // alone; in situation 02, the one given to the cancelled invoice above; and dated one day after
  // the period ends.
  const Nota notas[] = {{9334, Date::fromCivil(2026, 4, 10), "00", 0, 3},
                        {9335, Date::fromCivil(2026, 4, 11), "00", 1, 1},
                        {9336, Date::fromCivil(2026, 4, 12), "02", 0, 0},
                        {9337, Date::fromCivil(2026, 5, 1), "00", 0, 0}};
  for (const Nota& n : notas) {
    // Inserted directly, so that no title is created on the way and only the batch can make them.
    // The code also serves as the invoice number.
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdtpsaida, cdcondpagto, dtemissao, dtsaida, nustdocumento, "
         "vltotal, vlliquido) values (1, :c, :c, 9339, 9301, :d, :d, :s, 100, 100)",
         {{"c", n.cd}, {"d", n.dtemissao}, {"s", std::string(n.nustdocumento)}});
    for (int i = 0; i < n.titulos; ++i)
      exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, vlduplicata, vlsaldo) values (1, "
           ":d, :c, 'X', 100, 100)",
           {{"d", n.cd * 10 + i}, {"c", n.cd}});
  }
  // The end of the period goes before its start. Both are plain dates, so the compiler would not
  // notice a swap.
  TModelSaida::GerarContasAReceber(Date::fromCivil(2026, 4, 30), Date::fromCivil(2026, 4, 1));
  for (const Nota& n : notas)
    EXPECT_EQ(num("select count(*) from duplicata where cdempresa = 1 and cdsaida = :c", {{"c", n.cd}}), n.esperado)
        << n.cd;
  // Summed in whole cents to compare as an integer: 33.33 + 33.33 + 33.34 gives 10000.
  EXPECT_EQ(num("select cast(sum(vlduplicata) * 100 as integer) from duplicata where cdempresa = 1 and cdsaida = "
                "9334"),
            10000);
  // The second instalment: 10 April plus 60 days is 9 June, counted from the invoice's own
  // emission and not from the day of the run.
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa = 1 and cdsaida = 9334 and "
                "dtvencimento = '2026-06-09'"),
            1);
}

TEST_F(ModelSaidaTest, SentDocumentsAndDuplicateNumbers) {
  // Saves an invoice whose number equals its code, always in series 5, with the given document
  // model and access key.
  auto gravar = [&](std::int32_t cd, const char* modelo, const std::string& chave) {
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, nudocfiscalicms, nuchavenfe) values (1, :c, :c, "
         "5, :m, :k)",
         {{"c", cd}, {"m", std::string(modelo)}, {"k", chave}});
  };
  gravar(9320, "65", "");
  gravar(9321, "55", "");
  gravar(9322, "55", std::string(44, '3'));
  // Model 65 counts as sent even without a key; model 55 only once it has its access key of 44
  // digits.
  EXPECT_TRUE(TModelSaida::NFEEnviada(9320, 1));
  EXPECT_FALSE(TModelSaida::NFEEnviada(9321, 1));
  EXPECT_TRUE(TModelSaida::NFEEnviada(9322, 1));
  // The first argument is the invoice being checked, then the number and series. Invoice 1 would
  // repeat number 9321 of series 5, but 9321 does not clash with itself, so an existing invoice
  // can be checked again.
  EXPECT_TRUE(TModelSaida::DuplicidadeNotaFiscal(1, 9321, 5));
  EXPECT_FALSE(TModelSaida::DuplicidadeNotaFiscal(9321, 9321, 5));
}

TEST_F(ModelSaidaTest, TheCfopMustFitTheRecipientsState) {
  // State 35 must be the company's state in the fixture, since the message expected below says
  // that both are the same.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf) values (1, 9330, 'LOCAL', 'F', 35)");
  // With tpforncliente 'C' the recipient is the customer, not a supplier.
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, tpforncliente) values (1, 9330, 'VENDA', 'S', "
       "'C')");
  TSaida n;
  notaDb(n, 9330);
  n.cdtpsaida = 9330;
  n.cdcliente = 9330;
  // A CFOP starting with 6 is for operations between states, which does not fit a customer of the
  // same state.
  n.cdcfop = 6102;
  // The check returns the text for the user instead of throwing, and an empty text means accepted.
  // The \r line breaks are part of the message compared.
  EXPECT_EQ(TModelSaida::ConsistirCFOPDestinatario(n),
            "Número de CFOP inválido!\rCliente é da unidade federativa igual da Empresa.\rDigite um número que "
            "comece com 5 ou 7 para continuar.");
  n.cdcfop = 5102;
  EXPECT_EQ(TModelSaida::ConsistirCFOPDestinatario(n), "");
}

}  // namespace

namespace {

// The service codes of a service document: the first item's product's, else,
// on a rental item, its equipment type's, else the invoice type's; neither
// refuses naming what to fill.
TEST_F(ModelSaidaTest, TheServiceCodesComeFromTheProductTheRentedEquipmentOrTheType) {
  // Has neither code, so the search must go on to the rented equipment or to the invoice type.
  produto(9401, "LOCACAO DE ANDAIME");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdnbs, cdlistaservico) values "
       "(1, 9402, 'MONTAGEM', 'S', 1, 112011100, 702)");
  // Type 1 has both codes and type 2 none. A rental item reaches them through its equipment: 21 to
  // 11 to type 1, 22 to 12 to type 2.
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, cdnbs, cdlistaservico) values (1, 1, 113011000, 1901)");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento) values (1, 2)");
  exec("insert into equipamento (cdempresa, cdequipamento, cdtpequipamento) values (1, 11, 1)");
  exec("insert into equipamento (cdempresa, cdequipamento, cdtpequipamento) values (1, 12, 2)");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, cdequipamento, qtitem, qtsaldo) "
       "values (1, 21, 1, 1, 11, 1, 1)");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, cdequipamento, qtitem, qtsaldo) "
       "values (1, 22, 1, 1, 12, 1, 1)");
  // nbs and lista hold either the expected code or, where nothing is filled in, the message of the
  // refusal.
  struct Caso {
    const char* nome;
    std::int32_t cdproduto, cditlocacao, nbsDoTipo, listaDoTipo;
    std::string nbs, lista;
  };
  const std::string semNbs = "Não está preenchido o código NBS no produto ou no tipo de nota fiscal.";
  const std::string semLista =
      "Não está preenchido o código do item da lista de serviço no produto ou no tipo de nota fiscal.";
  // The first case fills in all three sources, so it proves that the product wins; the second
  // drops the product's codes and the equipment type wins over the 999 of the invoice type.
  for (const Caso& c : {Caso{"the product's", 9402, 21, 999, 999, "112011100", "702"},
                        Caso{"the rented equipment type's", 9401, 21, 999, 999, "113011000", "1901"},
                        Caso{"an equipment type without codes: the type's", 9401, 22, 114011000, 1401, "114011000", "1401"},
                        Caso{"no rental: the type's", 9401, 0, 114011000, 1401, "114011000", "1401"},
                        Caso{"nowhere", 9401, 22, 0, 0, semNbs, semLista}}) {
    SCOPED_TRACE(c.nome);
    TSaida s;
    s.cdempresa = 1;
    // The type's codes are read from the object held by the invoice, so no row of tpsaida is
    // needed.
    s.tpsaida.cdnbs = c.nbsDoTipo;
    s.tpsaida.cdlistaservico = c.listaDoTipo;
    TITSaida* it = s.itsaida.New();
    it->cdempresa = 1;
    it->cdproduto = c.cdproduto;
    it->cditlocacao = c.cditlocacao;
    // Turns a refusal into its text, so one comparison serves codes and messages alike. Both
    // returns must be std::string for the return type to be deduced.
    auto ler = [](auto f) {
      try {
        return f();
      } catch (const orvane::core::ValidationError& e) {
        return std::string(e.what());
      }
    };
    // The two codes are read in separate calls, so a refusal of the first does not keep the second
    // from being checked.
    EXPECT_EQ(ler([&] { return TModelSaida::ObterItemNBS(s); }), c.nbs);
    EXPECT_EQ(ler([&] { return TModelSaida::ObterItemListaServico(s); }), c.lista);
  }
}

}  // namespace
