// The statuses of production orders: the invoiced rule, the automatic moves
// of purchasing, requisitions and goods receipts under the company switch and
// the status flags, their history rows, and two invoices moving one order's
// invoiced quantity at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <tuple>

#include "core/errors.h"
#include "invoicing/invoices/controller/saidastatusordproducao.h"
#include "invoicing/invoices/orm/saida.h"
#include "messaging/email/classe/formatar_email.h"
#include "platform/db/connection.h"
#include "platform/db/retry.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/model/servicos.h"
#include "production/orders/orm/ordproducao.h"
#include "purchasing/orders/controller/ordcompra.h"
#include "purchasing/orders/model/ordcompra.h"
#include "session/classe/senha.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"
#include "sales/quotations/model/orcamento.h"
#include "stock/moves/orm/producao.h"
#include "stock/products/model/servicos.h"
#include "stock/requisitions/orm/servicos_requisicao.h"
#include "tests/production/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::production::teste {
namespace {

namespace db = platform::db;

TEST(ConfigurarStatusFaturado, TheInvoicedQuantityGivesTheStatusAndTheDeliveryDate) {
  const core::Date antes = core::Date::fromCivil(2026, 3, 1);
  const core::Date nota = core::Date::fromCivil(2026, 4, 10);
  struct Caso {
    double qtfaturado;
    bool manter;
    std::int32_t status;
    core::Date dtentrega;
  } casos[] = {
      {0, false, 7, core::Date()},  // nothing invoiced: concluded, the delivery date cleared
      {1, false, 10, core::Date()},
      {-1, false, 10, core::Date()},
      {3, false, 8, nota},
      {4, false, 8, nota},
      {3, true, 8, antes},  // the company keeps the delivery date
      {0, true, 7, core::Date()},
  };
  for (const Caso& c : casos) {
    TOrdProducao o;
    o.qtitem = 3;
    o.qtfaturado = c.qtfaturado;
    o.dtentrega = antes;
    o.ConfigurarStatusFaturado(nota, c.manter);
    EXPECT_EQ(o.cdstordproducao, c.status) << c.qtfaturado << " " << c.manter;
    EXPECT_EQ(o.dtentrega, c.dtentrega) << c.qtfaturado << " " << c.manter;
  }
}

class StatusOrdem : public ProducaoFixture {
 protected:
  void SetUp() override {
    ProducaoFixture::SetUp();
    produto(1, "PECA");
    exec("update empresa set bostordproducaoautomatico = 'S' where cdempresa = 1");
    exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 1, 'INTERNA')");
    ordem(10, 1);
  }
  void ordem(std::int32_t cd, std::int32_t st) {
    exec("insert into ordproducao (cdempresa, cdordproducao, cdproduto, cdstordproducao, cdtpordproducao, dtemissao, "
         "qthoraorcada, qtitem, cdtpequipamento) values (1, :o, 1, :st, 1, '2026-04-01', 0, 3, 5)",
         {{"o", cd}, {"st", st}});
  }
  std::int64_t status(std::int32_t cd = 10) {
    return num("select cdstordproducao from ordproducao where cdordproducao = :o", {{"o", cd}});
  }
  std::string historico(std::int32_t cd = 10) {
    return str("select coalesce(list(cdstordproducao, ','), '') from (select cdstordproducao from hstordproducao "
               "where cdordproducao = :o order by cdhstordproducao)",
               {{"o", cd}});
  }
  void emTransacao(const std::function<void(db::Transaction&)>& f) {
    db::Transaction tr(s->confire());
    f(tr);
    tr.commit();
  }
};

