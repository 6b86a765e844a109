// Open advances of a person and the undoing of a transfer between advances.
#include "finance/bank/advances/controller/adiantamentos.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/advances/orm/adntcliente.h"
#include "platform/db/query.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

// Advances are inserted directly, while settlements go through BalanceService, which moves the
// used amount and the balance. The tests then undo or list those settlements and compare the
// advance's state before and after.
class Adiantamentos : public SaldosFixture {
 protected:
  // The new advance has status 1, nothing used and a balance equal to its value. origem is the
  // advance it was transferred from; 0 is stored as null, meaning that it has no source.
  void novo(std::int32_t cd, std::int64_t cliente, double v, std::int32_t origem = 0) {
    exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, cdadntclienteorigem, "
         "vladntcliente, vlutilizado, vlsaldo, dtemissao) values (1, :a, :c, 1, :o, :v, 0, :v, '2026-03-05')",
         {{"a", cd},
          {"c", cliente},
          {"o", origem ? core::Value(std::int64_t{origem}) : core::Value(core::Null{})},
          {"v", reais(v)}});
  }
  // A transfer is one settlement that names both the source and the destination advance. The
  // destination row must already exist, so the tests insert it first. The service gets b by
  // reference and fills in cdbaixa, which is why b is returned: the tests need that code to undo
  // the transfer.
  TBaixa transferir(std::int32_t de, std::int32_t para, double v) {
    TBaixa b;
    b.cdadntcliente = de;
    b.cdadntclientedestino = para;
    b.vlbaixa = b.vlliquido = reais(v);
    b.dtbaixa = dia(16);
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
    return b;
  }
  // Gives status, used amount and balance as one text. An advance of 250 with 100 transferred
  // reads "1 100.0000 150.0000".
  std::string adiantamento(std::int32_t cd) {
    return texto("select cdstadntcliente || ' ' || vlutilizado || ' ' || vlsaldo from adntcliente where "
                 "cdadntcliente=:a",
                 {{"a", cd}});
  }
};

// Undoing the transfer of 100 takes the source from 150 back to 250 and deletes both the
// destination advance and the settlement row. A second call with the same code finds nothing and
// answers false instead of throwing.
TEST_F(Adiantamentos, ExcluirTransferenciaDevolveAOrigem) {
  novo(1, 10, 250);
  novo(2, 11, 100, 1);
  const TBaixa t = transferir(1, 2, 100);
  EXPECT_EQ(adiantamento(1), "1 100.0000 150.0000");
  EXPECT_TRUE(TModelAdntCliente::ExcluirTransferencia(t.cdbaixa));
  EXPECT_EQ(adiantamento(1), "1 0.0000 250.0000");
  EXPECT_EQ(num("select count(*) from adntcliente where cdadntcliente=2"), 0);
  EXPECT_EQ(num("select count(*) from baixa"), 0);
  semDiferencas();
  EXPECT_FALSE(TModelAdntCliente::ExcluirTransferencia(t.cdbaixa)) << "gone";
}

TEST_F(Adiantamentos, DestinoUsadoRecusaEBaixaDeTituloNaoETransferencia) {
  novo(1, 10, 250);
  novo(2, 11, 100, 1);
  const TBaixa t = transferir(1, 2, 100);
  duplicata(5, 300);
  // This settles 30 of title 5 with the destination advance. Undoing the transfer would now delete
  // an advance that another settlement still names, so it must be refused.
  TBaixa uso;
  uso.cdduplicata = 5;
  uso.cdadntcliente = 2;
  uso.vlbaixa = uso.vlliquido = reais(30);
  uso.dtbaixa = dia(17);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(uso); });
  // The snapshot is taken after both settlements are in, so it shows that neither the refusal nor
  // the false answer below changed anything.
  const std::string antes = retratoDasTabelas(s->confire());
  EXPECT_EQ(recusa([&] { TModelAdntCliente::ExcluirTransferencia(t.cdbaixa); }),
            "Adiantamento destino 2 já foi utilizado.");
  EXPECT_EQ(retratoDasTabelas(s->confire()), antes);
  // A settlement that names no destination advance is not a transfer; the call answers false and
  // leaves it alone.
  EXPECT_FALSE(TModelAdntCliente::ExcluirTransferencia(uso.cdbaixa)) << "it settled a title";
  EXPECT_EQ(retratoDasTabelas(s->confire()), antes);
  semDiferencas();
}

