// The product form's history page and options offscreen: the lists over the
// documents of the product, the list pressed following the product shown,
// what a double click opens, and the options that edit the product's side
// tables, copy it and delete it.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "platform/db/fielddef.h"
#include "platform/db/script.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/layoutstore.h"
#include "stock/products/controller/consulta_produto.h"
#include "stock/products/controller/frm_produto.h"
#include "stock/products/controller/metodo_processo.h"
#include "stock/products/view/metodo_processo.h"
#include "tests/stock/products/view_produto_fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/dialogs/view/dlttabela.h"

namespace orvane::stock::teste {
namespace {

// Every test starts with products 11 and 12 and customer 5 in company 1. The codes are fixed so
// that the tests can write them straight into their SQL and into the texts they expect, such as
// "12:11" or "saida 7".
class ConsultaProduto : public TelaProduto {
 protected:
  void SetUp() override {
    TelaProduto::SetUp();
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 5, 'CLIENTE', 'CLIENTE LTDA')");
    produto(11, "PARAFUSO");
    produto(12, "PORCA");
  }
  // A double click on the field of the history grid's first row.
  void duploClique(const std::string& campo) {
    platform::widgets::DataGrid& g = form->grdconsulta();
    // The signal below carries only the row's bookmark, so the clicked column has to be made the
    // grid's current index first. Without that, a test could not tell one column's double click
    // from another's.
    g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf(campo)));
    // The bookmark is that of the dataset's current record, while the index above is row 0. The
    // two agree as long as the dataset still stands on its first record when the helper is called.
    emit g.rowActivated(form->qryconsulta().bookmark());
  }
};

// The fourth number of each item is the line's total, not its unit price: 2 units for 20 and 3 for
// 45, so 10 and 15 a unit. The summed row therefore has 2 + 3 = 5 units and 20 + 45 = 65 in total.
TEST_F(ConsultaProduto, ASaleTwiceToOneCustomerIsOneSummedRowAndTheListFollowsTheProduct) {
  saida(1, "S", dia(1), {{1, 11, 2, 20}}, "", 5);
  saida(2, "S", dia(2), {{2, 11, 3, 45}}, "", 5);
  exec("update itsaida set vltotal=vlunitario*qtitem where cdempresa=1");
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  form->acao("actconsultacliente")->trigger();
  db::Dataset& c = form->qryconsulta();
  ASSERT_EQ(c.recordCount(), 1);
  EXPECT_EQ(c.field("rzsocial").asString(), "CLIENTE LTDA");
  EXPECT_DOUBLE_EQ(c.field("qtitem").asDouble(), 5);
  EXPECT_DOUBLE_EQ(c.field("vltotal").asDouble(), 65);
  // The unit price is the plain average of the two sales, (10 + 15) / 2 = 12.5. Weighted by
  // quantity it would be 65 / 5 = 13, so the value tells the two rules apart.
  EXPECT_DOUBLE_EQ(c.field("vlunitario").asDouble(), 12.5);
  // Qt keeps the pages of a tab widget inside an inner stacked widget, so the tab widget is the
  // page's grandparent. The page is brought to the front for the picture only; the checks above
  // read the dataset, whichever page shows.
  if (QWidget* pagina = form->findChild<QWidget*>("tbsconsulta"))
    if (auto* abas = qobject_cast<QTabWidget*>(pagina->parentWidget()->parentWidget())) abas->setCurrentWidget(pagina);
  uitest::fotografar(*form, "produto-consulta");
  // Moving to product 12 must keep "cliente" as the active list while its rows change. The dataset
  // may end up closed or open with no rows, and either counts as an empty list.
  form->acao("actproximo")->trigger();
  ASSERT_EQ(campo("cdproduto"), "12");
  EXPECT_EQ(form->consultaAtiva(), "cliente");
  EXPECT_TRUE(!c.active() || c.recordCount() == 0) << "a product never sold";
}

