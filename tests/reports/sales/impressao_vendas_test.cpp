// The sales reports reworked after their stored queries, as the
// representative report screen and the invoice query screen ask for them:
// the order totals by customer type with the period's goals (251, 259, 260)
// and the ABC curves, in their memory tables and printed pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currency.h"
#include "persistence/classe/query.h"
#include "platform/db/dataset.h"
#include "reports/print/classe/print.h"
#include "session/rotina/datahora.h"
#include "reports/sales/impressao/acompanhamento_venda.h"
#include "reports/sales/impressao/curva_abc.h"
#include "reports/sales/impressao/pedido_atendimento.h"
#include "reports/sales/impressao/pedido_material.h"
#include "reports/sales/impressao/produto_alterado190.h"
#include "platform/db/query.h"
#include "reports/sales/impressao/relatorios_vendas.h"
#include "reports/sales/impressao/report251.h"
#include "reports/sales/impressao/saida_mensal_produto.h"
#include "reports/sales/impressao/saida_referencia_cruzada.h"
#include "platform/report/engine.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

using core::Date;
using Linhas = std::vector<std::vector<std::string>>;
namespace db = platform::db;

// Shared ground of the sales report tests. A test either builds the rows with `linhasPedido` and
// calls the rework on the memory table directly, or stores documents, prints the report with
// `imprimir` and looks for text lines in the PDF. Both ways start from the two customer types and
// the two representatives stored in `SetUp`, so inserting another type or representative there
// changes the expected columns and lines of the tests below.
class VendasRelatorios : public ReportsFixture {
 protected:
  // Company 2 has a customer type with the same key as ATACADO. The tests expect company 1's two
  // names alone in the headings, so a type list read without the company would show up as a wrong
  // or an additional column.
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosVendas();
    // The list order of the types decides their columns: Atacado first.
    script(
        "insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente) values (1, 1, 'ATACADO');"
        "insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente) values (1, 2, 'VAREJO');"
        "insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente) values (2, 1, 'OUTRA EMPRESA');"
        "insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values (1, 1, 1, 'ANA');"
        "insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values (1, 2, 1, 'BETO');");
  }
  // The rows a stored sales query returns, as the runner copies them.
  static void linhasPedido(persistence::TDataClient& mtb, const std::vector<std::string>& chaves,
                           const std::vector<std::vector<core::Value>>& rows) {
    // The table is closed before its fields are defined again, because a test fills the same `mtb`
    // more than once and the rework leaves it with other fields, such as `vltotal01` and
    // `vldiferenca`.
    db::Dataset& m = mtb.m;
    m.close();
    std::vector<db::FieldDef> f;
    for (const std::string& c : chaves) f.push_back(db::FieldDef::text(c, 100));
    // The fields come in the order keys, type name, quantity, value. A test with two keys, as for
    // 259, therefore gives five values per row, and one with a single key gives four.
    f.push_back(db::FieldDef::text("nmtpcliente", 100));
    f.push_back(db::FieldDef::of("qtitem", db::FieldType::Double));
    f.push_back(db::FieldDef::numeric("vltotal", 4));
    m.defineFields(f);
    m.open();
    // Values are matched to fields by position, so a row in another order would put, say, the
    // type's name into the representative's field.
    for (const auto& r : rows) m.appendValues(r);
  }
  // The amount is parsed from text, so a value with decimals does not pass through a double on its
  // way to the currency type.
  static core::Value dinheiro(const char* v) { return core::Currency::parse(v); }
  // Reads the chosen fields of all rows as text, which lets a whole table be compared in one
  // expectation. It moves the table's own cursor and leaves it past the last row, so a caller that
  // reads a field afterwards has to call `first()` or `last()` itself.
  static Linhas linhas(db::Dataset& m, const std::vector<std::string>& campos) {
    Linhas r;
    for (m.first(); !m.eof(); m.next()) {
      std::vector<std::string> v;
      for (const std::string& c : campos) v.push_back(m.field(c).asString());
      r.push_back(v);
    }
    return r;
  }
  // Prints by way of the print form and gives back the text lines of the PDF. The period is
  // optional: the curves carry their dates in the WHERE alone, while 251 also needs `dti` and
  // `dtf` for the goals and the "Período" line.
  std::vector<std::string> imprimir(int cd, const std::string& sqlwhere, Date dti = {}, Date dtf = {}) {
    reports::TParamReport r;
    r.inicializar();
    r.cdreport = cd;
    r.sqlwhere = sqlwhere;
    r.dti = dti;
    r.dtf = dtf;
    r.dssaida = "pdf";
    r.dspath = pasta.string();
    // This code becomes the file's name, hence `relatorio.pdf` below. It is the same for every
    // call, so a second print in one test replaces the first; the lines are read before returning.
    r.nucodigo = "relatorio";
    EXPECT_TRUE(reports::TfrmPrint::print(r));
    return orvane::testreport::lines(pdfText(pasta / "relatorio.pdf"));
  }
  static bool tem(const std::vector<std::string>& v, const std::string& l) { return orvane::testreport::hasLine(v, l); }
  static std::string todas(const std::vector<std::string>& v) { return orvane::testreport::joinLines(v); }
  // March 2026 is the period of most tests here. In the WHERE texts the same days are written
  // month first, '03/01/2026', while the pages show them day first, 01/03/2026.
  const Date inicio = Date::fromCivil(2026, 3, 1), fim = Date::fromCivil(2026, 3, 31);
};

// One line per representative: the total, each type's value in its column by
// the list's order, a sixth type only in the total, the quantity of all its rows;
// the goal beside it, and a goal without sales as a line of its own.
TEST_F(VendasRelatorios, RepresentativeLinesSplitByCustomerTypeBesideTheGoal) {
  // BETO gets a goal but no sales in this test, which is what makes the rework add a line that the
  // query's rows do not contain.
  exec("insert into representantemeta (cdempresa, cdrepresentantemeta, cdrepresentante, dtmeta, vlmeta) values "
       "(1, 1, 2, '2026-03-01', 1000)");
  // The goal is dated in the middle of the month on purpose: it has to count for being inside the
  // period, not for falling on its first day.
  exec("insert into representantemeta (cdempresa, cdrepresentantemeta, cdrepresentante, dtmeta, vlmeta) values "
       "(1, 2, 1, '2026-03-15', 1200)");
  exec("insert into representantemeta (cdempresa, cdrepresentantemeta, cdrepresentante, dtmeta, vlmeta) values "
       "(1, 3, 1, '2026-04-01', 9999)");  // outside the period
  persistence::TDataClient mtb;
  linhasPedido(mtb, {"nmrepresentante"},
               {{std::string("ANA"), std::string("VAREJO"), 3.0, dinheiro("100")},
                {std::string("ANA"), std::string("ATACADO"), 2.0, dinheiro("50")}});
  // The end of the period comes before its start in this call. Both are dates, so swapping them
  // would still compile and only the goals would go wrong.
  reports::TReport251::Impressao(mtb, fim, inicio);
  const std::vector<std::string> campos{"nmrepresentante", "vltotal", "vltotal01", "vltotal02", "nmtpcliente01",
                                        "nmtpcliente02", "nmtpcliente03", "qtitem", "vlmeta", "vldiferenca"};
  // ANA's two rows become one: 100 + 50 = 150 in total, 3 + 2 = 5 in quantity, and 1200 - 150 =
  // 1050 still missing from the goal. ATACADO takes column 01 although the VAREJO row came first,
  // and column 03 has no name because company 1 has only two types. BETO's difference is his whole
  // goal.
  EXPECT_EQ(linhas(mtb.m, campos), (Linhas{{"ANA", "150", "50", "100", "ATACADO", "VAREJO", "", "5", "1200", "1050"},
                                          {"BETO", "0", "0", "0", "ATACADO", "VAREJO", "", "0", "1000", "1000"}}));

  // The rows are built anew because the first call turned the table into its result. Sales of 1200
  // now meet ANA's goal of 1200 exactly, so the difference is 0.
  linhasPedido(mtb, {"nmrepresentante"}, {{std::string("ANA"), std::string("VAREJO"), 1.0, dinheiro("1200")}});
  reports::TReport251::Impressao(mtb, fim, inicio);
  EXPECT_EQ(linhas(mtb.m, {"nmrepresentante", "vldiferenca"}), (Linhas{{"ANA", "0"}, {"BETO", "1000"}}));
  // 1,200 of sales against a goal of 1,000.
  exec("update representantemeta set vlmeta=1000 where cdrepresentantemeta=2");
  linhasPedido(mtb, {"nmrepresentante"}, {{std::string("ANA"), std::string("VAREJO"), 1.0, dinheiro("1200")}});
  reports::TReport251::Impressao(mtb, fim, inicio);
  // `linhas` is not used for this check, so the cursor is put on ANA's line by hand before the
  // field is read.
  mtb.m.first();
  // The difference is goal less sales, 1000 - 1200, and keeps its sign: sales above the goal are
  // shown as a negative value and not cut off at zero.
  EXPECT_EQ(mtb.m.field("vldiferenca").asString(), "-200");
}

