// Reference tables, payment terms and means, the copy of basic tables and the
// company record against the template database.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/company/model/empresa.h"
#include "session/company/orm/empresa.h"
#include "session/company/orm/rmatividade.h"
#include "masterdata/payment/model/condpagto.h"
#include "session/payment/orm/condpagto.h"
#include "masterdata/reference/model/fiscal.h"
#include "masterdata/reference/model/tabelas.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/situacao.h"
#include "session/reference/orm/tabelas.h"
#include "session/reference/orm/uf.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/dataset.h"
#include "platform/db/script.h"
#include "tests/masterdata/tabelas_fixture.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace testkit = orvane::testkit;
using namespace orvane::masterdata;
using orvane::persistence::TGetSQL;

core::Date date(int y, int m, int d) { return core::Date::fromCivil(y, m, d); }

// The session s and the helpers sql and count used by the tests come from the base fixture.
// GoogleTest builds a new fixture object for each test, so none may rely on members set by
// another.
class TabelasTest : public orvane::tabelastest::TabelasFixture {
 protected:
  TabelasTest() : TabelasFixture("tabelas") {}
};

// Covers the lookups by code and by name and what each returns when nothing matches, which differs
// from method to method: -1, 0, false or an empty text.
TEST_F(TabelasTest, StatesMunicipalitiesAndCountries) {
  TufList uf;
  ASSERT_TRUE(uf.LerTudo());
  EXPECT_EQ(uf.Count(), 28);  // 27 states and "EX"
  // Blanks around the abbreviation and its letter case are ignored. Both an empty and an unknown
  // abbreviation give -1, so callers must test for it before using the code.
  EXPECT_EQ(uf.cduf(" sp "), 35);
  EXPECT_EQ(uf.cduf("ex"), 99);
  EXPECT_EQ(uf.cduf(""), -1);
  EXPECT_EQ(uf.cduf("XX"), -1);
  EXPECT_EQ(uf.sguf(0), "");
  // Origin comes first and destination second, and the order matters: 35 to 29 is 7 while 29 to 35
  // is 12.
  EXPECT_EQ(uf.alicmsorigemdestino(35, 29), 7);   // from the South and South-East to the North-East
  EXPECT_EQ(uf.alicmsorigemdestino(29, 35), 12);
  EXPECT_EQ(uf.alicmsorigemdestino(35, 35), 0);   // no row for the state itself
  EXPECT_EQ(uf.alicmsorigemdestino(99, 35), 0);   // no rows for abroad
  EXPECT_TRUE(uf.bodigito9(35));
  EXPECT_FALSE(uf.bodigito9(99));
  EXPECT_FALSE(uf.boinfresptec(0));

  TUF rj;
  // An unread list answers false for every state, which looks the same as "not a neighbour"; Ler
  // must come first. Once read for 33 (Rio de Janeiro), 35 borders it and 29 does not.
  EXPECT_FALSE(rj.uflimite.Elimite(35));  // never read
  ASSERT_TRUE(rj.uflimite.Ler(33));
  EXPECT_TRUE(rj.uflimite.Elimite(35));
  EXPECT_FALSE(rj.uflimite.Elimite(29));

  TmunicipioList m;
  ASSERT_TRUE(m.Ler("SELECT * FROM MUNICIPIO", true));
  EXPECT_EQ(m.Count(), 5571);  // the IBGE table and the foreign municipality
  // Names are held upper-cased without accents, as the registry and postal-code
  // answers are cleaned before they are looked up.
  EXPECT_EQ(m.CodigodoNome(" sao paulo "), 3550308);
  // CodigodoNome cleans the name before comparing, with or without a state, and gives -1 when that
  // state has no such name. CodigodoSiglaENome does no cleaning and gives 0 for a miss, so the two
  // results cannot be tested alike.
  EXPECT_EQ(m.CodigodoNome(35, "sao paulo"), 3550308);
  EXPECT_EQ(m.CodigodoNome(33, "sao paulo"), -1);
  EXPECT_EQ(m.CodigodoSiglaENome(35, " sao paulo "), 0);  // compared as given
  EXPECT_EQ(m.CodigodoSiglaENome(35, "SAO PAULO"), 3550308);
  EXPECT_EQ(m.NomedoCodigo(5300108), "BRASILIA");
  EXPECT_EQ(m.NomedoCodigo(1100015), "ALTA FLORESTA D'OESTE");
  // Every shipped name is already in the form the lookups clean their input to.
  int fora = 0;
  // The counter rises only on a mismatch, because && stops before it otherwise. At most five names
  // are printed, yet a single one already fails the test.
  for (const auto& x : m)
    if (x->nmmunicipio != orvane::core::upperLatin(orvane::app::TXStr::RetiraAcentos(x->nmmunicipio, false)) &&
        ++fora <= 5)
      ADD_FAILURE() << x->cdmunicipio << " " << x->nmmunicipio;
  EXPECT_EQ(m.NomedoCodigo(0), "");
  // A code outside the table has state 0, while 9999999 is the foreign municipality and belongs to
  // state 99.
  EXPECT_EQ(m.cduf(1), 0);
  EXPECT_EQ(m.cduf(9999999), 99);
  // A name of several states: with the state, that state's municipality.
  std::int32_t rs = m.CodigodoNome(43, "bom jesus");
  // Stops here on a miss, since the checks below would otherwise run on a code that is no
  // municipality.
  ASSERT_GT(rs, 0);
  EXPECT_EQ(m.cduf(rs), 43);
  // Without a state the name is ambiguous, so only the name is checked on the way back, not which
  // state was chosen.
  EXPECT_EQ(m.NomedoCodigo(m.CodigodoNome("bom jesus")), "BOM JESUS");
  EXPECT_NE(m.cduf(m.CodigodoNome(42, "bom jesus")), 43);

  TpaisList p;
  ASSERT_TRUE(p.Ler("", false));
  EXPECT_EQ(p.Nome(1058), "BRASIL");
  EXPECT_TRUE(p.CodigoExiste(1058));
  EXPECT_FALSE(p.CodigoExiste(1));
  EXPECT_EQ(p.Nome(1), "");
}

