// The quotation form offscreen over a real database copy: the save's type
// checks, the revision question, the fully approved quotation, the status
// menu's decline; the header rules (the customer's ICMS rate, the days to
// delivery, the payment lines after the save, the customer's note); the
// item rules (multiple, maximum discount with its approval, promotional
// limit, ICMS reduction); the production cost (drawing weights, roundings,
// the product structure per unit of the multiplier); and "Gerar Pedido".
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/classe/senha.h"
#include "app/rotina/datahora.h"
#include "app/view/formularios.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/orders/view/pedido.h"
#include "sales/orders/view/registro.h"
#include "sales/quotations/controller/form_orcamento.h"
#include "sales/quotations/controller/gerarpedido.h"
#include "sales/quotations/view/dialogos_orcamento.h"
#include "sales/quotations/view/detalheorcamento.h"
#include "sales/quotations/view/orcamento.h"
#include "sales/quotations/controller/detalheorcamento.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using orvane::core::Date;
using orvane::sales::view::TfrmOrcamento;
using State = db::Dataset::State;

class RoteiroOrcamento : public ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  int mostrados = 0;
  int executar(QDialog& d) override {
    ++mostrados;
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class FormularioOrcamento : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&roteiro);
    orvane::sales::view::registerForms();
    // Signatures are asked of the person as login and password.
    orvane::sales::setAssinatura(nullptr);
    exec("update empresa set cdtpregime=3, cduf=35 where cdempresa=1");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bodescontopromocional) values "
         "(1, 1, 'MERCADORIA', 'S', 'N')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bodescontopromocional) values "
         "(1, 2, 'PROMOCAO', 'S', 'S')");
    orvane::stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
    produto(1, 1, 10);
    produto(2, 1, 5);
    produto(3, 1, 20);
    produto(4, 2, 100);
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite) values (1, 1, 'CLIENTE UM', 0)");
    exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar, bodesconto, botpag) values "
         "(1, 1, 'COMERCIAL', 'S', 'S', 'N')");
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) values (1, 1, 'A VISTA', 1)");
    exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 1, 0)");
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    orvane::sales::setDeclinarOrcamento(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  void produto(int cd, int tipo, double preco) {
    exec("insert into produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, vlvenda, qtestoque, "
         "cdtpitem, cdorigem, nuclfiscal, cdgrupo, cdunidade, boorcamento) values (1, :c, :d, :n, 'S', :t, :v, 100, '00', "
         "'0', '84818099', 1, 1, 'S')",
         {{"c", cd}, {"d", std::to_string(cd)}, {"n", "PRODUTO " + std::to_string(cd)}, {"t", tipo}, {"v", preco}});
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  void novo(TfrmOrcamento& f) {
    executar(f, "actnovo");
    ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
    f.qry().field("cdcliente").setInt64(1);
    f.qry().field("cdcondpagto").setInt64(1);
  }
  void item(TfrmOrcamento& f, const char* produto, double qt) {
    db::Query& i = f.qrydetail();
    i.append();
    i.field("cddigitado").setString(produto);
    i.field("qtitem").setDouble(qt);
    i.post();
  }
  std::string salvar(TfrmOrcamento& f) {
    const std::size_t antes = person.messages().size();
    executar(f, "actsalvar");
    return person.messages().size() > antes ? ultima() : "";
  }
  static std::string recusa(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  RoteiroOrcamento roteiro;
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(FormularioOrcamento, TheSaveFollowsTheTypeAndAsksTheRevisionOnlyWhenTheTypeNumbersThem) {
  TfrmOrcamento form;
  form.show();
  novo(form);
  EXPECT_EQ(salvar(form), "Preenchimento dos produtos do Orçamento obrigatório!");
  EXPECT_EQ(form.qry().state(), State::Insert);
  EXPECT_EQ(getInt("select count(*) from orcamento"), 0);

  // A type for a main product saves without items.
  exec("update tporcamento set boproduto='S' where cdtporcamento=1");
  form.regras().ftela.Ftela.tporcamento.boproduto = "S";
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(form.qry().state(), State::Browse);
  ASSERT_EQ(getInt("select count(*) from orcamento"), 1);
  const std::int64_t cd = getInt("select cdorcamento from orcamento");

  // Without the type's revision flag nothing is asked and no revision row is written.
  executar(form, "acteditar");
  item(form, "1", 2);
  const std::size_t perguntas = person.messages().size();
  EXPECT_EQ(salvar(form), "");
  for (std::size_t k = perguntas; k < person.messages().size(); ++k)
    EXPECT_NE(person.messages()[k].text, "Gerar número de revisão?");
  EXPECT_EQ(getInt("select count(*) from orcamentorevisao"), 0);
  EXPECT_EQ(getStr("select cast(vltotal as varchar(20)) from orcamento"), "20.0000");

  exec("update tporcamento set bonurevisao='S' where cdtporcamento=1");
  form.Abrir(cd);
  executar(form, "acteditar");
  form.qrydetail().edit();
  form.qrydetail().field("qtitem").setDouble(3);
  form.qrydetail().post();
  person.answer(orvane::core::ButtonYes);
  EXPECT_EQ(salvar(form), "Gerar número de revisão?");
  EXPECT_EQ(getInt("select nurevisao from orcamento"), 1);
  EXPECT_EQ(getInt("select count(*) from orcamentorevisao where nurevisao=0"), 1);
  EXPECT_NE(getStr("select dsrevisao from orcamentorevisao"), "");

  // No keeps the number.
  executar(form, "acteditar");
  person.answer(orvane::core::ButtonNo);
  EXPECT_EQ(salvar(form), "Gerar número de revisão?");
  EXPECT_EQ(getInt("select nurevisao from orcamento"), 1);
}

TEST_F(FormularioOrcamento, AFullyApprovedQuotationOpensWithEditAndDeleteDisabled) {
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  form.Abrir(cd);
  EXPECT_TRUE(form.findChild<QAction*>("acteditar")->isEnabled());
  exec("update itorcamento set qtaprovado=qtitem");
  form.Abrir(cd);
  EXPECT_FALSE(form.findChild<QAction*>("acteditar")->isEnabled());
  EXPECT_FALSE(form.findChild<QAction*>("actexcluir")->isEnabled());
}

TEST_F(FormularioOrcamento, CanceladoGoesThroughTheDeclineDialogAndItsCancelChangesNothing) {
  exec("insert into storcamento (cdempresa, cdstorcamento, nmstorcamento, boativar, nuordem) values "
       "(1, 50, 'CANCELADO', 'S', 50)");
  exec("insert into tpdeclinarorcamento (cdempresa, cdtpdeclinarorcamento, nmtpdeclinarorcamento, boativo) values "
       "(1, 1, 'PRECO', 'S')");
  exec("insert into tpdeclinarorcamento (cdempresa, cdtpdeclinarorcamento, nmtpdeclinarorcamento, boativo) values "
       "(1, 2, 'PRAZO', 'S')");
  exec("insert into tpdeclinarorcamento (cdempresa, cdtpdeclinarorcamento, nmtpdeclinarorcamento, boativo) values "
       "(1, 3, 'ANTIGO', 'N')");
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 1);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  form.Abrir(cd);
  QAction* cancelado = form.findChild<QAction*>("actmudarstatus50");
  ASSERT_NE(cancelado, nullptr);

  roteiro.passos = [](QDialog&) { return QDialog::Rejected; };
  cancelado->trigger();
  EXPECT_EQ(roteiro.mostrados, 1);
  EXPECT_EQ(getInt("select cdstorcamento from orcamento"), 1);
  EXPECT_EQ(getInt("select count(*) from declinarorcamento"), 0);

  roteiro.passos = [](QDialog& d) {
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  cancelado->trigger();
  EXPECT_EQ(getInt("select cdstorcamento from orcamento"), 50);
  EXPECT_EQ(getInt("select count(*) from declinarorcamento where dtemissao is not null"), 1);
  EXPECT_EQ(getInt("select count(*) from itdeclinarorcamento where boresposta='S'"), 2);
  EXPECT_EQ(getInt("select count(*) from hstorcamento where cdstorcamento=50"), 1);
  EXPECT_EQ(form.qry().field("cdstorcamento").asInt64(), 50);

  // Shown read-only for a quotation never declined: nothing is created.
  exec("delete from itdeclinarorcamento");
  exec("delete from declinarorcamento");
  executar(form, "actexibirmotivodeclinarorcamento");
  EXPECT_EQ(getInt("select count(*) from declinarorcamento"), 0);
}

TEST_F(FormularioOrcamento, HeaderRulesOfTheCustomerAndTheDates) {
  exec("update uf set alicms=12 where cduf=31");
  exec("update uf set alicms=17 where cduf=35");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdtpclientecompra) values (1, 2, 'FORA', 31, 1)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdtpclientecompra) values (1, 3, 'DENTRO', 35, 1)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdtpclientecompra) values (1, 4, 'OUTRO', 31, 2)");
  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& q = form.qry();
  struct Caso {
    int cliente;
    double alicms;
  };
  for (Caso c : {Caso{2, 18}, Caso{3, 17}, Caso{4, 12}}) {
    q.field("cdcliente").setInt64(c.cliente);
    EXPECT_DOUBLE_EQ(q.field("alicms").asDouble(), c.alicms) << c.cliente;
  }
  q.field("dtemissao").setDate(Date::fromCivil(2026, 1, 1));
  q.field("dtprventrega").setDate(Date(Date::fromCivil(2026, 1, 1).dateTime().addDays(1200)));
  EXPECT_EQ(q.field("nudias").asInt64(), 1200);
  q.field("nudias").setInt64(10);
  EXPECT_EQ(q.field("dtprventrega").asDate(), Date::fromCivil(2026, 1, 11));
}

