// The figures of a production order from its lines, a material line's final
// cost, and the two plans of its routing on the working calendar.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/errors.h"
#include "production/orders/model/ordproducao.h"
#include "persistence/rotina/erro_banco.h"
#include "production/orders/orm/ordproducao.h"
#include "tests/stock/fixture.h"

namespace orvane::production::teste {
namespace {

core::Currency R(double v) { return core::Currency::fromDouble(v); }
core::Date D(int a, int m, int d) { return core::Date::fromCivil(a, m, d); }
double horas(core::Time t) { return static_cast<double>(t.msOfDay()) / 3600000.0; }

TEST(CalcularOrdem, FreightIsPerOrderWhileCostsAndMaterialsScaleWithTheQuantity) {
  TOrdProducao o;
  o.qtitem = 3;
  o.ItOrdProducaofrete.New()->vltotal = R(100);
  o.ItOrdProducaoCusto.New()->vltotal = R(100);
  TItOrdProducaoMaterial* m = o.ItOrdProducaoMaterial.New();
  m->vlfinal = R(28);
  TItOrdProducaoRecurso* r = o.ItOrdProducaoRecurso.New();
  r->cditordproducaorecurso = 1;
  r->qtoperacao = 2;
  r->qtpreparacao = 0.5;
  r->vltotaloperacao = R(40);
  r->vltotalpreparacao = R(10);
  TApontamento* a = o.Apontamento.New();
  a->cditordproducaorecurso = 1;
  a->qtduracao = 1.5;
  o.Apontamento.New()->qtduracao = 0.5;
  o.Calcular();
  EXPECT_EQ(o.vlfretep, R(100));
  EXPECT_EQ(o.vlfrete, R(100));
  EXPECT_EQ(o.vlcustop, R(100));
  EXPECT_EQ(o.vlcusto, R(300));
  EXPECT_EQ(o.vlmaterial, R(84));
  EXPECT_EQ(o.vlrecursop, R(50));
  EXPECT_EQ(o.vlrecurso, R(150));
  EXPECT_DOUBLE_EQ(o.qthrorcada, 2.5);
  EXPECT_DOUBLE_EQ(o.qthora, 7.5);
  EXPECT_EQ(o.vlproducaop, R(28 + 50 + 100 + 100));
  EXPECT_EQ(o.vlproducao, R(84 + 150 + 300 + 100));
  EXPECT_DOUBLE_EQ(o.qtduracao, 2.0);
  EXPECT_DOUBLE_EQ(r->qtduracao, 1.5);
  // Not scheduled back: the start stays.
  EXPECT_TRUE(o.dtinicio.isEmpty());

  TOrdProducao vazia;
  vazia.qtitem = 2;
  vazia.Calcular();
  EXPECT_EQ(vazia.vlproducao, R(0));
  EXPECT_DOUBLE_EQ(vazia.qthrorcada, 0);
}

TEST(CalcularOrdem, ScheduledBackTheStartIsThePromisedDateLessCostDaysHoursAndCustomerDays) {
  TOrdProducao o;
  o.qtitem = 1;
  o.bodtinicio = "S";
  o.qtdiascliente = 2;
  o.ItOrdProducaoCusto.New()->qtdias = 3;
  o.ItOrdProducaoCusto.New()->qtdias = 1;
  o.ItOrdProducaoRecurso.New()->qtoperacao = 16;  // two days of 8 hours
  o.Calcular();
  EXPECT_TRUE(o.dtinicio.isEmpty()) << "no promised date";
  o.dtprventrega = D(2026, 1, 20);
  o.Calcular();
  EXPECT_EQ(o.dtinicio, D(2026, 1, 13));
  EXPECT_EQ(o.dtmatprima, D(2026, 1, 13));
}

TEST(MaterialOrdem, TheFinalCostLeavesOutTheRecoveredTaxes) {
  struct Caso {
    const char *icms, *ipi, *pis, *cofins;
    double vlfinal;
  } casos[] = {
      {"S", "N", "N", "N", 28.00},  // 25 + 5 + 2.50 - 4.50
      {"N", "N", "N", "N", 32.50},
      {"S", "S", "S", "S", 25.00 + 5.00 - 4.50 - 0.4125 - 1.90},
  };
  for (const Caso& c : casos) {
    TItOrdProducaoMaterial m;
    m.qtitem = 10;
    m.vlunitario = R(2.50);
    m.alicms = 18;
    m.alipi = 10;
    m.alpis = 1.65;
    m.alcofins = 7.6;
    m.vlfrete = R(5);
    m.borecuperaicms = c.icms;
    m.borecuperaipi = c.ipi;
    m.borecuperapis = c.pis;
    m.borecuperacofins = c.cofins;
    m.Calcular();
    EXPECT_EQ(m.vltotal, R(25));
    EXPECT_EQ(m.vlicms, R(4.50));
    EXPECT_EQ(m.vlipi, R(2.50));
    EXPECT_EQ(m.vlfinal, R(c.vlfinal)) << c.icms << c.ipi << c.pis << c.cofins;
  }
}

// One step planned back from the promised date; 05/01/2026 is a Monday.
TEST(PlanejamentoOrdem, OneStepOnTheWorkingCalendar) {
  struct Caso {
    const char* nome;
    double horas;
    core::Date prometida;
    core::Date inicio, termino;
    double hrtermino;
  } casos[] = {
      {"3 h", 3, D(2026, 1, 6), D(2026, 1, 5), D(2026, 1, 5), 10},
      {"6 h crosses lunch", 6, D(2026, 1, 6), D(2026, 1, 5), D(2026, 1, 5), 14},
      {"12 h runs into Tuesday", 12, D(2026, 1, 7), D(2026, 1, 5), D(2026, 1, 6), 10},
      {"promised on a Sunday plans from Friday", 3, D(2026, 1, 11), D(2026, 1, 8), D(2026, 1, 8), 10},
      {"past 16:00 on a Friday goes on Monday", 12, D(2026, 1, 12), D(2026, 1, 9), D(2026, 1, 12), 11},
  };
  for (const Caso& c : casos) {
    TOrdProducao o;
    o.dtprventrega = c.prometida;
    o.qthrorcada = c.horas;
    TItOrdProducaoRecurso* r = o.ItOrdProducaoRecurso.New();
    r->qtoperacao = c.horas;
    o.GerarPlanejamento();
    EXPECT_EQ(o.dtinicio, c.inicio) << c.nome;
    EXPECT_EQ(o.dtmatprima, c.inicio) << c.nome;
    EXPECT_EQ(r->dtinicioprevista, c.inicio) << c.nome;
    EXPECT_DOUBLE_EQ(horas(r->hrinicioprevista), 7) << c.nome;
    EXPECT_EQ(r->dtterminoprevista, c.termino) << c.nome;
    EXPECT_DOUBLE_EQ(horas(r->hrterminoprevista), c.hrtermino) << c.nome;
  }
}

TEST(PlanejamentoOrdem, APlanEndingLateMovesBackOnceByTheExcess) {
  // Two steps of 8 h promised Wednesday with no budgeted hours: the first
  // pass starts Wednesday and ends Thursday, a day late; the plan moves back
  // a day to Tuesday and ends Wednesday.
  TOrdProducao o;
  o.dtprventrega = D(2026, 1, 7);
  o.ItOrdProducaoRecurso.New()->qtoperacao = 8;
  o.ItOrdProducaoRecurso.New()->qtoperacao = 8;
  o.GerarPlanejamento();
  EXPECT_EQ(o.dtinicio, D(2026, 1, 6));
  EXPECT_EQ(o.ItOrdProducaoRecurso.items.back()->dtterminoprevista, D(2026, 1, 7));
}

// A step of weeks ends where turning day by day ends it (a Thursday start, the
// long step taking whole weeks from its first Monday); hours no calendar holds are
// refused at once instead of keeping the plan turning.
TEST(PlanejamentoOrdem, LongStepsEndAsDayByDayAndEndlessHoursAreRefused) {
  TOrdProducao o;
  o.dtprventrega = D(2026, 3, 2);
  for (double h : {3.0, 1000.0, 5.0}) o.ItOrdProducaoRecurso.New()->qtoperacao = h;
  o.GerarPlanejamento();
  const auto& r = o.ItOrdProducaoRecurso.items;
  EXPECT_EQ(o.dtinicio, D(2025, 9, 25));
  EXPECT_EQ(r[1]->dtinicioprevista, D(2025, 9, 25));
  EXPECT_DOUBLE_EQ(horas(r[1]->hrinicioprevista), 10);
  EXPECT_EQ(r[1]->dtterminoprevista, D(2026, 3, 3));
  EXPECT_DOUBLE_EQ(horas(r[1]->hrterminoprevista), 17);
  EXPECT_EQ(r[2]->dtterminoprevista, D(2026, 3, 4));
  EXPECT_DOUBLE_EQ(horas(r[2]->hrterminoprevista), 12);

  const double infinito = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* nome;
    double operacao, orcadas;
  } casos[] = {{"1e300 hours of a step", 1e300, 0}, {"an endless step", infinito, 0},
               {"no number", std::nan(""), 0}, {"1e300 budgeted hours", 1, 1e300}};
  for (const Caso& c : casos) {
    TOrdProducao x;
    x.dtprventrega = D(2026, 3, 2);
    x.qthrorcada = c.orcadas;
    x.ItOrdProducaoRecurso.New()->qtoperacao = c.operacao;
    try {
      x.GerarPlanejamento();
      ADD_FAILURE() << c.nome << ": planned";
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "O planejamento sai do calendário: confira as horas dos recursos, as horas orçadas e os "
                             "prazos da ordem.")
          << c.nome;
    }
  }
}