// Separates three sources of an answer: the rows loaded by Ler, a single row read on demand, and
// the model, which goes to the table each time.
TEST_F(TabelasTest, CfopAnswersFromMemoryAndReadsOnlyOnDemand) {
  TcfopList c;
  ASSERT_TRUE(c.Ler("", false));
  // The size before any lookup. The flag and code lookups below include codes the table lacks
  // (4444 and 0), and the same size afterwards shows that they add no entry.
  const int n = c.Count();
  EXPECT_GT(n, 300);
  EXPECT_EQ(c.tpentsai(5102), "S");
  EXPECT_EQ(c.tpentsai(1102), "E");
  EXPECT_EQ(c.Nome(5102),
            "Venda de mercadoria adquirida ou recebida de terceiros, ou qualquer venda de mercadoria efetuada pelo "
            "MEI com exceção das saídas classificadas nos códigos 5.501, 5.502, 5.504 e 5.505");
  EXPECT_TRUE(c.boestoque(5102));
  EXPECT_EQ(c.bogerafinanceiro(5102), "S");
  EXPECT_TRUE(c.bodevolucao(1202));
  EXPECT_TRUE(c.bodifal(6108));
  EXPECT_TRUE(c.bocte(5353));
  // A missing code gives each type's neutral answer: false for a switch, -1 for the purpose, an
  // empty text for the tax situation.
  EXPECT_FALSE(c.bocte(4444));
  EXPECT_FALSE(c.boicmsvltotal(0));
  EXPECT_FALSE(c.boretorno(0));
  EXPECT_EQ(c.cdnfefinalidade(1202), 4);
  EXPECT_EQ(c.cdnfefinalidade(4444), -1);
  EXPECT_EQ(c.nusticms(4444), "");
  EXPECT_EQ(c.Count(), n);

  // A code the table lacks is read once and kept empty.
  EXPECT_EQ(c.Nome(1999), "");
  // Nome, unlike the switches above, appends an entry for the missing code. It sits at index n,
  // the old size, and Descricao then finds it without adding another.
  EXPECT_EQ(c.Count(), n + 1);
  EXPECT_EQ(c.Descricao(1999), "");
  EXPECT_EQ(c.indice(1999), n);
  EXPECT_EQ(c.Count(), n + 1);

  // The IPI legal framework: a missing pair leaves nothing behind; a pair read
  // once is answered from memory.
  sql("INSERT INTO CFOPSTIPI (CDCFOP, NUSTIPI, CDENQUADRAMENTO) VALUES (5101, '50', '999')");
  TcfopstipiList e;
  // The list was not loaded, so the pair is looked up in the table. The miss is not kept, and a
  // row added later could still be found.
  EXPECT_EQ(e.cdenquadramento(5101, "51"), "");
  EXPECT_EQ(e.Count(), 0);
  EXPECT_EQ(e.cdenquadramento(5101, "50"), "999");
  // With the row gone from the table, the same answer can only come from the entry kept in memory.
  sql("DELETE FROM CFOPSTIPI");
  EXPECT_EQ(e.cdenquadramento(5101, "50"), "999");
  EXPECT_EQ(e.Count(), 1);

  // The model reads the table, not a list; flags are exactly "S".
  sql("UPDATE CFOP SET BOUFDIFERENTE='S', BOCTE='s' WHERE CDCFOP=5102");
  EXPECT_TRUE(TModelCFOP::boufdiferente(5102));
  // The list was loaded before the UPDATE and still holds the old value; only the new Ler below
  // brings the change in.
  EXPECT_FALSE(c.boufdiferente(5102));
  EXPECT_FALSE(TModelCFOP::boufdiferente(1999));
  c.Ler("", false);
  EXPECT_TRUE(c.boufdiferente(5102));
  EXPECT_FALSE(c.bocte(5102));
}

