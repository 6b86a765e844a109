// The bank slips of an invoice (643) as the print form prints the stored
// report: each receivable's formatted "nosso número", bar code and digitable
// line, the title rewritten only when its number changes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "persistence/classe/query.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/query.h"
#include "finance/titles/collection/impressao/fatura643.h"
#include "finance/titles/collection/view/cobranca.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

// Each test starts from company 1 with invoice 321, one account at bank 756 and slip setting 1
// pointing to that account; the tests add their own titles through duplicata(). They open the
// query text stored for report 643 and hand the open query to TFatura643::Processar, which fills a
// dataset with one row per title and may write the title's number back. The checks then read both
// sides: the dataset rows and the duplicata table.
class Fatura643 : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    finance::view::registrarFaturaBoleto();
    script(
        "update empresa set rzsocial='METALURGICA EXEMPLO LTDA', nucnpj='11.222.333/0001-81', dsendereco='RUA A', "
        "dsnumero='100', nmbairro='CENTRO', nucep='01310-100', cdmunicipio=3550308, cduf=35 where cdempresa=1;"
        "insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, dtsaldo, "
        "vlsaldoinicial, vlsaldo) values (1, 1, 1, 1, 756, 'SICOOB', '4321-7', '12345-6', '2026-02-28', 0, 0);"
        "insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nuboleta, nuremessa, "
        "tparquivocobranca, cdsetboletorespemissao, cdsetboletocaractitulo, cdtpcarteiraboleto, nucarteira, cdcedente, "
        "nuconvenio, dsmodalidade, dsespecie, boaceite) values (1, 1, 1, 'SICOOB 1', 'S', 0, 0, '400', 1, 1, 1, '1', "
        "'98765', '98765', '01', 'DM', 'N');"
        "insert into saida (cdempresa, cdsaida, nusaida, cdcliente, dtemissao, tpentsai) values (1, 1, 321, 1, "
        "'2026-03-02', 'S');");
    cliente(1, "COMERCIO ACAO");
  }
  // Each title is numbered "321/" plus its code and hangs on invoice 1 and slip setting 1, with
  // 150 both as face value and open balance. The change stamp is set far back, to 2020-01-01, so
  // that a later write to the row shows in it. An empty check digit goes in as an empty Value
  // instead of an empty string, which is how a title without a digit is stored.
  void duplicata(int cd, const std::string& numero, const std::string& digito) {
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, cdsaida, "
         "dtemissao, dtvencimento, vlduplicata, vlsaldo, cdsetboleto, nunossonumero, nunossonumerodigitoverificador, "
         "tsalteracao) values (1, :c, :n, 1, 1, 1, 1, '2026-03-02', '2026-04-10', 150, 150, 1, :nn, :d, "
         "'2020-01-01 00:00')",
         {{"c", cd}, {"n", "321/" + std::to_string(cd)}, {"nn", numero},
          {"d", digito.empty() ? core::Value() : core::Value(digito)}});
  }
  std::string texto(const std::string& sql) { return persistence::TGetSQL::getStr(sql, {}); }
};