class TempoPrevisto : public stocktest::ProdutoFixture {};

TEST_F(TempoPrevisto, TheForwardPlanStartsAStepThatDoesNotFitOnTheNextWorkingDay) {
  exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cdtpordproducao, dtemissao, qthoraorcada, "
       "qtitem) values (1, 1, 1, 1, '2026-01-05', 0, 1)");
  // Issued Monday: 12 h do not fit the day, so Tuesday 07:00-19:00; a day
  // of release; Wednesday the next two steps one after the other.
  const char* linhas[] = {"(1, 1, 1, 1, 12, 0, 1)", "(1, 2, 1, 2, 4, 0, 0)", "(1, 3, 1, 3, 3, 0, 0)"};
  for (const char* l : linhas)
    exec(std::string("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, "
                     "nusequencia, qtoperacao, qtpreparacao, qtliberacao) values ") + l);
  TOrdProducao o;
  ASSERT_TRUE(o.Select(std::int64_t{1}));
  TModelOrdProducao::CalcularTempoPrevisto(o);
  EXPECT_EQ(str("select list(p, ' | ') from (select extract(day from dtinicioprevista) || ' ' || hrinicioprevista || "
                "' ' || extract(day from dtterminoprevista) || ' ' || hrterminoprevista as p from itordproducaorecurso "
                "order by nusequencia)"),
            "6 07:00:00.0000 6 19:00:00.0000 | 7 07:00:00.0000 7 11:00:00.0000 | 7 11:00:00.0000 7 14:00:00.0000");
}

