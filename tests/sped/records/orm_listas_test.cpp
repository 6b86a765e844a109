// The fiscal-file record lists: the account of a CFOP by PIS situation, the
// account flagged for a register, the process indicator of C111, the delete
// script of an invoice's 0450 notes, and the C197 codes the company loads.
#include <gtest/gtest.h>

#include "core/text.h"
#include "fiscal/books/orm/entradaajusteicms.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/retornasql.h"
#include "sped/records/orm/plcontabil0500.h"
#include "sped/records/orm/saidaefd0450.h"
#include "sped/records/orm/sped0460.h"
#include "tests/support/testsession.h"

namespace {

using namespace orvane::sped;
using orvane::persistence::TGetSQL;

// GoogleTest builds a new fixture for each test, so each one opens its own session and inserts the
// rows it needs.
class ListasSped : public ::testing::Test {
 protected:
  void x(const std::string& sql) { s.confire().execute(sql); }
  orvane::testkit::TestSession s{"sped_listas"};
};

// Account 1 is tied to PIS 01 and covers CFOP 5102. Account 2 has no PIS and covers 5102 and 6102,
// which makes it the fallback for both.
TEST_F(ListasSped, TheAccountOfACfopFollowsThePisSituationThenTheAccountWithout) {
  x("insert into plcontabil0500 (cdempresa, cdplcontabil0500, nustpis, dsconta, bom400) values (1, 1, '01', "
    "'3.1.01', 'N')");
  x("insert into plcontabil0500 (cdempresa, cdplcontabil0500, nustpis, dsconta, bom400) values (1, 2, null, "
    "'3.1.02', 'S')");
  x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 1, 1, 5102)");
  x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 2, 2, 5102)");
  x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 3, 2, 6102)");
  Tplcontabil0500List contas;
  contas.Carregar();
  ASSERT_EQ(contas.Count(), 2);
  // CFOP 5102 with PIS 01 finds account 1; with PIS 50 nothing matches exactly, so account 2
  // answers. CFOP 1102 is in neither account and gives an empty text. With cdplcontabil0500 the
  // value is the account's own code, and a field such as nustpis finds nothing.
  struct Caso {
    std::int32_t valor;
    const char* campo;
    const char* pis;
    const char* conta;
  } casos[] = {{5102, "cdcfop", "01", "3.1.01"}, {5102, "cdcfop", "50", "3.1.02"},
               {5102, "cdcfop", "", "3.1.02"},   {6102, "cdcfop", "01", "3.1.02"},
               {1102, "cdcfop", "01", ""},       {1, "cdplcontabil0500", "", "3.1.01"},
               {3, "cdplcontabil0500", "", ""},  {5102, "nustpis", "01", ""}};
  for (const Caso& c : casos)
    EXPECT_EQ(contas.Obtercod_cta(c.valor, c.campo, c.pis), c.conta) << c.valor << " " << c.campo << " " << c.pis;
  // This overload looks for the account by its register flag: account 2 has bom400 set to S.
  EXPECT_EQ(contas.Obtercod_cta("m400"), "3.1.02");
  EXPECT_EQ(contas.Obtercod_cta("m410"), "") << "no account flagged for M410";
}

TEST_F(ListasSped, TheProcessIndicatorOfEachOrigin) {
  // The codes are not a continuous range: 9 means other, while 4, which has no meaning of its own,
  // must give opNenhum and not the nearest neighbour.
  const std::pair<int, TIndProc> casos[] = {{0, TIndProc::opSefaz},           {1, TIndProc::opJusticaFederal},
                                            {2, TIndProc::opJusticaEstadual}, {3, TIndProc::opSecexRFB},
                                            {9, TIndProc::opOutros},          {4, TIndProc::opNenhum}};
  for (const auto& [cd, ind] : casos) {
    TSaidaC111 p;
    p.cdtpc111 = cd;
    EXPECT_EQ(p.IND_PROC(), ind) << cd;
  }
}

