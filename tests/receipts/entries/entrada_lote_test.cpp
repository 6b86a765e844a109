// The lots of goods-receipt items against a database copy: an entry saved,
// changed and deleted moves its lots, all in the transaction of the save.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "receipts/entries/controller/entrada_lote.h"
#include "receipts/entries/controller/entrada_lote_medicamento.h"
#include "tests/support/testsession.h"

namespace orvane::receiptstest {
namespace {

using receipts::TControllerEntradaLote;
using receipts::TControllerEntradaLoteMedicamento;
using receipts::TEntrada;
using receipts::TITentrada;

class LoteTest : public ::testing::Test {
 protected:
  // The entry (code 1) with items of (product, lot number, quantity).
  struct Item {
    std::int32_t cditentrada, cdproduto;
    std::string nulote;
    double qt;
  };
  static void itens(TEntrada& e, std::initializer_list<Item> lista) {
    e.cdempresa = 1;
    e.cdentrada = 1;
    for (const Item& i : lista) {
      TITentrada* it = e.itentrada.New();
      it->cdempresa = 1;
      it->cditentrada = i.cditentrada;
      it->cdproduto = i.cdproduto;
      it->nulote = i.nulote;
      it->qtitem = i.qt;
      it->vlunitario = 2.5;
      it->dtvalidade = core::Date::fromCivil(2027, 6, 30);
    }
  }
  // Stores the screen items (as the save did) and runs the lot step against
  // what was stored before; the screen copy becomes the stored one.
  void salvar(TEntrada& tela) {
    platform::db::Transaction tr(s.confire());
    tr.execute("delete from itloteentrada where cdempresa=1");
    tr.execute("delete from itentrada where cdempresa=1 and cdentrada=1");
    for (const auto& it : tela.itentrada) {
      it->cdentrada = 1;
      tr.execute(it->SQLInsert(), it->AllParams());
      for (const auto& l : it->itloteentrada) {
        l->cdempresa = 1;
        l->cditentrada = it->cditentrada;
        tr.execute(l->SQLInsert(), l->AllParams());
      }
    }
    TControllerEntradaLote::Salvar(tr, tela, dado);
    TControllerEntradaLoteMedicamento::Salvar(tr, tela, dado);
    tr.commit();
    dado = TEntrada();
    dado.cdempresa = 1;
    ASSERT_TRUE(dado.LerTudo(1));
  }
  void excluir() {
    platform::db::Transaction tr(s.confire());
    tr.execute("delete from itloteentrada where cdempresa=1");
    tr.execute("delete from itentrada where cdempresa=1 and cdentrada=1");
    TEntrada tela;
    tela.cdempresa = 1;
    tela.cdentrada = 1;
    for (const auto& it : dado.itentrada) *tela.itentrada.New() = *it;
    TControllerEntradaLote::Excluir(tr, tela, dado);
    TControllerEntradaLoteMedicamento::Excluir(tr, tela, dado);
    tr.commit();
  }
  // "lot: entered/stock" of each lot of the product, by lot number.
  std::map<std::string, std::string> lotes(std::int32_t cdproduto = 10) {
    std::map<std::string, std::string> m;
    platform::db::Transaction tr(s.confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr, "select nulote, qtentrada, qtestoque from itlote where cdproduto=:p");
    st.set("p", cdproduto);
    st.execute();
    while (st.fetch())
      m[st.asString(0)] = core::formatDouble(st.asDouble(1)) + "/" + core::formatDouble(st.asDouble(2));
    return m;
  }
  std::int64_t loteDoItem(std::int32_t cditentrada) {
    return persistence::TGetSQL::getInt("select cditlote from itentrada where cditentrada=:i", {{"i", cditentrada}});
  }
  std::int64_t codigoDoLote(const std::string& nulote, std::int32_t cdproduto = 10) {
    return persistence::TGetSQL::getInt("select cditlote from itlote where cdproduto=:p and nulote=:n",
                                        {{"p", cdproduto}, {"n", nulote}});
  }
  // The screen copy: the stored items with the changes of `mudar`.
  template <class F>
  TEntrada tela(F mudar) {
    TEntrada e;
    e.cdempresa = 1;
    e.cdentrada = 1;
    for (const auto& it : dado.itentrada) *e.itentrada.New() = *it;
    mudar(e);
    return e;
  }

  void SetUp() override { s.confire().execute("insert into entrada (cdempresa, cdentrada) values (1, 1)"); }

  testkit::TestSession s{"entrada_lote"};
  TEntrada dado;  // as stored before the save
};

TEST_F(LoteTest, AnItemCreatesItsLotAndItsQuantityChangesFollow) {
  TEntrada nova;
  itens(nova, {{1, 10, "L1", 10}});
  salvar(nova);
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"L1", "10/10"}}));
  EXPECT_EQ(loteDoItem(1), codigoDoLote("L1"));
  EXPECT_EQ(persistence::TGetSQL::getStr("select cast(qtsaida as integer) || ' ' || vlcusto from itlote"), "0 2.5000");

  TEntrada doze = tela([](TEntrada& e) { e.itentrada[0].qtitem = 12; });
  salvar(doze);
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"L1", "12/12"}}));
  TEntrada sete = tela([](TEntrada& e) { e.itentrada[0].qtitem = 7; });
  salvar(sete);
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"L1", "7/7"}}));

  // Another lot number: L1 gives its 7 back (and goes, emptied), L2 is made.
  TEntrada l2 = tela([](TEntrada& e) { e.itentrada[0].nulote = "L2"; });
  salvar(l2);
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"L2", "7/7"}}));
  EXPECT_EQ(loteDoItem(1), codigoDoLote("L2"));

  // A second item into the same lot, then the first removed.
  TEntrada duas = tela([](TEntrada& e) {
    TITentrada* it = e.itentrada.New();
    *it = e.itentrada[0];
    it->cditentrada = 2;
    it->cditlote = 0;
    it->qtitem = 3;
  });
  salvar(duas);
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"L2", "10/10"}}));
  TEntrada uma = tela([](TEntrada& e) { e.itentrada.items.erase(e.itentrada.items.begin()); });
  salvar(uma);
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"L2", "3/3"}}));
  // Deleting the entry empties the lot and deletes it.
  excluir();
  EXPECT_TRUE(lotes().empty());
}

