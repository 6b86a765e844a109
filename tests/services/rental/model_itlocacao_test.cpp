// The status a rental item takes when it is placed on an invoice, leaves the
// invoice being saved or its invoice is cancelled, with its history rows, its
// invoiced units and the closing of its contract, all in the caller's
// transaction.
#include "services/rental/model/itlocacao.h"

#include <gtest/gtest.h>

#include <string>

#include "persistence/rotina/retornasql.h"
#include "services/rental/controller/itlocacao.h"
#include "tests/support/testsession.h"

namespace {

using namespace orvane::services;
namespace db = orvane::platform::db;
using orvane::persistence::TGetSQL;

class ItLocacaoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s = new orvane::testkit::TestSession("ItLocacaoTest"); }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  static void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  static std::int64_t num(const std::string& sql, const db::Params& p = {}) { return TGetSQL::getInt(sql, p); }

  // Contract `l` (status 4) of customer 1 and its item `i` in `status`.
  static void item(std::int32_t l, std::int32_t i, std::int32_t status, std::int32_t qtsaldo = 1,
                   std::int32_t qtsaida = 0, const char* vlrecebido = "0") {
    if (num("select count(*) from locacao where cdempresa = 1 and cdlocacao = :l", {{"l", l}}) == 0)
      exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao) values (1, :l, 1, 4)", {{"l", l}});
    exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, qtitem, qtsaldo, qtsaida, "
         "vlrecebido) values (1, :i, :l, :s, 2, :q, :qs, " +
             std::string(vlrecebido) + ")",
         {{"i", i}, {"l", l}, {"s", status}, {"q", qtsaldo}, {"qs", qtsaida}});
  }
  static void historico(std::int32_t cd, std::int32_t i, std::int32_t status) {
    exec("insert into hstitlocacao (cdempresa, cdhstitlocacao, cditlocacao, cdstitlocacao, tsinclusao) values "
         "(1, :c, :i, :s, dateadd(:c second to timestamp '2026-01-01 00:00:00'))",
         {{"c", cd}, {"i", i}, {"s", status}});
  }
  static void devolucao(std::int32_t cd, std::int32_t i) {
    exec("insert into locacaodevolucao (cdempresa, cdlocacaodevolucao, cditlocacao, qtitem, vltotal) values "
         "(1, :c, :i, 1, 50)",
         {{"c", cd}, {"i", i}});
  }
  static std::int64_t status(std::int32_t i) {
    return num("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = :i", {{"i", i}});
  }
  static std::int64_t historicos(std::int32_t i, std::int32_t st) {
    return num("select count(*) from hstitlocacao where cdempresa = 1 and cditlocacao = :i and cdstitlocacao = :s",
               {{"i", i}, {"s", st}});
  }
  template <class F>
  static void emTransacao(F&& f) {
    db::Transaction tr(s->confire());
    f(tr);
    tr.commit();
  }

  static orvane::testkit::TestSession* s;
};
orvane::testkit::TestSession* ItLocacaoTest::s = nullptr;

TEST_F(ItLocacaoTest, AnItemPlacedOnAnInvoiceTakesItsInvoicedStatusWithAHistoryRow) {
  struct Caso {
    std::int32_t status, qtsaldo, esperado;
  };
  // 4 and 9 invoiced; 6 partly invoiced; 7 invoiced while units are out, closed
  // otherwise; 1 and 3 keep their status (still recorded).
  const Caso casos[] = {{4, 1, 8}, {9, 1, 8}, {6, 1, 7}, {7, 1, 8}, {7, 0, 2}, {1, 1, 1}, {3, 1, 3}};
  std::int32_t cd = 100;
  for (const Caso& c : casos) {
    ++cd;
    item(cd, cd, c.status, c.qtsaldo);
    emTransacao([&](db::Transaction& tr) { TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(tr, cd, 0); });
    EXPECT_EQ(status(cd), c.esperado) << "status " << c.status << ", qtsaldo " << c.qtsaldo;
    EXPECT_EQ(historicos(cd, c.esperado), 1) << "status " << c.status;
  }
  // The item closed from 7 was its contract's only item: the contract closes too.
  EXPECT_EQ(num("select cdstlocacao from locacao where cdempresa = 1 and cdlocacao = 105"), 2);
  EXPECT_EQ(num("select cdstlocacao from locacao where cdempresa = 1 and cdlocacao = 104"), 4);
}

