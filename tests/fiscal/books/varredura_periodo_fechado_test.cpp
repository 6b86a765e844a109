// A generated fiscal book closes its month on every road that writes stock,
// costs or documents: each screen action, batch, repair and import below runs
// against documents of a booked March, through the controllers its screen
// calls, and is refused with nothing written. The book's own deletion, the
// road that may touch its documents, still runs and opens the month again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "fiscal/books/model/lp1a.h"
#include "import/spreadsheets/importacao/inventario.h"
#include "invoicing/invoices/controller/consulta_saida.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/saida_list.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "receipts/entries/controller/consulta_entrada.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/model/entrada.h"
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/listas_compra.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/moves/classe/zerar_estoque.h"
#include "stock/moves/controller/baixa_estoque.h"
#include "stock/moves/orm/movto.h"
#include "tests/import/spreadsheets/planilha_fixture.h"
#include "tests/production/fixture.h"
#include "tests/sped/documentos_fiscais.h"
#include "tests/support/testkit.h"

namespace orvane::fiscaltest {
namespace {

using core::Currency;
using core::Date;
namespace db = platform::db;

// A day of the month that the fixture's book closes.
Date marco(int d) { return Date::fromCivil(2026, 3, d); }

// Each test starts with company 1 keeping fiscal books, product 10 with stock, one document of
// each kind dated in March 2026 and book 202603 over them. The order in SetUp matters: the
// documents go in first, because the same rows would be refused once the book is there.
class PeriodoFechado : public production::teste::ProducaoFixture {
 protected:
  void SetUp() override {
    ProducaoFixture::SetUp();
    // The clock stands after the booked month, so the March dates used below lie in the past.
    s->fixedNow = core::DateTime::fromCivil(2026, 4, 20, 12, 0, 0);
    exec("update empresa set bolivrofiscal='S' where cdempresa=1");
    exec("update or insert into cfop (cdcfop, boestoque, bolivroproducao) values (1102, 'S', 'S') matching (cdcfop)");
    exec("update or insert into cfop (cdcfop, boestoque, bolivroproducao) values (5102, 'S', 'S') matching (cdcfop)");
    // Read after the two updates, so that the list holds 1102 and 5102 with the flags just
    // written.
    cfops.Ler("", false);
    empresa.cdempresa = 1;
    // listasCompra() is shared by the whole process and gets the addresses of two members of this
    // fixture, so TearDown has to reset it before they are gone.
    receipts::listasCompra().cfop = &cfops;
    receipts::listasCompra().empresa = &empresa;
    produto(10, "CHAPA");
    // The balances agree with each other: 100 units at an average cost of 10 make the value of
    // 1000.
    testkit::comMarcaDeEstoque(s->confire(),
                               "update produto set qtestoque=100, qtdisponivel=100, vlsaldovalor=1000, vlcustomedio=10 "
                               "where cdproduto=10");
    // March's documents, typed in before its book: a receipt whose real cost
    // and discount spread are out of date, an invoice whose PIS base is, a
    // move, an order's material line and a day of the average-cost history.
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, nudocfiscalicms, dtemissao, dtsaida, "
         "dtentrada, vldesconto, vlproduto, vltotal, vlicms) values (1, 1, '1', 1, '55', '2026-03-10', '2026-03-10', "
         "'2026-03-10', 10, 100, 90, 12)");
    // The real cost is 80 although the item's total is 100. The cost repair at the end of the
    // first test turns it into 100, which shows that it really ran.
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, "
         "vlunitario, vltotal, vlcustoreal, alicms, vlbaseicms, vlicms) values (1, 11, 1, 10, '10', 1102, 4, 25, 100, 80, "
         "12, 100, 12)");
    exec("insert into saida (cdempresa, cdsaida, nusaida, tpentsai, dtemissao, dtsaida, vltotal, vlicms) values (1, 1, "
         "1, 'S', '2026-03-11', '2026-03-11', 50, 6)");
    // A PIS base of 999 on an item of 50 cannot survive a recalculation, so one that got through
    // would change the sums in foto().
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
         "vltotal, vlcustoreal, alicms, vlbaseicms, vlicms, vlbasepis) values (1, 31, 1, 10, '10', 5102, 2, 25, 50, 40, "
         "12, 50, 6, 999)");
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
    // The marks come after the book row they name. From here on items 11 and 31 belong to book
    // 202603, and its deletion has to clear them.
    exec("update itentrada set cdlp1a=202603");
    exec("update itsaida set cdlp1a=202603");
    // The process id in the name keeps runs at the same time from sharing one spreadsheet.
    planilha = std::filesystem::temp_directory_path() /
               ("orvane_periodo_fechado_" + std::to_string(::getpid()) + ".xlsx");
  }
  void TearDown() override {
    // Removing a file that was never written is no error for std::filesystem, so a test that uses
    // no spreadsheet ends here as well.
    std::filesystem::remove(planilha);
    // Drops the pointers to cfops and empresa while both members still exist.
    receipts::listasCompra() = receipts::ListasCompra();
    ProducaoFixture::TearDown();
  }

  // What the roads could write: the product's balances and pending day, the
  // documents, their items and moves (values, taxes and situations the book
  // took; an empty value is zero, as the book reads it), the material line's
  // consumption and the stored costs.
  std::string foto() {
    // nome is put right after "from", so it may bring its own where clause. The columns in somas
    // are added up and those in textos are joined as text.
    struct Tabela {
      const char* nome;
      std::vector<const char*> somas, textos;
    };
    // Only what is listed here is watched: a road that writes another column goes unnoticed until
    // that column is added.
    const Tabela tabelas[] = {
        {"produto where cdempresa=1 and cdproduto=10", {"qtestoque", "qtdisponivel", "vlsaldovalor"}, {"dtestoque"}},
        {"entrada", {"vltotal", "vldesconto", "vlicms", "vlbasepis", "vlpis"}, {"dtsaida"}},
        {"itentrada",
         {"qtitem", "vlcustoreal", "vldesconto", "vlbaseicms", "vlicms", "vlbasepis", "vlpis", "vlcofins",
          "vlcustomedio"},
         {"nusticms", "nustpis"}},
        {"saida", {"vltotal", "vlicms", "vlbasepis", "vlpis"}, {"dtemissao"}},
        {"itsaida", {"qtitem", "vlcustoreal", "vlbaseicms", "vlicms", "vlbasepis", "vlpis", "vlcustomedio"},
         {"nustpis"}},
        {"movto", {}, {"dtemissao"}},
        {"itmovto", {"qtitem", "vlunitario"}, {}},
        {"itordproducaomaterial", {"qtconsumo"}, {}},
        {"hcustomedio where cdempresa=1", {"vlcustomedio", "qtestoque"}, {}},
    };
    std::string t;
    for (const Tabela& tb : tabelas) {
      // Each table gives one string, its row count followed by the sums and lists. The count shows
      // an inserted or deleted row even when its amounts are zero.
      std::string q = "select count(*)";
      // The inner coalesce makes an empty value count as 0. The outer one serves a table without
      // rows, where sum gives null and a single null would turn the whole joined text into null.
      for (const char* c : tb.somas) q += std::string(" || '/' || coalesce(sum(coalesce(") + c + ", 0)), 0)";
      for (const char* c : tb.textos)
        q += std::string(" || '/' || coalesce(list(coalesce(cast(") + c + " as varchar(30)), '')), '-')";
      t += std::string(tb.nome) + ": " + str(q + " from " + tb.nome) + " | ";
    }
    return t;
  }
  // The refusal's text as the person reads it (told before a silent stop,
  // or thrown); "" when nothing refused.
  std::string recusa(const std::function<void()>& f) {
    // A ValidationError already carries the person's text, while other exceptions, such as the
    // database's, are put into words by MensagemErro. An Abort is a silent stop, so its text is
    // the last message told before it.
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    } catch (const std::exception& e) {
      return persistence::MensagemErro(e);
    } catch (const core::Abort&) {
      // A stop without a message gets a text of its own, because "" would mean that nothing
      // refused.
      return s->person.messages().empty() ? "(parada sem mensagem)" : s->person.messages().back().text;
    }
    return {};
  }
  // A purchase dated inside the booked month, with one item of 2 units at 10 and a real cost of
  // 20. It is given no cdentrada.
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