// Invoice 50 has notes 7 and 8; note 9 belongs to invoice 51 and must survive both forms of the
// deletion.
TEST_F(ListasSped, TheDeleteScriptOfTheNotesDeletesNothing) {
  x("insert into saidaefd0450 (cdempresa, cdsaidaefd0450, cdsaida, cdefd0450) values (1, 7, 50, 1)");
  x("insert into saidaefd0450 (cdempresa, cdsaidaefd0450, cdsaida, cdefd0450) values (1, 8, 50, 2)");
  x("insert into saidaefd0450 (cdempresa, cdsaidaefd0450, cdsaida, cdefd0450) values (1, 9, 51, 2)");
  Tsaidaefd0450List notas;
  ASSERT_TRUE(notas.Ler(50, "cdsaida"));
  // With true the statements are returned instead of run, separated by CR with none after the
  // last, so two notes split into exactly two pieces.
  const std::string script = notas.Excluir(true);
  const std::vector<std::string> linhas = orvane::core::split(script, '\r');
  ASSERT_EQ(linhas.size(), 2u) << script;
  for (const std::string& l : linhas) EXPECT_EQ(l.rfind("DELETE FROM saidaefd0450", 0), 0u) << l;
  EXPECT_NE(linhas[0].find("7"), std::string::npos);
  EXPECT_NE(linhas[1].find("8"), std::string::npos);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from saidaefd0450"), 3) << "the script form runs nothing";
  // With false the deletion is carried out: the two loaded notes go and the one of invoice 51
  // remains.
  notas.Excluir(false);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from saidaefd0450"), 1);
  // A read that finds no row returns false and leaves the list empty, with nothing kept from the
  // previous read.
  EXPECT_FALSE(notas.Ler(52, "cdsaida"));
  EXPECT_TRUE(notas.empty());
}

TEST_F(ListasSped, TheCompanyLoadsItsC197CodesWithTheirObservation) {
  // The records are registered before the company is loaded, and the loaded company then hands out
  // its list by name.
  registerSpedRecords();
  x("insert into sped0460 (cdempresa, cdsped0460, nmsped0460) values (1, 3, 'Crédito presumido')");
  x("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, cdtpspedc197ajuste, nuspedc197ajuste, "
    "nmspedc197ajuste, boicmssubtrib, cdsped0460) values (1, 4, 1, 'SP10090718', 'Crédito', 'N', 3)");
  orvane::masterdata::TEmpresa e;
  ASSERT_TRUE(e.CarregarEmpresa(1));
  auto* codigos = e.lista<orvane::fiscal::Tspedc197AjusteList>("spedc197ajuste");
  ASSERT_NE(codigos, nullptr);
  ASSERT_EQ(codigos->Count(), 1);
  EXPECT_EQ((*codigos)[0].cdsped0460, 3);
  EXPECT_TRUE(codigos->bocredito(4));
  EXPECT_FALSE(codigos->bodebito(4));
  EXPECT_FALSE(codigos->boicmssubtrib(4));
  // Walks the three flag queries through member pointers: a code that is not in the list must
  // answer false in each, not fail.
  for (bool (orvane::fiscal::Tspedc197AjusteList::*f)(std::int32_t) const :
       {&orvane::fiscal::Tspedc197AjusteList::bocredito, &orvane::fiscal::Tspedc197AjusteList::bodebito,
        &orvane::fiscal::Tspedc197AjusteList::boicmssubtrib})
    EXPECT_FALSE((codigos->*f)(5)) << "a code not loaded";
  orvane::fiscal::Tspedc197AjusteList outra;
  // The result is -1 when the code was added and its index when it was there already, so the
  // second call gives 0 and the count stays at 1.
  EXPECT_EQ(outra.AdicionarSeNaoExistir(4), -1);
  EXPECT_EQ(outra.AdicionarSeNaoExistir(4), 0);
  EXPECT_EQ(outra.Count(), 1);
}

}  // namespace
