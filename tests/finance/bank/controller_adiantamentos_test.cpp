// Advances born with their move and creation row, edited in place or shown
// only, transferred to another person and reversed: each in one transaction of
// the balance service, refused there when it would take more than the balance.
#include <thread>

#include "finance/bank/advances/controller/estorno_adiantamento.h"
#include "finance/bank/advances/controller/gerar_adiantamento.h"
#include "finance/bank/advances/controller/transferir_adiantamento.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

// Drives the controllers that create, transfer and reverse advances against a test database, then
// reads the stored rows back with SQL. Most cases start from gerar, which saves an advance and
// returns the code of its bank move; adiantamentoDoMovimento turns that code into the advance's
// own code, which the transfer and reversal controllers take. The cliente and fornecedor helpers
// condense an advance into one string of status, used value and balance, so a single comparison
// checks all three. Refusals arrive in two ways: as exceptions, whose text recusa returns (empty
// when nothing was refused), or as a false result with the text left in s->person.messages().
class AdiantamentosGerados : public SaldosFixture {
 protected:
  // The base set-up has to come first: the script runs through s and updates the row of company 1,
  // which it does not insert itself. There are two customers and two suppliers so that a transfer
  // has somebody else to go to. The four company flags start at 'N', and a test that needs one
  // turns it on before opening its controller.
  void SetUp() override {
    SaldosFixture::SetUp();
    db::runScript(s->confire(), R"(
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 11, 'GAMA', 'GAMA LTDA', 'J');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) VALUES (1, 20, 'BETA', 'BETA SA');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) VALUES (1, 21, 'DELTA', 'DELTA SA');
      UPDATE empresa SET boplconta='N', bocntcusto='N', borepresentante='N', boadntclienteordproducao='N'
        WHERE cdempresa=1;
    )");
  }
  // A new advance through the dialog's rules; the code of its move.
  std::int32_t gerar(const char* tipo, std::int64_t pessoa, double v, std::int32_t cdordcompra = 0) {
    // The third argument of Abrir is the move to edit, and 0 asks for a new advance. The date is
    // never set here, so the tests rely on the one the controller proposes, 20/03/2026.
    TControllerGerarAdiantamento c;
    c.Abrir(tipo, 1, 0, false, 0, cdordcompra);
    c.cdpessoa = pessoa;
    c.SairPessoa();
    c.valor = reais(v);
    c.dshistorico = "ADIANTAMENTO";
    c.Confirmar();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns one. A failed save is therefore recorded and the test
    // carries on with whatever code the controller holds.
    EXPECT_TRUE(c.Gravar());
    return c.codigo();
  }
  // The table name also yields the key column: "adntcliente" gives cdadntcliente. It is pasted
  // into the SQL text, so t must be one of the two table names, while the move code goes in as a
  // parameter.
  std::int32_t adiantamentoDoMovimento(const char* t, std::int32_t mov) {
    return static_cast<std::int32_t>(
        num(std::string("select cd") + t + " from " + t + " where cdempresa=1 and cdmovbancario=:m", {{"m", mov}}));
  }
  // For a new advance of 300 this gives "1 0.0000 300.0000". The amounts carry four decimals, and
  // expected strings must be written the same way.
  std::string cliente(std::int32_t cd) {
    return texto("select cdstadntcliente || ' ' || vlutilizado || ' ' || vlsaldo from adntcliente where cdempresa=1 "
                 "and cdadntcliente=:a",
                 {{"a", cd}});
  }
  std::string fornecedor(std::int32_t cd) {
    return texto("select cdstadntfornecedor || ' ' || vlutilizado || ' ' || vlsaldo from adntfornecedor where "
                 "cdempresa=1 and cdadntfornecedor=:a",
                 {{"a", cd}});
  }
  // Closes one day of account 1 in company 1. The row stays for the rest of the test unless it is
  // deleted, so later steps on that day are refused as well.
  void fecharDia(core::Date d) {
    exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 1, :d)", {{"d", d}});
  }
};

