// The figures of the rental records and of the return and item rules: the
// period before the last, the discount split, the prices by days, the days
// and values of a return and the expected date of an item.
#include "services/rental/orm/locacao.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "services/rental/controller/itlocacao.h"
#include "services/rental/controller/locacao.h"
#include "services/rental/controller/locacaodevolucao.h"
#include "tests/services/rental/fixture.h"

namespace {

using namespace orvane::services;
using namespace orvane::testkit::locacao;
namespace core = orvane::core;
using core::Currency;

Currency reais(const char* s) { return Currency::parse(s); }

class Figuras : public Base {
 protected:
  static void SetUpTestSuite() { abrir("Figuras"); }
};

TEST_F(Figuras, ThePeriodBeforeTheLastAndTheRulesOfAnEmptyList) {
  for (auto [n, esperado] : {std::pair{1, 0}, {2, 0}, {5, 3}}) {
    TlocacaoperiodoList l;
    for (int i = 0; i < n; ++i) l.New();
    EXPECT_EQ(l.IndiceAntePenultimo(), esperado) << n;
  }
  TitlocacaoList vazia;
  EXPECT_TRUE(vazia.StatusDiferente());
  EXPECT_FALSE(vazia.todosstatusiguaisa(2));
  EXPECT_TRUE(vazia.dtprevistapreenchida());
  EXPECT_EQ(vazia.vltotal(), Currency());
}

TEST_F(Figuras, TheContractDiscountIsSplitOverTheItems) {
  TitlocacaoList l;
  l.New()->vltotal = reais("333.33");
  l.New()->vltotal = reais("666.67");
  l.RatearPRDesconto("N", 10, reais("100"));
  EXPECT_EQ(l[0].vldesconto, reais("33.33"));
  EXPECT_EQ(l[1].vldesconto, reais("66.67"));
  // The rounding remainder goes to the last item of some value, never to an
  // item of none (whose discount would turn negative).
  TitlocacaoList resto;
  resto.New()->vltotal = reais("33.33");
  resto.New()->vltotal = reais("33.33");
  resto.New();
  resto.RatearPRDesconto("N", 10, reais("6.67"));
  EXPECT_EQ(resto[0].vldesconto, reais("3.33"));
  EXPECT_EQ(resto[1].vldesconto, reais("3.34"));
  EXPECT_EQ(resto[2].vldesconto, Currency());

  // A header value that is no longer its percentage of the items (an item exchanged
  // since) is spread from the last item up, no discount below nothing or above its item.
  struct Caso {
    std::vector<const char*> totais;
    double pr;
    const char* valor;
    std::vector<const char*> descontos;
  } casos[] = {{{"1900", "100"}, 10, "100", {"100", "0"}},
               {{"100", "1900"}, 10, "100", {"10", "90"}},
               {{"50", "50"}, 10, "100", {"50", "50"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.totais[0]);
    TitlocacaoList l2;
    for (const char* t : c.totais) l2.New()->vltotal = reais(t);
    l2.RatearPRDesconto("N", c.pr, reais(c.valor));
    for (std::size_t i = 0; i < c.descontos.size(); ++i) EXPECT_EQ(l2[i].vldesconto, reais(c.descontos[i])) << i;
  }
  TitlocacaoList demais;
  demais.New()->vltotal = reais("50");
  EXPECT_THROW(demais.RatearPRDesconto("N", 10, reais("80")), core::ValidationError);

  TitlocacaoList zerados;
  zerados.New();
  zerados.New();
  try {
    zerados.RatearPRDesconto("N", 0, reais("50"));
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não foi possível ratear o desconto.");
  }
  // Typed per item: the split leaves the items alone.
  TLocacao contrato;
  contrato.bodescontoitem = "S";
  TItLocacao* it = contrato.ItLocacao.New();
  it->vltotal = reais("200");
  it->vldesconto = reais("15");
  contrato.CalcularTotal();
  EXPECT_EQ(contrato.vldesconto, reais("15"));
  EXPECT_EQ(contrato.vltotal, reais("185"));
}

TEST_F(Figuras, ThePriceByDaysOfAnEquipmentType) {
  tipo(4001);
  tipo(4002, "40");
  equipamento(4001, 1, 1, 4001);
  equipamento(4002, 1, 1, 4002);
  equipamento(4003, 1, 1);
  struct Caso {
    std::int32_t equipamento;
    double dias;
    const char* preco;
  };
  const Caso casos[] = {{4001, 7, "150"}, {4001, 10, "250"}, {4001, 0, "0"}, {4002, 10, "40"}, {4003, 7, "0"}};
  for (const Caso& c : casos)
    EXPECT_EQ(TControllerItLocacao::ObterPrecoLocacao(c.equipamento, 1, c.dias), reais(c.preco))
        << c.equipamento << " " << c.dias;
}

TEST_F(Figuras, TheDaysAndValuesOfAReturnAndOfAnItem) {
  const auto d = [](int dia, int mes) { return core::Date::fromCivil(2027, mes, dia); };
  using R = TControllerLocacaoDevolucao;
  EXPECT_EQ(R::NumeroDias(d(1, 3), d(10, 3), false), 10);
  EXPECT_EQ(R::NumeroDias(d(1, 3), d(10, 3), true), 9);
  EXPECT_EQ(R::ValorTotal(2, reais("20"), 10, true), reais("400"));
  EXPECT_EQ(R::ValorUnitario(reais("300"), 2, 10, true), reais("15"));
  EXPECT_EQ(R::ValorUnitario(reais("300"), 2, 10, false), reais("150"));
  EXPECT_THROW(R::ValorUnitario(reais("300"), 0, 10, false), core::ValidationError);
  EXPECT_THROW(R::ValorUnitario(reais("300"), 2, 0, true), core::ValidationError);

  EXPECT_EQ(TControllerLocacao::ObterDtPrevista(d(10, 3), 5, 0), d(14, 3));
  EXPECT_EQ(TControllerLocacao::ObterDtPrevista(d(10, 3), 5, 1), d(15, 3));
  EXPECT_EQ(TControllerLocacao::ObterVlTotalItem(2, reais("10"), 3, true), reais("60"));
  EXPECT_EQ(TControllerLocacao::ObterVlTotalItem(2, reais("10"), 3, false), reais("20"));
  EXPECT_EQ(TControllerLocacao::ObterVlUnitarioItem(reais("90"), 2, 3, true), reais("15"));
  EXPECT_THROW(TControllerLocacao::ObterVlUnitarioItem(reais("90"), 0, 3, false), core::ValidationError);
}

TEST_F(Figuras, AReturnOfTenDaysIsRecordedAppliedAndCheckedInOneStep) {
  equipamento(4101, 6, 1);
  contrato(4101);
  item(4101, 4101, 4101, 4, 5, 5);
  exec("update itlocacao set dtinicio = '2027-03-01', vlunitario = 20 where cdempresa = 1 and cditlocacao = 4101");
  auto linhas = TControllerLocacaoDevolucao::Linhas({4101}, core::Date::fromCivil(2027, 3, 10), true, false);
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].nudias, 10);
  EXPECT_EQ(linhas[0].vltotal, reais("1000"));
  TCabecalhoDevolucao cab;
  cab.dtentrega = core::Date::fromCivil(2027, 3, 10);

