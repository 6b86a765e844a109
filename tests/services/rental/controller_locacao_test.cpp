// The rules on a whole rental: the balances a save moves, its revision row,
// the copy into a new contract, the deletion guard and the balance a deletion
// gives back.
#include "services/rental/controller/locacao.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "services/rental/controller/tplocacao.h"
#include "services/rental/orm/locacao.h"
#include "tests/services/rental/fixture.h"

namespace {

using namespace orvane::services;
using namespace orvane::testkit::locacao;
namespace core = orvane::core;

class Locacao : public Base {
 protected:
  static void SetUpTestSuite() { abrir("Locacao"); }

  // The controller's copies as the form fills them.
  static void carregar(TControllerLocacao& c, std::int32_t l) {
    ASSERT_TRUE(c.dados().LerTudo(l));
    ASSERT_TRUE(c.tela().LerTudo(l));
  }
  // The record form's save of `tela`'s items and the controller's balances in
  // one transaction.
  static void salvar(TControllerLocacao& c) {
    db::Transaction tr(s->confire());
    tr.execute("delete from itlocacao where cdempresa = 1 and cdlocacao = :l", {{"l", c.tela().cdlocacao}});
    for (auto& it : c.tela().ItLocacao.items) {
      it->cdempresa = 1;
      it->cdlocacao = c.tela().cdlocacao;
      it->Insert(true);
      tr.execute(it->SQLInsert(), it->AllParams());
    }
    c.Salvar(tr);
    tr.commit();
  }
};

TEST_F(Locacao, ASaveMovesTheBalancesByWhatLeftAndEnteredTheContract) {
  equipamento(3001, 5, 3);
  equipamento(3002, 5, 5);
  contrato(3001);
  item(3001, 3001, 3001, 4, 2, 2);
  TControllerLocacao c;
  carregar(c, 3001);

  // Notes only: no balance moves.
  c.tela().dsobservacao = "OBRA NOVA";
  salvar(c);
  EXPECT_EQ(saldoEquipamento(3001), 3);

  // Another equipment on the item, and a new item of one unit of the first.
  c.tela().ItLocacao[0].cdequipamento = 3002;
  TItLocacao* novo = c.tela().ItLocacao.New();
  novo->CopiarObjeto(c.tela().ItLocacao[0]);
  novo->cditlocacao = 3009;
  novo->cdequipamento = 3001;
  novo->qtitem = 1;
  novo->qtsaldo = 1;
  salvar(c);
  EXPECT_EQ(saldoEquipamento(3001), 4);
  EXPECT_EQ(saldoEquipamento(3002), 3);
  EXPECT_TRUE(invariante(3001));
  EXPECT_TRUE(invariante(3002));

  // Deleting the new item on screen gives its unit back.
  carregar(c, 3001);
  c.tela().ItLocacao.items.pop_back();
  salvar(c);
  EXPECT_EQ(saldoEquipamento(3001), 5);
  EXPECT_TRUE(invariante(3001));

  // More units than the equipment has refuses the whole save.
  carregar(c, 3001);
  c.tela().ItLocacao[0].qtitem = 9;
  c.tela().ItLocacao[0].qtsaldo = 9;
  try {
    salvar(c);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Equipamento possui saldo (5) insuficiente para ser locado.\rSelecione outro equipamento "
                           "para continuar.");
  }
  EXPECT_EQ(saldoEquipamento(3002), 3);
  EXPECT_EQ(saldoItem(3001), 2);
  EXPECT_TRUE(invariante(3002));
  // A saved item may take the balance plus its own stored units.
  EXPECT_EQ(c.SaldoDisponivel(3001, 3002), 5);
}

TEST_F(Locacao, EveryRevisionRowIsJsonAndASecondSaveLogsEachItemOnce) {
  equipamento(3101, 5, 3);
  contrato(3101);
  item(3101, 3101, 3101, 4, 2, 2);
  TControllerLocacao c;
  carregar(c, 3101);
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    c.tela().nurevisao = vez;
    c.tela().vltotal = core::Currency::fromUnits(100 * vez);
    c.tela().ItLocacao[0].vlunitario = core::Currency::fromUnits(10 * vez);
    c.CopiarObjetoAuxiliar();
    c.GerarJsonRevisao();
    const std::string texto = TGetSQL::getStr(
        "select dsrevisao from locacaorevisao where cdempresa = 1 and cdlocacao = 3101 and nurevisao = :n",
        {{"n", vez - 1}});
    const nlohmann::json j = nlohmann::json::parse(texto);
    EXPECT_EQ(j["locacao"]["cdlocacao"], "3101");
    ASSERT_EQ(j["itlocacao"].size(), 1u) << texto;
    EXPECT_EQ(j["itlocacao"][0]["cditlocacao"], "3101");
    EXPECT_TRUE(j["itlocacao"][0].contains("vlunitario")) << texto;
    // The save makes `tela` the loaded state.
    c.dados().CopiarObjeto(c.tela());
    c.dados().ItLocacao[0].CopiarObjeto(c.tela().ItLocacao[0]);
  }
  EXPECT_EQ(num("select count(*) from locacaorevisao where cdempresa = 1 and cdlocacao = 3101"), 2);
}