// Types past the fifth count only in the total; 259 keys by representative
// and supplier.
TEST_F(VendasRelatorios, ASixthTypeCountsInTheTotalOnly) {
  // Together with ATACADO and VAREJO these four make six types, one more than the five value
  // columns. TIPO 5 takes the last column and TIPO 6 has none.
  for (int k = 3; k <= 6; ++k)
    exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente) values (1, :c, :n)",
         {{"c", k}, {"n", "TIPO " + std::to_string(k)}});
  persistence::TDataClient mtb;
  linhasPedido(mtb, {"nmrepresentante", "nmfornecedor"},
               {{std::string("ANA"), std::string("ACME"), std::string("TIPO 6"), 1.0, dinheiro("70")},
                {std::string("ANA"), std::string("ACME"), std::string("TIPO 5"), 1.0, dinheiro("30")},
                {std::string("ANA"), std::string("BRAVO"), std::string("ATACADO"), 1.0, dinheiro("5")}});
  reports::TReport259::Impressao(mtb);
  // For ACME the total is 70 + 30 = 100 while the columns hold only the 30 of TIPO 5, so the
  // columns need not add up to the total. BRAVO is a line of its own because the key is
  // representative and supplier together. The column names are the same on both lines, with or
  // without a value there.
  EXPECT_EQ(linhas(mtb.m, {"nmrepresentante", "nmfornecedor", "vltotal", "vltotal01", "vltotal05", "nmtpcliente05"}),
            (Linhas{{"ANA", "ACME", "100", "0", "30", "TIPO 5"}, {"ANA", "BRAVO", "5", "5", "0", "TIPO 5"}}));
  // 259 is called without a period and so has no goals to look for; its table does not even get
  // the goal's field.
  EXPECT_FALSE(mtb.m.hasField("vlmeta"));
}

// Printed through the print form from the representative screen's WHERE:
// the stored query's rows reworked, the goal and the totals on the page.
TEST_F(VendasRelatorios, TheRepresentativeReportPrintsTheLinesWithTheirGoal) {
  // LOJA is of type 2, VAREJO, and has the first order; DISTRIBUIDORA is of type 1, ATACADO. The
  // orders thus arrive in the opposite order of the columns, and 50,00 must still be printed
  // before 100,00.
  script(
      "insert into cliente (cdempresa, cdcliente, nmcliente, cdtpcliente) values (1, 1, 'LOJA', 2);"
      "insert into cliente (cdempresa, cdcliente, nmcliente, cdtpcliente) values (1, 2, 'DISTRIBUIDORA', 1);"
      "insert into pedido (cdempresa, cdpedido, cdcliente, cdrepresentante, dtemissao) values (1, 1, 1, 1, "
      "'2026-03-05');"
      "insert into itpedido (cdempresa, cditpedido, cdpedido, qtitem, vltotal) values (1, 1, 1, 3, 100);"
      "insert into pedido (cdempresa, cdpedido, cdcliente, cdrepresentante, dtemissao) values (1, 2, 2, 1, "
      "'2026-03-06');"
      "insert into itpedido (cdempresa, cditpedido, cdpedido, qtitem, vltotal) values (1, 2, 2, 2, 50);"
      "insert into representantemeta (cdempresa, cdrepresentantemeta, cdrepresentante, dtmeta, vlmeta) values "
      "(1, 1, 2, '2026-03-01', 1000);");
  // The period is given twice: in the WHERE it selects the orders, and as `inicio` and `fim` it
  // selects the goals and fills the heading. The two have to agree, or sales of one period would
  // be set against the goals of another.
  const auto l = imprimir(251, "where pedido.cdempresa=1 and pedido.dtemissao between '03/01/2026' and '03/31/2026' ",
                          inicio, fim);
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Total do pedido por Tipo de Cliente do Representante Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Período: 01/03/2026 até 31/03/2026")) << t;
  // Only types that exist have a heading. The three free columns still print their 0,00 in the
  // lines below, which is why a line has more figures than the heading has names.
  EXPECT_TRUE(tem(l, "Representante ATACADO VAREJO Quantidade Total Meta Diferença")) << t;
  // Ana has no goal: no difference either; her quantity is that of both her rows.
  EXPECT_TRUE(tem(l, "ANA 50,00 100,00 0,00 0,00 0,00 5,00 150,00 0,00 0,00")) << t;
  EXPECT_TRUE(tem(l, "BETO 0,00 0,00 0,00 0,00 0,00 0,00 0,00 1.000,00 1.000,00")) << t;
  // The total line has eight figures against the nine of a representative's line, as the quantity
  // is not summed. The difference of 1.000,00 is BETO's alone: ANA has no goal and adds 0, so it
  // is not 1.000 less her 150.
  EXPECT_TRUE(tem(l, "Total geral 50,00 100,00 0,00 0,00 0,00 150,00 1.000,00 1.000,00")) << t;
}

// The classes follow the rows' positions, the shares their values; with a
// total of zero there is no share: 0 and class C.
TEST_F(VendasRelatorios, TheAbcClassesFollowTheRowsPositions) {
  // One table for the classification: the values in row order, the class letters of all rows run
  // together, and the shares as the field's text.
  struct Caso {
    std::vector<const char*> valores;
    std::string curvas;
    std::vector<std::string> partes;
  };
  // The first two cases add up to 200, so 50 is 25 % and 25 is 12,5 %. The letters fit the row's
  // position over the row count: of ten rows, two are A (to 20 %), three B (to 50 %) and the rest
  // C; of five, row 1 is A, row 2 (40 %) B and row 3 (60 %) C. In the second case 75 stands second
  // and gets B, which shows that the rows are not sorted here.
  const std::vector<Caso> casos = {
      {{"50", "40", "30", "20", "20", "10", "10", "10", "5", "5"}, "AABBBCCCCC",
       {"25", "20", "15", "10", "10", "5", "5", "5", "2,5", "2,5"}},
      {{"25", "75", "50", "25", "25"}, "ABCCC", {"12,5", "37,5", "25", "12,5", "12,5"}},
      {{"0", "0", "0"}, "CCC", {"0", "0", "0"}},
  };
  for (const Caso& c : casos) {
    db::Dataset m;
    // The value is the input; rank, share and class are the three fields that the processing
    // writes, so the table must have them before the call.
    m.defineFields({db::FieldDef::numeric("vltotal", 4), db::FieldDef::of("nuitem", db::FieldType::Integer),
                    db::FieldDef::numeric("pritem", 4), db::FieldDef::text("dscurva", 1)});
    m.open();
    // Rank 0, share 0 and a blank class are placeholders. The ranks and letters checked below
    // differ from them, so they can only come from the processing.
    for (const char* v : c.valores) m.appendValues({core::Currency::parse(v), 0, core::Currency(), std::string(" ")});
    reports::TCurvaABC::Processar(m);
    std::string curvas;
    std::vector<std::string> partes;
    int n = 0;
    for (m.first(); !m.eof(); m.next()) {
      curvas += m.field("dscurva").asString();
      partes.push_back(m.field("pritem").asString());
      // The rank counts rows and takes no notice of ties: the two rows of 20 in the first case are
      // numbers 4 and 5.
      EXPECT_EQ(m.field("nuitem").asInteger(), ++n);
    }
    // The number of rows, 10, 5 or 3, is printed with a failure to tell which case it was.
    EXPECT_EQ(curvas, c.curvas) << c.valores.size();
    EXPECT_EQ(partes, c.partes) << c.valores.size();
  }
  // A table that was never opened must come back as it was, neither opened nor causing an error.
  db::Dataset fechada;
  reports::TCurvaABC::Processar(fechada);
  EXPECT_FALSE(fechada.active());
}

