// The account statements of the cash box on a seeded company: one row per
// settlement of a move with the running balance from the opening balance, one
// account or all of them, the opening balance of a period without moves, and
// the printed page read back from the request's period.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "reports/finance/impressao/dfc222.h"
#include "reports/finance/impressao/extrato_conta.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::reportstest {
namespace {

using core::Date;
namespace db = platform::db;

// Seeds two bank accounts of one company, plus an account with the same code in another company,
// and checks the statement both as dataset rows and as printed text. Every dated move falls in
// March 2024, so the tests name a period by its days alone. Gerar takes the period and a list of
// accounts, and linhas flattens its rows for comparison. The print test sends the same request
// data through the print form, where a previewer captures the page. The running balance ties it
// together: a changed amount in the seed shifts each balance after it.
Date diaExtrato(int d) { return Date::fromCivil(2024, 3, d); }

// Stands in for the preview window and keeps the text of the latest page. Each preview overwrites
// both the file and the text, so one object serves several prints in a row.
struct PaginaExtrato : platform::report::Previewer {
  std::string texto;
  std::filesystem::path arquivo;
  // The PDF has to be written before its text can be read back, and arquivo must already hold a
  // path.
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(arquivo, {});
    texto = pdfText(arquivo);
  }
};

class ExtratoConta : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosFinanceiros();
    // Accounts, kinds, partners and receivables go in first, because the moves and settlements
    // below refer to them by code. Account code 1 exists in both companies, so a query that forgot
    // the company would pick up the wrong balance.
    script(
        "insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA');"
        "insert into conta (cdempresa, cdconta, nmconta, nuconta, cdstconta) values (1, 1, 'BANCO UM', '111', 1);"
        "insert into conta (cdempresa, cdconta, nmconta, nuconta, cdstconta, vlsaldoinicial) values "
        "(1, 2, 'CAIXA', '222', 1, 50);"
        "insert into conta (cdempresa, cdconta, nmconta, nuconta, cdstconta) values (2, 1, 'BANCO OUTRA', '9', 1);"
        "insert into movimentacao (cdempresa, cdmovimentacao, nmmovimentacao) values (1, 1, 'DEPOSITO');"
        "insert into movimentacao (cdempresa, cdmovimentacao, nmmovimentacao) values (1, 2, 'PAGAMENTO');"
        "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 10, 'ALFA', 'ALFA LTDA');"
        "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 20, 'BETA', 'BETA SA');"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 7, 'FORN', 'FORN LTDA');"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata) values (1, 1, 'D1', 10, 100);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata) values (1, 2, 'D2', 20, 120);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata) values (1, 3, 'D3', 10, 80)");
    // Company 2 gets a balance of 7000 and a deposit of 999 under the same account code; neither
    // may reach the expected rows. The settlements of 100, 120 and 80 add up to the deposit of
    // 300, so splitting the move into rows leaves the final balance unchanged.
    testkit::comMarcaDeSaldos(
        conn,
        // Account 1 opens the month with 1,000.00; account 2 has no history (its opening balance counts).
        "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlsaldo) values (1, 1, '2024-02-29', 1000);"
        "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlsaldo) values (2, 1, '2024-02-29', 7000);"
        // One deposit of 300.00 settling three receivables.
        "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
        "vllancamento, vldeposito, numovbancario) values (1, 1, 1, 1, 'C', '2024-03-02', 300, 300, 'DEP1');"
        "insert into baixa (cdempresa, cdbaixa, cdmovbancario, cdduplicata, nubaixa, dtbaixa, vlliquido, vljuro) "
        "values (1, 1, 1, 1, 'D1', '2024-03-02', 100, 0);"
        "insert into baixa (cdempresa, cdbaixa, cdmovbancario, cdduplicata, nubaixa, dtbaixa, vlliquido, vljuro) "
        "values (1, 2, 1, 2, 'D2', '2024-03-02', 120, 5);"
        "insert into baixa (cdempresa, cdbaixa, cdmovbancario, cdduplicata, nubaixa, dtbaixa, vlliquido, vljuro) "
        "values (1, 3, 1, 3, 'D3', '2024-03-02', 80, 0);"
        // A payment without settlement, to the move's own supplier.
        "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
        "vllancamento, vlpagamento, cdfornecedor) values (1, 2, 1, 2, 'D', '2024-03-03', 40, 40, 7);"
        "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
        "vllancamento, vldeposito) values (1, 3, 2, 1, 'C', '2024-03-03', 10, 10);"
        "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
        "vllancamento, vldeposito) values (2, 4, 1, 1, 'C', '2024-03-03', 999, 999)");
  }
  // "move settlement-number kind counterpart in out balance" of each row.
  static std::vector<std::string> linhas(db::Dataset& m) {
    // An empty field leaves two spaces in a row: a move without settlement reads "2  PAGAMENTO".
    std::vector<std::string> r;
    // The order of the rows is part of the result, since each balance builds on the row before.
    // The loop leaves the dataset at its end, so callers go back with first() before reading
    // fields.
    for (m.first(); !m.eof(); m.next())
      r.push_back(m.field("cdmovbancario").asString() + " " + m.field("nubaixa").asString() + " " +
                  m.field("nmmovimentacao").asString() + " " + m.field("rzsocial").asString() + " " +
                  m.field("vldeposito").asCurrency().toString() + " " + m.field("vlpagamento").asCurrency().toString() +
                  " " + m.field("vlsaldo").asCurrency().toString());
    return r;
  }
};

