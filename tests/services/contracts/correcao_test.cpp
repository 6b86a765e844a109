// The correction of negotiations by an index row: the pivot's balance grows
// by the percentage and the instalments after it are planned again with
// their receivables; rows that change nothing stay unapplied, an applied row
// is not applied twice, and a receivable that holds a settlement keeps its
// value.
#include <gtest/gtest.h>

#include <cmath>

#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/rotina/retornasql.h"
#include "services/contracts/model/contrato.h"
#include "services/contracts/orm/contrato.h"
#include "services/contracts/orm/correcao.h"
#include "tests/services/contracts/fixture.h"

namespace {

using namespace orvane::services;
namespace core = orvane::core;
namespace db = orvane::platform::db;
using core::Currency;
using core::Date;
using orvane::persistence::TGetSQL;

class Correcao : public orvane::testkit::contratos::Base {
 protected:
  static void SetUpTestSuite() {
    abrir("Correcao", core::DateTime::fromCivil(2027, 1, 15, 9, 0, 0));
    exec("insert into contrato (cdempresa, cdcontrato, cdstcontrato, cdtpcontrato, cdcliente, nmcontrato) values "
         "(1, 30, 1, 1, 77, 'LOTE')");
    for (int t = 1; t <= 3; ++t)
      exec("insert into tpcorrecao (cdempresa, cdtpcorrecao, nmtpcorrecao) values (1, :t, 'INDICE')", {{"t", t}});
  }
  // 10,000.00 at 1 % in 12 instalments from 15/01/2027, due on the 10th
  // (10/02/2027 to 10/01/2028), of correction type `tipo`.
  static TItContratoNegociacao negociacao(std::int32_t tipo) {
    TItContratoNegociacao g;
    g.cdcontrato = 30;
    g.cdtpcorrecao = tipo;
    g.vlsaldo = Currency::parse("10000");
    g.prjuro = 1;
    g.nuparcelas = 12;
    g.dtemissao = data(2027, 1, 15);
    g.nudia = 10;
    g.nmitcontratonegociacao = "LOTE 30";
    g.boativo = "S";
    g.gerar_parcelas();
    g.Salvar();
    return g;
  }
  static std::int32_t indice(std::int32_t cd, std::int32_t tipo, Date data, double pr) {
    exec("insert into ittpcorrecao (cdempresa, cdittpcorrecao, cdtpcorrecao, dtemissao, prjuro, boreajustado) values "
         "(1, :i, :t, :d, :p, 'N')",
         {{"i", cd}, {"t", tipo}, {"d", data}, {"p", pr}});
    return cd;
  }
  static TitcontratoparcelaList parcelas(const TItContratoNegociacao& g) {
    TitcontratoparcelaList l;
    l.Ler("cditcontratonegociacao", std::int64_t{g.cditcontratonegociacao});
    return l;
  }
  static std::string aplicado(std::int32_t cd) {
    return TGetSQL::getStr("select boreajustado from ittpcorrecao where cdittpcorrecao = :i", {{"i", cd}});
  }
  static Currency duplicata(std::int32_t cditcontratoparcela) {
    return TGetSQL::getCurr("select vlduplicata from duplicata where cditcontratoparcela = :p",
                            {{"p", cditcontratoparcela}});
  }
  // The constant instalment of `saldo` over `n` months at 1 %, rounded to cents.
  static double prestacao(double saldo, int n) { return saldo * 0.01 * std::pow(1.01, n) / (std::pow(1.01, n) - 1); }

};

TEST_F(Correcao, TheBalanceAfterTheDateIsCorrectedAndTheRestPlannedAgain) {
  const TItContratoNegociacao g = negociacao(1);
  const TitcontratoparcelaList antes = parcelas(g);
  // A settlement on the receivable of instalment 6 before the correction.
  orvane::finance::TBaixa b;
  b.cdduplicata = static_cast<std::int32_t>(
      num("select cdduplicata from duplicata where cditcontratoparcela = :p", {{"p", antes[5].cditcontratoparcela}}));
  b.vlbaixa = b.vlliquido = Currency::parse("100");
  b.dtbaixa = data(2027, 7, 10);
  orvane::finance::BalanceService::emTransacao([&](orvane::finance::BalanceService& sv) { sv.incluirBaixa(b); });
  const Currency vlbaixada = duplicata(antes[5].cditcontratoparcela);

  // Between the due dates of instalments 3 (10/04) and 4 (10/05), at 2 %.
  const std::int32_t i = indice(1, 1, data(2027, 4, 20), 2);
  std::vector<ResultadoReajuste> resultados;
  EXPECT_TRUE(TModelCorrecao::Reajustar(1, &resultados));
  ASSERT_EQ(resultados.size(), 1u);
  EXPECT_TRUE(resultados[0].aplicado);
  EXPECT_EQ(resultados[0].baixadas, std::vector<std::string>{"30-6/12-"});
  EXPECT_EQ(aplicado(i), "S");

  const TitcontratoparcelaList depois = parcelas(g);
  ASSERT_EQ(depois.Count(), 12);
  const Currency b4 = antes[3].vlsaldodevedor;
  const double corrigido = b4.toDouble() * 1.02;
  EXPECT_NEAR(depois[3].vlsaldodevedorreajustado.toDouble(), corrigido, 0.005);
  EXPECT_NEAR(depois[3].vlreajuste.toDouble(), b4.toDouble() * 0.02, 0.005);
  EXPECT_EQ(depois[3].prcorrecao, 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(depois[k].vlparcela, antes[k].vlparcela) << k;
  // Instalments 5 to 12: eight instalments of the corrected balance.
  EXPECT_NEAR(depois[4].vlsaldo.toDouble(), corrigido, 0.005);
  for (int k = 4; k < 12; ++k) {
    EXPECT_NEAR(depois[k].vlparcela.toDouble(), prestacao(corrigido, 8), 0.01) << k;
    EXPECT_EQ(depois[k].dtparcela, antes[k].dtparcela) << k;
    EXPECT_EQ(depois[k].cditcontratoparcela, antes[k].cditcontratoparcela) << k;
    // The instalment row holds cents, the receivable the amount as computed.
    if (k != 5) {
      EXPECT_NEAR(duplicata(depois[k].cditcontratoparcela).toDouble(), depois[k].vlparcela.toDouble(), 0.005) << k;
    }
  }
  EXPECT_NEAR(depois[11].vlsaldodevedor.toDouble(), 0, 0.05);
  // The settled receivable keeps its value and its balance.
  EXPECT_EQ(duplicata(depois[5].cditcontratoparcela), vlbaixada);
  EXPECT_EQ(TGetSQL::getCurr("select vlsaldo from duplicata where cdduplicata = :d", {{"d", b.cdduplicata}}),
            vlbaixada - Currency::parse("100"));
  // The re-valued receivables owe their new value.
  EXPECT_EQ(TGetSQL::getCurr("select vlsaldo from duplicata where cditcontratoparcela = :p",
                             {{"p", depois[6].cditcontratoparcela}}),
            duplicata(depois[6].cditcontratoparcela));

  // Applying again does nothing.
  EXPECT_FALSE(TModelCorrecao::Reajustar(1));
  const TitcontratoparcelaList outra = parcelas(g);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(outra[k].vlparcela, depois[k].vlparcela) << k;
}

TEST_F(Correcao, AtZeroPercentTheBalanceStaysAndRowsThatChangeNothingStayUnapplied) {
  const TItContratoNegociacao g = negociacao(2);
  const TitcontratoparcelaList antes = parcelas(g);
  indice(2, 2, data(2027, 4, 20), 0);
  EXPECT_TRUE(TModelCorrecao::Reajustar(2));
  const TitcontratoparcelaList depois = parcelas(g);
  EXPECT_EQ(depois[3].vlsaldodevedorreajustado, antes[3].vlsaldodevedor);
  EXPECT_EQ(depois[3].vlreajuste, Currency());
  EXPECT_EQ(depois[4].vlsaldo, antes[3].vlsaldodevedor);
  for (int k = 4; k < 12; ++k)
    EXPECT_NEAR(depois[k].vlparcela.toDouble(), prestacao(antes[3].vlsaldodevedor.toDouble(), 8), 0.01) << k;

  // Before the first instalment, after the last but one, and matching no
  // active negotiation: nothing is written and the rows stay "N".
  const TItContratoNegociacao h = negociacao(3);
  const TitcontratoparcelaList original = parcelas(h);
  const std::int32_t cedo = indice(3, 3, data(2027, 1, 20), 5);
  const std::int32_t tarde = indice(4, 3, data(2027, 12, 20), 5);
  const std::int32_t fora = indice(5, 3, data(2029, 1, 1), 5);
  std::vector<ResultadoReajuste> r;
  EXPECT_TRUE(TModelCorrecao::Reajustar(3, &r));
  for (const ResultadoReajuste& x : r) EXPECT_FALSE(x.aplicado);
  for (std::int32_t cd : {cedo, tarde, fora}) EXPECT_EQ(aplicado(cd), "N") << cd;
  const TitcontratoparcelaList igual = parcelas(h);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(igual[k].vlparcela, original[k].vlparcela) << k;
    EXPECT_EQ(igual[k].vlsaldodevedorreajustado, Currency()) << k;
  }
}

}  // namespace
