// The lists of chosen codes of the search dialogs, on a real database.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "tests/ui/fixture.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/controller/form.h"

namespace orvane::uitest {
namespace {

using ui::ListaCodigos;
using ui::TFrm;

// Seeds three customers in company 1 and one in company 2, whose name shares the ALFA prefix. A
// lookup that forgets to bind the session's company would therefore find a row it must not return.
class Listas : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente) values (1, 1, 'ATIVO')");
    for (auto [e, c, n] : {std::tuple{1, 10, "ALFA LTDA"}, {1, 20, "ALFAIATARIA"}, {1, 30, "BETA"}, {2, 40, "ALFA 2"}})
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (:e, :c, :n, 1)",
           {{"e", std::int64_t{e}}, {"c", std::int64_t{c}}, {"n", std::string(n)}});
  }
  void TearDown() override {
    // Removal sits here rather than at the end of the test, because a fatal assertion leaves the
    // test body early and would leave the callback registered for the next one. It also runs after
    // tests that registered nothing.
    ui::removerPesquisaMultipla("cliente");
    SessionFixture::TearDown();
  }
};

// The table is what remains of a control's name after its prefixes: "edtcdproduto" loses "edt" and
// "cd" and gives "produto", and "lsvCFOP" comes back in lower case. Role names map to the table
// holding those people, and the flag decides whether a supervisor is a table of its own or an
// employee.
TEST(ListaComponentes, TheTableFollowsTheNameAndItsKind) {
  for (auto [nome, sup, tabela] : {std::tuple{"lsvcliente", false, "cliente"}, {"edtcdproduto", false, "produto"},
                                   {"edtnmatendente", false, "funcionario"}, {"lsvresponsavel", false, "funcionario"},
                                   {"lsvremetente", false, "cliente"}, {"lsvsupervisor", false, "supervisor"},
                                   {"lsvsupervisor", true, "funcionario"}, {"lsvCFOP", false, "cfop"}})
    EXPECT_EQ(TFrm::TabelaDoComponente(nome, sup), tabela) << nome;
}

TEST(FrmConsultas, ComponentsFieldsDetailsAndReportTitles) {
  FakeSurface tela;
  tela.add("edtcdcliente", widgets::ControlKind::Editor);
  tela.add("lblnmcliente", widgets::ControlKind::Label);
  tela.add("LBLNMCLIENTE", widgets::ControlKind::Label);
  // Lookup ignores case and the first match wins: the label sits at 1 and again at 2, and 1 is
  // returned. A missing control gives -1, so existence is the same question as an index of at
  // least 0.
  for (auto [nome, indice] : {std::pair{"lblnmcliente", 1}, {"EDTCDCLIENTE", 0}, {"edtnmcliente", -1}}) {
    EXPECT_EQ(TFrm::IndexComponent(tela, nome), indice) << nome;
    EXPECT_EQ(TFrm::ExisteComponente(tela, nome), indice >= 0) << nome;
  }

  platform::db::Dataset ds;
  ds.defineFields({platform::db::FieldDef::text("nmcliente", 10)});
  EXPECT_TRUE(TFrm::ExisteField(ds, "NMCLIENTE"));
  EXPECT_FALSE(TFrm::ExisteField(ds, "cdcliente"));
  ds.open();
  TFrm::PostDetail(ds);  // browsing: nothing to post
  TFrm::CancelDetail(ds);
  ds.append();
  ds.field("nmcliente").setString("A");
  TFrm::PostDetail(ds);
  EXPECT_EQ(ds.recordCount(), 1);
  // The second row is appended but cancelled before posting, so the count must stay at the 1 that
  // PostDetail stored.
  ds.append();
  TFrm::CancelDetail(ds);
  EXPECT_EQ(ds.recordCount(), 1);
  EXPECT_FALSE(ds.editing());

  EXPECT_EQ(TFrm::NomeRelatorioDaConsulta("Vendas", {"Mensal", "Clientes"}), "Vendas \\ Mensal \\ Clientes");
  // Two parts after the name are joined by backslashes, while four give an empty title instead of
  // a shortened one.
  EXPECT_EQ(TFrm::NomeRelatorioDaConsulta("Vendas", {"a", "b", "c", "d"}), "");
}

