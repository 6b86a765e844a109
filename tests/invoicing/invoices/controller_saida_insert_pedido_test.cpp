// The invoice built from a sales order, against the database: the items'
// quantities, prices and proportional discounts, the commercial unit, the
// CFOP by state, the titles from the order's payment rows or the terms, the
// customer's commission status, the series number, and the whole invoice with
// its counters written in one transaction.
#include <gtest/gtest.h>

#include "invoicing/invoices/controller/saida_insert_pedido.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "invoicing/series/model/serie.h"
#include "persistence/classe/gerar.h"
#include "platform/db/errors.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/pedido.h"
#include "tests/invoicing/fixture.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"

namespace {

using namespace orvane::invoicing;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;
using orvane::invoicingtest::recusa;
using orvane::sales::TITPedido;
using orvane::sales::TPedido;
namespace db = orvane::platform::db;

class InsertPedidoTest : public NotaFixture {
 protected:
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    listaStdocumento().Ler("", "", false);
    serie(9201, "55", 0);
    exec("update serie set boativar = 'S' where cdempresa = 1 and cdserie = 9201");
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
         "cdcfopfuf, boduplicata, boarredondar) values (1, 9201, 'VENDA', 9201, 'S', 'C', 5102, 6102, 'S', 'N')");
    exec("insert into tppedido (cdempresa, cdtppedido) values (1, 9201)");
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarcomissao) values (1, 91, 'ATIVO', 'S')");
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarcomissao) values (1, 92, 'SEM COMISSAO', "
         "'N')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdstcliente) values (1, 9201, "
         "'CLIENTE SP', 'F', 35, 91)");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdstcliente) values (1, 9202, "
         "'CLIENTE RJ', 'F', 33, 92)");
    mercadoria(9201, "N", 0);
    mercadoria(9202, "S", 2);
  }
  static void TearDownTestSuite() {
    listaStdocumento().Clear();
    NotaFixture::TearDownTestSuite();
  }
  // A product ready for invoicing, with 100 in stock and 10 ordered.
  static void mercadoria(std::int32_t cd, const char* bodividir, double prunidade) {
    produto(cd, "MERCADORIA " + std::to_string(cd));
    ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(), "update produto set cdtpitem = '00', cdorigem = '0', cdgrupo = 1, cdunidade = 1, "
         "bosaida = 'S', qtestoque = 100, qtpedido = 10, qtdisponivel = 90, bodividir = :d, prunidade = :p where "
         "cdempresa = 1 and cdproduto = :c",
         {{"d", std::string(bodividir)}, {"p", prunidade}, {"c", cd}});
  }
  // An order of the customer with one stored item per entry (code, product,
  // ordered quantity, unit price, discount); the list in memory holds them
  // with the quantity to invoice in `qtitem`.
  struct Linha {
    std::int32_t cditpedido;
    std::int32_t cdproduto;
    double qtpedida;
    double qtfaturar;
    const char* vlunitario;
    const char* vldesconto;
    std::int32_t cdunidade;
  };
  static void pedido(TPedido& p, std::int32_t cdpedido, std::int64_t cdcliente, std::vector<Linha> linhas) {
    exec("insert into pedido (cdempresa, cdpedido, cdstpedido, cdcliente, cdtppedido, qtatendida) values (1, :p, 1, "
         ":c, 9201, 0)",
         {{"p", cdpedido}, {"c", cdcliente}});
    p.cdempresa = 1;
    p.cdpedido = cdpedido;
    p.cdcliente = cdcliente;
    p.cdtppedido = 9201;
    p.cdstpedido = 1;
    p.nupedido = std::to_string(cdpedido);
    for (const Linha& l : linhas) {
      exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida, vlunitario, "
           "vldesconto, cdunidade) values (1, :i, :p, :pr, :q, 0, :v, :d, :u)",
           {{"i", l.cditpedido},
            {"p", cdpedido},
            {"pr", l.cdproduto},
            {"q", l.qtpedida},
            {"v", C(l.vlunitario)},
            {"d", C(l.vldesconto)},
            {"u", l.cdunidade}});
      TITPedido* i = p.itpedido.New();
      i->cdempresa = 1;
      i->cditpedido = l.cditpedido;
      i->cdpedido = cdpedido;
      i->cdproduto = l.cdproduto;
      i->cddigitado = std::to_string(l.cdproduto);
      i->qtitem = l.qtfaturar;
      i->qtatendida = l.qtpedida;
      i->vlunitario = C(l.vlunitario);
      i->vldesconto = C(l.vldesconto);
      i->cdunidade = l.cdunidade;
    }
  }
  static double qt(const std::string& sql, const db::Params& p = {}) {
    return orvane::persistence::TGetSQL::getDouble(sql, p);
  }
};