// Each document kind, through the interface its owner calls, moves the order
// only when the company switch is on and the current status's flag allows.
TEST_F(StatusOrdem, AutomaticMovesFollowTheCompanySwitchAndTheStatusFlags) {
  using Mover = std::function<void(db::Transaction&)>;
  purchasing::ProducaoCompras& compras = purchasing::producaoCompras();
  struct Caso {
    const char* nome;
    const char* flag;
    std::int32_t alvo;
    Mover mover;
  } casos[] = {
      {"pedido de material", "boalterarparapedidomaterial", 3,
       [&](db::Transaction& tr) { compras.AtualizarStatusPedidoMaterial(tr, 10); }},
      {"ordem de compra", "boalterarparaordcompra", 4,
       [&](db::Transaction& tr) { compras.AtualizarStatusOrdCompra(tr, 10); }},
      {"solicitacao", "boalterarparasolicitacao", 12,
       [&](db::Transaction& tr) { compras.AtualizarStatusSolicitacao(tr, 10); }},
      {"requisicao", "boalterarpararequisicao", 11,
       [&](db::Transaction&) { stock::producaoRequisicao()->AtualizarStatusRequisicao(10); }},
      {"entrada", "boalterarparaentrada", 5,
       [&](db::Transaction& tr) { TModelOrdProducao::MudarParaStatusCompra(tr, 10); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    exec("update ordproducao set cdstordproducao = 1 where cdordproducao = 10");
    exec("delete from hstordproducao");
    // Switch off: nothing written.
    exec("update empresa set bostordproducaoautomatico = 'N' where cdempresa = 1");
    emTransacao(c.mover);
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(historico(), "");
    // Switch on, flag off in the current status: nothing written.
    exec("update empresa set bostordproducaoautomatico = 'S' where cdempresa = 1");
    exec(std::string("update stordproducao set ") + c.flag + " = 'N' where cdstordproducao = 1");
    emTransacao(c.mover);
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(historico(), "");
    // Both on: the order moves and its history row is written with it.
    exec(std::string("update stordproducao set ") + c.flag + " = 'S' where cdstordproducao = 1");
    emTransacao(c.mover);
    EXPECT_EQ(status(), c.alvo);
    EXPECT_EQ(historico(), std::to_string(c.alvo));
  }
  // Goods received again from status 5 records the change again; a purchase
  // order on an order already at 4 writes nothing.
  emTransacao([](db::Transaction& tr) { TModelOrdProducao::MudarParaStatusCompra(tr, 10); });
  EXPECT_EQ(historico(), "5,5");
  exec("update ordproducao set cdstordproducao = 4 where cdordproducao = 10");
  emTransacao([&](db::Transaction& tr) { compras.AtualizarStatusOrdCompra(tr, 10); });
  EXPECT_EQ(historico(), "5,5");
}

// A document's items removed take the order back to the status it had
// before the one the document gave it; never to no status.
TEST_F(StatusOrdem, ReturnMovesGoBackToTheStatusBeforeTheCurrentOne) {
  purchasing::ProducaoCompras& compras = purchasing::producaoCompras();
  emTransacao([&](db::Transaction& tr) { compras.VoltarStatusOrdCompra(tr, 10, 1); });
  EXPECT_EQ(status(), 1) << "without history";
  emTransacao([&](db::Transaction& tr) { compras.AtualizarStatusSolicitacao(tr, 10); });
  emTransacao([&](db::Transaction& tr) { compras.AtualizarStatusOrdCompra(tr, 10); });
  EXPECT_EQ(status(), 4);
  emTransacao([&](db::Transaction& tr) { compras.VoltarStatusOrdCompra(tr, 10, 1); });
  EXPECT_EQ(status(), 12);
  EXPECT_EQ(historico(), "12,4,12");
  EXPECT_EQ(THstordproducao::StatusAnterior(10, 1), 12);
  EXPECT_EQ(THstordproducao::StatusAnterior(99, 1), 0);
  // A rolled-back document leaves neither the status nor the history row.
  {
    db::Transaction tr(s->confire());
    compras.AtualizarStatusOrdCompra(tr, 10);
    tr.rollback();
  }
  EXPECT_EQ(status(), 12);
  EXPECT_EQ(historico(), "12,4,12");
}

// Items of one document kind removed do not give the order back while an item
// of another document of that kind still serves it.
TEST_F(StatusOrdem, NoReturnWhileAnotherDocumentOfTheKindStillServesTheOrder) {
  using Mover = std::function<void(db::Transaction&)>;
  purchasing::ProducaoCompras& compras = purchasing::producaoCompras();
  struct Caso {
    const char* nome;
    std::int32_t alvo;
    Mover avancar, voltar;
    const char* tabela;
    const char* outro;  // an item of another document of the kind
  } casos[] = {
      {"pedido de material", 3, [&](db::Transaction& tr) { compras.AtualizarStatusPedidoMaterial(tr, 10); },
       [&](db::Transaction& tr) { compras.VoltarStatusPedidoMaterial(tr, 10, 1); },
       "itpedidomaterial",
       "insert into itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdordproducao) "
       "values (1, 501, 51, 10)"},
      {"ordem de compra", 4, [&](db::Transaction& tr) { compras.AtualizarStatusOrdCompra(tr, 10); },
       [&](db::Transaction& tr) { compras.VoltarStatusOrdCompra(tr, 10, 1); },
       "itordcompra",
       "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdordproducao) values (1, 501, 51, 10)"},
      {"solicitacao", 12, [&](db::Transaction& tr) { compras.AtualizarStatusSolicitacao(tr, 10); },
       [&](db::Transaction& tr) { compras.VoltarStatusSolicitacao(tr, 10, 1); },
       "itsolicitacao",
       "insert into itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdproduto, qtitem, cddigitado, "
       "cdordproducao) values (1, 501, 51, 1, 1, '1', 10)"},
      {"requisicao", 11, [&](db::Transaction&) { stock::producaoRequisicao()->AtualizarStatusRequisicao(10); },
       [&](db::Transaction&) { stock::producaoRequisicao()->VoltarStatusRequisicao(10, 1); },
       "itrequisicao",
       "insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cdordproducao) "
       "values (1, 501, 51, 1, 10)"},
  };
  exec("insert into requisicao (cdempresa, cdrequisicao) values (1, 51)");
  exec("update stordproducao set boalterarparapedidomaterial = 'S', boalterarparaordcompra = 'S', "
       "boalterarparasolicitacao = 'S', boalterarpararequisicao = 'S', boalterarparaentrada = 'S'");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    exec("update ordproducao set cdstordproducao = 1 where cdordproducao = 10");
    exec("delete from hstordproducao");
    emTransacao([](db::Transaction& tr) { TModelOrdProducao::MudarParaStatusCompra(tr, 10); });
    emTransacao(c.avancar);
    ASSERT_EQ(status(), c.alvo);
    exec(c.outro);
    emTransacao(c.voltar);
    EXPECT_EQ(status(), c.alvo) << "another document still serves the order";
    // The last one removed: now the order goes back.
    exec(std::string("delete from ") + c.tabela + " where cdempresa = 1 and cdordproducao = 10");
    emTransacao(c.voltar);
    EXPECT_EQ(status(), 5);
  }
}

// Deleting a purchase order gives each production order its items served back
// once: a second return would walk the history on, back to the status the
// order had while the purchase order stood.
TEST_F(StatusOrdem, DeletingAPurchaseOrderGivesItsProductionOrdersBackOnce) {
  purchasing::ProducaoCompras& compras = purchasing::producaoCompras();
  emTransacao([&](db::Transaction& tr) { compras.AtualizarStatusSolicitacao(tr, 10); });
  emTransacao([&](db::Transaction& tr) { compras.AtualizarStatusOrdCompra(tr, 10); });
  ASSERT_EQ(status(), 4);
  purchasing::TControllerOrdCompra ctl;
  ctl.dado.cdempresa = 1;
  ctl.dado.cdordcompra = 90;
  for (std::int32_t item : {1, 2}) {
    purchasing::TITordcompra* i = ctl.dado.ItOrdCompra.New();
    i->cdempresa = 1;
    i->cdordcompra = 90;
    i->cditordcompra = item;
    i->cdordproducao = 10;
  }
  ctl.Delete();
  EXPECT_EQ(status(), 12);
  EXPECT_EQ(historico(), "12,4,12");
}

TEST_F(StatusOrdem, AStatusChosenByHandIsRecordedAndConcludingClearsTheEquipmentType) {
  EXPECT_TRUE(TModelOrdProducao::SetStatus(10, 7));
  EXPECT_EQ(status(), 7);
  EXPECT_EQ(historico(), "7");
  EXPECT_EQ(num("select coalesce(cdtpequipamento, 0) from ordproducao where cdordproducao = 10"), 0);
  EXPECT_FALSE(TModelOrdProducao::SetStatus(10, 7));
  EXPECT_FALSE(TModelOrdProducao::SetStatus(99, 7));
  EXPECT_EQ(historico(), "7");
  // An invoiced order: the signature is asked; without it nothing changes.
  exec("update ordproducao set cdstordproducao = 8 where cdordproducao = 10");
  EXPECT_FALSE(TModelOrdProducao::SetStatus(10, 1));
  EXPECT_EQ(status(), 8);
  EXPECT_EQ(historico(), "7");
  EXPECT_FALSE(s->person.prompts().empty()) << "the login was asked";
  EXPECT_NE(s->person.prompts().front().find("Favor informar usuario e senha para alterar o status da ordem de produção"),
            std::string::npos);
  // A signer that no approval type of process 12 lists is refused by login;
  // the one listed changes the status.
  for (auto [cd, login, senha] : {std::tuple{20, "GERENTE", "Gerente-1"}, std::tuple{21, "ESTAGIARIO", "Estagio-2"}})
    exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
         "(:c, :l, :s, 'A', :l, current_date)",
         {{"c", cd}, {"l", std::string(login)}, {"s", app::TSenha::encriptarsenha(senha)}});
  exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao, vlinicio, vlfim) "
       "values (1, 12, 12, 'OP FATURADA', 0, 0)");
  exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, 12, 20)");
  s->person.answerText("ESTAGIARIO");
  s->person.answerText("Estagio-2");
  try {
    TModelOrdProducao::SetStatus(10, 1);
    ADD_FAILURE() << "a signer without the right changed the status";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Usuario Estagiario não tem permissão para alterar o status da ordem de produção.");
  }
  EXPECT_EQ(status(), 8);
  s->person.answerText("GERENTE");
  s->person.answerText("Gerente-1");
  EXPECT_TRUE(TModelOrdProducao::SetStatus(10, 1));
  EXPECT_EQ(status(), 1);
  EXPECT_EQ(historico(), "7,1");
}

