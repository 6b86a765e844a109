// The invoice controller's services against the database: production-book
// stock entries, the unsent-document warning, the commission of the open
// invoice; and the model's returned-quantity routines of a period.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "core/errors.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "invoicing/invoices/model/saida.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::core::Date;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;

// Invoices built by notaDb are issued on 2026-03-10 unless a test changes the date. The tests that
// run over a period use months that do not overlap, so a new test needs a free month and free
// codes, or the period routines will pick up its rows too.
class ServicosTest : public NotaFixture {
 protected:
  // This static hides the fixture's own and gtest calls only the most derived one, so the base
  // setup has to be called here, and first, before produto and flagCfop write to the database.
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    produto(9600, "PRODUZIDO");
    flagCfop(5102, "bolivroproducao", "S");
  }
  static void movimento(std::int32_t cdmovto, std::int32_t cditsaida, std::int32_t cdproduto, double qt) {
    exec("insert into movto (cdempresa, cdmovto, cdtpmovto, cditsaida) values (1, :m, 2, :i)",
         {{"m", cdmovto}, {"i", cditsaida}});
    exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, :m, :m, :p, :q)",
         {{"m", cdmovto}, {"p", cdproduto}, {"q", qt}});
  }
  // Sums the quantity over every move of the item. With no line the SQL sum is null, the value
  // holds no double, and -1 comes back, so a missing move cannot be mistaken for a quantity of
  // zero.
  static double qtMovto(std::int32_t cditsaida) {
    const orvane::core::Value v = orvane::persistence::TGetSQL::scalar(
        "select sum(im.qtitem) from movto m join itmovto im on im.cdempresa = m.cdempresa and im.cdmovto = m.cdmovto "
        "where m.cdempresa = 1 and m.cditsaida = :i",
        {{"i", cditsaida}});
    const auto* d = std::get_if<double>(&v);
    return d ? *d : -1;
  }
};

TEST_F(ServicosTest, ProductionEntriesReplaceOnlyTheMovesWhoseWholeQuantityDiffers) {
  TSaida n;
  notaDb(n, 9601);
  // The items stand for three cases: a move that agrees, a move that differs, and a quantity below
  // one whole unit. Only the first two get a move beforehand.
  itemDb(n, 96011, 9600).qtitem = 10;
  itemDb(n, 96012, 9600).qtitem = 10;
  itemDb(n, 96013, 9600).qtitem = 0.3;
  n.InsertTudo(false);
  movimento(96011, 96011, 9600, 10);
  movimento(96012, 96012, 9600, 9);
  // No production-book row exists yet, so the answer is no although the item already has a stock
  // move.
  EXPECT_FALSE(TControllerSaidaServicos::NotaFiscalFazParteLivroProducao("9601"));
  ASSERT_TRUE(TControllerSaidaServicos::EntradaProduto("9601", 2));
  // 10 against 10: the same move.
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1 and cditsaida = 96011 and cdmovto = 96011"), 1);
  // 10 against 9: a new move of type 2, two days before the issue date, of 10.
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1 and cdmovto = 96012"), 0);
  EXPECT_EQ(num("select count(*) from itmovto where cdempresa = 1 and cdmovto = 96012"), 0);
  // The sum runs over all the item's moves, so 10 also proves the replacement: had the old move of
  // 9 stayed beside the new one, it would be 19.
  EXPECT_DOUBLE_EQ(qtMovto(96012), 10);
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1 and cditsaida = 96012 and cdtpmovto = 2 and "
                "dtemissao = '2026-03-08'"),
            1);
  EXPECT_EQ(num("select count(*) from itmovto im join movto m on m.cdempresa = im.cdempresa and m.cdmovto = "
                "im.cdmovto where m.cdempresa = 1 and m.cditsaida = 96012 and im.cdproduto = 9600 and im.cddigitado = "
                "'9600'"),
            1);
  // 0.3 is 0 whole units, as the missing move: none created.
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1 and cditsaida = 96013"), 0);
  // A second run changes nothing.
  const auto movtos = num("select count(*) from movto where cdempresa = 1");
  // The same work chosen by period instead of by invoice code. This call takes the start date
  // first, unlike the TModelSaida period routines used below, which take the end date first.
  ASSERT_TRUE(TControllerSaidaServicos::EntradaProdutoData(Date::fromCivil(2026, 3, 1), Date::fromCivil(2026, 3, 31), 2));
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1"), movtos);

  // This book row refers to the stock line (cditmovto), the one a few lines below to the invoice
  // item (cditsaida). The two queries look at different links: after the first insert only the
  // stock-entry question is true, and the invoice question turns true with the second.
  exec("insert into itlivro (cdempresa, cditlivro, cdlivro, cditmovto) values (1, 96011, 1, 96011)");
  EXPECT_TRUE(TControllerSaidaServicos::EntradaEstoqueNotaFazParteLivroProducao("9601"));
  EXPECT_FALSE(TControllerSaidaServicos::NotaFiscalFazParteLivroProducao("9601"));
  exec("insert into itlivro (cdempresa, cditlivro, cdlivro, cditsaida) values (1, 96012, 1, 96012)");
  EXPECT_TRUE(TControllerSaidaServicos::NotaFiscalFazParteLivroProducao("9601"));
}

