// Cash opening and closing, signed and approved, and the book-balance
// recalculation in one transaction marked for the database's guards.
#include <gtest/gtest.h>

#include "session/classe/assinatura.h"
#include "session/classe/senha.h"
#include "finance/bank/accounts/model/conta.h"
#include "finance/bank/moves/model/movbancario.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "purchasing/approval/controller/regra_aprovacao.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

class CaixaConta : public SaldosFixture {
 protected:
  void SetUp() override {
    SaldosFixture::SetUp();
    purchasing::instalarRegraAprovacao();
    exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
         "(7, 'MARIA', :s, 'A', 'Maria', current_date)",
         {{"s", app::TSenha::encriptarsenha("segredo")}});
    exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
         "(8, 'JOAO', :s, 'A', 'Joao', current_date)",
         {{"s", app::TSenha::encriptarsenha("senha8")}});
    assinaComo("MARIA", "segredo");
  }
  void TearDown() override {
    instalarAssinatura({});
    SaldosFixture::TearDown();
  }
  // The person signs with this login and password, checked as the signature
  // dialog checks them; an empty login cancels.
  void assinaComo(const std::string& login, const std::string& senha) {
    pedidos.clear();
    instalarAssinatura([this, login, senha](PedidoAssinatura& p) {
      pedidos.push_back(p.texto);
      if (login.empty()) return false;
      app::SignatureController ctl(s->person);
      for (;;) {
        switch (ctl.ok(login, senha)) {
          case app::SignatureController::Resultado::Assinado: p.cdusuario = ctl.cdusuario(); return true;
          case app::SignatureController::Resultado::Cancelado: return false;
          case app::SignatureController::Resultado::Ficar: break;
        }
      }
    });
  }
  std::string fechados(std::int32_t conta) {
    return texto("select list(extract(day from dtemissao) || '/' || extract(month from dtemissao), ',') from (select "
                 "dtemissao from contafechada where cdempresa=1 and cdconta=:c order by dtemissao)",
                 {{"c", conta}});
  }
  std::vector<std::string> pedidos;
};

// Closing three days: three closed-day rows with one timestamp, the log with
// the first day closed; a second closing up to the same day has nothing left.
TEST_F(CaixaConta, FecharTresDias) {
  exec("update conta set dtsaldo='2026-02-28' where cdconta=2");
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 2, '2026-03-01')");
  movimento(2, dia(2), "C", 50);
  ASSERT_TRUE(TModelConta::fecharCaixa(1, 2, dia(4)));
  EXPECT_EQ(pedidos, std::vector<std::string>{"Favor informar usuario e senha para fechar o caixa"});
  // The person sees each day closed.
  EXPECT_EQ(s->person.progresses().back().texts, (std::vector<std::string>{"02/03/2026", "03/03/2026", "04/03/2026"}));
  EXPECT_EQ(fechados(2), "1/3,2/3,3/3,4/3");
  EXPECT_EQ(num("select count(distinct tsinclusao) from contafechada where cdconta=2 and dtemissao>'2026-03-01'"), 1);
  EXPECT_EQ(texto("select cdusuario || ' ' || dtinicio || ' ' || dtfinal from logcontafechada where cdconta=2"),
            "7 2026-03-02 2026-03-04");
  EXPECT_EQ(TModelContaFechada::Maxdtemissao(1, 2), dia(4));
  EXPECT_TRUE(TModelConta::ContaEstaFechadaNaData(1, 2, dia(3), true));
  EXPECT_FALSE(TModelConta::ContaEstaFechadaNaData(1, 2, dia(5), true));
  EXPECT_EQ(recusa([&] { TModelConta::ContaEstaFechadaNaData(1, 2, dia(5), false); }),
            "Conta CAIXA não está fechada na data 05/03/2026.");
  EXPECT_FALSE(TModelConta::fecharCaixa(1, 2, dia(4))) << "no day left to close";
  semDiferencas();
}

