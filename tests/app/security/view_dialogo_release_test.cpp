// The release dialog against the MariaDB server on 127.0.0.1 (scripts/services)
// with the vendor's tables made and seeded by the test: the company's
// tickets, the version nodes, the open tickets and the approximate-tax
// refresh, offscreen with the person scripted.
#include <cstdlib>
#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <unistd.h>

#include "app/classe/dialogo_release.h"
#include "session/classe/erros.h"
#include "app/view/dialogo_release.h"
#include "persistence/model/instalacao.h"
#include "platform/db/dataset.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "tests/app/security/fixture.h"
#include "tests/ui/foto.h"

namespace {

using namespace orvane;
using namespace orvane::securitytest;
namespace db = orvane::platform::db;
using app::view::TfrmRelease;

// Drives the release dialog as a user would, by clicking tree nodes and triggering actions, then
// checks the list it shows, the messages it gives and the rows that reached the databases.
// Tickets, screens and versions live in a MariaDB database rebuilt for each test, while the tax
// table is copied from there into the local database. The context passed to the controller decides
// whose tickets appear, whether staff mode applies and which state's rates are stored. Stored rows
// are read back with separate queries, so a list that merely looks right is not enough.
constexpr const char* kCnpj = "12.345.678/0001-95";
constexpr const char* kOutro = "98.765.432/0001-10";

class Release : public SegurancaFixture {
 protected:
  // The base fixture comes first, then the directories, then the web database. Each test starts
  // with the same seed rows and with key counters that no earlier test has moved.
  void SetUp() override {
    SegurancaFixture::SetUp();
    // The static initialiser runs once per process, so the tests of one run share a configuration
    // directory; a setting written by one test must therefore be removed by it.
    static const bool pasta = [] {
      const auto dir = testkit::testDir() / ("config-security-" + std::to_string(::getpid()));
      std::filesystem::create_directories(dir);
      platform::os::setConfigDir(dir);
      return true;
    }();
    (void)pasta;
    const auto logs = testkit::testDir() / ("security-logs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(logs);
    app::setPastaLogErros(logs);
    banco = "orvane_test_release_" + std::to_string(::getpid());
    // This connection names no database, because the one to be used does not exist yet. Dropping
    // first clears whatever an interrupted run with the same process id left behind.
    db::WebConnection admin;
    admin.setSettings(testkit::webTestSettings(""));
    admin.execute("DROP DATABASE IF EXISTS " + banco);
    admin.execute("CREATE DATABASE " + banco + " CHARACTER SET utf8mb4");
    web.setSettings(testkit::webTestSettings(banco));
    for (const char* ddl : {
             "CREATE TABLE zvchamado (cdzvchamado INT AUTO_INCREMENT PRIMARY KEY, cdzvtpchamado INT, cdzvstchamado INT, "
             "cdzvtela INT, cdzvversao INT, cdtarefa INT, cnpj VARCHAR(20), dszvchamado TEXT)",
             "CREATE TABLE zvtpchamado (cdzvtpchamado INT AUTO_INCREMENT PRIMARY KEY, nmzvtpchamado VARCHAR(100))",
             "CREATE TABLE zvstchamado (cdzvstchamado INT AUTO_INCREMENT PRIMARY KEY, nmzvstchamado VARCHAR(100))",
             "CREATE TABLE zvtela (cdzvtela INT AUTO_INCREMENT PRIMARY KEY, nmzvtela VARCHAR(100))",
             "CREATE TABLE zvversao (cdzvversao INT AUTO_INCREMENT PRIMARY KEY, nuversao VARCHAR(20), cdzvstversao INT, "
             "ts DATETIME, tsdisponivel DATETIME, boobrigatorio CHAR(1))",
             "CREATE TABLE zvstversao (cdzvstversao INT PRIMARY KEY, nmzvstversao VARCHAR(100))",
             "CREATE TABLE clientes (cnpj VARCHAR(20) PRIMARY KEY, nome VARCHAR(100))",
             "CREATE TABLE versaoibttax (id INT PRIMARY KEY, nome VARCHAR(50))",
             "CREATE TABLE tabelaibttax (id INT AUTO_INCREMENT PRIMARY KEY, cduf INT, cdncm INT, alnacional DECIMAL(8,2), "
             "alimportado DECIMAL(8,2), alestadual DECIMAL(8,2), almunicipal DECIMAL(8,2), cdversao INT)",
             "INSERT INTO zvtpchamado VALUES (1, 'ERRO'), (2, 'MELHORIA')",
             "INSERT INTO zvstchamado VALUES (1, 'ABERTO'), (2, 'CONCLUIDO'), (3, 'EM TESTE'), (6, 'CANCELADO')",
             "INSERT INTO zvstversao VALUES (1, 'EM DESENVOLVIMENTO'), (3, 'DISPONIVEL')",
             "INSERT INTO zvversao (cdzvversao, nuversao, cdzvstversao, tsdisponivel) VALUES "
             "(1, '26.10.17.0', 3, '2026-10-17 10:00:00'), (2, '26.10.17.01', 1, NULL), (3, '26.6.9.0', 3, NULL), "
             "(4, '26.6.9.0.1', 1, NULL)",
         })
      web.execute(ddl);
  }
  // The test's own connection is closed before its database is dropped through another one. The
  // base fixture is torn down last, the reverse of the setup.
  void TearDown() override {
    web.close();
    db::WebConnection admin;
    admin.setSettings(testkit::webTestSettings(""));
    admin.execute("DROP DATABASE IF EXISTS " + banco);
    app::setPastaLogErros({});
    SegurancaFixture::TearDown();
  }
  // These values are what the tests' expectations rest on: "EMPRESA" appears in the ticket node's
  // text, the legal name and login are matched against the staff settings, and 35 is the state
  // whose tax rows are kept.
  app::ContextoRelease contexto() const { return {kCnpj, "EMPRESA TESTE LTDA", "EMPRESA", "ADMINISTRADOR", 35}; }
  // The dialog takes ownership of the controller. It is returned already shown because a Qt child
  // widget counts as visible only while its window is, and the tests check isVisible() on the
  // ticket page.
  std::unique_ptr<TfrmRelease> abrir(db::WebConnection& conexao) {
    auto f = std::make_unique<TfrmRelease>(std::make_unique<app::TControllerDialogoRelease>(conexao, contexto()));
    f->show();
    return f;
  }
  std::unique_ptr<TfrmRelease> abrir() { return abrir(web); }
  // The type is fixed at 1 and the key is given by the caller. An explicit key also moves the
  // table's counter on, so the next automatic key follows the highest one inserted.
  void chamado(int cd, int st, int versao, const char* cnpj, const char* texto = "X") {
    web.execute("INSERT INTO zvchamado (cdzvchamado, cdzvtpchamado, cdzvstchamado, cdzvversao, cnpj, dszvchamado) "
                "VALUES (:c, 1, :s, :v, :j, :t)",
                {{"c", cd}, {"s", st}, {"v", versao}, {"j", std::string(cnpj)}, {"t", std::string(texto)}});
  }
  // Reads the list in the order the dialog holds it, and leaves the cursor at the end. A test that
  // needs a particular current row has to locate it afterwards.
  static std::vector<std::int64_t> codigos(TfrmRelease& f) {
    std::vector<std::int64_t> out;
    db::Dataset& ds = f.chamados();
    for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.field("cdzvchamado").asInt64());
    return out;
  }
  // Expects a query with one row and one numeric column; at() throws if the result is empty.
  std::int64_t webCount(const std::string& sql) {
    auto r = web.query(sql);
    return std::stoll(core::displayText(r.rows.at(0).at(0)));
  }

