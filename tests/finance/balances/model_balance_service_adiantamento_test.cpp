// The balance service with advances (creation, use, transfer, reversal and the
// deletion of the reversal move), two workstations settling one title at
// once, and operations that fail at any of their writes.
#include <thread>

#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

class Adiantamentos : public SaldosFixture {
 protected:
  std::string adiantamento(std::int32_t cd) {
    return texto("select cdstadntcliente || ' ' || vlutilizado || ' ' || vlsaldo || ' ' || coalesce(cast(dtbaixa as varchar(30)), '-') "
                 "from adntcliente where cdempresa=1 and cdadntcliente=:a",
                 {{"a", cd}});
  }
  void novoAdiantamento(std::int32_t cd, double v, std::int32_t cdmovbancario, std::int32_t origem = 0) {
    exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, cdmovbancario, "
         "cdadntclienteorigem, vladntcliente, vlutilizado, vlsaldo, dtemissao) values (1, :a, 10, 1, :m, :o, :v, 0, :v, "
         "'2026-03-05')",
         {{"a", cd},
          {"m", cdmovbancario ? core::Value(std::int64_t{cdmovbancario}) : core::Value(core::Null{})},
          {"o", origem ? core::Value(std::int64_t{origem}) : core::Value(core::Null{})},
          {"v", reais(v)}});
  }
  TBaixa linha(double v) {
    TBaixa b;
    b.vlbaixa = b.vlliquido = reais(v);
    b.dtbaixa = dia(16);
    return b;
  }
  void incluir(TBaixa& b) {
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
  }
};

TEST_F(Adiantamentos, ARelacaoDoAdiantamentoValeNaCriacaoUsoTransferenciaEstornoEExclusaoDoEstorno) {
  // Creation: the advance's own move and its creation row.
  TMovBancario entrada = movimento(1, dia(5), "C", 250, 13);
  novoAdiantamento(1, 250, entrada.cdmovbancario);
  TBaixa criacao = linha(250);
  criacao.cdmovbancario = entrada.cdmovbancario;
  criacao.cdadntcliente = 1;
  incluir(criacao);
  EXPECT_EQ(adiantamento(1), "1 0.0000 250.0000 -");
  semDiferencas();

  // Use: a receivable settled with 100 of it.
  duplicata(5, 300);
  TBaixa uso = linha(100);
  uso.cdduplicata = 5;
  uso.cdadntcliente = 1;
  incluir(uso);
  EXPECT_EQ(adiantamento(1), "1 100.0000 150.0000 -");
  EXPECT_EQ(texto("select vlbaixa || ' ' || vlsaldo from duplicata where cdduplicata=5"), "100.0000 200.0000");
  semDiferencas();

  // Using more than the balance is refused.
  TBaixa demais = linha(150.01);
  demais.cdadntcliente = 1;
  EXPECT_EQ(recusa([&] { incluir(demais); }),
            "Valor da baixa é maior do que o adiantamento.\rDigite um valor menor para continuar.");

  // Transfer of 50 to a new advance of another customer.
  novoAdiantamento(2, 50, 0, 1);
  TBaixa transferencia = linha(50);
  transferencia.cdadntcliente = 1;
  transferencia.cdadntclientedestino = 2;
  incluir(transferencia);
  EXPECT_EQ(adiantamento(1), "1 150.0000 100.0000 -");
  EXPECT_EQ(adiantamento(2), "1 0.0000 50.0000 -");
  semDiferencas();

  // Reversal of the rest: the advance is used up.
  TMovBancario estorno = movimento(1, dia(16), "D", 100, 201);
  TBaixa devolucao = linha(100);
  devolucao.cdmovbancario = estorno.cdmovbancario;
  devolucao.cdadntcliente = 1;
  incluir(devolucao);
  EXPECT_EQ(adiantamento(1), "2 250.0000 0.0000 2026-03-16");
  semDiferencas();

  // Deleting the reversal move gives the amount back and reopens it.
  BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirMovimento(1, estorno.cdmovbancario); });
  EXPECT_EQ(adiantamento(1), "1 150.0000 100.0000 -");
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(1250));
  semDiferencas();

  // The customer's advance balance of the day, in the history: both advances, one row for the day.
  EXPECT_EQ(texto("select count(*) || ' ' || max(vlsaldo) from hadntcliente where cdempresa=1 and cdcliente=10 and "
                  "dtadntcliente=:d",
                  {{"d", core::Date(persistence::session().serverTimestamp())}}),
            "1 150.0000");
}

