// Invoices built from rentals: the billing invoice from the generate-invoice
// dialog's rental items (daily values, an open return of a partly returned
// item, the rental items' invoiced units and status, one transaction), the
// equipment invoice, and one rental item added to a saved invoice with its
// refusals.
#include <gtest/gtest.h>

#include <string>

#include "invoicing/invoices/controller/saida_novolocacao.h"
#include "invoicing/invoices/model/saida.h"
#include "services/rental/orm/locacao.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;
using orvane::invoicingtest::recusa;
namespace db = orvane::platform::db;
namespace sv = orvane::services;

// The base rows are made once for the suite, while each test adds its own rental items to the one
// contract 71. Item codes start with 711, 712, 713 or 714 by test; a new test needs a range of its
// own to avoid clashing keys.
class NovoLocacaoTest : public NotaFixture {
 protected:
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    // A company whose PIS/COFINS situation 98 takes no rate: the rental items
    // without tax rule get 98 with zero rates. (With the shipped reference
    // rows 98 asks for a rate and the invoice's computation refuses them.)
    exec("update stpis set boaliquota = 'N' where nustpis = '98'");
    exec("update stcofins set boaliquota = 'N' where nustcofins = '98'");
    // Read after the two updates, so that the lists carry the 'N' just written to the tables.
    l->stpis.Ler("");
    l->stcofins.Ler("");
    serie(7101, "01", 0);
    serie(7102, "55", 0);
    // 71: billing invoice of model 01; 72: equipment invoice of model 55.
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
         "cdcfopfuf, boduplicata, bolocacao) values (1, 71, 'LOCACAO', 7101, 'S', 'C', 5949, 6949, 'S', 'S')");
    // Type 71 has boduplicata 'S' and 72 has 'N', while both are rental types. Both customers have
    // cduf 35, and the billing test expects 5949, the cdcfopduf value, instead of 6949.
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
         "cdcfopfuf, boduplicata, bolocacao) values (1, 72, 'REMESSA', 7102, 'S', 'C', 5949, 6949, 'N', 'S')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf) values (1, 7101, 'CLIENTE', 'F', 35)");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf) values (1, 7102, 'OUTRO', 'F', 35)");
    // The two products tell the invoices apart: a billing line carries 7100, the product of the
    // rental type, and an equipment line carries 7190, the product of the equipment itself.
    produto(7100, "LOCACAO DIARIA", 2);
    produto(7190, "BETONEIRA");
    exec("insert into tplocacao (cdempresa, cdtplocacao, nmtplocacao, cdproduto, bodiaria) values (1, 71, 'DIARIA', "
         "7100, 'S')");
    // The value 1500 and the serial number come back in the equipment invoice, as the line's unit
    // price and its additional information.
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdproduto, vlequipamento, nuserie) "
         "values (1, 7190, 'BETONEIRA', 7190, 1500, 'BT-9')");
    // Left without a product so that the equipment invoice has something to refuse.
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento) values (1, 7191, 'SEM PRODUTO')");
    exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao) values (1, 71, 7101, 4, 71)");
  }
  // Rental item `i` of contract 71 in `status`: `qtitem` units rented, `qtsaida` invoiced, total `vltotal`.
  static void item(std::int32_t i, std::int32_t status, std::int32_t qtitem, std::int32_t qtsaida, const char* vltotal,
                   std::int32_t equipamento = 7190) {
    // The balance column gets the rented quantity even when units are already invoiced: 7132 has 2
    // rented, 2 invoiced and 2 in qtsaldo. The unit price is fixed at 1, so a price of 100 on an
    // invoice can't be a copy of it. The total is pasted into the SQL, so it must be a plain
    // number with a point.
    exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, cdequipamento, cddigitado, qtitem, "
         "qtsaldo, qtsaida, vlunitario, vltotal) values (1, :i, 71, :s, :eq, :d, :q, :q, :qs, 1, " +
             std::string(vltotal) + ")",
         {{"i", i}, {"s", status}, {"eq", equipamento}, {"d", std::to_string(i)}, {"q", qtitem}, {"qs", qtsaida}});
  }
  // Each pair is an item code and the quantity to invoice. The header is read from the database,
  // but the items get just these two values in memory, so their rows must first be inserted with
  // `item`.
  static sv::TLocacao locacao(std::initializer_list<std::pair<std::int32_t, std::int32_t>> itens) {
    sv::TLocacao l;
    l.Select(1, 71);
    for (const auto& [cd, qt] : itens) {
      sv::TItLocacao* it = l.ItLocacao.New();
      it->cditlocacao = cd;
      it->qtitem = qt;
    }
    return l;
  }
  static double dbl(const std::string& sql, const db::Params& p = {}) {
    return orvane::persistence::TGetSQL::getDouble(sql, p);
  }
};