// The progress counter of the session adds up over the whole test: one window each for the IPI,
// PIS and COFINS reads makes 3, and the read without rows leaves it at 3.
TEST_F(TabelasTest, SituationsModalitiesAndOrigins) {
  TstipiList ipi;
  ASSERT_TRUE(ipi.Ler(""));
  EXPECT_EQ(ipi.Count(), 14);
  EXPECT_EQ(s.person.progressWindows(), 1);
  EXPECT_EQ(ipi.tpentsai("50"), "S");
  EXPECT_EQ(ipi.tpentsai("00"), "E");
  EXPECT_TRUE(ipi.boaliquota("50"));
  // Keys are compared exactly, so a trailing blank makes another key.
  EXPECT_FALSE(ipi.Existe("50 "));

  TstpisList pis;
  // This Ler takes the bare condition, without WHERE; TorigemList below expects the caller to
  // write it.
  ASSERT_TRUE(pis.Ler("nustpis in ('50','01')"));
  EXPECT_EQ(pis.Count(), 2);
  EXPECT_TRUE(pis.borecupera("50"));
  EXPECT_FALSE(pis.borecupera("01"));
  EXPECT_EQ(pis.nustseexistir("01"), "01");
  // Empty because the filter loaded just "50" and "01": the list answers for what it holds, not
  // for the table.
  EXPECT_EQ(pis.nustseexistir("09"), "");
  EXPECT_TRUE(pis.bospedpiscofins("01"));
  TstcofinsList cofins;
  ASSERT_TRUE(cofins.Ler(""));
  EXPECT_EQ(cofins.Count(), 33);
  EXPECT_EQ(cofins.Ind_oper("50"), "0");
  EXPECT_EQ(cofins.tpentsai("01"), "S");
  EXPECT_FALSE(cofins.Ler("nustcofins='00'"));  // no progress window without rows
  EXPECT_EQ(s.person.progressWindows(), 3);

  TmodbcicmsList bc;
  ASSERT_TRUE(bc.Ler("", false));
  // The internal code and the modality number of the layout are different numbers, 4 against 3
  // here, so a code must go through this lookup. A miss gives -1, since 0 could be mistaken for a
  // number.
  EXPECT_EQ(bc.numodbcicms(4), 3);  // "valor da operação" is modality 3 of the layout
  EXPECT_EQ(bc.numodbcicms(77), -1);
  TmodbcsticmsList bcst;
  ASSERT_TRUE(bcst.Ler("", false));
  EXPECT_EQ(bcst.numodbcsticms(5), 4);

  TorigemList o;
  ASSERT_TRUE(o.Ler("where cdorigem='1'"));
  EXPECT_EQ(o.Count(), 1);
  EXPECT_FALSE(o.bonacional("1"));
  // A second Ler on the same list replaces its content: 9 origins, not 9 added to the 1 of before.
  ASSERT_TRUE(o.Ler(""));
  EXPECT_EQ(o.Count(), 9);
  EXPECT_TRUE(o.bonacional("0"));
  EXPECT_EQ(o.indice("9"), -1);
  EXPECT_THROW(o.Ler("cdorigem='1'"), db::DbError);  // the caller writes its own WHERE
}

// Follows the count of table rows beside the returned codes, because a duplicate unit could hide
// behind a right code. The list and the model are tried in turn on the same table.
TEST_F(TabelasTest, UnitsAreCreatedOnceInTheSessionCompany) {
  TunidadeList u;
  ASSERT_TRUE(u.LerSql("SELECT * FROM UNIDADE WHERE CDEMPRESA=1"));
  const std::int64_t rows = count("select count(*) from unidade");
  const std::int32_t kg = u.CodigodoNome("KG");
  ASSERT_GT(kg, 0);
  // The name matches whatever its letter case, so the existing code comes back and no row is
  // added.
  EXPECT_EQ(u.InserirSeNaoExistir("kg"), kg);
  EXPECT_EQ(count("select count(*) from unidade"), rows);

  const std::int32_t novo = u.InserirSeNaoExistir("bobina");
  EXPECT_EQ(novo, 31);  // the next code after the company's units
  EXPECT_EQ(u.InserirSeNaoExistir("BOBINA"), novo);
  EXPECT_EQ(u.InserirSeNaoExistirRetornaCodigo("bobina"), novo);
  // A blank name gives 0 and creates no unit, as the count after it confirms.
  EXPECT_EQ(u.InserirSeNaoExistirRetornaCodigo("   "), 0);
  EXPECT_EQ(count("select count(*) from unidade"), rows + 1);
  EXPECT_EQ(count("select count(*) from unidade where cdempresa=1 and cdunidade=31 and nmunidade='BOBINA' "
                  "and tsinclusao is not null and cdusuarioi=1"),
            1);

  // The model works on the table.
  const std::int32_t fardo = TModelUnidade::CodigodoNome("fardo grande");
  // This lookup creates what it does not find: 32 follows the 31 given to BOBINA, and the count
  // below has risen by two in all. Calling it just to test for a name leaves a row behind.
  EXPECT_EQ(fardo, 32);
  EXPECT_EQ(TModelUnidade::InserirUnidadeSeNaoExistir("FARDO GRANDE"), fardo);
  EXPECT_EQ(u.indice(fardo), -1);  // no list involved
  EXPECT_EQ(count("select count(*) from unidade"), rows + 2);

  // Another company's unit of the same code is not read into this company's list.
  sql("INSERT INTO UNIDADE (CDEMPRESA, CDUNIDADE, NMUNIDADE) VALUES (2, 40, 'CX2')");
  // Code 0 is refused with -1 and adds no entry.
  EXPECT_EQ(u.AdicionarSeNaoExistir(0), -1);
  // Code 40 exists just in company 2, so an entry is appended with an empty name. Asking again
  // returns the same index, not a second entry.
  int i = u.AdicionarSeNaoExistir(40);
  EXPECT_EQ(i, u.Count() - 1);
  EXPECT_EQ(u.Nome(40), "");
  EXPECT_EQ(u.AdicionarSeNaoExistir(40), i);
  // Nome does not read the table here, so the unit made by the model stays unknown until
  // AdicionarSeNaoExistir fetches it.
  EXPECT_EQ(u.Nome(fardo), "");
  u.AdicionarSeNaoExistir(fardo);
  EXPECT_EQ(u.Nome(fardo), "FARDO GRANDE");

  TunidadeList dup;
  dup.New()->cdunidade = 1;
  dup.New()->cdunidade = 2;
  dup[0].nmunidade = dup[1].nmunidade = "UN";
  // Of two units with the same name the later one wins, code 2 rather than 1. This search also
  // minds letter case and gives 0 for a miss.
  EXPECT_EQ(dup.CodigodoNome("UN"), 2);
  EXPECT_EQ(dup.CodigodoNome("un"), 0);
}

