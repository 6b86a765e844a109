// A service order's life in its controller: the defaults of a new order, its
// first stage entry and number, the save-time checks its type drives, the
// revision number with its log and the revision copy.
#include "services/orders/controller/ordserv.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "services/orders/orm/ordserv.h"
#include "tests/services/orders/fixture.h"

namespace {

using namespace orvane::services;
using namespace orvane::testkit::ordserv;
namespace core = orvane::core;

// The tests share one session and one database, and what a test inserts stays for the next. Each
// test therefore works on codes of its own: types 3 and 4, orders 820 to 830, or order 901 with
// types 9 and 10. A new test needs free codes too.
class ControllerOrdserv : public Base {
 protected:
  // abrir comes first, because etapa and exec write through the session it creates. The codes come
  // back in the tests: employee 9, tied to user 1, is the attendant expected on a new order, and
  // customer 5 and equipment 6 are the ones the validation and revision tests type or copy.
  static void SetUpTestSuite() {
    abrir("ControllerOrdserv");
    etapa(21, "RECEPCAO", 5);
    exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario) values (1, 9, 'ANA', 1)");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 5, 'CLIENTE')");
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento) values (1, 6, 'IMPRESSORA')");
  }
  // The session outlives a test, so the messages recorded by the one before are dropped here.
  void SetUp() override { s->person.clear(); }
};

// Follows one order through its first save. Novo gives defaults and a key but leaves the number at
// 0; stage and number are set just before Insert, and the stage entry is made after it, from the
// order's key.
TEST_F(ControllerOrdserv, ANewOrderTakesItsTypesStartStageAndItsNumberAtTheFirstSave) {
  // Type 3 starts at stage 21. Type 4 gets a null stage, which the fallback below needs.
  tipo(3, 21);
  tipo(4);
  TOrdServ o;
  TControllerOrdserv::Novo(o);
  EXPECT_NE(o.cdordserv, 0);
  EXPECT_EQ(o.nuordserv, 0);
  EXPECT_EQ(o.cdtpordserv, 3);
  EXPECT_EQ(o.cdfuncionarioatendente, 9);
  EXPECT_EQ(o.cdstordserv, num("select cdstordserv from stordserv where cdempresa=1 and bonovo='S'"));
  EXPECT_EQ(o.cdprioridade, 1);
  // The date of the fixture's fixed clock, not the machine's.
  EXPECT_EQ(o.dtentrada, core::Date::fromCivil(2027, 3, 10));
  EXPECT_EQ(TControllerOrdserv::EtapaInicial(o.tpordserv), 21);
  TTPOrdserv semEtapa;
  // Type 4 has no stage of its own, so the answer is stage 1, not 0.
  semEtapa.Select(1, 4);
  EXPECT_EQ(TControllerOrdserv::EtapaInicial(semEtapa), 1);

  o.cdetapa = TControllerOrdserv::EtapaInicial(o.tpordserv);
  o.nuordserv = TControllerOrdserv::GerarNumero(o.tpordserv);
  o.Insert();
  // Returns the key of the new itetapa row, which the query below looks up. A repeated call finds
  // the order already entered and returns 0, so saving twice makes no second entry.
  const std::int32_t primeiro = TControllerOrdserv::GerarEtapaInicial(o.cdordserv, o.cdtpordserv);
  EXPECT_NE(primeiro, 0);
  EXPECT_EQ(TControllerOrdserv::GerarEtapaInicial(o.cdordserv, o.cdtpordserv), 0);  // one entry only
  EXPECT_EQ(num("select cdetapa from itetapa where cdempresa=1 and cditetapa=:i and dtfinal is null", {{"i", primeiro}}),
            21);
  EXPECT_GT(o.nuordserv, 0);
  // The second argument is the order left out of the search. Its own number is no clash for the
  // order itself, but it is one when asked for another key, as with cdordserv + 1 below.
  EXPECT_FALSE(TControllerOrdserv::NumeroEmUso(o.nuordserv, o.cdordserv));
  const std::int32_t seguinte = TControllerOrdserv::GerarNumero(o.tpordserv);
  EXPECT_GT(seguinte, o.nuordserv);
  EXPECT_TRUE(TControllerOrdserv::NumeroEmUso(o.nuordserv, o.cdordserv + 1));
}