// A title stored without its check digit gets the formatted number; one
// stored exactly as the bank formats it is left unwritten.
TEST_F(Fatura643, TheSlipFieldsComeFromTheBankAndOnlyChangedNumbersAreWritten) {
  duplicata(1, "12345", "");
  duplicata(2, "1", "");
  // The aliases i and d belong to the stored query. The order matters: first(), next() and last()
  // below take title 1 to be the first row and title 2 the last.
  const std::string where = "where i.cdempresa=1 and i.cdsaida=1 order by d.cdduplicata";
  persistence::TDataClient mtb;
  platform::db::Query q(conn);
  {
    std::string sql = texto("select dsrelatorio from report where cdreport=643");
    // Only the text before the "+===+" mark is the query to open. Were the mark absent, find would
    // give npos and substr would keep the whole text.
    sql = sql.substr(0, sql.find("+===+"));
    // The clause is put in as text before opening, since it is a piece of SQL with its own order
    // by and not a single value that a parameter could carry.
    q.open(core::replaceAll(sql, ":WHERE", where));
  }
  finance::TFatura643::Processar(mtb.m, q);
  ASSERT_EQ(mtb.m.recordCount(), 2);
  mtb.m.first();
  const std::string formatado = mtb.m.field("nunossonumero").asString();
  // The stored number had no check digit, so the formatted one must differ from the bare "12345".
  EXPECT_NE(formatado, "12345");
  EXPECT_EQ(mtb.m.field("nucodigobarra").asString().size(), 44u);
  // The first three digits are the bank of the account behind the slip setting, cdbanco 756 in the
  // seed.
  EXPECT_EQ(mtb.m.field("nucodigobarra").asString().substr(0, 3), "756");
  EXPECT_FALSE(mtb.m.field("dslinhadigitavel").asString().empty());
  // Puts number and digit together with a hyphen, the shape of the formatted number. With a null
  // digit the coalesce leaves the number alone, so the comparison holds only once the run has
  // written the title.
  const std::string gravado = texto(
      "select nunossonumero || coalesce('-' || nunossonumerodigitoverificador, '') from duplicata where cdduplicata=1");
  EXPECT_EQ(gravado, formatado);

  // Title 2 now stored exactly as printed: the next run leaves it alone.
  mtb.m.next();
  const std::string segundo = mtb.m.field("nunossonumero").asString();
  // The first run wrote this title too, as it also lacked its digit. The stamp is put back so that
  // only a write by the second run could move it.
  exec("update duplicata set tsalteracao='2020-01-01 00:00' where cdduplicata=2");
  q.close();
  {
    std::string sql = texto("select dsrelatorio from report where cdreport=643");
    q.open(core::replaceAll(sql.substr(0, sql.find("+===+")), ":WHERE", where));
  }
  finance::TFatura643::Processar(mtb.m, q);
  // The first ten characters of the stamp are its date; the old date still there means that the
  // second run did not touch the row.
  EXPECT_EQ(texto("select cast(tsalteracao as varchar(30)) from duplicata where cdduplicata=2").substr(0, 10),
            "2020-01-01");
  mtb.m.last();
  EXPECT_EQ(mtb.m.field("nunossonumero").asString(), segundo);

  // The whole path once more, through the print form: the same clause, with the output going to
  // relatorio.pdf in the test's folder, named from dspath and nucodigo.
  reports::TParamReport r;
  r.inicializar();
  r.cdreport = 643;
  r.sqlwhere = where;
  r.dssaida = "pdf";
  r.dspath = pasta.string();
  r.nucodigo = "relatorio";
  EXPECT_TRUE(reports::TfrmPrint::print(r));
  const auto l = orvane::testreport::lines(pdfText(pasta / "relatorio.pdf"));
  const std::string t = orvane::testreport::joinLines(l);
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Fatura com Boleto Página 1 de 1")) << t;
  // The row shows the title's number, due date and value in Brazilian format, then the same
  // formatted number that the dataset gave. The total below is 150 + 150.
  EXPECT_TRUE(orvane::testreport::hasLine(l, "321/1 10/04/2026 150,00 " + formatado)) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Total 300,00")) << t;
}

// Titles of two slip settings in one run: each slip is built on its own setting,
// as it would be printed alone.
TEST_F(Fatura643, EachTitleTakesItsOwnSlipSetting) {
  // The second account is at the same bank 756 but has another agency, number and cedente, so the
  // settings cannot be told apart by the bank alone.
  script(
      "insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, dtsaldo, "
      "vlsaldoinicial, vlsaldo) values (1, 2, 1, 1, 756, 'SICOOB 2', '1111-1', '55555-5', '2026-02-28', 0, 0);"
      "insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nuboleta, nuremessa, "
      "tparquivocobranca, cdsetboletorespemissao, cdsetboletocaractitulo, cdtpcarteiraboleto, nucarteira, cdcedente, "
      "nuconvenio, dsmodalidade, dsespecie, boaceite) values (1, 2, 2, 'SICOOB 2', 'S', 0, 0, '400', 1, 1, 1, '1', "
      "'11223', '11223', '01', 'DM', 'N');");
  duplicata(1, "12345", "");
  duplicata(3, "777", "");
  // duplicata() puts each title on setting 1, so title 3 is moved to setting 2 afterwards.
  exec("update duplicata set cdsetboleto=2 where cdduplicata=3");
  // Each call opens its own query and dataset, so nothing is carried between runs in memory. The
  // result maps the title's code to its number and bar code, joined by a blank.
  auto processar = [&](const std::string& where) {
    std::string sql = texto("select dsrelatorio from report where cdreport=643");
    platform::db::Query q(conn);
    q.open(core::replaceAll(sql.substr(0, sql.find("+===+")), ":WHERE", where));
    persistence::TDataClient mtb;
    finance::TFatura643::Processar(mtb.m, q);
    std::map<std::int64_t, std::string> codigos;
    for (mtb.m.first(); !mtb.m.eof(); mtb.m.next())
      codigos[mtb.m.field("cdduplicata").asInt64()] =
          mtb.m.field("nunossonumero").asString() + " " + mtb.m.field("nucodigobarra").asString();
    return codigos;
  };
  const auto sozinho = processar("where i.cdempresa=1 and d.cdduplicata=3");
  ASSERT_EQ(sozinho.size(), 1u);
  const auto juntos = processar("where i.cdempresa=1 and i.cdsaida=1 order by d.cdduplicata");
  // The count is asserted first because at() throws for a title that is not in the map.
  ASSERT_EQ(juntos.size(), 2u);
  EXPECT_EQ(juntos.at(3), sozinho.at(3));
  // Compares from the blank on, that is the bar codes alone; the numbers in front come from 12345
  // and 777 and say nothing about the setting.
  EXPECT_NE(juntos.at(3).substr(juntos.at(3).find(' ')), juntos.at(1).substr(juntos.at(1).find(' ')));
}

}  // namespace
}  // namespace orvane::reportstest
