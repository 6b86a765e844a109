// The customer's history: the statements of each kind run against real tables,
// kinds whose documents this database does not have yet, the receivables
// figures and what a double-click opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "masterdata/customers/controller/consulta_cliente.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "tests/masterdata/pessoas_fixture.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace md = orvane::masterdata;
using md::TControllerClienteConsulta;

// Short forms that keep the case tables on one line.
core::Date D(int y, int m, int d) { return core::Date::fromCivil(y, m, d); }
// Amounts are parsed from text, so 0.25 reaches the rounding check as an exact decimal and not
// through a double.
core::Currency R(const char* v) { return core::Currency::parse(v); }

// The fine is the percentage of the balance less what was already charged, and it is due only
// after the due date has passed.
TEST(ClienteConsulta, ReceivablesFigures) {
  const core::Date hoje = D(2026, 3, 10);
  struct Caso {
    const char* nome;
    const char* saldo;
    core::Date vencimento;
    double multa;
    const char* cobrada;
    const char* esperada;
    bool total;
  };
  // Traced: 2 % of 100 is 2, and with 0.5 charged 1.5 remains. For the tie, 10 % of 0.25 is 0.025,
  // halfway between two cents, and becomes 0.02. A title due today carries no fine yet, and a zero
  // balance has no total.
  for (const Caso& c : {Caso{"fine already charged", "100", D(2026, 3, 1), 2, "2", "0", true},
                        Caso{"nothing charged yet", "100", D(2026, 3, 1), 2, "0", "2", true},
                        Caso{"part charged", "100", D(2026, 3, 1), 2, "0.5", "1.5", true},
                        Caso{"tie to the even cent", "0.25", D(2026, 3, 1), 10, "0", "0.02", true},
                        Caso{"due today", "100", hoje, 2, "0", "0", true},
                        Caso{"zero balance", "0", D(2026, 3, 1), 2, "0", "0", false}}) {
    SCOPED_TRACE(c.nome);
    // The interest rate is 0 and no interest rule is set by this test yet, so the loop looks at
    // the fine alone.
    auto r = TControllerClienteConsulta::Calcular(1, R(c.saldo), c.vencimento, 0, c.multa, R(c.cobrada), hoje);
    EXPECT_EQ(r.vlmultadia, R(c.esperada));
    EXPECT_EQ(r.temTotal, c.total);
    if (c.total) {
      EXPECT_EQ(r.vltotal, R(c.saldo) + r.vlmultadia + r.vljurosdia);
    }
  }
  auto& regras = TControllerClienteConsulta::regrasJuros();
  // Answers 1 for receivable 7 only, so the figure comes out right only if Calcular passes on both
  // the kind and the code.
  regras.saldoJuros = [](const std::string& tipo, std::int64_t cd) { return tipo == "duplicata" && cd == 7 ? R("1") : R("0"); };
  regras.juroDocumento = [](core::Currency v, double pr, core::Date venc, core::Date dia) {
    return v.times(pr / 100.0 * static_cast<double>((dia.dateTime().ms() - venc.dateTime().ms()) / 86400000));
  };
  // From 5 to 10 March are five days: 100 at 0.1 % a day gives 0.5, and the 1 from saldoJuros
  // makes 1.5. The total is 100 + 1.5.
  auto r = TControllerClienteConsulta::Calcular(7, R("100"), D(2026, 3, 5), 0.1, 0, R("0"), hoje);
  EXPECT_EQ(r.vljurosdia, R("1.5")) << "earlier settlements plus five days at 0.1 %";
  EXPECT_EQ(r.vltotal, R("101.5"));
  regras = {};
}

// Kind and column decide together: an order opens from its number but not from its date, a cheque
// not even from its number. A null tabela means that nothing opens.
TEST(ClienteConsulta, DoubleClickOpens) {
  struct Caso {
    const char* chave;
    const char* coluna;
    const char* tabela;
  };
  for (const Caso& c : {Caso{"duplicata", "NUDUPLICATA", "duplicata"}, Caso{"pedido", "NUPEDIDO", "pedido"},
                        Caso{"pedido", "DTEMISSAO", nullptr}, Caso{"saida", "NUSAIDA", "saida"},
                        Caso{"saida", "VLTOTAL", nullptr}, Caso{"cheque", "NUCHEQUE", nullptr},
                        Caso{"locacao", "QTITEM", "locacao"}}) {
    auto a = TControllerClienteConsulta::Abertura(c.chave, c.coluna);
    // Checked before the comparison below, so that tabela is not null when a result is present.
    ASSERT_EQ(a.has_value(), c.tabela != nullptr) << c.chave << " " << c.coluna;
    if (a) {
      EXPECT_EQ(a->tabela, c.tabela);
    }
  }
}