// The type's e-mail event: its query runs as written, its parameters bound;
// anything but one SELECT is refused before it runs.
TEST_F(StatusOrdem, TheEmailEventRunsOnlyASelectWithItsParametersBound) {
  std::vector<messaging::TPFormatarEmail> compostos;
  messaging::instalarComposerEmail([&](const messaging::TPFormatarEmail& p) {
    compostos.push_back(p);
    return true;
  });
  exec("update tpordproducao set cdstordproducaoeventoemail = 7, cdeventoemailstordproducao = 1");
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, dsdestinatario, dstitulo, dsassunto, dssql, "
       "boenviarsilenciosamente) values (1, 1, 'OP', 'pcp@cliente.test', 'Ordem <CDORDPRODUCAO> <TEXTO>', 'Qtd "
       "<QTITEM>', 'SELECT CDORDPRODUCAO, ''Ab'' AS TEXTO, QTITEM FROM ORDPRODUCAO WHERE CDEMPRESA = :CDEMPRESA AND "
       "CDORDPRODUCAO = :CDORDPRODUCAO AND QTITEM = :qtitem', 'N')");
  EXPECT_TRUE(TModelOrdProducao::SetStatus(10, 7));
  ASSERT_EQ(compostos.size(), 1u);
  EXPECT_EQ(compostos[0].dstitulo, "Ordem 10 Ab");
  for (const char* sql : {"delete from ordproducao", "select 1 from rdb$database; delete from ordproducao",
                          "select 1 from ordproducao where dsnada = :dsnada"}) {
    exec("update eventoemail set dssql = :q", {{"q", std::string(sql)}});
    exec("update ordproducao set cdstordproducao = 1 where cdordproducao = 10");
    s->person.clear();
    EXPECT_TRUE(TModelOrdProducao::SetStatus(10, 7)) << sql;
    ASSERT_FALSE(s->person.messages().empty()) << sql;
    EXPECT_EQ(s->person.messages().back().kind, core::MessageKind::Error) << sql;
    EXPECT_NE(s->person.messages().back().text.find("Erro na instrução sql do evento de email 1"), std::string::npos)
        << s->person.messages().back().text;
    EXPECT_EQ(num("select count(*) from ordproducao"), 1) << sql;
    EXPECT_EQ(status(), 7) << "the change stays: " << sql;
  }
  EXPECT_EQ(compostos.size(), 1u);
  messaging::instalarComposerEmail(nullptr);
}

