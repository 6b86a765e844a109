// The settlement form's rules without widgets: one title, a list, netting and
// an advance, each written through the balance service.
#include <gtest/gtest.h>

#include "finance/bank/settlements/controller/baixa.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

class Baixa : public SaldosFixture {
 protected:
  void SetUp() override {
    SaldosFixture::SetUp();
    db::runScript(s->confire(), R"(
      INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 30, 3, 'RECEBIMENTO');
      INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 40, 4, 'PAGAMENTO');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) VALUES (1, 20, 'BETA', 'BETA SA');
    )");
  }
  void receber(std::int32_t cd, double face) {
    duplicata(cd, face);
    exec("update duplicata set cdcliente=10 where cdduplicata=:c", {{"c", cd}});
  }
  void pagar(std::int32_t cd, double face) {
    autpagto(cd, face);
    exec("update autpagto set cdfornecedor=20 where cdautpagto=:c", {{"c", cd}});
  }
  static Currency r(double v) { return reais(v); }
};

// Opening a receivable: balance as settled value, history from the person,
// caption; the cap of the balance cuts a larger value back with its message;
// a zero settlement clears the deductions; a negative value is refused.
TEST_F(Baixa, AberturaTetoDoSaldoEBaixaZeroLimpaDeducoes) {
  receber(1, 100);
  TControllerBaixa c;
  c.BaixarDocumento("duplicata", 1);
  EXPECT_EQ(c.caption(), "Baixar Contas a Receber");
  EXPECT_EQ(c.modo(), TControllerBaixa::Modo::Titulo);
  EXPECT_EQ(c.doc.vlbaixa, r(100));
  EXPECT_EQ(c.doc.dshistorico, "ALFA");
  EXPECT_EQ(c.codigo, "10");
  EXPECT_EQ(c.nomePessoa, "ALFA LTDA");
  EXPECT_EQ(c.doc.dtbaixa, dia(20));
  EXPECT_TRUE(c.okHabilitado());
  EXPECT_EQ(c.textoLiquido(), "R$ 100,00");

  EXPECT_EQ(recusa([&] { c.AlterarValor(ValorBaixa::Baixa, r(150)); }),
            "Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a 100,00 para continuar.");
  EXPECT_EQ(c.doc.vlbaixa, r(100));

  c.AlterarValor(ValorBaixa::Desconto, r(5));
  c.AlterarValor(ValorBaixa::Tarifa, r(2));
  c.AlterarValor(ValorBaixa::Abatimento, r(1));
  c.AlterarValor(ValorBaixa::Devolucao, r(1));
  EXPECT_EQ(c.doc.vlliquido, r(91));
  c.AlterarValor(ValorBaixa::Baixa, r(0));
  EXPECT_EQ(c.doc.vldesconto + c.doc.vltarifa + c.doc.vlabatimento + c.doc.vldevolucao, r(0));
  EXPECT_EQ(c.doc.vlliquido, r(0));
  EXPECT_FALSE(c.okHabilitado());
  const struct {
    ValorBaixa v;
    const char* texto;
  } negativos[] = {{ValorBaixa::Multa, "Valor da multa não pode ser menor do zero."},
                   {ValorBaixa::Devolucao, "Valor da devolucao não pode ser menor do zero."}};
  for (const auto& n : negativos) EXPECT_EQ(recusa([&] { c.AlterarValor(n.v, r(-1)); }), n.texto);
  c.doc.cdconta = 1;
  c.doc.cdmovimentacao = 30;
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "Valor da baixa não pode ser zero.");
}