TEST_F(FormularioOrcamento, TheCustomersNoteIsAppendedOnceAndPaymentLinesAreRebuiltOnlyWhenTheyDiffer) {
  exec("update tporcamento set bodsobservacaocliente='S' where cdtporcamento=1");
  exec("update cliente set dsobservacao='PAGA EM DIA', cdtpag=1 where cdcliente=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  ASSERT_EQ(salvar(form), "");
  const std::string nota = "Observação do Cliente: (PAGA EM DIA)\r";
  EXPECT_EQ(getStr("select dsobservacao from orcamento"), nota);
  ASSERT_EQ(getInt("select count(*) from orcamentotpag"), 1);
  EXPECT_EQ(getStr("select cast(sum(vlorcamentotpag) as varchar(20)) from orcamentotpag"), "20.0000");
  const std::int64_t linha = getInt("select cdorcamentotpag from orcamentotpag");
  // Lines that add up to the total stay as they are.
  EXPECT_FALSE(form.regras().ConferirParcelas());
  EXPECT_EQ(getInt("select cdorcamentotpag from orcamentotpag"), linha);
  // A stored sum that differs is rebuilt in one step.
  exec("update orcamentotpag set vlorcamentotpag=5");
  EXPECT_TRUE(form.regras().ConferirParcelas());
  EXPECT_EQ(getStr("select cast(sum(vlorcamentotpag) as varchar(20)) from orcamentotpag"), "20.0000");
  EXPECT_EQ(getInt("select count(*) from orcamentotpag"), 1);
  EXPECT_NE(getInt("select cdorcamentotpag from orcamentotpag"), linha);
  // Saving again does not append the note a second time.
  executar(form, "acteditar");
  ASSERT_EQ(salvar(form), "");
  EXPECT_EQ(getStr("select dsobservacao from orcamento"), nota);
}

TEST_F(FormularioOrcamento, ItemRulesOfMultipleDiscountAndIcms) {
  exec("update produto set qtmultiplo=3 where cdproduto=2");
  exec("update produto set prdescontomaximo=10 where cdproduto in (1, 4)");
  exec("update tporcamento set boitemdescontomaximo='S' where cdtporcamento=1");
  exec("insert into descontopromocional (cdempresa, cddescontopromocional, cdproduto, prdesconto, dtinicio, dttermino) "
       "values (1, 1, 4, 15, '2000-01-01', '2100-01-01')");
  // User 20 approves discounts (internal process 9).
  exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
       "(20, 'GERENTE', :s, 'A', 'GERENTE', current_date)",
       {{"s", orvane::app::TSenha::encriptarsenha("Gerente-1")}});
  exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao, vlinicio, vlfim) "
       "values (1, 9, 9, 'DESCONTO', 0, 0)");
  exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, 9, 20)");
  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& i = form.qrydetail();

  // Multiple 3: the product brings 3; 4 is refused, 6 accepted.
  i.append();
  i.field("cddigitado").setString("2");
  EXPECT_DOUBLE_EQ(i.field("qtitem").asDouble(), 3);
  EXPECT_EQ(recusa([&] { i.field("qtitem").setDouble(4); }), "Prencher produto com quantidade de múltiplo de 3.");
  EXPECT_EQ(recusa([&] { i.field("qtitem").setDouble(6); }), "");
  i.post();

  // Maximum 10: 10 goes through, 12 asks the approver, 11 then asks nothing.
  i.append();
  i.field("cddigitado").setString("1");
  i.field("qtitem").setDouble(10);
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(10); }), "");
  person.answerText("GERENTE");
  person.answerText("Gerente-1");
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(12); }), "");
  EXPECT_EQ(i.field("cdusuariodesconto").asInt64(), 20);
  EXPECT_DOUBLE_EQ(i.field("prdescontoaprovado").asDouble(), 12);
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(11); }), "");
  EXPECT_EQ(i.field("vldesconto").asCurrency(), orvane::core::Currency::fromDouble(11));

  // ICMS reduction: none takes the whole total, 100 leaves no base.
  i.field("alicms").setDouble(18);
  EXPECT_EQ(i.field("vlicms").asCurrency(), orvane::core::Currency::fromDouble(18));
  i.field("alicmsred").setDouble(100);
  EXPECT_TRUE(i.field("vlicms").asCurrency().isZero());
  i.post();

  // Promotional 15 on a maximum of 10: 15 accepted, 16 refused.
  i.append();
  i.field("cddigitado").setString("4");
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(15); }), "");
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(16); }),
            "Valor do desconto não pode ser maior que a porcentagem de desconto PROMOCIONAL permitido para o produto "
            "(15,000 %).");
  i.cancel();
}

