// The shop-floor reports as the report catalogue and the production order
// form ask for them: the memory table each step fills and the printed page
// (156, appointments per employee and day; 157, employees without
// appointments; 101, planned against realised hours of an order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/classe/query.h"
#include "platform/db/dataset.h"
#include "reports/print/classe/print.h"
#include "reports/production/impressao/apontamento156.h"
#include "reports/production/impressao/apontamento157.h"
#include "reports/production/impressao/corrida_certificado.h"
#include "reports/production/impressao/impressao101horasorcadaversusrealizada.h"
#include "reports/production/impressao/relatorios_producao.h"
#include "reports/production/impressao/taxaocupacao269.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

// Base of the shop-floor tests: it holds the rows shared by the appointment, planned-hours,
// certificate and occupancy cases. Horas101 and Certificado310 derive from it and insert customer
// 1, product 1 and sales order 1 themselves, so a row with one of those codes added here would
// meet theirs.
class ProducaoRelatorios : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    // SetUp runs before each test, so one run of the test program makes this call many times in
    // the same process; the registration has to bear being repeated.
    reports::registrarRelatoriosProducao();
    // Types and equipment are numbered apart on purpose of the lookups: equipment 1 is a TORNO and
    // equipment 3 a SOLDA, while type 2, FRESA, has no equipment. An appointment that names its
    // equipment can therefore never be realised on FRESA here.
    script(
        "insert into setor (cdempresa, cdsetor, nmsetor) values (1, 1, 'USINAGEM');"
        "insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdsetor) values (1, 1, 'ANA', 1);"
        "insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdsetor) values (1, 2, 'BRUNO', 1);"
        "insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdsetor) values (1, 3, 'CARLA', 1);"
        "insert into tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia) values (1, 1, 'FALTA JUSTIFICADA');"
        "insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 1, 'TORNO');"
        "insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 2, 'FRESA');"
        "insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 3, 'SOLDA');"
        "insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento) values (1, 1, 'TORNO 1', 1);"
        "insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento) values (1, 3, 'SOLDA 1', 3);");
  }
  // Adds one appointment of company 1. The fifth argument is the hours and the sixth an equipment
  // code, not an equipment type; the type is reached through the equipment row. The stage column
  // is not filled, so a case that needs an appointment tied to a stage inserts its own row.
  void apontamento(int cd, int funcionario, core::Date dia, int ordem, double horas, int equipamento = 1,
                   const std::string& valor = "0") {
    // The value travels as text and is cast to numeric(18,4) by the database, so an amount is
    // stored as written and does not pass through a double.
    exec("insert into apontamento (cdempresa, cdapontamento, cdfuncionario, dtemissao, cdordproducao, qtduracao, "
         "cdequipamento, vltotal) values (1, :c, :f, :d, :o, :h, :e, cast(:v as numeric(18,4)))",
         {{"c", cd}, {"f", funcionario}, {"d", dia}, {"o", ordem}, {"h", horas}, {"e", equipamento}, {"v", valor}});
  }
  // Month first, then day, the reverse of the printed form: dia(3, 2) is 2 March 2026 and comes
  // out as 02/03/2026.
  static core::Date dia(int mes, int d) { return core::Date::fromCivil(2026, mes, d); }
  // Prints report `cd` to a PDF as the catalogue does and returns its lines.
  std::vector<std::string> imprimir(int cd, const std::string& sqlwhere, const std::string& sqlwhere2 = {}) {
    // The conditions go on as the test wrote them; the cases spell out in full the text each
    // report receives.
    return impresso(cd, sqlwhere, sqlwhere2);
  }
  // Reads the given fields of every row as text, in the order of `campos`, keeping the rows in the
  // table's own order. A comparison with its result therefore checks the sort order and the number
  // of rows as well as the figures.
  static std::vector<std::vector<std::string>> linhas(platform::db::Dataset& m, const std::vector<std::string>& campos) {
    std::vector<std::vector<std::string>> r;
    // Starts from the first row whatever position the table was left in, and ends past the last
    // one; a test that reads fields directly afterwards has to call first() again.
    for (m.first(); !m.eof(); m.next()) {
      std::vector<std::string> v;
      for (const std::string& c : campos) v.push_back(m.field(c).asString());
      r.push_back(v);
    }
    return r;
  }
  static bool tem(const std::vector<std::string>& v, const std::string& l) { return orvane::testreport::hasLine(v, l); }
  // The page as one text, used as the message of a failed check and for searching part of a line,
  // where `tem` looks for a line.
  static std::string todas(const std::vector<std::string>& v) { return orvane::testreport::joinLines(v); }
};

