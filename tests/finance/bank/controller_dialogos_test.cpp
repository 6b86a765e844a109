// The transfer dialog, the expense and revenue dialog and the bank-move form
// without widgets, each written through the balance service.
#include <gtest/gtest.h>

#include "finance/bank/moves/controller/dialogos.h"
#include "finance/bank/moves/controller/movimento_form.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

class Dialogos : public SaldosFixture {
 protected:
  void SetUp() override {
    SaldosFixture::SetUp();
    db::runScript(s->confire(), R"(
      INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 30, 3, 'RECEBIMENTO');
      INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 40, 4, 'PAGAMENTO');
      INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 50, 5, 'DESPESA');
      INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 60, 6, 'RECEITA');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) VALUES (1, 20, 'BETA', 'BETA SA');
      UPDATE empresa SET bocntcusto='N', boplconta='N' WHERE cdempresa=1;
    )");
    // Both accounts hold 80 at the end of the 19th.
    movimento(1, dia(19), "D", 920);
    movimento(2, dia(19), "C", 80);
  }
};

// 100 from a cash account holding 80 at the end of the day is refused, from
// a bank account holding the same accepted; the pair is written linked;
// the same account twice and a closed day are refused.
TEST_F(Dialogos, TransferenciaDoCaixaLimitadaAoSaldo) {
  TControllerTransferencia caixa;
  caixa.Abrir(2);
  EXPECT_EQ(caixa.destino.cdconta, 1) << "two accounts: the other one is the destination";
  EXPECT_EQ(caixa.data, dia(20));
  EXPECT_EQ(caixa.saldo(), reais(80));
  caixa.valor = reais(100);
  EXPECT_EQ(recusa([&] { caixa.SairValor(); }), "Valor da transferência não pode ser maior do que o valor do saldo.");
  EXPECT_EQ(recusa([&] { caixa.Confirmar(); }), "Valor da transferência não pode ser maior do que o valor do saldo.");
  // The writing itself refuses it too (the cash taken meanwhile by another
  // transfer): nothing is written.
  EXPECT_EQ(recusa([&] { caixa.Gravar(); }), "Valor da transferência não pode ser maior do que o valor do saldo.");
  EXPECT_EQ(num("select count(*) from movbancario where cdmovimentacao in (11, 12)"), 0);

  TControllerTransferencia banco;
  banco.Abrir(1);
  banco.valor = reais(-5);
  EXPECT_EQ(recusa([&] { banco.SairValor(); }), "Valor não pode ser negatvo.");
  banco.valor = reais(100);
  banco.dshistorico = "DEPOSITO";
  EXPECT_TRUE(banco.okHabilitado());
  banco.destino.cdconta = 1;
  EXPECT_EQ(recusa([&] { banco.Confirmar(); }), "Transferência deve ser em contas diferentes.");
  banco.destino.cdconta = 2;
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 2, '2026-03-20')");
  EXPECT_EQ(recusa([&] { banco.SairData(); }), "Caixa da conta de destino encontra-se fechado na data 20/03/2026.");
  exec("delete from contafechada");
  EXPECT_EQ(recusa([&] { banco.Confirmar(); }), "");
  const std::int32_t debito = banco.Gravar();
  ASSERT_NE(debito, 0);
  EXPECT_EQ(texto("select d.cdmovimentacao || ' ' || d.vlpagamento || ' ' || c.cdmovimentacao || ' ' || c.vldeposito "
                  "|| ' ' || c.cdconta || ' ' || c.dshistorico from movbancario d join movbancario c on "
                  "c.cdempresa=d.cdempresa and c.cdmovbancario=d.cdmovbancariodestino where d.cdmovbancario=:m",
                  {{"m", debito}}),
            "11 100.0000 12 100.0000 2 DEPOSITO");
  semDiferencas();
}