// Each row makes one change to an order that passes and expects one refusal, compared by its exact
// text and by the field it names.
TEST_F(ControllerOrdserv, EveryCheckOfTheTypeIsRefusedWithItsTextAndField) {
  const char* obrig = " é um campo obrigatório.";
  // montar changes the type's switches, the order or the typed text; mensagem and campo are what
  // the refusal must carry.
  struct Caso {
    std::function<void(TTPOrdserv&, TOrdServ&, TOrdservDigitado&)> montar;
    std::string mensagem;
    const char* campo;
  };
  // Turns the person on and chooses its kind: with "C" the rows below are refused on the customer,
  // with "F" on the supplier.
  auto pessoa = [](TTPOrdserv& t, const char* tp) {
    t.bopessoa = "S";
    t.tpforncliente = tp;
  };
  // Equipment is refused in two ways under one field. Cleared typed text gives "equipamento",
  // while an order whose code is 0 although "6" is still typed gives "código do equipamento".
  // Typed codes 77, 78 and 79 are refused as missing from their tables, even where the type does
  // not make the field obligatory.
  const Caso casos[] = {
      {[](TTPOrdserv&, TOrdServ& o, TOrdservDigitado&) { o.cdstordserv = 0; }, std::string("status da ordem serviço") + obrig, "cdstordserv"},
      {[&](TTPOrdserv& t, TOrdServ&, TOrdservDigitado& d) { pessoa(t, "C"); t.boclienteobrigatorio = "S"; d.cdcliente.clear(); },
       std::string("código do cliente") + obrig, "cdcliente"},
      {[&](TTPOrdserv& t, TOrdServ&, TOrdservDigitado& d) { pessoa(t, "C"); d.cdcliente = "77"; },
       "Código 77 inexistente na tabela Cliente", "cdcliente"},
      {[&](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { pessoa(t, "F"); t.bofornecedorobrigatorio = "S"; },
       std::string("código do fornecedor") + obrig, "cdfornecedor"},
      {[&](TTPOrdserv& t, TOrdServ&, TOrdservDigitado& d) { pessoa(t, "F"); d.cdfornecedor = "78"; },
       "Código 78 inexistente na tabela Fornecedor", "cdfornecedor"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.bocontatoobrigatorio = "S"; }, std::string("Contato") + obrig, "cditcontcliente"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.bocondpagtoobrigatorio = "S"; },
       std::string("Condição de Pagamento") + obrig, "cdcondpagto"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.botpcobrancaobrigatorio = "S"; },
       std::string("Tipo de Cobrança") + obrig, "cdtpcobranca"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado& d) { t.boequipamento = t.boequipamentoobrigatorio = "S"; d.cdequipamento.clear(); },
       std::string("equipamento") + obrig, "cdequipamento"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado& d) { t.boequipamento = "S"; d.cdequipamento = "79"; },
       "Código 79 inexistente na tabela Equipamento", "cdequipamento"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.boequipamento = t.bonuserieobrigatorio = "S"; },
       "Nº de Série é um campo obrigatório.", "nuserie"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.boequipamento = t.bonupatrimonioobrigatorio = "S"; },
       "Nº de Patrimônio é um campo obrigatório.", "nupatrimonio"},
      {[](TTPOrdserv& t, TOrdServ& o, TOrdservDigitado&) { t.boprodutoinsercaoobrigatorio = "S"; o.itordserv.Clear(); },
       "Inserção de produto obrigatório na Ordem de Serviço.\rInsira um item antes de continuar.", "itordserv"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.bopreventregaobrigatorio = t.bodtpreventrega = "S"; },
       std::string("data previsão de entrega") + obrig, "dtpreventrega"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.bopreventregaobrigatorio = t.bohrpreventrega = "S"; },
       std::string("hora previsão de entrega") + obrig, "hrpreventrega"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.boprevorcamentoobrigatorio = t.bodtprevorcamento = "S"; },
       std::string("data previsão de orçamento") + obrig, "dtprevorcamento"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.boprevorcamentoobrigatorio = t.bohrprevorcamento = "S"; },
       std::string("hora previsão de orçamento") + obrig, "hrprevorcamento"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.botecnicoobrigatorio = "S"; },
       std::string("código do técnico") + obrig, "cdfuncionariotecnico"},
      {[](TTPOrdserv& t, TOrdServ& o, TOrdservDigitado&) { t.boatendenteobrigatorio = "S"; o.cdfuncionarioatendente = 0; },
       std::string("código do atendente") + obrig, "cdfuncionarioatendente"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.bovendedorobrigatorio = "S"; },
       std::string("código do vendedor") + obrig, "cdfuncionariovendedor"},
      {[](TTPOrdserv& t, TOrdServ& o, TOrdservDigitado&) { t.boequipamento = t.boequipamentoobrigatorio = "S"; o.cdequipamento = 0; },
       std::string("código do equipamento") + obrig, "cdequipamento"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.botpvoltagemobrigatorio = "S"; },
       std::string("Tipo Voltagem") + obrig, "cdtpvoltagem"},
      {[](TTPOrdserv& t, TOrdServ&, TOrdservDigitado&) { t.boqtdequipamentoobrigatorio = t.boequipamento = "S"; },
       std::string("número sequência do equipamento") + obrig, "nuseqequipamento"},
  };
  // Numbers the rows from 1 in the failure trace. The count of 23 at the end must change whenever
  // a row is added or removed.
  int linha = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE(++linha);
    // An order that passes every check, then the one change of the row.
    TTPOrdserv t;
    // Type, order and typed text are built anew for each row, so no change leaks into the next
    // one.
    TOrdServ o;
    o.cdstordserv = 1;
    o.cdfuncionarioatendente = 9;
    o.cdequipamento = 6;
    o.itordserv.New();
    // Customer 5 and equipment 6 exist; the supplier stays empty, which is why the row making it
    // obligatory has nothing to clear.
    TOrdservDigitado d{"5", "", "6"};
    // Proves the starting point is accepted, so the refusal that follows can come from the row's
    // change alone. If it throws, the test stops here.
    ASSERT_NO_THROW(TControllerOrdserv::ValidarOrdserv(o, t, d));
    k.montar(t, o, d);
    try {
      TControllerOrdserv::ValidarOrdserv(o, t, d);
      ADD_FAILURE() << "accepted";
    } catch (const core::ValidationError& e) {
      // Another kind of exception is not caught here and fails the test.
      EXPECT_EQ(e.what(), k.mensagem);
      EXPECT_EQ(e.field(), k.campo);
    }
  }
  EXPECT_EQ(linha, 23);
}