// Runs each road through recusa() and compares foto() with the picture taken before the first one.
// The cases share one database, so each has to leave it as found. At the end the book is deleted,
// and a repair that was refused runs through.
TEST_F(PeriodoFechado, EveryRoadThatWritesIsRefusedAndWritesNothing) {
  // The two refusals differ: livro is the whole text naming the book that holds the document,
  // ultimoLivro the end of a text that compares a date with the last book's. Both contain "livro
  // fiscal", the words the check on foraDoLivro looks for.
  const std::string livro =
      "O documento está no livro fiscal 202603 (01/03/2026 a 31/03/2026): só pode ser consultado.\rPara alterá-lo ou "
      "excluí-lo, exclua antes o livro fiscal.";
  const std::string ultimoLivro = "está abaixo ou igual a data do último livro fiscal (31/03/2026).";
  // A road by its name, the action that takes it and the refusal expected; an empty recusa expects
  // none in particular.
  struct Caso {
    std::string caminho;
    std::function<void()> acao;
    std::string recusa;  // the whole text, or a part of it
  };
  std::vector<Caso> casos = {
      {"Compra: Salvar", [&] {
         receipts::TEntrada e = novaCompra();
         receipts::TControllerEntrada::Salvar(e, receipts::TEntrada());
       }, livro},
      {"Compra: Excluir", [&] {
         receipts::TEntrada e;
         // ASSERT_TRUE leaves only this lambda. A purchase that cannot be read fails the test, and
         // the loop goes on to the next case.
         ASSERT_TRUE(e.LerTudo(1));
         receipts::TControllerEntrada::Excluir(e);
       }, ultimoLivro},
      {"Faturamento: notas novas", [&] {
         invoicing::TSaidaList notas;
         invoicing::TSaida& n = *notas.New();
         n.cdempresa = 1;
         n.cdsaida = 2;
         n.nusaida = 2;
         n.tpentsai = "S";
         n.dtemissao = n.dtsaida = marco(25);
         // A refusal leaves before commit() is reached, and the comparison of foto() then shows
         // that nothing stayed.
         db::Transaction tr(s->confire());
         invoicing::TControllerSaida::gravarNovas(tr, notas);
         tr.commit();
       }, livro},
      {"Nota fiscal: Excluir", [&] {
         invoicing::TSaida n;
         ASSERT_TRUE(n.Select(1, 1));
         n.itsaida.LerSql("select * from itsaida where cdempresa=1 and cdsaida=1", {});
         db::Transaction tr(s->confire());
         invoicing::TControllerSaida::excluirNota(tr, n);
         tr.commit();
       }, livro},
      // A cancellation or a voiding written by any road (an event's answer, a repair)
      // changes what the book took, as an edit does.
      {"Nota fiscal: situação do documento",
       [&] { exec("update saida set nustdocumento=iif(nustdocumento='02', '05', '02') where cdempresa=1 and cdsaida=1"); },
       livro},
      {"Compra: situação do documento", [&] {
         // The iif writes '05' over '02' and '02' over anything else, even an empty value, so the
         // update is a real change of situation whatever the row holds.
         exec("update entrada set nustdocumento=iif(nustdocumento='02', '05', '02') where cdempresa=1 and cdentrada=1");
       }, livro},
      {"Movimentação de estoque: Salvar", [] {
         // The move is inserted by its own row class, with no controller in between.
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
         // excluir puts its commands into the list, and Executar runs them inside the transaction.
         m.excluir(sql);
         db::Transaction tr(s->confire());
         sql.Executar(tr);
         tr.commit();
       }, livro},
      {"Ordem de produção: baixa do material",
       [] { production::TModelOrdProducao::GerarMovtoItordproducaoMaterial(10, marco(20)); }, ultimoLivro},
      {"Ordem de produção: entrada do produto acabado", [] {
         production::TOrdProducao o;
         ASSERT_TRUE(o.Select(1, 10));
         production::TModelOrdProducao::GerarEntradaEstoqueProdutoOP(o, "", true, Currency::fromUnits(30), 1, marco(20));
       }, ultimoLivro},
      {"Importação: estoque inicial", [&] {
         // The company's stock date is set to the day the import runs for, and for this case only.
         exec("update empresa set dtestoque='2026-03-31' where cdempresa=1");
         importtest::gravarPlanilha(planilha, {{"A1", std::string("Código")}, {"A2", std::string("10")},
                                               {"B2", 100.0}, {"C2", 10.0}});
         s->person.answerPath(planilha);
         // The refusal is caught here so that dtestoque can be set back to null first. If it went
         // straight out, the later cases would run with another company setting.
         const std::string t = recusa([] { import::TImportarInventario::Processar(marco(31)); });
         exec("update empresa set dtestoque=null where cdempresa=1");
         // Thrown again with the same text, so the outer recusa() reads it as in the other cases.
         // An empty text means that the import passed, and then nothing is thrown.
         if (!t.empty()) throw core::ValidationError(t);
       }, livro},
      {"Baixa de Estoque", [] {
         stock::TControllerBaixaEstoque b("S");
         b.Preparar(false);
         b.data = marco(20);
         b.cddigitado = "10";
         b.ProdutoDigitado("10");
         b.qtitem = 1;
         b.Confirmar();
         b.Salvar();
       }, ultimoLivro},
      {"Zerar Estoque", [] { stock::TZerarEstoque::Executar({"10"}, marco(31)); }, ultimoLivro},
      {"Recálculo do custo médio", [] { stock::TRecalculoCustoMedio::Executar({}, {}, marco(1), false); },
       "Não pode rodar o recálculo do custo médio com data retroativa"},
  };
  // Every function of the purchase and the invoice consultations, over March:
  // those that write what the book took are refused, the others write none of it.
  const std::map<std::string, std::string> recusaDaFuncao = {
      {"Compra: Ajustar custo real", livro},
      {"Compra: Ajustar desconto/outras despesas/icms substituição tributária", livro},
      {"Compra: Baixar Estoque", ultimoLivro},
      {"Nota fiscal: Ajustar custo real", livro},
      {"Compra: Recalcular base PIS e COFINS", livro},
      {"Nota fiscal: Recalcular base PIS e COFINS", livro},
      {"Nota fiscal: Entrada Estoque Produto Acabado para Livro Produção", livro},
  };
  // What later documents keep on a booked one (returned quantities, return
  // controls, receivables) is still written: rewriting an item as it is
  // changes nothing the book took.
  const std::set<std::string> foraDoLivro = {"Compra: Ajustar controle de retorno",
                                             "Compra: Ajustar Quantidade de Devolução",
                                             "Nota fiscal: Ajustar controle de retorno",
                                             "Nota fiscal: Gerar contas a receber"};
  // Gives the refusal expected of a function, or "" for one without an entry, which may pass or
  // stop for a reason of its own.
  auto esperada = [&](const std::string& caminho) {
    const auto r = recusaDaFuncao.find(caminho);
    return r == recusaDaFuncao.end() ? std::string() : r->second;
  };
  // The names come from the controller's own list, so a function added there is run here without a
  // change to the test. If it writes what the book took, it needs an entry in recusaDaFuncao.
  for (const std::string& no : receipts::TControllerConsultaEntrada::Funcoes())
    casos.push_back({"Compra: " + no, [no] {
                       // The lambda keeps its own copy of the name, since it runs only after this
                       // loop has ended. Both the issue and the entry dates are set to cover March
                       // whole.
                       receipts::TControllerConsultaEntrada c;
                       c.cdempresa = 1;
                       c.dtemissaoi = c.dtentradai = marco(1);
                       c.dtemissaof = c.dtentradaf = marco(31);
                       c.ExecutarFuncao(no);
                     }, esperada("Compra: " + no)});
  for (const std::string& no : invoicing::TControllerConsultaSaida::Funcoes())
    casos.push_back({"Nota fiscal: " + no, [no] {
                       invoicing::TControllerConsultaSaida c;
                       c.cdempresa = 1;
                       c.dti = marco(1);
                       c.dtf = marco(31);
                       c.ExecutarFuncao(no);
                     }, esperada("Nota fiscal: " + no)});
  // Taken once for all cases: a change that one of them lets through shows there and in those
  // after it.
  const std::string antes = foto();
  for (const Caso& c : casos) {
    // recusa() reads the last message on an Abort, so one left by the case before would pass for
    // this one's.
    s->person.clear();
    const std::string t = recusa(c.acao);
    // An empty expected text is found in any string, so for the functions without an entry the
    // comparison of foto() below is what counts.
    EXPECT_NE(t.find(c.recusa), std::string::npos) << c.caminho << ": " << t;
    // These may stop for a reason of their own, but not because of the book.
    if (foraDoLivro.count(c.caminho)) {
      EXPECT_EQ(t.find("livro fiscal"), std::string::npos) << c.caminho << ": " << t;
    }
    EXPECT_EQ(foto(), antes) << c.caminho << ": " << t;
  }

  // The book's deletion clears its marks on the items and opens the month.
  ASSERT_TRUE(fiscal::TModelLp1a::Excluir(202603));
  EXPECT_EQ(num("select count(*) from itentrada where cdlp1a is not null"), 0);
  // With the book gone the same cost repair passes over March, and item 11 goes from 80 to 100.
  EXPECT_EQ(recusa([] { receipts::TModelEntrada::AjustarCustoReal(marco(31), marco(1)); }), "");
  EXPECT_EQ(str("select cast(vlcustoreal as integer) from itentrada where cditentrada=11"), "100");
}

