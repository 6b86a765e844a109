// Routes: the delivery value of a number of deliveries, the customer import
// with its error lines, and the route form with its kind's rules and a stop
// saved with the route (its customer typed, or searched by F11 or the cell's button).
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "platform/widgets/datagrid.h"
#include "tests/platform/report/reading.h"
#include "tests/ui/fixture.h"
#include "transport/routes/orm/rota.h"
#include "transport/routes/view/rota.h"

namespace {

using orvane::core::Currency;
using orvane::transport::TRota;

// The print form's previews as the reader sees them: each written to a PDF and read back.
class Leitor : public orvane::platform::report::Previewer {
 public:
  Leitor() : arquivo_(orvane::testkit::testDir() / "rota.pdf") { orvane::platform::report::setPreviewer(this); }
  ~Leitor() override {
    orvane::platform::report::setPreviewer(nullptr);
    std::error_code ec;
    std::filesystem::remove(arquivo_, ec);
  }
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    texto = orvane::testreport::joinLines(orvane::testreport::lines(orvane::testreport::pdfText(arquivo_)));
    ++vezes;
  }
  std::string texto;
  int vezes = 0;

 private:
  std::filesystem::path arquivo_;
};

class RotaTest : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    exec("insert into tprota (cdempresa, cdtprota, nmtprota, boitemcliente, bouf, bomunicipio, bobairro, boobservacao, "
         "bovalor) values (1, 1, 'CLIENTES', 'S', 'N', 'N', 'N', 'N', 'N')");
    exec("insert into tprota (cdempresa, cdtprota, nmtprota, boitemcliente, bouf, bomunicipio, bobairro, boobservacao, "
         "bovalor) values (1, 2, 'LUGARES', 'N', 'S', 'S', 'S', 'S', 'S')");
    exec("insert into rota (cdempresa, cdrota, nmrota, cdtprota) values (1, 7, 'CENTRO', 1)");
    for (int cd : {10, 11, 12})
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, cdpais) values (1, :c, "
           ":n, 'J', 35, 3550308, 1058)",
           {{"c", cd}, {"n", "CLIENTE " + std::to_string(cd)}});
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(RotaTest, DeliveryValueOfTheFirstQuantityNotBelowTheNumber) {
  TRota r;
  ASSERT_TRUE(r.Select(7));
  EXPECT_EQ(r.get_vlfretepeso(15), Currency()) << "no value rows";
  // Stored out of order: read by quantity.
  int i = 1;
  for (auto [q, v] : {std::pair{30, 300}, {10, 100}, {20, 200}})
    exec("insert into itrotavalor (cdempresa, cditrotavalor, cdrota, qtitem, vlunitario) values (1, :i, 7, :q, :v)",
         {{"i", i++}, {"q", q}, {"v", v}});
  struct Caso {
    double n;
    int valor;
  } casos[] = {{15, 200}, {40, 300}, {10, 100}, {1, 100}, {20, 200}};
  for (const Caso& k : casos) EXPECT_EQ(r.get_vlfretepeso(k.n), Currency::fromUnits(k.valor)) << k.n;
}