// The invoice query screen's curve by customer: the shipped query's rows,
// largest first, ranked and classified on the page.
TEST_F(VendasRelatorios, TheCustomerCurvePrintsRanksSharesAndClasses) {
  exec("update cfop set boestoque='S' where cdcfop=5102");
  const char* nomes[] = {"ALFA", "BETA", "GAMA", "DELTA", "EPSILON"};
  // The same five values as in the unsorted case above, but here the stored query orders them, so
  // BETA's 75 becomes row 1 and gets A instead of B.
  const int valores[] = {25, 75, 50, 25, 25};
  for (int i = 0; i < 5; ++i) {
    cliente(i + 1, nomes[i]);
    // The key of the invoice and the code of the customer are the same number, bound once as `:c`.
    // The item below reuses it too, so customer, invoice and item 2 all belong to BETA.
    exec("insert into saida (cdempresa, cdsaida, cdcliente, dtemissao, tpentsai) values (1, :c, :c, '2026-03-10', 'S')",
         {{"c", i + 1}});
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, qtitem, vltotal) values (1, :c, :c, 1, :v)",
         {{"c", i + 1}, {"v", valores[i]}});
  }
  const auto l = imprimir(165, "where saida.dtemissao between '03/01/2026' and '03/31/2026' and saida.cdempresa=1 ");
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Curva ABC Valor por Cliente Página 1 de 1")) << t;
  // Rank, customer code, name, value, share and class: 75 of 200 is 37,50 %, and first of five
  // rows is class A.
  EXPECT_TRUE(tem(l, "1 2 BETA 75,00 37,50 A")) << t;
  EXPECT_TRUE(tem(l, "2 3 GAMA 50,00 25,00 B")) << t;
  // ALFA, DELTA and EPSILON all have 25. ALFA is expected as the first of them, being lowest both
  // by code and by name, so this line does not depend on which of the two breaks the tie.
  EXPECT_TRUE(tem(l, "3 1 ALFA 25,00 12,50 C")) << t;
  EXPECT_TRUE(tem(l, "Total geral 200,00 100,00")) << t;
}

// Every other curve the screens name, over two parties of each kind of
// document: ALFA (or FORN UM) bought 10 PARAFUSO for 100,00, BETA (FORN DOIS)
// 30 PORCA for 60,00, so the value and the quantity curves rank them the other
// way round. Each definition is the shipped one, with its screen's WHERE.
TEST_F(VendasRelatorios, EveryShippedCurvePrintsItsOwnRanking) {
  // Company 2's customer and product have names that begin with OUTR, the text looked for on every
  // page at the end of this test. The two activities, one per customer, serve the curves by "Ramo
  // de Atividade", and the two fiscal codes serve the one by NCM.
  script(
      "insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 1, 'INDUSTRIA');"
      "insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 2, 'COMERCIO');"
      "insert into cliente (cdempresa, cdcliente, nmcliente, cdrmatividade) values (1, 1, 'ALFA', 1);"
      "insert into cliente (cdempresa, cdcliente, nmcliente, cdrmatividade) values (1, 2, 'BETA', 2);"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'OUTRA EMPRESA');"
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 1, 'FORN UM');"
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 2, 'FORN DOIS');"
      "insert into produto (cdempresa, cdproduto, nmproduto, nuclfiscal) values (1, 1, 'PARAFUSO', '73181500');"
      "insert into produto (cdempresa, cdproduto, nmproduto, nuclfiscal) values (1, 2, 'PORCA', '73181600');"
      "insert into produto (cdempresa, cdproduto, nmproduto) values (2, 1, 'OUTRO');");
  // One document per party, cdempresa 2 holding one more that no curve may count.
  for (int e : {1, 2})
    for (int k = 1; k <= (e == 1 ? 2 : 1); ++k) {
      // Party 1 has quantity 10 and value 100, party 2 has 30 and 60. By value party 1 leads with
      // 100 / 160 = 62,50 %; by quantity party 2 leads with 30 / 40 = 75,00 %. A curve ranked by
      // the wrong measure therefore prints its rows in the wrong order.
      const core::Value q = k == 1 ? 10 : 30;
      const core::Value v = k == 1 ? 100 : 60;
      // Company 1 gets documents 1 and 2 and company 2 gets document 11, so keys do not collide
      // between the companies.
      const core::Value d = k + 10 * (e - 1);  // some document keys leave the company out
      // Three parameter sets, one for each shape of statement: `p` for a document's head, `i` for
      // its item with quantity and value, `t` for a title that carries its value itself.
      const db::Params p{{"e", e}, {"d", d}, {"k", k}}, i{{"e", e}, {"d", d}, {"k", k}, {"q", q}, {"v", v}},
          t{{"e", e}, {"d", d}, {"k", k}, {"v", v}};
      exec("insert into saida (cdempresa, cdsaida, cdcliente, dtemissao, tpentsai) "
           "values (:e, :d, :k, '2026-03-10', 'S')", p);
      exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vltotal) "
           "values (:e, :d, :d, :k, :q, :v)", i);
      exec("insert into pedido (cdempresa, cdpedido, cdcliente, dtemissao) values (:e, :d, :k, '2026-03-10')", p);
      exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, vltotal) "
           "values (:e, :d, :d, :k, :q, :v)", i);
      // The receipt is dated by `dtsaida` and the service order further down by `dtentrada`, the
      // fields their WHERE texts filter on; a date stored in another field would leave those
      // curves empty.
      exec("insert into entrada (cdempresa, cdentrada, cdfornecedor, dtsaida) values (:e, :d, :k, '2026-03-10')", p);
      exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vltotal) "
           "values (:e, :d, :d, :k, :q, :v)", i);
      exec("insert into orcamento (cdempresa, cdorcamento, cdcliente, dtemissao) "
           "values (:e, :d, :k, '2026-03-10')", p);
      exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, qtitem, vltotal) "
           "values (:e, :d, :d, :k, :q, :v)", i);
      exec("insert into ordserv (cdempresa, cdordserv, cdcliente, dtentrada) values (:e, :d, :k, '2026-03-10')", p);
      exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, qtitem, vltotal) "
           "values (:e, :d, :d, :k, :q, :v)", i);
      exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao) "
           "values (:e, :d, :k, '2026-03-10')", p);
      exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdstitordcompra, cdproduto, qtitem, "
           "vltotal) "
           "values (:e, :d, :d, 1, :k, :q, :v)", i);
      exec("insert into duplicata (cdempresa, cdduplicata, cdcliente, dtemissao, vlduplicata) "
           "values (:e, :d, :k, '2026-03-10', :v)", t);
      exec("insert into autpagto (cdempresa, cdautpagto, cdfornecedor, dtemissao, vlautpagto) "
           "values (:e, :d, :k, '2026-03-10', :v)", t);
    }
  // The text ends in a blank because some of the conditions below go on with "and" right after it.
  const std::string marco = "between '03/01/2026' and '03/31/2026' ";
  const std::string saida = "where saida.dtemissao " + marco + "and saida.cdempresa=1 ";
  const std::string pedido = "where pedido.cdempresa=1 and pedido.dtemissao " + marco;
  // The conditions differ in form, `in (1)` here and `=1` elsewhere, and in whether the company or
  // the date comes first, so the shipped queries are tried with each of these forms.
  const std::string entrada = "where entrada.cdempresa in (1) and entrada.dtsaida " + marco;
  const std::string orcamento = "where orcamento.cdempresa=1 and orcamento.dtemissao " + marco;
  const std::string ordserv = "where ordserv.cdempresa=1 and ordserv.dtentrada " + marco;
  const std::string ordcompra = "where ordcompra.cdempresa=1 and ordcompra.dtemissao " + marco;
  const std::string duplicata = "where duplicata.dtemissao " + marco + "and duplicata.cdempresa in (1)";
  const std::string autpagto = "where autpagto.dtemissao " + marco + "and autpagto.cdempresa in (1)";
  // The first and second rows of each curve: rank, code, name, the other
  // measure, the ranked one, its share and its class.
  const char* valorCliente[] = {"1 1 ALFA 10,00 100,00 62,50 B", "2 2 BETA 30,00 60,00 37,50 C"};
  // In a quantity curve the two measures change places: the value, 60,00, is printed first and the
  // ranked quantity, 30,00, stands next to its share.
  const char* qtdCliente[] = {"1 2 BETA 60,00 30,00 75,00 B", "2 1 ALFA 100,00 10,00 25,00 C"};
  const char* valorProduto[] = {"1 1 PARAFUSO 10,00 100,00 62,50 B", "2 2 PORCA 30,00 60,00 37,50 C"};
  const char* qtdProduto[] = {"1 2 PORCA 60,00 30,00 75,00 B", "2 1 PARAFUSO 100,00 10,00 25,00 C"};
  // By NCM the fiscal code is the whole description, so there is a single text between rank and
  // figures.
  const char* valorNcm[] = {"1 73181500 10,00 100,00 62,50 B", "2 73181600 30,00 60,00 37,50 C"};
  const char* valorFornecedor[] = {"1 1 FORN UM 10,00 100,00 62,50 B", "2 2 FORN DOIS 30,00 60,00 37,50 C"};
  const char* qtdFornecedor[] = {"1 2 FORN DOIS 60,00 30,00 75,00 B", "2 1 FORN UM 100,00 10,00 25,00 C"};
  // Titles have no quantity; their curves print the number of titles there, a plain 1 without
  // decimals.
  const char* titulosCliente[] = {"1 1 ALFA 1 100,00 62,50 B", "2 2 BETA 1 60,00 37,50 C"};
  const char* titulosFornecedor[] = {"1 1 FORN UM 1 100,00 62,50 B", "2 2 FORN DOIS 1 60,00 37,50 C"};
  const char* titulosRamo[] = {"1 1 INDUSTRIA 1 100,00 62,50 B", "2 2 COMERCIO 1 60,00 37,50 C"};
  // The analytic curve has a line per customer with the activity's name beside it, and no count
  // column.
  const char* ramoAnalitico[] = {"1 1 ALFA INDUSTRIA 100,00 62,50 B", "2 2 BETA COMERCIO 60,00 37,50 C"};
  struct Caso {
    int cd;
    // A reference, not a copy, and `linhas` below is a pointer: the condition texts and line
    // arrays are locals of the test and must outlive the table of cases, as they do by being
    // declared before it.
    const std::string& where;
    const char* titulo;
    const char* const* linhas;
    const char* total;
  };
  // The total line follows the column order of its curve: "40,00 160,00" where the value is
  // ranked, "160,00 40,00" where the quantity is, and a count of 2 for the title curves. The share
  // always adds up to 100,00.
  const Caso casos[] = {
      {161, entrada, "Curva ABC Valor por Fornecedor", valorFornecedor, "Total geral 40,00 160,00 100,00"},
      {162, entrada, "Curva ABC Quantidade por Fornecedor", qtdFornecedor, "Total geral 160,00 40,00 100,00"},
      {163, entrada, "Curva ABC Valor por Produto", valorProduto, "Total geral 40,00 160,00 100,00"},
      {164, entrada, "Curva ABC Quantidade por Produto", qtdProduto, "Total geral 160,00 40,00 100,00"},
      {285, entrada, "Curva ABC Valor por NCM", valorNcm, "Total geral 40,00 160,00 100,00"},
      // The invoice screen's "167 - Curva ABC Quantidade por Cliente" prints 166
      // and its "166 - Curva ABC Valor por Produto" prints 167.
      {166, saida, "Curva ABC Quantidade por Cliente", qtdCliente, "Total geral 160,00 40,00 100,00"},
      {167, saida, "Curva ABC Valor por Produto", valorProduto, "Total geral 40,00 160,00 100,00"},
      {168, saida, "Curva ABC Quantidade por Produto", qtdProduto, "Total geral 160,00 40,00 100,00"},
      {169, pedido, "Curva ABC Valor por Cliente", valorCliente, "Total geral 40,00 160,00 100,00"},
      {170, pedido, "Curva ABC Qtd por Cliente", qtdCliente, "Total geral 160,00 40,00 100,00"},
      {171, pedido, "Curva ABC Valor por Produto", valorProduto, "Total geral 40,00 160,00 100,00"},
      {172, pedido, "Curva ABC Qtd por Produto", qtdProduto, "Total geral 160,00 40,00 100,00"},
      {173, orcamento, "Curva ABC Valor por Cliente", valorCliente, "Total geral 40,00 160,00 100,00"},
      {174, orcamento, "Curva ABC Qtd por Cliente", qtdCliente, "Total geral 160,00 40,00 100,00"},
      {175, orcamento, "Curva ABC Valor por Produto", valorProduto, "Total geral 40,00 160,00 100,00"},
      {176, orcamento, "Curva ABC Qtd por Produto", qtdProduto, "Total geral 160,00 40,00 100,00"},
      {177, ordserv, "Curva ABC Valor por Cliente", valorCliente, "Total geral 40,00 160,00 100,00"},
      {178, ordserv, "Curva ABC Qtd por Cliente", qtdCliente, "Total geral 160,00 40,00 100,00"},
      {179, ordserv, "Curva ABC Valor por Produto", valorProduto, "Total geral 40,00 160,00 100,00"},
      {180, ordserv, "Curva ABC Qtd por Produto", qtdProduto, "Total geral 160,00 40,00 100,00"},
      {181, duplicata, "Curva ABC Valor por Cliente", titulosCliente, "Total geral 2 160,00 100,00"},
      {182, autpagto, "Curva ABC Valor por Fornecedor", titulosFornecedor, "Total geral 2 160,00 100,00"},
      {183, ordcompra, "Curva ABC Valor por Fornecedor", valorFornecedor, "Total geral 40,00 160,00 100,00"},
      {184, ordcompra, "Curva ABC Qtd por Fornecedor", qtdFornecedor, "Total geral 160,00 40,00 100,00"},
      {185, ordcompra, "Curva ABC Valor por Produto", valorProduto, "Total geral 40,00 160,00 100,00"},
      {186, ordcompra, "Curva ABC Qtd por Produto", qtdProduto, "Total geral 160,00 40,00 100,00"},
      {187, duplicata, "Curva ABC Valor por Ramo de Atividade", titulosRamo, "Total geral 2 160,00 100,00"},
      {188, duplicata, "Curva ABC Valor por Ramo de Atividade Analítico", ramoAnalitico, "Total geral 160,00 100,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cd);
    const auto l = imprimir(c.cd, c.where);
    const std::string t = todas(l);
    EXPECT_TRUE(tem(l, std::string(c.titulo) + " Página 1 de 1")) << t;
    EXPECT_TRUE(tem(l, c.linhas[0])) << t;
    EXPECT_TRUE(tem(l, c.linhas[1])) << t;
    EXPECT_TRUE(tem(l, c.total)) << t;
    // Besides the name, the totals guard the company too: company 2's document has quantity 10 and
    // value 100, so counting it would give 50,00 and 260,00 instead of 40,00 and 160,00.
    EXPECT_EQ(t.find("OUTR"), std::string::npos) << t;
  }
}

}  // namespace
}  // namespace orvane::reportstest