// Nothing is written without a positive value and both accounts; each side
// takes a chart account of its own nature: expense leaving, revenue arriving.
TEST_F(Dialogos, TransferenciaIncompletaEPlanoDeContasDeCadaLado) {
  struct Caso {
    double valor;
    std::int32_t origem, destino;
    const char* recusa;
  };
  for (const Caso& k : {Caso{0, 1, 2, "valor é um campo obrigatório."},
                        Caso{10, 0, 2, "conta de origem é um campo obrigatório."},
                        Caso{10, 1, 0, "conta de destino é um campo obrigatório."}}) {
    TControllerTransferencia t;
    t.Abrir(k.origem);
    t.origem.cdconta = k.origem;
    t.destino.cdconta = k.destino;
    t.valor = reais(k.valor);
    EXPECT_FALSE(t.okHabilitado()) << k.recusa;
    EXPECT_EQ(recusa([&] { t.Confirmar(); }), k.recusa);
  }
  EXPECT_EQ(num("select count(*) from movbancario where cdmovimentacao in (11, 12)"), 0);

  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) values "
       "(1, 1, '1', 'RECEITAS', 1, 'S')");
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) values "
       "(1, 2, '2', 'DESPESAS', 2, 'S')");
  TControllerTransferencia t;
  t.Abrir(1);
  t.valor = reais(50);
  EXPECT_NE(recusa([&] { t.AlterarPlanoContas(true, "1"); }), "") << "revenue leaving";
  EXPECT_NE(recusa([&] { t.AlterarPlanoContas(false, "2"); }), "") << "expense arriving";
  EXPECT_NE(recusa([&] { t.AlterarPlanoContas(true, "9"); }), "") << "no such account";
  t.AlterarPlanoContas(true, "2");
  t.AlterarPlanoContas(false, "1");
  EXPECT_EQ(t.origem.nmplconta, "DESPESAS");
  EXPECT_EQ(t.destino.nmplconta, "RECEITAS");
  const std::int32_t debito = t.Gravar();
  EXPECT_EQ(texto("select d.cdplconta || ' ' || c.cdplconta from movbancario d join movbancario c on "
                  "c.cdempresa=d.cdempresa and c.cdmovbancario=d.cdmovbancariodestino where d.cdmovbancario=:m",
                  {{"m", debito}}),
            "2 1");
  semDiferencas();
}

// An expense offers modules 4 and 5, a revenue 3 and 6; a saved revenue is a
// receivable already received (status 2) with its move and settlement; the
// cheque number is asked only for type 7 and not repeated on the account.
TEST_F(Dialogos, DespesaEReceita) {
  TControllerDespesa d;
  d.Abrir("autpagto", 1);
  EXPECT_EQ(d.caption(), "Despesa");
  EXPECT_EQ(d.pessoa(), "Fornecedor");
  std::vector<std::int32_t> tipos;
  for (auto& [cd, nome] : d.movimentacoes()) tipos.push_back(cd);
  EXPECT_EQ(tipos, (std::vector<std::int32_t>{7, 40, 50, 201}));
  TControllerDespesa r;
  r.Abrir("duplicata", 1);
  tipos.clear();
  for (auto& [cd, nome] : r.movimentacoes()) tipos.push_back(cd);
  EXPECT_EQ(tipos, (std::vector<std::int32_t>{30, 60, 200}));
  EXPECT_FALSE(r.chequeVisivel());

  EXPECT_EQ(recusa([&] { d.Confirmar(); }), "valor é um campo obrigatório.");
  d.valor = reais(-1);
  EXPECT_EQ(recusa([&] { d.Confirmar(); }), "Valor não pode ser negativo.");
  d.valor = reais(45);
  EXPECT_EQ(recusa([&] { d.Confirmar(); }), "movimentação é um campo obrigatório.");
  d.cdmovimentacao = 7;
  EXPECT_TRUE(d.chequeHabilitado());
  EXPECT_EQ(recusa([&] { d.Confirmar(); }), "Fornecedor é um campo obrigatório.");
  d.DefinirPessoa(20);
  EXPECT_EQ(recusa([&] { d.Confirmar(); }), "número do cheque é um campo obrigatório.");
  TMovBancario outro = novoMovimento(1, dia(5), "D", 10, 7);
  outro.numovbancario = "777";
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirMovimento(outro); });
  d.numovbancario = "777";
  EXPECT_EQ(recusa([&] { d.Confirmar(); }), "Número do cheque já foi usado nesta conta.");
  d.cdconta = 2;  // the same number on another account
  EXPECT_EQ(recusa([&] { d.Confirmar(); }), "");

  r.valor = reais(70);
  r.cdmovimentacao = 60;
  r.DefinirPessoa(10);
  r.dtvencimento = dia(25);
  r.dtbaixa = dia(20);
  EXPECT_EQ(recusa([&] { r.Confirmar(); }), "");
  const std::int32_t titulo = r.Gravar();
  EXPECT_EQ(texto("select cdstduplicata || ' ' || nuduplicata || ' ' || vlsaldo || ' ' || dtprorrogacao from duplicata "
                  "where cdduplicata=:c",
                  {{"c", titulo}}),
            "2 RCT" + std::to_string(titulo) + " 0.0000 2026-03-25");
  EXPECT_EQ(texto("select m.cdnatureza || ' ' || m.vldeposito || ' ' || b.vlbaixa from baixa b join movbancario m on "
                  "m.cdempresa=b.cdempresa and m.cdmovbancario=b.cdmovbancario where b.cdduplicata=:c",
                  {{"c", titulo}}),
            "C 70.0000 70.0000");
  EXPECT_TRUE(TControllerDespesa::PessoaObrigatorio(40));
  EXPECT_FALSE(TControllerDespesa::PessoaObrigatorio(60));
  EXPECT_FALSE(TControllerDespesa::PessoaObrigatorio(999));
  semDiferencas();
}