// Closing an account the company does not have (another company's, or none)
// is refused before anyone is asked to sign, and nothing is written.
TEST_F(CaixaConta, FecharUmaContaInexistenteRecusaAntesDaAssinatura) {
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
       "values (2, 9, 1, 2, 'CAIXA OUTRA', '2026-02-28', 0, 0)");
  for (std::int32_t outra : {9, 99}) {
    SCOPED_TRACE(outra);
    EXPECT_EQ(recusa([&] { TModelConta::fecharCaixa(1, outra, dia(3)); }), "Conta " + std::to_string(outra) + " inexistente.");
    EXPECT_EQ(recusa([&] { TModelConta::fecharCaixaTransferencia(1, outra, dia(3)); }),
              "Conta " + std::to_string(outra) + " inexistente.");
    EXPECT_TRUE(pedidos.empty());
  }
  EXPECT_EQ(num("select count(*) from contafechada"), 0);
  EXPECT_EQ(num("select count(*) from logcontafechada"), 0);
}

// An account never closed is closed from its balance date.
TEST_F(CaixaConta, FecharDesdeADataDoSaldo) {
  ASSERT_TRUE(TModelConta::fecharCaixa(1, 1, dia(2)));
  EXPECT_EQ(fechados(1), "28/2,1/3,2/3");
  EXPECT_EQ(texto("select dtinicio from logcontafechada where cdconta=1"), "28/02/2026");
  assinaComo("", "");
  EXPECT_FALSE(TModelConta::fecharCaixa(1, 1, dia(5))) << "the signature cancelled";
  EXPECT_EQ(fechados(1), "28/2,1/3,2/3");
}

// Opening before the balance date, or an account the session company does not
// have, is refused before anyone is asked to sign; opening deletes the closed
// days from that day on and logs the opening.
TEST_F(CaixaConta, AbrirCaixa) {
  EXPECT_EQ(recusa([&] { TModelConta::AbrirCaixa(2, dia(20, 2)); }),
            "Data (20/02/2026) não pode ser menor do que a data do saldo (28/02/2026).\rAltere a data para continuar.");
  EXPECT_TRUE(pedidos.empty());
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
       "values (2, 9, 1, 2, 'CAIXA OUTRA', '2026-02-28', 0, 0)");
  for (std::int32_t outra : {9, 99}) {
    EXPECT_EQ(recusa([&] { TModelConta::AbrirCaixa(outra, dia(3)); }), "Conta " + std::to_string(outra) + " inexistente.");
    EXPECT_TRUE(pedidos.empty());
    EXPECT_EQ(num("select count(*) from logcontaaberta"), 0);
    EXPECT_EQ(num("select count(*) from conta where tsalteracao is not null"), 0);
  }
  ASSERT_TRUE(TModelConta::fecharCaixa(1, 2, dia(5)));
  ASSERT_TRUE(TModelConta::AbrirCaixa(2, dia(3)));
  EXPECT_EQ(pedidos.back(), "Favor informar usuario e senha para abrir o caixa");
  EXPECT_EQ(fechados(2), "28/2,1/3,2/3");
  EXPECT_EQ(texto("select cdusuario || ' ' || dtinicio from logcontaaberta where cdconta=2"), "7 2026-03-03");
  EXPECT_TRUE(TModelConta::CaixaFechado({2}) == false) << "the 20th is not closed";
  EXPECT_EQ(num("select count(*) from conta where cdconta=2 and tsalteracao is not null"), 1) << "the account marked";
  // Opening after the last closed day deletes nothing but still logs and marks the account.
  exec("update conta set tsalteracao=null where cdconta=2");
  ASSERT_TRUE(TModelConta::AbrirCaixa(2, dia(10)));
  EXPECT_EQ(fechados(2), "28/2,1/3,2/3");
  EXPECT_EQ(num("select count(*) from logcontaaberta where cdconta=2"), 2);
  EXPECT_EQ(num("select count(*) from conta where cdconta=2 and tsalteracao is not null"), 1);
}