namespace orvane::reportstest {
namespace {

// The order attendance of the sales order query screen: 85 % attended counts
// inside the limits with 15 days and outside with 16; open orders by their
// age, cancelled ones out of the total; no orders give one row of zeros.
TEST_F(VendasRelatorios, OrderAttendanceCountsEachOrderInItsClass) {
  persistence::TDataClient mtb;
  // A query that gives no rows but still has the four columns the processing works on: attended
  // percentage, days, status and date. With no orders the shares would be divisions by zero, and
  // the expected row has 0 for them.
  reports::TPedidoAtendimento::Processar(mtb, "select 0e0 as porcentagem, 0 as nudias, 1 as cdstpedido, current_date as "
                                              "dtemissao from rdb$database where 1=0");
  const std::vector<std::string> campos{"qdentrof", "qforaf", "qnormal", "qatrasada", "qNATENDIDA", "qcancel",
                                        "qtotal", "pdentrof", "pforaf", "pnormal"};
  EXPECT_EQ(linhas(mtb.m, campos), (Linhas{{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}}));

  cliente(1, "LOJA");
  // Orders are dated back from the database's current date instead of a fixed day, so that their
  // ages, and with them the classes of the open ones, stay the same whenever the test runs.
  const Date hoje = app::TXDataHora::DtBanco();
  struct Pedido {
    int cd;
    double atendida;
    int dias;  // to the invoice; -1: none
    int status;
    int idade;  // days before today
  };
  // Orders 1 and 2 differ by one day, 15 against 16, to hold the limit of the term. Orders 4, 6
  // and 7 are alike but for the status, so the status alone makes them open, cancelled or not
  // attended. Order 5 differs from 4 only by its age of 16 days, which makes it late.
  const std::vector<Pedido> pedidos = {{1, 85, 15, 3, 40}, {2, 85, 16, 3, 40}, {3, 40, -1, 1, 3},
                                       {4, 0, -1, 1, 3},   {5, 0, -1, 1, 16},  {6, 0, -1, 4, 3},
                                       {7, 0, -1, 2, 3},   {8, 100, 2, 3, 40}};
  for (const Pedido& p : pedidos) {
    const Date emissao(hoje.dateTime().addDays(-p.idade));
    exec("insert into pedido (cdempresa, cdpedido, cdcliente, dtemissao, cdstpedido) values (1, :c, 1, :d, :s)",
         {{"c", p.cd}, {"d", emissao}, {"s", p.status}});
    // The item's quantity is 100, so the attended quantity is at the same time the percentage: 85
    // means 85 %.
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, qtitem, qtatendida) values (1, :c, :c, 100, :a)",
         {{"c", p.cd}, {"a", p.atendida}});
    // Orders with -1 get no invoice at all. For the others the invoice is dated `dias` after the
    // order, and its item names the order's item in `cditpedido`, the link by which the days to
    // the invoice can be found.
    if (p.dias >= 0) {
      exec("insert into saida (cdempresa, cdsaida, cdcliente, dtemissao, tpentsai) values (1, :c, 1, :d, 'S')",
           {{"c", p.cd}, {"d", Date(emissao.dateTime().addDays(p.dias))}});
      exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditpedido, qtitem) values (1, :c, :c, :c, 1)",
           {{"c", p.cd}});
    }
  }
  reports::TParamReport r;
  r.inicializar();
  r.cdreport = 32;
  // No period in the condition: the orders reach back up to 40 days from today, and a fixed range
  // would lose them.
  r.sqlwhere = "where pedido.cdempresa=1 ";
  r.dssaida = "pdf";
  r.dspath = pasta.string();
  r.nucodigo = "relatorio";
  EXPECT_TRUE(reports::TfrmPrint::print(r));
  const auto l = orvane::testreport::lines(pdfText(pasta / "relatorio.pdf"));
  const std::string t = todas(l);
  // Orders 1 and 8 inside; 2 (16 days) and 3 (in part) outside; 4 open, 5 late, 7 not attended, 6 cancelled.
  EXPECT_TRUE(tem(l, "Atendido dentro do prazo 2 28,57")) << t;
  // The shares are taken over the 7 orders that are not cancelled: 2 / 7 = 28,57 % and, for the
  // single ones, 1 / 7 = 14,29 %.
  EXPECT_TRUE(tem(l, "Atendido fora do prazo ou em parte 2 28,57")) << t;
  EXPECT_TRUE(tem(l, "Em aberto no prazo 1 14,29")) << t;
  EXPECT_TRUE(tem(l, "Em aberto atrasado 1 14,29")) << t;
  EXPECT_TRUE(tem(l, "Não atendido 1 14,29")) << t;
  EXPECT_TRUE(tem(l, "Total (sem os cancelados) 7")) << t;
  // The cancelled order is listed with its count only; having been left out of the total, it has
  // no share.
  EXPECT_TRUE(tem(l, "Cancelado 1")) << t;
}

}  // namespace
}  // namespace orvane::reportstest

