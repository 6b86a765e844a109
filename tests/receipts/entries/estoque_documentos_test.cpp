// The stock documents that are not stock moves, and the production documents
// beside them, each saved through its own save: a goods receipt, a production
// order's material issue and its finished-product entry move stock by the
// stock rules (period, stock control, the pending average-cost date), so the
// pending recalculation gives the average cost worked out by hand. The
// receipt's by-products and the purchase order it receives go with it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/listas_compra.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "tests/production/fixture.h"
#include "core/text.h"
#include "persistence/rotina/erro_banco.h"
#include "receipts/entries/model/entrada.h"
#include "tests/support/testkit.h"

namespace orvane::receiptstest {
namespace {

using core::Currency;
using core::Date;
using receipts::TControllerEntrada;
using receipts::TEntrada;

class DocumentosEstoque : public production::teste::ProducaoFixture {
 protected:
  void SetUp() override {
    ProducaoFixture::SetUp();
    s->fixedNow = core::DateTime::fromCivil(2026, 3, 31, 12, 0, 0);
    masterdata::TCFOP* c = cfops.New();
    c->cdcfop = 1102;
    c->boestoque = "S";
    empresa.cdempresa = 1;
    receipts::listasCompra().cfop = &cfops;
    receipts::listasCompra().empresa = &empresa;
    produto(1, "PECA");
    produto(2, "CHAPA");
    // Four sheets at 10,00 since February.
    exec(::orvane::testkit::comEstoque("update produto set qtestoque=4, qtdisponivel=4, vlsaldovalor=40, vlcustomedio=10 where cdproduto=2"));
    exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values "
         "(1, 2, '2026-02-27', 4, 10, 40)");
  }
  void TearDown() override {
    receipts::listasCompra() = receipts::ListasCompra();
    ProducaoFixture::TearDown();
  }
  // A receipt of `qt` units of the product at `vu` each (its real cost),
  // entered on `dia`.
  static TEntrada entrada(std::int32_t cdproduto, double qt, double vu, Date dia, const char* nu = "77") {
    TEntrada e;
    e.cdempresa = 1;
    e.nuentrada = nu;
    e.dtemissao = e.dtsaida = e.dtentrada = dia;
    receipts::TITentrada& it = *e.itentrada.New();
    it.cdproduto = cdproduto;
    it.cddigitado = std::to_string(cdproduto);
    it.cdcfop = 1102;
    it.qtitem = qt;
    it.vlunitario = vu;
    it.vlcustoreal = Currency::fromDouble(qt * vu);
    return e;
  }
  // "stock/available/value/average/pending" of a product.
  std::string saldo(std::int32_t cdproduto) {
    return str("select cast(coalesce(qtestoque, 0) as integer) || '/' || cast(coalesce(qtdisponivel, 0) as integer) "
               "|| '/' || coalesce(vlsaldovalor, 0) || '/' || coalesce(vlcustomedio, 0) || '/' || "
               "coalesce(cast(dtestoque as varchar(10)), '-') from produto where cdempresa=1 and cdproduto=:p",
               {{"p", cdproduto}});
  }

  masterdata::TcfopList cfops;
  masterdata::TEmpresa empresa;
};

TEST_F(DocumentosEstoque, EachDocumentMovesStockByTheRulesAndTheAverageCostFollows) {
  using stock::TRecalculoCustoMedio;
  // 1. The receipt: 4 sheets at 20,00 over 4 at 10,00 are 8 worth 120,00, 15,00 each.
  TEntrada r = entrada(2, 4, 20, Date::fromCivil(2026, 3, 10));
  TControllerEntrada::Salvar(r, TEntrada());
  EXPECT_EQ(saldo(2), "8/8/120.0000/10.0000/2026-03-10") << "pending from the entry date";
  ASSERT_TRUE(TRecalculoCustoMedio::ExecutarDtEstoque());
  EXPECT_EQ(saldo(2), "8/8/120.0000/15.0000/-");

  // 2. The order's material issue: 2 sheets at the average leave 6 worth 90,00.
  exec("insert into ordproducao (cdempresa, cdordproducao, cdproduto, cddigitado, cdstordproducao, cdtpordproducao, "
       "dtemissao, qthoraorcada, qtitem, qtproducao) values (1, 10, 1, '1', 1, 1, '2026-03-12', 0, 1, 0)");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtconsumo) values (1, 910, 10, 2, '2', 2, 0)");
  ASSERT_TRUE(production::TModelOrdProducao::GerarMovtoItordproducaoMaterial(10, Date::fromCivil(2026, 3, 12)));
  EXPECT_EQ(saldo(2), "6/6/120.0000/15.0000/2026-03-12");
  ASSERT_TRUE(TRecalculoCustoMedio::ExecutarDtEstoque());
  EXPECT_EQ(saldo(2), "6/6/90.0000/15.0000/-");