TEST_F(ServicosTest, UnsentWarningAsksOnlyAboutTheFirstStatusWithInvoices) {
  // Two invoices of status 98 and one of 99 in the same month: the message must count 2, not 3,
  // and no second question may follow for the 99.
  for (auto [cd, st] : {std::pair{9611, "98"}, std::pair{9612, "99"}, std::pair{9613, "98"}}) {
    TSaida n;
    notaDb(n, cd);
    n.dtemissao = Date::fromCivil(2025, 7, 10);
    n.nustdocumento = st;
    n.InsertTudo(false);
  }
  // The messages are recorded in the session, so earlier ones are dropped before counting. The
  // answer is queued ahead because the question is asked while the call is running.
  s->person.clear();
  s->person.answer(orvane::core::ButtonYes);
  std::vector<std::string> vistos;
  ASSERT_TRUE(TControllerSaidaServicos::VerificarNFEStatus(
      Date::fromCivil(2025, 7, 1), Date::fromCivil(2025, 7, 31),
      [&](const std::string& st, Date, Date, const std::string& caption) { vistos.push_back(st + "|" + caption); }));
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages()[0].text, "Existe(m) 2 nota(s) não enviada.\rDeseja visualizar?");
  ASSERT_EQ(vistos.size(), 1u);
  // The callback's caption is the first line of the message, without the question after the
  // carriage return.
  EXPECT_EQ(vistos[0], "98|Existe(m) 2 nota(s) não enviada.");
  // Another period: none.
  s->person.clear();
  // The callback may be left out. With no invoice to report the result is false and nobody is
  // asked anything.
  EXPECT_FALSE(TControllerSaidaServicos::VerificarNFEStatus(Date::fromCivil(2025, 8, 1), Date::fromCivil(2025, 8, 31)));
  EXPECT_TRUE(s->person.messages().empty());
}

TEST_F(ServicosTest, OpenInvoiceCommissionRoundsByTheFlagAndCountsEveryItem) {
  // This invoice is never stored: the routine works on the items in memory and writes its results
  // back to them and to the total.
  TSaida n;
  n.prcomissao = 5;
  TITSaida* a = n.itsaida.New();
  a->bocomissao = "S";
  // 5 % of 10.10 is 0.505, exactly half a cent, so the flag shows in the result: \"S\" gives 0.51
  // and \"N\" gives 0.50.
  a->vltotal = C("10.10");
  TITSaida* b = n.itsaida.New();
  b->bocomissao = "N";
  b->vltotal = C("1000");
  // An item without commission is not recalculated but still counts in the invoice's total: 0.51 +
  // 7.00 = 7.51.
  b->vlcomissao = C("7");
  ASSERT_TRUE(TControllerSaidaServicos::RecalcularComissao(n, "S"));
  EXPECT_EQ(a->vlcomissao, C("0.51"));
  EXPECT_EQ(b->vlcomissao, C("7"));
  EXPECT_EQ(n.vlcomissao, C("7.51"));
  // Run again on the same object, the total is built anew and not added to the earlier one: 0.50 +
  // 7.00 = 7.50.
  TControllerSaidaServicos::RecalcularComissao(n, "N");
  EXPECT_EQ(a->vlcomissao, C("0.50"));
  EXPECT_EQ(n.vlcomissao, C("7.50"));
}

