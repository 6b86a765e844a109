// The lists of chosen codes of the search dialogs, on a real database.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "tests/ui/fixture.h"
#include "ui/record/controllerform.h"
#include "ui/search/listacodigos.h"

namespace orvane::uitest {
namespace {

using ui::ListaCodigos;
using ui::TFrm;

// Customers 10, 20 and 30 belong to company 1, the session's, and 40 to company 2. Three names
// begin with ALFA, so a search by prefix has to choose among them and leave out the other
// company's.
class Listas : public SessionFixture {
 protected:
  void SetUp() override {
    // The base opens the connection that the inserts below use, so it has to run first.
    SessionFixture::SetUp();
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente) values (1, 1, 'ATIVO')");
    for (auto [e, c, n] : {std::tuple{1, 10, "ALFA LTDA"}, {1, 20, "ALFAIATARIA"}, {1, 30, "BETA"}, {2, 40, "ALFA 2"}})
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (:e, :c, :n, 1)",
           {{"e", std::int64_t{e}}, {"c", std::int64_t{c}}, {"n", std::string(n)}});
  }
  void TearDown() override {
    // The registered search is not held by the fixture, so it is taken out here or it would still
    // answer for "cliente" in later tests.
    ui::removerPesquisaMultipla("cliente");
    SessionFixture::TearDown();
  }
};

// The prefix (lsv, edtcd, edtnm) is dropped and the rest is the table in lower case, except for
// roles kept in another table: "lsvremetente" gives cliente. The flag sends only the supervisor to
// funcionario.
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
  // The index is the position in the order of adding, compared without case. Two labels share a
  // name here and the first wins, so the answer is 1 and not 2; a name not found gives -1.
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
  // The row just appended is dropped by the cancel, so the count stays at the one posted row and
  // the dataset leaves editing.
  ds.append();
  TFrm::CancelDetail(ds);
  EXPECT_EQ(ds.recordCount(), 1);
  EXPECT_FALSE(ds.editing());

  EXPECT_EQ(TFrm::NomeRelatorioDaConsulta("Vendas", {"Mensal", "Clientes"}), "Vendas \\ Mensal \\ Clientes");
  // Four levels give an empty title, not one cut short.
  EXPECT_EQ(TFrm::NomeRelatorioDaConsulta("Vendas", {"a", "b", "c", "d"}), "");
}

TEST_F(Listas, CodesAreAddedOnceWithTheirNamesFromSearchesCodesAndNames) {
  ListaCodigos lsv;
  // The search answers with one code a line. The repeated 10 enters the list once, hence two items
  // from three lines.
  ui::registrarPesquisaMultipla("cliente", [] { return std::string("10\n30\n10"); });
  TFrm::AdicionarListView(lsv, "lsvcliente");
  ASSERT_EQ(lsv.itens.size(), 2u);
  EXPECT_EQ(lsv.itens[1].nome, "BETA");

  // Enter in the code edit: an unknown code is ignored and stays typed.
  std::string edt = "99";
  char32_t key = 13;
  TFrm::AdicionarCodigoListView(lsv, "lsvcliente", edt, key);
  // Enter is consumed by setting the key to 0 even when the code is unknown, so a caller has to
  // set 13 again before each call.
  EXPECT_EQ(key, 0u);
  EXPECT_EQ(edt, "99");
  edt = "20";
  key = 'x';
  // Code 20 exists and is waiting in the edit, so only the key keeps it out of the list.
  TFrm::AdicionarCodigoListView(lsv, "lsvcliente", edt, key);  // not Enter: nothing
  EXPECT_EQ(lsv.itens.size(), 2u);
  key = 13;
  TFrm::AdicionarCodigoListView(lsv, "lsvcliente", edt, key);
  EXPECT_EQ(edt, "");
  // The codes come out in the order they were added, in the same one-a-line form the search
  // returns.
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

  // The focus is an index into the items: 0 removes code 10 from 10, 30, 20, 0. With true as the
  // second argument the whole list goes, whatever the focus.
  lsv.foco = 0;
  TFrm::ExcluirListView(lsv, false);
  EXPECT_EQ(lsv.codigos(), "30\n20\n0");
  TFrm::ExcluirListView(lsv, true);
  EXPECT_TRUE(lsv.itens.empty());
  // Removing from an empty list has to be harmless, though the focus may still hold an index.
  TFrm::ExcluirListView(lsv, false);
}

TEST_F(Listas, TypeAheadCompletesTheFirstNameOfTheCompanyAndQuotesTheText) {
  auto c = TFrm::PreencherNomeListView("ALFA", "edtnmcliente");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->texto, "ALFA LTDA");
  EXPECT_EQ(c->codigo, "10");
  // The part to select starts after the 4 letters typed and covers the 5 that were completed, "
  // LTDA", so typing on replaces it.
  EXPECT_EQ(c->inicio, 4);
  EXPECT_EQ(c->tamanho, 5);
  EXPECT_FALSE(TFrm::PreencherNomeListView("ALFA 2", "edtnmcliente"));  // another company's
  // The apostrophe has to reach the query as part of the text; left bare it would end the literal
  // and raise an error instead of finding nothing.
  EXPECT_FALSE(TFrm::PreencherNomeListView("O'HARA", "edtnmcliente"));
  // An empty text finds nothing, although it is a prefix of every name.
  EXPECT_FALSE(TFrm::PreencherNomeListView("", "edtnmcliente"));
}

TEST_F(Listas, ATableWithoutItsOwnMultipleSearchSaysSo) {
  ListaCodigos lsv;
  // No multiple search is registered for produto, and this table is refused with an error, while
  // uf below goes to the general search of the session's person.
  EXPECT_THROW(TFrm::AdicionarListView(lsv, "lsvproduto"), core::ValidationError);
  exec("insert into uf (cduf, nmuf, sguf, alicms, alipi) values (91, 'ESTADO A', 'XA', 0, 0)");
  // The answer is queued before the call; with an empty queue the scripted search would return an
  // empty text.
  busca.textos.push_back("91");
  TFrm::AdicionarListView(lsv, "lsvuf");
  ASSERT_EQ(lsv.itens.size(), 1u);
  EXPECT_EQ(lsv.itens[0].nome, "ESTADO A");
  EXPECT_EQ(busca.chamadas.back(), "LocalizarMultiSelect uf");
}

TEST_F(Listas, ACatalogueTagNamesTheListOfALookup) {
  // The tag is the table's number in the catalogue that SetUp read, asked for by name so the test
  // depends on no fixed number.
  const std::int32_t cdcliente = sessao->Tabela.CodigoNome("cliente");
  ASSERT_NE(cdcliente, 0);
  const auto l = ui::TControllerForm::ListaDoTag(cdcliente);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->tabela, "cliente");
  EXPECT_EQ(l->chave, "cdcliente");
  EXPECT_EQ(l->lista, "nmcliente");
  // Tag 0 and a number outside the catalogue both give no list rather than an error.
  EXPECT_FALSE(ui::TControllerForm::ListaDoTag(0));
  EXPECT_FALSE(ui::TControllerForm::ListaDoTag(32000));
}

}  // namespace
}  // namespace orvane::uitest
