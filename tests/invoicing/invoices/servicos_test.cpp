// The invoice controller's services against the database: production-book
// stock entries, the unsent-document warning, the commission of the open
// invoice; and the model's returned-quantity routines of a period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "invoicing/invoices/model/saida.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::core::Date;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;

class ServicosTest : public NotaFixture {
 protected:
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
  itemDb(n, 96011, 9600).qtitem = 10;
  itemDb(n, 96012, 9600).qtitem = 10;
  itemDb(n, 96013, 9600).qtitem = 0.3;
  n.InsertTudo(false);
  movimento(96011, 96011, 9600, 10);
  movimento(96012, 96012, 9600, 9);
  EXPECT_FALSE(TControllerSaidaServicos::NotaFiscalFazParteLivroProducao("9601"));
  ASSERT_TRUE(TControllerSaidaServicos::EntradaProduto("9601", 2));
  // 10 against 10: the same move.
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1 and cditsaida = 96011 and cdmovto = 96011"), 1);
  // 10 against 9: a new move of type 2, two days before the issue date, of 10.
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1 and cdmovto = 96012"), 0);
  EXPECT_EQ(num("select count(*) from itmovto where cdempresa = 1 and cdmovto = 96012"), 0);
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
  ASSERT_TRUE(TControllerSaidaServicos::EntradaProdutoData(Date::fromCivil(2026, 3, 1), Date::fromCivil(2026, 3, 31), 2));
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1"), movtos);

  exec("insert into itlivro (cdempresa, cditlivro, cdlivro, cditmovto) values (1, 96011, 1, 96011)");
  EXPECT_TRUE(TControllerSaidaServicos::EntradaEstoqueNotaFazParteLivroProducao("9601"));
  EXPECT_FALSE(TControllerSaidaServicos::NotaFiscalFazParteLivroProducao("9601"));
  exec("insert into itlivro (cdempresa, cditlivro, cdlivro, cditsaida) values (1, 96012, 1, 96012)");
  EXPECT_TRUE(TControllerSaidaServicos::NotaFiscalFazParteLivroProducao("9601"));
}

TEST_F(ServicosTest, UnsentWarningAsksOnlyAboutTheFirstStatusWithInvoices) {
  for (auto [cd, st] : {std::pair{9611, "98"}, std::pair{9612, "99"}, std::pair{9613, "98"}}) {
    TSaida n;
    notaDb(n, cd);
    n.dtemissao = Date::fromCivil(2025, 7, 10);
    n.nustdocumento = st;
    n.InsertTudo(false);
  }
  s->person.clear();
  s->person.answer(orvane::core::ButtonYes);
  std::vector<std::string> vistos;
  ASSERT_TRUE(TControllerSaidaServicos::VerificarNFEStatus(
      Date::fromCivil(2025, 7, 1), Date::fromCivil(2025, 7, 31),
      [&](const std::string& st, Date, Date, const std::string& caption) { vistos.push_back(st + "|" + caption); }));
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages()[0].text, "Existe(m) 2 nota(s) não enviada.\nDeseja visualizar?");
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_EQ(vistos[0], "98|Existe(m) 2 nota(s) não enviada.");
  // Another period: none.
  s->person.clear();
  EXPECT_FALSE(TControllerSaidaServicos::VerificarNFEStatus(Date::fromCivil(2025, 8, 1), Date::fromCivil(2025, 8, 31)));
  EXPECT_TRUE(s->person.messages().empty());
}

TEST_F(ServicosTest, OpenInvoiceCommissionRoundsByTheFlagAndCountsEveryItem) {
  TSaida n;
  n.prcomissao = 5;
  TITSaida* a = n.itsaida.New();
  a->bocomissao = "S";
  a->vltotal = C("10.10");
  TITSaida* b = n.itsaida.New();
  b->bocomissao = "N";
  b->vltotal = C("1000");
  b->vlcomissao = C("7");
  ASSERT_TRUE(TControllerSaidaServicos::RecalcularComissao(n, "S"));
  EXPECT_EQ(a->vlcomissao, C("0.51"));
  EXPECT_EQ(b->vlcomissao, C("7"));
  EXPECT_EQ(n.vlcomissao, C("7.51"));
  TControllerSaidaServicos::RecalcularComissao(n, "N");
  EXPECT_EQ(a->vlcomissao, C("0.50"));
  EXPECT_EQ(n.vlcomissao, C("7.50"));
}

