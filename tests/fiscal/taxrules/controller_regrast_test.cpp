// The checks of a tax-rule line (mandatory fields, PIS and COFINS rates
// against their codes), the default codes of a company of ICMS regime 2, and
// the copy of a rule with its lines and ST rows in one transaction.
#include <gtest/gtest.h>

#include <functional>

#include "core/errors.h"
#include "fiscal/taxrules/controller/regrast.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "tests/fiscal/regrast_fixture.h"

namespace {

using namespace orvane::fiscal;
using orvane::fiscal::teste::L;
using orvane::fiscal::teste::St;
using orvane::persistence::TGetSQL;
namespace db = orvane::platform::db;
namespace core = orvane::core;

// A rule line as the form's line grid holds it, in insert state, every
// mandatory field filled.
std::unique_ptr<db::Dataset> linhaRegra(std::int32_t cdcfop) {
  auto ds = std::make_unique<db::Dataset>();
  // Both this loop and the one for the rates give the row the columns the four checks read, and
  // they have to be defined before open() and append() so that the setters below find them.
  std::vector<db::FieldDef> f = {db::FieldDef::of("cdcfop", db::FieldType::Integer)};
  for (const char* t : {"nusticms", "borecuperaicms", "nustipi", "borecuperaipi", "nustpis", "borecuperapis",
                        "nustcofins", "borecuperacofins"})
    f.push_back(db::FieldDef::text(t, 3));
  for (const char* r : {"alicms", "alipi", "alpis", "alcofins"}) f.push_back(db::FieldDef::of(r, db::FieldType::Double));
  ds->defineFields(f);
  ds->open();
  ds->append();
  ds->field("cdcfop").setInteger(cdcfop);
  for (const char* t : {"borecuperaicms", "borecuperaipi", "borecuperapis", "borecuperacofins"})
    ds->field(t).setString("S");
  ds->field("nusticms").setString("00");
  ds->field("nustipi").setString("50");
  ds->field("nustpis").setString("01");
  ds->field("nustcofins").setString("01");
  // The rates agree with the codes typed above: PIS and COFINS code 01 want a rate other than 0,
  // hence 1.65 and 7.6. An IPI rate of 0 still counts as filled. Tests start from a row that
  // passes and spoil one thing.
  ds->field("alicms").setDouble(18);
  ds->field("alipi").setDouble(0);
  ds->field("alpis").setDouble(1.65);
  ds->field("alcofins").setDouble(7.6);
  return ds;
}

// The text and field of the refusal, or empty texts when the check passed.
std::pair<std::string, std::string> recusa(const std::function<void()>& check) {
  // Just the validation refusal is turned into data; another exception type leaves the helper and
  // fails the test instead of passing for a refusal.
  try {
    check();
  } catch (const core::ValidationError& e) {
    return {e.what(), e.field()};
  }
  return {};
}

class ControllerRegrastTest : public orvane::fiscal::teste::RegraFixture {};

TEST_F(ControllerRegrastTest, EachMandatoryFieldIsRefusedWithItsLabel) {
  using Check = void (*)(db::Dataset&);
  // The checks are static and share one signature, so a plain function pointer lets a single loop
  // drive all four.
  struct Case {
    Check check;
    const char* campo;
    const char* rotulo;
  };
  // The labels are compared letter by letter, accents included, and are not uniform: the PIS rate
  // reads "alíquota do pis" while the others have no "do".
  const Case cases[] = {
      {&TControllerRegrast::ConsistirICMS, "nusticms", "situação tributária icms"},
      {&TControllerRegrast::ConsistirICMS, "alicms", "alíquota icms"},
      {&TControllerRegrast::ConsistirICMS, "borecuperaicms", "recupera icms"},
      {&TControllerRegrast::ConsistirIPI, "nustipi", "situação tributária ipi"},
      {&TControllerRegrast::ConsistirIPI, "alipi", "alíquota ipi"},
      {&TControllerRegrast::ConsistirIPI, "borecuperaipi", "recupera ipi"},
      {&TControllerRegrast::ConsistirPIS, "nustpis", "situação tributária pis"},
      {&TControllerRegrast::ConsistirPIS, "alpis", "alíquota do pis"},
      {&TControllerRegrast::ConsistirPIS, "borecuperapis", "recupera pis"},
      {&TControllerRegrast::ConsistirCofins, "nustcofins", "situação tributária cofins"},
      {&TControllerRegrast::ConsistirCofins, "alcofins", "alíquota cofins"},
      {&TControllerRegrast::ConsistirCofins, "borecuperacofins", "recupera cofins"},
  };
  for (const Case& c : cases) {
    // A new row for each case, because the previous one was left with a null field that could be
    // refused in place of the field under test.
    auto ds = linhaRegra(5102);
    // The complete row has to pass first; that ties the refusal further down to the one field
    // cleared in between.
    EXPECT_EQ(recusa([&] { c.check(*ds); }), (std::pair<std::string, std::string>{}))
        << "a complete line passes " << c.campo;
    ds->field(c.campo).setNull();
    EXPECT_EQ(recusa([&] { c.check(*ds); }),
              (std::pair<std::string, std::string>{std::string(c.rotulo) + " é um campo obrigatório.", c.campo}));
  }
  // The fields are tested in order: the first empty one is named.
  auto ds = linhaRegra(5102);
  // Cleared in the reverse of the expected order: the answer is still nusticms, so the order
  // belongs to the check and not to the sequence of edits.
  ds->field("borecuperaicms").setNull();
  ds->field("nusticms").setNull();
  EXPECT_EQ(recusa([&] { TControllerRegrast::ConsistirICMS(*ds); }).second, "nusticms");
  // A rate of 0 is a value.
  ds = linhaRegra(5102);
  // Zero and null are told apart here: null was refused in the loop above, 0 goes through. PIS and
  // COFINS differ, since their code decides whether 0 is acceptable.
  ds->field("alicms").setDouble(0);
  EXPECT_EQ(recusa([&] { TControllerRegrast::ConsistirICMS(*ds); }).first, "");
}

TEST_F(ControllerRegrastTest, PisAndCofinsRatesFollowWhetherTheirCodeAsksForOne) {
  // PIS and COFINS "01" ask for a rate, "04" takes none.
  struct Case {
    bool pis;
    const char* codigo;
    double aliquota;
    std::string texto;
  };
  // Both taxes run the same four combinations: code 01 with rate 0 and code 04 with a rate are
  // refused, the two matching pairs pass. An empty texto stands for acceptance.
  const Case cases[] = {
      {true, "01", 0, "Alíquota do PIS é um campo obrigatório para a Situação Tributária 01."},
      {true, "04", 1.65, "Alíquota do PIS não deve ser preenchida para a Situação Tributária 04."},
      {true, "01", 1.65, ""},
      {true, "04", 0, ""},
      {false, "01", 0, "Alíquota do COFINS é um campo obrigatório para a Situação Tributária 01."},
      {false, "04", 7.6, "Alíquota do COFINS não deve ser preenchida para a Situação Tributária 04."},
      {false, "01", 7.6, ""},
      {false, "04", 0, ""},
  };
  for (const Case& c : cases) {
    auto ds = linhaRegra(5102);
    // The code and rate of one tax are replaced; the other tax keeps its valid pair from
    // linhaRegra.
    ds->field(c.pis ? "nustpis" : "nustcofins").setString(c.codigo);
    ds->field(c.pis ? "alpis" : "alcofins").setDouble(c.aliquota);
    auto got = recusa([&] {
      c.pis ? TControllerRegrast::ConsistirPIS(*ds) : TControllerRegrast::ConsistirCofins(*ds);
    });
    EXPECT_EQ(got.first, c.texto) << c.codigo << " " << c.aliquota;
    if (!c.texto.empty()) {
      // The refusal points at the rate, even though the code typed beside it is what makes that
      // rate wrong.
      EXPECT_EQ(got.second, c.pis ? "alpis" : "alcofins");
    }
  }
}

TEST_F(ControllerRegrastTest, ARegimeTwoCompanyGetsDefaultCodesForEmptyOnesOnly) {
  struct Case {
    const char* regime;  // the company's cdtpregimetributario
    std::int32_t cfop;
    bool preenchido;     // the line's IPI code already typed
    std::string ipi, pis, cofins;
  };
  // With "1", "4" or an empty regime the empty codes are filled by direction of the CFOP: 5102 and
  // 6102 give IPI 99 and PIS/COFINS 49, while 1102 and 3101 give 49 and 98. In the 6102 case the
  // typed IPI 52 stays and the other two are still filled. With "3" and "2" all three remain
  // empty.
  const Case cases[] = {
      {"1", 5102, false, "99", "49", "49"}, {"1", 1102, false, "49", "98", "98"},
      {"4", 3101, false, "49", "98", "98"}, {"", 6102, true, "52", "49", "49"},
      {"3", 5102, false, "", "", ""},        {"2", 1102, false, "", "", ""},
  };
  for (const Case& c : cases) {
    // The method receives just the line and takes the regime from the session's company, so this
    // must be set before the call.
    sessao->empresa.cdtpregimetributario = c.regime;
    auto ds = linhaRegra(c.cfop);
    // linhaRegra fills these codes with 50, 01 and 01; unless they are cleared there would be
    // nothing for the defaults to fill.
    for (const char* f : {"nustipi", "nustpis", "nustcofins"}) ds->field(f).setNull();
    if (c.preenchido) ds->field("nustipi").setString("52");
    TControllerRegrast::ConfigurarSituacaoParaSimplesNacional(*ds);
    EXPECT_EQ(ds->field("nustipi").asString(), c.ipi) << c.regime << " " << c.cfop;
    EXPECT_EQ(ds->field("nustpis").asString(), c.pis) << c.regime << " " << c.cfop;
    EXPECT_EQ(ds->field("nustcofins").asString(), c.cofins) << c.regime << " " << c.cfop;
  }
  // Regime 1: nothing is filled, so the IPI check refuses the line.
  sessao->empresa.cdtpregimetributario = "3";
  auto ds = linhaRegra(5102);
  ds->field("nustipi").setNull();
  TControllerRegrast::ConfigurarSituacaoParaSimplesNacional(*ds);
  EXPECT_EQ(recusa([&] { TControllerRegrast::ConsistirIPI(*ds); }).first,
            "situação tributária ipi é um campo obrigatório.");
}

class CopiaTest : public orvane::fiscal::teste::RegraFixture {
 protected:
  void SetUp() override {
    RegraFixture::SetUp();
    // Under the fixture's numbering the lines become 1201, 1202 and 1203, and the ST rows 12010
    // and 12011 under the first line and 12030 under the third. The second line has none, so the
    // copy also meets a line without ST rows.
    regra(12, {L{5102, "00", 0, 0, 18, {St{35, 18, 40, 2}, St{33, 17, 35, 1}}}, L{6102, "20", 33, 1, 12},
               L{5405, "60", 0, 0, 0, {St{41, 19, 50, 0}}}},
          "", "Venda SP");
    // With the sequence left at 29, the next rule code is 30, which the copy test expects.
    orvane::persistence::TGerar::AlterarSequencia("regrast", 29, "");
  }
  // The rule's rows as text, without their own codes: what a copy must repeat.
  std::vector<std::string> conteudo(std::int32_t cdregrast) {
    std::vector<std::string> out;
    TRegraST r;
    // A rule that cannot be loaded gives an empty list, which differs from the six entries of rule
    // 12.
    if (!r.LerTudo(cdregrast)) return out;
    for (const auto& l : r.itregrast) {
      // The second line of rule 12, for example, reads "6102/33/1/20/50/12.000000/2.000000/S". A
      // column missing from this text is not compared between source and copy.
      out.push_back(std::to_string(l->cdcfop) + "/" + std::to_string(l->cduf) + "/" +
                    std::to_string(l->cdtpregimeitregrast) + "/" + l->nusticms + "/" + l->nustipi + "/" +
                    std::to_string(l->alicms) + "/" + std::to_string(l->alipi) + "/" + l->borecuperapis);
      // ST rows follow their own line, so one copied under the wrong line changes the order and
      // the comparison fails.
      for (const auto& m : l->itregrastmva)
        out.push_back("  " + std::to_string(m->cduf) + "/" + std::to_string(m->alicmssubtrib) + "/" +
                      std::to_string(m->almva) + "/" + std::to_string(m->pfcpst));
    }
    return out;
  }
  // Counts the lines of all rules together, so a copy of rule 12 takes it from 3 to 6.
  std::int64_t linhas() { return TGetSQL::getInt("select count(*) from itregrast"); }
  std::int64_t stRows() { return TGetSQL::getInt("select count(*) from itregrastmva"); }
};

TEST_F(CopiaTest, ARuleIsCopiedWithItsLinesAndStRowsUnderNewCodes) {
  const std::vector<std::string> antes = conteudo(12);
  // Three lines plus three ST rows. Stopping here keeps the later comparisons from matching two
  // empty lists.
  ASSERT_EQ(antes.size(), 6u);
  // The source was inserted long ago by another user: the copy is stamped as new.
  const core::DateTime antigo = core::DateTime::fromCivil(2001, 1, 1);
  // The old date and user 77 are written to all three tables, so a stamp carried over from the
  // source at any level shows up below.
  for (const char* t : {"regrast", "itregrast", "itregrastmva"})
    conn.execute(std::string("UPDATE ") + t + " SET tsinclusao = :ts, tsalteracao = :ts, cdusuarioi = 77, cdusuarioa = 77",
                 {{"ts", antigo}});
  EXPECT_EQ(TControllerRegrast::Copiar(12), 30);
  TRegraST copia;
  ASSERT_TRUE(copia.LerTudo(30));
  // The new code is appended to the source's name: "Venda SP" and 30.
  EXPECT_EQ(copia.nmregrast, "Venda SP30");
  EXPECT_EQ(copia.cdempresa, 1);
  EXPECT_EQ(conteudo(30), antes);
  EXPECT_GT(copia.tsinclusao, antigo);
  EXPECT_NE(copia.cdusuarioi, 77);
  for (const auto& l : copia.itregrast) {
    EXPECT_EQ(l->tsinclusao, copia.tsinclusao) << "one stamp for the whole copy";
    EXPECT_NE(l->cdusuarioi, 77);
    for (const auto& m : l->itregrastmva) EXPECT_EQ(m->tsinclusao, copia.tsinclusao);
    // 1203 is the highest line code of the source, as 12030 is for its ST rows.
    EXPECT_GT(l->cditregrast, 1203) << "a new line code";
    EXPECT_EQ(l->cdregrast, 30);
    for (const auto& m : l->itregrastmva) {
      // The ST row must hang from the copied line; keeping the source's code would attach it to
      // rule 12.
      EXPECT_EQ(m->cditregrast, l->cditregrast);
      EXPECT_GT(m->cditregrastmva, 12030) << "a new ST row code";
    }
  }
  // The source is untouched.
  TRegraST fonte;
  ASSERT_TRUE(fonte.LerTudo(12));
  EXPECT_EQ(fonte.nmregrast, "Venda SP");
  EXPECT_EQ(conteudo(12), antes);
  EXPECT_EQ(fonte.itregrast[0].cditregrast, 1201);
  EXPECT_EQ(linhas(), 6);
  EXPECT_EQ(stRows(), 6);

  // A rule that does not exist: nothing written, 0.
  EXPECT_EQ(TControllerRegrast::Copiar(99), 0);
  // Rule 12 and its copy 30.
  EXPECT_EQ(TGetSQL::getInt("select count(*) from regrast"), 2);

  // A name of the column's full length gives up its last letters to the code.
  const std::string longo = "Operação " + std::string(91, 'x');  // 100 characters
  conn.execute("UPDATE regrast SET nmregrast = :n WHERE cdregrast = 12", {{"n", longo}});
  const std::int32_t outra = TControllerRegrast::Copiar(12);
  // 31 follows 30 directly, so the refused copy of rule 99 used up no code.
  ASSERT_EQ(outra, 31);
  TRegraST longa;
  ASSERT_TRUE(longa.LerTudo(outra));
  // "Operação " has 9 characters, so 9 + 89 + 2 is again 100: two letters make room for "31". The
  // cut goes by characters, since ç and ã take two bytes each in UTF-8.
  EXPECT_EQ(longa.nmregrast, "Operação " + std::string(89, 'x') + "31");
}

TEST_F(CopiaTest, AFailureAtTheThirdLineLeavesNoPartOfTheCopy) {
  // The database refuses the third line inserted into any rule but 12.
  db::runScript(conn, R"(
    CREATE EXCEPTION e_terceira_linha 'terceira linha recusada';
    SET TERM ^ ;
    CREATE TRIGGER tg_terceira_linha FOR itregrast BEFORE INSERT AS
    BEGIN
      IF (NEW.cdregrast <> 12 AND (SELECT COUNT(*) FROM itregrast WHERE cdempresa = NEW.cdempresa AND
          cdregrast = NEW.cdregrast) >= 2) THEN EXCEPTION e_terceira_linha;
    END^
    SET TERM ; ^
  )");
  // The trigger lets two lines of the new rule in and raises on the third, when rows of the copy
  // already exist and have to be rolled back.
  EXPECT_THROW(TControllerRegrast::Copiar(12), core::Abort);
  // Has to stop the test when it fails, because back() on an empty list is undefined.
  ASSERT_FALSE(person.messages().empty());
  // rfind with position 0 tests the beginning of the message; what follows it is left open.
  EXPECT_EQ(person.messages().back().text.rfind("Erro na instrução SQL.", 0), 0u) << person.messages().back().text;
  // The counts equal those of SetUp: one rule, three lines, three ST rows.
  EXPECT_EQ(TGetSQL::getInt("select count(*) from regrast"), 1) << "no copied rule";
  EXPECT_EQ(linhas(), 3) << "no copied line";
  EXPECT_EQ(stRows(), 3) << "no copied ST row";
  EXPECT_EQ(conteudo(12).size(), 6u);
}

}  // namespace