using Linhas = std::vector<std::vector<std::string>>;

// One employee's consecutive rows of one day merge into one line; another
// employee's row between them keeps them apart; the catalogue's period
// narrows the rows, and another company's appointments never show.
TEST_F(ProducaoRelatorios, AppointmentsOfOneEmployeeAndDayMergeIntoOneLine) {
  // Ana's orders 10 and 12 have Bruno's order 11 between them by code. The two rows of Ana are
  // neighbours only if the query sorts by employee within the day, which is what the second half
  // of the test takes away.
  apontamento(1, 1, dia(3, 2), 10, 1.5);
  apontamento(2, 1, dia(3, 2), 12, 2);
  apontamento(3, 2, dia(3, 2), 11, 4);
  apontamento(4, 1, dia(4, 2), 13, 8);  // outside the period
  // The other company's row repeats employee code 1 and a day inside the period, so the period
  // alone would not drop it. Counted, it would add order 99 and 5 hours.
  exec("insert into apontamento (cdempresa, cdapontamento, cdfuncionario, dtemissao, cdordproducao, qtduracao) "
       "values (2, 9, 1, '2026-03-02', 99, 5)");
  // Dates in the condition are written month first, as '03/31/2026' shows, while the figures read
  // back have the day first.
  const std::string periodo = " where apontamento.dtemissao between '03/01/2026' and '03/31/2026'";
  persistence::TDataClient mtb;
  reports::TImpressao156::Processar(mtb, periodo);
  const std::vector<std::string> campos{"dtemissao", "nmfuncionario", "nmsetor", "cdordproducao", "qtduracao"};
  // The merged line joins the order codes with a comma and adds the hours: 1.5 + 2 gives 3,5. The
  // memory table holds the number unpadded; the page checked below prints the same value as 3,50.
  EXPECT_EQ(linhas(mtb.m, campos), (Linhas{{"02/03/2026", "ANA", "USINAGEM", "10, 12", "3,5"},
                                          {"02/03/2026", "BRUNO", "USINAGEM", "11", "4"}}));

  const auto l = imprimir(156, periodo);
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Analítico - Apontamento Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Data: 02/03/2026")) << t;
  EXPECT_TRUE(tem(l, "ANA USINAGEM 10, 12 3,50")) << t;
  // 3.5 hours of Ana plus 4 of Bruno; April's 8 hours would have made it 15,50.
  EXPECT_TRUE(tem(l, "Total geral 7,50")) << t;

  // Only consecutive rows merge: a stored order that puts Bruno between them gives two lines of Ana.
  exec("update report set dsrelatorio=:r where cdreport=156",
       {{"r", std::string("select apontamento.dtemissao, f.nmfuncionario, cast('' as varchar(10)) as nmsetor, "
                          "apontamento.cdordproducao, apontamento.qtduracao from apontamento join funcionario f on "
                          "f.cdempresa=apontamento.cdempresa and f.cdfuncionario=apontamento.cdfuncionario :WHERE "
                          "order by apontamento.cdordproducao\r\n+===+\r\n")}});
  // The same table is filled a second time, and the rows expected next are those of this run
  // alone, so Processar has to replace what the table held. The empty condition also lets April's
  // appointment in.
  reports::TImpressao156::Processar(mtb, "");
  // Orders 12 and 13 are neighbours and both Ana's, yet stay apart because one is of 2 March and
  // the other of 2 April: the day is part of what must match, not just the employee. Merged, they
  // would read "12, 13" with 10 hours.
  EXPECT_EQ(linhas(mtb.m, {"nmfuncionario", "cdordproducao", "qtduracao"}),
            (Linhas{{"ANA", "10", "1,5"}, {"BRUNO", "11", "4"}, {"ANA", "12", "2"}, {"ANA", "13", "8"}}));
}