TEST_F(InsertPedidoTest, AnOrderBecomesASavedInvoiceWithItsCounters) {
  TPedido p;
  pedido(p, 9211, 9201,
         {{92111, 9201, 10, 4, "10", "20", 0},
          // Commercial unit: "S" multiplies by the factor 2, 10 at 5.00 is 20 at 2.50.
          {92112, 9202, 10, 10, "5", "0", 1}});
  // The order's kind of package, by its code, names the invoice's.
  exec("update or insert into tpespecie (cdempresa, cdtpespecie, nmtpespecie) values (1, 9201, 'FARDO')");
  p.dsespecie = "CAIXA";
  p.cdtpespecie = 9201;
  const std::size_t antes = this->s->person.progresses().size();
  TControllerSaidaInsertPedido w(9201, p);
  const std::int32_t cdsaida = w.executar();
  TSaida& s = w.saida();
  EXPECT_EQ(s.dsespecie, "FARDO");
  ASSERT_EQ(s.itsaida.Count(), 2);
  const TITSaida& a = *s.itsaida.items[0];
  EXPECT_DOUBLE_EQ(a.qtitem, 4);
  EXPECT_EQ(a.vldesconto, C("8"));
  EXPECT_EQ(a.vltotal, C("40"));
  EXPECT_EQ(a.cdcfop, 5102);
  const TITSaida& b = *s.itsaida.items[1];
  EXPECT_DOUBLE_EQ(b.qtitem, 20);
  EXPECT_DOUBLE_EQ(b.vlunitario, 2.5);
  EXPECT_EQ(b.vltotal, C("50"));
  EXPECT_DOUBLE_EQ(b.qtcomercial, 10);
  EXPECT_DOUBLE_EQ(b.vlcomercial, 5);
  EXPECT_EQ(s.nustdocumento, "98");
  EXPECT_EQ(s.cdcfop, 5102);
  // A normal invoice whose items count in the net value, as their CFOP says.
  EXPECT_EQ(s.cdnfefinalidade, 1);
  EXPECT_EQ(a.bogerafinanceiro, "S");
  EXPECT_EQ(s.vlliquido, s.vltotal);
  EXPECT_EQ(s.vlliquido, C("82"));

  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = :s and nusaida = 1", {{"s", cdsaida}}), 1);
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cdsaida = :s", {{"s", cdsaida}}), 2);
  // The controller's save ran in the same transaction: the order and the stock moved.
  EXPECT_DOUBLE_EQ(qt("select qtatendida from itpedido where cdempresa = 1 and cditpedido = 92111"), 4);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from pedido where cdempresa = 1 and cdpedido = 9211"), 24);
  EXPECT_DOUBLE_EQ(qt("select qtestoque from produto where cdempresa = 1 and cdproduto = 9201"), 96);
  EXPECT_DOUBLE_EQ(qt("select qtestoque from produto where cdempresa = 1 and cdproduto = 9202"), 80);
  // No payment terms: no titles.
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa = 1 and cdsaida = :s", {{"s", cdsaida}}), 0);
  // One progress window shows each stage, one line per item, and is closed at the end.
  auto janelas = this->s->person.progresses();
  janelas.erase(janelas.begin(), janelas.begin() + static_cast<std::ptrdiff_t>(antes));
  ASSERT_EQ(janelas.size(), 1u);
  EXPECT_EQ(janelas[0].title, "Inserindo nota");
  EXPECT_EQ(janelas[0].texts, (std::vector<std::string>{"Inserindo nota", "Inserindo itens", "Inserindo item",
                                                         "Inserindo item", "Calculando desconto"}));
  EXPECT_TRUE(janelas[0].closed);
}

TEST_F(InsertPedidoTest, OtherStateCommissionStatusAndUsedNumbers) {
  // An invoice already holds number 2 of the series: the builder skips it silently.
  exec("update serie set boignoraravisosequencia = 'S' where cdempresa = 1 and cdserie = 9201");
  exec("insert into saida (cdempresa, cdsaida, cdserie, nusaida) values (1, 9290, 9201, 2)");
  TPedido p;
  pedido(p, 9221, 9202, {{92211, 9201, 5, 5, "10", "0", 0}});
  p.cdrepresentante = 1;
  p.prcomissao = 5;
  s->person.clear();
  TControllerSaidaInsertPedido w(9201, p);
  w.executar();
  TSaida& n = w.saida();
  EXPECT_EQ(n.itsaida.items[0]->cdcfop, 6102);
  EXPECT_EQ(n.prcomissao, 0);
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages()[0].text,
            "Status SEM COMISSAO do cliente não está configurado para gerar comissão.\rA comissão será zerada.");
  // Number 1 went to the first invoice of the suite.
  EXPECT_EQ(n.nusaida, 3);
  exec("update serie set boignoraravisosequencia = null where cdempresa = 1 and cdserie = 9201");
}