  // 3. The order's finished product: one piece at 30,00.
  production::TOrdProducao o;
  ASSERT_TRUE(o.Select(1, 10));
  ASSERT_TRUE(production::TModelOrdProducao::GerarEntradaEstoqueProdutoOP(o, "", true, Currency::fromUnits(30), 1,
                                                                          Date::fromCivil(2026, 3, 13)));
  EXPECT_EQ(saldo(1), "1/1/0.0000/0.0000/2026-03-13");
  ASSERT_TRUE(TRecalculoCustoMedio::ExecutarDtEstoque());
  EXPECT_EQ(saldo(1), "1/1/30.0000/30.0000/-");

  // The receipt edited to 6 sheets: 4 at 10,00 and 6 at 20,00 are 10 at 16,00;
  // the issue takes 2 of them, leaving 8 worth 128,00.
  TEntrada guardada;
  ASSERT_TRUE(guardada.LerTudo(r.cdentrada));
  TEntrada seis;
  ASSERT_TRUE(seis.LerTudo(r.cdentrada));
  seis.itentrada[0].qtitem = 6;
  seis.itentrada[0].vlcustoreal = Currency::fromUnits(120);
  TControllerEntrada::Salvar(seis, guardada);
  EXPECT_EQ(saldo(2), "8/8/130.0000/15.0000/2026-03-10");
  ASSERT_TRUE(TRecalculoCustoMedio::ExecutarDtEstoque());
  EXPECT_EQ(saldo(2), "8/8/128.0000/16.0000/-");

  // Deleted: the 4 of February less the 2 issued, at 10,00.
  TEntrada apagar;
  ASSERT_TRUE(apagar.LerTudo(r.cdentrada));
  TControllerEntrada::Excluir(apagar);
  EXPECT_EQ(saldo(2), "2/2/8.0000/16.0000/2026-03-10");
  ASSERT_TRUE(TRecalculoCustoMedio::ExecutarDtEstoque());
  EXPECT_EQ(saldo(2), "2/2/20.0000/10.0000/-");
}

// "Ajustar custo real" over a period: a booked month refuses it in the
// database, naming the book, with nothing written; outside one the new cost
// moves the stock value and marks the product for the replay from the entry
// date, which gives the average of the new cost.
TEST_F(DocumentosEstoque, TheRealCostAdjustmentRespectsTheBookAndMarksTheReplay) {
  TEntrada r = entrada(2, 4, 25, Date::fromCivil(2026, 3, 10));
  r.itentrada[0].vltotal = Currency::fromUnits(100);
  r.itentrada[0].vlcustoreal = Currency::fromUnits(80);  // stored before the price was corrected
  TControllerEntrada::Salvar(r, TEntrada());
  ASSERT_TRUE(stock::TRecalculoCustoMedio::ExecutarDtEstoque());
  EXPECT_EQ(saldo(2), "8/8/120.0000/15.0000/-");
  auto custo = [&] { return str("select cast(vlcustoreal as integer) from itentrada where cdempresa=1 and cdproduto=2"); };
  auto ajustar = [&]() -> std::string {
    try {
      receipts::TModelEntrada::AjustarCustoReal(Date::fromCivil(2026, 3, 31), Date::fromCivil(2026, 3, 1));
    } catch (const std::exception& e) {
      return orvane::persistence::MensagemErro(e);
    }
    return {};
  };

  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (1, 202603, '2026-03-01', '2026-03-31')");
  EXPECT_EQ(ajustar(),
            "O documento está no livro fiscal 202603 (01/03/2026 a 31/03/2026): só pode ser consultado.\rPara alterá-lo "
            "ou excluí-lo, exclua antes o livro fiscal.");
  EXPECT_EQ(custo(), "80");
  EXPECT_EQ(saldo(2), "8/8/120.0000/15.0000/-");
  exec("delete from lp1a");

  EXPECT_EQ(ajustar(), "");
  EXPECT_EQ(custo(), "100");
  EXPECT_EQ(saldo(2), "8/8/140.0000/15.0000/2026-03-10");
  ASSERT_TRUE(stock::TRecalculoCustoMedio::ExecutarDtEstoque());
  EXPECT_EQ(saldo(2), "8/8/140.0000/17.5000/-");
}