TEST_F(ConsultaProduto, EveryListOpensForTheProductOrShowsEmptyWithoutItsTables) {
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  // The loop takes the lists from the controller, so a list added there is tested without a change
  // here.
  for (const ListaConsultaProduto& l : TControllerProdutoConsulta::Listas()) {
    SCOPED_TRACE(l.chave);
    person.clear();
    // Through the list's own call: an action the type hides ("Lote") does not run.
    ui::view::acao(form.get(), [&] { form->Consultar(l.chave); });
    EXPECT_EQ(ultima(), "");
    EXPECT_EQ(form->consultaAtiva(), l.chave);
    // The dataset must be open exactly when the controller calls the list available. An
    // unavailable list still becomes the active one and gives no message, but its dataset stays
    // closed.
    EXPECT_EQ(form->qryconsulta().active(), TControllerProdutoConsulta::Disponivel(l.chave));
  }
}

TEST_F(ConsultaProduto, ADoubleClickOpensByTheColumnClickedAndNothingElsewhere) {
  saida(7, "S", dia(1), {{70, 11, 1, 10}}, "", 5);
  exec("update saida set nusaida=1234 where cdempresa=1 and cdsaida=7");
  movto(60, 1, dia(2), {{60, 11, 1}});
  // Ties the move to invoice item 70, which belongs to invoice 7 with number 1234. Through that
  // link the list of moves can show 1234 in its nusaida column.
  exec("update movto set cditsaida=70 where cdempresa=1 and cdmovto=60");
  JanelaProdutoTeste& janela = janelaTeste();
  // The customer is named here too, although no customer is expected to open. Its absence from the
  // opened list then comes from the column clicked and not from a window that could not open it.
  janela.abrirEm({"saida", "cliente", "movto"});
  abrirForm(&janela);
  ASSERT_TRUE(form->Abrir(11));
  form->acao("actconsultasaida")->trigger();
  duploClique("rzsocial");
  duploClique("nusaida");
  duploClique("cdcliente");
  form->acao("actconsultamovto")->trigger();
  EXPECT_EQ(form->qryconsulta().field("nusaida").asInt64(), 1234) << "the move made for the invoice";
  duploClique("qtitem");
  duploClique("cdmovto");
  // Of the five double clicks only nusaida and cdmovto open something. What opens is found by the
  // record's code, 7, and not by the invoice number 1234 shown in the column.
  EXPECT_EQ(janela.abertos, (std::vector<std::string>{"saida 7", "movto 60"}));
}

TEST_F(ConsultaProduto, SimilarProductsOpenFilteredOnTheProductAndANewRowTakesItsCode) {
  exec("update tpproduto set boestoque='S' where cdempresa=1");
  sessao->empresa.boprodutosimilar = "S";
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  std::string filtro;
  // The step is queued before the action is triggered, because it runs while the dialog is up,
  // inside the trigger. The reference cast throws if some other dialog opens, so a wrong window
  // cannot pass unnoticed.
  passos.passos = {[&](QDialog& d) {
    auto& t = dynamic_cast<ui::view::Tfrmdlttabela&>(d);
    filtro = t.grade().modelo().opcoes().nmtabela + " " + t.grade().modelo().opcoes().nmcodigo + "=" +
             std::to_string(t.grade().modelo().opcoes().codigo);
    db::Dataset& q = t.grade().modelo().dados();
    q.append();
    // Only the similar product's code is filled in. The 11 in the "12:11" expected below has to
    // come from the filter the dialog was opened with.
    q.field("cdprodutoorigem").setInteger(12);
    q.post();
    d.reject();
  }};
  ASSERT_TRUE(form->acao("actprodutosimilar")->isEnabled());
  form->acao("actprodutosimilar")->trigger();
  EXPECT_EQ(filtro, "produtosimilar cdproduto=11");
  EXPECT_EQ(str("select cdprodutoorigem || ':' || cdproduto from produtosimilar where cdempresa=1"), "12:11")
      << mensagens();
}