  // Bad rows are refused with the dialog's texts and write nothing.
  struct Ruim {
    std::int32_t qtitem, nudias;
    const char* texto;
  };
  for (const Ruim& r : {Ruim{0, 10, "Quantidade deve ser maior do que zero."},
                        Ruim{6, 10, "Quantidade não pode ser maior ao saldo (5) da locação."},
                        Ruim{2, 0, "Nº dias deve ser maior do que zero."}}) {
    auto l = linhas;
    l[0].qtitem = r.qtitem;
    l[0].nudias = r.nudias;
    TlocacaodevolucaoList feitas;
    try {
      TControllerLocacaoDevolucao::Registrar(cab, l, false, true, feitas);
      ADD_FAILURE() << r.texto;
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), r.texto);
    }
  }
  EXPECT_EQ(num("select count(*) from devolucaolocacao where cdempresa = 1 and cdlocacao = 4101"), 0);
  TCabecalhoDevolucao antes = cab;
  antes.dtentrega = core::Date::fromCivil(2027, 2, 28);
  TlocacaodevolucaoList nada;
  EXPECT_THROW(TControllerLocacaoDevolucao::Registrar(antes, linhas, false, true, nada), core::ValidationError);

  linhas[0].qtitem = 2;
  linhas[0].vltotal = TControllerLocacaoDevolucao::ValorTotal(2, linhas[0].vlunitario, 10, true);
  TlocacaodevolucaoList feitas;
  TControllerLocacaoDevolucao::Registrar(cab, linhas, false, true, feitas);
  ASSERT_EQ(feitas.Count(), 1);
  EXPECT_EQ(status(4101), 6);
  EXPECT_EQ(saldoItem(4101), 3);
  EXPECT_TRUE(invariante(4101));
  EXPECT_EQ(TGetSQL::getCurr("select vlrecebido from locacao where cdempresa = 1 and cdlocacao = 4101"), reais("400"));

  // A type that is not daily and charges a day less: a unit back the day it
  // went out has no day to charge and is still returned.
  exec("update itlocacao set dtinicio = '2027-03-10' where cdempresa = 1 and cditlocacao = 4101");
  auto mesmoDia = TControllerLocacaoDevolucao::Linhas({4101}, cab.dtentrega, false, true);
  ASSERT_EQ(mesmoDia.size(), 1u);
  EXPECT_EQ(mesmoDia[0].nudias, 0);
  mesmoDia[0].qtitem = 1;
  mesmoDia[0].vltotal = TControllerLocacaoDevolucao::ValorTotal(1, mesmoDia[0].vlunitario, 0, false);
  TlocacaodevolucaoList outra;
  TControllerLocacaoDevolucao::Registrar(cab, mesmoDia, false, false, outra);
  ASSERT_EQ(outra.Count(), 1);
  EXPECT_EQ(saldoItem(4101), 2);
  EXPECT_TRUE(invariante(4101));
}