// A customer advance is money coming in (type 13, nature C, deposit) and a supplier advance is
// money going out (type 14, nature D, payment).
TEST_F(AdiantamentosGerados, OAdiantamentoNasceComMovimentoELinhaDeCriacao) {
  const std::int32_t mc = gerar("adntcliente", 10, 300);
  const std::int32_t mf = gerar("adntfornecedor", 20, 120, 77);
  // The coalesce calls matter because in SQL a null operand makes the whole concatenation null,
  // which would hide the other columns.
  EXPECT_EQ(texto("select cdmovimentacao || ' ' || cdnatureza || ' ' || coalesce(vldeposito, 0) || ' ' || "
                  "coalesce(vlpagamento, 0) || ' ' || boconciliado || ' ' || cdcliente from movbancario where "
                  "cdmovbancario=:m",
                  {{"m", mc}}),
            "13 C 300.0000 0.0000 N 10");
  EXPECT_EQ(texto("select cdmovimentacao || ' ' || cdnatureza || ' ' || vlpagamento || ' ' || cdfornecedor from "
                  "movbancario where cdmovbancario=:m",
                  {{"m", mf}}),
            "14 D 120.0000 20");
  const std::int32_t ac = adiantamentoDoMovimento("adntcliente", mc);
  const std::int32_t af = adiantamentoDoMovimento("adntfornecedor", mf);
  EXPECT_EQ(cliente(ac), "1 0.0000 300.0000");
  EXPECT_EQ(fornecedor(af), "1 0.0000 120.0000");
  EXPECT_EQ(num("select cdordcompra from adntfornecedor where cdadntfornecedor=:a", {{"a", af}}), 77);
  // The creation row is a settlement tied to both the move and the advance. It carries the full
  // value and uses the advance's own code as its number, yet the advance still shows 0 used.
  EXPECT_EQ(texto("select nubaixa || ' ' || vlbaixa || ' ' || vlliquido || ' ' || dtbaixa from baixa where "
                  "cdmovbancario=:m and cdadntcliente=:a",
                  {{"m", mc}, {"a", ac}}),
            std::to_string(ac) + " 300.0000 300.0000 2026-03-20");
  // 1000 + 300 - 120 = 1180: the customer's advance raises the account balance and the supplier's
  // lowers it.
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(1180));
  semDiferencas();
}

// The day is closed only after Abrir, as if somebody else had closed it while the dialog was open.
// The refusals show that the closed day is looked up again on each of these calls.
TEST_F(AdiantamentosGerados, DiaFechadoParaAoSairEAoConfirmar) {
  TControllerGerarAdiantamento c;
  c.Abrir("adntcliente", 1, 0, false);
  c.cdpessoa = 10;
  c.valor = reais(50);
  fecharDia(dia(20));
  EXPECT_EQ(recusa([&] { c.SairData(); }), "Caixa encontra-se fechado na data 20/03/2026.");
  EXPECT_EQ(recusa([&] { c.SairConta(); }), "Caixa encontra-se fechado na data 20/03/2026.");
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "Caixa encontra-se fechado na data 20/03/2026.")
      << "OK repeats the closed-cash test";
  EXPECT_EQ(num("select count(*) from movbancario"), 0);
  exec("delete from contafechada");
  // The same controller passes once the day is open again, so an earlier refusal leaves nothing
  // behind that blocks it.
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "");
}

TEST_F(AdiantamentosGerados, UsadoOuConciliadoSoMostra) {
  const std::int32_t mov = gerar("adntcliente", 10, 300);
  const std::int32_t ad = adiantamentoDoMovimento("adntcliente", mov);
  // A fresh controller is opened on each call, so the answer reflects the rows as they stand at
  // that moment.
  auto abrir = [&] {
    TControllerGerarAdiantamento c;
    c.Abrir("adntcliente", 1, mov, false);
    return c.somenteLeitura();
  };
  EXPECT_FALSE(abrir()) << "nothing used";
  // 0.01 of it settles a receivable.
  duplicata(5, 100);
  TBaixa uso;
  uso.cdduplicata = 5;
  uso.cdadntcliente = ad;
  // The smallest amount in cents is enough: any use of the advance, not just full use, must make
  // it show-only.
  uso.vlbaixa = uso.vlliquido = reais(0.01);
  uso.dtbaixa = dia(20);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(uso); });
  EXPECT_TRUE(abrir());
  // The code of the settlement is never set by the test; incluirBaixa fills it in on uso, which is
  // why the same object must be used for the removal. With the use undone the advance can be
  // edited again.
  BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirBaixa(1, uso.cdbaixa); });
  EXPECT_FALSE(abrir());
  exec("update movbancario set boconciliado='S' where cdmovbancario=:m", {{"m", mov}});
  EXPECT_TRUE(abrir()) << "a reconciled move";
  TControllerGerarAdiantamento c;
  c.Abrir("adntcliente", 1, mov, false);
  c.valor = reais(999);
  // Gravar answers false here instead of throwing, and the typed 999 must not reach the stored
  // 300.
  EXPECT_FALSE(c.Gravar()) << "show-only saves nothing";
  EXPECT_EQ(cliente(ad), "1 0.0000 300.0000");
}

