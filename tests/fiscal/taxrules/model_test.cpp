// What the tax-rule records need of the session: a line's CFOP against the
// destination state and the company's own state, and the fiscal code lists
// handed to the session and loaded once, at their place in the login order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "session/classe/sessao.h"
#include "fiscal/taxrules/model/itregrast.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "platform/db/webdb.h"
#include "tests/support/testkit.h"

namespace {

namespace db = orvane::platform::db;
namespace testkit = orvane::testkit;
using namespace orvane::fiscal;
using orvane::app::TSessao;

// Checks the parts of the tax rules that depend on a logged-in session: whether a CFOP suits a
// destination state, when the fiscal lists are read, and which ICMS code an item gets. Each test
// has a fresh database copy and its own TSessao with company 1 loaded. instalarListasFiscais must
// come before LerDados, because it only registers the lists and LerDados fills them. The lists are
// then reached through listasFiscais(), one instance shared by all callers.
class SessaoFiscalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn.open(testkit::settingsFor(testkit::freshCopy("fiscal_sessao")));
    // The process id in the name keeps two runs at the same time apart.
    sessao = std::make_unique<TSessao>(conn, web, "orvane_fiscal_test_" + std::to_string(::getpid()), person);
    sessao->Tabela.Ler("", false);
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    // Set after the company is read, so that the state cases rest on 35 whatever the stored row
    // holds.
    sessao->empresa.cduf = 35;
  }
  void TearDown() override {
    // The session was built on conn, so it goes before the connection is closed.
    sessao.reset();
    conn.close();
  }
  db::Connection conn;
  db::WebConnection web;
  testkit::ScriptedInteraction person;
  std::unique_ptr<TSessao> sessao;
};

TEST_F(SessaoFiscalTest, ALineCfopFitsTheOwnStateAnotherStateOrAbroad) {
  struct Case {
    std::int32_t uf, cfop;
    bool naoCabe;
  };
  // True means the CFOP does not fit. By first digit, 1 and 5 are for the own state, 2 and 6 for
  // another state, 3 and 7 for abroad. So 6102 is wrong for 35 and 5102 for 33, while 3101 and
  // 7101 pass even for state 35; for 99 nothing but 3 and 7 fits.
  const Case cases[] = {
      {35, 3101, false}, {35, 5102, false}, {35, 1102, false}, {35, 7101, false}, {35, 6102, true}, {35, 2102, true},
      {99, 6101, true},  {99, 5102, true},  {99, 7101, false}, {99, 3101, false}, {99, 9999, true},
      {33, 5102, true},  {33, 1102, true},  {33, 6102, false}, {33, 2102, false}, {33, 7101, false},
  };
  for (const Case& c : cases) {
    TItRegraST l;
    l.cdcfop = c.cfop;
    EXPECT_EQ(TModelItRegrast::check_uf_dentro_ou_fora(l, c.uf), c.naoCabe) << "state " << c.uf << ", CFOP " << c.cfop;
  }
}

TEST_F(SessaoFiscalTest, TheFiscalListsLoadOnceAfterLoginAtTheirPlaceInTheLoginOrder) {
  instalarListasFiscais(*sessao);
  const std::size_t listas = sessao->codeLists().size();
  instalarListasFiscais(*sessao);
  EXPECT_EQ(sessao->codeLists().size(), listas) << "a second installation adds nothing";
  TListasFiscais& f = listasFiscais();
  EXPECT_TRUE(f.sticms.empty()) << "empty until the session reads its data";

  // Probes at two places of the login order: after the session's banks (and
  // the document models) and before its CFOPs; after the states.
  int docsNoIcms = -1, icms = -1, cfopsNoIcms = -1, taxasNoIcms = -1, taxasDepois = -1;
  // Registered after the fiscal lists, this probe runs once the ICMS codes are in. The counters
  // start at -1, so an expected 0 cannot come from a probe that did not run.
  sessao->addCodeList({"sticms", [&] {
                         docsNoIcms = f.DocFiscalICMS.Count();
                         icms = f.sticms.Count();
                         cfopsNoIcms = sessao->cfop.Count();
                         taxasNoIcms = f.alicms2019.Count();
                       }});
  sessao->addCodeList({"uf", [&] { taxasDepois = f.alicms2019.Count(); }});
  // The windows are counted for the whole life of person, so the check below needs the number
  // before the load.
  const int janelas = person.progressWindows();
  sessao->LerDados();
  EXPECT_GT(docsNoIcms, 0);
  // 15 two-character codes and 10 three-character ones.
  EXPECT_EQ(icms, 25);
  EXPECT_EQ(cfopsNoIcms, 0);
  EXPECT_EQ(taxasNoIcms, 0);
  EXPECT_EQ(taxasDepois, 0) << "the 2019 rates come after the states";
  EXPECT_GT(f.alicms2019.Count(), 0);
  EXPECT_EQ(f.cstibscbs.Count(), 18);
  EXPECT_GT(f.sysalpis.Count(), 0);
  EXPECT_GT(f.sysalcofins.Count(), 0);
  EXPECT_EQ(person.progressWindows() - janelas, 5) << "IPI, PIS, COFINS and the PIS and COFINS rates";
  // Each window says what it reads (the company's save reads these again).
  const auto janelasVistas = person.progresses();
  std::vector<std::string> titulos;
  for (std::size_t i = static_cast<std::size_t>(janelas); i < janelasVistas.size(); ++i)
    titulos.push_back(janelasVistas[i].title);
  EXPECT_EQ(titulos, (std::vector<std::string>{"Lendo situações tributárias", "Lendo situações tributárias",
                                               "Lendo situações tributárias", "Lendo alíquotas", "Lendo alíquotas"}));
  EXPECT_TRUE(f.DocFiscalICMS.bonuchavenfe("55"));

  // One instance for every module, not read again while the session lasts.
  db::runScript(conn, "INSERT INTO sticms (nusticms, nmsticms) VALUES ('99', 'NOVA')");
  // The row inserted above reaches the database after the load; the same address and the unknown
  // "99" show that asking for the lists again reads nothing.
  EXPECT_EQ(&listasFiscais().sticms, &f.sticms);
  EXPECT_FALSE(listasFiscais().sticms.codigoExiste("99"));
}

TEST_F(SessaoFiscalTest, AnItemsIcmsSituationFollowsTheRegimeAndTheProductsSubstitution) {
  instalarListasFiscais(*sessao);
  sessao->LerDados();
  // The cases below rest on these two flags, so the test stops here if the table says otherwise.
  ASSERT_TRUE(listasFiscais().sticms.boicmssubtrib("10"));
  ASSERT_FALSE(listasFiscais().sticms.boicmssubtrib("00"));
  struct Case {
    std::int32_t cdtpregime;
    const char* produto;
    const char* item;
  };
  // Regimes 1 and 2 give "500" for a product with substitution and "102" without; regime 3 gives
  // "60" and "00". A product's "10" thus becomes "60" on the item, and an empty situation counts
  // as no substitution.
  const Case cases[] = {
      {1, "10", "500"}, {2, "60", "500"}, {1, "00", "102"}, {2, "", "102"},
      {3, "10", "60"},  {3, "60", "60"},  {3, "00", "00"},  {3, "", "00"},
  };
  for (const Case& c : cases) {
    sessao->empresa.cdtpregime = c.cdtpregime;
    EXPECT_EQ(getsticms(*sessao, c.produto), c.item) << "regime " << c.cdtpregime << ", situation " << c.produto;
  }
}

}  // namespace