TEST_F(Listas, CodesAreAddedOnceWithTheirNamesFromSearchesCodesAndNames) {
  ListaCodigos lsv;
  // The answer holds one code per line and repeats 10, so three lines must make two items, in the
  // order they first appear.
  ui::registrarPesquisaMultipla("cliente", [] { return std::string("10\n30\n10"); });
  TFrm::AdicionarListView(lsv, "lsvcliente");
  ASSERT_EQ(lsv.itens.size(), 2u);
  EXPECT_EQ(lsv.itens[1].nome, "BETA");

  // Enter in the code edit: an unknown code is ignored and stays typed.
  std::string edt = "99";
  char32_t key = 13;
  TFrm::AdicionarCodigoListView(lsv, "lsvcliente", edt, key);
  // The handler consumes Enter by zeroing the key even when the code is unknown; this is why the
  // key is set to 13 again before each later call.
  EXPECT_EQ(key, 0u);
  EXPECT_EQ(edt, "99");
  edt = "20";
  key = 'x';
  TFrm::AdicionarCodigoListView(lsv, "lsvcliente", edt, key);  // not Enter: nothing
  EXPECT_EQ(lsv.itens.size(), 2u);
  key = 13;
  TFrm::AdicionarCodigoListView(lsv, "lsvcliente", edt, key);
  // A code that was accepted clears the edit, unlike the refused "99" above, so the next one can
  // be typed at once.
  EXPECT_EQ(edt, "");
  EXPECT_EQ(lsv.codigos(), "10\n30\n20");

  // A name that matches no customer adds the code 0, as the lists always did.
  std::string nome = "NINGUEM";
  key = 13;
  TFrm::AdicionarNomeListView(lsv, "edtnmcliente", nome, key);
  EXPECT_EQ(lsv.itens.back().codigo, "0");
  EXPECT_EQ(lsv.itens.back().nome, "");
  nome = "são paulo";
  key = 13;
  ListaCodigos cidades;
  TFrm::AdicionarNomeListView(cidades, "edtnmcidade", nome, key);
  ASSERT_EQ(cidades.itens.size(), 1u);
  EXPECT_EQ(cidades.itens[0].nome, "são paulo");

  // The focus is an index into the items: with 0 focused, the single delete removes code 10 and
  // leaves 30, 20 and 0. Passing true empties the whole list, and a delete on the empty list must
  // do nothing.
  lsv.foco = 0;
  TFrm::ExcluirListView(lsv, false);
  EXPECT_EQ(lsv.codigos(), "30\n20\n0");
  TFrm::ExcluirListView(lsv, true);
  EXPECT_TRUE(lsv.itens.empty());
  TFrm::ExcluirListView(lsv, false);
}

TEST_F(Listas, TypeAheadCompletesTheFirstNameOfTheCompanyAndQuotesTheText) {
  auto c = TFrm::PreencherNomeListView("ALFA", "edtnmcliente");
  ASSERT_TRUE(c);
  // "ALFAIATARIA" starts with the same letters, but one completion is returned. The winner is
  // first both by name and by code here, so this data does not tell which of the two orders is
  // used.
  EXPECT_EQ(c->texto, "ALFA LTDA");
  EXPECT_EQ(c->codigo, "10");
  // The completed part is what the edit selects: it starts after the 4 typed letters and covers
  // the 5 characters of " LTDA", 9 in all.
  EXPECT_EQ(c->inicio, 4);
  EXPECT_EQ(c->tamanho, 5);
  EXPECT_FALSE(TFrm::PreencherNomeListView("ALFA 2", "edtnmcliente"));  // another company's
  // An apostrophe must simply match nothing; pasted unquoted into the statement it would end the
  // SQL literal and raise an error.
  EXPECT_FALSE(TFrm::PreencherNomeListView("O'HARA", "edtnmcliente"));
  // Pattern characters typed in a name are that name's own letters.
  for (const char* t : {"%", "_LFA", "A%"}) EXPECT_FALSE(TFrm::PreencherNomeListView(t, "edtnmcliente")) << t;
  // An empty text is a prefix of every name, so it has to be turned away explicitly.
  EXPECT_FALSE(TFrm::PreencherNomeListView("", "edtnmcliente"));
}

TEST_F(Listas, ATableWithoutItsOwnMultipleSearchSaysSo) {
  ListaCodigos lsv;
  EXPECT_THROW(TFrm::AdicionarListView(lsv, "lsvproduto"), core::ValidationError);
  exec("insert into uf (cduf, nmuf, sguf, alicms, alipi) values (91, 'ESTADO A', 'XA', 0, 0)");
  busca.textos.push_back("91");
  TFrm::AdicionarListView(lsv, "lsvuf");
  ASSERT_EQ(lsv.itens.size(), 1u);
  EXPECT_EQ(lsv.itens[0].nome, "ESTADO A");
  EXPECT_EQ(busca.chamadas.back(), "LocalizarMultiSelect uf");
}

TEST_F(Listas, ACatalogueTagNamesTheListOfALookup) {
  const std::int32_t cdcliente = sessao->Tabela.CodigoNome("cliente");
  // Zero is also the tag expected below to name no list, so the test stops here if the catalogue
  // does not know the table.
  ASSERT_NE(cdcliente, 0);
  const auto l = ui::TControllerForm::ListaDoTag(cdcliente);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->tabela, "cliente");
  EXPECT_EQ(l->chave, "cdcliente");
  EXPECT_EQ(l->lista, "nmcliente");
  EXPECT_FALSE(ui::TControllerForm::ListaDoTag(0));
  EXPECT_FALSE(ui::TControllerForm::ListaDoTag(32000));
}