// With the flag at 'N' the representative and commission are dropped on saving even though the
// controller's fields were filled in. With 'S' they are stored: 10 % of 200 is 20.
TEST_F(AdiantamentosGerados, RepresentanteEComissaoSeguemAConfiguracao) {
  exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values (1, 5, 1, 'REP')");
  for (const char* flag : {"N", "S"}) {
    SCOPED_TRACE(flag);
    exec("update empresa set borepresentante=:f where cdempresa=1", {{"f", std::string(flag)}});
    TControllerGerarAdiantamento c;
    c.Abrir("adntcliente", 1, 0, false);
    EXPECT_EQ(c.representanteVisivel(), std::string(flag) == "S");
    c.cdpessoa = 10;
    c.valor = reais(200);
    c.cdrepresentante = 5;
    c.prcomissao = 10;
    c.CalcularComissao();
    c.Confirmar();
    ASSERT_TRUE(c.Gravar());
    const std::int32_t ad = adiantamentoDoMovimento("adntcliente", c.codigo());
    // The percentage is multiplied by 100 and cast to an integer, so 10 reads as 1000 whatever
    // number of decimals the column has.
    EXPECT_EQ(texto("select coalesce(cdrepresentante, 0) || ' ' || cast(coalesce(prcomissao, 0) * 100 as integer) || "
                    "' ' || coalesce(vlcomissao, 0) from adntcliente where cdadntcliente=:a",
                    {{"a", ad}}),
              std::string(flag) == "S" ? "5 1000 20.0000" : "0 0 0.0000");
  }
  // Relies on the loop having ended with the flag at 'S'. A representative without a commission
  // percentage is then refused.
  TControllerGerarAdiantamento c;
  c.Abrir("adntcliente", 1, 0, false);
  c.cdpessoa = 10;
  c.valor = reais(200);
  c.cdrepresentante = 5;
  EXPECT_EQ(recusa([&] { c.Confirmar(); }), "% comissão é um campo obrigatório.");
}