// Three small lists with different habits: a missing bank answers 0, a holiday must match as a
// whole value, and a brand is fetched when first asked for.
TEST_F(TabelasTest, BanksHolidaysAndCardBrands) {
  TbancoList b;
  ASSERT_TRUE(b.Ler("", false));
  EXPECT_TRUE(b.Existe(341));
  EXPECT_EQ(b.nudiasdtjuros(1), 1);
  EXPECT_EQ(b.nudiasdtjuros(999), 0);

  sql("INSERT INTO FERIADO (CDFERIADO, CDTPFERIADO, DTFERIADO) VALUES (1, 1, '2025-12-25');"
      "INSERT INTO FERIADO (CDFERIADO, CDTPFERIADO, DTFERIADO) VALUES (2, 9, '2025-03-04');");
  TFeriadoList f;
  ASSERT_TRUE(f.Ler("", false));
  const core::DateTime natal = core::DateTime::fromCivil(2025, 12, 25);
  EXPECT_TRUE(f.VerificarFeriado(natal));
  // Being a listed holiday is not enough for this question: Christmas is one and still answers
  // false.
  EXPECT_FALSE(f.FeriadodeCarnaval(natal));
  EXPECT_TRUE(f.FeriadodeCarnaval(core::DateTime::fromCivil(2025, 3, 4)));
  // The value with 10:00 in it differs from the stored midnight, so callers must cut the time off
  // first.
  EXPECT_FALSE(f.VerificarFeriado(core::DateTime::fromCivil(2025, 12, 25, 10)));  // a whole date only

  sql("UPDATE TBAND SET NUCNPJ='11.222.333/0001-81' WHERE CDTBAND=1");
  TtbandList t;
  // Not loaded beforehand: asking for brand 1 reads that one row into the list.
  EXPECT_EQ(t.nucnpj(1), "11.222.333/0001-81");
  EXPECT_EQ(t.Count(), 1);
  EXPECT_EQ(t.nucnpj(55), "");
  EXPECT_EQ(t.Count(), 1);  // a brand the table lacks is not kept
  sql("INSERT INTO TBAND (CDTBAND, NMTBAND, NUCNPJ) VALUES (55, 'NOVA', '99')");
  // Found now because the earlier miss was not remembered. A list that kept misses, as TcfopList
  // does for a name, would still answer with an empty text.
  EXPECT_EQ(t.nucnpj(55), "99");
  EXPECT_EQ(t.indice(55), 1);
}