TEST_F(ExtratoConta, EachSettlementOfAMoveIsARowOfTheRunningBalance) {
  db::Dataset m;
  reports::TReportExtratoConta::Gerar(m, diaExtrato(1), diaExtrato(31), "1");
  // From 1000 the balance runs 1100, 1220 and 1300 over the three settlements, then the payment of
  // 40 takes it to 1260.
  EXPECT_EQ(linhas(m), (std::vector<std::string>{"1 D1 DEPOSITO ALFA LTDA 100 0 1100", "1 D2 DEPOSITO BETA SA 120 0 1220",
                                                 "1 D3 DEPOSITO ALFA LTDA 80 0 1300",
                                                 "2  PAGAMENTO FORN LTDA 0 40 1260"}));
  m.first();
  EXPECT_EQ(m.field("vlsaldoI").asCurrency().toString(), "1000");
  m.next();
  // The interest of 5 is reported beside the settlement and not added again: the balance rose by
  // the net 120.
  EXPECT_EQ(m.field("vljurorecebido").asCurrency().toString(), "5");

  // All the active accounts: the account number before the kind, the opening balance of both.
  reports::TReportExtratoConta::Gerar(m, diaExtrato(1), diaExtrato(31), "1,2");
  const std::vector<std::string> todas = linhas(m);
  ASSERT_EQ(todas.size(), 5u);
  // The opening balance is now 1000 + 50 = 1050, so the first settlement gives 1150. The account
  // number 111 sits inside the kind's own field.
  EXPECT_EQ(todas[0], "1 D1 111 DEPOSITO ALFA LTDA 100 0 1150");
  // After 1350 and 1310 the deposit of 10 in account 2 closes at 1320. This move has neither
  // settlement nor counterpart, hence the two gaps.
  EXPECT_EQ(todas[4], "3  222 DEPOSITO  10 0 1320");
}

TEST_F(ExtratoConta, APeriodWithoutMovesGivesOneRowOfTheOpeningBalance) {
  db::Dataset m;
  reports::TReportExtratoConta::Gerar(m, diaExtrato(10), diaExtrato(12), "1");
  ASSERT_EQ(m.recordCount(), 1);
  m.first();
  // The opening balance is the history row of 29 February, so 1000 is expected and not the 1260
  // reached on 3 March. With no move in the period, opening, closing and running balance are
  // equal.
  for (const char* c : {"vlsaldoI", "vlsaldoF", "vlsaldo"}) EXPECT_EQ(m.field(c).asCurrency().toString(), "1000") << c;
  // The single row still carries the requested period, so the page can print its dates without any
  // move.
  EXPECT_EQ(m.field("dti").asDate(), diaExtrato(10));
  EXPECT_EQ(m.field("dtf").asDate(), diaExtrato(12));
  // Only one account in the list: the single-account path, by that account's balance.
  reports::TReportExtratoConta::Gerar(m, diaExtrato(10), diaExtrato(12), "2");
  m.first();
  EXPECT_EQ(m.field("vlsaldo").asCurrency().toString(), "50") << "no history: its opening balance";
  // The list has to consist of account codes; other text is refused with a message that quotes it
  // whole, instead of becoming part of a condition.
  EXPECT_EQ(recusa([&] { reports::TReportExtratoConta::Gerar(m, diaExtrato(1), diaExtrato(2), "1 or 1=1"); }),
            "Conta \"1 or 1=1\" inválida.");
}