class ClienteConsultaBanco : public ::testing::Test {
 protected:
  // Tables first, then missing columns, then rows, and the session reads the list of tables last.
  void SetUp() override {
    orvane::pessoastest::tabelasDeOutrosModulos(s);
    orvane::pessoastest::criarSeFaltar(
        s, "stduplicata",
        "CREATE TABLE stduplicata (cdstduplicata INTEGER NOT NULL PRIMARY KEY, nmstduplicata VARCHAR(100), nucor INTEGER)");
    orvane::pessoastest::criarSeFaltar(s, "tpcobranca",
                                       "CREATE TABLE tpcobranca (cdempresa BIGINT NOT NULL, cdtpcobranca INTEGER NOT NULL, "
                                       "nmtpcobranca VARCHAR(100), PRIMARY KEY (cdempresa, cdtpcobranca))");
    // The shared fixture's duplicata lacks some columns that the history selects; they are added
    // to the existing table.
    orvane::testkit::addMissingColumns(s.confire(), "duplicata",
                                       {"vlrecebido NUMERIC(18,4)", "dshistorico VARCHAR(250)", "prmoradiaria DOUBLE PRECISION",
                                        "prmulta DOUBLE PRECISION", "vlmulta NUMERIC(18,4)", "cdtpcobranca INTEGER",
                                        "cdtpag INTEGER"});
    // Three titles with one difference each: the first belongs to customer 10 in company 1, the
    // second to another customer, the third to the same customer in company 2. A statement that
    // drops one of its filters returns more than one row.
    db::runScript(s.confire(), R"(
      UPDATE OR INSERT INTO stduplicata (cdstduplicata, nmstduplicata, nucor) VALUES (1, 'ABERTA', 255)
        MATCHING (cdstduplicata);
      INSERT INTO tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) VALUES (1, 1, 'CARTEIRA');
      INSERT INTO duplicata (cdempresa, cdduplicata, cdcliente, nuduplicata, cdstduplicata, vlsaldo, cdtpcobranca)
        VALUES (1, 1, 10, '1/1', 1, 100, 1);
      INSERT INTO duplicata (cdempresa, cdduplicata, cdcliente, nuduplicata, vlsaldo) VALUES (1, 2, 11, '2/1', 5);
      INSERT INTO duplicata (cdempresa, cdduplicata, cdcliente, nuduplicata, vlsaldo) VALUES (2, 3, 10, '3/1', 5);
    )");
    // Disponivel has to see the tables created above, not the list from the start of the session.
    s.reloadTables();
  }
  orvane::testkit::TestSession s{"customers_consulta"};
};

// First the texts are checked for every kind, then the statements of the available kinds are
// really run.
TEST_F(ClienteConsultaBanco, StatementsOfEachKind) {
  std::string sql;
  TControllerClienteConsulta::makesqlconsulta("nada", sql, 10, 1);
  EXPECT_TRUE(sql.empty());
  TControllerClienteConsulta::makesqlitconsulta("duplicata", sql, 10, 1);
  EXPECT_TRUE(sql.empty()) << "receivables have no items";
  for (const auto& t : TControllerClienteConsulta::Tipos()) {
    TControllerClienteConsulta::makesqlconsulta(t.chave, sql, 10, 1);
    EXPECT_FALSE(sql.empty()) << t.chave;
    TControllerClienteConsulta::makesqlitconsulta(t.chave, sql, 10, 1);
    // sql still holds the statement from the call before, so a kind without items passes only if
    // the second call empties it.
    EXPECT_EQ(sql.empty(), t.visaoItem.empty()) << t.chave;
  }
  // Every statement of a kind whose tables this database has runs against them:
  // a column or join the tables lack fails here, not in front of the user.
  std::vector<std::string> disponiveis;
  for (const auto& t : TControllerClienteConsulta::Tipos()) {
    // A kind without its tables is passed over. The list of names checked after the loop keeps
    // this from hiding a kind that should be there.
    if (!TControllerClienteConsulta::Disponivel(t.chave)) continue;
    disponiveis.push_back(t.chave);
    for (const bool item : {false, true}) {
      if (item) TControllerClienteConsulta::makesqlitconsulta(t.chave, sql, 10, 1);
      else TControllerClienteConsulta::makesqlconsulta(t.chave, sql, 10, 1);
      // A kind without items has no second statement to run.
      if (sql.empty()) continue;
      db::Query q(s.confire());
      EXPECT_NO_THROW(q.open(sql)) << t.chave << (item ? " items: " : ": ") << sql;
    }
  }
  for (const char* chave : {"pedido", "saida", "duplicata", "movbancario", "equipamento"})
    EXPECT_NE(std::find(disponiveis.begin(), disponiveis.end(), chave), disponiveis.end()) << chave;
  ASSERT_TRUE(TControllerClienteConsulta::Disponivel("duplicata"));
  TControllerClienteConsulta::makesqlconsulta("duplicata", sql, 10, 1);
  db::Query q(s.confire());
  q.open(sql);
  // Of the three titles inserted only 1/1 fits both customer 10 and company 1. The charge type and
  // the colour checked below come from the joined tables.
  ASSERT_EQ(q.recordCount(), 1) << "the customer's titles of the company only";
  EXPECT_EQ(q.field("NUDUPLICATA").asString(), "1/1");
  EXPECT_EQ(q.field("NMTPCOBRANCA").asString(), "CARTEIRA");
  EXPECT_EQ(q.field("NUCOR").asInteger(), 255);
}

}  // namespace