TEST_F(ServicosTest, ReturnControlSumsTheReceiptItemsAndSkipsStatus05) {
  flagCfop(5102, "boretorno", "S");
  exec("insert into entrada (cdempresa, cdentrada) values (1, 9630)");
  // Both invoices get the same item and the same receipts, so the status is the only thing that
  // can make their results differ.
  for (auto [cd, st] : {std::pair{9631, "00"}, std::pair{9632, "05"}}) {
    TSaida n;
    notaDb(n, cd);
    n.dtemissao = Date::fromCivil(2025, 9, 10);
    n.nudocfiscalicms = "55";
    n.nustdocumento = st;
    itemDb(n, cd * 10 + 1, 9600).qtitem = 5;
    n.InsertTudo(false);
    // Two receipt lines point at the same invoice item, cd * 10 + 1, with quantities 2 and 3;
    // their sum, 5, is the returned quantity expected. The receipt lines' own codes end in 1 and
    // 2.
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, cditsaida) values (1, :a, "
         "9630, 9600, 2, :i)",
         {{"a", cd * 10 + 1}, {"i", cd * 10 + 1}});
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, cditsaida) values (1, :a, "
         "9630, 9600, 3, :i)",
         {{"a", cd * 10 + 2}, {"i", cd * 10 + 1}});
  }
  try {
    // The end date comes first and the start date second, so the empty one here is the start.
    // ADD_FAILURE catches the case where the call returns without throwing.
    TModelSaida::AjustarControleRetorno(Date::fromCivil(2025, 9, 30), Date());
    ADD_FAILURE();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Data inicial é um campo obrigatório.");
  }
  ASSERT_TRUE(TModelSaida::AjustarControleRetorno(Date::fromCivil(2025, 9, 30), Date::fromCivil(2025, 9, 1)));
  // A null quantity is read as 0, so the invoice of status 05 passes whether its column was left
  // empty or holds zero.
  auto qt = [&](std::int32_t i) {
    return orvane::persistence::TGetSQL::getDouble("select coalesce(qtentrada, 0) from itsaida where cdempresa = 1 and "
                                                   "cditsaida = :i",
                                                   {{"i", i}});
  };
  EXPECT_DOUBLE_EQ(qt(96311), 5);
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = 9631 and boretorno = 'S'"), 1);
  EXPECT_DOUBLE_EQ(qt(96321), 0);
  // The test stores nothing under 9699; with nothing to adjust the routine answers false.
  EXPECT_FALSE(TModelSaida::AjustarQtEntrada(9699));
}

TEST_F(ServicosTest, RealCostFollowsTheItemsOfInvoicesLeavingInThePeriod) {
  // Inside the period by exit date (issued before it), and one leaving after it.
  for (auto [cd, saida] : {std::pair{9641, Date::fromCivil(2025, 10, 5)}, std::pair{9642, Date::fromCivil(2025, 11, 2)}}) {
    TSaida n;
    notaDb(n, cd);
    // Both invoices are issued in September, outside the period asked for, and differ only in the
    // exit date. A filter on the issue date would leave 96411 at its old cost.
    n.dtemissao = Date::fromCivil(2025, 9, 28);
    n.dtsaida = saida;
    TITSaida& it = itemDb(n, cd * 10 + 1, 9600);
    // The quantity is 2 while the expected cost is 100.00, so the cost is that of the whole line
    // and is not divided into units.
    it.qtitem = 2;
    it.vltotal = C("100.00");
    it.vlfrete = C("10.00");
    it.vldesconto = C("5.00");
    it.vlipi = C("7.00");
    it.vlicms = C("12.00");
    it.borecuperaicms = "S";
    it.vlcustoreal = C("1.00");
    n.InsertTudo(false);
    // Sets the starting cost directly in the row, whatever the insert stored there. A 1 read back
    // later therefore means the routine did not touch the item.
    exec("update itsaida set vlcustoreal = 1 where cdempresa = 1 and cditsaida = :i", {{"i", cd * 10 + 1}});
  }
  // std::tuple deduces const char* for both texts in spite of their different lengths, so the two
  // entries have one type and the loop's initializer list compiles. In each entry the end date
  // comes first.
  for (auto [fim, inicio, texto] :
       {std::tuple{Date::fromCivil(2025, 10, 31), Date(), "Data inicial é um campo obrigatório."},
        std::tuple{Date(), Date::fromCivil(2025, 10, 1), "Data final é um campo obrigatório."}}) {
    try {
      TModelSaida::AjustarCustoReal(fim, inicio);
      ADD_FAILURE() << texto;
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_STREQ(e.what(), texto);
    }
  }
  ASSERT_TRUE(TModelSaida::AjustarCustoReal(Date::fromCivil(2025, 10, 31), Date::fromCivil(2025, 10, 1)));
  auto custo = [&](std::int32_t i) {
    return orvane::persistence::TGetSQL::getDouble(
        "select vlcustoreal from itsaida where cdempresa = 1 and cditsaida = :i", {{"i", i}});
  };
  // 100 + 10 - 5 + 7 (IPI not recovered) - 12 (ICMS recovered).
  EXPECT_DOUBLE_EQ(custo(96411), 100.0);
  EXPECT_DOUBLE_EQ(custo(96421), 1.0);
}

}  // namespace