// Order 20 has revisions 21 and 22, so its next copy is 23.
TEST_F(ControllerOrdserv, ARevisionCopyFollowsTheHighestRevisionOfAnOrderEndingInZero) {
  // The last argument is the order's number, given apart from its key: key 820 carries number 20.
  ordem(820, 21, 0, 0, 20);
  ordem(821, 21, 0, 0, 21);
  ordem(822, 21, 0, 0, 22);
  // This link makes 821 and 822 revisions of 820; the number alone does not say so.
  exec("update ordserv set cdordservanterior=820 where cdempresa=1 and cdordserv in (821, 822)");
  exec("update ordserv set cdcliente=5, cdequipamento=6 where cdempresa=1 and cdordserv=820");
  TOrdServ nova;
  // Number 21 does not end in zero, so no copy is made from it and nova keeps its zeros.
  EXPECT_FALSE(TControllerOrdserv::PrepararRevisao(821, nova));
  EXPECT_EQ(nova.cdordservanterior, 0);
  EXPECT_EQ(nova.nuordserv, 0);
  ASSERT_TRUE(TControllerOrdserv::PrepararRevisao(820, nova));
  EXPECT_EQ(nova.nuordserv, 23);
  EXPECT_EQ(nova.cdordservanterior, 820);
  EXPECT_EQ(nova.cdcliente, 5);
  EXPECT_EQ(nova.cdequipamento, 6);
  // No order points back to 830, so the copy takes 30 + 1.
  ordem(830, 21, 0, 0, 30);
  ASSERT_TRUE(TControllerOrdserv::PrepararRevisao(830, nova));
  EXPECT_EQ(nova.nuordserv, 31);  // no revision yet
}

