// Appointments: their hours, their value with the overtime surcharge, and
// what concluding a step does to the routing and the order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "production/appointments/controller/apontamento.h"
#include "persistence/lista/comandosql.h"
#include "production/appointments/orm/apontamento.h"
#include "production/orders/model/servicos.h"
#include "production/orders/orm/ordproducao.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"
#include "stock/moves/orm/producao.h"
#include "stock/products/model/servicos.h"
#include "stock/requisitions/orm/servicos_requisicao.h"
#include "tests/stock/fixture.h"

namespace orvane::production::teste {
namespace {

// Exercises appointments from their hours to their effect on production orders and stock. Apart
// from the duration test, which works on an object in memory, the tests insert rows through the
// fixture, call TControllerApontamento or a record class, and read the database back as one
// compact string or number. The helpers work in company 1 and, for steps, on order 10, so a test
// that concludes steps must insert that order itself. Several tests repeat a call at the end,
// because a repair or conclusion already done must not take effect twice.
core::Time H(int h, int m) { return core::Time::fromCivil(h, m, 0); }

TEST(DuracaoApontamento, TheSpanOnTheAppointmentsDateInHundredthsOfAnHour) {
  // Hours are decimal and rounded to two places: 08:00 to 09:40 is 100 minutes, 100 / 60 = 1.67,
  // and a single minute gives 0.02.
  struct Caso {
    core::Time inicio, fim;
    double horas;
  } casos[] = {
      {H(8, 0), H(9, 40), 1.67},
      {H(7, 0), H(17, 0), 10},
      {H(8, 0), H(8, 1), 0.02},
      {core::Time(), H(9, 0), 0},  // 00:00 is no time: nothing computed
  };
  for (const Caso& c : casos) {
    TApontamento a;
    a.dtemissao = core::Date::fromCivil(2026, 3, 10);
    a.hrinicio = c.inicio;
    a.hrfim = c.fim;
    a.CalcularDuracao();
    EXPECT_DOUBLE_EQ(a.qtduracao, c.horas) << c.horas;
  }
  // The same call also joins the date with both times into full timestamps and keeps the span as a
  // time of day, 01:40, beside the decimal 1.67.
  TApontamento a;
  a.dtemissao = core::Date::fromCivil(2026, 3, 10);
  a.hrinicio = H(8, 0);
  a.hrfim = H(9, 40);
  a.CalcularDuracao();
  EXPECT_EQ(a.tsinicio, core::DateTime::fromCivil(2026, 3, 10, 8, 0));
  EXPECT_EQ(a.tsfim, core::DateTime::fromCivil(2026, 3, 10, 9, 40));
  EXPECT_EQ(a.hrduracao, H(1, 40));
}

class ApontamentoOrdem : public stocktest::ProdutoFixture {
 protected:
  // Leaves vlunitario and vltotal null, so a value seen later was written by the code under test.
  // The default date lies inside the March period the value tests use.
  void apontamento(int cd, int equipamento, int horaextra, double horas,
                   core::Date data = core::Date::fromCivil(2026, 3, 10)) {
    exec("insert into apontamento (cdempresa, cdapontamento, cdtpapontamento, cdequipamento, cdtphoraextra, "
         "qtduracao, dtemissao) values (1, :a, 1, :q, :h, :d, :dt)",
         {{"a", cd}, {"q", equipamento}, {"h", horaextra}, {"d", horas}, {"dt", data}});
  }
  // Gives code:unit value:total for each appointment, with null shown as 0. The inner select does
  // the ordering, since list() has no order of its own.
  std::string valores() {
    return str("select list(p, ' | ') from (select cdapontamento || ':' || coalesce(vlunitario, 0) || ':' || "
               "coalesce(vltotal, 0) as p from apontamento order by cdapontamento)");
  }
  // Adds a step to order 10. In these tests status 1 is a step waiting for its sequence, 2 a
  // released one and 4 a concluded one; steps sharing a sequence number run side by side.
  void etapa(int cd, int seq, int status) {
    exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, nusequencia, "
         "cdstitordproducaorecurso) values (1, :c, 10, :s, :st)",
         {{"c", cd}, {"s", seq}, {"st", status}});
  }
  std::string etapas() {
    return str("select list(p, ' ') from (select cditordproducaorecurso || ':' || cdstitordproducaorecurso as p "
               "from itordproducaorecurso where cdordproducao = 10 order by cditordproducaorecurso)");
  }
  // The appointment exists only in memory: its date and hours, 08:00 to 09:00, are what the step
  // receives. The call must return true, also when the step is already concluded.
  void concluir(int cditordproducaorecurso) {
    TApontamento a;
    a.cdempresa = 1;
    a.cdordproducao = 10;
    a.cditordproducaorecurso = cditordproducaorecurso;
    a.dtemissao = core::Date::fromCivil(2026, 3, 10);
    a.hrinicio = H(8, 0);
    a.hrfim = H(9, 0);
    EXPECT_TRUE(TControllerApontamento::ConcluirEtapa(a));
  }
  std::int64_t status() { return num("select cdstordproducao from ordproducao where cdordproducao = 10"); }
  std::int64_t historicos() { return num("select count(*) from hstordproducao where cdordproducao = 10"); }
};

TEST_F(ApontamentoOrdem, TheValueIsTheEquipmentTypesHourWithTheOvertimeSurchargeTimesTheHours) {
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, vloperacao) values (1, 1, 40)");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, vloperacao) values (1, 2, 80)");
  exec("insert into equipamento (cdempresa, cdequipamento, cdtpequipamento) values (1, 1, 1)");
  exec("insert into equipamento (cdempresa, cdequipamento, cdtpequipamento) values (1, 2, 2)");
  exec("insert into equipamento (cdempresa, cdequipamento) values (1, 3)");
  exec("insert into tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) values (1, 1, 'NORMAL', 0)");
  exec("insert into tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) values (1, 2, '50%', 50)");
  apontamento(1, 1, 2, 1);    // 40 + 50 %
  apontamento(2, 2, 2, 1.5);  // 80 + 50 % for 1.5 h
  apontamento(3, 2, 1, 2);    // no surcharge
  // Without a type there is no hourly value to start from, so both values stay null and are read
  // as 0.
  apontamento(4, 3, 2, 1);    // equipment without a type: unchanged
  apontamento(5, 1, 2, 1, core::Date::fromCivil(2026, 4, 10));  // outside the period
  // No appointment is dated in January, so the call reports false for having nothing to adjust.
  EXPECT_FALSE(TControllerApontamento::AjustarValorApontamento(core::Date::fromCivil(2026, 1, 1),
                                                               core::Date::fromCivil(2026, 1, 31)));
  EXPECT_TRUE(TControllerApontamento::AjustarValorApontamento(core::Date::fromCivil(2026, 3, 1),
                                                              core::Date::fromCivil(2026, 3, 31)));
  // The surcharge goes into the unit value and the hours into the total: 80 + 50 % = 120, times
  // 1.5 h = 180. Appointment 5 would be worth 60 but is dated in April.
  EXPECT_EQ(valores(), "1:60.0000:60.0000 | 2:120.0000:180.0000 | 3:80.0000:160.0000 | 4:0.0000:0.0000 | "
                       "5:0.0000:0.0000");
}

