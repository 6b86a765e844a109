#pragma once
// The sales-order form offscreen over a real database copy: a customer, an
// order type, terms at sight, three products (one a medicine), and helpers
// that write an order through the form's datasets and actions.
#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "tests/sales/regra_venda_fixture.h"
#include "session/classe/catalogo.h"
#include "session/classe/senha.h"
#include "session/view/formularios.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/orders/model/pedido.h"
#include "sales/orders/view/pedido.h"
#include "sales/orders/view/registro.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/ui/fixture.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"


namespace orvane::pedidotest {


namespace db = orvane::platform::db;
using orvane::core::Date;
using orvane::sales::view::TfrmPedido;
using State = db::Dataset::State;


class FormularioPedido : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    // Signatures are asked of the person as login and password.
    orvane::sales::setAssinatura(nullptr);
    exec("update empresa set borepresentante='S', bonupedido='N' where cdempresa=1");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bomedicamento) values "
         "(1, 1, 'MERCADORIA', 'S', 'N')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bomedicamento) values "
         "(1, 2, 'MEDICAMENTO', 'S', 'S')");
    orvane::stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
    produto(1, "PRODUTO 1", 1, 50);
    produto(2, "PRODUTO 2", 1, 200.01);
    produto(3, "REMEDIO", 2, 10);
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite) values (1, 1, 'CLIENTE UM', 0)");
    exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bocondpagto, boativar, bodesconto) values "
         "(1, 1, 'VENDA', 'S', 'S', 'S')");
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, bosaida) values "
         "(1, 1, 'A VISTA', 1, 'S')");
    exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 1, 0)");
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  void produto(int cd, const std::string& nome, int tipo, double preco) {
    ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(), "insert into produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, vlvenda, qtestoque, "
         "qtpedido, qtdisponivel, qttransporte, qttransportedisponivel, cdtpitem, cdorigem, nuclfiscal, cdgrupo, "
         "cdunidade, bopedido) values (1, :c, :d, :n, 'S', :t, :v, 100, 0, 100, 0, 100, '00', '0', '84818099', 1, 1, "
         "'S')",
         {{"c", cd}, {"d", std::to_string(cd)}, {"n", nome}, {"t", tipo}, {"v", preco}});
  }
  // The company in SP (internal rate 18 %, 12 % to MG), the session's state
  // and CFOP lists read again, and the CFOPs of sales in and out of the state
  // allowed on orders.
  void estadosDaEmpresa() {
    orvane::salestest::estadosSpMg([this](const std::string& sql) { exec(sql); });
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    sessao->uf.LerTudo();
    sessao->cfop.Ler("", false);
  }
  // User 20 (GERENTE) as the approver of an internal process, with no value bounds.
  void aprovador(int processo) {
    if (getInt("select count(*) from usuario where cdusuario=20") == 0)
      exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
           "(20, 'GERENTE', :s, 'A', 'GERENTE', current_date)",
           {{"s", orvane::app::TSenha::encriptarsenha("Gerente-1")}});
    exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao, vlinicio, vlfim) "
         "values (1, :t, :p, 'APROVACAO', 0, 0)",
         {{"t", processo}, {"p", processo}});
    exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, :t, 20)", {{"t", processo}});
  }
  // The approver's signature, scripted for the next request.
  void assina() {
    person.answerText("GERENTE");
    person.answerText("Gerente-1");
  }
  // The text of what the call throws, or "" when it goes through.
  static std::string recusa(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // A new order of customer 1 issued on 01/01/2026.
  void novo(TfrmPedido& f) {
    executar(f, "actnovo");
    ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
    f.qry().field("dtemissao").setDate(Date::fromCivil(2026, 1, 1));
    f.qry().field("dtprventrega").setDate(Date::fromCivil(2026, 1, 1));
    f.qry().field("cdcliente").setInt64(1);
    f.qry().field("cdcondpagto").setInt64(1);
  }
  void item(TfrmPedido& f, const char* produto, double qt) {
    db::Query& i = f.qryitpedido();
    i.append();
    i.field("cddigitado").setString(produto);
    i.field("qtitem").setDouble(qt);
    i.post();
  }
  // Saves and returns the last message shown when the save spoke, else "".
  std::string salvar(TfrmPedido& f) {
    const std::size_t antes = person.messages().size();
    executar(f, "actsalvar");
    return person.messages().size() > antes ? ultima() : "";
  }
  double contador(const char* coluna, int produto) {
    return static_cast<double>(getInt(std::string("select cast(") + coluna +
                                          " * 1000 as integer) from produto where cdempresa=1 and cdproduto=:p",
                                      {{"p", produto}})) /
           1000.0;
  }
  orvane::persistence::Tdtmmain dtm;
};

}  // namespace orvane::pedidotest