TEST_F(InsertPedidoTest, TitlesFromThePaymentRowsOnlyWhenTheOrderIsOfToday) {
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, nuparcela) values (1, 9231, 'DUAS', 2)");
  exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 92311, 9231, 30)");
  exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 92312, 9231, 60)");
  auto gerar = [&](std::int32_t cdpedido, orvane::core::Date dtpedido) {
    TPedido p;
    pedido(p, cdpedido, 9201, {{cdpedido * 10 + 1, 9201, 1, 1, "90", "0", 0}});
    p.dtemissao = dtpedido;
    p.cdcondpagto = 9231;
    exec("insert into pedidotpag (cdempresa, cdpedidotpag, cdpedido, cdtpag, vlpedidotpag) values (1, :c, :p, 1, 90)",
         {{"c", cdpedido}, {"p", cdpedido}});
    TControllerSaidaInsertPedido w(9201, p);
    const std::int32_t cd = w.executar();
    return num("select count(*) from duplicata where cdempresa = 1 and cdsaida = :s", {{"s", cd}});
  };
  const orvane::core::Date hoje(s->serverTimestamp());
  EXPECT_EQ(gerar(9231, hoje), 1);
  EXPECT_EQ(gerar(9232, orvane::core::Date::fromCivil(2020, 1, 2)), 2);
}

TEST_F(InsertPedidoTest, AFailureWhileSavingLeavesNothingBehind) {
  const std::int64_t sequencia = num("select nusequencia from serie where cdempresa = 1 and cdserie = 9201");
  const std::int64_t notas = num("select count(*) from saida where cdempresa = 1");
  TPedido p;
  pedido(p, 9241, 9201, {{92411, 9201, 3, 3, "10", "0", 0}});
  exec("create exception e_pedido_teste 'pedido bloqueado'");
  exec("create trigger pedido_teste for pedido before update as begin if (new.cdpedido = 9241) then exception "
       "e_pedido_teste; end");
  EXPECT_THROW(TControllerSaidaInsertPedido::Executar(9201, p), db::DbError);
  exec("drop trigger pedido_teste");
  exec("drop exception e_pedido_teste");
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1"), notas);
  EXPECT_EQ(num("select nusequencia from serie where cdempresa = 1 and cdserie = 9201"), sequencia);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from itpedido where cdempresa = 1 and cditpedido = 92411"), 0);
}

// The series at 500 behind invoices 503 to 505 issued yesterday: the question
// raises it to 505 once ("Não", or "Sim" then "Não") or reuses the gap ("Sim",
// "Sim"); a number another workstation took while the question was read is
// never handed out again.
TEST_F(InsertPedidoTest, TheSequenceQuestionRaisesTheSeriesOnceAndNeverBelowAnotherWorkstation) {
  using orvane::core::ButtonNo;
  using orvane::core::ButtonYes;
  struct Caso {
    const char* nome;
    std::vector<orvane::core::Button> respostas;
    bool outraEstacao;
    std::int64_t numero, sequencia;
  } casos[] = {
      {"Não", {ButtonNo}, false, 506, 506},
      {"Sim, Não", {ButtonYes, ButtonNo}, false, 506, 506},
      {"Sim, Sim: the gap is reused", {ButtonYes, ButtonYes}, false, 501, 501},
      {"Não while another workstation took 506", {ButtonNo}, true, 507, 507},
  };
  std::int32_t cdpedido = 9250;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    exec("delete from saida where cdempresa = 1 and cdserie = 9201 and nusaida > 500");
    exec("update serie set nusequencia = 500 where cdempresa = 1 and cdserie = 9201");
    for (int n : {503, 504, 505})
      exec("insert into saida (cdempresa, cdsaida, cdserie, nusaida, dtemissao) values (1, :c, 9201, :n, "
           "dateadd(-1 day to current_date))",
           {{"c", 9000 + n}, {"n", n}});
    std::int64_t daOutra = 0;
    if (c.outraEstacao)
      s->person.onMessage("Reaproveitar número da série?", [&] {
        TModelSerie::Avancar_Numero_Serie(9201, 505);
        daOutra = orvane::persistence::TGerar::GerarCodigo("serie", "9201", 1, "saida");
      });
    for (auto r : c.respostas) s->person.answer(r);
    s->person.clear();
    TPedido p;
    ++cdpedido;
    pedido(p, cdpedido, 9201, {{cdpedido * 10 + 1, 9201, 1, 1, "10", "0", 0}});
    TControllerSaidaInsertPedido w(9201, p);
    w.executar();
    s->person.forgetAnswers();
    s->person.forgetSteps();
    EXPECT_EQ(s->person.messages().front().text,
              "A última nota emitida (505) é maior do que a sequência (500) da série.\rReaproveitar número da série?");
    EXPECT_EQ(w.saida().nusaida, c.numero);
    EXPECT_EQ(num("select nusequencia from serie where cdempresa = 1 and cdserie = 9201"), c.sequencia);
    EXPECT_EQ(daOutra, c.outraEstacao ? 506 : 0);
  }
}