// The "&Ok" checks in their order, each with its text.
TEST_F(Baixa, ConfirmacaoRecusaNaOrdem) {
  pagar(2, 100);
  exec("update empresa set nudiasanteriormovbancario=-1, nudiasposteriormovbancario=-1 where cdempresa=1");
  TControllerBaixa c;
  c.BaixarDocumento("autpagto", 2);
  EXPECT_TRUE(c.nominalVisivel());
  EXPECT_TRUE(c.taxaVisivel());
  EXPECT_FALSE(c.jurosAntecipacaoVisivel());
  c.doc.cdconta = 0;
  c.doc.cdmovimentacao = 0;
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "movimentação é um campo obrigatório.");
  c.doc.cdmovimentacao = 30;
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "conta é um campo obrigatório.");
  c.doc.cdconta = 1;
  EXPECT_EQ(recusa([&] { c.Confirmar(); }),
            "Código da movimentação inválido para Contas a Pagar.\rSelecione outro código antes de continuar.");
  // Cheque (type 7): number required, and not repeated on the account.
  c.doc.cdmovimentacao = 7;
  EXPECT_TRUE(c.numeroVisivel());
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "número é um campo obrigatório.");
  TMovBancario outro = novoMovimento(1, dia(5), "D", 10, 7);
  outro.numovbancario = "000123";
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirMovimento(outro); });
  c.doc.numovbancario = "000123";
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "Número do cheque 000123 repetido!\rDigite outro número para continuar.");
  c.doc.numovbancario = "000124";
  // Before the issue date, unless retroactive settlements are allowed.
  c.AlterarData(dia(28, 2));
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "Data da baixa não pode ser menor que a data de emissão do documento.");
  exec("update empresa set bobaixaretroativa='S' where cdempresa=1");
  // The date window around the server's day.
  exec("update empresa set nudiasanteriormovbancario=0 where cdempresa=1");
  c.AlterarData(dia(19));
  EXPECT_EQ(recusa([&] { c.Confirmar(); }),
            "Data de emissão menor do que 0 dia(s) de lançamento anterior a data atual.\rAltere a data para poder continuar.");
  exec("update empresa set nudiasanteriormovbancario=-1, nudiasposteriormovbancario=2 where cdempresa=1");
  c.AlterarData(dia(23));
  EXPECT_EQ(recusa([&] { c.Confirmar(); }),
            "Data de emissão maior do que 2 dia(s) de lançamento posterior a data atual.\rAltere a data para poder continuar.");
  c.AlterarData(dia(22));
  c.doc.dshistorico = std::string(101, 'H');
  EXPECT_EQ(recusa([&] { c.Confirmar(); }),
            "Histórico não pode ter mais que 100 caracteres.\rAltere o histórico para poder continuar.");
  c.doc.dshistorico = "PAGTO";
  // A closed day of the account.
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 1, '2026-03-22')");
  EXPECT_EQ(recusa([&] { c.Confirmar(); }),
            "Caixa encontra-se fechado na data 22/03/2026.\rAltere a data para poder continuar.");
  c.AlterarData(dia(21));
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "");
  ASSERT_TRUE(c.Gravar());
  // One move of the net and one settlement on it; the title follows.
  EXPECT_EQ(texto("select cdnatureza || ' ' || vlpagamento || ' ' || coalesce(vldeposito, 0) || ' ' || numovbancario from movbancario "
                  "where cdmovbancario=:m",
                  {{"m", c.cdmovbancario()}}),
            "D 100.0000 0.0000 000124");
  EXPECT_EQ(texto("select cdautpagto || ' ' || vlbaixa || ' ' || nubaixa || ' ' || cdtpbaixa from baixa where cdmovbancario=:m",
                  {{"m", c.cdmovbancario()}}),
            "2 100.0000 2 1");
  EXPECT_EQ(valor("select vlsaldo from autpagto where cdautpagto=2"), r(0));
  semDiferencas();
}

// A receivable of an NF-e that was never sent cannot be settled; one whose
// key is there can.
TEST_F(Baixa, NotaEletronicaNaoEnviadaRecusaAAbertura) {
  receber(3, 50);
  exec("insert into saida (cdempresa, cdsaida, nudocfiscalicms) values (1, 8, '55')");
  exec("update duplicata set cdsaida=8 where cdduplicata=3");
  TControllerBaixa c;
  EXPECT_EQ(recusa([&] { c.BaixarDocumento("duplicata", 3); }),
            "Não é possível baixar contas a receber 3/1 de uma nota fiscal eletrônica que não tenha sido "
            "enviada.\rFavor enviar a nota antes de baixar o contas a receber.");
  exec("update saida set nuchavenfe='35260312345678000195550010000000081000000087' where cdsaida=8");
  EXPECT_EQ(recusa([&] { c.BaixarDocumento("duplicata", 3); }), "");
}

// The fine of a second partial settlement: the face value's fine less what
// the first settlement recorded, so nothing more.
TEST_F(Baixa, MultaNaoCobradaDuasVezes) {
  pagar(4, 200);
  exec("update autpagto set prmulta=2 where cdautpagto=4");
  TControllerBaixa c;
  c.BaixarDocumento("autpagto", 4);
  EXPECT_EQ(c.doc.vlmulta, r(4)) << "2 % of the face value, paid after the due date";
  comMarca("update autpagto set vlmulta=4 where cdautpagto=4");
  TControllerBaixa d;
  d.BaixarDocumento("autpagto", 4);
  EXPECT_EQ(d.doc.vlmulta, r(0));
}

