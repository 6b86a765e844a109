// The shop-floor synchronisation against the test MariaDB server: the lists
// published, the queue imported once with its rows checked against the
// company, a span past midnight split, a run cut midway, and a company that
// does not synchronise.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "production/appointments/controller/sincronizar_app.h"
#include "tests/stock/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::production::teste {
namespace {

namespace db = platform::db;
using Sync = TControllerApontamentoSincronizarApp;

// Each test runs the synchronisation between two databases: the company's, which ProdutoFixture
// provides, and a web one created here for the process. SetUp fills both so that each published
// list has something to take and, in most of them, something to leave out. The tests then queue
// rows with fila, run SincronizarApp through the web connection and compare both sides as text,
// with tabelaWeb for the web and importados for the company.
class SincronizarApp : public stocktest::ProdutoFixture {
 protected:
  void SetUp() override {
    ProdutoFixture::SetUp();
    // The process id in the name lets several test processes share one server without dropping
    // each other's database.
    banco = "orvane_test_producao_" + std::to_string(::getpid());
    db::WebConnection admin;
    admin.setSettings(testkit::webTestSettings(""));
    // A process that died before TearDown can leave a database behind, and a later one may be
    // given the same id, so the drop comes before the create.
    admin.execute("DROP DATABASE IF EXISTS " + banco);
    admin.execute("CREATE DATABASE " + banco + " CHARACTER SET utf8mb4");
    web.setSettings(testkit::webTestSettings(banco));
    for (const char* t : {"ordproducao (cdordproducao VARCHAR(20), dtemissao VARCHAR(10))",
                          "tpmotivoapontamento (cdtpmotivoapontamento VARCHAR(20), nmtpmotivoapontamento VARCHAR(100))",
                          "identificacaoapontamento (cdidentificacaoapontamento VARCHAR(20), "
                          "nmidentificacaoapontamento VARCHAR(100))",
                          "funcionario (cdfuncionario VARCHAR(20), nmfuncionario VARCHAR(100))",
                          "equipamento (cdequipamento VARCHAR(20), nmequipamento VARCHAR(100))"})
      web.execute(std::string("CREATE TABLE ") + t);
    // Codes and quantities are text columns here, so the queue can hold values that are not
    // numbers, such as the order 1O of a later test. The hours may be null, which is how a row
    // without an end time gets in. The automatic key gives rows their order in the queue.
    web.execute("CREATE TABLE apontamento (cdapontamento INT AUTO_INCREMENT PRIMARY KEY, cdordproducao VARCHAR(20), "
                "cdequipamento VARCHAR(20), cdfuncionario VARCHAR(20), cdtpmotivoapontamento VARCHAR(20), "
                "cdtpparada VARCHAR(20), nujogo VARCHAR(20), dtemissao DATE, hrinicio TIME, hrfim TIME, "
                "dsobservacao TEXT, dsdesenho VARCHAR(200), nucilindro VARCHAR(50), dstaper VARCHAR(20), "
                "qtproducao VARCHAR(20), qtrefugo VARCHAR(20), qtretrabalho VARCHAR(20), qtdiametroinicial "
                "VARCHAR(20), qtdiametrofinal VARCHAR(20), qtespessurainicial VARCHAR(20), qtespessurafinal "
                "VARCHAR(20), qtcomprimentoinicial VARCHAR(20), qtcomprimentofinal VARCHAR(20))");
    // What the web held before: replaced by the run.
    web.execute("INSERT INTO funcionario VALUES ('99', 'ANTIGO')");
    // Keys 98 and 99 exist nowhere in the company, so finding them after a run means the lists
    // were not replaced.
    web.execute("INSERT INTO ordproducao VALUES ('98', '01/01/2020')");

    // The switch the run looks at: with 'N' it returns false and writes to neither side.
    exec("update empresa set boapontamentonuvem = 'S' where cdempresa = 1");
    exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cdtpordproducao, dtemissao, "
         "qthoraorcada, qtitem) values (1, 10, 1, 1, '2026-03-02', 0, 1)");
    // Order 11 differs from order 10 in its status, 7 instead of 1, and must not be published.
    exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cdtpordproducao, dtemissao, "
         "qthoraorcada, qtitem) values (1, 11, 7, 1, '2026-03-02', 0, 1)");
    // Order 20 belongs to company 2. It must stay off the list and also be refused when a queued
    // row names it.
    exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cdtpordproducao, dtemissao, "
         "qthoraorcada, qtitem) values (2, 20, 1, 1, '2026-03-02', 0, 1)");
    exec("insert into tpmotivoapontamento (cdempresa, cdtpmotivoapontamento, nmtpmotivoapontamento) "
         "values (1, 1, 'QUEBRA')");
    exec("insert into identificacaoapontamento (cdempresa, cdidentificacaoapontamento, nmidentificacaoapontamento) "
         "values (1, 1, 'TURNO A')");
    exec("insert into funcao (cdempresa, cdfuncao, nmfuncao, boapontamento) values (1, 1, 'OPERADOR', 'S')");
    // Function 2 may not make appointments, so its employee RUI is neither published nor accepted
    // in a queued row.
    exec("insert into funcao (cdempresa, cdfuncao, nmfuncao, boapontamento) values (1, 2, 'VENDEDOR', 'N')");
    exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdfuncao) values (1, 5, 'ANA', 1)");
    exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdfuncao) values (1, 6, 'RUI', 2)");
    exec("insert into stequipamento (cdempresa, cdstequipamento, nmstequipamento, bogerarinfo) "
         "values (1, 91, 'ATIVO', 'S')");
    // Status 92 has bogerarinfo 'N', which keeps PRENSA off the equipment list while TORNO, with
    // status 91, goes out.
    exec("insert into stequipamento (cdempresa, cdstequipamento, nmstequipamento, bogerarinfo) "
         "values (1, 92, 'BAIXADO', 'N')");
    // The 60 is the value of an hour on this type of equipment: two hours on TORNO are expected at
    // 120.
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, vloperacao) values (1, 1, 60)");
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, cdstequipamento) "
         "values (1, 3, 'TORNO', 1, 91)");
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, cdstequipamento) "
         "values (1, 4, 'PRENSA', 1, 92)");
  }
  // Runs also after a failed assertion, so the web database does not outlive its test. The drop
  // goes through a connection of its own, as the create did.
  void TearDown() override {
    db::WebConnection admin;
    admin.setSettings(testkit::webTestSettings(""));
    admin.execute("DROP DATABASE IF EXISTS " + banco);
    ProdutoFixture::TearDown();
  }
  // A queued appointment; returns its web key.
  std::int64_t fila(const std::string& ordem, const std::string& funcionario, const std::string& inicio,
                    const std::string& fim, const std::string& qtproducao = "") {
    // The fixed values feed later expectations: equipment 3 gives the hourly value, the lower-case
    // drawing must arrive in capitals, and the diameters 10.5 and 10.25 must give a reduction of
    // 0.25. An empty order is stored as an empty text, not as null.
    web.execute("INSERT INTO apontamento (cdordproducao, cdequipamento, cdfuncionario, dtemissao, hrinicio, hrfim, "
                "dsdesenho, qtproducao, qtdiametroinicial, qtdiametrofinal) VALUES (:o, '3', :f, '2026-03-10', :i, "
                ":h, 'desenho a', :q, '10.5', '10.25')",
                {{"o", ordem}, {"f", funcionario}, {"i", inicio}, {"h", fim}, {"q", qtproducao}});
    // The key belongs to the last insert on this connection, so it has to be read before another
    // insert goes through web.
    return web.lastInsertId();
  }
  // Gives a table as one line, fields parted by a space and rows by a bar. The codes are text
  // columns, so the order by the first column is that of text, where 10 comes before 9. The table
  // name goes into the statement as it is.
  std::string tabelaWeb(const std::string& t) {
    const db::WebResult r = web.query("select * from " + t + " order by 1");
    std::string s;
    for (const auto& row : r.rows) {
      if (!s.empty()) s += " | ";
      for (std::size_t i = 0; i < row.size(); ++i) s += (i ? " " : "") + core::displayText(row[i]);
    }
    return s;
  }
  // Gives the company's appointments by date and start as order, date, start, end, hours, value
  // and web key. An appointment without an order shows 0, and an empty table gives an empty text
  // instead of null.
  std::string importados() {
    return str("select coalesce(list(p, ' | '), '') from (select coalesce(cdordproducao, 0) || ' ' || dtemissao || ' ' || hrinicio "
               "|| ' ' || hrfim || ' ' || qtduracao || ' ' || vltotal || ' ' || cdapontamentonuvem as p from "
               "apontamento order by dtemissao, hrinicio)");
  }

  std::string banco;
  db::WebConnection web;
};

