// Deleting a settlement with its move, the assessment date, the settlement
// checks and the PIS/COFINS amounts.
#include "finance/bank/settlements/model/baixa.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

// Each test settles titles, alone or against a move on account 1, and most then delete a
// settlement. Account 1 starts at 1000, so its balance shows what became of the move.
class Baixas : public SaldosFixture {
 protected:
  // Joining an empty text turns the amount into text with its four decimals, as in "1300.0000".
  std::string saldo(std::int32_t conta) {
    return texto("select vlsaldo || '' from conta where cdempresa=1 and cdconta=:c", {{"c", conta}});
  }
};

// The credit of 300 takes the account from 1000 to 1300. Its only settlement takes the move along
// when deleted, so the account returns to 1000 and the title to status 1 with 300 open. Deleting
// it again answers false.
TEST_F(Baixas, ExcluirAUnicaBaixaLevaOMovimento) {
  duplicata(1, 300);
  TMovBancario m = movimento(1, dia(15), "C", 300, 0);
  const TBaixa b = baixa(300, 1, 0, m.cdmovbancario);
  EXPECT_EQ(saldo(1), "1300.0000");
  EXPECT_TRUE(TModelBaixa::ExcluirBaixa(b.cdbaixa));
  EXPECT_EQ(num("select count(*) from movbancario"), 0);
  EXPECT_EQ(saldo(1), "1000.0000");
  EXPECT_EQ(texto("select cdstduplicata || ' ' || vlsaldo from duplicata where cdduplicata=1"), "1 300.0000");
  semDiferencas();
  EXPECT_FALSE(TModelBaixa::ExcluirBaixa(b.cdbaixa));
}

// With two settlements left the move must stay, reduced from 300 to 200, and the account goes from
// 1300 to 1200.
TEST_F(Baixas, ExcluirUmaDeTresBaixasBaixaOMovimento) {
  duplicata(1, 100);
  duplicata(2, 100);
  duplicata(3, 100);
  TMovBancario m = movimento(1, dia(15), "C", 300, 0);
  baixa(100, 1, 0, m.cdmovbancario);
  const TBaixa b2 = baixa(100, 2, 0, m.cdmovbancario);
  baixa(100, 3, 0, m.cdmovbancario);
  EXPECT_TRUE(TModelBaixa::ExcluirBaixa(b2.cdbaixa));
  // The move is a credit, so its amount is held in vldeposito as well; both columns have to fall
  // together.
  EXPECT_EQ(texto("select vllancamento || ' ' || vldeposito from movbancario where cdmovbancario=:m",
                  {{"m", m.cdmovbancario}}),
            "200.0000 200.0000");
  EXPECT_EQ(num("select count(*) from baixa"), 2);
  EXPECT_EQ(saldo(1), "1200.0000");
  semDiferencas();
}

TEST_F(Baixas, RecusasEBaixaSemMovimento) {
  duplicata(1, 300);
  TMovBancario m = movimento(1, dia(15), "C", 100, 0);
  const TBaixa b = baixa(100, 1, 0, m.cdmovbancario);
  BalanceService::emTransacao([&](BalanceService& sv) {
    sv.alterarColunasMovimento(1, m.cdmovbancario, {{"boconciliado", std::string("S")}});
  });
  EXPECT_EQ(recusa([&] { TModelBaixa::ExcluirBaixa(b.cdbaixa); }),
            "Não é possível excluir a baixa que faz parte de um movimento de caixa conciliado.");
  // The mark is taken off again so that the next refusal comes from the closed day and not from
  // the reconciled move.
  BalanceService::emTransacao([&](BalanceService& sv) {
    sv.alterarColunasMovimento(1, m.cdmovbancario, {{"boconciliado", std::string("N")}});
  });
  // The closed day is the date of the move, the 15th.
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 1, '2026-03-15')");
  EXPECT_EQ(recusa([&] { TModelBaixa::ExcluirBaixa(b.cdbaixa); }),
            "Caixa encontra-se fechado na data 15/03/2026.\rNão é possível excluir o registro.");
  EXPECT_EQ(num("select count(*) from baixa"), 1);
  // A netting row has no move: no cash check.
  const TBaixa encontro = baixa(50, 1);
  EXPECT_TRUE(TModelBaixa::ExcluirBaixa(encontro.cdbaixa));
  semDiferencas();
}

TEST_F(Baixas, DataDeApuracaoEConsultas) {
  duplicata(1, 300);
  const TBaixa b = baixa(100, 1);
  TModelBaixa::AlterarDataApuracao(b.cdbaixa, dia(31));
  EXPECT_EQ(texto("select dtapuracao from baixa where cdbaixa=:b", {{"b", b.cdbaixa}}), "31/03/2026");
  // A code without a settlement is no error: an exception here would fail the test.
  TModelBaixa::AlterarDataApuracao(99999, dia(31));
  // Title 1 was created in company 1, yet asking with 2 as the last argument still finds its
  // settlement.
  EXPECT_TRUE(TModelBaixa::ExisteBaixa(1, "duplicata", 2)) << "titles of any company";
  EXPECT_FALSE(TModelBaixa::ExisteBaixa(2, "duplicata", 1));
  EXPECT_FALSE(TModelBaixa::ExisteBaixa(1, "adntcliente", 1));
  EXPECT_THROW(TModelBaixa::ExisteBaixa(1, "x; drop", 1), std::invalid_argument);
  EXPECT_TRUE(TModelBaixa::StatusBaixa(1));
  EXPECT_TRUE(TModelBaixa::StatusBaixa(4));
  EXPECT_FALSE(TModelBaixa::StatusBaixa(2));
  EXPECT_FALSE(TModelBaixa::StatusBaixa(3));
  TCofins c;
  c.vlbase = reais(1000);
  c.aliquota = 7.6;
  c.CalcularValorCofins();
  // 1000 x 7.6 / 100 = 76.
  EXPECT_EQ(c.valor, reais(76));
  TPis p;
  p.vlbase = reais(333.33);
  p.aliquota = 1.65;
  p.CalcularValorPis();
  // 333.33 x 1.65 / 100 = 5.499945, kept to four decimals as 5.4999; rounding to cents would give
  // 5.50.
  EXPECT_EQ(p.valor, Currency::parse("5,4999"));
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