// The company goes in front of the catalogue's clauses whatever they are.
TEST_F(ProducaoRelatorios, TheCompanyConditionLeadsTheCataloguesWhere) {
  // A clause of blanks counts as no clause: the result ends after the company, without a dangling
  // "and". The comparison is exact, so the trailing space is part of what is checked.
  EXPECT_EQ(reports::whereComEmpresa(" ", "apontamento"), "where apontamento.cdempresa=1 ");
  // The caller's own "where" must give way to "and"; simply putting the company in front would
  // leave the word twice in the query.
  EXPECT_EQ(reports::whereComEmpresa("where apontamento.cdfuncionario in (1)", "apontamento"),
            "where apontamento.cdempresa=1 and apontamento.cdfuncionario in (1) ");
}

// Days with appointments by anyone: an employee missing on one of them gets a
// line for it, with his occurrence of that day when there is one.
TEST_F(ProducaoRelatorios, EmployeesWithoutAppointmentOnADayThatHadSome) {
  // The days that count are 1 and 2 March. Ana has both, Bruno only the 1st, so one line is due:
  // Bruno on the 2nd.
  apontamento(1, 1, dia(3, 1), 10, 8);
  apontamento(2, 1, dia(3, 2), 10, 8);
  apontamento(3, 2, dia(3, 1), 10, 8);
  // Two conditions for two sets of rows: `w` picks the days from the appointments, under the alias
  // t, and `w2` the employees to hold against them. Each names its company itself. T and t are the
  // same alias, since unquoted SQL names ignore case.
  const std::string w = "where t.cdempresa=1 and T.dtemissao between '03/01/2026' and '03/31/2026'";
  // Carla has no appointments at all; leaving her code out of the list keeps her from getting a
  // line for each of the two days.
  const std::string w2 = "where funcionario.cdempresa=1 and funcionario.cdfuncionario in (1, 2)";
  persistence::TDataClient mtb;
  reports::TImpressao157::Processar(mtb, w, w2);
  const std::vector<std::string> campos{"dtemissao", "nmfuncionario", "nmtprhocorrencia"};
  EXPECT_EQ(linhas(mtb.m, campos), (Linhas{{"02/03/2026", "BRUNO", ""}}));

  // The occurrence matches the missing line on both employee and day. It explains the absence but
  // does not remove it: the second run still gives one line, now with the occurrence's name.
  exec("insert into rhocorrencia (cdempresa, cdrhocorrencia, cdtprhocorrencia, cdfuncionario, dtemissao) values "
       "(1, 1, 1, 2, '2026-03-02')");
  reports::TImpressao157::Processar(mtb, w, w2);
  EXPECT_EQ(linhas(mtb.m, campos), (Linhas{{"02/03/2026", "BRUNO", "FALTA JUSTIFICADA"}}));

  const auto l = imprimir(157, w, w2);
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Analítico - Não Apontamento Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "02/03/2026 BRUNO USINAGEM FALTA JUSTIFICADA")) << t;
  EXPECT_TRUE(tem(l, "Total de dias sem apontamento: 1")) << t;
}