namespace {

using namespace orvane::invoicing;
using orvane::core::Date;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;

// A title is settled by following its payment type (cdtpag) to a collection type and from there to
// an account. The rows below cover each outcome: payment type 1 has a complete collection type, 2
// has one without account, 3 has one without and one with account, and 4 has no collection type at
// all.
class BaixaNfceTest : public NotaFixture {
 protected:
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
         "values (1, 1, 1, 2, 'CAIXA', '2026-02-28', 0, 0)");
    exec("insert into tpcobranca (cdempresa, cdtpcobranca, cdconta, cdtpag, cdmovimentacao) values (1, 1, 1, 1, 201)");
    exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag, cdmovimentacao) values (1, 2, "
         "'CHEQUE', 2, 201)");
    // Two types of the credit card: the first without its account, the second complete.
    exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag) values (1, 3, 'CARTAO', 3)");
    exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdconta, cdtpag, cdmovimentacao) values (1, "
         "4, 'CARTAO CAIXA', 1, 3, 201)");
  }
  // Adds an open receivable to the invoice in memory; InsertTudo stores it later. Call it after
  // notaDb, since it copies the invoice's code and issue date. The title's number is its code as
  // text, which the settlement check looks for in nubaixa.
  static orvane::finance::TDuplicata& titulo(TSaida& n, std::int32_t cd, const char* v, std::int32_t cdtpag,
                                             Date vencimento) {
    auto* d = n.duplicata.New();
    d->cdempresa = 1;
    d->cdduplicata = cd;
    d->nuduplicata = std::to_string(cd);
    d->cdsaida = n.cdsaida;
    d->cdstduplicata = 1;
    d->cdtpag = cdtpag;
    d->vlduplicata = d->vlsaldo = C(v);
    d->dtemissao = n.dtemissao;
    d->dtvencimento = vencimento;
    return *d;
  }
};

TEST_F(BaixaNfceTest, CashTitlesAreSettledOnTheCollectionTypesAccountAndLaterOnesLeftOpen) {
  TSaida n;
  notaDb(n, 9640);
  n.nudocfiscalicms = "65";
  // \"Today\" is the invoice's issue date, 2026-03-10, and not the clock's, so the result does not
  // depend on the day the test runs.
  const Date hoje = n.dtemissao;
  titulo(n, 96401, "100", 1, hoje);
  titulo(n, 96402, "50", 1, Date::fromCivil(2026, 4, 10));
  // Payment types 2 and 4 each have two titles due today (96403 and 96407, 96405 and 96406). Four
  // titles fail for want of a link but only two messages may appear, one per type.
  titulo(n, 96403, "30", 2, hoje);
  titulo(n, 96404, "20", 3, hoje);
  titulo(n, 96405, "15", 4, hoje);
  titulo(n, 96406, "5", 4, hoje);
  titulo(n, 96407, "8", 2, hoje);
  n.InsertTudo(false);
  s->person.clear();
  // The result is true as soon as something could be settled: here two of the seven titles are,
  // and five stay open.
  ASSERT_TRUE(TModelSaida::BaixaAutomaticaNFCe(n));
  EXPECT_EQ(num("select count(*) from baixa where cdempresa = 1 and cdduplicata = 96401 and cdtpbaixa = 1 and "
                "nubaixa = '96401' and vlbaixa = 100 and vlliquido = 100 and dtbaixa = '2026-03-10' and dtapuracao = "
                "'2026-03-10'"),
            1);
  // The settlement points to its bank movement through cdmovbancario. Account 1 and movement type
  // 201 come from the collection type, and the amount enters as a credit not yet reconciled.
  EXPECT_EQ(num("select count(*) from movbancario m join baixa b on b.cdempresa = m.cdempresa and b.cdmovbancario = "
                "m.cdmovbancario where b.cdduplicata = 96401 and m.cdconta = 1 and m.cdmovimentacao = 201 and "
                "m.cdnatureza = 'C' and m.vldeposito = 100 and m.boconciliado = 'N'"),
            1);
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa = 1 and cdduplicata = 96401 and vlsaldo = 0 and "
                "cdstduplicata = 2"),
            1);
  // 96402 has a complete link and stays open only because it falls due in April; the other four
  // lack a link.
  EXPECT_EQ(num("select count(*) from baixa where cdempresa = 1 and cdduplicata in (96402, 96403, 96405, 96406, "
                "96407)"),
            0);
  // The card title on the type that has its account.
  EXPECT_EQ(num("select count(*) from duplicata where cdduplicata = 96404 and vlsaldo = 0"), 1);
  // Each missing link told once, naming what lacks it.
  ASSERT_EQ(s->person.messages().size(), 2u);
  EXPECT_EQ(s->person.messages()[0].text,
            "Não foi possível fazer a baixa automática do contas a receber\rporque não tem a vinculação da conta com o "
            "tipo de cobrança.\rTipo de cobrança: 2 - CHEQUE");
  // A different gap from the one before: payment type 4 has no collection type, so the message
  // names the payment type instead.
  EXPECT_EQ(s->person.messages()[1].text,
            "Não foi possível fazer a baixa automática do contas a receber\rporque não tem a vinculação do tipo de "
            "cobrança com o tipo de pagamento.\rTipo de pagamento: 4 - CARTÃO DE DÉBITO");
  // An invoice of another model is not settled.
  TSaida outra;
  // This invoice is left unstored: the answer false is expected from its model, 55 instead of 65,
  // although its title has payment type 1, due on the issue date.
  notaDb(outra, 9641);
  outra.nudocfiscalicms = "55";
  titulo(outra, 96411, "10", 1, outra.dtemissao);
  EXPECT_FALSE(TModelSaida::BaixaAutomaticaNFCe(outra));
}

}  // namespace

