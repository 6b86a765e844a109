// The products' small tables open from the main window's Tabelas menu in the
// generic table form, offscreen over a real database copy: the company's rows
// shown and a new row written.
#include <gtest/gtest.h>

#include <QAction>

#include <memory>
#include <string>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dlttabela.h"

namespace orvane::stocktest {
namespace {

using app::ActionCatalogue;

class TabelasProduto : public uitest::SessionFixture {
 protected:
  void TearDown() override {
    app::view::clearFormRegistrations();
    SessionFixture::TearDown();
  }
};

TEST_F(TabelasProduto, CorFormaMaterialAndNormaOpenInTheTableForm) {
  exec("insert into cor (cdempresa, cdcor, nmcor) values (1, 1, 'AZUL')");
  exec("insert into cor (cdempresa, cdcor, nmcor) values (2, 2, 'DA OUTRA')");
  exec("insert into material (cdempresa, cdmaterial, nmmaterial) values (1, 1, 'ACO')");
  exec("insert into norma (cdempresa, cdnorma, nmnorma) values (1, 1, 'ABNT')");
  exec("insert into norma (cdempresa, cdnorma, nmnorma) values (2, 2, 'DA OUTRA')");
  exec("insert into forma (cdforma, nmforma) values (1, 'BARRA REDONDA')");
  const std::int64_t formas = getInt("select count(*) from forma");

  struct Caso {
    const char* acao;
    const char* legenda;
    const char* campo;  // the name column typed into the new row
    std::int64_t linhas;  // rows the form shows
  } casos[] = {
      {"actCor", "Cor", "nmcor", 1},
      {"actforma", "Forma", "nmforma", formas},
      {"actmaterial", "Material", "nmmaterial", 1},
      {"actnorma", "Norma", "nmnorma", 1},
  };
  ActionCatalogue& cat = ActionCatalogue::instance();
  for (const Caso& c : casos) EXPECT_FALSE(cat.isBuilt(c.acao)) << c.acao << " before the table form";
  app::view::registerTableForm(&ui::view::AbrirFrmTabela);

  for (const Caso& c : casos) {
    EXPECT_TRUE(cat.isBuilt(c.acao)) << c.acao;
    const app::ActionEntry* e = nullptr;
    for (const app::ActionEntry& a : cat.actions())
      if (a.name == c.acao) e = &a;
    ASSERT_NE(e, nullptr) << c.acao;
    EXPECT_EQ(e->caption, c.legenda);

    // What the main window does with the entry: the table form over its table.
    QWidget host;
    const app::view::FabricaTabela* fabrica = app::view::tableForm();
    ASSERT_NE(fabrica, nullptr);
    std::unique_ptr<QWidget> f((*fabrica)(&host, e->table));
    ASSERT_NE(f, nullptr) << c.acao << ": " << (person.messages().empty() ? "" : person.messages().back().text);
    auto* grade = f->findChild<ui::view::TabelaGrade*>();
    ASSERT_NE(grade, nullptr) << c.acao;
    EXPECT_EQ(grade->modelo().dados().recordCount(), c.linhas) << c.acao;
    grade->actinserir()->trigger();
    auto& ds = grade->modelo().dados();
    ASSERT_TRUE(ds.editing()) << c.acao;
    ds.field(c.campo).setString("NOVA");
    grade->actgravar()->trigger();
    const std::string tabela = core::lowerAscii(e->table);
    EXPECT_EQ(getInt("select count(*) from " + tabela + " where " + c.campo + "='NOVA'"), 1) << c.acao;
    for (const auto& m : person.messages()) ADD_FAILURE() << c.acao << ": " << m.text;
    person.clear();
  }
  EXPECT_EQ(getInt("select count(*) from cor where nmcor='NOVA' and cdempresa=1 and cdcor>0"), 1);
}

}  // namespace
}  // namespace orvane::stocktest