// Two workstations settle the whole balance of one title at the same time:
// the second waits for the first, then sees its row and is refused.
TEST_F(Adiantamentos, DuasEstacoesBaixandoOSaldoInteiroAoMesmoTempoGravamUmaBaixa) {
  duplicata(1, 100);
  db::Connection outra;
  outra.open(testkit::settingsQueEsperam(s->file()));
  const std::int64_t anexoOutra = testkit::anexoDe(outra);
  auto nova = [](std::int32_t cd) {
    TBaixa b;
    b.cdempresa = 1;
    b.cdbaixa = cd;
    b.cdduplicata = 1;
    b.vlbaixa = b.vlliquido = reais(100);
    b.dtbaixa = dia(15);
    b.cdusuarioi = b.cdusuarioa = b.cdcomputadori = b.cdcomputadora = 1;
    b.tsinclusao = b.tsalteracao = core::DateTime::fromCivil(2026, 3, 15, 9, 0, 0);
    return b;
  };
  db::Transaction primeira(s->confire());
  BalanceService a(primeira);
  TBaixa ba = nova(901);
  a.incluirBaixa(ba);
  std::string recusada;
  std::thread segunda([&] {
    try {
      db::Transaction tr(outra);
      BalanceService b(tr);
      TBaixa bb = nova(902);
      b.incluirBaixa(bb);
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
  EXPECT_EQ(recusada,
            "Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a 0,00 para continuar.");
  EXPECT_EQ(num("select count(*) from baixa"), 1);
  semDiferencas();
}

// An operation that fails at its n-th write leaves nothing written, for every n.
TEST_F(Adiantamentos, UmaFalhaEmQualquerEscritaNaoDeixaNadaGravado) {
  duplicata(1, 1000);
  autpagto(2, 300);
  TMovBancario m = movimento(1, dia(10), "C", 400, 201);
  baixa(400, 1, 0, m.cdmovbancario);
  instalarFalhas(s->confire());
  struct Caso {
    const char* nome;
    std::function<void(BalanceService&)> operacao;
  };
  const std::vector<Caso> casos = {
      {"baixa parcial com movimento",
       [&](BalanceService& sv) {
         TMovBancario n = novoMovimento(1, dia(11), "C", 100, 201);
         sv.incluirMovimento(n);
         TBaixa b;
         b.cdduplicata = 1;
         b.cdmovbancario = n.cdmovbancario;
         b.vlbaixa = b.vlliquido = reais(100);
         sv.incluirBaixa(b);
       }},
      {"pagamento", [&](BalanceService& sv) {
         TBaixa b;
         b.cdautpagto = 2;
         b.vlbaixa = b.vlliquido = reais(300);
         sv.incluirBaixa(b);
       }},
      {"exclusão do movimento", [&](BalanceService& sv) { sv.excluirMovimento(1, m.cdmovbancario); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const std::string antes = retratoDasTabelas(s->confire());
    int falhas = 0;
    for (int n = 1; n < 100; ++n) {
      falharNaEscrita(s->confire(), n);
      bool falhou = false;
      try {
        BalanceService::emTransacao(caso.operacao);
      } catch (const db::DbError&) {
        falhou = true;
      }
      if (!falhou) break;
      ++falhas;
      EXPECT_EQ(retratoDasTabelas(s->confire()), antes) << "falha na escrita " << n;
    }
    EXPECT_GE(falhas, 2) << "every write of the operation was made to fail once";
    falharNaEscrita(s->confire(), 0);
    // The account's history afresh for the next case, rebuilt by the service.
    s->confire().execute("delete from hcontasaldo");
    BalanceService::emTransacao([](BalanceService& sv) { sv.recalcularConta(1, 1); });
  }
}

}  // namespace
}  // namespace orvane::finance::teste