// Every change of a stored document's date, quantity or cost leaves its
// product pending for the replay from the earliest day the change touched:
// a date moved later replays from the old day, one moved earlier from the new.
TEST_F(DocumentosEstoque, AChangeMarksTheReplayFromTheEarliestDayItTouches) {
  auto pendente = [&] {
    return str("select coalesce(cast(dtestoque as varchar(10)), '-') from produto where cdempresa=1 and cdproduto=2");
  };
  auto limpar = [&] { exec(::orvane::testkit::comEstoque("update produto set dtestoque=null where cdproduto=2")); };
  struct Caso {
    const char* mudanca;
    std::function<void(TEntrada&)> mudar;
    const char* desde;
  };
  const Caso casos[] = {
      {"the date moved later", [](TEntrada& e) { e.dtemissao = e.dtsaida = e.dtentrada = Date::fromCivil(2026, 3, 20); },
       "2026-03-10"},
      {"the date moved earlier",
       [](TEntrada& e) { e.dtemissao = e.dtsaida = e.dtentrada = Date::fromCivil(2026, 3, 5); }, "2026-03-05"},
      {"the quantity", [](TEntrada& e) { e.itentrada[0].qtitem = 6; }, "2026-03-10"},
      {"the cost", [](TEntrada& e) { e.itentrada[0].vlcustoreal = Currency::fromUnits(100); }, "2026-03-10"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    TEntrada r = entrada(2, 4, 20, Date::fromCivil(2026, 3, 10), std::to_string(80 + ++n).c_str());
    TControllerEntrada::Salvar(r, TEntrada());
    limpar();
    TEntrada guardada, nova;
    ASSERT_TRUE(guardada.LerTudo(r.cdentrada));
    ASSERT_TRUE(nova.LerTudo(r.cdentrada));
    c.mudar(nova);
    TControllerEntrada::Salvar(nova, guardada);
    EXPECT_EQ(pendente(), c.desde) << c.mudanca;
  }

  // A production move: the order's material issue moved to a later day.
  exec("insert into ordproducao (cdempresa, cdordproducao, cdproduto, cddigitado, cdstordproducao, cdtpordproducao, "
       "dtemissao, qthoraorcada, qtitem, qtproducao) values (1, 10, 1, '1', 1, 1, '2026-03-12', 0, 1, 0)");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtconsumo) values (1, 910, 10, 2, '2', 2, 0)");
  ASSERT_TRUE(production::TModelOrdProducao::GerarMovtoItordproducaoMaterial(10, Date::fromCivil(2026, 3, 12)));
  limpar();
  exec("update movto set dtemissao='2026-03-25' where cdempresa=1 and cdordproducao=10");
  EXPECT_EQ(pendente(), "2026-03-12") << "a production move's date moved later";
  limpar();
  exec("update itmovto set qtitem=3 where cdempresa=1 and cdmovto in (select cdmovto from movto where cdempresa=1 and "
       "cdordproducao=10)");
  EXPECT_EQ(pendente(), "2026-03-25") << "a production move's quantity";
}