// The lines' own questions and figures: what names them, the step's start
// and end, the step before it and its newest appointment's equipment, the
// lists' sums and their statements.
TEST_F(TempoPrevisto, TheLinesAnswerWhatNamesThemAndTheirStepsAndSums) {
  s->fixedNow = core::DateTime::fromCivil(2026, 1, 7, 9, 30, 0);
  exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cdtpordproducao, dtemissao, qtitem) "
       "values (1, 1, 1, 1, '2026-01-05', 1)");
  for (const char* l : {"(1, 11, 1, 1, 3, 2)", "(1, 12, 1, 2, 1, 7)", "(1, 13, 1, 3, 2, 9)"})
    exec(std::string("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, nusequencia, "
                     "qtoperacao, cdtpequipamento) values ") + l);
  exec("insert into apontamento (cdempresa, cdapontamento, cditordproducaorecurso, cdequipamento) values (1, 1, 11, 4)");
  exec("insert into apontamento (cdempresa, cdapontamento, cditordproducaorecurso, cdequipamento) values (1, 2, 11, 5)");
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cditordproducaofrete, qtitem) values (1, 1, 1, 31, 1)");
  produto(70, "CHAPA");
  exec("insert into requisicao (cdempresa, cdrequisicao, dtemissao) values (1, 1, '2026-01-05')");
  exec("insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cditordproducaomaterial, qtitem) "
       "values (1, 1, 1, 70, 21, 1)");

  TItOrdProducaoMaterial m;
  m.cdempresa = 1;
  m.cditordproducaomaterial = 21;
  EXPECT_TRUE(m.ExisteRequisicao());
  EXPECT_FALSE(m.ExisteCotacao());
  EXPECT_FALSE(m.ExisteOrdCompra());
  TItordproducaoFrete f;
  f.cdempresa = 1;
  for (auto [cd, existe] : {std::pair{31, true}, std::pair{32, false}}) {
    f.cditordproducaofrete = cd;
    EXPECT_EQ(f.ExisteOrdCompra(), existe) << cd;
  }

  TitordproducaorecursoList r;
  ASSERT_TRUE(r.Ler(1, "cdordproducao"));
  TItOrdProducaoRecurso* terceira = nullptr;
  for (auto& i : r) if (i->nusequencia == 3) terceira = i.get();
  ASSERT_NE(terceira, nullptr);
  EXPECT_EQ(terceira->getCditordproducaorecursoAnterior(), "11") << "the lowest sequence below 3";
  EXPECT_EQ(terceira->getCdequipamentoAnterior(true), 5) << "its newest appointment";
  EXPECT_EQ(terceira->getCdequipamentoAnterior(false), 0);
  EXPECT_EQ(TItOrdProducaoRecurso::getCditordproducaorecurso(1, 7), 12);
  EXPECT_DOUBLE_EQ(r.qtoperacao(), 6);
  EXPECT_EQ(r.getNusequencia(12), 2);
  EXPECT_EQ(r.getNusequencia(99), -1);
  terceira->IniciarExecucao();
  EXPECT_EQ(terceira->cdstitordproducaorecurso, 3);
  EXPECT_EQ(terceira->dtinicio, core::Date::fromCivil(2026, 1, 7));
  terceira->dtinicio = core::Date::fromCivil(2026, 1, 6);
  terceira->IniciarExecucao();
  EXPECT_EQ(terceira->dtinicio, core::Date::fromCivil(2026, 1, 6)) << "a started step keeps its start";
  terceira->Encerrar_etapa();
  EXPECT_EQ(terceira->cdstitordproducaorecurso, 4);
  EXPECT_EQ(terceira->dttermino, core::Date::fromCivil(2026, 1, 7));
  EXPECT_EQ(terceira->hrtermino, core::Time::fromCivil(9, 30, 0));

  TitordproducaocustoList c;
  for (auto [dias, qt, unit] : {std::tuple{3, 2.0, 5.0}, {10, 1.0, 1.5}, {7, 4.0, 0.25}}) {
    TItOrdproducaoCusto& l = *c.New();
    l.cdempresa = 1;
    l.cditordproducaocusto = dias;
    l.cdordproducao = 1;
    l.qtdias = dias;
    l.qtitem = qt;
    l.vlunitario = core::Currency::fromDouble(unit);
    l.Calcular();
  }
  EXPECT_EQ(c.qtdias(), 10);
  EXPECT_EQ(c.vlcusto(), core::Currency::fromDouble(12.5));
  persistence::TCmdSQLList sql;
  const core::DateTime ts = core::DateTime::fromCivil(2026, 1, 2, 8, 0, 0);
  c.Inserir(sql, ts);
  ASSERT_EQ(sql.Count(), 3);
  for (const auto& l : c) EXPECT_EQ(l->tsinclusao, ts);
  const std::string exclusoes = c.Excluir();
  EXPECT_EQ(std::count(exclusoes.begin(), exclusoes.end(), '\r'), 2);

  TItOrdproducao item;
  item.cdempresa = 1;
  item.cditordproducao = 41;
  item.cdordproducao = 1;
  item.qtitem = 1;
  item.Insert();
  EXPECT_EQ(num("select cdstitordproducao from itordproducao where cditordproducao=41"), 1);
}