  // Holds the process id, so test processes running at the same time do not drop each other's
  // database.
  std::string banco;
};

// A company without tickets sees an empty list; a new ticket needs its
// description and is stored with type 1, status 1 and the company's CNPJ,
// under the web table's own key.
TEST_F(Release, ANewTicketOfTheCompany) {
  // Another company's ticket serves twice: the list is empty only if it is filtered by CNPJ, and
  // the key 50 makes the next automatic key 51.
  chamado(50, 1, 1, kOutro);
  auto f = abrir();
  ASSERT_NE(f->no("Chamados", "da EMPRESA"), nullptr) << ultima();
  EXPECT_FALSE(f->acao("actnovo")->isVisible());
  f->clicar(f->no("Chamados", "da EMPRESA"));
  EXPECT_TRUE(codigos(*f).empty());
  ASSERT_TRUE(f->acao("actnovo")->isVisible());
  EXPECT_FALSE(f->tbschamado()->isVisible());
  f->acao("actnovo")->trigger();
  EXPECT_TRUE(f->tbschamado()->isVisible());
  EXPECT_EQ(f->tbschamado()->property("title").toString().toStdString(), "Chamado");
  // With ORVANE_SCREENSHOT_DIR set, the dialog with its ticket page as a picture there.
  uitest::fotografar(*f, "release-chamado", false);
  // The tree is locked while the ticket page is open, so the chosen node cannot change under an
  // unfinished ticket.
  EXPECT_FALSE(f->trv()->isEnabled());
  EXPECT_EQ(f->cbxtipo->currentText().toStdString(), "ERRO");
  EXPECT_EQ(f->cbxstatus->currentText().toStdString(), "ABERTO");
  // Spaces alone count as no description. The count stays at 1, which is ticket 50, so the refused
  // ticket was not written.
  f->memdszvchamado->setPlainText("   ");
  f->btnok->click();
  EXPECT_EQ(ultima(), "Descrição do chamado é um campo obrigatório.");
  EXPECT_EQ(webCount("select count(*) from zvchamado"), 1);
  f->memdszvchamado->setPlainText("Nota não imprime");
  f->btnok->click();
  EXPECT_FALSE(f->tbschamado()->isVisible());
  // The CNPJ is checked by the where clause: a ticket stored under another one would give no row.
  auto r = web.query("select cdzvchamado, cdzvtpchamado, cdzvstchamado, cnpj, dszvchamado from zvchamado where cnpj=:c",
                     {{"c", std::string(kCnpj)}});
  ASSERT_EQ(r.rows.size(), 1u) << ultima();
  EXPECT_EQ(core::displayText(r.rows[0][0]), "51");
  EXPECT_EQ(core::displayText(r.rows[0][1]), "1");
  EXPECT_EQ(core::displayText(r.rows[0][2]), "1");
  EXPECT_EQ(core::displayText(r.rows[0][4]), "Nota não imprime");
  // The list shows the new ticket without another click on the node, so saving also refreshes it.
  EXPECT_EQ(codigos(*f), (std::vector<std::int64_t>{51}));
}

// Outside staff mode: "Editar" hides for a ticket in test; each version node
// lists exactly the company's tickets of that version; the open tickets are
// the company's own.
TEST_F(Release, TicketListsHoldTheCompanysTicketsOfTheChosenNode) {
  // The arguments are key, status, version and company. Version 1 gets tickets 1, 2 and the other
  // company's 6; version 2 gets 3; version 3 gets 4 and 7; version 4 gets 5.
  chamado(1, 1, 1, kCnpj);
  chamado(2, 3, 1, kCnpj);
  chamado(3, 1, 2, kCnpj);
  chamado(4, 2, 3, kCnpj);
  chamado(5, 1, 4, kCnpj);
  chamado(6, 1, 1, kOutro);
  chamado(7, 6, 3, kCnpj);
  auto f = abrir();
  ASSERT_FALSE(f->controller().ModoEquipe());
  EXPECT_FALSE(f->acao("acttela")->isVisible());
  // Asked relative to the dialog, this tells whether the box itself is hidden, apart from whether
  // the window is on screen.
  EXPECT_FALSE(f->cbxcliente->isVisibleTo(f.get()));
  QTreeWidgetItem* versao = f->no("Versão", "");
  ASSERT_NE(versao, nullptr);
  ASSERT_EQ(versao->childCount(), 4);
  // The label is the version name followed by " - " and more text; the first 13 characters are the
  // ten of the name and the three of the separator.
  EXPECT_EQ(versao->child(0)->text(0).toStdString().substr(0, 13), "26.6.9.0.1 - ");

  f->clicar(f->no("Chamados", "da EMPRESA"));
  // This node filters by company only, so tickets 4 and 7, with status 2 and 6, are listed too and
  // just ticket 6 is left out.
  EXPECT_EQ(codigos(*f), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 7}));
  uitest::fotografar(*f, "release-lista", false);
  // The edit action follows the current row: moving to ticket 2, with status 3, hides it, and
  // moving to ticket 1, with status 1, brings it back. Ticket 1 then stays current and is the one
  // opened below.
  ASSERT_TRUE(f->chamados().locate("cdzvchamado", core::Value(std::int64_t{2})));
  EXPECT_FALSE(f->acao("acteditar")->isVisible());
  ASSERT_TRUE(f->chamados().locate("cdzvchamado", core::Value(std::int64_t{1})));
  EXPECT_TRUE(f->acao("acteditar")->isVisible());
  // Editar opens the ticket on its page; Ok writes it back, Cancelar leaves it.
  f->acao("acteditar")->trigger();
  ASSERT_TRUE(f->tbschamado()->isVisible());
  EXPECT_EQ(f->memdszvchamado->toPlainText().toStdString(), "X");
  f->memdszvchamado->setPlainText("Boleto sem juros");
  f->btnok->click();
  EXPECT_FALSE(f->tbschamado()->isVisible());
  // The status is part of the condition, so the edit must change the description and leave the
  // ticket at status 1.
  EXPECT_EQ(webCount("select count(*) from zvchamado where cdzvchamado=1 and dszvchamado='Boleto sem juros' and "
                     "cdzvstchamado=1"),
            1);
  f->acao("acteditar")->trigger();
  f->memdszvchamado->setPlainText("descartado");
  f->btncancelar->click();
  EXPECT_FALSE(f->tbschamado()->isVisible());
  // Counting over the whole table also catches discarded text written to a different ticket.
  EXPECT_EQ(webCount("select count(*) from zvchamado where dszvchamado='descartado'"), 0);

  auto noDe = [&](const std::string& nuversao) -> QTreeWidgetItem* {
    for (int i = 0; i < versao->childCount(); ++i)
      if (app::TControllerDialogoRelease::VersaoDoNo(versao->child(i)->text(0).toStdString()) == nuversao)
        return versao->child(i);
    return nullptr;
  };
  struct Caso {
    const char* versao;
    std::vector<std::int64_t> chamados;
  } casos[] = {{"26.10.17.0", {1, 2}}, {"26.6.9.0", {4, 7}}, {"26.10.17.01", {3}}};
  for (const Caso& c : casos) {
    ASSERT_NE(noDe(c.versao), nullptr) << c.versao;
    f->clicar(noDe(c.versao));
    EXPECT_EQ(codigos(*f), c.chamados) << c.versao;
    // Under a version node the tickets can only be read: both actions are hidden even where the
    // list holds a ticket with status 1.
    EXPECT_FALSE(f->acao("actnovo")->isVisible());
    EXPECT_FALSE(f->acao("acteditar")->isVisible());
  }
  f->clicar(f->no("Chamados", "Em aberto"));
  // Status 1 and 3 count as open, which gives 1, 2, 3 and 5. Tickets 4 and 7 drop out by status,
  // and ticket 6 by company.
  EXPECT_EQ(codigos(*f), (std::vector<std::int64_t>{1, 2, 3, 5}));
}