// Type 9 numbers its revisions and type 10 does not; order 901 starts with the first and is moved
// to the second at the end.
TEST_F(ControllerOrdserv, AnAcceptedRevisionNumberLogsTheChangesAsJson) {
  exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, bonurevisao) values (1, 9, 'REVISAO', 'S')");
  exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, bonurevisao) values (1, 10, 'SEM', 'N')");
  ordem(901, 21, 0, 9);
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv, nmitordserv, qtitem, vltotal) values (1, 9011, 901, "
       "'CABO', 1, 10)");
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv, nmitordserv, qtitem, vltotal) values (1, 9012, 901, "
       "'FONTE', 1, 20)");
  auto revisoes = [&] { return num("select count(*) from ordservrevisao where cdempresa=1 and cdordserv=901"); };

  // Each round uses a new controller that reads the order again, so the second starts from the
  // number the first one left.
  for (int sessao = 0; sessao < 2; ++sessao) {
    SCOPED_TRACE(sessao);
    TControllerOrdserv c;
    // dados and tela both start from the stored order; the edits below go to tela. The items are
    // read separately, by Ler.
    c.dados().Select(1, 901);
    c.dados().itordserv.Ler(901);
    c.tela().Select(1, 901);
    c.tela().itordserv.Ler(901);
    // The number before the change. The log row is stored under it, while the order moves on to
    // antes + 1.
    const std::int32_t antes = c.dados().nurevisao;
    c.tela().dsobservacao = "nova observação " + std::to_string(sessao);
    // The item at index 1 is 9012, stored with 20 and shown here with 25. Item 9011 is left alone,
    // so the log must not list it.
    c.tela().itordserv[1].vltotal = core::Currency::parse("25");
    c.CopiarObjetoAuxiliar();
    c.CopiarObjetoAuxiliar();  // a second save of the form copies afresh
    EXPECT_EQ(c.auxiliar().itordserv.Count(), 2);

    // Declining leaves the log as it was: no row in the first round, one in the second.
    s->person.answer(core::ButtonNo);
    EXPECT_FALSE(c.GerarNumeroRevisao());
    EXPECT_EQ(revisoes(), sessao);
    s->person.answer(core::ButtonYes);
    ASSERT_TRUE(c.GerarNumeroRevisao());
    // Called after the number is accepted; the order and the log are checked once both calls are
    // done.
    c.GerarJsonRevisao();
    EXPECT_EQ(num("select nurevisao from ordserv where cdempresa=1 and cdordserv=901"), antes + 1);
    EXPECT_EQ(revisoes(), sessao + 1);

    const nlohmann::json j = nlohmann::json::parse(
        str("select dsrevisao from ordservrevisao where cdempresa=1 and cdordserv=901 and nurevisao=:n", {{"n", antes}}));
    // Codes are written to the JSON as text, hence "901" and not 901.
    EXPECT_EQ(j.at("ordserv").at("cdordserv"), "901");
    EXPECT_TRUE(j.at("ordserv").contains("dsobservacao"));
    ASSERT_EQ(j.at("itordserv").size(), 1u);  // the unchanged item is left out
    EXPECT_EQ(j.at("itordserv")[0].at("cditordserv"), "9012");
    EXPECT_TRUE(j.at("itordserv")[0].contains("vltotal"));
  }

  // A type that does not ask: no question, no number, no row.
  exec("update ordserv set cdtpordserv=10 where cdempresa=1 and cdordserv=901");
  TControllerOrdserv c;
  c.tela().Select(1, 901);
  // Cleared first, so an empty list afterwards proves that no question was put.
  s->person.clear();
  EXPECT_FALSE(c.GerarNumeroRevisao());
  EXPECT_TRUE(s->person.messages().empty());
}

}  // namespace