// The material and step lists delete their lines, at once or as statements
// for a script (nothing deleted yet), emptying the list either way; a step
// list takes an order's steps once, after the steps it already holds.
TEST_F(TempoPrevisto, TheLineListsDeleteTheirLinesAndTakeAnOrdersStepsOnce) {
  for (int o : {1, 2})
    exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cdtpordproducao, dtemissao, qtitem) "
         "values (1, :o, 1, 1, '2026-01-05', 1)",
         {{"o", o}});
  for (auto [cd, o] : {std::pair{11, 1}, {12, 1}, {21, 2}})
    exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, nusequencia) values "
         "(1, :c, :o, 1)",
         {{"c", cd}, {"o", o}});
  for (int cd : {31, 32})
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, qtitem) values "
         "(1, :c, 1, 1)",
         {{"c", cd}});

  TitordproducaorecursoList r;
  r.AlimentarPelaCdOrdproducao(2);
  r.AlimentarPelaCdOrdproducao(1);
  r.AlimentarPelaCdOrdproducao(1);
  std::string codigos;
  for (const auto& i : r) codigos += std::to_string(i->cditordproducaorecurso) + " ";
  EXPECT_EQ(codigos, "21 11 12 ");
  TitordproducaorecursoList outra;
  outra.AlimentarPelaCdOrdproducao(1);
  EXPECT_TRUE(outra.Ler(2, "cdordproducao", true));
  ASSERT_EQ(outra.Count(), 1) << "read in place of what it held";
  EXPECT_EQ(outra[0].cditordproducaorecurso, 21);

  TitordproducaomaterialList m;
  ASSERT_TRUE(m.Ler(1, "cdordproducao"));
  const std::string texto = m.Excluir(true);
  EXPECT_EQ(std::count(texto.begin(), texto.end(), '\r'), 1) << texto;
  EXPECT_NE(texto.find("DELETE FROM itordproducaomaterial"), std::string::npos) << texto;
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(num("select count(*) from itordproducaomaterial"), 2);

  r.Excluir(false);
  EXPECT_TRUE(r.empty());
  EXPECT_EQ(num("select count(*) from itordproducaorecurso"), 0);
}

