// The cheque form's save checks and the cheque reports' filter texts run on
// the fixture.
#include <gtest/gtest.h>

#include "finance/bank/cheques/controller/cheque.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

// The checks of Validar need only a Dados record, so the first test writes no rows; the client,
// status and filter tests work on rows they insert through the inherited helpers.
class Cheques : public SaldosFixture {
 protected:
  // Turns a refusal into message and field name, so one comparison can cover both; two empty
  // strings mean the record was accepted. The record is passed by reference because Validar
  // rewrites it, and the tests read the cleaned document afterwards. Only core::ValidationError is
  // caught, so another exception is not mistaken for a refusal.
  static std::pair<std::string, std::string> refusal(TControllerCheque::Dados& d) {
    try {
      TControllerCheque::Validar(d);
    } catch (const core::ValidationError& e) {
      return {e.what(), e.field()};
    }
    return {};
  }
  // A minimal record that passes, with the due and extension dates left unset. Cases start from a
  // fresh one and break a single thing, which ties the refusal to that change.
  TControllerCheque::Dados dados() {
    TControllerCheque::Dados d;
    d.dtemissao = dia(10);
    d.temBanco = d.temValor = d.temSaldo = true;
    return d;
  }
};

TEST_F(Cheques, ChecagensDoSalvar) {
  auto d = dados();
  d.dtvencimento = dia(10);
  EXPECT_EQ(refusal(d).first, "") << "due on the issue date saves";
  d.dtvencimento = dia(9);
  EXPECT_EQ(refusal(d), (std::pair<std::string, std::string>{"Data de vencimento maior do que a data de emissão.",
                                                             "dtvencimento"}));
  d = dados();
  d.dtprorrogacao = dia(9);
  EXPECT_EQ(refusal(d).first, "Data de Prorrogação maior do que a data de emissão.");
  d = dados();
  d.temBanco = false;
  EXPECT_EQ(refusal(d), (std::pair<std::string, std::string>{"banco é um campo obrigatório.", "cdbanco"}));
  d = dados();
  d.temValor = false;
  EXPECT_EQ(refusal(d).first, "valor é um campo obrigatório.");
  d = dados();
  d.temSaldo = false;
  EXPECT_EQ(refusal(d).first, "saldo é um campo obrigatório.");
  // Mask characters only: cleared, not validated.
  d = dados();
  d.tppessoa = "F";
  d.nucpfcnpj = "   .   .   -  ";
  EXPECT_EQ(refusal(d).first, "");
  EXPECT_EQ(d.nucpfcnpj, "");
  d.nucpfcnpj = "111.444.777-35";
  EXPECT_EQ(refusal(d).first, "");
  EXPECT_EQ(d.nucpfcnpj, "11144477735");
  // The number differs from the accepted one above only in its last check digit. The first
  // document is still valid, so the error has to name the second field.
  d.nucpfcnpj2 = "111.444.777-36";
  EXPECT_EQ(refusal(d).second, "nucpfcnpj2");
  EXPECT_NE(refusal(d).first, "");
  // Without person type a filled document is not validated.
  d = dados();
  d.nucpfcnpj = "123";
  EXPECT_EQ(refusal(d).first, "");
  // The same record now gets a person type, which brings the validation back; this number has to
  // pass as a CNPJ.
  d.tppessoa = "J";
  d.nucpfcnpj = "11.222.333/0001-81";
  EXPECT_EQ(refusal(d).first, "");
  EXPECT_EQ(TControllerCheque::Mascara("F"), "999.999.999-99");
  EXPECT_EQ(TControllerCheque::Mascara("J"), "99.999.999/9999-99");
  EXPECT_EQ(TControllerCheque::Mascara(""), "");
}

TEST_F(Cheques, ClienteEStatusNovo) {
  exec("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J')");
  EXPECT_EQ(TControllerCheque::NomeCliente("10"), "ALFA");
  // An empty code gives an empty name, while a filled code without a client is refused.
  EXPECT_EQ(TControllerCheque::NomeCliente(""), "");
  EXPECT_EQ(recusa([] { TControllerCheque::NomeCliente("99"); }), "Código 99 inexistente na tabela Cliente");
  // Existing statuses are removed first, so the expected 3 can only come from the row marked
  // bonovo='S'.
  exec("delete from stcheque where cdempresa=1");
  exec("insert into stcheque (cdempresa, cdstcheque, nmstcheque, bonovo) values (1, 3, 'ABERTO', 'S')");
  EXPECT_EQ(TControllerCheque::StatusNovo(), 3);
}

// The filter text of "Gerar" run on the fixture selects the intended cheques;
// the four monthly nodes print 406.
TEST_F(Cheques, TextoDoGerar) {
  exec("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J')");
  // Client 0 is stored as null. The entry date repeats the issue date, and value and balance are
  // fixed at 10 because no filter here looks at them.
  auto cheque = [&](int cd, int banco, int cliente, core::Date emissao, core::Date vencimento, int status) {
    exec("insert into cheque (cdempresa, cdcheque, cdbanco, cdcliente, dtemissao, dtentrada, dtvencimento, cdstcheque, "
         "vlcheque, vlsaldo) values (1, :c, :b, :k, :e, :e, :v, :s, 10, 10)",
         {{"c", cd}, {"b", banco}, {"k", cliente == 0 ? core::Value() : core::Value(std::int64_t{cliente})},
          {"e", emissao}, {"v", vencimento}, {"s", status}});
  };
  // Each cheque stands out in one way: the second is due in April and of bank 237, the third was
  // issued in February and has no client.
  cheque(1, 1, 10, dia(1), dia(10), 1);
  cheque(2, 237, 10, dia(5), dia(10, 4), 2);
  cheque(3, 1, 0, dia(20, 2), dia(15), 1);
  // Where brings its own "where" keyword, so it follows the table name directly. The inner
  // ordering makes the list comparable as a string.
  auto selecionados = [&](const TControllerConsultaCheque::Filtro& f) {
    return texto("select list(cdcheque, ',') from (select cdcheque from cheque " + TControllerConsultaCheque::Where(f) +
                 " order by cdcheque)");
  };
  TControllerConsultaCheque::Filtro f;
  EXPECT_EQ(TControllerConsultaCheque::Where(f), "where cheque.cdempresa=1 ");
  EXPECT_EQ(selecionados(f), "1,2,3");
  f.emissaoi = dia(1);
  f.emissaof = dia(31);
  EXPECT_EQ(selecionados(f), "1,2");
  f.bancos = {"1"};
  EXPECT_EQ(selecionados(f), "1");
  // The reset drops the issue range and the bank, which would otherwise still exclude cheque 3.
  // Adding client 10 below then removes it, as its client is null.
  f = {};
  f.vencimentoi = dia(1);
  f.vencimentof = dia(31);
  f.status = {"1"};
  EXPECT_EQ(selecionados(f), "1,3");
  f.clientes = {"10"};
  EXPECT_EQ(selecionados(f), "1");
  EXPECT_EQ(TControllerConsultaCheque::nos().size(), 12u);
  int mensais = 0;
  for (const auto& n : TControllerConsultaCheque::nos())
    if (n.find("Mensal") != std::string::npos) mensais += TControllerConsultaCheque::relatorio(n) == 406;
  EXPECT_EQ(mensais, 4);
  // The report number is the one that opens the node's caption; a caption without a number gives
  // 0.
  EXPECT_EQ(TControllerConsultaCheque::relatorio("398 - Sintético (por status)"), 398);
  EXPECT_EQ(TControllerConsultaCheque::relatorio("Relatório"), 0);
}

}  // namespace
}  // namespace orvane::finance::teste