// The staff (the vendor's legal name and a staff login, both settings) sees
// every company's tickets and edits any of them.
TEST_F(Release, TheVendorsStaffSeesEveryTicket) {
  // Both settings must be in place before the dialog is opened. The legal name equals the one in
  // the context, and the second entry of the login list matches ADMINISTRADOR despite the space
  // after the semicolon and the lower case.
  platform::os::SettingsStore s(persistence::kInstallationScope);
  s.setValue(persistence::kInstallationKey, app::kSettingRazaoSocialFornecedor, "EMPRESA TESTE LTDA");
  s.setValue(persistence::kInstallationKey, app::kSettingLoginsEquipe, "JOAO; administrador");
  chamado(1, 3, 1, kCnpj);
  chamado(6, 1, 1, kOutro);
  auto f = abrir();
  // Removed before the first assertion that could end the test, so later tests do not start in
  // staff mode. The check that follows also shows that the mode was settled by the time the dialog
  // was open.
  s.remove(persistence::kInstallationKey, app::kSettingRazaoSocialFornecedor);
  s.remove(persistence::kInstallationKey, app::kSettingLoginsEquipe);
  ASSERT_TRUE(f->controller().ModoEquipe());
  EXPECT_TRUE(f->acao("acttela")->isVisible());
  f->clicar(f->no("Chamados", "Em aberto"));
  // Ticket 6 belongs to another company, so the company filter is off here, while the same node
  // leaves it out for ordinary users.
  EXPECT_EQ(codigos(*f), (std::vector<std::int64_t>{1, 6}));
  EXPECT_TRUE(f->acao("acteditar")->isVisible());

  // The screens, edited in the grid: a new row takes the table's key, a
  // changed one is written back; a new version is not mandatory.
  f->acao("acttela")->trigger();
  db::Dataset& telas = *f->grade()->dataset();
  EXPECT_EQ(telas.recordCount(), 0);
  telas.append();
  telas.field("nmzvtela").setString("PEDIDO");
  telas.post();
  EXPECT_EQ(ultima(), "");
  EXPECT_EQ(webCount("select count(*) from zvtela where nmzvtela='PEDIDO'"), 1);
  // The key given by the server must come back into the current row, because the edit that follows
  // has to find the row it changes.
  EXPECT_GT(telas.field("cdzvtela").asInt64(), 0);
  telas.edit();
  telas.field("nmzvtela").setString("PEDIDO VENDA");
  telas.post();
  // The total is still 1, so the second post updated the row instead of adding another.
  EXPECT_EQ(webCount("select count(*) from zvtela"), 1);
  EXPECT_EQ(webCount("select count(*) from zvtela where nmzvtela='PEDIDO VENDA'"), 1);
  f->acao("actversao")->trigger();
  // The dataset is fetched from the grid again because the action put a different table in it; the
  // four rows are the seeded versions.
  db::Dataset& versoes = *f->grade()->dataset();
  EXPECT_EQ(versoes.recordCount(), 4);
  versoes.append();
  versoes.field("nuversao").setString("27.0.0.0");
  versoes.post();
  // The test sets only the version name, so the 'N' has to be filled in on the way to the server.
  EXPECT_EQ(webCount("select count(*) from zvversao where nuversao='27.0.0.0' and boobrigatorio='N'"), 1);
}