// A status moved by another document (here the automatic move to the
// requisition's status) calls the event as a change on the form does, and only
// once its transaction commits: a rolled-back move sends nothing.
TEST_F(StatusOrdem, AStatusMovedByAnotherDocumentCallsTheEmailEventAfterTheCommit) {
  std::vector<messaging::TPFormatarEmail> compostos;
  messaging::instalarComposerEmail([&](const messaging::TPFormatarEmail& p) {
    compostos.push_back(p);
    return true;
  });
  exec("update stordproducao set boalterarpararequisicao = 'S' where cdstordproducao = 1");
  exec("update tpordproducao set cdstordproducaoeventoemail = 11, cdeventoemailstordproducao = 1");
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, dsdestinatario, dstitulo, dsassunto, dssql, "
       "boenviarsilenciosamente) values (1, 1, 'OP', 'pcp@cliente.test', 'Ordem <CDORDPRODUCAO>', 'x', "
       "'SELECT CDORDPRODUCAO FROM ORDPRODUCAO WHERE CDEMPRESA = :CDEMPRESA AND CDORDPRODUCAO = :CDORDPRODUCAO', 'N')");
  {
    db::Transaction tr(s->confire());
    ASSERT_TRUE(TModelOrdProducao::AtualizarStatusRequisicao(tr, 10));
    tr.rollback();
  }
  EXPECT_TRUE(compostos.empty());
  EXPECT_EQ(status(), 1);
  {
    db::Transaction tr(s->confire());
    ASSERT_TRUE(TModelOrdProducao::AtualizarStatusRequisicao(tr, 10));
    EXPECT_TRUE(compostos.empty()) << "not before the commit";
    tr.commit();
  }
  EXPECT_EQ(status(), 11);
  ASSERT_EQ(compostos.size(), 1u);
  EXPECT_EQ(compostos[0].dstitulo, "Ordem 10");
  messaging::instalarComposerEmail(nullptr);
}

