// The work queue: its tree with the counts of each box, the list a node
// opens, the personal-box take by one employee at a time, and the actions a
// row allows.
#include "services/orders/model/workbox.h"

#include "services/orders/model/ordserv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/db/query.h"
#include "tests/services/orders/fixture.h"

namespace {

using namespace orvane::services;
using namespace orvane::testkit::ordserv;
namespace core = orvane::core;

// Checks the work queue model against rows inserted once for the suite: two employees, three
// stages and four orders. The counts and lists expected in the tests are literals that follow from
// those rows, so a change to the setup moves them. Tree tests go from a configuration through
// TModelWorkbox::Arvore to nested nodes, which are either flattened to indented text or walked by
// their labels to one node whose query is then run. The remaining tests take, move and save orders
// and read the tables back, or compare the allowed actions.
class Workbox : public Base {
 protected:
  static void SetUpTestSuite() {
    abrir("Workbox");
    etapa(31, "BANCADA", 10);
    etapa(32, "TESTE", 20);
    etapa(33, "VAZIA", 30);
    exec("insert into usuario (cdusuario, nmusuario, usulogin) values (2, 'BETO', 'beto')");
    exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario, boworkboxresponsavel) values "
         "(1, 1, 'ANA', 1, 'S')");
    exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario, boworkboxresponsavel) values "
         "(1, 2, 'BETO', 2, 'S')");
    // User 1 gets all three stages and user 2 only BANCADA, which is why BETO's branch of the tree
    // has a single box. The key u * 100 + e stays unique per pair: 131, 132, 133 and 231.
    for (auto [u, e] : {std::pair{1, 31}, {1, 32}, {1, 33}, {2, 31}})
      exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, :c, :e, :u)",
           {{"c", u * 100 + e}, {"e", e}, {"u", u}});
    // Orders 1-3 in BANCADA (2 with technician ANA), 4 in TESTE; ANA holds 1 and 4.
    for (auto [o, e, tecnico, detentor] : {std::tuple{1, 31, 1, 1}, {2, 31, 1, 0}, {3, 31, 0, 0}, {4, 32, 0, 1}}) {
      ordem(o, e);
      // A technician of 0 is stored as null, not as employee 0.
      exec("update ordserv set cdfuncionariotecnico=:t where cdempresa=1 and cdordserv=:o",
           {{"t", tecnico == 0 ? core::Value() : core::Value(tecnico)}, {"o", o}});
      // The entry's code is ten times the order's, so order 3 has entry 30; later tests address
      // entries by that number.
      entrada(o * 10, o, e);
      if (detentor != 0) exec("update itetapa set cdfuncionario=:f where cdempresa=1 and cditetapa=:i", {{"f", detentor}, {"i", o * 10}});
    }
  }
  // The signed-in user is ANA, both as user 1 and as employee 1. `pessoal` switches the split into
  // general and personal boxes.
  static TConfigWorkbox config(bool pessoal) {
    TConfigWorkbox c;
    c.ordserv = c.responsavel = c.gerente = true;
    c.pessoal = pessoal;
    c.execucao = true;
    c.cdusuario = 1;
    c.cdfuncionario = 1;
    c.nmusuario = "ANA";
    return c;
  }
  // The tree as indented texts.
  static void textos(const TNoWorkbox& n, int nivel, std::vector<std::string>& out) {
    out.push_back(std::string(nivel * 2, ' ') + n.texto);
    for (const auto& f : n.filhos) textos(*f, nivel + 1, out);
  }
  static std::vector<std::string> arvore(const TConfigWorkbox& c) {
    std::vector<std::string> out;
    for (const auto& r : TModelWorkbox::Arvore(c)) textos(*r, 0, out);
    return out;
  }
  // Follows the path one level per text and gives null as soon as a text is missing, or for an
  // empty path. Texts must match exactly, including the blank that ends the general boxes' labels:
  // "BANCADA (3) " is found, "BANCADA (3)" is not. The result points into `nos`, which must
  // outlive it.
  static const TNoWorkbox* achar(const std::vector<std::unique_ptr<TNoWorkbox>>& nos, std::vector<std::string> caminho) {
    const std::vector<std::unique_ptr<TNoWorkbox>>* nivel = &nos;
    const TNoWorkbox* no = nullptr;
    for (const std::string& t : caminho) {
      // Cleared at each level, or a missing text would return its parent as if found.
      no = nullptr;
      for (const auto& n : *nivel)
        if (n->texto == t) no = n.get();
      if (!no) return nullptr;
      nivel = &no->filhos;
    }
    return no;
  }
  // Runs the node's query and gives the order numbers in the order the query returns them. A node
  // without a query gives an empty list, the same as a query without rows.
  static std::vector<std::int64_t> ordens(const TConfigWorkbox& c, const TNoWorkbox& no) {
    auto [sql, p] = TModelWorkbox::Lista(c, no);
    std::vector<std::int64_t> r;
    if (sql.empty()) return r;
    db::Query q(s->confire());
    for (const auto& [nome, valor] : p.items()) q.setParam(nome, valor);
    q.open(sql);
    for (q.first(); !q.eof(); q.next()) r.push_back(q.field("nuordserv").asInt64());
    return r;
  }
};