// The search buttons of criteria code edits; accounts and cost centres are
// given minimal tables of their own here, as their subsystem is not built yet.
class BotaoBusca : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    for (auto [t, cd] : {std::pair{"plconta", 798}, {"cntcusto", 799}}) {
      const std::string n = t;
      // Creates a table just when it is absent, so the set-up can run again on a database that
      // already has it. Firebird stores unquoted names in upper case, hence the conversion before
      // comparing.
      if (getInt("select count(*) from rdb$relations where rdb$relation_name=:n", {{"n", core::upperAscii(n)}}) == 0)
        script("CREATE TABLE " + n + " (cdempresa BIGINT NOT NULL, cd" + n + " INTEGER NOT NULL, nunivel VARCHAR(20), nm" +
               n + " VARCHAR(100), boativar CHAR(1), CONSTRAINT pk_" + n + " PRIMARY KEY (cdempresa, cd" + n +
               "));\nEXECUTE PROCEDURE catalogar_tabela (" + std::to_string(cd) + ", '" + n + "', '" +
               (n == "plconta" ? "Plano de Contas" : "Centro de Custo") + "');\n");
    }
    for (auto [t, c, nu, nm, ativo] : {std::tuple{"plconta", 1, "1.01", "CAIXA", "S"}, {"plconta", 2, "1.02", "CAIXA 'ANTIGO'", "N"},
                                       {"cntcusto", 7, "2.1", "OFICINA", "S"}})
      exec("insert into " + std::string(t) + " (cdempresa, cd" + t + ", nunivel, nm" + t +
               ", boativar) values (1, :c, :nu, :nm, :a)",
           {{"c", std::int64_t{c}}, {"nu", std::string(nu)}, {"nm", std::string(nm)}, {"a", std::string(ativo)}});
    for (const char* c : {"edtcduf", "edtnuplconta", "edtnucntcusto"}) tela.add(c, widgets::ControlKind::Editor);
    for (const char* c : {"lblnmuf", "lblnmplconta", "lblnmcntcusto"}) tela.add(c, widgets::ControlKind::Label);
  }
  FakeSurface tela;
};

TEST_F(BotaoBusca, TheChosenRowReachesEditAndLabelAndAnInactiveAccountIsRefused) {
  // Answers are taken in order: 0 means the person chose nothing, which must leave the edit empty,
  // and 35 serves the second click.
  busca.codigos = {0, 35};
  EXPECT_FALSE(TFrm::btnfindClick(tela, "edtcduf", "lblnmuf", ""));  // nothing chosen
  EXPECT_EQ(tela.text("edtcduf"), "");
  EXPECT_TRUE(TFrm::btnfindClick(tela, "edtcduf", "lblnmuf", ""));  // the table from the edit's name
  EXPECT_EQ(tela.text("edtcduf"), "35");
  EXPECT_EQ(tela.text("lblnmuf"), "SÃO PAULO");
  EXPECT_EQ(busca.chamadas.back(), "Localizar uf ");

  busca.textos = {"1.01", "2.1"};
  // The level 2 travels to the account search, as the recorded call shows; cost centres go through
  // a different search.
  EXPECT_TRUE(TFrm::btnfindClick(tela, "edtnuplconta", "lblnmplconta", "plconta", 2));
  EXPECT_EQ(tela.text("edtnuplconta"), "1.01");
  EXPECT_EQ(tela.text("lblnmplconta"), "CAIXA");
  EXPECT_EQ(busca.chamadas.back(), "Pesquisar plconta 2");
  EXPECT_TRUE(TFrm::btnfindClick(tela, "edtnucntcusto", "lblnmcntcusto", "cntcusto"));
  EXPECT_EQ(tela.text("edtnucntcusto"), "2.1");
  EXPECT_EQ(busca.chamadas.back(), "PesquisarSql cntcusto");

  busca.textos = {"1.02"};
  try {
    TFrm::btnfindClick(tela, "edtnuplconta", "lblnmplconta", "plconta");
    ADD_FAILURE() << "accepted";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Plano de Contas CAIXA 'ANTIGO' está desativado.");
  }
  // The focus has moved to the refused edit even though the call ended in an exception, so it must
  // be set before throwing.
  EXPECT_EQ(tela.focused, "edtnuplconta");
  busca.textos = {"9.99"};  // a level without a row
  EXPECT_FALSE(TFrm::btnfindClick(tela, "edtnuplconta", "lblnmplconta", "plconta"));
}

}  // namespace
}  // namespace orvane::uitest