TEST_F(FormularioOrcamento, ProductionCostWeightsRoundingsAndTheStructurePerUnitOfTheMultiplier) {
  exec("update tporcamento set bocalculo='S', boproduto='N' where cdtporcamento=1");
  // Product 3 is made of products 1 (10.00) and 2 (5.00), one of each per piece.
  exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, cddigitado, qtitem) "
       "values (1, 1, 3, 1, '1', 1)");
  exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, cddigitado, qtitem) "
       "values (1, 2, 3, 2, '2', 1)");
  struct Caso {
    const char* bocaldeiraria;
    double qtmaterial;
    double total1, total2;
  };
  for (Caso c : {Caso{"N", 1, 10, 5}, Caso{"S", 3, 30, 15}}) {
    exec("update tporcamento set bocaldeiraria=:b where cdtporcamento=1", {{"b", std::string(c.bocaldeiraria)}});
    TfrmOrcamento form;
    form.show();
    novo(form);
    db::Query& i = form.qrydetail();
    i.append();
    i.field("qtitem").setDouble(3);
    i.field("cddigitado").setString("3");
    db::Query& m = form.qryitorcamentomaterial();
    ASSERT_EQ(m.recordCount(), 2) << c.bocaldeiraria;
    m.first();
    EXPECT_DOUBLE_EQ(m.field("qtitem").asDouble(), c.qtmaterial) << c.bocaldeiraria;
    EXPECT_EQ(m.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(c.total1)) << c.bocaldeiraria;
    m.next();
    EXPECT_EQ(m.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(c.total2)) << c.bocaldeiraria;
    EXPECT_EQ(i.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(15)) << c.bocaldeiraria;
    EXPECT_EQ(i.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(45)) << c.bocaldeiraria;
    form.controlador().Cancelar(false);
  }

  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& i = form.qrydetail();
  i.append();
  i.field("cddigitado").setString("1");
  i.field("qtitem").setDouble(10);
  // The item totals cut at the third decimal, then round that digit half up.
  struct Total {
    double unitario, qt;
    double total;
  };
  for (Total t : {Total{1.2345, 3, 3.70}, Total{0.823, 3, 2.47}}) {
    i.field("vlunitario").setCurrency(orvane::core::Currency::fromDouble(t.unitario));
    i.field("qtitem").setDouble(t.qt);
    form.regras().CalcularTotaisItem();
    EXPECT_EQ(i.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(t.total)) << t.unitario;
  }
  i.field("qtitem").setDouble(10);
  i.post();
  db::Query& d = form.qryitorcamentodesenho();
  for (double peso : {2.5, 1.5}) {
    d.append();
    d.field("dsdesenho").setString("D-" + std::to_string(static_cast<int>(peso * 10)));
    d.field("nurevisao").setInt64(0);
    d.field("qtpeso").setDouble(peso);
    d.post();
  }
  EXPECT_DOUBLE_EQ(i.field("qtpesop").asDouble(), 4);
  EXPECT_DOUBLE_EQ(i.field("qtpeso").asDouble(), 40);
}