TEST_F(ExtratoConta, ThePrintedStatementTakesItsPeriodFromTheRequest) {
  PaginaExtrato previa;
  previa.arquivo = pasta / "extrato.pdf";
  platform::report::setPreviewer(&previa);
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 334;
  // The condition text of the cash box, whose dates the statement no longer reads.
  p.sqlwhere = "m.dtemissao between '01/01/2020' and '01/02/2020' and m.cdempresa=1 and m.cdconta=1";
  // For the statements this field carries the list of accounts, in the form Gerar takes it.
  p.sqlwhere2 = "1";
  p.dti = diaExtrato(1);
  p.dtf = diaExtrato(31);
  EXPECT_TRUE(reports::TfrmPrint::print(p));
  platform::report::setPreviewer(nullptr);
  const std::string& t = previa.texto;
  EXPECT_NE(t.find("Extrato da Conta"), std::string::npos) << t;
  // March 2024 here shows that dti and dtf were used and not the 2020 dates in sqlwhere.
  EXPECT_NE(t.find("Período: 01/03/2024 a 31/03/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Saldo inicial: 1.000,00"), std::string::npos) << t;
  // The credits sum the three settlement rows, so the deposit of 300 counts once.
  EXPECT_NE(t.find("Créditos: 300,00"), std::string::npos) << t;
  // The text is cut to the payment's own line, so the closing balance must stand on that row and
  // not just anywhere on the page.
  std::string ultima = t.substr(t.find("PAGAMENTO"));
  ultima = ultima.substr(0, ultima.find('\n'));
  EXPECT_NE(ultima.find("1.260,00"), std::string::npos) << ultima;

  // The other statements of the cash box, each with its template.
  for (auto [codigo, titulo] : {std::pair{98, "Extrato da Conta - Abatimento"}, std::pair{142, "Extrato com juros da Conta"},
                                std::pair{152, "Extrato Detalhado"}, std::pair{197, "Extrato Simples"},
                                std::pair{487, "Extrato de Todas as Contas"}}) {
    p.cdreport = codigo;
    // Report 487 covers several accounts and gets both codes; the others are statements of account
    // 1.
    p.sqlwhere2 = codigo == 487 ? "1,2" : "1";
    platform::report::setPreviewer(&previa);
    EXPECT_TRUE(reports::TfrmPrint::print(p)) << codigo;
    platform::report::setPreviewer(nullptr);
    // The titles differ from one report to the next, so text left over from the previous print
    // would not pass.
    EXPECT_NE(previa.texto.find(titulo), std::string::npos) << codigo << previa.texto;
    EXPECT_NE(previa.texto.find(codigo == 487 ? "1.320,00" : "1.260,00"), std::string::npos) << codigo << previa.texto;
  }

  // An installation's definition with commands of its own on the account:
  // each is opened with the account and shown as the next dataset.
  exec("update report set dsrelatorio=:r, dsscript=:s where cdreport=197",
       {{"r", "-- the moves come from code\n+===+\nselect nmconta from conta where cdempresa=1 and cdconta=:conta\n+===+\n"
              "select count(*) as qtmov from movbancario where cdempresa=1 and cdconta=:conta\n+===+\n"},
        {"s", "report name=\"Extrato Simples\"\nband title T height=12\n"
              "  text Conta x=0 y=0 w=190 h=6 value=\"Conta [frxDBDataset2.NMCONTA] movimentos [frxDBDataset3.QTMOV]\"\n"
              "band master M data=frxDBDataset1 height=5\n"
              "  text Saldo x=0 y=0 w=190 h=5 value=\"Saldo [FormatFloat('###,##0.00', frxDBDataset1.VLSALDO)]\"\n"}});
  p.cdreport = 197;
  // The loop ended with the list "1,2", so the account is set back to a single one.
  p.sqlwhere2 = "1";
  platform::report::setPreviewer(&previa);
  EXPECT_TRUE(reports::TfrmPrint::print(p));
  platform::report::setPreviewer(nullptr);
  // The count covers moves 1 and 2. Move 3 belongs to account 2 and move 4 to the other company,
  // so both conditions of the command matter.
  EXPECT_NE(previa.texto.find("Conta BANCO UM movimentos 2"), std::string::npos) << previa.texto;
  // The statement's rows remain the first dataset, with the definition's own commands numbered
  // from 2.
  EXPECT_NE(previa.texto.find("Saldo 1.260,00"), std::string::npos) << previa.texto;
}

}  // namespace
}  // namespace orvane::reportstest