namespace {

using namespace orvane::invoicing;
using orvane::invoicingtest::NotaFixture;

class NfePreparoTest : public NotaFixture {};

TEST_F(NfePreparoTest, TheNumericCodeIsDrawnOnceWithEightDigitsAndNotTheNumber) {
  TSaida n;
  notaDb(n, 9650);
  // The invoice number has eight digits itself, so it would pass the range checks; only the
  // comparison further down tells it from a drawn code.
  n.nusaida = 12345678;
  n.InsertTudo(false);
  TModelSaida::AtualizarDadosSaidaParaNFE(n);
  EXPECT_GT(n.cnf, 0);
  EXPECT_LE(n.cnf, 99999999);
  EXPECT_NE(n.cnf, n.nusaida);
  EXPECT_FALSE(n.verproc.empty());
  EXPECT_EQ(num("select cnf from saida where cdempresa = 1 and cdsaida = 9650"), n.cnf);
  const std::int32_t antes = n.cnf;
  // The code is part of the NF-e access key, so preparing an invoice again must keep the one it
  // has; a new draw would change the key.
  TModelSaida::AtualizarDadosSaidaParaNFE(n);
  EXPECT_EQ(n.cnf, antes);
  // Codes drawn for many invoices differ (a generator, not a constant).
  std::set<std::int32_t> codigos;
  for (int i = 0; i < 20; ++i) {
    TSaida m;
    m.nusaida = 1;
    m.verproc = "1";
    TModelSaida::AtualizarDadosSaidaParaNFE(m);
    codigos.insert(m.cnf);
  }
  // Random draws may repeat, so the test accepts up to four repetitions among the 20 and still
  // fails for a constant.
  EXPECT_GT(codigos.size(), 15u);
}

// A plain TEST: the function turns one text into another and needs neither the database nor the
// fixture.
TEST(TratarDataEmissaoNFSEXML, DatesTurnedAndTheTaxIdElementsRenamed) {
  const std::string r = TModelSaida::TratarDataEmissaoNFSEXML(
      "<ConsultarNfseServicoPrestadoResposta><ListaNfse><CompNfse><Nfse><DataEmissao>25/03/2024</DataEmissao>"
      "<Outra>2024-03-25T10:00:00</Outra><DataEmissao>2024-03-25T10:00:00</DataEmissao>"
      "<DataEmissao>25-03-2024</DataEmissao><CNPJ obs=\"CNPJ\">CPF e CNPJ</CNPJ><CPF>1</CPF>"
      "<IdentificacaoCNPJ>2</IdentificacaoCNPJ></Nfse></CompNfse></ListaNfse>"
      "</ConsultarNfseServicoPrestadoResposta>");
  EXPECT_EQ(r.find("<ConsultarNfseServicoPrestadoResposta><ListaNfse>"), std::string::npos) << r;
  // The day and year change places but the separator stays: 25/03/2024 becomes 2024/03/25 and
  // 25-03-2024 becomes 2024-03-25. A date already in year order, with its time, is left as it is.
  EXPECT_NE(r.find("<DataEmissao>2024/03/25</DataEmissao>"), std::string::npos) << r;
  EXPECT_NE(r.find("<DataEmissao>2024-03-25T10:00:00</DataEmissao>"), std::string::npos) << r;
  EXPECT_NE(r.find("<DataEmissao>2024-03-25</DataEmissao>"), std::string::npos) << r;
  // Only element names are renamed, including names that merely end in CNPJ; the same letters in
  // an attribute value or in the text are kept.
  EXPECT_NE(r.find("<Cnpj obs=\"CNPJ\">CPF e CNPJ</Cnpj>"), std::string::npos) << r;
  EXPECT_NE(r.find("<Cpf>1</Cpf>"), std::string::npos) << r;
  EXPECT_NE(r.find("<IdentificacaoCnpj>2</IdentificacaoCnpj>"), std::string::npos) << r;
  // A national NFS-e is read by its schema's names: nothing renamed.
  const std::string nacional =
      "<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\"><infNFSe><emit><CNPJ>12345678000195</CNPJ>"
      "</emit><DPS><infDPS><toma><CPF>11144477735</CPF></toma></infDPS></DPS></infNFSe></NFSe>";
  EXPECT_EQ(TModelSaida::TratarDataEmissaoNFSEXML(nacional), nacional);
}

}  // namespace