TEST_F(FormularioOrcamento, GerarPedidoOffersTheEligibleItemsAndStoresTheChosenOnesInSequence) {
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bocondpagto, boativar, boorcamento) values "
       "(1, 1, 'VENDA', 'S', 'S', 'S')");
  exec("update produto set bopedido='S', qtdisponivel=100, qtpedido=0, qttransporte=0, qttransportedisponivel=100");
  exec("update cliente set cdtpag=1 where cdcliente=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  item(form, "2", 1);
  item(form, "3", 4);
  item(form, "1", 5);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  // Sequences 3, 1, 2 for the first three; the fourth fully approved.
  exec("update itorcamento set nusequencia=3 where cdproduto=1 and qtitem=2");
  exec("update itorcamento set nusequencia=1 where cdproduto=2");
  exec("update itorcamento set nusequencia=2 where cdproduto=3");
  exec("update itorcamento set nusequencia=4, qtaprovado=5 where cdproduto=1 and qtitem=5");

  orvane::sales::TGerarPedidoOrcamento g;
  EXPECT_EQ(g.Preparar("pedido", static_cast<std::int32_t>(cd)), 1) << "the single type is chosen";
  EXPECT_EQ(g.mtb.recordCount(), 3) << "the approved item is not offered";
  g.Previsao("amanhã");
  const Date amanha(orvane::app::TXDataHora::DtBanco().dateTime().addDays(1));
  for (g.mtb.first(); !g.mtb.eof(); g.mtb.next()) EXPECT_EQ(g.mtb.field("dtprventrega").asDate(), amanha);
  EXPECT_EQ(recusa([&] { g.Previsao("ontem"); }), "Data de previsão de entrega não pode ser menor do que data atual.");
  orvane::sales::TGerarPedidoOrcamento um;
  um.Preparar("pedido", static_cast<std::int32_t>(cd));
  while (um.mtb.recordCount() > 1) um.ExcluirLinha();
  EXPECT_EQ(recusa([&] { um.ExcluirLinha(); }), "É necessário que exista ao menos um ítem para continuar.");
  um.Selecionar('N');
  EXPECT_EQ(recusa([&] { um.Confirmar(1, ""); }), "Seleção de algum produto é obrigatório!");

  // Through the dialog and the sales-order form.
  orvane::sales::view::TfrmPedido pedido;
  pedido.show();
  form.Abrir(cd);
  ASSERT_TRUE(form.findChild<QAction*>("actgerarpedido")->isEnabled());
  roteiro.passos = [](QDialog& d) {
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  executar(form, "actgerarpedido");
  ASSERT_EQ(getInt("select count(*) from pedido"), 1) << ultima();
  db::Query it(conn);
  it.setSql("select p.cdproduto from itpedido p order by p.cditpedido");
  it.open();
  std::vector<std::int64_t> produtos;
  for (it.first(); !it.eof(); it.next()) produtos.push_back(it.field("cdproduto").asInt64());
  EXPECT_EQ(produtos, (std::vector<std::int64_t>{2, 3, 1}));
  EXPECT_EQ(pedido.qry().field("cdorcamento").asInt64(), cd) << "the order is open in its form";

  // The quotation's "Consulta" lists the order's lines and opens the order.
  form.findChild<QAction*>("actconsultapedido")->trigger();
  EXPECT_EQ(form.qryconsulta().recordCount(), 3);
  const std::int64_t cdpedido = getInt("select cdpedido from pedido");
  EXPECT_EQ(form.AbrirEmConsulta("nupedido"), (std::pair<std::string, std::int64_t>{"pedido", cdpedido}));
  EXPECT_EQ(form.AbrirEmConsulta("nmproduto").first, "");
  form.findChild<QAction*>("actconsultasaida")->trigger();
  EXPECT_EQ(form.qryconsulta().recordCount(), 0);
  // An "Exibir" toggle shows its columns.
  form.findChild<QAction*>("actexibirdesconto")->trigger();
  for (const auto& c : form.tbv().columns())
    if (c.field == "prdesconto" || c.field == "vldesconto") EXPECT_TRUE(c.visible) << c.field;
}

// An item of a production-cost quotation stored with one material row.
class DetalheOrcamento : public FormularioOrcamento {
 protected:
  void SetUp() override {
    FormularioOrcamento::SetUp();
    exec("update tporcamento set bocalculo='S', boitemcusto='S', prmarkuplucro=0 where cdtporcamento=1");
    exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, dtemissao, vltotal, "
         "vlproduto) values (1, 1, 1, 1, 1, current_date, 0, 0)");
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
         "vlunitario, vltotal, cdstitorcamento, prlucro) values (1, 1, 1, 3, '3', 1, 0, 0, 0, 1, 0)");
    exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, "
         "qtitem, vlunitario, vltotal, nufator, vlfinal) values (1, 1, 1, 1, '1', 1, 10, 10, 1, 10)");
  }
  orvane::sales::TparamDetalheOrcamento param(bool editar = true) {
    orvane::sales::TparamDetalheOrcamento p;
    p.boeditar = editar;
    p.cditorcamento = 1;
    p.cdtporcamento = 1;
    return p;
  }
};

