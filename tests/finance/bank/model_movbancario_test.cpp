// Deleting, transferring, copying and reconciling bank moves through the
// balance service, with BalanceCheck silent after every step.
#include "finance/bank/moves/model/movbancario.h"
#include "finance/bank/settlements/model/baixa.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

using M = TModelMovbancario;

// The tests start from balances of 1000 in account 1 (BANCO) and 0 in account 2 (CAIXA), and state
// the expected balances from there.
class Movimentos : public SaldosFixture {
 protected:
  // Joins the balances of company 1 in account order, so "700.0000 300.0000" means 700 in account
  // 1 and 300 in account 2.
  std::string saldos() {
    return texto("select list(vlsaldo, ' ') from (select vlsaldo from conta where cdempresa=1 order by cdconta)");
  }
  std::int64_t movimentos() { return num("select count(*) from movbancario"); }
  // The refusal of `f`, checking that it left every money table as it was.
  template <class F>
  std::string recusaSemEscrita(F&& f) {
    // The picture is taken right before the call, so whatever rows a test has prepared by then
    // count as the starting state.
    const std::string antes = retratoDasTabelas(s->confire());
    // The text of the refusal goes back to the caller, which compares it word for word, line
    // breaks included.
    std::string r = recusa(std::forward<F>(f));
    EXPECT_EQ(retratoDasTabelas(s->confire()), antes) << "a refusal writes nothing";
    return r;
  }
};

TEST_F(Movimentos, ExcluirODebitoDaTransferenciaRestauraAsDuasContas) {
  // Transferencia returns the code of the debit: 300 leaves account 1 (1000 to 700) and enters
  // account 2 (0 to 300).
  const std::int32_t debito = M::Transferencia(1, 2, dia(5), reais(300));
  EXPECT_EQ(saldos(), "700.0000 300.0000");
  // The credit's code is not returned, so it is read from the link that the debit keeps in
  // cdmovbancariodestino.
  const std::int32_t credito = static_cast<std::int32_t>(
      num("select cdmovbancariodestino from movbancario where cdmovbancario=:m", {{"m", debito}}));
  // Type 12 is the incoming side of a transfer between accounts.
  EXPECT_EQ(num("select cdmovimentacao from movbancario where cdmovbancario=:m", {{"m", credito}}), 12);
  EXPECT_EQ(num("select cdcontadestino from movbancario where cdmovbancario=:m", {{"m", debito}}), 2);
  semDiferencas();
  EXPECT_TRUE(M::Delete(debito));
  EXPECT_EQ(saldos(), "1000.0000 0.0000");
  // One call removed both moves. A credit left behind would keep 300 in account 2.
  EXPECT_EQ(movimentos(), 0);
  semDiferencas();
  // A move that no longer exists gives false, not a refusal message.
  EXPECT_FALSE(M::Delete(debito)) << "gone";
}

TEST_F(Movimentos, ExcluirOCreditoDaTransferenciaLevaODebito) {
  const std::int32_t debito = M::Transferencia(1, 2, dia(5), reais(300));
  const std::int32_t credito = static_cast<std::int32_t>(
      num("select cdmovbancariodestino from movbancario where cdmovbancario=:m", {{"m", debito}}));
  // The same pair deleted from its other end: the debit has to be found from the credit, and the
  // result must match the deletion by the debit.
  EXPECT_TRUE(M::Delete(credito));
  EXPECT_EQ(saldos(), "1000.0000 0.0000");
  EXPECT_EQ(movimentos(), 0);
  semDiferencas();
}

