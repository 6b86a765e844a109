// The cash box screen's rules without widgets: the period's moves with their
// closed-day status, deletion, the proposed dates of opening and closing,
// the recalculations and the print texts run on the fixture.
#include <gtest/gtest.h>

#include "finance/bank/moves/controller/caixa.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

class CaixaFinanceiro : public SaldosFixture {
 protected:
  void SetUp() override {
    SaldosFixture::SetUp();
    exec("update conta set nuagencia='1234' where cdconta=1");
    a = movimento(1, dia(10), "C", 100);
    b = movimento(1, dia(12), "D", 30);
    c = movimento(2, dia(12), "C", 50);
    d = movimento(2, dia(13), "D", 20);
    cx.Abrir();
    cx.dtinicio = dia(1);
    cx.dtfim = dia(31);
  }
  TMovBancario a, b, c, d;
  TControllerCaixaFinanceiro cx;
};

TEST_F(CaixaFinanceiro, CarregarOPeriodo) {
  EXPECT_EQ(cx.dtinicio, dia(1));
  ASSERT_EQ(cx.contas().size(), 2u);
  EXPECT_EQ(cx.contas()[0].nmconta, "BANCO");
  cx.cdconta = 1;
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 1, '2026-03-10')");
  cx.dtinicio = dia(11);
  cx.Carregar();
  ASSERT_EQ(cx.linhas().size(), 1u);
  EXPECT_EQ(cx.tituloSaldo(), "Saldo Anterior R$ 1.100,00");
  EXPECT_EQ(cx.rodapeSaldo(), "R$ 1.070,00");
  EXPECT_TRUE(cx.comAgencia());
  cx.dtinicio = dia(1);
  cx.Carregar();
  ASSERT_EQ(cx.linhas().size(), 2u);
  EXPECT_EQ(cx.linhas()[0].caixa, "FECHADO");
  EXPECT_EQ(cx.linhas()[1].caixa, "ABERTO");
  EXPECT_EQ(cx.linhas()[1].vlpagamento, reais(30));
  EXPECT_EQ(cx.linhas()[1].vlsaldo, reais(1070));
  // The screen opened on a move of the other account.
  EXPECT_EQ(cx.AbrirMovimento(d.cdmovbancario), 0);
  EXPECT_EQ(cx.cdconta, 2);
  EXPECT_EQ(cx.dtinicio, dia(13));
  EXPECT_FALSE(cx.comAgencia()) << "a cash box without agency number";
  // A user row keeps the account from the others.
  exec("insert into contausuario (cdempresa, cdcontausuario, cdconta, cdusuario) values (1, 1, 2, 999)");
  TControllerCaixaFinanceiro outro;
  outro.Abrir();
  ASSERT_EQ(outro.contas().size(), 1u);
  EXPECT_EQ(outro.contas()[0].cdconta, 1);
  // Nor does a move of that account open it, nor is it loaded when named.
  EXPECT_EQ(recusa([&] { outro.AbrirMovimento(d.cdmovbancario); }), "O usuário não tem acesso à conta 2.");
  EXPECT_EQ(outro.cdconta, 0);
  EXPECT_TRUE(outro.linhas().empty());
  outro.cdconta = 2;
  outro.dtinicio = dia(1);
  outro.dtfim = dia(31);
  outro.Carregar();
  EXPECT_TRUE(outro.linhas().empty());
  EXPECT_EQ(outro.AbrirMovimento(a.cdmovbancario), 0) << "its own account opens";
  EXPECT_EQ(outro.cdconta, 1);
}

// A reconciled move deleted as a selected row of a cash account goes, and its
// statement line is open again; the same as the focused row is refused; a
// closed day is refused; a transfer side can be deleted but not edited.
TEST_F(CaixaFinanceiro, Excluir) {
  cx.cdconta = 2;
  cx.Carregar();
  exec("update movbancario set boconciliado='S' where cdmovbancario=:m", {{"m", c.cdmovbancario}});
  cx.Carregar();
  s->person.answer(core::ButtonYes);
  EXPECT_EQ(recusa([&] { cx.Excluir({}, 0); }), "Movimento " + core::formatInt(c.cdmovbancario) + " conciliado.");
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 2, '2026-03-13')");
  s->person.answer(core::ButtonYes);
  EXPECT_EQ(recusa([&] { cx.Excluir({0, 1}, 0); }),
            "Caixa encontra-se fechado na data 13/03/2026.\rNão é possível excluir o registro.");
  EXPECT_EQ(num("select count(*) from movbancario where cdconta=2"), 2) << "nothing deleted";
  exec("delete from contafechada");
  s->person.answer(core::ButtonNo);
  EXPECT_FALSE(cx.Excluir({0}, 0));
  // The move was matched with a statement line, as was the other move.
  exec("insert into extrato (cdempresa, cdextrato, cdconta, dtemissao, cdnatureza, vlextrato, boconciliado, "
       "cdmovbancario) values (1, 90, 2, '2026-03-12', 'C', 30, 'S', :m)",
       {{"m", c.cdmovbancario}});
  exec("update movbancario set cdextrato=90, boconciliado='S' where cdmovbancario in (:c, :d)",
       {{"c", c.cdmovbancario}, {"d", d.cdmovbancario}});
  s->person.answer(core::ButtonYes);
  EXPECT_TRUE(cx.Excluir({0}, 0));
  EXPECT_EQ(num("select count(*) from movbancario where cdconta=2"), 1);
  EXPECT_EQ(texto("select boconciliado || coalesce(cdmovbancario, 0) from extrato where cdextrato=90"), "N0")
      << "the line is open again";
  EXPECT_EQ(texto("select boconciliado || coalesce(cdextrato, 0) from movbancario where cdmovbancario=:d",
                  {{"d", d.cdmovbancario}}),
            "N0")
      << "and so is the other move of that line";
  ASSERT_EQ(cx.linhas().size(), 1u);
  semDiferencas();

  TMovBancario t = movimento(2, dia(14), "D", 5, 11);
  cx.Carregar();
  EXPECT_TRUE(cx.excluirHabilitado(1));
  EXPECT_FALSE(cx.editarHabilitado(1));
  EXPECT_TRUE(cx.editarHabilitado(0));
  EXPECT_FALSE(cx.copiarHabilitado(1));
}