// Copies go from company 2 into the session's company 1, first without access and then with it.
// Names decide what is copied, and codes are given anew.
TEST_F(TabelasTest, LicenceTypesAndSectorsOfAnotherCompany) {
  // Company 1 already has "B" under code 1, the code "A" has in company 2, so a copy that kept
  // codes would collide.
  sql("INSERT INTO TPCNH (CDEMPRESA, CDTPCNH, NMTPCNH) VALUES (2, 1, 'A');"
      "INSERT INTO TPCNH (CDEMPRESA, CDTPCNH, NMTPCNH) VALUES (2, 2, 'B');"
      "INSERT INTO TPCNH (CDEMPRESA, CDTPCNH, NMTPCNH) VALUES (1, 1, 'B');");
  sql("INSERT INTO RMATIVIDADE (CDEMPRESA, CDRMATIVIDADE, NMRMATIVIDADE) VALUES (2, 9, 'AGRO');");
  TtpcnhList vazia;
  EXPECT_EQ(vazia.Codigo("A"), -1);
  // Called directly, a copy from a company the user may not work in reads nothing of it.
  for (const std::function<void()>& copia : std::vector<std::function<void()>>{
           [] { TModelTpCnh::ImportarOutroCNPJ(2); }, [] { TModelRmAtividade::ImportarOutroCNPJ(2); }}) {
    // The refusal has to be an exception with this exact text; returning quietly is reported as a
    // failure. The counts after the loop show that no row was written before it.
    try {
      copia();
      ADD_FAILURE() << "copied from a company the user may not work in";
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "O usuário não tem acesso à empresa 2.");
    }
  }
  EXPECT_EQ(count("select count(*) from tpcnh where cdempresa=1"), 1);
  EXPECT_EQ(count("select count(*) from rmatividade where cdempresa=1"), 0);
  // Clears the sector used for the refused copy, so that it cannot turn up in the later one;
  // "AGRO" is checked to be absent at the end.
  sql("DELETE FROM RMATIVIDADE WHERE CDEMPRESA=2;");
  sql("UPDATE OR INSERT INTO EMPRESA (CDEMPRESA, NMEMPRESA) VALUES (2, 'OUTRA') MATCHING (CDEMPRESA);");
  // This row is what grants the user access to company 2; the same calls that were refused above
  // succeed after it.
  sql("INSERT INTO USUARIOEMPRESA (CDUSUARIO, CDEMPRESA, DSSKIN) VALUES (" +
      std::to_string(orvane::persistence::session().cdusuario()) + ", 2, 'Standard');");
  TModelTpCnh::ImportarOutroCNPJ(2);
  TtpcnhList l;
  l.LerSql("SELECT * FROM TPCNH WHERE CDEMPRESA=1 ORDER BY CDTPCNH");
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.Nome(l.Codigo("A")), "A");
  EXPECT_EQ(l.Codigo("B"), 1);
  // "A" took a free code, since 1 belongs to "B" in this company.
  EXPECT_NE(l.Codigo("A"), 1);
  // Repeating the copy adds nothing: the rows stay at 2.
  TModelTpCnh::ImportarOutroCNPJ(2);  // every name exists now
  EXPECT_EQ(count("select count(*) from tpcnh where cdempresa=1"), 2);

  // The source repeats INDUSTRIA within itself, while COMERCIO exists on both sides.
  sql("INSERT INTO RMATIVIDADE (CDEMPRESA, CDRMATIVIDADE, NMRMATIVIDADE) VALUES (2, 1, 'INDUSTRIA');"
      "INSERT INTO RMATIVIDADE (CDEMPRESA, CDRMATIVIDADE, NMRMATIVIDADE) VALUES (2, 2, 'INDUSTRIA');"
      "INSERT INTO RMATIVIDADE (CDEMPRESA, CDRMATIVIDADE, NMRMATIVIDADE) VALUES (2, 3, 'COMERCIO');"
      "INSERT INTO RMATIVIDADE (CDEMPRESA, CDRMATIVIDADE, NMRMATIVIDADE) VALUES (1, 1, 'COMERCIO');");
  TModelRmAtividade::ImportarOutroCNPJ(2);
  TrmatividadeList r;
  r.LerSql("SELECT * FROM RMATIVIDADE WHERE CDEMPRESA=1 ORDER BY CDRMATIVIDADE");
  ASSERT_EQ(r.Count(), 3);  // both sectors named INDUSTRIA, not COMERCIO again
  // With the name held twice, Codigo answers with the later entry, r[2].
  EXPECT_EQ(r.Codigo("INDUSTRIA"), r[2].cdrmatividade);
  EXPECT_NE(r[1].cdrmatividade, r[2].cdrmatividade);
  EXPECT_EQ(r.Codigo("AGRO"), -1);
  EXPECT_EQ(r.Nome(1), "COMERCIO");
}

// Copies the tables of company 1 to an empty company and then to one that already has a
// conflicting code, to show both the full copy and the full refusal.
TEST_F(TabelasTest, NewCompanyReceivesTheBasicTablesOfCompanyOne) {
  if (!orvane::persistence::TInterbase::ExisteTabela("movimentacao"))
    sql("CREATE TABLE movimentacao (cdempresa BIGINT NOT NULL, cdmovimentacao INTEGER NOT NULL, "
        "nmmovimentacao VARCHAR(100), cdplconta INTEGER, nuplconta VARCHAR(20), cdcntcusto INTEGER, "
        "nucntcusto VARCHAR(20), PRIMARY KEY (cdempresa, cdmovimentacao))");
  sql("INSERT INTO CONDPAGTO (CDEMPRESA, CDCONDPAGTO, NMCONDPAGTO, NUPARCELA) VALUES (1, 1, 'A VISTA', 1);"
      "INSERT INTO CONDPAGTO (CDEMPRESA, CDCONDPAGTO, NMCONDPAGTO) VALUES (1, 2, '30/60');"
      "INSERT INTO CONDPAGTO (CDEMPRESA, CDCONDPAGTO, NMCONDPAGTO) VALUES (1, 3, '30');"
      "INSERT INTO ITCONDPAGTO (CDEMPRESA, CDITCONDPAGTO, CDCONDPAGTO, NUDIAS) VALUES (1, 1, 2, 30);"
      "INSERT INTO ITCONDPAGTO (CDEMPRESA, CDITCONDPAGTO, CDCONDPAGTO, NUDIAS) VALUES (1, 2, 2, 60);"
      "INSERT INTO MOVIMENTACAO (CDEMPRESA, CDMOVIMENTACAO, NMMOVIMENTACAO, CDPLCONTA, NUPLCONTA, CDCNTCUSTO, "
      "NUCNTCUSTO) VALUES (1, 5, 'VENDA', 7, '1.01', 8, '2.02');");
  // Source first, destination second. Codes are kept here, unlike ImportarOutroCNPJ, so the day
  // rows still point to their term: both rows of term 2 arrive under code 2.
  TModelEmpresa::CopiarTabelaBasica(1, 2);
  EXPECT_EQ(count("select count(*) from condpagto where cdempresa=2"), 3);
  EXPECT_EQ(count("select count(*) from itcondpagto where cdempresa=2 and cdcondpagto=2"), 2);
  EXPECT_EQ(count("select count(*) from unidade where cdempresa=2"), count("select count(*) from unidade where cdempresa=1"));
  EXPECT_EQ(TGetSQL::getStr("select nmcondpagto from condpagto where cdempresa=2 and cdcondpagto=2"), "30/60");
  // The account and cost-centre references are emptied in the copy while code and name stay. The
  // check after it makes sure the source row kept its own.
  EXPECT_EQ(count("select count(*) from movimentacao where cdempresa=2 and cdmovimentacao=5 and nmmovimentacao='VENDA' "
                  "and cdplconta is null and nuplconta is null and cdcntcusto is null and nucntcusto is null"),
            1);
  EXPECT_EQ(count("select count(*) from movimentacao where cdempresa=1 and cdplconta=7"), 1);

  // A company that already holds a copied code: the copy is refused as a
  // whole, nothing of it stays.
  sql("INSERT INTO CONDPAGTO (CDEMPRESA, CDCONDPAGTO, NMCONDPAGTO) VALUES (3, 2, 'PROPRIA')");
  // Company 3 already holds code 2. Terms 1 and 3, on either side of the conflict, must both be
  // absent afterwards, and the company's own term keeps its name.
  EXPECT_THROW(TModelEmpresa::CopiarTabelaBasica(1, 3), db::DbError);
  EXPECT_EQ(count("select count(*) from condpagto where cdempresa=3 and cdcondpagto=1"), 0);
  EXPECT_EQ(count("select count(*) from condpagto where cdempresa=3 and cdcondpagto=3"), 0);
  EXPECT_EQ(count("select count(*) from itcondpagto where cdempresa=3"), 0);
  EXPECT_EQ(TGetSQL::getStr("select nmcondpagto from condpagto where cdempresa=3 and cdcondpagto=2"), "PROPRIA");
}