// Statement lines into paid payables: the dialog's checks, a credit line and
// a line already reconciled refuse the whole batch before anything is
// written; a debit line of -35 gives a reconciled move of 35 and its line
// marked, in one transaction.
TEST_F(Dialogos, DespesaDoExtrato) {
  exec("insert into extrato (cdempresa, cdextrato, cdconta, dtemissao, cdnatureza, vlextrato, vlpagamento, vldeposito, "
       "dsobservacao) values (1, 1, 1, '2026-03-18', 'D', -35, 35, 0, 'TARIFA')");
  exec("insert into extrato (cdempresa, cdextrato, cdconta, dtemissao, cdnatureza, vlextrato, vlpagamento, vldeposito) "
       "values (1, 2, 1, '2026-03-18', 'C', 50, 0, 50)");
  TControllerDespesa d;
  d.Abrir("autpagto", 1);
  d.cdmovimentacao = 40;  // a payment of payables names its supplier
  EXPECT_EQ(recusa([&] { d.GerarExtrato({1}); }), "Fornecedor é um campo obrigatório.");
  d.cdmovimentacao = 50;
  d.DefinirPessoa(20);
  exec("update empresa set bocntcusto='S' where cdempresa=1");
  EXPECT_EQ(recusa([&] { d.GerarExtrato({1}); }), "Centro de Custo é um campo obrigatório.");
  exec("update empresa set bocntcusto='N' where cdempresa=1");
  // The line's document as the dialog shows it, wider than a move's number:
  // no cheque's type, so no number of the move.
  d.numovbancario = "202403180001";
  EXPECT_EQ(recusa([&] { d.GerarExtrato({1, 2}); }), "Extrato 2 é de crédito.");
  EXPECT_EQ(num("select count(*) from movbancario where cdextrato is not null"), 0);
  EXPECT_EQ(num("select count(*) from autpagto where dshistorico='TARIFA'"), 0);
  EXPECT_TRUE(d.GerarExtrato({1}));
  EXPECT_EQ(recusa([&] { d.GerarExtrato({1}); }), "Extrato 1 já foi conciliado.");
  EXPECT_EQ(num("select count(*) from movbancario where cdextrato is not null"), 1);
  EXPECT_EQ(texto("select m.vllancamento || ' ' || m.boconciliado || ' ' || m.cdextrato || ' ' || e.boconciliado || ' ' "
                  "|| a.cdstautpagto || ' ' || a.dshistorico from movbancario m join extrato e on e.cdempresa=m.cdempresa "
                  "and e.cdextrato=m.cdextrato join baixa b on b.cdempresa=m.cdempresa and b.cdmovbancario=m.cdmovbancario "
                  "join autpagto a on a.cdautpagto=b.cdautpagto where m.cdextrato is not null"),
            "35.0000 S 1 S 2 TARIFA");
  EXPECT_EQ(num("select count(*) from movbancario where cdextrato=1 and numovbancario is null"), 1);
  semDiferencas();
}