// A purchased lot goes into one production order at a time, whoever writes
// the lot-out rows: a row takes its purchase-order item for its order, a lot
// another order holds (or one that does not exist) is refused in the
// person's words, removing or moving a row gives its item back once no row
// of that order holds it; the purchase items the order merely names (bought
// for its materials) keep their order and status throughout.
TEST_F(TempoPrevisto, ALotOutTakesItsPurchaseItemForOneOrderAtATime) {
  for (auto [cd, ordem, status, material] :
       {std::tuple{71, 0, 1, 0}, {72, 0, 1, 0}, {73, 0, 1, 0}, {74, 1, 3, 21}, {75, 45, 2, 0}})
    exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, qtitem, cdordproducao, cdstitordcompra, "
         "cditordproducaomaterial) values (1, :c, 9, 100, :o, :s, :m)",
         {{"c", cd}, {"o", ordem}, {"s", status}, {"m", material}});
  auto itens = [this] {
    return str("select list(cditordcompra || '/' || cdordproducao || '/' || cdstitordcompra, ' ') from (select * "
               "from itordcompra order by cditordcompra)");
  };
  auto lote = [this](int cd, int ordem, int item) {
    exec("insert into itordproducaolotesaida (cdempresa, cditordproducaolotesaida, cdordproducao, cditordcompra, "
         "qtitem) values (1, :l, :o, :i, 280)",
         {{"l", cd}, {"o", ordem}, {"i", item}});
  };
  auto recusa = [](auto&& escrever) {
    try {
      escrever();
    } catch (const std::exception& e) {
      return persistence::MensagemErro(e);
    }
    return std::string();
  };
  lote(1, 1, 71);
  lote(2, 1, 72);
  lote(3, 1, 72);  // the same lot twice on one order
  EXPECT_EQ(itens(), "71/1/2 72/1/2 73/0/1 74/1/3 75/45/2");

  struct Caso {
    int ordem, item;
    const char* texto;
  };
  for (const Caso& c : {Caso{2, 71, "Lote 71 já foi usado na ordem de produção 1."},
                        Caso{2, 75, "Lote 75 já foi usado na ordem de produção 45."},
                        Caso{2, 99, "Lote 99 inexistente."}}) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(recusa([&] { lote(10, c.ordem, c.item); }), c.texto);
    // A row of order 1 moved onto a lot it may not take.
    if (c.item != 71) {
      EXPECT_EQ(recusa([&] {
                  exec("update itordproducaolotesaida set cditordcompra = :i where cditordproducaolotesaida = 1",
                       {{"i", c.item}});
                }),
                c.texto);
    }
  }
  EXPECT_EQ(itens(), "71/1/2 72/1/2 73/0/1 74/1/3 75/45/2") << "a refusal leaves every item as it was";

  // The order's lots as stored, from the lot-out list.
  TitordproducaolotesaidaList lotes;
  ASSERT_TRUE(lotes.Ler(1));
  EXPECT_EQ(lotes.Count(), 3);
  EXPECT_DOUBLE_EQ(lotes.psliquido(), 840);
  EXPECT_FALSE(lotes.Ler(2));
  EXPECT_EQ(lotes.Count(), 0);

  // A row moved to another lot gives the first back; one of two rows of the
  // same lot removed keeps it taken; the last gives it back.
  exec("update itordproducaolotesaida set cditordcompra = 73 where cditordproducaolotesaida = 1");
  exec("delete from itordproducaolotesaida where cditordproducaolotesaida = 2");
  EXPECT_EQ(itens(), "71/0/1 72/1/2 73/1/2 74/1/3 75/45/2");
  exec("delete from itordproducaolotesaida where cdordproducao = 1");
  EXPECT_EQ(itens(), "71/0/1 72/0/1 73/0/1 74/1/3 75/45/2");
}

}  // namespace
}  // namespace orvane::production::teste