TEST_F(ItLocacaoTest, AnInvoicedReturnClosesTheItemOnlyWhenNoOtherReturnWaits) {
  // Item 201: its only open return line is invoiced -> 2, and the contract
  // closes because its other item is closed already.
  item(200, 201, 5);
  item(200, 202, 2);
  devolucao(2011, 201);
  // Item 203: two open return lines, one invoiced -> 7; the contract stays.
  item(203, 203, 5);
  devolucao(2031, 203);
  devolucao(2032, 203);
  emTransacao([&](db::Transaction& tr) {
    TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(tr, 201, 2011);
    TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(tr, 203, 2031);
  });
  EXPECT_EQ(status(201), 2);
  EXPECT_EQ(num("select cdstlocacao from locacao where cdempresa = 1 and cdlocacao = 200"), 2);
  EXPECT_EQ(status(203), 7);
  EXPECT_EQ(num("select cdstlocacao from locacao where cdempresa = 1 and cdlocacao = 203"), 4);
}

TEST_F(ItLocacaoTest, AnItemLeavingTheInvoiceGoesBackAndGivesItsUnitsBack) {
  // 301: invoiced, nothing received, no return, no other invoice -> 4.
  item(300, 301, 8, 1, 2);
  // 302: something received -> 7.
  item(300, 302, 8, 1, 2, "10");
  // 303: with a return line -> its newest status before invoicing (6).
  item(300, 303, 8, 1, 2);
  devolucao(3031, 303);
  historico(30301, 303, 4);
  historico(30302, 303, 6);
  historico(30303, 303, 8);
  // 304: another invoice still bills it -> the status before the current one (9).
  item(300, 304, 8, 1, 2);
  historico(30401, 304, 9);
  historico(30402, 304, 8);
  exec("insert into itsaida (cdempresa, cditsaida, cditlocacao, cdlocacao) values (1, 30499, 304, 300)");
  // 305: closed -> 5; 306: partly invoiced -> 6.
  item(300, 305, 2, 0, 2);
  item(300, 306, 7, 1, 2);
  emTransacao([&](db::Transaction& tr) {
    TModelItLocacao::processar_exclusao_locacao_saida(tr, {301, 302, 303, 304, 305, 306},
                                                      {1, 2, 3, 4, 5, 6}, {2, 1, 1, 1, 1, 1});
  });
  EXPECT_EQ(status(301), 4);
  EXPECT_EQ(num("select qtsaida from itlocacao where cdempresa = 1 and cditlocacao = 301"), 0);
  EXPECT_EQ(status(302), 7);
  EXPECT_EQ(num("select qtsaida from itlocacao where cdempresa = 1 and cditlocacao = 302"), 1);
  EXPECT_EQ(status(303), 6);
  EXPECT_EQ(status(304), 9);
  EXPECT_EQ(status(305), 5);
  EXPECT_EQ(status(306), 6);
  EXPECT_EQ(historicos(301, 4), 1);
}

TEST_F(ItLocacaoTest, ACancelledInvoiceSetsItsItemsBackAndKeepsTheirUnits) {
  item(400, 401, 4, 1, 0);
  emTransacao([&](db::Transaction& tr) { TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(tr, 401, 0); });
  ASSERT_EQ(status(401), 8);
  exec("update itlocacao set qtsaida = 2 where cdempresa = 1 and cditlocacao = 401");
  emTransacao([&](db::Transaction& tr) { TModelItLocacao::processar_exclusao_locacao(tr, {401}, {4011}); });
  EXPECT_EQ(status(401), 4);
  EXPECT_EQ(num("select qtsaida from itlocacao where cdempresa = 1 and cditlocacao = 401"), 2);
  EXPECT_EQ(historicos(401, 4), 1);
}

TEST_F(ItLocacaoTest, AFailureLaterInTheTransactionLeavesTheItemAsItWas) {
  item(500, 501, 4);
  {
    db::Transaction tr(s->confire());
    TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(tr, 501, 0);
    // the caller fails before committing
  }
  EXPECT_EQ(status(501), 4);
  EXPECT_EQ(num("select count(*) from hstitlocacao where cdempresa = 1 and cditlocacao = 501"), 0);
}