namespace {

using namespace orvane::invoicing;
using orvane::core::Date;
using orvane::invoicingtest::NotaFixture;

class XmlStoreTest : public NotaFixture {
 protected:
  static void nota(std::int32_t cd, const char* chave = "") {
    TSaida n;
    notaDb(n, cd);
    n.dtemissao = Date::fromCivil(2025, 10, 10);
    n.nuchavenfe = chave;
    n.InsertTudo(false);
  }
  // Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
  // string, so a missing file fails the comparison instead of throwing.
  static std::string ler(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

TEST_F(XmlStoreTest, MigrationCopiesTheOldColumnsOnceEachWithItsOwnCode) {
  nota(9660);
  exec("update saida set dsxml = 'A1', dsxmlcancel = 'C1' where cdempresa = 1 and cdsaida = 9660");
  nota(9661);
  exec("update saida set dsxml = 'A2', dsxmlcancel = 'C2' where cdempresa = 1 and cdsaida = 9661");
  // This invoice already has a row of kind 3 before the migration, which makes its two old columns
  // behave differently: dsxml goes to kind 1 and dsxmlcancel to kind 2, each with its own
  // condition.
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9661, 3, "S2", false);
  ASSERT_TRUE(TModelSaida::AtualizarXML(Date::fromCivil(2025, 10, 31), Date::fromCivil(2025, 10, 1)));
  EXPECT_EQ(orvane::einvoice::TModelSaidaXML::dsxml(9660, 1), "A1");
  EXPECT_EQ(orvane::einvoice::TModelSaidaXML::dsxml(9660, 2), "C1");
  EXPECT_EQ(num("select count(distinct cdsaidaxml) from saidaxml where cdempresa = 1 and cdsaida = 9660"), 2);
  // A stored row of any kind: no kind-1 copy; no kind-2 row: the copy.
  EXPECT_EQ(orvane::einvoice::TModelSaidaXML::dsxml(9661, 1), "");
  EXPECT_EQ(orvane::einvoice::TModelSaidaXML::dsxml(9661, 2), "C2");
  // The migration can be repeated: a second run over the same month must find the copies and add
  // no row.
  const auto linhas = num("select count(*) from saidaxml where cdempresa = 1");
  ASSERT_TRUE(TModelSaida::AtualizarXML(Date::fromCivil(2025, 10, 31), Date::fromCivil(2025, 10, 1)));
  EXPECT_EQ(num("select count(*) from saidaxml where cdempresa = 1"), linhas);
  // The store keeps an existing row unless told to replace it.
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9661, 3, "S3", false);
  EXPECT_EQ(orvane::einvoice::TModelSaidaXML::dsxml(9661, 3), "S2");
  // Another company's row of the same invoice code is never read, replaced
  // or deleted; a replacement takes a new code.
  exec("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, tsinclusao, "
       "dsxml) values (2, 1, 3, 9661, 1, 1, current_timestamp, 'OUTRA')");
  const auto antes = num("select cdsaidaxml from saidaxml where cdempresa = 1 and cdsaida = 9661 and cdtpsaidaxml = 3");
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9661, 3, "S3", true);
  EXPECT_EQ(orvane::einvoice::TModelSaidaXML::dsxml(9661, 3), "S3");
  EXPECT_NE(num("select cdsaidaxml from saidaxml where cdempresa = 1 and cdsaida = 9661 and cdtpsaidaxml = 3"), antes);
  // Duplicate rows of one kind all go.
  exec("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, tsinclusao, "
       "dsxml) values (1, 999999, 3, 9661, 1, 1, current_timestamp, 'S4')");
  orvane::einvoice::TModelSaidaXML::ExcluirEnviado(9661, 3);
  EXPECT_EQ(orvane::einvoice::TModelSaidaXML::dsxml(9661, 3), "");
  EXPECT_EQ(num("select count(*) from saidaxml where cdempresa = 1 and cdsaida = 9661 and cdtpsaidaxml = 3"), 0);
  EXPECT_EQ(num("select count(*) from saidaxml where cdempresa = 2 and cdsaida = 9661"), 1);
  // Deleting where nothing is left is accepted without an error.
  orvane::einvoice::TModelSaidaXML::ExcluirEnviado(9661, 3);
  // Removes the row of company 2, which the deletions above rightly left in place.
  exec("delete from saidaxml where cdempresa = 2 and cdsaida = 9661");
}