// Where the company has approval types for opening (process 7), a signer
// outside them is refused and nothing is opened; one listed opens.
TEST_F(CaixaConta, AbrirExigeAprovacaoDoProcesso) {
  ASSERT_TRUE(TModelConta::fecharCaixa(1, 2, dia(5)));
  exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao, vlinicio, vlfim) "
       "values (1, 1, 7, 'ABERTURA', 0, 0)");
  exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, 1, 8)");
  EXPECT_EQ(recusa([&] { TModelConta::AbrirCaixa(2, dia(3)); }),
            "Usuario MARIA não tem permissão abrir o caixa financeiro.");
  EXPECT_EQ(fechados(2), "28/2,1/3,2/3,3/3,4/3,5/3");
  EXPECT_EQ(num("select count(*) from logcontaaberta"), 0);
  assinaComo("JOAO", "senha8");
  ASSERT_TRUE(TModelConta::AbrirCaixa(2, dia(3)));
  EXPECT_EQ(fechados(2), "28/2,1/3,2/3");
  // Closing (process 8) has no approval types: any signer closes.
  assinaComo("MARIA", "segredo");
  EXPECT_TRUE(TModelConta::fecharCaixa(1, 2, dia(3)));
}

// The day's moves of a cash account carried, by movement type, to the type's
// account in the closing's transaction; none when a transfer was made, and
// none when the signature is cancelled.
TEST_F(CaixaConta, FecharComTransferencia) {
  exec("insert into movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao, cdconta) values "
       "(1, 30, 3, 'RECEBIMENTO', 1)");
  movimento(2, dia(18), "C", 40, 30);
  const std::int64_t antes = num("select count(*) from movbancario");
  assinaComo("", "");
  EXPECT_FALSE(TModelConta::fecharCaixaTransferencia(1, 2, dia(18)));
  EXPECT_EQ(num("select count(*) from movbancario"), antes) << "no transfer without the signature";
  EXPECT_EQ(num("select count(*) from contafechada where cdconta=2"), 0);
  assinaComo("MARIA", "segredo");
  TModelMovbancario::Transferencia(2, 1, dia(18), reais(10));
  ASSERT_TRUE(TModelConta::fecharCaixaTransferencia(1, 2, dia(18)));
  EXPECT_EQ(num("select count(*) from movbancario where cdmovimentacao=11"), 1) << "a transfer was made that day";
  movimento(2, dia(19), "C", 70, 30);
  movimento(2, dia(19), "C", 30, 30);
  movimento(1, dia(19), "C", 5, 30);
  // The day's transfer is a transfer as any other: the chart-of-accounts entry
  // and cost centre of the transfer types go on its two moves.
  exec("update or insert into movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao, cdplconta, "
       "nuplconta, cdcntcusto, nucntcusto) values (1, 11, 5, 'TRANSFERENCIA SAIDA', 41, '1.1.41', 6, '06') "
       "matching (cdempresa, cdmovimentacao)");
  exec("update or insert into movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao, cdplconta, "
       "nuplconta) values (1, 12, 6, 'TRANSFERENCIA ENTRADA', 42, '1.1.42') matching (cdempresa, cdmovimentacao)");
  ASSERT_TRUE(TModelConta::fecharCaixaTransferencia(1, 2, dia(19)));
  EXPECT_EQ(texto("select d.vllancamento || ' ' || c.cdconta || ' ' || c.vllancamento || ' ' || d.nuplconta || ' ' || "
                  "d.nucntcusto || ' ' || c.nuplconta || ' ' || coalesce(c.cdcntcusto, 0) from movbancario d join "
                  "movbancario c on c.cdempresa=d.cdempresa and c.cdmovbancario=d.cdmovbancariodestino where "
                  "d.cdconta=2 and d.cdmovimentacao=11 and d.dtemissao='2026-03-19'"),
            "100.0000 1 100.0000 1.1.41 06 1.1.42 0");
  EXPECT_EQ(num("select max(dtemissao) - cast('2026-03-19' as date) from contafechada where cdconta=2"), 0);
  semDiferencas();
}