TEST_F(SincronizarApp, TheListsArePublishedAndTheQueueImportedOnceWithRefusedRowsLeftQueued) {
  // The space before 1.5 is deliberate: the quantity must still be read as 1.5.
  const std::int64_t noite = fila("10", "5", "22:00:00", "02:00:00", " 1.5");
  const std::int64_t outraEmpresa = fila("20", "5", "08:00:00", "09:00:00");
  // The order is empty here as well, which is allowed, so the employee is the reason left for
  // refusing the row.
  const std::int64_t vendedor = fila("", "6", "08:00:00", "09:00:00");
  const std::int64_t semOrdem = fila("", "5", "08:00:00", "09:40:00");
  // Short texts are cut by characters: an accented letter is not split.
  web.execute("UPDATE apontamento SET dstaper = 'ação 1', nucilindro = 'cilindro nº 7' WHERE cdapontamento = :k",
              {{"k", semOrdem}});
  // A row without its end time would be valued at made-up hours: it stays queued.
  web.execute("INSERT INTO apontamento (cdordproducao, cdfuncionario, dtemissao, hrinicio) VALUES "
              "('10', '5', '2026-03-10', '07:00:00')");
  // Kept because the refusal must name this row by its web key, and because the row must still be
  // in the queue at the end.
  const std::int64_t semFim = web.lastInsertId();
  Sync::Resultado r;
  ASSERT_TRUE(Sync::SincronizarApp(web, &r));
  // The five lists are what the company offers now.
  EXPECT_EQ(tabelaWeb("ordproducao"), "10 03/02/2026");
  // The dates of the order list go out as text with the month first: 2026-03-02 became 03/02/2026
  // above.
  EXPECT_EQ(tabelaWeb("tpmotivoapontamento"), "1 QUEBRA");
  EXPECT_EQ(tabelaWeb("identificacaoapontamento"), "1 TURNO A");
  // ANTIGO is gone because the list is replaced and not added to; RUI is missing because of his
  // function.
  EXPECT_EQ(tabelaWeb("funcionario"), "5 ANA");
  EXPECT_EQ(tabelaWeb("equipamento"), "3 TORNO");
  // 22:00-02:00 is split at midnight, each part valued at its own hours.
  const std::string n = std::to_string(noite), s = std::to_string(semOrdem);
  // Hours are rounded to two decimals before they are valued. 08:00 to 09:40 is 100 minutes, 1.67
  // hours, and at 60 an hour gives 100.20. The part up to 23:59:59 counts as 119 minutes, 1.98
  // hours and 118.80, so the night adds up to 238.80 and not 240. Both parts end with the same web
  // key.
  EXPECT_EQ(importados(), "0 2026-03-10 08:00:00.0000 09:40:00.0000 1.670000000000000 100.2000 " + s +
                              " | 10 2026-03-10 22:00:00.0000 23:59:59.0000 1.980000000000000 118.8000 " + n +
                              " | 10 2026-03-11 00:00:00.0000 02:00:00.0000 2.000000000000000 120.0000 " + n);
  // The distinct folds the two parts of the night into one text, so this also proves that they
  // agree: each carries the whole 1.5 produced and not a share of it. The 0.25 is 10.5 less 10.25.
  EXPECT_EQ(str("select list(distinct qtproducao || ' ' || qtdesbastediametro || ' ' || dsdesenho || ' ' || "
                "cdstapontamento) from apontamento where cdapontamentonuvem = :k",
                {{"k", noite}}),
            "1.500000000000000 0.2500000000000000 DESENHO A 2");
  // The fields keep 4 and 10 characters. Four bytes of "ação" in UTF-8 would end inside the ã, and
  // the capitals must cover Ç and Ã too.
  EXPECT_EQ(str("select dstaper || '|' || nucilindro from apontamento where cdapontamentonuvem = :k",
                {{"k", semOrdem}}),
            "AÇÃO|CILINDRO N");
  // Counts web rows, not appointments: the night is one row although it wrote two.
  EXPECT_EQ(r.importados, 2);
  // An assertion, because the lines below index the list. The refusals come in the order of the
  // web keys.
  ASSERT_EQ(r.recusados.size(), 3u);
  EXPECT_EQ(r.recusados[0], "Apontamento " + std::to_string(outraEmpresa) +
                                ": a ordem de produção 20 não existe nesta empresa.");
  EXPECT_EQ(r.recusados[1], "Apontamento " + std::to_string(vendedor) + ": o funcionário 6 não pode apontar.");
  EXPECT_EQ(r.recusados[2], "Apontamento " + std::to_string(semFim) + ": sem hora de fim.");
  // A refused row is not removed from the queue, so it can be corrected there and taken by a later
  // run.
  const db::WebResult restantes = web.query("select cdapontamento from apontamento order by 1");
  ASSERT_EQ(restantes.rows.size(), 3u);
  EXPECT_EQ(core::displayText(restantes.rows[0][0]), std::to_string(outraEmpresa));
  EXPECT_EQ(core::displayText(restantes.rows[1][0]), std::to_string(vendedor));
  EXPECT_EQ(core::displayText(restantes.rows[2][0]), std::to_string(semFim));
  // A second run imports nothing again.
  ASSERT_TRUE(Sync::SincronizarApp(web, &r));
  // The three refused rows were read again and refused again; the total is still the three
  // appointments of the first run.
  EXPECT_EQ(num("select count(*) from apontamento"), 3);
}