// Adds order 50 and the path to its customer: the order names sales order item 1, the item names
// sales order 1, and that names METALURGICA SUL. The result lines show this customer even when
// their equipment type was not planned.
class Horas101 : public ProducaoRelatorios {
 protected:
  void SetUp() override {
    // The base set-up comes first because it opens the fixture and inserts the equipment types and
    // equipment that `recurso` and `apontamento` refer to by code.
    ProducaoRelatorios::SetUp();
    script(
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'METALURGICA SUL');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'EIXO');"
        "insert into pedido (cdempresa, cdpedido, cdcliente) values (1, 1, 1);"
        "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, nucotacao, nuitem) values (1, 1, 1, 1, "
        "'COT-7', '3');"
        "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto, qtitem) values (1, 50, 1, 1, 4);");
  }
  // Adds a planned stage to order 50, with its hours and value. `tipo` is an equipment type,
  // unlike the equipment code `apontamento` takes; plan and realised meet on the type.
  void recurso(int cd, int tipo, int sequencia, double horas, const std::string& valor) {
    exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
         "nusequencia, qtoperacao, vltotaloperacao) values (1, :c, 50, :t, :s, :h, cast(:v as numeric(18,4)))",
         {{"c", cd}, {"t", tipo}, {"s", sequencia}, {"h", horas}, {"v", valor}});
  }
  const std::string where = "where ordproducao.cdordproducao=50 and ordproducao.cdempresa=1";
  // Order of the columns in the expected rows: type, then planned, realised and difference in
  // hours, the same three in value, and last the customer and the order.
  const std::vector<std::string> campos{"nmtpequipamento", "qtoperacao", "qtduracao", "qtdiferenca",
                                        "vltotaloperacao", "vltotal",   "vldiferenca", "nmcliente", "cdordproducao"};
};

// Plan A and B, realised A and C: A shows its difference, B keeps its plan,
// C gets a line of its own with negative differences and the order's data.
TEST_F(Horas101, PlannedTypesBesideTheRealisedOnes) {
  recurso(1, 1, 1, 10, "500");
  recurso(2, 2, 2, 4, "200");
  // Six hours worth 300 on equipment 1, which is a TORNO; the next line puts one hour worth 80 on
  // equipment 3, a SOLDA, for which nothing is planned.
  apontamento(1, 1, dia(3, 2), 50, 6, 1, "300");
  apontamento(2, 1, dia(3, 3), 50, 1, 3, "80");
  persistence::TDataClient mtb;
  reports::TImpressao101::Processar(mtb, where);
  // Differences are planned minus realised: TORNO has 10 - 6 = 4 hours and 500 - 300 = 200 left,
  // while SOLDA, with no plan, falls to 0 - 1 = -1 and 0 - 80 = -80. Overrun therefore shows as a
  // negative number.
  EXPECT_EQ(linhas(mtb.m, campos),
            (Linhas{{"TORNO", "10", "6", "4", "500", "300", "200", "METALURGICA SUL", "50"},
                    {"FRESA", "4", "0", "4", "200", "0", "200", "METALURGICA SUL", "50"},
                    {"SOLDA", "0", "1", "-1", "0", "80", "-80", "METALURGICA SUL", "50"}}));

  const auto l = imprimir(101, where);
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Horas planejada versus executada Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Ordem de Produção: 50 Cliente: METALURGICA SUL")) << t;
  EXPECT_TRUE(tem(l, "TORNO 10,00 6,00 4,00 500,00 300,00 200,00")) << t;
  // The totals take in the unplanned line too: 14 planned hours less 6 + 1 realised leave 7, and
  // 700 less 380 leave 320.
  EXPECT_TRUE(tem(l, "Total 14,00 7,00 7,00 700,00 380,00 320,00")) << t;
}

// A plan of A only and realised hours on C only: the one realised row takes
// the plan's line, which keeps A's planned figures under C's name.
TEST_F(Horas101, ASingleRealisedTypeWithoutPlanTakesThePlansLine) {
  recurso(1, 1, 1, 10, "500");
  apontamento(1, 1, dia(3, 2), 50, 3, 3, "90");
  persistence::TDataClient mtb;
  reports::TImpressao101::Processar(mtb, where);
  // One row, not two: the name becomes SOLDA, the plan stays at 10 hours and 500, and the
  // differences are worked out across the two types, 10 - 3 = 7 and 500 - 90 = 410. TORNO no
  // longer appears.
  EXPECT_EQ(linhas(mtb.m, campos),
            (Linhas{{"SOLDA", "10", "3", "7", "500", "90", "410", "METALURGICA SUL", "50"}}));
}