TEST_F(InsertPedidoTest, RefusesADeactivatedSeries) {
  exec("update serie set boativar = 'N' where cdempresa = 1 and cdserie = 9201");
  TPedido p;
  p.cdempresa = 1;
  EXPECT_EQ(recusa([&] { TControllerSaidaInsertPedido::Executar(9201, p); }), "Série SERIE desativada.");
  exec("update serie set boativar = 'S' where cdempresa = 1 and cdserie = 9201");
}

}  // namespace

namespace {

// The additional information of an invoice item made from an order item of a
// timber order type: the item's measures by the name of its product's unit
// take the place of the formula; other types keep the formula.
TEST_F(InsertPedidoTest, ATimberOrderDescribesTheItemByTheUnitOfItsProduct) {
  struct Caso {
    const char* unidade;
    const char* madeira;
    const char* esperado;
  };
  exec("update tppedido set boinfadicionalformula='S' where cdempresa=1 and cdtppedido=9201");
  std::int32_t cd = 9310;
  for (const Caso& c : {Caso{"M3", "S", "0,2x3x0,05"}, Caso{"M2", "S", "0,2x3"},
                        Caso{"ML", "S", "4 peça(s) de 3 comprimento"}, Caso{"m3", "S", ""},
                        Caso{"M3", "N", "FORMULA"}}) {
    SCOPED_TRACE(std::string(c.unidade) + " " + c.madeira);
    ++cd;
    exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, :u, :n)", {{"u", cd}, {"n", c.unidade}});
    mercadoria(cd, "N", 0);
    exec("update produto set cdunidade=:u where cdempresa=1 and cdproduto=:u", {{"u", cd}});
    orvane::sales::TTPPedido tipo;
    ASSERT_TRUE(tipo.Select(1, 9201));
    tipo.bomadeira = c.madeira;
    TITPedido item;
    item.cdproduto = cd;
    item.dsformula = "FORMULA";
    item.qtlargura = 0.2;
    item.qtcomprimento = 3;
    item.qtaltura = 0.05;
    item.qtpeca = 4;
    EXPECT_EQ(InfAdicionalItemPedido(tipo, item), c.esperado);
    // With the purchase-order reference asked for too, the timber text still
    // replaces it, while the plain formula follows it on its own line.
    tipo.boinfadicionalordcompra = "S";
    item.nucotacao = "OC7";
    item.nuitem = "2";
    EXPECT_EQ(InfAdicionalItemPedido(tipo, item),
              std::string(c.madeira) == "S" ? std::string(c.esperado) : std::string("O.C. OC7 - 2\rFORMULA"));
  }
}

// The order item's discount goes to the invoice by the share of its ordered
// quantity being invoiced, counted in the order's unit: a commercial unit that
// the product multiplies or divides does not change the share.
TEST_F(InsertPedidoTest, ACommercialUnitKeepsTheDiscountsShare) {
  mercadoria(9203, "N", 4);
  struct Caso {
    std::int32_t cdproduto;
    double qtitem;  // in the product's unit
  };
  // 5 of 10 ordered at 5.00 with 6.00 of discount: half of it on both.
  for (const Caso& c : {Caso{9202, 10}, Caso{9203, 1.25}}) {
    SCOPED_TRACE(c.cdproduto);
    TPedido p;
    const std::int32_t cdpedido = 9270 + c.cdproduto % 10;
    pedido(p, cdpedido, 9201, {{cdpedido * 10 + 1, c.cdproduto, 10, 5, "5", "6", 1}});
    TControllerSaidaInsertPedido w(9201, p);
    w.executar();
    ASSERT_EQ(w.saida().itsaida.Count(), 1);
    const TITSaida& i = *w.saida().itsaida.items[0];
    EXPECT_DOUBLE_EQ(i.qtitem, c.qtitem);
    EXPECT_EQ(i.vltotal, C("25"));
    EXPECT_EQ(i.vldesconto, C("3"));
  }
}

}  // namespace