// Builds on the same setup, which leaves the web tax tables empty; each test adds the rows and
// versions it needs.
class IBTTax : public Release {
 protected:
  // Only the first rate varies, and it is passed as text so that the server receives the decimal
  // as written. Rows take rising keys, so of two rows for the same state and NCM the one inserted
  // earlier has the lower id.
  void linha(int uf, int ncm, const char* nac, int versao = 7) {
    web.execute("INSERT INTO tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal, cdversao) "
                "VALUES (:u, :n, :a, 22.1, 18, 0, :v)",
                {{"u", uf}, {"n", ncm}, {"a", std::string(nac)}, {"v", versao}});
  }
};

// Only the company's state is stored; a state and NCM given twice goes in
// once with the first row's rates; the second press finds it up to date.
TEST_F(IBTTax, AtualizarStoresTheCompanysStateOnce) {
  web.execute("INSERT INTO versaoibttax VALUES (6, '25.1.A'), (7, '26.1.B')");
  // Of the five rows, three are for state 35 in version 7, and two of those share an NCM, so two
  // are stored. The row for state 33 and the one left from version 6 must not arrive.
  linha(35, 1011000, "13.45");
  linha(35, 1011000, "99.00");
  linha(35, 2022000, "4.20");
  linha(33, 1011000, "7.00");
  linha(35, 3033000, "1.00", 6);
  // A local row of another state, already there before the refresh, must survive it.
  exec("insert into tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal) "
       "values (33, 5, 1, 1, 1, 1)");
  auto f = abrir();
  f->acao("actatualizaribttax")->trigger();
  EXPECT_EQ(ultima(), "Tabela IBT Tax atualizada.");
  EXPECT_EQ(count("select count(*) from tabelaibttax where cduf=35"), 2);
  EXPECT_EQ(count("select count(*) from tabelaibttax where cduf=33"), 1);
  // The duplicate carried 99.00, so 13.45 proves that the first row was kept and not overwritten.
  EXPECT_DOUBLE_EQ(persistence::TGetSQL::getDouble("select alnacional from tabelaibttax where cduf=35 and cdncm=1011000"),
                   13.45);
  EXPECT_EQ(getStr("select nmversaoibttax from versaoibttax"), "26.1.B");
  EXPECT_TRUE(f->controller().VersaoIBTTaxAtualizada());
  EXPECT_EQ(f->controller().UltimaVersaoIBTTax(), 7);
  f->acao("actatualizaribttax")->trigger();
  EXPECT_EQ(ultima(), "Tabela IBT Tax já está atualizada.");
  // Two rows of state 35 plus the earlier one of state 33: the second press added nothing.
  EXPECT_EQ(count("select count(*) from tabelaibttax"), 3);
}