// Interest and fine follow the settlement date and the settled value; typed
// below what is owed they show the reduction; a due date on a Saturday paid
// on Monday owes neither; without a late-interest rate nothing is recomputed.
TEST_F(Baixa, JurosEMultaSeguemADataEOValor) {
  receber(1, 1000);
  receber(2, 1000);
  receber(3, 1000);
  exec("update duplicata set prmoradiaria=2, prmulta=2");
  exec("update duplicata set dtprorrogacao='2026-03-07' where cdduplicata=2");
  exec("update duplicata set prmoradiaria=0 where cdduplicata=3");
  TControllerBaixa c;
  c.BaixarDocumento("duplicata", 1);
  EXPECT_EQ(c.doc.vljuros, r(6.67)) << "ten days at 2 % a month";
  EXPECT_EQ(c.doc.vlmulta, r(20));
  c.AlterarData(dia(25));
  EXPECT_EQ(c.doc.vljuros, r(10));
  EXPECT_EQ(c.doc.vlmulta, r(20));
  c.AlterarValor(ValorBaixa::Juros, r(4));
  EXPECT_EQ(c.doc.vljuros, r(4));
  EXPECT_EQ(c.reducaoJuros, r(6));
  EXPECT_EQ(c.reducaoMulta, r(0));
  EXPECT_EQ(c.doc.vlliquido, r(1024));
  c.AlterarValor(ValorBaixa::Baixa, r(500));
  EXPECT_EQ(c.doc.vljuros, r(5)) << "on the value settled";
  EXPECT_EQ(c.reducaoJuros, r(0));
  EXPECT_EQ(c.doc.vlliquido, r(525));
  c.AlterarData(dia(9));
  EXPECT_EQ(c.doc.vljuros + c.doc.vlmulta, r(0)) << "paid before the due date";

  TControllerBaixa sabado;
  sabado.BaixarDocumento("duplicata", 2);
  EXPECT_GT(sabado.doc.vlmulta, r(0));
  sabado.AlterarData(dia(9));
  EXPECT_EQ(sabado.doc.vljuros + sabado.doc.vlmulta, r(0)) << "due on Saturday, paid on Monday";

  TControllerBaixa semTaxa;
  semTaxa.BaixarDocumento("duplicata", 3);
  EXPECT_EQ(semTaxa.doc.vlmulta, r(20)) << "the opening's fine";
  semTaxa.AlterarData(dia(9));
  EXPECT_EQ(semTaxa.doc.vlmulta, r(20)) << "no rate: nothing recomputed";
  EXPECT_EQ(semTaxa.doc.vljuros, r(0));
}

// Netting from a payable of balance 30 against a receivable of balance 40: 50 typed is cut to 40, and 40 is
// refused against the payable's 30; 30 is written as one row of type 4 with
// both titles and no bank move.
TEST_F(Baixa, EncontroDeContas) {
  pagar(5, 30);
  receber(6, 40);
  TControllerBaixa c;
  c.PrepararEncontroContas("autpagto", 5);
  EXPECT_EQ(c.caption(), "Baixar Contas a Receber com encontro de contas");
  EXPECT_FALSE(c.painelVisivel());
  EXPECT_FALSE(c.valoresHabilitados());
  EXPECT_FALSE(c.okHabilitado());
  EXPECT_EQ(recusa([&] { c.SairCodigo("77/1"); }), "Código 77/1 inexistente na tabela Contas Receber");
  c.SairCodigo("6/1");
  EXPECT_TRUE(c.valoresHabilitados());
  EXPECT_EQ(c.nomePessoa, "ALFA");
  EXPECT_EQ(c.rotuloSaldo, "40,00");
  EXPECT_EQ(recusa([&] { c.AlterarValor(ValorBaixa::Baixa, r(50)); }),
            "Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a 40,00 para continuar.");
  EXPECT_EQ(c.doc.vlbaixa, r(40));
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "Valor da baixa (40,00) é maior que o saldo da \rConta a Pagar 30,00.");
  c.AlterarValor(ValorBaixa::Baixa, r(30));
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "");
  ASSERT_TRUE(c.Gravar());
  EXPECT_EQ(texto("select cdtpbaixa || ' ' || cdduplicata || ' ' || cdautpagto || ' ' || vlbaixa || ' ' || nubaixa || ' ' "
                  "|| coalesce(cdmovbancario, 0) from baixa"),
            "4 6 5 30.0000 6/1 0");
  EXPECT_EQ(valor("select vlsaldo from duplicata where cdduplicata=6"), r(10));
  EXPECT_EQ(valor("select vlsaldo from autpagto where cdautpagto=5"), r(0));
  EXPECT_EQ(num("select count(*) from movbancario"), 0);
  semDiferencas();

  // Nothing to settle: nothing written.
  pagar(7, 10);
  TControllerBaixa z;
  z.PrepararEncontroContas("autpagto", 7);
  EXPECT_FALSE(z.Gravar());
  EXPECT_EQ(num("select count(*) from baixa"), 1);
}

