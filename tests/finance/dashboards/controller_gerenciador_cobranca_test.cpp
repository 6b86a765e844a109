// The collection dashboard's rules on a seeded company: the last business day
// before a Monday with and without a holiday on the Friday, the overdue list,
// placing three receivables in collection and moving and taking them out, the
// daily fine, and the contacts written for one or every receivable listed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "finance/dashboards/controller/gerenciador_cobranca.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace orvane::accountingtest {
namespace {

namespace db = platform::db;
using core::Currency;
using core::Date;
using CB = accounting::dashboards::TControllerGerenciadorCobranca;

Date marco(int d) { return Date::fromCivil(2024, 3, d); }

// Each test gets its own session with two clients and five receivables. D3 belongs to client 20
// and the others to client 10, which lets a list filtered by client be told from a full one.
class Cobranca : public ::testing::Test {
 protected:
  void SetUp() override {
    // The session takes the name of the running test, so SetUp has to run inside a test.
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 10, 'ALFA', 'ALFA LTDA')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 20, 'BETA', 'BETA SA')");
    exec("insert into stregcobranca (cdempresa, cdstregcobranca, nmstregcobranca) values (1, 1, 'Ligar')");
    exec("insert into stregcobranca (cdempresa, cdstregcobranca, nmstregcobranca) values (1, 2, 'Juridico')");
    // Due on Thursday 7, Friday 8, Saturday 9 and Monday 11 March; one settled.
    testkit::comMarcaDeSaldos(
        s->confire(),
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdstduplicata, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 1, 'D1', 10, 1, '2024-03-07', 100, 100);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdstduplicata, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 2, 'D2', 10, 4, '2024-03-08', 200, 150);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdstduplicata, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 3, 'D3', 20, 1, '2024-03-09', 300, 300);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdstduplicata, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 4, 'D4', 10, 1, '2024-03-11', 400, 400);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdstduplicata, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 5, 'D5', 10, 2, '2024-03-01', 50, 0)");
  }
  void TearDown() override { s.reset(); }
  void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  std::int64_t num(const std::string& sql) { return persistence::TGetSQL::getInt(sql); }
  // The receivables' numbers of a node's list.
  std::vector<std::string> lista(const std::string& chave, std::int64_t cliente = 0) {
    // The reference day is fixed at Monday 11 March whatever `fixedNow` holds. Client 0 means no
    // filter by client: "ABERTA" read this way returns D3 of client 20 too.
    db::Query q(persistence::session().confire());
    CB::Duplicatas(chave, marco(11), cliente, CB::Statuses()).aplicar(q);
    q.open();
    std::vector<std::string> r;
    for (q.first(); !q.eof(); q.next()) r.push_back(q.field("nuduplicata").asString());
    return r;
  }

  std::unique_ptr<testkit::TestSession> s;
};

TEST_F(Cobranca, OverdueOnAMondayMeansDueUpToTheLastBusinessDay) {
  // Going back from Monday 11 skips Sunday 10 and Saturday 9 and stops at Friday 8.
  EXPECT_EQ(CB::DiaUtilAnterior(marco(11)), marco(8));
  // D3 was due on Saturday 9, after that last business day, so on Monday it does not count as
  // overdue yet.
  EXPECT_EQ(lista("ATRASADO"), (std::vector<std::string>{"D1", "D2"}));
  // The open list has no date limit and includes D4, due on the day itself; D5 is settled and
  // stays out.
  EXPECT_EQ(lista("ABERTA"), (std::vector<std::string>{"D1", "D2", "D3", "D4"}));
  // With Friday a holiday the limit moves back to Thursday 7, and D2, due on the 8th, leaves the
  // overdue list.
  exec("insert into feriado (cdferiado, dtferiado) values (1, '2024-03-08')");
  EXPECT_EQ(CB::DiaUtilAnterior(marco(11)), marco(7));
  EXPECT_EQ(lista("ATRASADO"), (std::vector<std::string>{"D1"}));
}