TEST_F(XmlStoreTest, ExportWritesTheCancellationAnswerFirstInBlocksOf1500) {
  const std::string chave = "35251012345678000195550010000096701000096701";
  nota(9670, chave.c_str());
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9670, 1, "<autorizada/>", false);
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9670, 2, "<cancelada/>", false);
  // \"123\" is not a 44-character access key, so the file is named after the invoice's number and
  // issue date. The key with letters further down has the full length and does name its file.
  nota(9671, "123");
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9671, 1, "<so-autorizada/>", false);
  nota(9672);  // nothing stored
  const std::string alfanumerica = "35251012ABC34501DE35550010000096731000096731";
  nota(9673, alfanumerica.c_str());
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9673, 1, "<alfanumerica/>", false);
  std::vector<std::int64_t> codigos{9670, 9671, 9672, 9673};
  // Fills the list with codes that have no invoice up to 3001, one more than two full blocks, so
  // the last block holds a single code.
  for (std::int64_t c = 1; codigos.size() < 3001; ++c) codigos.push_back(100000 + c);
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto pasta = std::filesystem::temp_directory_path() / ("orvane-xml-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  std::vector<std::size_t> blocos;
  ASSERT_TRUE(TControllerSaidaServicos::Exportarxml(pasta, codigos, &blocos));
  EXPECT_EQ(blocos, (std::vector<std::size_t>{1500, 1500, 1}));
  // Both kinds are stored for 9670 under the same key; the file holds the cancellation and not the
  // authorised document.
  EXPECT_EQ(ler(pasta / (chave + ".xml")), "<cancelada/>");
  EXPECT_EQ(ler(pasta / "NF 9671 - Emissao 10-10-2025.xml"), "<so-autorizada/>");
  EXPECT_EQ(ler(pasta / (alfanumerica + ".xml")), "<alfanumerica/>");
  // Exactly three files: neither 9672, which has nothing stored, nor the codes without an invoice
  // leave an empty one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 3);
  std::filesystem::remove_all(pasta);
  // The folder is already gone here, yet this is a plain false: with no document to write, no file
  // is opened.
  EXPECT_FALSE(TControllerSaidaServicos::Exportarxml(pasta, {9672}));
  // A folder that is gone: told, not reported as exported.
  try {
    TControllerSaidaServicos::Exportarxml(pasta, {9670});
    ADD_FAILURE() << "a file not written counts as exported";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo " + (pasta / (chave + ".xml")).string() + ".");
  }
  EXPECT_FALSE(std::filesystem::exists(pasta));
}

}  // namespace