TEST_F(Locacao, ACopyContinuesTheUnitsStillOutOrNothingAtAll) {
  tipo(3201);
  equipamento(3201, 5, 3, 3201);
  contrato(3201);
  item(3201, 3201, 3201, 6, 3, 2);  // 3 rented, 1 returned
  exec("update itlocacao set nudias = 7 where cdempresa = 1 and cditlocacao = 3201");
  exec("insert into itlocacaoacessorio (cdempresa, cditlocacaoacessorio, cditlocacao, cdstitlocacaoacessorio, "
       "vlitlocacaoacessorio) values (1, 3201, 3201, 1, 5)");
  const std::int32_t nova = TControllerLocacao::Copiar(3201);
  ASSERT_NE(nova, 0);
  const std::int64_t novoItem =
      num("select cditlocacao from itlocacao where cdempresa = 1 and cdlocacao = :l", {{"l", nova}});
  EXPECT_EQ(status(static_cast<std::int32_t>(novoItem)), 1);
  EXPECT_EQ(num("select qtitem from itlocacao where cdempresa = 1 and cditlocacao = :i", {{"i", novoItem}}), 2);
  EXPECT_EQ(TGetSQL::getCurr("select vltotal from locacao where cdempresa = 1 and cdlocacao = :l", {{"l", nova}}),
            core::Currency::fromUnits(300));
  EXPECT_EQ(num("select cdstlocacao from locacao where cdempresa = 1 and cdlocacao = :l", {{"l", nova}}), 1);
  EXPECT_EQ(num("select count(*) from itlocacaoacessorio where cdempresa = 1 and cditlocacao = :i", {{"i", novoItem}}),
            1);
  EXPECT_EQ(saldoEquipamento(3201), 1);
  EXPECT_TRUE(invariante(3201));

  // The first item has units to continue, the second none: the copy writes nothing.
  equipamento(3203, 4, 2);
  equipamento(3204, 1, 0);
  contrato(3203);
  item(3293, 3203, 3203, 4, 2, 2);
  item(3294, 3203, 3204, 4, 1, 1);
  const std::int64_t contratos = num("select count(*) from locacao where cdempresa = 1");
  try {
    TControllerLocacao::Copiar(3203);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não existe saldo suficiente para copiar a locação.");
  }
  EXPECT_EQ(num("select count(*) from locacao where cdempresa = 1"), contratos);
  EXPECT_EQ(saldoEquipamento(3203), 2);
  EXPECT_TRUE(invariante(3203));
  EXPECT_EQ(TControllerLocacao::Copiar(999999), 0);
}

TEST_F(Locacao, AnInvoicedContractCannotBeDeletedAndADeletionGivesTheUnitsBack) {
  equipamento(3301, 4, 1);
  contrato(3301);
  item(3301, 3301, 3301, 8, 3, 3);
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 3301, 77)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditlocacao) values (1, 3301, 3301, 3301)");
  TControllerLocacao c;
  carregar(c, 3301);
  try {
    c.VerificarSeExisteNotaFatura();
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não pode excluir a locação porque existe a nota de fatura 77 associada a ela.");
  }
  exec("delete from itsaida where cdempresa = 1 and cditsaida = 3301");
  c.VerificarSeExisteNotaFatura();
  exec("delete from itlocacao where cdempresa = 1 and cdlocacao = 3301");
  c.Excluir();
  EXPECT_EQ(saldoEquipamento(3301), 4);
  EXPECT_TRUE(invariante(3301));

  // A status change by hand writes the contract's history row.
  contrato(3302);
  EXPECT_TRUE(TControllerLocacao::MudarStatus(3302, 3, "CLIENTE PEDIU"));
  EXPECT_EQ(num("select count(*) from hstlocacao where cdempresa = 1 and cdlocacao = 3302 and cdstlocacao = 3"), 1);
}

}  // namespace

namespace {

TEST_F(Locacao, ACopiedRentalTypeTakesTheNextCodeAppendedToItsName) {
  exec("insert into tplocacao (cdempresa, cdtplocacao, nmtplocacao, nudias, bodiaria, bonurevisao) values "
       "(1, 11, 'Mensal', 30, 'S', 'S')");
  const std::int32_t novo = orvane::services::TControllerTpLocacao::Copiar(11);
  ASSERT_EQ(novo, 12);
  EXPECT_EQ(TGetSQL::getStr("select nmtplocacao || '|' || nudias || bodiaria || bonurevisao from tplocacao where "
                            "cdempresa = 1 and cdtplocacao = 12"),
            "Mensal12|30SS");
  EXPECT_EQ(orvane::services::TControllerTpLocacao::Copiar(99), 0);
  // A name of the column's whole width gives way to the copy's code.
  exec("update tplocacao set nmtplocacao = '" + std::string(100, 'L') + "' where cdempresa = 1 and cdtplocacao = 11");
  ASSERT_EQ(orvane::services::TControllerTpLocacao::Copiar(11), 13);
  EXPECT_EQ(TGetSQL::getStr("select nmtplocacao from tplocacao where cdempresa = 1 and cdtplocacao = 13"),
            std::string(98, 'L') + "13");
}

}  // namespace