TEST_F(Movimentos, RecusasDaExclusao) {
  // One transfer serves the first four refusals. Each obstacle is removed before the next is set
  // up, so a message can have a single cause.
  const std::int32_t debito = M::Transferencia(1, 2, dia(5), reais(300));
  const std::int32_t credito = static_cast<std::int32_t>(
      num("select cdmovbancariodestino from movbancario where cdmovbancario=:m", {{"m", debito}}));
  // 1: the destination's cash is closed on the credit's day.
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 2, '2026-03-05')");
  // The deletion starts at the debit in account 1, yet the closed day is in account 2: both
  // accounts are checked. The \r is part of the expected text.
  EXPECT_EQ(recusaSemEscrita([&] { M::Delete(debito); }),
            "Caixa da conta de destino encontra-se fechado na data 05/03/2026.\rNão é possível excluir o registro.");
  exec("delete from contafechada");
  // 2: the credit is reconciled.
  BalanceService::emTransacao([&](BalanceService& sv) {
    sv.alterarColunasMovimento(1, credito, {{"boconciliado", std::string("S")}});
  });
  // The message carries the code of the credit and the name of its account, CAIXA, though the
  // deletion was asked for on the debit.
  EXPECT_EQ(recusaSemEscrita([&] { M::Delete(debito); }),
            "Movimento de origem (" + core::formatInt(credito) + ") da conta CAIXA\restá conciliado.");
  // The credit loses its mark in the same transaction that marks the debit, so the next refusal
  // can come from the debit alone.
  BalanceService::emTransacao([&](BalanceService& sv) {
    sv.alterarColunasMovimento(1, credito, {{"boconciliado", std::string("N")}});
    sv.alterarColunasMovimento(1, debito, {{"boconciliado", std::string("S")}});
  });
  // 4: deleting the credit, the debit is reconciled.
  EXPECT_EQ(recusaSemEscrita([&] { M::Delete(credito); }),
            "Movimento de destino (" + core::formatInt(debito) + ") da conta BANCO\restá conciliado.");
  BalanceService::emTransacao([&](BalanceService& sv) {
    sv.alterarColunasMovimento(1, debito, {{"boconciliado", std::string("N")}});
  });
  // 3: the origin's cash is closed on the debit's day.
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 1, '2026-03-05')");
  // The mirror of the first case: the credit is being deleted, and the closed day belongs to the
  // debit's account.
  EXPECT_EQ(recusaSemEscrita([&] { M::Delete(credito); }),
            "Caixa da conta de origem (BANCO) encontra-se fechado na data 05/03/2026.\rNão é possível excluir o registro.");
  exec("delete from contafechada");

  // 5: an advance partly used (a balance written by hand, under the service's mark).
  TMovBancario entrada = movimento(1, dia(6), "C", 250, 13);
  // The advance is worth 250 and has 240 left, so 10 are gone. With vlutilizado at 0, it is the
  // balance that gives the use away.
  testkit::comMarcaDeSaldos(s->confire(), "insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, cdmovbancario, vladntcliente, "
       "vlutilizado, vlsaldo, dtemissao) values (1, 1, 10, 1, :m, 250, 0, 240, '2026-03-06')",
       {{"m", entrada.cdmovbancario}});
  EXPECT_EQ(recusaSemEscrita([&] { M::Delete(entrada.cdmovbancario); }), "Saldo adiantamento usado.");
}

TEST_F(Movimentos, ExcluirOMovimentoDoAdiantamentoLevaOAdiantamento) {
  // The entry raises account 1 from 1000 to 1250.
  TMovBancario entrada = movimento(1, dia(6), "C", 250, 13);
  exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, cdmovbancario, vladntcliente, "
       "vlutilizado, vlsaldo, dtemissao) values (1, 1, 10, 1, :m, 250, 0, 250, '2026-03-06')",
       {{"m", entrada.cdmovbancario}});
  // This settlement ties the advance to the move that brought the money in. Deleting the move must
  // take the settlement and the advance with it, or both would point to a missing move.
  TBaixa criacao;
  criacao.cdmovbancario = entrada.cdmovbancario;
  criacao.cdadntcliente = 1;
  criacao.vlbaixa = criacao.vlliquido = reais(250);
  criacao.dtbaixa = dia(6);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(criacao); });
  // Still 1250: the settlement adds nothing to the account, as the move had already counted.
  EXPECT_EQ(saldos(), "1250.0000 0.0000");
  EXPECT_TRUE(M::Delete(entrada.cdmovbancario));
  EXPECT_EQ(num("select count(*) from adntcliente"), 0);
  EXPECT_EQ(num("select count(*) from baixa"), 0);
  // The 250 of the entry is taken back, which leaves the opening 1000.
  EXPECT_EQ(saldos(), "1000.0000 0.0000");
  semDiferencas();
}