// The delivery date from the first invoice of the order's sales-order item;
// the order becomes invoiced in full with its history row.
TEST_F(StatusOrdem, TheDeliveryDateComesFromTheFirstInvoiceOfTheSalesOrderItem) {
  exec("update ordproducao set cditpedido = 1 where cdordproducao = 10");
  ordem(11, 1);
  exec("update ordproducao set cditpedido = 2 where cdordproducao = 11");
  exec("insert into saida (cdempresa, cdsaida, dtemissao) values (1, 1, '2026-04-20')");
  exec("insert into saida (cdempresa, cdsaida, dtemissao) values (1, 2, '2026-04-12')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditpedido, qtitem) values (1, 1, 1, 1, 1)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditpedido, qtitem) values (1, 2, 2, 1, 1)");
  EXPECT_FALSE(TModelOrdProducao::AtualizarDtentrega(core::Date::fromCivil(2026, 3, 31),
                                                     core::Date::fromCivil(2026, 3, 1)));
  // Through the report catalogue, which tells when something was adjusted.
  const reports::funcoes::Rotina* rotina = reports::funcoes::rotina("Ordem Produção", "Ajustar data de entrega");
  ASSERT_NE(rotina, nullptr);
  reports::TConsulta consulta;
  consulta.estado.datas["dtemissao"] = {core::Date::fromCivil(2026, 4, 1), core::Date::fromCivil(2026, 4, 30)};
  EXPECT_EQ((*rotina)(consulta), "Dados ajustados!");
  EXPECT_EQ(str("select dtentrega || '' from ordproducao where cdordproducao = 10"), "2026-04-12");
  EXPECT_EQ(status(10), 8);
  EXPECT_EQ(historico(10), "8");
  EXPECT_EQ(status(11), 1) << "not invoiced";
  EXPECT_EQ(historico(11), "");
}

// Purchase orders of an order's lines: one transaction with the order's
// status move; lines already bought or without quantity are left out.
TEST_F(StatusOrdem, APurchaseOrderOfTheLinesMovesTheOrderInTheSameTransaction) {
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, nusequencia) values (1, 910, 10, 1, '1', 4, 1)");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, nusequencia) values (1, 911, 10, 1, 'ZERO', 0, 2)");
  exec("insert into itordproducaocusto (cdempresa, cditordproducaocusto, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtdias) values (1, 920, 10, 1, '1', 2, 0)");
  EXPECT_EQ(TModelOrdProducao::GerarOrdCompraFrete(10), -1) << "no freight lines";
  const std::int32_t oc = TModelOrdProducao::GerarOrdCompraMaterial(10);
  ASSERT_GT(oc, 0);
  EXPECT_EQ(s->person.messages().back().text,
            "A quantidade está zerada no produto ZERO.\rNão fará parte da Ordem de Compra.");
  EXPECT_EQ(str("select list(cdordproducao || ':' || cditordproducaomaterial || ':' || cast(qtitem as integer)) from "
                "itordcompra where cdordcompra = :c",
                {{"c", oc}}),
            "10:910:4");
  EXPECT_EQ(num("select count(*) from ordcompra where cdordcompra = :c and cdfornecedor is null", {{"c", oc}}), 1);
  EXPECT_EQ(status(), 4);
  EXPECT_EQ(historico(), "4");
  EXPECT_EQ(stocktest::recusa([] { TModelOrdProducao::GerarOrdCompraMaterial(10); }),
            "Ordem de compra não foi gerada.\rA quantidade está zerada nos produtos.");
  exec("update itordproducaomaterial set qtitem = 1 where cditordproducaomaterial = 911");
  ASSERT_GT(TModelOrdProducao::GerarOrdCompraMaterial(10), 0);
  EXPECT_EQ(stocktest::recusa([] { TModelOrdProducao::GerarOrdCompraMaterial(10); }), "Ordem de compra já foi gerada.");
  EXPECT_EQ(historico(), "4") << "already at 4";
  // A failure writing the purchase order leaves neither it nor the status.
  exec("update ordproducao set cdstordproducao = 1 where cdordproducao = 10");
  exec("CREATE EXCEPTION e_compra_teste 'recusado'");
  exec("CREATE TRIGGER t_compra_teste FOR itordcompra BEFORE INSERT AS BEGIN EXCEPTION e_compra_teste; END");
  s->person.clear();
  EXPECT_EQ(TModelOrdProducao::GerarOrdCompraCusto(10), 0) << "the database refused it";
  EXPECT_FALSE(s->person.messages().empty()) << "the person is told why";
  EXPECT_EQ(num("select count(*) from itordcompra where cditordproducaocusto = 920"), 0);
  EXPECT_EQ(num("select count(*) from ordcompra"), 2);
  EXPECT_EQ(status(), 1);
  exec("DROP TRIGGER t_compra_teste");
  ASSERT_GT(TModelOrdProducao::GerarOrdCompraCusto(10), 0);
  EXPECT_EQ(status(), 4);
  EXPECT_EQ(stocktest::recusa([] { TModelOrdProducao::GerarOrdCompraCusto(10); }), "Ordem de compra já foi gerada.");
  // A requisition of the material lines; asked again, each line already has its item.
  const std::int32_t rq = TModelOrdProducao::GerarRequisicao(10);
  ASSERT_GT(rq, 0);
  EXPECT_EQ(num("select count(*) from itrequisicao where cdrequisicao = :r", {{"r", rq}}), 2);
  EXPECT_EQ(stocktest::recusa([] { TModelOrdProducao::GerarRequisicao(10); }),
            "Requisição não foi gerada.\rA quantidade está zerada nos produtos.");
}