// The bank-move form: two receivables of nets 100 and 50 make a move of 150
// in the deposit; the same title twice is refused; a statement line of 300
// against rows of 299 keeps "OK" disabled, at 300 it is enabled and the
// line is marked with the save.
TEST_F(Dialogos, MovimentoComBaixasEExtrato) {
  duplicata(1, 100);
  duplicata(2, 50);
  duplicata(3, 300);
  TControllerMovimentoBancario m;
  m.Gerar_movimento("novo", 1, 0);
  EXPECT_EQ(m.mov.dtemissao, dia(20));
  m.AlterarMovimentacao(30);
  EXPECT_TRUE(m.gradeVisivel());
  EXPECT_FALSE(m.valorHabilitado());
  m.AdicionarDocumento("1/1");
  m.AdicionarDocumento("2/1");
  EXPECT_EQ(recusa([&] { m.AdicionarDocumento("2/1"); }), "Documento 2/1 já faz parte da baixa.");
  EXPECT_EQ(m.mov.vllancamento, reais(150));
  EXPECT_EQ(m.mov.vldeposito, reais(150));
  m.AlterarLinha(1, &TBaixa::vltarifa, reais(2));
  EXPECT_EQ(m.mov.vllancamento, reais(148));
  m.AlterarLinha(1, &TBaixa::vltarifa, reais(0));
  EXPECT_EQ(recusa([&] { m.Confirmar(); }), "");
  ASSERT_TRUE(m.Gravar());
  EXPECT_EQ(valor("select vldeposito from movbancario where cdmovbancario=:m", {{"m", m.mov.cdmovbancario}}), reais(150));
  EXPECT_EQ(texto("select list(cdtpbaixa, ',') from (select cdtpbaixa from baixa order by cdduplicata)"), "2,2");
  semDiferencas();

  exec("insert into extrato (cdempresa, cdextrato, cdconta, dtemissao, cdnatureza, vlextrato, vlpagamento, vldeposito) "
       "values (1, 9, 1, '2026-03-19', 'C', 300, 0, 300)");
  TControllerMovimentoBancario e;
  e.Gerar_movimento("extrato", 1, 9);
  EXPECT_EQ(e.mov.boconciliado, "S");
  EXPECT_EQ(recusa([&] { e.AlterarMovimentacao(40); }), "Movimentação de tipo de operação (D) diferente do extrato (C).");
  // The refused payables type is not kept: the line cannot be saved as a payment.
  EXPECT_EQ(e.mov.cdmovimentacao, 0);
  EXPECT_FALSE(e.gradeVisivel());
  EXPECT_EQ(recusa([&] { e.Confirmar(); }), "movimentação é um campo obrigatório.");
  e.AlterarMovimentacao(30);
  EXPECT_EQ(recusa([&] { e.AlterarMovimentacao(50); }), "Movimentação de tipo de operação (D) diferente do extrato (C).");
  EXPECT_EQ(e.mov.cdmovimentacao, 30);
  EXPECT_TRUE(e.gradeVisivel());
  e.AdicionarDocumento("3/1");
  e.AlterarLinha(0, &TBaixa::vlbaixa, reais(299));
  EXPECT_FALSE(e.okHabilitado());
  EXPECT_EQ(e.corExtrato(), "verde");
  e.AlterarLinha(0, &TBaixa::vlbaixa, reais(300));
  EXPECT_TRUE(e.okHabilitado());
  EXPECT_EQ(e.corExtrato(), "azul");
  EXPECT_EQ(recusa([&] { e.Confirmar(); }), "");
  ASSERT_TRUE(e.Gravar());
  EXPECT_EQ(texto("select boconciliado || ' ' || cdmovbancario from extrato where cdextrato=9"),
            "S " + std::to_string(e.mov.cdmovbancario));
  semDiferencas();

  // A closed cash state: read-only, nothing saved.
  TControllerMovimentoBancario f;
  f.Gerar_movimento("editar", 1, m.mov.cdmovbancario, "FECHADO");
  EXPECT_TRUE(f.somenteLeitura());
  EXPECT_FALSE(f.Gravar());
}