TEST_F(DetalheOrcamento, RoundingsOfMaterialsAndTheIcmsBaseReduction) {
  orvane::sales::TControllerDetalheOrcamento d(param());
  d.Abrir();
  ASSERT_TRUE(d.editando());
  db::Query& m = d.qryitorcamentomaterial;
  struct Caso {
    double qt, unitario, total;
  };
  for (Caso c : {Caso{1.2345, 3.00, 3.70}, Caso{0.823, 3, 2.47}}) {
    m.edit();
    m.field("vlunitario").setCurrency(orvane::core::Currency::fromDouble(c.unitario));
    m.field("qtitem").setDouble(c.qt);
    EXPECT_EQ(m.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(c.total)) << c.qt;
    m.post();
  }
  exec("update tporcamento set bocalculo='N' where cdtporcamento=1");
  orvane::sales::TControllerDetalheOrcamento sem(param());
  sem.Abrir();
  db::Query& i = sem.qrydetail;
  i.field("vltotal").setCurrency(orvane::core::Currency::fromDouble(100));
  i.field("alicmsred").setDouble(41.176);
  i.field("alicms").setDouble(50);
  EXPECT_EQ(i.field("vlicms").asCurrency(), orvane::core::Currency::fromDouble(29.41)) << "base 58.82";
}