// The web row's removal fails after its appointment was written (the run
// stops there); the next run does not import it again.
TEST_F(SincronizarApp, ARunCutMidwayImportsEachRowOnceWhenRunAgain) {
  // The three rows are all valid, so the trigger on the second is what stops the run.
  const std::int64_t a = fila("10", "5", "08:00:00", "09:00:00");
  const std::int64_t b = fila("10", "5", "10:00:00", "11:00:00");
  fila("10", "5", "13:00:00", "14:00:00");
  web.execute("CREATE TRIGGER corte BEFORE DELETE ON apontamento FOR EACH ROW BEGIN IF OLD.cdapontamento = " +
              std::to_string(b) + " THEN SIGNAL SQLSTATE '08S01' SET MESSAGE_TEXT = 'conexao perdida'; END IF; END");
  // The failed removal reaches the caller as an exception, not as a false result. The result
  // argument can be left out.
  EXPECT_ANY_THROW(Sync::SincronizarApp(web));
  // Appointments a and b are in the company: a row is committed there before its web row is
  // removed. The third was not reached.
  EXPECT_EQ(num("select count(*) from apontamento"), 2);
  // The first row had completed both steps before the cut, so its web row is gone.
  EXPECT_EQ(web.query("select cdapontamento from apontamento where cdapontamento = :k", {{"k", a}}).rows.size(), 0u);
  web.execute("DROP TRIGGER corte");
  Sync::Resultado r;
  ASSERT_TRUE(Sync::SincronizarApp(web, &r));
  EXPECT_EQ(num("select count(*) from apontamento"), 3);
  // Row b was still queued for the second run though already imported. Three different web keys in
  // three appointments show that it was recognised and not written again.
  EXPECT_EQ(num("select count(distinct cdapontamentonuvem) from apontamento"), 3);
  // The second run also finished the removal of b that the first could not do.
  EXPECT_EQ(web.query("select * from apontamento").rows.size(), 0u);
}