// Each side table opens from "Opções" (shown by its type flag) filtered on the
// product in the company, every column captioned by the field catalogue and a
// kind picked by its name; a row typed there is
// kept for the product and the company with its audit columns, and every row of
// the product goes with the product's deletion, while another product's and
// another company's stay.
TEST_F(ConsultaProduto, TheSideTablesKeepTheProductsRowsAndGoWithItsDeletion) {
  exec("update tpproduto set botpsensor='S', boacessorio='S', boproducao='S', bocomposicaoquimica='S', "
       "bopropriedadefisica='S' where cdempresa=1 and cdtpproduto=1");
  // The column typed, and the other column a row needs (its value typed and as SQL).
  struct Caso {
    const char* acao;
    const char* tabela;
    const char* campo;
    const char* valor;
    // Where the row needs a single column, as for the sensor, this repeats campo and the same
    // value is written twice. The value goes into the SQL between quotes and into the field as
    // text, so it must read well both ways.
    const char* outro;
    const char* outroValor;
    const char* lista;  // the column picked by name from its table's list
  };
  const Caso casos[] = {
      {"actprodutotpsensor", "produtotpsensor", "cdtpsensor", "3", "cdtpsensor", "3", "cdtpsensor"},
      {"actprodutoacessorio", "produtoacessorio", "cdacessorio", "4", "cdacessorio", "4", "cdacessorio"},
      {"actitprodutofornecedor", "itprodutofornecedor", "cdcodfornecedor", "F-11", "cdfornecedor", "7", nullptr},
      {"actprodutocliente", "produtocliente", "cdcodcliente", "PAR-11", "cdcliente", "5", nullptr},
      {"acthcustoproducaop", "hcustoproducaop", "vlcustoproducao", "12.5", "dthistorico", "2026-03-10", nullptr},
      {"actprodutocomposicaoquimica", "produtocomposicaoquimica", "nmprodutocomposicaoquimica", "CARBONO",
       "prmaximo", "0.8", nullptr},
      {"actprodutopropriedadefisica", "produtopropriedadefisica", "nmprodutopropriedadefisica", "DUREZA",
       "numaximo", "60", nullptr},
  };
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    // The key column of each table is its own name after "cd", so produtocliente is keyed by
    // cdprodutocliente. The inserts and counts build their SQL on that, and a new case has to
    // follow it.
    const std::string t = c.tabela;
    // Rows of product 11 in company 2 and of product 12, which are not the product's.
    for (auto [empresa, chave, produto] : {std::tuple{2, 900, 11}, std::tuple{1, 901, 12}})
      exec("insert into " + t + " (cdempresa, cd" + t + ", cdproduto, " + c.outro + ") values (:e, :k, :p, '" +
               c.outroValor + "')",
           {{"e", empresa}, {"k", chave}, {"p", produto}});
    ASSERT_TRUE(mostrado(c.acao));
    ASSERT_TRUE(form->acao(c.acao)->isEnabled());
    std::string filtro;
    // Starts at -1 so that a step that never ran fails the check for 0 rows instead of passing as
    // an empty table.
    std::int64_t linhas = -1;
    std::vector<std::string> cruas, listas;
    passos.passos = {[&](QDialog& d) {
      auto& g = dynamic_cast<ui::view::Tfrmdlttabela&>(d).grade();
      const ui::TRecTabela& o = g.modelo().opcoes();
      filtro = o.nmtabela + " " + o.nmcodigo + "=" + std::to_string(o.codigo);
      for (const platform::widgets::Column& col : g.grd()->columns()) {
        // A visible column whose caption equals the name derived from its field has no caption
        // from the catalogue. Such columns are collected here, and the test expects none.
        if (col.visible && col.caption == db::readableColumnName(col.field)) cruas.push_back(col.field);
        if (col.lookup) listas.push_back(orvane::core::lowerAscii(col.field));
      }
      db::Dataset& q = g.modelo().dados();
      // Counted before the insert, so that rows 900 and 901, of the other company and the other
      // product, would show up here if the filter let them through.
      linhas = q.recordCount();
      g.actinserir()->trigger();
      q.field(c.outro).setAsString(c.outroValor);
      q.field(c.campo).setAsString(c.valor);
      // The row is saved before the dialog is rejected, so the rejection closes the window without
      // losing it.
      g.actgravar()->trigger();
      d.reject();
    }};
    form->acao(c.acao)->trigger();
    EXPECT_EQ(filtro, t + " cdproduto=11");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(cruas.empty()) << cruas.front();
    EXPECT_EQ(listas, c.lista ? std::vector<std::string>{c.lista} : std::vector<std::string>{});
    EXPECT_EQ(linhas, 0) << "only the product's rows in the company";
    EXPECT_EQ(num("select count(*) from " + t + " where cdempresa=1 and cdproduto=11 and cd" + t +
                      " not in (900, 901) and cdusuarioi=1 and tsinclusao is not null and " + c.campo + "='" + c.valor +
                      "'"),
              1)
        << mensagens();
  }
  ASSERT_TRUE(form->Abrir(11));
  person.clear();
  person.answer(core::ButtonYes);
  form->acao("actexcluir")->trigger();
  ASSERT_EQ(num("select count(*) from produto where cdempresa=1 and cdproduto=11"), 0) << mensagens();
  for (const Caso& c : casos) {
    const std::string t = c.tabela;
    EXPECT_EQ(num("select count(*) from " + t + " where cdempresa=1 and cdproduto=11"), 0) << t;
    // Both foreign rows must survive: 900 has the same product code in company 2, and 901 is in
    // the same company for product 12. A deletion filtered by only one of the two columns would
    // leave fewer than 2.
    EXPECT_EQ(num("select count(*) from " + t + " where cd" + t + " in (900, 901)"), 2) << t;
  }
}