// "Ajustar valor do apontamento" of the report catalogue: the period comes
// from the person in the date-range dialog; cancelled, nothing changes.
TEST_F(ApontamentoOrdem, TheCataloguesValueRepairAsksThePeriod) {
  instalarServicos();
  // The services and the period callback outlive the test, and the callback refers to local
  // variables. A destructor clears them even when an ASSERT leaves the test early.
  struct Fim {
    ~Fim() {
      stock::servicosProducao() = {};
      stock::instalarProducaoEstoque(nullptr);
      purchasing::instalarProducaoCompras(nullptr);
      stock::instalarProducaoRequisicao(nullptr);
      TControllerApontamento::instalarPedirPeriodo(nullptr);
    }
  } fim;
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, vloperacao) values (1, 2, 80)");
  exec("insert into equipamento (cdempresa, cdequipamento, cdtpequipamento) values (1, 2, 2)");
  exec("insert into tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) values (1, 2, '50%', 50)");
  apontamento(1, 2, 2, 1.5);
  apontamento(2, 2, 2, 1, core::Date::fromCivil(2026, 4, 10));
  // The routine is found by its group and title in the catalogue, so both texts must match the
  // registered ones exactly. A null pointer means that no such routine is registered.
  const reports::funcoes::Rotina* rotina = reports::funcoes::rotina("Ordem Produção", "Ajustar valor do apontamento");
  ASSERT_NE(rotina, nullptr);
  reports::TConsulta consulta;
  bool confirma = false;
  std::vector<std::pair<core::Date, core::Date>> pedidos;
  // Stands in for the dialog. It fills in the dates even when it answers false, so the cancelled
  // run shows that the answer decides, not the dates.
  TControllerApontamento::instalarPedirPeriodo([&](core::Date& inicio, core::Date& fim) {
    inicio = core::Date::fromCivil(2026, 3, 1);
    fim = core::Date::fromCivil(2026, 3, 31);
    pedidos.emplace_back(inicio, fim);
    return confirma;
  });
  // Cancelling returns an empty text instead of the success message.
  EXPECT_EQ((*rotina)(consulta), "");
  EXPECT_EQ(valores(), "1:0.0000:0.0000 | 2:0.0000:0.0000") << "cancelled";
  confirma = true;
  EXPECT_EQ((*rotina)(consulta), "Dados ajustados!");
  EXPECT_EQ(valores(), "1:120.0000:180.0000 | 2:0.0000:0.0000");
  // Each run asks again; the period of the cancelled run is not reused.
  EXPECT_EQ(pedidos.size(), 2u);
}