// The maintenance over a range of invoices of one type applies the inclusion
// rule to their rental items, leaving the closed and invoiced ones alone.
TEST_F(ItLocacaoTest, AdjustingTheStatusOfARangeOfInvoicesSkipsClosedAndInvoicedItems) {
  item(600, 601, 4);
  item(600, 602, 2);
  item(600, 603, 8);
  item(600, 604, 4);
  exec("insert into saida (cdempresa, cdsaida, cdtpsaida, dtemissao) values (1, 600, 7, '2026-03-10')");
  exec("insert into saida (cdempresa, cdsaida, cdtpsaida, dtemissao) values (1, 601, 7, '2026-04-01')");
  int cd = 6000;
  for (auto [nota, it] : {std::pair{600, 601}, {600, 602}, {600, 603}, {601, 604}})
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditlocacao, cdlocacao) values (1, :c, :s, :i, 600)",
         {{"c", ++cd}, {"s", nota}, {"i", it}});
  EXPECT_TRUE(TModelItLocacao::AjustarStatus(7, orvane::core::Date::fromCivil(2026, 3, 31),
                                             orvane::core::Date::fromCivil(2026, 3, 1)));
  EXPECT_EQ(status(601), 8);
  EXPECT_EQ(num("select count(*) from hstitlocacao where cdempresa = 1 and cditlocacao = 601 and dsjustificativa = "
                "'Ajuste de Correção automática de Faturamento'"),
            1);
  EXPECT_EQ(status(602), 2);
  EXPECT_EQ(status(603), 8);
  EXPECT_EQ(num("select count(*) from hstitlocacao where cdempresa = 1 and cditlocacao in (602, 603)"), 0);
  EXPECT_EQ(status(604), 4) << "its invoice is outside the range";
}

// Equipment values are recomputed only for contracts issued after the cut date.
TEST_F(ItLocacaoTest, RecomputingEquipmentValuesLeavesContractsUpToTheCutDate) {
  for (auto [l, dia] : {std::pair{700, "2022-01-01"}, {701, "2022-01-02"}}) {
    item(l, l, 4);
    exec("update locacao set dtemissao = '" + std::string(dia) + "' where cdempresa = 1 and cdlocacao = :l",
         {{"l", l}});
    exec("update itlocacao set vlequipamento = 300, vlunitarioequipamento = 0, vlunitario = 40, vltotal = 0 where "
         "cdempresa = 1 and cditlocacao = :l",
         {{"l", l}});
  }
  TModelLocacao::RecalcularValorEquipamento(1, orvane::core::Date::fromCivil(2022, 1, 1));
  auto valores = [](std::int32_t i) {
    return TGetSQL::getStr("select cast(vlunitarioequipamento as integer) || ' ' || cast(vltotal as integer) from "
                           "itlocacao where cdempresa = 1 and cditlocacao = :i",
                           {{"i", i}});
  };
  EXPECT_EQ(valores(700), "0 0");
  EXPECT_EQ(valores(701), "150 80");
  EXPECT_EQ(num("select cast(vltotal as integer) from locacao where cdempresa = 1 and cdlocacao = 701"), 80);
}

// A contract moved to its former code takes along every row that names it:
// its attached files are not lost with the old row.
TEST_F(ItLocacaoTest, AContractMovedToItsFormerCodeKeepsEverythingThatNamesIt) {
  item(710, 710, 4);
  exec("update locacao set cdantigo = 9710 where cdempresa = 1 and cdlocacao = 710");
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdlocacaoanterior) values (1, 711, 1, 4, "
       "710)");
  exec("insert into itlocacaoacessorio (cdempresa, cditlocacaoacessorio, cditlocacao, cdlocacao, "
       "cdstitlocacaoacessorio, vlitlocacaoacessorio) values (1, 710, 710, 710, 1, 0)");
  exec("insert into devolucaolocacao (cdempresa, cddevolucaolocacao, cdlocacao, dtentrega, hrentrega) values "
       "(1, 710, 710, '2026-01-05', '10:00')");
  exec("insert into hstlocacao (cdempresa, cdhstlocacao, cdlocacao, cdstlocacao) values (1, 710, 710, 4)");
  exec("insert into locacaorevisao (cdempresa, cdlocacaorevisao, cdlocacao, cdusuario, cdcomputador, tsrevisao, "
       "nurevisao, dsrevisao) values (1, 710, 710, 1, 1, '2026-01-05 10:00', 0, '{}')");
  exec("insert into locacaoarquivo (cdempresa, cdlocacaoarquivo, cdlocacao, filename) values (1, 710, 710, "
       "'contrato.pdf')");
  TModelLocacao::TrocarCodigoAntigo();
  EXPECT_EQ(num("select count(*) from locacao where cdempresa = 1 and cdlocacao = 710"), 0);
  EXPECT_EQ(num("select cdantigo from locacao where cdempresa = 1 and cdlocacao = 9710"), 0);
  for (const char* tabela : {"itlocacao", "itlocacaoacessorio", "devolucaolocacao", "hstlocacao", "locacaorevisao",
                             "locacaoarquivo"})
    EXPECT_EQ(num(std::string("select count(*) from ") + tabela + " where cdempresa = 1 and cdlocacao = 9710"), 1)
        << tabela;
  EXPECT_EQ(num("select cdlocacaoanterior from locacao where cdempresa = 1 and cdlocacao = 711"), 9710);
}

}  // namespace