// The recalculation of an account without moves writes a history row a day
// from its balance date up to yesterday; after the service's writes it
// rewrites no move and leaves no difference.
TEST_F(CaixaConta, RecalcularSaldo) {
  ASSERT_TRUE(TRecalcularSaldoConta::RecalcularSaldo(1, 2));
  EXPECT_EQ(TRecalcularSaldoConta::ultimo().movimentosReescritos, 0);
  EXPECT_EQ(num("select count(*) from hcontasaldo where cdconta=2"), 20) << "28/2 to 19/3";
  EXPECT_EQ(texto("select max(dthcontasaldo) from hcontasaldo where cdconta=2"), "19/03/2026");
  semDiferencas();

  movimento(1, dia(3), "C", 100);
  movimento(1, dia(3), "D", 30);
  movimento(1, dia(10), "D", 20);
  const std::size_t antes = s->person.progresses().size();
  ASSERT_TRUE(TRecalcularSaldoConta::RecalcularSaldo(1, 1));
  EXPECT_EQ(TRecalcularSaldoConta::ultimo().movimentosReescritos, 0);
  // The person sees the reading, one line for each move read.
  ASSERT_EQ(s->person.progresses().size(), antes + 1);
  const auto leitura = s->person.progresses().back();
  EXPECT_EQ(leitura.title, "Lendo registro. Aguarde...");
  EXPECT_EQ(leitura.texts, (std::vector<std::string>{"Data: 03/03/2026", "Data: 03/03/2026", "Data: 10/03/2026"}));
  EXPECT_TRUE(leitura.closed);
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(1050));
  EXPECT_EQ(valor("select vlsaldo from hcontasaldo where cdconta=1 and dthcontasaldo='2026-03-05'"), reais(1070));
  semDiferencas();
}

// A move's running balance spoiled under the recalculation's mark is put
// right; the same write from an unmarked transaction is refused by the
// database.
TEST_F(CaixaConta, RecalculoMarcadoEGuardas) {
  TMovBancario m = movimento(1, dia(3), "C", 100);
  EXPECT_THROW(exec("update movbancario set vlsaldo=1 where cdmovbancario=:m", {{"m", m.cdmovbancario}}),
               std::exception);
  {
    db::Transaction tr(s->confire());
    tr.execute("execute block as declare n integer; begin n = rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', "
               "'R'); end");
    tr.execute("update movbancario set vlsaldo=1 where cdmovbancario=:m", {{"m", m.cdmovbancario}});
    tr.commit();
  }
  EXPECT_NE(diferencas(), "");
  ASSERT_TRUE(TRecalcularSaldoConta::RecalcularSaldo(1, 1));
  EXPECT_EQ(TRecalcularSaldoConta::ultimo().movimentosReescritos, 1);
  semDiferencas();
  // A closed day keeps its balance: the recalculation starts from it.
  ASSERT_TRUE(TModelConta::fecharCaixa(1, 1, dia(5)));
  movimento(1, dia(10), "D", 40);
  ASSERT_TRUE(TRecalcularSaldoConta::RecalcularSaldo(1, 1));
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(1060));
  semDiferencas();
}