TEST_F(AdiantamentosGerados, EditarMantemOsCodigosEOsVinculos) {
  // Turned on before the controllers are opened, so that the customer advance deals with a
  // production order.
  exec("update empresa set boadntclienteordproducao='S' where cdempresa=1");
  TControllerGerarAdiantamento n;
  n.Abrir("adntcliente", 1, 0, false);
  n.cdpessoa = 10;
  n.valor = reais(300);
  n.cdordproducao = 0;
  n.Confirmar();
  n.Gravar();
  const std::int32_t mov = n.codigo();
  const std::int32_t ad = adiantamentoDoMovimento("adntcliente", mov);
  // Written directly to the table, behind the controller's back, so the 33 expected later can only
  // come from loading the stored row.
  exec("update adntcliente set cdordproducao=33 where cdadntcliente=:a", {{"a", ad}});
  // Kept to prove that editing updates the creation row in place: deleting and inserting it again
  // would give it another code.
  const std::int64_t baixa = num("select cdbaixa from baixa where cdmovbancario=:m", {{"m", mov}});

  TControllerGerarAdiantamento c;
  c.Abrir("adntcliente", 1, mov, false);
  EXPECT_EQ(c.cdpessoa, 10);
  EXPECT_EQ(c.valor, reais(300));
  EXPECT_EQ(c.cdordproducao, 33) << "the stored production order is shown";
  c.valor = reais(350);
  c.dshistorico = "NOVO";
  c.Confirmar();
  ASSERT_TRUE(c.Gravar());
  EXPECT_EQ(c.codigo(), mov);
  EXPECT_EQ(num("select count(*) from movbancario"), 1);
  EXPECT_EQ(num("select count(*) from adntcliente"), 1);
  EXPECT_EQ(num("select cdbaixa from baixa where cdmovbancario=:m", {{"m", mov}}), baixa);
  // Nothing was used, so the balance follows the new value in full: 350 - 0 = 350.
  EXPECT_EQ(cliente(ad), "1 0.0000 350.0000");
  EXPECT_EQ(num("select cdordproducao from adntcliente where cdadntcliente=:a", {{"a", ad}}), 33);
  EXPECT_EQ(texto("select dshistorico || ' ' || vldeposito from movbancario where cdmovbancario=:m", {{"m", mov}}),
            "NOVO 350.0000");

  // The purchase order's call fixes the supplier and the amount; edited from
  // the cash box (no order given) the advance keeps its order.
  TControllerGerarAdiantamento pedido;
  // Only the opening state is checked on this controller and it is never saved. The advance edited
  // below is the one made by gerar.
  pedido.Abrir("adntfornecedor", 0, 0, false, 20, 77, reais(80));
  EXPECT_FALSE(pedido.pessoaHabilitada());
  EXPECT_FALSE(pedido.valorHabilitado());
  EXPECT_EQ(pedido.nmpessoa, "BETA");
  EXPECT_FALSE(pedido.representanteVisivel() || pedido.ordproducaoVisivel()) << "a supplier advance";
  const std::int32_t mf = gerar("adntfornecedor", 20, 80, 77);
  TControllerGerarAdiantamento f;
  // The order argument is left out here, and saving must not overwrite the stored 77 with an empty
  // order.
  f.Abrir("adntfornecedor", 1, mf, false);
  f.valor = reais(90);
  f.Confirmar();
  f.Gravar();
  EXPECT_EQ(num("select cdordcompra from adntfornecedor where cdmovbancario=:m", {{"m", mf}}), 77);
  semDiferencas();
}

TEST_F(AdiantamentosGerados, TransferenciaDoSaldo) {
  const std::int32_t ad = adiantamentoDoMovimento("adntcliente", gerar("adntcliente", 10, 300));
  // Opens a new controller each time so the balance is read afresh. Leaving the value field and
  // saving share one recusa, so the text returned may come from either step.
  auto transferir = [&](std::int64_t pessoa, double v) {
    TControllerTransferirAdiantamento t;
    t.Abrir("cliente", ad, 10);
    t.cdpessoa = pessoa;
    t.valor = reais(v);
    return recusa([&] {
      t.SairValor();
      t.Gravar();
    });
  };
  EXPECT_EQ(transferir(10, 10), "Não é possível fazer a transferência do adiantamento para o mesmo cliente.");
  EXPECT_EQ(transferir(11, 300.01), "Valor da transferência não pode ser maior do que o valor do saldo.");
  // The source advance is still the only one: neither refused transfer left a destination behind.
  EXPECT_EQ(num("select count(*) from adntcliente"), 1);
  EXPECT_EQ(transferir(11, 100), "");
  EXPECT_EQ(cliente(ad), "1 100.0000 200.0000") << "less than the balance keeps status 1";
  // This lookup by customer has to happen now, while customer 11 has a single advance; the next
  // transfer creates a second one.
  const std::int32_t destino = static_cast<std::int32_t>(num("select cdadntcliente from adntcliente where cdcliente=11"));
  EXPECT_EQ(cliente(destino), "1 0.0000 100.0000");
  EXPECT_EQ(num("select cdadntclienteorigem from adntcliente where cdadntcliente=:a", {{"a", destino}}), ad);
  EXPECT_EQ(texto("select cdtpbaixa || ' ' || nubaixa || ' ' || vlliquido from baixa where cdadntclientedestino=:d",
                  {{"d", destino}}),
            "1 " + std::to_string(ad) + " 100.0000");
  // Exactly what is left: 100 + 200 uses up the 300, so the limit is inclusive.
  EXPECT_EQ(transferir(11, 200), "");
  EXPECT_EQ(cliente(ad), "2 300.0000 0.0000") << "the whole balance leaves status 2";

  // The supplier twin, and the undoing of a transfer.
  const std::int32_t af = adiantamentoDoMovimento("adntfornecedor", gerar("adntfornecedor", 20, 50));
  TControllerTransferirAdiantamento t;
  t.Abrir("fornecedor", af, 20);
  EXPECT_EQ(t.rotuloPessoa(), "Fornecedor");
  EXPECT_EQ(t.saldo(), reais(50));
  t.cdpessoa = 20;
  t.valor = reais(50);
  // SairValor is not called here, so Gravar must check the person by itself. The same controller
  // is then corrected and saved.
  EXPECT_EQ(recusa([&] { t.Gravar(); }), "Não é possível fazer a transferência do adiantamento para o mesmo fornecedor.");
  t.cdpessoa = 21;
  t.Gravar();
  EXPECT_EQ(fornecedor(af), "2 50.0000 0.0000");
  // An advance's creation row also points to the advance, so the destination column is what
  // singles out the transfer row.
  const std::int64_t linha = num("select cdbaixa from baixa where cdadntfornecedor=:a and cdadntfornecedordestino is "
                                 "not null",
                                 {{"a", af}});
  // Undoing the transfer gives the 50 back to the source and returns its status from 2 to 1.
  EXPECT_TRUE(TModelAdntfornecedor::ExcluirTransferencia(static_cast<std::int32_t>(linha)));
  EXPECT_EQ(fornecedor(af), "1 0.0000 50.0000");
  semDiferencas();
}