// Sequence 1, two steps of sequence 2 side by side, sequence 3.
TEST_F(ApontamentoOrdem, ConcludingTheLastOpenStepOfASequenceReleasesTheNextAndTheLastConcludesTheOrder) {
  // The order starts in status 1 with an equipment type of its own, 5, which the last check of
  // this test expects to be emptied.
  exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cdtpordproducao, dtemissao, qthoraorcada, "
       "qtitem, cdtpequipamento) values (1, 10, 1, 1, '2026-03-01', 0, 1, 5)");
  etapa(1, 1, 2);
  etapa(2, 2, 1);
  etapa(3, 2, 1);
  etapa(4, 3, 1);
  concluir(1);
  // Step 1 was alone in sequence 1, so both steps of sequence 2 go from 1 to 2 together, while
  // sequence 3 keeps waiting.
  EXPECT_EQ(etapas(), "1:4 2:2 3:2 4:1");
  concluir(2);
  EXPECT_EQ(etapas(), "1:4 2:4 3:2 4:1") << "its sibling is still open";
  concluir(3);
  // Only now is sequence 2 complete, which releases step 4. The order stays in status 1 because
  // that step is still open.
  EXPECT_EQ(etapas(), "1:4 2:4 3:4 4:2");
  EXPECT_EQ(status(), 1);
  // End date and both hours are copied from the appointment that concluded the step, not taken
  // from the clock.
  EXPECT_EQ(str("select dttermino || ' ' || hrinicio || ' ' || hrtermino from itordproducaorecurso where "
                "cditordproducaorecurso = 3"),
            "2026-03-10 08:00:00.0000 09:00:00.0000");
  EXPECT_EQ(num("select count(*) from itordproducaorecurso where cditordproducaorecurso = 3 and dtinicio = "
                "'2026-03-10' and tsalteracao is not null"),
            1)
      << "its record written with its change stamp";
  concluir(4);
  // No open step remains, so the order goes to status 7, its concluded state here, and one history
  // row is written.
  EXPECT_EQ(status(), 7);
  EXPECT_EQ(historicos(), 1) << "the conclusion is recorded";
  // A concluded order no longer points to an equipment type; coalesce accepts null as well as 0.
  EXPECT_EQ(num("select coalesce(cdtpequipamento, 0) from ordproducao where cdordproducao = 10"), 0);
}