// With two planned types, one realised type of neither gets a line of its own: no
// planned line is renamed, so each keeps its type's plan.
TEST_F(Horas101, ASingleRealisedTypeBesideTwoPlannedOnesHasItsOwnLine) {
  recurso(1, 1, 1, 10, "500");
  recurso(2, 2, 2, 4, "200");
  apontamento(1, 1, dia(3, 2), 50, 3, 3, "90");
  persistence::TDataClient mtb;
  reports::TImpressao101::Processar(mtb, where);
  // The same realised row as in the case before, with a second planned type as the only change.
  // Both plans now keep their name and full difference, and SOLDA comes last with 0 - 3 = -3 and 0
  // - 90 = -90.
  EXPECT_EQ(linhas(mtb.m, campos),
            (Linhas{{"TORNO", "10", "0", "10", "500", "0", "500", "METALURGICA SUL", "50"},
                    {"FRESA", "4", "0", "4", "200", "0", "200", "METALURGICA SUL", "50"},
                    {"SOLDA", "0", "3", "-3", "0", "90", "-90", "METALURGICA SUL", "50"}}));
}

}  // namespace
}  // namespace orvane::reportstest

namespace orvane::reportstest {
namespace {

// Certificate 9 covers orders 1, 2 and 3, each reaching its grade through its sales order item,
// and run 1 has grade 1. Items 2 and 3 are the same product in different grades, so the grade, not
// the product, has to keep order 3 out.
class Certificado310 : public ProducaoRelatorios {
 protected:
  void SetUp() override {
    ProducaoRelatorios::SetUp();
    script(
        "insert into tpgradevalor (cdempresa, cdtpgradevalor, nmtpgradevalor) values (1, 1, 'SAE 1045');"
        "insert into tpgradevalor (cdempresa, cdtpgradevalor, nmtpgradevalor) values (1, 2, 'SAE 1020');"
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'FUNDICAO NORTE');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'BARRA');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 2, 'TARUGO');"
        "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente) values (1, 1, 'P-77', 1);"
        "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cdtpgradevalor, dsformula) values (1, 1, 1, "
        "1, 1, 'D50');"
        "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cdtpgradevalor, dsformula) values (1, 2, 1, "
        "2, 1, 'Q80');"
        "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cdtpgradevalor, dsformula) values (1, 3, 1, "
        "2, 2, 'OUTRO GRAU');"
        "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto) values (1, 1, 1, 1);"
        "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto) values (1, 2, 2, 2);"
        "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto) values (1, 3, 3, 2);"
        "insert into corridaquimica (cdempresa, cdcorridaquimica, cdtpgradevalor, nucorridaquimica, dtemissao) values "
        "(1, 1, 1, 12, '2026-03-01');"
        "insert into certificadoqualidade (cdempresa, cdcertificadoqualidade, cdpedido, cdcorridaquimica, dtemissao, "
        "nuseguranca) values (1, 9, 1, 1, '2026-03-05', 4411);"
        "insert into certificadoordproducao (cdempresa, cdcertificadoordproducao, cdcertificadoqualidade, "
        "cdordproducao) values (1, 1, 9, 1);"
        "insert into certificadoordproducao (cdempresa, cdcertificadoordproducao, cdcertificadoqualidade, "
        "cdordproducao) values (1, 2, 9, 2);"
        "insert into certificadoordproducao (cdempresa, cdcertificadoordproducao, cdcertificadoqualidade, "
        "cdordproducao) values (1, 3, 9, 3);");
    int k = 0;
    // The counter gives each element its code and ties its share to it: C is 1, MN is 2 and FE is
    // 3. The shares 1, 2 and 97 make a total that is easy to check.
    for (auto [sg, qt] : std::vector<std::pair<const char*, double>>{{"C", 1}, {"MN", 2}, {"FE", 97}}) {
      ++k;
      exec("insert into elementoquimico (cdempresa, cdelementoquimico, sgelementoquimico) values (1, :c, :s)",
           {{"c", k}, {"s", std::string(sg)}});
      exec("insert into itcorridaquimica (cdempresa, cdcorridaquimica, cdelementoquimico, qtitem) "
           "values (1, 1, :c, :q)",
           {{"c", k}, {"q", qt}});
    }
  }
};