// A row the application queues while a run is importing waits for the next run.
TEST_F(SincronizarApp, RowsQueuedAfterTheReadStay) {
  fila("10", "5", "08:00:00", "09:00:00");
  fila("10", "5", "10:00:00", "11:00:00");
  // The first removal waits a moment; the application queues a row meanwhile,
  // once the first appointment is in the company.
  web.execute("CREATE TRIGGER pausa BEFORE DELETE ON apontamento FOR EACH ROW BEGIN DO SLEEP(1); END");
  std::int64_t nova = 0;
  // The thread opens connections of its own to both databases, since the run is using the
  // fixture's web connection at the same time.
  std::thread aplicativo([&] {
    db::Connection empresa;
    empresa.open(testkit::settingsFor(s->file()));
    // Until the run has read the queue and committed its first row, however
    // slowly a loaded machine gets there: a row queued before the read would
    // be imported with the others.
    EXPECT_TRUE(testkit::esperarAte([&] {
      // Each look has its own transaction, so it is not held to what an earlier one saw and can
      // notice the run's commit.
      db::Transaction tr(empresa, db::Transaction::Mode::ReadOnly);
      const core::Value c = tr.scalar("select count(*) from apontamento");
      tr.commit();
      return core::displayText(c) != "0";
    })) << "the run never imported its first row";
    db::WebConnection outra;
    outra.setSettings(testkit::webTestSettings(banco));
    // The row has a valid order, employee and hours, so the moment it was queued is the one thing
    // that can keep it out.
    outra.execute("INSERT INTO apontamento (cdordproducao, cdfuncionario, dtemissao, hrinicio, hrfim) VALUES "
                  "('10', '5', '2026-03-11', '08:00:00', '09:00:00')");
    nova = outra.lastInsertId();
  });
  Sync::Resultado r;
  // The result is checked after the join: a failed assertion here would leave the function with
  // the thread still joinable, and destroying such a thread ends the program.
  const bool feito = Sync::SincronizarApp(web, &r);
  // The join is also what makes nova, written by the thread, readable here.
  aplicativo.join();
  ASSERT_TRUE(feito);
  // Two were imported and the third row remains, so the run works from the rows it read at its
  // start and does not empty whatever the table holds by then.
  EXPECT_EQ(r.importados, 2);
  const db::WebResult restantes = web.query("select cdapontamento from apontamento");
  ASSERT_EQ(restantes.rows.size(), 1u);
  EXPECT_EQ(core::displayText(restantes.rows[0][0]), std::to_string(nova));
}