// The step's record concludes the order: what is left to make enters stock
// on the appointment's date, once.
TEST_F(ApontamentoOrdem, ConcludingTheLastStepEntersWhatIsLeftToMakeIntoStock) {
  produto(50, "EIXO");
  // Five pieces are ordered and two already produced, so concluding must bring in 5 - 2 = 3.
  exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cdtpordproducao, dtemissao, qthoraorcada, "
       "qtitem, qtproducao, cdproduto) values (1, 10, 1, 1, '2026-03-01', 0, 5, 2, 50)");
  etapa(1, 1, 4);
  etapa(2, 2, 2);
  {
    // Written in a script the step's statement only is given back.
    TItOrdProducaoRecurso r;
    ASSERT_TRUE(r.Select(1, 2));
    r.Encerrar_etapa();
    // With true, Update returns the SQL text instead of running it. Neither the step nor the order
    // may change, and the order's conclusion must not be triggered.
    EXPECT_NE(r.Update(true).find("itordproducaorecurso"), std::string::npos);
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(etapas(), "1:4 2:2");
  }
  concluir(2);
  EXPECT_EQ(status(), 7);
  // One line as move type:date:product:quantity. The date is the appointment's, 10 March, not the
  // order's, 1 March.
  EXPECT_EQ(str("select list(m.cdtpmovto || ':' || m.dtemissao || ':' || i.cdproduto || ':' || cast(i.qtitem as integer), ' ') from "
                "movto m join itmovto i on i.cdempresa = m.cdempresa and i.cdmovto = m.cdmovto where "
                "m.cdordproducao = 10"),
            "2:2026-03-10:50:3");
  // The produced quantity rises from 2 to the ordered 5, so nothing is left for a later entry.
  EXPECT_EQ(num("select cast(qtproducao as integer) from ordproducao where cdordproducao = 10"), 5);
  concluir(2);
  EXPECT_EQ(num("select count(*) from movto where cdordproducao = 10"), 1) << "a concluded order enters nothing more";
}

TEST_F(ApontamentoOrdem, AnOrderWithAnEarlierStepOpenIsNotConcluded) {
  exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cdtpordproducao, dtemissao, qthoraorcada, "
       "qtitem) values (1, 10, 1, 1, '2026-03-01', 0, 1)");
  // Status 3 also counts as open: step 2 can be concluded, but step 1 keeps the order from
  // following.
  etapa(1, 1, 3);
  etapa(2, 2, 2);
  concluir(2);
  EXPECT_EQ(etapas(), "1:3 2:4");
  EXPECT_EQ(status(), 1);
  EXPECT_EQ(historicos(), 0);
  // Once the earlier one is concluded, nothing is open before the last: concluded.
  concluir(1);
  // Concluding the earlier step is enough; the later one, already in status 4, need not be
  // concluded again.
  EXPECT_EQ(status(), 7);
}

// Appointments of at least a minute without hours get them; one of a step
// without equipment is told, not given a guessed equipment.
TEST_F(ApontamentoOrdem, TheHoursRepairFillsWhatIsMissingAndTellsAMissingEquipment) {
  // After the company come code, type, hours, start, end, span, step and equipment. Only a row
  // with zero hours and a span of at least a minute is a candidate, hence 1 and 5.
  const char* linhas[] = {
      "1, 1, 0, '08:00:00', '09:40:00', '01:40:00', null, null",  // repaired
      "2, 1, 0, '08:00:00', '08:00:00', '00:00:00', null, null",  // no span
      "3, 1, 0, '08:00:00', '08:00:50', '00:00:50', null, null",  // under a minute
      "4, 1, 5, '08:00:00', '09:00:00', '01:00:00', null, null",  // has hours
      "5, 1, 0, '10:00:00', '11:00:00', '01:00:00', 7, null",     // a step without equipment
  };
  for (const char* l : linhas)
    exec(std::string("insert into apontamento (cdempresa, cdapontamento, cdtpapontamento, qtduracao, hrinicio, hrfim, "
                     "hrduracao, cditordproducaorecurso, cdequipamento) values (1, ") + l + ")");
  exec("update apontamento set dtemissao = '2026-03-10'");
  EXPECT_TRUE(TControllerApontamento::AjustarDuracao());
  // Row 1 gets 100 / 60 = 1.67. Row 5 gets its hour as well: the missing equipment is reported but
  // does not hold back the repair.
  EXPECT_EQ(str("select list(cdapontamento || ':' || qtduracao, ' ') from apontamento"),
            "1:1.670000000000000 2:0.000000000000000 3:0.000000000000000 4:5.000000000000000 5:1.000000000000000");
  EXPECT_EQ(s->person.messages().back().text, "Apontamento(s) sem equipamento: 5.");
  EXPECT_EQ(num("select count(*) from apontamento where cdequipamento is not null"), 0);
  // Rows 2 and 3 still have zero hours but too short a span to count, and row 5 now has hours, so
  // a second run finds no work.
  EXPECT_FALSE(TControllerApontamento::AjustarDuracao()) << "nothing left";
}