// Goes from writing a term and its days to the instalments they produce, then to the two switches
// of a means of payment.
TEST_F(TabelasTest, PaymentTermsAndMeans) {
  TCondpagto cp;
  cp.cdcondpagto = 7;
  cp.nmcondpagto = "30/60";
  // Only code and name were set: the company, status 1, the three "S" flags and colour 1 are
  // filled in by the record itself.
  cp.Insert();
  EXPECT_EQ(count("select count(*) from condpagto where cdempresa=1 and cdcondpagto=7 and cdstcondpagto=1 and "
                  "boentrada='S' and bosaida='S' and bocte='S' and nucor=1"),
            1);
  // The days are stored in falling order, 60 under code 1 and 30 under code 2, so the 30 found
  // first below proves the ordering by nudias and not by code.
  for (auto [code, days] : {std::pair{1, 60}, {2, 30}}) {
    TItcondpagto it;
    it.cditcondpagto = code;
    it.cdcondpagto = 7;
    it.nudias = days;
    it.Insert();
  }
  sql("INSERT INTO CONDPAGTO (CDEMPRESA, CDCONDPAGTO) VALUES (2, 8);"
      "INSERT INTO ITCONDPAGTO (CDEMPRESA, CDITCONDPAGTO, CDCONDPAGTO, NUDIAS) VALUES (2, 1, 8, 10);");

  TCondpagto t;
  // The explicit 64-bit type matches the parameter of Select; the status code is widened in the
  // same way on the next line.
  ASSERT_TRUE(t.Select(std::int64_t{7}));
  ASSERT_TRUE(t.stcondpagto.Select(std::int64_t{t.cdstcondpagto}));
  EXPECT_EQ(t.stcondpagto.bogerarpedido, "S");
  ASSERT_TRUE(t.itcondpagto.Ler("cdcondpagto=7", "nudias"));
  ASSERT_EQ(t.itcondpagto.Count(), 2);
  EXPECT_EQ(t.itcondpagto[0].nudias, 30);
  TRecParcela r;
  r.dtemissao = date(2025, 1, 10);
  r.valor = core::Currency::parse("100");
  t.GerarParcela(r);
  ASSERT_EQ(t.parcela.Count(), 2);
  // The second instalment falls 60 days after 10 January 2025: 21 days to the end of January, 28
  // in February, and 11 more reach 11 March.
  EXPECT_EQ(t.parcela[1].dtvencimento, date(2025, 3, 11));
  EXPECT_TRUE(TModelCondpagto::CondPagtoPossuiParcela(7));
  EXPECT_FALSE(TModelCondpagto::CondPagtoPossuiParcela(0));
  EXPECT_FALSE(TModelCondpagto::CondPagtoPossuiParcela(8));  // another company's term

  // Each row has one switch turned off, 14 for activity and 15 for the app, so each check can be
  // seen to read its own. The update precedes Ler because the list keeps what it read.
  sql("UPDATE TPAG SET BOATIVAR='N' WHERE CDTPAG=14; UPDATE TPAG SET BOAPP='N', VLMINIMO=50 WHERE CDTPAG=15;");
  TtpagList tpag;
  ASSERT_TRUE(tpag.Ler("", false));
  EXPECT_EQ(tpag.vlminimo(15), core::Currency::parse("50"));
  // A code that is not listed has a minimum of zero, which means no minimum applies.
  EXPECT_EQ(tpag.vlminimo(77), core::Currency());
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("cdtpag", db::FieldType::Integer)});
  ds.open();
  ds.append();
  db::Field f = ds.field("cdtpag");
  // The field of the appended row has no value yet, and both checks let it pass: requiring the
  // field is not their task.
  EXPECT_NO_THROW(TControllerTpag::ConsistirBoAtivar(f, tpag));  // empty
  EXPECT_NO_THROW(TControllerTpag::ConsistirBoApp(f, tpag));
  f.setInteger(14);
  // The exception is caught here rather than with EXPECT_THROW because its text, with the name
  // taken from the list, is compared as well.
  try {
    TControllerTpag::ConsistirBoAtivar(f, tpag);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Tipo de pagamento DUPLICATA MERCANTIL está desativado pela receita federal.");
  }
  EXPECT_NO_THROW(TControllerTpag::ConsistirBoApp(f, tpag));
  f.setInteger(15);
  EXPECT_NO_THROW(TControllerTpag::ConsistirBoAtivar(f, tpag));
  try {
    TControllerTpag::ConsistirBoApp(f, tpag);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(),
                 "Tipo de pagamento BOLETO BANCÁRIO está desativado para integração com App de força de vendas.");
  }
  // An unknown code passes both checks, so neither can serve to prove that a code exists.
  f.setInteger(77);  // not in the list
  EXPECT_NO_THROW(TControllerTpag::ConsistirBoAtivar(f, tpag));
  EXPECT_NO_THROW(TControllerTpag::ConsistirBoApp(f, tpag));
}