namespace orvane::reportstest {
namespace {

// The quotation approval of a material order of 5 items on a form of 20
// lines: the items, then 15 fillers repeating the order's note; of four
// quotations of an item the first three by supplier code; the last purchase
// in the fourth column. More items than lines append no filler.
TEST_F(VendasRelatorios, QuotationApprovalFillsTheFormsFreeLines) {
  script(
      "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN');"
      "insert into pedidomaterial (cdempresa, cdpedidomaterial, dtemissao, dsobservacao) values (1, 5, '2026-03-02', "
      "'ENTREGA NO ALMOXARIFADO');"
      "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 1, '30 DIAS');");
  for (int i = 1; i <= 5; ++i) {
    exec("insert into produto (cdempresa, cdproduto, nmproduto, cdunidade) values (1, :c, :n, 901)",
         {{"c", i}, {"n", "CHAPA " + std::to_string(i)}});
    // Item keys start at 101 while the products are 1 to 5, so a key taken for the other would not
    // match. The last item is 105, which matters for the keys of the filler rows.
    exec("insert into itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdproduto, qtsolicitada) "
         "values (1, :c, 5, :p, 10)",
         {{"c", 100 + i}, {"p", i}});
  }
  // The suppliers are stored out of order, 40 first, so that 10, 20 and 30 in the three columns
  // can only come from ordering by code. If the order of insertion were used, 40 would be among
  // them.
  for (int f : {40, 10, 30, 20}) {
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, nufone1) values (1, :c, :n, '1133334444')",
         {{"c", f}, {"n", "FORNECEDOR " + std::to_string(f)}});
    exec("insert into pedidomaterialfornecedor (cdempresa, cdpedidomaterialfornecedor, cdpedidomaterial, "
         "cdfornecedor, cdcondpagto) values (1, :c, 5, :c, 1)",
         {{"c", f}});
    // Only item 101 is quoted. The unit price is a tenth of the supplier's code and the total
    // equals the code, for example 3,00 and 30 for supplier 30, so a figure in the wrong column is
    // recognised at once.
    exec("insert into itpedidomaterialfornecedor (cdempresa, cditpedidomaterial, cdfornecedor, vlunitario, vltotal, "
         "bovencedor) values (1, 101, :c, :u, :t, 'N')",
         {{"c", f}, {"u", f / 10.0}, {"t", f}});
  }
  exec("insert into itpedidomaterialultimacompra (cdempresa, cditpedidomaterialultimacompra, cditpedidomaterial, "
       "vlunitario, dtemissao, nmfornecedor) values (1, 1, 101, 0.5, '2026-01-15', 'ANTIGO')");
  const std::string where = "WHERE P.cdempresa=1 and P.cdpedidomaterial=5";
  std::string dsrelatorio;
  {
    // The report's stored text is read because it holds the form's number of lines. The block ends
    // the query's life before the processing runs its own.
    platform::db::Query q(conn);
    q.open("select dsrelatorio from report where cdreport=447");
    dsrelatorio = q.field("dsrelatorio").asString();
  }
  persistence::TDataClient mtb;
  reports::TPedidoMaterial::Processar(mtb, where, dsrelatorio);
  // Five items and 15 fillers. An assertion that stops the test, as the checks that follow read
  // the first and the last row.
  ASSERT_EQ(mtb.m.recordCount(), 20);
  mtb.m.first();
  // The first row is item 101. The last purchase goes to column 4, where a fourth supplier might
  // be expected, with its own price and date; supplier 40 is dropped.
  EXPECT_EQ(linhas(mtb.m, {"nmfornecedor1", "nmfornecedor2", "nmfornecedor3", "vltotal3", "nmcondpagto1",
                           "nmfornecedor4", "vlunitario4", "dtcompra4"})
                .front(),
            (std::vector<std::string>{"FORNECEDOR 10", "FORNECEDOR 20", "FORNECEDOR 30", "30", "30 DIAS", "ANTIGO",
                                      "0,5", "15/01/2026"}));
  mtb.m.last();
  EXPECT_EQ(mtb.m.field("nuitem").asInteger(), 20);
  // The fillers go on counting from the last item's key: 105 + 15 = 120. They repeat the note but
  // have no product, which is how they can be told from real items.
  EXPECT_EQ(mtb.m.field("cditpedidomaterial").asInteger(), 120);
  EXPECT_EQ(mtb.m.field("dsobservacao_").asString(), "ENTREGA NO ALMOXARIFADO");
  EXPECT_TRUE(mtb.m.field("nmproduto").isNull());

  reports::TParamReport r;
  r.inicializar();
  r.cdreport = 447;
  r.sqlwhere = where;
  r.dssaida = "pdf";
  r.dspath = pasta.string();
  r.nucodigo = "relatorio";
  EXPECT_TRUE(reports::TfrmPrint::print(r));
  const auto l = orvane::testreport::lines(pdfText(pasta / "relatorio.pdf"));
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Aprovação de Cotação Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "1: FORNECEDOR 10 2: FORNECEDOR 20 3: FORNECEDOR 30 Última compra")) << t;
  // Item number, product and requested quantity, then a unit price and a total for each of the
  // three suppliers, and last the price and date of the latest purchase.
  EXPECT_TRUE(tem(l, "1 CHAPA 1 10 1,00 10,00 2,00 20,00 3,00 30,00 0,50 15/01/2026")) << t;
  EXPECT_EQ(t.find("FORNECEDOR 40"), std::string::npos) << t;
  EXPECT_TRUE(tem(l, "Observação: ENTREGA NO ALMOXARIFADO")) << t;

  // A form of 3 lines with 5 items: no filler.
  exec("update report set dsrelatorio=replace(dsrelatorio, '20 AS NULINHAS', '3 AS NULINHAS') where cdreport=447");
  {
    // The text has to be read again after the update, since the number of lines is taken from the
    // string passed in and the old one still says 20.
    platform::db::Query q(conn);
    q.open("select dsrelatorio from report where cdreport=447");
    dsrelatorio = q.field("dsrelatorio").asString();
  }
  reports::TPedidoMaterial::Processar(mtb, where, dsrelatorio);
  // All 5 items remain on the form of 3 lines: the number of lines is a minimum to fill up to, not
  // a limit that cuts items off.
  EXPECT_EQ(mtb.m.recordCount(), 5);
}

}  // namespace
}  // namespace orvane::reportstest