// Appointments whose step belongs to another order take their own order's
// step of their equipment's type; other companies' appointments are left.
TEST_F(ApontamentoOrdem, TheStepRepairTouchesTheLoggedInCompanyOnly) {
  exec("insert into equipamento (cdempresa, cdequipamento, cdtpequipamento) values (1, 1, 7)");
  // Both companies get the same codes and the same mistake: the appointment is on order 20, but
  // its step 100 belongs to order 10. Only the company number tells the rows apart.
  for (int e : {1, 2}) {
    exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
         "nusequencia) values (:e, 100, 10, 7, 1)", {{"e", e}});
    exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
         "nusequencia) values (:e, 200, 20, 7, 1)", {{"e", e}});
    exec("insert into apontamento (cdempresa, cdapontamento, cdtpapontamento, cdordproducao, cditordproducaorecurso, "
         "cdequipamento, dtemissao) values (:e, 1, 1, 20, 100, 1, '2026-03-10')", {{"e", e}});
  }
  TControllerApontamento::CorrigirRecurso3(core::Date::fromCivil(2026, 3, 1), core::Date::fromCivil(2026, 3, 31));
  EXPECT_EQ(s->person.messages().back().text, "Foram corrigido(s) 1 apontamento(s).");
  // In company 1 the appointment moves to step 200, the step of order 20 whose type 7 matches the
  // equipment. Company 2 keeps step 100.
  EXPECT_EQ(str("select list(cdempresa || ':' || cditordproducaorecurso, ' ') from (select * from apontamento "
                "order by cdempresa)"),
            "1:200 2:100");
  // Step and appointment now agree on order 20, so a repeated run has nothing to correct and says
  // so.
  TControllerApontamento::CorrigirRecurso3(core::Date::fromCivil(2026, 3, 1), core::Date::fromCivil(2026, 3, 31));
  EXPECT_EQ(s->person.messages().back().text, "Não foram encontrados apontamentos para serem corrigidos.");
}

// An appointment's stock issue: each material split in parts, the line's
// consumption raised by what the move issues; stock and range checked.
TEST_F(ApontamentoOrdem, TheStockIssueBooksWhatItMovesAndChecksStockAndRange) {
  produto(2, "CHAPA");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 1, 2, '2026-03-01')");
  // Ten pieces come in first; the issue and the refusals below are measured against this stock.
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 1, 1, 2, 10)");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem, "
       "qtconsumo) values (1, 910, 10, 2, 8, 0)");
  TApontamento a;
  a.cdordproducao = 10;
  using M = TControllerApontamento::MaterialBaixa;
  // Quantity 8, no range, and 910 as the order's material line whose consumption is to be raised.
  const M chapa{2, "CHAPA", 8, 0, 0, 910};
  persistence::TCmdSQLList sql;
  // Split in 2 parts, the 8 pieces become an issue of 4: stock falls from 10 to 6 and consumption
  // rises from 0 to 4. The call collects its statements in sql, which is executed next.
  ASSERT_TRUE(TControllerApontamento::gerarBaixaEstoque(a, sql, {chapa}, 2, true));
  sql.ExecutaScript(false, true);
  EXPECT_EQ(str("select cast(qtestoque as integer) || ':' || (select cast(qtconsumo as integer) from "
                "itordproducaomaterial) from produto where cdproduto = 2"),
            "6:4");
  struct Caso {
    M material;
    int rateio;
    const char* erro;
  } casos[] = {
      {{2, "CHAPA", 7, 0, 0, 0}, 1, "Produto 2 - CHAPA\rnão possui estoque suficiente para a baixa."},
      {{2, "CHAPA", 4, 3, 3.5, 0}, 1, "Produto 2 - CHAPA\restá com a quantidade fora da faixa."},
      {{2, "CHAPA", 4, 0, 3.5, 0}, 1, ""},  // no range without its start
  };
  for (const Caso& c : casos) {
    persistence::TCmdSQLList outro;
    // recusa gives the text of the refusal, or an empty string when the call goes through.
    EXPECT_EQ(stocktest::recusa([&] { TControllerApontamento::gerarBaixaEstoque(a, outro, {c.material}, c.rateio, true); }),
              c.erro);
  }
}

