// The monthly freight map of the report catalogue: the carriers' freight
// added into the calendar months whatever the year, the one empty line of an
// empty map, and the printed page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/classe/query.h"
#include "platform/db/dataset.h"
#include "reports/hr/impressao/mapa_frete_mensal.h"
#include "reports/hr/impressao/relatorios_pessoal.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

using Linhas = std::vector<std::vector<std::string>>;

// Fixture with two carriers of company 1 and no freight. A test adds the freight it needs with
// frete, and the carriers that have none must not show up in the map.
class MapaFrete : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosPessoal();
    script(
        "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, nucpf, nudependentes) values (1, "
        "1, 'JOAO FRETES', '12345678909', 2);"
        "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, nucpf, nudependentes) values (1, "
        "2, 'RAPIDO SUL', '98765432100', 0);");
  }
  // The amount travels as text and is cast to numeric(18,4) in the statement, so no binary
  // rounding enters the sums. The row belongs to company 1 unless the caller says otherwise.
  void frete(int cd, int transportadora, core::Date dia, const std::string& valor, int empresa = 1) {
    exec("insert into saida (cdempresa, cdsaida, cdtransportadora, dtemissao, vlfrete, tpentsai) values (:e, :c, :t, "
         ":d, cast(:v as numeric(18,4)), 'S')",
         {{"e", empresa}, {"c", cd}, {"t", transportadora}, {"d", dia}, {"v", valor}});
  }
  static Linhas linhas(platform::db::Dataset& m, const std::vector<std::string>& campos) {
    Linhas r;
    for (m.first(); !m.eof(); m.next()) {
      std::vector<std::string> v;
      for (const std::string& c : campos) v.push_back(m.field(c).asString());
      r.push_back(v);
    }
    return r;
  }
  // Four of the twelve months stand for the rest. The expected rows of both tests list their
  // values in this order.
  const std::vector<std::string> campos{"nmtransportadora", "nucpf", "nudependentes", "vljaneiro",
                                        "vlfevereiro",      "vlmarco", "vldezembro",   "vltotal"};
};

// January and March of two years add into the same two columns; another
// company's freight and the catalogue's carrier filter keep their rows out.
TEST_F(MapaFrete, FreightOfTheSameMonthInDifferentYearsAddsIntoOneColumn) {
  // Carrier 1 gets 100 + 50 = 150 in January and 30 in March, 180 in total. The 999 of company 2
  // would raise January to 1149 if it were let in.
  frete(1, 1, core::Date::fromCivil(2025, 1, 10), "100");
  frete(2, 1, core::Date::fromCivil(2026, 1, 5), "50");
  frete(3, 1, core::Date::fromCivil(2025, 3, 2), "30");
  frete(4, 2, core::Date::fromCivil(2026, 12, 20), "7");
  frete(5, 1, core::Date::fromCivil(2026, 1, 7), "999", 2);
  persistence::TDataClient mtb;
  // The range must span both years, or one of the two January amounts would drop out. The dates
  // are written month first.
  const std::string w = " where rpa.dtemissao between '01/01/2025' and '12/31/2026'";
  reports::TMapaFreteMensal::Processar(mtb, w);
  EXPECT_EQ(linhas(mtb.m, campos), (Linhas{{"JOAO FRETES", "12345678909", "2", "150", "0", "30", "0", "180"},
                                          {"RAPIDO SUL", "98765432100", "0", "0", "0", "0", "7", "7"}}));

  // The same mtb is filled again. A single expected row means that the earlier lines are replaced,
  // not added to.
  reports::TMapaFreteMensal::Processar(mtb, w + " and transportadora.cdtransportadora in (2)");
  EXPECT_EQ(linhas(mtb.m, {"nmtransportadora", "vltotal"}), (Linhas{{"RAPIDO SUL", "7"}}));

  reports::TParamReport r;
  r.inicializar();
  r.cdreport = 7;
  r.sqlwhere = w;
  r.dssaida = "pdf";
  r.dspath = pasta.string();
  r.nucodigo = "relatorio";
  EXPECT_TRUE(reports::TfrmPrint::print(r));
  const auto l = orvane::testreport::lines(pdfText(pasta / "relatorio.pdf"));
  const std::string t = orvane::testreport::joinLines(l);
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Mapa Frete Mensal Página 1 de 1")) << t;
  // The printed line carries all twelve months and then the total, with empty months shown as
  // 0,00.
  EXPECT_TRUE(orvane::testreport::hasLine(
      l, "JOAO FRETES 12345678909 2 150,00 0,00 30,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 180,00"))
      << t;
  // The totals add the carriers column by column: 150 in January, 30 in March, 7 in December, and
  // 180 + 7 = 187 at the end.
  EXPECT_TRUE(orvane::testreport::hasLine(
      l, "Total Geral 150,00 0,00 30,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 7,00 187,00"))
      << t;
}

TEST_F(MapaFrete, AnEmptyQueryGivesOneEmptyLine) {
  persistence::TDataClient mtb;
  // No freight exists here, so even a blank condition finds nothing. The one line has empty texts
  // and zeros in the amounts, not nulls to be handled by the reader.
  reports::TMapaFreteMensal::Processar(mtb, " ");
  EXPECT_EQ(linhas(mtb.m, campos), (Linhas{{"", "", "", "0", "0", "0", "0", "0"}}));
}

}  // namespace
}  // namespace orvane::reportstest