TEST_F(ServicosTest, ReturnControlSumsTheReceiptItemsAndSkipsStatus05) {
  flagCfop(5102, "boretorno", "S");
  exec("insert into entrada (cdempresa, cdentrada) values (1, 9630)");
  for (auto [cd, st] : {std::pair{9631, "00"}, std::pair{9632, "05"}}) {
    TSaida n;
    notaDb(n, cd);
    n.dtemissao = Date::fromCivil(2025, 9, 10);
    n.nudocfiscalicms = "55";
    n.nustdocumento = st;
    itemDb(n, cd * 10 + 1, 9600).qtitem = 5;
    n.InsertTudo(false);
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, cditsaida) values (1, :a, "
         "9630, 9600, 2, :i)",
         {{"a", cd * 10 + 1}, {"i", cd * 10 + 1}});
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, cditsaida) values (1, :a, "
         "9630, 9600, 3, :i)",
         {{"a", cd * 10 + 2}, {"i", cd * 10 + 1}});
  }
  try {
    TModelSaida::AjustarControleRetorno(Date::fromCivil(2025, 9, 30), Date());
    ADD_FAILURE();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Data inicial é um campo obrigatório.");
  }
  ASSERT_TRUE(TModelSaida::AjustarControleRetorno(Date::fromCivil(2025, 9, 30), Date::fromCivil(2025, 9, 1)));
  auto qt = [&](std::int32_t i) {
    return orvane::persistence::TGetSQL::getDouble("select coalesce(qtentrada, 0) from itsaida where cdempresa = 1 and "
                                                   "cditsaida = :i",
                                                   {{"i", i}});
  };
  EXPECT_DOUBLE_EQ(qt(96311), 5);
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = 9631 and boretorno = 'S'"), 1);
  EXPECT_DOUBLE_EQ(qt(96321), 0);
  EXPECT_FALSE(TModelSaida::AjustarQtEntrada(9699));
}

}  // namespace

namespace {

using namespace orvane::invoicing;
using orvane::core::Date;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;

class BaixaNfceTest : public NotaFixture {
 protected:
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
         "values (1, 1, 1, 2, 'CAIXA', '2026-02-28', 0, 0)");
    exec("insert into tpcobranca (cdempresa, cdtpcobranca, cdconta, cdtpag, cdmovimentacao) values (1, 1, 1, 1, 201)");
    exec("insert into tpcobranca (cdempresa, cdtpcobranca, cdtpag, cdmovimentacao) values (1, 2, 2, 201)");
  }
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
  const Date hoje = n.dtemissao;
  titulo(n, 96401, "100", 1, hoje);
  titulo(n, 96402, "50", 1, Date::fromCivil(2026, 4, 10));
  titulo(n, 96403, "30", 2, hoje);
  titulo(n, 96404, "20", 3, hoje);
  n.InsertTudo(false);
  s->person.clear();
  ASSERT_TRUE(TModelSaida::BaixaAutomaticaNFCe(n));
  EXPECT_EQ(num("select count(*) from baixa where cdempresa = 1 and cdduplicata = 96401 and cdtpbaixa = 1 and "
                "nubaixa = '96401' and vlbaixa = 100 and vlliquido = 100 and dtbaixa = '2026-03-10' and dtapuracao = "
                "'2026-03-10'"),
            1);
  EXPECT_EQ(num("select count(*) from movbancario m join baixa b on b.cdempresa = m.cdempresa and b.cdmovbancario = "
                "m.cdmovbancario where b.cdduplicata = 96401 and m.cdconta = 1 and m.cdmovimentacao = 201 and "
                "m.cdnatureza = 'C' and m.vldeposito = 100 and m.boconciliado = 'N'"),
            1);
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa = 1 and cdduplicata = 96401 and vlsaldo = 0 and "
                "cdstduplicata = 2"),
            1);
  EXPECT_EQ(num("select count(*) from baixa where cdempresa = 1 and cdduplicata in (96402, 96403, 96404)"), 0);
  ASSERT_EQ(s->person.messages().size(), 2u);
  EXPECT_EQ(s->person.messages()[0].text,
            "Não foi possível fazer a baixa automática do contas a receber\rporque não tem a vinculação da conta com o "
            "tipo de cobrança.");
  EXPECT_EQ(s->person.messages()[1].text,
            "Não foi possível fazer a baixa automática do contas a receber\rporque não tem a vinculação do tipo de "
            "cobrança com o tipo de pagamento.");
  // An invoice of another model is not settled.
  TSaida outra;
  notaDb(outra, 9641);
  outra.nudocfiscalicms = "55";
  titulo(outra, 96411, "10", 1, outra.dtemissao);
  EXPECT_FALSE(TModelSaida::BaixaAutomaticaNFCe(outra));
}

}  // namespace