TEST_F(ApontamentoOrdem, TheProductionEntryAndTakingAppointmentsOffTheirOrder) {
  produto(1, "PECA");
  // The order carries type 6, that of its second step. Undoing that step must therefore change the
  // order too.
  exec("insert into ordproducao (cdempresa, cdordproducao, cdproduto, cdstordproducao, cdtpordproducao, dtemissao, "
       "qthoraorcada, qtitem, cdtpequipamento) values (1, 10, 1, 1, 1, '2026-03-01', 0, 1, 6)");
  exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, nusequencia, "
       "cdstitordproducaorecurso, cdtpequipamento) values (1, 1, 10, 1, 4, 5)");
  exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, nusequencia, "
       "cdstitordproducaorecurso, cdtpequipamento, dttermino, hrtermino) values (1, 2, 10, 2, 4, 6, '2026-03-10', "
       "'09:00:00')");
  exec("insert into apontamento (cdempresa, cdapontamento, cdtpapontamento, cdordproducao, cditordproducaorecurso, "
       "qtproducao) values (1, 1, 1, 10, 2, 3)");
  TApontamentoList lista;
  lista.Ler(10, "cdordproducao");
  ASSERT_TRUE(TControllerApontamento::gerarEntradaProducao(lista[0]));
  // The entry takes the appointment's own produced quantity, 3, rather than the single piece
  // ordered.
  EXPECT_EQ(num("select cast(qtestoque as integer) from produto where cdproduto = 1"), 3);
  EXPECT_EQ(num("select count(*) from movto where cdapontamento = 1 and cdtpmovto = 2"), 1);
  EXPECT_TRUE(TControllerApontamento::removerCodigoOrdproducao(lista));
  // Taking the appointment off reopens step 2: back to status 1 with no end date. Joining an empty
  // text turns the date into text, and a null stays null, so coalesce can put 'vazio' in its
  // place.
  EXPECT_EQ(str("select cdstitordproducaorecurso || ':' || coalesce(dttermino || '', 'vazio') from "
                "itordproducaorecurso where cditordproducaorecurso = 2"),
            "1:vazio");
  // The order falls back to type 5, that of step 1, which is still concluded.
  EXPECT_EQ(num("select cdtpequipamento from ordproducao where cdordproducao = 10"), 5);
  // The appointment itself is kept; only its links to the order and the step are emptied.
  EXPECT_EQ(num("select count(*) from apontamento where cdordproducao is null and cditordproducaorecurso is null"), 1);
}

TEST_F(ApontamentoOrdem, OnlyEmployeesWhoseFunctionAppointsMayAppoint) {
  exec("insert into funcao (cdempresa, cdfuncao, nmfuncao, boapontamento) values (1, 1, 'OPERADOR', 'S')");
  exec("insert into funcao (cdempresa, cdfuncao, nmfuncao, boapontamento) values (1, 2, 'VENDEDOR', 'N')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdfuncao) values (1, 5, 'ANA', 1)");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdfuncao) values (1, 6, 'RUI', 2)");
  EXPECT_EQ(stocktest::recusa([] { TControllerApontamento::checkFuncionarioApontamento("5"); }), "");
  // Refused are an employee whose function has 'N', an unknown code, a text that is no number and
  // an empty one. The message repeats the text as given, so the empty code leaves two spaces in a
  // row.
  for (const char* c : {"6", "99", "x1", ""})
    EXPECT_EQ(stocktest::recusa([&] { TControllerApontamento::checkFuncionarioApontamento(c); }),
              std::string("Funcionário ") + c + " não pode apontar.")
        << c;
}

}  // namespace
}  // namespace orvane::production::teste