TEST_F(Adiantamentos, AdiantamentosEmAberto) {
  novo(3, 10, 50);
  novo(1, 10, 20);
  novo(2, 11, 70);
  // Advance 1 keeps its row but has no balance left, so customer 10 is found through advance 3
  // alone.
  comMarca("update adntcliente set vlsaldo=0 where cdadntcliente=1");
  EXPECT_TRUE(TModelAdntCliente::ClientePossuiAdiantamento(1, 10));
  EXPECT_FALSE(TModelAdntCliente::ClientePossuiAdiantamento(1, 12));
  EXPECT_FALSE(TModelAdntCliente::ClientePossuiAdiantamento(1, 0));
  TadntclienteList lista;
  ASSERT_TRUE(TModelAdntCliente::ClientePossuiAdiantamento(1, 11, lista));
  ASSERT_EQ(lista.Count(), 1);
  EXPECT_EQ(lista[0].cdadntcliente, 2);
  EXPECT_EQ(lista[0].vlsaldo, reais(70));
  EXPECT_FALSE(TModelAdntfornecedor::fornecedorPossuiAdiantamento(1, 20));
  // A balance of one cent is offered, in the order of the codes.
  novo(5, 10, 0.01);
  // The list still holds customer 11's advance from the call above. A count of 2, for codes 3 and
  // 5, shows that it is replaced and not added to.
  ASSERT_TRUE(TModelAdntCliente::ClientePossuiAdiantamento(1, 10, lista));
  ASSERT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista[0].cdadntcliente, 3);
  EXPECT_EQ(lista[1].cdadntcliente, 5);
  // A settled title is never offered its customer's advances: nobody is asked.
  duplicata(7, 100);
  // Customer 10 does have open advances, so the false answer below can only come from the title's
  // status.
  comMarca("update duplicata set cdcliente=10, cdstduplicata=2 where cdduplicata=7");
  const std::size_t perguntas = s->person.messages().size();
  EXPECT_FALSE(TModelAdntCliente::check_adnt_cliente(7));
  EXPECT_EQ(s->person.messages().size(), perguntas);
}

// Advance 1 gets three settlements: its creation with 250, a transfer of 100 to advance 2 and a
// return of 20. Only the last two belong in the list.
TEST_F(Adiantamentos, ListaDeBaixasDoAdiantamento) {
  // The list shows the name of the destination's customer, so customer 11 needs a row of its own.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) values (1, 11, 'DOIS', 'DOIS', 'J')");
  TMovBancario entrada = movimento(1, dia(5), "C", 250, 13);
  novo(1, 10, 250);
  // The creation settlement carries the same move as the advance itself, while the return below
  // has a move of its own.
  exec("update adntcliente set cdmovbancario=:m where cdadntcliente=1", {{"m", entrada.cdmovbancario}});
  TBaixa criacao;
  criacao.cdmovbancario = entrada.cdmovbancario;
  criacao.cdadntcliente = 1;
  criacao.vlbaixa = criacao.vlliquido = reais(250);
  criacao.dtbaixa = dia(5);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(criacao); });
  novo(2, 11, 100, 1);
  transferir(1, 2, 100);
  TMovBancario estorno = movimento(1, dia(18), "D", 20, 201);
  TBaixa devolucao;
  devolucao.cdmovbancario = estorno.cdmovbancario;
  devolucao.cdadntcliente = 1;
  devolucao.vlbaixa = devolucao.vlliquido = reais(20);
  devolucao.dtbaixa = dia(18);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(devolucao); });
  semDiferencas();

  TControllerFinanceiroAdntCliente c;
  c.fadntcliente.cdempresa = 1;
  c.fadntcliente.cdadntcliente = 1;
  db::Query q(s->confire());
  q.open(c.MakesqlBaixa());
  ASSERT_EQ(q.recordCount(), 2) << "the transfer and the reversal, not the creation row";
  // ExibirAdiantamentoDestino looks at the query's current row, so the query must stand on the
  // transfer before the call.
  q.first();
  EXPECT_EQ(q.field("NMCLIENTE").asString(), "DOIS");
  EXPECT_TRUE(TControllerFinanceiroAdntCliente::ExibirAdiantamentoDestino(q));
  // The codes are read when MakesqlBaixa builds the statement. Advance 2 only received the
  // transfer, so it has no destination to show.
  c.fadntcliente.cdadntcliente = 2;
  db::Query vazio(s->confire());
  vazio.open(c.MakesqlBaixa());
  EXPECT_FALSE(TControllerFinanceiroAdntCliente::ExibirAdiantamentoDestino(vazio));
}

TEST_F(Adiantamentos, ExcluirTransferenciaFalhandoEmQualquerEscritaNaoGravaNada) {
  novo(1, 10, 250);
  novo(2, 11, 100, 1);
  const TBaixa t = transferir(1, 2, 100);
  // Installed after the advances and the transfer are in place, so that the setup's own writes are
  // not made to fail.
  instalarFalhas(s->confire());
  EXPECT_GE(falharCadaEscrita(s->confire(), [&] { EXPECT_TRUE(TModelAdntCliente::ExcluirTransferencia(t.cdbaixa)); }),
            3)
      << "the row, the destination and the source";
  // Once the failures are over the undo goes through a single time: a half-stored attempt would
  // leave other amounts here.
  EXPECT_EQ(adiantamento(1), "1 0.0000 250.0000");
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