// The run made two products of the order in its grade (the item of another
// grade is not the run's): two material columns; elements 1, 2 and 97 add to
// 100 with the columns from 04 on empty.
TEST_F(Certificado310, TheCertificateListsTheRunsProductsAndComposition) {
  persistence::TDataClient mtb;
  reports::TCorridaCertificado::Processar(mtb, "9");
  // The whole certificate is one row, with products and elements spread over numbered columns, so
  // a product or element too many cannot show up as an extra row.
  ASSERT_EQ(mtb.m.recordCount(), 1);
  mtb.m.first();
  // Each material text joins the product's name, the grade's name and the item's formula.
  EXPECT_EQ(mtb.m.field("nmmaterial01").asString(), "BARRA SAE 1045 D50");
  EXPECT_EQ(mtb.m.field("nmmaterial02").asString(), "TARUGO SAE 1045 Q80");
  // An unused column is null, not an empty text.
  EXPECT_TRUE(mtb.m.field("nmmaterial03").isNull());
  // The elements follow their codes; by symbol, FE would come before MN and stand in column 02.
  EXPECT_EQ(mtb.m.field("sgelementoquimico03").asString(), "FE");
  EXPECT_TRUE(mtb.m.field("sgelementoquimico04").isNull());
  // An exact comparison holds here because 1, 2, 97 and their sum are whole numbers that a double
  // stores exactly.
  EXPECT_EQ(mtb.m.field("qtitemsum").asDouble(), 100);
  EXPECT_EQ(mtb.m.field("nupedido").asString(), "P-77");

  // The parameters are filled by hand, after inicializar, so that the values set here are the ones
  // the print receives.
  reports::TParamReport r;
  r.inicializar();
  r.cdreport = 310;
  // For this report the condition field carries the bare certificate code, the same text handed to
  // Processar above, and not a "where" clause.
  r.sqlwhere = "9";
  r.dssaida = "pdf";
  r.dspath = pasta.string();
  // Gives the PDF its name: the file read back below is relatorio.pdf in `pasta`.
  r.nucodigo = "relatorio";
  EXPECT_TRUE(reports::TfrmPrint::print(r));
  const auto l = orvane::testreport::lines(pdfText(pasta / "relatorio.pdf"));
  const std::string t = todas(l);
  // (pdftotext joins "fi" into its ligature)
  EXPECT_NE(t.find("cado de Qualidade Nº 9"), std::string::npos) << t;
  EXPECT_TRUE(tem(l, "Pedido: P-77 Cliente: FUNDICAO NORTE Corrida: 12 Grau: SAE 1045")) << t;
  EXPECT_TRUE(tem(l, "BARRA SAE 1045 D50 TARUGO SAE 1045 Q80")) << t;
  EXPECT_TRUE(tem(l, "C MN FE")) << t;
  EXPECT_TRUE(tem(l, "Total: 100")) << t;
}

// More elements than the template's 18 columns are refused naming the
// limit; a code that is not a number is refused; another company's
// certificate gives a row without data.
TEST_F(Certificado310, MoreElementsThanColumnsAreRefusedNamingTheLimit) {
  persistence::TDataClient mtb;
  // The text begins with a valid code, so reading only the leading digits would find certificate
  // 9. The refusal shows that the whole text has to be a number, and the message repeats it
  // unchanged.
  EXPECT_EQ(recusa([&] { reports::TCorridaCertificado::Processar(mtb, "9; delete from pedido"); }),
            "Código do certificado inválido: 9; delete from pedido");
  // Only the certificate changes company; its sales order, run and elements stay in company 1. The
  // result must come out empty all the same, without an error.
  exec("update certificadoqualidade set cdempresa=2");
  reports::TCorridaCertificado::Processar(mtb, "9");
  mtb.m.first();
  EXPECT_TRUE(mtb.m.field("nupedido").isNull());
  EXPECT_TRUE(mtb.m.field("sgelementoquimico01").isNull());
  // Back to company 1 before the next step: the limit can be reached only if the certificate and
  // its run are found again.
  exec("update certificadoqualidade set cdempresa=1");
  // Codes 4 to 19 add 16 lines to the 3 of the set-up, making 19, one more than fits. Their share
  // is 0, so an element counts towards the limit even when it adds nothing to the total.
  for (int k = 4; k <= 19; ++k)
    exec("insert into itcorridaquimica (cdempresa, cdcorridaquimica, cdelementoquimico, qtitem) "
         "values (1, 1, :c, 0)",
         {{"c", k}});
  EXPECT_EQ(recusa([&] { reports::TCorridaCertificado::Processar(mtb, "9"); }),
            "A corrida tem 19 elementos químicos; o modelo comporta no máximo 18.");
}

}  // namespace
}  // namespace orvane::reportstest