TEST_F(Cobranca, PlacingMovingAndTakingOutKeepTheRecordAndTheStatusTogether) {
  const std::vector<CB::Status> st = CB::Statuses();
  // A node's caption is matched without its trailing blank and comes back in capitals, the form in
  // which `lista` takes its keys.
  EXPECT_EQ(CB::StatusSelecionado("Ligar ", true, st), "LIGAR");
  EXPECT_EQ(CB::StatusSelecionado("ATRASADO", true, st), "ATRASADO");
  EXPECT_EQ(CB::StatusSelecionado("COBRANCA", false, st), "ABERTA");
  EXPECT_EQ(CB::CodigoStatus("ATRASADO"), 0) << "not a collection status";
  // The question for several receivables leaves their numbers out; the one for a single receivable
  // names it.
  EXPECT_EQ(CB::Pergunta({"D1", "D2", "D3"}, "ATRASADO", "Ligar"),
            "Deseja realmente mudar as duplicatas \rdo status de cobrança : ATRASADO\rpara o status de cobrança: Ligar?");
  EXPECT_EQ(CB::Pergunta({"D1"}, "ATRASADO", "Ligar"),
            "Deseja realmente mudar a \rDuplicata : D1\rdo status de cobrança : ATRASADO\rpara o status de cobrança: "
            "Ligar?");

  int passos = 0;
  // The clock is pinned because the record takes its date from it, and the history below expects
  // 11/03/2024.
  s->fixedNow = core::DateTime::fromCivil(2024, 3, 11, 9, 0, 0);
  // The return value counts the receivables written, and the callback runs once for each of them.
  EXPECT_EQ(CB::RegistrarCobranca({1, 2, 3}, CB::CodigoStatus("Ligar"), [&] { ++passos; }), 3);
  EXPECT_EQ(passos, 3);
  EXPECT_EQ(num("select count(*) from regcobranca where cdstregcobranca=1 and cdusuario is not null and dtemissao is "
                "not null"),
            3);
  // The status is kept twice, in the collection record and on the receivable itself. The lists and
  // the history read well only while both are written together, so both are counted.
  EXPECT_EQ(num("select count(*) from duplicata where cdstregcobranca=1"), 3);
  // D1 and D2 are still past due, but a receivable in collection is listed under its status and no
  // longer as overdue.
  EXPECT_TRUE(lista("ATRASADO").empty());
  EXPECT_EQ(lista("LIGAR", 10), (std::vector<std::string>{"D1", "D2"}));
  db::Query q(persistence::session().confire());
  CB::Clientes(1).aplicar(q);
  q.open();
  // Three receivables give two rows, since D1 and D2 share client 10.
  EXPECT_EQ(q.recordCount(), 2);

  // A receivable already in collection moved the next day by another user:
  // a record of its own, the first one kept, so the history shows each
  // status with its day and user; a move to the status it holds writes nothing.
  exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario) values (2, 'ANA', 'x', 'A', 'ANA')");
  // Day and user both change, so that the new record can be told from the first by either.
  s->fixedNow = core::DateTime::fromCivil(2024, 3, 12, 9, 0, 0);
  s->user = 2;
  EXPECT_EQ(CB::RegistrarCobranca({2}, 2), 1);
  // The 0 shows that the repeated move is skipped; a second "Juridico" row would otherwise turn up
  // in the history.
  EXPECT_EQ(CB::RegistrarCobranca({2}, 2), 0);
  s->user = 1;
  EXPECT_EQ(lista("JURIDICO", 10), (std::vector<std::string>{"D2"}));
  db::Query h(persistence::session().confire());
  CB::Historico(2).aplicar(h);
  h.open();
  std::vector<std::string> historico;
  for (h.first(); !h.eof(); h.next())
    historico.push_back(h.field("nmstregcobranca").asString() + " " +
                        core::displayDate(h.field("dtemissao").asDate()) + " " + h.field("nmusuario").asString());
  // The name of user 1 comes from the database the session was built on, so it is read and not
  // written into the expectation.
  const std::string primeiro = persistence::TGetSQL::getStr("select nmusuario from usuario where cdusuario=1");
  EXPECT_EQ(historico, (std::vector<std::string>{"Ligar 11/03/2024 " + primeiro, "Juridico 12/03/2024 ANA"}));

  // Taken out: the status is cleared and the receivable is overdue again; the
  // earlier records stay as its history, and a record with contacts stays with
  // them. Only a current record nobody wrote under goes.
  CB::SalvarContato({0, marco(11), {}, "Ligou"}, 1, 1, false, {});
  CB::RetirarCobranca(1);
  EXPECT_EQ(num("select count(*) from regcobranca where cdduplicata=1"), 1);
  EXPECT_EQ(num("select count(*) from itregcobranca where dscontato='Ligou'"), 1);
  EXPECT_EQ(num("select count(*) from duplicata where cdduplicata=1 and cdstregcobranca is null"), 1);
  // D2 is past due as well, but it is still under "Juridico" and so is missing here.
  EXPECT_EQ(lista("ATRASADO"), (std::vector<std::string>{"D1"}));
  // The current record, "Juridico", has no contacts and is deleted; "Ligar" is earlier history and
  // stays.
  CB::RetirarCobranca(2);
  historico.clear();
  // The query is closed and opened again to read the rows as they are after the removal.
  for (h.close(), CB::Historico(2).aplicar(h), h.open(); !h.eof(); h.next())
    historico.push_back(h.field("nmstregcobranca").asString());
  EXPECT_EQ(historico, (std::vector<std::string>{"Ligar"}));
  // The receivable does not fall back to "Ligar", although that record still exists: its status is
  // empty.
  EXPECT_EQ(num("select count(*) from duplicata where cdduplicata=2 and cdstregcobranca is null"), 1);
}