TEST_F(DetalheOrcamento, AnApprovedItemOpensViewOnlyOutsideProcess14) {
  exec("update itorcamento set qtaprovado=1");
  exec("update tporcamento set boitematendidoalterar='S' where cdtporcamento=1");
  orvane::sales::TControllerDetalheOrcamento d(param());
  d.Abrir();
  EXPECT_FALSE(d.editando());
  EXPECT_FALSE(d.Confirmar()) << "a view-only dialog writes nothing";
  // Listed by the approval rule of process 14, the same user edits it.
  exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao, vlinicio, vlfim) "
       "values (1, 14, 14, 'EXIBIR', 0, 0)");
  exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, 14, 1)");
  orvane::sales::TControllerDetalheOrcamento e(param());
  e.Abrir();
  EXPECT_TRUE(e.editando());
  // Without the form's edit, view-only whatever the item.
  exec("update itorcamento set qtaprovado=0");
  orvane::sales::TControllerDetalheOrcamento f(param(false));
  f.Abrir();
  EXPECT_FALSE(f.editando());
}

TEST_F(DetalheOrcamento, OkWritesInOneStepRefusesAnInactiveEquipmentAndKeepsTheEditsOfAFailedWrite) {
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar, vlpreparacao, vloperacao) "
       "values (1, 1, 'TORNO', 'S', 10, 20)");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar, vlpreparacao, vloperacao) "
       "values (1, 2, 'PRENSA', 'N', 10, 20)");
  orvane::sales::view::Tfrmdlgdetalheorcamento dlg(param());
  orvane::sales::TControllerDetalheOrcamento& d = dlg.regras();
  ASSERT_TRUE(d.editando());
  db::Query& r = d.qryitorcamentorecurso;
  r.append();
  EXPECT_EQ(recusa([&] { r.field("cdtpequipamento").setInt64(2); }), "Tipo de equipamento PRENSA está desativado.");
  r.field("cdtpequipamento").setInt64(1);
  r.field("qtoperacao").setDouble(2);
  r.post();
  EXPECT_EQ(r.field("vltotaloperacao").asCurrency(), orvane::core::Currency::fromDouble(40));
  // A row whose type was switched off since: OK stops with the message.
  exec("update tpequipamento set boativar='N' where cdtpequipamento=1");
  r.edit();
  r.field("boativar").setString("N");
  r.post();
  EXPECT_EQ(recusa([&] { d.Confirmar(); }), "Tipo de Equipamento 1 - TORNO\restá desativado.");
  r.edit();
  r.field("boativar").setString("S");
  r.post();
  // A write the database refuses: the dialog keeps the edits and answers false.
  exec("alter table itorcamentomaterial add constraint ck_teste_material check (vlunitario < 1000)");
  db::Query& m = d.qryitorcamentomaterial;
  m.edit();
  m.field("vlunitario").setCurrency(orvane::core::Currency::fromDouble(5000));
  m.post();
  dlg.show();
  QPushButton* ok = dlg.findChild<QPushButton*>("btnok");
  ok->click();
  EXPECT_FALSE(dlg.gravado());
  EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open with the error";
  EXPECT_EQ(m.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(5000));
  EXPECT_EQ(getInt("select count(*) from itorcamentorecurso"), 0);
  exec("alter table itorcamentomaterial drop constraint ck_teste_material");
  ok->click();
  EXPECT_TRUE(dlg.gravado());
  EXPECT_EQ(getInt("select count(*) from itorcamentorecurso"), 1);
  EXPECT_EQ(getStr("select cast(vlunitario as varchar(20)) from itorcamentomaterial"), "5000.0000");
}

