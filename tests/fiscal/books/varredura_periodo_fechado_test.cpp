// A generated fiscal book closes its month on every road that writes stock,
// costs or documents: each screen action, batch, repair and import below runs
// against documents of a booked March, through the controllers its screen
// calls, and is refused with nothing written. The book's own deletion, the
// road that may touch its documents, still runs and opens the month again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "fiscal/books/model/lp1a.h"
#include "import/spreadsheets/importacao/inventario.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/saida_list.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "production/orders/model/ordproducao.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/model/entrada.h"
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/listas_compra.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/moves/orm/movto.h"
#include "tests/import/spreadsheets/planilha_fixture.h"
#include "tests/production/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::fiscaltest {
namespace {

using core::Currency;
using core::Date;
namespace db = platform::db;

Date marco(int d) { return Date::fromCivil(2026, 3, d); }

class PeriodoFechado : public production::teste::ProducaoFixture {
 protected:
  void SetUp() override {
    ProducaoFixture::SetUp();
    s->fixedNow = core::DateTime::fromCivil(2026, 4, 20, 12, 0, 0);
    exec("update empresa set bolivrofiscal='S' where cdempresa=1");
    exec("update or insert into cfop (cdcfop, boestoque, bolivroproducao) values (1102, 'S', 'S') matching (cdcfop)");
    exec("update or insert into cfop (cdcfop, boestoque) values (5102, 'S') matching (cdcfop)");
    cfops.Ler("", false);
    empresa.cdempresa = 1;
    receipts::listasCompra().cfop = &cfops;
    receipts::listasCompra().empresa = &empresa;
    produto(10, "CHAPA");
    testkit::comMarcaDeEstoque(s->confire(),
                               "update produto set qtestoque=100, qtdisponivel=100, vlsaldovalor=1000, vlcustomedio=10 "
                               "where cdproduto=10");
    // March's documents, typed in before its book: a receipt whose real cost
    // and discount spread are out of date, an invoice, a move, an order's
    // material line and a day of the average-cost history.
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, nudocfiscalicms, dtemissao, dtsaida, "
         "dtentrada, vldesconto, vlproduto, vltotal) values (1, 1, '1', 1, '55', '2026-03-10', '2026-03-10', '2026-03-10', "
         "10, 100, 90)");
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, "
         "vlunitario, vltotal, vlcustoreal) values (1, 11, 1, 10, '10', 1102, 4, 25, 100, 80)");
    exec("insert into saida (cdempresa, cdsaida, nusaida, tpentsai, dtemissao, dtsaida) values (1, 1, 1, 'S', "
         "'2026-03-11', '2026-03-11')");
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
         "vltotal, vlcustoreal) values (1, 31, 1, 10, '10', 5102, 2, 25, 50, 40)");
    exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 1, 1, '2026-03-13')");
    exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, cddigitado, qtitem) values (1, 41, 1, 10, "
         "'10', 1)");
    exec("insert into ordproducao (cdempresa, cdordproducao, cdproduto, cddigitado, cdstordproducao, cdtpordproducao, "
         "dtemissao, qthoraorcada, qtitem, qtproducao) values (1, 10, 10, '10', 1, 1, '2026-03-12', 0, 1, 0)");
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, "
         "cddigitado, qtitem, qtconsumo) values (1, 910, 10, 10, '10', 2, 0)");
    exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values "
         "(1, 10, '2026-03-14', 99, 10, 990)");
    // The book of March, generated: it marks the items it took.
    exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (1, 202603, '2026-03-01', '2026-03-31')");
    exec("update itentrada set cdlp1a=202603");
    exec("update itsaida set cdlp1a=202603");
    planilha = std::filesystem::temp_directory_path() /
               ("orvane_periodo_fechado_" + std::to_string(::getpid()) + ".xlsx");
  }
  void TearDown() override {
    std::filesystem::remove(planilha);
    receipts::listasCompra() = receipts::ListasCompra();
    ProducaoFixture::TearDown();
  }

  // What the roads could write: the product's balances and pending day, the
  // documents, their items and moves, and the stored costs.
  std::string foto() {
    const char* consultas[] = {
        "select qtestoque || '/' || qtdisponivel || '/' || vlsaldovalor || '/' || coalesce(dtestoque, '-') from "
        "produto where cdempresa=1 and cdproduto=10",
        "select count(*) || '/' || coalesce(sum(vldesconto), 0) || '/' || coalesce(sum(vlicms), 0) from entrada",
        "select count(*) || '/' || coalesce(sum(qtitem), 0) || '/' || coalesce(sum(vlcustoreal), 0) || '/' || "
        "coalesce(sum(vldesconto), 0) from itentrada",
        "select count(*) || '/' || coalesce(sum(vltotal), 0) from saida",
        "select count(*) || '/' || coalesce(sum(qtitem), 0) || '/' || coalesce(sum(vlcustoreal), 0) from itsaida",
        "select count(*) || '/' || coalesce(max(dtemissao), '-') from movto",
        "select count(*) || '/' || coalesce(sum(qtitem), 0) || '/' || coalesce(sum(vlunitario), 0) from itmovto",
        "select coalesce(sum(qtconsumo), 0) from itordproducaomaterial",
        "select count(*) || '/' || coalesce(sum(vlcustomedio), 0) from hcustomedio where cdempresa=1",
    };
    std::string t;
    for (const char* q : consultas) t += str(q) + " | ";
    return t;
  }
  // The refusal's text as the person reads it; "" when nothing refused.
  static std::string recusa(const std::function<void()>& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    } catch (const std::exception& e) {
      return persistence::MensagemErro(e);
    } catch (...) {
      return "(exceção sem texto)";
    }
    return {};
  }
  receipts::TEntrada novaCompra() {
    receipts::TEntrada e;
    e.cdempresa = 1;
    e.cdtpentrada = 1;
    e.nuentrada = "90";
    e.dtemissao = e.dtsaida = e.dtentrada = marco(20);
    receipts::TITentrada& it = *e.itentrada.New();
    it.cdproduto = 10;
    it.cddigitado = "10";
    it.cdcfop = 1102;
    it.qtitem = 2;
    it.vlunitario = 10;
    it.vlcustoreal = Currency::fromUnits(20);
    return e;
  }

  masterdata::TcfopList cfops;
  masterdata::TEmpresa empresa;
  std::filesystem::path planilha;
};

