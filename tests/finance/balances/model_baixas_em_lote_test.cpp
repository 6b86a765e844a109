// Settlements of many titles written together by the balance service: the
// same titles as one settlement at a time would leave, one list refused as a
// whole above a balance, and a second connection settling the same title
// waiting for the first and then checking the title again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

using BaixasEmLote = SaldosFixture;

TBaixa daDuplicata(std::int32_t cd, double v, int d = 15) {
  TBaixa b;
  b.cdduplicata = cd;
  b.vlbaixa = b.vlliquido = reais(v);
  b.dtbaixa = b.dtapuracao = dia(d);
  return b;
}

TEST_F(BaixasEmLote, TitlesEndAsOneSettlementAtATimeLeavesThem) {
  duplicata(1, 100, 10);
  duplicata(2, 300);
  duplicata(3, 50);
  autpagto(4, 80);
  baixa(30, 2);  // one row before
  std::vector<TBaixa> lista = {daDuplicata(1, 40, 11), daDuplicata(2, 270, 12), daDuplicata(1, 60, 13),
                               daDuplicata(3, 20, 14)};
  TBaixa pagar;
  pagar.cdautpagto = 4;
  pagar.vlbaixa = pagar.vlliquido = reais(80);
  pagar.dtbaixa = dia(16);
  lista.push_back(pagar);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixasDeTitulos(lista); });
  for (const TBaixa& b : lista) EXPECT_GT(b.cdbaixa, 0);
  EXPECT_EQ(texto("select list(s, ' ') from (select cdduplicata || ':' || cdstduplicata || ':' || "
                  "cast(vlsaldo as numeric(18,2)) || ':' || dtbaixa s from duplicata order by cdduplicata)"),
            "1:2:0.00:2026-03-13 2:2:0.00:2026-03-12 3:4:30.00:2026-03-14");
  EXPECT_EQ(num("select cdstautpagto from autpagto where cdautpagto=4"), 2);
  EXPECT_EQ(valor("select vlcomissaoaberta from duplicata where cdduplicata=1"), reais(0));
  EXPECT_EQ(num("select count(*) from baixa"), 6);
  EXPECT_EQ(diferencas(), "");
}

TEST_F(BaixasEmLote, OneRowAboveItsBalanceRefusesTheWholeList) {
  duplicata(1, 100);
  duplicata(2, 100);
  std::vector<TBaixa> lista = {daDuplicata(1, 50), daDuplicata(2, 60), daDuplicata(2, 50)};
  const std::string antes = retratoDasTabelas(s->confire());
  EXPECT_EQ(recusa([&] { BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixasDeTitulos(lista); }); }),
            "Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a 100,00 para continuar.");
  EXPECT_EQ(retratoDasTabelas(s->confire()), antes);
}

// The second connection reads the title before the first commits, so its
// write meets a changed title and checks it again with the first's row.
TEST_F(BaixasEmLote, ASecondConnectionWaitsForTheTitleAndChecksItAgain) {
  struct Caso {
    double primeira, segunda;
    const char* recusa;
    const char* titulo;  // status:balance:settlement date
  };
  const Caso casos[] = {
      {100, 100, "Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a 0,00 para continuar.",
       "2:0.00:2026-03-11"},
      {40, 60, "", "2:0.00:2026-03-12"},
      {40, 70, "Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a 60,00 para continuar.",
       "4:60.00:2026-03-11"},
  };
  db::Connection outra;
  outra.open(testkit::settingsQueEsperam(s->file()));
  const std::int64_t anexoOutra = testkit::anexoDe(outra);
  std::int32_t cd = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.segunda);
    duplicata(++cd, 100);
    db::Transaction primeira(s->confire());
    BalanceService a(primeira);
    std::vector<TBaixa> desta = {daDuplicata(cd, c.primeira, 11)};
    a.incluirBaixasDeTitulos(desta);
    std::string recusada;
    std::thread segunda([&] {
      try {
        db::Transaction tr(outra);
        BalanceService b(tr);
        std::vector<TBaixa> daquela = {daDuplicata(cd, c.segunda, 12)};
        b.incluirBaixasDeTitulos(daquela);
        tr.commit();
      } catch (const core::ValidationError& e) {
        recusada = e.what();
      } catch (const std::exception& e) {
        recusada = std::string("erro: ") + e.what();
      }
    });
    // Until the other workstation is waiting for the rows this transaction holds.
    EXPECT_TRUE(testkit::esperarEscritaPendente(outra.settings(), anexoOutra))
        << "the other workstation never got to the held rows";
    primeira.commit();
    segunda.join();
    EXPECT_EQ(recusada, c.recusa);
    EXPECT_EQ(texto("select cdstduplicata || ':' || cast(vlsaldo as numeric(18,2)) || ':' || dtbaixa from duplicata "
                    "where cdduplicata=" + std::to_string(cd)),
              c.titulo);
  }
  EXPECT_EQ(diferencas(), "");
}

}  // namespace
}  // namespace orvane::finance::teste