// A material line of a negative quantity stored before (from a process method,
// an import, a repair) would give a requisition that puts the material into
// stock, and purchasing documents of negative quantities: every generator
// refuses it, naming the product, and writes nothing.
TEST_F(StatusOrdem, ANegativeMaterialLineStoredBeforeIsRefusedByEveryGenerator) {
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, nusequencia) values (1, 910, 10, 1, '1', 4, 1)");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, nusequencia) values (1, 911, 10, 1, 'MENOS', -2, 2)");
  const struct {
    const char* documento;
    std::function<void()> gerar;
  } casos[] = {{"requisição", [] { TModelOrdProducao::GerarRequisicao(10); }},
               {"ordem de compra", [] { TModelOrdProducao::GerarOrdCompraMaterial(10); }},
               {"cotação", [] { TModelOrdProducao::GerarCotacao(10); }}};
  for (const auto& c : casos) {
    EXPECT_EQ(stocktest::recusa(c.gerar), "Produto MENOS\rQuantidade não pode ser negativa.") << c.documento;
    for (const char* t : {"requisicao", "itrequisicao", "ordcompra", "itordcompra", "pedidomaterial", "itpedidomaterial"})
      EXPECT_EQ(num(std::string("select count(*) from ") + t), 0) << c.documento << " " << t;
    EXPECT_EQ(status(), 1) << c.documento;
  }
}

// A status a document moves the order to that its type marks for the stock
// entry brings what is left to make into stock on the order's issue date, in
// the document's transaction: a purchase order's move and an invoice's, and a
// rolled-back move leaves no entry.
TEST_F(StatusOrdem, AMoveIntoTheTypesStockStatusEntersWhatIsLeftToMakeInTheSameTransaction) {
  exec("update ordproducao set qtitem = 3, qtproducao = 1, qtfaturado = 0 where cdordproducao = 10");
  exec("update tpordproducao set cdstordproducaogerarestoque = 4 where cdtpordproducao = 1");
  const auto entradas = [this] {
    return str("select coalesce(list(p, ' | '), '') from (select m.dtemissao || ' ' || cast(i.qtitem as integer) as p "
               "from movto m join itmovto i on i.cdempresa = m.cdempresa and i.cdmovto = m.cdmovto where "
               "m.cdordproducao = 10 and m.cdtpmovto = 2 order by m.cdmovto)");
  };
  {
    db::Transaction tr(s->confire());
    ASSERT_TRUE(TModelOrdProducao::AtualizarStatusOrdCompra(tr, 10));
    tr.rollback();
  }
  EXPECT_EQ(entradas(), "") << "rolled back";
  EXPECT_EQ(status(), 1);
  emTransacao([](db::Transaction& tr) { EXPECT_TRUE(TModelOrdProducao::AtualizarStatusOrdCompra(tr, 10)); });
  EXPECT_EQ(entradas(), "2026-04-01 2");
  EXPECT_EQ(num("select cast(qtproducao as integer) from ordproducao where cdordproducao = 10"), 3);
  EXPECT_EQ(historico(), "4");
  // Back to 1 and on to 4 again: nothing is left to make.
  exec("update ordproducao set cdstordproducao = 1 where cdordproducao = 10");
  emTransacao([](db::Transaction& tr) { EXPECT_TRUE(TModelOrdProducao::AtualizarStatusOrdCompra(tr, 10)); });
  EXPECT_EQ(entradas(), "2026-04-01 2");

  // The invoice that invoices the order in full, at the type's stock status 8.
  exec("update ordproducao set cdstordproducao = 1, qtproducao = 0 where cdordproducao = 10");
  exec("update tpordproducao set cdstordproducaogerarestoque = 8 where cdtpordproducao = 1");
  invoicing::TSaida n, vazia;
  n.cdempresa = 1;
  n.cdtpsaida = 63;
  n.tpsaida.cdtpsaida = 63;
  n.tpsaida.bopedido = "S";
  n.dtemissao = core::Date::fromCivil(2026, 4, 10);
  invoicing::TITSaida* it = n.itsaida.New();
  it->cdordproducao = 10;
  it->qtitem = 3;
  emTransacao([&](db::Transaction& tr) { invoicing::TControllerSaidaStatusOrdProducao::Processar(tr, n, vazia); });
  EXPECT_EQ(status(), 8);
  EXPECT_EQ(entradas(), "2026-04-01 2 | 2026-04-01 3");
  EXPECT_EQ(num("select cast(qtproducao as integer) from ordproducao where cdordproducao = 10"), 3);
}