// A row the application wrote with a code or a number that is none stays
// queued, its field named and a long text shown by its start; the other rows
// are imported.
TEST_F(SincronizarApp, ARowWithACodeOrNumberThatIsNoneStaysQueuedNamingItsField) {
  // The column of the fixture takes 20 characters; the long value below has 304.
  web.execute("ALTER TABLE apontamento MODIFY qtproducao TEXT");
  const std::int64_t boa = fila("10", "5", "08:00:00", "09:00:00");
  // The order is the digit 1 followed by a capital letter O, which looks like 10 but is no code.
  const std::int64_t letra = fila("1O", "5", "08:00:00", "09:00:00");
  const std::int64_t longa = fila("10", "5", "10:00:00", "11:00:00", "1,5," + std::string(300, '9'));
  Sync::Resultado r;
  ASSERT_TRUE(Sync::SincronizarApp(web, &r));
  EXPECT_EQ(r.importados, 1);
  ASSERT_EQ(r.recusados.size(), 2u);
  EXPECT_EQ(r.recusados[0], "Apontamento " + std::to_string(letra) + ": Código inválido em cdordproducao: 1O.");
  // Sixty characters of the text are shown, the 4 of "1,5," and 56 nines, and the ellipsis marks
  // the cut. The short 1O above is shown whole, without it.
  EXPECT_EQ(r.recusados[1], "Apontamento " + std::to_string(longa) + ": Valor inválido em qtproducao: 1,5," +
                                std::string(56, '9') + "….");
  EXPECT_EQ(num("select count(*) from apontamento where cdapontamentonuvem = " + std::to_string(boa)), 1);
  EXPECT_EQ(web.query("select * from apontamento").rows.size(), 2u);
}

// The queued row is one that the other tests see imported, so the company's switch alone decides
// here. The old web lists must survive too, which means the check comes before they are emptied.
TEST_F(SincronizarApp, ACompanyThatDoesNotSynchroniseWritesNothing) {
  exec("update empresa set boapontamentonuvem = 'N' where cdempresa = 1");
  fila("10", "5", "08:00:00", "09:00:00");
  EXPECT_FALSE(Sync::SincronizarApp(web));
  EXPECT_EQ(tabelaWeb("funcionario"), "99 ANTIGO");
  EXPECT_EQ(tabelaWeb("ordproducao"), "98 01/01/2020");
  EXPECT_EQ(web.query("select * from apontamento").rows.size(), 1u);
  EXPECT_EQ(num("select count(*) from apontamento"), 0);
}

}  // namespace
}  // namespace orvane::production::teste