namespace {

using namespace orvane::invoicing;
using orvane::core::Date;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;

class CorrigirXmlTest : public NotaFixture {
 protected:
  // The amounts are passed as text and put in unchanged, so a test can also build an item whose
  // value is not a number.
  static std::string det(int n, const char* vprod, const char* vicms) {
    return std::string("<det nItem=\"") + std::to_string(n) + "\"><prod><cProd>1</cProd><xProd>P</xProd><vProd>" +
           vprod + "</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vICMS>" + vicms +
           "</vICMS></ICMS00></ICMS></imposto></det>";
  }
  // Every document carries the same key whichever invoice it is stored for; what ties it to an
  // invoice is the code given to AdicionarEnviado.
  static std::string nfe(const std::string& dets) {
    return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" "
           "Id=\"NFe35251012345678000195550010000096801000096801\">" +
           dets + "</infNFe></NFe></nfeProc>";
  }
  // Item codes are cd * 10 + i and the item numbers run from 1. The items keep the total itemDb
  // gives them, 100, which the checks below use as the sign of an untouched item.
  static void nota(std::int32_t cd, int itens) {
    TSaida n;
    notaDb(n, cd);
    n.dtemissao = Date::fromCivil(2025, 11, 10);
    for (int i = 1; i <= itens; ++i) itemDb(n, cd * 10 + i, 9600 + 0).nitem = i;
    n.InsertTudo(false);
  }
  // A column name cannot be bound as a parameter, so it is joined into the text; pass only names
  // written in the test.
  static orvane::core::Currency valor(const char* col, std::int32_t cditsaida) {
    return orvane::persistence::TGetSQL::getCurr(std::string("select ") + col +
                                                     " from itsaida where cdempresa = 1 and cditsaida = :c",
                                                 {{"c", cditsaida}});
  }
};

TEST_F(CorrigirXmlTest, ItemsTakeTheDocumentsValuesByNumberAndMismatchesAreListed) {
  produto(9600, "P");
  nota(9680, 2);
  // The document lists item 2 before item 1, so pairing by position instead of by nItem would swap
  // the amounts.
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9680, 1, nfe(det(2, "20.50", "3.69") + det(1, "10.25", "1.23")),
                                                     false);
  nota(9681, 2);  // cancelled: untouched
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9681, 1, nfe(det(1, "1", "1") + det(2, "2", "2")), false);
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9681, 2, "<cancelada/>", false);
  nota(9682, 2);  // one document item only: skipped and listed
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9682, 1, nfe(det(1, "5", "5")), false);
  nota(9683, 2);  // a value that is no number: nothing of it written, listed with the reason
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9683, 1, nfe(det(1, "7", "7") + det(2, "8,x", "8")), false);
  nota(9684, 1);  // cut short
  // 120 characters end inside the Id attribute, before the first item, so the text is not
  // well-formed XML.
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(9684, 1, nfe(det(1, "9", "9")).substr(0, 120), false);
  nota(9685, 2);  // a repeated item number: the document does not pair one to one
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(
      9685, 1, nfe(det(1, "3", "3") + det(2, "4", "4") + det(2, "5", "5")), false);
  s->person.clear();
  std::vector<std::int64_t> puladas;
  ASSERT_TRUE(TModelSaida::CorrigirVltotalVlICMS(Date::fromCivil(2025, 11, 30), Date::fromCivil(2025, 11, 1), 1,
                                                 &puladas));
  EXPECT_EQ(valor("vltotal", 96801), C("10.25"));
  EXPECT_EQ(valor("vlicms", 96801), C("1.23"));
  EXPECT_EQ(valor("vltotal", 96802), C("20.50"));
  EXPECT_EQ(valor("vlicms", 96802), C("3.69"));
  EXPECT_EQ(valor("vltotal", 96811), C("100"));
  EXPECT_EQ(valor("vltotal", 96821), C("100"));
  // Item 1 of this document has a good value, 7, and still keeps 100: one unreadable item stops
  // the writing of the whole invoice.
  EXPECT_EQ(valor("vltotal", 96831), C("100"));
  EXPECT_EQ(valor("vltotal", 96832), C("100"));
  EXPECT_EQ(valor("vltotal", 96841), C("100"));
  EXPECT_EQ(valor("vltotal", 96852), C("100"));
  // 9681 is missing on purpose: a cancelled invoice is passed over and is not a mismatch to
  // report.
  EXPECT_EQ(puladas, (std::vector<std::int64_t>{9682, 9683, 9684, 9685}));
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  const std::string texto = s->person.shownTexts()[0];
  // One text covers the whole run, grouped by reason. Invoices whose item count differs are listed
  // by code alone, while the unreadable ones carry their cause after the colon.
  EXPECT_NE(texto.find("a quantidade de itens difere da do XML autorizado.\n9682\n9685\n"), std::string::npos) << texto;
  EXPECT_NE(texto.find("o XML autorizado não pôde ser lido.\n9683: "), std::string::npos) << texto;
  EXPECT_NE(texto.find("vProd"), std::string::npos) << "the reason names the place: " << texto;
  EXPECT_NE(texto.find("\n9684: "), std::string::npos) << texto;
}

}  // namespace

namespace {

using namespace orvane::invoicing;
using orvane::core::Date;
using orvane::invoicingtest::NotaFixture;

class ListaStatusTest : public NotaFixture {};

TEST_F(ListaStatusTest, InvoicesOfTheStatusByDateNewestFirst) {
  // 9692 falls out by its status and 9693 by its model, 01. Being the newest, 9693 would head the
  // list if the model were not checked.
  for (auto [cd, dia, modelo, st] : {std::tuple{9690, 10, "55", "98"}, std::tuple{9691, 12, "65", "98"},
                                     std::tuple{9692, 12, "55", "00"}, std::tuple{9693, 14, "01", "98"}}) {
    TSaida n;
    notaDb(n, cd);
    n.dtemissao = Date::fromCivil(2025, 12, dia);
    n.nudocfiscalicms = modelo;
    n.nustdocumento = st;
    n.InsertTudo(false);
  }
  auto codigos = [](const std::vector<TSaidaPorStatus>& l) {
    std::vector<std::int32_t> c;
    for (const auto& x : l) c.push_back(x.cdsaida);
    return c;
  };
  EXPECT_EQ(codigos(TModelSaida::ListaSaidaporStatus("98", Date::fromCivil(2025, 12, 31), Date::fromCivil(2025, 12, 1))),
            (std::vector<std::int32_t>{9691, 9690}));
  // With an empty end date the start date stands for a single day: 9691, of the 12th, is no longer
  // listed.
  EXPECT_EQ(codigos(TModelSaida::ListaSaidaporStatus("98", Date(), Date::fromCivil(2025, 12, 10))),
            (std::vector<std::int32_t>{9690}));
  // Without dates no period limits the list, so another invoice of status 98 and model 55 or 65
  // stored in this suite would change the expected result.
  EXPECT_EQ(codigos(TModelSaida::ListaSaidaporStatus("98", Date(), Date())), (std::vector<std::int32_t>{9691, 9690}));
}

}  // namespace