// A period and a contract history row written without a code take the next
// one of their own generator: two rows, two codes, none of them 0.
TEST_F(Figuras, APeriodAndAContractHistoryWithoutCodeTakeTheirOwn) {
  equipamento(9101, 5, 5);
  contrato(9101);
  item(9101, 9101, 9101, 4, 1, 1);
  for (int i = 0; i < 2; ++i) {
    TLocacaoPeriodo p;
    p.cditlocacao = 9101;
    p.qtitem = 1;
    p.nudias = 7;
    p.Insert();
    EXPECT_NE(p.cdlocacaoperiodo, 0);
    THStLocacao h;
    h.cdlocacao = 9101;
    h.cdstlocacao = 4;
    h.Insert();
    EXPECT_NE(h.cdhstlocacao, 0);
  }
  EXPECT_EQ(num("select count(distinct cdlocacaoperiodo) from locacaoperiodo where cdempresa = 1 and cditlocacao = 9101 "
                "and cdlocacaoperiodo <> 0"),
            2);
  EXPECT_EQ(num("select count(distinct cdhstlocacao) from hstlocacao where cdempresa = 1 and cdlocacao = 9101 and "
                "cdhstlocacao <> 0"),
            2);
}

// Which statuses let an item be returned, have a return deleted or be renewed,
// and a contract have its equipment exchanged; the closing date of status 2;
// the latest period; the revision number a rental type asks for.
TEST_F(Figuras, TheStatusRulesTheLatestPeriodAndTheRevisionNumber) {
  const std::string devolver = "0001101111", excluir = "0011011100", renovar = "0001000110",
                    renovarComContrato = "0001100110", trocar = "0101101111";
  for (int st = 1; st <= 9; ++st) {
    TItLocacao it;
    it.cdstitlocacao = st;
    TLocacao l;
    l.cdstlocacao = st;
    EXPECT_EQ(it.PodeDevolver(), devolver[st] == '1') << st;
    EXPECT_EQ(it.PodeExcluirDevolucao(), excluir[st] == '1') << st;
    EXPECT_EQ(TItLocacao::podeRenovar(st, false), renovar[st] == '1') << st;
    EXPECT_EQ(TItLocacao::podeRenovar(st, true), renovarComContrato[st] == '1') << st;
    EXPECT_EQ(l.BoTrocar(), trocar[st] == '1') << st;
  }
  EXPECT_TRUE(TLocacao::ObterDtFinal(1).isEmpty());
  EXPECT_EQ(TLocacao::ObterDtFinal(2), core::Date(s->fixedNow));

  TlocacaoperiodoList periodos;
  EXPECT_EQ(periodos.cdlocacaoperiodoultimo(), 0);
  for (auto [cd, dia] : {std::pair{1, 20}, {2, 25}, {3, 25}, {4, 10}}) {
    TLocacaoPeriodo* p = periodos.New();
    p->cdlocacaoperiodo = cd;
    p->dtinicio = core::Date::fromCivil(2026, 12, dia);
  }
  EXPECT_EQ(periodos.cdlocacaoperiodoultimo(), 3);  // of two equal dates, the one loaded last

  exec("insert into tplocacao (cdempresa, cdtplocacao, nmtplocacao, bonurevisao) values (1, 9201, 'REVISADA', 'S')");
  exec("insert into tplocacao (cdempresa, cdtplocacao, nmtplocacao, bonurevisao) values (1, 9202, 'SEM REVISAO', 'N')");
  contrato(9201);
  exec("update locacao set cdtplocacao = 9201, nurevisao = 3 where cdempresa = 1 and cdlocacao = 9201");
  TLocacao l;
  ASSERT_TRUE(l.LerTudo(9201));
  s->person.clear();
  s->person.answer(core::ButtonNo);
  EXPECT_FALSE(l.GerarNumeroRevisao());
  s->person.answer(core::ButtonYes);
  EXPECT_TRUE(l.GerarNumeroRevisao());
  ASSERT_EQ(s->person.messages().size(), 2u);
  EXPECT_EQ(s->person.messages()[0].text, "Gerar número de revisão?");
  EXPECT_EQ(num("select nurevisao from locacao where cdempresa = 1 and cdlocacao = 9201"), 4);
  l.cdtplocacao = 9202;
  s->person.clear();
  EXPECT_FALSE(l.GerarNumeroRevisao());
  EXPECT_TRUE(s->person.messages().empty());
  EXPECT_EQ(num("select nurevisao from locacao where cdempresa = 1 and cdlocacao = 9201"), 4);
}

}  // namespace
