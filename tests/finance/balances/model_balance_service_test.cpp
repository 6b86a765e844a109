// The balance service: titles, advances and accounts follow every settlement
// row and bank move written through it, the refusals of a settlement above a
// balance and of a move on a closed cash day, the database's refusal of a
// write outside the service, and BalanceCheck's report and repair.
#include <thread>

#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

class Saldos : public SaldosFixture {
 protected:
  std::string titulo(std::int32_t cd) {
    return texto("select cdstduplicata || ' ' || vlbaixa || ' ' || vlsaldo || ' ' || vlrecebido from duplicata "
                 "where cdduplicata=:c",
                 {{"c", cd}});
  }
};

// ================================================================ titles

TEST_F(Saldos, ReceberParcialQuitadaReabertaEAbertaDeNovoComOsSaldosDasLinhas) {
  duplicata(1, 1000);
  TBaixa a = baixa(400, 1);
  EXPECT_EQ(titulo(1), "4 400.0000 600.0000 400.0000");
  semDiferencas();
  TBaixa b = baixa(600, 1);
  EXPECT_EQ(titulo(1), "2 1000.0000 0.0000 1000.0000");
  EXPECT_EQ(texto("select dtbaixa from duplicata where cdduplicata=1"), "15/03/2026");
  semDiferencas();
  BalanceService::emTransacao([&](BalanceService& sv) { EXPECT_TRUE(sv.excluirBaixa(1, b.cdbaixa)); });
  EXPECT_EQ(titulo(1), "4 400.0000 600.0000 400.0000");
  semDiferencas();
  BalanceService::emTransacao([&](BalanceService& sv) { EXPECT_TRUE(sv.excluirBaixa(1, a.cdbaixa)); });
  EXPECT_EQ(titulo(1), "1 0.0000 1000.0000 0.0000");
  EXPECT_EQ(num("select count(*) from duplicata where cdduplicata=1 and dtbaixa is null and cdusuariobaixa is null"), 1);
  semDiferencas();
}

TEST_F(Saldos, PagarSomaJurosMultaDescontoEDataEUsuarioDaLinhaDeMaiorCodigo) {
  autpagto(7, 300);
  TBaixa b;
  b.cdautpagto = 7;
  b.vlbaixa = reais(100);
  b.vljuro = reais(2);
  b.vlmulta = reais(3);
  b.vldesconto = reais(1);
  b.vlliquido = b.vlbaixa + b.vljuro + b.vlmulta - b.vldesconto;
  b.dtbaixa = dia(12);
  b.cdusuarioi = 5;
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
  EXPECT_EQ(texto("select cdstautpagto || ' ' || vlbaixa || ' ' || vlsaldo || ' ' || vlrecebido || ' ' || vljuros || "
                  "' ' || vlmulta || ' ' || vldesconto || ' ' || dtbaixa || ' ' || cdusuariobaixa from autpagto where "
                  "cdautpagto=7"),
            "4 100.0000 200.0000 104.0000 2.0000 3.0000 1.0000 2026-03-12 5");
  semDiferencas();
}

TEST_F(Saldos, UmTituloDevolvidoGuardaOStatus) {
  duplicata(3, 100);
  exec("update duplicata set cdstduplicata=3 where cdduplicata=3");
  baixa(100, 3);
  EXPECT_EQ(titulo(3), "3 100.0000 0.0000 100.0000");
  semDiferencas();
}

TEST_F(Saldos, BaixaAcimaDoSaldoERecusadaComOSaldoNaMensagem) {
  duplicata(1, 1000);
  baixa(400, 1);
  EXPECT_EQ(recusa([&] { baixa(600.01, 1); }),
            "Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a 600,00 para continuar.");
  EXPECT_EQ(num("select count(*) from baixa"), 1);
  // Changing a row counts the others only.
  TBaixa b;
  ASSERT_TRUE(b.Select(num("select cdbaixa from baixa")));
  b.vlbaixa = b.vlliquido = reais(1000);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.alterarBaixa(b); });
  EXPECT_EQ(titulo(1), "2 1000.0000 0.0000 1000.0000");
  semDiferencas();
}

// ================================================================ guards