// At the type's stock status, the issue of what was bought for the order goes
// with the status: a refused issue leaves the order in its status and writes
// no move; once it may, status and issue come together.
TEST_F(StatusOrdem, TheIssueOfTheOrdersPurchasesChangesTheStatusOnlyWithIt) {
  exec("update ordproducao set qtitem = 3, qtproducao = 3, qtfaturado = 0 where cdordproducao = 10");
  exec("update tpordproducao set cdstordproducaogerarestoque = 4, bobaixarcompra = 'S' where cdtpordproducao = 1");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, cdordproducao) "
       "values (1, 7001, 7001, 7001, '7001', 2, 10)");
  const auto baixas = [this] {
    return num("select count(*) from movto where cdempresa = 1 and cditentrada = 7001 and cdordproducao = 10");
  };
  exec("update empresa set dtestoque = '2099-12-31' where cdempresa = 1");
  EXPECT_THROW(TModelOrdProducao::SetStatus(10, 4), core::ValidationError);
  EXPECT_EQ(status(), 1);
  EXPECT_EQ(baixas(), 0);
  exec("update empresa set dtestoque = null where cdempresa = 1");
  EXPECT_TRUE(TModelOrdProducao::SetStatus(10, 4));
  EXPECT_EQ(status(), 4);
  EXPECT_EQ(baixas(), 1);
}

// The purchase order's over-budget check, as purchasing asks it: the purchase
// items naming the order against the raw material of the quotation item the
// order was made from (per piece, times the quotation item's quantity), with
// or without the IPI; equal values are not over budget.
TEST_F(StatusOrdem, PurchasesAboveTheQuotationsRawMaterialAreTold) {
  TModelOrdProducao::instalarValorMateriaPrimaOrcamento(&sales::TModelItorcamento::ValorMateriaPrimaOrcamento);
  struct Fim {
    ~Fim() { TModelOrdProducao::instalarValorMateriaPrimaOrcamento(nullptr); }
  } fim;
  exec("update ordproducao set cditpedido = 77 where cdordproducao = 10");
  exec("insert into itpedido (cdempresa, cditpedido, cditorcamento) values (1, 77, 50)");
  exec("insert into itorcamento (cdempresa, cditorcamento, qtitem) values (1, 50, 2)");
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, vltotal, vlfrete, vlipi, "
       "vldiferencial) values (1, 1, 50, 100, 0, 10, 0)");
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdordproducao, vltotal, vldesconto, "
       "vlicmssubtrib, vlfrete, vlipi) values (1, 1, 30, 10, 200, 0, 0, 0, 15)");
  const auto acima = [](const char* bosemipi) {
    return purchasing::TModelOrdCompra::ValorOrdCompraMaiorOrcamento(30, bosemipi);
  };
  EXPECT_EQ(acima("N"), "") << "215.00 against 220.00";
  EXPECT_EQ(acima("S"), "") << "200.00 against 200.00";
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdordproducao, vltotal, vldesconto, "
       "vlicmssubtrib, vlfrete, vlipi) values (1, 2, 30, 10, 1000, 0, 0, 0, 0)");
  EXPECT_EQ(acima("N"), "Ordem de produção 10 valor de ordem de compra acumulado (R$ 1.215,00) maior do que valor de "
                        "matéria-prima do orçamento (R$ 220,00).\r");
  EXPECT_EQ(acima("S"), "Ordem de produção 10 valor de ordem de compra acumulado (R$ 1.200,00) maior do que valor de "
                        "matéria-prima do orçamento (R$ 200,00).\r");
  exec("update ordproducao set cditpedido = null where cdordproducao = 10");
  EXPECT_EQ(acima("N"), "Ordem de produção 10 valor de ordem de compra acumulado (R$ 1.215,00) maior do que valor de "
                        "matéria-prima do orçamento (R$ 0,00).\r")
      << "an order not made from a quotation item counts a raw material of 0";
}