TEST_F(RotaTest, ImportOfCustomerCodes) {
  exec("insert into itrota (cdempresa, cditrota, cdrota, cdcliente, nusequencia) values (1, 1, 7, 10, 1)");
  TRota r;
  ASSERT_TRUE(r.Select(7));
  r.ItRota.LerMestre("cdrota", 7);
  const orvane::transport::ImportacaoRota i = r.LerClientes({"11", "10", "  ", "11", "99", "12"});
  EXPECT_EQ(i.adicionados, 2);
  EXPECT_EQ(i.erros, (std::vector<std::string>{"Código do Cliente: 10 repetido.", "linha 2 vazia.",
                                               "Código do Cliente: 11 repetido.", "Código do cliente: 99 inexistente."}));
  ASSERT_EQ(r.ItRota.Count(), 3);
  EXPECT_EQ(r.ItRota[1].nusequencia, 2);
  EXPECT_EQ(r.ItRota[2].nusequencia, 3);
  orvane::persistence::TCmdSQLList sql;
  r.ItRota.sql_insert(sql);
  EXPECT_EQ(sql.Count(), 2) << "only the new stops";
  sql.ExecutaScript(false);
  EXPECT_EQ(getInt("select count(*) from itrota where cdrota=7"), 3);
  // Customers already on the route add nothing; a line that is no number stops the import.
  TRota outra;
  ASSERT_TRUE(outra.Select(7));
  outra.ItRota.LerMestre("cdrota", 7);
  EXPECT_EQ(outra.LerClientes({"10", "11"}).adicionados, 0);
  // A line that is no number refuses the whole file, naming it, before any stop is added;
  // a huge one shows only its start, cut before a character.
  const std::string longa = std::string(59, '7') + "é" + std::string(1 << 20, 'X');
  for (const auto& [linha, mensagem] :
       {std::pair<std::string, std::string>{"ABC", "linha 1: 'ABC' não é um valor inteiro válido."},
        {longa, "linha 1: '" + std::string(59, '7') + "…' não é um valor inteiro válido."}}) {
    try {
      outra.LerClientes({"12", linha});
      ADD_FAILURE() << "a line that is no number was taken";
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), mensagem);
    }
  }
  EXPECT_EQ(outra.ItRota.Count(), 3);
}

TEST_F(RotaTest, TheFormImportsTheCustomersOfAFileChosenByThePerson) {
  exec("insert into itrota (cdempresa, cditrota, cdrota, cdcliente, nusequencia) values (1, 1, 7, 10, 1)");
  const std::filesystem::path arquivo = orvane::testkit::testDir() / "clientes-rota.txt";
  {
    std::ofstream o(arquivo);
    o << "11\r\n10\r\n\r\n12\r\n";
  }
  orvane::transport::view::Tfrmrota form;
  form.show();
  ASSERT_TRUE(form.Abrir(7));
  // No file chosen: nothing is asked, nothing stored.
  form.acao("actimportarclientes")->trigger();
  EXPECT_TRUE(person.messages().empty()) << person.messages().back().text;
  // The file: the errors seen, the new stops stored, the route shown again with them.
  person.answerPath(arquivo);
  person.answer(orvane::core::ButtonYes);
  person.answer(orvane::core::ButtonYes);
  form.acao("actimportarclientes")->trigger();
  std::vector<std::string> textos;
  for (const auto& m : person.messages()) textos.push_back(m.text);
  EXPECT_EQ(textos, (std::vector<std::string>{"Existem erro. Gostaria de visualizá-los?", "Inserir os clientes?",
                                              "Clientes importados."}));
  ASSERT_FALSE(person.shownTexts().empty());
  EXPECT_NE(person.shownTexts().back().find("linha 2 vazia."), std::string::npos);
  EXPECT_EQ(getInt("select count(*) from itrota where cdrota=7"), 3);
  EXPECT_EQ(form.qrydetail().recordCount(), 3);
  int passos = -1;
  for (const auto& p : person.progresses())
    if (p.title == "Importar Clientes") passos = p.updates;
  EXPECT_EQ(passos, 4) << "one step a line";
  std::filesystem::remove(arquivo);
}