// A web server that does not answer: a clear error, nothing stored.
TEST_F(IBTTax, AnUnreachableServerStoresNothing) {
  // A separate connection is pointed at a local port where nothing listens, while the fixture's
  // own one stays usable for the teardown. The two-second limit keeps a failed attempt from
  // holding up the test.
  db::WebConnection morta;
  auto s = testkit::webTestSettings(banco);
  s.port = static_cast<unsigned>(testkit::closedLocalPort());
  s.connectTimeoutSeconds = 2;
  morta.setSettings(s);
  app::TControllerDialogoRelease ctl(morta, contexto());
  // Checked separately because the try block below would pass silently if nothing were thrown; it
  // only examines the text of the error.
  EXPECT_ANY_THROW(ctl.AtualizarTabelaIbttax(person));
  try {
    ctl.AtualizarTabelaIbttax(person);
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Não foi possível ler a Tabela IBT Tax do banco de dados web."),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(count("select count(*) from tabelaibttax"), 0);
  EXPECT_EQ(count("select count(*) from versaoibttax"), 0);
  // The dialog reports it through the error handler and stays usable.
  TfrmRelease d(std::make_unique<app::TControllerDialogoRelease>(morta, contexto()));
  // Earlier messages are cleared so that the first one found afterwards comes from this action.
  person.clear();
  d.acao("actatualizaribttax")->trigger();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_NE(textos().front().find("Não foi possível ler a Tabela IBT Tax"), std::string::npos) << textos().front();
  EXPECT_EQ(count("select count(*) from tabelaibttax"), 0);
  // Opened on that server, the dialog reports the error and closes rather than
  // staying open with an empty tree.
  person.clear();
  TfrmRelease aberto(std::make_unique<app::TControllerDialogoRelease>(morta, contexto()));
  aberto.show();
  // Work queued while the dialog was being shown has to run before its final state can be checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(person.messages().empty());
  EXPECT_FALSE(aberto.isVisible());
  EXPECT_EQ(aberto.trv()->topLevelItemCount(), 0);
}

}  // namespace