// What the stock rules keep out of a receipt: a product whose type keeps no
// stock does not move, and a date on or before the company's initial stock
// date or the end of its latest fiscal book is refused with nothing written.
TEST_F(DocumentosEstoque, AReceiptMovesOnlyWhatTheStockRulesLetIn) {
  produto(4, "FRETE");
  exec("update produto set cdtpproduto=2 where cdproduto=4");
  TEntrada servico = entrada(4, 3, 10, Date::fromCivil(2026, 3, 10));
  TControllerEntrada::Salvar(servico, TEntrada());
  EXPECT_NE(servico.cdentrada, 0);
  EXPECT_EQ(saldo(4), "0/0/0.0000/0.0000/-");

  const struct {
    const char* caso;
    const char* preparar;
    std::string recusa;
  } casos[] = {
      {"the initial stock date", "update empresa set dtestoque='2026-03-10' where cdempresa=1",
       "Só pode inserir, alterar ou excluir com data acima da Data Estoque Inicial (10/03/2026) em Cadastro=>Empresa"},
      {"the latest fiscal book of a company that does not lock its booked months",
       "update empresa set bolivrofiscal='N' where cdempresa=1; insert into lp1a (cdempresa, cdlp1a, dtinicio, "
       "dtfinal) values (1, 1, '2026-03-01', '2026-03-10')",
       "Operação de gravação da compra 78\rnão poderá ser realizada porque está abaixo ou igual a data do último "
       "livro fiscal (10/03/2026)."},
      {"a booked month", "insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (1, 1, '2026-03-01', '2026-03-10')",
       "O documento está no livro fiscal 1 (01/03/2026 a 10/03/2026): só pode ser consultado.\rPara alterá-lo ou "
       "excluí-lo, exclua antes o livro fiscal."},
  };
  auto recusaDoBanco = [](auto&& f) -> std::string {
    try {
      f();
    } catch (const std::exception& e) {
      return orvane::persistence::MensagemErro(e);
    }
    return {};
  };
  for (const auto& c : casos) {
    for (const std::string& sql : orvane::core::split(c.preparar, ';')) exec(sql);
    TEntrada e = entrada(2, 4, 20, Date::fromCivil(2026, 3, 10), "78");
    EXPECT_EQ(recusaDoBanco([&] { TControllerEntrada::Salvar(e, TEntrada()); }), c.recusa) << c.caso;
    EXPECT_EQ(num("select count(*) from entrada where nuentrada='78'"), 0) << c.caso;
    EXPECT_EQ(saldo(2), "4/4/40.0000/10.0000/-") << c.caso;
    exec("update empresa set dtestoque=null, bolivrofiscal='S' where cdempresa=1");
    exec("delete from lp1a");
  }
  // The day after both, it moves.
  exec("update empresa set dtestoque='2026-03-10' where cdempresa=1");
  TEntrada depois = entrada(2, 4, 20, Date::fromCivil(2026, 3, 11), "79");
  TControllerEntrada::Salvar(depois, TEntrada());
  EXPECT_EQ(saldo(2), "8/8/120.0000/10.0000/2026-03-11");
}

// A received product whose type issues its by-products at production takes
// them out of stock with the receipt, each the item's quantity times its
// quantity per unit; an edit replaces them, a delete gives them back, and
// without the by-product issue type nothing of the receipt is written.
TEST_F(DocumentosEstoque, AReceiptIssuesTheByProductsOfItsItemsWithItsSave) {
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bobaixasubprodutoproducao) values "
       "(1, 3, 'BENEFICIADO', 'S', 'S')");
  produto(5, "CHAPA GALVANIZADA");
  produto(6, "ZINCO");
  exec("update produto set cdtpproduto=3 where cdproduto=5");
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=50, qtdisponivel=50 where cdproduto in (2, 6)"));
  exec("insert into itproduto (cdempresa, cdproduto, cdsubproduto, qtitem) values (1, 5, 2, 1)");
  exec("insert into itproduto (cdempresa, cdproduto, cdsubproduto, qtitem) values (1, 5, 6, 0.5)");
  auto estoques = [&] {
    return str("select list(p, ' ') from (select cdproduto || ':' || cast(qtestoque as integer) as p from produto "
               "where cdproduto in (2, 5, 6) order by cdproduto)");
  };
  auto baixas = [&] {
    return str("select list(p, ' ') from (select i.cdproduto || ':' || cast(i.qtitem as integer) || ':' || "
               "m.dtemissao as p from movto m join itmovto i on i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto join "
               "tpmovto t on t.cdempresa=m.cdempresa and t.cdtpmovto=m.cdtpmovto where t.nmtpmovto='BAIXA DE "
               "SUBPRODUTO' order by i.cdproduto)");
  };
  TEntrada r = entrada(5, 10, 30, Date::fromCivil(2026, 3, 10));
  TControllerEntrada::Salvar(r, TEntrada());
  EXPECT_EQ(estoques(), "2:40 5:10 6:45");
  EXPECT_EQ(baixas(), "2:10:2026-03-10 6:5:2026-03-10");
  EXPECT_EQ(num("select count(*) from movto where cditentrada=:i", {{"i", r.itentrada[0].cditentrada}}), 2);

  TEntrada guardada, quatro;
  ASSERT_TRUE(guardada.LerTudo(r.cdentrada));
  ASSERT_TRUE(quatro.LerTudo(r.cdentrada));
  quatro.itentrada[0].qtitem = 4;
  quatro.dtsaida = Date::fromCivil(2026, 3, 11);
  TControllerEntrada::Salvar(quatro, guardada);
  EXPECT_EQ(estoques(), "2:46 5:4 6:48");
  EXPECT_EQ(baixas(), "2:4:2026-03-11 6:2:2026-03-11");

  TEntrada apagar;
  ASSERT_TRUE(apagar.LerTudo(r.cdentrada));
  TControllerEntrada::Excluir(apagar);
  EXPECT_EQ(estoques(), "2:50 5:0 6:50");
  EXPECT_EQ(baixas(), "");

  exec("delete from tpmovto where cdempresa=1 and nmtpmovto='BAIXA DE SUBPRODUTO'");
  TEntrada sem = entrada(5, 10, 30, Date::fromCivil(2026, 3, 10), "80");
  EXPECT_EQ(stocktest::recusa([&] { TControllerEntrada::Salvar(sem, TEntrada()); }),
            "Não há tipo de BAIXA DE SUBPRODUTO cadastrado.\rCrie um tipo de BAIXA DE SUBPRODUTO antes de continuar.");
  EXPECT_EQ(num("select count(*) from entrada where nuentrada='80'"), 0);
  EXPECT_EQ(estoques(), "2:50 5:0 6:50");
}