// The closing proposes the balance date when the end date is earlier, the day
// after the last closed one when later still; earlier dates are refused.
TEST_F(CaixaFinanceiro, DatasDeAberturaEFechamento) {
  EXPECT_EQ(recusa([&] { cx.dataFechamento(); }), "Selecione uma conta antes de alterar o caixa.");
  cx.cdconta = 1;
  cx.dtfim = dia(20, 2);
  EXPECT_EQ(cx.dataFechamento(), dia(28, 2));
  EXPECT_EQ(recusa([&] { cx.FecharCaixa(dia(27, 2), false); }),
            "A data do saldo (28/02/2026) é maior do que a data informada.");
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 1, '2026-03-05')");
  EXPECT_EQ(cx.dataFechamento(), dia(6));
  EXPECT_EQ(recusa([&] { cx.FecharCaixa(dia(4), false); }), "O caixa já está fechado até a data 05/03/2026.");
  cx.dtinicio = dia(1);
  EXPECT_EQ(cx.dataAbertura(), dia(1));
  cx.dtinicio = dia(1, 2);
  EXPECT_EQ(cx.dataAbertura(), dia(28, 2));
  exec("update conta set dtsaldo=null where cdconta=1");
  EXPECT_EQ(recusa([&] { cx.dataAbertura(); }), "A data do saldo da conta não foi preenchido.");
}

// Both recalculations do nothing for a company of type "2".
TEST_F(CaixaFinanceiro, RecalculosDaEmpresaTipo2) {
  cx.cdconta = 1;
  EXPECT_EQ(cx.RecalcularConta(), "Saldo da conta recalculado!");
  exec("update empresa set cdtpempresa='2' where cdempresa=1");
  EXPECT_EQ(cx.RecalcularConta(), "");
  EXPECT_EQ(cx.RecalcularExtrato(), "");
}

// Each print's filter text, run on the fixture, selects the intended moves.
TEST_F(CaixaFinanceiro, TextosDasImpressoes) {
  EXPECT_TRUE(cx.impressoes().empty()) << "no account chosen";
  cx.cdconta = 1;
  cx.dtinicio = dia(11);
  cx.Carregar();
  const auto lista = cx.impressoes();
  ASSERT_EQ(lista.size(), 6u);
  EXPECT_EQ(lista[0].caption, "334 - Extrato da Conta");
  EXPECT_EQ(lista[0].sqlwhere,
            "m.dtemissao between '03/11/2026' and '03/31/2026' and m.cdempresa=1 and m.cdconta=1");
  for (const auto& p : lista) {
    // The statements read their period from the request.
    EXPECT_EQ(p.dti, dia(11)) << p.caption;
    EXPECT_EQ(p.dtf, cx.dtfim) << p.caption;
    const std::string sel = texto("select list(cdmovbancario, ',') from (select cdmovbancario from movbancario m where " +
                                  p.sqlwhere + " order by cdmovbancario)");
    if (p.cdreport == 487) {
      EXPECT_EQ(sel, core::formatInt(b.cdmovbancario) + "," + core::formatInt(c.cdmovbancario) + "," +
                         core::formatInt(d.cdmovbancario));
      EXPECT_EQ(p.sqlwhere2, "1,2");
    } else {
      EXPECT_EQ(sel, core::formatInt(b.cdmovbancario)) << p.caption;
      EXPECT_EQ(p.sqlwhere2, "1");
    }
  }
  const auto mov = cx.impressaoMovimento(0);
  EXPECT_EQ(mov.cdreport, 64);
  EXPECT_EQ(num("select count(*) from movbancario " + mov.sqlwhere), 1);
  EXPECT_EQ(num("select cdmovbancario from movbancario " + mov.sqlwhere), b.cdmovbancario);
}

}  // namespace
}  // namespace orvane::finance::teste
