// The code lists of the record forms' drop-downs: each box lists its table's
// rows (the company's own rows only, for the company tables; the layout's
// codes, for the tables the release fills), and the row chosen by the
// keyboard is what the record keeps.
#include <QAction>
#include <QApplication>
#include <QTest>

#include "app/modulos.h"
#include "core/text.h"
#include "platform/widgets/editors.h"
#include "tests/app/mainwin/fixture.h"

using namespace orvane;
using namespace orvane::mainwintest;

namespace {

// Puts in the database one record for each form the test opens, plus the list rows those forms
// need, and only then opens the main window. The test works the forms through their actions and
// the keyboard, and checks the outcome with SQL on the session's connection instead of asking the
// widgets.
class ListasDosCadastros : public JanelaFixture {
 protected:
  // The last message noted, or an empty text when there is none. The assertions append it, so a
  // failed opening or save shows what the program answered.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }

  void SetUp() override {
    JanelaFixture::SetUp();
    chaves(true);
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    // Rows come after the ones they refer to: unit 901, type 1 and group 1 before product 900, and
    // that product before the order and quotation items. Records 600, 40, 30, 700, 80 and 900 are
    // opened by code in the test's cases, so a code changed here must change there too. Company 1
    // is only updated, so its row has to exist already.
    for (const char* sql : {
             "insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo, boalterar) values "
             "(1, 1, 'ATIVO', 'S', 'S')",
             "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, cduf, cdpais, cdstcliente) "
             "values (1, 600, 'CLIENTE', 'CLIENTE', 'F', 35, 1058, 1)",
             "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, dtemissao) values (1, 40, '40', 600, "
             "current_date)",
             "insert into orcamento (cdempresa, cdorcamento, cdcliente, dtemissao) values (1, 30, 600, current_date)",
             "insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bonovo, boalterar) "
             "values (1, 1, 'ATIVA', 'S', 'S')",
             "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, "
             "cdsttransportadora) values (1, 700, 'TRANSPORTADORA', 'TRANSPORTADORA', 'F', 1)",
             "insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 80, 'ABC1D23')",
             "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN')",
             "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', 'S')",
             "insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, boproduto) values (1, 1, 'GERAL', '01', 'S')",
             "insert into produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, bomovto, cdtpitem, "
             "cdorigem, cdunidade, cdtpproduto, cdgrupo, nunivel, nuclfiscal, vlvenda, vlatacado, vlprazo) values (1, 900, "
             "'900', 'MESA', 'S', 'S', '04', '0', 901, 1, 1, '01', '94036000', 50, 40, 55)",
             "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem) values "
             "(1, 401, 40, 900, '900', 2)",
             "insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, "
             "qtaprovado, vlunitario, vltotal) values (1, 301, 30, 900, '900', 2, 0, 50, 100)",
             "update empresa set nuinscest='ISENTO' where cdempresa=1",
             // The company's own lists, with a row of another company that no box may show.
             "insert into tppedidoorigem (cdempresa, cdtppedidoorigem, nmtppedidoorigem) values (1, 5, 'SITE')",
             "insert into tppedidoorigem (cdempresa, cdtppedidoorigem, nmtppedidoorigem) values (2, 6, 'OUTRA')",
             "insert into tpclientecompra (cdempresa, cdtpclientecompra, nmtpclientecompra) values (1, 7, 'REVENDA')",
             "insert into tpclientecompra (cdempresa, cdtpclientecompra, nmtpclientecompra) values (2, 8, 'OUTRA')",
             // The installation's lists shared by every company.
             "insert into tpempresa (cdtpempresa, nmtpempresa) values ('1', 'INDUSTRIA')",
             "insert into tpempresa (cdtpempresa, nmtpempresa) values ('2', 'SERVICOS')",
         })
      c.execute(sql);
    // The seeding connection is done before the window opens, so every row is in place when a form
    // loads its lists.
    c.close();
    app::registerAllForms();
    abrirJanela();
  }