TEST_F(NovoLocacaoTest, ABillingInvoiceTakesDailyValuesAndAnOpenReturn) {
  item(7111, 4, 3, 0, "300");
  // A partly returned item: its open return (1 unit, 50.00) is what is billed.
  item(7112, 6, 2, 0, "200");
  // The item is asked for with 2 units below, yet its invoice line must show the return's 1 unit
  // and 50.00.
  exec("insert into locacaodevolucao (cdempresa, cdlocacaodevolucao, cditlocacao, qtitem, vlunitario, vltotal) values "
       "(1, 7112, 7112, 1, 50, 50)");
  sv::TLocacao l = locacao({{7111, 3}, {7112, 2}});
  const std::int32_t cd = TControllerSaidaNovoLocacao::Novo(l, 71, "LOCACAO MARCO", 0, 1, 0);
  // The checks that follow look rows up by this code, so there is no point in going on without
  // one.
  ASSERT_NE(cd, 0);
  // The expected fields stand in the where clause, so the count is 1 only if they all match at
  // once; a 0 does not tell which one differs.
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = :c and nustdocumento = '00' and "
                "cdcliente = 7101 and cdcfop = 5949 and nusaida > 0 and dshistorico = 'LOCACAO MARCO'",
                {{"c", cd}}),
            1);
  // 300.00 over 3 days -> 100.00 a day.
  EXPECT_DOUBLE_EQ(dbl("select vlunitario from itsaida where cdempresa = 1 and cdsaida = :c and cditlocacao = 7111",
                       {{"c", cd}}),
                   100);
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cdsaida = :c and cditlocacao = 7112 and "
                "cdlocacaodevolucao = 7112 and qtitem = 1 and vltotal = 50 and vlunitario = 50 and cdproduto = 7100",
                {{"c", cd}}),
            1);
  // The rental items: invoiced units raised, statuses after invoicing.
  EXPECT_EQ(num("select qtsaida from itlocacao where cdempresa = 1 and cditlocacao = 7111"), 3);
  // Invoicing moves the two items differently: 7111 goes from status 4 to 8, and 7112, partly
  // returned, from 6 to 7.
  EXPECT_EQ(num("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = 7111"), 8);
  EXPECT_EQ(num("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = 7112"), 7);
}

TEST_F(NovoLocacaoTest, AnEquipmentInvoiceBillsTheEquipmentAndWritesNothingOnARefusal) {
  item(7121, 4, 1, 0, "80");
  sv::TLocacao l = locacao({{7121, 1}});
  const std::int32_t cd = TControllerSaidaNovoLocacao::Novo(l, 72, "", 0, 1, 0);
  // The price is the equipment's 1500, not the rental item's 80, and the line stays out of the
  // financial value with 'N'.
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cdsaida = :c and cdproduto = 7190 and "
                "vlunitario = 1500 and bogerafinanceiro = 'N' and dsinfadicional = 'Número de Série: BT-9'",
                {{"c", cd}}),
            1);
  // The document status differs from the billing invoice's '00'; this type uses the series of
  // model 55, the other one that of model 01.
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = :c and nustdocumento = '98'", {{"c", cd}}),
            1);
  // Sending the equipment does not bill the rental, so the item keeps status 4.
  EXPECT_EQ(num("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = 7121"), 4);

  item(7122, 4, 1, 0, "80", 7191);
  // Counted after the first invoice was saved, so the comparison below sees just what the refused
  // call might leave.
  const std::int64_t antes = num("select count(*) from saida where cdempresa = 1");
  sv::TLocacao r = locacao({{7122, 1}});
  EXPECT_EQ(recusa([&] { TControllerSaidaNovoLocacao::Novo(r, 72, "", 0, 1, 0); }),
            "Não está definido o produto no cadstro do equipamento\r7191-SEM PRODUTO.");
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1"), antes);
}