// Advances: 500 for a receivable of 300 starts at 300 and may not go above;
// 200 for a payable of 300 starts at 200 and the net may not pass it; a date
// before the advance's issue is refused.
TEST_F(Baixa, BaixaComAdiantamento) {
  receber(8, 300);
  pagar(9, 300);
  exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, vladntcliente, vlutilizado, "
       "vlsaldo, dtemissao) values (1, 1, 10, 1, 500, 0, 500, '2026-03-05')");
  exec("insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
       "vlutilizado, vlsaldo, dtemissao) values (1, 2, 20, 1, 200, 0, 200, '2026-03-05')");
  TControllerBaixa c;
  c.PrepararAdiantamento(8, "duplicata", 1);
  EXPECT_EQ(c.caption(), "Baixar Contas a Receber com Adiantamento de Cliente");
  EXPECT_EQ(c.doc.vlbaixa, r(300));
  EXPECT_EQ(c.rotuloSaldo, "500,00");
  EXPECT_TRUE(c.taxaVisivel());
  EXPECT_TRUE(c.jurosAntecipacaoVisivel());
  EXPECT_NE(recusa([&] { c.AlterarValor(ValorBaixa::Baixa, r(301)); }), "");
  EXPECT_EQ(c.doc.vlbaixa, r(300));
  c.AlterarData(dia(4));
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "Data da baixa não pode ser menor que a data de emissão do adiantamento.");
  c.AlterarData(dia(20));
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "");
  ASSERT_TRUE(c.Gravar());
  EXPECT_EQ(valor("select vlsaldo from adntcliente where cdadntcliente=1"), r(200));
  EXPECT_EQ(valor("select vlsaldo from duplicata where cdduplicata=8"), r(0));

  TControllerBaixa p;
  p.PrepararAdiantamento(9, "autpagto", 2);
  EXPECT_EQ(p.caption(), "Baixar Contas a Pagar com Adiantamento de Fornecedor");
  EXPECT_EQ(p.doc.vlbaixa, r(200));
  EXPECT_EQ(recusa([&] { p.AlterarValor(ValorBaixa::Multa, r(10)); }),
            "Valor da baixa é maior do que o adiantamento.\rDigite um valor menor para continuar.");
  p.AlterarValor(ValorBaixa::Multa, r(0));
  EXPECT_EQ(recusa([&] { p.Confirmar(); }), "");
  ASSERT_TRUE(p.Gravar());
  EXPECT_EQ(texto("select cdadntfornecedor || ' ' || cdautpagto || ' ' || vlliquido from baixa where cdadntfornecedor=2"),
            "2 9 200.0000");
  EXPECT_EQ(num("select count(*) from movbancario"), 0);
  semDiferencas();
}