TEST_F(LoteTest, AnEmptiedLotStillReferredToStaysAndAProductChangeGivesTheQuantityBack) {
  TEntrada nova;
  itens(nova, {{1, 10, "A", 6}, {2, 10, "B", 4}});
  salvar(nova);
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"A", "6/6"}, {"B", "4/4"}}));
  // An order lot refers to A.
  s.confire().execute(
      "insert into itlotepedido (cdempresa, cditlotepedido, cditpedido, cditlote, nulote, qtitem) "
      "values (1, 1, 1, :l, 'A', 1)",
      {{"l", codigoDoLote("A")}});
  // Item 2 becomes product 20: B gives its 4 back, product 20 gets its own B.
  TEntrada outro = tela([](TEntrada& e) { e.itentrada[1].cdproduto = 20; });
  salvar(outro);
  EXPECT_EQ(lotes(10), (std::map<std::string, std::string>{{"A", "6/6"}}));
  EXPECT_EQ(lotes(20), (std::map<std::string, std::string>{{"B", "4/4"}}));
  EXPECT_EQ(loteDoItem(2), codigoDoLote("B", 20));
  // The lot number cleared on item 1: A reaches 0 and stays for its order lot.
  TEntrada semlote = tela([](TEntrada& e) {
    e.itentrada[0].nulote.clear();
    e.itentrada[0].cditlote = 0;
  });
  salvar(semlote);
  EXPECT_EQ(lotes(10), (std::map<std::string, std::string>{{"A", "0/0"}}));
  EXPECT_EQ(loteDoItem(1), 0);

  // A failure after the lot step rolls the lots back with the entry.
  {
    platform::db::Transaction tr(s.confire());
    TEntrada mais = tela([](TEntrada& e) { e.itentrada[1].qtitem = 9; });
    TControllerEntradaLote::Salvar(tr, mais, dado);
  }
  EXPECT_EQ(lotes(20), (std::map<std::string, std::string>{{"B", "4/4"}}));
}

// A medicine item split over lot rows.
TEST_F(LoteTest, TheLotRowsOfAMedicineItemMoveTheirLots) {
  auto linha = [](TITentrada& it, std::int32_t cd, const char* nulote, double qt) {
    stock::TItLoteEntrada* l = it.itloteentrada.New();
    l->cditloteentrada = cd;
    l->nulote = nulote;
    l->qtitem = qt;
  };
  auto codigoDaLinha = [](std::int32_t cd) {
    return persistence::TGetSQL::getInt("select cditlote from itloteentrada where cditloteentrada=:c", {{"c", cd}});
  };
  TEntrada nova;
  itens(nova, {{1, 10, "", 10}});
  linha(nova.itentrada[0], 1, "A", 6);
  linha(nova.itentrada[0], 2, "B", 4);
  salvar(nova);
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"A", "6/6"}, {"B", "4/4"}}));
  EXPECT_EQ(codigoDaLinha(1), codigoDoLote("A"));
  EXPECT_EQ(codigoDaLinha(2), codigoDoLote("B"));
  EXPECT_EQ(dado.itentrada[0].itloteentrada.Count(), 2);

  // B from 4 to 3; a new row C; then row A renamed D.
  TEntrada tres = tela([&](TEntrada& e) {
    e.itentrada[0].itloteentrada[1].qtitem = 3;
    linha(e.itentrada[0], 3, "C", 1);
  });
  salvar(tres);
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"A", "6/6"}, {"B", "3/3"}, {"C", "1/1"}}));
  TEntrada d = tela([](TEntrada& e) { e.itentrada[0].itloteentrada[0].nulote = "D"; });
  salvar(d);
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"B", "3/3"}, {"C", "1/1"}, {"D", "6/6"}}));
  EXPECT_EQ(codigoDaLinha(1), codigoDoLote("D"));

  // An invoice lot refers to B; deleting the entry takes every row back and
  // keeps B at 0.
  s.confire().execute(
      "insert into itlotesaida (cdempresa, cditlotesaida, cditsaida, cditlote, nulote, qtitem) "
      "values (1, 1, 1, :l, 'B', 1)",
      {{"l", codigoDoLote("B")}});
  excluir();
  EXPECT_EQ(lotes(), (std::map<std::string, std::string>{{"B", "0/0"}}));

  // Removing all rows of an item gives their quantities back.
  TEntrada outra;
  itens(outra, {{5, 30, "", 2}});
  linha(outra.itentrada[0], 7, "M", 2);
  dado = TEntrada();
  salvar(outra);
  EXPECT_EQ(lotes(30), (std::map<std::string, std::string>{{"M", "2/2"}}));
  TEntrada sem = tela([](TEntrada& e) { e.itentrada[0].itloteentrada.Clear(); });
  salvar(sem);
  EXPECT_TRUE(lotes(30).empty());
}

}  // namespace
}  // namespace orvane::receiptstest