// A CT-e typed into the CT-e form with a date of the booked March: the
// form's save is refused naming the book, and no CT-e is written.
TEST_F(PeriodoFechado, ACteOfTheBookedMonthIsRefusedByItsForm) {
  // This and the rows that follow give the form what it asks for besides the date: company
  // registration, series, CT-e kind, payment condition and a client. The refusal left is then the
  // book's.
  exec("update empresa set nurntrc='12345678' where cdempresa=1");
  exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nuserie, nusequencia, boativar) values (1, 9, "
       "'CTE', '57', '1', 0, 'S')");
  exec("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 1, 'NORMAL', 9)");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 1, '30 DIAS')");
  exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 1, 30)");
  exec("insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 1, 'COMERCIO')");
  // The municipality is the first one of MG in the table, so it agrees with the client's state
  // without a fixed code.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj, nuinscest, cduf, cdpais, "
       "dsnumero, cdrmatividade, cdindiedest, cdmunicipio) values (1, 1, 'P1', 'P1', 'J', '11.222.333/0001-81', "
       "'62.307.904/0081', (select cduf from uf where sguf='MG'), 1058, '1', 1, 1, (select first 1 m.cdmunicipio from "
       "municipio m join uf u on u.cduf=m.cduf where u.sguf='MG' order by m.cdmunicipio))");
  const std::string antes = str("select count(*) from cte");
  std::string t;
  {
    // The inner block ends the helper and its form before the messages and the count are read.
    sped::teste::DocumentosFiscais docs(*s);
    try {
      // 13 March lies inside book 202603, and that date is what gets the CT-e refused.
      auto& c = docs.cte("cdcte, nucte, dtemissao, cdremetente, cdctetptomador", "1, 1, '2026-03-13', 1, 1");
      c.nfe("nuserie, nunota, dtemissao, vltotal", "'1', '5', '2026-03-13', 10");
      c.digitar("vlfrete, nusticms, alicms, cdcfop, cdcondpagto", "10, '00', 12, 5353, 1");
      docs.gravar();
    } catch (const std::exception& e) {
      t = e.what();
    }
  }
  // The refusal may be thrown or told to the person, so both texts are joined before the search.
  if (!s->person.messages().empty()) t += " | " + s->person.messages().back().text;
  EXPECT_NE(t.find("O documento está no livro fiscal 202603 (01/03/2026 a 31/03/2026)"), std::string::npos) << t;
  EXPECT_EQ(str("select count(*) from cte"), antes);
}

}  // namespace
}  // namespace orvane::fiscaltest