// A list: an invoice's three open receivables become three rows starting at
// their balances, and one move of their total; a selection of two payables
// with nets 100 and 50 gives one move of 150; a row without supplier stops
// the opening; every row is written, one left at zero or carrying only a
// discount included, so the move equals the sum of the settlements' nets.
TEST_F(Baixa, ListaDaNotaEDaSelecao) {
  exec("insert into saida (cdempresa, cdsaida, nudocfiscalicms, nuchavenfe) values (1, 9, '55', '1')");
  for (int i = 11; i <= 13; ++i) {
    receber(i, 10.0 * i);
    exec("update duplicata set cdsaida=9 where cdduplicata=:c", {{"c", i}});
  }
  receber(14, 99);  // settled already: not in the list
  exec("update duplicata set cdsaida=9 where cdduplicata=14");
  baixa(99, 14);
  TControllerBaixa c;
  c.BaixarDocumento("duplicata", 11, nullptr, {}, {}, "9");
  ASSERT_EQ(c.modo(), TControllerBaixa::Modo::Lista);
  ASSERT_EQ(c.lista.size(), 3u);
  EXPECT_EQ(c.lista[1].vlbaixa, r(120));
  EXPECT_EQ(c.lista[2].NUDOCUMENTO, "13/1");
  EXPECT_EQ(c.lista[0].NMCLIENTE, "ALFA");
  EXPECT_EQ(c.vltotal(), r(360));
  EXPECT_EQ(c.doc.dshistorico, "");
  c.AlterarLinha(0, ValorBaixa::Taxa, r(7));  // stored, in no net
  EXPECT_EQ(c.vltotal(), r(360));
  EXPECT_EQ(recusa([&] { c.AlterarLinha(1, ValorBaixa::Baixa, r(121)); }), "Valor da baixa não pode ser maior do que o saldo.");
  c.AlterarLinha(2, ValorBaixa::Baixa, r(0));
  EXPECT_EQ(c.vltotal(), r(230));
  c.AlterarLinha(2, ValorBaixa::Desconto, r(3));
  EXPECT_EQ(c.vltotal(), r(227));
  c.doc.cdconta = 1;
  c.doc.cdmovimentacao = 30;
  // A row whose discount passes its settled value would take money from its
  // title, though the list's total stays positive.
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "Valor liquido não pode ser menor do zero.\rDocumento 13/1.");
  c.AlterarLinha(2, ValorBaixa::Baixa, r(50));
  EXPECT_EQ(c.vltotal(), r(277));
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "");
  ASSERT_TRUE(c.Gravar());
  EXPECT_EQ(valor("select vldeposito from movbancario where cdmovbancario=:m", {{"m", c.cdmovbancario()}}), r(277));
  EXPECT_EQ(texto("select list(cdduplicata || ':' || vlbaixa || ':' || vltaxa || ':' || vldesconto, ' ') from (select * "
                  "from baixa where cdmovbancario=:m order by cdduplicata)",
                  {{"m", c.cdmovbancario()}}),
            "11:110.0000:7.0000:0.0000 12:120.0000:0.0000:0.0000 13:50.0000:0.0000:3.0000");
  EXPECT_EQ(valor("select sum(vlliquido) from baixa where cdmovbancario=:m", {{"m", c.cdmovbancario()}}), r(277));
  semDiferencas();

  pagar(21, 100);
  pagar(22, 50);
  std::vector<TituloSelecionado> sel = {{"21", 20, 21, r(100), r(100), dia(10)}, {"22", 20, 22, r(50), r(50), dia(10)}};
  TControllerBaixa p;
  p.BaixarDocumento("autpagto", 21, &sel);
  ASSERT_EQ(p.lista.size(), 2u);
  EXPECT_EQ(p.lista[0].NMFORNECEDOR, "BETA");
  EXPECT_EQ(p.vltotal(), r(150));
  p.doc.cdconta = 1;
  p.doc.cdmovimentacao = 40;
  ASSERT_TRUE(p.Gravar());
  EXPECT_EQ(valor("select vlpagamento from movbancario where cdmovbancario=:m", {{"m", p.cdmovbancario()}}), r(150));
  semDiferencas();

  sel[1].cdpessoa = 0;
  TControllerBaixa q;
  EXPECT_EQ(recusa([&] { q.BaixarDocumento("autpagto", 21, &sel); }), "Contas a pagar 22 está sem o código do Fornecedor.");
}

// A failing settlement leaves neither the move nor the row: the day is closed
// by another workstation after the form's check was passed.
TEST_F(Baixa, FalhaNaoDeixaMovimentoSemBaixa) {
  receber(15, 80);
  TControllerBaixa c;
  c.BaixarDocumento("duplicata", 15);
  c.doc.cdconta = 1;
  c.doc.cdmovimentacao = 30;
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "");
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 1, '2026-03-20')");
  const std::string antes = retratoDasTabelas(s->confire());
  EXPECT_NE(recusa([&] { c.Gravar(); }), "");
  EXPECT_EQ(retratoDasTabelas(s->confire()), antes);
}

// Deductions above the settled value are refused as they are typed, but the
// refused value stays in its edit: "&Ok" refuses the negative net again and
// nothing is written; the balance service itself takes no negative move.
TEST_F(Baixa, LiquidoNegativoNaoChegaAoCaixa) {
  receber(16, 100);
  TControllerBaixa c;
  c.BaixarDocumento("duplicata", 16);
  c.doc.cdconta = 1;
  c.doc.cdmovimentacao = 30;
  EXPECT_EQ(recusa([&] { c.AlterarValor(ValorBaixa::Desconto, r(150)); }), "Valor liquido não pode ser menor do zero.");
  EXPECT_EQ(c.doc.vlliquido, r(-50));
  const std::string antes = retratoDasTabelas(s->confire());
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "Valor liquido não pode ser menor do zero.");
  EXPECT_NE(recusa([&] { c.Gravar(); }), "");
  EXPECT_EQ(retratoDasTabelas(s->confire()), antes);

  // A net of exactly zero is a settlement all the same.
  c.AlterarValor(ValorBaixa::Desconto, r(100));
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "");
  ASSERT_TRUE(c.Gravar());
  EXPECT_EQ(valor("select vlsaldo from duplicata where cdduplicata=16"), r(0));
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