TEST_F(Movimentos, ExcluirOEstornoDevolveOAdiantamento) {
  TMovBancario entrada = movimento(1, dia(6), "C", 250, 13);
  exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, cdmovbancario, vladntcliente, "
       "vlutilizado, vlsaldo, dtemissao) values (1, 1, 10, 1, :m, 250, 0, 250, '2026-03-06')",
       {{"m", entrada.cdmovbancario}});
  // The refund is a second move, a debit of 250, so account 1 goes from 1250 back to 1000.
  TMovBancario estorno = movimento(1, dia(16), "D", 250, 201);
  TBaixa devolucao;
  devolucao.cdmovbancario = estorno.cdmovbancario;
  devolucao.cdadntcliente = 1;
  devolucao.vlbaixa = devolucao.vlliquido = reais(250);
  devolucao.dtbaixa = dia(16);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(devolucao); });
  // The refund uses up the advance: status 2, nothing left, and the settlement's date as its
  // closing date.
  EXPECT_EQ(texto("select cdstadntcliente || ' ' || vlsaldo || ' ' || dtbaixa from adntcliente"), "2 0.0000 2026-03-16");
  EXPECT_TRUE(M::Delete(estorno.cdmovbancario));
  // The status, the balance and the date must all go back. The dash stands for a null dtbaixa, so
  // a date left behind would show.
  EXPECT_EQ(texto("select cdstadntcliente || ' ' || vlsaldo || ' ' || vlutilizado || ' ' || coalesce(cast(dtbaixa as varchar(30)), '-') "
                  "from adntcliente"),
            "1 250.0000 0.0000 -");
  // The original entry stays and only the refund is undone: 1000 + 250.
  EXPECT_EQ(saldos(), "1250.0000 0.0000");
  semDiferencas();
}

TEST_F(Movimentos, CopiarOMovimentoComOTituloQuitado) {
  // Title 5, worth 300, is settled in full by the move below.
  duplicata(5, 300);
  TMovBancario m = movimento(1, dia(15), "C", 300, 0);
  BalanceService::emTransacao([&](BalanceService& sv) {
    // The original gets a mark and a statement line so that the copy can be seen to drop both.
    sv.alterarColunasMovimento(1, m.cdmovbancario, {{"boconciliado", std::string("S")}, {"cdextrato", 77}});
  });
  baixa(300, 5, 0, m.cdmovbancario);
  const std::int32_t novo = M::copiar(m.cdmovbancario);
  ASSERT_NE(novo, 0);
  // The copy is dated 2026-03-20 instead of the 15th, unreconciled and without a statement line.
  EXPECT_EQ(texto("select dtemissao || ' ' || boconciliado || ' ' || coalesce(cdextrato, 0) from movbancario "
                  "where cdmovbancario=:m",
                  {{"m", novo}}),
            "2026-03-20 N 0");
  // The copy's settlement points to a title of its own, since title 5 is already settled by the
  // original.
  const std::int64_t titulo = num("select cdduplicata from baixa where cdmovbancario=:m", {{"m", novo}});
  EXPECT_NE(titulo, 5);
  // The new title is numbered RCT plus its own code. It is born settled, with status 2 and balance
  // 0, and falls due on the copy's date.
  EXPECT_EQ(texto("select nuduplicata || ' ' || cdstduplicata || ' ' || vlsaldo || ' ' || dtvencimento from duplicata "
                  "where cdduplicata=:d",
                  {{"d", titulo}}),
            "RCT" + core::formatInt(titulo) + " 2 0.0000 2026-03-20");
  EXPECT_EQ(texto("select nubaixa from baixa where cdmovbancario=:m", {{"m", novo}}), "RCT" + core::formatInt(titulo));
  // Original and copy both count: 1000 + 300 + 300.
  EXPECT_EQ(saldos(), "1600.0000 0.0000");
  semDiferencas();
  // An unknown code gives 0, which is why the copy above is first tested against 0.
  EXPECT_EQ(M::copiar(99999), 0);
  TMovBancario sem = movimento(2, dia(15), "C", 10, 0);
  const std::int32_t copia = M::copiar(sem.cdmovbancario);
  // A move without a settlement has no title to reproduce, so the copy makes neither.
  EXPECT_EQ(num("select count(*) from baixa where cdmovbancario=:m", {{"m", copia}}), 0) << "only the move";
}