// The purchase order a receipt serves moves through its status change, each
// change with its history row: received in part (3), in full (2), and, with
// nothing received any more, back to the approval it holds (5) or open (1).
// A rated or declined order keeps its status.
TEST_F(DocumentosEstoque, TheOrderReceivedMovesThroughItsHistoryAndKeepsItsApproval) {
  const struct {
    const char* caso;
    int status;
    int aprovador;
    const char* historico;  // after 5 received, then 20 of 20, then the receipt deleted
  } casos[] = {
      {"approved", 5, 9, "3 2 5"},
      {"open", 1, 0, "3 2 1"},
      {"rated", 4, 9, ""},
      {"declined", 6, 0, ""},
  };
  int cd = 60;
  for (const auto& c : casos) {
    ++cd;
    exec("insert into ordcompra (cdempresa, cdordcompra, cdstordcompra, cdfuncionarioaprovacao) values (1, :o, :s, :f)",
         {{"o", cd}, {"s", c.status}, {"f", c.aprovador == 0 ? core::Value() : core::Value(c.aprovador)}});
    exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, qtitem) values (1, :o, :o, 2, 20)",
         {{"o", cd}});
    TEntrada e = entrada(2, 5, 20, Date::fromCivil(2026, 3, 10), "90");
    e.itentrada[0].cdordcompra = cd;
    e.itentrada[0].cditordcompra = cd;
    TControllerEntrada::Salvar(e, TEntrada());
    TEntrada guardada, toda;
    ASSERT_TRUE(guardada.LerTudo(e.cdentrada));
    ASSERT_TRUE(toda.LerTudo(e.cdentrada));
    toda.itentrada[0].qtitem = 20;
    TControllerEntrada::Salvar(toda, guardada);
    TEntrada apagar;
    ASSERT_TRUE(apagar.LerTudo(e.cdentrada));
    TControllerEntrada::Excluir(apagar);
    const platform::db::Params o{{"o", cd}};
    EXPECT_EQ(str("select coalesce(list(cdstordcompra, ' '), '') from (select cdstordcompra from hstordcompra where "
                  "cdordcompra=:o order by cdhstordcompra)",
                  o),
              c.historico)
        << c.caso;
    EXPECT_EQ(num("select cdstordcompra from ordcompra where cdordcompra=:o", o), c.status) << c.caso;
    EXPECT_EQ(num("select coalesce(cdfuncionarioaprovacao, 0) from ordcompra where cdordcompra=:o", o), c.aprovador)
        << c.caso << ": the approval kept";
    EXPECT_EQ(num("select cast(qtatendida as integer) from itordcompra where cditordcompra=:o", o), 0) << c.caso;
  }
}

}  // namespace
}  // namespace orvane::receiptstest