TEST_F(Saldos, OBancoRecusaBaixaEMovimentoGravadosForaDoServico) {
  duplicata(1, 100);
  EXPECT_THROW(exec("insert into baixa (cdempresa, cdbaixa, cdduplicata, vlbaixa) values (1, 99, 1, 10)"), db::DbError);
  EXPECT_THROW(exec("insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
                    "vllancamento) values (1, 99, 1, 201, 'C', '2026-03-10', 10)"),
               db::DbError);
  TBaixa b = baixa(50, 1);
  EXPECT_THROW(exec("update baixa set vlbaixa=1"), db::DbError);
  EXPECT_THROW(exec("delete from baixa"), db::DbError);
  // The column-only entry writes a commission, but not a balance column.
  BalanceService::emTransacao([&](BalanceService& sv) {
    sv.alterarColunasBaixa(1, b.cdbaixa, {{"vlcomissao", reais(2.5)}});
  });
  EXPECT_EQ(valor("select vlcomissao from baixa"), reais(2.5));
  EXPECT_THROW(BalanceService::emTransacao([&](BalanceService& sv) {
                 sv.alterarColunasBaixa(1, b.cdbaixa, {{"vlbaixa", reais(1)}});
               }),
               db::DbError);
  EXPECT_EQ(valor("select vlbaixa from baixa"), reais(50));
}

// ================================================================ accounts

TEST_F(Saldos, MovimentosLevamOSaldoCorrenteEOHistoricoDoDiaDoMovimentoEmDiante) {
  TMovBancario a = movimento(1, dia(5), "C", 100);
  TMovBancario b = movimento(1, dia(10), "D", 30);
  EXPECT_EQ(b.vlsaldo, reais(1070));
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(1070));
  // A move dated before the others rewrites the later running balances.
  TMovBancario c = movimento(1, dia(3), "D", 500);
  EXPECT_EQ(valor("select vlsaldo from movbancario where cdmovbancario=:m", {{"m", b.cdmovbancario}}), reais(570));
  EXPECT_EQ(texto("select vlsaldo || ' ' || vlentrada || ' ' || vlsaida from hcontasaldo where cdconta=1 and "
                  "dthcontasaldo='2026-03-05'"),
            "600.0000 100.0000 0.0000");
  semDiferencas();
  // A move on the account's start day does not count.
  movimento(1, dia(28, 2), "C", 999);
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(570));
  semDiferencas();
  BalanceService::emTransacao([&](BalanceService& sv) { EXPECT_TRUE(sv.excluirMovimento(1, c.cdmovbancario)); });
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(1070));
  semDiferencas();
  // Moving a move to the other account recomputes both.
  a.cdconta = 2;
  BalanceService::emTransacao([&](BalanceService& sv) { sv.alterarMovimento(a); });
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(970));
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=2"), reais(100));
  semDiferencas();
}

TEST_F(Saldos, MovimentoEmDiaDeCaixaFechadoERecusado) {
  TMovBancario m = movimento(1, dia(10), "C", 100);
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 1, '2026-03-10')");
  EXPECT_EQ(recusa([&] { movimento(1, dia(10), "C", 5); }),
            "Caixa encontra-se fechado na data 10/03/2026.\rAltere a data para poder continuar.");
  EXPECT_EQ(recusa([&] {
              BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirMovimento(1, m.cdmovbancario); });
            }),
            "Caixa encontra-se fechado na data 10/03/2026.\rNão é possível excluir o registro.");
  EXPECT_EQ(num("select count(*) from movbancario"), 1);
  semDiferencas();
}

TEST_F(Saldos, ExcluirUmMovimentoExcluiSuasBaixasEReabreOsTitulos) {
  duplicata(1, 100);
  duplicata(2, 50);
  TMovBancario m = movimento(1, dia(15), "C", 150, 201);
  baixa(100, 1, 0, m.cdmovbancario);
  baixa(50, 2, 0, m.cdmovbancario);
  EXPECT_EQ(titulo(2), "2 50.0000 0.0000 50.0000");
  BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirMovimento(1, m.cdmovbancario); });
  EXPECT_EQ(num("select count(*) from baixa"), 0);
  EXPECT_EQ(titulo(1), "1 0.0000 100.0000 0.0000");
  EXPECT_EQ(titulo(2), "1 0.0000 50.0000 0.0000");
  semDiferencas();
}

// ================================================================ check and repair

TEST_F(Saldos, UmSaldoMudadoPorSqlEReportadoEReparado) {
  duplicata(1, 1000);
  baixa(400, 1);
  movimento(1, dia(5), "C", 100);
  exec("update duplicata set vlsaldo=10 where cdduplicata=1");
  exec("update conta set vlsaldo=0 where cdconta=1");
  auto d = BalanceCheck::Verificar(1);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].tabela, "duplicata");
  EXPECT_EQ(d[0].chave, "cdduplicata=1");
  EXPECT_EQ(d[0].coluna, "vlsaldo");
  EXPECT_EQ(d[0].gravado, "10");
  EXPECT_EQ(d[0].recalculado, "600");
  EXPECT_EQ(d[1].tabela + " " + d[1].chave + " " + d[1].coluna, "conta cdconta=1 vlsaldo");
  int n = 0;
  BalanceService::emTransacao([&](BalanceService& sv) { n = BalanceCheck::Reparar(sv, 1); });
  EXPECT_EQ(n, 2);
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