TEST_F(Movimentos, MarcasDeConciliacaoEChequeRepetido) {
  TMovBancario m = novoMovimento(1, dia(15), "D", 50, 7);
  m.numovbancario = "000123";
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirMovimento(m); });
  // The third argument is a move to leave out of the search. With 0 none is left out, and the move
  // just written is found.
  EXPECT_TRUE(M::NumeroChequeDuplicado(1, "000123", 0));
  EXPECT_FALSE(M::NumeroChequeDuplicado(1, "000123", m.cdmovbancario)) << "the move being edited";
  EXPECT_FALSE(M::NumeroChequeDuplicado(2, "000123", 0)) << "another account";
  EXPECT_TRUE(M::Conciliar(m.cdmovbancario));
  EXPECT_EQ(texto("select boconciliado from movbancario where cdmovbancario=:m", {{"m", m.cdmovbancario}}), "S");
  // CheckConciliado takes the mark away when no statement line backs it.
  M::CheckConciliado(m.cdmovbancario);
  EXPECT_EQ(texto("select boconciliado from movbancario where cdmovbancario=:m", {{"m", m.cdmovbancario}}), "N")
      << "reconciled without a statement line";
  // Reconciled with a line that points to it: the line is its statement line.
  exec("insert into extrato (cdempresa, cdextrato, cdconta, dtemissao, boconciliado, cdmovbancario) "
       "values (1, 41, 1, '2026-03-15', 'S', :m)",
       {{"m", m.cdmovbancario}});
  // Here the link is held by the statement line, in its cdmovbancario, and that is enough for
  // CheckConciliado to keep the mark.
  EXPECT_TRUE(M::Conciliar(m.cdmovbancario));
  M::CheckConciliado(m.cdmovbancario);
  EXPECT_EQ(texto("select boconciliado from movbancario where cdmovbancario=:m", {{"m", m.cdmovbancario}}), "S")
      << "reconciled by its line";
  exec("delete from extrato where cdextrato=41");
  EXPECT_FALSE(M::Conciliar(99999));

  autpagto(3, 50);
  // Settles authorization 3 with this move, so the change of date below has a settlement to reach.
  baixa(50, 0, 3, m.cdmovbancario);
  exec("insert into extrato (cdempresa, cdextrato, cdconta, dtemissao) values (1, 40, 1, '2026-03-17')");
  // With "N" the move takes the mark and the line's code but keeps its own date, the 15th,
  // although the line is of the 17th.
  BalanceService::emTransacao([&](BalanceService& sv) { M::ConciliarComExtrato(sv, m.cdmovbancario, 40, "N"); });
  EXPECT_EQ(texto("select boconciliado || ' ' || cdextrato || ' ' || dtemissao from movbancario where cdmovbancario=:m",
                  {{"m", m.cdmovbancario}}),
            "S 40 2026-03-15");
  // With "S" the line's date, the 17th, goes to the move and to its settlement, so the two do not
  // drift apart.
  BalanceService::emTransacao([&](BalanceService& sv) { M::ConciliarComExtrato(sv, m.cdmovbancario, 40, "S"); });
  // A date column selected alone reads as 17/03/2026. Joined to other text in SQL, as above, it
  // reads as 2026-03-15.
  EXPECT_EQ(texto("select dtemissao from movbancario where cdmovbancario=:m", {{"m", m.cdmovbancario}}), "17/03/2026");
  EXPECT_EQ(texto("select dtbaixa from baixa where cdmovbancario=:m", {{"m", m.cdmovbancario}}), "17/03/2026");
  semDiferencas();
}

// Each operation made to fail at any one of its writes leaves nothing
// written; then it goes through and the balances hold.
TEST_F(Movimentos, UmaFalhaEmQualquerEscritaNaoDeixaNadaGravado) {
  instalarFalhas(s->confire());
  std::int32_t debito = 0;
  // debito is captured by reference, so it ends with the code from the run that went through. The
  // minimum of 4 guards against a test that hardly meets a write to fail.
  EXPECT_GE(falharCadaEscrita(s->confire(), [&] { debito = M::Transferencia(1, 2, dia(5), reais(300)); }), 4)
      << "two moves, the link and the balances";
  // One transfer's worth has moved. A failed attempt that left its writes behind would show as 400
  // and 600 or as uneven balances.
  EXPECT_EQ(saldos(), "700.0000 300.0000");
  EXPECT_GE(falharCadaEscrita(s->confire(), [&] { EXPECT_TRUE(M::Delete(debito)); }), 3);
  EXPECT_EQ(saldos(), "1000.0000 0.0000");

  // One of two settlements of a move deleted: the move lowered, the title reopened.
  duplicata(1, 100);
  duplicata(2, 100);
  TMovBancario m = movimento(1, dia(15), "C", 150, 201);
  // The two settlements, 100 and 50, add up to the 150 of the move.
  TBaixa primeira = baixa(100, 1, 0, m.cdmovbancario);
  baixa(50, 2, 0, m.cdmovbancario);
  EXPECT_GE(falharCadaEscrita(s->confire(), [&] { EXPECT_TRUE(TModelBaixa::ExcluirBaixa(primeira.cdbaixa)); }), 3);
  // Title 1 is open again for its full 100, with status 1.
  EXPECT_EQ(texto("select cdstduplicata || ' ' || vlsaldo from duplicata where cdduplicata=1"), "1 100.0000");
  // The move drops by the deleted settlement, 150 - 100 = 50, and stays because the settlement of
  // title 2 still uses it.
  EXPECT_EQ(valor("select vllancamento from movbancario where cdmovbancario=:m", {{"m", m.cdmovbancario}}), reais(50));
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