namespace orvane::reportstest {
namespace {

// Builds a small invoice document with an item per description, numbered from 1. The descriptions
// are put in as they are, without escaping, so a text with `&` or `<` would make the document
// unreadable.
std::string xmlNota(const std::vector<std::string>& descricoes) {
  std::string x = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe1\">";
  int n = 0;
  for (const std::string& d : descricoes) {
    ++n;
    x += "<det nItem=\"" + std::to_string(n) + "\"><prod><cProd>" + std::to_string(n) + "</cProd><xProd>" + d +
         "</xProd></prod></det>";
  }
  return x + "</infNFe></NFe></nfeProc>";
}

// One row per item renamed since its authorised document (a trailing blank
// or a change of case counts); none for unchanged names, a cancelled invoice
// or one without its document; the item-count mismatch and a document that
// does not parse are listed.
TEST_F(VendasRelatorios, ProductsRenamedAfterTheInvoiceWasAuthorised) {
  for (auto [cd, nome] : std::vector<std::pair<int, std::string>>{{1, "PARAFUSO "}, {2, "PORCA"}, {3, "Arruela"}})
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, :c, :n)", {{"c", cd}, {"n", nome}});
  cliente(1, "LOJA");
  // Stores an invoice numbered 900 + `cd` with its items and, if `xml` is not empty, its document.
  // An empty text stores no document row at all, which is a different case from a document that
  // cannot be read.
  auto nota = [&](int cd, const std::string& situacao, const std::vector<int>& produtos, const std::string& xml) {
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, dtemissao, tpentsai, nustdocumento, "
         "nudocfiscalicms) values (1, :c, :n, 1, '2026-03-10', 'S', :s, '55')",
         {{"c", cd}, {"n", 900 + cd}, {"s", situacao}});
    int i = 0;
    // An item's key is the invoice's number times ten plus a counter, so the three items of
    // invoice 1 are 11, 12 and 13. This stays unique up to nine items per invoice.
    for (int p : produtos)
      exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem) values (1, :i, :c, :p, 1)",
           {{"i", cd * 10 + ++i}, {"c", cd}, {"p", p}});
    if (!xml.empty())
      exec("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, tsinclusao, "
           "dsxml) values (1, :c, 1, :c, 1, 1, current_timestamp, :x)",
           {{"c", cd}, {"x", xml}});
  };
  // Gives two rows: product 1 now has a trailing blank and product 3 another case, while PORCA is
  // unchanged.
  nota(1, "00", {1, 2, 3}, xmlNota({"PARAFUSO", "PORCA", "ARRUELA"}));
  // The same two renamed products as in invoice 1, but with the status of a cancelled invoice, so
  // that nothing except the status can be the reason for its absence.
  nota(2, "02", {1, 3}, xmlNota({"PARAFUSO", "ARRUELA"}));
  nota(3, "00", {1}, "");
  // One stored item against two in the document. The name matches, so the only thing to report is
  // the number of items.
  nota(4, "00", {2}, xmlNota({"PORCA", "PORCA"}));
  nota(5, "00", {2}, "<nfeProc><NFe>");
  persistence::TDataClient mtb;
  // As with the goals of 251, the end of the period is passed before its start.
  reports::TImpressao190::Imprimir(mtb, Date::fromCivil(2026, 3, 31), Date::fromCivil(2026, 3, 1));
  const Linhas r = linhas(mtb.m, {"nusaida", "cdproduto", "nmproduto", "nome", "nudocfiscalicms"});
  // Stops the test when the number of rows differs, because the rows are then reached by index.
  // The four are two renamed products, one mismatch and one unreadable document.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], (std::vector<std::string>{"901", "1", "PARAFUSO ", "PARAFUSO", "55"}));
  EXPECT_EQ(r[1], (std::vector<std::string>{"901", "3", "Arruela", "ARRUELA", "55"}));
  // A finding about the whole invoice has no product; its message stands in the field that
  // otherwise holds the name from the document.
  EXPECT_EQ(r[2], (std::vector<std::string>{"904", "", "", "quantidade de itens diferente", "55"}));
  EXPECT_EQ(r[3][0], "905");
  EXPECT_EQ(r[3][3], "xml inválido: o documento guardado não pôde ser lido");

  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 190;
  // This report gets its period from the two dates alone; no condition is set.
  p.dti = Date::fromCivil(2026, 3, 1);
  p.dtf = Date::fromCivil(2026, 3, 31);
  p.dssaida = "pdf";
  p.dspath = pasta.string();
  p.nucodigo = "relatorio";
  EXPECT_TRUE(reports::TfrmPrint::print(p));
  const auto l = orvane::testreport::lines(pdfText(pasta / "relatorio.pdf"));
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Produto nome diferente XML Nota Fiscal Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "901 55 10/03/2026 3 Arruela ARRUELA")) << t;
  EXPECT_TRUE(tem(l, "904 55 10/03/2026 quantidade de itens diferente")) << t;
  EXPECT_TRUE(tem(l, "Itens: 4")) << t;
}

}  // namespace
}  // namespace orvane::reportstest

namespace orvane::reportstest {
namespace {

// The sales follow-up of the invoice query screen: of a customer's fourteen
// periods the twelve latest in columns, 01 the latest; one product stays one
// row across its periods, a period without it empty; the monthly headings
// read month "/" year; a customer only with invoice types that make no
// receivables has no row.
TEST_F(VendasRelatorios, SalesFollowUpKeepsTheTwelveLatestPeriods) {
  script(
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nmreduzido, boduplicata) values (1, 1, 'VENDA', 'VENDA', "
      "'S');"
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nmreduzido, boduplicata) values (1, 2, 'REMESSA', "
      "'REMESSA', 'N');"
      "insert into grupo (cdempresa, cdgrupo, nunivel, nmgrupo) values (1, 1, '01', 'GERAL');"
      "insert into produto (cdempresa, cdproduto, nmproduto, cdgrupo) values (1, 1, 'CIMENTO', 1);"
      "insert into produto (cdempresa, cdproduto, nmproduto, cdgrupo) values (1, 2, 'AREIA', 1);"
      "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, dsendereco) values (1, 7, 'OBRA', "
      "'OBRA LTDA', 'RUA A');"
      "insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente) values (1, 1, 7, 'JOANA');");
  int cd = 0;
  cliente(8, "SO REMESSA");
  // One sale makes one invoice with one item, worth ten times its quantity. The defaults are an
  // invoice type that makes receivables and customer 7, so only the exception has to name the last
  // two arguments.
  auto venda = [&](Date dia, int produto, double qt, int tipo = 1, int cliente = 7) {
    ++cd;
    exec("insert into saida (cdempresa, cdsaida, cdcliente, cdtpsaida, dtemissao, tpentsai) values (1, :c, :k, :t, :d, "
         "'S')",
         {{"c", cd}, {"k", cliente}, {"t", tipo}, {"d", dia}});
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vltotal) values (1, :c, :c, :p, :q, "
         ":v)",
         {{"c", cd}, {"p", produto}, {"q", qt}, {"v", qt * 10}});
  };
  // The quantity is the month's number, so a figure tells which month it came from; January and
  // February 2026 go on with 13 and 14.
  for (int m = 1; m <= 12; ++m) venda(Date::fromCivil(2025, m, 5), 1, m);
  venda(Date::fromCivil(2026, 1, 5), 1, 13);
  venda(Date::fromCivil(2026, 2, 5), 2, 14);
  venda(Date::fromCivil(2026, 2, 6), 1, 99, 2, 8);  // a customer with no receivable: out
  const std::string w = "where saida.cdempresa=1 and saida.dtemissao between '01/01/2025' and '12/31/2026' ";
  // The argument packs several things into one text: the condition three times, a line each, and
  // then the kind of period as the last line. The kind is appended in each call below.
  const std::string sqlwhere = w + "\n" + w + "\n" + w + "\n";
  persistence::TDataClient mtb;
  reports::TAcompanhamentoVenda::Processar(mtb, sqlwhere + "mensal");
  // The periods run from 1/2025 to 2/2026; keeping the latest twelve leaves 3/2025 in column 12
  // with its quantity of 3. Columns belong to the customer and not to the product: AREIA was sold
  // only in 2/2026 but has the same headings, with empty cells for the rest.
  EXPECT_EQ(linhas(mtb.m, {"nmproduto", "nmcontato", "dtemissao01", "dtemissao02", "dtemissao12", "qtitem01",
                           "qtitem02", "qtitem12", "vltotal02"}),
            (Linhas{{"AREIA", "JOANA", "2/2026", "1/2026", "3/2025", "14", "", "", ""},
                    {"CIMENTO", "JOANA", "2/2026", "1/2026", "3/2025", "", "13", "3", "130"}}));