// One purchase item and one sale item of the same product are set up, so that the action has a row
// of each kind to choose from. An unset cost centre is read as 0, hence "3" for the purchase and
// "0" for the sale.
TEST_F(ConsultaProduto, TheCostCentreAppliesToPurchaseItemsOnlyAndAGroupLessProductOpensNoGroup) {
  exec("insert into cntcusto (cdempresa, cdcntcusto, nmcntcusto, nunivel) values (1, 3, 'OFICINA', '1')");
  exec("update produto set cdcntcusto=3, nucntcusto='1', cdgrupo=null where cdempresa=1 and cdproduto=11");
  entrada(1, dia(1), {{10, 11, 1, 5}});
  saida(1, "S", dia(1), {{20, 11, 1, 8}});
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  form->acao("actaplicarcntcustoentrada")->trigger();
  EXPECT_EQ(str("select coalesce(cdcntcusto, 0) from itentrada where cdempresa=1 and cditentrada=10"), "3");
  EXPECT_EQ(str("select coalesce(cdcntcusto, 0) from itsaida where cdempresa=1 and cditsaida=20"), "0");
  QTest::mouseDClick(form->findChild<QLabel*>("lblgrupo"), Qt::LeftButton);
  EXPECT_EQ(passos.mostrados, 0) << "no group, no group dialog";
}

TEST_F(ConsultaProduto, CopyOpensTheCopyAndAFailedDeletionSaysWhyAndReopens) {
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  form->acao("actcopiar")->trigger();
  const std::int64_t copia = qry().field("cdproduto").asInt64();
  EXPECT_NE(copia, 11);
  EXPECT_EQ(campo("nmproduto"), "PARAFUSO");
  // The trigger makes the database itself refuse the deletion, with the text looked for below. SET
  // TERM changes the statement terminator because the trigger's body contains semicolons.
  db::runScript(conn, R"(
    SET TERM ^ ;
    CREATE TRIGGER produto_teste_bd FOR produto BEFORE DELETE AS
    BEGIN
      EXCEPTION orvane_grupo_em_uso 'Produto em uso.';
    END^
    SET TERM ; ^
  )");
  // The form is standing on the copy after actcopiar, so product 11 has to be opened again before
  // it is deleted.
  ASSERT_TRUE(form->Abrir(11));
  person.clear();
  person.answer(core::ButtonYes);
  form->acao("actexcluir")->trigger();
  EXPECT_NE(mensagens().find("Produto em uso."), std::string::npos) << mensagens();
  EXPECT_EQ(campo("cdproduto"), "11") << "the product comes back";
  EXPECT_EQ(num("select count(*) from produto where cdempresa=1 and cdproduto=11"), 1);
}

