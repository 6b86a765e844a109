// The CIOT operation and its copy against a database copy: trips with their
// documents, payments in code order, the copy's dates, status and answer.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "tests/support/testsession.h"
#include "transport/ciot/orm/ciotdoc.h"

namespace orvane::transporttest {
namespace {

using core::Currency;
using core::Date;
using transport::TCiotDoc;

// Googletest builds a new fixture for each test, so the fixed codes used here (10, 20, 21, 30, 31,
// 40) come from that test's own registrada() call.
class CiotTest : public ::testing::Test {
 protected:
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  std::int64_t num(const std::string& sql, const platform::db::Params& p = {}) {
    return persistence::TGetSQL::getInt(sql, p);
  }
  // A registered operation 10 issued on 10/03/2026, trip from the 12th to the 15th,
  // with two trips of two and one documents, two payments and an instalment.
  void registrada() {
    // The operation goes in through TCiotDoc and before its rows, which are written with plain SQL
    // and refer to code 10.
    TCiotDoc d;
    d.cdciotdoc = 10;
    d.dtemissao = Date::fromCivil(2026, 3, 10);
    d.dtinicioviagem = Date::fromCivil(2026, 3, 12);
    d.dtfimviagem = Date::fromCivil(2026, 3, 15);
    d.cdstciotdoc = 2;
    // The answer and protocol are filled so that finding them empty in a copy proves they were
    // dropped.
    d.cdretorno = "123456789012";
    d.cdprotocolo = "PROT-1";
    d.vlfrete = Currency::fromUnits(3000);
    d.cdtransportadora = 77;
    d.Insert();
    // The counter runs on across trips: trip 20 gets documents 100 and 101, trip 21 gets 102. The
    // copy test relies on this range.
    int nota = 100;
    for (auto [viagem, notas] : {std::pair{20, 2}, {21, 1}}) {
      exec("insert into ciotviagem (cdempresa, cdciotviagem, cdciotdoc, cdmunicipioorigem, vlviagem) values (1, :v, "
           "10, 3550308, 1500)",
           {{"v", viagem}});
      for (int k = 0; k < notas; ++k, ++nota)
        exec("insert into ciotnota (cdempresa, cdciotnota, cdciotviagem, nunota) values (1, :n, :v, :n)",
             {{"n", nota}, {"v", viagem}});
    }
    // Payment 31 is inserted before 30 on purpose, so reading them in code order differs from
    // reading them in insertion order.
    for (int p : {31, 30})
      exec("insert into ciotpagto (cdempresa, cdciotpagto, cdciotdoc, nuagencia, vlpagto) values (1, :p, 10, :a, "
           "1500)",
           {{"p", p}, {"a", "AG" + std::to_string(p)}});
    exec("insert into ciotparcela (cdempresa, cdciotparcela, cdciotdoc, cdtpefetivacaociot, cdtpfavorecidociot, "
         "vlparcela) values (1, 40, 10, 1, 1, 500)");
  }
  testkit::TestSession s{"transport_ciot"};
};

TEST_F(CiotTest, TripsComeWithTheirDocumentsAndPaymentsInCodeOrder) {
  registrada();
  TCiotDoc d;
  ASSERT_TRUE(d.Select(10));
  // Select is given the operation's code, and the trips and payments are then read by calls of
  // their own with the same code.
  ASSERT_TRUE(d.ciotviagem.LerTudo(10));
  ASSERT_EQ(d.ciotviagem.Count(), 2);
  int notas = 0;
  for (const auto& v : d.ciotviagem) notas += v->ciotnota.Count();
  EXPECT_EQ(notas, 3);
  ASSERT_TRUE(d.ciotpagto.Ler(10));
  EXPECT_EQ(d.ciotpagto[0].cdciotpagto, 30);
  EXPECT_EQ(d.ciotpagto[1].nuagencia, "AG31");
}

TEST_F(CiotTest, ACopyMovesTheTripWithTheIssueDateAndStartsAgain) {
  registrada();
  // The clock must be set before Copiar. The 20th is ten days after the issue date, so the trip
  // moves ten days too: 12 to 22 and 15 to 25.
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 20, 11, 0, 0);
  const std::int32_t cd = transport::TModelCiotDocCopiar::Copiar(10);
  ASSERT_NE(cd, 10);
  TCiotDoc c;
  ASSERT_TRUE(c.Select(cd));
  EXPECT_EQ(c.dtemissao, Date::fromCivil(2026, 3, 20));
  EXPECT_EQ(c.dtinicioviagem, Date::fromCivil(2026, 3, 22));
  EXPECT_EQ(c.dtfimviagem, Date::fromCivil(2026, 3, 25));
  EXPECT_EQ(c.cdstciotdoc, 1);
  EXPECT_TRUE(c.cdretorno.empty());
  EXPECT_TRUE(c.cdprotocolo.empty());
  EXPECT_EQ(c.vlfrete, Currency::fromUnits(3000));
  EXPECT_EQ(c.cdtransportadora, 77);

  // The documents follow their new trips, with new codes throughout.
  ASSERT_TRUE(c.ciotviagem.LerTudo(cd));
  ASSERT_EQ(c.ciotviagem.Count(), 2);
  int notas = 0;
  for (const auto& v : c.ciotviagem) {
    EXPECT_TRUE(v->cdciotviagem != 20 && v->cdciotviagem != 21);
    for (const auto& n : v->ciotnota) {
      // Without this lower bound, a code left at zero would pass the next check as being below
      // 100.
      EXPECT_GE(n->cdciotnota, 1);
      EXPECT_TRUE(n->cdciotnota < 100 || n->cdciotnota > 102);
      ++notas;
    }
  }
  // The count also shows that the loops above ran: with no documents their checks would pass
  // unseen.
  EXPECT_EQ(notas, 3);
  EXPECT_EQ(num("select count(*) from ciotpagto where cdciotdoc=:c", {{"c", cd}}), 2);
  EXPECT_EQ(num("select count(*) from ciotparcela where cdciotdoc=:c", {{"c", cd}}), 1);
  // The origin is left as it was.
  EXPECT_EQ(num("select count(*) from ciotnota where cdciotviagem in (20, 21)"), 3);

  try {
    transport::TModelCiotDocCopiar::Copiar(99);
    // Reached only when Copiar returns normally for a code that was never inserted.
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "CIOT 99 inexistente.");
  }
}

}  // namespace
}  // namespace orvane::transporttest