namespace orvane::reportstest {
namespace {

// A group with three types gives three lines repeating the group's figures;
// a group without types gives none; the hours planned on the chosen orders'
// resource lines and appointed on them make the occupancy.
TEST_F(ProducaoRelatorios, OccupancyRepeatsEachGroupOnItsTypesLines) {
  // Order 50 plans 20 hours on type 1 and 4 on type 3; type 2 belongs to the group but has no
  // stage, and group 2 has no types.
  script(
      "insert into grpequipamento (cdempresa, cdgrpequipamento, nmgrpequipamento) values (1, 1, 'USINAGEM');"
      "insert into grpequipamento (cdempresa, cdgrpequipamento, nmgrpequipamento) values (1, 2, 'VAZIO');"
      "insert into itgrpequipamento (cdempresa, cdgrpequipamento, cdtpequipamento) values (1, 1, 1);"
      "insert into itgrpequipamento (cdempresa, cdgrpequipamento, cdtpequipamento) values (1, 1, 2);"
      "insert into itgrpequipamento (cdempresa, cdgrpequipamento, cdtpequipamento) values (1, 1, 3);"
      "insert into ordproducao (cdempresa, cdordproducao, dtemissao) values (1, 50, '2026-03-02');"
      "insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
      "qtoperacao) values (1, 1, 50, 1, 20);"
      "insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
      "qtoperacao) values (1, 2, 50, 3, 4);");
  // Names the stage, which `apontamento` does not fill, and neither equipment nor date. The 5
  // hours reach TORNO through stage 1 alone.
  exec("insert into apontamento (cdempresa, cdapontamento, cdordproducao, cditordproducaorecurso, qtduracao) values "
       "(1, 1, 50, 1, 5)");
  persistence::TDataClient mtb;
  // The period is applied to the order's issue date, not the appointment's, so the undated
  // appointment counts with its order.
  const std::string w = " where ordproducao.dtemissao between '03/01/2026' and '03/31/2026'";
  reports::TImpressao269::Processar(mtb, w);
  // The group's figures repeat on each line: 20 + 4 = 24 planned hours, 5 worked, 19 left. Types
  // come by name, not by code. TORNO is 5 of 20 hours, 25 %, with 15 left. SOLDA is planned but
  // not started, so its rate is 0, while FRESA has nothing planned to divide by and its rate and
  // days stay blank.
  EXPECT_EQ(linhas(mtb.m, {"nmgrpequipamento", "qtitem", "qtatrabalhar", "qttrabalhada", "qthoras", "nmtpequipamento",
                           "qtitem2", "qtatrabalhar2", "qthoras2", "diasocupado2", "qttaxaocupacao2", "nmstatus2"}),
            (std::vector<std::vector<std::string>>{
                {"USINAGEM", "2", "24", "5", "19", "FRESA", "0", "0", "0", "", "", "LIVRE"},
                {"USINAGEM", "2", "24", "5", "19", "SOLDA", "1", "4", "4", "1", "0", "OCUPADO"},
                {"USINAGEM", "2", "24", "5", "19", "TORNO", "1", "20", "15", "2", "25", "OCUPADO"}}));

  const auto l = imprimir(269, w);
  const std::string t = todas(l);
  EXPECT_NE(t.find("Taxa de Ocupação por grupo e tipo de equipamento"), std::string::npos) << t;
  // The page also shows the type's worked hours, 5,00, between the planned 20,00 and the remaining
  // 15,00; the table check above reads worked hours only for the group.
  EXPECT_TRUE(tem(l, "TORNO OCUPADO 1 20,00 5,00 15,00 2 25,00")) << t;
  EXPECT_EQ(t.find("VAZIO"), std::string::npos) << t;
}

}  // namespace
}  // namespace orvane::reportstest