TEST_F(StatusOrdem, TheTypeListReadsEachTypeOnce) {
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 3, 'TRES')");
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 7, 'SETE')");
  TtpordproducaoList tipos;
  TTpOrdproducao* tres = tipos.AdicionarSeNaoExistir(3);
  ASSERT_NE(tres, nullptr);
  EXPECT_EQ(tres->nmtpordproducao, "TRES");
  EXPECT_EQ(tipos.AdicionarSeNaoExistir(3), tres);
  EXPECT_EQ(tipos.CarregarRegistro(7), 1);
  EXPECT_EQ(tipos.AdicionarSeNaoExistir(99), nullptr);
  EXPECT_EQ(tipos.Indice(99), -1);
  EXPECT_EQ(tipos.getcdTpOrdProducao(), "3,7");
  EXPECT_EQ(TtpordproducaoList().getcdTpOrdProducao(), "");
}

TEST_F(StatusOrdem, TheStatusListAnswersItsFlagsByCode) {
  TstordproducaoList lista;
  lista.LerSql("select * from stordproducao order by cdstordproducao");
  EXPECT_TRUE(lista.boentrada(1));
  EXPECT_FALSE(lista.boentrada(8));
  EXPECT_FALSE(lista.boentrada(99));
  EXPECT_EQ(lista.codigodonome("FATURADA"), 8);
  EXPECT_EQ(lista.codigodonome("NENHUM"), 0);
  EXPECT_EQ(lista.nmstordproducao(99), "");
  EXPECT_EQ(lista.cdstordproducaoplanejamento(), "1,3,4,5,11,12");
  exec("update stordproducao set boplanejamento = 'N'");
  lista.LerSql("select * from stordproducao order by cdstordproducao");
  EXPECT_EQ(lista.cdstordproducaoplanejamento(), "");
  EXPECT_FALSE(TModelOrdProducao::GerarPlanejamento());
}

// Two invoices billing one order at once, on two connections: both
// quantities count.
TEST_F(StatusOrdem, TwoInvoicesAtOnceAddBothQuantities) {
  exec("update ordproducao set qtitem = 5, qtfaturado = 0 where cdordproducao = 10");
  auto nota = [](invoicing::TSaida& n, double qt) {
    n.cdempresa = 1;
    n.cdtpsaida = 63;
    n.tpsaida.cdtpsaida = 63;
    n.tpsaida.bopedido = "S";
    n.dtemissao = core::Date::fromCivil(2026, 4, 10);
    invoicing::TITSaida* it = n.itsaida.New();
    it->cdordproducao = 10;
    it->qtitem = qt;
  };
  invoicing::TSaida a, b, vazia;
  nota(a, 2);
  nota(b, 3);
  db::Connection outra;
  outra.open(testkit::settingsQueEsperam(s->file()));
  const std::int64_t anexoOutra = testkit::anexoDe(outra);
  db::Transaction tra(s->confire());
  invoicing::TControllerSaidaStatusOrdProducao::Processar(tra, a, vazia);
  // The second save meets the first one's row: it runs again, as a save
  // that meets another workstation's rows does, and adds to what the
  // first wrote.
  std::thread segunda([&] {
    db::retryOnConflict([&] {
      db::Transaction trb(outra);
      invoicing::TControllerSaidaStatusOrdProducao::Processar(trb, b, vazia);
      trb.commit();
      return 0;
    });
  });
  // Until the other workstation is waiting for the rows this transaction holds.
  EXPECT_TRUE(testkit::esperarEscritaPendente(outra.settings(), anexoOutra))
      << "the other workstation never got to the held rows";
  tra.commit();
  segunda.join();
  EXPECT_EQ(str("select qtfaturado || '' from ordproducao where cdordproducao = 10"), "5.000000000000000");
  EXPECT_EQ(status(), 8);
}

}  // namespace
}  // namespace orvane::production::teste