TEST_F(ConsultaProduto, TheAuxiliaryProductIsMarkedWithTheSaveAndNotOnCancel) {
  // Gives the products the group level, origin and tax code before the form opens, so that the
  // saves below can go through.
  exec("update produto set nunivel='1', cdorigem='0', nusticms='00' where cdempresa=1");
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  form->acao("acteditar")->trigger();
  por("cdprodutoauxiliar", "12");
  EXPECT_EQ(campo("nmprodutoauxiliar"), "PORCA");
  // Typing the code only brings the other product's name. Product 12 is still unmarked in the
  // table at this point, and the cancel must leave it so.
  EXPECT_EQ(str("select boauxiliar from produto where cdempresa=1 and cdproduto=12"), "N");
  person.answer(core::ButtonYes);
  form->acao("actcancelar")->trigger();
  EXPECT_EQ(str("select boauxiliar from produto where cdempresa=1 and cdproduto=12"), "N");

  form->acao("acteditar")->trigger();
  por("cdprodutoauxiliar", "12");
  form->acao("actsalvar")->trigger();
  ASSERT_FALSE(qry().editing()) << mensagens();
  EXPECT_EQ(str("select boauxiliar from produto where cdempresa=1 and cdproduto=12"), "S");
  EXPECT_EQ(str("select nmproduto from produto where cdempresa=1 and cdproduto=11"), "PARAFUSO")
      << "the auxiliary's name is not the product's";
  form->acao("acteditar")->trigger();
  EXPECT_EQ(recusa([&] { por("cdprodutoauxiliar", "77"); }), "Código de produto (77) inexistente.");
  // The refused code 77 leaves the product in edit, so the field can be emptied and saved. Product
  // 12 must then lose its mark although its code is no longer in the field.
  por("cdprodutoauxiliar", "");
  form->acao("actsalvar")->trigger();
  ASSERT_FALSE(qry().editing()) << mensagens();
  EXPECT_EQ(str("select boauxiliar from produto where cdempresa=1 and cdproduto=12"), "N") << "unmarked";
}

// "Imprimir" lists the form's user reports, each on the data component its
// options name; one naming a component the form lacks says so when chosen.
TEST_F(ConsultaProduto, ThePrintMenuListsTheFormsUserReports) {
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  exec("insert into form (cdform, nmform, nmcomponente) values (61, 'FRMPRODUTO', 'FRMPRODUTO')");
  // Report 700 names no data component and 701 names one the form does not have. The code serves
  // as the menu sequence too, so 700 comes before 701.
  for (auto [cd, opcoes] : {std::pair{700, ""}, std::pair{701, "[dataset]\r\nqryoutro"}})
    exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
         "nusequenciamenu, boimprimir, boemail, boimprimirdireto, dsopcoes) values (1, :c, 1, 1, 61, 'R', :t, :c, 'S', "
         "'N', 'V', :o)",
         {{"c", cd}, {"t", "ETIQUETA " + std::to_string(cd)}, {"o", std::string(opcoes)}});
  view::TfrmProduto& f = abrirForm();
  QMenu* menu = f.findChild<QAction*>("actimprimir")->menu();
  std::vector<std::string> legendas;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) legendas.push_back(a->text().toStdString());
  EXPECT_EQ(legendas, (std::vector<std::string>{"700 - ETIQUETA 700", "701 - ETIQUETA 701"}));
  // The action carries its dataset's address as an integer, turned back into a pointer here only
  // to be compared. A missing property would give 0 and fail the check.
  EXPECT_EQ(reinterpret_cast<db::Dataset*>(menu->actions().at(1)->property("dados").value<quintptr>()), &f.qry());
  person.clear();
  // The last action is report 701. It is listed like the other, and the missing component is
  // reported only when it is chosen.
  menu->actions().back()->trigger();
  EXPECT_NE(person.messages().back().text.find("componente de acesso a dados qryoutro"), std::string::npos);
}

// "Inserir Lote" opens the medicine-lot entry of the screens that install it,
// and stays off while none is installed.
TEST_F(ConsultaProduto, InserirLoteRunsTheInstalledLotEntry) {
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  EXPECT_FALSE(form->acao("actinserirlote")->isEnabled()) << "nothing installed";
  int chamadas = 0;
  // The handler is held in the controller and not in the form, so it outlives the form and this
  // test unless it is taken out. It refers to the local counter, which ends with the test.
  stock::TControllerFrmProduto::InserirLote() = [&chamadas] {
    ++chamadas;
    return true;
  };
  // The destructor takes the handler out even when a failed ASSERT returns early. Being declared
  // after the counter, it runs before the counter is gone, so the handler is never left pointing
  // at a dead variable.
  struct Limpar {
    ~Limpar() { stock::TControllerFrmProduto::InserirLote() = nullptr; }
  } limpar;
  // The form is opened anew so that the action's state is worked out with the handler in place.
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  ASSERT_TRUE(form->acao("actinserirlote")->isEnabled());
  form->acao("actinserirlote")->trigger();
  EXPECT_EQ(chamadas, 1) << mensagens();
}