TEST_F(PeriodoFechado, EveryRoadThatWritesIsRefusedAndWritesNothing) {
  const std::string livro =
      "O documento está no livro fiscal 202603 (01/03/2026 a 31/03/2026): só pode ser consultado.\rPara alterá-lo ou "
      "excluí-lo, exclua antes o livro fiscal.";
  const std::string ultimoLivro = "está abaixo ou igual a data do último livro fiscal (31/03/2026).";
  struct Caso {
    const char* caminho;
    std::function<void()> acao;
    std::string recusa;  // the whole text, or a part of it
  };
  const std::vector<Caso> casos = {
      {"Compra: Salvar", [&] {
         receipts::TEntrada e = novaCompra();
         receipts::TControllerEntrada::Salvar(e, receipts::TEntrada());
       }, livro},
      {"Compra: Excluir", [&] {
         receipts::TEntrada e;
         ASSERT_TRUE(e.LerTudo(1));
         receipts::TControllerEntrada::Excluir(e);
       }, ultimoLivro},
      {"Compra: Ajustar custo real",
       [] { receipts::TModelEntrada::AjustarCustoReal(marco(31), marco(1)); }, livro},
      {"Compra: Ajustar desconto", [] { receipts::TModelEntrada::AjustarDesconto(marco(31), marco(1)); }, livro},
      {"Compra: Baixar Estoque",
       [] { receipts::TControllerEntrada::BaixarProdutoData(10, marco(31), marco(1)); }, ultimoLivro},
      {"Faturamento: notas novas", [&] {
         invoicing::TSaidaList notas;
         invoicing::TSaida& n = *notas.New();
         n.cdempresa = 1;
         n.cdsaida = 2;
         n.nusaida = 2;
         n.tpentsai = "S";
         n.dtemissao = n.dtsaida = marco(25);
         db::Transaction tr(s->confire());
         invoicing::TControllerSaida::gravarNovas(tr, notas);
         tr.commit();
       }, livro},
      {"Nota fiscal: Ajustar custo real",
       [] { invoicing::TModelSaida::AjustarCustoReal(marco(31), marco(1)); }, livro},
      {"Movimentação de estoque: Salvar", [] {
         stock::TMovto m;
         m.cdempresa = 1;
         m.cdmovto = 2;
         m.cdtpmovto = 2;
         m.dtemissao = marco(20);
         m.Insert();
       }, livro},
      {"Movimentação de estoque: Excluir", [&] {
         stock::TMovto m;
         ASSERT_TRUE(m.Select(1, 1));
         persistence::TCmdSQLList sql;
         m.excluir(sql);
         db::Transaction tr(s->confire());
         sql.Executar(tr);
         tr.commit();
       }, livro},
      {"Ordem de produção: baixa do material",
       [] { production::TModelOrdProducao::GerarMovtoItordproducaoMaterial(10, marco(20)); }, ultimoLivro},
      {"Importação: estoque inicial", [&] {
         exec("update empresa set dtestoque='2026-03-31' where cdempresa=1");
         importtest::gravarPlanilha(planilha, {{"A1", std::string("Código")}, {"A2", std::string("10")},
                                               {"B2", 100.0}, {"C2", 10.0}});
         s->person.answerPath(planilha);
         const std::string t = recusa([] { import::TImportarInventario::Processar(marco(31)); });
         exec("update empresa set dtestoque=null where cdempresa=1");
         if (!t.empty()) throw core::ValidationError(t);
       }, livro},
      {"Recálculo do custo médio", [] { stock::TRecalculoCustoMedio::Executar({}, {}, marco(1), false); },
       "Não pode rodar o recálculo do custo médio com data retroativa"},
  };
  const std::string antes = foto();
  for (const Caso& c : casos) {
    const std::string t = recusa(c.acao);
    EXPECT_NE(t.find(c.recusa), std::string::npos) << c.caminho << ": " << t;
    EXPECT_EQ(foto(), antes) << c.caminho;
  }

  // The book's deletion clears its marks on the items and opens the month.
  ASSERT_TRUE(fiscal::TModelLp1a::Excluir(202603));
  EXPECT_EQ(num("select count(*) from itentrada where cdlp1a is not null"), 0);
  EXPECT_EQ(recusa([] { receipts::TModelEntrada::AjustarCustoReal(marco(31), marco(1)); }), "");
  EXPECT_EQ(str("select cast(vlcustoreal as integer) from itentrada where cditentrada=11"), "100");
}

}  // namespace
}  // namespace orvane::fiscaltest