// Orders 1 to 3 make BANCADA (3), and the held orders 1 and 4 make Execução (2). Below ANA the
// boxes count the orders she is technician of: 1 and 2 in BANCADA, none in TESTE because order 4
// has no technician. An empty VAZIA shows below the person but not below "Ordem de Serviço".
TEST_F(Workbox, TheTreeShowsEachBoxWithItsCounts) {
  EXPECT_EQ(arvore(config(true)), (std::vector<std::string>{
                                      "Ordem de Serviço", "  Geral", "    BANCADA (3) ", "    TESTE (1) ",
                                      "    Execução (2)", "  Pessoal", "    BANCADA (1)", "    TESTE (1)",
                                      "ANA", "  Geral", "    BANCADA (2) ", "    TESTE (0) ", "    VAZIA (0) ",
                                      "    Execução (2)", "  Pessoal", "    BANCADA (1)",
                                      "Gerente", "  ANA", "    Geral", "      BANCADA (2) ", "      TESTE (0) ",
                                      "      VAZIA (0) ", "      Execução (2)", "    Pessoal", "      BANCADA (1)",
                                      "  BETO", "    Geral", "      BANCADA (0) ", "    Pessoal"}));
  // Without the general/personal split the person's stages hang from the person.
  const std::vector<std::string> semPessoal = arvore(config(false));
  // Only the first twelve lines are compared, up to the end of ANA's own branch; the manager's
  // branch is left out.
  EXPECT_EQ(std::vector<std::string>(semPessoal.begin(), semPessoal.begin() + 12),
            (std::vector<std::string>{"Ordem de Serviço", "  Geral", "    BANCADA (3) ", "    TESTE (1) ",
                                      "    Execução (2)", "ANA", "  Geral", "  Pessoal", "  BANCADA (2) ",
                                      "  TESTE (0) ", "  VAZIA (0) ", "  Execução (2)"}));
  // Without an employee there is no tree at all, even with every branch switched on.
  TConfigWorkbox semFuncionario = config(true);
  semFuncionario.cdfuncionario = 0;
  EXPECT_TRUE(arvore(semFuncionario).empty());
}

TEST_F(Workbox, EachNodeListsItsOrders) {
  struct Caso {
    bool pessoal;
    // The node's texts from the root down, counts included, so a changed count makes the node
    // unfindable.
    std::vector<std::string> caminho;
    // Fixed per node and not derived from the count in its label.
    std::vector<std::int64_t> esperado;
  };
  const Caso casos[] = {
      {true, {"Ordem de Serviço", "Geral", "BANCADA (3) "}, {1, 2, 3}},
      {true, {"Ordem de Serviço", "Geral", "Execução (2)"}, {1, 4}},
      {true, {"Ordem de Serviço", "Pessoal", "TESTE (1)"}, {4}},
      {true, {"ANA", "Geral", "BANCADA (2) "}, {1, 2, 3}},
      {false, {"ANA", "BANCADA (2) "}, {}},
      {false, {"Gerente", "ANA", "BANCADA (2) "}, {1, 2}},
      {true, {"Gerente", "ANA", "Geral", "BANCADA (2) "}, {1, 2}},
      {true, {"Gerente", "ANA", "Pessoal", "BANCADA (1)"}, {1}},
      {true, {"Ordem de Serviço", "Geral"}, {}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.caminho.back());
    const TConfigWorkbox c = config(k.pessoal);
    const auto nos = TModelWorkbox::Arvore(c);
    const TNoWorkbox* no = achar(nos, k.caminho);
    // Stops the test here, since the next line dereferences the node.
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(ordens(c, *no), k.esperado);
  }
}

TEST_F(Workbox, ThePersonalBoxTakesAnEntryOnlyWhenNobodyHoldsIt) {
  TModelWorkbox::CaixaPessoal(3, 30, 2);
  EXPECT_EQ(num("select cdfuncionario from itetapa where cdempresa=1 and cditetapa=30"), 2);
  EXPECT_EQ(num("select count(*) from itetapa where cdempresa=1 and cditetapa=30 and dtiniciofunc is not null"), 1);
  // Caught by hand because the message matters too: it must name BETO, the present holder.
  try {
    TModelWorkbox::CaixaPessoal(3, 30, 1);
    ADD_FAILURE() << "taken twice";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "A ordem de serviço já está na caixa pessoal de BETO.");
  }
  // The refused take must leave the first holder in place.
  EXPECT_EQ(num("select cdfuncionario from itetapa where cdempresa=1 and cditetapa=30"), 2);

  // "Caixa Geral": the held entry is closed and one without holder opens in the same stage.
  ASSERT_TRUE(TModelOrdserv::AlterarEtapaOrdserv(3, 31, "", 31));
  EXPECT_EQ(num("select count(*) from itetapa where cdempresa=1 and cditetapa=30 and dtfinal is not null"), 1);
  EXPECT_EQ(num("select count(*) from itetapa where cdempresa=1 and cdordserv=3 and dtfinal is null and cdetapa=31 and "
                "cdfuncionario is null"),
            1);
}