// The statement balance rebuilt from the lines from the statement's start on:
// lines of a category that does not count keep a zero balance, lines before
// the start go, and a second run, from the day before the last one read,
// gives the same balances.
TEST_F(CaixaConta, RecalcularExtrato) {
  EXPECT_EQ(recusa([&] { TModelConta::RecalcularExtrato(1); }), "A data inicial do extrato não está definido na conta.");
  exec("update conta set dtextrato='2026-03-01', vlextratoinicial=500 where cdconta=1");
  exec("insert into tpextrato (cdempresa, cdtpextrato, nmtpextrato) values (1, 1, 'DEBIT')");
  exec("insert into catextrato (cdempresa, cdcatextrato, nmcatextrato, boativar) values (1, 1, 'TARIFA', 'N')");
  exec("insert into catextrato (cdempresa, cdcatextrato, nmcatextrato, boativar) values (1, 2, 'OUTROS', 'S')");
  struct Linha {
    int cd;
    core::Date d;
    const char* natureza;
    double v;
    int categoria;
  };
  for (const Linha& l : {Linha{1, dia(27, 2), "C", 900, 2}, Linha{2, dia(10), "C", 200, 2}, Linha{3, dia(10), "D", 50, 1},
                         Linha{4, dia(12), "D", 100, 2}})
    exec("insert into extrato (cdempresa, cdextrato, cdconta, dtemissao, cdnatureza, vlextrato, vlpagamento, vldeposito, "
         "boconciliado, cdtpextrato, cdcatextrato) values (1, :x, 1, :d, :n, :v, :p, :q, 'N', 1, :k)",
         {{"x", l.cd}, {"d", l.d}, {"n", std::string(l.natureza)}, {"v", reais(l.v)},
          {"p", *l.natureza == 'D' ? core::Value(reais(l.v)) : core::Value(core::Null{})},
          {"q", *l.natureza == 'C' ? core::Value(reais(l.v)) : core::Value(core::Null{})}, {"k", l.categoria}});
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(TModelConta::RecalcularExtrato(1)) << vez;
    EXPECT_EQ(texto("select vlextrato || ' ' || dtextratoalterado from conta where cdconta=1"), "600.0000 2026-03-12") << vez;
    EXPECT_EQ(texto("select list(cdextrato || ':' || vlsaldo, ' ') from (select cdextrato, vlsaldo from extrato "
                    "order by cdextrato)"),
              "2:700.0000 3:0.0000 4:600.0000")
        << vez;
    EXPECT_EQ(texto("select list(extract(day from dthcontaextrato) || ':' || vlsaldo || '/' || vlentrada || '/' || vlsaida, "
                    "' ') from (select * from hcontaextrato where cdconta=1 order by dthcontaextrato)"),
              std::string(vez == 0 ? "1:500.0000/0.0000/0.0000 " : "") +
                  "10:700.0000/200.0000/0.0000 12:600.0000/0.0000/100.0000")
        << vez << ": the start day's row is written by the first run only";
  }
  // The second run read from the day before the last one on.
  const auto leitura = s->person.progresses().back();
  EXPECT_EQ(leitura.title, "Lendo registro. Aguarde...");
  EXPECT_EQ(leitura.texts, std::vector<std::string>{"Data: 12/03/2026"});
  EXPECT_EQ(TModelConta::ValorExtratoData(1, dia(11)), reais(700));
  EXPECT_EQ(TModelConta::ValorExtratoData(1, dia(1)), reais(500)) << "before the first history row";
}

// Balances read from the histories: before any row the initial balance; the
// sum over the cash-flow accounts of the session's company, or of companies
// named that are the user's.
TEST_F(CaixaConta, SaldosDasHistorias) {
  EXPECT_EQ(TModelConta::ValorSaldoData(dia(1), 1), reais(1000));
  movimento(1, dia(3), "C", 100);
  EXPECT_EQ(TModelConta::ValorSaldoData(dia(4), 1), reais(1100));
  EXPECT_EQ(TModelConta::ValorSaldoData(dia(3), 1), reais(1000));
  exec("update conta set bofluxocaixa='S'");
  movimento(2, dia(3), "C", 10);
  EXPECT_EQ(TModelConta::ValorSaldoInicialContas("", dia(4), false), reais(1110));
  EXPECT_EQ(TModelConta::ValorSaldoInicialContas("1\n", dia(4), false), reais(1110));
  EXPECT_EQ(recusa([&] { TModelConta::ValorSaldoInicialContas("x", dia(4), false); }), "Empresa x inválida.");
  // Another company's accounts count only for a user of that company.
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'FILIAL')");
  exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo, "
       "bofluxocaixa) values (2, 1, 1, 1, 'BANCO FILIAL', '2026-02-28', 500, 500, 'S')");
  comMarca("insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, cdsthcontasaldo, vlsaldo) values "
           "(2, 1, '2026-02-28', 1, 500)");
  EXPECT_EQ(recusa([&] { TModelConta::ValorSaldoInicialContas("1\n2", dia(4), false); }),
            "O usuário não tem acesso à empresa 2.");
  EXPECT_EQ(recusa([&] { TModelConta::ValorExtratoInicialContas("2", dia(4), false); }),
            "O usuário não tem acesso à empresa 2.");
  exec("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (1, 2, 'Standard')");
  EXPECT_EQ(TModelConta::ValorSaldoInicialContas("1\n2", dia(4), false), reais(1610));
  EXPECT_TRUE(TModelConta::SeTipoContaEhCaixa(2));
  EXPECT_FALSE(TModelConta::SeTipoContaEhCaixa(1));
  EXPECT_EQ(TModelConta::ListaContasAtiva(), "1,2");
  exec("update conta set cdstconta=2 where cdconta=2");
  EXPECT_TRUE(TModelConta::Desativada(2));
  EXPECT_FALSE(TModelConta::Desativada(1));
}

}  // namespace
}  // namespace orvane::finance::teste