// The steps depend on their order: each one finds the flags that the step before it saved, which
// is how a warning given once stays silent the next day.
TEST_F(TabelasTest, CertificateExpiryIsWarnedOncePerThreshold) {
  const core::Date vence = date(2026, 1, 31);
  TEmpresaCertificado c;
  c.cdempresa = 1;
  c.dtvencimento = vence;
  c.Insert();
  // Turns days left into the day of the check: 29 left is 2 January 2026, 0 is the expiry day
  // itself and -1 is 1 February.
  auto dia = [&](int faltam) { return core::Date(vence.dateTime().addDays(-faltam)); };
  // At 29 days the 30 mark is passed and warned, and at 25 it is already noted. At 10 the 15 mark
  // follows. At 0 the marks 7, 3, 2 and 1 are all passed together, with one message for the four.
  struct Step {
    int faltam;
    const char* message;
    const char* flags;  // bo30 bo15 bo07 bo03 bo02 bo01 afterwards
  } steps[] = {
      {40, nullptr, "------"},
      {29, "Certificado vence dia 31/01/2026, falta 29 de uso.", "S-----"},
      {25, nullptr, "S-----"},
      {10, "Certificado vence dia 31/01/2026, falta 10 de uso.", "SS----"},
      {0, "Certificado vence dia 31/01/2026, falta 0 de uso.", "SSSSSS"},
      {-1, nullptr, "SSSSSS"},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.faltam);
    s.person.clear();
    TEmpresaCertificado r;
    ASSERT_TRUE(r.Select(std::int64_t{1}, std::int64_t{1}));
    // No Update follows, so the flags compared below were saved by this call.
    r.AvisoVencimento(dia(st.faltam));
    if (st.message) {
      // Must stop the test on a miss, since messages()[0] below would read past an empty list.
      ASSERT_EQ(s.person.messages().size(), 1u);
      EXPECT_EQ(s.person.messages()[0].text, st.message);
    } else {
      EXPECT_TRUE(s.person.messages().empty());
    }
    // Reads the row again, so the flags compared are the stored ones and not what the object holds
    // in memory.
    r.Select(std::int64_t{1}, std::int64_t{1});  // what was saved
    std::string flags;
    for (const std::string* f : {&r.bo30, &r.bo15, &r.bo07, &r.bo03, &r.bo02, &r.bo01}) flags += *f == "S" ? "S" : "-";
    EXPECT_EQ(flags, st.flags);
  }
  // Expired from the start: nothing.
  TEmpresaCertificado velho;
  velho.cdempresa = 2;
  velho.dtvencimento = date(2020, 1, 1);
  s.person.clear();
  // One day after expiry, with no flag set before: the silence comes from the date and not from
  // earlier warnings.
  velho.AvisoVencimento(date(2020, 1, 2));
  EXPECT_TRUE(s.person.messages().empty());
}