TEST_F(Cobranca, TheFineOfADayCountsOnlyAfterTheDueDate) {
  struct Caso {
    Date hoje;
    const char* saldo;
    double prmulta;
    const char* multa;
  };
  // The due date is 7 March. The fine is a flat percentage, so 100 at 2% gives 2 four days late,
  // and 0 on the due date or before it. 33.33 at 1.5% is 0.49995 and rounds to 0.5. In the ties,
  // 0.575 goes up to 0.58 and 0.125 down to 0.12, each time to the even last digit.
  for (const Caso& c : {Caso{marco(11), "100", 2, "2"}, Caso{marco(7), "100", 2, "0"}, Caso{marco(6), "100", 2, "0"},
                        Caso{marco(11), "0", 2, "0"}, Caso{marco(11), "33.33", 1.5, "0.5"},
                        // halves to the even cent, decided on the decimal value
                        Caso{marco(11), "57.50", 1, "0.58"}, Caso{marco(11), "12.50", 1, "0.12"},
                        Caso{marco(11), "13.50", 1, "0.14"}})
    EXPECT_EQ(CB::MultaDia(c.hoje, marco(7), Currency::parse(c.saldo), c.prmulta).toString(), c.multa)
        << c.saldo << " " << c.prmulta;
  // A zero in the third argument gives no interest, even four days after the due date.
  EXPECT_EQ(CB::JurosDia(marco(11), marco(7), Currency(), Currency::parse("100")).toString(), "0");
}

TEST_F(Cobranca, AContactIsWrittenForTheReceivableOrForEveryOneListed) {
  // The receivables must be in collection first, because a contact is stored under a collection
  // record.
  CB::RegistrarCobranca({1, 2, 4}, 1);
  CB::SalvarContato({0, marco(11), marco(15), "Prometeu pagar"}, 1, 1, true, {1, 2, 4});
  EXPECT_EQ(num("select count(*) from itregcobranca where dscontato='Prometeu pagar' and dtagendamento='2024-03-15'"),
            3);
  // The contact keeps the open balance of its own receivable: D2 gives 150, neither its face value
  // of 200 nor the 100 of D1, for which the contact was entered.
  EXPECT_EQ(num("select cast(i.vlsaldo as integer) from itregcobranca i inner join regcobranca r on "
                "r.cdregcobranca=i.cdregcobranca where r.cdduplicata=2"),
            150);
  // Without "Aplicar para todos" only the receivable.
  CB::SalvarContato({0, marco(12), {}, "Sem resposta"}, 2, 1, false, {1, 2, 4});
  EXPECT_EQ(num("select count(*) from itregcobranca where dscontato='Sem resposta'"), 1);
  // An edit keeps its key.
  const std::int32_t cd = static_cast<std::int32_t>(num("select cditregcobranca from itregcobranca where dscontato='Sem resposta'"));
  // A key other than 0 makes this an edit. The flag and the list are passed as for a new contact,
  // yet the count stays at 3 + 1 = 4: only the row with that key changes.
  CB::SalvarContato({cd, marco(12), {}, "Atendeu"}, 2, 1, true, {1, 2, 4});
  EXPECT_EQ(num("select count(*) from itregcobranca"), 4);
  EXPECT_EQ(persistence::TGetSQL::getStr("select dscontato from itregcobranca where cditregcobranca=" + std::to_string(cd)),
            "Atendeu");
  // Receivable 3 was not placed above, so there is no record to hold the contact.
  EXPECT_THROW(CB::SalvarContato({0, marco(11), {}, "X"}, 3, 1, false, {}), core::ValidationError)
      << "a receivable without collection record";
  CB::ExcluirContato(cd);
  EXPECT_EQ(num("select count(*) from itregcobranca"), 3);
}

}  // namespace
}  // namespace orvane::accountingtest