TEST_F(DetalheOrcamento, TheMarkupPricesTheItemFromItsRowsAndThePiesLeaveOutZeroSlices) {
  orvane::sales::view::Tfrmdlgdetalheorcamento dlg(param());
  orvane::sales::TControllerDetalheOrcamento& d = dlg.regras();
  EXPECT_EQ(d.qrydetail.field("vlmaterialp").asCurrency(), orvane::core::Currency::fromDouble(10));
  EXPECT_GT(d.qrydetail.field("vlunitario").asCurrency(), orvane::core::Currency());
  dlg.show();
  auto* pgc = dlg.findChild<QTabWidget*>("pgc");
  pgc->setCurrentWidget(dlg.findChild<QWidget*>("tbscomposicaocusto"));
  db::Dataset& pizza = dlg.graficos().dcpizzapeca;
  ASSERT_EQ(pizza.recordCount(), 1) << "only the material has a value";
  pizza.first();
  EXPECT_EQ(pizza.field("nome").asString(), "Material R$ 10,00");
}

TEST_F(FormularioOrcamento, ItemActionsOfTheSavedQuotation) {
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  item(form, "2", 1);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  form.Abrir(cd);
  orvane::sales::TControllerFormOrcamento& r = form.regras();
  const std::int64_t i1 = getInt("select cditorcamento from itorcamento where cdproduto=1");
  const std::int64_t i2 = getInt("select cditorcamento from itorcamento where cdproduto=2");

  // Declining: offered only for an open item without approved quantity.
  struct Caso {
    int status;
    double aprovado;
    bool declinar, reabrir;
  };
  for (Caso c : {Caso{1, 0, true, false}, Caso{1, 1, false, false}, Caso{2, 0, false, false}, Caso{4, 0, false, true}}) {
    exec("update itorcamento set cdstitorcamento=:s, qtaprovado=:a where cditorcamento=:i",
         {{"s", c.status}, {"a", c.aprovado}, {"i", i1}});
    form.Abrir(cd);
    ASSERT_TRUE(form.qrydetail().locate("cditorcamento", i1));
    const auto e = r.AcoesItem();
    EXPECT_EQ(e.declinar, c.declinar) << c.status << " " << c.aprovado;
    EXPECT_EQ(e.reabrir, c.reabrir) << c.status << " " << c.aprovado;
  }
  exec("update itorcamento set cdstitorcamento=1, qtaprovado=0");
  form.Abrir(cd);
  EXPECT_TRUE(r.MudarStatusItens({i1, i2}, 4));
  EXPECT_EQ(getInt("select count(*) from itorcamento where cdstitorcamento=4"), 2);
  EXPECT_FALSE(r.MudarStatusItens({i1, i2}, 4)) << "all declined already: nothing to do";
  EXPECT_TRUE(r.MudarStatusItens({i1}, 1));
  EXPECT_EQ(getInt("select cdstitorcamento from itorcamento where cditorcamento=:i", {{"i", i1}}), 1);

  // The ICMS rate every selected item has already changes nothing. (The
  // rate change writes items of types that compute their cost.)
  exec("update tporcamento set boitemcusto='S' where cdtporcamento=1");
  exec("update itorcamento set alicms=18");
  form.Abrir(cd);
  person.answerText("18");
  EXPECT_FALSE(r.AlterarAliquotaIcms({i1}));
  person.answerText("12");
  EXPECT_TRUE(r.AlterarAliquotaIcms({i1}));
  EXPECT_EQ(getInt("select cast(alicms as integer) from itorcamento where cditorcamento=:i", {{"i", i1}}), 12);

  // The product swap keeps the prices.
  ASSERT_TRUE(form.qrydetail().locate("cditorcamento", i1));
  const std::string preco = getStr("select cast(vlunitario as varchar(20)) from itorcamento where cditorcamento=:i",
                                   {{"i", i1}});
  EXPECT_TRUE(r.SubstituirProduto(3));
  EXPECT_EQ(getInt("select cdproduto from itorcamento where cditorcamento=:i", {{"i", i1}}), 3);
  EXPECT_EQ(getStr("select cddigitado from itorcamento where cditorcamento=:i", {{"i", i1}}), "3");
  EXPECT_EQ(getStr("select cast(vlunitario as varchar(20)) from itorcamento where cditorcamento=:i", {{"i", i1}}), preco);

  // A copied item comes after the quotation's last.
  EXPECT_EQ(r.CopiarItens({i2}), 1);
  EXPECT_EQ(getInt("select count(*) from itorcamento"), 3);
  EXPECT_EQ(getInt("select max(nusequencia) from itorcamento"),
            getInt("select nusequencia from itorcamento where cditorcamento=(select max(cditorcamento) from itorcamento)"));
  // Deleting the focused item asks first.
  person.answer(orvane::core::ButtonNo);
  EXPECT_FALSE(r.ExcluirItem());
  person.answer(orvane::core::ButtonYes);
  EXPECT_TRUE(r.ExcluirItem());
  EXPECT_EQ(getInt("select count(*) from itorcamento"), 2);

  // The purchase quotation of the items' materials is made once.
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, "
       "qtitem, vlunitario, vltotal) values (1, 900, :i, 2, '2', 3, 5, 15)",
       {{"i", i2}});
  bool existente = true;
  const std::int32_t cotacao = r.GerarCotacaoItem(existente);
  EXPECT_FALSE(existente);
  ASSERT_NE(cotacao, 0);
  EXPECT_EQ(r.GerarCotacaoItem(existente), cotacao);
  EXPECT_TRUE(existente);
  EXPECT_EQ(getInt("select count(*) from pedidomaterial"), 1);
}