// Writes options of many types and a secret through one object and reads them through another,
// then follows a secret stored in plain text and one that cannot be read.
TEST_F(TabelasTest, CompanyOptionsAndSecretsRoundTrip) {
  // The process number keeps the folders of test runs at the same time apart. It is set before the
  // first secret is stored, so the user's own configuration is left alone.
  const std::filesystem::path cfg = testkit::testDir() / ("cfg-" + std::to_string(::getpid()));
  std::filesystem::create_directories(cfg);
  ::setenv("XDG_CONFIG_HOME", cfg.c_str(), 1);

  TEmpresa e;
  ASSERT_TRUE(e.CarregarEmpresa(1));
  e.boclientecdreduzido = "S";
  e.tpsequencianuduplicata = 3;
  e.vlsaldocredor = core::Currency::parse("123.4567");
  e.prsupersimples = 4.5;
  e.hrconsultadfe = core::Time::fromCivil(1, 30, 0);
  e.dtestoque = date(2024, 12, 31);
  // Fourteen digits do not fit in 32 bits, so this checks that the code stays 64-bit on the way to
  // the table and back.
  e.cdfornecedorseguradora = 12345678000195;
  // The member and its column have different names: this is stored as boworkboxexecucao, which the
  // direct query below confirms.
  e.boworkexecucao = "S";
  e.dsnfsesenha.set("senha-nfse");
  e.Update();
  const std::string raw = TGetSQL::getStr("select dsnfsesenha from empresa where cdempresa=1");
  // rfind with position 0 looks at the start of the text alone, so the result 0 means that the
  // stored value begins with this mark.
  EXPECT_EQ(raw.rfind("INST1:", 0), 0u);  // the installation key protects it
  EXPECT_EQ(raw.find("senha-nfse"), std::string::npos);
  EXPECT_EQ(TGetSQL::getStr("select boworkboxexecucao from empresa where cdempresa=1"), "S");

  // A new object, so the values below must have come from the database.
  TEmpresa f;
  ASSERT_TRUE(f.CarregarEmpresa(1));
  EXPECT_EQ(f.boclientecdreduzido, "S");
  EXPECT_EQ(f.tpsequencianuduplicata, 3);
  EXPECT_EQ(f.vlsaldocredor, core::Currency::parse("123.4567"));
  // 4.5 has an exact binary form, so plain equality holds here; a value such as 4.6 would need
  // more care.
  EXPECT_EQ(f.prsupersimples, 4.5);
  EXPECT_EQ(f.hrconsultadfe, core::Time::fromCivil(1, 30, 0));
  EXPECT_EQ(f.dtestoque, date(2024, 12, 31));
  EXPECT_EQ(f.cdfornecedorseguradora, 12345678000195);
  EXPECT_EQ(f.dsnfsesenha.texto(), "senha-nfse");

  // A value written in plain text by an older version is read, and protected when written back.
  sql("UPDATE EMPRESA SET DSNFSEFRASESECRETA='frase antiga' WHERE CDEMPRESA=1");
  ASSERT_TRUE(f.CarregarEmpresa(1));
  EXPECT_EQ(f.dsnfsefrasesecreta.texto(), "frase antiga");
  // The secret is not set again: loading and updating the record is enough to replace the plain
  // text by the protected form.
  f.Update();
  EXPECT_NE(TGetSQL::getStr("select dsnfsefrasesecreta from empresa where cdempresa=1"), "frase antiga");
  ASSERT_TRUE(f.CarregarEmpresa(1));
  EXPECT_EQ(f.dsnfsefrasesecreta.texto(), "frase antiga");

  // One that cannot be decoded here is kept as it was stored.
  sql("UPDATE EMPRESA SET DSNFSESENHA='ENC1:AAAA' WHERE CDEMPRESA=1");
  ASSERT_TRUE(f.CarregarEmpresa(1));
  // An unreadable secret shows as empty text, so legivel is what tells it from one that was not
  // filled in.
  EXPECT_FALSE(f.dsnfsesenha.legivel());
  EXPECT_EQ(f.dsnfsesenha.texto(), "");
  // If Update wrote back the empty text, the stored secret would be lost; the raw value must come
  // through unchanged.
  f.Update();
  EXPECT_EQ(TGetSQL::getStr("select dsnfsesenha from empresa where cdempresa=1"), "ENC1:AAAA");

  std::filesystem::remove_all(cfg);
  ::unsetenv("XDG_CONFIG_HOME");

  // The accounting firm is a supplier of the company.
  if (orvane::persistence::TInterbase::ExisteTabela("fornecedor")) {
    // Both accountant fields are emptied so that the answers must come from supplier 5. The two
    // names differ to show which is used: the registered name RZSOCIAL, not NMFORNECEDOR.
    sql("INSERT INTO FORNECEDOR (CDEMPRESA, CDFORNECEDOR, NMFORNECEDOR, RZSOCIAL, NUCPF) VALUES (1, 5, 'CONTABIL', 'CONTABIL LTDA', '111.444.777-35');"
        "INSERT INTO FORNECEDOR (CDEMPRESA, CDFORNECEDOR, NMFORNECEDOR, RZSOCIAL) VALUES (2, 6, 'OUTRA', 'OUTRA EMPRESA');"
        "UPDATE EMPRESA SET CDFORNECEDOR=5, NMCONTADOR=NULL, NUCPFCONTADOR=NULL WHERE CDEMPRESA=1;");
    ASSERT_TRUE(f.CarregarEmpresa(1));
    EXPECT_EQ(f.ObterNmContador(), "CONTABIL LTDA");
    EXPECT_EQ(f.ObterNucpfContador(), "111.444.777-35");
    // Supplier 6 exists, but under company 2, so the search has to include the company and the
    // name comes back empty.
    sql("UPDATE EMPRESA SET CDFORNECEDOR=6 WHERE CDEMPRESA=1");  // another company's supplier
    ASSERT_TRUE(f.CarregarEmpresa(1));
    EXPECT_EQ(f.ObterNmContador(), "");
  }
}

}  // namespace