  // Reads one value as display text, so numeric codes and text codes such as "01" compare with the
  // same kind of string.
  std::string valor(const std::string& sql) { return core::displayText(sessao->confire().scalar(sql)); }
};

TEST_F(ListasDosCadastros, EachBoxListsItsTablesRowsAndTheChosenOneIsSaved) {
  struct Caixa {
    // The widget's object name, which may differ from the column read back: cbxcdtppreco keeps
    // cdtppreco.
    const char* objeto;
    const char* coluna;
    std::vector<std::string> codigos;  // in the list's order; the last one is chosen
  };
  struct Caso {
    const char* acao;
    const char* tabela;  // the record's table ("": the form shows the session's company)
    std::int64_t codigo;
    std::vector<Caixa> caixas;
  };
  // The lists keep the order shown on screen, which need not be the order of the codes: cdestcivil
  // ends in "4", not "5". For the company tables only the seeded rows of company 1 are expected,
  // so "5" and "7" appear while "6" and "8" of company 2 must not.
  const Caso casos[] = {
      {"actorcamento", "orcamento", 30, {{"cbxcdtppreco", "cdtppreco", {"1", "2", "3"}}}},
      {"actPedido",
       "pedido",
       40,
       {{"cbxcdtppreco", "cdtppreco", {"1", "2", "3"}}, {"cbxcdtppedidoorigem", "cdtppedidoorigem", {"5"}}}},
      {"actCliente",
       "cliente",
       600,
       {{"cdtpclientecompra", "cdtpclientecompra", {"7"}}, {"cdestcivil", "cdestcivil", {"5", "2", "3", "1", "4"}}}},
      {"actTransportadora",
       "transportadora",
       700,
       {{"cdcorpele", "cdcorpele", {"4", "1", "5", "6", "3", "2"}},
        {"cdgrauinstrucao", "cdgrauinstrucao", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}}}},
      {"actveiculo",
       "veiculo",
       80,
       {{"cdcategcombveic", "cdcategcombveic", {"2", "4", "6", "7", "8", "10", "11", "12", "13", "14"}}}},
      {"actempresa", "", 1, {{"cdtpempresa", "cdtpempresa", {"1", "2"}}}},
      {"actProduto",
       "produto",
       900,
       {{"cdindescala", "cdindescala", {"1", "2"}},
        {"cdnaturezaconta", "cdnaturezaconta", {"01", "02", "03", "04", "05", "09"}},
        {"cdindicadortpconta", "cdindicadortpconta", {"A", "S"}}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.acao);
    // Drops the messages of the previous case, so that ultima() speaks only of this one.
    person.clear();
    janela->main.FecharTodosForms();
    ASSERT_TRUE(janela->executarAcao(c.acao)) << ultima();
    if (*c.tabela) janela->Abrirformulario(c.tabela, c.codigo);
    QWidget* f = janela->formulario(c.acao);
    ASSERT_NE(f, nullptr) << ultima();
    // Qt gives keyboard focus only inside the active window, so this precedes the setFocus on each
    // box.
    QApplication::setActiveWindow(f);
    f->findChild<QAction*>("acteditar")->trigger();
    // An enabled save action is the sign that the edit began; without it the case stops before any
    // box is touched.
    ASSERT_TRUE(f->findChild<QAction*>("actsalvar")->isEnabled()) << "not editing: " << ultima();
    for (const Caixa& x : c.caixas) {
      auto* lista = f->findChild<platform::widgets::DbLookupCombo*>(x.objeto);
      ASSERT_NE(lista, nullptr) << x.objeto << " is no list";
      // Column 0 of the list holds the code.
      std::vector<std::string> codigos;
      for (int r = 0; r < lista->listModel().rowCount(); ++r)
        codigos.push_back(core::displayText(lista->listModel().value(r, 0)));
      // Compares the whole vector, so a missing row, an extra one or a different order fails.
      EXPECT_EQ(codigos, x.codigos) << x.objeto;
      lista->link().setInteraction(&person);  // a refusal is noted, not shown in a box
      lista->setFocus(Qt::TabFocusReason);
      // End moves to the last row, which is why the saved value is compared with codigos.back().
      QTest::keyClick(lista, Qt::Key_End);
    }
    // One save for all the boxes of the form, so the choices must hold together: for the product,
    // "2", "09" and "S".
    f->findChild<QAction*>("actsalvar")->trigger();
    // With no table named, the record is the company itself and the key column becomes cdempresa.
    // For the order the query reads cdtppreco from pedido where cdempresa=1 and cdpedido=40, and
    // expects "3". A new case needs a table whose key is "cd" plus its name.
    const std::string tabela = *c.tabela ? c.tabela : "empresa";
    for (const Caixa& x : c.caixas)
      EXPECT_EQ(valor("select " + std::string(x.coluna) + " from " + tabela + " where cdempresa=1 and cd" + tabela +
                      "=" + std::to_string(c.codigo)),
                x.codigos.back())
          << x.coluna << ": " << ultima();
  }
}

}  // namespace