TEST_F(FormularioOrcamento, ADrawingTypedAgainOffersTheOtherItemsAndCopiesTheirRows) {
  exec("update tporcamento set boitemdesenhoanterior='S' where cdtporcamento=1");
  exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, dtemissao, vltotal, "
       "vlproduto) values (1, 900, 1, 1, 1, current_date, 0, 0)");
  for (int i : {900, 901})
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
         "vltotal, cdstitorcamento, dsdesenho) values (1, :i, 900, 1, '1', 1, 0, 0, 1, 'D-1')",
         {{"i", i}});
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, "
       "qtitem, vlunitario, vltotal) values (1, 900, 900, 2, '2', 4, 5, 20)");
  // The drawing dialog lists the other items with the drawing, never the asking one.
  int listados = -1;
  roteiro.passos = [&listados](QDialog& d) {
    auto* dd = dynamic_cast<orvane::sales::view::Tfrmdlgdesenhoorcamento*>(&d);
    if (!dd) return static_cast<int>(QDialog::Rejected);
    listados = dd->qrydetail().recordCount();
    dd->qrydetail().first();
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  EXPECT_EQ(orvane::sales::view::Tfrmdlgdesenhoorcamento::dlgdesenhoorcamento(901, "D-1", false), 900);
  EXPECT_EQ(listados, 1);

  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& i = form.qrydetail();
  i.append();
  i.field("cddigitado").setString("1");
  const std::size_t antes = person.messages().size();
  i.field("dsdesenho").setString("   ");
  EXPECT_EQ(person.messages().size(), antes) << "blanks look nothing up";
  person.answer(orvane::core::ButtonYes);  // show them
  person.answer(orvane::core::ButtonYes);  // copy
  i.field("dsdesenho").setString("D-1");
  EXPECT_EQ(listados, 2);
  db::Query& m = form.qryitorcamentomaterial();
  ASSERT_EQ(m.recordCount(), 1);
  m.first();
  EXPECT_EQ(m.field("cdproduto").asInt64(), 2);
  EXPECT_DOUBLE_EQ(m.field("qtitem").asDouble(), 4);
  EXPECT_EQ(m.field("cditorcamento").asInt64(), i.field("cditorcamento").asInt64());

  // A product never bought opens an empty purchase list.
  orvane::sales::view::Tfrmdlgentradaproduto compras(2);
  EXPECT_EQ(compras.qryitentrada().recordCount(), 0);
}

TEST_F(FormularioOrcamento, TheFormOpensFromItsMenuEntry) {
  const orvane::app::view::RegistroModulo* r = orvane::app::view::moduleForm("actorcamento");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<QWidget> f(r->criar(nullptr));
  EXPECT_NE(dynamic_cast<TfrmOrcamento*>(f.get()), nullptr);
}

}  // namespace