// A receivable due on 4 February with 2 % a month of interest and a 2 % fine,
// taken into a move of 20 March: a month compounded (20.00) and 16 days
// (10.6667), charged in cents and owed with its four decimals; the fine on
// the balance whatever the dates.
TEST_F(Dialogos, AReceivableComesWithItsFineAndTheInterestOfItsLateDays) {
  duplicata(4, 1000);
  exec("update duplicata set prmoradiaria=2, prmulta=2, dtprorrogacao='2026-02-04' where cdduplicata=4");
  TControllerMovimentoBancario m;
  m.Gerar_movimento("novo", 1, 0);
  ASSERT_EQ(m.mov.dtemissao, dia(20));
  m.AlterarMovimentacao(30);
  m.AdicionarDocumento("4/1");
  ASSERT_EQ(m.baixas.size(), 1u);
  const TBaixa& b = m.baixas[0];
  EXPECT_EQ(b.vlbaixa, reais(1000));
  EXPECT_EQ(b.vlmulta, reais(20));
  EXPECT_EQ(b.vljuro, reais(30.67));
  EXPECT_EQ(b.vljurosnrecebido, reais(30.6667));
  EXPECT_EQ(b.vlliquido, reais(1050.67));
  EXPECT_EQ(m.mov.vllancamento, reais(1050.67));
}

// A title settled in two moves: the first PARCIAL, the one that completes it
// FINAL; saving either move again keeps the types.
TEST_F(Dialogos, TheSettlementTypesStayWhenAMoveIsSavedAgain) {
  duplicata(1, 100);
  std::vector<std::int32_t> moves;
  for (double valor : {60.0, 40.0}) {
    TControllerMovimentoBancario m;
    m.Gerar_movimento("novo", 1, 0);
    m.AlterarMovimentacao(30);
    m.AdicionarDocumento("1/1");
    m.AlterarLinha(0, &TBaixa::vlbaixa, reais(valor));
    ASSERT_EQ(recusa([&] { m.Confirmar(); }), "");
    ASSERT_TRUE(m.Gravar());
    moves.push_back(m.mov.cdmovbancario);
  }
  const auto tipos = [&] {
    return texto("select list(cdtpbaixa, ',') from (select cdtpbaixa from baixa where cdduplicata=1 order by cdbaixa)");
  };
  ASSERT_EQ(tipos(), "3,5");
  for (std::int32_t cd : {moves[1], moves[0]}) {
    TControllerMovimentoBancario e;
    e.Gerar_movimento("editar", 1, cd);
    e.mov.dshistorico = "DE NOVO";
    ASSERT_TRUE(e.Gravar());
    EXPECT_EQ(tipos(), "3,5") << cd;
  }
  semDiferencas();
}

// A new date re-prices the rows' interest under its progress window; a save
// the database refuses is told in words, writes nothing and keeps the form.
TEST_F(Dialogos, ANewDatePricesTheRowsAndARefusedSaveWritesNothing) {
  duplicata(1, 100);
  TControllerMovimentoBancario m;
  m.Gerar_movimento("novo", 1, 0);
  m.AlterarMovimentacao(30);
  m.AdicionarDocumento("1/1");
  m.AlterarData(dia(19));
  bool viu = false;
  for (const auto& p : s->person.progresses()) viu = viu || (p.title == "Recalculando juros, aguarde..." && p.closed);
  EXPECT_TRUE(viu);
  exec("create exception e_teste_baixa 'recusado'");
  exec("create trigger t_teste_baixa for baixa before insert as begin exception e_teste_baixa; end");
  ASSERT_EQ(recusa([&] { m.Confirmar(); }), "");
  const std::int64_t antes = num("select count(*) from movbancario");
  EXPECT_FALSE(m.Gravar());
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().back().text, "Ocorreram erros na atualização no banco de dados.");
  EXPECT_EQ(num("select count(*) from movbancario"), antes);
  EXPECT_EQ(m.baixas.size(), 1u);
  exec("drop trigger t_teste_baixa");
  ASSERT_TRUE(m.Gravar()) << "saved again, as new";
  EXPECT_EQ(num("select count(*) from movbancario"), antes + 1);
  EXPECT_EQ(num("select count(*) from baixa where cdduplicata=1"), 1);
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