TEST_F(RotaTest, TheFormFollowsTheKindAndSavesAStop) {
  orvane::transport::view::Tfrmrota form;
  form.show();
  ASSERT_TRUE(form.Abrir(7));
  auto* pgc = form.findChild<QTabWidget*>("pgc");
  ASSERT_NE(pgc, nullptr);
  auto visivel = [&](const char* titulo) {
    for (int i = 0; i < pgc->count(); ++i)
      if (pgc->tabText(i) == QString::fromUtf8(titulo)) return pgc->isTabVisible(i);
    return false;
  };
  EXPECT_FALSE(visivel("Valor Entrega")) << "a kind without delivery values";
  EXPECT_FALSE(form.tela().isVisible("cbxcduf"));
  // A stop typed by customer code.
  form.acao("acteditar")->trigger();
  ASSERT_TRUE(form.qry().editing()) << (person.messages().empty() ? "" : person.messages().back().text);
  orvane::platform::db::Dataset& d = form.qrydetail();
  d.append();
  EXPECT_THROW(d.field("cdcliente").setInt64(99), orvane::core::ValidationError);
  d.field("cdcliente").setInt64(11);
  EXPECT_EQ(d.field("nmcliente").asString(), "CLIENTE 11");
  EXPECT_EQ(d.field("nusequencia").asInteger(), 1);
  // F11 on the customer code searches customers (no quick insert) into the
  // stop; on another column, or while the route is browsed, it does nothing.
  auto f11 = [&](int coluna) {
    QTableView* v = form.grdcliente().view();
    v->setCurrentIndex(v->model()->index(0, coluna));
    QTest::keyClick(v, Qt::Key_F11);
  };
  busca.codigos = {12, 10};
  f11(2);
  EXPECT_TRUE(busca.chamadas.empty());
  f11(1);
  EXPECT_EQ(busca.chamadas, std::vector<std::string>{"Localizar cliente "});
  EXPECT_EQ(d.field("nmcliente").asString(), "CLIENTE 12");
  // The code cell's button searches as F11 does.
  {
    QTableView* v = form.grdcliente().view();
    const QModelIndex i = v->model()->index(0, 1);
    v->setCurrentIndex(i);
    v->edit(i);
    auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(i));
    ASSERT_NE(editor, nullptr);
    auto* botao = editor->findChild<QAction*>("btnsearch_cdcliente");
    ASSERT_NE(botao, nullptr);
    editor->setText("11");
    botao->trigger();
  }
  EXPECT_EQ(busca.chamadas.size(), 2u);
  EXPECT_EQ(d.field("nmcliente").asString(), "CLIENTE 10");
  form.actSalvarExecute();
  EXPECT_EQ(getInt("select cdcliente from itrota where cdrota=7"), 10)
      << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_EQ(getInt("select count(*) from itrota where cdrota=7 and tsinclusao is not null and cdusuarioi is not null"),
            1)
      << "the stop is stamped as the route is";
  f11(1);
  EXPECT_EQ(busca.chamadas.size(), 2u) << "browsing";
  EXPECT_EQ(getInt("select cdcliente from itrota where cdrota=7"), 10);
  // The other kind: places instead of customers, the values tab.
  form.acao("acteditar")->trigger();
  form.qry().field("cdtprota").setInt64(2);
  EXPECT_TRUE(visivel("Valor Entrega"));
  EXPECT_TRUE(form.tela().isVisible("cbxcduf"));
  // The caption follows the name as it is typed.
  form.qry().field("nmrota").setString("NORTE");
  EXPECT_EQ(form.tela().text("pnl"), "Rota 7 - NORTE");
  form.acao("actcancelar")->trigger();
  // "Imprimir" drops the route's own reports: 432 prints the open route's stops;
  // 639 prints the installation's own definition, and says so without one.
  QAction* imprimir = form.acao("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  ASSERT_NE(imprimir->menu(), nullptr);
  ASSERT_GE(imprimir->menu()->actions().size(), 2);
  EXPECT_EQ(imprimir->menu()->actions().value(0)->text().toStdString(), "432 - Rota");
  EXPECT_EQ(imprimir->menu()->actions().value(1)->text().toStdString(), "639 - Rota c/ Produto");
  exec("insert into rota (cdempresa, cdrota, nmrota, cdtprota) values (1, 8, 'SUL', 1)");
  exec("insert into itrota (cdempresa, cditrota, cdrota, cdcliente, nusequencia) values (1, 2, 8, 11, 1)");
  Leitor leitor;
  form.acao("actimprimir432")->trigger();
  ASSERT_EQ(leitor.vezes, 1) << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_NE(leitor.texto.find("Rota 7 - CENTRO"), std::string::npos) << leitor.texto;
  EXPECT_NE(leitor.texto.find("10 CLIENTE 10"), std::string::npos) << leitor.texto;
  EXPECT_EQ(leitor.texto.find("SUL"), std::string::npos) << "another route";
  person.clear();
  form.acao("actimprimir639")->trigger();
  EXPECT_EQ(leitor.vezes, 1);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text,
            "Relatório não encontrado no banco de dados (Código 639).\r\nÉ necessário atualizar o Sistema.");
}

}  // namespace