  reports::TAcompanhamentoVenda::Processar(mtb, sqlwhere + "data");
  mtb.m.first();
  EXPECT_EQ(mtb.m.field("dtemissao01").asString(), "05/02/2026");
  reports::TAcompanhamentoVenda::Processar(mtb, sqlwhere + "anual");
  // By year there are just two columns. CIMENTO's 78 is the sum of 1 to 12, all of 2025, so the
  // two months dropped from the monthly form count here.
  EXPECT_EQ(linhas(mtb.m, {"nmproduto", "dtemissao01", "dtemissao02", "qtitem02", "qtitem01"}),
            (Linhas{{"AREIA", "2026", "2025", "", "14"}, {"CIMENTO", "2026", "2025", "78", "13"}}));
  // A kind of period that is not known must be refused with a message and not fall back to one of
  // the others. The wording is left open.
  EXPECT_NE(recusa([&] { reports::TAcompanhamentoVenda::Processar(mtb, sqlwhere + "semanal"); }), "");

  reports::TParamReport r;
  r.inicializar();
  r.cdreport = 308;
  r.sqlwhere = sqlwhere + "mensal";
  r.dssaida = "pdf";
  r.dspath = pasta.string();
  r.nucodigo = "relatorio";
  EXPECT_TRUE(reports::TfrmPrint::print(r));
  const auto l = orvane::testreport::lines(pdfText(pasta / "relatorio.pdf"));
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Acompanhamento de Vendas Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Cliente: 7 OBRA (OBRA LTDA) Representante:")) << t;
  EXPECT_TRUE(tem(l, "Produto 2/2026 1/2026 12/2025 11/2025 10/2025 9/2025 8/2025 7/2025 6/2025 5/2025 4/2025 3/2025"))
      << t;
  // The columns add the customer's products: 140,00 is AREIA's 14 times 10, and the rest are
  // CIMENTO's, down to 30,00 for March 2025.
  EXPECT_TRUE(tem(l, "Total do cliente 140,00 130,00 120,00 110,00 100,00 90,00 80,00 70,00 60,00 50,00 40,00 30,00"))
      << t;
}

}  // namespace
}  // namespace orvane::reportstest

namespace orvane::reportstest {
namespace {

// The preview writes the sheet as a PDF instead of showing it.
struct PreviaReferencia : platform::report::Previewer {
  // Where the PDF goes; it has to be set before the sheet is printed.
  fs::path arquivo;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(arquivo, {"Referência", "Empresa", "Orvane", "Orvane"});
  }
};

// The title of each measure over its table; a measure without one gives none.
TEST(ReferenciaCruzada, TheTitleOfEachMeasure) {
  // For quantity and value the wording depends on the table, as in consumed, sold or bought, while
  // the other measures have one wording each. The commission's title has no "mensal", and the
  // discount stands for a measure without a title.
  const std::vector<std::vector<std::string>> casos = {
      {"movto", "qtitem", "Quantidade consumida mensal (por produto)"},
      {"saida", "qtitem", "Quantidade vendida mensal (por produto)"},
      {"movto", "vltotal", "Valor consumido mensal (por produto)"},
      {"entrada", "vltotal", "Valor comprado mensal (por produto)"},
      {"saida", "vltotal", "Valor vendido mensal (por produto)"},
      {"entrada", "vlicms", "Valor do ICMS mensal (por produto)"},
      {"saida", "vlipi", "Valor do IPI mensal (por produto)"},
      {"saida", "vlbaseicms", "Valor da Base ICMS mensal (por produto)"},
      {"saida", "vlbaseipi", "Valor da Base IPI mensal (por produto)"},
      {"saida", "vlfrete", "Valor de frete mensal (por produto)"},
      {"saida", "vlcomissao", "Valor de comissao (por produto)"},
      {"saida", "vldesconto", ""}};
  for (const auto& c : casos) EXPECT_EQ(reports::TituloReferenciaCruzada(c[0], c[1], "produto"), c[2]) << c[1];
}

// Fourteen months of one product: a month column holds that month of both
// years, so the columns add up to the total of all fourteen; products A, A, B give two lines; goods
// receipts' values add freight and IPI; an unknown grouping or a state filter
// on a table without customers is refused; no rows, no sheet.
TEST_F(VendasRelatorios, CrossReferenceOverFourteenMonths) {
  script(
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nmreduzido) values (1, 1, 'VENDA', 'VENDA');"
      "insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido) values (1, 1, 'COMPRA', 'COMPRA');"
      "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'ARAME');"
      "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 2, 'BROCA');");
  cliente(1, "LOJA");
  int cd = 0;
  // Stores one sale of quantity 1 on the 10th of the month. `cd` is captured by reference and
  // after the call holds the number of the invoice just stored.
  auto venda = [&](int ano, int mes, int produto, int valor) {
    ++cd;
    exec("insert into saida (cdempresa, cdsaida, cdcliente, cdtpsaida, dtemissao, tpentsai) values (1, :c, 1, 1, :d, "
         "'S')",
         {{"c", cd}, {"d", Date::fromCivil(ano, mes, 10)}});
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vltotal) values (1, :c, :c, :p, 1, :v)",
         {{"c", cd}, {"p", produto}, {"v", valor}});
  };
  // `k` from 12 on falls into 2026 and starts again at month 1. The value is 100 + `k`, so January
  // gets 100 in 2025 and 112 in 2026, and each month's part can be recognised in a sum.
  for (int k = 0; k < 14; ++k) venda(2025 + (k >= 12), k % 12 + 1, 1, 100 + k);  // Jan/2025 .. Feb/2026
  venda(2026, 2, 2, 7);
  // A cancelled invoice sold nothing.
  venda(2026, 2, 2, 1000);
  // `cd` still holds the number of the sale just above, so this must directly follow it; one more
  // sale in between would cancel the wrong invoice.
  exec("update saida set nustdocumento='02' where cdsaida=:c", {{"c", cd}});
  reports::PedidoReferenciaCruzada p;
  p.tabela = "saida";
  p.medida = "vltotal";
  p.agrupamento = "produto";
  p.dti = Date::fromCivil(2025, 1, 1);
  p.dtf = Date::fromCivil(2026, 2, 28);
  platform::db::Dataset m;
  ASSERT_TRUE(reports::PreencherReferenciaCruzada(p, m));
  // January is 100 + 112 = 212, February 101 + 113 = 214, and the fourteen values add up to 1400 +
  // 91 = 1491. BROCA's months without a sale are empty and not 0, and the cancelled 1000 is
  // missing from its 7.
  EXPECT_EQ(linhas(m, {"cd", "nm", "qtjaneiro", "qtfevereiro", "qtmarco", "qtdezembro", "vltotal", "nmtitulo"}),
            (Linhas{{"1", "ARAME", "212", "214", "102", "111", "1491", "Valor vendido mensal (por produto)"},
                    {"2", "BROCA", "", "7", "", "", "7", "Valor vendido mensal (por produto)"}}));

  // Receipts: the item's value, freight and IPI.
  exec("insert into entrada (cdempresa, cdentrada, cdtpentrada, dtemissao, dtsaida) values (1, 1, 1, '2025-05-02', "
       "'2025-05-03')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vltotal, vlfrete, vlipi) values "
       "(1, 1, 1, 1, 2, 100, 10, 5)");
  // Only the table changes; measure, grouping and period stay from the sales above, and `m` is
  // filled again in place of the old rows.
  p.tabela = "entrada";
  reports::PreencherReferenciaCruzada(p, m);
  // 100 + 10 of freight + 5 of IPI = 115.
  EXPECT_EQ(linhas(m, {"nm", "qtmaio", "vltotal", "nmtitulo"}),
            (Linhas{{"ARAME", "115", "115", "Valor comprado mensal (por produto)"}}));
  p.medida = "qtitem";
  reports::PreencherReferenciaCruzada(p, m);
  // Freight and IPI are added to the value only: by quantity the same receipt shows its plain 2.
  EXPECT_EQ(linhas(m, {"qtmaio"}), (Linhas{{"2"}}));
  p.uf = {"35"};
  EXPECT_EQ(recusa([&] { reports::PreencherReferenciaCruzada(p, m); }),
            "O filtro de estado vale somente para as notas fiscais.");
  // The state filter is emptied first, as otherwise the next refusal could still be the one for
  // the state and would say nothing about the grouping.
  p.uf.clear();
  p.agrupamento = "cliente; delete from produto";
  EXPECT_NE(recusa([&] { reports::PreencherReferenciaCruzada(p, m); }), "");

  // By customer, printed with the state and municipality columns.
  PreviaReferencia previa;
  previa.arquivo = pasta / "referencia.pdf";
  // The platform keeps a pointer to this local object, so it has to be taken back with `nullptr`
  // before the test ends; it is done right after the one print that needs it.
  platform::report::setPreviewer(&previa);
  p.tabela = "saida";
  p.medida = "vltotal";
  p.agrupamento = "cliente";
  EXPECT_TRUE(reports::ImprimirReferenciaCruzada(p));
  platform::report::setPreviewer(nullptr);
  const auto l = orvane::testreport::lines(pdfText(previa.arquivo));
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Valor vendido mensal (por cliente) Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Período: 01/01/2025 até 28/02/2026")) << t;
  EXPECT_TRUE(tem(l, "Código Descrição Município UF Jan Fev Mar Abr Mai Jun Jul Ago Set Out Nov Dez Total")) << t;
  // By customer the two products come together: February is 214 + 7 = 221 and the year 1491 + 7 =
  // 1498. Municipality and state are blank for LOJA, so the name is followed directly by the
  // figures.
  EXPECT_TRUE(tem(l, "1 LOJA 212,00 221,00 102,00 103,00 104,00 105,00 106,00 107,00 108,00 109,00 110,00 111,00 "
                     "1.498,00"))
      << t;
  EXPECT_TRUE(tem(l, "Total Geral 212,00 221,00 102,00 103,00 104,00 105,00 106,00 107,00 108,00 109,00 110,00 "
                     "111,00 1.498,00"))
      << t;

  // A single day without sales. The function reports this by returning false, where the monthly
  // report further down refuses with a message.
  p.dti = p.dtf = Date::fromCivil(2030, 1, 1);
  EXPECT_FALSE(reports::ImprimirReferenciaCruzada(p));
}

}  // namespace
}  // namespace orvane::reportstest