// "Salvar" keeps the totals the order's form gives it: goods and services
// with their IPI, the count of goods, outside services, less the discount.
TEST_F(Workbox, SavingKeepsTheOrdersTotalsAsItsFormWorksThemOut) {
  // Amounts are texts so that they parse to exact currency; a null `vlipi` is stored as null.
  struct Linha {
    std::int32_t cdproduto;  // 0: a row typed without a product
    const char *qtitem, *vltotal, *vlipi;
  };
  struct Caso {
    const char* nome;
    std::vector<Linha> linhas;
    const char *vlproduto, *vlservico, *qtitem, *vltotal;
  };
  // The total is goods plus services plus 30 outside less 5 discount. Second case: 100 + 7.5 =
  // 107.5 of goods, 40 of services, so 107.5 + 40 + 30 - 5 = 172.5. The quantity adds up goods
  // only, hence 2 and not 3.
  const Caso casos[] = {
      {"no rows: outside services less the discount", {}, "0.0000", "0.0000", "0", "25.0000"},
      {"a good with IPI and a service", {{1, "2", "100", "7.5"}, {2, "1", "40", nullptr}}, "107.5000", "40.0000", "2",
       "172.5000"},
      {"a row without a product counts as a good", {{0, "3", "9", nullptr}, {2, "1", "1", "0.5"}}, "9.0000", "1.5000",
       "3", "35.5000"},
  };
  // The 999 and 99 are stale figures that saving must replace, even when the order has no rows.
  exec("update ordserv set vldesconto=5, vlproduto=999, vlservico=999, qtitem=99 where cdempresa=1 and cdordserv=2");
  exec("insert into itordservexterno (cdempresa, cditordservexterno, cdordserv, qtitem, vlunitario, vltotal) values "
       "(1, 901, 2, 2, 15, 30)");
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // Each case starts without rows, which also lets the item codes begin again at 901.
    exec("delete from itordserv where cdempresa=1 and cdordserv=2");
    int c = 900;
    for (const Linha& l : k.linhas)
      exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, qtitem, vltotal, vlipi) values "
           "(1, :c, 2, :p, :q, :t, :i)",
           {{"c", ++c},
            {"p", l.cdproduto == 0 ? core::Value() : core::Value(l.cdproduto)},
            {"q", std::stod(l.qtitem)},
            {"t", core::Currency::parse(l.vltotal)},
            {"i", l.vlipi ? core::Value(core::Currency::parse(l.vlipi)) : core::Value()}});
    TModelWorkbox::Edicao e;
    e.dsobservacao = "ok";
    // Salvar works inside the caller's transaction, so the test commits before reading back.
    db::Transaction tr(s->confire());
    TModelWorkbox::Salvar(tr, 2, e);
    tr.commit();
    // Joining an empty text makes the database return the amount as text, so its four decimals are
    // compared too.
    EXPECT_EQ(str("select vlproduto || '' from ordserv where cdempresa=1 and cdordserv=2"), k.vlproduto);
    EXPECT_EQ(str("select vlservico || '' from ordserv where cdempresa=1 and cdordserv=2"), k.vlservico);
    EXPECT_EQ(num("select qtitem from ordserv where cdempresa=1 and cdordserv=2"), std::stoll(k.qtitem));
    EXPECT_EQ(str("select vlservicoterceiro || '' from ordserv where cdempresa=1 and cdordserv=2"), "30.0000");
    EXPECT_EQ(str("select vltotal || '' from ordserv where cdempresa=1 and cdordserv=2"), k.vltotal);
  }
  exec("delete from itordserv where cdempresa=1 and cdordserv=2");
}

TEST_F(Workbox, TheActionsFollowTheHolder) {
  struct Caso {
    const char* nome;
    bool pessoal, execucao, menu;
    // The employee holding the entry, 0 for nobody; the user is employee 1.
    std::int32_t detentor;
    bool geral, caixaPessoal, etapas, editar;
  };
  // Switching off the stage menu takes away only `etapas`. The third and fourth cases show that a
  // held entry can go back to the general box, whoever holds it, while editing is left to the
  // holder.
  const Caso casos[] = {
      {"nobody holds it", true, false, true, 0, false, true, false, false},
      {"the user holds it", true, false, true, 1, true, false, true, true},
      {"the user holds it, no stage menu", false, true, false, 1, true, false, false, true},
      {"another employee holds it", true, true, true, 2, true, false, false, false},
      {"no boxes: moves by dragging", false, false, true, 1, false, false, false, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TConfigWorkbox c = config(k.pessoal);
    // Replaces the true that config sets, so the last case really has neither kind of box.
    c.execucao = k.execucao;
    c.menuSuspensoEtapa = k.menu;
    const TModelWorkbox::Acoes a = TModelWorkbox::AcoesDaLinha(c, k.detentor);
    EXPECT_EQ(a.caixaGeral, k.geral);
    EXPECT_EQ(a.caixaPessoal, k.caixaPessoal);
    EXPECT_EQ(a.etapas, k.etapas);
    EXPECT_EQ(a.editar, k.editar);
  }
}

}  // namespace