// "Método Processo" opens the process method of the product on screen when
// its type has one.
TEST_F(ConsultaProduto, MetodoProcessoOpensTheProductsProcessMethod) {
  exec("update produto set cdtpproduto = :t where cdempresa = 1 and cdproduto = 11",
       {{"t", tipo({{"bometodoprocesso", "S"}})}});
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  ASSERT_TRUE(form->acao("actmetodoprocesso")->isEnabled());
  // Stays empty if the dialog never opens, so the comparison with "11" also proves that it did.
  std::string aberto;
  passos.passos = {[&aberto](QDialog& d) {
    aberto = dynamic_cast<view::Tfrmdlgmetodoprocesso&>(d).controlador().produto().field("cdproduto").asString();
    d.reject();
  }};
  form->acao("actmetodoprocesso")->trigger();
  EXPECT_EQ(aberto, "11") << mensagens();
}

// Each list has the user's own column layout: the one saved for "Cliente" is
// applied to it and not to "Fornecedor", whose own change is kept apart.
TEST_F(ConsultaProduto, EachListKeepsTheUsersOwnColumnLayout) {
  // The form's row is added only when the database lacks it, so there is never a second one for
  // the same component.
  if (num("select count(*) from form where nmcomponente='FRMPRODUTO'") == 0)
    exec("insert into form (cdform, nmform, nmcomponente) values (923, 'FRMPRODUTO', 'FRMPRODUTO')");
  std::vector<platform::widgets::Column> colunas;
  // The layout is built from the list's own columns with just DSENDERECO hidden, so a difference
  // seen later can come only from that column.
  for (const auto& c : TControllerProdutoConsulta::Lista("cliente")->colunas) {
    platform::widgets::Column col;
    col.field = c.campo;
    col.visible = c.campo != "DSENDERECO";
    colunas.push_back(col);
  }
  ui::TControllerCxGrid layouts;
  layouts.save({sessao->usuario.cdusuario, "frmproduto", "tbvcliente"}, platform::widgets::layoutOf(colunas));
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  // A column the grid does not have also counts as not visible. The checks that expect true
  // therefore prove both that the column exists and that it shows.
  auto visivel = [&](const std::string& campo) {
    for (const auto& c : form->grdconsulta().columns())
      if (c.field == campo) return c.visible;
    return false;
  };
  form->acao("actconsultacliente")->trigger();
  EXPECT_FALSE(visivel("DSENDERECO"));
  EXPECT_TRUE(visivel("RZSOCIAL"));
  form->acao("actconsultafornecedor")->trigger();
  EXPECT_TRUE(visivel("DSENDERECO"));
  form->grdconsulta().setColumnVisible("NMBAIRRO", false);
  // The layout is saved under the list active at that moment, "fornecedor", so the one saved for
  // "cliente" must not change.
  form->grdconsulta().saveLayout();
  // The inner query sorts the grid names before they are joined, which gives the text a fixed
  // order. A second row for the same grid would show as a repeated name.
  EXPECT_EQ(persistence::TGetSQL::getStr("select list(nmgrid) from (select nmgrid from usuariogrid where cdusuario=" +
                   core::formatInt(sessao->usuario.cdusuario) + " order by nmgrid)"),
            "TBVCLIENTE,TBVFORNECEDOR");
  form->acao("actconsultacliente")->trigger();
  EXPECT_TRUE(visivel("NMBAIRRO"));
  EXPECT_FALSE(visivel("DSENDERECO"));
  // Saved layouts belong to the user and not to the test, so they are removed to keep columns from
  // being hidden in later use of the same database.
  exec("delete from usuariogrid");
}

}  // namespace
}  // namespace orvane::stock::teste