namespace orvane::reportstest {
namespace {

// The period reports: "saidaS" keeps the invoice with one open receivable
// among settled ones and drops the one whose receivables are all settled; the
// exclusion flag leaves the listed products out; a monthly period shows the
// year and the month's name; a daily one the date; the entity-first form
// groups by product; service orders read their entry date, net of discount.
TEST_F(VendasRelatorios, PeriodReportsByMonthAndByProduct) {
  script(
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nmreduzido) values (1, 1, 'VENDA', 'VENDA');"
      "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'CABO');"
      "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 2, 'FIO');");
  cliente(1, "LOJA");
  // Stores an invoice with one item and one receivable of 10 for each status in `titulos`. The
  // list's length sets the number of receivables, and an empty one makes none.
  auto nota = [&](int cd, int produto, double qt, double valor, std::vector<int> titulos) {
    exec("insert into saida (cdempresa, cdsaida, cdcliente, cdtpsaida, dtemissao, tpentsai) values (1, :c, 1, 1, "
         "'2026-03-10', 'S')",
         {{"c", cd}});
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vltotal) values (1, :c, :c, :p, :q, "
         ":v)",
         {{"c", cd}, {"p", produto}, {"q", qt}, {"v", valor}});
    int k = 0;
    // Keys are the invoice's number times ten plus a counter. `k` is raised in the first pair and
    // read in the second; a braced list is evaluated from left to right, so key 11 goes with
    // number D11.
    for (int st : titulos)
      exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, cdstduplicata, vlduplicata) "
           "values (1, :d, :n, 1, :c, :s, 10)",
           {{"d", cd * 10 + ++k}, {"n", "D" + std::to_string(cd * 10 + k)}, {"c", cd}, {"s", st}});
  };
  // Status 3 is the settled one: this invoice has one open receivable beside it and stays, while
  // the next, with 3 twice, drops out of "saidaS".
  nota(1, 1, 2, 30, {1, 3});
  nota(2, 1, 5, 50, {3, 3});
  nota(3, 2, 1, 7, {});
  nota(4, 1, 100, 1000, {});  // cancelled: it sold nothing
  exec("update saida set nustdocumento='02' where cdsaida=4");
  reports::PedidoSaidaMensal p;
  p.tabela = "saidaS";
  p.entidade = "produto";
  p.dti = Date::fromCivil(2026, 3, 1);
  p.dtf = Date::fromCivil(2026, 3, 31);
  platform::db::Dataset m;
  reports::PreencherSaidaMensal(p, false, m);
  // Only invoice 1 is left: quantity 2 for 30, an average of 15. Invoice 3 has no receivables and
  // is out as well, so "saidaS" needs an open one and not merely the absence of settled ones.
  EXPECT_EQ(linhas(m, {"ano", "mes", "cdproduto", "nmproduto", "qtitem", "vlunitario", "vltotal"}),
            (Linhas{{"2026", "MARÇO", "1", "CABO", "2", "15", "30"}}));
  EXPECT_EQ(reports::TituloSaidaMensal(p, false), "Mensal Produto Q/M");

  p.tabela = "saida";
  p.produto = {"2"};
  // The flag turns the meaning of the list around: product 2 is now the one left out instead of
  // the only one shown.
  p.excluirProdutos = true;
  reports::PreencherSaidaMensal(p, true, m);
  // With "saida" the receivables no longer matter, so invoices 1 and 2 both count: 2 + 5 = 7 and
  // 30 + 50 = 80. The average is 80 / 7, rounded to four decimals.
  EXPECT_EQ(linhas(m, {"nmproduto", "qtitem", "vlunitario", "vltotal"}), (Linhas{{"CABO", "7", "11,4286", "80"}}));
  p.produto.clear();
  p.excluirProdutos = false;
  p.diario = true;
  reports::PreencherSaidaMensal(p, true, m);
  // In the daily form the date takes the month's field and the year stays empty. FIO is back
  // because list and flag were cleared just before.
  EXPECT_EQ(linhas(m, {"ano", "mes", "nmproduto"}), (Linhas{{"", "10/03/2026", "CABO"}, {"", "10/03/2026", "FIO"}}));
  EXPECT_EQ(reports::TituloSaidaMensal(p, true), "Diário Produto Q/P");

  // Service orders: the entry date and the value net of discount.
  exec("insert into ordserv (cdempresa, cdordserv, cdcliente, dtentrada) values (1, 1, 1, '2026-03-05')");
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, qtitem, vltotal, vldesconto) values "
       "(1, 1, 1, 2, 1, 100, 15)");
  p.tabela = "ordserv";
  p.diario = false;
  reports::PreencherSaidaMensal(p, false, m);
  // 100 less the discount of 15 is 85.
  EXPECT_EQ(linhas(m, {"nmproduto", "vltotal"}), (Linhas{{"FIO", "85"}}));
  p.dti = p.dtf = Date::fromCivil(2030, 1, 1);
  // The dates were moved to a day without orders. The exact text is compared, since it is the
  // message the user gets.
  EXPECT_EQ(recusa([&] { reports::PreencherSaidaMensal(p, false, m); }), "Não existem registros para este critério.");

  PreviaReferencia previa;
  previa.arquivo = pasta / "periodo.pdf";
  platform::report::setPreviewer(&previa);
  // The request still carries service orders and the empty day of 2030 from the checks above, so
  // table and period are set back before printing.
  p.tabela = "saida";
  p.dti = Date::fromCivil(2026, 3, 1);
  p.dtf = Date::fromCivil(2026, 3, 31);
  EXPECT_TRUE(reports::ImprimirSaidaMensalProdutoPM(p));
  platform::report::setPreviewer(nullptr);
  const auto l = orvane::testreport::lines(pdfText(previa.arquivo));
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Mensal Produto Q/M Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Código Produto Quantidade Média Valor Valor Total")) << t;
  EXPECT_TRUE(tem(l, "Ano: 2026 Mês: MARÇO")) << t;
  // The average that the table holds as 11,4286 is shown with two decimals on the page.
  EXPECT_TRUE(tem(l, "1 CABO 7,00 11,43 80,00")) << t;
  // CABO and FIO together: 7 + 1 = 8 and 80 + 7 = 87. The average has no total, so the line has
  // two figures only.
  EXPECT_TRUE(tem(l, "Total Geral 8,00 87,00")) << t;
}

}  // namespace
}  // namespace orvane::reportstest