TEST_F(NovoLocacaoTest, ARentalItemAddedToASavedInvoice) {
  item(7131, 4, 2, 0, "120");
  item(7132, 4, 2, 2, "120");
  sv::TLocacao l = locacao({{7131, 1}});
  // Brings the row down to the 1 unit being invoiced, so the first invoice covers the whole item;
  // raising it to 3 afterwards opens a balance of 3 - 1 = 2.
  exec("update itlocacao set qtitem = 1 where cdempresa = 1 and cditlocacao = 7131");
  const std::int32_t cd = TControllerSaidaNovoLocacao::Novo(l, 71, "", 0, 1, 0);
  exec("update itlocacao set qtitem = 3 where cdempresa = 1 and cditlocacao = 7131");
  // 3 rented, 1 invoiced: 2 more go on the invoice.
  TModelSaida::adicionarcditlocacao(cd, 7131);
  // The added units get a line of their own instead of raising the quantity of the first one.
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 2);
  // The 1 unit of the first invoice plus the 2 added.
  EXPECT_EQ(num("select qtsaida from itlocacao where cdempresa = 1 and cditlocacao = 7131"), 3);

  // Refusals and the no-balance information (nothing written).
  EXPECT_EQ(recusa([&] { TModelSaida::adicionarcditlocacao(7999, 7131); }), "Nota Fiscal inexistente.");
  EXPECT_EQ(recusa([&] { TModelSaida::adicionarcditlocacao(cd, 7998); }), "Item 7998 de locação inexistente.");
  // Sets the invoice's customer apart from the contract's 7101. It is put back afterwards, since
  // the no-balance call below would otherwise meet this refusal.
  exec("update saida set cdcliente = 7102 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  EXPECT_EQ(recusa([&] { TModelSaida::adicionarcditlocacao(cd, 7131); }),
            "Código do cliente (7101) na locação diferente do código do cliente (7102) na nota fiscal.");
  exec("update saida set cdcliente = 7101 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  // Drops earlier messages so that the count of one below belongs to this call. The OK is queued
  // beforehand because the message appears while the call is running.
  s->person.clear();
  s->person.answer(orvane::core::ButtonOk);
  // Item 7132 has 2 rented and 2 invoiced, so 2 - 2 leaves nothing to add: the call informs and
  // returns instead of refusing.
  TModelSaida::adicionarcditlocacao(cd, 7132);
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages().back().text, "Equipamento 7132 de locação 71 não possui saldo para faturar.");
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 2);
}

// The invoice's receivables are made anew when a rental item is added: one
// whose bank slip was printed, or that a bank collection holds, stops it before
// anything is written.
TEST_F(NovoLocacaoTest, ARentalItemIsNotAddedOverReceivablesAlreadyOut) {
  item(7141, 4, 2, 0, "120");
  sv::TLocacao l = locacao({{7141, 1}});
  exec("update itlocacao set qtitem = 1 where cdempresa = 1 and cditlocacao = 7141");
  const std::int32_t cd = TControllerSaidaNovoLocacao::Novo(l, 71, "", 0, 1, 0);
  // Leaves 2 units to invoice, so a missing balance cannot be what stops the calls below.
  exec("update itlocacao set qtitem = 3 where cdempresa = 1 and cditlocacao = 7141");
  // The receivable is written by hand with cdsetboleto filled, which is the mark the first refusal
  // reads.
  exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, vlduplicata, cdsetboleto) values "
       "(1, 7941, :c, '7941', 120, 1)",
       {{"c", cd}});
  EXPECT_EQ(recusa([&] { TModelSaida::adicionarcditlocacao(cd, 7141); }),
            "Contas a receber 7941 já foi gerado o boleto.");
  // Clears the slip mark so that the second call gets past that check and reaches the one on the
  // collection.
  exec("update duplicata set cdsetboleto = null where cdempresa = 1 and cdduplicata = 7941");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values "
       "(1, 7941, 79, 7941, '7941')");
  EXPECT_EQ(recusa([&] { TModelSaida::adicionarcditlocacao(cd, 7141); }),
            "Contas a receber 7941 está na cobrança 79.\rRetire-o da cobrança para poder continuar.");
  // After both refusals the invoice still has its one line, the receivable inserted above is still
  // there, and the invoiced quantity is still the 1 of the first invoice.
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 1);
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 1);
  EXPECT_EQ(num("select qtsaida from itlocacao where cdempresa = 1 and cditlocacao = 7141"), 1);
}

}  // namespace
