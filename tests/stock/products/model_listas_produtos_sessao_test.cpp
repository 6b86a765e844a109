// The item types and the company's product types handed to the session and
// loaded at login, and the item types every new database ships with.
#include "stock/products/model/listas_produtos_sessao.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <tuple>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/support/testkit.h"

namespace orvane::stocktest {
namespace {

namespace db = platform::db;
using stock::listasProdutos;
using stock::TListasProdutos;

class SessaoProdutos : public ::testing::Test {
 protected:
  void SetUp() override {
    conn.open(testkit::settingsFor(testkit::freshCopy("stock_sessao")));
    sessao = std::make_unique<app::TSessao>(conn, web, "orvane_stock_test_" + std::to_string(::getpid()), person);
    sessao->Tabela.Ler("", false);
    conn.execute("INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'SEGUNDA', '98.765.432/0001-10')");
    for (auto [e, c, n] : {std::tuple{1, 1, "MERCADORIA"}, {1, 2, "SERVICO"}, {2, 3, "DA SEGUNDA"}})
      conn.execute("INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto) VALUES (:e, :c, :n)",
                   {{"e", std::int64_t{e}}, {"c", std::int64_t{c}}, {"n", std::string(n)}});
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  }
  void TearDown() override {
    listasProdutos().Clear();
    sessao.reset();
    conn.close();
  }
  db::Connection conn;
  db::WebConnection web;
  testkit::ScriptedInteraction person;
  std::unique_ptr<app::TSessao> sessao;
};

TEST_F(SessaoProdutos, TheListsLoadOnceAtLoginWithTheCompanysTypes) {
  listasProdutos().tpitem.New()->cdtpitem = "XX";  // left from another session
  stock::instalarListasProdutos(*sessao);
  const std::size_t listas = sessao->codeLists().size();
  stock::instalarListasProdutos(*sessao);
  EXPECT_EQ(sessao->codeLists().size(), listas) << "a second installation adds nothing";
  TListasProdutos& l = listasProdutos();
  EXPECT_TRUE(l.tpitem.empty()) << "empty until the session reads its data";
  EXPECT_TRUE(l.tpproduto.empty());

  // The item types load at their place in the login order: after the ICMS
  // base modalities, before the tax regimes.
  int antes = -1, depois = -1;
  sessao->addCodeList({"modbcsticms", [&] { antes = l.tpitem.Count(); }});
  sessao->addCodeList({"tpregime", [&] { depois = l.tpitem.Count(); }});
  sessao->LerDados();
  EXPECT_EQ(antes, 0);
  EXPECT_EQ(depois, 12);
  ASSERT_EQ(l.tpproduto.Count(), 2);
  EXPECT_EQ(l.tpproduto.nmtpproduto(2), "SERVICO");
  EXPECT_THROW(l.tpproduto.nmtpproduto(3), core::ValidationError) << "another company's type";

  // Read once: a type added later is not seen until the session reads its data again.
  conn.execute("INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto) VALUES (1, 5, 'NOVO')");
  EXPECT_THROW(l.tpproduto.nmtpproduto(5), core::ValidationError);
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(2));
  sessao->LerDados();
  ASSERT_EQ(l.tpproduto.Count(), 1) << "the types of the company logged in now";
  EXPECT_EQ(l.tpproduto.nmtpproduto(3), "DA SEGUNDA");
  EXPECT_EQ(l.tpitem.Count(), 12);
}

// As the program starts: the lists read before the login form, with no
// company chosen yet, then the login's read; the product types are those of
// the company logged in (a service typed into the first invoice of the day
// finds its type).
TEST_F(SessaoProdutos, TheProductTypesAreTheLoggedInCompanysWhenTheListsWereReadBeforeTheLogin) {
  stock::instalarListasProdutos(*sessao);
  sessao->empresa.cdempresa = 0;
  sessao->LerListas();
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  sessao->LerDadosAposLogin();
  TListasProdutos& l = listasProdutos();
  ASSERT_EQ(l.tpproduto.Count(), 2);
  EXPECT_EQ(l.tpproduto.nmtpproduto(2), "SERVICO");
  EXPECT_EQ(l.tpitem.Count(), 12);
}

// The item types of the EFD ICMS/IPI table with their flags; a code no type
// has reads as a type with every flag off.
TEST_F(SessaoProdutos, ShippedItemTypesAndTheirFlags) {
  stock::instalarListasProdutos(*sessao);
  sessao->LerDados();
  const stock::TtpitemList& t = listasProdutos().tpitem;
  struct Caso {
    const char* codigo;
    bool nuclfiscal, movto, estoque, h010, nfce, ordproducao;
  } casos[] = {
      {"00", true, true, true, true, true, false},     {"01", true, true, true, true, false, false},
      {"02", true, true, true, true, false, false},    {"03", true, true, true, true, false, true},
      {"04", true, true, true, true, true, true},      {"05", true, true, true, true, true, true},
      {"06", true, true, true, true, false, true},     {"07", true, true, true, false, false, false},
      {"08", true, false, false, false, false, false}, {"09", false, false, false, false, false, false},
      {"10", true, true, true, true, false, false},    {"99", false, false, false, false, false, false},
      // No such type: compared exactly.
      {"", false, false, false, false, false, false},  {"4", false, false, false, false, false, false},
      {"04 ", false, false, false, false, false, false}, {"XX", false, false, false, false, false, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(t.bonuclfiscal(c.codigo), c.nuclfiscal) << c.codigo;
    EXPECT_EQ(t.bomovto(c.codigo), c.movto) << c.codigo;
    EXPECT_EQ(t.boestoque(c.codigo), c.estoque) << c.codigo;
    EXPECT_EQ(t.bonfce(c.codigo), c.nfce) << c.codigo;
    EXPECT_EQ(t.boordproducao(c.codigo), c.ordproducao) << c.codigo;
    // The inventory-register flag has no lookup: read from the table (two-character codes).
    if (std::string(c.codigo).size() == 2) {
      EXPECT_EQ(persistence::TGetSQL::getStr("select boh010 from tpitem where cdtpitem=:c",
                                             {{"c", std::string(c.codigo)}}) == "S",
                c.h010)
          << c.codigo;
    }
  }
  EXPECT_EQ(t.nmtpitem("04"), "Produto Acabado");
  EXPECT_EQ(t.nmtpitem("09"), "Serviços");
  EXPECT_EQ(t.nmtpitem("4"), "");
  EXPECT_EQ(t.cdcfop("04"), 5101);
  EXPECT_EQ(t.cdcfop("00"), 5102);
  EXPECT_EQ(t.cdcfop("09"), 0);
  EXPECT_EQ(t.cdcfop(""), 0);
}

}  // namespace
}  // namespace orvane::stocktest