// Two workstations transfer the whole balance of one advance at once: the
// second waits for the first's lock, then finds no balance left.
TEST_F(AdiantamentosGerados, DuasTransferenciasAoMesmoTempoDeixamUma) {
  const std::int32_t ad = adiantamentoDoMovimento("adntcliente", gerar("adntcliente", 10, 300));
  db::Connection outra;
  // The second connection uses settings that wait for a lock; if it failed at once on the
  // conflict, the test would not reach the balance check it is after.
  outra.open(testkit::settingsQueEsperam(s->file()));
  const std::int64_t anexoOutra = testkit::anexoDe(outra);
  auto transferencia = [&] {
    TControllerTransferirAdiantamento t;
    t.Abrir("cliente", ad, 10);
    t.cdpessoa = 11;
    t.valor = reais(300);
    return t;
  };
  db::Transaction primeira(s->confire());
  BalanceService a(primeira);
  // Both controllers are opened before either transfer, so both start from a balance of 300. The
  // second can only be refused if Transferir checks the balance again inside its transaction.
  TControllerTransferirAdiantamento ta = transferencia();
  TControllerTransferirAdiantamento tb = transferencia();
  ta.Transferir(a);
  std::string recusada;
  // Exceptions are caught inside the thread because one escaping it would end the whole process.
  // The "erro: " prefix keeps a database failure from passing for the expected refusal.
  std::thread segunda([&] {
    try {
      db::Transaction tr(outra);
      BalanceService b(tr);
      tb.Transferir(b);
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
  // Releases the rows so the waiting transfer can go on; joining before this commit would block.
  // The wait above uses EXPECT so that commit and join still run after a failure, since destroying
  // an unjoined thread ends the process.
  primeira.commit();
  segunda.join();
  // Read only after the join, so the two threads never touch the string at the same time.
  EXPECT_EQ(recusada, "Valor da transferência não pode ser maior do que o valor do saldo.");
  EXPECT_EQ(num("select count(*) from adntcliente where cdcliente=11"), 1);
  EXPECT_EQ(cliente(ad), "2 300.0000 0.0000");
  semDiferencas();
}

TEST_F(AdiantamentosGerados, EstornoReduzOAdiantamento) {
  const std::int32_t ad = adiantamentoDoMovimento("adntcliente", gerar("adntcliente", 10, 300));
  TControllerEstornoAdiantamento c("adntcliente");
  EXPECT_EQ(c.caption(), "Estorno de Adiantamento de Cliente");
  // The name texto hides the fixture's query helper inside this loop.
  for (auto [numero, texto] : {std::pair{" ", "Plano de contas é um campo obrigatório."},
                               std::pair{"9.99.999", "Plano de contas 9.99.999 inexisnte."}}) {
    EXPECT_FALSE(c.ConsistirPlconta(numero));
    EXPECT_EQ(s->person.messages().back().text, texto);
  }
  // ConsistirCodigo accepts the advance only while it has a balance, and Configurar then loads its
  // data into the dialog's fields.
  ASSERT_TRUE(c.ConsistirCodigo(ad));
  c.Configurar(ad);
  EXPECT_EQ(c.fvlestorno, reais(300)) << "the whole balance proposed";
  EXPECT_EQ(c.pessoa(), "10 - ALFA");
  c.fcdconta = 1;
  EXPECT_FALSE(c.ConsistirValor(reais(300.01)));
  EXPECT_EQ(s->person.messages().back().text, "Valor não pode ser maior do que o saldo do adiantamnento.");
  EXPECT_TRUE(c.ConsistirValor(reais(300)));
  EXPECT_FALSE(c.ConsistirData(dia(19)));
  EXPECT_EQ(s->person.messages().back().text, "Data do estorno não pode ser menor do que a data do adiantamento.");
  EXPECT_TRUE(c.ConsistirData(dia(20))) << "the advance's own day";
  // This day stays closed on purpose: GerarEstorno is tried on it further down.
  fecharDia(dia(21));
  EXPECT_FALSE(c.ConsistirData(dia(21)));
  EXPECT_EQ(s->person.messages().back().text, "Caixa fechado para a data do estorno.");

  // Inside the transaction, whatever the dialog let through.
  c.fdtemissao = dia(21);
  // From here each attempt has just one wrong field, so each text proves its own check.
  // GerarEstorno throws, unlike the Consistir methods, which return false.
  c.fvlestorno = reais(100);
  EXPECT_EQ(recusa([&] { c.GerarEstorno(); }), "Caixa fechado para a data do estorno.");
  c.fdtemissao = dia(19);
  EXPECT_EQ(recusa([&] { c.GerarEstorno(); }), "Data do estorno não pode ser menor do que a data do adiantamento.");
  c.fdtemissao = dia(20);
  c.fvlestorno = reais(300.01);
  EXPECT_EQ(recusa([&] { c.GerarEstorno(); }), "Valor não pode ser maior do que o saldo do adiantamnento.");
  EXPECT_EQ(num("select count(*) from movbancario where cdmovimentacao=201"), 0);

  c.fvlestorno = reais(100);
  ASSERT_EQ(recusa([&] { c.GerarEstorno(); }), "");
  EXPECT_EQ(cliente(ad), "1 100.0000 200.0000") << "the reversal reduces the advance";
  // Must run while there is only one reversal, because the query picks its rows by movement type
  // 201 alone.
  EXPECT_EQ(texto("select m.cdnatureza || ' ' || m.vlpagamento || ' ' || b.nubaixa from movbancario m join baixa b on "
                  "b.cdempresa=m.cdempresa and b.cdmovbancario=m.cdmovbancario where m.cdmovimentacao=201"),
            "D 100.0000 " + std::to_string(ad));
  // The controller is reused without Configurar, so the limit has to come from the current
  // balance: 300 - 100 leaves exactly 200.
  c.fvlestorno = reais(200);
  ASSERT_EQ(recusa([&] { c.GerarEstorno(); }), "") << "the whole balance left";
  EXPECT_EQ(cliente(ad), "2 300.0000 0.0000");
  EXPECT_FALSE(c.ConsistirCodigo(ad)) << "used up";
  EXPECT_EQ(s->person.messages().back().text, "Adiantamento não possui saldo para estornar.");

  // The supplier twin: a credit of movement type 200.
  const std::int32_t af = adiantamentoDoMovimento("adntfornecedor", gerar("adntfornecedor", 20, 40));
  TControllerEstornoAdiantamento f("adntfornecedor");
  ASSERT_TRUE(f.ConsistirCodigo(af));
  // The amount is not set afterwards, so the reversal uses the proposed value, the whole 40.
  f.Configurar(af);
  f.fcdconta = 1;
  f.fdtemissao = dia(20);
  ASSERT_EQ(recusa([&] { f.GerarEstorno(); }), "");
  EXPECT_EQ(texto("select cdnatureza || ' ' || vldeposito from movbancario where cdmovimentacao=200"), "C 40.0000");
  EXPECT_EQ(fornecedor(af), "2 40.0000 0.0000");
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
